/*
 * Checks the main planner window against a fixture planner of five resources, two periods a day
 * and four weeks from 1 January 2024. It covers grid shapes and section sizes, the names panel,
 * cell colours, status bar texts, cell hints, the resource data box, a failed start-up, form
 * scaling, the resource combo and help. Most tests build a planner, pass it to the fixture's Show,
 * and then read widgets and actions by their object names. Checks that follow a scroll or resize
 * call QCoreApplication::processEvents first, so layouts and linked scroll bars have caught up
 * before values are compared.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QUrl>

#include "../common/QStringPrinter.h"
#include "GridGeometry.h"
#include "MainActions.h"
#include "MainWindowFixture.h"
#include "ModFileDialogs.h"
#include "ModTrack.h"
#include "WindowHelpers.h"

namespace {

// Finds an action by object name among all of the window's children, so menu and toolbar actions
// are reached the same way.
QAction* Action(QWidget& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }

// Samples the centre of the cell's rectangle in a grab of the viewport, so the colour comes from
// what was painted, not from model data. The cell must be visible for its rectangle to lie inside
// the grabbed image.
QColor PixelOfCell(QTableView* view, int row, int column) {
  const QImage image = view->viewport()->grab().toImage();
  const QRect r = view->visualRect(view->model()->index(row, column));
  return image.pixelColor(r.center());
}

// File chooser that never picks a file: each call to Choose is counted in Asked and returns an
// empty path, as when the user cancels.
class NoFile : public TFileChooser {
 public:
  QString Choose(const TFileDialogRequest&) override {
    ++Asked;
    return QString();
  }
  int Asked = 0;
};

}  // namespace

TEST_F(MainWindowFixture, GridsHaveTheRowsAndColumnsOfThePlanner) {
  settings->SetShowDayHeadings(1);
  TfrmCorvalen& w = Show(MakePlanner());
  EXPECT_EQ(w.Grid()->model()->rowCount(), 10);  // 5 resources x 2 periods
  // 28 day columns are four weeks of seven days; GridTop1 has one column per week and GridTop2 one
  // per day.
  EXPECT_EQ(w.Grid()->model()->columnCount(), 28);
  EXPECT_EQ(w.GridLeft()->model()->rowCount(), 5);
  EXPECT_EQ(w.GridLeft()->model()->columnCount(), 2);
  EXPECT_EQ(w.GridTop1()->model()->columnCount(), 4);
  EXPECT_EQ(w.GridTop2()->model()->columnCount(), 28);
  // Sections: cell plus grid line; a week heading spans its seven days and
  // a names row its resource's two grid rows.
  EXPECT_TRUE(w.Grid()->showGrid());
  EXPECT_EQ(w.Grid()->horizontalHeader()->sectionSize(0), 20);
  EXPECT_EQ(w.Grid()->verticalHeader()->sectionSize(0), 12);
  // A week heading of 140 is seven day sections of 20.
  EXPECT_EQ(w.GridTop1()->horizontalHeader()->sectionSize(0), 140);
  EXPECT_EQ(w.GridTop2()->horizontalHeader()->sectionSize(0), 20);
  // 24 is two grid rows of 12, which keeps a names row level with its resource's two grid rows.
  EXPECT_EQ(w.GridLeft()->verticalHeader()->sectionSize(0), 24);
  EXPECT_EQ(w.GridLeft()->horizontalHeader()->sectionSize(0), 121);
  EXPECT_EQ(w.GridLeft()->model()->headerData(1, Qt::Horizontal).toString(), "Department");
  EXPECT_EQ(w.GridLeft()->horizontalHeader()->height(), 42);  // two heading rows + 1, and the line
  EXPECT_EQ(w.windowTitle().left(8), "Corvalen");
  // Names rows and grid rows stay level while scrolling.
  w.Grid()->verticalScrollBar()->setValue(24);
  // Only the grid's scroll bar was moved, so the names panel must have followed it.
  EXPECT_EQ(w.GridLeft()->verticalScrollBar()->value(), w.Grid()->verticalScrollBar()->value());
  // Each names row covers two grid rows, so the first visible names row doubled is the first
  // visible grid row.
  EXPECT_EQ(w.GridLeft()->rowAt(0) * 2, w.Grid()->rowAt(0));
  // A narrower window gives the grid a horizontal scroll range; with every column fitting,
  // setValue(140) would be clamped to zero.
  w.resize(520, 400);
  QCoreApplication::processEvents();
  w.Grid()->horizontalScrollBar()->setValue(140);
  // 140 pixels is one week of 7 × 20, so the week heading starts at week column 1 and the day
  // heading at day column 7.
  EXPECT_EQ(w.GridTop1()->columnAt(0), 1);
  EXPECT_EQ(w.GridTop2()->columnAt(0), 7);
}

// The names panel is as wide as its columns whether the planner was shown
// before the window came on screen (as at start-up) or after, and showing
// the planner again leaves it as it is.
TEST_F(MainWindowFixture, NamesPanelIsAsWideAsItsColumnsFromTheStart) {
  // Start-up displays the planner before show and later loads display it after. A new window on
  // each pass keeps a width set in one order from carrying into the other.
  for (const bool beforeShown : {true, false}) {
    SCOPED_TRACE(beforeShown ? "shown before the window" : "shown after the window");
    window = std::make_unique<TfrmCorvalen>();
    ScaleFormForTest();
    window->resize(1200, 700);
    window->SetPlanner(MakePlanner());
    if (beforeShown) window->DisplayPlanner(false);
    window->show();
    if (!beforeShown) window->DisplayPlanner(false);
    QCoreApplication::processEvents();
    const TPlanner& p = *window->Planner();
    // The expected panel width is the sum of the planner's two names column widths.
    const int columns = p.GetColumnWidth(0) + p.GetColumnWidth(1);
    auto* names = window->findChild<QWidget*>(QStringLiteral("panNamesLabel"));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->width(), columns);
    // Displaying the same planner again must not change the width a second time.
    window->DisplayPlanner(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(names->width(), columns);
  }
}

TEST_F(MainWindowFixture, OneAndFourPeriodsKeepNamesRowsLevelWithGridRows) {
  {
    TfrmCorvalen& w = Show(MakePlanner({"Day"}));
    // With one period the grid row and the names row are both 23 high, not 12 and 24 as with two
    // periods.
    EXPECT_EQ(w.Grid()->verticalHeader()->sectionSize(0), 23);
    EXPECT_EQ(w.GridLeft()->verticalHeader()->sectionSize(0), 23);
    EXPECT_EQ(w.Grid()->model()->rowCount(), 3);
  }
  {
    TfrmCorvalen& w = Show(MakePlanner({"Early", "Mid", "Late", "Night"}));
    // With four periods the grid rows stay 12 and a names row is 4 × 12 = 48. The row counts, 3
    // here and 12 below, are three resources times the period count.
    EXPECT_EQ(w.Grid()->verticalHeader()->sectionSize(0), 12);
    EXPECT_EQ(w.GridLeft()->verticalHeader()->sectionSize(0), 48);
    EXPECT_EQ(w.Grid()->model()->rowCount(), 12);
  }
}

TEST_F(MainWindowFixture, WithoutDayHeadingsTheNamesHeadingShrinks) {
  settings->SetShowDayHeadings(0);
  TfrmCorvalen& w = Show(MakePlanner());
  EXPECT_FALSE(w.GridTop2()->isVisible());
  // 22 is the 42 of two heading rows less one 20-pixel row.
  EXPECT_EQ(w.GridLeft()->horizontalHeader()->height(), 22);
}

TEST_F(MainWindowFixture, EmptyViewShowsNoLinesAndEmptyPlannerTexts) {
  auto planner = MakePlanner();
  while (planner->ResourceCount() > 0) planner->DeleteResource(0, false);
  // The planner passed in has had resource 0 deleted until none are left.
  TfrmCorvalen& w = Show(std::move(planner));
  // With no rows the grid hides its lines and the names panel takes no selection. Texts fall back
  // to forms without a resource name, "Print schedule" against "Print schedule for Ann" when a
  // resource is selected.
  EXPECT_EQ(w.Grid()->model()->rowCount(), 0);
  EXPECT_EQ(w.GridLeft()->model()->rowCount(), 0);
  EXPECT_FALSE(w.Grid()->showGrid());
  EXPECT_EQ(w.GridLeft()->selectionMode(), QAbstractItemView::NoSelection);
  EXPECT_EQ(w.StatusPanel(0)->text(), "Empty planner");
  EXPECT_EQ(Action(w, "actPrintSchedule")->text(), "Print schedule");
  EXPECT_FALSE(Action(w, "actPrintSchedule")->isEnabled());
  EXPECT_EQ(Action(w, "popStatsByResource")->text(), "S&tatistics...");
  EXPECT_FALSE(Action(w, "actSendMail")->isVisible());
  EXPECT_FALSE(Action(w, "actMoveUp")->isEnabled());
  EXPECT_FALSE(Action(w, "actMoveDown")->isEnabled());
}

TEST_F(MainWindowFixture, ShadedAndSelectedCellsHaveTheirColours) {
  TfrmCorvalen& w = Show(MakePlanner());
  // The selection is cleared first, so the sampled cells show their own background rather than the
  // selection colour.
  w.Grid()->selectionModel()->clearSelection();
  // Saturday 6 January is not a working day; Tuesday 2 January is.
  EXPECT_EQ(PixelOfCell(w.Grid(), 2, 5), QColor(200, 220, 240));
  EXPECT_EQ(PixelOfCell(w.Grid(), 2, 1), QColor(Qt::white));
  // ClearAndSelect leaves (4,3) as the only selected cell, painted yellow.
  w.Grid()->selectionModel()->select(w.Grid()->model()->index(4, 3), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(PixelOfCell(w.Grid(), 4, 3), QColor(255, 255, 0));
  // A cell with an icon shows its picture, not the plain background.
  w.Planner()->ViewCell(6, 2)->Symbol = w.Planner()->Toolbar().GetIcon(0).Code;
  // Only "not white" is checked, because the pixel depends on the icon's picture.
  EXPECT_NE(PixelOfCell(w.Grid(), 6, 2), QColor(Qt::white));
}

TEST_F(MainWindowFixture, StatusBarFollowsResourceWeekAndSelection) {
  TfrmCorvalen& w = Show(MakePlanner());
  // Called directly so the panels show the starting state before any selection changes.
  w.UpdateStatusBar();
  const QString first = prog->FormatDateShort(D(2024, 1, 1));
  // Pins the fixture's short date format so the later panel texts can be written out in full.
  EXPECT_EQ(first, "1 Jan 2024");
  // Panel 0 gives the row number among the rows in view and, in brackets, the resource's name and
  // department; Cy below has an empty department.
  EXPECT_EQ(w.StatusPanel(0)->text(), "Line 1 of 5:[Ann][Sales]");
  EXPECT_EQ(w.StatusPanel(1)->text(), "Week 1 of 4: 1 Jan 2024");
  EXPECT_EQ(w.StatusPanel(2)->text(), "1 cell");
  EXPECT_EQ(Action(w, "actPrintSchedule")->text(), "Print schedule for Ann");
  EXPECT_EQ(Action(w, "popStatsByResource")->text(), "S&tatistics for Ann...");
  // Ann's is the first row, so only moving down is offered.
  EXPECT_FALSE(Action(w, "actMoveUp")->isEnabled());
  EXPECT_TRUE(Action(w, "actMoveDown")->isEnabled());

  auto* model = w.Grid()->model();
  // Rows 2–3 by columns 4–6 is 2 × 3 = 6 cells.
  w.Grid()->selectionModel()->select(QItemSelection(model->index(2, 4), model->index(3, 6)),
                                     QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(w.StatusPanel(2)->text(), "6 cells");

  // Making names row 2 current sets the planner's selected resource, which drives panel 0 and the
  // move actions.
  w.GridLeft()->selectionModel()->setCurrentIndex(w.GridLeft()->model()->index(2, 0),
                                                  QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(w.Planner()->SelectedResourceInView(), 2);
  EXPECT_EQ(w.StatusPanel(0)->text(), "Line 3 of 5:[Cy][]");
  EXPECT_TRUE(Action(w, "actMoveUp")->isEnabled());
  EXPECT_TRUE(Action(w, "actMoveDown")->isEnabled());
  w.GridLeft()->selectionModel()->setCurrentIndex(w.GridLeft()->model()->index(4, 0),
                                                  QItemSelectionModel::ClearAndSelect);
  // Row 4 is the last of five, so moving down is turned off.
  EXPECT_FALSE(Action(w, "actMoveDown")->isEnabled());

  w.resize(520, 400);
  QCoreApplication::processEvents();
  // 280 pixels is 14 day columns of 20, so the first visible day is 15 January, which is in week
  // 3.
  w.Grid()->horizontalScrollBar()->setValue(280);
  EXPECT_EQ(w.StatusPanel(1)->text(), "Week 3 of 4: 15 Jan 2024");
  // Read-only planner: no moving.
  w.Planner()->SetUpdateable(false);
  // Called again so the move actions are set from the planner now that it is read-only.
  w.UpdateStatusBar();
  EXPECT_FALSE(Action(w, "actMoveUp")->isEnabled());
}

TEST_F(MainWindowFixture, CellHintTexts) {
  auto planner = MakePlanner();
  const TKVIcon icon = planner->Toolbar().GetIcon(0);
  // Rows come in pairs per resource, even for AM and odd for PM, and column 1 is 2 January.
  planner->ViewCell(0, 1)->Symbol = icon.Code;  // Ann AM, 2 January
  // Status 255 adds nothing to the hint, while status 1 on the PM cell below adds a trailing "*".
  planner->ViewCell(0, 1)->Status = 255;
  planner->ViewCell(1, 1)->Symbol = icon.Code;  // Ann PM: breaks a track
  planner->ViewCell(1, 1)->Status = 1;
  // The spaces around the note are dropped when it is shown in brackets.
  planner->ViewCell(2, 3)->Note = "  Dentist ";  // Bob AM, 4 January
  // The "--" code is shown as "Not available".
  planner->ViewCell(3, 3)->Symbol = "--";
  planner->ViewCell(3, 3)->Status = 1;
  // A code missing from the icon set adds nothing after the period.
  planner->ViewCell(4, 8)->Symbol = "Q9";  // not in the icon set
  // 10 January is column 9; the reminder text appears in square brackets in that day's hint.
  planner->SetReminder("Stock take", D(2024, 1, 10));
  TfrmCorvalen& w = Show(std::move(planner));
  const struct {
    int column, row;
    QString text;
  } cases[] = {
      {0, 0, "1 Jan 2024: AM"},
      {1, 0, "2 Jan 2024: AM - " + icon.Description},
      {1, 1, "2 Jan 2024: PM - " + icon.Description + "*"},
      {3, 2, "4 Jan 2024: AM (Dentist)"},
      {3, 3, "4 Jan 2024: PM - Not available"},
      {8, 4, "9 Jan 2024: AM"},
      {9, 5, "10 Jan 2024: PM [Stock take]"},
  };
  // Cell hints take the column first, then the row.
  for (const auto& c : cases) EXPECT_EQ(w.CellHintText(c.column, c.row), c.text) << c.column << "," << c.row;

  // The hint goes to panel 3 and records the cell under the mouse.
  w.GridMouseMove(3, 2, QPoint(10, 10));
  // Besides filling panel 3, the move records the cell and sets the grid's tooltip.
  EXPECT_EQ(w.StatusPanel(3)->text(), "4 Jan 2024: AM (Dentist)");
  EXPECT_EQ(w.LastHintColumn(), 3);
  EXPECT_EQ(w.LastHintRow(), 2);
  EXPECT_EQ(w.Grid()->toolTip(), "4 Jan 2024: AM (Dentist)");
  // An empty cell is a hint only with the setting on.
  w.GridMouseMove(0, 0, QPoint(10, 10));
  EXPECT_EQ(w.StatusPanel(3)->text(), "1 Jan 2024: AM");
  // An empty cell still fills panel 3 but leaves the tooltip blank.
  EXPECT_EQ(w.Grid()->toolTip(), "");
  // With ShowEmptyCellTooltip on, another empty cell, (0,1), gets its hint as the tooltip.
  prog->ShowEmptyCellTooltip = true;
  w.GridMouseMove(0, 1, QPoint(10, 10));
  EXPECT_EQ(w.Grid()->toolTip(), "1 Jan 2024: PM");
}

TEST_F(MainWindowFixture, ResourceDataBoxListsTheResource) {
  auto planner = MakePlanner();
  // Resource 1 is Bob; initials, phone and start are set here so their optional parts appear in
  // the box.
  planner->Resource(1)->SetInits("BB");
  planner->Resource(1)->SetPhone("555 0102");
  planner->Resource(1)->SetStart(D(2023, 6, 1));
  TfrmCorvalen& w = Show(std::move(planner));
  w.ShowResourceData(1);
  auto* box = w.findChild<QPlainTextEdit*>("lblResource");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  // Initials go in brackets after the name, and department and type come from the fixture. The
  // phone and start lines appear only because they were set.
  EXPECT_EQ(box->toPlainText(),
            "Name: Bob (BB)\nDepartment: Admin\nEmployee type: Part time\nPhone: 555 0102\nStart: 1 Jun 2023");
  w.HideResourceData();
  EXPECT_FALSE(box->isVisible());
}

TEST_F(MainWindowFixture, ResourceDataBoxShowsTheDaysLeftUnderIconTracks) {
  auto planner = MakePlanner();
  const QString code = planner->Toolbar().GetIcon(3).Code;
  // Each track counts icon 3's code by total and is not a statistics track; SetUpNames runs after
  // the other settings.
  auto addTrack = [&](const char* title, int applyTo, int show, float allowance) -> TTrack& {
    TTrack& t = planner->CreateNewTrack();
    t.SetIsStatistics(false);
    t.SetTitle(title);
    t.AddSymbol(code);
    t.SetAllowance(allowance);
    t.SetApplyBy(conTRACKBYTOTAL);
    t.SetApplyTo(applyTo);
    t.SetShowResourceData(show);
    t.SetUpNames();
    return t;
  };
  // Five days for each resource, always shown.
  addTrack("Annual leave", conTRACKTOEACH, conTRACKSHOWALWAYS, 5);
  // Applies to all resources together; the expected box text has no line for it.
  addTrack("Shared pool", conTRACKTOALL, conTRACKSHOWALWAYS, 5);
  // Two days, shown only while the planner can be edited.
  addTrack("Training", conTRACKTOEACH, conTRACKSHOWEDITING, 2);
  // Never shown in the box.
  addTrack("Hidden", conTRACKTOEACH, conTRACKSHOWNEVER, 5);
  // Bob is not tracked here, so he gets no line for it.
  addTrack("Others", conTRACKTOEACH, conTRACKSHOWALWAYS, 5).SetResourceTracked(1, false);
  // A yearly allowance, of one day for Bob.
  TTrack& own = addTrack("Own allowance", conTRACKTODEFAULT, conTRACKSHOWALWAYS, 5);
  // Switching to yearly lets UpdateResource give Bob his own allowance of one day.
  own.SetApplyBy(conTRACKBYYEAR);
  own.UpdateResource("Bob", 1, 0);
  // Bob (view rows 2 and 3): three half days, one of them after the
  // current column; every use counts against what is left.
  planner->ViewCell(2, 1)->Symbol = code;
  // Bob uses two half days on 2 January and one on 21 January (column 20), 3 × 0.5 = 1.5 days.
  planner->ViewCell(3, 1)->Symbol = code;
  planner->ViewCell(2, 20)->Symbol = code;
  // Tracks are set up after the cells are filled and before the planner is made editable and
  // shown.
  planner->SetUpTracks();
  planner->SetUpdateable(true);
  TfrmCorvalen& w = Show(std::move(planner));
  // The current cell in column 9 gives the date 10 January used in every line.
  w.Grid()->selectionModel()->setCurrentIndex(w.Grid()->model()->index(0, 9), QItemSelectionModel::ClearAndSelect);
  auto* box = w.findChild<QPlainTextEdit*>("lblResource");
  ASSERT_NE(box, nullptr);

  w.ShowResourceData(1);
  // 5 − 1.5 = 3.50, 2 − 1.5 = 0.50 and 1 − 1.5 = −0.50. No initials were set, so the brackets are
  // empty, and the other three tracks give no line.
  EXPECT_EQ(box->toPlainText().toStdString(),
            "Name: Bob ()\nDepartment: Admin\nEmployee type: Part time\n"
            "Annual leave available at 10 Jan 2024: 3.50 days\n"
            "Training available at 10 Jan 2024: 0.50 days\n"
            "Own allowance available at 10 Jan 2024: -0.50 days");
  // Ann has used nothing.
  w.ShowResourceData(0);
  // Ann used nothing, so she has the track's own 5 days.
  EXPECT_TRUE(box->toPlainText().endsWith("Own allowance available at 10 Jan 2024: 5.00 days"))
      << box->toPlainText().toStdString();
  // Not held for editing: the track shown only while editing is left out.
  w.Planner()->SetUpdateable(false);
  // Once read-only, the editing-only Training line drops out while the others stay.
  w.ShowResourceData(1);
  EXPECT_EQ(box->toPlainText().toStdString(),
            "Name: Bob ()\nDepartment: Admin\nEmployee type: Part time\n"
            "Annual leave available at 10 Jan 2024: 3.50 days\n"
            "Own allowance available at 10 Jan 2024: -0.50 days");
}

TEST_F(MainWindowFixture, DamagedStartupFileLeavesNoWindow) {
  const QString path = dir.filePath("damaged.kvf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A header line followed by bytes that do not form a planner.
    f.write("Corvalen planner\r\n\xfe\xfe garbage \x01\x02\r\n");
  }
  prog->PlannerFile = path;
  NoFile chooser;
  // When the file fails, the window asks the chooser for another file and gets none.
  SetFileChooser(&chooser);
  {
    // The window is destroyed at the end of this scope, before the chooser is unhooked.
    TfrmCorvalen w;
    EXPECT_FALSE(w.Initialise());
    EXPECT_EQ(w.Planner(), nullptr);
  }
  SetFileChooser(nullptr);
  // The user was asked for a file exactly once.
  EXPECT_EQ(chooser.Asked, 1);
  ASSERT_EQ(recorder->Shown.size(), 1u);
  // A single message was shown, from the FormCreate routine with a positive code.
  EXPECT_EQ(recorder->Shown[0].Routine, "FormCreate");
  EXPECT_GT(recorder->Shown[0].Code, 0);
  // No top-level widget may be left on screen after the failed start.
  for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

TEST_F(MainWindowFixture, ScaleFormSetsTheCellSizeAndRefusesBeyondTheLimits) {
  QWidget form;
  form.setObjectName("frmCorvalen");
  prog->Scale = 80;
  // At 80 % the cell width is 15; with 26.6 at 140 % being 19 × 1.4, this is 19 × 0.8 = 15.2
  // rounded.
  EXPECT_TRUE(ScaleForm(&form, 0));
  EXPECT_EQ(GridCellWidth, 15);
  EXPECT_EQ(GridCellHeight, 9);
  prog->Scale = 150;
  // 150 + 10 = 160 % is refused and the cell sizes stay as they were.
  EXPECT_FALSE(ScaleForm(&form, 10));
  EXPECT_EQ(GridCellWidth, 15);
  // 150 − 10 = 140 % is accepted.
  EXPECT_TRUE(ScaleForm(&form, -10));
  EXPECT_EQ(GridCellWidth, 27);  // 140 %: 26.6
  EXPECT_EQ(GridCellHeight, 15);
  QWidget dialog;
  // A widget without the frmCorvalen object name is not scaled.
  EXPECT_FALSE(ScaleForm(&dialog, 0));
}

TEST_F(MainWindowFixture, FillResourceComboListsTheCurrentPlanner) {
  TfrmCorvalen& w = Show(MakePlanner());
  w.Planner()->Resource(3)->SetIsInView(false);
  QComboBox combo;
  // With true only resources in view are listed, after "[Start]": four, skipping Dee. Resource 1
  // sits at index 2 because of the leading item.
  FillResourceCombo(&combo, 1, true);
  ASSERT_EQ(combo.count(), 5);
  EXPECT_EQ(combo.itemText(0), "[Start]");
  EXPECT_EQ(combo.itemText(4), "Eve");
  EXPECT_EQ(combo.currentIndex(), 2);
  FillResourceCombo(&combo, 1, false);
  // With false all five resources are listed.
  EXPECT_EQ(combo.count(), 6);
}

TEST_F(MainWindowFixture, HelpOpensThePageOfTheContextOrSaysItIsMissing) {
  QFile page(dir.filePath("context-40.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<p>Main window</p>");
  page.close();
  SetHelpFolder(dir.path());
  QList<QUrl> opened;
  QStringList missing;
  // The opener records each URL and reports success; the second callback records each help path
  // that was not found.
  THelpViewer viewer{[&](const QUrl& url) {
                       opened << url;
                       return true;
                     },
                     [&](const QString& path) { missing << path; },
                     {}};
  SetHelpViewer(&viewer);
  QWidget form;
  // The form's help context selects context-40.html in the help folder.
  form.setProperty(conHelpContextProperty, 40);
  ShowContextHelp(&form);
  // The folder has no index.html, so the contents request reports that path as missing.
  ShowHelpContents();
  // Viewer and folder are reset before the ASSERTs, which return early on failure and would
  // otherwise leave them set.
  SetHelpViewer(nullptr);
  SetHelpFile();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir.filePath("context-40.html")));
  EXPECT_TRUE(prog->HelpShown);
  ASSERT_EQ(missing.size(), 1);
  EXPECT_EQ(missing[0], dir.filePath("index.html"));
}
