#pragma once
// Records and small helpers of the administrator's utility.
#include <QString>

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

}  // namespace Wardtool
