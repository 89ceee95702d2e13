// The planner grid's scroll bar that keeps its picture: it looks exactly
// like a plain scroll bar in every state, and draws itself through the style
// again only when its look changed.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtTest/QTest>
#include <functional>

#include <gtest/gtest.h>

#include "GridScrollBar.h"
#include "PlannerGridModels.h"
#include "PlannerGridView.h"

namespace {

// The kept-picture bar and a plain bar side by side, set up alike.
struct TPair {
  QWidget host;
  TGridScrollBar* kept;
  QScrollBar* plain;
  explicit TPair(Qt::Orientation orientation) {
    kept = new TGridScrollBar(orientation, &host);
    plain = new QScrollBar(orientation, &host);
    const QSize size = orientation == Qt::Vertical ? QSize(14, 600) : QSize(900, 14);
    for (QScrollBar* b : {static_cast<QScrollBar*>(kept), plain}) {
      b->resize(size);
      b->setRange(0, 2000);
      b->setPageStep(500);
      b->setValue(300);
    }
    // Both away from the pointer, which lights the part it is over.
    plain->move(50, 50);
    kept->move(orientation == Qt::Vertical ? 80 : 50, orientation == Qt::Vertical ? 50 : 80);
    host.resize(1000, 700);
    host.show();
    QApplication::processEvents();
  }
  void Both(const std::function<void(QScrollBar*)>& change) {
    change(kept);
    change(plain);
  }
  // The two pictures as painted now.
  void ExpectAlike() {
    const QImage a = kept->grab().toImage();
    const QImage b = plain->grab().toImage();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
  }
};

TEST(GridScrollBarTest, LooksLikeAPlainScrollBarInEveryState) {
  struct TCase {
    const char* Name;
    std::function<void(QScrollBar*)> Change;
  };
  const TCase cases[] = {
      {"as set up", [](QScrollBar*) {}},
      {"at the start", [](QScrollBar* b) { b->setValue(0); }},
      {"at the end", [](QScrollBar* b) { b->setValue(b->maximum()); }},
      {"shorter range", [](QScrollBar* b) { b->setRange(0, 40); }},
      {"nothing to scroll", [](QScrollBar* b) { b->setRange(0, 0); }},
      {"resized", [](QScrollBar* b) { b->resize(b->size() + QSize(3, 3)); }},
      {"disabled", [](QScrollBar* b) { b->setEnabled(false); }},
      {"inverted", [](QScrollBar* b) { b->setInvertedAppearance(true); }},
  };
  for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    TPair pair(orientation);
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Name << (orientation == Qt::Vertical ? " vertical" : " horizontal"));
      pair.Both(c.Change);
      pair.ExpectAlike();
    }
  }
}

// A long bar is drawn a band of lines at a time: whatever its length, the
// bands meet without a seam, wherever the handle lies.
TEST(GridScrollBarTest, ABarOfAnyLengthLooksLikeAPlainOne) {
  for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    TPair pair(orientation);
    for (int length : {20, 63, 64, 65, 127, 129, 641, 1000}) {
      for (int value : {0, 700, 1500}) {
        SCOPED_TRACE(testing::Message() << length << " long at " << value
                                        << (orientation == Qt::Vertical ? " vertical" : " horizontal"));
        pair.Both([&](QScrollBar* b) {
          b->resize(orientation == Qt::Vertical ? QSize(14, length) : QSize(length, 14));
          b->setValue(value);
        });
        pair.ExpectAlike();
      }
    }
  }
}

TEST(GridScrollBarTest, DrawsThroughTheStyleOnlyWhenItsLookChanged) {
  TPair pair(Qt::Vertical);
  TGridScrollBar* bar = pair.kept;
  bar->repaint();
  const int first = bar->StyleDraws();
  ASSERT_GE(first, 1);
  // Painted again with nothing changed: the kept picture.
  bar->repaint();
  bar->repaint();
  EXPECT_EQ(bar->StyleDraws(), first);
  // Each change of look draws once.
  bar->setValue(bar->value() + 100);
  bar->repaint();
  EXPECT_EQ(bar->StyleDraws(), first + 1);
  bar->setRange(0, 3000);
  bar->repaint();
  bar->repaint();
  EXPECT_EQ(bar->StyleDraws(), first + 2);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Button, Qt::red);
  bar->setPalette(palette);
  bar->repaint();
  EXPECT_EQ(bar->StyleDraws(), first + 3);
}

TEST(GridScrollBarTest, ABarHeldByTheMousePaintsAsAPlainOne) {
  TPair pair(Qt::Vertical);
  // Held on the arrow at the bottom: the arrow is drawn pressed.
  const QPoint arrow(7, 600 - 5);
  QTest::mousePress(pair.kept, Qt::LeftButton, Qt::NoModifier, arrow);
  QTest::mousePress(pair.plain, Qt::LeftButton, Qt::NoModifier, arrow);
  ASSERT_EQ(pair.kept->value(), pair.plain->value());
  pair.ExpectAlike();
  QTest::mouseRelease(pair.kept, Qt::LeftButton, Qt::NoModifier, arrow);
  QTest::mouseRelease(pair.plain, Qt::LeftButton, Qt::NoModifier, arrow);
  pair.ExpectAlike();
}

TEST(GridScrollBarTest, ThePlannerGridScrollsThroughItsOwnBars) {
  TGridShapeModel model;
  model.SetShape(200, 100);
  TPlannerGridView view;
  view.setModel(&model);
  view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  for (QHeaderView* h : {view.horizontalHeader(), view.verticalHeader()}) {
    h->setMinimumSectionSize(1);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->hide();
  }
  view.horizontalHeader()->setDefaultSectionSize(20);
  view.verticalHeader()->setDefaultSectionSize(12);
  view.resize(300, 200);
  view.show();
  QApplication::processEvents();
  ASSERT_NE(qobject_cast<TGridScrollBar*>(view.horizontalScrollBar()), nullptr);
  ASSERT_NE(qobject_cast<TGridScrollBar*>(view.verticalScrollBar()), nullptr);
  // The view keeps the bars' ranges and follows them.
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 200 * 12 - view.viewport()->height());
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 100 * 20 - view.viewport()->width());
  view.verticalScrollBar()->setValue(120);
  view.horizontalScrollBar()->setValue(200);
  EXPECT_EQ(view.rowAt(0), 10);
  EXPECT_EQ(view.columnAt(0), 10);
  // A step of the bar (as its arrows and keys take) moves by one row.
  view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view.verticalScrollBar()->value(), 120 + view.verticalScrollBar()->singleStep());
}

}  // namespace

