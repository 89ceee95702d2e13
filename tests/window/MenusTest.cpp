// The main window's menus: the run-time items rebuilt from the planner,
// the view combo, the shortcuts, and the symbols toolbar and menu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "../common/QStringPrinter.h"
#include "MainActions.h"
#include "MainWindowFixture.h"
#include "MenuColumnStyle.h"
#include "ModFileRecent.h"
#include "ModReport.h"
#include "ModTrack.h"
#include "ToolbarHost.h"
#include "ViewCombo.h"
#include "WindowHelpers.h"

namespace {

// Object names in menu order with "-" for separators, so a whole menu can be compared as one list.
QStringList Names(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* a : actions) names.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
  return names;
}

// A personal view selection: "C", the title, the category and the value, joined with FieldDivider.
QString Selection(const QString& title, const QString& category, const QString& value) {
  return QStringList{"C", title, category, value}.join(FieldDivider);
}

class MenusTest : public MainWindowFixture {
 protected:
  // Clears the recent-file source and the beep hook before the base teardown, so no later test
  // sees them; ViewsTest's hook captures the test object.
  void TearDown() override {
    SetRecentFileSource({});
    SetBeepHook(nullptr);
    MainWindowFixture::TearDown();
  }
  // The fixture planner with two categories of three values (the empty
  // one and two named), a track and a report with a blank name.
  std::unique_ptr<TPlanner> MenuPlanner(int personalViews) {
    // The track titled "   " and the report with an empty title get no items in the track and
    // report tests.
    auto p = MakePlanner();
    for (int i = 1; i <= personalViews; ++i)
      p->AddPersonalView(Selection(QStringLiteral("View %1 & co").arg(i), "Department", "Sales"));
    p->CreateNewTrack().SetTitle("Leave & sickness");
    p->CreateNewTrack().SetTitle("   ");
    const int blank = p->AddReport();
    p->Report(blank)->Title = QString();
    const int named = p->AddReport();
    p->Report(named)->Title = "Weekly";
    return p;
  }
  // One "text|indent|item name" entry per combo row; heading rows have an empty item name.
  QStringList ComboRows() const {
    QStringList rows;
    TViewComboBox* c = window->ViewCombo();
    for (int r = 0; r < c->count(); ++r)
      rows.append(QStringLiteral("%1|%2|%3").arg(c->itemText(r)).arg(c->Indent(r)).arg(c->ItemName(r)));
    return rows;
  }
};

