// The icon tracking screen: copying pages into the working track, change
// handling, the wizard steps, the allowances grid, the report date and the
// building of the report shown beside the pages.
#include <QButtonGroup>
#include <QTimer>

#include "FormTrack.h"
#include "DatePicker.h"
#include "FraSelectPrint.h"
#include "FraSelectResources.h"
#include "FraOptionsDisplay.h"
#include "FraSelectDates.h"
#include "FraSelectDropDown.h"
#include "FraSelectSymbols.h"
#include "ModDates.h"
#include "ModIcon.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModTrack.h"
#include "PrintRecorder.h"
#include "WindowHelpers.h"
#include "ui_FormTrack.h"

// Defined elsewhere. AllowanceCellLeft pairs it with TypedAmount to rewrite a grid cell's text
// from the amount it parses to.
QString TrackAmountText(float value);

namespace {

// A typed amount: the user's decimal separator or "."; 0 when it is no
// number.
float TypedAmount(const QString& text) {
  // Starts at 0 and is ignored when TextToAmount fails, so "abc" and "" both give 0.
  float value = 0;
  return TTrack::TextToAmount(Trim(text), &value) ? value : 0.0f;
}

// Tolerance for comparing float amounts. For example, 20 and 20.00005 count as the same allowance.
constexpr float conSame = 0.0001f;

}  // namespace

// Records in pageComplete_ whether a page has what the wizard needs before Next. Pages with no
// rule (allowances, actions, print) always count as complete. In statistics mode the name and
// constraints pages are complete without input, and only there does the view page need a chosen
// row.
void TfrmTrack::CheckPage(int page) {
  bool complete = true;
  switch (page) {
    case conPageName:
      complete = showingStats_ || !Trim(ui->txtTrackName->text()).isEmpty();
      break;
    case conPageIcons:
      complete = fraSelectSymbols_->SymbolsSelectedCount() > 0;
      break;
    case conPageView:
      complete = !showingStats_ || ui->lstViews->currentRow() >= 0;
      break;
    case conPageResources:
      complete = !fraSelectResources_->IsNoSelection();
      break;
    case conPageDates:
      complete = fraSelectDates_->DatesAreValid();
      break;
    case conPageConstraints:
      // An allowance of 0 and text that is no number both give 0, so either one leaves the
      // constraints page incomplete.
      complete = showingStats_ || TypedAmount(ui->txtAllowance->text()) != 0;
      break;
    default:
      break;
  }
  pageComplete_[static_cast<size_t>(page)] = complete;
}

