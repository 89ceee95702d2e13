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
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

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
};

// The source written to the temporary file (as a version 4.0 file, its icon
// set written out whatever file it came from), and what the file does not
// hold. False when the save failed; the source is then as it was. The
// temporary file keeps no personal views in the settings.
bool SavePlannerCopy(TPlanner& source, TPlannerCopyState& state);
// The target read from the temporary file and given the state. False when
// the read failed.
bool ReadPlannerCopy(const TPlannerCopyState& state, TPlanner& target);

// Makes target an exact copy of source. Throws EAbort (the silent abort)
// when the temporary file cannot be written or read back.
void CopyPlanner(TPlanner& source, TPlanner& target);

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
  bool CanUndo() const { return IsUndo(0); }

  // Pushes a copy of planner. With no entries nothing happens. Throws EAbort
  // when the copy fails: entry 0 is then an empty entry that is no copy.
  void Push(TPlanner& planner, EnumUndoType type);
  // The planner of entry 0, read back; the entry is removed and an empty one
  // appended. Null (the ring unchanged) when entry 0 is no copy or the copy
  // cannot be read back; readError then holds the read's code.
  std::unique_ptr<TPlanner> TakeNewest(int* readError = nullptr);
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
  };
  std::vector<TEntry> entries_;
};
