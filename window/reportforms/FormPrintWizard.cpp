/*
 * Runs a step-by-step wizard that builds a new report on a copy of the current planner. The copy
 * and the report are made on the first show, not in the constructor. The steps are welcome, report
 * type, a choice page that depends on the type, a dates page for statistics only, a summary that
 * counts pages and can print, memorise, and restart. Next and Back each call ApplyStep to write
 * the visible page's answers into the report before step_ moves; ShowPage then fills in the new
 * page. Finish either starts again, closes, or tells the caller which report to edit through
 * reportToEdit_.
 */
#include "FormPrintWizard.h"

#include <QDate>

#include "ModDates.h"
#include "ModIconArt.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModToolbar.h"
#include "PrintTarget.h"
#include "ReportFormsHost.h"
#include "WindowCommon.h"
#include "ui_FormPrintWizard.h"

namespace {

// This is added to the restart options when the report has not been memorised.
const QString conLoseReport = QStringLiteral(" (you will lose this report)");

}  // namespace

TfrmPrintWizard::TfrmPrintWizard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmPrintWizard>()) {
  ui->setupUi(this);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Print wizard)"));
  // With the tab bar hidden, pages change only through ShowPage.
  ui->tabPrintWizard->tabBar()->hide();
  ui->tabPrintWizard->setDocumentMode(true);
  QFont big = ui->lblWelcome1->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.4);
  ui->lblWelcome1->setFont(big);
  ui->wizWizard->BoundTo(ui->panPages, TWizardBox::conBTPAGE);
  ui->wizWizard->BoundTo(ui->panWelcome, TWizardBox::conBTPAGE);
  ui->wizWizard->BoundTo(ui->cmdCancel, TWizardBox::conBTCANCEL);
  ui->wizWizard->BoundTo(ui->cmdNext, TWizardBox::conBTNEXT);
  ui->wizWizard->BoundTo(ui->cmdBack, TWizardBox::conBTBACK);
  ui->lblSelect->setText(QStringLiteral("Choose the type of report you would like to create:"));
  ui->lblPlanner->setText(QStringLiteral("How many weeks of the planner would you like to print? You will be able to "
                                         "change the date range later."));
  ui->lblNotes->setText(QStringLiteral(
      "Which notes would you like to print? You will be able to change your selection later."));
  ui->lblSchedule->setText(QStringLiteral(
      "Which week do you want the report to cover? You will be able to change the date range later."));
  ui->lblStatistics1->setText(QStringLiteral("Which icon or resource would you like to report on? You will be able "
                                             "to select multiple icons or resources later."));
  ui->lblStatistics2->setText(QStringLiteral(
      "What dates would you like the report to cover? You will be able to change the date range later."));
  connect(ui->cmdNext, &QPushButton::clicked, this, &TfrmPrintWizard::cmdNextClick);
  connect(ui->cmdBack, &QPushButton::clicked, this, &TfrmPrintWizard::cmdBackClick);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // This runs before any planner exists, so the schedule choice here depends on the enabled states
  // set up in the form. EnableDateChoices picks again on the first show.
  SetDefaultAnswers();
  ShowPage();
  SetButtons();
}

// The explicit reset destroys the report before the working planner, whatever order the members
// are declared in.
TfrmPrintWizard::~TfrmPrintWizard() {
  // The report belongs to the working planner: it goes first.
  report_.reset();
}

void TfrmPrintWizard::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later shows, such as after a hide, keep the same working planner and report.
  if (activated_) return;
  activated_ = true;
  FirstActivation();
}

