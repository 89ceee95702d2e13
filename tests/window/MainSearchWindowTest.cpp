// The search window in the main window: made once, opened by the Search
// button and the two menu items, searching into the main window's grids,
// reset whenever the current planner is replaced, hidden and shown with the
// notification area, following the zoom, and freed with the window.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "../common/QStringPrinter.h"
#include "FileCommandsFixture.h"
#include "FormSearch.h"
#include "SearchWindowProbe.h"
#include "FraSelectResources.h"
#include "ModSelection.h"
#include "ViewCombo.h"
#include "WindowHelpers.h"

namespace {

class MainSearchWindow : public FileCommandsFixture {
 protected:
  void TearDown() override {
    SetBeepHook(nullptr);
    FileCommandsFixture::TearDown();
  }
  // The window over a.kvf with the personal views "Team A" (Ann and Bob by
  // name) and "Sales people" (by category).
  TfrmCorvalen& OpenWithViews() {
    TfrmCorvalen& w = Open();
    w.Planner()->AddPersonalView(teamA);
    w.Planner()->AddPersonalView(Sel({"C", "Sales people", "Department", "Sales"}));
    w.RefreshView();
    return w;
  }
  TfrmSearch* Search() { return window->SearchWindow(); }
  QComboBox* Combo() { return SearchCombo(Search()); }
  QStringList Rows() { return SearchRows(Search()); }
  void Pick(int row) { PickSearchRow(Search(), row); }
  QPushButton* Button(const char* name) { return Search()->findChild<QPushButton*>(name); }
  TFrameSelectResources* Frame() { return Search()->findChild<TFrameSelectResources*>("fraSelectResources"); }
  QString Caption() { return Search()->findChild<QGroupBox*>("fraSearch")->title(); }
  // The Views menu's item of that name, at any depth; null when missing.
  QAction* ViewItem(const QString& name) {
    std::function<QAction*(QMenu*)> find = [&](QMenu* menu) -> QAction* {
      for (QAction* a : menu->actions()) {
        if (a->objectName() == name) return a;
        if (a->menu())
          if (QAction* inner = find(a->menu())) return inner;
      }
      return nullptr;
    };
    return find(window->Menu("mnuViews"));
  }

  const QString teamA = Sel({"N", "Team A", "Ann", "Bob"});
};

}  // namespace

TEST_F(MainSearchWindow, TheSearchCommandsOpenOneWindowInTheNewState) {
  OpenWithViews();
  TfrmSearch* first = nullptr;
  for (const char* command : {"btnSearch", "mnuSearch", "mnuEditPersonalViews"}) {
    SCOPED_TRACE(command);
    Action(command)->trigger();
    ASSERT_NE(Search(), nullptr);
    if (!first) first = Search();
    EXPECT_EQ(Search(), first);
    EXPECT_EQ(Search()->parent(), nullptr);
    EXPECT_TRUE(Search()->isVisible());
    EXPECT_TRUE(Search()->IsShowing());
    EXPECT_TRUE(Search()->Searching());
    EXPECT_EQ(Rows(), (QStringList{"Full planner (default)", "Team A", "Sales people", "[ Create new ]"}));
    EXPECT_EQ(Combo()->currentIndex(), 3);
    EXPECT_EQ(Caption(), "Search selection [New]");
    EXPECT_TRUE(Frame()->IsNoSelection());
    // The drop-down has room in the window's layout: its combo whole and wide
    // enough to read a title.
    EXPECT_GE(Search()->findChild<QWidget*>("fraSelectDropDown")->height(), Combo()->y() + Combo()->height());
    EXPECT_GE(Combo()->width(), 120);
    // A view loaded, then the command again while the window is open: a new
    // selection once more, the loaded ticks left for the user.
    Pick(1);
    EXPECT_EQ(Caption(), "Search selection [Team A]");
    EXPECT_FALSE(Search()->Searching());
    Action(command)->trigger();
    EXPECT_TRUE(Search()->Searching());
    EXPECT_EQ(Caption(), "Search selection [New]");
    Button("cmdCancel")->click();
    EXPECT_FALSE(Search()->isVisible());
    EXPECT_FALSE(Search()->IsShowing());
  }
}

