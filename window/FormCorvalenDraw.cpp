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
#include "ModSettings.h"
#include "ModToolbar.h"

namespace {

// Reads one colour field of the program settings through the member pointer, so a single helper
// serves every colour; with no Prog object yet, the given fallback is used.
QColor ProgColour(TColor TProg::*member, const QColor& fallback) {
  return Prog ? TColorToColor(Prog->*member) : fallback;
}

// The note holds more than blanks (the trimmed note is not empty).
bool HasText(const QString& text) {
  // Any character above the space code counts as text, so tabs, line breaks and other control
  // characters count as blank along with spaces.
  for (const QChar ch : text)
    if (ch.unicode() > u' ') return true;
  return false;
}

}  // namespace

// The names grid is passed row + 1 because GridLeftDrawCell takes 1-based rows and treats row 0 as
// background only. Both heading grids share GridTop1DrawCell, which tells week headings from day
// headings by the grid value.
void TfrmCorvalen::DrawGridCell(EnumGrid grid, QPainter& painter, const QRect& rect, int column, int row,
                                bool selected) {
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

void TfrmCorvalen::GridDrawCell(QPainter& p, const QRect& rect, int column, int row, bool selected) {
  // With no planner or no resources in view, the cell is only filled with the base colour and no
  // cell lookup is made.
  if (!planner_ || planner_->ResourceCountInView() == 0) {
    p.fillRect(rect, grid_->palette().base());
    return;
  }
  // A selected cell takes the selection colour in place of the planner's own shading for that
  // cell.
  const QColor background =
      selected ? ProgColour(&TProg::SelectionColour, Qt::yellow) : planner_->CellColour(column, row);
  p.fillRect(rect, background);
  const TCell* cell = gridModel_->CellAt(column, row);
  if (!cell) return;
  // The blank icon's mask is used when no icon is found; a found icon replaces it. The mask picks
  // which note overlay is drawn.
  int mask = planner_->Toolbar().BlankIcon.Mask;
  const TSymbol& code = cell->Symbol;
  if (!code.IsEmpty()) {
    const QPixmap* picture = nullptr;
    if (code.First() == u'-' && code.Second() == u'-') {
      picture = &scaledNotAvailable_[0];
    } else {
      // The lookup key packs the two characters into one number, the first in the high 16 bits:
      // codes 'A','B' give 0x00410042. An unknown key gives -1.
      const int index = codeIndex_.value((quint32(code.First()) << 16) | code.Second(), -1);
      if (index >= 0 && index < static_cast<int>(scaledGrid_.size()) && !scaledGrid_[index].isNull()) {
        picture = &scaledGrid_[index];
        mask = iconMasks_[index];
      } else {
        // An unknown code or an unloaded picture draws the second not-available picture, and its
        // mask is worked out from the code text.
        picture = &scaledNotAvailable_[1];
        mask = TKVToolbar::MaskOfCode(code.ToString());
      }
    }
    // The picture combines with the shading behind it.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    // A picture already at the cell size is drawn unscaled at the corner; any other size is
    // stretched to fill the cell.
    if (picture->size() == rect.size()) {
      p.drawPixmap(rect.topLeft(), *picture);
    } else {
      p.drawPixmap(rect, *picture);
    }
    // The mode is put back so that the note overlay and later drawing paint normally rather than
    // multiplying.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (!cell->Note.isEmpty() && HasText(cell->Note)) {
    // The mask is clamped to 0..2 so it always indexes one of the three overlays.
    const QPixmap& overlay = scaledOverlay_[std::clamp(mask, 0, 2)];
    if (overlay.size() == rect.size()) {
      p.drawPixmap(rect.topLeft(), overlay);
    } else {
      p.drawPixmap(rect, overlay);
    }
  }
}

void TfrmCorvalen::GridLeftDrawCell(QPainter& p, const QRect& rect, int column, int row) {
  const QColor back = ProgColour(&TProg::NamesBackColour, Qt::white);
  const QColor fore = ProgColour(&TProg::NamesForeColour, Qt::black);
  p.fillRect(rect, back);
  if (!planner_ || row < 1) return;
  // row - 1 turns the row back into a 0-based view row; MasterIndex maps it to the planner's
  // resource index, and a negative result means there is no resource to draw.
  const int master = planner_->MasterIndex(row - 1);
  if (master < 0) return;
  if (planner_->ColumnField(column) == 1) {
    const TResource* resource = planner_->Resource(master);
    const int index = resource ? planner_->Toolbar().IndexOfCode(resource->IconCode()) : -1;
    if (index >= 0) {
      const QPixmap picture = imlGrid_.Image(index);
      // The icon is inset by a fifth on each side: a 30x20 cell gives dx 6 and dy 4, so the
      // picture fills 18x12.
      const int dx = rect.width() * 2 / 10, dy = rect.height() * 2 / 10;
      p.drawPixmap(rect.adjusted(dx, dy, -dx, -dy), picture);
    }
    return;
  }
  // The current row is made 1-based to match row; with no current index it is -1, and no row is
  // highlighted.
  const int current = gridLeft_->currentIndex().isValid() ? gridLeft_->currentIndex().row() + 1 : -1;
  p.setPen(row == current ? ProgColour(&TProg::NamesHighlightColour, Qt::blue) : fore);
  p.setFont(font());
  p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             planner_->ColumnData(column, master));
}

void TfrmCorvalen::GridTop1DrawCell(EnumGrid grid, QPainter& p, const QRect& rect, int column) {
  p.fillRect(rect, ProgColour(&TProg::NamesBackColour, Qt::white));
  if (!planner_) return;
  QString text;
  if (grid == conGridTop1) {
    const TDateTime date = planner_->DateForWeek(column);
    // Without Prog, the week's date is shown in the locale's short date format.
    text = Prog ? Prog->FormatDateOrWeek(date) : QLocale().toString(DateTimeToDate(date), QLocale::ShortFormat);
  } else {
    const QDate date = DateTimeToDate(planner_->DateForCol(column));
    // Day numbers are shown unless the setting is something other than 1; otherwise the first
    // letter of the short day name is shown.
    const bool dayNumbers = !KVIni || KVIni->GetShowDayHeadings() == 1;
    text = dayNumbers ? QString::number(date.day()) : QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat).left(1);
  }
  p.setPen(ProgColour(&TProg::NamesHighlightColour, Qt::blue));
  p.setFont(font());
  // Below a scale of 80, the heading text is raised by one pixel.
  const QRect textRect = (Prog && Prog->Scale < 80) ? rect.translated(0, -1) : rect;
  p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
