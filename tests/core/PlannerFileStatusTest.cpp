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

// What each test reads and writes in: the program's divider kept, a
// recording environment, a fixed day and a folder of its own.
struct TScene {
  TDividerGuard Divider;
  TFileEnvironment Env;
  Clock::Fixed Day{QDateTime(QDate(2024, 5, 30), QTime(9, 0))};
  QTemporaryDir Dir;
};

// More resources, so that the grid is read in several chunks of resources
// (and on several threads).
void AddResources(TFilePlanner& p, int count) {
  for (int i = 0; i < count; ++i) {
    TResource r;
    r.SetName(QString("Extra %1").arg(i));
    r.CreateResourceCategoryValues(p.CategoryCount());
    p.AddResource(r, p.ResourceCount());
  }
}

}  // namespace

// The planner has a shared allowance, whose running count crosses every
// resource and so every chunk the grid is read in.
TEST(PlannerFileStatus, ReadStatusesEqualThoseOfSetUpTracks) {
  for (const int extra : {0, 70}) {
  SCOPED_TRACE(testing::Message() << extra << " more resources");
  TScene scene;
  QTemporaryDir& dir = scene.Dir;

  TFilePlanner original;
  BuildFullPlanner(original);
  AddResources(original, extra);
  // Many tracked uses: every resource, both periods, in a pattern.
  const char* codes[] = {"HL", "SE", "UA", "hl", "  "};
  for (int row = 0; row < original.ResourceCount() * original.Shifts(); ++row)
    for (int c = 0; c < original.DayColumnCount(); ++c)
      if ((row * 7 + c * 3) % 4 != 0) original.Cell(row, c)->Symbol = codes[(row + c * 5) % 5];
  // Beside the two tracks of the full planner: a shared allowance over two
  // codes, one of them tracked by another track as well (the later one
  // writes its cells), a team allowance that runs out part of the way, and a
  // track of a code no cell holds.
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
  TTrack& team = original.NewTrack();
  team.SetTitle("Team holiday");
  team.AddSymbol("HL");
  team.SetIsPlannerStartDate(true);
  team.SetStartDate(original.ActiveStartDate());
  team.SetIsPlannerEndDate(true);
  team.SetEndDate(original.ActiveEndDate());
  team.SetAllowance(extra == 0 ? 12 : 300);  // uses before its first day count too
  team.SetApplyBy(conTRACKBYTOTAL);
  team.SetApplyTo(conTRACKTOALL);
  TTrack& none = original.NewTrack();
  none.SetTitle("Nobody");
  none.AddSymbol("ZZ");
  for (int i = 0; i < original.TrackCount(); ++i) {
    original.Track(i).SetIsStatistics(false);  // as the reader makes them
    original.Track(i).SetUpNames();
  }
  original.SetUpTracks();
  const QList<std::uint8_t> expected = Statuses(original);
  // The team's shared allowance runs out part of the way: which uses fall
  // within it depends on the order of the resources.
  int teamLegal = 0, teamOver = 0;
  for (int row = 0; row < original.ResourceCount() * original.Shifts(); ++row)
    for (int c = 0; c < original.DayColumnCount(); ++c)
      if (original.Cell(row, c)->Symbol == "HL") {
        teamLegal += original.Cell(row, c)->Status == TTrack::conStatusLegal;
        teamOver += original.Cell(row, c)->Status == TTrack::conStatusOver;
      }
  ASSERT_GT(teamLegal, 0);
  ASSERT_GT(teamOver, 0);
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
  ASSERT_EQ(read.TrackCount(), 6);
  EXPECT_EQ(Statuses(read), expected) << "as read";
  read.SetUpTracks();
  EXPECT_EQ(Statuses(read), expected) << "after a status run of its own";
  }
}

