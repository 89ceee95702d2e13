// The planner's displayed dates, day columns, scroll limits and cell colours.
#include <algorithm>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

namespace {

// Day of the week 1 Monday .. 7 Sunday of a day number.
int DayOfWeek(int day) {
  const QDate d = DateTimeToDate(day);
  // A day number with no valid date reads as Monday.
  return d.isValid() ? d.dayOfWeek() : 1;
}

const TCell& EmptyCell() {
  static const TCell empty;
  return empty;
}

}  // namespace

// Out-of-range values fall back to 1 instead of being clamped. Example: 9 becomes 1.
void TPlanner::SetStartDay(int value) { startDay_ = (value < 1 || value > 7) ? 1 : value; }

void TPlanner::SetDaysInWeek(int value) { daysInWeek_ = std::clamp(value, 4, 7); }

void TPlanner::SetWeeks(int value) { weeks_ = std::clamp(value, 4, 150); }

void TPlanner::SetStyle(int value) {
  style_ = (value < conPSSTANDARD || value > conPSFIXEDDATE) ? conPSSTANDARD : static_cast<EnumPlannerStyle>(value);
}

void TPlanner::SetUpPlannerDates() {
  const int first = DayOf(activeStartDate_);
  const int last = DayOf(activeEndDate_);
  // Week settings never set (a planner not yet filled): the setters' values.
  if (daysInWeek_ < 4 || daysInWeek_ > 7) SetDaysInWeek(daysInWeek_);
  if (startDay_ < 1 || startDay_ > 7) SetStartDay(startDay_);
  const int days = daysInWeek_;
  const int startDay = startDay_;
  // adjust turns a weekday offset into days to widen the range. A nonzero offset adds a further
  // week, and a zero offset adds nothing in the standard style but a whole week in the other
  // styles.
  const auto adjust = [this](int o) {
    if (o != 0) return o + 7;
    return style_ == conPSSTANDARD ? 0 : 7;
  };

  // The first displayed date: a week start before the active start (a whole
  // extra week when the active start is not on the week's first day).
  const int start = first - adjust((DayOfWeek(first) - startDay + 7) % 7);
  // The end of the range as the weeks are counted.
  const int lastWeekDay = startDay + days - 1;
  // Example: in the standard style, with a Monday start, 5 days, first = 100 (a Monday) and last =
  // 125 (a Friday), start = 100 and end = 125. That gives weeks = (125 + 8 - 5 - 100) / 7 = 4 and
  // endDate_ = 125. In another style, start = 93, end = 132 and weeks = 6.
  const int end = last + adjust((DayOfWeek(last) - lastWeekDay + 7) % 7);
  int weeks = (end + 8 - days - start) / 7;
  // The grid always reaches the active end date.
  if (last >= start) weeks = std::max(weeks, (last - start) / 7 + 1);
  weeks = std::max(weeks, 1);

  startDate_ = start;
  weeks_ = weeks;
  endDate_ = start + 7 * (weeks - 1) + days - 1;

  shadeNonWorkingDays_ = false;
  // Shading is on if any displayed weekday is not a working day. The modulo wraps weekdays past 7,
  // so startDay 6 with 4 days checks 6, 7, 1 and 2.
  for (int d = startDay; d <= startDay + days - 1; ++d)
    if (!workingDays_.Contains(((d - 1) % 7) + 1)) shadeNonWorkingDays_ = true;

  weekStarts_.resize(weeks);
  for (int j = 0; j < weeks; ++j) weekStarts_[j] = start + 7.0 * j;

  // There is one cell per displayed day column. Days outside the active range are marked "--",
  // which ColumnSymbolFor and UpdateNotAvailable rely on.
  columnSymbols_.assign(static_cast<std::size_t>(weeks) * days, TCell());
  for (int c = 0; c < static_cast<int>(columnSymbols_.size()); ++c) {
    const int date = DayOf(DateForCol(c));
    if (date < first || date > last) columnSymbols_[c].Symbol = "--";
  }
  SetUpReportDates();
}

