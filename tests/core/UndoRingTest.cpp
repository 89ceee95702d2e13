// Whole-planner copies through the temporary file and the undo ring.
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "ModFileAbort.h"
#include "ModReport.h"
#include "ModUndoRing.h"
#include "../common/ComparableLines.h"
#include "../common/FullDisk.h"
#include "../common/JournalLimit.h"
#include "PlannerFileTestSupport.h"

namespace {

class UndoCopy : public TPlannerFileTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    env_.Temp = Path("kv4temp.tmp");
    // A planner as the program holds it: read from its own file.
    TFilePlanner built;
    BuildFullPlanner(built);
    built.SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
    for (const char* title : {"Nights", "Everyone"}) built.Report(built.AddReport())->Title = title;
    built.SavePlanner(Path("own.kvf"));
    source.SetFilePath(Path("own.kvf"));
    source.ReadPlanner();
    ASSERT_EQ(source.ErrorFileRead(), 0);
    env_.Messages.clear();
  }

  // The lines a planner saves to a file of its own (the lock given back).
  static QStringList SavedLines(TPlanner& p, const QString& path) {
    p.SavePlanner(path);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return FileLines(path);
  }

  TFilePlanner source;
};

TEST_F(UndoCopy, TheCopySavesToTheSameBytesAndKeepsWhatTheFileDoesNotHold) {
  source.AddPersonalView("Nfirst");
  source.AddPersonalView("Nsecond");
  TColumnSlot slot = source.ColumnSlot(0);
  slot.Width = 173;
  source.SetColumnSlot(0, slot);
  ASSERT_GE(source.ReportCount(), 2);
  const int kept = source.ReportCount() - 2, full = source.ReportCount() - 1;
  source.Report(kept)->ViewName = "Nights";
  source.Report(kept)->IsInvalid = true;
  source.Report(full)->ViewName = "Full planner";
  TPlannerDataList data = source.DataList();
  data.UserKey = 7;
  data.HasChanged = true;
  data.TimeLastRead = 45000.5;
  data.SelectedResourceInView = 2;
  data.Updateable = false;
  source.SetDataList(data);

  TFilePlanner target;
  CopyPlanner(source, target);

  EXPECT_EQ(target.FilePath(), source.FilePath());
  EXPECT_EQ(target.PersonalViews(), (QStringList{"Nfirst", "Nsecond"}));
  EXPECT_EQ(target.ColumnSlot(0).Width, 173);
  EXPECT_EQ(target.Report(kept)->ViewName, "Nights");
  EXPECT_TRUE(target.Report(kept)->IsInvalid);
  EXPECT_NE(target.Report(full)->ViewName, "");
  EXPECT_EQ(target.UserKey(), 7);
  EXPECT_TRUE(target.HasChanged());
  EXPECT_EQ(target.TimeLastRead(), 45000.5);
  EXPECT_EQ(target.SelectedResourceInView(), 2);
  EXPECT_FALSE(target.Updateable());
  EXPECT_EQ(target.VersionOutput(), source.VersionOutput());
  EXPECT_EQ(Describe(target), Describe(source));
  // The temporary file keeps no personal views in the settings.
  EXPECT_TRUE(env_.Views[env_.Temp].empty());
  // Both save the same lines; the scrambled dates take fresh random
  // padding at every save, so two saves of the source tell them apart.
  const QStringList first = SavedLines(source, Path("s1.kvf"));
  const QStringList second = SavedLines(source, Path("s2.kvf"));
  const QStringList copied = SavedLines(target, Path("t.kvf"));
  ASSERT_EQ(copied.size(), first.size());
  int compared = 0;
  for (qsizetype i = 0; i < first.size(); ++i) {
    if (first[i] != second[i]) continue;
    EXPECT_EQ(copied[i], first[i]) << "line " << i;
    ++compared;
  }
  EXPECT_GT(compared, first.size() - 4);
  EXPECT_TRUE(source.HasChanged());
}