// A large planner is read in chunks of resources side by side: its codes,
// notes and statuses come back as written, a later row's column icon stands
// over an earlier one's whichever chunk each is in, and the planner saves to
// the same file again.
TEST(PlannerFileStatus, PlannerReadInChunksSavesToTheSameFile) {
  TScene scene;
  QTemporaryDir& dir = scene.Dir;
  TFilePlanner original;
  BuildFullPlanner(original);
  AddResources(original, 100);
  // Notes as the file gives them back (a read trims them).
  original.Cell(0, 2)->Note.clear();
  original.Cell(2, 4)->Note.clear();
  const int rows = original.ResourceCount() * original.Shifts();
  for (int row = 0; row < rows; ++row)
    for (int c = 0; c < original.DayColumnCount(); ++c) {
      if ((row + c) % 3 == 0) original.Cell(row, c)->Symbol = (row + c) % 2 ? "HL" : "SE";
      if ((row * 5 + c) % 11 == 0) original.Cell(row, c)->Note = QString("Note %1/%2").arg(row).arg(c);
    }
  original.SetFilePath(dir.filePath("large.kvf"));
  original.SavePlanner();
  ASSERT_EQ(original.ErrorFileSave(), 0);
  QStringList lines = FileLines(original.FilePath());
  const qsizetype grid = lines.indexOf(CommentMarker + "Grid data") + 1;
  ASSERT_GT(grid, 0);
  // The notes were written in resource, period and day column order, each
  // cell once, however the resources were shared out.
  const qsizetype firstNote = lines.indexOf(CommentMarker + "Notes") + 2;
  ASSERT_GT(firstNote, 1);
  const int noteCount = lines[firstNote - 1].toInt();
  ASSERT_GT(noteCount, 500);
  long long previous = -1;
  int outOfOrder = 0;
  for (int i = 0; i < noteCount; ++i) {
    const QStringList f = lines[firstNote + i].split(FieldDivider);
    const long long place = f[0].toLongLong() * 100000 + f[1].toLongLong();
    outOfOrder += place <= previous;
    previous = place;
  }
  EXPECT_EQ(outOfOrder, 0);
  // Day column 9: a column icon in row 3 (first chunk), then in row 150
  // (a later chunk), the later one in other letters.
  lines[grid + 3].replace(2 * 9, 2, "GB");
  lines[grid + 150].replace(2 * 9, 2, "gb");
  lines[grid + 200].replace(2 * 11, 2, "gB");
  WriteFile(dir.filePath("edited.kvf"), lines);

  TFilePlanner read;
  read.SetFilePath(dir.filePath("edited.kvf"));
  read.ReadPlanner();
  ASSERT_EQ(read.ErrorFileRead(), 0);
  ASSERT_EQ(read.ResourceCount(), original.ResourceCount());
  EXPECT_EQ(read.ColumnSymbol(9).Symbol.ToString(), "gb");
  EXPECT_EQ(read.ColumnSymbol(11).Symbol.ToString(), "gB");
  int notes = 0, differ = 0;
  for (int row = 0; row < rows; ++row)
    for (int c = 0; c < original.DayColumnCount(); ++c) {
      const TCell& a = *original.Cell(row, c);
      const TCell& b = *read.Cell(row, c);
      notes += !b.Note.isEmpty();
      const bool edited = (row == 3 && c == 9) || (row == 150 && c == 9) || (row == 200 && c == 11);
      if (b.Note.Text() != a.Note.Text() || (!edited && !(b.Symbol == a.Symbol))) ++differ;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(notes, 500);
  read.SetFilePath(dir.filePath("again.kvf"));
  read.SavePlanner();
  ASSERT_EQ(read.ErrorFileSave(), 0);
  // From the notes on (the dates before are scrambled afresh at every save,
  // and a read adds the default report the original lacks).
  const QStringList again = FileLines(read.FilePath());
  const qsizetype notesAt = lines.indexOf(CommentMarker + "Notes");
  const qsizetype notesAgain = again.indexOf(CommentMarker + "Notes");
  ASSERT_GT(notesAt, 0);
  ASSERT_GT(notesAgain, 0);
  EXPECT_TRUE(again.mid(notesAgain) == lines.mid(notesAt));
}

// A read that fails before or in the grid of a planner read side by side
// still leaves every resource with its cells, and names the first line it
// could not read, however far apart the bad lines are.
TEST(PlannerFileStatus, FailedReadNamesTheFirstBadLineAndLeavesEveryResourceItsCells) {
  TScene scene;
  QTemporaryDir& dir = scene.Dir;
  TFilePlanner original;
  BuildFullPlanner(original);
  AddResources(original, 200);
  // A note in every cell of the first hundred rows: thousands of note lines.
  for (int row = 0; row < 100; ++row)
    for (int c = 0; c < original.DayColumnCount(); ++c) original.Cell(row, c)->Note = "n";
  original.SetFilePath(dir.filePath("large.kvf"));
  original.SavePlanner();
  ASSERT_EQ(original.ErrorFileSave(), 0);
  const QStringList lines = FileLines(original.FilePath());
  const qsizetype names = lines.indexOf(CommentMarker + "List of names") + 1;
  const qsizetype notes = lines.indexOf(CommentMarker + "Notes") + 2;  // past the count
  const qsizetype grid = lines.indexOf(CommentMarker + "Grid data") + 1;
  ASSERT_GT(names, 0);
  ASSERT_GT(notes, 1);
  ASSERT_GT(grid, 0);
  ASSERT_GT(grid - notes, 2600);
  const QString badNote = "99999" + FieldDivider + "0" + FieldDivider;
  struct Case {
    const char* name;
    qsizetype first, second;  // bad lines; -1 none
    QString firstText, secondText;
    qsizetype removed;  // a line taken out; -1 none
  };
  const Case cases[] = {
      {"resource lines", names + 150, names + 3, "Bad resource B", "Bad resource A", -1},
      {"note lines", notes + 2500, notes + 5, badNote + "later", badNote + "earlier", -1},
      {"grid line missing", -1, -1, "", "", grid + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Env.Messages.clear();
    QStringList damaged = lines;
    if (c.first >= 0) damaged[c.first] = c.firstText;
    if (c.second >= 0) damaged[c.second] = c.secondText;
    if (c.removed >= 0) damaged.removeAt(c.removed);
    WriteFile(dir.filePath("damaged.kvf"), damaged);
    TFilePlanner read;
    read.SetFilePath(dir.filePath("damaged.kvf"));
    read.ReadPlanner();
    EXPECT_EQ(read.ErrorFileRead(), 5);
    const QStringList log = scene.Env.InternalErrors();
    ASSERT_EQ(log.size(), 1);
    if (c.second >= 0) {
      // The earlier of the two bad lines is the one named.
      EXPECT_TRUE(log[0].contains("[" + c.secondText + "]")) << log[0].toStdString();
      EXPECT_FALSE(log[0].contains(c.firstText)) << log[0].toStdString();
    }
    ASSERT_EQ(read.ResourceCount(), original.ResourceCount());
    int missing = 0;
    for (int row = 0; row < read.ResourceCount() * read.Shifts(); ++row)
      for (int col = 0; col < read.DayColumnCount(); ++col) missing += read.Cell(row, col) == nullptr;
    EXPECT_EQ(missing, 0);
  }
}

// A stored planner of 74 resources (read in several chunks) with a team
// allowance that runs out in its first days, so that which uses fall within
// it depends on the order of the resources: the statuses read are those of
// a status run of its own, and the notes and codes are all there. The file
// also seeds the fuzzing of the reader with a planner read side by side.
TEST(PlannerFileStatus, StoredPlannerOfManyResourcesReadsWhole) {
  TScene scene;
  TFilePlanner read;
  read.SetFilePath(QStringLiteral(CORV_TEST_DATA "/v4-many.kvf"));
  read.ReadPlanner();
  ASSERT_EQ(read.ErrorFileRead(), 0);
  ASSERT_EQ(read.ResourceCount(), 74);
  EXPECT_EQ(read.Resource(73)->Name(), "Extra 69");
  const QList<std::uint8_t> asRead = Statuses(read);
  int notes = 0, codes = 0;
  for (int row = 0; row < read.ResourceCount() * read.Shifts(); ++row)
    for (int c = 0; c < read.DayColumnCount(); ++c) {
      notes += !read.Cell(row, c)->Note.isEmpty();
      codes += !(read.Cell(row, c)->Symbol == "  ");
    }
  const QStringList lines = FileLines(read.FilePath());
  EXPECT_EQ(notes, lines[lines.indexOf(CommentMarker + "Notes") + 1].toInt());
  EXPECT_GT(codes, 3000);
  read.SetUpTracks();
  EXPECT_EQ(Statuses(read), asRead);
}

// A cell holding a column icon, in any letter case, gives its day column that
// code; other codes do not.
TEST(PlannerFileStatus, ColumnIconsAreFoundWhateverTheirLetterCase) {
  TScene scene;
  QTemporaryDir& dir = scene.Dir;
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
