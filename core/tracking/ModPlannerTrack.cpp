// The planner's icon tracking totals and the tracked flags of the icon set.
// The status runs are in ModPlannerTrackStatus.cpp.
#include <algorithm>
#include <vector>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "ModTrackInternal.h"

namespace {

// The date the totals report at: the date of the report column; a column
// before the first is the day before it.
TDateTime ReportColumnDate(const TPlanner& planner, int column) {
  // With no day columns the date is 0. A column past the last gives the last column's date.
  const int columns = planner.DayColumnCount();
  if (columns <= 0) return 0;
  if (column < 0) return planner.DateForCol(0) - 1;
  if (column >= columns) return planner.DateForCol(columns - 1);
  return planner.DateForCol(column);
}

// The uses left per shift: with 2 shifts, an allowance of 10, 5 legal and 3 future legal uses, the
// result is (20 - 8) / 2 = 6. The callers pass at least 1 shift.
float AvailableDays(int shifts, const TTrackTotals& t) {
  const float s = static_cast<float>(shifts);
  return (s * t.Allowance - static_cast<float>(t.Legal) - static_cast<float>(t.Illegal) -
          static_cast<float>(t.FutureLegal) - static_cast<float>(t.FutureIllegal)) /
         s;
}

// Counts the uses of one resource into totals; with stats, every legal use
// up to the report column is also added to the track's counters.
void CountResourceUses(TPlanner& planner, TTrack& track, const corvtrack::TTrackedCodes& codes, TResource& res, int r,
                              int reportColumn, bool stats, TTrackTotals& totals) {
  // Only shifts and columns that both the planner and the resource have are counted. Cells with no
  // status or an untracked symbol are skipped. Columns up to the report column count as taken, and
  // later ones as future. The category value is -1 when the track has no category.
  const int columns = planner.DayColumnCount();
  const int v = track.Category() < 0 ? -1 : res.GetCategoryValue(track.Category());
  for (int s = 0; s < planner.Shifts() && s < res.ShiftCount(); ++s) {
    const TCellRow& cells = res.GetShift(s).Cells;
    const int n = std::min(columns, static_cast<int>(cells.size()));
    for (int c = 0; c < n; ++c) {
      const TCell& cell = cells[static_cast<std::size_t>(c)];
      if (cell.Status == TTrack::conStatusNone || !codes.Contains(cell.Symbol)) continue;
      const bool legal = cell.Status == TTrack::conStatusLegal;
      if (c <= reportColumn) {
        if (legal) {
          ++totals.Legal;
          if (stats) track.AddStatsUse(cell.Symbol.ToString(), r, v, c);
        } else {
          ++totals.Illegal;
        }
      } else {
        if (legal)
          ++totals.FutureLegal;
        else
          ++totals.FutureIllegal;
      }
    }
  }
}

}  // namespace

// The uses are cleared first, so the statistics counters are rebuilt on each call; with no symbols
// the call ends after that.
void TPlanner::CalculateTrackTotals(TTrack& track, int reportColumn) {
  TTrackTotals overall;
  track.ClearUses();
  if (track.SymbolCount() <= 0) return;
  const corvtrack::TTrackedCodes codes(track);
  const TDateTime reportDate = ReportColumnDate(*this, reportColumn);
  // A planner with no shifts counts as one, so AvailableDays never divides by zero.
  const int shifts = Shifts() > 0 ? Shifts() : 1;
  for (int r = 0; r < ResourceCount(); ++r) {
    TTrackData e = track.GetResourceData(r);
    e.Totals = TTrackTotals();
    CountResourceUses(*this, track, codes, *resources_[static_cast<std::size_t>(r)], r, reportColumn, true,
                      e.Totals);
    e.Totals.Allowance = track.AllowanceAtDate(r, reportDate);
    e.Totals.Available = AvailableDays(shifts, e.Totals);
    // Totals are stored only for resources within the track's total count, but every resource adds
    // to the overall figures.
    if (r < track.ResourcesTotalCount()) track.SetResourceData(r, e);
    overall.Legal += e.Totals.Legal;
    overall.Illegal += e.Totals.Illegal;
    overall.FutureLegal += e.Totals.FutureLegal;
    overall.FutureIllegal += e.Totals.FutureIllegal;
    // The running totals are stored after each resource, so the stored value is complete only
    // after the last one.
    track.SetTrackTotals(overall);
  }
  if (track.ApplyTo() == conTRACKTOALL) {
    overall = track.TrackTotals();
    // Resource -1 asks for the track-wide allowance, which only a track applying to all is given.
    overall.Allowance = track.AllowanceAtDate(-1, reportDate);
    overall.Available = AvailableDays(shifts, overall);
    track.SetTrackTotals(overall);
  }
}

// Recounts one tracked resource without touching the statistics counters. With no symbols its
// totals are stored as zero.
void TPlanner::CalculateTrackTotalsForResource(TTrack& track, int column, int resource) {
  if (!track.Entry(resource).IsTracked) return;
  if (resource < 0 || resource >= ResourceCount()) return;
  TTrackData e = track.GetResourceData(resource);
  e.Totals = TTrackTotals();
  if (track.SymbolCount() > 0) {
    const corvtrack::TTrackedCodes codes(track);
    CountResourceUses(*this, track, codes, *resources_[static_cast<std::size_t>(resource)], resource, column, false,
                      e.Totals);
    e.Totals.Allowance = track.AllowanceAtDate(resource, ReportColumnDate(*this, column));
    e.Totals.Available = AvailableDays(Shifts() > 0 ? Shifts() : 1, e.Totals);
  }
  track.SetResourceData(resource, e);
}

// Rebuilds the toolbar's track data from the symbols of every track, skipping empty track slots; a
// symbol in several tracks is added once per track.
void TPlanner::UpdateTrackedIcons() {
  if (!toolbar_) return;
  toolbar_->ClearTrackData();
  for (auto& track : tracks_) {
    if (!track) continue;
    for (int i = 0; i < track->SymbolCount(); ++i) toolbar_->AddTrackData(track->Symbol(i));
  }
}