TEST_F(MenusTest, CategoriesAndValuesBecomeViewItemsAndComboRows) {
  TfrmCorvalen& w = Show(MenuPlanner(0));
  QMenu* views = w.Menu("mnuViews");
  ASSERT_NE(views, nullptr);
  ASSERT_EQ(w.Planner()->GetCategoryValueCount(0), 3);
  const QStringList top = Names(views->actions());
  // Full planner, the two categories at positions 1 and 2, then the rest.
  EXPECT_EQ(top.mid(0, 3), (QStringList{"mnuFullPlanner", "Z0", "Z1"}));
  QMenu* dept = views->actions()[1]->menu();
  ASSERT_NE(dept, nullptr);
  EXPECT_EQ(views->actions()[1]->text(), "Department");
  // Value items are Z{category}Z{value}; value 0 is shown as "[None]".
  EXPECT_EQ(Names(dept->actions()), (QStringList{"Z0Z0", "Z0Z1", "Z0Z2"}));
  EXPECT_EQ(dept->actions()[0]->text(), "[None]");
  // Headings are indented 1 with no item name, values indented 2, and "Search results" closes the
  // list.
  const QStringList expected = {"Full planner|0|mnuFullPlanner",
                                "Department|1|",
                                "[None]|2|Z0Z0",
                                QString("%1|2|Z0Z1").arg(w.Planner()->GetCategoryValue(0, 1)),
                                QString("%1|2|Z0Z2").arg(w.Planner()->GetCategoryValue(0, 2)),
                                "Employee type|1|",
                                "[None]|2|Z1Z0",
                                QString("%1|2|Z1Z1").arg(w.Planner()->GetCategoryValue(1, 1)),
                                QString("%1|2|Z1Z2").arg(w.Planner()->GetCategoryValue(1, 2)),
                                "Search results|1|"};
  EXPECT_EQ(ComboRows(), expected);
  EXPECT_EQ(w.ViewCombo()->currentIndex(), 0);
  EXPECT_TRUE(w.Action("mnuFullPlanner")->isChecked());
  // As wide as the widest row with "XXXX" and two scroll bar heights.
  const QFontMetrics fm(w.font());
  int widest = 0;
  for (int r = 0; r < w.ViewCombo()->count(); ++r)
    widest = std::max(widest, fm.horizontalAdvance(w.ViewCombo()->itemText(r) + "XXXX"));
  EXPECT_EQ(w.ViewCombo()->width(), widest + 2 * w.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TEST_F(MenusTest, PersonalViewsComeFirstAndTheirCaptionsKeepTheirAmpersands) {
  TfrmCorvalen& w = Show(MenuPlanner(2));
  QMenu* personal = w.Menu("mnuPersonalViews");
  EXPECT_EQ(Names(personal->actions()), (QStringList{"ZZZ1", "ZZZ2"}));
  // The menu doubles the ampersand so it shows as text; the combo rows keep a single one.
  EXPECT_EQ(personal->actions()[0]->text(), "View 1 && co");
  const QStringList rows = ComboRows();
  EXPECT_EQ(rows.mid(0, 5), (QStringList{"Full planner|0|mnuFullPlanner", "Personal views|1|", "View 1 & co|2|ZZZ1",
                                         "View 2 & co|2|ZZZ2", "Department|1|"}));
  // The ten rows above, plus the "Personal views" heading and two views, make 13.
  EXPECT_EQ(rows.size(), 13);
  // Rebuilding gives the same items, never twice.
  w.SetUpMenu();
  // SetUpMenu clears the run-time items before adding them again.
  EXPECT_EQ(Names(personal->actions()), (QStringList{"ZZZ1", "ZZZ2"}));
  EXPECT_EQ(ComboRows(), rows);
}

TEST_F(MenusTest, AViewThatIsTheCommentMarkerEndsThePersonalViews) {
  auto p = MenuPlanner(0);
  p->AddPersonalView(Selection("First", "Department", "Sales"));
  // Views after the comment marker are left out, so only ZZZ1 appears.
  p->AddPersonalView(CommentMarker);
  p->AddPersonalView(Selection("Third", "Department", "Sales"));
  TfrmCorvalen& w = Show(std::move(p));
  EXPECT_EQ(Names(w.Menu("mnuPersonalViews")->actions()), (QStringList{"ZZZ1"}));
}

TEST_F(MenusTest, RecentFilesGoAboveExitWithTheirTags) {
  QList<TRecentFile> files;
  for (int i = 0; i < 6; ++i) files.append({QStringLiteral("/plans/p%1 & more.kvf").arg(i), "T", ""});
  files[2].Title1.clear();  // blank titles still give an item
  // The source is 1-based; numbers outside 1..6 return an empty TRecentFile.
  SetRecentFileSource([files](int n) { return n >= 1 && n <= files.size() ? files[n - 1] : TRecentFile(); });
  TfrmCorvalen& w = Show(MenuPlanner(0));
  QMenu* file = w.Menu("mnuFile");
  const QList<QAction*> items = file->actions();
  // Six recent items sit at positions 15 to 20, directly above actExit at 21.
  ASSERT_EQ(items.size(), 22);
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    QAction* a = items[15 + n];
    EXPECT_EQ(a->objectName(), QStringLiteral("R%1").arg(n));
    // Item R{n} carries tag n + 1, the file's number in the source.
    EXPECT_EQ(TagOf(a), n + 1);
    EXPECT_TRUE(a->text().contains("&& more")) << a->text().toStdString();
  }
  EXPECT_EQ(items.last()->objectName(), "actExit");
  // Rebuilding replaces the recent items rather than adding more.
  w.SetUpMenu();
  EXPECT_EQ(file->actions().size(), 22);
}

TEST_F(MenusTest, TracksAndReportsWithNamesGetItems) {
  TfrmCorvalen& w = Show(MenuPlanner(0));
  QMenu* tracking = w.Menu("mnuIconTracking");
  // Only the titled track gets an item; the blank-titled one is skipped.
  EXPECT_EQ(Names(tracking->actions()), (QStringList{"mnuIconTrackingNew", "T0"}));
  EXPECT_EQ(tracking->actions()[1]->text(), "Leave && sickness");
  EXPECT_EQ(TagOf(tracking->actions()[1]), 7);
  // The track report menu lists the titled track as I0 with tag 0.
  EXPECT_EQ(Names(w.Menu("mnuPrintTrackReport")->actions()), (QStringList{"I0"}));
  EXPECT_EQ(TagOf(w.Menu("mnuPrintTrackReport")->actions()[0]), 0);
  QMenu* memorised = w.Menu("mnuPrintMemorisedReport");
  // Only the named report appears, as M1 with tag 1; the empty-titled report has no item.
  ASSERT_EQ(Names(memorised->actions()), (QStringList{"M1"}));
  EXPECT_EQ(TagOf(memorised->actions()[0]), 1);
}

TEST_F(MenusTest, ShortcutsOfBothSchemes) {
  struct TCase {
    const char* Action;
    const char* Keys;
  };
  // Keys these actions have in both schemes.
  const TCase always[] = {{"actMoveToHome", "Home"},          {"actMoveToBottom", "End"},
                          {"actMoveUpScreen", "PgUp"},        {"actMoveDownScreen", "PgDown"},
                          {"actMoveUp", "Alt+Up"},            {"actMoveDown", "Alt+Down"},
                          {"actMoveUpLine", "Ctrl+Up"},       {"actMoveDownLine", "Ctrl+Down"},
                          {"actMoveLeftWeek", "Ctrl+Left"},   {"actMoveRightWeek", "Ctrl+Right"},
                          {"actMoveMonthBackwards", "Ctrl+Shift+Left"},
                          {"actMoveMonthForwards", "Ctrl+Shift+Right"}};
  // Keys these actions get only once the new scheme has been applied.
  const TCase selection[] = {{"actSelectUpLine", "Up"},           {"actSelectDownLine", "Down"},
                             {"actSelectLeftCol", "Left"},        {"actSelectRightCol", "Right"},
                             {"actSelectRemoveLine", "Shift+Up"}, {"actSelectAddLine", "Shift+Down"},
                             {"actSelectRemoveCol", "Shift+Left"}, {"actSelectAddCol", "Shift+Right"}};
  prog->UseNewKeyboardShortcuts = false;
  TfrmCorvalen& w = Show(MenuPlanner(0));
  auto keys = [&w](const char* name) {
    QAction* a = w.findChild<QAction*>(QLatin1String(name));
    // A missing action yields "<missing>", so the failure shows which name was not found.
    return a ? a->shortcut().toString(QKeySequence::PortableText) : QStringLiteral("<missing>");
  };
  for (const TCase& c : always) EXPECT_EQ(keys(c.Action), c.Keys) << c.Action;
  for (const TCase& c : selection) EXPECT_EQ(keys(c.Action), "") << c.Action;
  // The new scheme adds the selection keys; they stay after going back.
  prog->UseNewKeyboardShortcuts = true;
  // The setting takes effect only when the menu is rebuilt.
  w.SetUpMenu();
  for (const TCase& c : selection) EXPECT_EQ(keys(c.Action), c.Keys) << c.Action;
  prog->UseNewKeyboardShortcuts = false;
  w.SetUpMenu();
  // Going back to the old scheme leaves the selection keys in place.
  for (const TCase& c : selection) EXPECT_EQ(keys(c.Action), c.Keys) << c.Action;
  for (const TCase& c : always) EXPECT_EQ(keys(c.Action), c.Keys) << c.Action;
}

TEST_F(MenusTest, ActionNamesAreUniqueAndEveryCommandHasItsWork) {
  QSet<QString> seen;
  // Every action row has a distinct name, and none is a command still waiting for its handler.
  for (const TActionRow& row : MainActionRows()) {
    EXPECT_FALSE(seen.contains(row.Name)) << row.Name;
    seen.insert(row.Name);
    EXPECT_FALSE(CommandIsPending(row.Name)) << row.Name;
  }
  TfrmCorvalen& w = Show(MenuPlanner(0));
  EXPECT_TRUE(w.Action("actAdd")->isEnabled());
  EXPECT_TRUE(w.Action("mnuToolbarReset")->isEnabled());
}

// ---- Choosing a view.

class ViewsTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    // Counts beeps; MenusTest::TearDown removes the hook.
    SetBeepHook([this] { ++beeps; });
  }
  // Item name of category c's value text.
  QString ValueItem(int c, const QString& value) const {
    // Looks the value text up by index; a text not found gives an empty name.
    for (int v = 0; v < window->Planner()->GetCategoryValueCount(c); ++v)
      if (window->Planner()->GetCategoryValue(c, v) == value) return QStringLiteral("Z%1Z%2").arg(c).arg(v);
    return QString();
  }
  QString SelectedName() const {
    TPlanner* p = window->Planner();
    // Maps the selected view row to its master index before reading the name.
    return p->Resource(p->MasterIndex(p->SelectedResourceInView()))->Name();
  }
  void SelectRow(int row) {
    // The ASSERT returns only from this helper, so the test goes on after a failure here.
    window->GridLeft()->setCurrentIndex(window->GridLeft()->model()->index(row, 0));
    ASSERT_EQ(window->Planner()->SelectedResourceInView(), row);
  }
  int beeps = 0;
};

