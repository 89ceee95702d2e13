// The icon tracking screen on the fixture planner (five resources, January
// 2024, periods AM and PM, the default icon set), with a scripted main
// window: quick starts, the wizard's steps, the constraints page, saving,
// the report shown, the statistics presets and closing.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "../common/QStringPrinter.h"
#include "Clock.h"
#include "DialogFactory.h"
#include "FormCorvalen.h"
#include "FormTrack.h"
#include "FraSelectPrint.h"
#include "FraSelectResources.h"
#include "FraSelectDropDown.h"
#include "FraSelectSymbols.h"
#include "MainWindowFixture.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModTrack.h"
#include "WindowHelpers.h"

namespace {

// Stands in for the main window behind the tracking screen. Each callback the screen makes is
// appended to Calls as text, so tests can check both which host calls happened and their order.
// The planner pointer is public because some tests rebuild the planner and repoint the host at it.
class TScriptedTrackHost : public TTrackHost {
 public:
  explicit TScriptedTrackHost(TPlanner* p) : planner(p) {}
  TPlanner* Planner() override { return planner; }
  // The undo type is recorded as its integer value, so the first undo type shows up as
  // "SaveForUndo 0" in the expectations.
  void SaveForUndo(EnumUndoType type) override { Calls << QString("SaveForUndo %1").arg(type); }
  void SetPlannerHasChanged() override {
    Calls << "SetPlannerHasChanged";
    // Besides logging the call, this sets the planner's changed flag, so the planner's state
    // matches what the screen asked for.
    planner->SetHasChanged(true);
  }
  void RefreshView() override { Calls << "RefreshView"; }
  QString CurrentViewName() override { return "Full planner"; }
  bool CanSaveReport() const override { return true; }
  // Copies both report data slots into a newly added planner report and titles both copies "Kept".
  // It then gives the caller's report the new index, so the screen treats its report as memorised.
  // The "Statistics: Kept" window titles below come from this.
  bool SaveReport(TReport& report) override {
    Calls << "SaveReport";
    const int i = planner->AddReport();
    TReport& kept = *planner->Report(i);
    kept.SetReportData(0, report.GetReportData(0));
    kept.SetReportData(1, report.GetReportData(1));
    kept.Title = "Kept";
    report.Title = "Kept";
    report.SetReportNumber(i);
    return true;
  }
  bool CanPrintReport() const override { return true; }
  void PrintReportAndSave(TReport&) override { Calls << "PrintReportAndSave"; }

  TPlanner* planner;
  QStringList Calls;
};

// Each test gets a fresh planner, a host pointing at it and a beep counter. Make builds the screen
// under test, and the screen is destroyed before anything else is torn down.
class TrackScreen : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    planner = MakePlanner();
    host = std::make_unique<TScriptedTrackHost>(planner.get());
    // Counts the beeps that rejected input produces, so tests can assert exactly how many keys or
    // dates were refused.
    SetBeepHook([this] { ++beeps; });
  }
  void TearDown() override {
    // The screen goes first, while the beep hook and the main-window fixture it may still use are
    // alive.
    form.reset();
    SetBeepHook(nullptr);
    MainWindowFixture::TearDown();
  }
  // Flags and the track index are set before the screen is shown. An index of -1 means a new
  // specification, and the last test below shows that out-of-range indexes fall back to it. Each
  // call replaces any earlier screen.
  TfrmTrack& Make(bool stats, int index = -1) {
    form = std::make_unique<TfrmTrack>(*host);
    form->SetShowingStats(stats);
    form->SetTrackIndex(index);
    return *form;
  }
  void ShowForm() {
    form->show();
    // Runs queued events so show-time layout and setup have finished before a test asserts
    // anything.
    QCoreApplication::processEvents();
  }
  template <typename T>
  T* Child(const char* name) const {
    // Looks the widget up by object name. A missing widget is reported with its name as a
    // non-fatal failure, and the null result is returned as is.
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // click() emits the same signals as a user's click, so the screen's handlers run.
  void Click(const char* name) { Child<QAbstractButton>(name)->click(); }
  // Every resource, by name, as the user chooses them.
  void ChooseAllResources() {
    TFrameSelectResources* f = form->fraSelectResources();
    // Switching to by-name first makes "select all" pick names rather than categories.
    f->findChild<QRadioButton*>("optByName")->click();
    f->findChild<QPushButton*>("cmdSelectAll")->click();
  }
  // A track of the planner following code, saved as the screen saves one.
  TTrack& AddTrack(const QString& code, float allowance) {
    // Sets the same fields the screen sets on save. SetUpNames and UpdateTrackedIcons then give
    // the planner's cells statuses for the new track, as a saved specification would.
    TTrack& t = planner->CreateNewTrack();
    t.SetTitle("Saved " + code);
    t.AddSymbol(code);
    t.SetSelectionCriteria(BuildSelection("All", true));
    t.SetStartDate(planner->ActiveStartDate());
    t.SetEndDate(planner->ActiveEndDate());
    t.SetAllowance(allowance);
    t.SetApplyTo(conTRACKTOEACH);
    t.SetIsStatistics(false);
    t.SetUpNames();
    planner->UpdateTrackedIcons();
    return t;
  }
  // Flattens every cell status row by row, over ResourceCount()*Shifts() rows. The report test
  // below shows rows 0 and 1 are Ann's two periods and row 8 is Eve's first.
  std::vector<std::uint8_t> Statuses() const {
    std::vector<std::uint8_t> out;
    for (int r = 0; r < planner->ResourceCount() * planner->Shifts(); ++r)
      for (int c = 0; c < planner->DayColumnCount(); ++c) out.push_back(planner->Cell(r, c)->Status);
    return out;
  }
  std::vector<int> Codes() const {
    // Collects the message codes of the shown dialogs, in the order they appeared.
    std::vector<int> out;
    for (const auto& b : recorder->Shown) out.push_back(b.Code);
    return out;
  }

  std::unique_ptr<TPlanner> planner;
  std::unique_ptr<TScriptedTrackHost> host;
  std::unique_ptr<TfrmTrack> form;
  int beeps = 0;
};

