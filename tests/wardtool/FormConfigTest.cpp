// The client installation wizard driven by its controls: pages, buttons,
// planner files with their options, the file written and the printed summary.
#include <QCheckBox>
#include <QRadioButton>
#include <QStackedWidget>

#include "Clock.h"
#include "FormConfig.h"
#include "FormWardtool.h"
#include "ModWardtoolINI.h"
#include "TextCodec.h"
#include "WardtoolWindowSupport.h"

namespace {

// Fixture for the wizard window. It resets the shared client record, points the settings file at
// an application and a setup folder, and makes ten planner files whose titles read "Title No 0" to
// "Title No 9".
class ClientWizard : public WardtoolWindowTest {
 protected:
  void SetUp() override {
    WardtoolWindowTest::SetUp();
    // The record behind ClientConfig lives for the whole run, so each test starts and ends with an
    // empty one.
    Wardtool::ClientConfig() = TClientConfigFile{};
    app = Dir("app");
    setup = Dir("auto");
    TWardtoolINI ini(IniPath());
    ini.SetAppDir(app);
    ini.SetAutoClientSetupDir(setup);
    for (int i = 0; i < 10; ++i) {
      planners << QDir(Dir("plans")).filePath(QString("P%1.kvf").arg(i));
      // The fifth and sixth lines are the title lines, joined into "Title No i".
      ASSERT_TRUE(TextCodec::WriteLines(planners.back(), {"4.0", "x", "x", "x", "Title", QString("No %1").arg(i)}));
    }
  }
  void TearDown() override {
    Wardtool::ClientConfig() = TClientConfigFile{};
    WardtoolWindowTest::TearDown();
  }
  // Clicks go through the mouse, so a disabled button does not react.
  static void Next(TfrmClientConfig& f) { QTest::mouseClick(Child<QPushButton>(f, "cmdNext"), Qt::LeftButton); }
  static void Back(TfrmClientConfig& f) { QTest::mouseClick(Child<QPushButton>(f, "cmdBack"), Qt::LeftButton); }
  // Calls click() on the control itself, which toggles a check box or picks a radio button.
  static void Tick(TfrmClientConfig& f, const char* name) { Child<QAbstractButton>(f, name)->click(); }
  // Queues the path the chooser hands back, then presses Add, which asks the chooser for a planner
  // file.
  void Add(TfrmClientConfig& f, const QString& path) {
    chooser.Files << path;
    QTest::mouseClick(Child<QPushButton>(f, "cmdAdd"), Qt::LeftButton);
  }
  // Where the wizard writes while a setup folder is set.
  QString ClientTxt() const { return QDir(setup).filePath("client.txt"); }

  QString app, setup;
  QStringList planners;
};

}  // namespace

TEST_F(ClientWizard, FirstPageAndTheDefaultPathWithoutASetupDirectory) {
  // Clears the setup folder, so the wizard falls back to the program folder.
  TWardtoolINI(IniPath()).SetAutoClientSetupDir("");
  TWardtoolINI ini(IniPath());
  TfrmClientConfig f(ini);
  f.show();
  EXPECT_EQ(f.windowTitle(), "Automated Client Installation - Configuration Wizard ");
  EXPECT_EQ(f.Page(), TfrmClientConfig::conPageFile);
  EXPECT_EQ(Child<QLabel>(f, "lblDesc")->text(),
            "This is the Corvalen configuration program for automated client installation.");
  // The full file path shows only in the tooltip.
  EXPECT_EQ(Child<QLabel>(f, "lblSheet1FilePath")->toolTip(), QDir(TfrmClientConfig::ExeFolder()).filePath("client.txt"));
  EXPECT_EQ(Child<QLabel>(f, "lblSheet2FilePath")->toolTip(), app);
  // No client file exists there yet, so the first page says none was found.
  EXPECT_TRUE(Child<QLabel>(f, "lblSheet1Desc2")->text().startsWith("A client configuration file could not be found."));
  EXPECT_TRUE(Child<QLabel>(f, "lblSheet1Desc1")->text().endsWith(
      "You can:\r\n     - set start menu and desktop shortcut options;\r\n     - set a default planner file;\r\n"
      "     - set a planner file to open automatically when Windows starts;"));
  EXPECT_EQ(Child<QPushButton>(f, "cmdBrowseClientConfig")->text(), "B&rowse...");
}

