// The utility's main window: tabs, help texts, the directories, the
// automated client installation tab, the update tab and the installations list.
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "../common/Fifo.h"
#include "Clock.h"
#include "FormWardtool.h"
#include "ModDates.h"
#include "ModUpdateFile.h"
#include "TextCodec.h"
#include "WardtoolWindowSupport.h"

namespace {

// Adds nothing to WardtoolWindowTest. The tests below rely on what it supplies: IniPath and Dir
// for paths under the scratch root, and chooser, whose queued Folders answer each folder picker in
// turn and whose FolderRequests record the folder each picker was opened at. They also use
// messages, whose Shown records the Kind and Text of every message the window raises.
class MainWindow : public WardtoolWindowTest {};

// Reads the instruction label on the automated client installation tab, whose wording depends on
// whether a program directory is known.
QString AutoClientText(TfrmWardtool& w) { return Child<QLabel>(w, "lblAutoClient")->text(); }

}  // namespace

TEST_F(MainWindow, TabsCaptionsAndHelpTexts) {
  TfrmWardtool w(IniPath());
  w.show();
  EXPECT_EQ(w.windowTitle(), "Corvalen 4 - Network Administrator's Utility");
  // The window opens at its minimum size, so a user can only enlarge it.
  EXPECT_EQ(w.minimumSize(), w.size());
  auto* tabs = Child<QTabWidget>(w, "tabWardtool");
  const QStringList captions{"Directories",        "Automated client installation", "Update program files",
                             "Review update logs", "Installations list",            "Monitor users"};
  // Asserted rather than expected, so the loop below never indexes past the end of captions.
  ASSERT_EQ(tabs->count(), captions.size());
  for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(tabs->tabText(i), captions[i]);
  EXPECT_EQ(Child<QPushButton>(w, "cmdDone")->text(), "Close");
  auto* help = Child<QPlainTextEdit>(w, "memOption");
  EXPECT_TRUE(help->isReadOnly());
  // Before any tab change the help memo already holds the first tab's text, with the same "About
  // this option : " prefix the tab switch adds.
  EXPECT_EQ(help->toPlainText(),
            "About this option : Specify the server directories for the Corvalen program, the standard setup and the "
            "automated client setup, and maintain a list of directories where planner files may be held on the "
            "server. Many of the other options in this program use this information.");
  // Each switch rewrites the memo from OptionHelpText(i). The length check catches a tab whose
  // help text is empty or only a placeholder.
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    EXPECT_EQ(help->toPlainText(), "About this option : " + TfrmWardtool::OptionHelpText(i)) << i;
    EXPECT_GT(TfrmWardtool::OptionHelpText(i).size(), 100) << i;
  }
  // conTabLogs is the index of the "Review update logs" tab, the fourth caption above.
  EXPECT_TRUE(TfrmWardtool::OptionHelpText(TfrmWardtool::conTabLogs)
                  .startsWith("Review the logs created by automated updates. This will enable you to see which "
                              "machines have been updated with new files, which will assist"));
  // The path fields cannot be typed into; they change only through the Browse buttons.
  for (const char* name : {"txtAppDir", "txtSetupDir", "txtAutoClientSetupDir", "txtLogFile", "txtUserFile"})
    EXPECT_TRUE(Child<QLineEdit>(w, name)->isReadOnly()) << name;
}

TEST_F(MainWindow, ProgramDirectoryChosenEnablesTheConfigurationButtonAtOnce) {
  const QString app = Dir("server/corvalen");
  TfrmWardtool w(IniPath());
  w.show();
  // With no program directory stored, the label gives the longer step list, which begins by
  // running the setup program on the server, and the configuration button is disabled.
  EXPECT_TRUE(AutoClientText(w).startsWith("To run automated client installations, take the following steps: \r\n\r\n"
                                           "- install Corvalen on the server by running the setup program"));
  EXPECT_TRUE(AutoClientText(w).endsWith("allowing you to set options for running automated client installations."));
  EXPECT_FALSE(Child<QPushButton>(w, "cmdConfig")->isEnabled());

  // Queues one answer for the next folder picker.
  chooser.Folders << app;
  QTest::mouseClick(Child<QPushButton>(w, "cmdAppDirBrowse"), Qt::LeftButton);
  // The picker starts at an empty folder because no program directory was stored yet.
  ASSERT_EQ(chooser.FolderRequests, QStringList{""});
  // The choice is written to the settings file at once; no separate save step exists.
  EXPECT_EQ(TWardtoolINI(IniPath()).GetAppDir(), app);
  // The label switches to the shorter step list as soon as the directory is known, without
  // reopening the window.
  EXPECT_EQ(AutoClientText(w),
            "To run automated client installations, take the following steps:\r\n\r\n"
            "- install Corvalen on the server;\r\n\r\n"
            "- create or edit the configuration file by clicking the button below;\r\n\r\n"
            "- store the configuration file and a copy of the setup program in a special directory, such as "
            "<AutoSetup>;\r\n\r\n"
            "- on each client machine, run the setup program.");
  EXPECT_TRUE(Child<QPushButton>(w, "cmdConfig")->isEnabled());
  // The field may show a shortened path, but its tooltip always carries the full one.
  EXPECT_EQ(Child<QLineEdit>(w, "txtAppDir")->toolTip(), app);
}

