#pragma once
// The update file "corvbase.kvk" that publishes every recorded program update
// to the planner programs, and the update history shown to the administrator.
//
// The file holds, for each update n = 0 .. GetLastUpdate(): "[Update" + six
// digits + "]", "Date=" + yyyymmdd and, for an update with a setup folder,
// "RunSetup=" + that folder without a trailing delimiter. No header, no
// comments, no blank lines, CR LF. It is rewritten whole in the program
// directory and in every planner directory.
#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TWardtoolINI;

namespace Wardtool {

inline const QString UpdateFileName = QStringLiteral("corvbase.kvk");

// An update whose date in the settings file is missing or cannot be read.
struct TBadUpdateDate {
  int Number = 0;
  QString Text;  // the stored text
};

// Builds the lines of the update file. False when an update's date is missing
// or cannot be read: such a list is not published, the bad dates are given.
bool UpdateFileLines(const TWardtoolINI& ini, QStringList& lines, std::vector<TBadUpdateDate>* bad = nullptr);

// The files to write, in order: the program directory's, then each existing
// planner directory's. Empty while no update is recorded.
QStringList UpdateFileTargets(const TWardtoolINI& ini);

struct TPublishResult {
  QStringList Written;                                  // files written
  std::vector<std::pair<QString, QString>> Failed;      // folder, reason
  std::vector<TBadUpdateDate> BadDates;                 // nothing written when any
  bool Ok() const { return Failed.empty() && BadDates.empty(); }
  // A plain-text report for the administrator; empty when all went well.
  QString Report(const QString& iniFileName) const;
};

// Writes the update file to every target. A target that fails is reported
// and the others are still written; nothing is written while a date cannot
// be read or no update is recorded.
TPublishResult WriteUpdateFiles(const TWardtoolINI& ini);

// The rows of the update history, oldest first: the date as
// "dddd, d MMMM yyyy" and, for an update with a setup folder, the row
// "     - Program update".
QStringList UpdateHistory(const TWardtoolINI& ini);

struct TRecordResult {
  bool Recorded = false;  // the update is in the settings file
  QString Error;          // why it is not
  TPublishResult Publish;
};

// Records a new update on the date given (its setup folder is the standard
// setup directory, when set and present) and publishes the whole list.
TRecordResult RecordProgramUpdate(TWardtoolINI& ini, const QDate& date);

}  // namespace Wardtool
