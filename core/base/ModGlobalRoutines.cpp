// The free helper routines shared by the whole planner program.
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ModDates.h"
#include "ModGlobal.h"

// Shared flag saved and restored by PushUpdating and PopUpdating, so nested pushes and pops give
// back each earlier value in turn.
bool Updating = false;
// Holds the value Updating had before each PushUpdating that has not yet been popped.
std::vector<bool> UpdatingStack;
int TwipsPerPixelX = 0;
int TwipsPerPixelY = 0;
int GridCellHeight = 0;
int GridCellWidth = 0;

// Must be paired with PopUpdating: after two pushes from false and one pop, Updating is still
// true, and only the second pop restores false.
void PushUpdating() {
  UpdatingStack.push_back(Updating);
  Updating = true;
}

// An unmatched pop does not fail: it just leaves the flag false, whatever it was before.
void PopUpdating() {
  if (UpdatingStack.empty()) {
    Updating = false;
    return;
  }
  Updating = UpdatingStack.back();
  UpdatingStack.pop_back();
}

// Appends at the end, so the new value's index is the old size.
void AddToArray(TArray& a, std::int32_t value) { a.push_back(value); }

// An index outside 0 to size minus 1 leaves the array unchanged; later items each move down one
// place.
void DeleteFromArray(TArray& a, int index) {
  if (index < 0 || index >= static_cast<int>(a.size())) return;
  a.erase(a.begin() + index);
}

// Index 0 has nothing above it, so it is ignored like an out-of-range index; in a three-item
// array, index 2 swaps with 1.
void MoveArrayItemUp(TArray& a, int index) {
  if (index < 1 || index >= static_cast<int>(a.size())) return;
  std::swap(a[index], a[index - 1]);
}

// Written as index + 1 >= size, so the last item and any index past it are ignored; index 0 in a
// two-item array swaps with 1.
void MoveArrayItemDown(TArray& a, int index) {
  if (index < 0 || index + 1 >= static_cast<int>(a.size())) return;
  std::swap(a[index], a[index + 1]);
}

// Empties the path and both titles.
void ClearRecentFile(TRecentFile& entry) {
  entry.FilePath.clear();
  entry.Title1.clear();
  entry.Title2.clear();
}

// Lowercases the whole text, then uppercases the first character and every character that follows
// a space, apostrophe or hyphen; "o'NEIL-smith jr" becomes "O'Neil-Smith Jr".
QString ProperCase(const QString& text) {
  QString result = text.toLower();
  bool upper = true;
  for (qsizetype i = 0; i < result.size(); ++i) {
    if (upper) result[i] = result[i].toUpper();
    const QChar c = result[i];
    // The test is made on the character just written, so a run of separators keeps the next letter
    // uppercase.
    upper = c == u' ' || c == u'\'' || c == u'-';
  }
  return result;
}

namespace {

// A number's text whose digits are all zero loses its minus sign.
QString WithoutSignOfZero(QString s) {
  // Drops the sign only when no digit from 1 to 9 follows it: "-0.00" becomes "0.00", while
  // "-0.01" keeps its sign.
  if (s.startsWith(u'-') && std::none_of(s.cbegin() + 1, s.cend(), [](QChar c) { return c.isDigit() && c != u'0'; }))
    s.remove(0, 1);
  return s;
}

}  // namespace

// Gives infinity and NaN as QString::number writes them; large values get an exponent form, and
// all others two fixed decimals. The result uses the default locale's decimal point and has no
// group separators.
QString FormatTwoDecimals(float value) {
  const double v = static_cast<double>(value);
  const QLocale locale;
  if (!std::isfinite(v)) return QString::number(v);
  // From ten million up, 12345678 comes out as "1.234568E+007": six mantissa decimals, and the
  // exponent padded to three digits after its sign.
  if (std::fabs(v) >= 1e7) {
    // Too many digits for seven significant ones: the exponent form.
    QString s = QString::number(v, 'E', 6);  // d.ddddddE+xx
    const qsizetype e = s.indexOf(u'E');
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    const QChar sign = exponent[0];
    exponent = exponent.mid(1).rightJustified(3, u'0');
    mantissa.replace(u'.', locale.decimalPoint());
    return mantissa + u'E' + sign + exponent;
  }
  // Round to seven significant digits first, then show two decimals.
  const double rounded = QString::number(v, 'g', 7).toDouble();
  QString s = QString::number(rounded, 'f', 2);
  // Tiny negatives such as -0.001 would print as "-0.00"; the sign is dropped so they read "0.00".
  s = WithoutSignOfZero(s);
  s.replace(u'.', locale.decimalPoint());
  return s;
}

