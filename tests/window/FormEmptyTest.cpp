// The empty-planner question, with recent files from a scripted source and
// a scripted file chooser.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "DialogTestSupport.h"
#include "FormEmpty.h"
#include "ModFileDialogs.h"
#include "ModFileRecent.h"

namespace {

// Hands out the queued paths in order, one per request. Once the queue is empty it returns an
// empty string, which the form treats as a cancelled browse.
class EmptyChooser : public TFileChooser {
 public:
  QStringList paths;
  QString Choose(const TFileDialogRequest&) override { return paths.isEmpty() ? QString() : paths.takeFirst(); }
};

class EmptyPlannerDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // There are eleven entries so that indexes 1 to 10 can be filled. QList::value returns a
    // default entry for any index past the end.
    entries.resize(11);
    SetRecentFileSource([this](int n) { return entries.value(n); });
    SetFileChooser(&chooser);
  }
  void TearDown() override {
    form.reset();
    // The global source and chooser are unset so that no later test reaches this fixture's members
    // after they are freed.
    SetRecentFileSource(nullptr);
    SetFileChooser(nullptr);
    ResetLastFolder();
  }
  TfrmEmpty& Form() {
    form = std::make_unique<TfrmEmpty>();
    form->show();
    QCoreApplication::processEvents();
    return *form;
  }
  template <typename T = QAbstractButton>
  T* Child(const char* name) {
    return ChildOf<T>(form.get(), name);
  }
  void Click(const char* name) { Child(name)->click(); }
  // The result the form finished with; -1 while it is open.
  int Finished(QSignalSpy& spy) { return spy.isEmpty() ? -1 : spy.last().at(0).toInt(); }

  // Entry n is what the source returns for recent file n. Entry 0 is never filled in these tests.
  QList<TRecentFile> entries;
  EmptyChooser chooser;
  std::unique_ptr<TfrmEmpty> form;
};

TEST_F(EmptyPlannerDialog, WithoutRecentFilesTheCopyOptionCannotBeChosen) {
  TfrmEmpty& f = Form();
  EXPECT_EQ(f.windowTitle(), "Corvalen (Empty planner)");
  // With every entry empty, the copy option and Browse stay disabled, and OK already answers 206
  // for the default add option.
  EXPECT_EQ(f.property("HelpContext").toInt(), 60);
  EXPECT_TRUE(Child<QRadioButton>("optAdd")->isChecked());
  EXPECT_FALSE(Child("optCopy")->isEnabled());
  EXPECT_FALSE(Child("cmdBrowse")->isEnabled());
  EXPECT_TRUE(Child("cmdOK")->isEnabled());
  EXPECT_EQ(f.ResultCode(), 206);
  EXPECT_GE(f.width(), f.minimumWidth());
  EXPECT_EQ(f.minimumSize(), QSize(440, 230));
}

TEST_F(EmptyPlannerDialog, TheCloseBoxGivesTheChosenCodeAndEscapeOnlyPressesBrowse) {
  entries[1] = {"/plans/office.kvf", "Office", ""};
  TfrmEmpty& f = Form();
  QSignalSpy finished(&f, &QDialog::finished);
  // Choosing "leave" decides the code the close box gives, which is 207.
  Click("optLeave");
  // Browse is disabled: Escape does nothing.
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_EQ(Finished(finished), -1);
  EXPECT_TRUE(f.isVisible());
  f.close();
  EXPECT_EQ(Finished(finished), 207);

  Form();
  QSignalSpy again(form.get(), &QDialog::finished);
  Click("optCopy");
  // Browse is enabled: Escape presses it; a cancelled Browse stays open.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_EQ(Finished(again), -1);
  // The second Escape presses Browse again. This time it gets a path, so the dialog finishes with
  // 208 and keeps the chosen file.
  chooser.paths = {"/plans/chosen.kvf"};
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_EQ(Finished(again), 208);
  EXPECT_EQ(form->FileToCopy(), "/plans/chosen.kvf");
}

TEST_F(EmptyPlannerDialog, ARecentFileEnablesOKAndACancelledBrowseDisablesIt) {
  entries[1] = {"/plans/office.kvf", "Office", ""};
  entries[2] = {"/plans/blank.kvf", "", ""};  // no caption: no row
  entries[3] = {"/plans/site.kvf", "Site", ""};
  TfrmEmpty& f = Form();
  auto* list = Child<QListWidget>("lstRecentFiles");
  ASSERT_EQ(list->count(), 2);
  // The list is exactly one row per entry high.
  EXPECT_EQ(list->height(), 2 * (list->fontMetrics().height() + 1));
  EXPECT_FALSE(list->isEnabled());
  Click("optCopy");
  EXPECT_TRUE(list->isEnabled());
  // With the copy option, OK waits until a file is chosen.
  EXPECT_FALSE(Child("cmdOK")->isEnabled());
  // The second row is entry 3, not entry 2.
  list->setCurrentRow(1);
  emit list->itemClicked(list->item(1));
  EXPECT_EQ(f.FileToCopy(), "/plans/site.kvf");
  EXPECT_TRUE(Child("cmdOK")->isEnabled());
  // The chooser's queue is empty, so this Browse acts as a cancel: it clears the file and disables
  // OK, and the dialog stays open.
  Click("cmdBrowse");
  EXPECT_EQ(f.FileToCopy(), "");
  EXPECT_FALSE(Child("cmdOK")->isEnabled());
  EXPECT_TRUE(f.isVisible());
  // Back to another option: OK again, Browse and the list off.
  Click("optAdd");
  EXPECT_TRUE(Child("cmdOK")->isEnabled());
  EXPECT_FALSE(Child("cmdBrowse")->isEnabled());
  QSignalSpy finished(&f, &QDialog::finished);
  Click("cmdOK");
  EXPECT_EQ(Finished(finished), 206);
}

TEST_F(EmptyPlannerDialog, ResizingRefillsTheListKeepingTheRow) {
  // The path is repeated eight times so it is too long even for the wide layout, which makes the
  // row text depend on the width.
  entries[1] = {QString("/a/very/long/folder/name").repeated(8) + "/office.kvf", "Office", ""};
  TfrmEmpty& f = Form();
  auto* list = Child<QListWidget>("lstRecentFiles");
  f.resize(1200, f.height());
  QCoreApplication::processEvents();
  const QString wide = list->item(0)->text();
  f.resize(f.minimumWidth(), f.height());
  QCoreApplication::processEvents();
  // Shrinking to the minimum width shortens the row's text, but the text still ends with the file
  // name and closing bracket.
  EXPECT_LT(list->item(0)->text().size(), wide.size());
  EXPECT_TRUE(list->item(0)->text().endsWith("office.kvf)"));
}

}  // namespace