void TfrmPrintWizard::FirstActivation() {
  // The report is built on this copy, not on the host's planner. Finish later moves its definition
  // onto the current planner.
  workingPlanner_ = CopyCurrentPlannerForReports();
  NewReport();

  // The icons but the eraser, then "[Not available]" and "[None]".
  const TKVToolbar& set = workingPlanner_->Toolbar();
  TIconImageList grid(conGridIconSize), toolbar(conToolbarIconSize);
  set.CreateImageLists(grid, toolbar);
  ui->cmbStatisticsIcon->clear();
  // The loop stops one short of the toolbar's count, leaving out its last entry. Combo index i is
  // then toolbar index i, and the two extra entries come after them; ApplyStep relies on this
  // layout.
  for (int i = 0; i + 1 < set.Count(); ++i) ui->cmbStatisticsIcon->addItem(toolbar.Image(i), set.GetIcon(i).Description);
  ui->cmbStatisticsIcon->addItem(IconArt::OddsAndEnds(IconArt::conOddsNotAvailable), QStringLiteral("[Not available]"));
  ui->cmbStatisticsIcon->addItem(IconArt::OddsAndEnds(IconArt::conOddsNone), QStringLiteral("[None]"));
  ui->cmbStatisticsIcon->setCurrentIndex(0);
  ui->cmbStatisticsResource->clear();
  for (int i = 0; i < workingPlanner_->ResourceCount(); ++i)
    ui->cmbStatisticsResource->addItem(workingPlanner_->Resource(i)->Name());
  ui->cmbStatisticsResource->setCurrentIndex(0);
  EnableDateChoices();
}

// Any earlier report is destroyed and replaced, selecting everything.
void TfrmPrintWizard::NewReport() {
  report_ = std::make_unique<TReport>(workingPlanner_.get());
  report_->SetReportNumber(-1);
  report_->SetSelectionCriteria(BuildSelection(QStringLiteral("All"), true));
  report_->SetUpNames();
}

// Each date option is enabled only if its range touches the planner. A month counts if its 1st,
// 15th or last day is on the planner; for a 30-day month that is days 1, 15 and 30. A week counts
// if its first or seventh day is on it.
void TfrmPrintWizard::EnableDateChoices() {
  const TPlanner& p = *workingPlanner_;
  const int today = DayOf(Today());
  const QDate now = DateTimeToDate(today);
  const int year = now.year();
  // The current year counts if it lies between the years of the active start and end dates,
  // inclusive.
  const bool thisYear = DateTimeToDate(p.ActiveStartDate()).year() <= year &&
                        year <= DateTimeToDate(p.ActiveEndDate()).year();
  const QDate first(year, now.month(), 1);
  const bool thisMonth = p.DateIsOnPlanner(DateToDateTime(first)) ||
                         p.DateIsOnPlanner(DateToDateTime(first.addDays(14))) ||
                         p.DateIsOnPlanner(DateToDateTime(first.addMonths(1).addDays(-1)));
  const int weekStart = DayOf(p.FirstDayOfWeek(today));
  const bool thisWeek = p.DateIsOnPlanner(weekStart) || p.DateIsOnPlanner(weekStart + 6);
  // One week on from today falls in next week, so its first day is next week's start.
  const int nextStart = DayOf(p.FirstDayOfWeek(today + 7));
  const bool nextWeek = p.DateIsOnPlanner(nextStart) || p.DateIsOnPlanner(nextStart + 6);
  // "All future" notes need today to come before the active end.
  ui->optNotes1->setEnabled(today < DayOf(p.ActiveEndDate()));
  ui->optNotes2->setEnabled(thisYear);
  ui->optDates1->setEnabled(thisYear);
  ui->optNotes3->setEnabled(thisMonth);
  ui->optDates2->setEnabled(thisMonth);
  ui->optNotes4->setEnabled(p.DateIsOnPlanner(today));
  ui->optScheduleThisWeek->setEnabled(thisWeek);
  ui->optDates3->setEnabled(thisWeek);
  ui->optScheduleNextWeek->setEnabled(nextWeek);
  // The same order as in SetDefaultAnswers: this week, then next week, then the user's own dates.
  if (thisWeek) {
    ui->optScheduleThisWeek->setChecked(true);
  } else if (nextWeek) {
    ui->optScheduleNextWeek->setChecked(true);
  } else {
    ui->optScheduleOwn->setChecked(true);
  }
}

