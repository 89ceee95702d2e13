/*
 * Drives the open-planner dialog through a fixture that swaps out its global collaborators. Before
 * each test it installs a recent-file source backed by a local list and a scripted file chooser,
 * and afterwards it removes both and resets the remembered folder. Each test fills the list before
 * building the form. It then checks the captions, which entries become rows and how their text is
 * built. It also checks how a row click, a double click, Browse, OK and Cancel set the path the
 * form reports, and whether the dialog finishes.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QSignalSpy>
#include <QFileInfo>
#include <QUrl>
#include <QTest>

#include "FormOpenFile.h"
#include "ModFileDialogs.h"
#include "ModFileRecent.h"
#include "WindowHelpers.h"

namespace {

// Replaces the file dialog: each Choose call is counted and hands out the next queued path in
// order, or an empty string once the queue is empty, which the Browse tests expect the form to
// take as a cancelled choice.
class ScriptedChooser : public TFileChooser {
 public:
  QStringList paths;
  int calls = 0;
  QString Choose(const TFileDialogRequest&) override {
    ++calls;
    return paths.isEmpty() ? QString() : paths.takeFirst();
  }
};

class OpenFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Eleven slots, so indexes 0 to 10 can be set; the source reads through QList::value, which
    // yields a default entry for any index outside that range instead of failing.
    entries.resize(11);
    SetRecentFileSource([this](int n) { return entries.value(n); });
    SetFileChooser(&chooser);
  }
  // The global hooks are cleared so no later test reaches this fixture's list or chooser once the
  // fixture is destroyed.
  void TearDown() override {
    SetRecentFileSource(nullptr);
    SetFileChooser(nullptr);
    ResetLastFolder();
  }
  // Fills one recent-file slot with its path and two caption parts; the tests use slots from 1
  // upward.
  void Set(int n, const QString& path, const QString& t1, const QString& t2) { entries[n] = {path, t1, t2}; }

  QList<TRecentFile> entries;
  ScriptedChooser chooser;
};

// Controls are found by object name, so renaming one in the form makes these lookups return null.
QListWidget* List(TfrmOpenFile& f) { return f.findChild<QListWidget*>("lstPlanners"); }
QPushButton* Button(TfrmOpenFile& f, const char* name) { return f.findChild<QPushButton*>(name); }

}  // namespace

TEST_F(OpenFile, ControlsCaptionAndEmptyList) {
  TfrmOpenFile form;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Corvalen (Open planner file)");
  for (const char* name : {"lstPlanners", "cmdBrowse", "cmdOK", "cmdCancel", "cmdHelp"})
    EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(Button(form, "cmdBrowse")->text(), "&Browse...");
  EXPECT_EQ(Button(form, "cmdHelp")->text(), "&Help");
  EXPECT_TRUE(Button(form, "cmdOK")->isDefault());
  EXPECT_EQ(List(form)->count(), 0);
  EXPECT_FALSE(Button(form, "cmdOK")->isEnabled());
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(OpenFile, HelpButtonOpensThePageOfContext110) {
  // The help folder is resolved from the test data folder up to the program's resources, so the
  // page must exist on disk for the last check to pass.
  SetHelpFolder(QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/help")));
  QList<QUrl> opened;
  QStringList missing;
  const auto notShown = [&](const QString& path) { missing << path; };
  // The viewer records each URL it is asked to open and reports success; its other two callbacks
  // collect any path that could not be shown.
  THelpViewer viewer{[&](const QUrl& url) { opened << url; return true; }, notShown, notShown};
  SetHelpViewer(&viewer);
  TfrmOpenFile form;
  form.show();
  QTest::mouseClick(Button(form, "cmdHelp"), Qt::LeftButton);
  // The hooks are cleared before the assertions, because a failing ASSERT returns early and would
  // otherwise leave this viewer installed for later tests.
  SetHelpViewer(nullptr);
  SetHelpFolder(QString());
  EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].fileName(), "context-110.html");
  EXPECT_TRUE(QFileInfo::exists(opened[0].toLocalFile()));
}

TEST_F(OpenFile, RowsSkipEntriesWithoutCaptionAndOpenWhatTheyShow) {
  // Rows read first caption, " / ", second caption, then the path in brackets: slot 2 has only
  // blanks and gets no row, slot 3 drops its empty first part to give "Hotel (...)", and slot 4
  // drops its empty second part.
  Set(1, "/plans/office.kvf", "Office", "2024");
  Set(2, "/plans/blank.kvf", "  ", " ");
  Set(3, "C:\\Plans\\hotel.kvf", "", "Hotel");
  Set(4, "/plans/site.kvf", "Site", "");
  TfrmOpenFile form;
  // A wide form keeps every path whole, so the row texts can be compared exactly.
  form.resize(900, form.height());
  form.show();
  QListWidget* list = List(form);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "Office / 2024 (/plans/office.kvf)");
  EXPECT_EQ(list->item(1)->text(), "Hotel (C:\\Plans\\hotel.kvf)");
  EXPECT_EQ(list->item(2)->text(), "Site (/plans/site.kvf)");
  // The list is one row per entry high.
  EXPECT_GE(list->height(), 3 * (list->fontMetrics().height() + 2));

  QSignalSpy finished(&form, &QDialog::finished);
  list->setCurrentRow(1);
  // The click lands at the centre of row 1 as a user's would; it sets the path and tooltip and
  // enables OK, but does not finish the dialog.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(form.FilePathToOpen(), "C:\\Plans\\hotel.kvf");
  EXPECT_EQ(list->toolTip(), "C:\\Plans\\hotel.kvf");
  EXPECT_TRUE(Button(form, "cmdOK")->isEnabled());
  EXPECT_EQ(finished.count(), 0);
  QTest::mouseClick(Button(form, "cmdOK"), Qt::LeftButton);
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
  EXPECT_EQ(form.FilePathToOpen(), "C:\\Plans\\hotel.kvf");
}

TEST_F(OpenFile, DoubleClickOpensAtOnce) {
  Set(1, "/plans/office.kvf", "Office", "");
  Set(2, "/plans/site.kvf", "Site", "");
  TfrmOpenFile form;
  form.show();
  QListWidget* list = List(form);
  QSignalSpy finished(&form, &QDialog::finished);
  list->setCurrentRow(1);
  // The double-click signal alone must accept the dialog straight away with that row's path.
  emit list->itemDoubleClicked(list->item(1));
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
  EXPECT_EQ(form.FilePathToOpen(), "/plans/site.kvf");
}

TEST_F(OpenFile, BrowseCancelledLeavesTheDialogOpenWithNothingToOpen) {
  Set(1, "/plans/office.kvf", "Office", "");
  TfrmOpenFile form;
  form.show();
  QListWidget* list = List(form);
  list->setCurrentRow(0);
  emit list->itemClicked(list->item(0));
  EXPECT_EQ(form.FilePathToOpen(), "/plans/office.kvf");
  QSignalSpy finished(&form, &QDialog::finished);
  // The chooser's queue is empty, so Browse gets an empty path: the dialog stays open and the
  // earlier row's path is cleared, so OK then finishes with nothing to open.
  QTest::mouseClick(Button(form, "cmdBrowse"), Qt::LeftButton);
  EXPECT_EQ(chooser.calls, 1);
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.FilePathToOpen(), QString());
  QTest::mouseClick(Button(form, "cmdOK"), Qt::LeftButton);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(form.FilePathToOpen(), QString());
}

TEST_F(OpenFile, BrowseChoosesAFileAndCancelClears) {
  chooser.paths = {"/elsewhere/new.kvf"};
  TfrmOpenFile form;
  form.show();
  QSignalSpy finished(&form, &QDialog::finished);
  // A path from the chooser accepts the dialog at once, without OK.
  QTest::mouseClick(Button(form, "cmdBrowse"), Qt::LeftButton);
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
  EXPECT_EQ(form.FilePathToOpen(), "/elsewhere/new.kvf");

  Set(1, "/plans/office.kvf", "Office", "");
  TfrmOpenFile second;
  second.show();
  // The first click comes before any row is current; the second follows setCurrentRow. Cancel must
  // still reject and leave no path.
  emit List(second)->itemClicked(List(second)->item(0));
  List(second)->setCurrentRow(0);
  emit List(second)->itemClicked(List(second)->item(0));
  QSignalSpy done(&second, &QDialog::finished);
  QTest::mouseClick(Button(second, "cmdCancel"), Qt::LeftButton);
  ASSERT_EQ(done.count(), 1);
  EXPECT_EQ(done.at(0).at(0).toInt(), QDialog::Rejected);
  EXPECT_EQ(second.FilePathToOpen(), QString());
}

TEST_F(OpenFile, LongPathsAreShortenedToTheListWidth) {
  Set(1, "/very/long/folder/names/that/go/on/and/on/for/ever/office.kvf", "Office", "");
  TfrmOpenFile form;
  // At 260 pixels the path cannot fit, so the middle folders give way to "..." while the caption
  // and the file name stay; the path a click opens stays whole.
  form.resize(260, form.height());
  form.show();
  QListWidget* list = List(form);
  ASSERT_EQ(list->count(), 1);
  const QString text = list->item(0)->text();
  EXPECT_TRUE(text.startsWith("Office (/.../")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("office.kvf)")) << text.toStdString();
  // The click still opens the whole path.
  list->setCurrentRow(0);
  emit list->itemClicked(list->item(0));
  EXPECT_EQ(form.FilePathToOpen(), "/very/long/folder/names/that/go/on/and/on/for/ever/office.kvf");
}