// The row of whole-column icons is copied as the planner holds it, not as
// its cells make it on a read: a column whose icon no cell shows keeps it,
// and a cell holding a column icon does not make its column's icon. So do
// the working copy without cells and an undo level.
TEST_F(UndoCopy, TheCopyKeepsTheRowOfWholeColumnIconsAsHeld) {
  QString code;
  for (const TKVIcon& icon : source.Toolbar().GetIcons())
    if (icon.ColumnIcon) code = icon.Code;
  ASSERT_FALSE(code.isEmpty());
  ASSERT_GT(source.ResourceCount(), 0);
  // Two columns without a whole-column icon.
  std::vector<int> free;
  for (int c = 0; c < source.DayColumnCount() && free.size() < 2; ++c)
    if (source.ColumnSymbol(c).Symbol.IsEmpty()) free.push_back(c);
  ASSERT_EQ(free.size(), 2u);
  source.ChangeEntireColumn(free[0], code);
  for (int row = 0; row < source.ResourceCount() * source.Shifts(); ++row)
    source.Cell(row, free[0])->Symbol = TSymbol();
  source.Cell(0, free[1])->Symbol = code;
  ASSERT_EQ(source.ColumnSymbol(free[0]).Symbol.ToString(), code);
  ASSERT_TRUE(source.ColumnSymbol(free[1]).Symbol.IsEmpty());
  const auto rowOf = [](const TPlanner& p) {
    QStringList codes;
    for (int c = 0; c < p.DayColumnCount(); ++c) codes << p.ColumnSymbol(c).Symbol.ToString();
    return codes;
  };
  const QStringList row = rowOf(source);
  for (const bool withCells : {true, false}) {
    SCOPED_TRACE(withCells ? "with cells" : "without cells");
    TFilePlanner target;
    CopyPlanner(source, target, withCells);
    EXPECT_EQ(rowOf(target), row);
  }
  TUndoRing ring(2);
  ring.Push(source, conUTPLANNER);
  const std::unique_ptr<TPlanner> undone = ring.TakeNewest();
  ASSERT_TRUE(undone);
  EXPECT_EQ(rowOf(*undone), row);
}

TEST_F(UndoCopy, AnIconSetFromARemovedToolbarFileIsCopiedAsHeldWithoutAMessage) {
  // The set comes from a toolbar file that is gone by the time of the copy.
  const QString tlb = Path("team.tlb");
  source.Toolbar().SaveToolbar(tlb, QString());
  source.Toolbar().SetUpIconSet("TlbFile=" + tlb);
  ASSERT_EQ(source.Toolbar().IconSetMode, TKVToolbar::conISTLBFILE);
  const auto before = source.Toolbar().GetIcons();
  ASSERT_TRUE(QFile::remove(tlb));
  env_.Messages.clear();

  TFilePlanner target;
  CopyPlanner(source, target);

  EXPECT_TRUE(env_.Messages.empty());
  EXPECT_EQ(target.Toolbar().IconSetMode, TKVToolbar::conISTLBFILE);
  EXPECT_EQ(target.Toolbar().TlbFile, tlb);
  ASSERT_EQ(target.Toolbar().Count(), static_cast<int>(before.size()));
  for (int i = 0; i < target.Toolbar().Count(); ++i) {
    EXPECT_EQ(target.Toolbar().GetIcon(i).Code, before[static_cast<std::size_t>(i)].Code);
    EXPECT_EQ(target.Toolbar().GetIcon(i).Description, before[static_cast<std::size_t>(i)].Description);
    EXPECT_EQ(target.Toolbar().GetIcon(i).Mask, before[static_cast<std::size_t>(i)].Mask);
  }
  // The source writes its own file as before: the set by its toolbar file.
  EXPECT_EQ(source.Toolbar().IconSetMode, TKVToolbar::conISTLBFILE);
}