TEST_F(ClientWizard, ButtonsPerPage) {
  TWardtoolINI ini(IniPath());
  TfrmClientConfig f(ini);
  f.show();
  auto* back = Child<QPushButton>(f, "cmdBack");
  auto* next = Child<QPushButton>(f, "cmdNext");
  auto* cancel = Child<QPushButton>(f, "cmdCancel");
  auto* print = Child<QPushButton>(f, "cmdPrint");
  struct {
    int Page;
    bool BackEnabled;
    QString NextText;
  } const pages[] = {{0, false, "&Next >"}, {1, true, "&Next >"}, {2, true, "&Next >"}, {3, true, "&Finish"}};
  for (const auto& p : pages) {
    EXPECT_EQ(f.Page(), p.Page);
    EXPECT_EQ(back->isEnabled(), p.BackEnabled) << p.Page;
    EXPECT_EQ(next->text(), p.NextText) << p.Page;
    EXPECT_TRUE(next->isVisible() && back->isVisible());
    EXPECT_FALSE(print->isVisible());
    if (p.Page < 3) Next(f);
  }
  Back(f);
  EXPECT_EQ(f.Page(), 2);
  Next(f);
  // The second Next is Finish: the file is written, then the saved page shows.
  Next(f);  // Finish: written, then the last page
  EXPECT_EQ(f.Page(), TfrmClientConfig::conPageSaved);
  EXPECT_TRUE(QFile::exists(ClientTxt()));
  // On the saved page only Close and Print remain.
  EXPECT_EQ(cancel->text(), "&Close");
  EXPECT_FALSE(back->isVisible());
  EXPECT_FALSE(next->isVisible());
  EXPECT_TRUE(print->isVisible());
  EXPECT_TRUE(Child<QLabel>(f, "lblSheet7")->text().startsWith(
      "The automated client configuration file has been saved to <" + ClientTxt() + ">.\r\n\r\nTo run automated"));
  EXPECT_EQ(Child<QLabel>(f, "lblDesc")->text(),
            "Configuration is complete. Click the Print button to to print a summary of settings and instructions.");
}

TEST_F(ClientWizard, TwoPlannerFilesWithTheirOptionsAreWritten) {
  TWardtoolINI ini(IniPath());
  TfrmClientConfig f(ini);
  f.show();
  Next(f);
  Next(f);
  // The option boxes stay disabled until an entry exists.
  EXPECT_FALSE(Child<QCheckBox>(f, "chkDefault")->isEnabled());  // no planner file yet
  Add(f, planners[0]);
  ASSERT_EQ(chooser.FileRequests.size(), 1u);
  // Add asks for an existing file with this title and filter.
  EXPECT_EQ(chooser.FileRequests[0].Title, "Corvalen file");
  EXPECT_EQ(chooser.FileRequests[0].Filter, "Corvalen files (*.kvf)|*.kvf|All files|*.*");
  EXPECT_TRUE(chooser.FileRequests[0].MustExist);
  Tick(f, "chkDefault");
  Add(f, planners[1]);
  EXPECT_FALSE(Child<QCheckBox>(f, "chkDefault")->isChecked());  // a new entry has every option off
  EXPECT_FALSE(Child<QRadioButton>(f, "optAutoRunMinimised")->isEnabled());
  Tick(f, "chkDefault");
  Tick(f, "chkAutoRun");
  EXPECT_TRUE(Child<QRadioButton>(f, "optAutoRunMinimised")->isEnabled());
  // The minimised choice is enabled only while auto-run is ticked.
  Tick(f, "optAutoRunMinimised");
  Tick(f, "chkShortcut");
  Tick(f, "chkShortcutDesktop");
  // Only one entry can be the default file.
  EXPECT_EQ(Wardtool::ClientConfig().PlannerFiles[0].DefaultFile, false);  // the second default clears the first
  // Choosing the first entry again shows its options.
  Child<QListWidget>(f, "lstPlannerFile")->setCurrentRow(0);
  EXPECT_FALSE(Child<QCheckBox>(f, "chkDefault")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(f, "optAutoRunMinimised")->isChecked());
  // The list's tooltip shows the full path of the chosen entry.
  EXPECT_EQ(Child<QListWidget>(f, "lstPlannerFile")->toolTip(), planners[0]);
  Next(f);
  Next(f);
  const QStringList lines = TextCodec::SplitLines(TextCodec::Decode(FileBytes(ClientTxt())));
  // Entry 00 lost its default and has no options. Entry 01 has default, minimised auto-run and a
  // start menu shortcut.
  EXPECT_EQ(lines.mid(6), (QStringList{"PlannerFile00=" + planners[0], "Titles00=Title No 0", "Options00=XXXX",
                                       "PlannerFile01=" + planners[1], "Titles01=Title No 1", "Options01=DMTX"}));
  // The header follows the defaults: start menu A, B and C on, no desktop shortcut, and an empty
  // PlannerFile line.
  EXPECT_EQ(lines.mid(0, 6), (QStringList{"InstallAutomatically=Y", "ApplicationDirectory=" + app,
                                          "StartMenuOptions=ABC", "DesktopOptions=X", "AutoRunOptions=X", "PlannerFile="}));
  // The record stays for the run: a second wizard reads the file it wrote.
  TfrmClientConfig again(ini);
  again.show();
  Next(again);
  Next(again);  // the planner page gets its size only now: its rows are fitted to it
  EXPECT_EQ(Rows(Child<QListWidget>(again, "lstPlannerFile")), (QStringList{planners[0], planners[1]}));
  ASSERT_EQ(Wardtool::ClientConfig().PlannerFiles.size(), 2u);
  // Minimised auto-run reads back as 2.
  EXPECT_EQ(Wardtool::ClientConfig().PlannerFiles[1].AutoRun, 2);
  // The second wizard finds the written file.
  EXPECT_TRUE(Child<QLabel>(again, "lblSheet1Desc2")->text().startsWith("An existing client configuration file has been found."));
}

