// The names column as the user meets it: the names menu on a right-click,
// the current row kept in sight while the names scroll, a heading dragged
// to size the names panel, the resource data box closed when the focus
// leaves the names; the mail commands under the planner's "No email"
// option, and the reminder items of the grid menu for a dragged area.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <functional>

#include "ModSelection.h"

#include "NavigationFixture.h"
#include "PrintCommandsFixture.h"

namespace {

// A right-click as the platform delivers it: the press, then the request
// for the context menu, then the release.
void RightClick(QAbstractItemView* view, const QPoint& pos) {
  QWidget* viewport = view->viewport();
  QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, pos);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
  QApplication::sendEvent(viewport, &menu);
  QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, pos);
  QCoreApplication::processEvents();
}

QPoint CellCentre(QAbstractItemView* view, int row, int column) {
  return view->visualRect(view->model()->index(row, column)).center();
}

// A drag with the left button held, from one point of a widget to another.
void Drag(QWidget* widget, const QPoint& from, const QPoint& to) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = from + (to - from) * step / 4;
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
  QCoreApplication::processEvents();
}

// The texts of the items a menu shows, separators left out.
QStringList ShownItems(const QMenu* menu) {
  QStringList texts;
  for (const QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator()) texts << a->text();
  return texts;
}

// The whole height of a row is within the view.
bool WhollyInSight(QTableView* view, int row) {
  const int top = view->rowViewportPosition(row);
  return top >= 0 && top + view->rowHeight(row) <= view->viewport()->height();
}

QMenu* NamesMenu(QWidget& window) { return window.findChild<QMenu*>(QStringLiteral("popResource")); }

class NamesMenuTest : public PrintCommandsFixture {};

}  // namespace

TEST_F(NamesMenuTest, RightClickOnANameOpensTheNamesMenuForThatResource) {
  TfrmCorvalen& w = *window;
  w.Planner()->SetAllowEmail(true);
  w.Planner()->Resource(2)->SetEmail(QStringLiteral("cy@example.com"));
  RightClick(w.GridLeft(), CellCentre(w.GridLeft(), 2, 0));
  QMenu* menu = NamesMenu(w);
  ASSERT_NE(menu, nullptr) << "no names menu";
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(w.Planner()->SelectedResourceInView(), 2);
  EXPECT_EQ(ShownItems(menu), (QStringList{"Move up", "Move down", "Print schedule for Cy", "S&tatistics for Cy...",
                                           "Send mail to Cy..."}));
  // The statistics item asks the icon tracking screen for Cy.
  QAction* stats = w.findChild<QAction*>(QStringLiteral("popStatsByResource"));
  ASSERT_NE(stats, nullptr);
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(stats).center());
  QCoreApplication::processEvents();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(script.Runs, QStringList{QStringLiteral("Track stats icons=All resources=Cy start=0 end=%1")
                                         .arg(w.Planner()->DayColumnCount() - 1)});
}

// The planner's "No email" option holds for every mail command: the File
// menu's two items and the names menu's item.
TEST_F(MainWindowFixture, NoEmailHidesEveryMailCommand) {
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "e-mail allowed" : "no e-mail");
    auto planner = MakePlanner();
    planner->Resource(0)->SetEmail(QStringLiteral("ann@example.com"));
    planner->Resource(1)->SetEmail(QStringLiteral("bob@example.com"));
    planner->SetAllowEmail(allowed);
    TfrmCorvalen& w = Show(std::move(planner));
    QMenu* file = w.Menu(QStringLiteral("mnuFile"));
    file->popup(w.mapToGlobal(QPoint(10, 10)));
    QCoreApplication::processEvents();
    const QStringList fileItems = ShownItems(file);
    file->hide();
    EXPECT_EQ(fileItems.contains("Send mail to Ann..."), allowed) << fileItems.join('|').toStdString();
    EXPECT_EQ(fileItems.contains("Send mail to all..."), allowed) << fileItems.join('|').toStdString();
    RightClick(w.GridLeft(), CellCentre(w.GridLeft(), 0, 0));
    QMenu* names = NamesMenu(w);
    ASSERT_NE(names, nullptr) << "no names menu";
    EXPECT_EQ(ShownItems(names).contains("Send mail to Ann..."), allowed);
    names->hide();
  }
}

