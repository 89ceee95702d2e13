// The edit lock: this program holds a planner for editing by making its file
// read-only. The lock file beside it (ModPlannerLockFile) is created first
// and removed last, so that two copies taking the lock at the same moment
// never both hold it.
#include <QFileInfo>

#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerLockFile.h"
#include "StaleTemporaryFiles.h"
#include "UserInfo.h"

namespace {

bool Holds(TEditLockFile taken) { return taken == TEditLockFile::Taken || taken == TEditLockFile::AlreadyHeld; }

TPlanner::TReadOnlyReason ReadOnlyReasonOf(TEditLockFile taken) {
  switch (taken) {
    case TEditLockFile::HeldByOther:
      return TPlanner::TReadOnlyReason::HeldByOther;
    case TEditLockFile::NoRoom:
      return TPlanner::TReadOnlyReason::DiskFull;
    case TEditLockFile::NameTooLong:
      return TPlanner::TReadOnlyReason::PathTooLong;
    case TEditLockFile::Failed:
      return TPlanner::TReadOnlyReason::FolderRefusesLock;
    case TEditLockFile::Taken:
    case TEditLockFile::AlreadyHeld:
      break;
  }
  return TPlanner::TReadOnlyReason::None;
}

// A save of a copy that was killed leaves its temporary file beside the
// planner: it goes when the planner is taken for editing, not only at the
// next save in its folder.
void RemoveStaleSaveFiles(const QString& plannerPath) {
  StaleTemporaryFiles::Remove(QFileInfo(plannerPath).absolutePath());
}

// What message 21 says of a lock file that was not taken; empty when it was.
QString LockFileRefusal(TEditLockFile taken, const QString& lockPath) {
  switch (taken) {
    case TEditLockFile::HeldByOther:
      return QStringLiteral("The lock file [%1] beside it shows that another copy holds it.").arg(lockPath);
    case TEditLockFile::NoRoom:
      return QStringLiteral("The disk is full: the lock file [%1] cannot be made beside it.").arg(lockPath);
    case TEditLockFile::NameTooLong:
      return QStringLiteral("Its path is too long: the lock file [%1] cannot be made beside it.").arg(lockPath);
    case TEditLockFile::Failed:
      return QStringLiteral("The lock file [%1] cannot be made beside it.").arg(lockPath);
    case TEditLockFile::Taken:
    case TEditLockFile::AlreadyHeld:
      break;
  }
  return QString();
}

}  // namespace

// The program's temporary planner is its own alone and needs no lock file;
// nor does a path that holds no file yet.
bool TPlanner::UsesEditLockFile() const {
  return !filePath_.isEmpty() && !IsTempFile() && QFileInfo(filePath_).isFile();
}

void TPlanner::SetUpUpdateable(bool ask) {
  TPlannerEnvironment& env = PlannerEnvironment();
  if (isOnNetwork_) {
    // A network planner is taken for editing through OpenForEditing only.
    updateable_ = false;
    return;
  }
  SetReadOnlyReason(TReadOnlyReason::None, QString());
  TEditLockFile taken = TEditLockFile::AlreadyHeld;
  if (UsesEditLockFile()) {
    taken = TakeEditLockFile(filePath_, userKey_, &readOnlyHolder_);
    if (!Holds(taken)) {
      // Another copy holds it (its read-only attribute is no leftover to
      // clear), or no lock file can be made beside it, so no save could
      // follow either. Nothing is asked: clearing the attribute would make
      // two editors.
      updateable_ = false;
      readOnlyReason_ = ReadOnlyReasonOf(taken);
      // Judged once, here: the caption shows it without reading the lock
      // file (or a network user file) again.
      if (taken == TEditLockFile::HeldByOther)
        unjudgedLockWritten_ = UnjudgedEditLock(filePath_).value_or(QDateTime());
      return;
    }
  }
  updateable_ = true;
  if (!filePath_.isEmpty() && !IsTempFile() && env.IsReadOnly(filePath_)) {
    if (!env.AnotherInstance()) {
      const bool clear = !ask || env.Error(409, QStringLiteral("SetUpUpdateable"), filePath_) == mrYes;
      if (clear && !env.SetReadOnly(filePath_, false) && env.IsReadOnly(filePath_)) {
        // The file's rights were not this user's to change (another user's
        // file, or one the system keeps as it is): the user is told, and
        // the owner named when it is someone else.
        const QString owner = QFileInfo(filePath_).owner();
        env.Error(conMsgRightsNotChanged, QStringLiteral("SetUpUpdateable"), filePath_,
                  owner == UserInfo::LoginName() ? QString() : owner);
      }
    }
    updateable_ = !env.IsReadOnly(filePath_);
    if (!updateable_) readOnlyReason_ = TReadOnlyReason::FileReadOnly;
  }
  if (updateable_) {
    if (!filePath_.isEmpty()) env.SetReadOnly(filePath_, true);
    if (UsesEditLockFile()) RemoveStaleSaveFiles(filePath_);
    TakeOverToolbarFileError();
  } else if (taken == TEditLockFile::Taken) {
    GiveBackEditLockFile(filePath_);
  }
}

