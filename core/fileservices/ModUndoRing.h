#pragma once
// Whole-planner copies: the deep copy through the program's temporary file,
// and the ring of undo copies the main window keeps.
//
// A copy is the planner's file written to the temporary file and read back,
// plus what the file does not hold (the run-time state list, personal views,
// column widths, the memorised reports' view names and flags) and the icon
// set as held in memory. The ring keeps each copy as its file's bytes,
// compressed, and reads it back only when it is undone: a copy then costs
// one save and a small fraction of the planner's memory.
//
// A command that changes only cells takes a cell level instead: the
// run-time state a copy would carry, and a journal of the cells the command
// changes (ModCellJournal.h). Undoing it moves the current planner's content
// into a new planner object and puts the recorded cells back, so that the
// command and its undo cost what they change.
//
// The levels together hold at most a memory budget: when a command is over,
// the oldest levels are dropped until the rest fit (the newest level always
// stays, so that its command can be undone). The budget is the one set, and
// never more than half of the memory the process has room for
// (MemoryRoom.h) together with what the levels hold; a command's record may
// fill at most half of the room there is when it starts, so that keeping
// levels never takes the memory the program needs to go on. The room is read
// once a command, when its level is pushed (a reading opens several system
// files): what the levels give back or take later in the command is counted
// from their own sizes.
//
// A command that changed no cell takes no level, and a copy that cannot be
// taken takes none either: the ring is then as it was before the command,
// its oldest level included, so that Undo does what it did before.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "MemoryRoom.h"
#include "ModGlobal.h"
#include "ModPlanner.h"

// What a copy takes from its source besides the file's lines.
struct TPlannerCopyState {
  TPlannerDataList Data;
  QStringList PersonalViews;
  std::array<int, TPlanner::conColumnSlots> Widths{};
  struct TReportFlags {
    bool IsInvalid = false;
    QString ViewName;
  };
  std::vector<TReportFlags> Reports;
  QString FilePath;
  QString VersionOutput;
  int IconSetMode = 0;
  QString TlbFile;
  bool ToolbarFileError = false;
  // The whole-column code of each day column as the source holds it (a
  // whole copy only): a read derives it from the cells, which need not
  // agree with it (a column icon cleared from the row stays in the cells).
  std::vector<TSymbol> ColumnSymbols;
};

// What a copy takes from its source besides the file's lines, and what it
// gives its target: the run-time state list, column widths and memorised
// reports' flags (not the personal views, the file path or the icon set's
// origin, which the copy through the file handles).
void CaptureCopyState(const TPlanner& source, TPlannerCopyState& state);
void ApplyCopyState(const TPlannerCopyState& state, TPlanner& target);

// The source written to the temporary file (as a version 4.0 file, its icon
// set written out whatever file it came from), and what the file does not
// hold. False when the save failed; the source is then as it was. The
// temporary file keeps no personal views in the settings.
bool SavePlannerCopy(TPlanner& source, TPlannerCopyState& state, bool withCells = true);
// The target read from the temporary file and given the state. False when
// the read failed.
bool ReadPlannerCopy(const TPlannerCopyState& state, TPlanner& target);

// Makes target an exact copy of source; without cells, a copy of everything
// but the cells, which are left empty (a working copy that never reads them
// costs neither their write and read nor their memory). Throws EAbort (the
// silent abort) when the temporary file cannot be written or read back.
void CopyPlanner(TPlanner& source, TPlanner& target, bool withCells = true);

// The undo ring: a fixed number of entries, entry 0 the newest. Every push
// drops the oldest entry; every undo takes entry 0 and appends an empty one.
class TUndoRing {
 public:
  explicit TUndoRing(int size = 0);

  int Size() const { return static_cast<int>(entries_.size()); }
  // A new number of entries: the newest copies are kept.
  void Resize(int size);
  // Entry i holds a copy, and its undo type.
  bool IsUndo(int i) const;
  EnumUndoType UndoType(int i) const;
  // Entry 0 holds a copy that can be undone.
  bool CanUndo() const { return IsUndo(0); }
  // The bytes the levels may hold together (the newest level is kept
  // whatever it holds); no limit until set.
  void SetMemoryBudget(qint64 bytes) { budget_ = bytes; }
  qint64 MemoryBudget() const { return budget_; }
  // How many levels have been pushed so far. A level withdrawn later still
  // counts, so the count never goes backwards: a command takes it at its
  // start and finds its own levels with LevelsSince.
  quint64 Pushes() const { return pushes_; }
  // The newest levels still in the ring that were pushed after Pushes() was
  // pushes: the levels of a command that started then. Levels pushed before
  // it, withdrawn while it ran or not, never count.
  int LevelsSince(quint64 pushes) const;

