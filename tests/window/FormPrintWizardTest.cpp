// The print wizard: the pages by report type, the date choices by today,
// printing on each forward pass over the summary, memorising, and what it
// hands to the report editor.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "FormPrintWizard.h"
#include "ReportFormsFixture.h"
#include "WizardBox.h"

namespace {

// Fixture for the print wizard. Each test opens a new wizard on the fixture's planner.
class PrintWizard : public ReportFormsFixture {
 protected:
  // The base set-up comes first, then report 0 is ensured. A report memorised by the wizard
  // therefore lands at index 1.
  void SetUp() override {
    ReportFormsFixture::SetUp();
    planner->CheckMemorisedReports();
  }
  // The wizard is shown without further setup and starts on the welcome page.
  std::unique_ptr<TfrmPrintWizard> Open() {
    auto form = std::make_unique<TfrmPrintWizard>();
    form->show();
    return form;
  }
  static QRadioButton* Radio(QWidget& form, const char* name) { return Find<QRadioButton>(form, name); }
  // The helpers press the wizard's own buttons and read texts by object name, so each step runs
  // the same handlers a user click would.
  static void Next(TfrmPrintWizard& form) { Find<QPushButton>(form, "cmdNext")->click(); }
  static void Back(TfrmPrintWizard& form) { Find<QPushButton>(form, "cmdBack")->click(); }
  static QString Caption(TfrmPrintWizard& form) { return Find<TWizardBox>(form, "wizWizard")->Caption(); }
  static QString Text(TfrmPrintWizard& form, const char* label) { return Find<QLabel>(form, label)->text(); }
  // From the welcome page to the type page with the type's radio chosen,
  // then on to its choice page.
  static void ToChoice(TfrmPrintWizard& form, const char* typeRadio) {
    Next(form);
    Radio(form, typeRadio)->click();
    Next(form);
  }
};

}  // namespace

// Checks the welcome page, then the type page, its default choice and the lists it fills.
TEST_F(PrintWizard, WelcomeAndTypePage) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Corvalen (Print wizard)");
  EXPECT_EQ(form->Step(), 0);
  EXPECT_FALSE(Find<QWidget>(*form, "panWelcome")->isHidden());
  EXPECT_TRUE(Find<QWidget>(*form, "panPages")->isHidden());
  EXPECT_FALSE(Find<QPushButton>(*form, "cmdBack")->isEnabled());
  EXPECT_EQ(Find<QPushButton>(*form, "cmdNext")->text(), "&Next >");
  EXPECT_EQ(Find<QPushButton>(*form, "cmdBack")->text(), "< &Back");
  EXPECT_EQ(Text(*form, "lblWelcome1"), "Welcome to the Print Wizard");
  EXPECT_EQ(Text(*form, "lblWelcome3"), "To continue, click Next.");
  Next(*form);
  EXPECT_EQ(Caption(*form), "Create a new report");
  EXPECT_EQ(Find<TWizardBox>(*form, "wizWizard")->SubCaption(), "What type of report do you want?");
  EXPECT_TRUE(Radio(*form, "optReport0")->isChecked());
  EXPECT_EQ(Radio(*form, "optReport1")->text(),
            "Notes (prints all text notes on the planner for a specified date range)");
  EXPECT_TRUE(Find<QPushButton>(*form, "cmdBack")->isEnabled());
  // The icon list: every icon but the eraser, then the two extra items.
  auto* icons = Find<QComboBox>(*form, "cmbStatisticsIcon");
  // With n toolbar items, the eraser is left out, so the icons fill indexes 0 to n-2. "[Not
  // available]" and "[None]" follow at n-1 and n, giving n+1 items in all.
  const int count = planner->Toolbar().Count();
  ASSERT_EQ(icons->count(), count + 1);
  EXPECT_EQ(icons->itemText(count - 1), "[Not available]");
  EXPECT_EQ(icons->itemText(count), "[None]");
  EXPECT_FALSE(icons->itemIcon(0).isNull());
  EXPECT_EQ(Find<QComboBox>(*form, "cmbStatisticsResource")->itemText(0), "Ann");
}

