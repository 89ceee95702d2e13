#pragma once
// Table models of the main window's four grids over the current planner.
// They hold no copy of the planner: row and column counts are set by the
// window when it lays a grid out, and every cell is read from the planner
// when it is painted. data() answers nothing: the delegates paint.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class TPlanner;
struct TCell;

// The shape of one grid: a model whose counts the window sets.
class TGridShapeModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : columns_;
  }
  QVariant data(const QModelIndex&, int) const override { return QVariant(); }
  // A new shape resets the model; the same shape only repaints.
  void SetShape(int rows, int columns);
  // The same grid over other rows or columns (another view of the same
  // planner): rows and columns are added or taken away at the end and every
  // cell repainted, without a reset, so the views keep their section layout
  // and do all their work now rather than in a second pass after the paint.
  void Reshape(int rows, int columns);
  // Every cell changed (a new planner or view of the same shape).
  void RefreshAll();
  // The headings changed. Kept apart from the cells: a view told that its
  // headings changed lays itself out again after its next paint, which
  // paints the whole grid a second time.
  void HeadingsChanged();

 private:
  int rows_ = 0, columns_ = 0;
};

// The planner grid: column c is day column c, row r is daily time period
// r mod Shifts of the view's resource r div Shifts.
class TPlannerGridModel : public TGridShapeModel {
  Q_OBJECT
 public:
  using TGridShapeModel::TGridShapeModel;
  void SetPlanner(TPlanner* planner) { planner_ = planner; }
  TPlanner* Planner() const { return planner_; }
  // The planner's own cell under (column, row); nullptr outside the view.
  // The cell shown at a grid place, for reading; nullptr outside the grid.
  const TCell* CellAt(int column, int row) const;
  // Marks cells changed after an edit (only those are repainted).
  void CellsChanged(int left, int top, int right, int bottom);

 private:
  TPlanner* planner_ = nullptr;
};

// The names grid: one row per resource in view, one column per visible
// column slot; the heading row is the view's horizontal header.
class TNamesGridModel : public TGridShapeModel {
  Q_OBJECT
 public:
  using TGridShapeModel::TGridShapeModel;
  void SetPlanner(TPlanner* planner) { planner_ = planner; }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  TPlanner* planner_ = nullptr;
};

// What paints the cells of the grids (the main window's draw handlers).
class TGridCellPainter {
 public:
  virtual ~TGridCellPainter() = default;
  enum EnumGrid { conGrid = 0, conGridLeft = 1, conGridTop1 = 2, conGridTop2 = 3 };
  virtual void DrawGridCell(EnumGrid grid, QPainter& painter, const QRect& rect, int column, int row,
                            bool selected) = 0;
  // A view is about to paint a number of cells of the grid, whose grid
  // lines (lineWidth 0 or 1) have lineColour; EndGridPaint follows. True
  // when DrawGridCell then also draws the line right of and below each
  // cell, so the view draws none; such cells are all of the sections'
  // default sizes. What the cells share may be looked up once between the
  // two calls.
  virtual bool BeginGridPaint(EnumGrid, const QColor& /*lineColour*/, int /*lineWidth*/) { return false; }
  virtual void EndGridPaint(EnumGrid) {}
};

// Paints every cell of one grid through the painter.
class TGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TGridDelegate(TGridCellPainter* painter, TGridCellPainter::EnumGrid grid, QObject* parent)
      : QStyledItemDelegate(parent), painter_(painter), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Paints cell (column, row) into rect: what paint() does, for a view that
  // walks its cells itself.
  bool BeginPaint(const QColor& lineColour, int lineWidth) const {
    return painter_ && painter_->BeginGridPaint(grid_, lineColour, lineWidth);
  }
  void EndPaint() const {
    if (painter_) painter_->EndGridPaint(grid_);
  }
  void PaintCell(QPainter& painter, const QRect& rect, int column, int row, bool selected) const {
    if (painter_) painter_->DrawGridCell(grid_, painter, rect, column, row, selected);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(); }

 private:
  TGridCellPainter* painter_;
  TGridCellPainter::EnumGrid grid_;
};
