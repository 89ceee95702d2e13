// Backups of the current planner, numbered by the day or the date and time
// when the planner's options ask for it.
#include "ModPlannerBackup.h"

#include <QFile>

#include "Clock.h"
#include "ModFiles.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

namespace {

// Where the extension of the file name starts (the end when it has none); a
// dot in a folder name is not an extension.
qsizetype ExtensionAt(const QString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot > slash ? dot : path.size();
}

}  // namespace

QString BackupFileName(const TPlanner& planner, const QString& target, bool useDateOptions) {
  QString path = target;
  if (!useDateOptions) return path;
  const QDateTime now = Clock::Now();
  if (planner.AutoBackupNumberDay()) path.insert(ExtensionAt(path), now.toString(QStringLiteral("dd")));
  if (planner.AutoBackupNumberDateTime())
    path.insert(ExtensionAt(path), now.toString(QStringLiteral("yyyyMMddhhmmss")));
  return path;
}

void BackupPlanner(TPlanner& planner, const QString& target, bool showErrors, bool useDateOptions) {
  const QString path = BackupFileName(planner, target, useDateOptions);
  planner.SavePlanner(path, showErrors);
  if (QFile::exists(path) && planner.ErrorFileSave() == 0) {
    PlannerEnvironment().SetReadOnly(path, false);
    planner.SaveColumnWidths(path);
  }
  if (planner.ErrorFileSave() != 0 && showErrors)
    PlannerEnvironment().Error(conMsgBackupFailed, QStringLiteral("BackupPlanner"), path);
}
