/*
 * Keeps the grids' shapes in step with the window's layout and passes cell reads, headings and
 * painting on to the planner and the cell painter. A shape change either resets the model or grows
 * and shrinks it; other changes are reported as dataChanged or headerDataChanged.
 */
#include "PlannerGridModels.h"

#include <QPainter>

#include "ModPlanner.h"

void TGridShapeModel::SetShape(int rows, int columns) {
  rows = std::max(rows, 0);
  columns = std::max(columns, 0);
  // An unchanged shape skips the reset, which would make the views rebuild their sections.
  if (rows == rows_ && columns == columns_) {
    RefreshAll();
    HeadingsChanged();
    return;
  }
  beginResetModel();
  rows_ = rows;
  columns_ = columns;
  endResetModel();
}

void TGridShapeModel::Reshape(int rows, int columns) {
  rows = std::max(rows, 0);
  columns = std::max(columns, 0);
  // Rows are changed first and columns second. Each begin call names the rows leaving or arriving
  // at the end; for example, going from 10 rows to 7 removes rows 7 to 9.
  if (rows < rows_) {
    beginRemoveRows(QModelIndex(), rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  } else if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  }
  if (columns < columns_) {
    beginRemoveColumns(QModelIndex(), columns, columns_ - 1);
    columns_ = columns;
    endRemoveColumns();
  } else if (columns > columns_) {
    beginInsertColumns(QModelIndex(), columns_, columns - 1);
    columns_ = columns;
    endInsertColumns();
  }
  RefreshAll();
}

void TGridShapeModel::RefreshAll() {
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

void TGridShapeModel::HeadingsChanged() { emit headerDataChanged(Qt::Horizontal, 0, std::max(columns_ - 1, 0)); }

const TCell* TPlannerGridModel::CellAt(int column, int row) const {
  // The bounds come from the model's counts, so a cell outside the laid-out shape reads as nullptr
  // even when the planner has it.
  if (!planner_ || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
  return std::as_const(*planner_).ViewCell(row, column);
}

void TPlannerGridModel::CellsChanged(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  // Clamping to the grid drops an edit range that lies wholly outside it.
  right = std::min(right, columnCount() - 1);
  bottom = std::min(bottom, rowCount() - 1);
  if (left > right || top > bottom) return;
  emit dataChanged(index(top, left), index(bottom, right));
}

QVariant TNamesGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !planner_) return QVariant();
  return planner_->ColumnHeading(section);
}

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!painter_ || !index.isValid()) return;
  PaintCell(*painter, option.rect, index.column(), index.row(), option.state & QStyle::State_Selected);
}
