#include "ModPlannerLockFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>

#include "LockFile.h"
#include "ModNetworkUser.h"
#include "ModNetworkUserCall.h"
#include "TextCodec.h"
#include "UserInfo.h"

namespace {

bool IsThisProcess(const LockFile::Holder& h) {
  if (h.Machine != UserInfo::ComputerName() || h.Process != QCoreApplication::applicationPid() ||
      !LockFile::InOwnSpace(h))
    return false;
  return h.ProcessStart.isEmpty() || h.ProcessStart == LockFile::ProcessStartOf(h.Process);
}

// A copy on another machine is logged on in the planner's network user file
// while it has the planner open; its entry goes at log off and when the
// administrator deletes the file.
bool LoggedOn(const QString& plannerPath, const LockFile::Holder& h) {
  if (h.Entry <= 0) return true;  // it keeps no entry: nothing tells that it is gone
  const QString userFile = GetNetworkUserFilePath(plannerPath);
  QStringList lines;
  switch (TextCodec::ReadLines(userFile, lines)) {
    case TextCodec::ReadResult::Missing:
      return false;
    case TextCodec::ReadResult::Failed:
      return true;
    case TextCodec::ReadResult::Ok:
      break;
  }
  const QString name =
      NetworkUserNameInFile(h.User.isEmpty() ? QString::fromLatin1(conNetworkUnknownUser) : h.User);
  for (const QString& line : NetworkUserEntryLines(lines)) {
    TNetworkUser user;
    if (DecodeNetworkUserLine(line, user) && user.EntryNo == h.Entry &&
        user.UserName == name.left(conNetworkUserNameMax))
      return true;
  }
  return false;
}

// What the lock file tells of its holder.
enum class TJudged {
  Gone,    // it has ended: the lock file is left behind
  Alive,   // it runs, or may: the lock stays
  Unknown  // nothing tells: the lock stays, and the user may have to judge it
};

// Whether the lock file has gone untouched for longer than secs, measured by
// the clock of the file system that holds it (the time of a file this copy
// writes beside it), never by this machine's own clock: a clock set apart
// from the one that times the files (a late time sync, a server whose clock
// lags) would otherwise make a kept lock look left behind. A time ahead of
// the file system's now cannot be judged: it would keep the lock for good.
TJudged ByAge(const QString& lockPath, qint64 secs) {
  const QDateTime touched = QFileInfo(lockPath).lastModified();
  const std::optional<QDateTime> now = LockFile::FileSystemNow(QFileInfo(lockPath).absolutePath());
  if (!touched.isValid() || !now) return TJudged::Unknown;
  const qint64 untouched = touched.secsTo(*now);
  if (untouched < -conEditLockFileAheadSecs) return TJudged::Unknown;
  return untouched > secs ? TJudged::Gone : TJudged::Alive;
}

TJudged Judge(const QString& plannerPath, const QString& lockPath, const std::optional<LockFile::Holder>& h) {
  if (!h) return ByAge(lockPath, conEditLockFileUnnamedSecs) == TJudged::Gone ? TJudged::Gone : TJudged::Unknown;
  const bool thisHost = h->Machine == UserInfo::ComputerName();
  if (thisHost && LockFile::InOwnSpace(*h))
    return LockFile::ProcessRunning(h->Process, h->ProcessStart) ? TJudged::Alive : TJudged::Gone;
  // A holder that keeps an entry in the planner's network user file is
  // judged by it, wherever it runs: logged on, it holds the planner. Its
  // host name, boot and file time tell less: two machines may be given the
  // same name, and their clocks may differ.
  if (h->Entry > 0) return LoggedOn(plannerPath, *h) ? TJudged::Alive : TJudged::Gone;
  // Nothing else tells. A process number tells something only within its
  // own space: a copy of this host name in another one (a container or
  // sandbox with its own process numbers, another machine given the same
  // name) is not judged by it, whatever runs here under its number. One of
  // an earlier boot has ended; one that keeps its file's time is gone once
  // it stops.
  if (thisHost) {
    if (LockFile::FromEarlierBoot(*h)) return TJudged::Gone;
    if (h->Refresh > 0) return ByAge(lockPath, std::max<qint64>(conEditLockFileUntouchedSecs, 5 * qint64(h->Refresh)));
  }
  return TJudged::Unknown;
}

// Whether a lock file still holds the text this process wrote into it:
// Lost when it holds another (another copy took it) or is gone while its
// folder is there (removed by hand: another copy may take it now); Unknown
// when it cannot be read for now (a share that does not answer).
enum class TStillOwn { Own, Lost, Unknown };

TStillOwn StillOwn(const QString& lockPath, const QByteArray& text) {
  const std::optional<QByteArray> now = LockFile::Read(lockPath);
  if (now) return *now == text ? TStillOwn::Own : TStillOwn::Lost;
  const QFileInfo info(lockPath);
  if (!info.exists() && !info.isSymLink() && QFileInfo(info.absolutePath()).isDir()) return TStillOwn::Lost;
  return TStillOwn::Unknown;
}

// The lock files this process holds, each with the text it wrote: their
// modification time is set anew every period, so that another copy that
// cannot judge the holder by its process number sees it keeping the lock.
// A lock file found no longer this process's own is kept apart as lost, and
// the copy is told, so that it saves nothing more over the planner.
class TLockKeeper {
 public:
  static TLockKeeper& Instance() {
    static TLockKeeper keeper;
    return keeper;
  }
  void Keep(const QString& lockPath, const QString& plannerPath, const QByteArray& text) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      held_.insert(lockPath, {plannerPath, text});
      lost_.remove(lockPath);
    }
    Start();
  }
  void Drop(const QString& lockPath) {
    std::lock_guard<std::mutex> guard(mutex_);
    held_.remove(lockPath);
    lost_.remove(lockPath);
  }
  // Whether the lock file this process took is still its own, looked at
  // now. A loss is told once: what the keeper found is forgotten once asked.
  TEditLockKept Kept(const QString& lockPath) {
    THeld held;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      if (lost_.remove(lockPath)) return TEditLockKept::Lost;
      const auto it = held_.constFind(lockPath);
      if (it == held_.cend()) return TEditLockKept::NotTaken;
      held = *it;
    }
    if (StillOwn(lockPath, held.Text) != TStillOwn::Lost) return TEditLockKept::Kept;
    std::lock_guard<std::mutex> guard(mutex_);
    held_.remove(lockPath);
    return TEditLockKept::Lost;
  }
  void SetPeriodMs(int ms) {
    periodMs_ = ms > 0 ? ms : conEditLockRefreshSecs * 1000;
    Start();
  }
  void SetLostHandler(std::function<void(const QString&)> handler) {
    std::lock_guard<std::mutex> guard(mutex_);
    lostHandler_ = std::move(handler);
  }

 private:
  struct THeld {
    QString PlannerPath;
    QByteArray Text;
  };
  // The timer lives on the application's thread, which runs its events.
  void Start() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() != app->thread()) {
      QMetaObject::invokeMethod(app, [this] { Start(); }, Qt::QueuedConnection);
      return;
    }
    if (!timer_) {
      timer_ = new QTimer(app);
      QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
    }
    timer_->start(periodMs_);
  }
  void MarkLost(const QString& lockPath) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (held_.remove(lockPath) > 0) lost_.insert(lockPath);
  }
  // A lock file still this process's own gets its time set anew; one that
  // is no longer its own is left alone from then on, and the copy told.
  void Tick() {
    QHash<QString, THeld> held;
    std::function<void(const QString&)> handler;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      held = held_;
      handler = lostHandler_;
    }
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
      switch (StillOwn(it.key(), it->Text)) {
        case TStillOwn::Own:
          LockFile::Touch(it.key());
          break;
        case TStillOwn::Lost:
          MarkLost(it.key());
          if (handler) handler(it->PlannerPath);
          break;
        case TStillOwn::Unknown:
          break;
      }
    }
  }

  std::mutex mutex_;
  QHash<QString, THeld> held_;
  QSet<QString> lost_;
  std::function<void(const QString&)> lostHandler_;
  QPointer<QTimer> timer_;
  int periodMs_ = conEditLockRefreshSecs * 1000;
};

}  // namespace