TDateTime TPlanner::DateForCol(int column) const {
  if (daysInWeek_ < 1 || column < 0) return 0;
  const int week = column / daysInWeek_;
  if (week >= static_cast<int>(weekStarts_.size())) return 0;
  // Example: with 5 days a week, column 7 is week 1, day 2, i.e. weekStarts_[1] + 2. Out-of-range
  // input gives 0.
  return weekStarts_[week] + column % daysInWeek_;
}

TDateTime TPlanner::DateForWeek(int week) const {
  if (week < 0 || week >= static_cast<int>(weekStarts_.size())) return 0;
  return weekStarts_[week];
}

int TPlanner::ColumnForDate(TDateTime date) const {
  const int lastColumn = DayColumnCount() - 1;
  const int day = DayOf(date);
  if (day < DayOf(startDate_) || ResourceCount() == 0 || lastColumn < 0) return 0;
  if (day >= DayOf(endDate_)) return lastColumn;
  const int d = day - DayOf(startDate_);
  // Days past the displayed ones move to the next week's first column. Example: with 5 days, d =
  // 12 gives 1*5 + min(5, 5) = 10.
  const int column = (d / 7) * daysInWeek_ + std::min(d % 7, daysInWeek_);
  return std::min(column, lastColumn);
}

TDateTime TPlanner::FirstDayOfWeek(TDateTime date) const {
  const int day = DayOf(date);
  // Weeks are aligned to the weekday of startDate_, not to startDay_.
  return day - (DayOfWeek(day) - DayOfWeek(DayOf(startDate_)) + 7) % 7;
}

bool TPlanner::DateIsOnPlanner(TDateTime date) const {
  const int day = DayOf(date);
  return DayOf(activeStartDate_) <= day && day <= DayOf(activeEndDate_);
}

bool TPlanner::IsWorkingDay(int day) const { return day >= 1 && day <= 7 && workingDays_.Contains(day); }

void TPlanner::ResetDates() {
  int s = 0;
  const TDateTime today = Today();
  // Moves the active range forward in whole weeks until it starts within the last 7 days. Example:
  // a start 10 days before today moves by 7, and s records the total shift.
  while (activeStartDate_ + 7 <= today) {
    activeStartDate_ += 7;
    activeEndDate_ += 7;
    s += 7;
  }
  // The dates are rebuilt before UpdateNotAvailable, which reads the new column cells.
  SetUpPlannerDates();
  for (int i = 0; i < ResourceCount(); ++i) {
    TResource& r = *resources_[i];
    // A value of 0 means unset, so it is not shifted.
    if (r.Start() != 0) r.SetStart(r.Start() + s);
    if (r.Finish() != 0) r.SetFinish(r.Finish() + s);
    UpdateNotAvailable(i);
  }
}

void TPlanner::SetGridVisibleSize(int columns, int rows) {
  hasGrid_ = true;
  gridColumns_ = columns;
  gridRows_ = rows;
  SetUpMaxColAndRow();
}

void TPlanner::SetUpMaxColAndRow() {
  if (!hasGrid_) return;
  const int days = std::max(daysInWeek_, 1);
  const int shifts = std::max(shifts_, 1);
  // Example: 10 weeks of 5 days and 12 visible columns give 50 - 12 - 1 = 37, which is rounded
  // down to 35, a week boundary.
  maxCol_ = weeks_ * daysInWeek_ - gridColumns_ - 1;
  while (maxCol_ > 0 && maxCol_ % days != 0) --maxCol_;
  if (maxCol_ < 0) maxCol_ = 0;

  // The row limit is likewise rounded down to a whole resource of shifts.
  maxRow_ = resourceCountInView_ * shifts_ - gridRows_;
  while (maxRow_ > 0 && maxRow_ % shifts != 0) --maxRow_;
  if (maxRow_ < 0 || resourceCountInView_ == 0) maxRow_ = 0;

  const int today = DayOf(Today());
  if (today > DayOf(endDate_)) {
    homeCol_ = maxCol_;
  } else if (today < DayOf(startDate_)) {
    homeCol_ = 0;
  } else {
    // Home is the first column of today's week, capped at maxCol_ and kept on a week boundary.
    homeCol_ = std::min(((today - DayOf(startDate_)) / 7) * daysInWeek_, maxCol_);
    while (homeCol_ >= 1 && homeCol_ % days != 0) --homeCol_;
  }
}

