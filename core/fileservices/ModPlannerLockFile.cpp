#include "ModPlannerLockFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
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

TJudged Judge(const QString& plannerPath, const QString& lockPath, const std::optional<LockFile::Holder>& h) {
  const QDateTime touched = QFileInfo(lockPath).lastModified();
  const auto untouchedFor = [&](qint64 secs) {
    return touched.isValid() && touched.secsTo(QDateTime::currentDateTime()) > secs;
  };
  if (!h) return untouchedFor(conEditLockFileUnnamedSecs) ? TJudged::Gone : TJudged::Unknown;
  if (h->Machine == UserInfo::ComputerName()) {
    if (LockFile::InOwnSpace(*h))
      return LockFile::ProcessRunning(h->Process, h->ProcessStart) ? TJudged::Alive : TJudged::Gone;
    // A process number tells something only within its own space: a copy of
    // this host name in another one (a container or sandbox with its own
    // process numbers, another machine given the same name) is not judged by
    // it, whatever runs here under its number. One of an earlier boot has
    // ended; one that keeps its file's time is gone once it stops.
    if (LockFile::FromEarlierBoot(*h)) return TJudged::Gone;
    if (h->Refresh > 0) {
      if (untouchedFor(std::max<qint64>(conEditLockFileUntouchedSecs, 5 * qint64(h->Refresh)))) return TJudged::Gone;
      if (h->Entry <= 0) return TJudged::Alive;
    }
  }
  if (h->Entry <= 0) return TJudged::Unknown;  // it keeps no entry: nothing tells that it is gone
  return LoggedOn(plannerPath, *h) ? TJudged::Alive : TJudged::Gone;
}

// The lock files this process holds, each with the text it wrote: their
// modification time is set anew every period, so that another copy that
// cannot judge the holder by its process number sees it keeping the lock.
class TLockKeeper {
 public:
  static TLockKeeper& Instance() {
    static TLockKeeper keeper;
    return keeper;
  }
  void Keep(const QString& lockPath, const QByteArray& text) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      held_.insert(lockPath, text);
    }
    Start();
  }
  void Drop(const QString& lockPath) {
    std::lock_guard<std::mutex> guard(mutex_);
    held_.remove(lockPath);
  }
  void SetPeriodMs(int ms) {
    periodMs_ = ms > 0 ? ms : conEditLockRefreshSecs * 1000;
    Start();
  }

 private:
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
  // A lock file that no longer holds this process's text is no longer its
  // own (given back, or removed by hand and taken by another copy): it is
  // left alone from then on.
  void Tick() {
    QHash<QString, QByteArray> held;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      held = held_;
    }
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
      const std::optional<QByteArray> now = LockFile::Read(it.key());
      if (now && *now == it.value())
        LockFile::Touch(it.key());
      else
        Drop(it.key());
    }
  }

  std::mutex mutex_;
  QHash<QString, QByteArray> held_;
  QPointer<QTimer> timer_;
  int periodMs_ = conEditLockRefreshSecs * 1000;
};

}  // namespace

void SetEditLockRefreshMsForTest(int ms) { TLockKeeper::Instance().SetPeriodMs(ms); }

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
          TLockKeeper::Instance().Keep(path, mine);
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
      TLockKeeper::Instance().Keep(path, *text);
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