// A preset is enabled only while its icons are on the toolbar and not already tracked. Removing GB
// disables presets 1 and 2, which both use GB and GC. Tracking GO disables preset 4, the project
// icons. The group hides once no preset remains.
TEST_F(TrackScreen, QuickStartsFollowTheIconSet) {
  struct TCase {
    const char* Name;
    std::function<void(TPlanner&)> Change;
    std::vector<bool> Enabled;  // presets 1..4
    bool GroupShown;
  };
  auto remove = [](TPlanner& p, const QStringList& codes) {
    for (const QString& code : codes) p.Toolbar().DeleteIcon(p.Toolbar().IndexOfCode(code));
  };
  const std::vector<TCase> cases = {
      {"default set", [](TPlanner&) {}, {true, true, true, true}, true},
      {"no GB", [&](TPlanner& p) { remove(p, {"GB"}); }, {false, false, true, true}, true},
      {"GO tracked",
       [&](TPlanner&) { AddTrack("GO", 5); },
       {true, true, true, false},
       true},
      {"none of them", [&](TPlanner& p) { remove(p, {"GB", "GC", "GI", "GN", "GO", "GP", "GQ"}); },
       {false, false, false, false}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case mutates the planner, so it gets a new one, and the host is repointed before the
    // screen is built.
    planner = MakePlanner();
    host->planner = planner.get();
    c.Change(*planner);
    Make(false);
    ShowForm();
    for (int preset = 1; preset <= 4; ++preset)
      EXPECT_EQ(Child<QRadioButton>(QString("optQuickStart%1").arg(preset + 1).toLatin1())->isEnabled(),
                c.Enabled[static_cast<size_t>(preset - 1)])
          << preset;
    EXPECT_EQ(Child<QWidget>("grpQuickStart")->isVisible(), c.GroupShown);
    EXPECT_EQ(Child<QLineEdit>("txtTrackName")->text(), "New icon track");
    form.reset();
  }
}

TEST_F(TrackScreen, EachQuickStartFillsTheSpecification) {
  // Twelve resources for "Training".
  for (int i = 0; i < 7; ++i) {
    TResource r;
    r.SetName(QString("Extra%1").arg(i));
    planner->AddResource(r, planner->ResourceCount());
  }
  struct TCase {
    int Preset;
    int DateOrder;
    const char* Title;
    float Allowance;
    int ApplyBy;
    int ApplyTo;
    QStringList Icons;
    const char* Label;
  };
  // The annual-leave allowance follows the date order: 10 with order 1 and 20 with order 0. The
  // monthly preset's label divides the year, 20/12 = 1.67 a month.
  const std::vector<TCase> cases = {
      {1, 1, "Annual leave", 10, conTRACKBYYEAR, conTRACKTOEACH, {"GB", "GC"}, "days a year"},
      {1, 0, "Annual leave", 20, conTRACKBYYEAR, conTRACKTOEACH, {"GB", "GC"}, "days a year"},
      {2, 0, "Annual leave", 20, conTRACKBYMONTH, conTRACKTOEACH, {"GB", "GC"}, "days a year, 1.67 a month"},
      {3, 0, "Training", 12, conTRACKBYYEAR, conTRACKTOALL, {"GI"}, "days a year"},
      {4, 0, "Project", 100, conTRACKBYTOTAL, conTRACKTOALL, {"GN", "GO", "GP", "GQ"}, "days in total"},
  };
  for (const TCase& c : cases) {
    // Combines preset and date order into one trace number, so 11 means preset 1 with date order
    // 1.
    SCOPED_TRACE(c.Preset * 10 + c.DateOrder);
    prog->DateOrder = c.DateOrder;
    Make(false);
    ShowForm();
    Child<QRadioButton>(QString("optQuickStart%1").arg(c.Preset + 1).toLatin1())->click();
    const TTrack& t = form->WorkingTrack();
    EXPECT_EQ(form->Preset(), c.Preset);
    EXPECT_EQ(Child<QLineEdit>("txtTrackName")->text(), c.Title);
    EXPECT_EQ(t.Title(), c.Title);
    EXPECT_FLOAT_EQ(t.Allowance(), c.Allowance);
    EXPECT_EQ(t.ApplyBy(), c.ApplyBy);
    EXPECT_EQ(t.ApplyTo(), c.ApplyTo);
    QStringList icons;
    for (int i = 0; i < t.SymbolCount(); ++i) icons << t.Symbol(i);
    EXPECT_EQ(icons, c.Icons);
    EXPECT_EQ(form->fraSelectSymbols()->SymbolsSelectedCount(), c.Icons.size());
    EXPECT_EQ(Child<QLineEdit>("txtAllowance")->text(), FormatTwoDecimals(c.Allowance));
    EXPECT_EQ(Child<QLabel>("lblAllowance")->text(), c.Label);
    form.reset();
  }
}

// The wizard goes 0, 1, 3, 4, 5, then 6 only when "apply default" is chosen, then 7. Page 2 is
// never visited. Finish then lands on page 8, the report.
TEST_F(TrackScreen, TheWizardSkipsTheViewAndVisitsAllowancesOnlyForDefaults) {
  for (const bool defaults : {false, true}) {
    SCOPED_TRACE(defaults);
    planner = MakePlanner();
    host->planner = planner.get();
    host->Calls.clear();
    Make(false);
    ShowForm();
    Click("optQuickStart2");  // annual leave: GB and GC, each resource
    std::vector<int> pages{form->Page()};
    QPushButton* next = Child<QPushButton>("cmdOK");
    EXPECT_EQ(next->text(), "Next >");
    EXPECT_FALSE(Child<QPushButton>("cmdBack")->isEnabled());
    // A page that is not complete holds the wizard.
    QLineEdit* name = Child<QLineEdit>("txtTrackName");
    // Clearing the name disables Next, and typing it back enables it again.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClicks(name, "Annual leave");
    EXPECT_TRUE(next->isEnabled());
    next->click();
    pages.push_back(form->Page());
    next->click();
    pages.push_back(form->Page());
    // A resource choice is made on the page reached after 1, which is needed before Next can move
    // on.
    ChooseAllResources();
    next->click();
    pages.push_back(form->Page());
    next->click();
    pages.push_back(form->Page());
    // Choosing default allowances brings in page 6. Its grid has one row per resource, five here.
    if (defaults) Click("optApplyDefault");
    next->click();
    pages.push_back(form->Page());
    if (defaults) {
      EXPECT_EQ(Child<QTableWidget>("grdAllowances")->rowCount(), 5);
      next->click();
      pages.push_back(form->Page());
    }
    EXPECT_EQ(next->text(), "Finish");
    // The defaults path has one more page: 6.
    const std::vector<int> expected = defaults ? std::vector<int>{0, 1, 3, 4, 5, 6, 7} : std::vector<int>{0, 1, 3, 4, 5, 7};
    EXPECT_EQ(pages, expected);
    // Back goes the same way.
    Click("cmdBack");
    EXPECT_EQ(form->Page(), defaults ? 6 : 5);
    next->click();
    ASSERT_EQ(form->Page(), 7);
    next->click();
    // Finish saved the tracking specification and shows its report.
    EXPECT_EQ(form->Page(), 8);
    ASSERT_EQ(planner->TrackCount(), 1);
    EXPECT_EQ(form->TrackIndex(), 0);
    EXPECT_EQ(planner->Track(0)->Title(), "Annual leave");
    EXPECT_EQ(planner->Track(0)->ApplyTo(), defaults ? conTRACKTODEFAULT : conTRACKTOEACH);
    EXPECT_FALSE(planner->Track(0)->IsStatistics());
    // The undo snapshot is taken before the planner is marked changed.
    EXPECT_EQ(host->Calls.mid(0, 2), (QStringList{"SaveForUndo 0", "SetPlannerHasChanged"}));
    EXPECT_TRUE(Child<QWidget>("grpReport")->isVisible());
    EXPECT_EQ(Child<QPushButton>("cmdOK")->text(), "OK");
    EXPECT_TRUE(Child<QPlainTextEdit>("memReport")->toPlainText().contains("Symbol allowance:"));
    EXPECT_EQ(form->windowTitle(), "Corvalen (Icon tracking: Annual leave)");
    // No message is recorded, so Finish saves without asking.
    EXPECT_TRUE(recorder->Shown.empty());  // Finish saves without a confirmation
    form.reset();
  }
}

// Each cell is half a day, so Ann's running GI total is 0.5, 1.0 and 1.5 on Jan 2, 3 and 4. Only
// Jan 4 passes the allowance of 1. With "apply to each", her own total is what is compared.
TEST_F(TrackScreen, ASavedSpecificationMarksOverAllowanceCellsAtOnce) {
  // Ann uses "GI" on three days; the tracking specification allows one.
  for (int day = 2; day <= 4; ++day) planner->Cell(0, planner->ColumnForDate(D(2024, 1, day)))->Symbol = "GI";
  Make(false);
  ShowForm();
  Click("optQuickStart4");  // training: GI
  const int column = planner->ColumnForDate(D(2024, 1, 4));
  Child<QPushButton>("cmdOK")->click();
  Child<QPushButton>("cmdOK")->click();
  ChooseAllResources();
  // Next twice takes the wizard from the resources page through 4 to 5, the constraints page.
  for (int i = 0; i < 2; ++i) Child<QPushButton>("cmdOK")->click();
  ASSERT_EQ(form->Page(), 5);
  QLineEdit* allowance = Child<QLineEdit>("txtAllowance");
  allowance->selectAll();
  QTest::keyClicks(allowance, "1");
  Click("optApplyToEach");
  // The first Next reaches 7 and the second is Finish, which saves.
  Child<QPushButton>("cmdOK")->click();
  Child<QPushButton>("cmdOK")->click();
  ASSERT_EQ(planner->TrackCount(), 1);
  EXPECT_EQ(planner->Cell(0, column)->Status, TTrack::conStatusOver);
  // The statuses are the planner's own, as a fresh run gives them.
  const std::vector<std::uint8_t> shown = Statuses();
  // Recomputing every track from scratch must give the same statuses, so the screen left no marks
  // of its own.
  planner->SetUpTracks();
  EXPECT_EQ(Statuses(), shown);
}

// Only the tracked resources appear in the grid, two rows here. Reset sets each row's allowance
// back to the track's 4 and its second figure to 0, and marks the working track changed.
TEST_F(TrackScreen, ResetPutsEveryTrackedResourceBackToTheDefault) {
  TTrack& saved = AddTrack("GI", 4);
  saved.SetApplyTo(conTRACKTODEFAULT);
  // Only Bob and Dee are tracked; Bob and Dee have their own figures.
  saved.SetSelectionCriteria(BuildSelection("Bob" + FieldDivider + "Dee", true));
  saved.SetUpNames();
  saved.UpdateResource("Bob", 7, 1);
  saved.UpdateResource("Dee", 9, 2);
  Make(false, 0);
  ShowForm();
  QTableWidget* grid = Child<QTableWidget>("grdAllowances");
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 1)->text(), FormatTwoDecimals(7));
  EXPECT_EQ(grid->item(1, 2)->text(), FormatTwoDecimals(2));
  EXPECT_TRUE(Child<QPushButton>("cmdReset")->isEnabled());
  Click("cmdReset");
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(grid->item(row, 1)->text(), FormatTwoDecimals(4)) << row;
    EXPECT_EQ(grid->item(row, 2)->text(), FormatTwoDecimals(0)) << row;
  }
  const TTrack& t = form->WorkingTrack();
  // Untracked resources are skipped; only tracked ones must carry the default.
  for (int i = 0; i < t.ResourcesTotalCount(); ++i) {
    const TTrackData d = t.GetResourceData(i);
    if (d.IsTracked) {
      EXPECT_FLOAT_EQ(d.Allowance, 4) << d.ResourceName.toStdString();
    }
  }
  EXPECT_TRUE(t.HasChanged());
}

