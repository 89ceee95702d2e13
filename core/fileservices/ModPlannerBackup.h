#pragma once
// A backup copy of a planner.
#include <QString>

class TPlanner;

inline constexpr int conMsgBackupFailed = 16;

// The name a backup gets: with useDateOptions, the day of the month ("dd",
// when the planner numbers backups by day) and then the date and time
// ("yyyyMMddhhmmss", when it numbers them by date and time) go just before
// the file name's extension.
QString BackupFileName(const TPlanner& planner, const QString& target, bool useDateOptions);

// Saves the planner to its backup name. The backup is left writable and gets
// the planner's column widths; a failure is reported with message 16 when
// showErrors (the writer also reports its own). The planner's own file, its
// changed state and its edit lock stay as they were.
void BackupPlanner(TPlanner& planner, const QString& target, bool showErrors, bool useDateOptions);
