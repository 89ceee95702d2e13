// Creation, the run-time state list and access to resources and cells.
#include "ModPlanner.h"

#include <QCoreApplication>
#include <atomic>

#include "ModToolbar.h"
#include "Parallel.h"
#include "RowPool.h"

namespace {

// The row pool keeps the chunks a freed planner's rows emptied for the next
// rows, so that a planner built within the same command (the one File
// settings builds, an undo copy read back) finds its pages filled. Once the
// command that dropped a planner is over, whichever it was (a replaced
// planner, File settings confirmed unchanged, a report's copy, the scratch
// copy of a tracked icon), those chunks go back to the system: one release,
// queued to the event loop however many planners the command dropped.
// Without an event loop there is no command to wait for.
std::atomic<bool> releaseQueued{false};

void ReleaseRowChunksWhenCommandEnds() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    Allocator::ReleaseFreeRowChunks();
    return;
  }
  if (releaseQueued.exchange(true)) return;
  QMetaObject::invokeMethod(
      app,
      [] {
        releaseQueued = false;
        Allocator::ReleaseFreeRowChunks();
      },
      Qt::QueuedConnection);
}

}  // namespace

TPlanner::TPlanner() : toolbar_(std::make_unique<TKVToolbar>()) {}

TPlanner::~TPlanner() {
  // A large planner's cells are freed side by side, in the chunks a read
  // made them in.
  Parallel::For(static_cast<int>(resources_.size()), conCellChunk, [this](int begin, int end) {
    for (int i = begin; i < end; ++i) resources_[static_cast<std::size_t>(i)].reset();
  });
  if (!resources_.empty()) ReleaseRowChunksWhenCommandEnds();
}

TPlannerDataList TPlanner::DataList() const {
  TPlannerDataList l;
  l.VersionOutput = versionOutput_;
  l.VersionInput = versionInput_;
  l.Updateable = updateable_;
  l.ViewSelection = viewSelection_;
  l.DefaultViewIndex = defaultViewIndex_;
  l.CurrentViewIndex = currentViewIndex_;
  l.ErrorPersonalViews = errorPersonalViews_;
  l.HasChanged = hasChanged_;
  l.IsLoaded = isLoaded_;
  l.TimeLastRead = timeLastRead_;
  l.UserKey = userKey_;
  l.SelectedResourceInView = selectedResourceInView_;
  l.ErrorFileRead = errorFileRead_;
  l.ErrorFileSave = errorFileSave_;
  l.ErrorMemorisedReports = errorMemorisedReports_;
  l.IsUndo = isUndo_;
  l.UndoType = undoType_;
  return l;
}

void TPlanner::SetDataList(const TPlannerDataList& l) {
  versionOutput_ = l.VersionOutput;
  versionInput_ = l.VersionInput;
  updateable_ = l.Updateable;
  viewSelection_ = l.ViewSelection;
  defaultViewIndex_ = l.DefaultViewIndex;
  currentViewIndex_ = l.CurrentViewIndex;
  errorPersonalViews_ = l.ErrorPersonalViews;
  hasChanged_ = l.HasChanged;
  isLoaded_ = l.IsLoaded;
  timeLastRead_ = l.TimeLastRead;
  userKey_ = l.UserKey;
  selectedResourceInView_ = l.SelectedResourceInView;
  errorFileRead_ = l.ErrorFileRead;
  errorFileSave_ = l.ErrorFileSave;
  errorMemorisedReports_ = l.ErrorMemorisedReports;
  isUndo_ = l.IsUndo;
  undoType_ = l.UndoType;
}

TResource* TPlanner::Resource(int index) {
  if (index < 0 || index >= ResourceCount()) return nullptr;
  return resources_[index].get();
}

const TResource* TPlanner::Resource(int index) const {
  if (index < 0 || index >= ResourceCount()) return nullptr;
  return resources_[index].get();
}

std::span<const TCell> TPlanner::RowCells(int row) const {
  if (shifts_ < 1 || row < 0) return {};
  const TResource* r = Resource(row / shifts_);
  if (!r) return {};
  return r->GetShift(row % shifts_).Cells;
}

const TCell* TPlanner::Cell(int row, int column) const {
  const std::span<const TCell> cells = RowCells(row);
  if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
  return &cells[static_cast<std::size_t>(column)];
}

TCell* TPlanner::Cell(int row, int column) {
  auto* cell = const_cast<TCell*>(std::as_const(*this).Cell(row, column));
  if (cell) RecordCell(row, column, *cell);
  return cell;
}

int TPlanner::GridRowOfViewRow(int viewRow) const {
  if (shifts_ < 1 || viewRow < 0) return -1;
  const int master = MasterIndex(viewRow / shifts_);
  return master < 0 ? -1 : master * shifts_ + viewRow % shifts_;
}

const TCell* TPlanner::ViewCell(int viewRow, int column) const {
  const int row = GridRowOfViewRow(viewRow);
  return row < 0 ? nullptr : Cell(row, column);
}

TCell* TPlanner::ViewCell(int viewRow, int column) {
  const int row = GridRowOfViewRow(viewRow);
  return row < 0 ? nullptr : Cell(row, column);
}

TPlanner::TViewRow TPlanner::WritableViewRow(int viewRow) {
  TViewRow out;
  out.row_ = GridRowOfViewRow(viewRow);
  TResource* r = out.row_ < 0 ? nullptr : Resource(out.row_ / shifts_);
  if (!r) return out;
  out.cells_ = r->GetShift(out.row_ % shifts_).Cells;
  out.journal_ = cellJournal_.lock();
  return out;
}

int TPlanner::MasterIndex(int viewRow) const {
  if (viewRow < 0 || viewRow >= static_cast<int>(viewRows_.size())) return -1;
  return viewRows_[viewRow];
}
