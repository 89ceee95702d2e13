// Main window: the draw handlers of the planner grid, the names grid and
// the two heading grids. Pictures come from the image lists brought to the
// cell size once per layout; nothing is drawn outside the grids' cells.
#include <QPainter>
#include <QTableView>

#include "FormCorvalen.h"
#include "ModDates.h"
#include "ModIconArt.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModResource.h"
#include "ModSettings.h"
#include "ModToolbar.h"

namespace {

// Reads one colour member of Prog through the member pointer. Without Prog it returns the
// fallback, so the grids still paint before the program object exists.
QColor ProgColour(TColor TProg::*member, const QColor& fallback) {
  return Prog ? TColorToColor(Prog->*member) : fallback;
}

// The note holds more than blanks (the trimmed note is not empty).
bool HasText(const QString& text) {
  // Any character above the space code point counts as text, so tabs, line breaks and other
  // control characters count as blanks: a note of "\t \n" returns false.
  for (const QChar ch : text)
    if (ch.unicode() > u' ') return true;
  return false;
}

}  // namespace

void TfrmCorvalen::DrawGridCell(EnumGrid grid, QPainter& painter, const QRect& rect, int column, int row,
                                bool selected) {
  // The names grid gets the row one higher, so its first resource is row 1 and GridLeftDrawCell
  // treats any row below 1 as no resource. Both heading grids share one handler, which uses the
  // grid argument to choose week or day text.
  switch (grid) {
    case conGrid:
      GridDrawCell(painter, rect, column, row, selected);
      break;
    case conGridLeft:
      GridLeftDrawCell(painter, rect, column, row + 1);
      break;
    case conGridTop1:
    case conGridTop2:
      GridTop1DrawCell(grid, painter, rect, column);
      break;
  }
}

bool TfrmCorvalen::BeginGridPaint(EnumGrid grid, const QColor& lineColour, int lineWidth) {
  // Only the planner grid keeps state for a paint. The colour cache holds two slots per day
  // column, and Row -1 makes the first cell drawn look up its row's cells. The line width is
  // clamped to 0 or 1.
  if (grid != conGrid || !planner_) return false;
  TGridPaint& g = gridPaint_;
  g.Active = true;
  g.Line = std::clamp(lineWidth, 0, 1);
  g.LineColour = lineColour.rgba();
  g.Shifts = std::max(planner_->Shifts(), 1);
  g.Selection = ProgColour(&TProg::SelectionColour, Qt::yellow);
  g.Colours.assign(2 * static_cast<size_t>(std::max(gridModel_->columnCount(), 0)), QColor());
  g.Row = -1;
  g.Cells = nullptr;
  g.CellCount = 0;
  return true;
}

void TfrmCorvalen::EndGridPaint(EnumGrid grid) {
  // The state returns to its defaults, so Active is false and the stored cell pointer is not used
  // after the paint. Cells drawn outside a paint then take the uncached path.
  if (grid == conGrid) gridPaint_ = TGridPaint();
}

