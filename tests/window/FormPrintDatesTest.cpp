// The report editor's Dates tab: how each range type loads, the preset and
// range combos, the dates-to-use choices allowed, and the pickers.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "FormPrint.h"
#include "FormPrintSelect.h"
#include "FormPrintWizard.h"
#include "FraSelectDates.h"
#include "ReportFormsFixture.h"
#include "WholeControls.h"

namespace {

// Fixture for the Dates tab; SetUp also runs the planner's memorised-report check before any test
// adds its own report.
class DatesTab : public ReportFormsFixture {
 protected:
  void SetUp() override {
    ReportFormsFixture::SetUp();
    planner->CheckMemorisedReports();
  }
  // A memorised report of the type with its period set up as a planner file
  // would give it.
  int Add(std::uint8_t type, EnumPrintDateRangeType range, EnumPrintDatesToUse use, int count,
          TDateTime start = 0, TDateTime end = 0) {
    // A date of 0 counts as not given and leaves the report's own start or end; only a non-fixed
    // range type has its dates worked out from the range, the dates-to-use choice and the count.
    TReport& r = Memorise(type, "Dated");
    if (start) r.SetStartDate(start);
    if (end) r.SetEndDate(end);
    r.DateRangeType = range;
    r.DatesToUse = use;
    if (range != conDRFIXED) r.SetUpDates(range, use, count);
    return r.ReportNumber();
  }
  // The report index is set before the form is shown, and the page count is flushed after showing,
  // so each test sees the form as it stands once loaded.
  std::unique_ptr<TfrmPrint> Open(int index) {
    auto form = std::make_unique<TfrmPrint>();
    form->SetReportIndex(index);
    form->show();
    form->FlushPageCount();
    return form;
  }
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
  // signal is emitted by hand to run the form's handler; a text not in the combo fails the test.
  static void Choose(QComboBox* combo, const QString& text) {
    const int row = combo->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    combo->setCurrentIndex(row);
    emit combo->activated(row);
  }
  static QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }
  // The enabled dates-to-use radios, "0", "1", "2".
  static QString Allowed(QWidget& form) {
    // Collects the last character of each enabled radio's name: index 13 of "optDatesToUse0" is
    // its digit, so with the first and third enabled the result is "02".
    QString allowed;
    for (const char* name : {"optDatesToUse0", "optDatesToUse1", "optDatesToUse2"})
      if (Find<QRadioButton>(form, name)->isEnabled()) allowed += QChar(name[13]);
    return allowed;
  }
};

}  // namespace

TEST_F(DatesTab, EachRangeTypeLoadsIntoItsControls) {
  // One row per range type: the radio that must be checked, the combo text shown, the count,
  // whether start and end are marked as the planner's own, and the allowed dates-to-use digits.
  const struct {
    EnumPrintDateRangeType range;
    EnumPrintDatesToUse use;
    const char* radio;
    const char* shown;  // the preset or range shown
    int count;
    bool startMark, endMark;
    const char* allowed;
  } cases[] = {
      {conDRBYWEEKS, conDUFIXEDDATE, "optDateRange", "Weeks", 2, false, false, "012"},
      {conDRMONTH, conDUCURRENTDATE, "optDateRange", "Months", 1, false, false, "012"},
      {conDRDAY, conDUFIXEDDATE, "optDateRange", "Days", 5, false, false, "012"},
      {conDRFIXED, conDUFIXEDDATE, "optDateExact", nullptr, 0, false, false, "0"},
      {conDRTODAY, conDUCURRENTDATE, "optDatePreset", "Today", 0, false, false, "1"},
      {conDRALLPAST, conDUCURRENTDATE, "optDatePreset", "All past dates", 0, true, false, "12"},
      {conDRALLFUTURE, conDUCURRENTDATE, "optDatePreset", "All future dates", 0, false, true, "12"},
      {conDRALL, conDUFIXEDDATE, "optDatePreset", "All dates on planner", 0, true, true, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.range));
    // Presets and the fixed range have no count of their own, so 1 is passed for them; 8 to 12
    // January 2024 gives the period for rows that keep fixed dates.
    const int index = Add(conRTNOTES, c.range, c.use, c.count > 0 ? c.count : 1, D(2024, 1, 8), D(2024, 1, 12));
    auto form = Open(index);
    EXPECT_TRUE(Find<QRadioButton>(*form, c.radio)->isChecked());
    // Only weeks, months and days fill the range combo and spin box; presets fill the preset combo
    // and leave the range combo disabled, and the fixed row checks neither combo.
    if (c.range == conDRBYWEEKS || c.range == conDRMONTH || c.range == conDRDAY) {
      EXPECT_EQ(Find<QComboBox>(*form, "cmbDateRange")->currentText(), c.shown);
      EXPECT_EQ(Find<QSpinBox>(*form, "spnDateCount")->value(), c.count);
      EXPECT_TRUE(Find<QComboBox>(*form, "cmbDateRange")->isEnabled());
    } else if (c.shown) {
      EXPECT_EQ(Find<QComboBox>(*form, "cmbDatePreset")->currentText(), c.shown);
      EXPECT_FALSE(Find<QComboBox>(*form, "cmbDateRange")->isEnabled());
    }
    // All past dates marks the start as the planner's start, All future dates marks the end, and
    // All dates marks both.
    EXPECT_EQ(form->fraPrintDates()->StartOfPlanner(), c.startMark);
    EXPECT_EQ(form->fraPrintDates()->EndOfPlanner(), c.endMark);
    EXPECT_EQ(Allowed(*form), c.allowed);
    EXPECT_EQ(form->EditReport()->DateRangeType, c.range);
  }
}

