/*
 * Tests the grouped list control, where each group has a header painted on a shared paint box and
 * its own list view of items, both laid out on a panel inside the scrolled control. The fixture
 * shows a 300 by 400 control and records every selection change, click and double click, checking
 * that each report names the control itself as sender. Settle runs queued events so that arranging
 * and deferred deselections have finished before any check. Each test builds groups with
 * SetGroups, adds items, then compares layout numbers, painted pixels, selection reports and
 * forwarded mouse, key, wheel and drag events with expected values.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "GroupListView.h"
#include "ModIconArt.h"

namespace {

// One selection report as the control gave it; tests clear the vector, act, and then expect
// exactly one entry, so a move reported twice or not at all fails.
struct SelectionCall {
  QListWidgetItem* oldItem;
  QListWidgetItem* newItem;
};

// A shown control of 300 x 400 with recorded events.
class GroupList : public ::testing::Test {
 protected:
  // Every handler checks that the sender is the control and not one of its inner list views or its
  // painter. The window must become active before a test runs, since the focus, key and header
  // tests depend on it; the ASSERT stops the test otherwise.
  void SetUp() override {
    view.resize(300, 400);
    view.OnSelectionChanged = [this](TGroupListView* sender, QListWidgetItem* o, QListWidgetItem* n) {
      EXPECT_EQ(sender, &view);
      calls.push_back({o, n});
    };
    view.OnClick = [this](TGroupListView* sender) {
      EXPECT_EQ(sender, &view);
      ++clicks;
    };
    view.OnDblClick = [this](TGroupListView* sender) {
      EXPECT_EQ(sender, &view);
      ++doubleClicks;
    };
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  }
  // Lets the queued calls (arranging, deferred deselections) run.
  static void Settle() { QCoreApplication::processEvents(); }
  // The new item is parented to the group's list view, so it joins that group directly; Settle
  // then lets the control rearrange before positions are read.
  QListWidgetItem* Add(int group, const QString& text) {
    auto* item = new QListWidgetItem(text, view.GroupItems(group));
    Settle();
    return item;
  }
  int H() const { return view.HeaderTextHeight(); }
  // A header's full height is the caption height plus 17, so with a caption 13 high each header is
  // 30 high; collapsed groups and empty expanded groups occupy exactly this much.
  int HeaderHeight() const { return H() + 17; }
  // Clicks the header painter at a point in panel coordinates.
  void ClickHeader(int x, int y) { QTest::mouseClick(view.PaintBox(), Qt::LeftButton, {}, QPoint(x, y)); }
  // Clicks the item's centre in its own list view's viewport, the path a real click takes, so
  // forwarding from the inner widget is exercised.
  void ClickItem(QListWidgetItem* item) {
    QListWidget* lv = item->listWidget();
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
  }

  TGroupListView view;
  std::vector<SelectionCall> calls;
  int clicks = 0;
  int doubleClicks = 0;
};

// Expected colour of the fading rule at column x: each channel moves from start toward end by
// x/255 of the difference, with integer division truncating toward zero. For start (10,200,40),
// end (250,20,130) and x 128: red 10+30720/255 = 130, green 200-23040/255 = 110, blue 40+11520/255
// = 85.
QRgb Expected(QRgb start, QRgb end, int x) {
  return qRgb(qRed(start) + (qRed(end) - qRed(start)) * x / 255, qGreen(start) + (qGreen(end) - qGreen(start)) * x / 255,
              qBlue(start) + (qBlue(end) - qBlue(start)) * x / 255);
}

}  // namespace

// With no groups, asking for group 0's list view gives nullptr and the panel has no height.
TEST(GroupListViewCreation, AppearanceAndDefaults) {
  TGroupListView view;
  EXPECT_EQ(view.size(), QSize(100, 100));
  EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(view.frameShadow(), QFrame::Sunken);
  EXPECT_TRUE(view.ReadOnly());
  EXPECT_EQ(view.DragMode(), TDragMode::dmManual);
  EXPECT_TRUE(view.UseAdvancedFocusControl());
  EXPECT_EQ(view.FocusedGroup(), 0);
  EXPECT_EQ(view.LastSelectedItem(), nullptr);
  EXPECT_TRUE(view.Groups().isEmpty());
  EXPECT_EQ(view.GroupCount(), 0);
  EXPECT_EQ(view.GroupItems(0), nullptr);
  EXPECT_TRUE(view.PaintBox()->font().bold());
  EXPECT_EQ(view.Panel()->height(), 0);
}

// SetGroups compares the new lines with the existing groups: an inserted line shifts later groups
// without recreating them, an equal count renames in place, and a missing line frees that group's
// list view with its items.
TEST_F(GroupList, GroupsRebuildByInsertRenameAndDelete) {
  view.SetGroups({"A", "B", "C"});
  ASSERT_EQ(view.GroupCount(), 3);
  Add(1, "b1");
  // A QPointer turns null when its list view is destroyed, so each step can tell a moved list view
  // from a freed one without touching freed memory.
  QPointer<TGLVListView> listB = view.GroupItems(1);
  QPointer<TGLVListView> listC = view.GroupItems(2);

  struct Step {
    QStringList lines;
    QStringList captions;
    int groupOfB;  // where B's list view (with its item) is then; -1 freed
  };
  const Step steps[] = {
      {{"A", "X", "B", "C"}, {"A", "X", "B", "C"}, 2},  // inserted at the line's place
      {{"A", "Y", "B", "C"}, {"A", "Y", "B", "C"}, 2},  // same count: renamed in place
      {{"A", "Y", "C"}, {"A", "Y", "C"}, -1},           // B deleted with its items
      {{"A", "C"}, {"A", "C"}, -1},
  };
  for (const Step& s : steps) {
    view.SetGroups(s.lines);
    QStringList captions;
    for (int i = 0; i < view.GroupCount(); ++i) captions << view.Group(i).Caption;
    EXPECT_EQ(captions, s.captions);
    if (s.groupOfB >= 0) {
      ASSERT_FALSE(listB.isNull());
      EXPECT_EQ(view.GroupItems(s.groupOfB), listB.data());
      EXPECT_EQ(listB->count(), 1);
    } else {
      EXPECT_TRUE(listB.isNull());
    }
  }
  // Once B is gone, C's original list view serves index 1.
  EXPECT_EQ(view.GroupItems(1), listC.data());
  // Removing the last line deletes the last group and its items.
  Add(1, "c1");
  view.SetGroups({"A"});
  EXPECT_EQ(view.GroupCount(), 1);
  EXPECT_TRUE(listC.isNull());
  // Removing every line leaves no groups and a panel of zero height.
  view.SetGroups({});
  EXPECT_EQ(view.GroupCount(), 0);
  EXPECT_EQ(view.Panel()->height(), 0);
}

// The setters run while only group A exists; the second SetGroups then creates B, which must
// receive the same images, editing, drag and cursor settings, with the icon size taken from the
// image list.
TEST_F(GroupList, PropertiesReachEveryListViewAndLaterOnes) {
  TIconImageList images(conToolbarIconSize);
  view.SetGroups({"A"});
  view.SetSmallImages(&images);
  view.SetReadOnly(false);
  view.SetDragMode(TDragMode::dmAutomatic);
  const QCursor cursor(Qt::ClosedHandCursor);
  view.SetDragCursor(cursor);
  view.SetGroups({"A", "B"});
  for (int g = 0; g < 2; ++g) {
    TGLVListView* lv = view.GroupItems(g);
    EXPECT_EQ(lv->Images(), &images) << g;
    EXPECT_NE(lv->editTriggers(), QAbstractItemView::NoEditTriggers) << g;
    EXPECT_TRUE(lv->dragEnabled()) << g;
    EXPECT_EQ(lv->DragCursor().shape(), Qt::ClosedHandCursor) << g;
    EXPECT_EQ(lv->iconSize(), conToolbarIconSize) << g;
  }
  // Changing the settings back once both groups exist must reach both list views.
  view.SetReadOnly(true);
  view.SetDragMode(TDragMode::dmManual);
  for (int g = 0; g < 2; ++g) {
    EXPECT_EQ(view.GroupItems(g)->editTriggers(), QAbstractItemView::NoEditTriggers) << g;
    EXPECT_FALSE(view.GroupItems(g)->dragEnabled()) << g;
  }
}

TEST_F(GroupList, ArrangingGivesTopsHeightsAndListViewPlaces) {
  // Group 2 has items but stays collapsed and group 1 is expanded but empty, so the tops show
  // which groups contribute more than a header.
  view.SetGroups({"Expanded with items", "Expanded empty", "Collapsed with items", "Last"});
  for (int i = 0; i < 7; ++i) Add(0, QStringLiteral("Item %1").arg(i));
  Add(2, "c1");
  Add(2, "c2");
  Add(3, "d1");
  view.SetGroupExpanded(0, true);
  view.SetGroupExpanded(1, true);
  view.SetGroupExpanded(3, true);
  Settle();
  const int hh = HeaderHeight();
  const int panelWidth = view.Panel()->width();
  EXPECT_EQ(panelWidth, view.viewport()->width());

  // The list views are as high as the rectangle that bounds their items as
  // the list view itself lays them out.
  for (int g : {0, 3}) {
    TGLVListView* lv = view.GroupItems(g);
    QRect bounds;
    for (int i = 0; i < lv->count(); ++i) bounds |= lv->visualItemRect(lv->item(i));
    EXPECT_EQ(lv->height(), bounds.bottom() + 1) << g;
    EXPECT_EQ(view.Group(g).ExpandedHeight, hh + lv->height()) << g;
  }
  EXPECT_GT(view.GroupItems(0)->height(), view.GroupItems(3)->height());  // seven items wrap

  const int h0 = view.Group(0).ExpandedHeight;
  // Group 0 takes its full expanded height, group 1 adds only a header because it has no items,
  // group 2 only a header because it is collapsed. With hh 30 and h0 100 the tops are 0, 100, 130
  // and 160.
  const int tops[] = {0, h0, h0 + hh, h0 + 2 * hh};
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(view.Group(g).Top, tops[g]) << g;
    EXPECT_EQ(view.Group(g).HeaderHeight, hh) << g;
    TGLVListView* lv = view.GroupItems(g);
    // Each list view sits 18 pixels in from the left, directly below its header, even while
    // hidden; only expanded groups with items show it, 25 pixels narrower than the panel.
    EXPECT_EQ(lv->pos(), QPoint(18, tops[g] + hh)) << g;
    EXPECT_EQ(lv->isVisible(), g == 0 || g == 3) << g;
    if (lv->isVisible()) {
      EXPECT_EQ(lv->width(), panelWidth - 25) << g;
    }
  }
  EXPECT_EQ(view.Group(1).ExpandedHeight, hh);  // expanded without items
  // The panel ends exactly at the bottom of the last group.
  EXPECT_EQ(view.Panel()->height(), tops[3] + view.Group(3).ExpandedHeight);
}

TEST_F(GroupList, AnItemAddedToAnExpandedGroupGrowsItAndMovesTheNextDown) {
  view.SetGroups({"One", "Two"});
  Add(0, "item");
  view.SetGroupExpanded(0, true);
  Settle();
  const int topOfTwo = view.Group(1).Top;
  const int rowHeight = view.GroupItems(0)->height();
  // Enough items to need a second row.
  const int perRow = std::max(1, (view.Panel()->width() - 25) / view.GroupItems(0)->gridSize().width());
  for (int i = 0; i < perRow; ++i) new QListWidgetItem(QStringLiteral("item"), view.GroupItems(0));
  Settle();
  EXPECT_EQ(view.GroupItems(0)->height(), 2 * rowHeight);
  // The next group moves down by exactly the added row's height, and back up once the second row
  // is gone.
  EXPECT_EQ(view.Group(1).Top, topOfTwo + rowHeight);
  delete view.GroupItems(0)->takeItem(1);
  delete view.GroupItems(0)->takeItem(1);
  Settle();
  EXPECT_EQ(view.Group(1).Top, topOfTwo);
}

TEST_F(GroupList, ShownOrderIsTheCollectionOrderAfterInsertsAndDeletes) {
  view.SetGroups({"One"});
  TGLVListView* lv = view.GroupItems(0);
  for (const char* t : {"b", "d"}) new QListWidgetItem(QString::fromLatin1(t), lv);
  // The edits leave z, a, d, c in the collection: z inserted before b, a inserted at 2, b removed,
  // c inserted at 3.
  lv->insertItem(0, QStringLiteral("z"));
  lv->insertItem(2, QStringLiteral("a"));
  delete lv->takeItem(1);
  lv->insertItem(3, QStringLiteral("c"));
  view.SetGroupExpanded(0, true);
  Settle();
  // Reading order on screen: row by row, left to right.
  for (int i = 1; i < lv->count(); ++i) {
    const QRect before = lv->visualItemRect(lv->item(i - 1));
    const QRect after = lv->visualItemRect(lv->item(i));
    EXPECT_TRUE(after.top() > before.top() || (after.top() == before.top() && after.left() > before.left()))
        << lv->item(i)->text().toStdString();
  }
}

TEST_F(GroupList, HeadersArePaintedWithBoxRuleAndFocusRectangle) {
  // Colours whose channels run both ways show the truncation of the fade.
  QPalette colours = view.palette();
  colours.setColor(QPalette::Text, QColor(10, 200, 40));
  colours.setColor(QPalette::Base, QColor(250, 20, 130));
  colours.setColor(QPalette::Dark, QColor(90, 90, 90));
  view.setPalette(colours);
  view.SetGroups({"With items", "Empty", "Collapsed"});
  Add(0, "a");
  Add(2, "c");
  view.SetGroupExpanded(0, true);
  view.setFocus();
  Settle();
  ASSERT_TRUE(view.hasFocus());
  const QImage picture = view.PaintBox()->grab().toImage();
  const QPalette pal = view.palette();
  const QRgb text = pal.color(QPalette::Text).rgb();
  const QRgb window = pal.color(QPalette::Base).rgb();
  const QRgb shadow = pal.color(QPalette::Dark).rgb();
  const int h = H();
  for (int g = 0; g < 3; ++g) {
    const int top = view.Group(g).Top;
    // c is the vertical centre of the caption row, which starts 5 pixels below the group's top.
    const int c = top + 5 + h / 2;
    SCOPED_TRACE(g);
    // The fading rule, two pixels high.
    EXPECT_EQ(Expected(text, window, 128), qRgb(130, 110, 85));
    // The rule covers columns 0 to 255 on the rows h+10 and h+11 below the top; column 256 and the
    // row beneath show the base colour.
    for (int x = 0; x <= 255; ++x) {
      EXPECT_EQ(picture.pixel(x, top + h + 10), Expected(text, window, x)) << x;
      EXPECT_EQ(picture.pixel(x, top + h + 11), Expected(text, window, x)) << x;
    }
    EXPECT_EQ(picture.pixel(256, top + h + 10), window);
    EXPECT_EQ(picture.pixel(128, top + h + 12), window);
    // The expand box only for a group with items: frame, minus, and the bar
    // of the plus only while collapsed.
    const bool hasBox = g != 1;
    // The box frame is in the shadow colour at its left edge and upper right corner; the minus
    // runs in text colour from x 7 to 11 on the centre row, with x 12 left blank.
    EXPECT_EQ(picture.pixel(5, c) == shadow, hasBox);
    EXPECT_EQ(picture.pixel(13, c - 4) == shadow, hasBox);
    EXPECT_EQ(picture.pixel(7, c) == text, hasBox);
    EXPECT_EQ(picture.pixel(11, c) == text, hasBox);
    EXPECT_EQ(picture.pixel(12, c), window);
    // The plus bar reaches two rows above and below the centre at x 9, and only group 2 is
    // collapsed with items.
    EXPECT_EQ(picture.pixel(9, c - 2) == text, g == 2);
    EXPECT_EQ(picture.pixel(9, c + 2) == text, g == 2);
    EXPECT_EQ(picture.pixel(9, c + 3), window);
    // The caption's ink starts at x 18.
    bool ink = false;
    for (int x = 18; x < 60; ++x)
      for (int y = top + 5; y < top + 5 + h; ++y) ink = ink || picture.pixel(x, y) != window;
    EXPECT_TRUE(ink);
    // Column 16 stays blank over the whole caption row, the gap between box and caption.
    for (int y = top + 5; y < top + 5 + h; ++y) EXPECT_EQ(picture.pixel(16, y), window) << y;
  }
  // The focus rectangle around the focused group's caption only.
  const auto dottedOnTopLine = [&](const QImage& img, int top) {
    // Counts non-base pixels 4 rows below the group's top across the caption's width, where the
    // dotted top edge of the focus rectangle lies.
    int inked = 0;
    for (int x = 17; x < view.Panel()->width() - 4; ++x) inked += img.pixel(x, top + 4) != window;
    return inked;
  };
  // Group 0 is focused by default, so only its caption carries the rectangle; turning advanced
  // focus control off removes it.
  EXPECT_GT(dottedOnTopLine(picture, view.Group(0).Top), 20);
  EXPECT_EQ(dottedOnTopLine(picture, view.Group(1).Top), 0);
  view.SetUseAdvancedFocusControl(false);
  EXPECT_EQ(dottedOnTopLine(view.PaintBox()->grab().toImage(), view.Group(0).Top), 0);
}

TEST_F(GroupList, HeaderMouseDownHitAreas) {
  struct Case {
    const char* what;
    int dx;       // from the left edge
    int dyFromHalf;  // from Top + h div 2, or
    bool fromCaptionBottom;  // from Top + h + 6 instead
    bool toggles;  // expanded state after the click differs
    bool expands;
  };
  // The box is 3 <= X < 16 and Top + h div 2 - 1 <= Y < Top + h div 2 + 12;
  // the caption 17 <= X < width - 4 and Top + 4 <= Y < Top + h + 6.
  const Case cases[] = {
      {"box left edge", 3, 0, false, true, false},
      {"box right edge", 15, 0, false, true, false},
      {"box top edge", 8, -1, false, true, false},
      {"box bottom edge", 8, 11, false, true, false},
      {"left of the box", 2, 0, false, false, false},
      {"above the box", 8, -2, false, false, false},
      {"below the box", 8, 12, false, false, false},
      {"between box and caption", 16, 0, false, false, false},
      {"caption", 40, 0, false, false, true},
      {"below the caption", 40, 0, true, false, false},
  };
  // Each case rebuilds the groups, so group 1 starts collapsed and unfocused with one item, which
  // gives it an expand box. Any click in the header focuses the group; the box toggles it and the
  // caption only expands it.
  for (const Case& c : cases) {
    view.SetGroups({});
    view.SetGroups({"One", "Two"});
    Add(1, "item");
    const int top = view.Group(1).Top;
    // With h 15, h/2 is 7, so the box covers rows Top+6 to Top+18 and the caption ends before
    // Top+21, the row the last case clicks.
    const int y = c.fromCaptionBottom ? top + H() + 6 : top + H() / 2 + c.dyFromHalf;
    ClickHeader(c.dx, y);
    Settle();
    EXPECT_EQ(view.FocusedGroup(), 1) << c.what;
    EXPECT_EQ(view.Group(1).Expanded, c.toggles || c.expands) << c.what;
    EXPECT_FALSE(view.Group(0).Expanded) << c.what;
  }
  // A second click on the box collapses again; below every group nothing.
  ClickHeader(8, view.Group(1).Top + H() / 2);
  EXPECT_TRUE(view.Group(1).Expanded);
  ClickHeader(8, view.Group(1).Top + H() / 2);
  EXPECT_FALSE(view.Group(1).Expanded);
}

TEST_F(GroupList, CaptionOfAnEmptyGroupExpandsItWithoutAListView) {
  view.SetGroups({"Empty", "Full"});
  Add(1, "x");
  // A caption click expands even a group with no items, but its hidden list view adds nothing: the
  // group stays one header high and the next starts right after it.
  ClickHeader(40, view.Group(0).Top + 6);
  EXPECT_TRUE(view.Group(0).Expanded);
  EXPECT_FALSE(view.GroupItems(0)->isVisible());
  EXPECT_EQ(view.Group(0).ExpandedHeight, HeaderHeight());
  EXPECT_EQ(view.Group(1).Top, HeaderHeight());
}

TEST_F(GroupList, CaptionClickExpandsSelectsTheFirstItemAndFocusesTheList) {
  view.SetGroups({"One", "Two"});
  QListWidgetItem* a = Add(0, "a");
  QListWidgetItem* b = Add(1, "b");
  Add(1, "b2");
  view.SetGroupExpanded(0, true);
  Settle();
  // Expanding group 0 has already selected its first item.
  ASSERT_TRUE(a->isSelected());
  calls.clear();
  ClickHeader(40, view.Group(1).Top + 6);
  Settle();
  EXPECT_TRUE(view.Group(1).Expanded);
  // Only one item stays selected across the control: b becomes selected, a in the other list is
  // deselected, and the move is a single report from a to b.
  EXPECT_TRUE(b->isSelected());
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(view.GroupItems(1)->hasFocus());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].oldItem, a);
  EXPECT_EQ(calls[0].newItem, b);
}

TEST_F(GroupList, SelectionMovesAreReportedOnceAndEmptinessLater) {
  view.SetGroups({"One", "Two"});
  QListWidgetItem* a = Add(0, "a");
  QListWidgetItem* a2 = Add(0, "a2");
  QListWidgetItem* b = Add(1, "b");
  view.SetGroupExpanded(0, true);
  view.SetGroupExpanded(1, true);
  Settle();
  // With the selection cleared LastSelectedItem is empty, the starting point for the moves below.
  view.GroupItems(1)->clearSelection();
  Settle();
  ASSERT_EQ(view.LastSelectedItem(), nullptr);
  calls.clear();

  struct Move {
    const char* what;
    std::function<void()> act;
    QListWidgetItem* expectedOld;
    QListWidgetItem* expectedNew;
  };
  const Move moves[] = {
      {"click in group 1", [&] { ClickItem(a); }, nullptr, a},
      {"within the group", [&] { ClickItem(a2); }, a, a2},
      {"to group 2", [&] { ClickItem(b); }, a2, b},
      {"header outside box and caption", [&] { ClickHeader(view.Panel()->width() - 2, view.Group(0).Top + 2); },
       b, nullptr},
  };
  // Each move yields exactly one report, LastSelectedItem follows the new item, and at most one
  // item is selected over all groups. The header click at width minus 2, two rows below the top,
  // lies right of and above the caption, so it clears the selection.
  for (const Move& m : moves) {
    calls.clear();
    m.act();
    Settle();
    ASSERT_EQ(calls.size(), 1u) << m.what;
    EXPECT_EQ(calls[0].oldItem, m.expectedOld) << m.what;
    EXPECT_EQ(calls[0].newItem, m.expectedNew) << m.what;
    EXPECT_EQ(view.LastSelectedItem(), m.expectedNew) << m.what;
    int selected = 0;
    for (int g = 0; g < 2; ++g) selected += static_cast<int>(view.GroupItems(g)->selectedItems().size());
    EXPECT_EQ(selected, m.expectedNew ? 1 : 0) << m.what;
  }
}

TEST_F(GroupList, ADeletedSelectedItemIsNeverHandedOut) {
  view.SetGroups({"One"});
  QListWidgetItem* a = Add(0, "a");
  Add(0, "b");
  view.SetGroupExpanded(0, true);
  Settle();
  ASSERT_EQ(view.LastSelectedItem(), a);
  calls.clear();
  delete view.GroupItems(0)->takeItem(0);
  Settle();
  EXPECT_EQ(view.LastSelectedItem(), nullptr);
  // Only pointer values are compared, never dereferenced, so the deleted item must appear in no
  // report at all.
  for (const SelectionCall& c : calls) {
    EXPECT_NE(c.oldItem, a);
    EXPECT_NE(c.newItem, a);
  }
  // Cleared or removed with its group: the same.
  QListWidgetItem* b = view.GroupItems(0)->item(0);
  view.GroupItems(0)->setCurrentItem(b);
  Settle();
  ASSERT_EQ(view.LastSelectedItem(), b);
  // Clearing the list deletes b as well, and it must drop out of LastSelectedItem just the same.
  view.GroupItems(0)->clear();
  Settle();
  EXPECT_EQ(view.LastSelectedItem(), nullptr);
}

TEST_F(GroupList, ExpandingScrollsTheListIntoViewAndCollapsingUnselects) {
  // A 200 by 120 control with ten groups puts group 9 below the visible area, so expanding it must
  // scroll.
  view.resize(200, 120);
  QStringList names;
  for (int i = 0; i < 10; ++i) names << QStringLiteral("Group %1").arg(i);
  view.SetGroups(names);
  QListWidgetItem* last = Add(9, "last");
  Settle();
  view.SetGroupExpanded(9, true);
  Settle();
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  // The list view's rectangle in viewport coordinates must lie wholly inside the viewport.
  const QRect inViewport(view.GroupItems(9)->mapTo(view.viewport(), QPoint(0, 0)), view.GroupItems(9)->size());
  EXPECT_TRUE(view.viewport()->rect().contains(inViewport));
  ASSERT_TRUE(last->isSelected());
  calls.clear();
  // Collapsing deselects the group's item and reports the move to nothing exactly once.
  view.SetGroupExpanded(9, false);
  Settle();
  EXPECT_FALSE(last->isSelected());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].oldItem, last);
  EXPECT_EQ(calls[0].newItem, nullptr);
}

TEST_F(GroupList, ArrowKeysMoveTheFocusedGroupAndExpandOrCollapseIt) {
  view.SetGroups({"One", "Two", "Three"});
  Add(1, "x");
  struct Step {
    Qt::Key key;
    int focused;
    bool twoExpanded;
  };
  // Up at the first group and Down at the last stay put; Right expands the focused group and Left
  // collapses it. Only group 1 has an item.
  const Step steps[] = {
      {Qt::Key_Up, 0, false},    {Qt::Key_Down, 1, false}, {Qt::Key_Right, 1, true}, {Qt::Key_Left, 1, false},
      {Qt::Key_Down, 2, false},  {Qt::Key_Down, 2, false}, {Qt::Key_Up, 1, false},
  };
  view.setFocus();
  const int scrolled = view.verticalScrollBar()->value();
  for (const Step& s : steps) {
    QTest::keyClick(&view, s.key);
    EXPECT_EQ(view.FocusedGroup(), s.focused) << s.key;
    EXPECT_EQ(view.Group(1).Expanded, s.twoExpanded) << s.key;
  }
  // Moving the focused group by keys leaves the scroll position alone.
  EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);
  // Without advanced focus control the arrows neither move the focused group nor expand it.
  view.SetUseAdvancedFocusControl(false);
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_Right);
  EXPECT_EQ(view.FocusedGroup(), 1);
  EXPECT_FALSE(view.Group(1).Expanded);
}

TEST_F(GroupList, WheelScrollsByTheIncrementPerNotch) {
  view.resize(200, 100);
  QStringList names;
  for (int i = 0; i < 20; ++i) names << QStringLiteral("Group %1").arg(i);
  view.SetGroups(names);
  Settle();
  QScrollBar* bar = view.verticalScrollBar();
  // Twenty groups give a range past 40, so the start value 40 is reachable.
  ASSERT_GT(bar->maximum(), 40);
  bar->setValue(40);
  struct Case {
    int delta;
    int value;
  };
  // From 40, one notch down (delta -120) gives 48, two more notches give 64, one notch up gives
  // 56: 8 pixels per notch, with a negative delta scrolling down.
  for (const Case& c : {Case{-120, 48}, Case{-240, 64}, Case{120, 56}}) {
    const QPointF at(20, 20);
    QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, c.delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_EQ(bar->value(), c.value) << c.delta;
  }
}

TEST_F(GroupList, ClicksAndDoubleClicksOnAnyPartAreTheControls) {
  view.SetGroups({"One"});
  QListWidgetItem* a = Add(0, "a");
  view.SetGroupExpanded(0, true);
  Settle();
  // Clicks on the header painter and on an item both count as clicks of the control; double clicks
  // likewise, from either part.
  ClickHeader(40, 6);
  EXPECT_EQ(clicks, 1);
  ClickItem(a);
  EXPECT_EQ(clicks, 2);
  QListWidget* lv = a->listWidget();
  QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(a).center());
  EXPECT_EQ(doubleClicks, 1);
  QTest::mouseDClick(view.PaintBox(), Qt::LeftButton, {}, QPoint(200, 2));
  EXPECT_EQ(doubleClicks, 2);
}

TEST_F(GroupList, DropsOnEveryPartComeFromTheControlInPanelCoordinates) {
  view.SetGroups({"One", "Two"});
  Add(0, "a");
  view.SetGroupExpanded(0, true);
  Settle();
  struct Drop {
    TGroupListView* sender;
    QObject* source;
    QPoint at;
  };
  std::vector<Drop> drops;
  std::vector<TDragState> overs;
  // The drop position is reported in panel coordinates: for the list view, its local point plus
  // the list view's position on the panel.
  view.OnDragDrop = [&](TGroupListView* s, QObject* src, int x, int y) { drops.push_back({s, src, QPoint(x, y)}); };
  view.OnDragOver = [&](TGroupListView*, QObject*, int, int, TDragState state, bool& accept) {
    overs.push_back(state);
    accept = true;
  };
  TGLVListView* lv = view.GroupItems(0);
  struct Target {
    const char* what;
    QWidget* widget;
    QPoint local;
    QPoint panel;
  };
  const Target targets[] = {
      {"panel", view.Panel(), QPoint(5, 7), QPoint(5, 7)},
      {"painter", view.PaintBox(), QPoint(9, 3), QPoint(9, 3)},
      {"list view", lv->viewport(), QPoint(4, 2), QPoint(4 + lv->x(), 2 + lv->y())},
  };
  QMimeData data;
  data.setText(QStringLiteral("row"));
  for (const Target& t : targets) {
    drops.clear();
    overs.clear();
    QDragEnterEvent enter(t.local, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.widget, &enter);
    EXPECT_TRUE(enter.isAccepted()) << t.what;
    QDragMoveEvent move(t.local, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.widget, &move);
    EXPECT_TRUE(move.isAccepted()) << t.what;
    QDropEvent drop(t.local, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.widget, &drop);
    ASSERT_EQ(drops.size(), 1u) << t.what;
    EXPECT_EQ(drops[0].sender, &view) << t.what;
    EXPECT_EQ(drops[0].at, t.panel) << t.what;
    // Each target reports an enter and then a move, and the handler's accept flag decides whether
    // the event is accepted.
    EXPECT_EQ(overs, (std::vector<TDragState>{TDragState::dsDragEnter, TDragState::dsDragMove})) << t.what;
  }
  // Refused over: the move is not accepted.
  view.OnDragOver = [&](TGroupListView*, QObject*, int, int, TDragState, bool& accept) { accept = false; };
  QDragMoveEvent refused(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.PaintBox(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  // The list view's own drop handling does not move the items.
  EXPECT_EQ(lv->count(), 1);
}

TEST_F(GroupList, ADragFromAnItemIsTheControlsFromStartToEnd) {
  view.SetGroups({"One"});
  QListWidgetItem* a = Add(0, "a");
  view.SetGroupExpanded(0, true);
  Settle();
  std::vector<std::string> seen;
  QObject* endTarget = &view;
  view.OnStartDrag = [&](TGroupListView* sender) {
    EXPECT_EQ(sender, &view);
    seen.push_back("start");
    // The drag runs its own loop: a release ends it where it began.
    // Tied to the view, so that a drag that ended without its loop leaves no
    // timer behind for a later test; sent only where there is a widget.
    QTimer::singleShot(50, &view, [] {
      // The release goes to the widget under the cursor, or to the active window when there is
      // none.
      QWidget* under = QApplication::widgetAt(QCursor::pos());
      QWidget* target = under ? under : QApplication::activeWindow();
      if (!target) return;
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QCursor::pos(), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
      QApplication::sendEvent(target, &release);
    });
  };
  view.OnEndDrag = [&](TGroupListView* sender, QObject* target) {
    EXPECT_EQ(sender, &view);
    seen.push_back("end");
    endTarget = target;
  };
  QListWidget* lv = a->listWidget();
  const QPoint from = lv->visualItemRect(a).center();
  const auto dragItem = [&] {
    QTest::mousePress(lv->viewport(), Qt::LeftButton, {}, from);
    // The first move arms the drag, the next one past the distance starts it.
    for (int dx : {2, 40}) {
      const QPointF to(from + QPoint(dx, 0));
      QMouseEvent move(QEvent::MouseMove, to, lv->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(lv->viewport(), &move);
    }
    QTest::mouseRelease(lv->viewport(), Qt::LeftButton, {}, from);
  };
  dragItem();  // manual mode: the program would start it
  // In manual mode the same press and moves start no drag, so no handler runs.
  EXPECT_TRUE(seen.empty());
  view.SetDragMode(TDragMode::dmAutomatic);
  dragItem();
  // In automatic mode the gesture reports start and then end, each once.
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "end"}));
  EXPECT_NE(endTarget, lv);  // never an inner part
}
