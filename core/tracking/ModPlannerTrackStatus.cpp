// The planner's tracking status runs.
//
// Every icon track marks the cells of its icons, in list order,
// so that a cell whose icon several tracks follow keeps the status
// of the last one. The rules are those of TTrack::StatusForCell, with the
// running use count of each track taken in its own order: day
// column, resource, period for a shared allowance; resource, day column,
// period for individual ones.
//
// All tracks are run in one pass over the cells: each row of cells
// is read once, front to back, and each cell's code is looked up once for
// every track (from a table for ASCII codes; empty cells not at all). The
// allowance at a column comes from a table built once per run (and per
// resource) with the same single-precision sums as TTrack::AllowanceAtDate,
// instead of adding the instalments up per cell.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "ModPlanner.h"
#include "ModPlannerTrackStatus.h"
#include "ModResource.h"
#include "ModTrack.h"
#include "ModTrackInternal.h"

namespace {

using corvtrack::TTrackedCodes;

static_assert(sizeof(TSymbol) == 4 && std::is_trivially_copyable_v<TSymbol>, "a code is compared as one word");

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

// Which of the run's tracks follow a cell's code: for every code
// met, the indexes (ascending) of the tracks that track it. Codes
// are few; the last one looked up is kept, as runs of equal codes (mostly
// empty cells) are the rule.
class TCodeLookup {
 public:
  explicit TCodeLookup(const std::vector<TTrackedCodes>& codes) : codes_(codes) { lists_.emplace_back(); }

  // Index into Lists() of the tracks that track the code; 0 none.
  int Find(const TSymbol& symbol) {
    // Codes of two ASCII characters (nearly all) from a table.
    const char16_t a = symbol.First(), b = symbol.Second();
    if (a < 128 && b < 128) {
      std::int16_t& slot = ascii_[static_cast<std::size_t>(a) * 128 + b];
      if (slot < 0) slot = static_cast<std::int16_t>(Look(symbol));
      return slot;
    }
    return Look(symbol);
  }
  const std::vector<int>& List(int index) const { return lists_[static_cast<std::size_t>(index)]; }

 private:
  int Look(const TSymbol& symbol) {
    const std::uint32_t key = TTrackedCodes::KeyOf(symbol);
    if (haveLast_ && key == lastKey_) return lastList_;
    int list = -1;
    for (const auto& [k, l] : known_)
      if (k == key) {
        list = l;
        break;
      }
    if (list < 0) {
      std::vector<int> which;
      for (int i = 0; i < static_cast<int>(codes_.size()); ++i)
        if (codes_[static_cast<std::size_t>(i)].Contains(symbol)) which.push_back(i);
      list = 0;
      if (!which.empty()) {
        list = static_cast<int>(lists_.size());
        lists_.push_back(std::move(which));
      }
      known_.emplace_back(key, list);
    }
    haveLast_ = true;
    lastKey_ = key;
    lastList_ = list;
    return list;
  }

  const std::vector<TTrackedCodes>& codes_;
  // At most one list per distinct ASCII code: 128 x 128 fit in 16 bits.
  std::vector<std::int16_t> ascii_ = std::vector<std::int16_t>(128 * 128, -1);
  std::vector<std::vector<int>> lists_;
  std::vector<std::pair<std::uint32_t, int>> known_;
  bool haveLast_ = false;
  std::uint32_t lastKey_ = 0;
  int lastList_ = 0;
};

// One tracked cell of a resource: its place in the resource's order (day
// column x Shifts + period), its day column (kept, not divided out per
// cell), the tracks that track it, the cell.
struct THit {
  int Order;
  int Column;
  int List;
  TCell* Cell;
};

// One use under a shared allowance, kept until the counts of every column
// are known.
struct TSharedUse {
  TCell* Cell;
  int Resource;
  int Column;
  bool Writes;  // the track is the last one that tracks the cell
};

// Work space of the status runs, kept from run to run: a run after every
// edit must not allocate (and fault in) megabytes afresh. Each thread has
// its own.
struct TRunScratch {
  std::vector<THit> Hits, Merged;
  std::vector<std::vector<TSharedUse>> SharedUses;
  std::vector<std::vector<int>> UsesBefore;
};

TRunScratch& Scratch() {
  thread_local TRunScratch scratch;
  return scratch;
}

}  // namespace

// What every lane of a run reads and none changes.
struct TTrackStatusRun::TImpl {
  TImpl(TPlanner& p, std::vector<TTrack*> t, bool clear)
      : planner(p),
        tracks(std::move(t)),
        clearOthers(clear),
        columns(p.DayColumnCount()),
        shifts(p.Shifts() > 0 ? p.Shifts() : 0) {
    codes.reserve(tracks.size());
    tables.reserve(tracks.size());
    for (TTrack* track : tracks) {
      codes.emplace_back(*track);
      tables.emplace_back(*track, planner);
      rules.push_back({track->IsStatistics(), track->ApplyBy(), track->Allowance(), track->StartDateCol(),
                       track->EndDateCol(), track->StatusShifts()});
    }
    shared.resize(tracks.size());
    for (std::size_t k = 0; k < tracks.size(); ++k) {
      shared[k] = tracks[k]->ApplyTo() == conTRACKTOALL;
      if (shared[k]) tables[k].ForResource(-1);
    }
  }