// Moves one page's controls into the working track and, where the report uses the value, into the
// working report. It ends with CheckPage, so the page's completeness always follows its latest
// copy.
void TfrmTrack::CopyPage(int page) {
  TTrack& t = *track_;
  TReport& r = *report_;
  switch (page) {
    case conPageName:
      t.SetTitle(ui->txtTrackName->text());
      break;
    case conPageIcons: {
      // The icons are cleared and added again, so deselected icons drop out. The same codes,
      // joined, become the report's icon list.
      t.ClearSymbols();
      QString codes;
      for (int i = 0; i < fraSelectSymbols_->SymbolsSelectedCount(); ++i) {
        t.AddSymbol(fraSelectSymbols_->SymbolCode(i));
        codes += fraSelectSymbols_->SymbolCode(i);
      }
      r.SetStatsIconsList(codes);
      break;
    }
    case conPageView: {
      // Row 0 and no row (-1) mean the full planner, and the last row (when above 0) means the
      // current view. Any other row uses its own text. For example, with 4 rows, row 3 gives
      // "Current view" and row 2 gives that row's text.
      const int row = ui->lstViews->currentRow();
      QString view = QStringLiteral("Full planner");
      if (row > 0 && row == ui->lstViews->count() - 1)
        view = QStringLiteral("Current view");
      else if (row > 0)
        view = ui->lstViews->item(row)->text();
      t.SetViewName(view);
      r.ViewName = view;
      // A new view reloads the resource selection and the allowances grid.
      LoadResources(t.SelectionCriteria());
      RefillAllowances();
      break;
    }
    case conPageResources: {
      t.SetIsByCategory(fraSelectResources_->IsByCategory());
      const QString criteria =
          BuildSelectionFromShort(fraSelectResources_->SelectionCriteriaShort(), !fraSelectResources_->IsByCategory());
      t.SetSelectionCriteria(criteria);
      r.SetSelectionCriteria(criteria);
      RefillAllowances();
      break;
    }
    case conPageDates: {
      // Both dates are cut to whole days and clamped into the planner's active range.
      // std::max(low, high) keeps clamp's lower bound at or below its upper bound. For example,
      // with an active range of 1 to 31 March, 25 February to 10 April becomes 1 to 31 March, the
      // frame is updated and a beep sounds. An end before the start is moved up to the start.
      TDateTime from = DayOf(fraSelectDates_->StartDate());
      TDateTime to = DayOf(fraSelectDates_->EndDate());
      if (planner_) {
        const TDateTime low = DayOf(planner_->ActiveStartDate()), high = DayOf(planner_->ActiveEndDate());
        const TDateTime oldFrom = from, oldTo = to;
        from = std::clamp(from, low, std::max(low, high));
        to = std::clamp(to, low, std::max(low, high));
        if (to < from) to = from;
        if (from != oldFrom || to != oldTo) {
          fraSelectDates_->SetInitialising(true);
          // Only dates not tied to the planner's start or end are written back. The writes are
          // bracketed by SetInitialising.
          if (!fraSelectDates_->StartOfPlanner()) fraSelectDates_->SetStartDate(from);
          if (!fraSelectDates_->EndOfPlanner()) fraSelectDates_->SetEndDate(to);
          fraSelectDates_->SetInitialising(false);
          Beep();
        }
      }
      t.SetStartDate(from);
      t.SetEndDate(to);
      t.SetIsPlannerStartDate(fraSelectDates_->StartOfPlanner());
      t.SetIsPlannerEndDate(fraSelectDates_->EndOfPlanner());
      // Each change of dates moves the report date back to the new end date.
      t.SetReportDate(t.EndDate());
      r.SetStartDate(t.StartDate());
      r.SetEndDate(t.EndDate());
      r.IsPlannerStartDate = t.IsPlannerStartDate();
      r.IsPlannerEndDate = t.IsPlannerEndDate();
      if (!showingStats_) ui->datReportSpecifiedDate->setDate(DateTimeToDate(t.ReportDate()));
      break;
    }
    case conPageConstraints: {
      // The old defaults let the loop below tell which resources still follow the default.
      const float oldAllowance = t.Allowance(), oldForward = t.BroughtForward();
      const float allowance = TypedAmount(ui->txtAllowance->text());
      const float forward = TypedAmount(ui->txtBroughtForward->text());
      t.SetAllowance(allowance);
      t.SetBroughtForward(forward);
      // checkedId is -1 when no button is checked. Apply-to then falls back to conTRACKTOALL.
      t.SetApplyBy(findChild<QButtonGroup*>(QStringLiteral("optApplyPeriodButtons"))->checkedId());
      const int applyTo = findChild<QButtonGroup*>(QStringLiteral("optApplyToButtons"))->checkedId();
      t.SetApplyTo(applyTo < 0 ? conTRACKTOALL : applyTo);
      const bool allowanceChanged = std::abs(allowance - oldAllowance) > conSame;
      const bool forwardChanged = std::abs(forward - oldForward) > conSame;
      // With conTRACKTOEACH, every tracked resource takes the changed amount. Otherwise only
      // amounts still equal to the old default follow it. For example, if the old allowance was 20
      // and the new one is 25, a resource at 20 becomes 25 and one at 30 stays 30. Untracked
      // resources and unchanged fields keep their values.
      if ((allowanceChanged || forwardChanged) && t.ApplyTo() != conTRACKTOALL) {
        for (int i = 0; i < t.ResourcesTotalCount(); ++i) {
          const TTrackData d = t.GetResourceData(i);
          if (!d.IsTracked) continue;
          float a = d.Allowance, b = d.BroughtForward;
          const bool each = t.ApplyTo() == conTRACKTOEACH;
          if (allowanceChanged && (each || std::abs(a - oldAllowance) <= conSame)) a = allowance;
          if (forwardChanged && (each || std::abs(b - oldForward) <= conSame)) b = forward;
          t.UpdateResource(d.ResourceName, a, b);
        }
      }
      // The allowances tab shows only when editing a saved track whose apply-to is the default.
      if (!IsNewTrack() && !showingStats_) ui->tabTrack->setTabVisible(conPageAllowances, t.ApplyTo() == conTRACKTODEFAULT);
      RefillAllowances();
      break;
    }
    case conPageAllowances: {
      // Column 0 holds the resource name, column 1 the allowance and column 2 the amount brought
      // forward. An unreadable cell is stored as 0.
      QTableWidget* grid = ui->grdAllowances;
      for (int row = 0; row < grid->rowCount(); ++row)
        t.UpdateResource(grid->item(row, 0)->text(), TypedAmount(grid->item(row, 1)->text()),
                         TypedAmount(grid->item(row, 2)->text()));
      break;
    }
    case conPageActions:
      // No checked button (-1) is stored as 0.
      t.SetActionIfExceeded(std::max(0, findChild<QButtonGroup*>(QStringLiteral("optActionExceededButtons"))->checkedId()));
      t.SetShowResourceData(
          std::max(0, findChild<QButtonGroup*>(QStringLiteral("optActionShowResourceButtons"))->checkedId()));
      break;
    case conPagePrint: {
      // -1 stands for no category summary.
      const int category = fraOptionsDisplay_->DisplayCategory() ? fraOptionsDisplay_->Category() : -1;
      t.SetCategory(category);
      r.SetCategoryToShow(category);
      break;
    }
    default:
      break;
  }
  CheckPage(page);
}

