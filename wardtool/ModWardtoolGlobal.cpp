/*
 * Implements the utility's shared helpers: date-time text in the default locale's short date, the
 * update log's "Date:" line, directory text comparison and user-file recognition. DateTimeText and
 * ReadDateTimeText work as a pair. The writer forces four-digit years, and the reader takes its
 * field order from the same locale pattern, so a value written under one locale reads back under
 * it. TLogDateParser reads the month names once, so Parse can be run on line after line;
 * ParseLogDate builds a fresh parser on each call.
 */
#include "ModWardtoolGlobal.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

#include "Clock.h"
#include "ModDates.h"
#include "TextCodec.h"

// Zero is the date value that readers of an update take as "no date".
void ClearUpdateStructure(TUpdateStructure& update) {
  update.Date = 0;
  update.RunSetup.clear();
}

namespace {

// The short date pattern of the default locale with every year field made
// four digits, so a written date never loses its century.
QString ShortDatePattern() {
  const QString f = QLocale().dateFormat(QLocale::ShortFormat);
  QString out;
  // A run of 'y' of any length becomes exactly "yyyy": "dd/MM/yy" gives "dd/MM/yyyy", and "yyyy"
  // stays as it is.
  for (qsizetype i = 0; i < f.size();) {
    if (f[i] == QLatin1Char('y')) {
      while (i < f.size() && f[i] == QLatin1Char('y')) ++i;
      out += QLatin1String("yyyy");
    } else {
      out += f[i++];
    }
  }
  return out;
}

// The order of day, month and year in the locale's short date: 'd', 'M', 'y'.
std::array<char, 3> DateOrder() {
  const QString f = QLocale().dateFormat(QLocale::ShortFormat);
  std::array<std::pair<qsizetype, char>, 3> pos = {
      std::pair{f.indexOf(QLatin1Char('d')), 'd'}, std::pair{f.indexOf(QLatin1Char('M')), 'M'},
      std::pair{f.indexOf(QLatin1Char('y')), 'y'}};
  // A pattern that lacks any of the three letters falls back to day, month, year.
  if (pos[0].first < 0 || pos[1].first < 0 || pos[2].first < 0) return {'d', 'M', 'y'};
  // Sorting the (position, letter) pairs by position gives the order on screen: in "MM/dd/yyyy", M
  // is at 0, d at 3 and y at 6, so the result is {'M', 'd', 'y'}.
  std::sort(pos.begin(), pos.end());
  return {pos[0].second, pos[1].second, pos[2].second};
}

int FullYear(int year, int digits) {
  // A year of three or four digits is taken as typed. One or two digits are placed in the current
  // century, then moved a century so the year lands in (now-50, now+50]. In 2025, "80" gives 2080,
  // which is over 2075, so 1980; "10" gives 2010.
  if (digits > 2) return year;
  const int now = Clock::Now().date().year();
  int y = now / 100 * 100 + year;
  if (y > now + 50) y -= 100;
  else if (y <= now - 50) y += 100;
  return y;
}

}  // namespace

namespace Wardtool {

// The width is a minimum, so a number of more than six digits is written in full, never cut.
QString SixDigits(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

bool SameDirectory(const QString& a, const QString& b) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  // The texts are compared as given, with no path normalisation, so "C:\Data" and "C:\Data\"
  // differ.
  return a.compare(b, Qt::CaseInsensitive) == 0;
#else
  return a == b;
#endif
}

bool DirectoryExists(const QString& dir) { return !dir.isEmpty() && QFileInfo(dir).isDir(); }

QString WithoutTrailingDelimiter(const QString& dir) {
  QString d = dir;
  // One delimiter is chopped at a time: "/data//" becomes "/data". A single "/" is never chopped,
  // and a three-character drive root such as "C:\" is kept.
  while (d.size() > 1 && (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))) &&
         !(d.size() == 3 && d[1] == QLatin1Char(':')))  // "C:\" stays a root
    d.chop(1);
  return d;
}

QString DateTimeText(TDateTime value) {
  const QDateTime at = DateTimeToQt(value);
  // A value DateTimeToQt cannot turn into a valid QDateTime is written as 30 December 1899, with
  // no time.
  if (!at.isValid()) return QLocale().toString(QDate(1899, 12, 30), ShortDatePattern());
  QString text = QLocale().toString(at.date(), ShortDatePattern());
  // A time is added only when the value has a fraction: 45000.5 gets " 12:00:00", and 45000.0 gets
  // nothing. Seconds are the finest unit written.
  if (value != std::trunc(value)) text += QLatin1Char(' ') + at.time().toString(QStringLiteral("hh:mm:ss"));
  return text;
}