// Any code unit from 128 up hands the whole text to QString::toCaseFolded. Pure ASCII with no
// capitals is returned as it is, without a copy. Otherwise only A to Z are lowered by adding 32,
// so "AbC" gives "abc".
QString CaseFolded(const QString& text) {
  const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype n = text.size();
  bool upper = false;
  for (qsizetype i = 0; i < n; ++i) {
    if (in[i] >= 128) return text.toCaseFolded();
    upper = upper || (in[i] >= u'A' && in[i] <= u'Z');
  }
  if (!upper) return text;
  QString out(n, Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0; i < n; ++i) o[i] = (in[i] >= u'A' && in[i] <= u'Z') ? static_cast<char16_t>(in[i] + 32) : in[i];
  return out;
}

// Replaces line feeds with character 11 and carriage returns with character 14, so line breaks no
// longer appear in the text. UnescapeLineBreaks reverses this.
QString EscapeLineBreaks(const QString& text) {
  QString s = text;
  s.replace(QChar(10), QChar(11));
  s.replace(QChar(13), QChar(14));
  return s;
}

// Any character 11 or 14 that was already in the text before escaping also comes back as a line
// break, so the round trip is exact only for texts without them.
QString UnescapeLineBreaks(const QString& text) {
  QString s = text;
  s.replace(QChar(11), QChar(10));
  s.replace(QChar(14), QChar(13));
  return s;
}