  // What a track's rule asks of the track, read once per run.
  struct TRule {
    bool Statistics;
    EnumTrackApplyBy ApplyBy;
    float Allowance;
    int StartCol, EndCol, Shifts;
  };

  TPlanner& planner;
  const std::vector<TTrack*> tracks;
  const bool clearOthers;
  const int columns, shifts;
  std::vector<TTrackedCodes> codes;
  std::vector<TAllowanceTable> tables;  // each lane works on its own copies
  std::vector<bool> shared;
  std::vector<TRule> rules;
  std::vector<std::unique_ptr<TLane>> lanes;
};

// One thread's share of a run: its own look-up, allowance tables, running
// counts and shared-allowance uses.
class TTrackStatusRun::TLane {
 public:
  TLane(const TImpl& run, bool ownThread)
      : run_(run), tables_(run.tables), lookup_(run.codes), ownThread_(ownThread) {
    const std::size_t count = run.tracks.size();
    running_.resize(count);
    entries_.resize(count);
    // The run's own thread lends its kept work space; other lanes have theirs.
    if (ownThread_) {
      sharedUses_.swap(Scratch().SharedUses);
      usesBefore_.swap(Scratch().UsesBefore);
    }
    if (sharedUses_.size() < count) sharedUses_.resize(count);
    if (usesBefore_.size() < count) usesBefore_.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      sharedUses_[k].clear();
      if (run.shared[k]) usesBefore_[k].assign(static_cast<std::size_t>(run.columns) + 1, 0);
    }
  }
  ~TLane() {
    if (ownThread_) {
      sharedUses_.swap(Scratch().SharedUses);
      usesBefore_.swap(Scratch().UsesBefore);
    }
  }
  TLane(const TLane&) = delete;
  TLane& operator=(const TLane&) = delete;

  void Resource(int r) {
    TResource* found = run_.planner.Resource(r);
    if (!found) return;
    TResource& res = *found;
    const int shifts = run_.shifts, columns = run_.columns;
    const bool clearOthers = run_.clearOthers;
    std::vector<THit>& hits = Scratch().Hits;
    std::vector<THit>& merged = Scratch().Merged;
    // The resource's tracked cells, each row read front to back.
    hits.clear();
    for (int s = 0; s < shifts && s < res.ShiftCount(); ++s) {
      const auto rowStart = static_cast<std::ptrdiff_t>(hits.size());
      TCellRow& row = res.GetShift(s).Cells;
      const int n = std::min(columns, static_cast<int>(row.size()));
      TCell* cells = row.data();
      // Empty cells (most of them) are never tracked: no look-up, and the
      // code's two characters compared with two blanks at once.
      const TSymbol blank;
      std::uint32_t blankBits = 0;
      std::memcpy(&blankBits, &blank, sizeof blankBits);
      for (int c = 0; c < n; ++c) {
        TCell& cell = cells[c];
        std::uint32_t bits = 0;
        std::memcpy(&bits, &cell.Symbol, sizeof bits);
        const int list = bits == blankBits ? 0 : lookup_.Find(cell.Symbol);
        if (list == 0) {
          if (clearOthers && cell.Status != TTrack::conStatusNone) cell.Status = TTrack::conStatusNone;
          continue;
        }
        hits.push_back({c * shifts + s, c, list, &cell});
      }
      if (clearOthers)
        for (int c = n; c < static_cast<int>(row.size()); ++c) cells[c].Status = TTrack::conStatusNone;
      // Each period's hits come in column order: merged with the earlier
      // periods' they stand in column, then period order.
      if (rowStart > 0 && rowStart < static_cast<std::ptrdiff_t>(hits.size())) {
        merged.clear();
        std::merge(hits.begin(), hits.begin() + rowStart, hits.begin() + rowStart, hits.end(),
                   std::back_inserter(merged), [](const THit& a, const THit& b) { return a.Order < b.Order; });
        hits.swap(merged);
      }
    }
    // Cells outside the planner's periods are never tracked.
    if (clearOthers)
      for (int s = shifts; s < res.ShiftCount(); ++s)
        for (TCell& cell : res.GetShift(s).Cells) cell.Status = TTrack::conStatusNone;
    if (hits.empty()) return;

    const std::size_t count = run_.tracks.size();
    for (std::size_t k = 0; k < count; ++k) {
      running_[k] = 0;
      if (run_.shared[k]) continue;
      tables_[k].ForResource(r);
      entries_[k] = &run_.tracks[k]->Entry(r);
    }
    for (const THit& h : hits) {
      const int c = h.Column;
      const std::vector<int>& which = lookup_.List(h.List);
      const int last = which.back();
      for (const int i : which) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (run_.shared[k]) {
          sharedUses_[k].push_back({h.Cell, r, c, i == last});
          ++usesBefore_[k][static_cast<std::size_t>(c) + 1];
          continue;
        }
        if (i == last) h.Cell->Status = Status(k, *entries_[k], c, running_[k]);
        ++running_[k];
      }
    }
  }

  // A cell's status by track k's rule: TTrack::StatusForCell with the
  // allowance from the track's table.
  std::uint8_t Status(std::size_t k, const TTrackData& entry, int column, int usesBefore) const {
    const TImpl::TRule& rule = run_.rules[k];
    return corvtrack::CellStatus(entry, rule.Statistics, rule.ApplyBy, rule.Allowance, rule.StartCol, rule.EndCol,
                                 column, usesBefore, rule.Shifts, [&] { return tables_[k].At(column); });
  }

  std::vector<TSharedUse>& SharedUses(std::size_t k) { return sharedUses_[k]; }
  std::vector<int>& UsesBefore(std::size_t k) { return usesBefore_[k]; }

 private:
  const TImpl& run_;
  std::vector<TAllowanceTable> tables_;
  TCodeLookup lookup_;
  std::vector<int> running_;
  std::vector<const TTrackData*> entries_;  // of the resource being run
  std::vector<std::vector<TSharedUse>> sharedUses_;
  std::vector<std::vector<int>> usesBefore_;
  const bool ownThread_;
};

