// A save that cannot get the memory it needs, given as the user gives it:
// Ctrl+S, File > Save as, and the save made without asking when the window
// closes. The planner is not saved, nothing in it is lost (the change and
// its undo level stay, the file keeps what it held), and the message says
// so: not that a command was put back.
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <new>

#include "../common/QStringPrinter.h"
#include "FileCommandsFixture.h"

namespace {

// The fixture's planner environment, but a save of one file runs out of
// memory part way: when it stores the planner's personal views, which
// every save of a planner file does.
class TNoMemoryToSave : public TRecordingEnvironment {
 public:
  void ClearViews(const QString& path) override {
    if (!Target.isEmpty() && path == Target) throw std::bad_alloc();
    TRecordingEnvironment::ClearViews(path);
  }
  QString Target;
};

class SaveNoMemory : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    prog->Started = true;
    // No question about the default file at closing.
    settings->SetDefaultFile(Path("a.kvf"));
  }
  void TearDown() override {
    FileCommandsFixture::TearDown();
    // The fixture's environment is the planner's again.
    SetPlannerEnvironment(&env);
  }
  // The save of path runs out of memory from now on (none: no save does).
  void NoMemoryToSave(const QString& path) {
    if (!noMemory_) {
      noMemory_ = std::make_unique<TNoMemoryToSave>();
      noMemory_->Temp = env.Temp;
    }
    noMemory_->Target = path;
    SetPlannerEnvironment(path.isEmpty() ? static_cast<TPlannerEnvironment*>(&env) : noMemory_.get());
  }
  std::unique_ptr<TNoMemoryToSave> noMemory_;
  // File > Save as, through the menu bar.
  void ClickSaveAs() {
    QMenu* file = window->Menu("mnuFile");
    QAction* item = Action("mnuSaveAs");
    ASSERT_TRUE(file && item && item->isEnabled());
    file->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(item).center());
    QApplication::processEvents();
  }
  bool closed = false;
};

TEST_F(SaveNoMemory, ASaveWithoutMemorySaysThePlannerIsNotSavedAndKeepsEverything) {
  const struct {
    const char* Name;
    int AutoSave;
    const char* Target;  // the file whose save runs out of memory
    std::function<void()> Save;
  } cases[] = {
      {"Ctrl+S", 0, "a.kvf", [this] { QTest::keyClick(window->Grid(), Qt::Key_S, Qt::ControlModifier); }},
      {"File > Save as", 0, "b.kvf",
       [this] {
         chooser.Paths = {Path("b.kvf")};
         ClickSaveAs();
       }},
      {"the save without asking at closing", 1, "a.kvf", [this] { closed = window->close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Open("GA");
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    prog->AutoSave = c.AutoSave;
    Edit("GB");
    ASSERT_TRUE(window->Planner()->HasChanged());
    recorder->Shown.clear();
    const QString target = Path(c.Target);
    closed = false;
    NoMemoryToSave(target);

    c.Save();
    EXPECT_EQ(Codes(), std::vector<int>{512});
    EXPECT_EQ(Routine(512), "SavePlanner");
    ASSERT_FALSE(recorder->Shown.empty());
    EXPECT_TRUE(recorder->Shown.front().Text.contains("[" + target + "]"));
    EXPECT_FALSE(recorder->Shown.front().Text.contains("undo"));
    // Nothing lost: the change, its undo level, the planner's own file.
    EXPECT_EQ(Code(), "GB");
    EXPECT_TRUE(window->Planner()->HasChanged());
    EXPECT_EQ(window->Planner()->FilePath(), Path("a.kvf"));
    EXPECT_TRUE(window->UndoRing().CanUndo());
    EXPECT_EQ(CodeInFile(Path("a.kvf")), "GA");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());

    // With memory again the same save writes the planner.
    NoMemoryToSave(QString());
    recorder->Shown.clear();
    c.Save();
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(CodeInFile(target), "GB");
    EXPECT_EQ(closed, c.AutoSave == 1);
    window.reset();
  }
}

}  // namespace
