// A contact sheet of the drawn icon pictures, for looking at the artwork.
#include <QPainter>

#include "ModIconArt.h"
#include "ModIconFont.h"
#include "ModToolbar.h"

namespace IconArt {

QImage ContactSheet() {
  struct Entry {
    QString label;
    QPixmap toolbar, grid;
  };
  QList<Entry> entries;
  // Index lookups fill the code from the built-in table, so each of the 127 built-in icons gets a
  // cell with both its toolbar and its grid picture.
  for (int i = 0; i < TKVToolbar::conBuiltInIconCount; ++i) {
    QString code, description;
    int mask = 1;
    TKVToolbar::BuiltInIcon(i, code, description, mask);
    entries.append({code, BuiltInToolbar(code), BuiltInGrid(code)});
  }
  entries.append({QStringLiteral("**"), OddsAndEnds(conOddsEraser), QPixmap()});
  entries.append({QStringLiteral("?"), OddsAndEnds(conOddsNoPicture), GridNotAvailable(conGridMissing)});
  entries.append({QStringLiteral("NONE"), OddsAndEnds(conOddsNone), QPixmap()});
  entries.append({QStringLiteral("--"), OddsAndEnds(conOddsNotAvailable), GridNotAvailable(conGridNotAvailable)});
  // One cell per mask value 0, 1 and 2, labelled N plus that mask's letter, shows the grid overlay
  // on a blue, white or yellow ground.
  for (int mask = 0; mask < 3; ++mask) {
    QPixmap cell(conGridIconSize);
    cell.fill(mask == 0 ? QColor(0, 0, 220) : mask == 1 ? QColor(255, 255, 255) : QColor(255, 230, 0));
    {
      // The painter lives in its own scope, so it has finished with the pixmap before the cell is
      // copied into the list.
      QPainter p(&cell);
      p.drawPixmap(0, 0, GridOverlay(mask));
    }
    entries.append({QStringLiteral("N") + TKVToolbar::MaskLetter(mask), QPixmap(), cell});
  }

  const int zoom = 3, columns = 8, cellW = 136, cellH = 84;
  // Rounds up: 127 + 4 + 3 = 134 entries make (134 + 7) / 8 = 17 rows, a sheet of 1088 x 1428
  // pixels.
  const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
  QImage sheet(columns * cellW, rows * cellH, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(236, 236, 236));
  QPainter p(&sheet);
  for (int i = 0; i < entries.size(); ++i) {
    const int x = (i % columns) * cellW + 6, y = (i / columns) * cellH + 4;
    const Entry& e = entries[i];
    IconFont::DrawText(p, x, y, e.label, QColor(30, 30, 30), 2);
    if (!e.toolbar.isNull())
      p.drawPixmap(QRect(x, y + 18, 20 * zoom, 20 * zoom), e.toolbar);
    if (!e.grid.isNull())
      p.drawPixmap(QRect(x + 20 * zoom + 8, y + 33, 18 * zoom, 10 * zoom), e.grid);
  }
  return sheet;
}

}  // namespace IconArt