bool ReadDateTimeText(const QString& text, TDateTime& value) {
  value = 0;
  // Three groups of one to four digits, each pair parted by one character that is not a digit,
  // blank or colon; a trailing one is allowed, as in "3.3.2025.". Then an optional blank-led time
  // with optional seconds and an optional AM/PM marker such as "p.m.".
  static const QRegularExpression re(QStringLiteral(
      "^\\s*(\\d{1,4})\\s*[^\\d\\s:]\\s*(\\d{1,4})\\s*[^\\d\\s:]\\s*(\\d{1,4})\\s*[^\\d\\s:]?"
      "(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?(?:\\s*([AaPp])\\.?\\s*[Mm]\\.?)?)?\\s*$"));
  const QRegularExpressionMatch m = re.match(text);
  QDate date;
  QTime time(0, 0);
  if (m.hasMatch()) {
    const std::array<char, 3> order = DateOrder();
    int day = 0, month = 0, year = 0;
    // Captures 1 to 3 are mapped by the locale order. With {'d', 'M', 'y'}, "3/4/25" reads as 3
    // April 2025.
    for (int i = 0; i < 3; ++i) {
      const QString part = m.captured(i + 1);
      const int v = part.toInt();
      if (order[i] == 'd') day = v;
      else if (order[i] == 'M') month = v;
      else year = FullYear(v, static_cast<int>(part.size()));
    }
    // An impossible day or month gives an invalid QDate, which the check below turns into false.
    date = QDate(year, month, day);
    if (m.hasCaptured(4)) {
      int h = m.captured(4).toInt();
      const int mi = m.captured(5).toInt();
      const int s = m.hasCaptured(6) ? m.captured(6).toInt() : 0;
      if (m.hasCaptured(7)) {
        // With AM/PM the hour must be 1 to 12. Then 12 AM becomes 0, 12 PM stays 12 and 3 PM
        // becomes 15.
        if (h < 1 || h > 12) return false;
        const bool pm = m.captured(7).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        h = h % 12 + (pm ? 12 : 0);
      }
      time = QTime(h, mi, s);
    }
  } else {
    // A locale whose short date holds month names.
    date = QLocale().toDate(text.trimmed(), ShortDatePattern());
  }
  if (!date.isValid() || !time.isValid()) return false;
  value = DateTimeFromQt(QDateTime(date, time));
  // A text that converts to exactly 0 also returns false, which keeps 0 the one value that means
  // no date.
  return value != 0;
}

QStringList WithoutCommentLines(const QStringList& lines) {
  QStringList out;
  out.reserve(lines.size());
  for (const QString& line : lines)
    if (!line.startsWith(UtilityCommentMarker)) out.append(line);
  return out;
}

bool IsApplicationUserFile(const QString& path) {
  // The whole path needs at least 9 characters, so a bare "exe.usr" or ".exe.usr" does not count.
  if (path.size() >= 9 && path.endsWith(QLatin1String("exe.usr"), Qt::CaseInsensitive)) return true;
  // With neither delimiter, both searches give -1 and the whole path is the name.
  const QString name = path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
  return name.compare(QLatin1String("Corvalen40.usr"), Qt::CaseInsensitive) == 0;
}

TLogDateParser::TLogDateParser() {
  // The names come from one fixed year in the locale's "MMM" form, so each Parse compares words
  // without asking the locale again.
  for (int m = 1; m <= 12; ++m) FMonths[m - 1] = QLocale().toString(QDate(2005, m, 1), QStringLiteral("MMM"));
}

namespace {

// A whole number: an optional sign and decimal digits.
bool WholeNumber(QStringView word, int& value) {
  bool ok = false;
  value = word.toInt(&ok, 10);
  return ok;
}

}  // namespace

bool TLogDateParser::Parse(QStringView line, TDateTime& value) const {
  value = 0;
  // After "Date: ", commas are dropped (the text either side joins), and
  // colons, blanks and control characters separate words. A word is a view
  // of the line without the commas at its ends; only one with a comma
  // between other characters is copied without it.
  QStringView words[5];
  QString joined[5];
  int count = 0;
  // Scanning starts at index 6, past "Date: ", and stops once five words are held.
  for (qsizetype i = 6; i < line.size() && count < 5;) {
    while (i < line.size() && (line[i] == u',' || line[i] == u':' || line[i].unicode() <= 32)) ++i;
    const qsizetype start = i;
    bool comma = false;
    while (i < line.size() && line[i] != u':' && line[i].unicode() > 32) comma |= line[i++] == u',';
    // No characters left to read ends the scan.
    if (i == start) break;
    QStringView word = line.mid(start, i - start);
    while (comma && word.endsWith(u',')) word.chop(1);
    comma = comma && word.indexOf(u',') >= 0;
    if (comma) {
      // joined[count] owns the copied text for as long as words[count] views it. For example,
      // "1,000" is held as "1000".
      joined[count] = word.toString().remove(u',');
      word = joined[count];
    }
    // A word made only of commas ends up empty and takes no slot.
    if (!word.isEmpty()) words[count++] = word;
  }
  // Fewer than five words is not an error: the call returns true and value stays 0.
  if (count < 5) return true;
  int day = 0, year = 0, hour = 0, minute = 0;
  if (!WholeNumber(words[0], day) || !WholeNumber(words[2], year) || !WholeNumber(words[3], hour) ||
      !WholeNumber(words[4], minute))
    return false;
  int month = 1;
  for (int m = 0; m < 12; ++m)
    if (FMonths[m] == words[1]) {
      month = m + 1;
      break;
    }
  const QDate date(year, month, day);
  // The year is held to 1..9999 on top of QDate's own validity check.
  if (!date.isValid() || year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
  // As DateTimeFromQt, without a QDateTime: its time zone lookup would cost
  // more than the whole parse.
  value = DateToDateTime(date) + (hour * 3600000 + minute * 60000) / 86400000.0;
  return true;
}

bool ParseLogDate(const QString& line, TDateTime& value) { return TLogDateParser().Parse(line, value); }

bool SaveLines(const QString& path, const QStringList& lines, QString* error) {
  return TextCodec::WriteLines(path, lines, error);
}

}  // namespace Wardtool
