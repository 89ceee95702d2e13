// The file commands meeting what a user meets: a program update published
// while a planner is opened, a file that goes between the check and the read,
// network user files that are damaged or cannot be written, damaged settings
// files, and the files the window leaves behind (lock files, the temporary
// planner file).
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "../common/QStringPrinter.h"
#include "../core/PlannerFileTestSupport.h"
#include "Clock.h"
#include "FileCommandsFixture.h"
#include "LockFile.h"
#include "MainActions.h"
#include "ModDates.h"
#include "ModFileStatus.h"
#include "ModNetworkUser.h"
#include "ModPlannerLockFile.h"
#include "ModUpdate.h"
#include "NetworkPaths.h"
#include "SafeSave.h"
#include "TextCodec.h"
#include "UserInfo.h"

namespace {

// A presenter that answers through a function, so a test can act while a
// question is open.
struct TActingPresenter : TMessagePresenter {
  // Called with each box in turn; when it is left unset, every box is answered with mrOK, so a
  // test sets it only to act at one particular question.
  std::function<int(const TMessageBox&)> Answer;
  // Each shown box's code, in order, including boxes answered by default, so a test can check the
  // whole sequence of questions.
  std::vector<int> Codes;
  int Show(const TMessageBox& box) override {
    // Recorded before answering, so a box whose answer changes files is still counted.
    Codes.push_back(box.Code);
    return Answer ? Answer(box) : mrOK;
  }
};

// Records each setup launch instead of running anything, and always reports success.
class TRecordingLauncher final : public TSetupLauncher {
 public:
  bool Start(const QString& program, const QStringList& arguments) override {
    // One entry per launch: the program, a space, then its arguments joined by spaces, e.g. the
    // native setup path followed by " /S".
    Started << program + " " + arguments.join(' ');
    return true;
  }
  QStringList Started;
};

using OpenPlanner = FileCommandsFixture;

TEST_F(OpenPlanner, AProgramUpdateThatStartsTheSetupProgramStopsTheOpen) {
  // mkpath creates both net and net/setup.
  ASSERT_TRUE(QDir(dir.path()).mkpath("net/setup"));
  env.NetworkPrefix = Path("net");
  NetworkPaths::ScopedMark mark(Path("net"));
  Clock::Fixed clock(QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
  TRecordingLauncher launcher;
  SetSetupLauncher(&launcher);
  // Created empty and then marked executable for its owner.
  const QString setup = Path("net/setup/kv4setup.exe");
  {
    QFile f(setup);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::setPermissions(setup, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  // An update section whose Date is later than the last update recorded below, with RunSetup
  // naming the setup folder.
  ASSERT_TRUE(TextCodec::WriteLines(Path("net/corvbase.kvk"),
                                    {"[Update000000]", "Date=20240201", "RunSetup=" + Path("net/setup")}));
  settings->SetLastUpdate(DateToDateTime(QDate(2024, 1, 15)));
  settings->SetDefaultFile(Path("a.kvf"));
  Open("GA");
  prog->Started = true;
  WritePlanner(Path("net/b.kvf"), "GB");

  // Yes to the update question, code 911, the only box expected.
  recorder->Answers = {mrYes};
  window->OpenAnotherPlanner(Path("net/b.kvf"), false);
  // Cleared before any ASSERT can leave the test, so the program never keeps a pointer to this
  // stack launcher.
  SetSetupLauncher(nullptr);
  EXPECT_EQ(Codes(), std::vector<int>{911});
  EXPECT_EQ(launcher.Started, QStringList{QDir::toNativeSeparators(setup) + " /S"});
  // Nothing of the other planner was read or taken.
  EXPECT_EQ(Code(), "GA");
  EXPECT_EQ(window->Planner()->FilePath(), Path("a.kvf"));
  EXPECT_TRUE(window->Planner()->Updateable());
  // The first planner is still held, so it stays read-only until the window closes.
  EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
  EXPECT_FALSE(QFile::exists(GetNetworkUserFilePath(Path("net/b.kvf"))));
  EXPECT_EQ(StatusForm(), nullptr);
  // The window closes for the setup program, giving its file back.
  ASSERT_TRUE(window->isVisible());
  // The close for the setup program is queued, so the window is still visible until events are
  // processed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  // The close gives back both the attribute and the lock file of a.kvf.
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));
  EXPECT_FALSE(QFile::exists(EditLockFilePath(Path("a.kvf"))));
}

TEST_F(OpenPlanner, AFileThatGoesBetweenTheCheckAndTheReadKeepsTheOldPlanner) {
  // The file is recognised, then removed or replaced while the question
  // about unsaved changes is open: the reader's own code is shown.
  struct TCase {
    // Shown through SCOPED_TRACE to tell the cases apart.
    const char* Name;
    // Run on the other planner's path while the unsaved-changes question is open.
    std::function<void(const QString&)> Change;
    // The reader's code expected after 400: 2 when the file is removed, 4 for a folder, 5 for a
    // text file.
    int Code;
  };
  const std::vector<TCase> cases = {
      {"removed", [](const QString& p) { QFile::remove(p); }, 2},
      {"a folder now",
       [](const QString& p) {
         // The file must go first; mkdir cannot create a folder where a file stands.
         QFile::remove(p);
         QDir().mkdir(p);
       },
       4},
      {"a text file now", [](const QString& p) { WriteFile(p, {"Just a text file"}); }, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Open("GA");
    const QString other = Path("b.kvf");
    // Clears the folder left by the previous case, so WritePlanner can write a file there again.
    QDir(other).removeRecursively();
    WritePlanner(other, "GB");
    // An unsaved edit, so opening another planner first asks question 400.
    window->Planner()->Cell(0, 3)->Symbol = "GC";
    window->Planner()->SetHasChanged(true);
    auto presenter = std::make_shared<TActingPresenter>();
    // Only at 400 is the file changed, then No is answered so the open goes on to the read; every
    // other box gets OK.
    presenter->Answer = [&](const TMessageBox& box) {
      if (box.Code != 400) return mrOK;
      c.Change(other);
      return mrNo;
    };
    prog->SetPresenter(presenter);
    TStatusFactoryGuard status(0);
    // Compared afterwards to show the planner object was kept, not rebuilt.
    TPlanner* before = window->Planner();
    window->OpenAnotherPlanner(other, false);
    EXPECT_EQ(presenter->Codes, (std::vector<int>{400, c.Code}));
    EXPECT_EQ(prog->LastError.Routine, "OpenAnotherPlanner");
    EXPECT_EQ(prog->LastError.Info1, other);
    EXPECT_EQ(window->Planner(), before);
    // GC is the unsaved edit, so the old planner's contents survived the failed open.
    EXPECT_EQ(Code(), "GC");
    EXPECT_TRUE(window->Planner()->HasChanged());
    EXPECT_TRUE(window->Planner()->Updateable());
    EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
    EXPECT_EQ(StatusForm(), nullptr);
    EXPECT_TRUE(Action("actSave")->isEnabled());
    // Cleared so that destroying the window meets no unsaved changes before the next case.
    window->Planner()->SetHasChanged(false);
    window.reset();
  }
}

using SaveAsLock = FileCommandsFixture;

TEST_F(SaveAsLock, TheNewLocalFileIsHeldAsAnOpenedFileIsHeld) {
  Open("GA");
  ASSERT_TRUE(QFile::exists(EditLockFilePath(Path("a.kvf"))));
  chooser.Paths = {Path("c.kvf")};
  Action("mnuSaveAs")->trigger();
  ASSERT_EQ(window->Planner()->FilePath(), Path("c.kvf"));
  EXPECT_TRUE(window->Planner()->Updateable());
  // The Save As target is held just as an opened file is: updateable and read-only.
  EXPECT_TRUE(IsReadOnly(Path("c.kvf")));
  // The lock file of the new file names this process; the old one is gone.
  const std::optional<QByteArray> text = LockFile::Read(EditLockFilePath(Path("c.kvf")));
  ASSERT_TRUE(text.has_value());
  const std::optional<LockFile::Holder> holder = LockFile::Decode(*text);
  ASSERT_TRUE(holder.has_value());
  // The decoded holder names this process by its pid.
  EXPECT_EQ(holder->Process, QCoreApplication::applicationPid());
  EXPECT_FALSE(QFile::exists(EditLockFilePath(Path("a.kvf"))));
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));

  // Closing gives both the attribute and the lock file back.
  settings->SetDefaultFile(Path("c.kvf"));
  // close returns true, meaning the window accepted the close.
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(IsReadOnly(Path("c.kvf")));
  EXPECT_FALSE(QFile::exists(EditLockFilePath(Path("c.kvf"))));

  // A lock file that another running copy created meanwhile is left alone,
  // and the planner saved there is not held here.
  LockFile::Holder other = LockFile::ThisProcess();
  other.Process = 1;
  other.ProcessStart.clear();
  other.User = "other";
  // Created is returned only when the file did not exist, so the lock is in place before Save As
  // runs.
  ASSERT_TRUE(LockFile::Create(EditLockFilePath(Path("d.kvf")), LockFile::Encode(other)) ==
              LockFile::CreateResult::Created);
  Open("GA");
  chooser.Paths = {Path("d.kvf")};
  Action("mnuSaveAs")->trigger();
  EXPECT_EQ(window->Planner()->FilePath(), Path("d.kvf"));
  // With the lock held elsewhere the saved planner is opened but not for editing, and Save is off.
  EXPECT_FALSE(window->Planner()->Updateable());
  EXPECT_FALSE(Action("actSave")->isEnabled());
  // The other copy's lock file is left byte for byte as written.
  EXPECT_EQ(LockFile::Read(EditLockFilePath(Path("d.kvf"))), LockFile::Encode(other));
  // The old file is given back even though the new one could not be held.
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));
}

