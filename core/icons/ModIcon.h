#pragma once
// One icon of a planner's icon set.
#include <QString>

struct TKVIcon {
  QString Code = QStringLiteral("  ");  // two characters; two blanks in an empty slot
  int Mask = 1;                         // note mark shade: 0 light, 1 medium, 2 dark
  bool ColumnIcon = false;              // applies to a whole day column
  QString Description;
  QString ToolbarBitmapFile;  // custom icons: 20 x 20 picture
  QString GridBitmapFile;     // custom icons: 18 x 10 picture
  bool InUse = false;
  bool Tracked = false;
};

// Special codes of cells and icon sets.
inline const QString conEmptyCode = QStringLiteral("  ");
inline const QString conNotAvailableCode = QStringLiteral("--");
inline const QString conEraserCode = QStringLiteral("**");
inline const QString conEraserDescription = QStringLiteral("Clear");
