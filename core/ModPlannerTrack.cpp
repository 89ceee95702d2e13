// The planner's icon tracking runs: cell statuses, totals, the tracked
// flags of the icon set.
//
// A status run visits every cell once per specification. The allowance at a
// cell's column is looked up in a table built once per run (and per
// resource): the instalment sums are the same single-precision sums
// TTrack::AllowanceAtDate makes, added up once instead of once per cell.
#include <QDate>
#include <algorithm>
#include <vector>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "ModTrackInternal.h"

namespace {

// Tells whether a cell's code is one the track follows, as
// TTrack::CodeIsTracked does (letter case ignored), without building texts.
class TTrackedCodes {
 public:
  explicit TTrackedCodes(const TTrack& track) {
    for (int i = 0; i < track.SymbolCount(); ++i) {
      const QString code = track.Symbol(i);
      if (code.size() > 2) continue;  // no cell holds more than two characters
      codes_.push_back(Fold(TSymbol(code)));
    }
  }
  bool Any() const { return !codes_.empty(); }
  bool Contains(const TSymbol& symbol) const {
    if (codes_.empty()) return false;
    const Key k = Fold(symbol);
    for (const Key& c : codes_)
      if (c == k) return true;
    return false;
  }

 private:
  using Key = std::pair<char16_t, char16_t>;
  static char16_t FoldChar(char16_t c) {
    if (c < 128) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    return QChar(c).toCaseFolded().unicode();
  }
  static Key Fold(const TSymbol& s) { return {FoldChar(s.First()), FoldChar(s.Second())}; }
  std::vector<Key> codes_;
};

// The allowance of a track at every day column of the planner, as
// TTrack::AllowanceAtDate gives it.
class TAllowanceTable {
 public:
  TAllowanceTable(const TTrack& track, const TPlanner& planner) : track_(track) {
    const int columns = planner.DayColumnCount();
    total_ = track.ApplyBy() == conTRACKBYTOTAL;
    if (total_ || columns <= 0) return;
    // The instalment dates up to the last day column, as the sum walks them.
    const TDateTime last = planner.DateForCol(columns - 1);
    std::vector<TDateTime> dates;
    TDateTime t = track.FirstAllowanceDate();
    while (t <= last) {
      dates.push_back(t);
      const TDateTime next = TTrack::NextInstalmentDate(track.ApplyBy(), t);
      if (!(next > t) || static_cast<int>(dates.size()) >= TTrack::conMaxInstalments) break;
      t = next;
    }
    // Instalments credited at each column.
    instalments_.resize(static_cast<std::size_t>(columns));
    std::size_t k = 0;
    for (int c = 0; c < columns; ++c) {
      const TDateTime d = planner.DateForCol(c);
      while (k < dates.size() && dates[k] <= d) ++k;
      instalments_[static_cast<std::size_t>(c)] = static_cast<int>(k);
    }
    sums_.reserve(dates.size() + 1);
  }

  // Prepares the figures of one resource (-1: the shared allowance).
  void ForResource(int resource) {
    if (total_) {
      sumTotal_ = track_.AllowanceAtDate(resource, 0);
      return;
    }
    float a = 0, b = 0;
    track_.AllowanceFigures(resource, &a, &b);
    if (haveFigures_ && a == lastA_ && b == lastB_) return;
    haveFigures_ = true;
    lastA_ = a;
    lastB_ = b;
    const float share = a / static_cast<float>(TTrack::InstalmentDivisor(track_.ApplyBy()));
    const int most = instalments_.empty() ? 0 : instalments_.back();
    sums_.assign(1, b);
    float sum = b;
    for (int i = 0; i < most; ++i) {
      sum += share;
      sums_.push_back(sum);
    }
  }

  float At(int column) const {
    if (total_) return sumTotal_;
    if (column < 0 || column >= static_cast<int>(instalments_.size())) return sums_.empty() ? 0 : sums_.front();
    return sums_[static_cast<std::size_t>(instalments_[static_cast<std::size_t>(column)])];
  }

 private:
  const TTrack& track_;
  bool total_ = false;
  float sumTotal_ = 0;
  std::vector<int> instalments_;
  std::vector<float> sums_;
  bool haveFigures_ = false;
  float lastA_ = 0, lastB_ = 0;
};

}  // namespace