TEST_F(DatesTab, PresetAllFutureDatesEndsAtThePlannersEnd) {
  auto form = Open(Add(conRTNOTES, conDRFIXED, conDUFIXEDDATE, 1, D(2024, 1, 8), D(2024, 1, 12)));
  EXPECT_EQ(Items(Find<QComboBox>(*form, "cmbDatePreset")),
            (QStringList{"All dates on planner", "All future dates", "All past dates", "Today"}));
  Choose(Find<QComboBox>(*form, "cmbDatePreset"), "All future dates");
  const TReport& r = *form->EditReport();
  EXPECT_EQ(r.DateRangeType, conDRALLFUTURE);
  // The future period is expected to run from 10 January 2024 to the planner's active end, not its
  // displayed end.
  EXPECT_EQ(r.StartDate(), D(2024, 1, 10));
  EXPECT_EQ(r.EndDate(), planner->ActiveEndDate());
  EXPECT_TRUE(form->fraPrintDates()->EndOfPlanner());
  EXPECT_FALSE(form->fraPrintDates()->StartOfPlanner());
  EXPECT_TRUE(Find<QRadioButton>(*form, "optDatePreset")->isChecked());
  // Exact dates are not allowed; the choice steps on to the current date.
  EXPECT_EQ(Allowed(*form), "12");
  // The report had exact dates, which this preset does not allow, so the choice moves to the
  // current date and that radio becomes checked.
  EXPECT_EQ(r.DatesToUse, conDUCURRENTDATE);
  EXPECT_TRUE(Find<QRadioButton>(*form, "optDatesToUse1")->isChecked());
}

TEST_F(DatesTab, PresetTodayAllowsOnlyTheCurrentDate) {
  // Today gives a one-day period on 10 January 2024 and leaves only the current date allowed,
  // replacing the planner position choice.
  auto form = Open(Add(conRTNOTES, conDRBYWEEKS, conDUPLANNERPOSITION, 1, D(2024, 1, 8), D(2024, 1, 14)));
  Choose(Find<QComboBox>(*form, "cmbDatePreset"), "Today");
  EXPECT_EQ(form->EditReport()->DateRangeType, conDRTODAY);
  EXPECT_EQ(form->EditReport()->StartDate(), D(2024, 1, 10));
  EXPECT_EQ(form->EditReport()->EndDate(), D(2024, 1, 10));
  EXPECT_EQ(Allowed(*form), "1");
  EXPECT_EQ(form->EditReport()->DatesToUse, conDUCURRENTDATE);
}

