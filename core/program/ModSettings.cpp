/*
 * Keeps the planner program's per-user settings in a QSettings store and turns each one into a
 * typed value with its own default and range. Every read and write builds its store path through
 * Path, and every typed write ends in WriteString, which skips text the store already holds. The
 * constructor runs first: on a first run it imports the old ini file or writes first-run values,
 * and it turns a pending update marker into a last-update date. Getters screen stored text on
 * every read, so a bad value never reaches a caller, while setters write what they are given.
 */
#include "ModSettings.h"

#include <QSettings>

#include "ModDates.h"
#include "ModSettingsText.h"

// Null until the start-up routine creates the settings object.
TKVIniFile* KVIni = nullptr;

// These two names select the store; changing either opens a new, empty store, which the
// constructor then treats as a first run.
const char* const TKVIniFile::Organisation = "Brenlock";
const char* const TKVIniFile::Application = "Corvalen4";

namespace {
const QString conDefaults = QStringLiteral("Defaults");
const QString conPrinting = QStringLiteral("Printing");
const QString conColours = QStringLiteral("Colours");
const QString conVersion4Colours = QStringLiteral("Version4Colours");
const QString conReminders = QStringLiteral("Reminders");
const QString conUpdates = QStringLiteral("Updates");

// The low bound is tested first, so Clamp(150, 0, 100) gives 100 and Clamp(-3, 0, 100) gives 0.
int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
}  // namespace

TColor ColorToTColor(const QColor& colour) {
  // Alpha is dropped; QColor(255, 255, 192) packs to 0xC0FFFF, with red in the low byte.
  return static_cast<TColor>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

// Bits above the third byte are ignored, so only the 24 colour bits matter.
QColor TColorToColor(TColor value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

TKVIniFile::TKVIniFile(const QString& oldIniFile)
    : m_store(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                          QString::fromLatin1(Organisation), QString::fromLatin1(Application))) {
  // Only the user's own store counts: no organisation-wide or system files.
  m_store->setFallbacksEnabled(false);
  // A first run is recognised by the missing "Defaults" section; when the import is skipped or
  // fails, the first-run values are written, and they create that section so the next start is not
  // a first run.
  if (!SectionExists(conDefaults)) {
    bool imported = false;
    if (!oldIniFile.isEmpty() && SettingsText::IniFileHasSection(oldIniFile, conDefaults))
      imported = ImportIniFileOK(oldIniFile);
    if (!imported) CreateDefaults();
  }
  // A non-empty "UpdatedVersion" marks a finished update: the current time becomes the last
  // update, and the marker is removed so that this happens only once.
  if (!ReadString(conUpdates, QStringLiteral("UpdatedVersion"), QString()).isEmpty()) {
    WriteDate(conUpdates, QStringLiteral("LastUpdate"), Now());
    DeleteKey(conUpdates, QStringLiteral("UpdatedVersion"));
  }
}

// Syncing here makes pending writes reach the store before the object goes away.
TKVIniFile::~TKVIniFile() { m_store->sync(); }

QString TKVIniFile::OldIniFilePath() {
#ifdef Q_OS_WIN
  // An unset or empty WINDIR gives the empty path, which the constructor takes as no old file.
  const QString folder = qEnvironmentVariable("WINDIR");
  if (!folder.isEmpty()) return folder + QStringLiteral("\\corvbase.ini");
#endif
  return QString();
}

// --- Primitives --------------------------------------------------------------

QString TKVIniFile::Path(const QString& section, const QString& key) const {
  // The slash is QSettings' group separator, so each section becomes a group holding its keys.
  return FoldSection(section) + QLatin1Char('/') + SettingsText::FoldKey(key);
}

QString TKVIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const QVariant v = m_store->value(Path(section, key));
  // A missing key gives def; a key present with empty text gives the empty string, not def.
  if (!v.isValid()) return def;
  // A value edited by hand with commas in it comes back as a list.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
  return v.toString();
}

int TKVIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  // The existence check comes first so that def, not a parse of empty text, answers a missing key;
  // the text is trimmed, so " 12 " reads 12 while "12a" gives def.
  if (!ValueExists(section, key)) return def;
  bool ok = false;
  const int value = Trim(ReadString(section, key, QString())).toInt(&ok);
  return ok ? value : def;
}

double TKVIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
  if (!ValueExists(section, key)) return def;
  bool ok = false;
  const double value = SettingsText::ParseFloat(ReadString(section, key, QString()), &ok);
  return ok ? value : def;
}

