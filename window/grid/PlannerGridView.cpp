#include "PlannerGridView.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <vector>

#include "GridScrollBar.h"
#include "PlannerGridModels.h"

namespace {

// Columns of their own widths are placed one by one: up to this many.
constexpr int conOwnWidthColumns = 64;

}  // namespace

TPlannerGridView::TPlannerGridView(QWidget* parent) : QTableView(parent) {
  // paintEvent covers the whole dirty area: no background fill first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Scroll bars that keep their picture through the layouts of the grid.
  // The view's own handling of its scroll bars follows them.
  setHorizontalScrollBar(new TGridScrollBar(Qt::Horizontal, this));
  setVerticalScrollBar(new TGridScrollBar(Qt::Vertical, this));
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          &TPlannerGridView::horizontalScrollbarAction, Qt::UniqueConnection);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &TPlannerGridView::verticalScrollbarAction,
          Qt::UniqueConnection);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
          &TPlannerGridView::horizontalScrollbarValueChanged, Qt::UniqueConnection);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TPlannerGridView::verticalScrollbarValueChanged,
          Qt::UniqueConnection);
}

void TPlannerGridView::paintEvent(QPaintEvent* event) {
  const QRect area = event->rect();
  const QBrush base = viewport()->palette().brush(QPalette::Base);
  const auto* delegate = qobject_cast<const TGridDelegate*>(itemDelegate());
  const QAbstractItemModel* m = model();
  const int rows = m ? m->rowCount(rootIndex()) : 0;
  const int columns = m ? m->columnCount(rootIndex()) : 0;
  const QHeaderView* across = horizontalHeader();
  const QHeaderView* down = verticalHeader();
  const int columnSection = across->defaultSectionSize();
  const int rowSection = down->defaultSectionSize();
  const int line = showGrid() ? 1 : 0;
  // Columns all of the default width are placed by arithmetic; a few
  // columns of their own widths (the names grid) are asked of the header.
  const bool uniformColumns = across->length() == columns * columnSection;
  // Sections of their own sizes or order: the table view's own paint.
  auto plainPaint = [&] {
    {
      QPainter p(viewport());
      p.fillRect(area, base);
    }
    QTableView::paintEvent(event);
  };
  if ((!uniformColumns && columns > conOwnWidthColumns) || down->length() != rows * rowSection ||
      across->sectionsMoved() || down->sectionsMoved() || across->sectionsHidden() || down->sectionsHidden() ||
      isRightToLeft()) {
    plainPaint();
    return;
  }
  QPainter p(viewport());
  if (!delegate || rows <= 0 || columns <= 0 || rowSection <= line || (uniformColumns && columnSection <= line)) {
    p.fillRect(area, base);
    return;
  }
  // Viewport position of cell (0, 0).
  const int x0 = -horizontalOffset();
  const int y0 = -verticalOffset();
  auto columnLeft = [&](int column) {
    return uniformColumns ? x0 + column * columnSection : across->sectionViewportPosition(column);
  };
  auto columnWidth = [&](int column) { return uniformColumns ? columnSection : across->sectionSize(column); };

  // The cells that meet the dirty area.
  int firstColumn = 0, lastColumn = -1;
  if (uniformColumns) {
    firstColumn = std::max((area.left() - x0) / columnSection, 0);
    lastColumn = area.right() < x0 ? -1 : std::min((area.right() - x0) / columnSection, columns - 1);
  } else {
    while (firstColumn < columns && columnLeft(firstColumn) + columnWidth(firstColumn) <= area.left()) ++firstColumn;
    lastColumn = firstColumn - 1;
    while (lastColumn + 1 < columns && columnLeft(lastColumn + 1) <= area.right()) ++lastColumn;
  }
  const int firstRow = std::max((area.top() - y0) / rowSection, 0);
  const int lastRow = std::min((area.bottom() - y0) / rowSection, rows - 1);
  if (area.bottom() < y0 || firstColumn > lastColumn || firstRow > lastRow) {
    p.fillRect(area, base);
    return;
  }
  // The selection as rectangles of columns and rows.
  std::vector<QRect> selected;
  if (const QItemSelectionModel* s = selectionModel()) {
    for (const QItemSelectionRange& range : s->selection())
      selected.emplace_back(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
  }
  auto isSelected = [&selected](int column, int row) {
    for (const QRect& r : selected)
      if (column >= r.left() && column <= r.right() && row >= r.top() && row <= r.bottom()) return true;
    return false;
  };

  QColor lineColour;
  if (line > 0) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    lineColour =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  }
  const bool cellsDrawLines = delegate->BeginPaint(lineColour, line);
  if (cellsDrawLines && !uniformColumns) {
    // Cells that bring their own lines have the default width.
    delegate->EndPaint();
    p.end();
    plainPaint();
    return;
  }
  const int cellHeight = rowSection - line;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int y = y0 + row * rowSection;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const QRect cell(columnLeft(column), y, columnWidth(column) - line, cellHeight);
      delegate->PaintCell(p, cell, column, row, !selected.empty() && isSelected(column, row));
    }
  }
  delegate->EndPaint();

  // The grid lines after each column and row, unless the cells drew them.
  const int top = y0 + firstRow * rowSection;
  const int left = columnLeft(firstColumn);
  const int right = columnLeft(lastColumn) + columnWidth(lastColumn);
  const int bottom = y0 + (lastRow + 1) * rowSection;
  if (line > 0 && !cellsDrawLines) {
    for (int column = firstColumn; column <= lastColumn; ++column)
      p.fillRect(columnLeft(column) + columnWidth(column) - 1, top, 1, bottom - top, lineColour);
    for (int row = firstRow; row <= lastRow; ++row)
      p.fillRect(left, y0 + (row + 1) * rowSection - 1, right - left, 1, lineColour);
  }

  // What lies around the cells: right of the last column, below the last
  // row, and left of or above the first (with a negative scroll offset).
  if (area.right() >= right) p.fillRect(QRect(QPoint(right, area.top()), area.bottomRight()), base);
  if (area.bottom() >= bottom) p.fillRect(QRect(QPoint(area.left(), bottom), QPoint(right - 1, area.bottom())), base);
  if (area.left() < left) p.fillRect(QRect(area.topLeft(), QPoint(left - 1, bottom - 1)), base);
  if (area.top() < top) p.fillRect(QRect(QPoint(left, area.top()), QPoint(right - 1, top - 1)), base);
}
