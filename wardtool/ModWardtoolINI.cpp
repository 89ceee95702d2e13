/*
 * Implements the settings object over IniFile. Each getter loads the file afresh through Read.
 * Each setter loads it through Open, changes that copy and saves it once through Save, so one call
 * is one read-modify-write. FLastError is cleared only by a successful Open or Save. Numbered
 * sections hold a Max key and six-digit keys from 000001. Updates are separate sections numbered
 * from Update000000, and the unbroken run of them from 0 sets FLastUpdate.
 */
#include "ModWardtoolINI.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <map>

#include "ModDates.h"

namespace {

// Section and key names exactly as they appear in the file; renaming one leaves the values
// existing files hold unread.
const QString kDirectories = QStringLiteral("Directories");
const QString kPlannerDirectories = QStringLiteral("PlannerDirectories");
const QString kInstallations = QStringLiteral("Installations");
const QString kMax = QStringLiteral("Max");
const QString kDate = QStringLiteral("Date");
const QString kRunSetup = QStringLiteral("RunSetup");

// The numbered keys of a section from 1 to its Max, by number. Only keys
// spelled as the six-digit number are counted, as a lookup by number would
// find them; walking the keys keeps a damaged huge Max from costing anything.
std::map<int, QString> Numbered(const IniFile& ini, const QString& section) {
  std::map<int, QString> out;
  // A missing Max reads as 0, so then no key counts.
  const int max = ini.ReadInteger(section, kMax, 0);
  for (const QString& key : ini.Keys(section)) {
    bool ok = false;
    const int n = key.toInt(&ok, 10);
    // With Max 7 or more, "000007" counts, but "7", "0000007" and "+00007" are skipped because
    // SixDigits(7) differs from them.
    if (!ok || n < 1 || n > max || n > TWardtoolINI::conNumberedMax || Wardtool::SixDigits(n) != key) continue;
    // Values are trimmed, and an empty value still takes its number.
    out.emplace(n, Trim(ini.ReadString(section, key)));
  }
  return out;
}

}  // namespace

TWardtoolINI::TWardtoolINI()
    : TWardtoolINI(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("wardtool.ini"))) {}

TWardtoolINI::TWardtoolINI(const QString& fileName) : FFileName(fileName) {
  IniFile ini;
  QString error;
  if (ini.Load(FFileName, &error) == TextCodec::ReadResult::Failed) {
    // The reader names the file; the reason is kept as said of "it".
    const QString named = FFileName + QLatin1Char(' ');
    // With FFileName "/x/wardtool.ini" and the error "/x/wardtool.ini is too large", the reason
    // kept is "it is too large". An error that does not begin with the name and a blank is kept
    // whole.
    FStartReadError = error.startsWith(named) ? QStringLiteral("it ") + error.mid(named.size()) : error;
  }
  // This is counted even after a failed read, from the copy Load left.
  FLastUpdate = LastUpdateIn(ini);
}

int TWardtoolINI::LastUpdateIn(const IniFile& ini) {
  int last = -1;
  while (ini.SectionExists(UpdateSection(last + 1))) ++last;
  return last;
}

IniFile TWardtoolINI::Read() const {
  IniFile ini;
  // The load result is not checked here, so getters never report a read failure.
  ini.Load(FFileName);
  return ini;
}

bool TWardtoolINI::Open(IniFile& ini) {
  QString error;
  // Only Failed stops a write; any other result lets the change go ahead on what was loaded.
  if (ini.Load(FFileName, &error) == TextCodec::ReadResult::Failed) {
    FLastError = QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(FFileName), error);
    return false;
  }
  FLastError.clear();
  return true;
}

bool TWardtoolINI::Save(IniFile& ini) {
  QString error;
  if (!ini.Save(&error)) {
    FLastError = QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(FFileName), error);
    return false;
  }
  FLastError.clear();
  return true;
}

QString TWardtoolINI::ReadValue(const QString& section, const QString& key) const {
  return Trim(Read().ReadString(section, key));
}

bool TWardtoolINI::WriteValue(const QString& section, const QString& key, const QString& value) {
  IniFile ini;
  if (!Open(ini)) return false;
  if (!ini.WriteString(section, key, Trim(value))) {
    FLastError = QStringLiteral("The value of %1 in section %2 cannot be written to %3.")
                     .arg(key, section, QDir::toNativeSeparators(FFileName));
    return false;
  }
  return Save(ini);
}

QString TWardtoolINI::Dir(const IniFile& ini, const QString& key) {
  const QString dir = Trim(ini.ReadString(kDirectories, key));
  return Wardtool::DirectoryExists(dir) ? dir : QString();
}

