// Moving around the planner grid: the navigation commands, the snapping of
// scrolling to weeks and resources, the selection keys and the window's own
// keys in both keyboard schemes.
#include "GridSnapping.h"
#include "NavigationFixture.h"

namespace {

// One row of the snapping table: a label printed on failure, the input, and the expected left
// column (x) and top row (y).
struct TSnapCase {
  const char* What;
  TGridSnapInput In;
  QPoint Expected;
};

}  // namespace

TEST(GridSnapping, EndsOnWholeWeeksAndWholeResources) {
  // Days 7, shifts 2, 210 columns, 120 rows, 40 columns and 30 rows shown.
  auto in = [](int l, int t, int l0, int t0, int columns = 210, int rows = 120) {
    // Only the current and previous positions vary from case to case; the grid shape stays the one
    // the comment above gives.
    TGridSnapInput i;
    i.Left = l, i.Top = t, i.PrevLeft = l0, i.PrevTop = t0;
    i.Days = 7, i.Shifts = 2, i.Columns = columns, i.Rows = rows;
    i.VisibleColumns = 40, i.VisibleRows = 30;
    return i;
  };
  // Weeks are 7 columns and resources are 2 rows. Moving right from 7 to 8 ends at 14. At the
  // right end, 210 - 40 = 170 is the last left column that fills the view, so 170 falls back to
  // 168. At the bottom, 92 + 30 = 122 is past the 120 rows, so 91 falls back to 90.
  const TSnapCase cases[] = {
      {"one column right of a week start goes to the next week", in(8, 0, 7, 0), {14, 0}},
      {"three columns right likewise", in(10, 0, 7, 0), {14, 0}},
      {"a whole week on stays", in(14, 0, 7, 0), {14, 0}},
      {"one column left goes back to its week's start", in(6, 0, 7, 0), {0, 0}},
      {"at the right end a further week would not fill the view", in(170, 0, 168, 0), {168, 0}},
      {"scrolling into the middle of a resource's rows moves on to the next", in(0, 5, 0, 4), {0, 6}},
      {"scrolling up into the middle of a resource snaps to its first row", in(0, 5, 0, 8), {0, 4}},
      {"the last rows: the next resource would not fill the view", in(0, 91, 0, 90), {0, 90}},
      {"nothing to snap", in(21, 6, 0, 0), {21, 6}},
  };
  for (const TSnapCase& c : cases) EXPECT_EQ(SnapGridPosition(c.In), c.Expected) << c.What;
}

// Each of the 14 MoveGrid kinds is run from the top left, the middle and the bottom right. The
// expected place is worked out here and clamped to the grid. Kinds 0 to 7 set the left column
// (kind 0 also resets the top row), and kinds 8 to 13 set the top row.
TEST_F(NavigationFixture, MoveGridAllKindsAtStartMiddleAndEnd) {
  TfrmCorvalen& w = ShowBig(MakeBig(30, 150));
  TPlanner& p = *w.Planner();
  // k is the columns per week and s the rows per resource.
  const int k = 7, s = 2;
  const int v = w.GridVisibleRowCount();
  const int maxCol = p.MaxCol(), maxRow = p.MaxRow(), home = p.HomeCol();
  ASSERT_GT(maxCol, 8 * k);
  // More than two pages of rows, so the page steps from the middle stay inside the grid.
  ASSERT_GT(maxRow, 2 * v);
  ASSERT_GT(home, 0);
  const struct {
    int Left, Top;
  } places[] = {{0, 0}, {(maxCol / k / 2) * k, (maxRow / s / 2) * s}, {maxCol, maxRow}};
  for (const auto& at : places) {
    for (int kind = 0; kind < 14; ++kind) {
      w.SetGridLeftCol(at.Left);
      w.SetGridTopRow(at.Top);
      QCoreApplication::processEvents();
      ASSERT_EQ(Left(), at.Left);
      // These asserts show the setters neither snapped nor clamped the start, so any change comes
      // from MoveGrid alone.
      ASSERT_EQ(Top(), at.Top);
      int l = at.Left, t = at.Top;
      switch (kind) {
        case 0: l = home, t = 0; break;
        case 1: l = home; break;
        case 2: l = 0; break;
        // Four weeks and one week of columns. From column 0 the result goes negative and relies on
        // the clamp below.
        case 3: l -= 28; break;
        case 4: l -= 7; break;
        case 5: l += 28; break;
        case 6: l += 7; break;
        case 7: l = maxCol; break;
        case 8: t -= 2; break;
        // Page up is the rows shown, rounded down to whole resources, plus one resource. For
        // example, with 31 rows shown it is 31 - 1 + 2 = 32 rows.
        case 9: t -= v - v % 2 + 2; break;
        case 10: t = 0; break;
        case 11: t += 2; break;
        case 12: t += v - v % 2; break;
        case 13: t = maxRow; break;
      }
      w.MoveGrid(kind);
      QCoreApplication::processEvents();
      EXPECT_EQ(Left(), std::clamp(l, 0, maxCol)) << "kind " << kind << " from " << at.Left;
      EXPECT_EQ(Top(), std::clamp(t, 0, maxRow)) << "kind " << kind << " from " << at.Top;
      // The date column is the left column in weeks, so left column 14 gives date column 2.
      EXPECT_EQ(p.CurrentDateCol(), Left() / k);
    }
  }
}

