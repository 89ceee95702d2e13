// Icon track: the parts that follow its planner (dates and day
// columns, categories).
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModSelection.h"
#include "ModTrack.h"
#include "ModTrackInternal.h"

// A missing planner is logged but construction goes on; each planner query then falls back to 0 or
// 1.
TTrack::TTrack(TPlanner* planner) : planner_(planner) {
  if (!planner_) corvtrack::InternalError(QStringLiteral("TTrack.Create: no planner"));
  nonDefaultList_.Divider = FieldDivider;
  defaultEntry_ = TTrackData();
  trackTotals_ = TTrackTotals();
  isPlannerStartDate_ = false;
  isPlannerEndDate_ = false;
  isInvalid_ = false;
  Clear();
}

void TTrack::Clear() {
  title_.clear();
  selection_ = BuildSelection(QStringLiteral("All"), true);
  // The dates cover the planner's active range. The start column is set to 0 rather than worked
  // out from the start date, and the report position starts at the end date.
  startDate_ = planner_ ? planner_->ActiveStartDate() : 0;
  startDateCol_ = 0;
  endDate_ = planner_ ? planner_->ActiveEndDate() : 0;
  endDateCol_ = PlannerColumnForDate(endDate_);
  reportCol_ = endDateCol_;
  reportDate_ = endDate_;
  // One use count is kept for each planner column.
  dateUses_.assign(static_cast<std::size_t>(PlannerColumnCount()), 0);
  allowance_ = 0;
  broughtForward_ = 0;
  category_ = -1;
  categoryUses_.assign(1, 0);
  applyBy_ = conTRACKBYTOTAL;
  applyTo_ = conTRACKTOALL;
  actionIfExceeded_ = conTRACKACCEPT;
  showResourceData_ = conTRACKSHOWALWAYS;
  nonDefaultList_.clear();
  ClearSymbols();
  ClearResources();
  ClearUses();
  error_ = 0;
  hasChanged_ = false;
  isStatistics_ = true;
  viewName_.clear();
}

// --- What the track asks of its planner -------------------------------------

int TTrack::PlannerColumnCount() const {
  if (!planner_) return 0;
  // Columns are days in a week times weeks; a non-positive product gives 0.
  const int n = planner_->DaysInWeek() * planner_->Weeks();
  return n > 0 ? n : 0;
}

int TTrack::PlannerShifts() const {
  // Fewer than one shift counts as one, so the per-shift division in CellStatus never divides by
  // zero.
  if (!planner_ || planner_->Shifts() < 1) return 1;
  return planner_->Shifts();
}

int TTrack::PlannerStartDay() const { return planner_ ? planner_->StartDay() : 1; }

TDateTime TTrack::PlannerDateForCol(int column) const {
  if (!planner_) return 0;
  // A column outside the planner is logged and gives date 0.
  if (column < 0 || column >= PlannerColumnCount()) {
    corvtrack::InternalError(QStringLiteral("TTrack: day column ") + QString::number(column));
    return 0;
  }
  return planner_->DateForCol(column);
}

int TTrack::PlannerColumnForDate(TDateTime date) const { return planner_ ? planner_->ColumnForDate(date) : 0; }

// --- Dates ----------------------------------------------------------------------

void TTrack::SetStartDate(TDateTime value) {
  // Each date setter keeps its column in step, and each column setter keeps its date in step.
  startDate_ = value;
  startDateCol_ = PlannerColumnForDate(value);
}

void TTrack::SetEndDate(TDateTime value) {
  endDate_ = value;
  endDateCol_ = PlannerColumnForDate(value);
  // Changing the end resizes the per-column counts and resets them all to zero.
  dateUses_.assign(static_cast<std::size_t>(PlannerColumnCount()), 0);
}

void TTrack::SetStartDateCol(int value) {
  startDateCol_ = value;
  startDate_ = PlannerDateForCol(value);
}

void TTrack::SetEndDateCol(int value) {
  endDateCol_ = value;
  endDate_ = PlannerDateForCol(value);
  dateUses_.assign(static_cast<std::size_t>(PlannerColumnCount()), 0);
}

void TTrack::SetReportDate(TDateTime value) {
  reportDate_ = value;
  reportCol_ = PlannerColumnForDate(value);
}

void TTrack::SetReportCol(int value) {
  reportCol_ = value;
  reportDate_ = PlannerDateForCol(value);
}