TEST_F(PrintWizard, APastPlannerDisablesTheDateChoices) {
  // A planner running only through early 2023 lies wholly before the test's today. Every date
  // choice that depends on today is disabled.
  ReplacePlanner(D(2023, 1, 2), D(2023, 3, 26));
  auto form = Open();
  for (const char* name : {"optNotes1", "optNotes4", "optScheduleThisWeek", "optScheduleNextWeek", "optNotes3",
                           "optNotes2", "optDates1", "optDates2", "optDates3"})
    EXPECT_FALSE(Radio(*form, name)->isEnabled()) << name;
  // The schedule choice falls back to the user's own dates, and optNotes0 stays enabled.
  EXPECT_TRUE(Radio(*form, "optScheduleOwn")->isChecked());
  EXPECT_TRUE(Radio(*form, "optNotes0")->isEnabled());
}

TEST_F(PrintWizard, ATodayOnThePlannerEnablesThem) {
  // On the fixture's planner, which contains today, the same choices are enabled and this week is
  // preselected for the schedule.
  auto form = Open();
  for (const char* name : {"optNotes1", "optNotes2", "optNotes3", "optNotes4", "optScheduleThisWeek",
                           "optScheduleNextWeek", "optDates1", "optDates2", "optDates3"})
    EXPECT_TRUE(Radio(*form, name)->isEnabled()) << name;
  EXPECT_TRUE(Radio(*form, "optScheduleThisWeek")->isChecked());
}

TEST_F(PrintWizard, OwnDatesClosesAtOnceWithAThreeWeekReport) {
  auto form = Open();
  ToChoice(*form, "optReport0");
  EXPECT_EQ(Caption(*form), "Select Report Length");
  // Choosing own dates closes the wizard on the next step. ReportToEdit takes -4, and the report
  // handed to host.ForEditor is a planner report on the fixture's planner, three weeks long, over
  // the full planner.
  Radio(*form, "optPlannerOwn")->click();
  Next(*form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->ReportToEdit(), -4);
  ASSERT_NE(host.ForEditor, nullptr);
  EXPECT_EQ(host.ForEditor->Planner(), planner.get());
  EXPECT_EQ(host.ForEditor->ReportType, conRTPLANNER);
  EXPECT_EQ(host.ForEditor->DateRangeType, conDRBYWEEKS);
  EXPECT_EQ(host.ForEditor->Intervals(), 3);
  EXPECT_EQ(host.ForEditor->ViewName, "Full planner");
}

TEST_F(PrintWizard, OnePageReportDisablesFirstPageOnly) {
  auto form = Open();
  ToChoice(*form, "optReport0");
  // A planner report over the default dates summarises as one page, so printing just the first
  // page cannot be chosen.
  Next(*form);
  EXPECT_EQ(form->Step(), TfrmPrintWizard::conStepSummary);
  EXPECT_EQ(Caption(*form), "Summary of Report");
  EXPECT_EQ(Text(*form, "lblSummary"), "This will produce a report of 1 page. Would you like to print it now? You "
                                       "will also be able to print it later.");
  EXPECT_FALSE(Radio(*form, "optPrintFirst")->isEnabled());

  // Notes on every day make a notes report of several pages.
  for (int c = 0; c < 28; ++c) planner->Cell(0, c)->Note = QString("Note of day %1").arg(c + 1);
  auto notes = Open();
  ToChoice(*notes, "optReport1");
  Next(*notes);
  EXPECT_TRUE(Text(*notes, "lblSummary").endsWith(" pages. Would you like to print it now? You will also be able "
                                                  "to print it later."));
  EXPECT_TRUE(Radio(*notes, "optPrintFirst")->isEnabled());
  Radio(*notes, "optPrintFirst")->click();
  Next(*notes);
  // "First page" prints one job of one page, and the memorise text says so.
  ASSERT_EQ(host.Recorder.Jobs.size(), 1u);
  EXPECT_EQ(host.PagesPrinted(), 1);
  EXPECT_TRUE(Text(*notes, "lblMemorise").startsWith("The first page of your report has been printed. "));
}

// Every page's wrapped text shows whole in its label, for each report type
// and on the way to the last page (printed, so the longest texts are shown).
TEST_F(PrintWizard, EveryPagesTextFitsItsLabel) {
  // For each report type the walk starts at the choice page. Up to 8 steps are taken, stopping at
  // Next Steps, and the final check fails for any type that never reaches it.
  for (const char* type : {"optReport0", "optReport1", "optReport2", "optReport3", "optReport4"}) {
    auto form = Open();
    ToChoice(*form, type);
    for (int step = 0; step < 8; ++step) {
      for (QLabel* label : form->findChildren<QLabel*>()) {
        // Only visible, word-wrapped, non-empty labels are checked. Each one's height for its
        // current width must not exceed the height it has.
        if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty()) continue;
        EXPECT_LE(label->heightForWidth(label->width()), label->height())
            << type << " " << Caption(*form).toStdString() << " " << label->objectName().toStdString();
      }
      if (Caption(*form) == "Next Steps") break;
      // Not memorising is chosen wherever that page shows, so no save is asked for during the
      // walk.
      if (Radio(*form, "optMemoriseNo")->isVisible()) Radio(*form, "optMemoriseNo")->click();
      Next(*form);
    }
    EXPECT_EQ(Caption(*form), "Next Steps") << type;
  }
}