// Worked example: a grid 400 wide with a 16-pixel scroll bar leaves 379. Each number column is
// then 379/4-1 = 93, and the names column 379-186-3 = 190.
TEST_F(TrackScreen, TheAllowancesColumnsFitTheGridWhenItsTabOpensAndWhenItResizes) {
  TTrack& saved = AddTrack("GI", 4);
  saved.SetApplyTo(conTRACKTODEFAULT);
  Make(false, 0);
  ShowForm();
  QTableWidget* grid = Child<QTableWidget>("grdAllowances");
  // The two numbers each a quarter of what is left after the scroll bar and
  // 5 pixels, less 1; the names the rest less 3.
  const auto expectFits = [grid] {
    const int left = grid->width() - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) - 5;
    EXPECT_EQ(grid->columnWidth(1), left / 4 - 1);
    EXPECT_EQ(grid->columnWidth(2), left / 4 - 1);
    EXPECT_EQ(grid->columnWidth(0), left - 2 * (left / 4 - 1) - 3);
  };
  auto* tabs = Child<QTabWidget>("tabTrack");
  // Switches tabs through the tab bar, as a user's click does, so the tab-change handling runs
  // before the layout settles.
  tabs->tabBar()->setCurrentIndex(TfrmTrack::conPageAllowances);
  QCoreApplication::processEvents();
  ASSERT_TRUE(grid->isVisible());
  // Widths above 200 keep the quarters large enough to compare meaningfully.
  ASSERT_GT(grid->width(), 200);
  expectFits();
  // Widening by 120 must make the screen recompute all three columns.
  form->resize(form->width() + 120, form->height());
  QCoreApplication::processEvents();
  expectFits();
}

