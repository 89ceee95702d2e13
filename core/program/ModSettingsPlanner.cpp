// Section names, recent files, window positions and each planner's own
// section of the settings.
#include "ModDates.h"
#include "ModSettings.h"
#include "ModSettingsText.h"

namespace {
const QString conDefaults = QStringLiteral("Defaults");

// The fixed sections, each in its one spelling.
const char* const NamedSections[] = {"Defaults", "Printing", "Icons", "Version4Colours", "Colours"};
// These are the Named sections plus Reminders and Updates. FoldSection gives each of them this one
// spelling whatever its letter case.
const char* const FoldedSections[] = {"Defaults", "Printing", "Icons", "Version4Colours", "Colours", "Reminders", "Updates"};

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

// --- Section names -----------------------------------------------------------

QString TKVIniFile::FoldSection(const QString& section) {
  // A case-insensitive match returns the fixed spelling, so "colours" becomes "Colours". Any other
  // name has both slash kinds replaced by FieldDivider, so "a/b" and "a\b" fold to the same
  // section.
  for (const char* name : FoldedSections)
    if (section.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QString::fromLatin1(name);
  QString folded = section;
  folded.replace(QLatin1Char('\\'), FieldDivider).replace(QLatin1Char('/'), FieldDivider);
  return folded;
}

// This match is case-sensitive and leaves out Reminders and Updates. ExportSectionName therefore
// writes those two in lower case, and sends every other unnamed section through KeyToPath.
bool TKVIniFile::IsNamedSection(const QString& section) {
  for (const char* name : NamedSections)
    if (section == QLatin1String(name)) return true;
  return false;
}

// --- Recent files ------------------------------------------------------------

namespace {
// The number is padded to two digits, so RecentKey(3) gives "RecentFile03".
QString RecentKey(int n) { return QStringLiteral("RecentFile") + TwoDigits(n); }
}  // namespace

TRecentFile TKVIniFile::GetRecentFile(int n) const {
  TRecentFile entry;
  const QStringList items = SettingsText::Split(ReadString(conDefaults, RecentKey(n), QString()));
  entry.FilePath = items.value(0);
  entry.Title1 = items.value(1);
  entry.Title2 = items.value(2);
  return entry;
}

// The new entry goes first, followed by the stored entries 1..10 in order. Empty slots are
// skipped, and so is any entry whose path matches the new one ignoring case. The list can reach 11
// entries, but only the first 10 are written back and the slots past the list are deleted, so the
// oldest entry drops off.
void TKVIniFile::AddRecentFile(const TRecentFile& entry) {
  std::vector<TRecentFile> list{entry};
  const QString newPath = entry.FilePath.toLower();
  for (int n = 1; n <= 10; ++n) {
    if (ReadString(conDefaults, RecentKey(n), QString()).isEmpty()) continue;
    const TRecentFile old = GetRecentFile(n);
    if (old.FilePath.toLower() != newPath) list.push_back(old);
  }
  for (int n = 1; n <= 10; ++n) {
    if (n <= static_cast<int>(list.size())) {
      const TRecentFile& e = list[n - 1];
      WriteString(conDefaults, RecentKey(n), SettingsText::Join({Trim(e.FilePath), Trim(e.Title1), Trim(e.Title2)}));
    } else {
      DeleteKey(conDefaults, RecentKey(n));
    }
  }
}

void TKVIniFile::ClearRecentFiles() {
  // The loop runs to 11, one slot past the ten that AddRecentFile writes.
  for (int n = 1; n <= 11; ++n) DeleteKey(conDefaults, RecentKey(n));
}

// --- Window and toolbar positions ------------------------------------------

namespace {
const char* const WindowKeys[] = {"WindowMain", "WindowToolbarPlanner", "WindowToolbarEdit", "WindowToolbarBasic",
                                  "WindowToolbarView"};

// Any index outside 0..4 falls back to 0, the main window.
int WindowIndex(int index) { return index < 0 || index > 4 ? 0 : index; }

// Twips per pixel; 15 (96 pixels per inch) until the program has set them.
int TwipsX() { return TwipsPerPixelX > 0 ? TwipsPerPixelX : 15; }
int TwipsY() { return TwipsPerPixelY > 0 ? TwipsPerPixelY : 15; }
}  // namespace

// The fields are state, left, top, width and height, in pixels.
TWindowPosition TKVIniFile::BuiltInWindowPosition(int index) {
  switch (WindowIndex(index)) {
    case 1:
    case 2: return {7, 0, 0, 162, 26};
    case 3: return {6, 0, 0, 422, 28};
    case 4: return {6, 400, 0, 259, 28};
    default: return {1, 0, 0, 700, 500};
  }
}

TWindowPosition TKVIniFile::GetWindowPosition(int index) const {
  index = WindowIndex(index);
  const QStringList items =
      SettingsText::Split(ReadString(conDefaults, QString::fromLatin1(WindowKeys[index]), QString()));
  int v[5] = {};
  bool complete = items.size() >= 5;
  // The loop stops at the first field that is not an integer. A missing or partial entry falls
  // back to the defaults.
  for (int i = 0; complete && i < 5; ++i) v[i] = Trim(items[i]).toInt(&complete);
  // The DefaultWindowPosition hook, when it is set, takes priority over the built-in positions.
  if (!complete) return DefaultWindowPosition ? DefaultWindowPosition(index) : BuiltInWindowPosition(index);
  const int tx = TwipsX(), ty = TwipsY();
  // Stored values are in twips. The stored fields 1, 1500, 0, 10500, 7500 at 15 twips per pixel
  // give {1, 100, 0, 700, 500}.
  return {v[0], v[1] / tx, v[2] / ty, v[3] / tx, v[4] / ty};
}

void TKVIniFile::SetWindowPosition(int index, const TWindowPosition& p) {
  index = WindowIndex(index);
  // The 64-bit factors keep the pixel-to-twip products from overflowing int.
  const qint64 tx = TwipsX(), ty = TwipsY();
  const QStringList items = {QString::number(p.State), QString::number(p.Left * tx), QString::number(p.Top * ty),
                             QString::number(p.Width * tx), QString::number(p.Height * ty)};
  WriteString(conDefaults, QString::fromLatin1(WindowKeys[index]), SettingsText::Join(items));
}

// --- A planner's own section -------------------------------------------------

QString TKVIniFile::GetView(const QString& plannerPath, int n) const {
  // CommentMarker is returned for "no view"; an empty text means a view with no conditions.
  if (plannerPath.isEmpty()) return CommentMarker;
  const QString section = PathToKey(plannerPath);
  const QString key = TwoDigits(n);
  if (!ValueExists(section, key)) return CommentMarker;
  const QString stored = ReadString(section, key, QString());
  // SetView writes "V40", one divider and then the text, so mid(4) returns exactly the text.
  if (stored.startsWith(QLatin1String("V40"))) return stored.mid(4);

  // The older form: title, a Department value or "All", "AND", an Employee
  // type value or "All".
  QStringList items = SettingsText::Split(stored);
  const qsizetype a = items.indexOf(QStringLiteral("AND"));
  // AND must have an item on each side. In the example below, the items title, Sales, AND, Nurse
  // become title, Department, Sales, AND, Employee type, Nurse.
  if (a < 1 || a + 1 >= items.size()) return CommentMarker;  // not a view this program wrote
  if (items[a + 1] == QLatin1String("All"))
    items.removeAt(a + 1);
  else
    items.insert(a + 1, QStringLiteral("Employee type"));
  if (items[a - 1] == QLatin1String("All"))
    items.removeAt(a - 1);
  else
    items.insert(1, QStringLiteral("Department"));
  // A single remaining item, as with All, AND, All, gives an empty view.
  if (items.size() == 1) return QString();
  const qsizetype at = items.indexOf(QStringLiteral("AND"));
  // An AND left at either end has nothing to join and is dropped. The example above ends as C,
  // title, Department, Sales.
  if (at == 1 || at == items.size() - 1) items.removeAt(at);
  items.prepend(QStringLiteral("C"));
  return SettingsText::Join(items);
}

void TKVIniFile::SetView(const QString& plannerPath, int n, const QString& text) {
  WriteString(PathToKey(plannerPath), TwoDigits(n), QStringLiteral("V40") + FieldDivider + text);
}

void TKVIniFile::ClearViews(const QString& plannerPath) {
  const QString section = PathToKey(plannerPath);
  // View keys run from 01 to 99, the two-digit range of TwoDigits.
  for (int n = 1; n <= 99; ++n) DeleteKey(section, TwoDigits(n));
}

int TKVIniFile::GetDefaultView(const QString& plannerPath) const {
  if (plannerPath.isEmpty()) return 0;
  const int n = ReadInteger(PathToKey(plannerPath), QStringLiteral("Default"), 0);
  // Any stored number outside 1..99 means no default view.
  return n >= 1 && n <= 99 ? n : 0;
}

void TKVIniFile::SetDefaultView(const QString& plannerPath, int n) {
  WriteString(PathToKey(plannerPath), QStringLiteral("Default"), TwoDigits(n));
}

int TKVIniFile::GetColumnWidth(const QString& plannerPath, int slot) const {
  const QStringList items =
      SettingsText::Split(ReadString(PathToKey(plannerPath), QStringLiteral("ColumnWidth"), QString()));
  if (items.isEmpty() || slot < 0 || slot >= items.size()) return 100;
  bool ok = false;
  const int width = Trim(items[slot]).toInt(&ok);
  if (!ok) return 100;
  // A missing slot or a non-number gives 100; anything else is clamped to 40..250. This means a
  // stored "-1" placeholder reads back as 40.
  return width < 40 ? 40 : (width > 250 ? 250 : width);
}

void TKVIniFile::SetColumnWidth(const QString& plannerPath, int slot, int width) {
  if (slot < 0 || slot > 7) return;  // column slots are 0..7
  width = width < 40 ? 40 : (width > 250 ? 250 : width);
  const QString section = PathToKey(plannerPath);
  const QStringList stored = SettingsText::Split(ReadString(section, QStringLiteral("ColumnWidth"), QString()));
  QStringList items;
  for (const QString& s : stored) {
    bool ok = false;
    const int v = Trim(s).toInt(&ok);
    // Existing slots are kept, and any slot that is not a number is rewritten as -1.
    items << QString::number(ok ? v : -1);
  }
  while (items.size() < slot + 1) items << QStringLiteral("-1");
  // With nothing stored, setting slot 2 to 300 stores -1, -1, 250.
  items[slot] = QString::number(width);
  WriteString(section, QStringLiteral("ColumnWidth"), SettingsText::Join(items));
}

QString TKVIniFile::GetQuickPrintReport(const QString& plannerPath) const {
  // An empty text is returned when the planner has no quick print report.
  return ReadString(PathToKey(plannerPath), QStringLiteral("QuickPrintReport"), QString());
}

void TKVIniFile::SetQuickPrintReport(const QString& plannerPath, const QString& title) {
  WriteString(PathToKey(plannerPath), QStringLiteral("QuickPrintReport"), title);
}
