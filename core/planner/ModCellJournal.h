#pragma once
// The previous contents of the cells an editing command changes. An undo
// level of a command that changes only cells keeps this journal instead of a
// whole copy of the planner, so that the command and its undo cost what they
// change, not the planner's size.
//
// While a planner holds a journal, every cell it hands out for writing
// (TPlanner::Cell and ViewCell, the whole-column changes) is recorded with
// its contents first; a cell handed out twice is recorded twice, and the
// cells are put back newest first, so the oldest contents win.
#include <QtGlobal>
#include <cstdint>
#include <vector>

#include "ModGlobal.h"

class TCellJournal {
 public:
  // The planner's shape that the recorded cells are addressed in. A journal
  // is put back only into a planner of the same shape.
  struct TShape {
    int Resources = 0;
    int Shifts = 0;
    int Columns = 0;
    TDateTime ActiveStart = 0;
    TDateTime ActiveEnd = 0;
    bool operator==(const TShape&) const = default;
  };
  // One recorded cell: Row -1 is the whole-column code of Column.
  struct TEntry {
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    TCell Before;
  };

  explicit TCellJournal(const TShape& shape) : shape_(shape) {}

  const TShape& Shape() const { return shape_; }
  void Record(int row, int column, const TCell& before) { entries_.push_back({row, column, before}); }
  const std::vector<TEntry>& Entries() const { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  // The resources whose cells were recorded (master indexes, in order, each
  // once), for a planner of shifts periods a day; every resource when a
  // whole-column code was.
  std::vector<int> Resources(int shifts) const;
  // Bytes the journal holds.
  qint64 MemoryBytes() const;

 private:
  TShape shape_;
  std::vector<TEntry> entries_;
};
