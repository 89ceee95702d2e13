#pragma once
// The icon set of a planner: the ordered icons a user places in cells, the
// built-in icon tables, custom icons drawn from bitmap files, and the toolbar
// file (".tlb") that several planners can share.
#include <QString>
#include <QStringList>
#include <vector>

#include "ModIcon.h"

class TIconImageList;

class TKVToolbar {
 public:
  enum EnumIconSetMode { conISDEFAULT = 0, conISSPECIFIED = 1, conISTLBFILE = 2 };

  static constexpr int conBuiltInIconCount = 127;
  static constexpr int conDefaultIconCount = 36;
  static constexpr int conGroupCount = 6;

  TKVToolbar();

  QString PlannerFile;  // path of the owning planner
  int IconSetMode = conISDEFAULT;
  QString TlbFile;
  bool FileError = false;
  TKVIcon BlankIcon;
  QStringList ColumnIcons;  // codes registered as column icons; only grows

  int Count() const { return static_cast<int>(Icons.size()); }
  const std::vector<TKVIcon>& GetIcons() const { return Icons; }

  TKVIcon GetIcon(int index) const;
  void SetIcon(int index, const TKVIcon& icon);
  void SetCount(int n);
  bool IsColumnIcon(const QString& code) const;
  bool IsColumnIcon(QStringView code) const;

  // Adds one icon from an icon line (or the word "Clear" for the eraser) into
  // the first blank slot, or at position when it is not -1. Returns false,
  // changing nothing, for a line of fewer than three fields or of exactly five.
  bool AddIconFromFile(const QString& line, int position);
  void AddTrackData(const QString& code);
  void ClearInUseFlags();
  void ClearTrackData();
  void DeleteIcon(int index);
  void Move(int from, int to);

  QString DescOfCode(const QString& code) const;
  int IndexOfCode(const QString& code) const;
  // The icon's line in the form the toolbar merge takes: "Y" or "N" for a
  // column icon or not.
  QString GetIconLine(int index) const;
  // The icon's line in the form the toolbar file and the planner file keep:
  // "Y" for a column icon, an empty field otherwise.
  static QString FileIconLine(const TKVIcon& icon);
  QString GetIconSetForFile() const;
  QString GetNextCustomCode() const;

  // The first existing file among the places a moved bitmap may be found.
  QString FindBitmapFile(const QString& path) const;

  // Reads TlbFile; throws EAbort("1") on any failure.
  void ReadExternalToolbarFile();
  // Writes the set as a toolbar file; throws EAbort("18") on any failure.
  void SaveToolbar(const QString& path, const QString& header) const;
  void SetUpDefaultIcons();
  // "Default", "Specified" or "TlbFile=path".
  void SetUpIconSet(const QString& iconSetText);

  // Fills the main window's grid (18 x 10) and toolbar (20 x 20) lists: one
  // picture in each per icon, so both line up with the icon indexes.
  void CreateImageLists(TIconImageList& grid, TIconImageList& toolbar) const;
  // Fills a single list with the toolbar pictures, one per icon but the
  // eraser at the end of the set.
  void CreateImageLists(TIconImageList& target) const;

  // Built-in tables.
  // Looks the table up by index (0..126), else, for a negative index, by code
  // and then by description (ignoring case). Returns the index or -1, and
  // sets code, description and mask from the table when found.
  static int BuiltInIcon(int index, QString& code, QString& description, int& mask);
  static QString BuiltInIconGroupLetter(int groupIndex);
  static int BuiltInIconGroupIndex(const QString& letter);
  static bool IsBuiltInCode(const QString& code);
  static int MaskOfCode(const QString& code);
  static QString MaskLetter(int mask);
  static QString NewCodeForOld(const QString& oldCode);
  static QString DefaultIconCode(int i);
  static QString DefaultIconDescription(int i);

  // The text of a field written to a file: without the field divider and
  // without line breaks.
  static QString CleanFieldText(const QString& text);

 private:
  std::vector<TKVIcon> Icons;
  // No slot before this index is blank, so filling a set of n slots one
  // line at a time stays linear.
  size_t blankFrom_ = 0;
};

// The standard toolbar file of the program.
QString StandardToolbarFile();
