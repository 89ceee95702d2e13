// The planner grid paints its cells itself; what it paints must be what a
// plain table view paints through the same model and delegate.
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include "MainWindowFixture.h"

namespace {

// A plain table view over the grid's model, delegate and selection, with
// the same sections, frame, scroll bars and scroll position.
void LikeGrid(QTableView& reference, QTableView* grid) {
  reference.setModel(grid->model());
  reference.setSelectionModel(grid->selectionModel());
  reference.setItemDelegate(grid->itemDelegate());
  reference.setShowGrid(grid->showGrid());
  reference.setFrameShape(grid->frameShape());
  reference.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  reference.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  reference.setHorizontalScrollBarPolicy(grid->horizontalScrollBarPolicy());
  reference.setVerticalScrollBarPolicy(grid->verticalScrollBarPolicy());
  for (QHeaderView* h : {reference.horizontalHeader(), reference.verticalHeader()}) {
    h->setMinimumSectionSize(1);
    h->hide();
  }
  reference.horizontalHeader()->setDefaultSectionSize(grid->horizontalHeader()->defaultSectionSize());
  reference.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
  reference.resize(grid->size());
  reference.show();
  QCoreApplication::processEvents();
  reference.horizontalScrollBar()->setValue(grid->horizontalScrollBar()->value());
  reference.verticalScrollBar()->setValue(grid->verticalScrollBar()->value());
}

QImage Picture(QTableView* view) {
  return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST_F(MainWindowFixture, PlannerGridPaintsWhatAPlainTableViewPaints) {
  env.Horizontal = QColor(240, 230, 200);  // every other resource shaded too
  auto planner = MakePlanner();
  const int icons = planner->Toolbar().Count();
  ASSERT_GE(icons, 3);
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 28; ++column) {
      TCell* cell = planner->ViewCell(row, column);
      switch ((row * 7 + column) % 9) {
        case 0: cell->Symbol = planner->Toolbar().GetIcon(row % icons).Code; break;
        case 1: cell->Symbol = "--"; break;
        case 2: cell->Symbol = "Q9"; break;  // not in the icon set
        case 3: cell->Note = "Note"; break;
        case 4:
          cell->Symbol = planner->Toolbar().GetIcon(2).Code;
          cell->Note = "Note";
          break;
        default: break;
      }
    }
  TfrmCorvalen& w = Show(std::move(planner));
  QTableView* grid = w.Grid();
  grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 2), grid->model()->index(4, 6)),
                                 QItemSelectionModel::ClearAndSelect);
  w.resize(600, 500);  // part of the grid out of sight
  QCoreApplication::processEvents();
  for (const QPoint scroll : {QPoint(0, 0), QPoint(27, 5), QPoint(grid->horizontalScrollBar()->maximum(), 0)}) {
    grid->horizontalScrollBar()->setValue(scroll.x());
    grid->verticalScrollBar()->setValue(scroll.y());
    QTableView reference;
    LikeGrid(reference, grid);
    const QImage painted = Picture(grid);
    const QImage expected = Picture(&reference);
    ASSERT_EQ(painted.size(), expected.size());
    EXPECT_TRUE(painted == expected) << "scrolled to " << scroll.x() << "," << scroll.y();
  }
  // A column of a size of its own: still what the table view paints.
  grid->horizontalScrollBar()->setValue(0);
  grid->horizontalHeader()->resizeSection(3, 45);
  QTableView reference;
  LikeGrid(reference, grid);
  reference.horizontalHeader()->resizeSection(3, 45);
  EXPECT_TRUE(Picture(grid) == Picture(&reference));
}

TEST_F(MainWindowFixture, PlannerGridPaintsAllOfAPartlyExposedArea) {
  TfrmCorvalen& w = Show(MakePlanner());
  QTableView* grid = w.Grid();
  const QImage whole = Picture(grid);
  // A dirty area that starts and ends inside cells and reaches past the
  // last row: every pixel of it is painted, the same as in a full paint.
  const QRect area(13, 7, 95, 160);
  ASSERT_GT(area.bottom(), 10 * grid->verticalHeader()->defaultSectionSize());
  QImage part(grid->viewport()->size(), QImage::Format_RGB32);
  part.fill(QColor(255, 0, 255));
  grid->viewport()->render(&part, area.topLeft(), QRegion(area));
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
  EXPECT_EQ(part.pixelColor(area.right() + 1, area.top()), QColor(255, 0, 255));
}