using Closing = FileCommandsFixture;

TEST_F(Closing, TheTemporaryFileIsGoneOnceTheWindowAndTheProgramObjectAre) {
  // The program object of the run, with a temporary file of its own.
  TProg::InstanceName = Path("instance");
  prog = std::make_unique<TProg>(*settings);
  // The global pointer follows the new object, and the presenter is attached again below.
  Prog = prog.get();
  prog->SetPresenter(recorder);
  const QString temp = prog->TempFile;
  ASSERT_TRUE(QFile::exists(temp));
  env.Temp = temp;
  Open("GA");
  // A new planner lives at the temporary file, held; an edit copies it.
  script.NewPlanner = [&] {
    auto p = MakePlanner();
    p->SetFilePath(temp);
    return p;
  };
  Action("actNew")->trigger();
  ASSERT_EQ(window->Planner()->FilePath(), temp);
  Edit("GB");
  window->Planner()->SavePlanner(temp);
  ASSERT_EQ(window->Planner()->ErrorFileSave(), 0);
  // Saved and held, so the temporary file is read-only while the window lives.
  ASSERT_TRUE(IsReadOnly(temp));
  // No to the save question asked at close.
  recorder->Answers = {mrNo};
  EXPECT_TRUE(window->close());
  window.reset();
  // The window gave the file back; the program object removes it.
  EXPECT_TRUE(QFile::exists(temp));
  EXPECT_FALSE(IsReadOnly(temp));
  // Cleared before the reset so the global never points at a destroyed object.
  Prog = nullptr;
  prog.reset();
  // Cleared so later tests build their program objects without this instance name.
  TProg::InstanceName.clear();
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_FALSE(QFile::exists(EditLockFilePath(temp)));
  EXPECT_FALSE(QFile::exists(EditLockFilePath(Path("a.kvf"))));
}

