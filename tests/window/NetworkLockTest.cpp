// The network edit lock of the main window and its two timers.
#include <QDir>
#include <QTimer>

#include "../common/QStringPrinter.h"
#include "../core/PlannerFileTestSupport.h"
#include "Clock.h"
#include "FileCommandsFixture.h"
#include "MainActions.h"
#include "ModDates.h"
#include "ModNetworkUser.h"
#include "TextCodec.h"
#include "WindowHelpers.h"

namespace {

// Fixed reference time for the cases: planner files are stamped relative to it, and Clock::Fixed
// pins the program's clock to it or to offsets from it.
const QDateTime conStart(QDate(2024, 3, 5), QTime(12, 0, 0));

// Each case gets a fresh "net" folder set as env.NetworkPrefix. The cases show a planner under it
// gets network handling (the file-check timer and status 14) while a.kvf beside it does not.
class NetworkLock : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    ASSERT_TRUE(QDir(dir.path()).mkdir("net"));
    env.NetworkPrefix = Path("net");
    // Counts beeps instead of sounding them. TearDown clears the hook because the lambda captures
    // this and must not outlive the fixture.
    SetBeepHook([this] { ++beeps; });
  }
  void TearDown() override {
    SetBeepHook(nullptr);
    FileCommandsFixture::TearDown();
  }

  // Sets a file's modification time.
  static void Touch(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The file is opened for Append so its content is kept; setFileTime needs an open file.
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  }

  // Another user saves the network file: new content, a later time.
  void SaveByAnother(const char* code, const QDateTime& when) {
    // Remembers whether the file was read-only and restores that after the write, so the read-only
    // state that taking the lock sets is the same before and after.
    const bool readOnly = IsReadOnly(Path("net/b.kvf"));
    WritePlanner(Path("net/b.kvf"), code);
    if (readOnly) QFile::setPermissions(Path("net/b.kvf"), QFile::ReadOwner | QFile::ReadGroup);
    // Stamped after writing, because the write itself would leave the current time on the file.
    Touch(Path("net/b.kvf"), when);
  }

  // The window over a.kvf, then the network planner net/b.kvf opened
  // read-only, its file from a minute before the start.
  void OpenNetwork(const char* code = "GB") {
    Open("GA");
    // No entry left by a window of an earlier case.
    QFile::remove(GetNetworkUserFilePath(Path("net/b.kvf")));
    WritePlanner(Path("net/b.kvf"), code);
    // A minute before the start, so a later SaveByAnother stamp (for example conStart-10s) is
    // newer than what was read.
    Touch(Path("net/b.kvf"), conStart.addSecs(-60));
    window->OpenAnotherPlanner(Path("net/b.kvf"), false);
    ASSERT_EQ(window->Planner()->FilePath(), Path("net/b.kvf"));
  }

  // The entries of the planner's user file.
  std::vector<TNetworkUser> Users() const {
    QStringList lines;
    // Lines that DecodeNetworkUserLine rejects are skipped, not counted.
    TextCodec::ReadLines(GetNetworkUserFilePath(Path("net/b.kvf")), lines);
    std::vector<TNetworkUser> users;
    for (const QString& line : NetworkUserEntryLines(lines)) {
      TNetworkUser u;
      if (DecodeNetworkUserLine(line, u)) users.push_back(u);
    }
    return users;
  }

  QAction* Light() { return Action("actTrafficLight"); }
  int beeps = 0;
};

TEST_F(NetworkLock, EachStatusHasItsCaptionAndPicture) {
  OpenNetwork();
  struct TCase {
    int Status;
    const char* Caption;
  };
  // Statuses 14, 15 and 16 each set the caption, the tooltip and an image index equal to the
  // status.
  for (const TCase& c : {TCase{14, "Open this planner for editing"}, TCase{15, "Refresh the planner"},
                         TCase{16, "Close the planner after editing"}}) {
    window->SetNetworkStatus(c.Status);
    EXPECT_EQ(window->NetworkStatus(), c.Status);
    EXPECT_EQ(Light()->text(), c.Caption);
    EXPECT_EQ(Light()->toolTip(), c.Caption);
    EXPECT_EQ(Light()->property(conImageIndexProperty).toInt(), c.Status);
    EXPECT_FALSE(Light()->icon().isNull());
  }
  // A picture for each status of its own.
  window->SetNetworkStatus(14);
  // Comparing rendered pixmaps shows that statuses 14 and 16 draw different pictures, not merely
  // non-null ones.
  const QImage green = Light()->icon().pixmap(20, 20).toImage();
  window->SetNetworkStatus(16);
  EXPECT_NE(Light()->icon().pixmap(20, 20).toImage(), green);
}