// The Dates tab shows the dates frame whole: its choices and date boxes are
// seen, not squeezed to nothing by the tab's layout.
TEST_F(TrackScreen, TheDatesTabShowsItsDates) {
  AddTrack("GI", 4);
  Make(false, 0);
  ShowForm();
  auto* tabs = Child<QTabWidget>("tabTrack");
  tabs->tabBar()->setCurrentIndex(TfrmTrack::conPageDates);
  QCoreApplication::processEvents();
  for (const char* name : {"optStartDateSpecified", "datStart", "optEndDateSpecified", "datEnd"}) {
    QWidget* control = Child<QWidget>(name);
    ASSERT_TRUE(control->isVisible()) << name;
    // The control lies wholly within the tab the user sees.
    const QRect shown(control->mapTo(tabs, QPoint(0, 0)), control->size());
    EXPECT_TRUE(tabs->currentWidget()->geometry().contains(shown)) << name;
    EXPECT_FALSE(control->visibleRegion().isEmpty()) << name;
  }
}

// "1x2.5" loses the x with exactly one beep, leaving 12.5, which goes straight into the working
// track.
TEST_F(TrackScreen, NumberFieldsTakeDigitsAndSeparatorsOnly) {
  AddTrack("GI", 4);
  Make(false, 0);
  ShowForm();
  QLineEdit* allowance = Child<QLineEdit>("txtAllowance");
  allowance->setFocus();
  allowance->selectAll();
  QTest::keyClicks(allowance, "1x2.5");
  EXPECT_EQ(allowance->text(), "12.5");
  EXPECT_EQ(beeps, 1);
  EXPECT_FLOAT_EQ(form->WorkingTrack().Allowance(), 12.5f);
  // The user's decimal separator reads as well.
  allowance->selectAll();
  // A comma decimal separator also reads as a decimal, giving 3.25.
  QTest::keyClicks(allowance, "3,25");
  EXPECT_FLOAT_EQ(form->WorkingTrack().Allowance(), 3.25f);
  // The label follows the period chosen.
  struct TCase {
    const char* Button;
    const char* Text;
  };
  allowance->selectAll();
  QTest::keyClicks(allowance, "24");
  // With 24 days: a quarter is 24/4 = 6.00, a month 24/12 = 2.00 and a week 24/52 = 0.46. Period 0
  // is a plain total.
  for (const TCase& c : {TCase{"optApplyPeriod0", "days in total"}, TCase{"optApplyPeriod1", "days a year"},
                         TCase{"optApplyPeriod2", "days a year, 6.00 a quarter"},
                         TCase{"optApplyPeriod3", "days a year, 2.00 a month"},
                         TCase{"optApplyPeriod4", "days a year, 0.46 a week"}}) {
    Click(c.Button);
    EXPECT_EQ(Child<QLabel>("lblAllowance")->text(), c.Text) << c.Button;
  }
  allowance->selectAll();
  // With a zero allowance the label drops the period and reads just "days".
  QTest::keyClicks(allowance, "0");
  EXPECT_EQ(Child<QLabel>("lblAllowance")->text(), "days");
}