TEST_F(MainSearchWindow, SearchShowsTheRowsAndASavedViewJoinsTheViewsMenu) {
  TfrmCorvalen& w = OpenWithViews();
  Action("btnSearch")->trigger();
  Pick(1);
  Button("cmdOK")->click();
  EXPECT_EQ(ViewNames(*w.Planner()), (QStringList{"Ann", "Bob"}));
  // Two periods per resource; the combo shows "Search results".
  EXPECT_EQ(w.GridModel()->rowCount(), 4);
  EXPECT_EQ(w.ViewCombo()->currentIndex(), w.ViewCombo()->count() - 1);
  EXPECT_EQ(w.ViewCombo()->currentText(), "Search results");
  EXPECT_TRUE(Search()->IsShowing());

  // "Full planner" saved as a new view: the menu and the combo list it.
  EXPECT_EQ(ViewItem("ZZZ3"), nullptr);
  Pick(0);
  env.InputAnswers.push_back("Everyone");
  Button("cmdSave")->click();
  ASSERT_EQ(w.Planner()->PersonalViewCount(), 3);
  QAction* item = ViewItem("ZZZ3");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Everyone");
  item->trigger();
  EXPECT_EQ(ViewNames(*w.Planner()), (QStringList{"Ann", "Bob", "Cy", "Dee", "Eve"}));
}

// A personal view whose name is wider than the room the window gives the view combo: saved from the search window,
// it neither stretches the window nor pushes the combo out of it, and the drop-down list shows it whole.
TEST_F(MainSearchWindow, ALongViewNameKeepsTheViewComboWithinTheWindow) {
  TfrmCorvalen& w = OpenWithViews();
  settings->SetWindowPosition(0, {0, 0, 0, 780, 560});
  w.ShowAllToolbars();
  QCoreApplication::processEvents();
  const int width = w.width();
  ASSERT_EQ(width, 780);
  TViewComboBox* combo = w.ViewCombo();
  QString name = QStringLiteral("Everyone");
  while (combo->fontMetrics().horizontalAdvance(name) < width * 3 / 4) name += QStringLiteral(" on the early shift");
  Action("btnSearch")->trigger();
  Pick(0);
  env.InputAnswers.push_back(name);
  Button("cmdSave")->click();
  QCoreApplication::processEvents();
  ASSERT_EQ(w.Planner()->PersonalViewCount(), 3);
  ASSERT_NE(combo->findText(name), -1);
  EXPECT_EQ(w.width(), width);
  EXPECT_LE(combo->mapTo(&w, QPoint(combo->width(), 0)).x(), w.width());
  combo->showPopup();
  EXPECT_GE(combo->view()->width(), combo->fontMetrics().horizontalAdvance(name));
  EXPECT_LE(combo->view()->width(), w.width());
  combo->hidePopup();
}