TEST_F(NetworkLock, TimersFollowWhereThePlannerLiesAndWhetherItIsHeld) {
  Open("GA");
  struct TCase {
    const char* File;
    bool Held;
    bool FileTimer;
    int Status;
    bool UserTimer;
  };
  // a.kvf outside net: no timers and status 16, as for a held planner. net/b.kvf not held: both
  // timers on and status 14. net/b.kvf held: only the user-file timer and status 16.
  for (const TCase& c : {TCase{"a.kvf", true, false, 16, false}, TCase{"net/b.kvf", false, true, 14, true},
                         TCase{"net/b.kvf", true, false, 16, true}}) {
    SCOPED_TRACE(c.File);
    WritePlanner(Path(c.File));
    // Three days back, so the file time can't be mistaken for the current clock.
    const QDateTime fileTime = conStart.addDays(-3);
    Touch(Path(c.File), fileTime);
    window->Planner()->SetFilePath(Path(c.File));
    window->Planner()->SetUpdateable(c.Held);
    window->SetUpNetworkTimers(false);
    EXPECT_EQ(window->timNetworkFileUpdated()->isActive(), c.FileTimer);
    EXPECT_EQ(window->timNetworkFileUpdated()->interval(), 10000);
    EXPECT_EQ(window->NetworkStatus(), c.Status);
    EXPECT_EQ(window->timNetworkUserUpdate()->isActive(), c.UserTimer);
    // The file's own time, not the clock's.
    EXPECT_NEAR(window->Planner()->TimeLastRead(), DateTimeFromQt(fileTime), 1e-6);
  }
  // Puts the planner back on a.kvf, the file the case opened, so nothing after the loop works on
  // the network file.
  window->Planner()->SetFilePath(Path("a.kvf"));
}

TEST_F(NetworkLock, TakingTheLockOfANewerFileReadsItFirst) {
  Clock::Fixed clock(conStart);
  OpenNetwork("GB");
  EXPECT_EQ(Users().size(), 1u);
  // Ten seconds before the clock and newer than the read at -60 s, so taking the lock must reload
  // GC first.
  SaveByAnother("GC", conStart.addSecs(-10));
  Light()->trigger();
  EXPECT_EQ(Code(), "GC");
  EXPECT_TRUE(window->Planner()->Updateable());
  // Holding the lock leaves the network file read-only.
  EXPECT_TRUE(IsReadOnly(Path("net/b.kvf")));
  EXPECT_EQ(window->NetworkStatus(), 16);
  EXPECT_FALSE(window->timNetworkFileUpdated()->isActive());
  ASSERT_EQ(Users().size(), 1u);
  EXPECT_TRUE(Users()[0].Editing);
  EXPECT_TRUE(Action("actSave")->isEnabled());
}

TEST_F(NetworkLock, ALockHeldByAnotherUserIsRefusedNamingThem) {
  OpenNetwork();
  // A read-only file with env.Editor set counts as held by that user. Message 21 carries their
  // name in Info2 and the file timer keeps running.
  QFile::setPermissions(Path("net/b.kvf"), QFile::ReadOwner | QFile::ReadGroup);
  env.Editor = "mjones";
  Light()->trigger();
  ASSERT_EQ(env.CountCode(21), 1);
  EXPECT_EQ(env.Messages.back().Info2, "mjones");
  EXPECT_FALSE(window->Planner()->Updateable());
  EXPECT_EQ(window->NetworkStatus(), 14);
  EXPECT_TRUE(window->timNetworkFileUpdated()->isActive());
}

TEST_F(NetworkLock, GivingTheLockBackSavesAsksOrKeepsTheChanges) {
  struct TCase {
    int Answer;
    bool Held;     // still held afterwards
    int Status;
    const char* InFile;
  };
  // Yes saves GD and frees the lock, giving 14. Cancel keeps the lock and the unsaved GD, giving
  // 16. No frees it unsaved, giving 15 because the planner now differs from the file.
  for (const TCase& c : {TCase{mrYes, false, 14, "GD"}, TCase{mrCancel, true, 16, "GB"},
                         TCase{mrNo, false, 15, "GB"}}) {
    SCOPED_TRACE(c.Answer);
    Clock::Fixed clock(conStart);
    OpenNetwork("GB");
    Light()->trigger();
    ASSERT_EQ(window->NetworkStatus(), 16);
    Edit("GD");
    recorder->Shown.clear();
    recorder->Answers = {c.Answer};
    Light()->trigger();
    // Message 400 is asked exactly once in every case.
    EXPECT_EQ(Codes(), std::vector<int>{400});
    EXPECT_EQ(window->Planner()->Updateable(), c.Held);
    EXPECT_EQ(IsReadOnly(Path("net/b.kvf")), c.Held);
    EXPECT_EQ(window->NetworkStatus(), c.Status);
    EXPECT_EQ(CodeInFile(Path("net/b.kvf")), c.InFile);
    EXPECT_EQ(Code(), "GD");
    EXPECT_EQ(Action("actUndo")->isEnabled(), c.Held);
    if (c.Answer == mrNo) {
      // Refresh shows the file's state.
      Light()->trigger();
      EXPECT_EQ(Code(), "GB");
      EXPECT_EQ(window->NetworkStatus(), 14);
      EXPECT_FALSE(window->Planner()->HasChanged());
    }
  }
}