TEST_F(NavigationFixture, ScrollingTheNamesKeepsTheCurrentRowInSight) {
  TfrmCorvalen& w = ShowBig(MakeBig());
  QTableView* names = w.GridLeft();
  // The selected resource is wholly among the rows in sight, and the status
  // bar names it.
  auto expectInSight = [&](const char* step) {
    SCOPED_TRACE(step);
    const int selected = w.Planner()->SelectedResourceInView();
    EXPECT_EQ(names->currentIndex().row(), selected);
    EXPECT_TRUE(WhollyInSight(names, selected)) << "row " << selected << " top " << names->rowAt(0);
    EXPECT_TRUE(w.StatusPanel(0)->text().startsWith(QStringLiteral("Line %1 of 60:").arg(selected + 1)));
    return selected;
  };
  ASSERT_EQ(expectInSight("at start"), 0);
  // The wheel over the names scrolls down: the first row in sight is current.
  const QPoint at = CellCentre(names, 0, 0);
  QWheelEvent wheel(at, names->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(names->viewport(), &wheel);
  QCoreApplication::processEvents();
  ASSERT_GT(names->rowAt(0), 0);
  EXPECT_EQ(expectInSight("wheel down"), names->rowAt(0));
  // The scroll bar to the end and back to the start: the current row goes
  // with the rows in sight, to the last of them on the way back.
  w.Grid()->verticalScrollBar()->setValue(w.Grid()->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  EXPECT_EQ(expectInSight("scroll bar down"), names->rowAt(0));
  w.Grid()->verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  const int last = expectInSight("scroll bar up");
  EXPECT_GT(last, 0);
  EXPECT_FALSE(WhollyInSight(names, last + 1));
}

// Dragging the line between two names headings sizes the names panel: the
// column's width held between 40 and 250, the last column kept, the panel
// as wide as both and the splitter free between 40 and 250 for the last.
TEST_F(NavigationFixture, DraggingANamesHeadingSizesTheNamesPanel) {
  TfrmCorvalen& w = ShowBig(MakePlanner());
  QWidget* panel = w.findChild<QWidget*>(QStringLiteral("panNamesLabel"));
  ASSERT_NE(panel, nullptr);
  QHeaderView* header = w.GridLeft()->horizontalHeader();
  ASSERT_EQ(w.Planner()->GetColumnWidth(1), 80);
  const struct {
    int By;
    int First;
  } cases[] = {{60, 180}, {200, 250}, {-300, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.By);
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const QPoint from(edge, header->height() / 2);
    Drag(header->viewport(), from, from + QPoint(c.By, 0));
    EXPECT_EQ(w.Planner()->GetColumnWidth(0), c.First);
    EXPECT_EQ(w.Planner()->GetColumnWidth(1), 80);
    EXPECT_EQ(panel->width(), c.First + 80);
    EXPECT_EQ(panel->minimumWidth(), c.First + 40);
    EXPECT_EQ(panel->maximumWidth(), c.First + 250);
  }
}

TEST_F(NavigationFixture, ResourceDataBoxClosesWhenTheFocusLeavesTheNames) {
  TfrmCorvalen& w = ShowBig(MakeBig());
  auto* box = w.findChild<QPlainTextEdit*>(QStringLiteral("lblResource"));
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(w.GridLeft()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(w.GridLeft(), 1, 0));
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.GridLeft()->hasFocus());
  ASSERT_TRUE(box->isVisible());
  EXPECT_TRUE(box->toPlainText().startsWith("Name: R001"));
  // The planner grid takes the focus (as a click on it does): the box closes.
  w.Grid()->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.Grid()->hasFocus());
  EXPECT_FALSE(box->isVisible());
}