TEST_F(DatesTab, PlannerPrintoutOffersOnlyWeeks) {
  auto form = Open(Add(conRTPLANNER, conDRBYWEEKS, conDUFIXEDDATE, 2, D(2024, 1, 1), D(2024, 1, 14)));
  // A planner printout has only "Weeks" in the range combo, with the preset and exact radios
  // disabled.
  EXPECT_EQ(Items(Find<QComboBox>(*form, "cmbDateRange")), QStringList{"Weeks"});
  EXPECT_FALSE(Find<QRadioButton>(*form, "optDatePreset")->isEnabled());
  EXPECT_FALSE(Find<QRadioButton>(*form, "optDateExact")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(*form, "optDateRange")->isEnabled());
  // A longer count moves the end with it.
  auto* count = Find<QSpinBox>(*form, "spnDateCount");
  // Two weeks from Monday 1 January end on Sunday 14 January; a count of three moves the end seven
  // days on, to 21 January, while the start stays.
  count->setValue(3);
  EXPECT_EQ(form->EditReport()->DateRangeType, conDRBYWEEKS);
  EXPECT_EQ(form->EditReport()->StartDate(), D(2024, 1, 1));
  EXPECT_EQ(form->EditReport()->EndDate(), D(2024, 1, 21));
}

TEST_F(DatesTab, PickersFollowTheDatesToUse) {
  auto form = Open(Add(conRTNOTES, conDRBYWEEKS, conDUPLANNERPOSITION, 1, D(2024, 1, 8), D(2024, 1, 14)));
  // With the planner position both picker radios are disabled; fixed dates enable the start only,
  // and exact dates enable both and disable the two combos.
  auto* from = Find<QRadioButton>(*form->fraPrintDates(), "optStartDateSpecified");
  auto* to = Find<QRadioButton>(*form->fraPrintDates(), "optEndDateSpecified");
  EXPECT_FALSE(from->isEnabled());
  EXPECT_FALSE(to->isEnabled());
  Find<QRadioButton>(*form, "optDatesToUse0")->click();
  EXPECT_EQ(form->EditReport()->DatesToUse, conDUFIXEDDATE);
  EXPECT_TRUE(from->isEnabled());
  EXPECT_FALSE(to->isEnabled());
  Find<QRadioButton>(*form, "optDateExact")->click();
  EXPECT_EQ(form->EditReport()->DateRangeType, conDRFIXED);
  EXPECT_TRUE(from->isEnabled());
  EXPECT_TRUE(to->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(*form, "cmbDateRange")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(*form, "cmbDatePreset")->isEnabled());
}

TEST_F(DatesTab, AWholeYearShowsYearsWithCountOne) {
  // A planner over 2024 and the first weeks of 2025.
  ReplacePlanner(D(2024, 1, 1), D(2025, 2, 28));
  // An exact period of 1 January to 31 December 2024 is one whole year, so the editor shows
  // "Years" with a count of 1 while the exact radio stays checked.
  TReport& r = Memorise(conRTSTATISTICS, "Year");
  r.SetStatsIconsList("AA");
  r.SetStartDate(D(2024, 1, 1));
  r.SetEndDate(D(2024, 12, 31));
  auto form = Open(r.ReportNumber());
  EXPECT_TRUE(Find<QRadioButton>(*form, "optDateExact")->isChecked());
  EXPECT_EQ(Find<QComboBox>(*form, "cmbDateRange")->currentText(), "Years");
  EXPECT_EQ(Find<QSpinBox>(*form, "spnDateCount")->value(), 1);
}

// The pickers show the widest date of the long format whole, and the range
// choices beside the dates frame cover none of it.
TEST_F(DatesTab, PickersShowTheWidestDateWhole) {
  ReplacePlanner(D(2027, 9, 6), D(2027, 10, 29));
  auto form = Open(Add(conRTNOTES, conDRFIXED, conDUFIXEDDATE, 1, D(2027, 9, 29), D(2027, 10, 27)));
  QTabWidget* tabs = Find<QTabWidget>(*form, "tabPrint");
  QWidget* page = Find<QWidget>(*form, "Page3");
  // The tab is opened by a click on its tab-bar rectangle, and pending events are processed so the
  // page is laid out before any width is measured.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
  QCoreApplication::processEvents();
  ASSERT_TRUE(page->isVisible());
  for (const char* name : {"datStart", "datEnd"}) {
    const auto* edit = Find<QWidget>(*form->fraPrintDates(), name)->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << name;
    // Each date edit must be at least 4 pixels wider than its text, so a long weekday and month
    // name such as the expected start text fit whole.
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 4)
        << name << ": " << edit->text().toStdString();
  }
  EXPECT_EQ(Find<QWidget>(*form->fraPrintDates(), "datStart")->findChild<QLineEdit*>()->text(),
            "Wednesday, 29 September 2027");
  EXPECT_EQ(WholeControls::Faults(page), QStringList());
}

