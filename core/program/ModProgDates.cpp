// The date order of the user's locale and the date texts built from it.
#include <QLocale>

#include "ModDates.h"
#include "ModProg.h"

namespace {

// Old-notation tokens and their Qt spelling, longest first. "mm" and "m"
// right after an hour are minutes, as in the old notation.
struct TPatternToken {
  const char* Old;
  const char* Qt;
};
// At each position the tokens are tried in this order and matched ignoring letter case, so a
// longer token wins over its prefix: "mmmm" is tried before "mmm", "mm" and "m".
const TPatternToken PatternTokens[] = {
    {"am/pm", "AP"},  {"a/p", "A"},
    {"yyyy", "yyyy"}, {"yy", "yy"},   {"mmmm", "MMMM"}, {"mmm", "MMM"}, {"mm", "MM"}, {"m", "M"},
    {"dddd", "dddd"}, {"ddd", "ddd"}, {"dd", "dd"},     {"d", "d"},     {"hh", "hh"}, {"h", "h"},
    {"nn", "mm"},     {"n", "m"},     {"ss", "ss"},     {"s", "s"},
};

// The three orders of each date text: day-month-year, month-day-year,
// year-month-day.
const char* const ShortFormats[3] = {"d mmm yyyy", "mmm d, yyyy", "yyyy mmm d"};
const char* const MediumFormats[3] = {"ddd, d mmm yyyy", "ddd, mmm d, yyyy", "yyyy mmm d, ddd"};
const char* const LongFormats[3] = {"dddd, d mmmm yyyy", "dddd, mmmm d, yyyy", "yyyy mmmm d, dddd"};

// A date that does not convert to a valid QDate gives an empty text. Otherwise the old pattern is
// translated on each call and formatted in the default locale.
QString Format(TDateTime date, const char* oldPattern) {
  const QDate d = DateTimeToDate(date);
  if (!d.isValid()) return QString();
  return QLocale().toString(d, QtDatePattern(QString::fromLatin1(oldPattern)));
}

// Any order outside 0..2 falls back to day-month-year, so a stray DateOrder cannot index past the
// three-entry format tables.
int OrderIndex(int order) { return order < 0 || order > 2 ? 0 : order; }

}  // namespace

QString QtDatePattern(const QString& oldPattern) {
  QString out;
  QString literal;  // pending text that Qt must not read as a pattern
  // Literal text is copied bare only when it has no letters and no quotes. Otherwise it is wrapped
  // in single quotes with inner quotes doubled, so that Qt prints a word such as "Week" as text
  // instead of reading its letters as pattern characters.
  const auto flush = [&] {
    if (literal.isEmpty()) return;
    bool plain = true;
    for (const QChar c : literal)
      if (c.isLetter() || c == u'\'') plain = false;
    if (plain) {
      out += literal;
    } else {
      QString quoted = literal;
      quoted.replace(QLatin1Char('\''), QLatin1String("''"));
      out += QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    literal.clear();
  };
  bool afterHour = false;
  qsizetype i = 0;
  while (i < oldPattern.size()) {
    const QStringView rest = QStringView(oldPattern).mid(i);
    const TPatternToken* match = nullptr;
    for (const auto& t : PatternTokens)
      if (rest.startsWith(QLatin1String(t.Old), Qt::CaseInsensitive)) {
        match = &t;
        break;
      }
    if (!match) {
      literal += oldPattern[i++];
      continue;
    }
    flush();
    const QLatin1String old(match->Old);
    QString qt = QString::fromLatin1(match->Qt);
    // After an hour token, m and mm stay lower case, which are Qt's minutes: "hh:mm" stays "hh:mm"
    // rather than becoming "hh:MM". Literals such as the colon leave afterHour alone; only the
    // next matched token resets it.
    if (afterHour && (old == QLatin1String("mm") || old == QLatin1String("m"))) qt = old;  // minutes
    out += qt;
    afterHour = old.front() == 'h';
    i += old.size();
  }
  flush();
  return out;
}

int TProg::DateOrderOf(const QString& text) {
  // A "98" missing or found within the first three characters means the year leads. Otherwise the
  // positions of the first '2' and '3' decide. When only one of the two appears, a '2' gives 0 and
  // no '2' gives 1; for example, "2 March 1998" has no '3' and gives 0.
  const qsizetype p98 = text.indexOf(QLatin1String("98"));
  if (p98 < 0 || p98 <= 2) return 2;  // positions 1..3: a leading year
  const qsizetype p2 = text.indexOf(QLatin1Char('2'));
  const qsizetype p3 = text.indexOf(QLatin1Char('3'));
  if (p2 >= 0 && p3 >= 0) return p3 > p2 ? 0 : 1;
  return p2 >= 0 ? 0 : 1;
}

void TProg::SetUpDateOrder() {
  const QLocale locale;
  // The order is read from the locale's long format of a fixed date, and it holds for every later
  // format call until this runs again.
  DateOrder = DateOrderOf(locale.toString(QDate(1998, 3, 2), QLocale::LongFormat));
}

QString TProg::FormatDateShort(TDateTime date) const { return Format(date, ShortFormats[OrderIndex(DateOrder)]); }

QString TProg::FormatDateMedium(TDateTime date) const { return Format(date, MediumFormats[OrderIndex(DateOrder)]); }

QString TProg::FormatDateLong(TDateTime date) const { return Format(date, LongFormats[OrderIndex(DateOrder)]); }

QString TProg::FormatDateOrWeek(TDateTime date) const {
  // Falls back to the short date when there are no settings, as with the default constructor, or
  // when the settings have week numbers off.
  if (!m_settings || !m_settings->GetShowWeekNo()) return FormatDateShort(date);
  const QDate d = DateTimeToDate(date);
  if (!d.isValid()) return QString();
  int year = 0;
  // weekNumber gives the ISO week and sets year to that week's own year, so early January can show
  // as week 52 or 53 of the year before.
  const int week = d.weekNumber(&year);
  return QString::number(year) + QStringLiteral("/Week ") + QString::number(week);
}