QString TWardtoolINI::GetAppDir() const { return Dir(Read(), QStringLiteral("AppDir")); }
bool TWardtoolINI::SetAppDir(const QString& dir) { return WriteValue(kDirectories, QStringLiteral("AppDir"), dir); }
QString TWardtoolINI::GetSetupDir() const { return Dir(Read(), QStringLiteral("SetupDir")); }
bool TWardtoolINI::SetSetupDir(const QString& dir) {
  return WriteValue(kDirectories, QStringLiteral("SetupDir"), dir);
}
QString TWardtoolINI::GetAutoClientSetupDir() const { return Dir(Read(), QStringLiteral("AutoClientSetupDir")); }
bool TWardtoolINI::SetAutoClientSetupDir(const QString& dir) {
  return WriteValue(kDirectories, QStringLiteral("AutoClientSetupDir"), dir);
}

// Max is returned as stored, not checked against the keys present or against conNumberedMax.
int TWardtoolINI::GetPlannerDirMax() const { return Read().ReadInteger(kPlannerDirectories, kMax, 0); }

QString TWardtoolINI::PlannerDir(const IniFile& ini, int n) {
  const QString dir = Trim(ini.ReadString(kPlannerDirectories, Wardtool::SixDigits(n)));
  return Wardtool::DirectoryExists(dir) ? dir : QString();
}

QString TWardtoolINI::GetPlannerDir(int n) const { return PlannerDir(Read(), n); }

QStringList TWardtoolINI::PlannerDirs() const {
  QStringList out;
  // The order comes from the map's ascending numbers. A directory that no longer exists is dropped
  // from this list, not from the file.
  for (const auto& [n, dir] : Numbered(Read(), kPlannerDirectories))
    if (Wardtool::DirectoryExists(dir)) out.append(dir);
  return out;
}

bool TWardtoolINI::AddPlannerDir(int n, const QString& dir) {
  IniFile ini;
  if (!Open(ini)) return false;
  const QString wanted = Trim(dir);
  if (wanted.isEmpty()) return true;  // no directory, nothing to list
  // A listed directory that has vanished reads as empty, so it never counts.
  const std::map<int, QString> listed = Numbered(ini, kPlannerDirectories);
  for (const auto& [j, text] : listed) {
    const QString existing = Wardtool::DirectoryExists(text) ? text : QString();
    if (Wardtool::SameDirectory(existing, wanted)) return true;
  }
  if (n < 1 || n > conNumberedMax) {
    // With keys 1, 2 and 5 stored and Max at least 5, n = 0 takes 6; the gap at 3 is not reused.
    n = listed.empty() ? 1 : listed.rbegin()->first + 1;
    // The list is full only when the highest stored number is already conNumberedMax.
    if (n > conNumberedMax) {
      FLastError = QStringLiteral("The list of planner directories in %1 is full.").arg(QDir::toNativeSeparators(FFileName));
      return false;
    }
  }
  // A valid n from the caller overwrites whatever that number held.
  ini.WriteString(kPlannerDirectories, Wardtool::SixDigits(n), wanted);
  // Max only grows; writing below it leaves it as it is.
  if (ini.ReadInteger(kPlannerDirectories, kMax, 0) < n) ini.WriteInteger(kPlannerDirectories, kMax, n);
  return Save(ini);
}

bool TWardtoolINI::ClearPlannerDirs(int which) {
  // Any other value returns true without opening the file, so FLastError is left untouched.
  if (which != 0) return true;
  IniFile ini;
  if (!Open(ini)) return false;
  ini.EraseSection(kPlannerDirectories);
  return Save(ini);
}

bool TWardtoolINI::ReplacePlannerDirs(const QStringList& dirs) {
  IniFile ini;
  if (!Open(ini)) return false;
  // Erasing first drops the old Max and keys, so numbers past the new count do not linger.
  ini.EraseSection(kPlannerDirectories);
  QStringList kept;
  for (const QString& dir : dirs) {
    const QString d = Trim(dir);
    if (!Wardtool::DirectoryExists(d)) continue;
    // Duplicates are judged by SameDirectory against the directories already kept. On Linux "/a"
    // and "/A" are both kept; on Windows only the first is.
    if (std::any_of(kept.cbegin(), kept.cend(), [&d](const QString& k) { return Wardtool::SameDirectory(k, d); }))
      continue;
    kept.append(d);
    // Numbers follow the kept count, so skipped entries leave no gaps: three directories with the
    // second missing are stored as 1 and 2.
    ini.WriteString(kPlannerDirectories, Wardtool::SixDigits(static_cast<int>(kept.size())), d);
  }
  // When nothing is kept, no Max is written and the section stays erased.
  if (!kept.isEmpty()) ini.WriteInteger(kPlannerDirectories, kMax, static_cast<int>(kept.size()));
  return Save(ini);
}

int TWardtoolINI::GetInstallationMax() const { return Read().ReadInteger(kInstallations, kMax, 0); }