TEST_F(ViewsTest, SecondCategorysSecondValueIsComboRowEight) {
  TfrmCorvalen& w = Show(MenuPlanner(0));
  // Combo rows are 0 Full planner, 1 Department, 2–4 its values, 5 Employee type and 6–8 its
  // values, so Z1Z2 is row 8.
  w.ChangeView("Z1Z2");
  EXPECT_EQ(w.Planner()->CurrentViewIndex(), 8);
  EXPECT_EQ(w.ViewCombo()->currentIndex(), 8);
  EXPECT_EQ(w.ViewCombo()->ItemName(8), "Z1Z2");
}

TEST_F(ViewsTest, EveryKindOfViewKeepsTheSelectedResourceWhileItIsInView) {
  TfrmCorvalen& w = Show(MenuPlanner(1));  // personal view 1: Department Sales
  SelectRow(3);                             // Dee, Sales, no type
  ASSERT_EQ(SelectedName(), "Dee");
  const QString sales = ValueItem(0, "Sales");
  struct TCase {
    QString Item;
    int Count;         // resources in view
    QString Selected;  // selected resource afterwards
  };
  // Admin holds only Bob, so the selection moves from Dee to Bob. Before Z1Z0 row 3 is selected
  // again, making Dee the resource kept.
  const TCase cases[] = {{sales, 2, "Dee"},          {"mnuFullPlanner", 5, "Dee"},
                         {"ZZZ1", 2, "Dee"},           {ValueItem(0, "Admin"), 1, "Bob"},
                         {"mnuFullPlanner", 5, "Bob"}, {"Z1Z0", 1, "Dee"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item.toStdString());
    if (c.Item == "Z1Z0") SelectRow(3);
    w.ChangeView(c.Item);
    EXPECT_EQ(w.Planner()->ResourceCountInView(), c.Count);
    EXPECT_EQ(SelectedName(), c.Selected);
    // The names panel's current row, the combo row and the planner's view index must all agree.
    EXPECT_EQ(w.GridLeft()->currentIndex().row(), w.Planner()->SelectedResourceInView());
    EXPECT_EQ(w.ViewCombo()->ItemName(w.ViewCombo()->currentIndex()), c.Item);
    EXPECT_EQ(w.Planner()->CurrentViewIndex(), w.ViewCombo()->currentIndex());
    // One check mark, on the chosen item.
    int marks = 0;
    // Only view items are counted: names starting with Z, and the full planner.
    for (QAction* a : w.findChildren<QAction*>())
      if (a->isChecked() && (a->objectName().startsWith('Z') || a->objectName() == "mnuFullPlanner")) {
        ++marks;
        EXPECT_EQ(a->objectName(), c.Item);
      }
    EXPECT_EQ(marks, 1);
  }
}