TEST_F(ClientWizard, TenthFileDisablesAddAndADeletedFileIsNotWritten) {
  TWardtoolINI ini(IniPath());
  TfrmClientConfig f(ini);
  f.show();
  Next(f);
  Next(f);
  auto* add = Child<QPushButton>(f, "cmdAdd");
  auto* del = Child<QPushButton>(f, "cmdDelete");
  // Ten entries fill the list, after which Add stays disabled.
  for (const QString& p : planners) Add(f, p);
  EXPECT_EQ(Child<QListWidget>(f, "lstPlannerFile")->count(), 10);
  EXPECT_FALSE(add->isEnabled());
  EXPECT_TRUE(del->isEnabled());
  Child<QListWidget>(f, "lstPlannerFile")->setCurrentRow(3);
  // After deleting, no entry is selected, so Delete and the option boxes are disabled and Add is
  // usable again.
  QTest::mouseClick(del, Qt::LeftButton);
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(f, "chkAutoRun")->isEnabled());
  Next(f);
  Next(f);
  const QString written = TextCodec::Decode(FileBytes(ClientTxt()));
  EXPECT_FALSE(written.contains(planners[3]));
  // Entries are renumbered when written: the tenth file becomes 08 and nothing is written as 09.
  EXPECT_TRUE(written.contains("PlannerFile08=" + planners[9]));
  EXPECT_FALSE(written.contains("PlannerFile09"));
}

TEST_F(ClientWizard, PlannerPathWithALineBreakIsRefused) {
  TWardtoolINI ini(IniPath());
  TfrmClientConfig f(ini);
  // The window need not be shown: the path is refused with one error message and no entry is
  // added.
  Add(f, "/srv/plans/two\nlines.kvf");
  EXPECT_TRUE(Wardtool::ClientConfig().PlannerFiles.empty());
  ASSERT_EQ(messages.Shown.size(), 1u);
  EXPECT_EQ(messages.Shown[0].Kind, "error");
}

TEST_F(ClientWizard, FailedWriteKeepsTheSummaryPage) {
  TWardtoolINI ini(IniPath());
  TfrmClientConfig f(ini);
  f.show();
  // Pointing the record at a folder that does not exist makes the Finish write fail.
  Wardtool::ClientConfig().ConfigFile = QDir(setup).filePath("gone/client.txt");
  // Three Next clicks reach the summary, and the fourth is Finish.
  for (int i = 0; i < 4; ++i) Next(f);
  // A failed write keeps the summary page and reports once.
  EXPECT_EQ(f.Page(), TfrmClientConfig::conPageSummary);
  ASSERT_EQ(messages.Shown.size(), 1u);
  EXPECT_TRUE(messages.Shown[0].Text.startsWith("The client configuration file <" + QDir(setup).filePath("gone/client.txt") +
                                                "> could not be saved: "));
}