TEST_F(PrintWizard, BackAndNextOverTheSummaryPrintsAgain) {
  auto form = Open();
  ToChoice(*form, "optReport0");
  // The first Next reaches the summary, and the second prints and moves to the memorise page.
  Next(*form);
  Next(*form);
  EXPECT_EQ(form->Step(), TfrmPrintWizard::conStepMemorise);
  EXPECT_EQ(host.PrintAndSaveCalls, 1);
  EXPECT_EQ(Text(*form, "lblMemorise"),
            "Your report has been printed. You can save your report now, or continue to work with it before saving. "
            "Would you like to save this report now?");
  // Back does not print. Each forward pass over the summary prints again, so the second pass
  // raises both counts to 2.
  Back(*form);
  EXPECT_EQ(host.PrintAndSaveCalls, 1);
  Next(*form);
  EXPECT_EQ(host.PrintAndSaveCalls, 2);
  EXPECT_EQ(host.Recorder.Jobs.size(), 2u);
  // Not printing leaves the report unprinted.
  Back(*form);
  Radio(*form, "optPrintNone")->click();
  Next(*form);
  EXPECT_EQ(host.PrintAndSaveCalls, 2);
  EXPECT_TRUE(Text(*form, "lblMemorise").startsWith("Click <Back> to print your report now or change Wizard options. "));
}

TEST_F(PrintWizard, AFailedPrintIsNotCountedAsPrinted) {
  // FailBegin makes the job recorder fail to start a job. PrintReportAndSave is still called once,
  // yet the memorise page shows the unprinted text.
  host.Recorder.FailBegin = true;
  auto form = Open();
  ToChoice(*form, "optReport0");
  Next(*form);
  Next(*form);
  EXPECT_EQ(host.PrintAndSaveCalls, 1);
  EXPECT_TRUE(Text(*form, "lblMemorise").startsWith("Click <Back> to print your report now or change Wizard options. "));
}

TEST_F(PrintWizard, MemorisedReportNoLongerWarnsAndOpensInTheEditor) {
  auto form = Open();
  ToChoice(*form, "optReport1");
  EXPECT_EQ(Caption(*form), "Notes' Collections");
  Next(*form);
  // The notes report moves past the summary without printing.
  Radio(*form, "optPrintNone")->click();
  Next(*form);
  // Not memorised yet: the restart page warns.
  Radio(*form, "optMemoriseNo")->click();
  Next(*form);
  EXPECT_EQ(Caption(*form), "Next Steps");
  EXPECT_EQ(Radio(*form, "optRestartNew")->text(), "Start a new report (you will lose this report)");
  EXPECT_EQ(Radio(*form, "optRestartClose")->text(), "Close the print wizard (you will lose this report)");
  EXPECT_EQ(Find<QPushButton>(*form, "cmdNext")->text(), "&Finish");
  Back(*form);
  // Memorising Yes with the title from host.Titles saves once. The restart captions then lose
  // their warning, and "continue" is preselected.
  Radio(*form, "optMemoriseYes")->click();
  host.Titles = {"Wizard notes"};
  Next(*form);
  EXPECT_EQ(host.SaveCalls, 1);
  EXPECT_EQ(Radio(*form, "optRestartNew")->text(), "Start a new report");
  EXPECT_EQ(Radio(*form, "optRestartClose")->text(), "Close the print wizard");
  EXPECT_TRUE(Radio(*form, "optRestartContinue")->isChecked());
  // Finish with "continue" closes accepted. ReportToEdit is 1, the index of the saved report.
  Next(*form);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  ASSERT_EQ(planner->ReportCount(), 2);
  EXPECT_EQ(planner->Report(1)->Title, "Wizard notes");
  EXPECT_EQ(planner->Report(1)->ReportType, conRTNOTES);
  EXPECT_EQ(form->ReportToEdit(), 1);
}