TEST_F(NavigationFixture, ScrollByMouseSnapsAndNamesAndHeadingsFollow) {
  TfrmCorvalen& w = ShowBig(MakeBig());
  // Kinds 2 and 10 first put the view at column 0 and row 0.
  w.MoveGrid(2);
  w.MoveGrid(10);
  const int colSection = w.Grid()->horizontalHeader()->defaultSectionSize();
  const int rowSection = w.Grid()->verticalHeader()->defaultSectionSize();
  // One column to the right of a week start ends on the next week.
  w.Grid()->horizontalScrollBar()->setValue(colSection);
  EXPECT_EQ(Left(), 7);
  // One row down goes on to the next resource.
  w.Grid()->verticalScrollBar()->setValue(rowSection);
  EXPECT_EQ(Top(), 2);
  // Into the middle of a resource's rows: back to its first row.
  w.Grid()->verticalScrollBar()->setValue(5 * rowSection);
  EXPECT_EQ(Top(), 4);
  // The grid, the date headings and the names all sit at the snapped place, not at the pixel value
  // that was set.
  EXPECT_EQ(w.Grid()->horizontalScrollBar()->value(), 7 * colSection);
  EXPECT_EQ(w.GridTop1()->horizontalScrollBar()->value(), 7 * colSection);
  EXPECT_EQ(w.GridLeft()->verticalScrollBar()->value(), 4 * rowSection);
  // Left column 7 is the second week: date column 1, shown in the status bar as week 2.
  EXPECT_EQ(w.Planner()->CurrentDateCol(), 1);
  EXPECT_EQ(w.StatusPanel(1)->text().left(14), QString("Week 2 of 30: "));
}

// After a new planner is laid out, snapping uses its five-day weeks: one column right from 0 ends
// on 5.
TEST_F(NavigationFixture, SnappingForgetsThePreviousPlannerAfterALayout) {
  TfrmCorvalen& w = ShowBig(MakeBig());
  // A week start in the old planner leaves a previous place that must not carry over to the new
  // one.
  w.SetGridLeftCol(21);
  ASSERT_EQ(Left(), 21);
  // A planner of five-day weeks, shown at its start.
  auto five = MakeBig(30, 60, 2, 5);
  // The new dates are laid out again before the window takes the planner.
  five->SetActiveStartDate(D(2026, 1, 5));
  five->SetActiveEndDate(D(2026, 1, 5) + 7 * 30 - 1);
  five->SetUpPlannerDates();
  w.SetPlanner(std::move(five));
  w.DisplayPlanner(false);
  QCoreApplication::processEvents();
  ASSERT_EQ(Left(), 0);
  w.Grid()->horizontalScrollBar()->setValue(w.Grid()->horizontalHeader()->defaultSectionSize());
  EXPECT_EQ(Left(), 5);
}

