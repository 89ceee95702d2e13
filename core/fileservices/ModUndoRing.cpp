// Whole-planner copies through the temporary file, and the undo ring that
// keeps them compressed.
#include "ModUndoRing.h"

#include <QFile>
#include <algorithm>

#include <zlib.h>

#include "Allocator.h"
#include "MemoryRoom.h"
#include "ModFileAbort.h"
#include "ModPlannerEnvironment.h"
#include "ModReport.h"
#include "ModToolbar.h"
#include "SafeSave.h"

namespace {

// The share of the room the undo levels, and a command's record, may take:
// half, so that the program keeps as much again for its own work.
qint64 ShareOfRoom(qint64 room) { return room == MemoryRoom::kUnlimited ? room : room / 2; }

// Compression level of the kept copies: the fastest. A planner file is
// mostly repeated codes and dividers, so even this level keeps about one
// byte in twenty.
constexpr int conCopyCompression = 1;

// The file at path compressed as qCompress compresses (its size as four
// bytes, high byte first, then the zlib stream), held in a block of its own
// size. The file's bytes and the room for their compression are pages of
// their own, given back at once: in the heap they stayed resident after
// every copy (the heap keeps freed memory, Allocator.h), about 11 MB for the
// benchmarks' large planner, and qCompress's result held twice its size.
// Throws EAbort when the file cannot be read or compressed.
QByteArray CompressTempFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw EAbort();
  const qint64 size = f.size();
  if (size <= 0 || size > qint64(0xFFFFFFFF)) throw EAbort();
  Allocator::MappedRoom in, out;
  char* const bytes = static_cast<char*>(in.Map(static_cast<std::size_t>(size)));
  qint64 got = 0;
  while (got < size) {
    const qint64 n = f.read(bytes + got, size - got);
    if (n <= 0) throw EAbort();
    got += n;
  }
  uLongf packed = compressBound(static_cast<uLong>(size));
  auto* const o = static_cast<unsigned char*>(out.Map(std::size_t{4} + packed));
  if (compress2(o + 4, &packed, reinterpret_cast<const Bytef*>(bytes), static_cast<uLong>(size), conCopyCompression) !=
      Z_OK)
    throw EAbort();
  for (int i = 0; i < 4; ++i) o[i] = static_cast<unsigned char>(static_cast<quint64>(size) >> (24 - 8 * i));
  return QByteArray(reinterpret_cast<const char*>(o), static_cast<qsizetype>(4 + packed));
}

// The temporary file holds bytes; a temporary file this program holds (a
// new planner's, read-only) stays read-only throughout.
bool WriteTempBytes(const QString& temp, const QByteArray& bytes) {
  const bool readOnly = QFile::exists(temp) && PlannerEnvironment().IsReadOnly(temp);
  return SafeSave::Replace(temp, bytes, nullptr, readOnly ? SafeSave::Attribute::ReadOnly : SafeSave::Attribute::Keep);
}

}  // namespace

bool SavePlannerCopy(TPlanner& source, TPlannerCopyState& state, bool withCells) {
  TPlannerEnvironment& env = PlannerEnvironment();
  const QString temp = env.TempFile();
  state.VersionOutput = source.VersionOutput();
  TKVToolbar& icons = source.Toolbar();
  state.IconSetMode = icons.IconSetMode;
  state.TlbFile = icons.TlbFile;
  state.ToolbarFileError = icons.FileError;
  if (temp.isEmpty()) return false;

  // The icon set goes into the copy's file as it is held in memory, so the
  // copy never reads a toolbar file again.
  source.SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
  if (icons.IconSetMode == TKVToolbar::conISTLBFILE) icons.IconSetMode = TKVToolbar::conISSPECIFIED;
  source.SavePlanner(temp, false, withCells);
  icons.IconSetMode = state.IconSetMode;
  source.SetVersionOutput(state.VersionOutput);
  // Personal views live in the settings of a planner's own file only.
  env.ClearViews(temp);
  if (source.ErrorFileSave() != 0) return false;

  CaptureCopyState(source, state);
  state.PersonalViews = source.PersonalViews();
  state.FilePath = source.FilePath();
  state.ColumnSymbols.resize(static_cast<std::size_t>(source.DayColumnCount()));
  for (int c = 0; c < source.DayColumnCount(); ++c)
    state.ColumnSymbols[static_cast<std::size_t>(c)] = source.ColumnSymbol(c).Symbol;
  return true;
}

