#pragma once
// The previous contents of the cells an editing command changes. An undo
// level of a command that changes only cells keeps this journal instead of a
// whole copy of the planner, so that the command and its undo cost what they
// change, not the planner's size.
//
// While a planner holds a journal, every cell it hands out for writing
// (TPlanner::Cell and ViewCell, the whole-column changes) is recorded with
// its contents first; a cell handed out twice is recorded twice, and the
// cells are put back newest first, so the oldest contents win. The commands
// take a cell for writing only when they change it, and a finished command's
// journal keeps only the cells whose contents it changed (DropUnchanged).
//
// A journal that cannot get the memory for one more cell throws
// std::bad_alloc before that cell is written, so that what it holds always
// puts back everything the command changed.
#include <QtGlobal>
#include <cstdint>
#include <utility>
#include <vector>

#include "ModGlobal.h"

class TPlanner;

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
  // Records a cell about to be written. Throws std::bad_alloc when the
  // journal cannot grow; the cell is then as it was, and must stay so.
  void Record(int row, int column, const TCell& before) {
    MakeRoom();
    entries_.push_back({row, column, before});
    noteBytes_ += NoteBytes(entries_.back().Before);
  }
  void Record(int row, int column, TCell&& before) {
    MakeRoom();
    entries_.push_back({row, column, std::move(before)});
    noteBytes_ += NoteBytes(entries_.back().Before);
  }
  // Room for n entries in all, taken now (std::bad_alloc when it cannot be).
  void Reserve(std::size_t n);
  const std::vector<TEntry>& Entries() const { return entries_; }
  std::vector<TEntry>& Entries() { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  // Keeps one entry per cell, the oldest (what the cell held before the
  // command), and only where planner's cell now holds another code or note;
  // the memory of the dropped entries is given back.
  void DropUnchanged(const TPlanner& planner);
  // The resources whose cells were recorded (master indexes, in order, each
  // once), for a planner of shifts periods a day; every resource when a
  // whole-column code was.
  std::vector<int> Resources(int shifts) const;
  // Bytes the journal holds (kept as it grows, so asking costs nothing).
  qint64 MemoryBytes() const;

  // For tests: no journal can hold more than this many entries, as though
  // memory ran out there (-1: no limit).
  static void SetEntryLimitForTests(qint64 entries);

 private:
  // Room for one more entry (std::bad_alloc when there is none).
  void MakeRoom();
  // Bytes a recorded note holds beside its entry.
  static qint64 NoteBytes(const TCell& cell) {
    return cell.Note.isEmpty() ? 0 : static_cast<qint64>(sizeof(QString)) + cell.Note.Text().capacity() * 2;
  }
  TShape shape_;
  std::vector<TEntry> entries_;
  qint64 noteBytes_ = 0;
};
