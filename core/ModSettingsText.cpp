/*
 * Text forms of settings values: field lists joined with the field divider, dates as eight digits
 * (year, month, day) and back, numbers taking either decimal sign, and settings keys folded to one
 * spelling. FoldKey maps a known key in any letter case, or a numbered RecentFile or Rem key, to
 * one stored spelling, so a key written in another case reaches the same entry. Malformed or
 * impossible dates read back as 0, the no-date value.
 */
#include "ModSettingsText.h"

#include <QDate>
#include <QHash>

#include "IniFile.h"
#include "ModDates.h"

namespace SettingsText {

QStringList Split(const QString& text) {
  // An empty text gives no fields; split alone would give one empty field.
  if (text.isEmpty()) return {};
  return text.split(FieldDivider);
}

QString Join(const QStringList& items) { return items.join(FieldDivider); }

QString DateToFileText(TDateTime date) {
  const QDate d = DateTimeToDate(date);
  // A day number that DateTimeToDate rejects, 0 among them, is written as an empty text, which
  // FileTextToDate reads back as 0.
  if (!d.isValid()) return QString();
  // Each part is zero-padded to its width: month 3 becomes "03", so the text always has eight
  // digits.
  return QStringLiteral("%1%2%3")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'))
      .arg(d.day(), 2, 10, QLatin1Char('0'));
}

namespace {
// A field of digits only (a sign or blank makes it malformed).
int Field(const QString& text, int from, int length, bool* ok) {
  const QString part = text.mid(from, length);
  // A text too short for the field gives a shorter part, so a truncated date fails instead of
  // reading fewer digits.
  if (part.size() != length) {
    *ok = false;
    return 0;
  }
  // Each character is checked because toInt alone would take a leading sign.
  for (const QChar c : part)
    if (c < u'0' || c > u'9') {
      *ok = false;
      return 0;
    }
  return part.toInt();
}
}  // namespace

TDateTime FileTextToDate(const QString& text) {
  // Only the emptiness test uses the trimmed text; a leading blank still makes the first field
  // fail, and characters after the eighth are ignored.
  if (Trim(text).isEmpty()) return 0;
  bool ok = true;
  const int year = Field(text, 0, 4, &ok);
  const int month = Field(text, 4, 2, &ok);
  const int day = Field(text, 6, 2, &ok);
  // Once any field fails, ok stays false; well-formed digits with month 13 also give 0.
  if (!ok || !QDate::isValid(year, month, day)) return 0;
  return DateToDateTime(QDate(year, month, day));
}

double ParseFloat(const QString& text, bool* ok) {
  QString t = Trim(text);
  // A comma counts as the decimal point, so "2,5" and "2.5" both give 2.5.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble(ok);
}

namespace {
const QHash<QString, QString>& KnownKeys() {
  // Built once on first use: each known key in lower case maps to its stored spelling.
  static const QHash<QString, QString> keys = [] {
    const char* const names[] = {
        // Defaults
        "AutoSave", "DefaultFile", "FileDivider", "LastManualBackupPath", "OverwriteWarning", "RunFromSysTray",
        "ShowDayHeadings", "ShowEmptyCellTooltip", "ShowWeekNo", "StartScale", "ToolbarStyle", "UndoMax",
        "UseNewKeyboardShortcuts", "WindowMain", "WindowToolbarPlanner", "WindowToolbarEdit", "WindowToolbarBasic",
        "WindowToolbarView",
        // Printing
        "FontBold", "FontItalic", "FontName", "FontSize", "NumberOfLines", "NumberOfWeeks", "PrintCopies",
        "PrintInColour", "PrintOrientation", "PrintStyle", "QuickPrint",
        // Colours
        "HorizontalColour", "VerticalColour", "NamesBackColour", "NamesForeColour", "NamesHighlightColour",
        "SelectionColour",
        // Reminders and updates
        "ReminderShowOld", "LastUpdate", "UpdateNumber", "UpdatedPlannerToOpen", "UpdatedVersion",
        // A planner's own section
        "Default", "ColumnWidth", "QuickPrintReport"};
    QHash<QString, QString> h;
    for (const char* n : names) h.insert(QString::fromLatin1(n).toLower(), QString::fromLatin1(n));
    return h;
  }();
  return keys;
}

bool AllDigits(QStringView text) {
  // Empty counts as not digits, so a bare "RecentFile" or "Rem" is not respelled.
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}
}  // namespace

QString FoldKey(const QString& key) {
  QString k = key;
  // Both path separators become the field divider before lookup, so a key holding a path matches
  // whichever separator it was written with.
  k.replace(QLatin1Char('/'), FieldDivider).replace(QLatin1Char('\\'), FieldDivider);
  const QString lower = k.toLower();
  const auto it = KnownKeys().find(lower);
  if (it != KnownKeys().end()) return *it;
  // "recentfile" has 10 characters: "RECENTFILE12" gives "RecentFile12", while "recentfileX" keeps
  // its own case.
  if (lower.startsWith(QLatin1String("recentfile")) && AllDigits(QStringView(k).mid(10)))
    return QStringLiteral("RecentFile") + k.mid(10);
  if (lower.startsWith(QLatin1String("rem")) && AllDigits(QStringView(k).mid(3))) return QStringLiteral("Rem") + k.mid(3);
  // An unknown key keeps its letter case; only its separators are replaced.
  return k;
}

bool IniFileHasSection(const QString& path, const QString& section) {
  IniFile ini;
  // A file that fails to load counts as having no such section.
  if (ini.Load(path) != TextCodec::ReadResult::Ok) return false;
  return ini.SectionExists(section);
}

}  // namespace SettingsText
