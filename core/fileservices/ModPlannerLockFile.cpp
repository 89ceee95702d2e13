#include "ModPlannerLockFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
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

bool LeftBehind(const QString& plannerPath, const QString& lockPath, const std::optional<LockFile::Holder>& h) {
  if (!h) {
    const QDateTime written = QFileInfo(lockPath).lastModified();
    return written.isValid() && written.secsTo(QDateTime::currentDateTime()) > conEditLockFileUnnamedSecs;
  }
  // A process number tells something only within its own space: a copy of
  // this host name in another one (a container or sandbox with its own
  // process numbers, another machine given the same name) is judged as a
  // copy on another machine, whatever runs here under its number.
  if (h->Machine == UserInfo::ComputerName() && LockFile::InOwnSpace(*h))
    return !LockFile::ProcessRunning(h->Process, h->ProcessStart);
  return !LoggedOn(plannerPath, *h);
}

}  // namespace

TEditLockFile TakeEditLockFile(const QString& plannerPath, int entry, QString* holderUser) {
  if (holderUser) holderUser->clear();
  const QString path = EditLockFilePath(plannerPath);
  const QByteArray mine = LockFile::Encode(LockFile::ThisProcess(entry));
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
        if (back && *back == mine) return TEditLockFile::Taken;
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
    if (holder && IsThisProcess(*holder)) return TEditLockFile::AlreadyHeld;
    if (!LeftBehind(plannerPath, path, holder)) {
      if (holderUser && holder) *holderUser = holder->User;
      return TEditLockFile::HeldByOther;
    }
    LockFile::RemoveIfUnchanged(path, *text);
  }
  return TEditLockFile::HeldByOther;
}

void GiveBackEditLockFile(const QString& plannerPath) {
  const QString path = EditLockFilePath(plannerPath);
  const std::optional<QByteArray> text = LockFile::Read(path);
  if (!text) return;
  const std::optional<LockFile::Holder> holder = LockFile::Decode(*text);
  if (holder && IsThisProcess(*holder)) LockFile::RemoveIfUnchanged(path, *text);
}
