// The main window when another copy takes the lock file of the planner it
// holds (this copy was paused, or the clocks were set apart): it saves
// nothing more over the file, turns read-only, says so once and keeps the
// user's changes for Save as.
#include <QFile>
#include <QtTest/QTest>

#include "../common/QStringPrinter.h"
#include "FileCommandsFixture.h"
#include "LockFile.h"
#include "ModPlannerLockFile.h"

namespace {

class EditLockTakenWindow : public FileCommandsFixture {
 protected:
  void TearDown() override {
    SetEditLockRefreshMsForTest(0);
    FileCommandsFixture::TearDown();
  }
  // Another copy ("rita"'s, on another machine) has taken the lock file.
  void TakenByAnotherCopy(const QString& planner) {
    LockFile::Holder other;
    other.User = QStringLiteral("rita");
    other.Machine = QStringLiteral("elsewhere");
    other.Process = 4242;
    other.Taken = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(QFile::remove(EditLockFilePath(planner)));
    ASSERT_TRUE(LockFile::Create(EditLockFilePath(planner), LockFile::Encode(other)) ==
                LockFile::CreateResult::Created);
  }
};

}  // namespace

// An edit waits for the timed AutoSave (every minute) when the lock file is
// taken; the keeper of the lock file, or the AutoSave that comes first,
// finds it. Nothing is written over the file, the user is told once (26),
// the caption says what to do, the edit stays in the window and Save as
// keeps it in another file.
TEST_F(EditLockTakenWindow, AfterItsLockFileIsTakenNothingIsSavedOverThePlanner) {
  const struct {
    const char* Name;
    bool ByKeeper;
  } cases[] = {{"found by the lock file's keeper", true}, {"found by the timed AutoSave", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    env.Messages.clear();
    settings->SetAutoSave(4);
    Open("GA");
    window->SetUpAutoSave();
    ASSERT_TRUE(window->timAutoSave()->isActive());
    Edit("GB");
    ASSERT_TRUE(window->Planner()->HasChanged());
    TakenByAnotherCopy(Path("a.kvf"));

    if (c.ByKeeper)
      SetEditLockRefreshMsForTest(20);
    else
      window->timAutoSave()->setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(!window->Planner()->Updateable(), 10000);
    QTest::qWait(200);  // more keeper rounds and AutoSave ticks

    EXPECT_EQ(env.CountCode(26), 1);
    EXPECT_EQ(env.CountCode(7), 0);
    EXPECT_EQ(CodeInFile(Path("a.kvf")), "GA") << "the other copy's file is not written over";
    EXPECT_TRUE(IsReadOnly(Path("a.kvf"))) << "the other copy's lock stays";
    EXPECT_EQ(Code(), "GB") << "the edit stays in the window";
    EXPECT_TRUE(window->Planner()->HasChanged());
    EXPECT_FALSE(window->timAutoSave()->isActive());
    EXPECT_TRUE(window->windowTitle().endsWith(" [read-only: taken for editing by rita; use Save as to keep your changes]"))
        << window->windowTitle().toStdString();

    chooser.Paths = {Path("b.kvf")};
    ASSERT_TRUE(Action("mnuSaveAs")->isEnabled());
    Action("mnuSaveAs")->trigger();
    EXPECT_EQ(CodeInFile(Path("b.kvf")), "GB");
    EXPECT_EQ(CodeInFile(Path("a.kvf")), "GA");
    EXPECT_TRUE(window->Planner()->Updateable()) << "the planner saved as b.kvf is held there";
    SetEditLockRefreshMsForTest(0);
    window.reset();
    QFile::remove(Path("b.kvf"));
    QFile::remove(EditLockFilePath(Path("b.kvf")));
    QFile::remove(EditLockFilePath(Path("a.kvf")));
    MakeWritable(Path("a.kvf"));
  }
}