TEST_F(MainWindow, BrowseCancelledKeepsEveryDirectory) {
  const QString app = Dir("a"), setup = Dir("s"), client = Dir("c");
  {
    TWardtoolINI ini(IniPath());
    ini.SetAppDir(app);
    ini.SetSetupDir(setup);
    ini.SetAutoClientSetupDir(client);
  }
  // A byte snapshot, so the check below also catches a rewrite that keeps the same values.
  const QByteArray before = FileBytes(IniPath());
  TfrmWardtool w(IniPath());
  w.show();
  // No folder is queued in chooser, so each of the three pickers comes back without a choice.
  for (const char* button : {"cmdAppDirBrowse", "cmdSetupDirBrowse", "cmdAutoClientSetupDirBrowse"})
    QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton);
  EXPECT_EQ(chooser.FolderRequests, (QStringList{app, setup, client}));  // each picker starts at the value
  // A cancelled picker leaves the settings file byte for byte as it was.
  EXPECT_EQ(FileBytes(IniPath()), before);
  EXPECT_EQ(Child<QLineEdit>(w, "txtSetupDir")->toolTip(), setup);
  EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(MainWindow, LongPathsAreShortenedWithTheFullPathAsHint) {
  // Six copies of a 39-character segment plus the last name make a path far wider than the field.
  const QString app = Dir(QString("a-very-long-folder-name-for-the-server/").repeated(6) + "corvalen-program-files");
  TWardtoolINI(IniPath()).SetAppDir(app);
  TfrmWardtool w(IniPath());
  // At minimum size the field is at its narrowest, so shortening must happen.
  w.resize(w.minimumSize());
  w.show();
  auto* edit = Child<QLineEdit>(w, "txtAppDir");
  const QFontMetrics fm(edit->font());
  // The path is cut with "..." and keeps its last folder name, which is the part that tells
  // folders apart.
  EXPECT_TRUE(edit->text().contains("...")) << edit->text().toStdString();
  EXPECT_TRUE(edit->text().endsWith("corvalen-program-files"));
  EXPECT_LE(fm.horizontalAdvance(edit->text()), edit->width() - 4);
  EXPECT_EQ(edit->toolTip(), app);
}

TEST_F(MainWindow, VanishedPlannerDirectoryIsNotListedAndDeleteRewritesTheList) {
  const QString a = Dir("A"), b = Dir("B"), c = Dir("C");
  {
    TWardtoolINI ini(IniPath());
    ini.AddPlannerDir(1, a);
    ini.AddPlannerDir(2, b);
    ini.AddPlannerDir(3, c);
  }
  // The middle directory is removed from disk after being stored, so the settings file still names
  // it.
  QDir(b).removeRecursively();
  TfrmWardtool w(IniPath());
  w.show();
  auto* list = Child<QListWidget>(w, "lstDir");
  auto* del = Child<QPushButton>(w, "cmdDirDelete");
  // Directories no longer on disk are left out of both PlannerDirList and the list widget.
  EXPECT_EQ(w.PlannerDirList(), (QStringList{a, c}));
  ASSERT_EQ(list->count(), 2);
  // Delete stays disabled until a row is selected.
  EXPECT_FALSE(del->isEnabled());
  list->setCurrentRow(1);
  EXPECT_TRUE(del->isEnabled());
  // The list's tooltip follows the selected row's full path.
  EXPECT_EQ(list->toolTip(), c);
  // Deleting rewrites the whole section from the rows still listed. The vanished directory goes
  // too: Max drops from 3 to 1, and keys 000002 and 000003 are removed rather than left blank.
  QTest::mouseClick(del, Qt::LeftButton);
  const TWardtoolINI ini(IniPath());
  EXPECT_EQ(ini.GetPlannerDirMax(), 1);
  EXPECT_EQ(ini.GetPlannerDir(1), a);
  EXPECT_EQ(ini.ReadValue("PlannerDirectories", "000002"), "");
  EXPECT_EQ(ini.ReadValue("PlannerDirectories", "000003"), "");
  EXPECT_EQ(Rows(list).size(), 1);
  // After the delete no row is selected, so the button is disabled again and the tooltip is
  // cleared.
  EXPECT_FALSE(del->isEnabled());
  EXPECT_EQ(list->toolTip(), "");
}

