#pragma once
// The view of the planner grid and of the names grid. Every row has the same
// height, and every column the same width (the planner grid) or one of a few
// columns of their own widths (the names grid), so the view paints the cells
// it shows itself, in one pass over the visible rows and columns: cell
// rectangles come from the section sizes, the selection is tested as a few
// rectangles, the grid lines are drawn once for the whole area, and each cell
// is painted by the grid's delegate without an item option or a model query
// per cell.
#include <QTableView>

class TGridDelegate;

class TPlannerGridView : public QTableView {
  Q_OBJECT
 public:
  explicit TPlannerGridView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