TEST_F(UndoCopy, ACopyThatCannotBeWrittenIsASilentAbortAndChangesNothing) {
  env_.Temp = Path("missing-folder/kv4temp.tmp");
  source.SetHasChanged(true);
  const QStringList before = Describe(source);
  TFilePlanner target;
  EXPECT_THROW(CopyPlanner(source, target), EAbort);
  EXPECT_EQ(Describe(source), before);
  EXPECT_TRUE(source.HasChanged());
  EXPECT_TRUE(env_.Messages.empty());
}

// One cell of the first resource, first period, column 3.
QString CellCode(TPlanner& p) { return p.Cell(0, 3)->Symbol.ToString(); }
void SetCellCode(TPlanner& p, const char* code) { p.Cell(0, 3)->Symbol = code; }

TEST_F(UndoCopy, ARingOfTwoKeepsTheTwoNewestCopies) {
  TUndoRing ring(2);
  SetCellCode(source, "GA");
  for (const char* code : {"GB", "GC", "GD"}) {
    ring.Push(source, conUTSYMBOLS);
    SetCellCode(source, code);
  }
  EXPECT_EQ(ring.Size(), 2);
  ASSERT_TRUE(ring.CanUndo());
  EXPECT_EQ(ring.UndoType(0), conUTSYMBOLS);
  auto first = ring.TakeNewest();
  ASSERT_TRUE(first);
  EXPECT_EQ(CellCode(*first), "GC");
  EXPECT_TRUE(first->IsUndo());
  auto second = ring.TakeNewest();
  ASSERT_TRUE(second);
  EXPECT_EQ(CellCode(*second), "GB");
  EXPECT_FALSE(ring.CanUndo());
  EXPECT_EQ(ring.TakeNewest(), nullptr);
  EXPECT_EQ(ring.Size(), 2);
}

TEST_F(UndoCopy, ARingWithoutEntriesTakesNoCopyAndClearForgetsEveryCopy) {
  TUndoRing none(0);
  none.Push(source, conUTSYMBOLS);
  EXPECT_FALSE(none.CanUndo());
  EXPECT_FALSE(QFile::exists(env_.Temp));

  TUndoRing ring(3);
  ring.Push(source, conUTRESOURCES);
  ring.Push(source, conUTPLANNER);
  EXPECT_GT(ring.MemoryBytes(), 0);
  ring.Clear();
  EXPECT_FALSE(ring.CanUndo());
  EXPECT_FALSE(ring.IsUndo(1));
  EXPECT_EQ(ring.MemoryBytes(), 0);
}

// A copy holds its compressed bytes and no more: compressed in a block of
// the file's size, a level held twice what it needed.
TEST_F(UndoCopy, ACopyHoldsItsCompressedBytesAndNoMore) {
  TUndoRing ring(2);
  SetCellCode(source, "GA");
  ring.Push(source, conUTPLANNER);
  SetCellCode(source, "GB");
  QFile f(env_.Temp);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const qint64 packed = qCompress(f.readAll(), 1).size();
  EXPECT_GE(ring.MemoryBytes(), packed);
  EXPECT_LT(ring.MemoryBytes(), packed + 256);
  auto copy = ring.TakeNewest();
  ASSERT_TRUE(copy);
  EXPECT_EQ(CellCode(*copy), "GA");
}

// A copy that cannot be taken takes no entry: the copy before it is still
// the newest.
TEST_F(UndoCopy, AFailingPushLeavesTheRingAsItWas) {
  TUndoRing ring(3);
  ring.Push(source, conUTSYMBOLS);
  env_.Temp = Path("missing-folder/kv4temp.tmp");
  EXPECT_THROW(ring.Push(source, conUTRESOURCES), EAbort);
  EXPECT_TRUE(ring.CanUndo());
  EXPECT_EQ(ring.UndoType(0), conUTSYMBOLS);
  EXPECT_FALSE(ring.IsUndo(1));
}