void TfrmCorvalen::GridDrawCell(QPainter& p, const QRect& rect, int column, int row, bool selected) {
  // With no resources in view there is nothing to shade or picture, so the cell takes the view's
  // base colour.
  if (!planner_ || planner_->ResourceCountInView() == 0) {
    p.fillRect(rect, grid_->palette().base());
    return;
  }
  TGridPaint& g = gridPaint_;
  QColor background;
  const TCell* cell = nullptr;
  if (g.Active) {
    // The shading follows the day column (non-working days or every other
    // week) and every other resource: one look-up per column and parity
    // while a paint lasts; the cells of a grid row are found once.
    const size_t slot = 2 * static_cast<size_t>(column) + (row / g.Shifts) % 2;
    if (selected) {
      background = g.Selection;
    } else if (slot < g.Colours.size()) {
      // An invalid QColor marks a slot not asked yet. With 2 shifts, column 3 and row 5 the slot
      // is 2*3 + (5/2)%2 = 6, and row 6 gives slot 7.
      QColor& known = g.Colours[slot];
      if (!known.isValid()) known = planner_->CellColour(column, row);
      background = known;
    } else {
      // A column beyond the slots sized when the paint began is asked for its colour directly.
      background = planner_->CellColour(column, row);
    }
    // A grid row is resource row/Shifts and shift row%Shifts. If that resource has fewer shifts,
    // the cell pointer stays null and only the shading is drawn.
    if (row != g.Row) {
      g.Row = row;
      g.Cells = nullptr;
      g.CellCount = 0;
      if (TResource* r = planner_->Resource(planner_->MasterIndex(row / g.Shifts));
          r && row % g.Shifts < r->ShiftCount()) {
        TShift& shift = r->GetShift(row % g.Shifts);
        g.Cells = shift.Cells.data();
        g.CellCount = static_cast<int>(shift.Cells.size());
      }
    }
    if (column >= 0 && column < g.CellCount) cell = g.Cells + column;
  } else {
    background = selected ? ProgColour(&TProg::SelectionColour, Qt::yellow) : planner_->CellColour(column, row);
    cell = gridModel_->CellAt(column, row);
  }
  // -1 means the cell has no code; PictureOfCode never returns it for a code it cannot find.
  const int picture = cell ? PictureOfCode(cell->Symbol) : -1;
  const int line = g.Active ? g.Line : 0;
  if (picture < 0 && line == 0) {
    p.fillRect(rect, background);
  } else {
    // The cell's picture combined with its shading (and its grid lines),
    // made once per colour.
    const QPixmap& tile = CellTile(picture, background, line, g.LineColour);
    // The tile is the scaled cell plus the line on its right and bottom edges. When the rect
    // matches, it is drawn unscaled; otherwise it is stretched over the rect widened by the line.
    if (tile.width() == rect.width() + line && tile.height() == rect.height() + line) {
      p.drawPixmap(rect.topLeft(), tile);
    } else {
      p.drawPixmap(rect.adjusted(0, 0, line, line), tile);
    }
  }
  if (!cell || cell->Note.isEmpty() || !HasText(cell->Note)) return;
  // The overlay depends on a mask. Known pictures use their icon's mask, a missing picture asks
  // the toolbar by code, and other cases keep the blank icon's mask. The mask is clamped to 0..2
  // to pick one of the three overlays.
  int mask = planner_->Toolbar().BlankIcon.Mask;
  if (picture >= 0 && picture < PictureNotAvailable() && picture < static_cast<int>(iconMasks_.size())) {
    mask = iconMasks_[picture];
  } else if (picture == PictureMissing()) {
    mask = TKVToolbar::MaskOfCode(cell->Symbol.ToString());
  }
  const QPixmap& overlay = scaledOverlay_[std::clamp(mask, 0, 2)];
  if (overlay.size() == rect.size()) {
    p.drawPixmap(rect.topLeft(), overlay);
  } else {
    p.drawPixmap(rect, overlay);
  }
}

int TfrmCorvalen::PictureOfCode(const TSymbol& code) const {
  // Codes of two ASCII characters index the 128*128 table: "AB" gives (65 << 7) | 66 = 8386.
  // Before the table is built they report a missing picture. Other codes go through the hash keyed
  // by (first << 16) | second.
  if (code.IsEmpty()) return -1;
  const char16_t first = code.First(), second = code.Second();
  if (first < 128 && second < 128) return asciiPictures_.empty() ? PictureMissing() : asciiPictures_[(first << 7) | second];
  const int index = codeIndex_.value((quint32(first) << 16) | second, -1);
  if (index >= 0 && index < static_cast<int>(scaledGrid_.size()) && !scaledGrid_[index].isNull()) return index;
  return PictureMissing();
}