TEST_F(ViewsTest, TheGridKeepsTheKeyboardFocusThroughAViewChange) {
  TfrmCorvalen& w = Show(MenuPlanner(0));
  w.activateWindow();
  // Focus can only be checked once the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Grid()->setFocus();
  ASSERT_TRUE(w.Grid()->hasFocus());
  // To a value with fewer resources (the grid is reshaped) and back.
  w.ChangeView(ValueItem(0, "Sales"));
  // Sales has two resources, so the grid is reshaped while it keeps the focus.
  EXPECT_EQ(w.Planner()->ResourceCountInView(), 2);
  EXPECT_TRUE(w.Grid()->hasFocus());
  w.ChangeView("mnuFullPlanner");
  EXPECT_TRUE(w.Grid()->hasFocus());
  EXPECT_TRUE(w.Grid()->isVisible());
}

TEST_F(ViewsTest, NamesThatAreNoViewChangeNothing) {
  TfrmCorvalen& w = Show(MenuPlanner(0));
  w.ChangeView(ValueItem(0, "Sales"));
  const int index = w.Planner()->CurrentViewIndex();
  // A heading, an out-of-range category or value, a personal view when none exist, a malformed
  // name, a non-view action and an empty name. actViewsExecute gets findChild's result, which is
  // null where no such action exists.
  for (const char* name : {"Z0", "Z9Z0", "Z0Z9", "ZZZ1", "ZxZy", "mnuSearch", ""}) {
    SCOPED_TRACE(name);
    w.ChangeView(name);
    w.actViewsExecute(w.findChild<QAction*>(name));
    EXPECT_EQ(w.Planner()->CurrentViewIndex(), index);
    EXPECT_EQ(w.Planner()->ResourceCountInView(), 2);
  }
}