// A network planner and its user file.
class NetworkUsers : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    ASSERT_TRUE(QDir(dir.path()).mkdir("net"));
    env.NetworkPrefix = Path("net");
    // The user file that belongs to net/b.kvf.
    users = GetNetworkUserFilePath(Path("net/b.kvf"));
  }
  void TearDown() override {
    // Set back to -1 as the tests do after each override, so a test that stops early leaves no
    // room override behind.
    SafeSave::SetRoomForTests(-1);
    FileCommandsFixture::TearDown();
  }
  // Another user's entry between damaged lines.
  void WriteDamagedUserFile() {
    TNetworkUser other;
    other.EntryNo = 7;
    other.UserName = "zoe";
    other.LastUpdate = Now();
    QStringList lines = NetworkUserFileLines({other});
    // Inserted before the last line, after the encoded entry.
    lines.insert(lines.size() - 1, "9garbage that is no entry");
    // An 80-character line: "5" and 79 x's.
    lines.insert(lines.size() - 1, "5" + QString(79, QChar('x')));
    // Inserted after the first line.
    lines.insert(1, "1");
    ASSERT_TRUE(TextCodec::WriteLines(users, lines));
  }
  // Lines that do not decode are skipped, so damaged lines never count as users.
  std::vector<TNetworkUser> Users() const {
    QStringList lines;
    TextCodec::ReadLines(users, lines);
    std::vector<TNetworkUser> out;
    for (const QString& line : NetworkUserEntryLines(lines)) {
      TNetworkUser u;
      if (DecodeNetworkUserLine(line, u)) out.push_back(u);
    }
    return out;
  }
  // Counts every entry line, decodable or not, so it shows whether damaged lines were dropped.
  int EntryLines() const {
    QStringList lines;
    TextCodec::ReadLines(users, lines);
    return static_cast<int>(NetworkUserEntryLines(lines).size());
  }
  void OpenNetwork() {
    Open("GA");
    WritePlanner(Path("net/b.kvf"), "GB");
    window->OpenAnotherPlanner(Path("net/b.kvf"), false);
  }
  std::optional<TNetworkUser> Mine() const {
    // This user's entry is the one whose EntryNo equals the planner's UserKey.
    for (const TNetworkUser& u : Users())
      if (u.EntryNo == window->Planner()->UserKey()) return u;
    return std::nullopt;
  }
  QString users;
};