const QPixmap& TfrmCorvalen::CellTile(int picture, const QColor& background, int line, QRgb lineColour) {
  // Tiles are cached by background, line width and line colour, each entry with room for three
  // more tiles than there are grid pictures. Entries are searched in order, and a seventeenth
  // combination clears all of them first.
  const QRgb key = background.rgba();
  TCellTiles* slot = nullptr;
  for (TCellTiles& t : tiles_)
    if (t.Background == key && t.Line == line && t.LineColour == lineColour) slot = &t;
  if (!slot) {
    // Only a handful of cell colours exist; a palette that keeps changing
    // starts the cache afresh.
    if (tiles_.size() >= 16) tiles_.clear();
    tiles_.push_back({key, line, lineColour, std::vector<QPixmap>(scaledGrid_.size() + 3)});
    slot = &tiles_.back();
  }
  const int index = picture < 0 ? PicturePlain() : picture;
  QPixmap& out = slot->Tiles[index];
  if (out.isNull()) {
    // The tile starts as the background. Multiplying the picture over it leaves the background
    // where the picture is white and darkens it elsewhere. The lines are painted last, along the
    // right and bottom edges beyond the cell.
    QImage image(scaledSize_ + QSize(line, line), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    if (index != PicturePlain()) {
      const QPixmap& source = index == PictureNotAvailable() ? scaledNotAvailable_[0]
                              : index == PictureMissing()    ? scaledNotAvailable_[1]
                                                             : scaledGrid_[index];
      painter.setCompositionMode(QPainter::CompositionMode_Multiply);
      painter.drawPixmap(QRect(QPoint(0, 0), scaledSize_), source);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (line > 0) {
      const QColor colour = QColor::fromRgba(lineColour);
      painter.fillRect(scaledSize_.width(), 0, line, image.height(), colour);
      painter.fillRect(0, scaledSize_.height(), image.width(), line, colour);
    }
    painter.end();
    out = QPixmap::fromImage(std::move(image));
  }
  return out;
}

void TfrmCorvalen::GridLeftDrawCell(QPainter& p, const QRect& rect, int column, int row) {
  const QColor back = ProgColour(&TProg::NamesBackColour, Qt::white);
  const QColor fore = ProgColour(&TProg::NamesForeColour, Qt::black);
  // The row is one-based, so a row below 1, or no planner, paints only the background.
  const int master = planner_ && row >= 1 ? planner_->MasterIndex(row - 1) : -1;
  if (master < 0) {
    p.fillRect(rect, back);
    return;
  }
  if (planner_->ColumnField(column) == 1) {
    p.fillRect(rect, back);
    const TResource* resource = planner_->Resource(master);
    const int index = resource ? planner_->Toolbar().IndexOfCode(resource->IconCode()) : -1;
    if (index >= 0) {
      // The resource's icon comes from the unscaled image list, inset by a fifth on each side: a
      // 50x20 cell gives dx 10 and dy 4.
      const QPixmap picture = imlGrid_.Image(index);
      const int dx = rect.width() * 2 / 10, dy = rect.height() * 2 / 10;
      p.drawPixmap(rect.adjusted(dx, dy, -dx, -dy), picture);
    }
    return;
  }
  // The current row is made one-based too, so that it compares with row.
  const int current = gridLeft_->currentIndex().isValid() ? gridLeft_->currentIndex().row() + 1 : -1;
  p.setFont(font());
  // The names are the same from paint to paint: each is laid out once.
  namesText_.Draw(p, rect, QMargins(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                  planner_->ColumnData(column, master),
                  row == current ? ProgColour(&TProg::NamesHighlightColour, Qt::blue) : fore, back);
}

void TfrmCorvalen::GridTop1DrawCell(EnumGrid grid, QPainter& p, const QRect& rect, int column) {
  p.fillRect(rect, ProgColour(&TProg::NamesBackColour, Qt::white));
  if (!planner_) return;
  QString text;
  if (grid == conGridTop1) {
    const TDateTime date = planner_->DateForWeek(column);
    text = Prog ? Prog->FormatDateOrWeek(date) : QLocale().toString(DateTimeToDate(date), QLocale::ShortFormat);
  } else {
    const QDate date = DateTimeToDate(planner_->DateForCol(column));
    // The day grid shows numbers when the setting is 1 or there are no settings. Any other value
    // shows the first letter of the short day name.
    const bool dayNumbers = !KVIni || KVIni->GetShowDayHeadings() == 1;
    text = dayNumbers ? QString::number(date.day()) : QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat).left(1);
  }
  p.setPen(ProgColour(&TProg::NamesHighlightColour, Qt::blue));
  p.setFont(font());
  // Below 80% scale the text is raised one pixel within its cell.
  const QRect textRect = (Prog && Prog->Scale < 80) ? rect.translated(0, -1) : rect;
  p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