TEST_F(UndoCopy, ResizingKeepsTheNewestCopies) {
  TUndoRing ring(3);
  for (const char* code : {"GA", "GB", "GC"}) {
    SetCellCode(source, code);
    ring.Push(source, conUTSYMBOLS);
  }
  ring.Resize(1);
  EXPECT_EQ(ring.Size(), 1);
  auto p = ring.TakeNewest();
  ASSERT_TRUE(p);
  EXPECT_EQ(CellCode(*p), "GC");
}

}  // namespace

namespace {

TEST_F(UndoCopy, AReadOnlyTemporaryFileIsReadBackAndStaysReadOnly) {
  // A new planner held for editing holds the temporary file read-only.
  TUndoRing ring(2);
  SetCellCode(source, "GB");
  ring.Push(source, conUTSYMBOLS);
  ASSERT_TRUE(env_.SetReadOnly(env_.Temp, true));
  auto p = ring.TakeNewest();
  ASSERT_TRUE(p);
  EXPECT_EQ(CellCode(*p), "GB");
  EXPECT_TRUE(env_.IsReadOnly(env_.Temp));
}

}  // namespace

namespace {

// A cell level: the cells written after it (one by one and by a whole-column
// icon) come back, in a new planner object that holds everything else the
// current one held, its reports and icon tracks included.
TEST_F(UndoCopy, ACellLevelPutsTheCellsBackInANewPlannerHoldingTheRest) {
  ASSERT_GT(source.TrackCount(), 0);
  ASSERT_GT(source.ReportCount(), 0);
  const QStringList before = ComparableLines(source);
  TUndoRing ring(3);
  ring.PushCells(source, conUTSYMBOLS);
  EXPECT_TRUE(ring.IsCellLevel(0));
  EXPECT_FALSE(QFile::exists(env_.Temp));
  SetCellCode(source, "GB");
  SetCellCode(source, "GC");
  source.Cell(1, 2)->Note = QStringLiteral("added");
  source.ChangeEntireColumn(5, "GB");
  ASSERT_NE(ComparableLines(source), before);

  int error = -1;
  auto undone = ring.TakeNewest(source, &error);
  ASSERT_TRUE(undone);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ComparableLines(*undone), before);
  EXPECT_TRUE(undone->IsUndo());
  EXPECT_EQ(undone->UndoType(), conUTSYMBOLS);
  EXPECT_EQ(undone->Report(0)->Planner(), undone.get());
  EXPECT_EQ(undone->Track(0)->Planner(), undone.get());
  EXPECT_EQ(source.ResourceCount(), 0);
  EXPECT_FALSE(ring.CanUndo());
  // What the restore wrote is recorded nowhere.
  SetCellCode(*undone, "GD");
  EXPECT_EQ(ring.MemoryBytes(), 0);
}

TEST_F(UndoCopy, ACellLevelIsNotPutBackIntoAPlannerOfAnotherShape) {
  TUndoRing ring(2);
  ring.PushCells(source, conUTSYMBOLS);
  SetCellCode(source, "GB");
  source.AddResource(TResource(), 0);
  const QStringList now = ComparableLines(source);
  int error = 0;
  EXPECT_EQ(ring.TakeNewest(source, &error), nullptr);
  EXPECT_EQ(error, 4);
  EXPECT_EQ(ComparableLines(source), now);
  EXPECT_TRUE(ring.CanUndo());
}

