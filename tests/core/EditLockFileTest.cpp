#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "../common/Fifo.h"
#include "../common/FullDisk.h"
#include "../common/OwnerMarks.h"
#include "FileAttributes.h"
#include "LockFile.h"
#include "ModDates.h"
#include "ModFiles.h"
#include "ModNetworkUser.h"
#include "ModPlannerLockFile.h"
#include "PlannerTestSupport.h"
#include "TextCodec.h"
#include "UserInfo.h"

namespace {

QByteArray Content(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(content);
}

bool HeldByMe(const QString& plannerPath) {
  const std::optional<LockFile::Holder> h = LockFile::Decode(Content(EditLockFilePath(plannerPath)));
  return h && h->Process == QCoreApplication::applicationPid() && h->Machine == UserInfo::ComputerName();
}

LockFile::Holder OtherMachine(int entry) {
  LockFile::Holder h;
  h.User = QStringLiteral("bob");
  h.Machine = UserInfo::ComputerName() + QStringLiteral("-elsewhere");
  h.Process = 4242;
  h.Entry = entry;
  h.Taken = QDateTime::currentDateTimeUtc();
  return h;
}

// A planner file in a folder of its own, and a process that runs while the
// test does (a live holder on this machine).
class EditLockFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.filePath("Plan.kvf");
    Write(path_, "Corvalen v4.0\r\n");
    live_.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(live_.waitForStarted());
  }
  void TearDown() override {
    live_.kill();
    live_.waitForFinished();
  }
  QString LockPath() const { return EditLockFilePath(path_); }
  // Takes the planner file for editing as a network planner is (through the
  // open-for-editing command) or as a local one is when opened.
  void TakeForEditing(TPlanner& p, bool viaOpen, bool ask) {
    p.SetFilePath(path_);
    p.SetUpdateable(false);
    if (viaOpen)
      p.OpenForEditing();
    else
      p.SetUpUpdateable(ask);
  }
  void WriteUserFile(const std::vector<TNetworkUser>& users) {
    ASSERT_TRUE(TextCodec::WriteLines(GetNetworkUserFilePath(path_), NetworkUserFileLines(users)));
  }
  qint64 EndedProcess() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    EXPECT_TRUE(p.waitForStarted());
    const qint64 pid = p.processId();
    EXPECT_TRUE(p.waitForFinished());
    return pid;
  }

  QTemporaryDir dir_;
  QString path_;
  QProcess live_;
  TRecordingEnvironment env_;
};

enum class TOutcome { Taken, Kept, Refused };

TNetworkUser Entry(int number, const char* name) {
  TNetworkUser u;
  u.EntryNo = number;
  u.UserName = QString::fromLatin1(name);
  u.LastUpdate = Now();
  return u;
}

}  // namespace