TEST_F(PrintWizard, StartANewReportRestoresEveryDefault) {
  auto form = Open();
  ToChoice(*form, "optReport4");
  EXPECT_EQ(Caption(*form), "Select Report Data Source");
  // The statistics report takes resource index 2 and date choice 2. The test checks only the last
  // two characters of the icons list.
  Radio(*form, "optStatisticsResource")->click();
  Find<QComboBox>(*form, "cmbStatisticsResource")->setCurrentIndex(2);
  Next(*form);
  EXPECT_EQ(form->Step(), TfrmPrintWizard::conStepDates);
  EXPECT_EQ(Caption(*form), "Select Report Dates");
  Radio(*form, "optDates2")->click();
  Next(*form);
  EXPECT_EQ(form->Step(), TfrmPrintWizard::conStepSummary);
  EXPECT_EQ(form->WizardReport()->StatsIconsList().right(2), "--");
  // Back from the summary returns to the dates step, not the choice page.
  Back(*form);
  EXPECT_EQ(form->Step(), TfrmPrintWizard::conStepDates);
  Next(*form);
  Radio(*form, "optPrintNone")->click();
  Next(*form);
  Radio(*form, "optMemoriseNo")->click();
  Next(*form);
  // "Start a new report" keeps the wizard open on the type step. ReportToEdit becomes -1, and
  // every radio button and combo returns to its first choice.
  Radio(*form, "optRestartNew")->click();
  Next(*form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->Step(), TfrmPrintWizard::conStepType);
  EXPECT_EQ(form->ReportToEdit(), -1);
  for (const char* name : {"optReport0", "optWeeks3", "optNotes0", "optScheduleThisWeek", "optStatisticsIcon",
                           "optDates0", "optPrintAll", "optMemoriseYes", "optRestartContinue"})
    EXPECT_TRUE(Radio(*form, name)->isChecked()) << name;
  EXPECT_EQ(Find<QComboBox>(*form, "cmbStatisticsResource")->currentIndex(), 0);
  EXPECT_EQ(Find<QComboBox>(*form, "cmbStatisticsIcon")->currentIndex(), 0);
  // The restarted report has report number -1.
  EXPECT_EQ(form->WizardReport()->ReportNumber(), -1);
}

// A report memorised under a title, then "Start a new report": the next
// report prints under the plain heading and is offered no old title.
TEST_F(PrintWizard, StartANewReportForgetsTheLastTitle) {
  auto form = Open();
  ToChoice(*form, "optReport0");
  // The report reaches the memorise page unprinted and is then memorised under "Six weeks".
  Next(*form);
  Radio(*form, "optPrintNone")->click();
  Next(*form);
  host.Titles = {"Six weeks"};
  Next(*form);
  ASSERT_EQ(host.SaveCalls, 1);
  // Printed once memorised, it carries its title.
  Back(*form);
  Back(*form);
  Radio(*form, "optPrintAll")->click();
  Next(*form);
  Radio(*form, "optMemoriseNo")->click();
  Next(*form);
  Radio(*form, "optRestartNew")->click();
  // After restarting on the type step, three Nexts reach the choice, the summary, and the print
  // with the default "print all". That second job carries only the plain heading.
  Next(*form);
  ASSERT_EQ(form->Step(), TfrmPrintWizard::conStepType);
  Next(*form);
  Next(*form);
  Next(*form);
  ASSERT_EQ(host.Recorder.Jobs.size(), 2u);
  EXPECT_EQ(host.Recorder.Jobs[0].Title, "Corvalen Report - Six weeks");
  EXPECT_EQ(host.Recorder.Jobs[1].Title, "Corvalen Report");
  // The new report has no title and is not marked memorised.
  EXPECT_TRUE(form->WizardReport()->Title.isEmpty());
  EXPECT_FALSE(form->WizardReport()->IsMemorisedReport);
}

TEST_F(PrintWizard, NextWeekMovesTheScheduleAWeekOn) {
  auto form = Open();
  ToChoice(*form, "optReport2");
  // The test's today is Wednesday 10 Jan 2024. "Next week" moves the schedule to the following
  // Monday-to-Sunday week, 15 to 21 Jan.
  Radio(*form, "optScheduleNextWeek")->click();
  Next(*form);
  // Today is Wednesday 10 January 2024: next week runs from 15 January.
  EXPECT_EQ(form->WizardReport()->StartDate(), D(2024, 1, 15));
  EXPECT_EQ(form->WizardReport()->EndDate(), D(2024, 1, 21));
  // Cancel closes the wizard as rejected.
  Find<QPushButton>(*form, "cmdCancel")->click();
  EXPECT_EQ(form->result(), QDialog::Rejected);
}