// Used at construction and again when the user starts a new report from the restart page.
void TfrmPrintWizard::SetDefaultAnswers() {
  ui->optReport0->setChecked(true);
  ui->optWeeks3->setChecked(true);
  ui->optNotes0->setChecked(true);
  if (ui->optScheduleThisWeek->isEnabled()) {
    ui->optScheduleThisWeek->setChecked(true);
  } else if (ui->optScheduleNextWeek->isEnabled()) {
    ui->optScheduleNextWeek->setChecked(true);
  } else {
    ui->optScheduleOwn->setChecked(true);
  }
  ui->optStatisticsIcon->setChecked(true);
  ui->cmbStatisticsIcon->setCurrentIndex(0);
  ui->cmbStatisticsResource->setCurrentIndex(0);
  ui->optDates0->setChecked(true);
  ui->optPrintAll->setChecked(true);
  ui->optMemoriseYes->setChecked(true);
  ui->optRestartContinue->setChecked(true);
}

// optReport0, or no checked option, gives a planner report.
std::uint8_t TfrmPrintWizard::ChosenType() const {
  if (ui->optReport1->isChecked()) return conRTNOTES;
  if (ui->optReport2->isChecked()) return conRTSCHEDULE;
  if (ui->optReport3->isChecked()) return conRTSUMMARY;
  if (ui->optReport4->isChecked()) return conRTSTATISTICS;
  return conRTPLANNER;
}