TEST_F(ClientWizard, BrowseToANewFileWritesItAtOnce) {
  TWardtoolINI ini(IniPath());
  TfrmClientConfig f(ini);
  f.show();
  const QString other = QDir(Dir("other")).filePath("client.txt");
  chooser.Files << other;
  // Browsing to a file that does not exist yet accepts it and writes it straight away.
  QTest::mouseClick(Child<QPushButton>(f, "cmdBrowseClientConfig"), Qt::LeftButton);
  ASSERT_EQ(chooser.FileRequests.size(), 1u);
  EXPECT_EQ(chooser.FileRequests[0].Title, "Client installation configuration file");
  EXPECT_EQ(chooser.FileRequests[0].DefaultName, "client.txt");
  EXPECT_EQ(chooser.FileRequests[0].Filter, "Text files (*.txt)|*.txt|All files|*.*");
  EXPECT_FALSE(chooser.FileRequests[0].MustExist);
  EXPECT_EQ(Wardtool::ClientConfig().ConfigFile, other);
  EXPECT_TRUE(FileBytes(other).startsWith("InstallAutomatically=Y\r\nApplicationDirectory="));
  EXPECT_EQ(Child<QLabel>(f, "lblSheet1FilePath")->toolTip(), other);
  // Focus can only be checked while the window is active.
  EXPECT_TRUE(Child<QPushButton>(f, "cmdNext")->hasFocus() || !f.isActiveWindow());
}

TEST_F(ClientWizard, SummaryIsCutToTheListAndPrinted) {
  // A fixed clock makes the printed time line known.
  Clock::Fixed now(QDateTime(QDate(2026, 12, 14), QTime(16, 5)));
  // A long application folder makes summary lines wider than the list.
  const QString longFolder = Dir("a-folder-with-a-name-long-enough/to-be-cut-into-more-than-one-row-of-the-summary");
  TWardtoolINI ini(IniPath());
  ini.SetAppDir(longFolder);
  TfrmClientConfig f(ini);
  f.show();
  for (int i = 0; i < 3; ++i) Next(f);
  auto* summary = Child<QListWidget>(f, "lstSummary");
  const QFontMetrics fm(summary->font());
  const QStringList rows = Rows(summary);
  EXPECT_EQ(rows.first(), "-Save client configuration file to:");
  // Cutting only splits lines: the joined rows give back the joined summary text.
  EXPECT_EQ(rows.join(""), Wardtool::SummaryLines(Wardtool::ClientConfig()).join(""));
  EXPECT_GT(rows.size(), Wardtool::SummaryLines(Wardtool::ClientConfig()).size());  // long lines were cut
  // Each row fits the list's viewport less a margin of 24 pixels.
  for (const QString& row : rows) EXPECT_LE(fm.horizontalAdvance(row), summary->viewport()->width() - 24);
  Next(f);
  // Print is shown only on the saved page, hence the fourth Next.
  QTest::mouseClick(Child<QPushButton>(f, "cmdPrint"), Qt::LeftButton);
  EXPECT_EQ(printer.Titles, QStringList{"Corvalen - Automated Client Installation Configuration Settings"});
  // Printing showed no message.
  EXPECT_TRUE(messages.Shown.empty());
  const QString text = PdfText(printer.File);
  for (const char* line : {"Corvalen Automated Client Installation - Configuration",
                           "You have chosen the following settings and options for automated client installation:",
                           "-No planner files specified to open by default when Corvalen starts",
                           "This report printed on Mon 14 Dec 2026 at 16:05."})
    EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
}

// Paths and file contents shown in labels are plain text in every window of
// the utility: a folder named like markup is shown as it is named.
TEST_F(ClientWizard, LabelsOfEveryWindowShowPlainText) {
  // A folder whose name looks like markup.
  const QString markup = Dir("<i>auto");
  TWardtoolINI(IniPath()).SetAutoClientSetupDir(markup);
  TWardtoolINI ini(IniPath());
  TfrmClientConfig wizard(ini);
  TfrmWardtool main(IniPath());
  for (QWidget* window : std::initializer_list<QWidget*>{&wizard, &main}) {
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    EXPECT_FALSE(labels.isEmpty()) << window->objectName().toStdString();
    // Every label in both windows uses plain text format.
    for (const QLabel* label : labels)
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
  }
  // The tooltip keeps the name as written.
  EXPECT_TRUE(Child<QLabel>(wizard, "lblSheet1FilePath")->toolTip().startsWith(markup));
}