  // Pushes a copy of planner. With no entries nothing happens. Throws EAbort
  // when the copy fails: the ring is then as it was.
  void Push(TPlanner& planner, EnumUndoType type);
  // Pushes a cell level for a command that changes only planner's cells:
  // the planner records into the level's journal every cell it hands out
  // for writing until the next push. Never touches the temporary file.
  // cells: how many cells the command expects to change. Their record
  // must fit the room before the command starts: the oldest levels make way
  // for it where that is enough; where it is not, nothing is pushed or
  // dropped and std::bad_alloc is thrown, the ring as it was.
  void PushCells(TPlanner& planner, EnumUndoType type, qint64 cells = 0);
  // Entry i is a cell level.
  bool IsCellLevel(int i) const;
  // The journal of entry 0 when it is a cell level, else null.
  const TCellJournal* NewestJournal() const;
  // The command on planner is over: the journal it recorded into keeps only
  // the cells whose contents changed, and the oldest levels are dropped
  // until the levels fit the memory budget. A cell level whose command
  // changed nothing is withdrawn (planner stops recording into it) and the
  // entry its push dropped comes back: true then.
  bool Settle(TPlanner& planner);
  // The newest level, a cell level of planner's shape, put back into
  // planner from its own record and dropped (the entry its push dropped
  // comes back), for a command that could not finish. False, nothing
  // changed, for any other entry 0.
  bool PutBackNewest(TPlanner& planner);
  // The planner of entry 0, read back; the entry is removed and an empty one
  // appended. Null (the ring unchanged) when entry 0 is no copy or the copy
  // cannot be read back; readError then holds the read's code, or 7 when
  // the copy could not be written to the temporary file (the copy is kept,
  // and the next try writes it again). A cell level cannot be read back on
  // its own: it needs the current planner.
  std::unique_ptr<TPlanner> TakeNewest(int* readError = nullptr);
  // Entry 0 undone against the current planner: a copy is read back as
  // above; a cell level moves current's content into a new planner and puts
  // the recorded cells back (redo, when given, records what they held; an
  // empty one takes the level's own record, which then holds it), and
  // current is left empty. Null (the ring and current unchanged) when the
  // level cannot be undone; readError then holds 4 for a cell level whose
  // planner has changed shape. Throws std::bad_alloc, the ring and current
  // unchanged, when there is no memory for the redo record.
  std::unique_ptr<TPlanner> TakeNewest(TPlanner& current, int* readError, TCellJournal* redo = nullptr);
  // Every entry stops being a copy.
  void Clear();
  // Bytes the entries hold.
  qint64 MemoryBytes() const;

 private:
  struct TEntry {
    bool IsUndo = false;
    EnumUndoType UndoType = conUTNONE;
    QByteArray Compressed;
    TPlannerCopyState State;
    // A cell level's journal (null for a whole copy).
    std::shared_ptr<TCellJournal> Journal;
    // The value of Pushes() that its push made.
    quint64 Push = 0;
  };
  // A new empty entry 0, the oldest set aside in displaced_.
  TEntry& PushEntry();
  // Entry 0 removed, and the entry set aside by its push back at the end.
  void WithdrawNewest();
  static qint64 EntryBytes(const TEntry& e);
  // The room read for the command now starting, the one reading it takes.
  void ReadRoom();
  // The room there is now by that reading: what a level dropped since gave
  // back counts as room, what the levels took since as none.
  qint64 RoomNow() const;
  // The oldest levels dropped until the levels fit the budget.
  void KeepWithinBudget();
  // The bytes the next command's record may fill (MemoryRoom::kUnlimited
  // for no limit) once the oldest levels made way for a record of the
  // given bytes, those levels chosen by what they hold before any is
  // dropped; std::bad_alloc, nothing dropped, when they cannot.
  qint64 MakeRoomForRecord(qint64 bytes);
  std::vector<TEntry> entries_;
  // The oldest entry, dropped by the push of entry 0 and kept until that
  // level is known to stay (no copy when there is none).
  TEntry displaced_;
  qint64 budget_ = -1;
  quint64 pushes_ = 0;
  // The room read at the start of the last command together with the bytes
  // the levels held then (MemoryRoom::kUnlimited for no limit known). What
  // a level holds is the process's room once it is dropped, so the sum
  // stands for the whole command and the room is read once a command.
  qint64 roomWithLevels_ = MemoryRoom::kUnlimited;
};