// Only the exact text "True" is true: a present "true" or "1" reads false, not def.
bool TKVIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  if (!ValueExists(section, key)) return def;
  return ReadString(section, key, QString()) == QLatin1String("True");
}

TDateTime TKVIniFile::ReadDate(const QString& section, const QString& key, TDateTime def) const {
  if (!ValueExists(section, key)) return def;
  // A present key is always parsed by FileTextToDate; def answers only a missing key.
  return FileTextToDate(ReadString(section, key, QString()), false);
}

void TKVIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  // A value the store holds already is not written again: the program
  // writes back many settings unchanged (at every start among others), and
  // any write makes Qt rewrite the whole store when the event loop next runs,
  // which delayed the first paint of the window by milliseconds.
  const QString path = Path(section, key);
  const QVariant stored = m_store->value(path);
  // The comparison holds only for a value stored as a string; one that comes back as a list or
  // another type is always rewritten.
  if (stored.typeId() == QMetaType::QString && stored.toString() == value) return;
  m_store->setValue(path, value);
}

void TKVIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TKVIniFile::WriteFloat(const QString& section, const QString& key, double value) {
  // Fifteen significant digits: 10.5 is written as "10.5", and a value such as 1e20 in exponent
  // form.
  WriteString(section, key, QString::number(value, 'g', 15));
}

void TKVIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  // These exact spellings are the ones ReadBool and the other getters compare against.
  WriteString(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TKVIniFile::WriteDate(const QString& section, const QString& key, TDateTime value) {
  // The same false flag is passed to FileTextToDate in ReadDate, so a written date reads back in
  // the same form.
  WriteString(section, key, DateToFileText(false, value));
}

void TKVIniFile::DeleteKey(const QString& section, const QString& key) {
  const QString path = Path(section, key);
  if (m_store->contains(path)) m_store->remove(path);
}

bool TKVIniFile::ValueExists(const QString& section, const QString& key) const {
  return m_store->contains(Path(section, key));
}

bool TKVIniFile::SectionExists(const QString& section) const {
  // The folded name is compared exactly against the groups as stored.
  return m_store->childGroups().contains(FoldSection(section));
}

// The names come back as stored, not unfolded: a planner section keeps the divider in place of its
// separators.
QStringList TKVIniFile::ReadSections() const { return m_store->childGroups(); }

QStringList TKVIniFile::ReadSection(const QString& section) const {
  // endGroup must follow before any other call, or later paths would resolve inside this group.
  m_store->beginGroup(FoldSection(section));
  const QStringList keys = m_store->childKeys();
  m_store->endGroup();
  return keys;
}

// Removing the group path removes every key in the section.
void TKVIniFile::EraseSection(const QString& section) { m_store->remove(FoldSection(section)); }

void TKVIniFile::UpdateFile() { m_store->sync(); }

// --- Whole store -------------------------------------------------------------

void TKVIniFile::ClearRegistry() {
  // The sync makes the clearing take effect at once; with no "Defaults" section left, the next
  // construction treats the store as a first run.
  m_store->clear();
  m_store->sync();
}

void TKVIniFile::CreateDefaults() {
  WriteString(conDefaults, QStringLiteral("DefaultFile"), QStringLiteral("Welcome"));
  WriteString(conDefaults, QStringLiteral("UseNewKeyboardShortcuts"), QStringLiteral("True"));
  // Stored as text and screened on read: GetPrintNumberOfLines clamps this "30" to 20.
  WriteString(conPrinting, QStringLiteral("NumberOfLines"), QStringLiteral("30"));
  WriteString(conPrinting, QStringLiteral("NumberOfWeeks"), QStringLiteral("4"));
  WriteString(conPrinting, QStringLiteral("FontName"), QStringLiteral("Arial"));
  WriteString(conPrinting, QStringLiteral("FontSize"), QStringLiteral("10"));
  WriteString(conPrinting, QStringLiteral("FontBold"), QStringLiteral("False"));
  WriteString(conPrinting, QStringLiteral("FontItalic"), QStringLiteral("False"));
  WriteString(conPrinting, QStringLiteral("QuickPrint"), QStringLiteral("Off"));
  WriteString(conPrinting, QStringLiteral("PrintCopies"), QStringLiteral("1"));
  WriteString(conPrinting, QStringLiteral("PrintInColour"), QStringLiteral("True"));
  WriteString(conPrinting, QStringLiteral("PrintStyle"), QStringLiteral("0"));
  UpdateFile();
}

// --- "Defaults" --------------------------------------------------------------

int TKVIniFile::GetAutoSave() const {
  const int value = ReadInteger(conDefaults, QStringLiteral("AutoSave"), 0);
  // Anything outside 0..4 reads as 0; a stored 7 gives 0, as does a missing key.
  return value < 0 || value > 4 ? 0 : value;
}
void TKVIniFile::SetAutoSave(int value) { WriteInteger(conDefaults, QStringLiteral("AutoSave"), value); }

QString TKVIniFile::GetDefaultFile() const {
  // Trimmed, so surrounding blanks in the stored name are dropped.
  return Trim(ReadString(conDefaults, QStringLiteral("DefaultFile"), QString()));
}
void TKVIniFile::SetDefaultFile(const QString& value) { WriteString(conDefaults, QStringLiteral("DefaultFile"), value); }

QString TKVIniFile::GetFileDivider() const {
  const QString def{QChar(conDefaultDivider)};
  const QString value = ReadString(conDefaults, QStringLiteral("FileDivider"), def);
  // The divider is one character that the files can be worked with; anything
  // else would split every line wrongly, or save planners that do not read back.
  return IsUsableFieldDivider(value) ? value : def;
}
// Written unchecked; GetFileDivider replaces an unusable value with the default on every read.
void TKVIniFile::SetFileDivider(const QString& value) { WriteString(conDefaults, QStringLiteral("FileDivider"), value); }

QString TKVIniFile::GetLastManualBackupPath() const {
  return ReadString(conDefaults, QStringLiteral("LastManualBackupPath"), QString());
}
void TKVIniFile::SetLastManualBackupPath(const QString& value) {
  WriteString(conDefaults, QStringLiteral("LastManualBackupPath"), value);
}

bool TKVIniFile::GetOverwriteWarning() const { return ReadBool(conDefaults, QStringLiteral("OverwriteWarning"), false); }
void TKVIniFile::SetOverwriteWarning(bool value) { WriteBool(conDefaults, QStringLiteral("OverwriteWarning"), value); }

bool TKVIniFile::GetRunFromSysTray() const {
  const QString key = QStringLiteral("RunFromSysTray");
  // Without its own key the value comes from the first field of the "WindowMain" record, true when
  // that field is "3"; once SetRunFromSysTray has written the key, "WindowMain" is no longer
  // consulted.
  if (!ValueExists(conDefaults, key)) {
    const QStringList items = SettingsText::Split(ReadString(conDefaults, QStringLiteral("WindowMain"), QString()));
    return Trim(items.value(0)) == QLatin1String("3");
  }
  return Trim(ReadString(conDefaults, key, QString())) == QLatin1String("True");
}
void TKVIniFile::SetRunFromSysTray(bool value) { WriteBool(conDefaults, QStringLiteral("RunFromSysTray"), value); }

int TKVIniFile::GetShowDayHeadings() const {
  // "Number" gives 1 and "Letter" gives 2; empty, missing or any other text gives 0.
  const QString value = Trim(ReadString(conDefaults, QStringLiteral("ShowDayHeadings"), QString()));
  if (value == QLatin1String("Number")) return 1;
  if (value == QLatin1String("Letter")) return 2;
  return 0;
}
void TKVIniFile::SetShowDayHeadings(int value) {
  WriteString(conDefaults, QStringLiteral("ShowDayHeadings"),
              value == 1 ? QStringLiteral("Number") : (value == 2 ? QStringLiteral("Letter") : QString()));
}

bool TKVIniFile::GetShowEmptyCellTooltip() const {
  return ReadBool(conDefaults, QStringLiteral("ShowEmptyCellTooltip"), false);
}

bool TKVIniFile::GetShowWeekNo() const {
  // Unlike ReadBool, the comparison ignores letter case, so "TRUE" reads true; a missing key reads
  // false.
  return ReadString(conDefaults, QStringLiteral("ShowWeekNo"), QString()).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
void TKVIniFile::SetShowWeekNo(bool value) { WriteBool(conDefaults, QStringLiteral("ShowWeekNo"), value); }

int TKVIniFile::GetStartScale() const {
  const int value = ReadInteger(conDefaults, QStringLiteral("StartScale"), 100);
  // Out of range resets to 100 rather than to the nearer bound: 60 gives 100, not 70.
  return value < 70 || value > 150 ? 100 : value;
}
void TKVIniFile::SetStartScale(int value) { WriteInteger(conDefaults, QStringLiteral("StartScale"), value); }

int TKVIniFile::GetToolbarStyle() const {
  // Only a stored 1 stays 1; every other value, including a missing key, gives 2.
  return ReadInteger(conDefaults, QStringLiteral("ToolbarStyle"), 2) == 1 ? 1 : 2;
}
// Values above 1 are written as 2, everything else, including 0 and negatives, as 1.
void TKVIniFile::SetToolbarStyle(int value) { WriteInteger(conDefaults, QStringLiteral("ToolbarStyle"), value > 1 ? 2 : 1); }

// Bounded to 0..100; a stored 250 reads as 100.
int TKVIniFile::GetUndoMax() const { return Clamp(ReadInteger(conDefaults, QStringLiteral("UndoMax"), 10), 0, 100); }
void TKVIniFile::SetUndoMax(int value) { WriteInteger(conDefaults, QStringLiteral("UndoMax"), value); }

// Bounded to 1..16777216 kilobytes; the default of 262144 kilobytes is 256 MB.
int TKVIniFile::GetUndoMemoryKB() const {
  // The default keeps the five newest levels that each change every cell of
  // a planner of a thousand people, two periods a day over three years
  // (about 48 MB each), or more than fifty whole copies of it.
  return Clamp(ReadInteger(conDefaults, QStringLiteral("UndoMemoryKB"), conDefaultUndoMemoryKB), 1, 16777216);
}
void TKVIniFile::SetUndoMemoryKB(int value) { WriteInteger(conDefaults, QStringLiteral("UndoMemoryKB"), value); }

bool TKVIniFile::GetUseNewKeyboardShortcuts() const {
  // The default of false answers only a missing key; CreateDefaults writes "True", so a store made
  // on a first run reads true.
  return ReadBool(conDefaults, QStringLiteral("UseNewKeyboardShortcuts"), false);
}
void TKVIniFile::SetUseNewKeyboardShortcuts(bool value) {
  WriteBool(conDefaults, QStringLiteral("UseNewKeyboardShortcuts"), value);
}

// --- "Printing" --------------------------------------------------------------

bool TKVIniFile::GetPrintFontBold() const { return ReadBool(conPrinting, QStringLiteral("FontBold"), false); }
void TKVIniFile::SetPrintFontBold(bool value) { WriteBool(conPrinting, QStringLiteral("FontBold"), value); }

bool TKVIniFile::GetPrintFontItalic() const { return ReadBool(conPrinting, QStringLiteral("FontItalic"), false); }
void TKVIniFile::SetPrintFontItalic(bool value) { WriteBool(conPrinting, QStringLiteral("FontItalic"), value); }

QString TKVIniFile::GetPrintFontName() const {
  // "Arial" answers only a missing key; an empty stored name comes back empty.
  return ReadString(conPrinting, QStringLiteral("FontName"), QStringLiteral("Arial"));
}
void TKVIniFile::SetPrintFontName(const QString& value) { WriteString(conPrinting, QStringLiteral("FontName"), value); }

double TKVIniFile::GetPrintFontSize() const {
  const double value = ReadFloat(conPrinting, QStringLiteral("FontSize"), 10);
  // Bounded to 5..72 points; a stored 100 reads as 72 and a malformed value as 10.
  return value < 5 ? 5 : (value > 72 ? 72 : value);
}
void TKVIniFile::SetPrintFontSize(double value) { WriteFloat(conPrinting, QStringLiteral("FontSize"), value); }

int TKVIniFile::GetPrintNumberOfLines() const {
  int value = ReadInteger(conPrinting, QStringLiteral("NumberOfLines"), 8);
  // Zero or negative first becomes 8, then the clamp applies: 0 gives 8, 2 gives 3, 30 gives 20.
  if (value <= 0) value = 8;
  return Clamp(value, 3, 20);
}
void TKVIniFile::SetPrintNumberOfLines(int value) { WriteInteger(conPrinting, QStringLiteral("NumberOfLines"), value); }

int TKVIniFile::GetPrintNumberOfWeeks() const {
  const int value = ReadInteger(conPrinting, QStringLiteral("NumberOfWeeks"), 4);
  // Zero or negative gives 4, and anything above 8 gives 8, so the result is always 1..8.
  if (value <= 0) return 4;
  return value > 8 ? 8 : value;
}
void TKVIniFile::SetPrintNumberOfWeeks(int value) { WriteInteger(conPrinting, QStringLiteral("NumberOfWeeks"), value); }

int TKVIniFile::GetPrintCopies() const {
  const int value = ReadInteger(conPrinting, QStringLiteral("PrintCopies"), 1);
  // Below 1 gives 1; there is no upper bound.
  return value < 1 ? 1 : value;
}
void TKVIniFile::SetPrintCopies(int value) { WriteInteger(conPrinting, QStringLiteral("PrintCopies"), value); }

bool TKVIniFile::GetPrintInColour() const { return ReadBool(conPrinting, QStringLiteral("PrintInColour"), true); }
void TKVIniFile::SetPrintInColour(bool value) { WriteBool(conPrinting, QStringLiteral("PrintInColour"), value); }

int TKVIniFile::GetPrintOrientation() const {
  const QString value = Trim(ReadString(conPrinting, QStringLiteral("PrintOrientation"), QString()));
  // "portrait" in any letter case or "1" gives 1; anything else, including a missing key, gives 2.
  return value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1") ? 1 : 2;
}
void TKVIniFile::SetPrintOrientation(int value) { WriteInteger(conPrinting, QStringLiteral("PrintOrientation"), value); }

int TKVIniFile::GetPrintStyle() const {
  const int value = ReadInteger(conPrinting, QStringLiteral("PrintStyle"), 0);
  // Negative values and a missing key give 0; there is no upper bound.
  return value > 0 ? value : 0;
}
void TKVIniFile::SetPrintStyle(int value) { WriteInteger(conPrinting, QStringLiteral("PrintStyle"), value); }

bool TKVIniFile::GetQuickPrint() const {
  const QString value = Trim(ReadString(conPrinting, QStringLiteral("QuickPrint"), QString()));
  // Missing or empty text reads as on; otherwise only the exact "On" is on, so the "Off" written
  // by CreateDefaults reads off.
  return value.isEmpty() || value == QLatin1String("On");
}
void TKVIniFile::SetQuickPrint(bool value) {
  WriteString(conPrinting, QStringLiteral("QuickPrint"), value ? QStringLiteral("On") : QStringLiteral("Off"));
}

// --- Colours -----------------------------------------------------------------

namespace {
// A stored colour number: 0 or below the default, 1..14 a palette entry,
// anything above the number itself.
TColor PaletteOrNumber(int value, TColor def) {
  // Example: 0 gives def, 3 gives ColourPalette[3] as a colour number, and 255 is taken as the
  // number 255 itself.
  if (value <= 0) return def;
  if (value <= 14) return ColorToTColor(ColourPalette[value]);
  return value;
}
}  // namespace

// The current value when set; otherwise the older section's number.
TColor TKVIniFile::ReadOldColour(const QString& key, TColor def) const {
  // The "Version4Colours" text is taken as a colour number as it stands, with no palette step;
  // only when it is empty or not a number does the "Colours" value apply, and there 1..14 are
  // palette entries.
  const QString stored = ReadString(conVersion4Colours, key, QString());
  if (!stored.isEmpty()) {
    bool ok = false;
    const int value = Trim(stored).toInt(&ok);
    if (ok) return value;
  }
  return PaletteOrNumber(ReadInteger(conColours, key, 0), def);
}

TColor TKVIniFile::ReadNewColour(const QString& key, TColor def) const {
  // Here the palette step applies to "Version4Colours" itself: a stored 5 is a palette entry, and
  // 0 gives def.
  return PaletteOrNumber(ReadInteger(conVersion4Colours, key, 0), def);
}

TColor TKVIniFile::GetHorizontalColour() const { return ReadOldColour(QStringLiteral("HorizontalColour"), 0xFFFFFF); }
void TKVIniFile::SetHorizontalColour(TColor value) {
  WriteInteger(conVersion4Colours, QStringLiteral("HorizontalColour"), value);
}
TColor TKVIniFile::GetVerticalColour() const { return ReadOldColour(QStringLiteral("VerticalColour"), 0xFFFFC0); }
void TKVIniFile::SetVerticalColour(TColor value) { WriteInteger(conVersion4Colours, QStringLiteral("VerticalColour"), value); }
TColor TKVIniFile::GetNamesBackColour() const { return ReadOldColour(QStringLiteral("NamesBackColour"), 0x80FFFF); }
void TKVIniFile::SetNamesBackColour(TColor value) {
  WriteInteger(conVersion4Colours, QStringLiteral("NamesBackColour"), value);
}
TColor TKVIniFile::GetNamesForeColour() const { return ReadNewColour(QStringLiteral("NamesForeColour"), 0x000000); }
void TKVIniFile::SetNamesForeColour(TColor value) {
  WriteInteger(conVersion4Colours, QStringLiteral("NamesForeColour"), value);
}
TColor TKVIniFile::GetNamesHighlightColour() const {
  return ReadNewColour(QStringLiteral("NamesHighlightColour"), 0x0000FF);
}
void TKVIniFile::SetNamesHighlightColour(TColor value) {
  WriteInteger(conVersion4Colours, QStringLiteral("NamesHighlightColour"), value);
}
TColor TKVIniFile::GetSelectionColour() const {
  // Read as a plain number: no palette step, no "Colours" fallback, and a missing or malformed
  // value gives 0x808080.
  return ReadInteger(conVersion4Colours, QStringLiteral("SelectionColour"), 0x808080);
}
void TKVIniFile::SetSelectionColour(TColor value) {
  WriteInteger(conVersion4Colours, QStringLiteral("SelectionColour"), value);
}

// --- "Reminders" -------------------------------------------------------------

namespace {
// One key per value of DayOf(date), so dates with the same DayOf share one reminder.
QString ReminderKey(TDateTime date) { return QStringLiteral("Rem") + QString::number(DayOf(date)); }
}  // namespace

// Trimmed; a missing key gives empty text.
QString TKVIniFile::GetReminder(TDateTime date) const { return Trim(ReadString(conReminders, ReminderKey(date), QString())); }
void TKVIniFile::SetReminder(TDateTime date, const QString& text) { WriteString(conReminders, ReminderKey(date), text); }
bool TKVIniFile::GetReminderShowOld() const { return ReadBool(conReminders, QStringLiteral("ReminderShowOld"), false); }
void TKVIniFile::SetReminderShowOld(bool value) { WriteBool(conReminders, QStringLiteral("ReminderShowOld"), value); }
// This erases the whole section, so "ReminderShowOld" goes too and reads false afterwards.
void TKVIniFile::ClearReminders() { EraseSection(conReminders); }

// --- "Updates" ---------------------------------------------------------------

namespace {
// Zero-padded to six digits: 42 gives "000042"; wider numbers keep all their digits.
QString UpdateKey(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
}  // namespace

// A missing key gives 0, while a present one is parsed by ReadDate.
TDateTime TKVIniFile::GetLastUpdate() const { return ReadDate(conUpdates, QStringLiteral("LastUpdate"), 0); }
void TKVIniFile::SetLastUpdate(TDateTime value) { WriteDate(conUpdates, QStringLiteral("LastUpdate"), value); }
// -1 means no update number is stored; ClearUpdated treats any negative value as none.
int TKVIniFile::GetUpdateNumber() const { return ReadInteger(conUpdates, QStringLiteral("UpdateNumber"), -1); }
void TKVIniFile::SetUpdateNumber(int value) { WriteInteger(conUpdates, QStringLiteral("UpdateNumber"), value); }
QString TKVIniFile::GetUpdatedPlannerToOpen() const {
  return ReadString(conUpdates, QStringLiteral("UpdatedPlannerToOpen"), QString());
}
void TKVIniFile::SetUpdatedPlannerToOpen(const QString& value) {
  WriteString(conUpdates, QStringLiteral("UpdatedPlannerToOpen"), value);
}
QString TKVIniFile::GetUpdateDone(int n) const { return ReadString(conUpdates, UpdateKey(n), QString()); }
// "*" marks the update as done; readers test only that the text is not empty.
void TKVIniFile::SetUpdateDone(int n) { WriteString(conUpdates, UpdateKey(n), QStringLiteral("*")); }

void TKVIniFile::ClearUpdated() {
  // The number is read before its key is deleted below, so a pending update is marked done first;
  // afterwards GetUpdateNumber gives -1 and GetUpdatedPlannerToOpen gives empty text.
  const int number = GetUpdateNumber();
  if (number >= 0) SetUpdateDone(number);
  DeleteKey(conUpdates, QStringLiteral("UpdatedPlannerToOpen"));
  DeleteKey(conUpdates, QStringLiteral("UpdateNumber"));
}