// Kinds 0 to 3 turn the selection into the single cell above, below, left or right of its top-left
// corner, and stay put at an edge. Kinds 4 to 7 shrink or grow the height, then the width, by one,
// never below one cell or past the grid.
TEST_F(NavigationFixture, MoveSelectionAtTheEdges) {
  TfrmCorvalen& w = ShowBig(MakeBig(6, 4));  // everything fits
  // Six weeks of 7 days and four resources of 2 rows give last column 6 * 7 - 1 = 41 and last row
  // 4 * 2 - 1 = 7.
  const int lastCol = 41, lastRow = 7;
  const struct {
    int Kind;
    QRect From, To;
  } cases[] = {
      {0, QRect(3, 0, 1, 1), QRect(3, 0, 1, 1)},          {0, QRect(3, 2, 2, 2), QRect(3, 1, 1, 1)},
      {1, QRect(3, lastRow, 1, 1), QRect(3, lastRow, 1, 1)}, {1, QRect(3, 2, 2, 2), QRect(3, 3, 1, 1)},
      {2, QRect(0, 2, 1, 1), QRect(0, 2, 1, 1)},          {2, QRect(3, 2, 2, 2), QRect(2, 2, 1, 1)},
      {3, QRect(lastCol, 2, 1, 1), QRect(lastCol, 2, 1, 1)}, {3, QRect(3, 2, 2, 2), QRect(4, 2, 1, 1)},
      {4, QRect(3, 2, 1, 1), QRect(3, 2, 1, 1)},          {4, QRect(3, 2, 2, 3), QRect(3, 2, 2, 2)},
      {5, QRect(3, lastRow, 1, 1), QRect(3, lastRow, 1, 1)}, {5, QRect(3, 2, 2, 2), QRect(3, 2, 2, 3)},
      {6, QRect(3, 2, 1, 1), QRect(3, 2, 1, 1)},          {6, QRect(3, 2, 3, 2), QRect(3, 2, 2, 2)},
      {7, QRect(lastCol, 2, 1, 1), QRect(lastCol, 2, 1, 1)}, {7, QRect(3, 2, 2, 2), QRect(3, 2, 3, 2)},
  };
  for (const auto& c : cases) {
    w.SetGridSelection(c.From);
    w.MoveSelection(c.Kind);
    EXPECT_EQ(Sel(), c.To) << "kind " << c.Kind << " from " << c.From.x() << "," << c.From.y();
  }
}

// v columns are shown whole, so column v is the partly shown one. Stepping onto it leaves the view
// at 0, and the next step scrolls a whole week, to 7.
TEST_F(NavigationFixture, CursorOnThePartlyShownColumnScrollsOnlyAtTheNextStep) {
  TfrmCorvalen& w = ShowBig(MakeBig());
  w.MoveGrid(2);
  const int v = w.GridVisibleColCount();
  w.SetGridSelection(QRect(v - 1, 0, 1, 1));
  w.MoveSelection(3);  // onto the first column not shown whole
  EXPECT_EQ(Sel(), QRect(v, 0, 1, 1));
  EXPECT_EQ(Left(), 0);
  w.MoveSelection(3);
  EXPECT_EQ(Sel(), QRect(v + 1, 0, 1, 1));
  EXPECT_EQ(Left(), 7);
  // Down past the last row shown scrolls one resource.
  const int rows = w.GridVisibleRowCount();
  w.SetGridSelection(QRect(v + 1, rows - 1, 1, 1));
  w.MoveSelection(1);
  EXPECT_EQ(Top(), 2);
}

