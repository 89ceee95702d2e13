// Daily time periods, adding, moving and deleting resources, whole-column
// icons and reminders.
#include <algorithm>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

void TPlanner::CreateDailyTimePeriods(const QStringList& names) {
  const int n = static_cast<int>(names.size());
  // One to twelve names give that many periods; any other count gives 2, so 13 names give 2
  // periods named by the first two and no names give 2 empty ones.
  shifts_ = (n >= 1 && n <= 12) ? n : 2;
  shiftNames_.assign(shifts_, QString());
  // Fewer names than periods: the missing ones stay empty.
  for (int s = 0; s < shifts_ && s < n; ++s) shiftNames_[s] = names[s];
}

QString TPlanner::GetShiftName(int s) const {
  // An out-of-range period gives an empty name.
  if (s < 0 || s >= static_cast<int>(shiftNames_.size())) return QString();
  return shiftNames_[s];
}

void TPlanner::AddResource(const TResource& resource, int index) {
  // An index below 0 inserts at the top and one past the end appends.
  index = std::clamp(index, 0, ResourceCount());
  TResourceData data = resource.ResourceData();
  // The given shifts are dropped and rebuilt to this planner's periods, days and weeks, with
  // category values sized to its categories.
  data.Shifts.clear();
  auto r = std::make_unique<TResource>();
  r->SetResourceData(std::move(data));
  r->UpdateResourceCategoryValues(CategoryCount());
  // At least one shift is built even when shifts_ is 0.
  r->CreateShifts(static_cast<std::uint16_t>(std::max(shifts_, 1)), static_cast<std::uint16_t>(daysInWeek_),
                  static_cast<std::uint16_t>(weeks_));
  // Icons already set for a whole column are copied into every shift of the new resource.
  for (int c = 0; c < DayColumnCount(); ++c) {
    const TSymbol code = ColumnSymbolFor(c, r.get());
    if (code.IsEmpty()) continue;
    for (int s = 0; s < r->ShiftCount(); ++s) r->GetShift(s).Cells[c].Symbol = code;
  }
  resources_.insert(resources_.begin() + index, std::move(r));
  // Rebuilding the current view lets the new row appear when the selection takes it in.
  CreateView(viewSelection_);
}

void TPlanner::DeleteResource(int row, bool inView) {
  // With inView, row is a view row mapped to its master index; failures are reported as internal
  // errors with code 0.
  const int i = inView ? MasterIndex(row) : row;
  if (i < 0 || i >= ResourceCount()) {
    PlannerEnvironment().Error(0, QStringLiteral("DeleteResource"), QString(), QString::number(row));
    return;
  }
  const QString name = resources_[i]->Name();
  resources_.erase(resources_.begin() + i);
  // Renaming to empty takes the deleted name out of stored selections before tracks and the view
  // are rebuilt.
  UpdateStoredNameData(name, QString());
  SetUpTracks();
  RefreshView();
}

void TPlanner::MoveResource(int from, int lines, bool inView) {
  const int source = inView ? MasterIndex(from) : from;
  // The target is the row lines away from from, e.g. from 3 with lines -1 targets row 2.
  const int target = inView ? MasterIndex(from + lines) : from + lines;
  if (source < 0 || source >= ResourceCount() || target < 0 || target >= ResourceCount()) {
    PlannerEnvironment().Error(0, QStringLiteral("Error moving resource, ntFromPosition=") + QString::number(from) +
                                      QStringLiteral(", ntLinesDown=") + QString::number(lines));
    return;
  }
  // The target index applies to the shortened vector, so with 5 resources moving source 1 to
  // target 3 leaves it at position 3.
  auto r = std::move(resources_[source]);
  resources_.erase(resources_.begin() + source);
  resources_.insert(resources_.begin() + target, std::move(r));
}

int TPlanner::MasterIndexByName(const QString& name) const {
  for (int i = 0; i < ResourceCount(); ++i)
    if (resources_[i]->Name() == name) return i;
  return -1;
}

void TPlanner::ChangeEntireColumn(int column, const QString& code) {
  if (column < 0 || column >= static_cast<int>(columnSymbols_.size())) return;
  const bool isColumnIcon = IsColumnIconCode(code);
  const TSymbol symbol(code);
  // Only the cells that change are recorded and written.
  if (isColumnIcon && !(columnSymbols_[column].Symbol == symbol)) {
    RecordCell(-1, column, columnSymbols_[column]);
    columnSymbols_[column].Symbol = symbol;
  }
  // Recorded rows are resource index times periods plus period, e.g. resource 2, period 1 with 2
  // periods gives row 5.
  const int shifts = std::max(shifts_, 1);
  for (int i = 0; i < ResourceCount(); ++i) {
    TResource& r = *resources_[static_cast<std::size_t>(i)];
    for (int s = 0; s < r.ShiftCount(); ++s) {
      TShift& shift = r.GetShift(s);
      if (column >= static_cast<int>(shift.Cells.size())) continue;
      TCell& cell = shift.Cells[column];
      // Cells marked "--" and cells already holding the code are left alone.
      if (cell.Symbol == "--" || cell.Symbol == symbol) continue;
      // A code that is not a column icon never overwrites a column icon in a cell.
      if (!isColumnIcon && IsColumnIconCode(cell.Symbol)) continue;
      RecordCell(i * shifts + s, column, cell);
      cell.Symbol = symbol;
    }
  }
}

void TPlanner::ClearEntireColumn(int column) {
  if (column < 0 || column >= static_cast<int>(columnSymbols_.size())) return;
  // Nothing is recorded when the column has no icon or is marked "--".
  if (columnSymbols_[column].Symbol == "--" || columnSymbols_[column].Symbol.IsEmpty()) return;
  RecordCell(-1, column, columnSymbols_[column]);
  columnSymbols_[column].Symbol = TSymbol();
}

QString TPlanner::GetReminderText(TDateTime date) const {
  for (const TReminder& r : reminders_)
    if (DayOf(r.Date) == DayOf(date)) return r.Text;
  return QString();
}

void TPlanner::SetReminder(const QString& text, TDateTime date) {
  if (text.isEmpty()) {
    // Searching backwards removes only the last reminder stored for that day.
    for (auto it = reminders_.rbegin(); it != reminders_.rend(); ++it)
      if (DayOf(it->Date) == DayOf(date)) {
        // std::next(it).base() is the forward iterator to the element it points at.
        reminders_.erase(std::next(it).base());
        return;
      }
    return;
  }
  for (TReminder& r : reminders_)
    if (DayOf(r.Date) == DayOf(date)) {
      // A second text for the same day is appended after a slash, e.g. "A" then "B" gives "A/B".
      r.Text = r.Text.isEmpty() ? text : r.Text + u'/' + text;
      return;
    }
  TReminder r;
  r.Date = date;
  r.Text = text;
  reminders_.push_back(r);
}

void TPlanner::ClearTrackCellStatus() {
  for (auto& r : resources_)
    for (int s = 0; s < r->ShiftCount(); ++s)
      for (TCell& c : r->GetShift(s).Cells) c.Status = 255;
}