// Closing with unsaved edits asks message 403. A Cancel answer keeps the window and leaves the
// planner's allowance at 4. A Yes answer saves 6 and closes.
TEST_F(TrackScreen, ClosingWithChangesAsks403AndCancelKeepsTheWindow) {
  AddTrack("GI", 4);
  Make(false, 0);
  ShowForm();
  QLineEdit* allowance = Child<QLineEdit>("txtAllowance");
  allowance->selectAll();
  QTest::keyClicks(allowance, "6");
  ASSERT_TRUE(Child<QPushButton>("cmdMemorise")->isEnabled());
  // Answers are used one per message, in order.
  recorder->Answers = {mrCancel, mrYes};
  Click("cmdCancel");
  EXPECT_EQ(Codes(), std::vector<int>{403});
  EXPECT_TRUE(form->isVisible());
  EXPECT_FLOAT_EQ(planner->Track(0)->Allowance(), 4);
  Click("cmdCancel");
  EXPECT_EQ(Codes(), (std::vector<int>{403, 403}));
  EXPECT_FALSE(form->isVisible());
  EXPECT_FLOAT_EQ(planner->Track(0)->Allowance(), 6);
}

// The track ends on Jan 20. A report date of Jan 25 is pulled back to the end with one beep, in
// both the box and the working track.
TEST_F(TrackScreen, AReportDateAfterTheEndIsSetBackWithABeep) {
  TTrack& saved = AddTrack("GI", 4);
  saved.SetEndDate(D(2024, 1, 20));
  Make(false, 0);
  ShowForm();
  QDateEdit* date = Child<QDateEdit>("datReportSpecifiedDate");
  date->setDate(QDate(2024, 1, 25));
  // setDate does not emit editingFinished, so it is emitted directly to run the screen's check.
  emit date->editingFinished();
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(date->date(), QDate(2024, 1, 20));
  EXPECT_EQ(form->WorkingTrack().ReportDate(), D(2024, 1, 20));
}