void CaptureCopyState(const TPlanner& source, TPlannerCopyState& state) {
  state.Data = source.DataList();
  for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) state.Widths[slot] = source.ColumnSlot(slot).Width;
  state.Reports.clear();
  for (int i = 0; i < source.ReportCount(); ++i) {
    const TReport* r = source.Report(i);
    state.Reports.push_back({r ? r->IsInvalid : false, r ? r->ViewName : QString()});
  }
}

void ApplyCopyState(const TPlannerCopyState& state, TPlanner& target) {
  target.SetDataList(state.Data);
  for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) {
    TColumnSlot s = target.ColumnSlot(slot);
    s.Width = state.Widths[slot];
    target.SetColumnSlot(slot, s);
  }
  for (int i = 0; i < target.ReportCount() && i < static_cast<int>(state.Reports.size()); ++i) {
    TReport* r = target.Report(i);
    if (!r) continue;
    const auto& from = state.Reports[static_cast<std::size_t>(i)];
    r->IsInvalid = from.IsInvalid;
    if (from.ViewName != QLatin1String("Full planner") && from.ViewName != QLatin1String("Current view"))
      r->ViewName = from.ViewName;
  }
}

namespace {

// The personal views of a copy or a level put into target in memory only, as a copy
// read back gets them: the settings of target's file are left as they are.
void PutPersonalViews(const QStringList& views, TPlanner& target) {
  const QString path = target.FilePath();
  target.SetFilePath(QString());
  while (target.PersonalViewCount() > 0) target.DeletePersonalView(target.PersonalViewCount() - 1);
  for (const QString& view : views) target.AddPersonalView(view);
  target.SetFilePath(path);
}

}  // namespace

bool ReadPlannerCopy(const TPlannerCopyState& state, TPlanner& target) {
  TPlannerEnvironment& env = PlannerEnvironment();
  target.SetFilePath(env.TempFile());
  target.ReadPlanner();
  if (target.ErrorFileRead() != 0) return false;

  PutPersonalViews(state.PersonalViews, target);
  env.ClearViews(env.TempFile());
  ApplyCopyState(state, target);
  // The row of whole-column codes as the source held it, not as its cells
  // make it: each code that differs put back as an undo puts it back.
  if (static_cast<int>(state.ColumnSymbols.size()) == target.DayColumnCount()) {
    TCellJournal row(target.CellShape());
    for (int c = 0; c < target.DayColumnCount(); ++c) {
      const TSymbol& code = state.ColumnSymbols[static_cast<std::size_t>(c)];
      if (target.ColumnSymbol(c).Symbol == code) continue;
      TCell cell;
      cell.Symbol = code;
      row.Record(-1, c, std::move(cell));
    }
    if (!row.IsEmpty()) target.RestoreCells(row);
  }
  target.SetFilePath(state.FilePath);
  target.SetVersionOutput(state.VersionOutput);
  TKVToolbar& icons = target.Toolbar();
  icons.IconSetMode = state.IconSetMode;
  icons.TlbFile = state.TlbFile;
  icons.FileError = state.ToolbarFileError;
  return true;
}

void CopyPlanner(TPlanner& source, TPlanner& target, bool withCells) {
  TPlannerCopyState state;
  if (!SavePlannerCopy(source, state, withCells)) throw EAbort();
  if (!ReadPlannerCopy(state, target)) throw EAbort();
}

TUndoRing::TUndoRing(int size) { Resize(size); }

void TUndoRing::Resize(int size) {
  displaced_ = TEntry{};
  entries_.resize(static_cast<std::size_t>(std::max(size, 0)));
}

bool TUndoRing::IsUndo(int i) const {
  return i >= 0 && i < Size() && entries_[static_cast<std::size_t>(i)].IsUndo;
}

EnumUndoType TUndoRing::UndoType(int i) const {
  return i >= 0 && i < Size() ? entries_[static_cast<std::size_t>(i)].UndoType : conUTNONE;
}

bool TUndoRing::IsCellLevel(int i) const { return IsUndo(i) && entries_[static_cast<std::size_t>(i)].Journal; }

int TUndoRing::LevelsSince(quint64 pushes) const {
  int n = 0;
  while (IsUndo(n) && entries_[static_cast<std::size_t>(n)].Push > pushes) ++n;
  return n;
}

const TCellJournal* TUndoRing::NewestJournal() const { return IsCellLevel(0) ? entries_.front().Journal.get() : nullptr; }