// A command's record, once the command is over, keeps one entry per cell
// (what the cell held before the command) and only where the cell now holds
// another code or note: a cell changed and changed back, or written with what
// it held, is dropped.
TEST_F(UndoCopy, ASettledCellLevelKeepsOnlyTheCellsWhoseContentsChanged) {
  TUndoRing ring(2);
  SetCellCode(source, "GA");
  source.Cell(1, 2)->Note = QStringLiteral("kept");
  const QStringList before = ComparableLines(source);
  const TCell back = *std::as_const(source).Cell(0, 4);
  ring.PushCells(source, conUTSYMBOLS);
  SetCellCode(source, "GB");
  SetCellCode(source, "GC");
  source.Cell(0, 4)->Symbol = "GD";
  source.Cell(0, 4)->Symbol = back.Symbol;
  source.Cell(1, 2)->Note = QStringLiteral("kept");
  source.Cell(1, 5)->Note = QStringLiteral("new");
  ASSERT_EQ(ring.NewestJournal()->Entries().size(), 6u);
  ring.Settle(source);
  const auto& entries = ring.NewestJournal()->Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Row, 0);
  EXPECT_EQ(entries[0].Column, 3);
  EXPECT_EQ(entries[0].Before.Symbol, "GA");
  EXPECT_EQ(entries[1].Row, 1);
  EXPECT_EQ(entries[1].Column, 5);
  int error = -1;
  auto undone = ring.TakeNewest(source, &error);
  ASSERT_TRUE(undone);
  EXPECT_EQ(ComparableLines(*undone), before);
}

// Cells written after a level was settled, before the next command, are
// settled into it at the next settle: a cell settled before keeps what it
// held before the command, and goes once it holds that again; a cell new
// since takes its place among the others; the level is still put back by
// exchange.
TEST_F(UndoCopy, CellsWrittenAfterASettleAreSettledIntoTheLevel) {
  TUndoRing ring(2);
  const QStringList before = ComparableLines(source);
  const TCell first = *std::as_const(source).Cell(0, 3);
  const TCell second = *std::as_const(source).Cell(0, 4);
  ASSERT_NE(first.Symbol, "GA");
  ASSERT_NE(second.Symbol, "GD");
  ring.PushCells(source, conUTSYMBOLS);
  source.Cell(0, 3)->Symbol = "GA";
  source.Cell(0, 4)->Symbol = "GD";
  source.Cell(1, 6)->Symbol = "GE";
  EXPECT_FALSE(ring.Settle(source));
  ASSERT_EQ(ring.NewestJournal()->Entries().size(), 3u);
  source.Cell(0, 3)->Symbol = "GB";
  source.Cell(0, 4)->Symbol = second.Symbol;
  source.Cell(0, 5)->Note = QStringLiteral("written since");
  source.Cell(0, 1)->Symbol = std::as_const(source).Cell(0, 1)->Symbol;
  EXPECT_FALSE(ring.Settle(source));
  const TCellJournal& level = *ring.NewestJournal();
  ASSERT_EQ(level.Entries().size(), 3u);
  const std::pair<int, int> cells[] = {{0, 3}, {0, 5}, {1, 6}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(level.Entries()[i].Row, cells[i].first);
    EXPECT_EQ(level.Entries()[i].Column, cells[i].second);
  }
  EXPECT_EQ(level.Entries()[0].Before.Symbol, first.Symbol);
  EXPECT_TRUE(level.IsOnePerCell());
  TCellJournal redo(source.CellShape());
  int error = -1;
  auto undone = ring.TakeNewest(source, &error, &redo);
  ASSERT_TRUE(undone);
  EXPECT_EQ(ComparableLines(*undone), before);
  EXPECT_EQ(redo.Entries().size(), 3u);
}

