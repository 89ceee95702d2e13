#pragma once
// A small ini file reader and writer with the rules of the Windows profile
// functions: section and key names are compared without letter case, values
// are kept raw (backslashes, commas and quotes untouched, only the blanks
// around them are dropped on reading), and every line that is not a key of a
// section written to (comments, blank lines, unknown sections and keys) stays
// exactly where it was.
//
// A key written into an existing section is changed in place; a new key goes
// after the last line of its section that is not blank; a new section goes at
// the end of the file, after one blank line. The whole file is read and
// written through the one text codec and saved through the one save routine
// (SafeSave), so a failed save leaves the old file whole.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "TextCodec.h"

class IniFile {
 public:
  IniFile() = default;
  // Sets the file name only; call Load to read it.
  explicit IniFile(const QString& fileName) : m_fileName(fileName) {}

  const QString& FileName() const { return m_fileName; }
  void SetFileName(const QString& fileName) { m_fileName = fileName; }

  // Reads the file named. A missing file gives an empty ini (Missing); a file
  // that exists but cannot be read gives Failed and an empty ini, with the
  // reason in *error. Either way the file name is kept for Save.
  TextCodec::ReadResult Load(const QString& fileName, QString* error = nullptr);
  TextCodec::ReadResult Load(QString* error = nullptr) { return Load(m_fileName, error); }

  // Writes the whole file to FileName(), or to fileName for SaveAs (which
  // does not change FileName()). False, with the reason in *error, when the
  // file could not be written or holds a character the codec cannot hold.
  bool Save(QString* error = nullptr) const { return SaveAs(m_fileName, error); }
  bool SaveAs(const QString& fileName, QString* error = nullptr) const;

  // The file as lines, and a new content from lines (no file access).
  QStringList Lines() const;
  void SetLines(const QStringList& lines);
  void Clear() { SetLines({}); }

  // Reading. A missing section or key gives the default. The first section
  // of a name and its first key of a name count, as in the profile functions.
  QString ReadString(const QString& section, const QString& key, const QString& def = QString()) const;
  // A whole number with an optional sign, blanks around it allowed;
  // anything else (empty, text, out of range) gives the default.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // ReadInteger with 0 for false and 1 for true; any other number is true.
  bool ReadBool(const QString& section, const QString& key, bool def) const;

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // Section names in file order (each name once, as first spelled).
  QStringList Sections() const;
  // Key names of a section in file order (each name once, as first spelled).
  QStringList Keys(const QString& section) const;

  // Writing. Names are trimmed of blanks. A section name that is empty or
  // holds "]" or a line break, a key that is empty, starts with "[" or ";" or
  // holds "=" or a line break, and a value with a line break cannot be
  // written: false is returned and nothing changes.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteInteger(const QString& section, const QString& key, int value);
  bool WriteBool(const QString& section, const QString& key, bool value);

  // Removes a section with every line in it (all sections of that name).
  void EraseSection(const QString& section);
  // Removes a key line (every line of that key in the first section of the name).
  void DeleteKey(const QString& section, const QString& key);

 private:
  struct Section {
    QString name;        // trimmed name from the header line
    QStringList lines;   // header line first, then every line up to the next header
  };

  // The first section of a name, through the index of names.
  const Section* Find(const QString& section) const;
  Section* Find(const QString& section);
  // Index of the first line in s (after the header) holding key, or -1.
  static qsizetype FindKey(const Section& s, const QString& key);

  // The index key of a section name: the name case-folded.
  static QString Key(const QString& name);
  // Indexes the section at position at unless its name has one already.
  void Index(const QString& name, qsizetype at);
  // Rebuilds the index after sections were removed.
  void Reindex();

  QString m_fileName;
  QStringList m_lead;             // lines before the first section
  std::vector<Section> m_sections;
  // Position in m_sections of the first section of each name, so that a
  // file of many sections is looked up in time independent of their number.
  QHash<QString, qsizetype> m_index;
};
