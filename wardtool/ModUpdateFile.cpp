/*
 * Turns the updates recorded in the settings object into the update file's lines and writes them
 * to the program directory and to each planner directory. RecordProgramUpdate adds an update and
 * then calls WriteUpdateFiles. WriteUpdateFiles builds the lines once with UpdateFileLines, writes
 * them to each path from UpdateFileTargets, and collects what failed in a TPublishResult that
 * Report turns into text. UpdateHistory reads the same updates for display.
 */
#include "ModUpdateFile.h"

#include <QDir>
#include <QLocale>

#include "ModDates.h"
#include "ModWardtoolINI.h"
#include "TextCodec.h"

namespace Wardtool {

bool UpdateFileLines(const TWardtoolINI& ini, QStringList& lines, std::vector<TBadUpdateDate>* bad) {
  lines.clear();
  bool good = true;
  // The bound is inclusive, so a last update of -1 runs no pass and gives an empty list with true.
  for (int n = 0; n <= ini.GetLastUpdate(); ++n) {
    TUpdateStructure u;
    QString text;
    // An unreadable update does not stop the loop, so every bad date is gathered for one report.
    if (!ini.ReadUpdate(n, u, &text)) {
      good = false;
      if (bad) bad->push_back({n, text});
      continue;
    }
    lines.append(QLatin1Char('[') + TWardtoolINI::UpdateSection(n) + QLatin1Char(']'));
    lines.append(QStringLiteral("Date=") + DateTimeToDate(u.Date).toString(QStringLiteral("yyyyMMdd")));
    if (!u.RunSetup.isEmpty()) lines.append(QStringLiteral("RunSetup=") + WithoutTrailingDelimiter(u.RunSetup));
  }
  // A partial list is never handed back, so a caller cannot publish it by mistake.
  if (!good) lines.clear();
  return good;
}

QStringList UpdateFileTargets(const TWardtoolINI& ini) {
  QStringList out;
  if (ini.GetLastUpdate() < 0) return out;
  const QString appDir = ini.GetAppDir();
  // The program directory comes first and is skipped when it is empty.
  if (!appDir.isEmpty()) out.append(QDir(appDir).filePath(UpdateFileName));
  for (const QString& dir : ini.PlannerDirs()) out.append(QDir(dir).filePath(UpdateFileName));
  return out;
}

TPublishResult WriteUpdateFiles(const TWardtoolINI& ini) {
  TPublishResult result;
  if (ini.GetLastUpdate() < 0) return result;
  QStringList lines;
  // Any bad date returns before a single target is touched.
  if (!UpdateFileLines(ini, lines, &result.BadDates)) return result;
  // Targets are written independently: a failure records the file's folder and the codec's error,
  // and the next target is still tried.
  for (const QString& target : UpdateFileTargets(ini)) {
    QString error;
    if (TextCodec::WriteLines(target, lines, &error))
      result.Written.append(target);
    else
      result.Failed.emplace_back(QFileInfo(target).path(), error);
  }
  return result;
}

QString TPublishResult::Report(const QString& iniFileName) const {
  QStringList out;
  if (!BadDates.empty()) {
    out << QStringLiteral("The update file has not been written, because these update dates in %1 cannot be read:")
               .arg(QDir::toNativeSeparators(iniFileName));
    for (const TBadUpdateDate& b : BadDates)
      out << QStringLiteral("Update %1: \"%2\"").arg(SixDigits(b.Number), b.Text);
    out << QStringLiteral("Correct these dates and save the update again.");
  }
  if (!Failed.empty()) {
    // A blank line separates the date section from the folder section when both are present.
    if (!out.isEmpty()) out << QString();
    out << QStringLiteral("The update file could not be written to these directories:");
    for (const auto& [folder, reason] : Failed)
      out << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), reason);
  }
  return out.join(QLatin1Char('\n'));
}

QStringList UpdateHistory(const TWardtoolINI& ini) {
  QStringList rows;
  for (int n = 0; n <= ini.GetLastUpdate(); ++n) {
    TUpdateStructure u;
    QString text;
    if (ini.ReadUpdate(n, u, &text))
      rows.append(QLocale().toString(DateTimeToDate(u.Date), QStringLiteral("dddd, d MMMM yyyy")));
    else
      rows.append(QStringLiteral("Date cannot be read: \"%1\"").arg(text));
    if (!u.RunSetup.isEmpty()) rows.append(QStringLiteral("     - Program update"));
  }
  return rows;
}

TRecordResult RecordProgramUpdate(TWardtoolINI& ini, const QDate& date) {
  TRecordResult result;
  TUpdateStructure u;
  ClearUpdateStructure(u);
  u.Date = DateToDateTime(date);
  u.RunSetup = ini.GetSetupDir();
  // When the settings file refuses the update, nothing is published and the settings object's last
  // error is passed on.
  if (!ini.AddUpdate(u)) {
    result.Error = ini.LastError();
    return result;
  }
  result.Recorded = true;
  // Recorded stays true even if publishing fails, so callers must check Publish separately.
  result.Publish = WriteUpdateFiles(ini);
  return result;
}

}  // namespace Wardtool