// Ignored while loading_ is set, so filling the controls changes nothing. Otherwise the page is
// copied and the track is marked changed.
void TfrmTrack::PageChanged(int page, bool rebuild, bool controls) {
  if (loading_) return;
  CopyPage(page);
  track_->SetHasChanged(true);
  if (rebuild) RequestReport();
  if (controls) SetControlsState();
}

// Sets the pending flag and restarts the timer, so a burst of changes gives a single rebuild when
// the timer fires. BuildReportIfPending can run it sooner.
void TfrmTrack::RequestReport() {
  // The wizard shows no report until its last page.
  if (IsNewTrack()) return;
  reportPending_ = true;
  rebuild_->start();
}

void TfrmTrack::BuildReportIfPending() {
  if (reportPending_) BuildReport();
}

// Clears the pending flag and stops the timer first, so a queued timeout cannot rebuild again. It
// then computes cell statuses and totals, copies the display options into the report and shows the
// report's lines.
void TfrmTrack::BuildReport() {
  reportPending_ = false;
  rebuild_->stop();
  if (!planner_) return;
  TTrack& t = *track_;
  TReport& r = *report_;
  ui->memReport->setPlainText(showingStats_ ? QStringLiteral("Creating statistics report...")
                                            : QStringLiteral("Creating symbol tracking report..."));
  const TDateTime now = Now();
  const QString footer = QStringLiteral("Report created on ") + (Prog ? Prog->FormatDateMedium(now) : QString()) +
                         QStringLiteral(" at ") + DateTimeToQt(now).toString(QStringLiteral("hh:mm"));
  t.SetIsStatistics(showingStats_);
  // A statistics report with no icons chosen briefly adds conEmptyCode so the planner computes
  // statuses. The code is removed again, so the track keeps no icons.
  if (showingStats_ && t.SymbolCount() == 0) {
    t.AddSymbol(conEmptyCode);
    planner_->CalculateTrackCellStatus(t);
    t.ClearSymbols();
  } else {
    planner_->CalculateTrackCellStatus(t);
  }
  QString codes;
  for (int i = 0; i < t.SymbolCount(); ++i) codes += t.Symbol(i);
  r.SetStatsIconsList(codes);
  // A report date of 0 means none is set, so the totals are taken at the end date's column.
  planner_->CalculateTrackTotals(t, planner_->ColumnForDate(t.ReportDate() != 0 ? t.ReportDate() : t.EndDate()));
  r.SetStatsShowDays(fraOptionsDisplay_->DisplayDays());
  r.SetStatsShowZero(fraOptionsDisplay_->DisplayZero());
  r.SetStatsShowResource(fraOptionsDisplay_->DetailByResource());
  r.SetStatsShowIcon(fraOptionsDisplay_->DetailByIcon());
  r.SetStatsShowDate(fraOptionsDisplay_->DetailByDate());
  r.SetStatsSortOrder(fraOptionsDisplay_->SortOrder());
  r.SetTrackToUse(&t);
  // Laid out on a fixed measure: the lines shown do not depend on a printer.
  static TPrintRecorder measure;
  r.SetUpPage(measure);
  r.BuildReport();
  QStringList shown;
  for (qsizetype i = 1; i < r.TrackLines.size(); ++i) shown << Trim(r.TrackLines[i]);
  shown << footer;
  ui->memReport->setPlainText(shown.join(u'\n'));
  QTextCursor start = ui->memReport->textCursor();
  start.movePosition(QTextCursor::Start);
  ui->memReport->setTextCursor(start);
}

// ---- Wizard steps ------------------------------------------------------------

