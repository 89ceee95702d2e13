/*
 * Provides the text forms shared by the settings code: lists split and joined at FieldDivider,
 * decimal numbers that accept either separator, one spelling for the program's key names whatever
 * their letter case, and a check that an ini file holds a section. FoldKey looks keys up in a
 * table built once, on first use.
 */
#include "ModSettingsText.h"

#include <QHash>

#include "IniFile.h"
#include "ModDates.h"

namespace SettingsText {

QStringList Split(const QString& text) {
  // An empty text gives an empty list; QString::split would give one empty item instead.
  if (text.isEmpty()) return {};
  return text.split(FieldDivider);
}

QString Join(const QStringList& items) { return items.join(FieldDivider); }

double ParseFloat(const QString& text, bool* ok) {
  QString t = Trim(text);
  // A comma is turned into a point before parsing, so " 1,5 " reads as 1.5.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble(ok);
}

namespace {
const QHash<QString, QString>& KnownKeys() {
  // The table is built once, on first use, and maps each lower-case key to its own spelling, so
  // "autosave" gives "AutoSave".
  static const QHash<QString, QString> keys = [] {
    const char* const names[] = {
        // Defaults
        "AutoSave", "DefaultFile", "FileDivider", "LastManualBackupPath", "OverwriteWarning", "RunFromSysTray",
        "ShowDayHeadings", "ShowEmptyCellTooltip", "ShowWeekNo", "StartScale", "ToolbarStyle", "UndoMax",
        "UndoMemoryKB", "UseNewKeyboardShortcuts", "WindowMain", "WindowToolbarPlanner", "WindowToolbarEdit",
        "WindowToolbarBasic", "WindowToolbarView",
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
  // An empty tail does not count as digits, so a bare "recentfile" or "rem" falls through and is
  // returned as it came.
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}
}  // namespace

QString FoldKey(const QString& key) {
  QString k = key;
  k.replace(QLatin1Char('/'), FieldDivider).replace(QLatin1Char('\\'), FieldDivider);
  const QString lower = k.toLower();
  const auto it = KnownKeys().find(lower);
  if (it != KnownKeys().end()) return *it;
  // The digits are kept as they were given: "RECENTFILE07" becomes "RecentFile07", and "rem12"
  // becomes "Rem12".
  if (lower.startsWith(QLatin1String("recentfile")) && AllDigits(QStringView(k).mid(10)))
    return QStringLiteral("RecentFile") + k.mid(10);
  if (lower.startsWith(QLatin1String("rem")) && AllDigits(QStringView(k).mid(3))) return QStringLiteral("Rem") + k.mid(3);
  return k;
}

bool IniFileHasSection(const QString& path, const QString& section) {
  IniFile ini;
  // Any result other than Ok, including a file that was only partly read, counts as not having the
  // section.
  if (ini.Load(path) != TextCodec::ReadResult::Ok) return false;
  return ini.SectionExists(section);
}

}  // namespace SettingsText