// The reminder items of the grid menu follow the planner's Reminders option
// for a dragged area as for one cell.
TEST_F(NavigationFixture, AreaMenuOffersRemindersOnlyWithTheRemindersOption) {
  TfrmCorvalen& w = ShowBig(MakeBig());
  // Today is 6 March 2024: the area lies in the weeks after it.
  w.SetGridLeftCol(14 * 7);
  QCoreApplication::processEvents();
  const int left = w.GridLeftCol() + 1;
  for (const bool option : {false, true}) {
    SCOPED_TRACE(option ? "reminders on" : "reminders off");
    w.Planner()->SetShowReminders(option);
    Drag(w.Grid()->viewport(), CellCentre(w.Grid(), 2, left), CellCentre(w.Grid(), 3, left + 2));
    ASSERT_EQ(w.GridSelection(), QRect(left, 2, 3, 2));
    RightClick(w.Grid(), CellCentre(w.Grid(), 3, left + 1));
    QMenu* menu = w.GridPopup();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(ShownItems(menu).contains("Add note to &selected area..."));
    EXPECT_EQ(ShownItems(menu).contains("Add &reminder..."), option);
    EXPECT_EQ(ShownItems(menu).contains("Delete re&minder"), option);
    menu->hide();
  }
}

// ---- An empty view: no resource in the names column and no cell in the grid.

namespace {

// The two ways a view is empty: a planner without resources, and a search
// that finds nobody.
struct TEmptyView {
  const char* Name;
  std::function<void(TfrmCorvalen&)> Empty;
};

const TEmptyView conEmptyViews[] = {
    {"planner without resources",
     [](TfrmCorvalen& w) {
       while (w.Planner()->ResourceCount() > 0) w.Planner()->DeleteResource(0, false);
       w.DisplayPlanner(false);
     }},
    {"search that finds nobody",
     [](TfrmCorvalen& w) { w.ChangeViewBySearch(BuildSelection(QStringLiteral("Nobody"), true)); }},
};

}  // namespace

// The planner grid has no cell to act on: a click into it, or Tab from the
// names, leaves the keyboard with the names.
TEST_F(NamesMenuTest, OnAnEmptyViewTheGridPassesTheFocusToTheNames) {
  for (const TEmptyView& c : conEmptyViews) {
    SCOPED_TRACE(c.Name);
    TfrmCorvalen& w = Show(MakePrintPlanner());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // With resources in view the grid keeps the focus a click gives it.
    const QPoint inGrid(30, 20);
    QTest::mouseClick(w.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, inGrid);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.Grid());

    c.Empty(w);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.Planner()->ResourceCountInView(), 0);
    w.GridLeft()->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(w.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, inGrid);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.GridLeft()) << "after a click into the grid";
    w.GridLeft()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w.GridLeft());
    QTest::keyClick(w.GridLeft(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.GridLeft()) << "after Tab from the names";
  }
}

// The names menu's statistics item has no resource to count for on an empty
// view: it is unavailable there, and available again with a resource in view.
TEST_F(NamesMenuTest, StatisticsOnTheNamesMenuOfAnEmptyViewIsUnavailable) {
  for (const TEmptyView& c : conEmptyViews) {
    SCOPED_TRACE(c.Name);
    TfrmCorvalen& w = Show(MakePrintPlanner());
    w.SetDialogFactory(std::make_unique<TPrintFormsFactory>(script));
    script.Runs.clear();
    c.Empty(w);
    QCoreApplication::processEvents();
    RightClick(w.GridLeft(), QPoint(30, 20));
    QMenu* menu = NamesMenu(w);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QAction* stats = w.findChild<QAction*>(QStringLiteral("popStatsByResource"));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->text(), "S&tatistics...");
    EXPECT_FALSE(stats->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(stats).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.Runs.isEmpty());
    menu->hide();
  }
  // A resource in view again: the item counts for it.
  TfrmCorvalen& w = *window;
  w.ChangeView(QStringLiteral("mnuFullPlanner"));
  ASSERT_GT(w.Planner()->ResourceCountInView(), 0);
  RightClick(w.GridLeft(), CellCentre(w.GridLeft(), 0, 0));
  QAction* stats = w.findChild<QAction*>(QStringLiteral("popStatsByResource"));
  EXPECT_TRUE(stats->isEnabled());
  QTest::mouseClick(NamesMenu(w), Qt::LeftButton, Qt::NoModifier, NamesMenu(w)->actionGeometry(stats).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(script.Runs.size(), 1);
}