void TfrmTrack::cmdOKClick() {
  // Nothing happens while a typed date cannot be read. When editing a saved track or statistics,
  // OK copies the shown page and closes the screen.
  if (!ReadTypedDates(this)) return;
  if (!IsNewTrack()) {
    CopyPage(shownPage_);
    accept();
    return;
  }
  const int page = shownPage_;
  CopyPage(page);
  if (page == conPageResources) RefillAllowances();
  // At the actions page the wizard saves the new track, selects it in the drop-down and switches
  // to the print page with its report.
  if (page == conPageActions) {
    SaveTrack(false);
    FillDropDown();
    fraSelectDropDown_->SetCurrentIndex(trackIndex_);
    SetLayout();
    ShowPage(conPagePrint);
    BuildReport();
    SetCaption();
    SetControlsState();
    return;
  }
  // The wizard never shows the view page, and it skips allowances unless apply-to is the default.
  // For example, from icons (1) the next page is resources (3). From constraints (5) with apply-to
  // all, the next page is actions (7).
  int next = page + 1;
  if (next == conPageView) ++next;
  if (next == conPageAllowances && track_->ApplyTo() != conTRACKTODEFAULT) ++next;
  ShowPage(std::min<int>(next, conPagePrint));
  CheckPage(shownPage_);
  SetControlsState();
}

void TfrmTrack::cmdBackClick() {
  // Back works only in the wizard and mirrors OK's skips. For example, from actions (7) with
  // apply-to all it goes to constraints (5), and from resources (3) it goes to icons (1).
  if (!IsNewTrack() || !ReadTypedDates(this)) return;
  CopyPage(shownPage_);
  int previous = shownPage_ - 1;
  if (previous == conPageAllowances && track_->ApplyTo() != conTRACKTODEFAULT) --previous;
  if (previous == conPageView) --previous;
  ShowPage(std::max<int>(previous, conPageName));
  SetControlsState();
}

// ---- Buttons of the pages ----------------------------------------------------

void TfrmTrack::QuickStartClick(int preset) {
  // Only presets 0 to 4 are taken. The controls are refilled with loading_ set, so the fills do
  // not reach PageChanged. Every page is then checked again.
  if (loading_ || preset < 0 || preset > 4) return;
  preset_ = preset;
  track_->Clear();
  loading_ = true;
  FillControls();
  loading_ = false;
  for (int page = 0; page < conPageCount; ++page) CheckPage(page);
  SetControlsState();
}

// Rewrites the text of an amount cell the user has left, so "abc" shows as the text for 0. Column
// 0 (resource names) is never touched.
void TfrmTrack::AllowanceCellLeft(int row, int column) {
  QTableWidget* grid = ui->grdAllowances;
  if (row < 0 || column < 1 || row >= grid->rowCount()) return;
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) return;
  const QString text = TrackAmountText(TypedAmount(item->text()));
  if (item->text() != text) item->setText(text);
}

// Every tracked resource goes back to the track's default allowance and amount brought forward.
void TfrmTrack::cmdResetClick() {
  TTrack& t = *track_;
  for (int i = 0; i < t.ResourcesTotalCount(); ++i) {
    const TTrackData d = t.GetResourceData(i);
    if (d.IsTracked) t.UpdateResource(d.ResourceName, t.Allowance(), t.BroughtForward());
  }
  RefillAllowances();
  track_->SetHasChanged(true);
  RequestReport();
  SetControlsState();
}

// Clamps the chosen date into the track's start-to-end days. high is raised to low so clamp stays
// valid when the end comes before the start. loading_ is set around the write-back, so a re-entry
// through this method returns at once.
void TfrmTrack::ReportDateChosen() {
  if (loading_) return;
  TTrack& t = *track_;
  TDateTime date = DateToDateTime(ui->datReportSpecifiedDate->date());
  const TDateTime low = DayOf(t.StartDate());
  const TDateTime high = std::max<TDateTime>(low, DayOf(t.EndDate()));
  if (date < low || date > high) {
    date = std::clamp(date, low, high);
    loading_ = true;
    ui->datReportSpecifiedDate->setDate(DateTimeToDate(date));
    loading_ = false;
    Beep();
  }
  t.SetReportDate(date);
  // Copying the print page also brings the category choice into the track and report before the
  // rebuild.
  CopyPage(conPagePrint);
  t.SetHasChanged(true);
  RequestReport();
}

void TfrmTrack::cmdReportOnTodayClick() {
  // Today then takes the same path, so a today outside the track's dates is clamped with a beep.
  ui->datReportSpecifiedDate->setDate(DateTimeToDate(Today()));
  ReportDateChosen();
}