TEST_F(TrackScreen, TheReportShownForAStatisticsRunAndATrack) {
  // A fixed clock makes the "Report created on" line predictable.
  Clock::Fixed clock(QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
  // Ann has GI in both periods on Jan 3, giving 1.00 day, and Eve's row 8 has it once on Jan 4,
  // giving 0.50. The total is 1.50.
  planner->Cell(0, planner->ColumnForDate(D(2024, 1, 3)))->Symbol = "GI";
  planner->Cell(1, planner->ColumnForDate(D(2024, 1, 3)))->Symbol = "GI";
  planner->Cell(8, planner->ColumnForDate(D(2024, 1, 4)))->Symbol = "GI";
  Make(true);
  form->SetStatsIcon("GI");
  form->SetStatsResource("All");
  form->SetStatsStartCol(planner->ColumnForDate(D(2024, 1, 1)));
  form->SetStatsEndCol(planner->ColumnForDate(D(2024, 1, 7)));
  ShowForm();
  // Builds the report that showing the screen leaves pending, so its text can be read.
  form->BuildReportIfPending();
  EXPECT_EQ(Child<QPlainTextEdit>("memReport")->toPlainText().split('\n'),
            (QStringList{"Icons: [1 selected][Training]", "View: [Full planner]", "Resources: [5 selected][All]",
                         "Date range: [7 days][1 Jan 2024 - 7 Jan 2024]", "", "Summary:", "",
                         "Total uses: 1.50 days", "", "Detail by resource:", "", "Ann: 1.00 day;", "Eve: 0.50 days;",
                         "", "Report created on Tue, 5 Mar 2024 at 09:07"}));
  EXPECT_EQ(form->windowTitle(), "Corvalen (Statistics)");
  form.reset();

  // The same icon as a saved track adds an allowance line to the report; it keeps the same header
  // and closing lines.
  AddTrack("GI", 1);
  Make(false, 0);
  ShowForm();
  form->BuildReportIfPending();
  const QStringList lines = Child<QPlainTextEdit>("memReport")->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.value(0), "Icons: [1 selected][Training]");
  EXPECT_TRUE(lines.contains("Symbol allowance: for each resource 1.00 days overall")) << lines.join('|').toStdString();
  EXPECT_EQ(lines.last(), "Report created on Tue, 5 Mar 2024 at 09:07");
}

// The statistics run writes its own statuses into the cells. Cancel must restore the planner's own
// statuses from the saved track and ask the host to refresh the view.
TEST_F(TrackScreen, ClosingTheStatisticsScreenGivesThePlannerItsOwnStatuses) {
  AddTrack("GI", 1);
  for (int day = 2; day <= 4; ++day) planner->Cell(0, planner->ColumnForDate(D(2024, 1, day)))->Symbol = "GI";
  planner->SetUpTracks();
  const std::vector<std::uint8_t> own = Statuses();
  Make(true);
  form->SetStatsIcon("All");
  form->SetStatsResource("All");
  ShowForm();
  form->BuildReportIfPending();
  // The statistics run has left its own statuses in the cells.
  EXPECT_NE(Statuses(), own);
  Click("cmdCancel");
  EXPECT_EQ(Statuses(), own);
  EXPECT_TRUE(host->Calls.contains("RefreshView"));
}

// "All" selects every toolbar icon except the eraser and adds "--" at the end. The icons list
// joins the two-character codes, so its length is twice the icon count. Divider-separated codes
// give "GBGE", and blank input leaves the previous list in place.
TEST_F(TrackScreen, StatisticsPresetsFromTheSetters) {
  Make(true);
  form->SetStatsIcon("All");
  const TKVToolbar& icons = planner->Toolbar();
  EXPECT_EQ(form->WorkingTrack().SymbolCount(), icons.Count());  // every icon but the eraser, and "--"
  EXPECT_EQ(form->WorkingTrack().Symbol(icons.Count() - 1), "--");
  EXPECT_EQ(form->WorkingReport().StatsIconsList().size(), 2 * icons.Count());
  form->SetStatsIcon("GB" + FieldDivider + "GE");
  EXPECT_EQ(form->WorkingReport().StatsIconsList(), "GBGE");
  form->SetStatsIcon("  ");
  EXPECT_EQ(form->WorkingReport().StatsIconsList(), "GBGE");
  form->SetStatsResource("Bob");
  EXPECT_EQ(form->WorkingTrack().SelectionCriteria(), BuildSelection("Bob", true));
  EXPECT_EQ(form->WorkingReport().SelectionCriteria(), BuildSelection("Bob", true));
  // Column numbers become dates through the planner's column-to-date mapping, on both the track
  // and the report.
  form->SetStatsStartCol(3);
  form->SetStatsEndCol(9);
  EXPECT_EQ(form->WorkingTrack().StartDate(), planner->DateForCol(3));
  EXPECT_EQ(form->WorkingReport().StartDate(), planner->DateForCol(3));
  EXPECT_EQ(form->WorkingReport().EndDate(), planner->DateForCol(9));
  ShowForm();
  // Statistics: no name page, the icons first.
  QTabWidget* tabs = Child<QTabWidget>("tabTrack");
  // Statistics hides the name and constraints pages, opens on the icons page and uses help context
  // 90. An existing track uses 151 instead.
  EXPECT_FALSE(tabs->isTabVisible(TfrmTrack::conPageName));
  EXPECT_FALSE(tabs->isTabVisible(TfrmTrack::conPageConstraints));
  EXPECT_EQ(tabs->currentIndex(), TfrmTrack::conPageIcons);
  EXPECT_EQ(form->property(conHelpContextProperty).toInt(), 90);
  EXPECT_EQ(Child<QPushButton>("cmdMemorise")->text(), "&Memorise");
}

