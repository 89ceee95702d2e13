// A change of view lays the grids out at once and repaints each of them at
// most once: the grid models are reshaped rather than reset, the names
// columns keep their sizes, and the date headings are left as they are.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest/QTest>
#include <map>

#include "MainWindowFixture.h"
#include "PlannerGridModels.h"

namespace {

// Counts the paint events of the widgets it watches.
class TPaintCounter : public QObject {
 public:
  void Watch(QWidget* w) {
    w->installEventFilter(this);
    paints_[w] = 0;
  }
  int Paints(QWidget* w) const { return paints_.at(w); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      auto it = paints_.find(static_cast<QWidget*>(o));
      if (it != paints_.end()) ++it->second;
    }
    return false;
  }

 private:
  std::map<QWidget*, int> paints_;
};

// Lets every posted event and every zero-time timer run.
void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(10);
  }
}

class ViewSwitchTest : public MainWindowFixture {
 protected:
  // The fixture planner and 120 more resources, half in Sales and half in
  // Admin, so that the full planner needs the vertical scroll bar.
  TfrmCorvalen& ShowLarge() {
    auto p = MakePlanner();
    const int sales = p->CategoryValueIndex(0, "Sales");
    const int admin = p->CategoryValueIndex(0, "Admin");
    for (int i = 0; i < 120; ++i) {
      TResource r;
      r.SetName(QStringLiteral("Person %1").arg(i));
      r.CreateResourceCategoryValues(2);
      r.SetCategoryValue(0, i % 2 ? admin : sales);
      p->AddResource(r, p->ResourceCount());
    }
    TfrmCorvalen& w = Show(std::move(p));
    w.SetUpMenu();
    Settle();
    return w;
  }
  QString ValueItem(const QString& value) const {
    TPlanner* p = window->Planner();
    return QStringLiteral("Z0Z%1").arg(p->CategoryValueIndex(0, value));
  }
  // The grid's layout as it must be for the current view, read without
  // letting the event loop run: row count and vertical scroll range.
  void ExpectGridLaidOut(TfrmCorvalen& w) {
    TPlanner* p = w.Planner();
    QTableView* grid = w.Grid();
    const int rows = p->Shifts() * p->ResourceCountInView();
    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_EQ(w.GridLeft()->model()->rowCount(), p->ResourceCountInView());
    const int content = rows * grid->verticalHeader()->defaultSectionSize();
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), std::max(content - grid->viewport()->height(), 0));
    EXPECT_EQ(grid->verticalHeader()->length(), content);
  }
};

TEST_F(ViewSwitchTest, AViewChangeAndBackLaysTheGridsOutAtOnceAndPaintsEachOnce) {
  TfrmCorvalen& w = ShowLarge();
  const int all = w.Planner()->ResourceCountInView();
  ASSERT_GT(w.Grid()->verticalScrollBar()->maximum(), 0);
  TPaintCounter counter;
  for (QWidget* v : {w.Grid()->viewport(), w.GridLeft()->viewport(), w.GridTop1()->viewport(),
                     w.GridTop2()->viewport()})
    counter.Watch(v);

  w.ChangeView(ValueItem("Sales"));
  ASSERT_LT(w.Planner()->ResourceCountInView(), all);
  ExpectGridLaidOut(w);
  w.ChangeView("mnuFullPlanner");
  ASSERT_EQ(w.Planner()->ResourceCountInView(), all);
  ExpectGridLaidOut(w);
  Settle();

  // One paint of the grid and of the names, none of the dates (they did
  // not change); a layout left for later would paint them a second time.
  EXPECT_EQ(counter.Paints(w.Grid()->viewport()), 1);
  EXPECT_EQ(counter.Paints(w.GridLeft()->viewport()), 1);
  EXPECT_EQ(counter.Paints(w.GridTop1()->viewport()), 0);
  EXPECT_EQ(counter.Paints(w.GridTop2()->viewport()), 0);

  // A single view change paints each grid once as well.
  w.ChangeView(ValueItem("Admin"));
  ExpectGridLaidOut(w);
  Settle();
  EXPECT_EQ(counter.Paints(w.Grid()->viewport()), 2);
  EXPECT_EQ(counter.Paints(w.GridLeft()->viewport()), 2);
}