QColor TPlanner::CellColour(int column, int row) const {
  const TPlannerEnvironment& env = PlannerEnvironment();
  const QColor white(255, 255, 255);
  const QColor vertical = env.VerticalColour();
  const QColor horizontal = env.HorizontalColour();
  const int days = std::max(daysInWeek_, 1);
  QColor r = vertical;
  // A white vertical colour means no column colouring. Otherwise non-working days keep the
  // vertical colour when shading is on, or else odd-numbered weeks turn white.
  if (r.rgb() != white.rgb()) {
    if (shadeNonWorkingDays_) {
      // The day of the week of the column.
      const int day = ((column % days) + startDay_ - 1) % 7 + 1;
      if (IsWorkingDay(day)) r = white;
    } else if ((column / days) % 2 == 1) {
      r = white;
    }
  }
  // Every other resource band, not every other row, takes the horizontal colour, and it overrides
  // the column colour.
  if (horizontal.rgb() != white.rgb() && (row / std::max(shifts_, 1)) % 2 == 1) return horizontal;
  return r;
}

const TCell& TPlanner::ColumnSymbol(int column) const {
  if (column < 0 || column >= static_cast<int>(columnSymbols_.size())) return EmptyCell();
  return columnSymbols_[column];
}

bool TPlanner::IsAvailable(TDateTime start, TDateTime finish, TDateTime date) {
  const int s = DayOf(start), f = DayOf(finish), d = DayOf(date);
  // Day 0 means unset. When start is after finish, the resource is away only strictly between
  // them. Example: start 200 and finish 150 make day 170 unavailable, while days 150 and 200 are
  // available.
  if (s == 0 && f == 0) return true;
  if (s == 0) return d <= f;
  if (f == 0) return d >= s;
  if (s < f) return s <= d && d <= f;
  if (s > f) return !(f < d && d < s);
  return true;
}

TSymbol TPlanner::ColumnSymbolFor(int column, const TResource* r) const {
  if (column < 0 || column >= static_cast<int>(columnSymbols_.size())) return TSymbol("--");
  const TSymbol& code = columnSymbols_[column].Symbol;
  if (code == "--") return code;
  // A column already marked "--" stays so, and a resource not available that day also gets "--".
  if (r && !IsAvailable(r->Start(), r->Finish(), DateForCol(column))) return TSymbol("--");
  return code;
}

QString TPlanner::EntireColumnSymbol(int column, int row) const {
  // The row is divided by shifts_ to find the resource. With no resource, only the column's own
  // code applies.
  const TResource* r = shifts_ >= 1 && row >= 0 ? Resource(row / shifts_) : nullptr;
  return ColumnSymbolFor(column, r);
}

void TPlanner::UpdateNotAvailable(int index) {
  TResource* r = Resource(index);
  if (!r) return;
  const TSymbol notAvailable("--");
  const TSymbol empty("  ");
  // Each shift is marked "--" on unavailable days, and a stale "--" is cleared to blank where the
  // resource is available again. Other symbols are left alone.
  for (int c = 0; c < DayColumnCount(); ++c) {
    const bool out = ColumnSymbolFor(c, r) == notAvailable;
    for (int s = 0; s < r->ShiftCount(); ++s) {
      TShift& shift = r->GetShift(s);
      // A shift with fewer cells than columns is skipped beyond its length.
      if (c >= static_cast<int>(shift.Cells.size())) continue;
      TSymbol& symbol = shift.Cells[c].Symbol;
      if (out)
        symbol = notAvailable;
      else if (symbol == notAvailable)
        symbol = empty;
    }
  }
}
