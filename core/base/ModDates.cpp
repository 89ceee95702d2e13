/*
 * Converts between day numbers and Qt dates through Julian day numbers offset by
 * conDateBaseJulianDay, with 0 and out-of-range values giving null dates and back, and trims
 * blanks and control characters from texts.
 */
#include "ModDates.h"

#include <cmath>

#include "Clock.h"

QDate DateTimeToDate(TDateTime value) {
  if (value == 0 || !std::isfinite(value) || std::fabs(value) > 3.0e6) return QDate();
  // trunc drops the time toward zero, so 0.5 and 1.75 give days 0 and 1.
  return QDate::fromJulianDay(conDateBaseJulianDay + static_cast<qint64>(std::trunc(value)));
}

TDateTime DateToDateTime(const QDate& date) {
  if (!date.isValid()) return 0;
  return static_cast<TDateTime>(date.toJulianDay() - conDateBaseJulianDay);
}

TDateTime DateTimeFromQt(const QDateTime& value) {
  if (!value.isValid()) return 0;
  const QTime t = value.time();
  return DateToDateTime(value.date()) + t.msecsSinceStartOfDay() / 86400000.0;
}

QDateTime DateTimeToQt(TDateTime value) {
  const QDate d = DateTimeToDate(value);
  if (!d.isValid()) return QDateTime();
  const double frac = std::fabs(value - std::trunc(value));
  // The modulo turns a fraction within half a millisecond of a whole day into midnight; 86400000
  // would be no valid time.
  return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::llround(frac * 86400000.0)) % 86400000));
}

TDateTime Today() { return DateToDateTime(Clock::Today()); }

TDateTime Now() { return DateTimeFromQt(Clock::Now()); }

QStringView TrimmedView(QStringView text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b].unicode() <= 32) ++b;
  while (e > b && text[e - 1].unicode() <= 32) --e;
  return text.mid(b, e - b);
}

QString Trim(const QString& text) {
  const QStringView trimmed = TrimmedView(text);
  // An untrimmed text is shared, not copied.
  return trimmed.size() == text.size() ? text : trimmed.toString();
}
