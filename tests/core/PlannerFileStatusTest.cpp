// What a version 4.0 read leaves in the grid beside the codes: the tracking
// statuses, which the reader works out as it reads the grid and which must be
// exactly those that SetUpTracks gives the planner afterwards, and the
// whole-column codes of column icons.
#include <gtest/gtest.h>

#include "PlannerFileTestSupport.h"

namespace {

QList<std::uint8_t> Statuses(TFilePlanner& p) {
  QList<std::uint8_t> out;
  for (int row = 0; row < p.ResourceCount() * p.Shifts(); ++row)
    for (int c = 0; c < p.DayColumnCount(); ++c) out.append(p.Cell(row, c)->Status);
  return out;
}

}  // namespace

TEST(PlannerFileStatus, ReadStatusesEqualThoseOfSetUpTracks) {
  TDividerGuard divider;
  TFileEnvironment env;
  Clock::Fixed clock(QDateTime(QDate(2024, 5, 30), QTime(9, 0)));
  QTemporaryDir dir;

  TFilePlanner original;
  BuildFullPlanner(original);
  // Many tracked uses: every resource, both periods, in a pattern.
  const char* codes[] = {"HL", "SE", "UA", "hl", "  "};
  for (int row = 0; row < original.ResourceCount() * original.Shifts(); ++row)
    for (int c = 0; c < original.DayColumnCount(); ++c)
      if ((row * 7 + c * 3) % 4 != 0) original.Cell(row, c)->Symbol = codes[(row + c * 5) % 5];
  // Beside the two tracks of the full planner: a shared allowance over two
  // codes, one of them tracked by another track as well (the later one
  // writes its cells), and a track of a code no cell holds.
  TTrack& shared = original.NewTrack();
  shared.SetTitle("Shared");
  shared.AddSymbol("SE");
  shared.AddSymbol("UA");
  shared.SetIsPlannerStartDate(true);
  shared.SetStartDate(original.ActiveStartDate());
  shared.SetEndDate(D(2024, 6, 28));
  shared.SetAllowance(9);
  shared.SetApplyBy(conTRACKBYTOTAL);
  shared.SetApplyTo(conTRACKTOALL);
  TTrack& later = original.NewTrack();
  later.SetTitle("Later");
  later.AddSymbol("UA");
  later.SetStartDate(D(2024, 6, 12));
  later.SetEndDate(original.ActiveEndDate());
  later.SetAllowance(12);
  later.SetApplyBy(conTRACKBYMONTH);
  later.SetApplyTo(conTRACKTOEACH);
  TTrack& none = original.NewTrack();
  none.SetTitle("Nobody");
  none.AddSymbol("ZZ");
  for (int i = 0; i < original.TrackCount(); ++i) {
    original.Track(i).SetIsStatistics(false);  // as the reader makes them
    original.Track(i).SetUpNames();
  }
  original.SetUpTracks();
  const QList<std::uint8_t> expected = Statuses(original);
  int tracked = 0, over = 0;
  for (std::uint8_t s : expected) {
    tracked += s != TTrack::conStatusNone;
    over += s == TTrack::conStatusOver;
  }
  ASSERT_GT(tracked, 50);
  ASSERT_GT(over, 0);

  original.SetFilePath(dir.filePath("statuses.kvf"));
  original.SavePlanner();
  ASSERT_EQ(original.ErrorFileSave(), 0);
  TFilePlanner read;
  read.SetFilePath(original.FilePath());
  read.ReadPlanner();
  ASSERT_EQ(read.ErrorFileRead(), 0);
  ASSERT_EQ(read.TrackCount(), 5);
  EXPECT_EQ(Statuses(read), expected) << "as read";
  read.SetUpTracks();
  EXPECT_EQ(Statuses(read), expected) << "after a status run of its own";
}

// A cell holding a column icon, in any letter case, gives its day column that
// code; other codes do not.
TEST(PlannerFileStatus, ColumnIconsAreFoundWhateverTheirLetterCase) {
  TDividerGuard divider;
  TFileEnvironment env;
  Clock::Fixed clock(QDateTime(QDate(2024, 5, 30), QTime(9, 0)));
  QTemporaryDir dir;
  TFilePlanner original;
  BuildFullPlanner(original);  // "GB" is a column icon of its icon set
  original.SetFilePath(dir.filePath("columns.kvf"));
  original.SavePlanner();
  ASSERT_EQ(original.ErrorFileSave(), 0);
  QStringList lines = FileLines(original.FilePath());
  const qsizetype grid = lines.indexOf(CommentMarker + "Grid data") + 1;
  ASSERT_GT(grid, 0);
  lines[grid].replace(2 * 3, 2, "gB");   // day column 3
  lines[grid].replace(2 * 5, 2, "HL");   // not a column icon
  lines[grid + 1].replace(2 * 20, 2, "gb");
  WriteFile(dir.filePath("edited.kvf"), lines);

  TFilePlanner read;
  read.SetFilePath(dir.filePath("edited.kvf"));
  read.ReadPlanner();
  ASSERT_EQ(read.ErrorFileRead(), 0);
  EXPECT_EQ(read.ColumnSymbol(3).Symbol.ToString(), "gB");
  EXPECT_EQ(read.ColumnSymbol(14).Symbol.ToString(), "GB");
  EXPECT_EQ(read.ColumnSymbol(20).Symbol.ToString(), "gb");
  EXPECT_NE(read.ColumnSymbol(5).Symbol.ToString(), "HL");
  EXPECT_EQ(read.ColumnSymbol(5).Symbol, original.ColumnSymbol(5).Symbol);
  EXPECT_EQ(read.Cell(0, 5)->Symbol.ToString(), "HL");
}