// Memorising goes through the host's SaveReport, which stores a statistics-type report and renames
// it "Kept", as the window title then shows.
TEST_F(TrackScreen, AStatisticsReportIsMemorisedWithTheNamePageHidden) {
  Make(true);
  form->SetStatsIcon("GI");
  form->SetStatsResource("All");
  ShowForm();
  ASSERT_TRUE(Child<QPushButton>("cmdMemorise")->isEnabled());
  Click("cmdMemorise");
  EXPECT_TRUE(host->Calls.contains("SaveReport"));
  ASSERT_EQ(planner->ReportCount(), 1);
  EXPECT_EQ(planner->Report(0)->ReportType, conRTSTATISTICS);
  EXPECT_EQ(form->windowTitle(), "Corvalen (Statistics: Kept)");
}

TEST_F(TrackScreen, TrackIndexSelectsAnySpecification) {
  // Three hundred tracks; the last one, index 299, is told apart by its allowance of 299.
  for (int i = 0; i < 300; ++i) AddTrack(i == 299 ? "GI" : "GB", static_cast<float>(i));
  Make(false, 299);
  EXPECT_EQ(form->TrackIndex(), 299);
  EXPECT_FLOAT_EQ(form->WorkingTrack().Allowance(), 299);
  // Both an index past the end and a negative index fall back to -1, a new specification.
  form->SetTrackIndex(300);
  EXPECT_EQ(form->TrackIndex(), -1);
  form->SetTrackIndex(-5);
  EXPECT_EQ(form->TrackIndex(), -1);
}

// On an existing specification, Save stays disabled until something changes. Saving a rename shows
// one confirmation. Deleting asks message 207, and a Yes answer removes the track, resets the
// index to -1 and takes an undo snapshot first.
TEST_F(TrackScreen, AnExistingSpecificationSavesAndDeletesWithItsQuestions) {
  AddTrack("GI", 4);
  Make(false, 0);
  ShowForm();
  EXPECT_EQ(form->property(conHelpContextProperty).toInt(), 151);
  EXPECT_EQ(Child<QPushButton>("cmdMemorise")->text(), "&Save");
  EXPECT_FALSE(Child<QPushButton>("cmdMemorise")->isEnabled());
  QLineEdit* name = Child<QLineEdit>("txtTrackName");
  name->selectAll();
  QTest::keyClicks(name, "Courses");
  Click("cmdMemorise");
  EXPECT_EQ(planner->Track(0)->Title(), "Courses");
  ASSERT_EQ(recorder->Shown.size(), 1u);
  EXPECT_EQ(recorder->Shown[0].Text, "The changes to this icon tracking specification have been saved to the planner.");
  // Delete asks 207 with the title.
  recorder->Shown.clear();
  recorder->Answers = {mrYes};
  // The handler is called directly, with the frame itself passed as the sender.
  form->fraSelectDropDown()->OnSelectDelete(form->fraSelectDropDown());
  EXPECT_EQ(Codes(), std::vector<int>{207});
  EXPECT_EQ(planner->TrackCount(), 0);
  EXPECT_EQ(form->TrackIndex(), -1);
  EXPECT_TRUE(host->Calls.contains("SaveForUndo 0"));
}

}  // namespace

namespace {

// The factory returns no screen for a plain widget parent and a screen over the main window.
TEST_F(TrackScreen, TheProgramFactoryMakesTheScreenOverTheMainWindow) {
  TProgramDialogFactory factory;
  EXPECT_TRUE(factory.Available(TDialogFactory::conDlgTrack));
  QWidget plain;
  EXPECT_EQ(factory.CreateTrack(&plain), nullptr);
  TfrmCorvalen& w = Show(MakePlanner());
  std::unique_ptr<TTrackDialog> screen = factory.CreateTrack(&w);
  ASSERT_NE(screen, nullptr);
  screen->SetShowingStats(true);
  screen->SetStatsIcon("GI");
  // Printing goes through the main window's print commands; memorising
  // waits until every page is complete.
  QTimer::singleShot(0, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* track = qobject_cast<TfrmTrack*>(top); track && track->isVisible()) {
        EXPECT_FALSE(track->findChild<QPushButton*>("cmdMemorise")->isEnabled());
        EXPECT_TRUE(track->findChild<QPushButton*>("cmdPrint")->isEnabled());
        EXPECT_EQ(track->WorkingReport().StatsIconsList(), "GI");
        track->reject();
      }
  });
  EXPECT_EQ(screen->Run(), conDialogCancel);
}

}  // namespace