namespace {

// The separator of the user's short date format ("/" when it has none).
QChar DateSeparator() {
  // Takes the first character of the short date format that is neither a letter nor a quote;
  // "dd.MM.yyyy" gives '.'.
  const QString format = QLocale().dateFormat(QLocale::ShortFormat);
  for (const QChar c : format)
    if (!c.isLetter() && c != u'\'') return c;
  return u'/';
}

// A field of digits only, as a number; -1 otherwise.
int DigitsField(const QString& text, qsizetype from, qsizetype length) {
  // Gives -1 when the field runs past the end of the text or holds any character outside 0 to 9;
  // "0815" read from 0 with length 4 gives 815.
  if (from + length > text.size()) return -1;
  int value = 0;
  for (qsizetype i = from; i < from + length; ++i) {
    const QChar c = text[i];
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

}  // namespace

// An invalid date gives an empty string. With slashes, the order is day, month, year, joined by
// the locale's separator; without them, it is year, month, day run together. Day and month are
// padded to two digits and the year to four.
QString DateToFileText(bool withSlashes, TDateTime date) {
  const QDate d = DateTimeToDate(date);
  if (!d.isValid()) return QString();
  const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
  const QString year = QString::number(d.year()).rightJustified(4, u'0');
  if (withSlashes) {
    const QChar sep = DateSeparator();
    return two(d.day()) + sep + two(d.month()) + sep + year;
  }
  return year + two(d.month()) + two(d.day());
}

// Blank text, a field that is not all digits, an impossible date or a year below 1 each give 0.
// The slashed form reads fixed positions 0-1, 3-4 and 6-9 and never checks the two separator
// characters; the compact form reads 0-3, 4-5 and 6-7. Anything after the last field is ignored.
TDateTime FileTextToDate(const QString& text, bool withSlashes) {
  if (Trim(text).isEmpty()) return 0;
  int day, month, year;
  if (withSlashes) {
    day = DigitsField(text, 0, 2);
    month = DigitsField(text, 3, 2);
    year = DigitsField(text, 6, 4);
  } else {
    year = DigitsField(text, 0, 4);
    month = DigitsField(text, 4, 2);
    day = DigitsField(text, 6, 2);
  }
  if (day < 0 || month < 0 || year < 0) return 0;
  const QDate d(year, month, day);
  if (!d.isValid() || year < 1) return 0;
  return DateToDateTime(d);
}

namespace {

// A value with 0 or 2 decimals as a number pattern shows it: an exact tie
// rounds away from zero (0.125 -> "0.13", 0.5 -> "1"), as Qt's fixed-point
// conversion does, with "." as the decimal point. A value that rounds to
// zero has no sign: "-0.00" and "-0" never appear.
QString FixedText(double value, int decimals) {
  return WithoutSignOfZero(QString::number(value, 'f', decimals));
}

QString DaysText(double value) {
  QString s = FixedText(value, 2);
  s.replace(u'.', QLocale().decimalPoint());
  return s + QStringLiteral(" day") + (value == 1.0 ? QString() : QStringLiteral("s"));
}

// Rounds to a whole number; -0.4 gives "0", not "-0".
QString WholeText(double value) { return FixedText(value, 0); }

}  // namespace

// With asDays, the count is divided by shifts, which is taken as 1 when zero or negative: count 3
// with 2 shifts gives "1.50 days". Otherwise the plain count is shown.
QString FormatDayCount(int count, bool asDays, int shifts) {
  if (asDays) return DaysText(static_cast<double>(count) / (shifts > 0 ? shifts : 1));
  return QString::number(count);
}

// With asDays, the day value is shown with two decimals; otherwise shifts times days is rounded to
// a whole number, so 2 shifts and 1.5 days give "3".
QString FormatDayValue(bool asDays, int shifts, float days) {
  if (asDays) return DaysText(static_cast<double>(days));
  return WholeText(static_cast<double>(shifts) * static_cast<double>(days));
}

// Both dates count, and their order does not matter; the range type with no case here gives 1.
int PeriodsInDateRange(EnumPrintDateRangeType rangeType, TDateTime date1, TDateTime date2) {
  int first = DayOf(date1), last = DayOf(date2);
  if (first > last) std::swap(first, last);
  const int n = last - first + 1;
  switch (rangeType) {
    case conDRBYWEEKS:
      // Whole weeks rounded up: 8 days give 2 periods, 14 give 2.
      return n / 7 + (n % 7 != 0 ? 1 : 0);
    case conDRMONTH: {
      const QDate a = DateTimeToDate(first), b = DateTimeToDate(last);
      // A date that does not convert gives one period rather than a count built on invalid years
      // or months.
      if (!a.isValid() || !b.isValid()) return 1;
      // Counts every calendar month the range touches, ignoring the day, so a range from the last
      // day of one month to the first of the next gives 2.
      return (b.year() - a.year()) * 12 + b.month() - a.month() + 1;
    }
    case conDRYEAR: {
      const QDate a = DateTimeToDate(first), b = DateTimeToDate(last);
      if (!a.isValid() || !b.isValid()) return 1;
      return b.year() - a.year() + 1;
    }
    case conDRDAY:
      return n;
    default:
      return 1;
  }
}

// Windows and macOS are treated as case-insensitive and every other system as case-sensitive;
// PathToKey and KeyToPath both depend on this.
bool PathsAreCaseSensitive() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return false;
#else
  return true;
#endif
}

// Where paths ignore case, the key is lowercased; both kinds of slash become FieldDivider. So
// "C:\Plans/A" and "c:/plans\a" give the same key there.
QString PathToKey(const QString& path) {
  QString key = PathsAreCaseSensitive() ? path : path.toLower();
  key.replace(u'\\', FieldDivider);
  key.replace(u'/', FieldDivider);
  return key;
}

QString KeyToPath(const QString& key) {
  // The key is lowercased again where paths ignore case, so the original letter case of a path is
  // not brought back.
  QString path = PathsAreCaseSensitive() ? key : key.toLower();
#if defined(Q_OS_WIN)
  path.replace(FieldDivider, QStringLiteral("\\"));
#else
  path.replace(FieldDivider, QStringLiteral("/"));
#endif
  return path;
}

// Case-insensitive, A to Z give 0 to 25. Any other text, including an empty one or one of two
// characters, also gives 0, the same as "A".
int LetterIndex(const QString& text) {
  if (text.size() != 1) return 0;
  const QChar c = text[0].toUpper();
  if (c < u'A' || c > u'Z') return 0;
  return c.unicode() - u'A';
}