TEST_F(DatesTab, AnAllDatesReportPrintsTheSamePeriodFromTheEditorAndTheChooser) {
  // The planner's days end on a Friday; its displayed weeks run on to a Sunday.
  ReplacePlanner(D(2027, 1, 4), D(2027, 4, 2));
  // An all-dates report must end at the displayed end, so the test needs that end to lie after the
  // active end.
  ASSERT_GT(planner->EndDate(), planner->ActiveEndDate());
  TReport& r = Memorise(conRTNOTES, "All dates");
  // A count of -1 with the all-dates range; the report's start and end are kept to compare with
  // what the editor later shows.
  r.SetUpDates(conDRALL, conDUFIXEDDATE, -1);
  const int index = r.ReportNumber();
  const TDateTime start = r.StartDate(), end = r.EndDate();
  ASSERT_EQ(end, planner->EndDate());

  // The chooser prints the memorised report.
  {
    // The chooser lives in its own block so it is destroyed before the editor opens the same
    // report.
    TfrmPrintSelect chooser;
    chooser.show();
    Find<QRadioButton>(chooser, "optReportMemorised")->click();
    Find<QComboBox>(chooser, "cmbMemReports")->setCurrentIndex(index);
    Find<QPushButton>(chooser, "cmdPrint")->click();
  }
  ASSERT_EQ(host.Recorder.Jobs.size(), 1u);
  // The editor shows and prints the same period.
  auto form = Open(index);
  EXPECT_TRUE(form->fraPrintDates()->EndOfPlanner());
  EXPECT_EQ(form->fraPrintDates()->StartDate(), start);
  EXPECT_EQ(form->fraPrintDates()->EndDate(), end);
  EXPECT_EQ(form->EditReport()->EndDate(), end);
  Find<QPushButton>(*form, "cmdPrint")->click();
  ASSERT_EQ(host.Recorder.Jobs.size(), 2u);
  // Only the first three texts of each job's first page are compared, and the expected heading,
  // Monday 4 January to Sunday 11 April 2027, must be among them.
  const QStringList chooserTexts = host.Recorder.Jobs[0].Pages.at(0).Texts().mid(0, 3);
  const QStringList editorTexts = host.Recorder.Jobs[1].Pages.at(0).Texts().mid(0, 3);
  EXPECT_EQ(editorTexts, chooserTexts);
  EXPECT_TRUE(editorTexts.contains("Notes: Mon, 4 Jan 2027 - Sun, 11 Apr 2027")) << editorTexts.join(" | ").toStdString();
}

// The main window keeps its planner's current week at the week its grid
// shows; the wizard and the editor work on copies of that planner and start
// a report "Use the planner position" from that week, not the first.
TEST_F(DatesTab, ThePlannerPositionIsTheWeekTheMainGridShows) {
  planner->SetCurrentDateCol(1);  // the grid shows the week of Monday 8 January
  // Returns the first text on the job's first page that starts with the planner-printout heading,
  // or an empty string if none does.
  const auto heading = [this](std::size_t job) {
    const QStringList texts = host.Recorder.Jobs.at(job).Pages.at(0).Texts();
    for (const QString& t : texts)
      if (t.startsWith("Planner printout: ")) return t;
    return QString();
  };
  // The wizard's "Planner printout", "3 weeks", printed.
  TfrmPrintWizard wizard;
  wizard.show();
  // Four Next clicks take the wizard through to printing, giving one job whose three weeks start
  // at the grid's week of 8 January.
  for (int step = 0; step < 4; ++step) Find<QPushButton>(wizard, "cmdNext")->click();
  ASSERT_EQ(host.Recorder.Jobs.size(), 1u);
  EXPECT_EQ(heading(0), "Planner printout: Mon, 8 Jan 2024 - Sun, 28 Jan 2024");
  Find<QPushButton>(wizard, "cmdCancel")->click();

  // The editor on the instant planner print, its planner position chosen.
  auto form = Open(0);
  // Report 0 is the instant planner print; choosing the planner position must move its start to 8
  // January 2024 before it is printed.
  Find<QRadioButton>(*form, "optDatesToUse2")->click();
  EXPECT_EQ(form->EditReport()->StartDate(), D(2024, 1, 8));
  Find<QPushButton>(*form, "cmdPrint")->click();
  ASSERT_EQ(host.Recorder.Jobs.size(), 2u);
  EXPECT_TRUE(heading(1).startsWith("Planner printout: Mon, 8 Jan 2024 - ")) << heading(1).toStdString();
}