TEST_F(MainWindow, DirectoryAddedTwiceIsListedOnce) {
  const QString plans = Dir("Plans");
  TfrmWardtool w(IniPath());
  w.show();
  // The same folder twice, then in other letter case (a name that exists only
  // where names are compared without case), then a cancelled picker.
  chooser.Folders << plans << plans << QDir(root.path()).filePath("PLANS") << "";
  // Four clicks use up the four queued answers in order.
  for (int i = 0; i < 4; ++i) QTest::mouseClick(Child<QPushButton>(w, "cmdDirAdd"), Qt::LeftButton);
  // The add picker always opens at an empty folder, unlike the Browse pickers, which start at the
  // stored value.
  EXPECT_EQ(chooser.FolderRequests, (QStringList{"", "", "", ""}));
  // Whether or not the platform treats PLANS as the same folder, only one entry results, and the
  // cancelled picker adds nothing.
  EXPECT_EQ(w.PlannerDirList(), QStringList{plans});
  EXPECT_EQ(Child<QListWidget>(w, "lstDir")->count(), 1);
}

TEST_F(MainWindow, InstallationsListSavedAndReadByANewWindow) {
  {
    TfrmWardtool w(IniPath());
    auto* memo = Child<QPlainTextEdit>(w, "memInstallations");
    // With no installations stored, the memo shows this placeholder line.
    EXPECT_EQ(memo->toPlainText(), "<Add computer name and installation details here...>");
    // Each memo line is saved as one numbered entry. Commas, backslashes and "=" must come back
    // unchanged.
    memo->setPlainText("PC-01 stand-alone\nPC-02 client, C:\\Corvalen\nPC-03 both = notes\n");
    QTest::mouseClick(Child<QPushButton>(w, "cmdSaveInstallations"), Qt::LeftButton);
    // Saving leaves the button caption as it was.
    EXPECT_EQ(Child<QPushButton>(w, "cmdSaveInstallations")->text(), "Save changes");
  }
  // The trailing newline does not make a fourth, empty entry.
  EXPECT_EQ(TWardtoolINI(IniPath()).GetInstallationMax(), 3);
  TfrmWardtool again(IniPath());
  // Read back, the entries are joined with newlines and have no trailing newline.
  EXPECT_EQ(Child<QPlainTextEdit>(again, "memInstallations")->toPlainText(),
            "PC-01 stand-alone\nPC-02 client, C:\\Corvalen\nPC-03 both = notes");
  // Fewer lines saved later leave no old line behind.
  Child<QPlainTextEdit>(again, "memInstallations")->setPlainText("only one");
  // Saving one line sets Max to 1 and removes the higher numbered entries.
  QTest::mouseClick(Child<QPushButton>(again, "cmdSaveInstallations"), Qt::LeftButton);
  const TWardtoolINI ini(IniPath());
  EXPECT_EQ(ini.GetInstallationMax(), 1);
  EXPECT_EQ(ini.Installations(), QStringList{"only one"});
  EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(MainWindow, SettingsThatCannotBeSavedAreReportedAndKept) {
  const QString a = Dir("A"), c = Dir("C");
  // The settings file sits in its own folder, so renaming that folder makes the path unwritable
  // while the window stays open.
  const QString folder = Dir("cfg"), ini = QDir(folder).filePath("wardtool.ini");
  {
    TWardtoolINI settings(ini);
    settings.AddPlannerDir(1, a);
    settings.AddPlannerDir(2, c);
    settings.SetInstallation(1, "kept");
  }
  const QByteArray before = FileBytes(ini);
  TfrmWardtool w(ini);
  w.show();
  // The settings file's folder is away while the window saves: nothing can be written.
  ASSERT_TRUE(QDir(root.path()).rename("cfg", "cfg-away"));
  Child<QListWidget>(w, "lstDir")->setCurrentRow(0);
  // Both the directory delete and the installations save try to write, and each must report its
  // own failure.
  QTest::mouseClick(Child<QPushButton>(w, "cmdDirDelete"), Qt::LeftButton);
  Child<QPlainTextEdit>(w, "memInstallations")->setPlainText("new");
  QTest::mouseClick(Child<QPushButton>(w, "cmdSaveInstallations"), Qt::LeftButton);
  // The folder is renamed back before the bytes are compared.
  ASSERT_TRUE(QDir(root.path()).rename("cfg-away", "cfg"));
  EXPECT_EQ(FileBytes(ini), before);
  // One error per failed save. Only the start is checked: the native path and "could not be
  // written: ", with the reason after the colon left open.
  ASSERT_EQ(messages.Shown.size(), 2u);
  for (const auto& shown : messages.Shown) {
    EXPECT_EQ(shown.Kind, "error");
    EXPECT_TRUE(shown.Text.startsWith("The settings could not be saved.\r\n\r\n" + QDir::toNativeSeparators(ini) +
                                      " could not be written: "))
        << shown.Text.toStdString();
  }
}

// A settings file that is there but cannot be read: the utility says at start which file and why, shows no
// settings, and leaves the file as it is while the user looks through every tab and closes the window.
TEST_F(MainWindow, UnreadableSettingsFileIsNamedAtStartAndLeftAsItIs) {
  // Each case builds an unreadable settings file at the path and gives the reason text the
  // start-up message must contain.
  const struct {
    const char* Name;
    std::function<bool(const QString& path)> Make;
    QString Reason;
  } cases[] = {
      {"a folder", [](const QString& path) { return QDir().mkpath(path); }, "it is not a regular file"},
      {"too large",
       [](const QString& path) {
         // Starts with a valid section, then runs one byte past kSideFileLimit, so only its size
         // makes it unreadable.
         return MakeLargeFile(path, "[Directories]\r\nAppDir=/srv\r\n", TextCodec::kSideFileLimit + 1);
       },
       QString("it is too large: %1 bytes, where at most %2 are read")
           .arg(TextCodec::kSideFileLimit + 1)
           .arg(TextCodec::kSideFileLimit)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString ini = QDir(Dir(c.Name)).filePath("wardtool.ini");
    ASSERT_TRUE(c.Make(ini));
    // A folder has no bytes to compare. The empty snapshot skips the byte check below for that
    // case.
    const QByteArray before = QFileInfo(ini).isFile() ? FileBytes(ini) : QByteArray();
    messages.Shown.clear();
    {
      TfrmWardtool w(ini);
      // The message is raised in the constructor, before the window is shown.
      ASSERT_EQ(messages.Shown.size(), 1u);
      EXPECT_EQ(messages.Shown[0].Kind, "error");
      EXPECT_EQ(messages.Shown[0].Text,
                "The settings file <" + QDir::toNativeSeparators(ini) + "> could not be read: " + c.Reason +
                    ".\r\n\r\nThe utility starts without the settings that file holds, and leaves the file as it is: "
                    "a change you save is written into it only once it can be read.");
      w.show();
      // Nothing is loaded, not even the AppDir line the oversized file begins with.
      EXPECT_EQ(Child<QLineEdit>(w, "txtAppDir")->text(), "");
      auto* tabs = Child<QTabWidget>(w, "tabWardtool");
      // Visiting every tab and closing must raise no second message and must not write the file.
      for (int tab = 0; tab < tabs->count(); ++tab) tabs->setCurrentIndex(tab);
      w.close();
    }
    EXPECT_EQ(messages.Shown.size(), 1u);
    if (!before.isEmpty()) {
      EXPECT_EQ(FileBytes(ini), before);
    }
    // The folder case is still a folder, and the oversized file has not been replaced by one.
    EXPECT_EQ(QFileInfo(ini).isDir(), QString(c.Name) == "a folder");
  }
}

// An update recorded once the settings file can be read again (it could not be at start) goes after the
// updates the file holds, never over the first of them.
TEST_F(MainWindow, UpdateRecordedAfterTheFileCouldNotBeReadGoesAfterItsUpdates) {
  const QString app = Dir("app");
  {
    TWardtoolINI ini(IniPath());
    ini.SetAppDir(app);
    TUpdateStructure u;
    ClearUpdateStructure(u);
    // Two updates are stored at indexes 0 and 1, which the later save must keep.
    u.Date = DateToDateTime(QDate(2025, 1, 5));
    ASSERT_TRUE(ini.WriteUpdate(0, u));
    u.Date = DateToDateTime(QDate(2025, 3, 7));
    ASSERT_TRUE(ini.WriteUpdate(1, u));
  }
  const QByteArray held = FileBytes(IniPath());
  // The same file run on past the size a settings file may have.
  ASSERT_TRUE(QFile::remove(IniPath()));
  // The same bytes, padded past the size limit, so the window finds the file unreadable at start.
  ASSERT_TRUE(MakeLargeFile(IniPath(), held, TextCodec::kSideFileLimit + 1));
  // Fixes the current date, which the Today option records as the new update's date.
  Clock::Fixed now(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
  TfrmWardtool w(IniPath());
  ASSERT_EQ(messages.Shown.size(), 1u);
  EXPECT_TRUE(Rows(Child<QListWidget>(w, "lstProgramUpdate")).isEmpty());
  // Cut back to what it held: it can be read again.
  ASSERT_TRUE(QFile::resize(IniPath(), held.size()));
  // The save reads the file afresh and appends at index 2. Starting from the empty state seen at
  // start-up would write over index 0.
  QTest::mouseClick(Child<QPushButton>(w, "cmdSaveProgramUpdate"), Qt::LeftButton);
  EXPECT_EQ(messages.Shown.size(), 1u);
  const TWardtoolINI after(IniPath());
  EXPECT_EQ(after.GetLastUpdate(), 2);
  EXPECT_EQ(DateTimeToDate(after.ReadUpdate(0).Date), QDate(2025, 1, 5));
  EXPECT_EQ(DateTimeToDate(after.ReadUpdate(1).Date), QDate(2025, 3, 7));
  EXPECT_EQ(DateTimeToDate(after.ReadUpdate(2).Date), QDate(2026, 12, 14));
  EXPECT_EQ(Rows(Child<QListWidget>(w, "lstProgramUpdate")).size(), 3);
}

TEST_F(MainWindow, UpdateTabRecordsAndShowsTheHistory) {
  const QString app = Dir("app"), setup = Dir("setup");
  {
    TWardtoolINI ini(IniPath());
    ini.SetAppDir(app);
    ini.SetSetupDir(setup);
  }
  // The fixed clock sets both the default date shown and the date Today records.
  Clock::Fixed now(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
  TfrmWardtool w(IniPath());
  auto* today = Child<QRadioButton>(w, "optProgramUpdateToday");
  auto* onDate = Child<QRadioButton>(w, "optProgramUpdateDate");
  auto* date = Child<QDateEdit>(w, "datProgramUpdate");
  EXPECT_EQ(today->text(), "Today");
  EXPECT_EQ(onDate->text(), "On this date: ");
  // Today is the default, and the date box is disabled and preset to the clock's day.
  EXPECT_TRUE(today->isChecked());
  EXPECT_FALSE(date->isEnabled());
  EXPECT_EQ(date->date(), QDate(2026, 12, 14));
  onDate->setChecked(true);
  EXPECT_TRUE(date->isEnabled());
  date->setDate(QDate(2026, 3, 1));
  QTest::mouseClick(Child<QPushButton>(w, "cmdSaveProgramUpdate"), Qt::LeftButton);
  // Switching back to Today resets the date box to the clock's day.
  today->setChecked(true);
  EXPECT_EQ(date->date(), QDate(2026, 12, 14));
  QTest::mouseClick(Child<QPushButton>(w, "cmdSaveProgramUpdate"), Qt::LeftButton);
  // Updates are listed oldest first, each as a long-form date heading followed by an indented "-
  // Program update" line.
  EXPECT_EQ(Rows(Child<QListWidget>(w, "lstProgramUpdate")),
            (QStringList{"Sunday, 1 March 2026", "     - Program update", "Monday, 14 December 2026",
                         "     - Program update"}));
  // The update file in the program directory gets one numbered section per update. Each holds the
  // date as year, month and day digits and the setup directory as RunSetup, with CRLF line ends.
  EXPECT_EQ(FileBytes(QDir(app).filePath("corvbase.kvk")),
            "[Update000000]\r\nDate=20260301\r\nRunSetup=" + setup.toUtf8() + "\r\n[Update000001]\r\nDate=20261214\r\n"
            "RunSetup=" + setup.toUtf8() + "\r\n");
  EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(MainWindow, UpdateFileTargetThatFailsIsShownInAPlainMessage) {
  const QString app = Dir("app"), plans = Dir("plans");
  {
    TWardtoolINI ini(IniPath());
    ini.SetAppDir(app);
    ini.AddPlannerDir(1, plans);
  }
  // A folder in place of the update file: it cannot be replaced.
  QDir(app).mkdir("corvbase.kvk");
  TfrmWardtool w(IniPath());
  // The program directory cannot take the update file, but the planner directory still receives
  // it.
  QTest::mouseClick(Child<QPushButton>(w, "cmdSaveProgramUpdate"), Qt::LeftButton);
  ASSERT_EQ(messages.Shown.size(), 1u);
  EXPECT_EQ(messages.Shown[0].Kind, "error");
  // The message lists each failing directory on its own line, as native path, colon, reason.
  EXPECT_TRUE(messages.Shown[0].Text.startsWith("The update file could not be written to these directories:\n" +
                                                QDir::toNativeSeparators(app) + ": "))
      << messages.Shown[0].Text.toStdString();
  EXPECT_TRUE(QFile::exists(QDir(plans).filePath("corvbase.kvk")));
  // The update itself is recorded and listed even though publishing it failed in one directory.
  EXPECT_EQ(Child<QListWidget>(w, "lstProgramUpdate")->count(), 1);
}

// "On this date: " emptied with Ctrl+A and Delete or BackSpace holds no date: Save refuses it with its reason
// and records nothing, and a date typed then is recorded.
TEST_F(MainWindow, UpdateDateEmptiedWithSelectAllIsRefusedBySave) {
  for (const Qt::Key erase : {Qt::Key_Delete, Qt::Key_Backspace}) {
    SCOPED_TRACE(erase == Qt::Key_Delete ? "Delete" : "BackSpace");
    // Each round starts with no settings file; removing a file that does not exist is harmless
    // here.
    QFile::remove(IniPath());
    messages.Shown.clear();
    Clock::Fixed now(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    TfrmWardtool w(IniPath());
    w.show();
    w.activateWindow();
    // The window must be active so the key clicks reach the focused date box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Child<QTabWidget>(w, "tabWardtool")->setCurrentIndex(TfrmWardtool::conTabProgramUpdate);
    QTest::mouseClick(Child<QRadioButton>(w, "optProgramUpdateDate"), Qt::LeftButton);
    auto* date = Child<QDateEdit>(w, "datProgramUpdate");
    ASSERT_TRUE(date->isEnabled());
    // The date box shows its text through this inner line edit, which is what the erase must
    // empty.
    auto* text = date->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    date->setFocus(Qt::TabFocusReason);
    // Ctrl+A selects every date section, so one Delete or BackSpace clears the whole text.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(date, erase);
    EXPECT_EQ(text->text(), "");
    auto* save = Child<QPushButton>(w, "cmdSaveProgramUpdate");
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(messages.Shown.size(), 1u);
    // The example date in the message is the clock's day, written in the box's own format.
    EXPECT_EQ(messages.Shown[0].Text,
              "The update date is empty, and a date is needed here. Type it as 14 Dec 2026 or choose it from the "
              "calendar.");
    // -1 means no update is recorded, in memory or on disk.
    EXPECT_EQ(w.Ini().GetLastUpdate(), -1);
    EXPECT_EQ(Child<QListWidget>(w, "lstProgramUpdate")->count(), 0);
    EXPECT_FALSE(QFile::exists(IniPath()) && FileBytes(IniPath()).contains("Update"));
    // Focus returns to the refused box with its text selected, so typing replaces it.
    EXPECT_TRUE(date->hasFocus());
    // The box refused has its text selected: a date typed over it is recorded.
    QTest::keyClicks(date, "1 Mar 2026");
    QTest::mouseClick(save, Qt::LeftButton);
    // The typed date saves without a further message.
    EXPECT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(Rows(Child<QListWidget>(w, "lstProgramUpdate")), (QStringList{"Sunday, 1 March 2026"}));
  }
}