void TfrmPrintWizard::SetButtons() {
  const bool welcome = step_ == conStepWelcome;
  ui->panWelcome->setVisible(welcome);
  ui->panPages->setVisible(!welcome);
  ui->cmdBack->setEnabled(!welcome);
  // The last page turns Next into Finish.
  ui->cmdNext->setText(step_ == conStepRestart ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
}

void TfrmPrintWizard::cmdNextClick() {
  // Set before ApplyStep, so that the summary and memorise pages print or save only when moving
  // forward.
  forward_ = true;
  ApplyStep();
  // An "own" choice ends the wizard early. As step_ is not the restart page, Finish goes straight
  // to opening the report for editing.
  if (step_ == conStepRestart || ownChoice_) {
    Finish();
    return;
  }
  if (step_ == conStepChoice) {
    // Only statistics reports see the dates page; the others go from the choice page to the
    // summary. Every other step moves by one, so the step values must follow the page order.
    step_ = report_ && report_->ReportType == conRTSTATISTICS ? conStepDates : conStepSummary;
  } else {
    ++step_;
  }
  ShowPage();
  SetButtons();
}

void TfrmPrintWizard::cmdBackClick() {
  forward_ = false;
  // Going back still writes this page's answers into the report, but the summary does not print
  // and memorise does not save.
  ApplyStep();
  if (step_ == conStepSummary) {
    // This mirrors the forward skip: a statistics report returns to its dates page.
    step_ = report_ && report_->ReportType == conRTSTATISTICS ? conStepDates : conStepChoice;
  } else if (step_ > conStepWelcome) {
    --step_;
  }
  ShowPage();
  SetButtons();
}

void TfrmPrintWizard::ApplyStep() {
  // Before the first show there is no report, so answers have nowhere to go.
  if (!report_) {
    ownChoice_ = false;
    return;
  }
  TReport& r = *report_;
  TReportFormsHost& host = ReportFormsHost();
  switch (step_) {
    case conStepWelcome:
      ownChoice_ = false;
      break;
    case conStepType: {
      const std::uint8_t type = ChosenType();
      r.SetReportType(type);
      const TPlanner* current = host.CurrentPlanner();
      // The view name follows the host's current planner, not the working copy.
      r.ViewName = current && current->IsFullPlanner() ? QStringLiteral("Full planner") : QStringLiteral("Current view");
      // Grid lines start on for planner, schedule and summary reports only.
      r.DrawGridLines = type == conRTPLANNER || type == conRTSCHEDULE || type == conRTSUMMARY;
      ownChoice_ = false;
      break;
    }
    case conStepChoice:
      switch (r.ReportType) {
        case conRTPLANNER: {
          QRadioButton* weeks[] = {ui->optWeeks3, ui->optWeeks4, ui->optWeeks5,
                                   ui->optWeeks6, ui->optWeeks7, ui->optWeeks8};
          // Button i means 3 + i weeks: optWeeks6 is i = 3, so 6 weeks. With none checked, 3 weeks
          // are used.
          int n = 3;
          for (int i = 0; i < 6; ++i)
            if (weeks[i]->isChecked()) n = 3 + i;
          r.SetUpDates(conDRBYWEEKS, conDUPLANNERPOSITION, n);
          ownChoice_ = ui->optPlannerOwn->isChecked();
          break;
        }
        case conRTNOTES:
          if (ui->optNotes2->isChecked()) {
            r.SetUpDates(conDRYEAR, conDUCURRENTDATE, 1);
          } else if (ui->optNotes1->isChecked()) {
            r.SetUpDates(conDRALLFUTURE, conDUCURRENTDATE, 1);
          } else if (ui->optNotes3->isChecked()) {
            r.SetUpDates(conDRMONTH, conDUCURRENTDATE, 1);
          } else if (ui->optNotes4->isChecked()) {
            r.SetUpDates(conDRTODAY, conDUCURRENTDATE, 1);
          } else {
            // optNotes0, or no checked option, covers all notes.
            r.SetUpDates(conDRALL, conDUCURRENTDATE, 1);
          }
          ownChoice_ = ui->optNotesOwn->isChecked();
          break;
        case conRTSCHEDULE:
        case conRTSUMMARY:
          // The selection goes back to "All" on every pass. This undoes a resource selection left
          // from an earlier statistics choice.
          r.SetSelectionCriteria(BuildSelection(QStringLiteral("All"), true));
          r.SetUpDates(conDRWEEK, conDUCURRENTDATE, 1);
          if (ui->optScheduleNextWeek->isChecked()) {
            // The current week is set up first, then both ends move on 7 days to give next week.
            r.SetStartDate(r.StartDate() + 7);
            r.SetEndDate(r.EndDate() + 7);
          }
          ownChoice_ = ui->optScheduleOwn->isChecked();
          break;
        case conRTSTATISTICS: {
          const TPlanner* current = host.CurrentPlanner();
          // Icon codes come from the current planner's toolbar; with no current planner, no code
          // is found.
          const TKVToolbar* set = current ? &current->Toolbar() : nullptr;
          if (ui->optStatisticsIcon->isChecked()) {
            r.SetSelectionCriteria(BuildSelection(QStringLiteral("All"), true));
            const int item = ui->cmbStatisticsIcon->currentIndex();
            // icons is the index of "[Not available]". For a toolbar of 6 entries, icons 0 to 4
            // are listed, so count is 7 and icons is 5; "[None]" is then 6.
            const int icons = ui->cmbStatisticsIcon->count() - 2;
            if (item == icons) {
              r.SetStatsIconsList(QStringLiteral("--"));
            } else if (item == icons + 1) {
              r.SetStatsIconsList(QStringLiteral("  "));
            } else if (set && item >= 0 && item < set->Count()) {
              r.SetStatsIconsList(set->GetIcon(item).Code);
            }
          } else if (ui->optStatisticsResource->isChecked()) {
            QString codes;
            // A resource report counts every toolbar icon but the last, plus the "--" code, over
            // that resource's items only. It shows icons rather than resources.
            for (int i = 0; set && i + 1 < set->Count(); ++i) codes += set->GetIcon(i).Code;
            r.SetStatsIconsList(codes + QStringLiteral("--"));
            r.SetSelectionCriteria(BuildSelection(ui->cmbStatisticsResource->currentText(), true));
            r.SetStatsShowResource(false);
            r.SetStatsShowIcon(true);
          }
          ownChoice_ = ui->optStatisticsOwn->isChecked();
          break;
        }
        default:
          break;
      }
      break;
    case conStepDates:
      if (ui->optDates0->isChecked()) {
        r.SetUpDates(conDRALL, conDUCURRENTDATE, 1);
      } else if (ui->optDates1->isChecked()) {
        r.SetUpDates(conDRYEAR, conDUCURRENTDATE, 1);
      } else if (ui->optDates2->isChecked()) {
        r.SetUpDates(conDRMONTH, conDUCURRENTDATE, 1);
      } else if (ui->optDates3->isChecked()) {
        r.SetUpDates(conDRWEEK, conDUCURRENTDATE, 1);
      }
      // With the "own" option, none of the ranges above applies and the dates stay as they were.
      ownChoice_ = ui->optDatesOwn->isChecked();
      break;
    case conStepSummary:
      if (!forward_) break;
      // Every forward pass over this page prints again; a print that failed
      // counts as not printed.
      printed_ = conPrintedNone;
      if (ui->optPrintAll->isChecked()) {
        if (host.PrintReportAndSave(r)) printed_ = conPrintedAll;
      } else if (ui->optPrintFirst->isChecked()) {
        r.AddPageToPrint(1);
        if (host.PrintReportAndSave(r)) printed_ = conPrintedFirst;
        // The page selection is emptied after printing, so later prints cover every page.
        r.PageSelection.clear();
      }
      break;
    case conStepMemorise:
      // The report is saved each time the user moves forward from this page with Yes chosen.
      if (forward_ && ui->optMemoriseYes->isChecked()) host.SaveReport(r);
      break;
    default:
      break;
  }
}

void TfrmPrintWizard::ShowPage() {
  QWidget* page = nullptr;
  QString caption, subCaption;
  // Before a report exists, the choice page shown is the planner one.
  const std::uint8_t type = report_ ? report_->ReportType : conRTPLANNER;
  switch (step_) {
    case conStepType:
      page = ui->PageSelect;
      caption = QStringLiteral("Create a new report");
      subCaption = QStringLiteral("What type of report do you want?");
      break;
    case conStepChoice:
      if (type == conRTNOTES) {
        page = ui->PageNotes;
        caption = QStringLiteral("Notes' Collections");
        subCaption = QStringLiteral("What selection of notes do you want to include?");
      } else if (type == conRTSCHEDULE || type == conRTSUMMARY) {
        page = ui->PageSchedule;
        caption = QStringLiteral("Select Report Period");
        subCaption = QStringLiteral("When should the report be for?");
      } else if (type == conRTSTATISTICS) {
        page = ui->PageStatistics1;
        caption = QStringLiteral("Select Report Data Source");
        subCaption = QStringLiteral("What do you want the report to be for?");
      } else {
        page = ui->PagePlanner;
        caption = QStringLiteral("Select Report Length");
        subCaption = QStringLiteral("How much of the planner do you want to include?");
      }
      break;
    case conStepDates:
      page = ui->PageStatistics2;
      caption = QStringLiteral("Select Report Dates");
      subCaption = QStringLiteral("When do you want this report to include?");
      break;
    case conStepSummary: {
      page = ui->PageSummary;
      caption = QStringLiteral("Summary of Report");
      subCaption = QStringLiteral("Reports can be printed now in full, or just a sample page.");
      int pages = 0;
      if (report_) {
        // The page count is measured by setting up a print on a new target each time the summary
        // is shown. The canvas is cleared before that target goes.
        const std::unique_ptr<TPrintTarget> target = ReportFormsHost().CreatePrintTarget();
        report_->PrintReportSetUp(*target);
        report_->Canvas = nullptr;
        pages = report_->PageCount();
      }
      ui->lblSummary->setText(QStringLiteral("This will produce a report of ") + QString::number(pages) +
                              (pages == 1 ? QStringLiteral(" page. ") : QStringLiteral(" pages. ")) +
                              QStringLiteral("Would you like to print it now? You will also be able to print it "
                                             "later."));
      ui->optPrintFirst->setEnabled(pages > 1);
      // A one-page report has no separate first page to print, so a stale first-page choice is
      // moved to all pages.
      if (pages <= 1 && ui->optPrintFirst->isChecked()) ui->optPrintAll->setChecked(true);
      break;
    }
    case conStepMemorise: {
      page = ui->PageMemorise;
      caption = QStringLiteral("Memorise Report");
      subCaption = QStringLiteral("Do you want to save this report?");
      QString heading;
      if (printed_ == conPrintedAll) {
        heading = QStringLiteral("Your report has been printed. ");
      } else if (printed_ == conPrintedFirst) {
        heading = QStringLiteral("The first page of your report has been printed. ");
      } else {
        heading = QStringLiteral("Click <Back> to print your report now or change Wizard options. ");
      }
      ui->lblMemorise->setText(heading +
                               QStringLiteral("You can save your report now, or continue to work with it before "
                                              "saving. ") +
                               QStringLiteral("Would you like to save this report now?"));
      break;
    }
    case conStepRestart: {
      page = ui->PageRestart;
      caption = QStringLiteral("Next Steps");
      subCaption = QStringLiteral("What do you want to do next?");
      // The warning is left off only when the report has been memorised.
      const QString lose = report_ && report_->IsMemorisedReport ? QString() : conLoseReport;
      ui->optRestartNew->setText(QStringLiteral("Start a new report") + lose);
      ui->optRestartClose->setText(QStringLiteral("Close the print wizard") + lose);
      ui->lblRestart->setText(QStringLiteral("Your report has now been created with default settings. ") +
                              QStringLiteral("Click <Back> to print, save or change Wizard options. ") +
                              QStringLiteral("You can also edit the report more extensively and change the default "
                                             "selections. ") +
                              QStringLiteral("Select <Continue to work with this report> and click <Finish> to open ") +
                              QStringLiteral("the report editing screen."));
      // Continue is chosen again each time this page is shown, whatever was picked before.
      ui->optRestartContinue->setChecked(true);
      break;
    }
    default:
      break;
  }
  ui->wizWizard->SetCaption(caption);
  ui->wizWizard->SetSubCaption(subCaption);
  if (page) ui->tabPrintWizard->setCurrentWidget(page);
}

void TfrmPrintWizard::Finish() {
  // -1 means nothing to edit; it stays so when the wizard restarts or closes.
  reportToEdit_ = -1;
  if (step_ == conStepRestart && ui->optRestartNew->isChecked()) {
    // The new report starts from nothing of the last one: its title, the
    // name offered to memorise it and every option are a new report's.
    SetDefaultAnswers();
    // The report is replaced only if one exists, that is after the first show.
    if (report_) NewReport();
    printed_ = conPrintedNone;
    step_ = conStepType;
    ShowPage();
    SetButtons();
    return;
  }
  if (step_ == conStepRestart && ui->optRestartClose->isChecked()) {
    // Closing rejects the dialog, so the report is not handed on.
    reject();
    return;
  }
  if (!report_) {
    reject();
    return;
  }
  if (report_->IsMemorisedReport) {
    // A memorised report is opened for editing by its number.
    reportToEdit_ = report_->ReportNumber();
  } else {
    // The editor gets a report of the current planner with this definition.
    TReportFormsHost& host = ReportFormsHost();
    auto kept = std::make_unique<TReport>(host.CurrentPlanner());
    kept->SetReportData(0, report_->GetReportData(0));
    kept->SetReportData(1, report_->GetReportData(1));
    // The copied definition gets its dates set up again on the current planner, keeping its range
    // type and date basis.
    kept->SetUpDates(kept->DateRangeType, kept->DatesToUse, -1);
    kept->SetUpNames();
    host.SetReportForEditor(std::move(kept));
    // -4 tells the caller to edit the report just handed to the host.
    reportToEdit_ = -4;
  }
  accept();
}