TEST_F(NetworkUsers, DamagedEntriesAreSkippedAtLogOnStartEditingAndLogOff) {
  settings->SetDefaultFile(Path("a.kvf"));
  WriteDamagedUserFile();
  OpenNetwork();
  ASSERT_EQ(window->Planner()->FilePath(), Path("net/b.kvf"));
  EXPECT_TRUE(recorder->Shown.empty());
  EXPECT_TRUE(prog->ErrorLog.contains("unreadable entry line"));
  ASSERT_TRUE(Mine().has_value());
  // Two users, zoe and this one; only two entry lines, so log-on rewrote the file without the
  // damaged lines.
  EXPECT_EQ(Users().size(), 2u);
  EXPECT_EQ(EntryLines(), 2);

  // Rewritten without this user's entry, so each step meets damage afresh and must add its own
  // entry back.
  WriteDamagedUserFile();
  Action("actTrafficLight")->trigger();
  EXPECT_TRUE(recorder->Shown.empty());
  EXPECT_EQ(window->NetworkStatus(), 16);
  EXPECT_TRUE(window->Planner()->Updateable());
  ASSERT_TRUE(Mine().has_value());
  EXPECT_TRUE(Mine()->Editing);
  EXPECT_EQ(Users().size(), 2u);

  WriteDamagedUserFile();
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(recorder->Shown.empty());
  // Log-off removed this user's entry and the damaged lines, leaving only zoe.
  ASSERT_EQ(Users().size(), 1u);
  EXPECT_EQ(Users()[0].UserName, "zoe");
  EXPECT_FALSE(IsReadOnly(Path("net/b.kvf")));
}

TEST_F(NetworkUsers, AFileThatCannotBeReadOrWrittenAtLogOnStopsTheOpen) {
  struct TCase {
    const char* Name;
    std::function<void(const QString&)> Break;
    int Code;
  };
  const std::vector<TCase> cases = {
      {"unreadable", [](const QString& p) { QDir().mkpath(p); }, 9},
      {"disk full", [](const QString&) { SafeSave::SetRoomForTests(0); }, 10},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Open("GA");
    WritePlanner(Path("net/b.kvf"), "GB");
    // The folder or the room override of the previous case is removed first.
    QDir(users).removeRecursively();
    QFile::remove(users);
    c.Break(users);
    recorder->Shown.clear();
    window->OpenAnotherPlanner(Path("net/b.kvf"), false);
    // Reset straight after the open so the expectations and the window reset meet no override.
    SafeSave::SetRoomForTests(-1);
    // The user file's own code, then 4 from OpenAnotherPlanner.
    EXPECT_EQ(Codes(), (std::vector<int>{c.Code, 4}));
    EXPECT_EQ(Routine(4), "OpenAnotherPlanner");
    EXPECT_EQ(Code(), "GA");
    EXPECT_TRUE(window->Planner()->Updateable());
    EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
    // The network planner was never held: no attribute, no lock file, no update timer.
    EXPECT_FALSE(IsReadOnly(Path("net/b.kvf")));
    EXPECT_FALSE(QFile::exists(EditLockFilePath(Path("net/b.kvf"))));
    EXPECT_FALSE(window->timNetworkFileUpdated()->isActive());
    window.reset();
  }
}

TEST_F(NetworkUsers, AFileThatCannotBeWrittenAtStartEditingGivesTheLockBack) {
  OpenNetwork();
  ASSERT_TRUE(Mine().has_value());
  recorder->Shown.clear();
  // No room only while editing is started; log-on already succeeded.
  SafeSave::SetRoomForTests(0);
  Action("actTrafficLight")->trigger();
  SafeSave::SetRoomForTests(-1);
  EXPECT_EQ(Codes(), std::vector<int>{10});
  EXPECT_FALSE(window->Planner()->Updateable());
  EXPECT_FALSE(IsReadOnly(Path("net/b.kvf")));
  EXPECT_FALSE(QFile::exists(EditLockFilePath(Path("net/b.kvf"))));
  // The status stays at 14, the value before editing, and the update timer keeps running.
  EXPECT_EQ(window->NetworkStatus(), 14);
  EXPECT_TRUE(window->timNetworkFileUpdated()->isActive());
  EXPECT_EQ(prog->AutoSave, 0);
  EXPECT_FALSE(Action("actSave")->isEnabled());
  ASSERT_TRUE(Mine().has_value());
  EXPECT_FALSE(Mine()->Editing);
  // Once the file can be written again the lock is taken.
  Action("actTrafficLight")->trigger();
  EXPECT_EQ(window->NetworkStatus(), 16);
  EXPECT_TRUE(Mine()->Editing);
}