// The levels hold at most the memory budget: the oldest go first, and the
// newest stays whatever it holds, so that its command can be undone.
TEST_F(UndoCopy, TheLevelsKeepWithinTheMemoryBudgetDroppingTheOldestFirst) {
  TUndoRing ring(5);
  const int rows = source.ResourceCount() * source.Shifts();
  const auto changeAll = [&](const char* code) {
    ring.PushCells(source, conUTSYMBOLS);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < source.DayColumnCount(); ++c) source.Cell(r, c)->Symbol = code;
    ring.Settle(source);
  };
  changeAll("GA");
  ring.Clear();
  std::vector<QStringList> states;
  for (const char* code : {"GB", "GC", "GD", "GE"}) {
    states.push_back(ComparableLines(source));
    changeAll(code);
    if (states.size() == 1) ring.SetMemoryBudget(ring.MemoryBytes() * 5 / 2);
  }
  EXPECT_TRUE(ring.IsUndo(0));
  EXPECT_TRUE(ring.IsUndo(1));
  EXPECT_FALSE(ring.IsUndo(2));
  EXPECT_LE(ring.MemoryBytes(), ring.MemoryBudget());
  // The two kept are the newest.
  int error = -1;
  auto undone = ring.TakeNewest(source, &error);
  ASSERT_TRUE(undone);
  EXPECT_EQ(ComparableLines(*undone), states[3]);
  auto older = ring.TakeNewest(*undone, &error);
  ASSERT_TRUE(older);
  EXPECT_EQ(ComparableLines(*older), states[2]);

  // A level larger than the whole budget is kept alone.
  ring.SetMemoryBudget(1);
  ring.PushCells(*older, conUTSYMBOLS);
  older->Cell(0, 3)->Symbol = "GA";
  ring.PushCells(*older, conUTSYMBOLS);
  older->Cell(0, 3)->Symbol = "GB";
  ring.Settle(*older);
  EXPECT_TRUE(ring.IsUndo(0));
  EXPECT_FALSE(ring.IsUndo(1));
}

// A command that could not finish is undone from its own cell level, in the
// planner it changed; the level before it is the newest again.
TEST_F(UndoCopy, ACellLevelPutBackRestoresItsCellsInPlaceAndIsDropped) {
  TUndoRing ring(3);
  ring.Push(source, conUTRESOURCES);
  const QStringList before = ComparableLines(source);
  ring.PushCells(source, conUTSYMBOLS);
  SetCellCode(source, "GD");
  source.ChangeEntireColumn(5, "GB");
  ASSERT_NE(ComparableLines(source), before);
  EXPECT_TRUE(ring.PutBackNewest(source));
  EXPECT_EQ(ComparableLines(source), before);
  EXPECT_EQ(ring.UndoType(0), conUTRESOURCES);
  EXPECT_FALSE(ring.IsCellLevel(0));
  // A whole copy is undone by reading it back, not put back in place.
  EXPECT_FALSE(ring.PutBackNewest(source));
  EXPECT_TRUE(ring.CanUndo());
  // Cells written now are recorded nowhere.
  const qint64 bytes = ring.MemoryBytes();
  SetCellCode(source, "GE");
  EXPECT_EQ(ring.MemoryBytes(), bytes);
}

// A settled cell level is undone by exchanging its cells with what the
// planner holds: with no memory for a single new entry the undo works, and
// the level's own record, which then holds what the command had written,
// puts the command back again.
TEST_F(UndoCopy, ASettledCellLevelIsUndoneWithoutMemoryAndItsRecordRedoesIt) {
  TUndoRing ring(2);
  const QStringList before = ComparableLines(source);
  ring.PushCells(source, conUTSYMBOLS);
  const int rows = source.ResourceCount() * source.Shifts();
  for (int r = 0; r < rows; ++r) source.Cell(r, 3)->Symbol = "GB";
  source.Cell(1, 2)->Note = QStringLiteral("added");
  ring.Settle(source);
  const QStringList now = ComparableLines(source);
  const std::size_t recorded = ring.NewestJournal()->Entries().size();
  ASSERT_GT(recorded, 2u);
  TCellJournal redo(source.CellShape());
  std::unique_ptr<TPlanner> undone;
  {
    const TJournalLimit none(0);
    int error = -1;
    undone = ring.TakeNewest(source, &error, &redo);
    EXPECT_EQ(error, 0);
  }
  ASSERT_TRUE(undone);
  EXPECT_EQ(ComparableLines(*undone), before);
  EXPECT_FALSE(ring.CanUndo());
  EXPECT_EQ(ring.MemoryBytes(), 0);
  ASSERT_EQ(redo.Entries().size(), recorded);
  EXPECT_GT(redo.MemoryBytes(), 0);
  ASSERT_TRUE(undone->RestoreCells(redo));
  EXPECT_EQ(ComparableLines(*undone), now);
}

