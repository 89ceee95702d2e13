// Recording the cells a command changes, and putting them back.
#include "ModCellJournal.h"

#include <algorithm>

#include "ModPlanner.h"
#include "ModReport.h"
#include "ModToolbar.h"
#include "ModTrack.h"

qint64 TCellJournal::MemoryBytes() const {
  qint64 n = static_cast<qint64>(entries_.capacity() * sizeof(TEntry));
  for (const TEntry& e : entries_)
    if (!e.Before.Note.isEmpty()) n += static_cast<qint64>(sizeof(QString)) + e.Before.Note.Text().capacity() * 2;
  return n;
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

void TPlanner::RecordCell(int row, int column, const TCell& cell) {
  if (cellJournal_.expired()) return;
  if (const std::shared_ptr<TCellJournal> journal = cellJournal_.lock()) journal->Record(row, column, cell);
}

bool TPlanner::RestoreCells(const TCellJournal& journal, TCellJournal* redo) {
  if (!(journal.Shape() == CellShape())) return false;
  const auto& entries = journal.Entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->Row < 0) {
      if (it->Column < 0 || it->Column >= static_cast<int>(columnSymbols_.size())) continue;
      TCell& cell = columnSymbols_[static_cast<std::size_t>(it->Column)];
      if (redo) redo->Record(it->Row, it->Column, cell);
      cell = it->Before;
      continue;
    }
    TResource* r = Resource(it->Row / std::max(shifts_, 1));
    if (!r) continue;
    TShift& shift = r->GetShift(it->Row % std::max(shifts_, 1));
    if (it->Column < 0 || it->Column >= static_cast<int>(shift.Cells.size())) continue;
    TCell& cell = shift.Cells[static_cast<std::size_t>(it->Column)];
    if (redo) redo->Record(it->Row, it->Column, cell);
    cell = it->Before;
  }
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
