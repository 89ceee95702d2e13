#pragma once
// TKVIniFile: the per-user settings of the planner program. Every setting has
// one typed get and set operation that applies its own default, range and
// text form, so no caller handles raw stored text.
//
// The store is QSettings in its native format under organisation "Brenlock",
// application "Corvalen4" (the registry key Software\Brenlock\Corvalen4 on
// Windows). Everything is stored as text. Section names are folded to one
// spelling, and "/" and "\" never reach a section or key name: a planner's
// own section is named by its path with every separator replaced by the
// field divider.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "ModGlobal.h"

class QSettings;

// A Windows colour value: red in the low byte, then green, then blue.
using TColor = qint32;

// A colour as a Windows colour value and back.
TColor ColorToTColor(const QColor& colour);
QColor TColorToColor(TColor value);

// A window or toolbar position; the meaning of the states belongs to the
// main window.
struct TWindowPosition {
  int State = 0;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TWindowPosition&) const = default;
};

class TKVIniFile {
 public:
  // Opens the store. On a user's first run (no "Defaults" section) imports
  // the old settings file when it has a "Defaults" section, or else writes
  // the first-run values. oldIniFile is that file's path ("corvbase.ini");
  // empty means there is none to look at.
  explicit TKVIniFile(const QString& oldIniFile = QString());
  ~TKVIniFile();
  TKVIniFile(const TKVIniFile&) = delete;
  TKVIniFile& operator=(const TKVIniFile&) = delete;

  // The older settings file "corvbase.ini" in the Windows folder; empty on
  // systems that have no such folder.
  static QString OldIniFilePath();

  // Names of the store; tests point QSettings' user path elsewhere.
  static const char* const Organisation;  // "Brenlock"
  static const char* const Application;   // "Corvalen4"