// A lock file found beside the planner: its holder still runs (refused), is
// this process (kept), or is gone (the file is removed and the lock taken).
TEST_F(EditLockFileTest, FoundLockFileIsHonouredUnlessItsHolderIsGone) {
  struct Case {
    const char* name;
    std::function<QByteArray()> lockFile;
    std::function<void()> setUp;
    TOutcome outcome;
    const char* holderUser;
  };
  const qint64 ended = EndedProcess();
  // A copy of this host name: of this process-number space unless another
  // is given ("" for a lock file written before the space was named).
  auto here = [&](qint64 pid, const QString& start, std::optional<QString> space = std::nullopt, int entry = 0) {
    LockFile::Holder h = LockFile::ThisProcess(entry);
    h.User = QStringLiteral("carol");
    h.Process = pid;
    h.ProcessStart = start;
    if (space) h.Space = *space;
    return LockFile::Encode(h);
  };
  // A copy of this host name in another space (a container with its own
  // process numbers, or another machine given this name): the number it
  // names is no process that runs here.
  const QString otherSpace = QStringLiteral("5ca1ab1e");
  const qint64 livePid = live_.processId();
  const Case cases[] = {
      {"this process", [] { return LockFile::Encode(LockFile::ThisProcess()); }, {}, TOutcome::Kept, ""},
      {"a running process here", [&] { return here(livePid, LockFile::ProcessStartOf(livePid)); }, {},
       TOutcome::Refused, "carol"},
      {"a process here that ended", [&] { return here(ended, QString()); }, {}, TOutcome::Taken, ""},
#ifdef Q_OS_LINUX
      {"a later process with the id of the holder", [&] { return here(livePid, QStringLiteral("old-boot:1")); },
       {}, TOutcome::Taken, ""},
#endif
      {"a process here that ended, in a lock file that names no space", [&] { return here(ended, QString(), ""); },
       {}, TOutcome::Taken, ""},
      {"a process here that ended, in a lock file whose space is not of this program's form",
       [&] { return here(ended, QString(), QString(60000, QLatin1Char('z'))); }, {}, TOutcome::Taken, ""},
      {"a running process here, in a lock file whose space is not of this program's form",
       [&] { return here(livePid, LockFile::ProcessStartOf(livePid), QStringLiteral("5CA1AB1E")); }, {},
       TOutcome::Refused, "carol"},
      {"a copy in another space of this host name, logged on",
       [&] { return here(ended, QStringLiteral("other-boot:1"), otherSpace, 4); },
       [&] { WriteUserFile({Entry(3, "ann"), Entry(4, "carol")}); }, TOutcome::Refused, "carol"},
      {"a copy in another space of this host name, logged off",
       [&] { return here(ended, QStringLiteral("other-boot:1"), otherSpace, 4); },
       [&] { WriteUserFile({Entry(3, "ann"), Entry(5, "carol")}); }, TOutcome::Taken, ""},
      {"a copy in another space of this host name without a user entry",
       [&] { return here(ended, QString(), otherSpace); }, {}, TOutcome::Refused, "carol"},
      {"a copy in another space whose number is this process's",
       [&] {
         const qint64 me = QCoreApplication::applicationPid();
         return here(me, LockFile::ProcessStartOf(me), otherSpace);
       },
       {}, TOutcome::Refused, "carol"},
      {"another machine's copy without a user entry", [] { return LockFile::Encode(OtherMachine(0)); }, {},
       TOutcome::Refused, "bob"},
      {"another machine's copy logged on", [] { return LockFile::Encode(OtherMachine(4)); },
       [&] { WriteUserFile({Entry(3, "ann"), Entry(4, "bob")}); }, TOutcome::Refused, "bob"},
      {"another machine's copy logged off", [] { return LockFile::Encode(OtherMachine(4)); },
       [&] { WriteUserFile({Entry(3, "ann"), Entry(5, "bob")}); }, TOutcome::Taken, ""},
      {"another machine's entry number now another user's", [] { return LockFile::Encode(OtherMachine(4)); },
       [&] { WriteUserFile({Entry(4, "ann")}); }, TOutcome::Taken, ""},
      {"another machine's copy, user file deleted", [] { return LockFile::Encode(OtherMachine(4)); }, {},
       TOutcome::Taken, ""},
      {"no holder named, just written", [] { return QByteArray(); }, {}, TOutcome::Refused, ""},
      {"no holder named, written long ago", [] { return QByteArray("garbage"); },
       [&] {
         QFile f(LockPath());
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-conEditLockFileUnnamedSecs - 60),
                                   QFileDevice::FileModificationTime));
       },
       TOutcome::Taken, ""},
  };
  for (const bool viaOpen : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (viaOpen ? " (OpenForEditing)" : " (SetUpUpdateable)"));
      QFile::remove(GetNetworkUserFilePath(path_));
      ASSERT_TRUE(FileAttributes::SetReadOnly(path_, false));
      const QByteArray found = c.lockFile();
      QFile::remove(LockPath());
      Write(LockPath(), found);
      if (c.setUp) c.setUp();
      env_.Messages.clear();

      TPlanner p;
      TakeForEditing(p, viaOpen, false);

      EXPECT_EQ(p.Updateable(), c.outcome != TOutcome::Refused);
      EXPECT_EQ(FileAttributes::IsReadOnly(path_), c.outcome != TOutcome::Refused);
      if (c.outcome == TOutcome::Taken) {
        EXPECT_TRUE(HeldByMe(path_));
      } else {
        EXPECT_EQ(Content(LockPath()), found) << "the holder's file stays as it was";
      }
      if (viaOpen && c.outcome == TOutcome::Refused) {
        ASSERT_EQ(env_.Messages.size(), 1u);
        EXPECT_EQ(env_.Messages[0].Code, 21);
        EXPECT_EQ(env_.Messages[0].Info2, QString::fromLatin1(c.holderUser));
      } else {
        EXPECT_TRUE(env_.Messages.empty()) << (env_.Messages.empty() ? 0 : env_.Messages[0].Code);
      }
      EXPECT_EQ(QDir(dir_.path()).entryList({"*.old"}, QDir::Files), QStringList()) << "nothing left lying about";
    }
  }
}

