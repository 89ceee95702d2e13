// Recording the cells a command changes, and putting them back.
#include "ModCellJournal.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <new>
#include <span>

#include "ModPlanner.h"
#include "PageSort.h"
#include "ModReport.h"
#include "ModToolbar.h"
#include "ModTrack.h"

namespace {

// The most entries a journal may hold, for tests; -1 for no limit.
qint64 g_entryLimit = -1;

// Entries ordered by the cell they record.
bool CellBefore(const TCellJournal::TEntry& a, const TCellJournal::TEntry& b) {
  return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
}

bool SameCell(const TCellJournal::TEntry& a, const TCellJournal::TEntry& b) {
  return a.Row == b.Row && a.Column == b.Column;
}

// The row of an entry that settling drops.
constexpr std::int32_t conDroppedRow = std::numeric_limits<std::int32_t>::min();

// Whether the cell an entry records holds now what the entry does (or is no
// longer there), the planner's cells found a row at a time: entries come in
// the order of the cells.
class TUnchangedTest {
 public:
  explicit TUnchangedTest(const TPlanner& planner) : planner_(planner) {}
  bool operator()(const TCellJournal::TEntry& e) {
    const TCell* now = nullptr;
    if (e.Row < 0) {
      now = &planner_.ColumnSymbol(e.Column);
    } else {
      if (e.Row != row_) {
        row_ = e.Row;
        cells_ = planner_.RowCells(row_);
      }
      if (e.Column >= 0 && e.Column < static_cast<int>(cells_.size())) now = &cells_[static_cast<std::size_t>(e.Column)];
    }
    return !now || (now->Symbol == e.Before.Symbol && now->Note.Text() == e.Before.Note.Text());
  }

 private:
  const TPlanner& planner_;
  int row_ = -1;
  std::span<const TCell> cells_;
};

}  // namespace

void TCellJournal::SetEntryLimitForTests(qint64 entries) { g_entryLimit = entries; }

void TCellJournal::Reserve(std::size_t n) {
  if (g_entryLimit >= 0 && static_cast<qint64>(n) > g_entryLimit) throw std::bad_alloc();
  entries_.reserve(n);
}

std::size_t TCellJournal::ShapeCells() const {
  const auto n = [](int v) { return static_cast<std::size_t>(std::max(v, 0)); };
  return n(shape_.Resources) * std::max<std::size_t>(n(shape_.Shifts), 1) * n(shape_.Columns) + n(shape_.Columns);
}

void TCellJournal::SetFillLimit(qint64 bytes) {
  fillLimit_ = bytes < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(bytes) / sizeof(TEntry);
}

void TCellJournal::MakeRoom() {
  if (entries_.size() < entries_.capacity() && entries_.size() < fillLimit_) return;
  if (entries_.size() >= fillLimit_) throw std::bad_alloc();
  // The journal grows as a vector does, within the tests' limit; once it
  // outgrows the heap it takes room for every cell of the planner at once
  // (room it does not fill costs nothing), so that a whole-grid command's
  // journal is never copied.
  std::size_t room = std::max<std::size_t>(16, entries_.capacity() * 2);
  if (room * sizeof(TEntry) >= Allocator::kMapBytes) room = std::max(room, ShapeCells());
  if (g_entryLimit >= 0) room = std::min(room, static_cast<std::size_t>(g_entryLimit));
  if (room <= entries_.size()) throw std::bad_alloc();
  entries_.reserve(room);
}

void TCellJournal::DropUnchanged(const TPlanner& planner) {
  // Only what was recorded since the last settle is looked at: the entries
  // before it are settled, and a cell written since is recorded again after
  // them.
  const std::size_t settled = std::min(settled_, entries_.size());
  if (settled == entries_.size()) return;
  const auto recent = entries_.begin() + static_cast<std::ptrdiff_t>(settled);
  // One entry per cell: sorted by cell (the order of a cell's own entries
  // kept), the first of each cell is what it held before the command.
  const auto unordered =
      std::adjacent_find(recent, entries_.end(), [](const TEntry& a, const TEntry& b) { return !CellBefore(a, b); });
  if (unordered != entries_.end()) {
    // The sort's working room comes from the system and goes back to it:
    // a whole-grid record sorted through the heap left a block its size
    // in the process.
    Allocator::StableSortOnPages(recent, entries_.end(), CellBefore);
    entries_.erase(std::unique(recent, entries_.end(), SameCell), entries_.end());
  }
  TUnchangedTest unchanged(planner);
  if (settled == 0) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), std::ref(unchanged)), entries_.end());
  } else {
    // A cell settled before keeps its older entry while it still differs
    // from it; a cell first recorded since is kept while it differs from its
    // entry. Both parts stay in order, and are merged.
    const auto settledEnd = entries_.begin() + static_cast<std::ptrdiff_t>(settled);
    std::vector<std::size_t> unchangedSettled;
    unchangedSettled.reserve(static_cast<std::size_t>(entries_.end() - settledEnd));
    for (auto it = settledEnd; it != entries_.end(); ++it) {
      const auto older = std::lower_bound(entries_.begin(), settledEnd, *it, CellBefore);
      if (older != settledEnd && SameCell(*older, *it)) {
        if (unchanged(*older)) unchangedSettled.push_back(static_cast<std::size_t>(older - entries_.begin()));
        it->Row = conDroppedRow;
      } else if (unchanged(*it)) {
        it->Row = conDroppedRow;
      }
    }
    for (std::size_t i : unchangedSettled) entries_[i].Row = conDroppedRow;
    const auto dropped = [](const TEntry& e) { return e.Row == conDroppedRow; };
    const auto keptSettled = std::remove_if(entries_.begin(), settledEnd, dropped);
    const auto keptRecent = std::remove_if(settledEnd, entries_.end(), dropped);
    entries_.erase(std::move(settledEnd, keptRecent, keptSettled), entries_.end());
    std::inplace_merge(entries_.begin(), keptSettled, entries_.end(), CellBefore);
  }
  // Room from the system is cut in place to the pages the entries fill;
  // heap room is made exact.
  entries_.shrink_to_fit();
  noteBytes_ = 0;
  for (const TEntry& e : entries_) noteBytes_ += NoteBytes(e.Before);
  settled_ = entries_.size();
}