TEST_F(ViewsTest, AHeadingChosenByKeyboardOrMouseBeepsAndChangesNothing) {
  TfrmCorvalen& w = Show(MenuPlanner(0));
  TViewComboBox* combo = w.ViewCombo();
  // Keyboard: Down from Full planner lands on the first heading.
  combo->setFocus();
  // Down from row 0 lands on the Department heading at row 1.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(w.Planner()->ResourceCountInView(), 5);
  // Mouse: a value, then the second category's heading.
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  // Row 3 is Department's second value, which is a view.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(combo->model()->index(3, 0)).center());
  EXPECT_EQ(combo->currentIndex(), 3);
  EXPECT_EQ(w.Planner()->CurrentViewIndex(), 3);
  const int count = w.Planner()->ResourceCountInView();
  combo->showPopup();
  list = combo->view();
  // Row 5 is the Employee type heading; clicking it beeps and leaves the view at row 3.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(combo->model()->index(5, 0)).center());
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(combo->currentIndex(), 3);
  EXPECT_EQ(w.Planner()->CurrentViewIndex(), 3);
  EXPECT_EQ(w.Planner()->ResourceCountInView(), count);
}

TEST_F(ViewsTest, ASearchShowsItsResourcesAsSearchResults) {
  TfrmCorvalen& w = Show(MenuPlanner(0));
  // The search names Ann and Eve, giving two resources in view.
  w.ChangeViewBySearch(QStringList{"N", "X", "Ann", "Eve"}.join(FieldDivider));
  EXPECT_EQ(w.Planner()->ResourceCountInView(), 2);
  EXPECT_EQ(w.ViewCombo()->currentIndex(), w.ViewCombo()->count() - 1);
  EXPECT_EQ(w.ViewCombo()->currentText(), "Search results");
  EXPECT_FALSE(w.Action("mnuFullPlanner")->isChecked());
  // The view list rebuilt keeps showing the search.
  w.RepairViewList();
  EXPECT_EQ(w.ViewCombo()->currentText(), "Search results");
}

// ---- The symbols toolbar and menu.

class SymbolsTest : public MenusTest {
 protected:
  // The default icons cut down to count, the eraser kept last.
  std::unique_ptr<TPlanner> IconPlanner(int count) {
    auto p = MenuPlanner(0);
    // Deleting at Count() − 2 each time removes the icon before the last one, so the eraser stays
    // last.
    TKVToolbar& icons = p->Toolbar();
    while (icons.Count() > count) icons.DeleteIcon(icons.Count() - 2);
    return p;
  }
};

TEST_F(SymbolsTest, ButtonsFollowTheIconSetWithTheEraserLast) {
  TfrmCorvalen& w = Show(IconPlanner(25));
  // Called explicitly after Show, before the buttons are read.
  w.SetUpPlannerToolbar();
  const TKVToolbar& icons = w.Planner()->Toolbar();
  ASSERT_EQ(icons.Count(), 25);
  const QList<QWidget*>& items = w.Toolbar(1)->Items();
  ASSERT_EQ(items.size(), 25);
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(i);
    auto* b = qobject_cast<QToolButton*>(items[i]);
    ASSERT_NE(b, nullptr);
    // Button names count down from X24 to X0, while tooltips and image indexes follow icon order
    // from 0.
    EXPECT_EQ(b->objectName(), QStringLiteral("X%1").arg(24 - i));
    EXPECT_EQ(b->defaultAction()->toolTip(), icons.GetIcon(i).Description);
    // Each button is 27 × 26.
    EXPECT_EQ(b->size(), QSize(27, 26));
    EXPECT_EQ(b->defaultAction()->property(conImageIndexProperty).toInt(), i);
  }
  // Rebuilt, not added to.
  w.SetUpPlannerToolbar();
  // A second SetUpPlannerToolbar replaces the buttons, so there are still 25.
  EXPECT_EQ(w.Toolbar(1)->Items().size(), 25);
}