namespace {

// The login name of a copy, for as long as it lives.
class TLoginAs final : public UserInfo::Service {
 public:
  explicit TLoginAs(QString name) : name_(std::move(name)) { UserInfo::Install(this); }
  ~TLoginAs() override { UserInfo::Install(nullptr); }
  QString LoginName() const override { return name_; }
  QString ComputerName() const override { return UserInfo::SystemNames().ComputerName() + "-elsewhere"; }

 private:
  QString name_;
};

}  // namespace

// Another machine's copy whose login name the code page cannot hold holds
// the lock: its entry in the user file is found as its own while it is
// logged on (the lock is refused, naming it), and once it has logged off
// the lock file it left is removed and the lock taken.
TEST_F(EditLockFileTest, AHolderWhoseNameTheCodePageCannotHoldIsFoundLoggedOn) {
  for (const QString name : {"Дмитрий", "Łukasz", "почемужеонинеговорятпорусски"}) {
    SCOPED_TRACE(name.toStdString());
    TPlanner holder;
    holder.SetFilePath(path_);
    {
      TLoginAs other(name);
      ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMLogOn, path_, &holder));
    }
    LockFile::Holder h = OtherMachine(holder.UserKey());
    h.User = name;
    Write(LockPath(), LockFile::Encode(h));
    env_.Messages.clear();

    TPlanner p;
    p.SetFilePath(path_);
    p.SetUpdateable(false);
    p.OpenForEditing();
    EXPECT_FALSE(p.Updateable());
    ASSERT_EQ(env_.Messages.size(), 1u);
    EXPECT_EQ(env_.Messages[0].Code, 21);
    EXPECT_EQ(env_.Messages[0].Info2, name);

    {
      TLoginAs other(name);
      UpdateNetworkUserFile(conNUMLogOff, path_, &holder);
    }
    p.OpenForEditing();
    EXPECT_TRUE(p.Updateable());
    EXPECT_TRUE(HeldByMe(path_));
    p.CloseForEditing();
  }
}

TEST_F(EditLockFileTest, LockFileComesBeforeTheAttributeAndGoesAfterIt) {
  TPlanner p;
  p.SetFilePath(path_);
  p.SetUpdateable(false);
  p.OpenForEditing();
  ASSERT_TRUE(p.Updateable());
  EXPECT_TRUE(HeldByMe(path_));
  EXPECT_EQ(QFileInfo(LockPath()).fileName(), "Plan.kvf.lck");
  EXPECT_TRUE(FileAttributes::IsReadOnly(path_));
  p.CloseForEditing();
  EXPECT_FALSE(QFile::exists(LockPath()));
  EXPECT_FALSE(FileAttributes::IsReadOnly(path_));

  // A local planner: taken when opened, given back by clearing the attribute.
  p.SetUpUpdateable(true);
  ASSERT_TRUE(p.Updateable());
  EXPECT_TRUE(HeldByMe(path_));
  SetFileReadOnlyMode(path_, 1);
  EXPECT_FALSE(QFile::exists(LockPath()));

  // Clearing the attribute of a file another copy holds leaves its lock file.
  const QByteArray other = LockFile::Encode(OtherMachine(0));
  Write(LockPath(), other);
  ASSERT_TRUE(FileAttributes::SetReadOnly(path_, true));
  SetFileReadOnlyMode(path_, 1);
  EXPECT_EQ(Content(LockPath()), other);
  p.CloseForEditing();
  EXPECT_EQ(Content(LockPath()), other);
  EXPECT_TRUE(env_.Messages.empty());
}