TEST_F(NetworkUsers, AFileThatCannotBeWrittenAtLogOffDoesNotStopTheClose) {
  settings->SetDefaultFile(Path("a.kvf"));
  OpenNetwork();
  Action("actTrafficLight")->trigger();
  ASSERT_EQ(window->NetworkStatus(), 16);
  recorder->Shown.clear();
  SafeSave::SetRoomForTests(0);
  // Log-off failing to write still lets the close go ahead, with no message.
  EXPECT_TRUE(window->close());
  SafeSave::SetRoomForTests(-1);
  EXPECT_TRUE(recorder->Shown.empty());
  // The lock is given back although the entry could not be removed.
  EXPECT_FALSE(IsReadOnly(Path("net/b.kvf")));
  EXPECT_FALSE(QFile::exists(EditLockFilePath(Path("net/b.kvf"))));
  // This user's entry remains because it could not be removed.
  EXPECT_EQ(Users().size(), 1u);
}

using ImportSettings = FileCommandsFixture;

TEST_F(ImportSettings, ADamagedFileChangesNothing) {
  Open("GA");
  // Settings that differ from what a damaged import could leave, so any change would show.
  settings->SetAutoSave(3);
  settings->SetRunFromSysTray(false);
  prog->AutoSave = 3;
  window->SetUpAutoSave();
  // A complete export, to show the file format and the values that follow.
  ASSERT_TRUE(settings->ExportIniFileOK(Path("whole.ini")));
  const QStringList whole = FileLines(Path("whole.ini"));
  ASSERT_FALSE(whole.isEmpty());

  QByteArray junk;
  // 4096 bytes from a fixed formula, the same on every run.
  for (int i = 0; i < 4096; ++i) junk.append(static_cast<char>((i * 37 + 11) % 256));
  {
    QFile f(Path("junk.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(junk);
  }
  WriteFile(Path("empty.ini"), {});
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  // A file of junk bytes, an empty file, a folder and a file that does not exist each give code
  // 208 and change nothing.
  for (const char* name : {"junk.ini", "empty.ini", "folder.ini", "missing.ini"}) {
    SCOPED_TRACE(name);
    recorder->Shown.clear();
    recorder->Answers = {mrYes};
    chooser.Paths = {Path(name)};
    Action("mnuImportPersonalSettings")->trigger();
    EXPECT_EQ(Codes(), std::vector<int>{208});
    EXPECT_EQ(settings->GetAutoSave(), 3);
    EXPECT_EQ(prog->AutoSave, 3);
    EXPECT_TRUE(window->timAutoSave()->isActive());
    EXPECT_FALSE(settings->GetRunFromSysTray());
    EXPECT_EQ(prog->RunFrom, conRFNONE);
  }
}

TEST_F(ImportSettings, DamagedValuesAreTakenAsTheirDefaults) {
  Open("GA");
  settings->SetAutoSave(3);
  ASSERT_TRUE(settings->ExportIniFileOK(Path("whole.ini")));
  // Every value of the export replaced by text no setting can read.
  QStringList lines = FileLines(Path("whole.ini"));
  for (QString& line : lines) {
    // eq > 0 skips lines without '=' and lines that start with it, such as section headers.
    const int eq = static_cast<int>(line.indexOf('='));
    // Keeps the key and the '=' and replaces only the value.
    if (eq > 0) line = line.left(eq + 1) + "x\x01y";
  }
  WriteFile(Path("damaged.ini"), lines);
  recorder->Answers = {mrYes};
  chooser.Paths = {Path("damaged.ini")};
  Action("mnuImportPersonalSettings")->trigger();
  // An unreadable autosave value becomes 0, which leaves the autosave timer off.
  EXPECT_EQ(settings->GetAutoSave(), 0);
  EXPECT_EQ(prog->AutoSave, 0);
  EXPECT_FALSE(window->timAutoSave()->isActive());
  EXPECT_EQ(Code(), "GA");
  EXPECT_TRUE(window->Planner()->Updateable());
}

}  // namespace