// A level whose command is still recording (a cell written twice) is put
// back by moving its cells, which needs room for the redo record: without
// it, the undo changes nothing, neither the planner nor the ring.
TEST_F(UndoCopy, ACellLevelStillRecordingWithoutMemoryToUndoItChangesNothing) {
  TUndoRing ring(2);
  ring.PushCells(source, conUTSYMBOLS);
  const int rows = source.ResourceCount() * source.Shifts();
  for (int r = 0; r < rows; ++r) source.Cell(r, 3)->Symbol = "GB";
  source.Cell(0, 3)->Symbol = "GC";
  const QStringList now = ComparableLines(source);
  const std::size_t recorded = ring.NewestJournal()->Entries().size();
  ASSERT_GT(recorded, 2u);
  {
    const TJournalLimit limit(static_cast<qint64>(recorded) - 1);
    TCellJournal redo(source.CellShape());
    int error = -1;
    EXPECT_THROW(ring.TakeNewest(source, &error, &redo), std::bad_alloc);
  }
  EXPECT_EQ(ComparableLines(source), now);
  ASSERT_TRUE(ring.IsCellLevel(0));
  EXPECT_EQ(ring.NewestJournal()->Entries().size(), recorded);
}

// A command over a large grid whose record outgrows the heap, writing every
// cell twice (more entries than the planner has cells): once settled it
// keeps one entry per cell, counts the memory those fill, and is undone and
// redone exactly.
TEST_F(UndoCopy, ALargeCommandsRecordOutgrowingThePlannersCellsIsSettledAndUndone) {
  TFilePlanner big;
  big.SetDates(D(2024, 1, 1), D(2024, 12, 29), 1, 7, conPSCALENDAR, 0x3E);
  big.CreateDailyTimePeriods({"Early", "Late"});
  for (int i = 0; i < 70; ++i) {
    TResource r;
    r.SetName(QStringLiteral("R%1").arg(i));
    big.AddResource(r, big.ResourceCount());
  }
  const int rows = big.ResourceCount() * big.Shifts(), columns = big.DayColumnCount();
  const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  // More than a mebibyte of entries.
  ASSERT_GT(cells * sizeof(TCellJournal::TEntry), std::size_t{1} << 20);
  big.Cell(3, 5)->Note = QStringLiteral("kept");
  const QStringList before = ComparableLines(big);
  TUndoRing ring(2);
  ring.PushCells(big, conUTSYMBOLS);
  for (const char* code : {"GB", "GC"})
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) big.Cell(r, c)->Symbol = code;
  ASSERT_EQ(ring.NewestJournal()->Entries().size(), 2 * cells);
  ring.Settle(big);
  const QStringList now = ComparableLines(big);
  const auto& entries = ring.NewestJournal()->Entries();
  ASSERT_EQ(entries.size(), cells);
  EXPECT_GE(ring.MemoryBytes(), static_cast<qint64>(cells * sizeof(TCellJournal::TEntry)));
  EXPECT_LT(ring.MemoryBytes(), static_cast<qint64>(cells * sizeof(TCellJournal::TEntry)) + (1 << 20));
  TCellJournal redo(big.CellShape());
  int error = -1;
  auto undone = ring.TakeNewest(big, &error, &redo);
  ASSERT_TRUE(undone);
  EXPECT_EQ(ComparableLines(*undone), before);
  ASSERT_TRUE(undone->RestoreCells(redo));
  EXPECT_EQ(ComparableLines(*undone), now);
}

// A whole copy that cannot be written back to a full temporary disk is
// kept; the next try, once the disk has room, reads it back.
TEST_F(UndoCopy, ACopyThatCannotBeWrittenBackIsKeptAndReadBackOnceThereIsRoom) {
  TUndoRing ring(2);
  SetCellCode(source, "GB");
  ring.Push(source, conUTRESOURCES);
  SetCellCode(source, "GC");
  int error = 0;
  {
    const TRoomLimit full(0);
    EXPECT_EQ(ring.TakeNewest(&error), nullptr);
  }
  EXPECT_EQ(error, 7);
  EXPECT_TRUE(ring.CanUndo());
  auto p = ring.TakeNewest(&error);
  ASSERT_TRUE(p);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CellCode(*p), "GB");
  EXPECT_FALSE(ring.CanUndo());
}