void TPlanner::CalculateTrackCellStatus(TTrack& track) {
  const TTrackedCodes codes(track);
  if (!codes.Any()) return;
  const int columns = DayColumnCount();
  const int resources = ResourceCount();
  const int shifts = Shifts();
  TAllowanceTable table(track, *this);

  auto visit = [&](int r, int c, int& running) {
    TResource& res = *resources_[static_cast<std::size_t>(r)];
    for (int s = 0; s < shifts && s < res.ShiftCount(); ++s) {
      std::vector<TCell>& cells = res.GetShift(s).Cells;
      if (c >= static_cast<int>(cells.size())) continue;
      TCell& cell = cells[static_cast<std::size_t>(c)];
      if (!codes.Contains(cell.Symbol)) continue;
      cell.Status = track.StatusForCellWithAllowance(track.Entry(r), c, running, table.At(c));
      ++running;
    }
  };

  if (track.ApplyTo() == conTRACKTOALL) {
    // One shared count: day column outermost, then resource, then period.
    table.ForResource(-1);
    int running = 0;
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < resources; ++r) visit(r, c, running);
  } else {
    // A count per resource: resource outermost, then column, then period.
    for (int r = 0; r < resources; ++r) {
      table.ForResource(r);
      int running = 0;
      for (int c = 0; c < columns; ++c) visit(r, c, running);
    }
  }
}

namespace {

// The date the totals report at: the date of the report column; a column
// before the first is the day before it.
TDateTime ReportColumnDate(const TPlanner& planner, int column) {
  const int columns = planner.DayColumnCount();
  if (columns <= 0) return 0;
  if (column < 0) return planner.DateForCol(0) - 1;
  if (column >= columns) return planner.DateForCol(columns - 1);
  return planner.DateForCol(column);
}

float AvailableDays(int shifts, const TTrackTotals& t) {
  const float s = static_cast<float>(shifts);
  return (s * t.Allowance - static_cast<float>(t.Legal) - static_cast<float>(t.Illegal) -
          static_cast<float>(t.FutureLegal) - static_cast<float>(t.FutureIllegal)) /
         s;
}

// Counts the uses of one resource into totals; with stats, every legal use
// up to the report column is also added to the track's counters.
void CountResourceUses(TPlanner& planner, TTrack& track, const TTrackedCodes& codes, TResource& res, int r,
                              int reportColumn, bool stats, TTrackTotals& totals) {
  const int columns = planner.DayColumnCount();
  const int v = track.Category() < 0 ? -1 : res.GetCategoryValue(track.Category());
  for (int s = 0; s < planner.Shifts() && s < res.ShiftCount(); ++s) {
    const std::vector<TCell>& cells = res.GetShift(s).Cells;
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

void TPlanner::CalculateTrackTotals(TTrack& track, int reportColumn) {
  TTrackTotals overall;
  track.ClearUses();
  if (track.SymbolCount() <= 0) return;
  const TTrackedCodes codes(track);
  const TDateTime reportDate = ReportColumnDate(*this, reportColumn);
  const int shifts = Shifts() > 0 ? Shifts() : 1;
  for (int r = 0; r < ResourceCount(); ++r) {
    TTrackData e = track.GetResourceData(r);
    e.Totals = TTrackTotals();
    CountResourceUses(*this, track, codes, *resources_[static_cast<std::size_t>(r)], r, reportColumn, true,
                      e.Totals);
    e.Totals.Allowance = track.AllowanceAtDate(r, reportDate);
    e.Totals.Available = AvailableDays(shifts, e.Totals);
    if (r < track.ResourcesTotalCount()) track.SetResourceData(r, e);
    overall.Legal += e.Totals.Legal;
    overall.Illegal += e.Totals.Illegal;
    overall.FutureLegal += e.Totals.FutureLegal;
    overall.FutureIllegal += e.Totals.FutureIllegal;
    track.SetTrackTotals(overall);
  }
  if (track.ApplyTo() == conTRACKTOALL) {
    overall = track.TrackTotals();
    overall.Allowance = track.AllowanceAtDate(-1, reportDate);
    overall.Available = AvailableDays(shifts, overall);
    track.SetTrackTotals(overall);
  }
}

void TPlanner::CalculateTrackTotalsForResource(TTrack& track, int column, int resource) {
  if (!track.Entry(resource).IsTracked) return;
  if (resource < 0 || resource >= ResourceCount()) return;
  TTrackData e = track.GetResourceData(resource);
  e.Totals = TTrackTotals();
  if (track.SymbolCount() > 0) {
    const TTrackedCodes codes(track);
    CountResourceUses(*this, track, codes, *resources_[static_cast<std::size_t>(resource)], resource, column, false,
                      e.Totals);
    e.Totals.Allowance = track.AllowanceAtDate(resource, ReportColumnDate(*this, column));
    e.Totals.Available = AvailableDays(Shifts() > 0 ? Shifts() : 1, e.Totals);
  }
  track.SetResourceData(resource, e);
}

void TPlanner::SetUpTracks() {
  ClearTrackCellStatus();
  for (auto& track : tracks_)
    if (track) CalculateTrackCellStatus(*track);
}

void TPlanner::UpdateTrackedIcons() {
  if (!toolbar_) return;
  toolbar_->ClearTrackData();
  for (auto& track : tracks_) {
    if (!track) continue;
    for (int i = 0; i < track->SymbolCount(); ++i) toolbar_->AddTrackData(track->Symbol(i));
  }
}
