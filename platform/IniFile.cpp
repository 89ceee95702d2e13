/*
 * Holds the file as lines: m_lead for those before the first header, then one Section per header
 * holding every line up to the next, so Lines() gives the text back as loaded. SetLines splits
 * text this way, and Reindex maps each case-folded name to its first section. Find looks names up
 * there, and FindKey scans one section's lines. Writes edit these lines in place, and m_index must
 * match m_sections after each one: an appended section goes through Index, removals through
 * Reindex.
 */
#include "IniFile.h"

#include <QSet>

namespace {

// Blanks around names and values: every character up to the space.
QString TrimBlanks(QStringView s) {
  // Every code unit at or below 32, control characters as well as space, counts as a blank: "\t
  // key \r" gives "key".
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b).toString();
}

// The section name of a header line, or false when the line is no header.
bool HeaderName(const QString& line, QString& name) {
  const QString t = TrimBlanks(line);
  if (!t.startsWith(QLatin1Char('['))) return false;
  // A header without "]" takes the rest of the line as its name, and text after "]" is ignored:
  // for "[ Main ] x" close is 7, and mid(1, 6) gives " Main ", trimmed to Main.
  qsizetype close = t.indexOf(QLatin1Char(']'), 1);
  if (close < 0) close = t.size();
  name = TrimBlanks(QStringView(t).mid(1, close - 1));
  return true;
}

// Splits a key line into its key and value; false for comments, blank lines
// and lines without "=" or without a key.
bool KeyLine(const QString& line, QString* key, QString* value) {
  // The first "=" splits the line, so "path=a=b" gives key path and value "a=b"; a key starting
  // with ";" marks a comment line that happens to hold "=".
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return false;
  const QString k = TrimBlanks(QStringView(line).left(eq));
  if (k.isEmpty() || k.startsWith(QLatin1Char(';'))) return false;
  if (key) *key = k;
  if (value) *value = TrimBlanks(QStringView(line).mid(eq + 1));
  return true;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool HasLineBreak(const QString& s) {
  return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

bool ValidSection(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char(']')) && !HasLineBreak(name);
}

// Each rule keeps a written line reading back as written: a key starting with "[" would read as a
// header, one starting with ";" as a comment, and one holding "=" would split at that sign.
bool ValidKey(const QString& key) {
  return !key.isEmpty() && !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';')) &&
         !key.contains(QLatin1Char('=')) && !HasLineBreak(key);
}

}  // namespace

TextCodec::ReadResult IniFile::Load(const QString& fileName, QString* error) {
  // The name is stored before reading, so Save writes there even after Missing or Failed; any
  // result but Ok leaves the ini empty rather than holding an earlier file.
  m_fileName = fileName;
  QStringList lines;
  const TextCodec::ReadResult r = TextCodec::ReadLines(fileName, lines, error);
  SetLines(r == TextCodec::ReadResult::Ok ? lines : QStringList());
  return r;
}

bool IniFile::SaveAs(const QString& fileName, QString* error) const {
  if (fileName.isEmpty()) {
    if (error) *error = QStringLiteral("No file name");
    return false;
  }
  return TextCodec::WriteLines(fileName, Lines(), error);
}

QStringList IniFile::Lines() const {
  QStringList out = m_lead;
  for (const Section& s : m_sections) out += s.lines;
  return out;
}

void IniFile::SetLines(const QStringList& lines) {
  m_lead.clear();
  m_sections.clear();
  QString name;
  for (const QString& line : lines) {
    if (HeaderName(line, name)) {
      // Every header opens its own Section, even one repeating an earlier name; only the first
      // section of a name is indexed.
      m_sections.push_back(Section{name, {line}});
    } else if (m_sections.empty()) {
      m_lead.append(line);
    } else {
      m_sections.back().lines.append(line);
    }
  }
  Reindex();
}

QString IniFile::Key(const QString& name) { return name.toCaseFolded(); }

void IniFile::Index(const QString& name, qsizetype at) {
  const QString key = Key(name);
  if (!m_index.contains(key)) m_index.insert(key, at);  // the first section of a name counts
}

void IniFile::Reindex() {
  m_index.clear();
  m_index.reserve(static_cast<qsizetype>(m_sections.size()));
  for (qsizetype i = 0; i < static_cast<qsizetype>(m_sections.size()); ++i)
    Index(m_sections[static_cast<std::size_t>(i)].name, i);
}