// The ring full: a cell level whose command changed nothing is withdrawn when
// the command is over, and so is a whole copy that cannot be written; either
// way the ring is as it was, its oldest level included.
TEST_F(UndoCopy, ALevelThatChangedNothingOrCouldNotBeTakenLeavesTheRingAsItWas) {
  TUndoRing ring(2);
  const QString first = CellCode(source);
  ASSERT_NE(first, "GB");
  ring.PushCells(source, conUTSYMBOLS);
  SetCellCode(source, "GB");
  ring.Push(source, conUTRESOURCES);
  SetCellCode(source, "GC");
  const quint64 pushes = ring.Pushes();

  // Changed and changed back: no level, and the oldest is still there.
  ring.PushCells(source, conUTSYMBOLS);
  SetCellCode(source, "GD");
  SetCellCode(source, "GC");
  ring.Settle(source);
  EXPECT_EQ(ring.LevelsSince(pushes), 0);
  EXPECT_TRUE(ring.IsCellLevel(1));
  // Cells written now are recorded nowhere.
  const qint64 bytes = ring.MemoryBytes();
  SetCellCode(source, "GC");
  EXPECT_EQ(ring.MemoryBytes(), bytes);
  // A copy the temporary drive cannot take.
  {
    const TRoomLimit full(0);
    EXPECT_THROW(ring.Push(source, conUTRESOURCES), EAbort);
  }
  EXPECT_EQ(ring.LevelsSince(pushes), 0);
  EXPECT_EQ(ring.UndoType(0), conUTRESOURCES);
  EXPECT_TRUE(ring.IsCellLevel(1));

  int error = -1;
  auto copy = ring.TakeNewest(source, &error);
  ASSERT_TRUE(copy);
  EXPECT_EQ(CellCode(*copy), "GB");
  auto cells = ring.TakeNewest(*copy, &error);
  ASSERT_TRUE(cells);
  EXPECT_EQ(CellCode(*cells), first);
  EXPECT_FALSE(ring.CanUndo());
}

// A command's own levels are counted from the ring's count of pushes at its
// start: a level pushed before it, left unsettled with nothing changed and
// withdrawn while the command runs, takes nothing from that count, which
// never goes backwards.
TEST_F(UndoCopy, ACommandCountsOnlyItsOwnLevelsWhenAnEarlierOneIsWithdrawn) {
  TUndoRing ring(3);
  ring.PushCells(source, conUTSYMBOLS);
  SetCellCode(source, "GB");
  ring.Settle(source);
  // An earlier command took a level, changed nothing and was never settled.
  ring.PushCells(source, conUTSYMBOLS);

  // A command that settles without a level of its own: none are its.
  const quint64 settling = ring.Pushes();
  EXPECT_TRUE(ring.Settle(source));
  EXPECT_GE(ring.Pushes(), settling);
  EXPECT_EQ(ring.LevelsSince(settling), 0);

  // A command whose own push withdraws the earlier level: one is its.
  ring.PushCells(source, conUTSYMBOLS);
  const quint64 start = ring.Pushes();
  ring.PushCells(source, conUTSYMBOLS);
  EXPECT_GE(ring.Pushes(), start);
  EXPECT_EQ(ring.LevelsSince(start), 1);
  SetCellCode(source, "GC");
  ring.Push(source, conUTRESOURCES);
  EXPECT_EQ(ring.LevelsSince(start), 2);
  // Its levels undone, none are left; the level before it still is.
  ASSERT_TRUE(ring.TakeNewest(source, nullptr));
  EXPECT_EQ(ring.LevelsSince(start), 1);
  EXPECT_EQ(ring.LevelsSince(0), 2);
}

}  // namespace
