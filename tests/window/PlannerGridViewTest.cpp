// The planner grid paints its cells itself; what it paints must be what a
// plain table view paints through the same model and delegate.
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <functional>

#include "MainWindowFixture.h"

namespace {

// A plain table view over the view's model, delegate and selection, with
// its grid lines, scrolling by pixels and no headers of its own.
void ShareModelOf(QTableView& reference, QTableView* view) {
  reference.setModel(view->model());
  reference.setSelectionModel(view->selectionModel());
  reference.setItemDelegate(view->itemDelegate());
  reference.setShowGrid(view->showGrid());
  reference.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  reference.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  for (QHeaderView* h : {reference.horizontalHeader(), reference.verticalHeader()}) {
    h->setMinimumSectionSize(1);
    h->hide();
  }
}

// A plain table view like the planner grid, with the same sections, frame,
// scroll bars and scroll position.
void LikeGrid(QTableView& reference, QTableView* grid) {
  ShareModelOf(reference, grid);
  reference.setFrameShape(grid->frameShape());
  reference.setHorizontalScrollBarPolicy(grid->horizontalScrollBarPolicy());
  reference.setVerticalScrollBarPolicy(grid->verticalScrollBarPolicy());
  reference.horizontalHeader()->setDefaultSectionSize(grid->horizontalHeader()->defaultSectionSize());
  reference.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
  reference.resize(grid->size());
  reference.show();
  QCoreApplication::processEvents();
  reference.horizontalScrollBar()->setValue(grid->horizontalScrollBar()->value());
  reference.verticalScrollBar()->setValue(grid->verticalScrollBar()->value());
}

// A plain table view over the names grid's model, delegate and selection,
// the size of its viewport, with its columns' widths and scroll position.
void LikeNames(QTableView& reference, QTableView* names) {
  ShareModelOf(reference, names);
  reference.setFrameShape(QFrame::NoFrame);
  reference.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  reference.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  reference.verticalHeader()->setDefaultSectionSize(names->verticalHeader()->defaultSectionSize());
  for (int c = 0; c < names->model()->columnCount(); ++c)
    reference.horizontalHeader()->resizeSection(c, names->horizontalHeader()->sectionSize(c));
  reference.resize(names->viewport()->size());
  reference.show();
  QCoreApplication::processEvents();
  reference.verticalScrollBar()->setRange(0, names->verticalScrollBar()->maximum());
  reference.verticalScrollBar()->setValue(names->verticalScrollBar()->value());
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

TEST_F(MainWindowFixture, NamesGridPaintsWhatAPlainTableViewPaints) {
  auto planner = MakePlanner();
  planner->Resource(1)->SetName(QStringLiteral("A name far too long for its column, cut at its edge"));
  TfrmCorvalen& w = Show(std::move(planner));
  QTableView* names = w.GridLeft();
  ASSERT_GE(names->model()->columnCount(), 2);
  ASSERT_NE(names->horizontalHeader()->sectionSize(0), names->horizontalHeader()->sectionSize(1));
  // Fewer rows than the grid has room for, the third name current.
  ASSERT_LT(names->verticalHeader()->length(), names->viewport()->height());
  names->setCurrentIndex(names->model()->index(2, 0));
  struct TCase {
    const char* Name;
    std::function<void()> Change;
  };
  const TCase cases[] = {
      {"as shown", [] {}},
      {"a narrow first column", [names] { names->horizontalHeader()->resizeSection(0, 23); }},
      {"scrolled by part of a row", [&w, names] {
         w.resize(w.width(), 260);  // room for fewer rows than there are
         QCoreApplication::processEvents();
         names->verticalScrollBar()->setRange(0, names->verticalHeader()->length());
         names->verticalScrollBar()->setValue(names->verticalHeader()->defaultSectionSize() / 2 + 1);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change();
    QCoreApplication::processEvents();
    QTableView reference;
    LikeNames(reference, names);
    ASSERT_EQ(reference.verticalScrollBar()->value(), names->verticalScrollBar()->value());
    const QImage painted = Picture(names);
    const QImage expected = Picture(&reference);
    ASSERT_EQ(painted.size(), expected.size());
    EXPECT_TRUE(painted == expected);
  }
}

TEST_F(MainWindowFixture, NamesGridPaintsAllOfAPartlyExposedArea) {
  TfrmCorvalen& w = Show(MakePlanner());
  QTableView* names = w.GridLeft();
  const QImage whole = Picture(names);
  const int first = names->horizontalHeader()->sectionSize(0);
  // Areas that start inside the second column, and that reach past the
  // last row: every pixel of each is what the full paint gave it.
  for (const QRect area : {QRect(first + 3, 5, 20, 30), QRect(2, 11, first + 10, names->viewport()->height() - 12)}) {
    SCOPED_TRACE(testing::Message() << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
    QImage part(names->viewport()->size(), QImage::Format_RGB32);
    part.fill(QColor(255, 0, 255));
    names->viewport()->render(&part, area.topLeft(), QRegion(area));
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
  }
}