TEST_F(NetworkLock, GivingBackUnderAutoSaveSavesWithoutAsking) {
  // AutoSave 3 survives taking the lock. Giving it back saves without message 400, then sets
  // AutoSave to 0 and stops its timer.
  settings->SetAutoSave(3);
  OpenNetwork("GB");
  Light()->trigger();
  EXPECT_EQ(prog->AutoSave, 3);
  Edit("GD");
  Light()->trigger();
  EXPECT_TRUE(recorder->Shown.empty());
  EXPECT_EQ(CodeInFile(Path("net/b.kvf")), "GD");
  EXPECT_FALSE(window->Planner()->Updateable());
  EXPECT_EQ(prog->AutoSave, 0);
  EXPECT_FALSE(window->timAutoSave()->isActive());
}

TEST_F(NetworkLock, ANewerFileIsNoticedAndTheFirstNoticeInTenMinutesBeeps) {
  Clock::Fixed clock(conStart);
  OpenNetwork("GB");
  window->timNetworkFileUpdatedTimer();
  EXPECT_EQ(window->NetworkStatus(), 14);
  EXPECT_EQ(beeps, 0);

  struct TCase {
    int AtSeconds;  // of the clock after the start
    int Beeps;      // in all
  };
  int n = 0;
  // Seconds 10, 300 and 911 give 1, 1 and 2 beeps. The first notice beeps, 300 is within ten
  // minutes of it, and 911 is 901 s after it, so it beeps again.
  for (const TCase& c : {TCase{10, 1}, TCase{300, 1}, TCase{911, 2}}) {
    SCOPED_TRACE(c.AtSeconds);
    Clock::Fixed later(conStart.addSecs(c.AtSeconds));
    // Content alternates GC/GE and the stamp is 5 s before the clock, so each save is newer than
    // the last read.
    SaveByAnother(++n % 2 ? "GC" : "GE", conStart.addSecs(c.AtSeconds - 5));
    window->timNetworkFileUpdatedTimer();
    EXPECT_EQ(window->NetworkStatus(), 15);
    EXPECT_EQ(Light()->text(), "Refresh the planner");
    EXPECT_EQ(beeps, c.Beeps);
    // The next tick stops the timer; Refresh starts it again.
    window->timNetworkFileUpdatedTimer();
    EXPECT_FALSE(window->timNetworkFileUpdated()->isActive());
    Light()->trigger();
    EXPECT_EQ(window->NetworkStatus(), 14);
    EXPECT_TRUE(window->timNetworkFileUpdated()->isActive());
  }
}

TEST_F(NetworkLock, ARefreshOfADamagedFileKeepsThePlanner) {
  Clock::Fixed clock(conStart);
  OpenNetwork("GB");
  QStringList lines = FileLines(Path("net/b.kvf"));
  // Only the first half of the lines is written, giving a damaged file stamped newer than the
  // read.
  WriteFile(Path("net/b.kvf"), lines.mid(0, lines.size() / 2));
  Touch(Path("net/b.kvf"), conStart);
  window->timNetworkFileUpdatedTimer();
  ASSERT_EQ(window->NetworkStatus(), 15);
  TPlanner* before = window->Planner();
  Light()->trigger();
  // Message 5 reports the failed read; the same planner object and its GB content stay.
  EXPECT_EQ(Codes(), std::vector<int>{5});
  EXPECT_EQ(window->Planner(), before);
  EXPECT_EQ(Code(), "GB");
  // Taking the lock of a damaged newer file: no lock, no save.
  window->SetNetworkStatus(14);
  recorder->Shown.clear();
  Light()->trigger();
  EXPECT_EQ(Codes(), std::vector<int>{5});
  EXPECT_FALSE(window->Planner()->Updateable());
  // The failed take leaves the file writable, with no lock and no save.
  EXPECT_FALSE(IsReadOnly(Path("net/b.kvf")));
}

TEST_F(NetworkLock, TheUserFileTimerRefreshesTheEntry) {
  {
    Clock::Fixed clock(conStart);
    OpenNetwork();
  }
  ASSERT_EQ(Users().size(), 1u);
  const TDateTime first = Users()[0].LastUpdate;
  Clock::Fixed later(conStart.addSecs(300));
  window->timNetworkUserUpdateTimer();
  ASSERT_EQ(Users().size(), 1u);
  // 300 s later is 300/86400 ≈ 0.00347 days added to LastUpdate, still as the only entry.
  EXPECT_NEAR(Users()[0].LastUpdate - first, 300.0 / 86400.0, 1e-6);
}

}  // namespace