TTrackStatusRun::TTrackStatusRun(TPlanner& planner, std::vector<TTrack*> tracks, bool clearOthers)
    : impl_(std::make_unique<TImpl>(planner, std::move(tracks), clearOthers)) {
  impl_->lanes.push_back(std::make_unique<TLane>(*impl_, true));
}

TTrackStatusRun::~TTrackStatusRun() = default;

void TTrackStatusRun::SetLaneCount(int count) {
  if (static_cast<int>(impl_->lanes.size()) < count) impl_->lanes.resize(static_cast<std::size_t>(count));
}

void TTrackStatusRun::Resource(int r, int lane) {
  // A lane is made by the thread that first uses it.
  std::unique_ptr<TLane>& l = impl_->lanes[static_cast<std::size_t>(lane)];
  if (!l) l = std::make_unique<TLane>(*impl_, false);
  l->Resource(r);
}

// Shared allowances: the count at a use is every use of the earlier columns
// plus the earlier uses of its own column. The uses were gathered resource
// by resource, lane after lane, so within a column they stand in resource
// and period order.
void TTrackStatusRun::Finish() {
  TImpl& run = *impl_;
  for (std::size_t k = 0; k < run.tracks.size(); ++k) {
    if (!run.shared[k]) continue;
    std::vector<int>& before = run.lanes.front()->UsesBefore(k);
    for (std::size_t l = 1; l < run.lanes.size(); ++l) {
      if (!run.lanes[l]) continue;
      const std::vector<int>& more = run.lanes[l]->UsesBefore(k);
      for (std::size_t c = 0; c < before.size(); ++c) before[c] += more[c];
    }
    for (int c = 0; c < run.columns; ++c) before[static_cast<std::size_t>(c) + 1] += before[static_cast<std::size_t>(c)];
    TTrack& t = *run.tracks[k];
    for (const auto& lane : run.lanes) {
      if (!lane) continue;
      std::vector<TSharedUse>& uses = lane->SharedUses(k);
      for (const TSharedUse& u : uses) {
        const int count = before[static_cast<std::size_t>(u.Column)]++;
        if (u.Writes) u.Cell->Status = run.lanes.front()->Status(k, t.Entry(u.Resource), u.Column, count);
      }
      uses.clear();
    }
  }
}

namespace {

void RunTrackStatus(TPlanner& planner, std::vector<TTrack*> tracks, bool clearOthers) {
  TTrackStatusRun run(planner, std::move(tracks), clearOthers);
  for (int r = 0; r < planner.ResourceCount(); ++r) run.Resource(r);
  run.Finish();
}

}  // namespace

void TPlanner::CalculateTrackCellStatus(TTrack& track) { RunTrackStatus(*this, {&track}, false); }

void TPlanner::SetUpTracksOfResources(const std::vector<int>& resources) {
  // A track whose allowance every resource shares counts the uses of the
  // whole planner: everything is run again.
  for (auto& t : tracks_)
    if (t && t->ApplyTo() == conTRACKTOALL) {
      SetUpTracks();
      return;
    }
  std::vector<TTrack*> tracks;
  for (auto& t : tracks_)
    if (t) tracks.push_back(t.get());
  TTrackStatusRun run(*this, std::move(tracks), true);
  for (int r : resources)
    if (r >= 0 && r < ResourceCount()) run.Resource(r);
  run.Finish();
}

void TPlanner::SetUpTracks() {
  std::vector<TTrack*> tracks;
  for (auto& t : tracks_)
    if (t) tracks.push_back(t.get());
  RunTrackStatus(*this, std::move(tracks), true);
}