TEST_F(EditLockFileTest, ALockNotTakenLeavesNoLockFile) {
  // Read-only without a lock file: held by a program that knows none.
  ASSERT_TRUE(FileAttributes::SetReadOnly(path_, true));
  TPlanner p;
  p.SetFilePath(path_);
  p.SetUpdateable(false);
  p.OpenForEditing();
  EXPECT_FALSE(p.Updateable());
  ASSERT_EQ(env_.CountCode(21), 1);
  EXPECT_FALSE(QFile::exists(LockPath()));

  // The question to clear the attribute, answered No, then Yes.
  env_.Answers = {mrNo};
  p.SetUpUpdateable(true);
  EXPECT_FALSE(p.Updateable());
  EXPECT_EQ(env_.CountCode(409), 1);
  EXPECT_FALSE(QFile::exists(LockPath()));
  env_.Answers = {mrYes};
  p.SetUpUpdateable(true);
  EXPECT_TRUE(p.Updateable());
  EXPECT_TRUE(HeldByMe(path_));
  p.CloseForEditing();

  // With another copy running at start-up, the attribute is left alone.
  ASSERT_TRUE(FileAttributes::SetReadOnly(path_, true));
  env_.Another = true;
  p.SetUpUpdateable(true);
  EXPECT_FALSE(p.Updateable());
  EXPECT_FALSE(QFile::exists(LockPath()));
}

TEST_F(EditLockFileTest, NoLockFileForTheTemporaryPlannerOrAMissingFile) {
  env_.Temp = path_;
  TPlanner p;
  p.SetFilePath(path_);
  p.SetUpUpdateable(true);
  EXPECT_TRUE(p.Updateable());
  EXPECT_FALSE(QFile::exists(LockPath()));
  env_.Temp.clear();

  TPlanner unsaved;
  unsaved.SetFilePath(dir_.filePath("New.kvf"));
  unsaved.SetUpUpdateable(true);
  EXPECT_TRUE(unsaved.Updateable());
  EXPECT_FALSE(QFile::exists(EditLockFilePath(unsaved.FilePath())));
}

TEST_F(EditLockFileTest, LockFileThatCannotBeMadeRefusesTheLock) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("Plan.kvf.lck"));
  TPlanner p;
  p.SetFilePath(path_);
  p.SetUpUpdateable(true);
  EXPECT_FALSE(p.Updateable());
  EXPECT_FALSE(FileAttributes::IsReadOnly(path_));
  p.OpenForEditing();
  EXPECT_FALSE(p.Updateable());
  ASSERT_EQ(env_.CountCode(21), 1);
  EXPECT_TRUE(env_.Messages[0].Info2.isEmpty()) << "no holder to name";
  EXPECT_TRUE(QFileInfo(LockPath()).isDir());
}

// A FIFO in place of the lock file, or of the user file that tells whether
// another machine's holder is still there, is never opened (its read would
// wait for a writer for ever): the lock is not taken, and nothing hangs.
TEST_F(EditLockFileTest, FifoAsLockFileOrUserFileRefusesTheLockAtOnce) {
  const struct {
    const char* name;
    std::function<void()> setUp;
    QString fifo;
  } cases[] = {
      {"the lock file", {}, LockPath()},
      {"the user file of another machine's holder",
       [&] { Write(LockPath(), LockFile::Encode(OtherMachine(4))); }, GetNetworkUserFilePath(path_)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setUp) c.setUp();
    ASSERT_TRUE(MakeFifo(c.fifo));
    TPlanner p;
    p.SetFilePath(path_);
    EXPECT_FALSE(RunBesideFifo(c.fifo, [&] {
      p.SetUpUpdateable(true);
      return p.Updateable();
    }));
    EXPECT_FALSE(FileAttributes::IsReadOnly(path_));
    QFile::remove(c.fifo);
    QFile::remove(LockPath());
  }
}