TEST_F(ViewSwitchTest, AViewChangeClearsTheGridSelectionAndKeepsTheNamesColumns) {
  TfrmCorvalen& w = ShowLarge();
  QTableView* grid = w.Grid();
  grid->selectionModel()->select(QItemSelection(grid->model()->index(2, 3), grid->model()->index(5, 6)),
                                 QItemSelectionModel::ClearAndSelect);
  ASSERT_FALSE(grid->selectionModel()->selection().isEmpty());
  QHeaderView* names = w.GridLeft()->horizontalHeader();
  std::vector<int> widths;
  for (int i = 0; i < names->count(); ++i) widths.push_back(names->sectionSize(i));
  QSignalSpy resized(names, &QHeaderView::sectionResized);

  w.ChangeView(ValueItem("Sales"));
  // The selected cells were those of other resources.
  EXPECT_TRUE(grid->selectionModel()->selection().isEmpty());
  w.ChangeView("mnuFullPlanner");
  w.RefreshGrids();
  Settle();
  // No column of the names was resized, not even to its own width and back.
  EXPECT_EQ(resized.count(), 0);
  ASSERT_EQ(names->count(), static_cast<int>(widths.size()));
  for (int i = 0; i < names->count(); ++i) EXPECT_EQ(names->sectionSize(i), widths[i]) << i;
}

TEST(GridShapeModelTest, ReshapeAddsAndTakesAwayRowsAndColumnsWithoutAReset) {
  struct TCase {
    int FromRows, FromColumns, Rows, Columns;
    int Removed, Inserted, ColumnsRemoved, ColumnsInserted;  // signals expected
  };
  const TCase cases[] = {
      {10, 4, 3, 4, 1, 0, 0, 0},  {3, 4, 10, 4, 0, 1, 0, 0}, {10, 4, 10, 6, 0, 0, 0, 1},
      {10, 6, 10, 4, 0, 0, 1, 0}, {10, 4, 0, 0, 1, 0, 1, 0}, {0, 0, 2, 3, 0, 1, 0, 1},
      {5, 5, 5, 5, 0, 0, 0, 0},   {5, 5, -1, 5, 1, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.FromRows << "x" << c.FromColumns << " -> " << c.Rows << "x" << c.Columns);
    TGridShapeModel model;
    model.SetShape(c.FromRows, c.FromColumns);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy columnsRemoved(&model, &QAbstractItemModel::columnsRemoved);
    QSignalSpy columnsInserted(&model, &QAbstractItemModel::columnsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headings(&model, &QAbstractItemModel::headerDataChanged);
    model.Reshape(c.Rows, c.Columns);
    EXPECT_EQ(model.rowCount(), std::max(c.Rows, 0));
    EXPECT_EQ(model.columnCount(), std::max(c.Columns, 0));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(removed.count(), c.Removed);
    EXPECT_EQ(inserted.count(), c.Inserted);
    EXPECT_EQ(columnsRemoved.count(), c.ColumnsRemoved);
    EXPECT_EQ(columnsInserted.count(), c.ColumnsInserted);
    // Every cell of the new shape is repainted; the headings are left.
    const bool cells = model.rowCount() > 0 && model.columnCount() > 0;
    ASSERT_EQ(changed.count(), cells ? 1 : 0);
    if (cells) {
      EXPECT_EQ(changed[0][0].value<QModelIndex>(), model.index(0, 0));
      EXPECT_EQ(changed[0][1].value<QModelIndex>(), model.index(model.rowCount() - 1, model.columnCount() - 1));
    }
    EXPECT_EQ(headings.count(), 0);
  }
}

TEST(GridShapeModelTest, ANewShapeResetsAndTheSameShapeRepaintsCellsAndHeadings) {
  TGridShapeModel model;
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy headings(&model, &QAbstractItemModel::headerDataChanged);
  model.SetShape(4, 3);
  EXPECT_EQ(reset.count(), 1);
  model.SetShape(4, 3);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(changed.count(), 1);
  ASSERT_EQ(headings.count(), 1);
  EXPECT_EQ(headings[0][1].toInt(), 0);
  EXPECT_EQ(headings[0][2].toInt(), 2);
  model.HeadingsChanged();
  EXPECT_EQ(headings.count(), 2);
  EXPECT_EQ(changed.count(), 1);
}

}  // namespace