QString TWardtoolINI::GetInstallation(int n) const {
  // This is not bounded by Max, so a stored key above Max is still returned.
  return Trim(Read().ReadString(kInstallations, Wardtool::SixDigits(n)));
}

QStringList TWardtoolINI::Installations() const {
  const std::map<int, QString> stored = Numbered(Read(), kInstallations);
  QStringList out;
  if (stored.empty()) return out;
  const int last = stored.rbegin()->first;
  // Gaps become empty strings, so list position i holds installation i+1. Stored 1 and 3 give
  // three rows, the middle one empty.
  for (int n = 1; n <= last; ++n) {
    const auto it = stored.find(n);
    out.append(it == stored.end() ? QString() : it->second);
  }
  return out;
}

bool TWardtoolINI::SetInstallation(int n, const QString& line) {
  IniFile ini;
  if (!Open(ini)) return false;
  if (!ini.WriteString(kInstallations, Wardtool::SixDigits(n), Trim(line))) {
    FLastError = QStringLiteral("Installation line %1 cannot be written to %2.")
                     .arg(n)
                     .arg(QDir::toNativeSeparators(FFileName));
    return false;
  }
  if (ini.ReadInteger(kInstallations, kMax, 0) < n) ini.WriteInteger(kInstallations, kMax, n);
  return Save(ini);
}

bool TWardtoolINI::ClearInstallations(int which) {
  if (which != 0) return true;
  IniFile ini;
  if (!Open(ini)) return false;
  ini.EraseSection(kInstallations);
  return Save(ini);
}

bool TWardtoolINI::ReplaceInstallations(const QStringList& lines) {
  IniFile ini;
  if (!Open(ini)) return false;
  ini.EraseSection(kInstallations);
  // Blank lines are written too, so numbers match list positions. A refused write returns before
  // Save, so the file is unchanged.
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (!ini.WriteString(kInstallations, Wardtool::SixDigits(static_cast<int>(i + 1)), Trim(lines[i]))) {
      FLastError = QStringLiteral("Installation line %1 cannot be written to %2.")
                       .arg(i + 1)
                       .arg(QDir::toNativeSeparators(FFileName));
      return false;
    }
  if (!lines.isEmpty()) ini.WriteInteger(kInstallations, kMax, static_cast<int>(lines.size()));
  return Save(ini);
}

TUpdateStructure TWardtoolINI::ReadUpdate(int n) const {
  TUpdateStructure u;
  // The bool result is dropped; a date that fails to read leaves Date at 0.
  ReadUpdate(n, u, nullptr);
  return u;
}

bool TWardtoolINI::ReadUpdate(int n, TUpdateStructure& update, QString* dateText) const {
  // Cleared first, so a missing section gives Date 0 and an empty RunSetup.
  ClearUpdateStructure(update);
  const IniFile ini = Read();
  const QString section = UpdateSection(n);
  const QString text = Trim(ini.ReadString(section, kDate));
  if (dateText) *dateText = text;
  update.RunSetup = Trim(ini.ReadString(section, kRunSetup));
  // RunSetup is filled even when the date fails to read.
  return Wardtool::ReadDateTimeText(text, update.Date);
}

bool TWardtoolINI::WriteUpdate(int n, const TUpdateStructure& update) {
  IniFile ini;
  if (!Open(ini)) return false;
  return WriteUpdateSection(ini, n, update);
}

bool TWardtoolINI::AddUpdate(const TUpdateStructure& update) {
  IniFile ini;
  if (!Open(ini)) return false;
  // Counted from the file just opened, not from FLastUpdate, so sections another copy added since
  // construction are seen.
  const int last = LastUpdateIn(ini);
  // The next number would need seven digits.
  if (last >= conNumberedMax) {
    FLastError = QStringLiteral("The list of updates in %1 is full.").arg(QDir::toNativeSeparators(FFileName));
    return false;
  }
  return WriteUpdateSection(ini, last + 1, update);
}

bool TWardtoolINI::WriteUpdateSection(IniFile& ini, int n, const TUpdateStructure& update) {
  const QString section = UpdateSection(n);
  // An update written over an old section keeps nothing of it.
  ini.EraseSection(section);
  ini.WriteString(section, kDate, Wardtool::DateTimeText(update.Date));
  const QString runSetup = Trim(update.RunSetup);
  // A blank setup folder writes no RunSetup key at all, and that reads back as empty.
  if (!runSetup.isEmpty() && !ini.WriteString(section, kRunSetup, runSetup)) {
    FLastError = QStringLiteral("The setup folder of update %1 cannot be written to %2.")
                     .arg(n)
                     .arg(QDir::toNativeSeparators(FFileName));
    return false;
  }
  if (!Save(ini)) return false;
  // FLastUpdate changes only after the save took, and only upward.
  if (n > FLastUpdate) FLastUpdate = n;
  return true;
}