bool TCellJournal::IsOnePerCell() const {
  if (settled_ >= entries_.size()) return true;
  return std::adjacent_find(entries_.begin(), entries_.end(),
                            [](const TEntry& a, const TEntry& b) { return !CellBefore(a, b); }) == entries_.end();
}

qint64 TCellJournal::MemoryBytes() const {
  const std::size_t room = entries_.IsMapped()
                               ? std::min(Allocator::MappedBytes(entries_.size() * sizeof(TEntry)), entries_.RoomBytes())
                               : entries_.RoomBytes();
  return static_cast<qint64>(room) + noteBytes_;
}

std::vector<int> TCellJournal::Resources(int shifts) const {
  shifts = std::max(shifts, 1);
  std::vector<char> seen(static_cast<std::size_t>(std::max(shape_.Resources, 0)), 0);
  for (const TEntry& e : entries_) {
    if (e.Row < 0) {
      std::fill(seen.begin(), seen.end(), 1);
      break;
    }
    const std::size_t r = static_cast<std::size_t>(e.Row / shifts);
    if (r < seen.size()) seen[r] = 1;
  }
  std::vector<int> out;
  for (std::size_t r = 0; r < seen.size(); ++r)
    if (seen[r]) out.push_back(static_cast<int>(r));
  return out;
}

TCellJournal::TShape TPlanner::CellShape() const {
  return {ResourceCount(), shifts_, DayColumnCount(), activeStartDate_, activeEndDate_};
}

void TPlanner::SetCellJournal(const std::shared_ptr<TCellJournal>& journal) { cellJournal_ = journal; }

bool TPlanner::RecordsInto(const TCellJournal* journal) const {
  return journal && !cellJournal_.expired() && cellJournal_.lock().get() == journal;
}

void TPlanner::RecordCell(int row, int column, const TCell& cell) {
  if (cellJournal_.expired()) return;
  if (const std::shared_ptr<TCellJournal> journal = cellJournal_.lock()) journal->Record(row, column, cell);
}

TCell* TPlanner::JournalCell(int row, int column) {
  if (row < 0) {
    if (column < 0 || column >= static_cast<int>(columnSymbols_.size())) return nullptr;
    return &columnSymbols_[static_cast<std::size_t>(column)];
  }
  TResource* r = Resource(row / std::max(shifts_, 1));
  if (!r) return nullptr;
  TShift& shift = r->GetShift(row % std::max(shifts_, 1));
  if (column < 0 || column >= static_cast<int>(shift.Cells.size())) return nullptr;
  return &shift.Cells[static_cast<std::size_t>(column)];
}

bool TPlanner::RestoreCells(TCellJournal& journal, TCellJournal* redo) {
  if (!(journal.Shape() == CellShape())) return false;
  auto& entries = journal.Entries();
  // Contents are moved, never copied: putting cells back needs no memory
  // beyond the room the redo record was given.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    TCell* cell = JournalCell(it->Row, it->Column);
    if (!cell) continue;
    if (redo) redo->Record(it->Row, it->Column, std::move(*cell));
    *cell = std::move(it->Before);
  }
  return true;
}

bool TPlanner::SwapCells(TCellJournal& journal) {
  if (!(journal.Shape() == CellShape()) || !journal.IsOnePerCell()) return false;
  qint64 noteBytes = 0;
  // The entries come in the order of the cells: each row is found once.
  int row = -1;
  std::span<TCell> cells;
  for (TCellJournal::TEntry& e : journal.Entries()) {
    TCell* cell = nullptr;
    if (e.Row < 0) {
      cell = JournalCell(e.Row, e.Column);
    } else {
      if (e.Row != row) {
        row = e.Row;
        TResource* r = Resource(row / std::max(shifts_, 1));
        cells = r ? std::span<TCell>(r->GetShift(row % std::max(shifts_, 1)).Cells) : std::span<TCell>();
      }
      if (e.Column >= 0 && e.Column < static_cast<int>(cells.size())) cell = &cells[static_cast<std::size_t>(e.Column)];
    }
    if (cell) std::swap(*cell, e.Before);
    noteBytes += TCellJournal::NoteBytes(e.Before);
  }
  journal.noteBytes_ = noteBytes;
  return true;
}

std::unique_ptr<TPlanner> TPlanner::TakeContent() {
  std::unique_ptr<TPlanner> taken(new TPlanner(std::move(*this)));
  taken->RehomeParts();
  toolbar_ = std::make_unique<TKVToolbar>();
  cellJournal_.reset();
  return taken;
}

void TPlanner::TakeContentFrom(TPlanner& other) {
  if (&other == this) return;
  *this = std::move(other);
  RehomeParts();
  other.toolbar_ = std::make_unique<TKVToolbar>();
}

void TPlanner::RehomeParts() {
  for (auto& report : reports_)
    if (report) report->SetPlanner(this);
  for (auto& track : tracks_)
    if (track) track->SetPlanner(this);
}