TUndoRing::TEntry& TUndoRing::PushEntry() {
  // The oldest entry is kept aside until the new level is known to stay.
  displaced_ = std::move(entries_.back());
  entries_.pop_back();
  entries_.insert(entries_.begin(), TEntry{});
  return entries_.front();
}

void TUndoRing::WithdrawNewest() {
  entries_.erase(entries_.begin());
  entries_.push_back(std::move(displaced_));
  displaced_ = TEntry{};
}

bool TUndoRing::Settle(TPlanner& planner) {
  bool withdrawn = false;
  if (IsCellLevel(0) && planner.RecordsInto(entries_.front().Journal.get())) {
    entries_.front().Journal->DropUnchanged(planner);
    if (entries_.front().Journal->IsEmpty()) {
      // The command changed nothing: it takes no level, and the ring is as
      // it was before it, its oldest level included.
      planner.SetCellJournal(nullptr);
      WithdrawNewest();
      withdrawn = true;
    }
  }
  displaced_ = TEntry{};
  KeepWithinBudget();
  return withdrawn;
}

void TUndoRing::ReadRoom() {
  const qint64 room = MemoryRoom::Room();
  roomWithLevels_ = room == MemoryRoom::kUnlimited ? room : room + MemoryBytes();
}

qint64 TUndoRing::RoomNow() const {
  if (roomWithLevels_ == MemoryRoom::kUnlimited) return roomWithLevels_;
  return std::max<qint64>(roomWithLevels_ - MemoryBytes(), 0);
}

void TUndoRing::KeepWithinBudget() {
  qint64 total = MemoryBytes();
  qint64 budget = budget_ < 0 ? MemoryRoom::kUnlimited : budget_;
  budget = std::min(budget, ShareOfRoom(roomWithLevels_));
  if (budget == MemoryRoom::kUnlimited || total <= budget) return;
  std::size_t newest = 0;
  while (newest < entries_.size() && !entries_[newest].IsUndo) ++newest;
  for (std::size_t i = entries_.size(); i-- > newest + 1 && total > budget;) {
    if (!entries_[i].IsUndo) continue;
    total -= EntryBytes(entries_[i]);
    entries_[i] = TEntry{};
  }
}

bool TUndoRing::PutBackNewest(TPlanner& planner) {
  if (!IsCellLevel(0)) return false;
  TEntry& e = entries_.front();
  if (planner.RecordsInto(e.Journal.get())) planner.SetCellJournal(nullptr);
  if (!planner.RestoreCells(*e.Journal)) return false;
  WithdrawNewest();
  return true;
}

qint64 TUndoRing::MakeRoomForRecord(qint64 bytes) {
  const qint64 room = RoomNow();
  if (room == MemoryRoom::kUnlimited || bytes <= ShareOfRoom(room)) return ShareOfRoom(room);
  // The levels kept can make way, oldest first, as far as their memory
  // goes. Which of them go is decided from what each holds before any is
  // dropped: the heap may keep what a dropped level freed, so a reading
  // after each would not show it, and a record that will not fit even with
  // every one of them gone costs none of them.
  qint64 freed = 0;
  std::size_t cut = entries_.size();
  while (cut > 0 && bytes > ShareOfRoom(room + freed)) freed += EntryBytes(entries_[--cut]);
  if (bytes > ShareOfRoom(room + freed)) throw std::bad_alloc();
  for (std::size_t i = cut; i < entries_.size(); ++i) entries_[i] = TEntry{};
  return ShareOfRoom(room + freed);
}

void TUndoRing::PushCells(TPlanner& planner, EnumUndoType type, qint64 cells) {
  if (entries_.empty()) return;
  // The command before is over: its level keeps only what it changed.
  Settle(planner);
  // The room is read once for the whole command: at its start.
  ReadRoom();
  const qint64 fill = MakeRoomForRecord(
      static_cast<qint64>(Allocator::MappedBytes(static_cast<std::size_t>(std::max<qint64>(cells, 0)) *
                                                 sizeof(TCellJournal::TEntry))));
  TEntry& e = PushEntry();
  try {
    CaptureCopyState(planner, e.State);
    // Personal views changed before the undo come back with it, as a whole
    // copy brings them back.
    e.State.PersonalViews = planner.PersonalViews();
    e.Journal = std::make_shared<TCellJournal>(planner.CellShape());
    if (fill != MemoryRoom::kUnlimited) e.Journal->SetFillLimit(fill);
  } catch (...) {
    WithdrawNewest();
    throw;
  }
  e.State.Data.IsUndo = true;
  e.State.Data.UndoType = type;
  planner.SetCellJournal(e.Journal);
  e.IsUndo = true;
  e.UndoType = type;
  e.Push = ++pushes_;
  KeepWithinBudget();
}