namespace {

// A file system that shows what it kept of a file (as a network one does for
// a while): the read-only attribute as it was first looked at, until the
// file is opened or its attribute changed by this process.
class TKeptAttributes : public FileAttributes::PermissionBits {
 public:
  bool IsReadOnly(const QString& path) const override {
    if (changing) return PermissionBits::IsReadOnly(path);
    if (!kept.contains(path)) kept.insert(path, PermissionBits::IsReadOnly(path));
    return kept.value(path);
  }
  bool IsReadOnlyAfterOpen(const QString& path) const override {
    kept.insert(path, PermissionBits::IsReadOnlyAfterOpen(path));
    return kept.value(path);
  }
  bool SetReadOnly(const QString& path, bool readOnly, QString* error) override {
    changing = true;
    const bool done = PermissionBits::SetReadOnly(path, readOnly, error);
    changing = false;
    kept.remove(path);
    return done;
  }
  mutable QHash<QString, bool> kept;
  bool changing = false;
};

}  // namespace

// Another copy has just given the lock back, but the file system still shows
// the read-only attribute it kept: on a network folder the lock is looked at
// once more through a fresh open and taken; on a local one (nothing kept
// there) and for a file that really is read-only the user is told, with
// what was seen.
TEST_F(EditLockFileTest, LockJustGivenBackOnTheNetworkIsLookedAtOnceMore) {
  TKeptAttributes attributes;
  FileAttributes::Install(&attributes);
  const struct {
    const char* name;
    bool network;
    bool givenBack;
    bool taken;
  } cases[] = {
      {"network, just given back", true, true, true},
      {"network, still held", true, false, false},
      {"local, just given back", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env_.Messages.clear();
    attributes.kept.clear();
    env_.NetworkPrefix = c.network ? dir_.path() : QString();
    ASSERT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup));  // held by another copy
    TPlanner p;
    p.SetFilePath(path_);
    p.SetUpdateable(false);  // opened read-only
    ASSERT_EQ(p.IsOnNetwork(), c.network);
    ASSERT_TRUE(FileAttributes::IsReadOnly(path_));  // seen, and kept
    if (c.givenBack) {
      ASSERT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner));
    }
    p.OpenForEditing();
    EXPECT_EQ(p.Updateable(), c.taken);
    EXPECT_EQ(HeldByMe(path_), c.taken);
    if (c.taken) {
      EXPECT_TRUE(env_.Messages.empty());
      p.CloseForEditing();
    } else {
      ASSERT_EQ(env_.CountCode(21), 1);
      EXPECT_EQ(env_.Messages[0].Info3, "The file is marked read-only, the sign that another copy holds it.");
      EXPECT_FALSE(QFile::exists(LockPath()));
    }
  }
  FileAttributes::Install(nullptr);
  env_.NetworkPrefix.clear();
  QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