TEST_F(SymbolsTest, SymbolsMenuStartsASecondColumnAtTheTwentyFirstItem) {
  TfrmCorvalen& w = Show(IconPlanner(25));
  w.SetUpPlannerToolbar();
  QMenu* symbols = w.Menu("mnuSymbols");
  const QList<QAction*> items = symbols->actions();
  ASSERT_EQ(items.size(), 25);
  // Menu items run from Y24 to Y0, the reverse of the icon indexes.
  EXPECT_EQ(items[0]->objectName(), "Y24");
  EXPECT_EQ(items[24]->objectName(), "Y0");
  // Descriptions have their ampersands doubled so they show as text.
  EXPECT_EQ(items[3]->text(), QString(w.Planner()->Toolbar().GetIcon(3).Description).replace("&", "&&"));
  // The menu must be popped up for action geometry to be laid out.
  symbols->popup(QPoint(0, 0));
  QApplication::processEvents();
  const QRect first = symbols->actionGeometry(items[0]);
  const QRect twentieth = symbols->actionGeometry(items[19]);
  const QRect twentyFirst = symbols->actionGeometry(items[20]);
  // Item 20 (index 19) is still in the first column, below item 1; the next item starts a second
  // column level with item 1.
  EXPECT_EQ(twentieth.left(), first.left());
  EXPECT_GT(twentieth.top(), first.top());
  EXPECT_GT(twentyFirst.left(), first.left());
  EXPECT_EQ(twentyFirst.top(), first.top());
  symbols->hide();
}

TEST_F(SymbolsTest, TheEraserAloneAndSixtyIcons) {
  for (int count : {1, 60}) {
    SCOPED_TRACE(count);
    auto p = MenuPlanner(0);
    // Deleting index 0 keeps the last icon, so a count of 1 leaves only the eraser.
    TKVToolbar& icons = p->Toolbar();
    while (icons.Count() > count) icons.DeleteIcon(0);
    // Icons built from this line are added until there are 60; each AddIconFromFile must succeed.
    const QString line = QStringList{"AA", "M", "Extra & more"}.join(FieldDivider);
    while (icons.Count() < count) ASSERT_TRUE(icons.AddIconFromFile(line, -1));
    TfrmCorvalen& w = Show(std::move(p));
    w.SetUpPlannerToolbar();
    EXPECT_EQ(w.Toolbar(1)->Items().size(), count);
    EXPECT_EQ(w.Menu("mnuSymbols")->actions().size(), count);
  }
}

}  // namespace

// A menu in columns, opened from its menu bar, comes under its title there
// (not at the top of the screen, nor kept away from its edges), and starts a
// new column after every N items.
TEST(MenuColumnStyleTest, OpensUnderItsTitleAndBreaksEveryNItems) {
  QMenuBar bar;
  QMenu menu(QStringLiteral("Symbols"));
  QPixmap picture(20, 20);
  picture.fill(Qt::red);
  QList<QAction*> items;
  for (int i = 0; i < 12; ++i) items << menu.addAction(QIcon(picture), QStringLiteral("Item %1").arg(i));
  // Four items per column, so the twelve items make three columns.
  TMenuColumnStyle::Install(&menu, 4);
  bar.addMenu(new QMenu(QStringLiteral("File"), &bar));
  bar.addMenu(&menu);
  // The bar is moved away from the screen corner, so placement under the title can't be mistaken
  // for clamping at the edge.
  bar.move(menu.screen()->availableGeometry().topLeft() + QPoint(40, 60));
  bar.resize(400, bar.sizeHint().height());
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  // Making the menu's action active opens it from the bar; QTRY_VERIFY waits for it to show.
  bar.setActiveAction(menu.menuAction());
  QTRY_VERIFY(menu.isVisible());
  const QRect title = bar.actionGeometry(menu.menuAction());
  // The menu's top-left is one pixel below the title's bottom edge, at the title's left.
  EXPECT_EQ(menu.pos(), bar.mapToGlobal(QPoint(title.left(), title.bottom() + 1)));
  const QRect first = menu.actionGeometry(items[0]);
  // Index 3 closes the first column, index 4 starts the second at the top, and index 8 starts a
  // third further right.
  EXPECT_EQ(menu.actionGeometry(items[3]).left(), first.left());
  EXPECT_GT(menu.actionGeometry(items[4]).left(), first.left());
  EXPECT_EQ(menu.actionGeometry(items[4]).top(), first.top());
  EXPECT_GT(menu.actionGeometry(items[8]).left(), menu.actionGeometry(items[4]).left());
  menu.hide();
}