const IniFile::Section* IniFile::Find(const QString& section) const {
  const QString name = TrimBlanks(section);
  // An empty name is never looked up, so a "[]" section is never found.
  if (name.isEmpty()) return nullptr;
  const auto it = m_index.constFind(Key(name));
  return it == m_index.cend() ? nullptr : &m_sections[static_cast<std::size_t>(it.value())];
}

IniFile::Section* IniFile::Find(const QString& section) {
  return const_cast<Section*>(std::as_const(*this).Find(section));
}

qsizetype IniFile::FindKey(const Section& s, const QString& key) {
  const QString name = TrimBlanks(key);
  if (name.isEmpty()) return -1;
  QString k;
  for (qsizetype i = 1; i < s.lines.size(); ++i)
    if (KeyLine(s.lines[i], &k, nullptr) && SameName(k, name)) return i;
  return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Section* s = Find(section);
  if (!s) return def;
  const qsizetype i = FindKey(*s, key);
  if (i < 0) return def;
  QString value;
  KeyLine(s->lines[i], nullptr, &value);
  return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const QString text = ReadString(section, key);
  bool ok = false;
  // ReadString's empty default makes a missing key fail here too; "12abc" or a value beyond int's
  // range also gives def.
  const int v = text.toInt(&ok, 10);
  return ok ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  // The default goes in as 1 or 0, so a missing key returns def; "2" or "-1" reads as true.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString& section) const { return Find(section) != nullptr; }

bool IniFile::ValueExists(const QString& section, const QString& key) const {
  const Section* s = Find(section);
  return s && FindKey(*s, key) >= 0;
}

QStringList IniFile::Sections() const {
  QStringList out;
  QSet<QString> seen;
  for (const Section& s : m_sections) {
    if (s.name.isEmpty()) continue;
    const QString key = Key(s.name);
    // Names are compared case-folded: "[Main]" and "[MAIN]" are listed once, as Main.
    if (seen.contains(key)) continue;
    seen.insert(key);
    out.append(s.name);
  }
  return out;
}

QStringList IniFile::Keys(const QString& section) const {
  QStringList out;
  const Section* s = Find(section);
  if (!s) return out;
  QString k;
  for (qsizetype i = 1; i < s->lines.size(); ++i)
    if (KeyLine(s->lines[i], &k, nullptr) && !out.contains(k, Qt::CaseInsensitive)) out.append(k);
  return out;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QString sec = TrimBlanks(section);
  const QString k = TrimBlanks(key);
  // All checks come before any change, so false leaves the ini as it was.
  if (!ValidSection(sec) || !ValidKey(k) || HasLineBreak(value)) return false;
  Section* s = Find(sec);
  if (!s) {
    // A new section goes at the end, set off from the text before it by one
    // blank line.
    const QStringList all = Lines();
    if (!all.isEmpty() && !TrimBlanks(all.last()).isEmpty()) {
      if (m_sections.empty())
        m_lead.append(QString());
      else
        m_sections.back().lines.append(QString());
    }
    m_sections.push_back(Section{sec, {QLatin1Char('[') + sec + QLatin1Char(']')}});
    Index(sec, static_cast<qsizetype>(m_sections.size()) - 1);
    // Taken after push_back, which may move the vector's elements.
    s = &m_sections.back();
  }
  const qsizetype i = FindKey(*s, k);
  if (i >= 0) {
    // Changed in place; the key keeps the spelling it has in the file.
    QString existing;
    KeyLine(s->lines[i], &existing, nullptr);
    // The blanks around "=" are not kept: "Width = 5" written with 7 becomes "Width=7".
    s->lines[i] = existing + QLatin1Char('=') + value;
    return true;
  }
  // A new key goes after the last line of the section that is not blank.
  qsizetype at = s->lines.size();
  while (at > 1 && TrimBlanks(s->lines[at - 1]).isEmpty()) --at;
  // Trailing blank lines stay below the new key: for the lines header, "a=1", "", "" the loop
  // stops at 2, so the key goes right after "a=1".
  s->lines.insert(at, k + QLatin1Char('=') + value);
  return true;
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseSection(const QString& section) {
  const QString name = TrimBlanks(section);
  if (name.isEmpty()) return;
  const QString key = Key(name);
  if (!m_index.contains(key)) return;
  // Erasing every section of the name shifts the positions of later ones, hence the Reindex.
  std::erase_if(m_sections, [&](const Section& s) { return Key(s.name) == key; });
  Reindex();
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
  Section* s = Find(section);
  if (!s) return;
  // FindKey starts over after each removal because later lines move up, so every line of the key
  // goes.
  for (qsizetype i = FindKey(*s, key); i >= 0; i = FindKey(*s, key)) s->lines.removeAt(i);
}