namespace {

// Printing passes the chosen copies and orientation to the working report every time. Only with
// "default" ticked are they also written to the settings, where landscape is stored as 2.
TEST_F(TrackScreen, PrintKeepsTheOptionsAsTheDefaultOnlyWhenAsked) {
  settings->SetPrintCopies(1);
  Make(true);
  form->SetStatsIcon("GI");
  form->SetStatsResource("All");
  ShowForm();
  ASSERT_TRUE(Child<QPushButton>("cmdPrint")->isEnabled());
  // The user sets three copies and landscape in the print options.
  TFrameSelectPrint* options = form->fraOptionsPrint();
  options->findChild<QSpinBox*>("spnCopies")->setValue(3);
  options->findChild<QRadioButton*>("optPortrait")->click();
  options->findChild<QRadioButton*>("optLandscape")->click();
  Click("cmdPrint");
  EXPECT_EQ(host->Calls, QStringList{"PrintReportAndSave"});
  EXPECT_EQ(form->WorkingReport().Copies, 3);
  EXPECT_EQ(form->WorkingReport().Orientation, conPOLANDSCAPE);
  EXPECT_EQ(settings->GetPrintCopies(), 1);
  options->findChild<QCheckBox*>("chkDefault")->click();
  Click("cmdPrint");
  EXPECT_EQ(settings->GetPrintCopies(), 3);
  EXPECT_EQ(settings->GetPrintOrientation(), 2);
}

// After a change to a memorised report, "Create new" asks message 413. Cancel puts the drop-down
// back to 0 and keeps the report memorised. No discards the change and starts a new, unmemorised
// report.
TEST_F(TrackScreen, OpeningAMemorisedStatisticsReportAsksAboutChangesFirst) {
  Make(true);
  form->SetStatsIcon("GI");
  form->SetStatsResource("All");
  ShowForm();
  Click("cmdMemorise");
  ASSERT_EQ(planner->ReportCount(), 1);
  // A change to the memorised report, then "[ Create new ]": 413 first.
  form->fraSelectSymbols()->SelectSymbolCode("GB");
  form->fraSelectSymbols()->SelectionChanged();
  ASSERT_TRUE(form->WorkingTrack().HasChanged());
  recorder->Answers = {mrCancel};
  // Setting -1 before "Create new" shows that Cancel restores the drop-down selection.
  form->fraSelectDropDown()->SetCurrentIndex(-1);
  form->fraSelectDropDown()->OnSelectNew(form->fraSelectDropDown());
  EXPECT_EQ(Codes(), std::vector<int>{413});
  EXPECT_EQ(form->fraSelectDropDown()->CurrentIndex(), 0);
  EXPECT_TRUE(form->WorkingReport().IsMemorisedReport);
  recorder->Answers = {mrNo};
  form->fraSelectDropDown()->OnSelectNew(form->fraSelectDropDown());
  EXPECT_FALSE(form->WorkingReport().IsMemorisedReport);
  EXPECT_EQ(form->windowTitle(), "Corvalen (Statistics)");
  // Opening it again brings its icons back.
  form->fraSelectDropDown()->SetCurrentIndex(0);
  // Reopening entry 0 restores its icons and the "Kept" title.
  form->fraSelectDropDown()->OnSelectOpen(form->fraSelectDropDown());
  EXPECT_EQ(form->WorkingReport().StatsIconsList(), "GI");
  EXPECT_EQ(form->windowTitle(), "Corvalen (Statistics: Kept)");
}

}  // namespace

namespace {

TEST_F(TrackScreen, TheResourcesPageLoadsAndStoresTheSelection) {
  // "Show all on planner" is offered only when tracking a planner shown in
  // a view other than the full planner.
  const struct {
    bool stats;
    bool inView;
    bool offered;
  } cases[] = {{false, false, false}, {false, true, true}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stats << c.inView);
    // The planner is not rebuilt between cases, so each case recreates its full-planner view.
    planner->CreateViewFullPlanner();
    if (c.inView) planner->CreateView(Sel({"N", "X", "Ann", "Bob"}));
    if (!c.stats) AddTrack("GI", 4).SetSelectionCriteria(Sel({"C", "X", "Department", "Sales"}));
    Make(c.stats, c.stats ? -1 : 0);
    ShowForm();
    TFrameSelectResources* frame = form->fraSelectResources();
    if (!c.stats) {
      // The stored category selection comes back by category.
      EXPECT_TRUE(frame->IsByCategory());
      EXPECT_EQ(frame->SelectionCriteriaShort(), Sel({"Department", "Sales"}));
    }
    frame->findChild<QRadioButton*>("optByName")->click();
    // isHidden is used because it reports the explicit hide, whatever its parents show.
    EXPECT_EQ(!frame->findChild<QCheckBox*>("chkShowAllOnPlanner")->isHidden(), c.offered);
    // Every resource chosen by name goes into the track as names.
    ChooseAllResources();
    EXPECT_FALSE(form->WorkingTrack().IsByCategory());
    // All five names, in planner order, replace the stored category selection.
    EXPECT_EQ(form->WorkingTrack().SelectionCriteria(), Sel({"N", "X", "Ann", "Bob", "Cy", "Dee", "Eve"}));
    form.reset();
    // The track is deleted so the next case starts without it on the same planner.
    if (!c.stats) planner->DeleteTrack(0);
  }
}

}  // namespace