TEST_F(NavigationFixture, ClassicSchemeArrowsScrollAndStepThroughResources) {
  prog->UseNewKeyboardShortcuts = false;
  TfrmCorvalen& w = ShowBig(MakeBig());
  w.MoveGrid(2);
  // In the classic scheme the arrows scroll by weeks: Right goes 0 to 7, Shift+Right adds four
  // weeks to reach 35, and Left goes back one week.
  Key(Qt::Key_Right);
  EXPECT_EQ(Left(), 7);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Left(), 35);
  Key(Qt::Key_Left);
  EXPECT_EQ(Left(), 28);
  Key(Qt::Key_Right, Qt::ControlModifier);  // the action's own shortcut
  EXPECT_EQ(Left(), 35);
  // Up on the first resource stays; Down steps; Shift+Down scrolls a resource.
  EXPECT_EQ(w.Planner()->SelectedResourceInView(), 0);
  Key(Qt::Key_Up);
  EXPECT_EQ(w.Planner()->SelectedResourceInView(), 0);
  Key(Qt::Key_Down);
  EXPECT_EQ(w.Planner()->SelectedResourceInView(), 1);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(w.Planner()->SelectedResourceInView(), 1);
  // Down to the last resource, and once more: it stays there.
  for (int i = 0; i < 60; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(w.Planner()->SelectedResourceInView(), 59);
  EXPECT_EQ(Top(), w.Planner()->MaxRow());
  Key(Qt::Key_PageUp);
  EXPECT_LT(Top(), w.Planner()->MaxRow());
}

TEST_F(NavigationFixture, NewSchemeArrowsMoveTheSelection) {
  prog->UseNewKeyboardShortcuts = true;
  TfrmCorvalen& w = ShowBig(MakeBig());
  w.MoveGrid(2);
  w.SetGridSelection(QRect(2, 2, 1, 1));
  // In the new scheme Right moves the selection and leaves the view alone, and Shift extends the
  // selection.
  Key(Qt::Key_Right);
  EXPECT_EQ(Sel(), QRect(3, 2, 1, 1));
  EXPECT_EQ(Left(), 0);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Sel(), QRect(3, 2, 1, 2));
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Sel(), QRect(3, 2, 2, 2));
  // Shift+Alt+Down still steps through the resources.
  Key(Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(w.Planner()->SelectedResourceInView(), 1);
  // Back to the classic scheme: the selection keys stay.
  prog->UseNewKeyboardShortcuts = false;
  // The keys are set up again after the flag changes; Left still moves the selection back.
  w.SetUpKeyboardShortcuts();
  Key(Qt::Key_Left);
  EXPECT_EQ(Sel(), QRect(2, 2, 1, 1));
}

// Each key, alone and with Shift and with Ctrl, in each shape must leave the top left on a week
// start and a resource start inside the grid.
TEST_F(NavigationFixture, KeysInEveryPlannerShape) {
  const struct {
    const char* What;
    int Resources, Shifts, Days;
  } shapes[] = {{"empty view", 0, 2, 7}, {"one resource", 1, 2, 7}, {"four-day weeks", 20, 2, 4}, {"twelve periods", 10, 12, 7}};
  for (const auto& shape : shapes) {
    TfrmCorvalen& w = ShowBig(MakeBig(20, shape.Resources, shape.Shifts, shape.Days));
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                    Qt::Key_PageDown, Qt::Key_Delete})
      for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                      Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        Key(key, m);
        EXPECT_EQ(Left() % shape.Days, 0) << shape.What;
        EXPECT_EQ(Top() % shape.Shifts, 0) << shape.What;
        EXPECT_LE(Left(), w.Planner()->MaxCol()) << shape.What;
        EXPECT_LE(Top(), w.Planner()->MaxRow()) << shape.What;
      }
    for (int kind = 0; kind < 8; ++kind) {
      // The model's first cell and its last cell.
      for (const QRect& at : {QRect(0, 0, 1, 1), QRect(w.GridModel()->columnCount() - 1, w.GridModel()->rowCount() - 1, 1, 1)}) {
        w.SetGridSelection(at);
        w.MoveSelection(kind);
        const QRect sel = Sel();
        // An empty view has no cells, so there only the call's return is checked.
        if (shape.Resources == 0) continue;
        EXPECT_TRUE(QRect(0, 0, w.GridModel()->columnCount(), w.GridModel()->rowCount()).contains(sel)) << shape.What;
      }
    }
  }
}