void SetEditLockRefreshMsForTest(int ms) { TLockKeeper::Instance().SetPeriodMs(ms); }

void SetEditLockLostHandler(std::function<void(const QString& plannerPath)> handler) {
  TLockKeeper::Instance().SetLostHandler(std::move(handler));
}

TEditLockKept EditLockFileKept(const QString& plannerPath) {
  return TLockKeeper::Instance().Kept(EditLockFilePath(plannerPath));
}

TEditLockFile TakeEditLockFile(const QString& plannerPath, int entry, QString* holderUser) {
  if (holderUser) holderUser->clear();
  const QString path = EditLockFilePath(plannerPath);
  LockFile::Holder me = LockFile::ThisProcess(entry);
  me.Refresh = conEditLockRefreshSecs;
  const QByteArray mine = LockFile::Encode(me);
  // A lock file left behind is removed and the creation tried again; one
  // that vanished meanwhile is simply tried again. A few rounds are enough:
  // each is lost only to another copy that took the lock.
  for (int round = 0; round < 3; ++round) {
    switch (LockFile::Create(path, mine)) {
      case LockFile::CreateResult::Failed:
        return TEditLockFile::Failed;
      case LockFile::CreateResult::NoRoom:
        return TEditLockFile::NoRoom;
      case LockFile::CreateResult::NameTooLong:
        return TEditLockFile::NameTooLong;
      case LockFile::CreateResult::Created: {
        // Read back: a copy that removed a lock file it judged left behind
        // may have taken this one for it in the same moment.
        const std::optional<QByteArray> back = LockFile::Read(path);
        if (back && *back == mine) {
          // Its time is the file system's now from the first moment it is
          // held, whatever the creation gave it.
          LockFile::Touch(path);
          TLockKeeper::Instance().Keep(path, plannerPath, mine);
          return TEditLockFile::Taken;
        }
        if (back && holderUser)
          if (const auto other = LockFile::Decode(*back)) *holderUser = other->User;
        return TEditLockFile::HeldByOther;
      }
      case LockFile::CreateResult::Exists:
        break;
    }
    const std::optional<QByteArray> text = LockFile::Read(path);
    if (!text) {
      if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return TEditLockFile::Failed;
      continue;
    }
    const std::optional<LockFile::Holder> holder = LockFile::Decode(*text);
    if (holder && IsThisProcess(*holder)) {
      LockFile::Touch(path);
      TLockKeeper::Instance().Keep(path, plannerPath, *text);
      return TEditLockFile::AlreadyHeld;
    }
    if (Judge(plannerPath, path, holder) != TJudged::Gone) {
      if (holderUser && holder) *holderUser = holder->User;
      return TEditLockFile::HeldByOther;
    }
    LockFile::RemoveIfUnchanged(path, *text);
  }
  return TEditLockFile::HeldByOther;
}

std::optional<QDateTime> UnjudgedEditLock(const QString& plannerPath) {
  const QString path = EditLockFilePath(plannerPath);
  const std::optional<QByteArray> text = LockFile::Read(path);
  if (!text) return std::nullopt;
  const std::optional<LockFile::Holder> holder = LockFile::Decode(*text);
  if ((holder && IsThisProcess(*holder)) || Judge(plannerPath, path, holder) != TJudged::Unknown) return std::nullopt;
  return QFileInfo(path).lastModified();
}

void GiveBackEditLockFile(const QString& plannerPath) {
  const QString path = EditLockFilePath(plannerPath);
  const std::optional<QByteArray> text = LockFile::Read(path);
  if (!text) return;
  const std::optional<LockFile::Holder> holder = LockFile::Decode(*text);
  if (holder && IsThisProcess(*holder)) {
    TLockKeeper::Instance().Drop(path);
    LockFile::RemoveIfUnchanged(path, *text);
  }
}
