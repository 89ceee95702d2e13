// Saving a planner: the lines of its file written through the codec as they are made,
// the edit lock (the file's read-only attribute) kept on the file this
// program holds, the check that a file written to a network drive has
// arrived, and the per-planner settings stored with a save.
#include "ModPlannerSave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "ModFileStatus.h"
#include "ModFiles.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerFileParts.h"
#include "SafeSave.h"
#include "TextCodec.h"

namespace PlannerSave {

namespace {

TCompareCopies& Compare() {
  static TCompareCopies compare;
  return compare;
}

}  // namespace

void SetCompareCopies(TCompareCopies compare) { Compare() = std::move(compare); }

bool CompareCopies(const QString& target, const QString& copy) {
  if (Compare()) return Compare()(target, copy);
  return FilesAreIdentical(target, copy);
}

}  // namespace PlannerSave

namespace {

bool SamePath(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  return PathsAreCaseSensitive() ? a == b : a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lets the event loop run for a moment without spinning.
void Pause(int ms) {
  if (QCoreApplication::instance()) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

// Waits until the target holds what the copy holds. False when the user
// cancelled the wait (or, without a status window, it lasted too long).
bool WaitForNetworkCopy(const QString& target, const QString& copy) {
  if (PlannerSave::CompareCopies(target, copy)) return true;
  std::unique_ptr<TStatusDisplay> status = CreateStatusDisplay();
  if (status) {
    status->SetStatusKind(conStatusSaving);
    status->SetFilePath(target);
    status->ShowStatus();
  }
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    Pause(PlannerSave::conNetworkPollMs);
    if (status ? status->Cancelled() : waited.elapsed() >= PlannerSave::conNetworkWaitLimitMs) return false;
    if (PlannerSave::CompareCopies(target, copy)) return true;
  }
}

// Message 7 for a save to target that failed, or message 24 with the
// characters when the planner's lines hold some that the file's code page
// cannot. Such a text is refused whole rather than saved with them lost,
// and saying only that the drive may not be available would leave the user
// retrying a save that cannot work: the message names the characters to
// change. The lines are gone through again for them, as they were written,
// without being kept.
void ReportSaveFailure(const QString& routine, const QString& target, const TPlanner& planner, bool cells) {
  TextCodec::TCharactersNotHeld notHeld;
  planner.WritePlannerVersion4(notHeld, false, cells);
  if (notHeld.Text().isEmpty())
    PlannerEnvironment().Error(7, routine, target);
  else
    PlannerEnvironment().Error(24, routine, target, notHeld.Text());
}

// Writes the planner's lines to target as they are made, and to copy as
// well when one is named (the network check's copy, which is complete
// before the target is replaced). Nothing is replaced when anything fails:
// a copy that cannot be opened stops the save before the target is begun.
bool WriteFiles(const TPlanner& planner, const QString& target, SafeSave::Attribute attribute, const QString& copy,
                bool comments, bool cells) {
  std::vector<SafeSave::TWriter*> files;
  std::unique_ptr<SafeSave::TWriter> copyFile;
  if (!copy.isEmpty()) {
    copyFile = std::make_unique<SafeSave::TWriter>(copy);
    if (copyFile->Failed()) return false;
    files.push_back(copyFile.get());
  }
  SafeSave::TWriter file(target, attribute);
  if (file.Failed()) return false;
  files.push_back(&file);
  TextCodec::TFileLines out(std::move(files));
  planner.WritePlannerVersion4(out, comments, cells);
  return out.Finish() && (!copyFile || copyFile->Commit()) && file.Commit();
}

}  // namespace

void TPlanner::SavePlanner(const QString& path, bool showError, bool withCells) {
  TPlannerEnvironment& env = PlannerEnvironment();
  errorFileSave_ = 0;
  const QString target = path.isEmpty() ? filePath_ : path;
  const bool toTemp = SamePath(target, env.TempFile());
  const bool ownFile = SamePath(target, filePath_);
  const bool wasUpdateable = updateable_;
  // Its own file is written only while its lock file is still this copy's:
  // one that another copy took writes nothing over that copy's saves.
  if (ownFile && wasUpdateable && !toTemp && EditLockLost()) {
    errorFileSave_ = 7;
    return;
  }

  // The older format has a writer of its own. A target it refused has been
  // reported by it already.
  if (versionOutput_ == QLatin1String(VersionHeaders[3]) && !toTemp) {
    const bool refused = !target.isEmpty() && QFile::exists(target) && env.IsReadOnly(target) && !ownFile;
    SavePlannerVersion3(target);
    if (errorFileSave_ != 0 && showError && !refused)
      ReportSaveFailure(QStringLiteral("SavePlannerVersion3"), target, *this, true);
    return;
  }

  const bool comments = !toTemp;
  if (categoryValueAutoMaintain_ && !toTemp) TPlannerFileParts::RemoveUnusedValues(*this);
  SavePersonalViews(target);

  // This program holds its temporary file, and its own planner file while
  // the planner is held for editing. A file held by someone else is left
  // alone: its attribute stays set and it is not overwritten.
  const bool exists = !target.isEmpty() && QFile::exists(target);
  const bool holds = toTemp || (ownFile && wasUpdateable);
  // A saved planner file is held for editing, and so is the temporary file
  // that is the planner's own file while it is held. Such a file is
  // read-only from the moment it replaces the old one: the lock is never
  // dropped for the save, so a save cut short keeps it.
  const bool lock = !toTemp || (wasUpdateable && ownFile);
  bool cleared = false;
  bool written = false;
  if (target.isEmpty()) {
    // Nothing to write to.
  } else if (exists && env.IsReadOnly(target) && !holds) {
    // Not ours to clear.
  } else {
    // A read-only temporary file that is not to stay locked is written over.
    if (!lock && exists && env.IsReadOnly(target)) cleared = env.SetReadOnly(target, false);
    // On a network drive the same lines go to the temporary file as well,
    // and the target is compared with it until it has arrived.
    const bool network = !toTemp && env.IsNetworkPath(target);
    QString copy;
    std::unique_ptr<QTemporaryFile> ownCopy;
    if (network) {
      copy = env.TempFile();
      if (copy.isEmpty()) {
        ownCopy = std::make_unique<QTemporaryFile>();
        if (ownCopy->open()) copy = ownCopy->fileName();
        ownCopy->close();
      }
      if (QFile::exists(copy) && env.IsReadOnly(copy)) env.SetReadOnly(copy, false);
    }
    written = (!network || !copy.isEmpty()) &&
              WriteFiles(*this, target, lock ? SafeSave::Attribute::ReadOnly : SafeSave::Attribute::Keep, copy,
                         comments, withCells);
    if (written && network) written = WaitForNetworkCopy(target, copy);
  }
  if (!written) errorFileSave_ = 7;

  // The edit lock. A save that failed changes nothing of it; one that
  // succeeded has replaced the file with a read-only one already, and the
  // attribute is set here only where the file does not show it.
  if (written && lock) {
    if (!env.IsReadOnly(target)) env.SetReadOnly(target, true);
    if (ownFile) updateable_ = true;
  } else if (!written && cleared) {
    env.SetReadOnly(target, true);
  }

  if (!toTemp) {
    if (written && ownFile) hasChanged_ = false;
    if (!written && showError) ReportSaveFailure(QStringLiteral("SavePlanner"), target, *this, withCells);
  }
}

void TPlanner::SaveColumnWidths(const QString& path) const {
  const QString target = path.isEmpty() ? filePath_ : path;
  TPlannerEnvironment& env = PlannerEnvironment();
  if (target.isEmpty() || SamePath(target, env.TempFile())) return;
  for (int slot = 0; slot <= LastVisibleColumn(); ++slot) env.SetColumnWidth(target, slot, GetColumnWidth(slot));
}