void TUndoRing::Push(TPlanner& planner, EnumUndoType type) {
  if (entries_.empty()) return;
  Settle(planner);
  // The room is read once for the whole command: at its start.
  ReadRoom();
  // A whole copy: the cells changed from here on are no earlier level's.
  planner.SetCellJournal(nullptr);
  TEntry& e = PushEntry();
  // A copy that cannot be taken leaves the ring as it was.
  try {
    if (!SavePlannerCopy(planner, e.State)) throw EAbort();
    e.Compressed = CompressTempFile(PlannerEnvironment().TempFile());
  } catch (...) {
    WithdrawNewest();
    throw;
  }
  displaced_ = TEntry{};
  e.State.Data.IsUndo = true;
  e.State.Data.UndoType = type;
  e.IsUndo = true;
  e.UndoType = type;
  e.Push = ++pushes_;
  KeepWithinBudget();
}

std::unique_ptr<TPlanner> TUndoRing::TakeNewest(TPlanner& current, int* readError, TCellJournal* redo) {
  if (!IsCellLevel(0)) return TakeNewest(readError);
  if (readError) *readError = 0;
  TEntry& e = entries_.front();
  // Nothing the restore writes is recorded.
  current.SetCellJournal(nullptr);
  if (!(e.Journal->Shape() == current.CellShape())) {
    if (readError) *readError = 4;
    return nullptr;
  }
  // A journal that records each cell once (every settled one) is put back
  // by exchange and then serves as the redo record itself: the undo takes
  // no memory, and the level's memory goes when that record does. Any other
  // journal moves its cells back and needs room for the redo record, taken
  // before anything changes.
  const bool exchange = redo && redo->IsEmpty() && e.Journal->IsOnePerCell();
  if (redo && !exchange) redo->Reserve(redo->Entries().size() + e.Journal->Entries().size());
  std::unique_ptr<TPlanner> planner = current.TakeContent();
  if (exchange) {
    planner->SwapCells(*e.Journal);
    *redo = std::move(*e.Journal);
  } else {
    planner->RestoreCells(*e.Journal, redo);
  }
  ApplyCopyState(e.State, *planner);
  if (planner->PersonalViews() != e.State.PersonalViews) PutPersonalViews(e.State.PersonalViews, *planner);
  entries_.erase(entries_.begin());
  entries_.emplace_back();
  displaced_ = TEntry{};
  return planner;
}

std::unique_ptr<TPlanner> TUndoRing::TakeNewest(int* readError) {
  if (readError) *readError = 0;
  if (!CanUndo() || IsCellLevel(0)) return nullptr;
  TEntry& e = entries_.front();
  auto planner = std::make_unique<TPlanner>();
  const QByteArray bytes = qUncompress(e.Compressed);
  if (bytes.isEmpty()) {
    if (readError) *readError = 4;
    return nullptr;
  }
  if (!WriteTempBytes(PlannerEnvironment().TempFile(), bytes)) {
    if (readError) *readError = 7;
    return nullptr;
  }
  if (!ReadPlannerCopy(e.State, *planner)) {
    if (readError) *readError = planner->ErrorFileRead();
    return nullptr;
  }
  entries_.erase(entries_.begin());
  entries_.emplace_back();
  displaced_ = TEntry{};
  return planner;
}

void TUndoRing::Clear() {
  displaced_ = TEntry{};
  for (TEntry& e : entries_) {
    e.IsUndo = false;
    e.UndoType = conUTNONE;
    e.Compressed.clear();
    e.State = TPlannerCopyState{};
    e.Journal.reset();
  }
}

qint64 TUndoRing::EntryBytes(const TEntry& e) {
  qint64 n = e.Compressed.capacity();
  if (e.Journal) n += e.Journal->MemoryBytes();
  for (const QString& v : e.State.PersonalViews) n += v.capacity() * 2;
  return n;
}

qint64 TUndoRing::MemoryBytes() const {
  qint64 n = EntryBytes(displaced_);
  for (const TEntry& e : entries_) n += EntryBytes(e);
  return n;
}
