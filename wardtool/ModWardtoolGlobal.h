#pragma once
// Records and small helpers of the administrator's utility.
#include <QString>
#include <QStringList>

#include "ModGlobal.h"

// One recorded program update: its date (date only) and the folder of the
// setup program to run for it (empty when the update brings none).
struct TUpdateStructure {
  TDateTime Date = 0;
  QString RunSetup;
};

void ClearUpdateStructure(TUpdateStructure& update);

namespace Wardtool {

// A number as six decimal digits with leading zeros: 1 is "000001".
QString SixDigits(int n);

// Whether two directory texts name the same directory under the letter-case
// rule of the file system: exact on Linux, without case on Windows and macOS.
bool SameDirectory(const QString& a, const QString& b);

// Whether the text names a directory that exists now.
bool DirectoryExists(const QString& dir);

// The directory text without trailing "/" or "\" (a root keeps its own).
QString WithoutTrailingDelimiter(const QString& dir);

// A date-time as the settings file keeps it: the locale's short date with a
// four-digit year, then a blank and "hh:mm:ss" when the value has a time of
// day. Uses the default locale.
QString DateTimeText(TDateTime value);

// Reads such a text back in the date order of the default locale (day, month
// and year as numbers with any separator, an optional time "h:mm[:ss]" with
// an optional AM/PM). A two-digit year is taken within 50 years of today.
// False, and value 0, when the text cannot be read as a valid date.
bool ReadDateTimeText(const QString& text, TDateTime& value);

// The comment marker of every text file the utility reads: three characters
// 254, whatever divider the planner program is set to.
inline const QString UtilityCommentMarker = QString(3, QChar(254));

// The lines that do not begin with the comment marker, in order.
QStringList WithoutCommentLines(const QStringList& lines);

// Whether a user file is the planner program's own (the program's path with
// ".usr" after it): a name of at least 9 characters ending "exe.usr", or the
// program's name on this platform, "Corvalen40.usr", in any letter case.
// Any other user file belongs to the planner file named by its path without
// the last four characters.
bool IsApplicationUserFile(const QString& path);

// The date and time of an update log's "Date:" line ("Date: 3 Mar 2025,
// 10:15"): the first six characters dropped, commas removed, colons made
// blanks and the rest split into words. Fewer than five words give 0.
// Otherwise day, month name, year, hour and minute: the month is the first
// whose short name (the default locale's, for the year 2005) equals the word,
// January when none does. False when a number is not a number or the date or
// time does not exist.
class TLogDateParser {
 public:
  TLogDateParser();
  bool Parse(QStringView line, TDateTime& value) const;

 private:
  QString FMonths[12];
};

bool ParseLogDate(const QString& line, TDateTime& value);

// Writes lines (CR LF, the one codec) through the one save routine
// (TextCodec::WriteLines): every byte is checked to have reached the disk
// before the file is replaced, so a failed write leaves the old file whole.
// False with the reason otherwise.
bool SaveLines(const QString& path, const QStringList& lines, QString* error);

}  // namespace Wardtool
