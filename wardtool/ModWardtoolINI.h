#pragma once
// The utility's settings file "wardtool.ini" beside its executable: the server
// directories, the planner directories, the installations list and the
// recorded program updates. The only reader and writer of that file.
//
// Every read and every write goes to the file at once (nothing is cached but
// the number of the last update). A write that could not be saved returns
// false and leaves its reason in LastError(); the file stays as it was.
#include <QString>
#include <QStringList>

#include "IniFile.h"
#include "ModWardtoolGlobal.h"

class TWardtoolINI {
 public:
  // "wardtool.ini" in the folder of the running executable.
  TWardtoolINI();
  // The settings file at the path given (tests, other installations).
  explicit TWardtoolINI(const QString& fileName);

  const QString& FileName() const { return FFileName; }
  // The reason of the last write that failed (empty after a good one).
  const QString& LastError() const { return FLastError; }
  // Why the file could not be read when this object was made (it exists but
  // is no regular file, is too large or may not be read), said of the file as
  // "it" where the reader named it; empty when it was read or did not exist.
  // Its settings then read as empty, and no write goes to the file while it
  // cannot be read.
  const QString& StartReadError() const { return FStartReadError; }

  // Any value, trimmed of blanks and control characters; empty when missing.
  QString ReadValue(const QString& section, const QString& key) const;
  // Writes the value trimmed of blanks and control characters.
  bool WriteValue(const QString& section, const QString& key, const QString& value);

  // The server directories; empty when not set or when the directory does not
  // exist now (the stored text is kept).
  QString GetAppDir() const;
  bool SetAppDir(const QString& dir);
  QString GetSetupDir() const;
  bool SetSetupDir(const QString& dir);
  QString GetAutoClientSetupDir() const;
  bool SetAutoClientSetupDir(const QString& dir);

  // Numbered keys have six digits: a number past this one is never stored,
  // so a damaged Max never makes a row (or a file read) per number.
  static constexpr int conNumberedMax = 999999;

  // Directories that hold planner files, numbered 1 to GetPlannerDirMax().
  int GetPlannerDirMax() const;
  // Empty when the number is not listed or the directory does not exist.
  QString GetPlannerDir(int n) const;
  // Every listed directory that exists, in number order (GetPlannerDir(1) to
  // GetPlannerDir(GetPlannerDirMax()) without the empty ones).
  QStringList PlannerDirs() const;
  // Writes dir under number n unless an existing listed directory is the
  // same; raises Max to n. A number that six digits cannot hold takes the
  // one after the highest stored instead (false when there is none left).
  // True when nothing needed writing or the write took.
  bool AddPlannerDir(int n, const QString& dir);
  // Erases the whole section when which is 0; anything else does nothing.
  bool ClearPlannerDirs(int which);
  // Replaces the section with the directories given that exist, numbered from
  // 1 in their order (a directory listed twice is kept once), in one save:
  // a failed save leaves the old list whole.
  bool ReplacePlannerDirs(const QStringList& dirs);

  // The free-text installations list, numbered 1 to GetInstallationMax().
  int GetInstallationMax() const;
  QString GetInstallation(int n) const;
  // GetInstallation(1) to GetInstallation(GetInstallationMax()); numbers past
  // the last one stored, and past conNumberedMax, are left out.
  QStringList Installations() const;
  // Writes the line under number n; raises Max to n.
  bool SetInstallation(int n, const QString& line);
  bool ClearInstallations(int which);
  // Replaces the section with the lines given, numbered from 1, Max the
  // number of lines, in one save.
  bool ReplaceInstallations(const QStringList& lines);

  // Update n ("Update" + six digits). Date 0 when missing or unreadable.
  TUpdateStructure ReadUpdate(int n) const;
  // The same, and false when the section's date is missing or cannot be
  // read; *dateText then holds the stored text.
  bool ReadUpdate(int n, TUpdateStructure& update, QString* dateText) const;
  // Writes update n into a section emptied first: the date, and the setup
  // folder when it is not blank. Keeps GetLastUpdate() current.
  bool WriteUpdate(int n, const TUpdateStructure& update);
  // Writes the update after the last one of the unbroken run the file holds
  // now, as read for this write: an update recorded since this object was
  // made (or not seen then, the file being unreadable) is never written over.
  bool AddUpdate(const TUpdateStructure& update);
  // The last number of the unbroken run of update sections from 0; -1 when
  // there is none.
  int GetLastUpdate() const { return FLastUpdate; }

  static QString UpdateSection(int n) { return QStringLiteral("Update") + Wardtool::SixDigits(n); }

 private:
  IniFile Read() const;
  // Reads the file fresh for a change; false (with FLastError) when the file
  // exists but cannot be read, so a write never replaces what it could not see.
  bool Open(IniFile& ini);
  bool Save(IniFile& ini);
  static QString Dir(const IniFile& ini, const QString& key);
  static QString PlannerDir(const IniFile& ini, int n);
  static int LastUpdateIn(const IniFile& ini);
  bool WriteUpdateSection(IniFile& ini, int n, const TUpdateStructure& update);

  QString FFileName;
  QString FLastError;
  QString FStartReadError;
  int FLastUpdate = -1;
};