  // --- Typed primitives. Section names are folded; a missing key gives def.
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // A malformed number gives def.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  double ReadFloat(const QString& section, const QString& key, double def) const;
  // True only for exactly "True".
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  // "yyyymmdd"; a malformed date gives 0.
  TDateTime ReadDate(const QString& section, const QString& key, TDateTime def) const;
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteFloat(const QString& section, const QString& key, double value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void WriteDate(const QString& section, const QString& key, TDateTime value);
  void DeleteKey(const QString& section, const QString& key);
  bool ValueExists(const QString& section, const QString& key) const;
  bool SectionExists(const QString& section) const;
  // Stored section names (as stored: planner sections keep the divider).
  QStringList ReadSections() const;
  // Key names of one section.
  QStringList ReadSection(const QString& section) const;
  void EraseSection(const QString& section);
  // Writes pending changes to the store.
  void UpdateFile();

  // --- Section names.
  // A planner's own section is PathToKey of its path (separators replaced by
  // the field divider; lower-cased only where file names ignore letter case).
  // One spelling for a section name: the fixed sections by their own
  // spelling whatever the letter case, separators replaced by the divider.
  static QString FoldSection(const QString& section);
  // True for the fixed sections kept by name in the export file.
  static bool IsNamedSection(const QString& section);

  // --- Whole store.
  void ClearRegistry();
  void CreateDefaults();
  // Copies every setting into an ini file (entries already in it that are
  // not overwritten stay); true on success.
  bool ExportIniFileOK(const QString& path);
  // Replaces every setting by those of an ini file; true on success. A file
  // that cannot be read, or holds no section, changes nothing.
  bool ImportIniFileOK(const QString& path);

  // --- "Defaults".
  int GetAutoSave() const;
  void SetAutoSave(int value);
  QString GetDefaultFile() const;
  void SetDefaultFile(const QString& value);
  QString GetFileDivider() const;
  void SetFileDivider(const QString& value);
  QString GetLastManualBackupPath() const;
  void SetLastManualBackupPath(const QString& value);
  bool GetOverwriteWarning() const;
  void SetOverwriteWarning(bool value);
  bool GetRunFromSysTray() const;
  void SetRunFromSysTray(bool value);
  int GetShowDayHeadings() const;
  void SetShowDayHeadings(int value);
  bool GetShowEmptyCellTooltip() const;
  bool GetShowWeekNo() const;
  void SetShowWeekNo(bool value);
  int GetStartScale() const;
  void SetStartScale(int value);
  int GetToolbarStyle() const;
  void SetToolbarStyle(int value);
  int GetUndoMax() const;
  void SetUndoMax(int value);
  // The memory the undo levels may hold together, in kilobytes (at least 1;
  // the default when not set).
  static constexpr int conDefaultUndoMemoryKB = 262144;
  int GetUndoMemoryKB() const;
  void SetUndoMemoryKB(int value);
  bool GetUseNewKeyboardShortcuts() const;
  void SetUseNewKeyboardShortcuts(bool value);

  // Recent files, n 1..10.
  TRecentFile GetRecentFile(int n) const;
  void AddRecentFile(const TRecentFile& entry);
  void ClearRecentFiles();

  // Window and toolbar positions, index 0..4 (others count as 0). Stored in
  // twips through the process-wide TwipsPerPixelX/Y (15 at 96 pixels per
  // inch, taken while they are not set yet).
  TWindowPosition GetWindowPosition(int index) const;
  void SetWindowPosition(int index, const TWindowPosition& position);
  // The default record of an index, when no complete value is stored; the
  // main window installs its own (the floating places depend on its layout).
  std::function<TWindowPosition(int index)> DefaultWindowPosition;
  static TWindowPosition BuiltInWindowPosition(int index);

  // --- "Printing".
  bool GetPrintFontBold() const;
  void SetPrintFontBold(bool value);
  bool GetPrintFontItalic() const;
  void SetPrintFontItalic(bool value);
  QString GetPrintFontName() const;
  void SetPrintFontName(const QString& value);
  double GetPrintFontSize() const;
  void SetPrintFontSize(double value);
  int GetPrintNumberOfLines() const;
  void SetPrintNumberOfLines(int value);
  int GetPrintNumberOfWeeks() const;
  void SetPrintNumberOfWeeks(int value);
  int GetPrintCopies() const;
  void SetPrintCopies(int value);
  bool GetPrintInColour() const;
  void SetPrintInColour(bool value);
  int GetPrintOrientation() const;  // 1 portrait, 2 landscape
  void SetPrintOrientation(int value);
  int GetPrintStyle() const;
  void SetPrintStyle(int value);
  bool GetQuickPrint() const;
  void SetQuickPrint(bool value);

  // --- Colours ("Version4Colours", older "Colours" as a fallback).
  TColor GetHorizontalColour() const;
  void SetHorizontalColour(TColor value);
  TColor GetVerticalColour() const;
  void SetVerticalColour(TColor value);
  TColor GetNamesBackColour() const;
  void SetNamesBackColour(TColor value);
  TColor GetNamesForeColour() const;
  void SetNamesForeColour(TColor value);
  TColor GetNamesHighlightColour() const;
  void SetNamesHighlightColour(TColor value);
  TColor GetSelectionColour() const;
  void SetSelectionColour(TColor value);

  // --- "Reminders".
  QString GetReminder(TDateTime date) const;
  void SetReminder(TDateTime date, const QString& text);
  bool GetReminderShowOld() const;
  void SetReminderShowOld(bool value);
  void ClearReminders();

  // --- "Updates".
  TDateTime GetLastUpdate() const;
  void SetLastUpdate(TDateTime value);
  int GetUpdateNumber() const;
  void SetUpdateNumber(int value);
  QString GetUpdatedPlannerToOpen() const;
  void SetUpdatedPlannerToOpen(const QString& value);
  QString GetUpdateDone(int n) const;
  void SetUpdateDone(int n);
  void ClearUpdated();

  // --- A planner's own section.
  QString GetView(const QString& plannerPath, int n) const;
  void SetView(const QString& plannerPath, int n, const QString& text);
  void ClearViews(const QString& plannerPath);
  int GetDefaultView(const QString& plannerPath) const;
  void SetDefaultView(const QString& plannerPath, int n);
  int GetColumnWidth(const QString& plannerPath, int slot) const;
  void SetColumnWidth(const QString& plannerPath, int slot, int width);
  QString GetQuickPrintReport(const QString& plannerPath) const;
  void SetQuickPrintReport(const QString& plannerPath, const QString& title);

 private:
  TColor ReadOldColour(const QString& key, TColor def) const;
  TColor ReadNewColour(const QString& key, TColor def) const;
  QString Path(const QString& section, const QString& key) const;

  std::unique_ptr<QSettings> m_store;
};

// The settings object of the run (created by the start-up routine).
extern TKVIniFile* KVIni;