// Every replacement of the current planner resets the window, so the frame
// never reads the planner that was freed.
TEST_F(MainSearchWindow, ReplacingThePlannerResetsTheWindow) {
  struct TCase {
    const char* Name;
    std::function<void()> Replace;
    QStringList Rows;
  };
  const std::vector<TCase> cases = {
      {"undo",
       [this] {
         Edit("GB");
         Action("actUndo")->trigger();
       },
       {"Full planner (default)", "Team A", "Sales people", "[ Create new ]"}},
      {"new",
       [this] {
         script.NewPlanner = [this] {
           auto p = MakePlanner();
           p->SetFilePath(Path("b.kvf"));
           return p;
         };
         Action("actNew")->trigger();
       },
       {"Full planner (default)", "[ Create new ]"}},
      {"file settings",
       [this] {
         script.NewPlanner = [this] {
           auto p = MakePlanner();
           p->SetFilePath(Path("a.kvf"));
           p->AddPersonalView(Sel({"N", "Only Cy", "Cy"}));
           return p;
         };
         window->actOptionsExecute(4);
       },
       {"Full planner (default)", "Only Cy", "[ Create new ]"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenWithViews();
    Action("btnSearch")->trigger();
    Pick(2);
    TPlanner* old = window->Planner();
    ASSERT_EQ(Frame()->PlannerToUse, old);
    c.Replace();
    ASSERT_NE(window->Planner(), old);
    EXPECT_EQ(Frame()->PlannerToUse, window->Planner());
    EXPECT_EQ(Rows(), c.Rows);
    EXPECT_EQ(Caption(), "Search selection [Create new]");
    EXPECT_TRUE(Search()->IsShowing());
    // The window works on the new planner (the old one is freed).
    Pick(0);
    Button("cmdOK")->click();
    EXPECT_EQ(ViewNames(*window->Planner()), (QStringList{"Ann", "Bob", "Cy", "Dee", "Eve"}));
    window.reset();
  }
}

// A personal view added or deleted moves the main window's view rows; the
// view it shows stays marked (and is never taken for a personal view).
TEST_F(MainSearchWindow, TheViewShownStaysMarkedWhenViewsAreAddedOrDeleted) {
  struct TCase {
    const char* Name;
    int Views;          // personal views at the start: Team A, Sales people
    const char* Shown;  // a view item, or "" for the search of Team A
    bool Delete;        // delete the first view, else save a new one
  };
  const TCase cases[] = {
      {"first view saved, category value shown", 0, "Z0Z1", false},
      {"view saved, category value shown", 2, "Z0Z1", false},
      {"view saved, search results shown", 2, "", false},
      {"view deleted, category value shown", 2, "Z0Z2", true},
      {"last view deleted, search results shown", 1, "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TfrmCorvalen& w = Open();
    if (c.Views >= 1) w.Planner()->AddPersonalView(teamA);
    if (c.Views >= 2) w.Planner()->AddPersonalView(Sel({"C", "Sales people", "Department", "Sales"}));
    w.RefreshView();
    Action("btnSearch")->trigger();
    if (*c.Shown) {
      w.ChangeView(c.Shown);
    } else {
      Pick(1);
      Button("cmdOK")->click();
    }
    const QString shownText = w.ViewCombo()->currentText();
    const QStringList shownNames = ViewNames(*w.Planner());
    ASSERT_FALSE(w.Planner()->CurrentViewIsPersonalView());
    if (c.Delete) {
      Pick(1);
      env.Answers.push_back(mrYes);
      Button("cmdDelete")->click();
      ASSERT_EQ(w.Planner()->PersonalViewCount(), c.Views - 1);
    } else {
      Pick(0);
      env.InputAnswers.push_back("Everyone");
      Button("cmdSave")->click();
      ASSERT_EQ(w.Planner()->PersonalViewCount(), c.Views + 1);
    }
    EXPECT_EQ(w.ViewCombo()->currentText(), shownText);
    EXPECT_EQ(ViewNames(*w.Planner()), shownNames);
    EXPECT_FALSE(w.Planner()->CurrentViewIsPersonalView());
    window.reset();
  }
}

TEST_F(MainSearchWindow, TheWindowHidesAndComesBackWithTheNotificationArea) {
  TfrmCorvalen& w = OpenWithViews();
  Action("btnSearch")->trigger();
  Pick(1);
  w.MinimiseToTray();
  EXPECT_FALSE(Search()->isVisible());
  EXPECT_TRUE(Search()->IsShowing());
  w.actShowExecute();
  EXPECT_TRUE(Search()->isVisible());
  // As the user left it.
  EXPECT_EQ(Combo()->currentIndex(), 1);
  EXPECT_EQ(Caption(), "Search selection [Team A]");
  EXPECT_EQ(Search()->SearchCriteria(), Sel({"Ann", "Bob"}));

  // Closed before: it stays closed.
  Button("cmdCancel")->click();
  w.MinimiseToTray();
  w.actShowExecute();
  EXPECT_FALSE(Search()->isVisible());
  EXPECT_FALSE(Search()->IsShowing());
}

TEST_F(MainSearchWindow, TheWindowFollowsTheZoom) {
  int beeps = 0;
  SetBeepHook([&] { ++beeps; });
  prog->Scale = 120;
  settings->SetStartScale(120);
  TfrmCorvalen& w = OpenWithViews();
  Action("btnSearch")->trigger();
  const qreal design = QApplication::font().pointSizeF();
  ASSERT_GT(design, 0);
  EXPECT_EQ(Search()->Zoom(), 120);
  EXPECT_DOUBLE_EQ(Search()->font().pointSizeF(), design * 1.2);
  const QSize before = Search()->size();
  EXPECT_TRUE(w.FormKeyDown(Qt::Key_F3, Qt::NoModifier));
  EXPECT_EQ(Search()->Zoom(), 130);
  EXPECT_DOUBLE_EQ(Search()->font().pointSizeF(), design * 1.3);
  EXPECT_GT(Search()->width(), before.width());
  // Back down to the design font exactly, never below the design size.
  for (int i = 0; i < 3; ++i) w.FormKeyDown(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(Search()->Zoom(), 100);
  EXPECT_DOUBLE_EQ(Search()->font().pointSizeF(), design);
  EXPECT_GE(Search()->width(), Search()->minimumWidth());
  // A refused step (beyond 70) leaves it alone.
  prog->Scale = 70;
  Search()->SetZoom(70);
  w.FormKeyDown(Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Search()->Zoom(), 70);
}

TEST_F(MainSearchWindow, FreedWithTheMainWindow) {
  OpenWithViews();
  Action("mnuSearch")->trigger();
  QPointer<TfrmSearch> search = Search();
  ASSERT_FALSE(search.isNull());
  window.reset();
  EXPECT_TRUE(search.isNull());
}