TEST_F(NavigationFixture, DeleteErasesOnlyWhenIconsMayBePlaced) {
  TfrmCorvalen& w = ShowBig(MakeBig(10, 5));
  TPlanner& p = *w.Planner();
  // ViewCell takes the row first: row 0, column 2 is the cell selected below.
  p.ViewCell(0, 2)->Symbol = "GB";
  w.SetGridSelection(QRect(2, 0, 1, 1));
  p.SetUpdateable(false);
  // The command state is refreshed after each change to the updateable flag. An erased cell holds
  // two spaces.
  w.EnableMenuToolbar();
  Key(Qt::Key_Delete);
  EXPECT_EQ(p.ViewCell(0, 2)->Symbol.ToString(), "GB");
  p.SetUpdateable(true);
  w.EnableMenuToolbar();
  Key(Qt::Key_Delete);
  EXPECT_EQ(p.ViewCell(0, 2)->Symbol.ToString(), "  ");
  EXPECT_TRUE(p.HasChanged());
}

TEST_F(NavigationFixture, ZoomKeysStopAtTheLimitsAndStoreTheScale) {
  TfrmCorvalen& w = ShowBig(MakeBig(10, 5));
  prog->Scale = 150;
  // F3 at 150 beeps and keeps the scale. F2 at 80 goes down to 70 without a beep, setting the cell
  // width to 13 and the sections one pixel wider. F2 at 70 then beeps.
  Key(Qt::Key_F3);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(prog->Scale, 150);
  prog->Scale = 80;
  Key(Qt::Key_F2);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(prog->Scale, 70);
  EXPECT_EQ(GridCellWidth, 13);
  EXPECT_EQ(w.Grid()->horizontalHeader()->defaultSectionSize(), GridCellWidth + 1);
  Key(Qt::Key_F2);
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(prog->Scale, 70);
}

TEST_F(NavigationFixture, ViewKeysAndNextViewOrder) {
  // Three personal views: Full planner, view 1, 2, 3, Full planner.
  EXPECT_EQ(TfrmCorvalen::NextViewItem(0, 3), "ZZZ1");
  EXPECT_EQ(TfrmCorvalen::NextViewItem(2, 3), "ZZZ2");
  EXPECT_EQ(TfrmCorvalen::NextViewItem(3, 3), "ZZZ3");
  EXPECT_EQ(TfrmCorvalen::NextViewItem(4, 3), "mnuFullPlanner");
  EXPECT_EQ(TfrmCorvalen::NextViewItem(0, 0), "");
  ShowBig(MakeBig(10, 5));
  Key(Qt::Key_F6);
  EXPECT_EQ(beeps, 1);  // no personal views
}

TEST_F(NavigationFixture, DiagnosticKeysOnlyInDiagnosticMode) {
  TfrmCorvalen& w = ShowBig(MakeBig(10, 5));
  prog->DiagnosticMode = false;
  // With the mode off, FormKeyDown reports F9 and F10 as not handled and raises no message. With
  // it on they raise 801 and 800, each answered No.
  EXPECT_FALSE(w.FormKeyDown(Qt::Key_F9, Qt::NoModifier));
  EXPECT_FALSE(w.FormKeyDown(Qt::Key_F10, Qt::NoModifier));
  EXPECT_TRUE(Codes().empty());
  prog->DiagnosticMode = true;
  recorder->Answers = {mrNo, mrNo};
  Key(Qt::Key_F9);
  Key(Qt::Key_F10);
  EXPECT_EQ(Codes(), (std::vector<int>{801, 800}));
}


TEST_F(NavigationFixture, ZoomKeepsTheWeekAndResourceAtTheTopLeft) {
  TfrmCorvalen& w = ShowBig(MakeBig(30, 150));
  w.SetGridLeftCol(14);
  w.SetGridTopRow(6);
  // Zoom keeps the place in columns and rows: the bars are set again to 14 and 6 sections of the
  // new size, and left column 14 is week 3.
  Key(Qt::Key_F3);
  EXPECT_EQ(Left(), 14);
  EXPECT_EQ(Top(), 6);
  EXPECT_EQ(w.Grid()->horizontalScrollBar()->value(), 14 * w.Grid()->horizontalHeader()->defaultSectionSize());
  EXPECT_EQ(w.Grid()->verticalScrollBar()->value(), 6 * w.Grid()->verticalHeader()->defaultSectionSize());
  EXPECT_EQ(w.StatusPanel(1)->text().left(14), QString("Week 3 of 30: "));
}