QString TPlanner::TryOpenForEditing(QString& holder, bool freshLook) {
  TPlannerEnvironment& env = PlannerEnvironment();
  const auto readOnly = [&] { return freshLook ? env.IsReadOnlyAfterOpen(filePath_) : env.IsReadOnly(filePath_); };
  const QString marked = QStringLiteral("The file is marked read-only, the sign that another copy holds it.");
  if (readOnly()) return marked;
  const TEditLockFile taken =
      UsesEditLockFile() ? TakeEditLockFile(filePath_, userKey_, &holder) : TEditLockFile::AlreadyHeld;
  if (!Holds(taken)) return LockFileRefusal(taken, EditLockFilePath(filePath_));
  // The attribute is looked at again once the lock file is ours: a program
  // that knows no lock file may have set it meanwhile.
  QString seen;
  if (readOnly())
    seen = marked;
  else if (!env.CanAppend(filePath_))
    seen = QStringLiteral("The file cannot be written.");
  else if (!env.SetReadOnly(filePath_, true) || !(updateable_ = env.IsReadOnly(filePath_)))
    seen = QStringLiteral("The file cannot be marked read-only.");
  if (!updateable_ && taken == TEditLockFile::Taken) GiveBackEditLockFile(filePath_);
  return seen;
}

void TPlanner::OpenForEditing() {
  TPlannerEnvironment& env = PlannerEnvironment();
  QString holder;
  QString seen = TryOpenForEditing(holder, false);
  // A network file system may show for a while what it last saw of a file
  // (its attribute cache), such as the read-only attribute or the lock file
  // of a copy that has just given the lock back: a lock that no running copy
  // is known to hold is looked at once more, through a fresh open, before
  // the user is told.
  if (!updateable_ && isOnNetwork_ && holder.isEmpty()) seen = TryOpenForEditing(holder, true);
  if (!updateable_) {
    QString editor = env.EditingUser(filePath_);
    if (editor.isEmpty()) editor = LockHolderNameShown(holder);
    // The message names the holder, or else says what was seen.
    env.Error(21, QStringLiteral("OpenForEditing"), filePath_, editor, editor.isEmpty() ? seen : QString());
    return;
  }
  SetReadOnlyReason(TReadOnlyReason::None, QString());
  if (UsesEditLockFile()) RemoveStaleSaveFiles(filePath_);
  TakeOverToolbarFileError();
}

bool TPlanner::EditLockLost() {
  if (!UsesEditLockFile() || EditLockFileKept(filePath_) != TEditLockKept::Lost) return false;
  if (!updateable_) return true;
  // Another copy took the lock file (this one was paused, or the clocks
  // were set apart): from now on that copy saves the file, and this one
  // writes nothing over it. Its attribute and lock file are the other's and
  // stay; the changes made here stay in memory for Save as.
  TPlannerEnvironment& env = PlannerEnvironment();
  updateable_ = false;
  const std::optional<LockFile::Holder> holder = EditLockHolder(filePath_);
  SetReadOnlyReason(TReadOnlyReason::LockTaken, holder ? holder->User : QString());
  if (isOnNetwork_) env.MarkNotEditing(filePath_);
  env.Error(conMsgEditLockTaken, QStringLiteral("EditLockLost"), filePath_, LockHolderNameShown(readOnlyHolder_));
  return true;
}

void TPlanner::CloseForEditing() {
  TPlannerEnvironment& env = PlannerEnvironment();
  env.MarkNotEditing(filePath_);
  updateable_ = false;
  env.SetReadOnly(filePath_, false);
  GiveBackEditLockFile(filePath_);
}