// A planner whose name is as long as the file system takes keeps its edit
// lock: its lock file's name is cut short to fit, with a hash of the whole
// name, so that every copy finds the same lock file for it (in any letter
// case) and two long names that start alike have two. A name whose lock file
// fits as it is keeps it.
TEST_F(EditLockFileTest, APlannerWithALongNameTakesALockFileEveryCopyFinds) {
  const QString fits = dir_.filePath(QString(75, QChar(0x8A08)) + ".kvf");  // 229 bytes
  EXPECT_EQ(EditLockFilePath(fits), fits + ".lck");
  const qint64 ended = EndedProcess();
  const QString names[] = {
      QString(251, QLatin1Char('r')) + ".kvf",  // 255 bytes
      QString(83, QChar(0x8A08)) + ".kvf",      // 253 bytes
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toUtf8().size());
    path_ = dir_.filePath(name);
    Write(path_, "Corvalen v4.0\r\n");
    const QString lock = EditLockFilePath(path_);
    EXPECT_EQ(QFileInfo(lock).absolutePath(), QFileInfo(path_).absolutePath());
    EXPECT_LE(QFileInfo(lock).fileName().toUtf8().size(), 255);
    EXPECT_TRUE(lock.endsWith(".lck"));
    EXPECT_EQ(EditLockFilePath(dir_.filePath(name.toUpper())).toLower(), lock.toLower());
    QString alike = name;
    alike[name.size() - 5] = QLatin1Char('s');
    EXPECT_NE(EditLockFilePath(dir_.filePath(alike)), lock);

    // Taken when opened, given back when closed.
    TPlanner p;
    p.SetFilePath(path_);
    p.SetUpUpdateable(true);
    EXPECT_TRUE(p.Updateable());
    EXPECT_TRUE(HeldByMe(path_));
    EXPECT_TRUE(FileAttributes::IsReadOnly(path_));
    p.CloseForEditing();
    EXPECT_FALSE(QFile::exists(lock));

    // Another copy that holds it keeps it; one that ended loses it.
    LockFile::Holder other = LockFile::ThisProcess();
    other.User = QStringLiteral("carol");
    other.Process = live_.processId();
    other.ProcessStart = LockFile::ProcessStartOf(other.Process);
    Write(lock, LockFile::Encode(other));
    TPlanner second;
    second.SetFilePath(path_);
    second.SetUpUpdateable(true);
    EXPECT_FALSE(second.Updateable());
    EXPECT_EQ(second.ReadOnlyReason(), TPlanner::TReadOnlyReason::HeldByOther);
    EXPECT_EQ(second.ReadOnlyHolder(), "carol");
    other.Process = ended;
    other.ProcessStart.clear();
    Write(lock, LockFile::Encode(other));
    second.SetUpUpdateable(true);
    EXPECT_TRUE(second.Updateable());
    EXPECT_TRUE(HeldByMe(path_));
    second.CloseForEditing();
    QStringList left = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(name);
    EXPECT_EQ(left, QStringList{"Plan.kvf"}) << "nothing left lying about";
    EXPECT_TRUE(env_.Messages.empty());
    QFile::remove(path_);
  }
}

// Taking a planner for editing removes what a killed save of this machine
// left beside it, not only the next save in its folder. What a copy in
// another process-number space on a machine of this host name (a container)
// left, or a copy whose name carries no space, may be a save under way: it
// stays.
TEST_F(EditLockFileTest, TakingAPlannerForEditingRemovesWhatAKilledSaveLeftBesideIt) {
  const qint64 ended = EndedProcess();
  const QString dead = dir_.filePath(".Plan.kvf." + MarkOfProcess(ended) + "k1");
  const QStringList others{dir_.filePath(".Plan.kvf." + MarkOfAnotherSpace(ended) + "k2"),
                           dir_.filePath(".Plan.kvf." + MarkWithoutSpace(ended) + "k3")};
  for (const bool viaOpen : {true, false}) {
    SCOPED_TRACE(viaOpen ? "OpenForEditing" : "SetUpUpdateable");
    for (const QString& file : others + QStringList{dead}) ASSERT_TRUE(PutWrittenAgo(file, 0));
    TPlanner p;
    TakeForEditing(p, viaOpen, true);
    ASSERT_TRUE(p.Updateable());
    EXPECT_FALSE(QFile::exists(dead));
    for (const QString& file : others) EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    p.CloseForEditing();
  }
}

// A lock file that finds no room on the disk leaves the planner read-only
// with that reason, and message 21 says that the disk is full.
TEST_F(EditLockFileTest, ALockFileOnAFullDiskSaysTheDiskIsFull) {
  TSmallFileSystem disk(64);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small file system here";
  path_ = disk.Path("Plan.kvf");
  Write(path_, "Corvalen v4.0\r\n");
  ASSERT_TRUE(disk.Fill(0));
  TPlanner p;
  p.SetFilePath(path_);
  p.SetUpUpdateable(true);
  EXPECT_FALSE(p.Updateable());
  EXPECT_EQ(p.ReadOnlyReason(), TPlanner::TReadOnlyReason::DiskFull);
  p.OpenForEditing();
  EXPECT_FALSE(p.Updateable());
  ASSERT_EQ(env_.CountCode(21), 1);
  EXPECT_EQ(env_.Messages[0].Info3,
            "The disk is full: the lock file [" + EditLockFilePath(path_) + "] cannot be made beside it.");
  EXPECT_FALSE(QFile::exists(EditLockFilePath(path_)));
  EXPECT_FALSE(FileAttributes::IsReadOnly(path_));
}
