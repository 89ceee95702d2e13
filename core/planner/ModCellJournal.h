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
//
// A large journal (a command over much of the grid) takes its room straight
// from the system, once, for every cell of the planner, so that a whole-grid
// command's journal is never copied as it grows; the pages it never writes
// cost nothing. Once its command is over (DropUnchanged) the room is cut in
// place to the pages its entries fill, so that a kept level holds memory
// and address space in proportion to what its command changed, and the
// memory of a level that is dropped or undone leaves the process instead of
// staying in the heap unused.
#include <QtGlobal>
#include <cstdint>
#include <utility>
#include <vector>

#include "PageVector.h"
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

  using TEntries = Allocator::PageVector<TEntry>;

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
  // The entries may fill at most this many bytes: one more throws
  // std::bad_alloc as memory running out does (-1: no limit). Memory that
  // is counted only when first written cannot fail where the system meets
  // its limit, so the limit is set from the room the process has.
  void SetFillLimit(qint64 bytes);
  const TEntries& Entries() const { return entries_; }
  TEntries& Entries() { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  // Every cell is recorded once, in the order of the cells (as a journal is
  // once its command is over and DropUnchanged has run: known then without
  // looking at the entries).
  bool IsOnePerCell() const;
  // Keeps one entry per cell, the oldest (what the cell held before the
  // command), and only where planner's cell now holds another code or note;
  // the room past the entries kept is given back, memory and address space.
  // Only the entries recorded since the last call are looked at: one with
  // nothing recorded since costs nothing.
  void DropUnchanged(const TPlanner& planner);
  // The resources whose cells were recorded (master indexes, in order, each
  // once), for a planner of shifts periods a day; every resource when a
  // whole-column code was.
  std::vector<int> Resources(int shifts) const;
  // Bytes the journal holds: its entries' room (for room taken from the
  // system, the pages its entries fill), and its notes.
  qint64 MemoryBytes() const;
  // Bytes of address space (or heap) its entries' room takes, filled or not.
  qint64 RoomBytes() const { return static_cast<qint64>(entries_.RoomBytes()); }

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
  // The planner exchanges the entries' contents with its cells.
  friend class TPlanner;
  // Entries the planner's shape can record once each.
  std::size_t ShapeCells() const;
  TShape shape_;
  TEntries entries_;
  // Entries the fill limit allows.
  std::size_t fillLimit_ = static_cast<std::size_t>(-1);
  qint64 noteBytes_ = 0;
  // The first settled_ entries are settled: one per cell, in the order of
  // the cells, each of a cell that had changed when DropUnchanged ran.
  std::size_t settled_ = 0;
};
