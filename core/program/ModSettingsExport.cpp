// The settings export and import file: the ini format of the older settings
// file, with each planner's section under its planner path.
#include <QSettings>

#include "IniFile.h"
#include "ModSettings.h"
#include "ModSettingsText.h"

namespace {
// The name of a stored section in the export file.
QString ExportSectionName(const QString& stored) {
  if (TKVIniFile::IsNamedSection(stored)) return stored;
  // Reminders and updates appear in lower case, as they always have.
  if (stored == QLatin1String("Reminders") || stored == QLatin1String("Updates")) return stored.toLower();
  return KeyToPath(stored);
}

// The stored section of an export file section.
QString ImportSectionName(const QString& name) {
  if (TKVIniFile::IsNamedSection(name)) return name;
  return TKVIniFile::FoldSection(PathToKey(name));
}

struct TEntry {
  QString Section, Key, Value;
};
}  // namespace

bool TKVIniFile::ExportIniFileOK(const QString& path) {
  IniFile ini;
  if (ini.Load(path) == TextCodec::ReadResult::Failed) return false;  // never overwrite what could not be read
  m_store->sync();
  for (const QString& section : ReadSections()) {
    const QString name = ExportSectionName(section);
    for (const QString& key : ReadSection(section)) {
      const QString value = ReadString(section, key, QString());
      if (key.isEmpty() || value.isEmpty()) continue;
      if (!ini.WriteString(name, key, value)) return false;
    }
  }
  return ini.Save();
}

bool TKVIniFile::ImportIniFileOK(const QString& path) {
  IniFile ini;
  if (ini.Load(path) != TextCodec::ReadResult::Ok) return false;
  const QStringList sections = ini.Sections();
  if (sections.isEmpty()) return false;  // not a settings file: keep the settings as they are

  std::vector<TEntry> entries;
  for (const QString& name : sections) {
    const QString section = ImportSectionName(name);
    if (section.isEmpty()) continue;
    for (const QString& key : ini.Keys(name)) {
      const QString value = ini.ReadString(name, key);
      if (key.isEmpty() || value.isEmpty()) continue;
      entries.push_back({section, key, value});
    }
  }

  // Keep the current settings until the new ones are safely stored.
  std::vector<TEntry> before;
  for (const QString& key : m_store->allKeys()) before.push_back({QString(), key, m_store->value(key).toString()});

  ClearRegistry();
  for (const TEntry& e : entries) WriteString(e.Section, e.Key, e.Value);
  m_store->sync();
  if (m_store->status() == QSettings::NoError) return true;

  m_store->clear();
  for (const TEntry& e : before) m_store->setValue(e.Key, e.Value);
  m_store->sync();
  return false;
}
