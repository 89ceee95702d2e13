// The version 4.0 planner file: round trips, the exact lines written, and
// what the reader keeps of texts that a careless writer would have broken.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdint>

#include "ModScramble.h"
#include "Parallel.h"
#include "RowPool.h"
#include "RowRun.h"
#include "PlannerFileTestSupport.h"

namespace {

const QString D254 = QString(QChar(254));

class PlannerFileTest : public TPlannerFileTestBase {
 protected:
  // A full planner with count more resources, a note in one cell in
  // noteEvery, saved as big.kvf.
  void SaveBig(TFilePlanner& big, int count, int noteEvery) {
    BuildFullPlanner(big);
    AddResourcesWithNotes(big, count, noteEvery);
    big.SetFilePath(Path("big.kvf"));
    big.SavePlanner();
    ASSERT_EQ(big.ErrorFileSave(), 0);
  }
};

// What reading the full planner back must give: notes trimmed (blank ones
// gone), reminders before today left out, BeforeStart marked.
QStringList ExpectedAfterRead(TFilePlanner& p) {
  p.Cell(0, 2)->Note = Trim(p.Cell(0, 2)->Note);
  p.Cell(2, 4)->Note.clear();
  auto& reminders = p.Reminders();
  for (TReminder& r : reminders) r.BeforeStart = r.Date < p.ActiveStartDate();
  std::erase_if(reminders, [](const TReminder& r) { return r.Date < Today(); });
  return Describe(p);
}

}  // namespace

TEST_F(PlannerFileTest, EverySectionReadsBackWithAndWithoutComments) {
  TFilePlanner original;
  BuildFullPlanner(original);
  original.SetFilePath(Path("ward7.kvf"));
  env_.Temp = Path("kv4temp.tmp");

  original.SavePlanner();
  ASSERT_EQ(original.ErrorFileSave(), 0);
  original.SavePlanner(env_.Temp);
  ASSERT_EQ(original.ErrorFileSave(), 0);

  ASSERT_EQ(Describe(original).filter("Long past").size(), 1);
  const QStringList expected = ExpectedAfterRead(original);
  ASSERT_EQ(expected.filter("Long past").size(), 0);
  ASSERT_EQ(expected.filter("Leading blanks").size(), 1);

  for (const QString& path : {Path("ward7.kvf"), env_.Temp}) {
    SCOPED_TRACE(path.toStdString());
    auto copy = Read(path);
    ASSERT_EQ(copy->ErrorFileRead(), 0);
    EXPECT_EQ(copy->VersionInput(), "Corvalen v4.0");
    EXPECT_EQ(copy->VersionOutput(), "Corvalen v4.0");
    EXPECT_FALSE(copy->IsLoaded());
    EXPECT_EQ(Describe(*copy).join("\n").toStdString(), expected.join("\n").toStdString());
  }

  // Only the file for other targets has comment lines.
  const QStringList withComments = FileLines(Path("ward7.kvf"));
  const QStringList without = FileLines(env_.Temp);
  EXPECT_TRUE(withComments.contains(D254 + D254 + D254 + "Grid data"));
  EXPECT_EQ(without.filter(QRegularExpression("^" + D254 + D254 + D254)).size(), 2)
      << "only the marker line and the end marker";
  EXPECT_EQ(without[1], D254 + D254 + D254 + "DO NOT MODIFY THIS FILE");
  EXPECT_EQ(without.last(), D254 + D254 + D254 + "End of file");
}

TEST_F(PlannerFileTest, APlannerOfMoreLinesThanA16BitCountReadsBackEqual) {
  // A note in every cell: about sixty lines per resource.
  TFilePlanner big;
  ASSERT_NO_FATAL_FAILURE(SaveBig(big, 1200, 1));
  ASSERT_GT(FileLines(Path("big.kvf")).size(), 70000);
  const QStringList expected = ExpectedAfterRead(big);
  auto copy = Read(Path("big.kvf"));
  ASSERT_EQ(copy->ErrorFileRead(), 0);
  const QStringList got = Describe(*copy);
  ASSERT_EQ(got.size(), expected.size());
  for (qsizetype i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "line " << i;
}

// A large grid is read on several threads side by side: its rows lie
// together in the row pool as one thread would lay them, each resource's
// rows right after the last resource's but where a chunk ends, so the read
// takes no more of the pool than its rows fill, and every cell reads back.
TEST_F(PlannerFileTest, AGridReadOnSeveralThreadsTakesOnlyTheRowPoolItsRowsFill) {
  if (Parallel::ThreadCount() < 3) GTEST_SKIP() << "the grid is read on one or two threads here";
  TFilePlanner big;
  ASSERT_NO_FATAL_FAILURE(SaveBig(big, 1000, 50));
  const QStringList expected = ExpectedAfterRead(big);
  const std::size_t rowBytes = big.Resource(0)->GetShift(0).Cells.size() * sizeof(TCell);
  const std::size_t rows = static_cast<std::size_t>(big.ResourceCount()) * static_cast<std::size_t>(big.Shifts());
  ASSERT_GE(rowBytes, 256u) << "rows of the pool";
  Allocator::ReleaseFreeRowChunks();
  const std::size_t before = Allocator::RowChunkBytes();
  auto copy = Read(Path("big.kvf"));
  ASSERT_EQ(copy->ErrorFileRead(), 0);
  EXPECT_LE(Allocator::RowChunkBytes() - before, rows * rowBytes * 12 / 10 + (std::size_t{4} << 20));
  std::size_t breaks = 0;
  const TCell* last = nullptr;
  for (int r = 0; r < copy->ResourceCount(); ++r)
    for (int s = 0; s < copy->Shifts(); ++s) {
      const TCell* row = copy->Resource(r)->GetShift(s).Cells.data();
      const auto gap = reinterpret_cast<std::uintptr_t>(row) - reinterpret_cast<std::uintptr_t>(last);
      if (last && (gap < rowBytes || gap >= 2 * rowBytes)) ++breaks;
      last = row;
    }
  EXPECT_LE(breaks, rows * rowBytes / (std::size_t{4} << 20) + 1);
  EXPECT_EQ(Describe(*copy), expected);
}

// The notes of a read share their texts, a run of resources at a time: each
// still reads as a text of its own, ending where its text ends, and a copy
// changed, a note replaced or its neighbours gone leave every other note as
// it was read.
TEST_F(PlannerFileTest, ReadNotesAreTextsOfTheirOwn) {
  TFilePlanner big;
  BuildFullPlanner(big);
  AddResourcesWithNotes(big, 100, 7);
  const int shifts = big.Shifts();
  const int lastRow = big.ResourceCount() * shifts - 1;
  big.Cell(lastRow, 3)->Note = "  Two lines\r\nof a note ";
  big.Cell(lastRow, 4)->Note = "   ";
  big.Cell(lastRow, 7)->Note = "Seventh";
  big.SetFilePath(Path("big.kvf"));
  big.SavePlanner();
  ASSERT_EQ(big.ErrorFileSave(), 0);
  // Read back trimmed, and a blank note as none.
  big.Cell(lastRow, 3)->Note = "Two lines\r\nof a note";
  big.Cell(lastRow, 4)->Note.clear();
  const QStringList expected = ExpectedAfterRead(big);

  auto copy = Read(Path("big.kvf"));
  ASSERT_EQ(copy->ErrorFileRead(), 0);
  EXPECT_EQ(Describe(*copy), expected);
  const int columns = copy->DayColumnCount();
  int notes = 0;
  for (int row = 0; row <= lastRow; ++row)
    for (int c = 0; c < columns; ++c) {
      const QString& text = copy->Cell(row, c)->Note.Text();
      if (text.isEmpty()) continue;
      ++notes;
      ASSERT_EQ(text.constData()[text.size()], QChar(0)) << "row " << row << " column " << c;
    }
  ASSERT_GT(notes, 1000);

  // A copy changed in place: the note and the note after it stay.
  const QString first = copy->Cell(lastRow, 3)->Note;
  const QString next = copy->Cell(lastRow, 7)->Note;
  ASSERT_EQ(next, "Seventh");
  QString changed = copy->Cell(lastRow, 3)->Note;
  changed[0] = QChar('X');
  changed += QString(300, QChar('y'));
  EXPECT_EQ(copy->Cell(lastRow, 3)->Note, "Two lines\r\nof a note");
  EXPECT_EQ(copy->Cell(lastRow, 7)->Note, next);

  // Every note of the last resources gone but one: that one, alone with
  // the shared text, is still itself, copied and changed or replaced.
  for (int row = lastRow - 2 * shifts; row <= lastRow; ++row)
    for (int c = 0; c < columns; ++c)
      if (!(row == lastRow && c == 7)) copy->Cell(row, c)->Note.clear();
  QString alone = copy->Cell(lastRow, 7)->Note;
  alone.append(QString(300, QChar('z')));
  EXPECT_EQ(copy->Cell(lastRow, 7)->Note, next);
  copy->Cell(lastRow, 7)->Note = "Replaced";
  EXPECT_EQ(copy->Cell(lastRow, 7)->Note, "Replaced");
  EXPECT_EQ(copy->Cell(0, 0)->Note, big.Cell(0, 0)->Note);
  EXPECT_EQ(first, "Two lines\r\nof a note");
}

// The rows of a large grid are read from the last piece to the first, each
// piece's text given back once read: a cell holding the divider in the last
// row still refuses the file, and the log names the grid's first row.
TEST_F(PlannerFileTest, ADividerInTheLastRowOfALargeGridRefusesTheFile) {
  TFilePlanner big;
  ASSERT_NO_FATAL_FAILURE(SaveBig(big, 700, 997));
  QStringList lines = FileLines(Path("big.kvf"));
  const qsizetype lastRow = lines.size() - 2;
  const QString firstRow = lines[lastRow - big.ResourceCount() * big.Shifts() + 1];
  lines[lastRow].replace(6, 1, D254);
  WriteFile(Path("big.kvf"), lines);
  auto copy = Read(Path("big.kvf"));
  EXPECT_EQ(copy->ErrorFileRead(), 5);
  const QStringList log = env_.InternalErrors();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].endsWith("[" + firstRow + "]")) << log[0].left(200).toStdString();
}

TEST_F(PlannerFileTest, SmallPlannerIsWrittenExactly) {
  TFilePlanner p;
  p.SetDates(D(2024, 1, 1), D(2024, 1, 14), 1, 5, conPSSTANDARD, 0x3E);
  p.CreateDailyTimePeriods({"Day"});
  p.SetTitle1("Small");
  p.SetTitle2("Test");
  p.SetTitleBar(conTBYEAR);
  p.AddCategory("Team");
  p.AddCategoryValue(0, "Blue");
  TResource r;
  r.SetName("Ann");
  r.SetInits("A");
  r.SetStart(D(2023, 2, 1));
  r.SetComments("Two\nlines");
  r.CreateResourceCategoryValues(1);
  r.SetCategoryValue(0, 1);
  p.AddResource(r, 0);
  TColumnSlot slot;
  slot.Visible = true;
  slot.FieldIndex = 0;
  p.SetColumnSlot(0, slot);
  slot.FieldIndex = -1;
  slot.CategoryIndex = 0;
  p.SetColumnSlot(1, slot);
  p.Cell(0, 1)->Symbol = "HL";
  p.Cell(0, 9)->Symbol = "--";
  p.Cell(0, 3)->Note = "Dentist";
  p.SetReminder("Pay day", D(2024, 6, 28));
  p.SetFilePath(Path("small.kvf"));
  p.SavePlanner();
  ASSERT_EQ(p.ErrorFileSave(), 0);

  const QByteArray bytes = FileBytes(Path("small.kvf"));
  const QByteArray expected = FileBytes(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"));
  ASSERT_FALSE(expected.isEmpty());
  // CR LF after every line, the divider as byte 254.
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
  EXPECT_TRUE(bytes.endsWith("\xfe\xfe\xfe" "End of file\r\n"));
  const QList<QByteArray> got = bytes.split('\n');
  const QList<QByteArray> want = expected.split('\n');
  ASSERT_EQ(got.size(), want.size());
  for (qsizetype i = 0; i < got.size(); ++i) {
    // The two dates are scrambled with random filler: compared decoded.
    if (i > 0 && (want[i - 1].endsWith("Planner start date\r") || want[i - 1].endsWith("Planner end date\r"))) {
      const QString a = TextCodec::Decode(got[i]).chopped(1);
      const QString b = TextCodec::Decode(want[i]).chopped(1);
      EXPECT_EQ(a.size(), conDateFieldLength);
      EXPECT_EQ(DecodeDateField(a), DecodeDateField(b)) << "line " << i;
      continue;
    }
    EXPECT_EQ(got[i], want[i]) << "line " << i;
  }
  EXPECT_EQ(DecodeDateField(TextCodec::Decode(got[15]).chopped(1)), "20240101");
  EXPECT_EQ(DecodeDateField(TextCodec::Decode(got[17]).chopped(1)), "20240114");
}

// The icons of a planner's own set are written in the form of the toolbar
// file: "Y" for a column icon, an empty field for any other. Both forms read.
TEST_F(PlannerFileTest, IconLinesHaveAnEmptyFieldForAnIconThatIsNoColumnIcon) {
  TFilePlanner p;
  BuildFullPlanner(p);
  p.SetFilePath(Path("icons.kvf"));
  p.SavePlanner();
  ASSERT_EQ(p.ErrorFileSave(), 0);
  const QStringList lines = FileLines(Path("icons.kvf"));
  const qsizetype at = lines.indexOf(D254 + D254 + D254 + "Icons : number then list of codes, masks and descriptions");
  ASSERT_GT(at, 0);
  const QString d = D254;
  EXPECT_EQ(lines.mid(at + 1, 5), (QStringList{"4", "HL" + d + "L" + d + "Holiday" + d, "SE" + d + "M" + d + "Early shift" + d,
                                               "GB" + d + "D" + d + "Bank holiday" + d + "Y",
                                               "UA" + d + "L" + d + "Training day" + d}));
  // The toolbar file writes the same lines.
  p.Toolbar().SaveToolbar(Path("icons.tlb"), QString());
  EXPECT_EQ(FileLines(Path("icons.tlb")).mid(2), lines.mid(at + 2, 4));

  const QStringList expected = ExpectedAfterRead(p);
  auto copy = Read(Path("icons.kvf"));
  ASSERT_EQ(copy->ErrorFileRead(), 0);
  EXPECT_EQ(Describe(*copy).join("\n").toStdString(), expected.join("\n").toStdString());
}

TEST_F(PlannerFileTest, CategoryIndexesFollowTheValueLineAsTheFileHoldsIt) {
  // A writer that kept its values unsorted: index 1 is "Zeta" in the file.
  QStringList lines = FileLines(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"));
  const qsizetype values = lines.indexOf(D254 + "Blue");
  ASSERT_GT(values, 0);
  lines[values] = D254 + "Zeta" + D254 + "Alpha" + D254 + "blue";
  const qsizetype annAt = lines.indexOf(D254 + D254 + D254 + "List of names") + 1;
  lines[annAt].replace(D254 + "1" + D254, D254 + "3" + D254);
  WriteFile(Path("values.kvf"), lines);
  auto p = Read(Path("values.kvf"));
  ASSERT_EQ(p->ErrorFileRead(), 0);
  EXPECT_EQ(p->GetCategoryValues(0), (QStringList{"", "Alpha", "blue", "Zeta"}));
  EXPECT_EQ(ValueTexts(*p, 0), QStringList{"blue"});
}

TEST_F(PlannerFileTest, FreeTextsNeverBreakTheFile) {
  TFilePlanner p;
  BuildFullPlanner(p);
  p.SetTitle1(D254 + D254 + D254 + "Grid data\r\nsecond");
  p.SetTitle2("Two" + D254 + "parts");
  p.CreateDailyTimePeriods({"Ea" + D254 + "rly", "Late\nshift"});
  p.Resource(0)->SetName("Ann" + D254 + "Lee");
  p.Resource(0)->SetComments("Says " + D254 + " often\r\nand more");
  p.Cell(0, 5)->Note = "a" + D254 + "b\r\nc";
  p.SetReminder("first\r\nsecond" + D254 + "third", D(2024, 6, 25));
  p.SetFilePath(Path("texts.kvf"));
  p.SavePlanner();
  ASSERT_EQ(p.ErrorFileSave(), 0);

  auto copy = Read(Path("texts.kvf"));
  ASSERT_EQ(copy->ErrorFileRead(), 0);
  EXPECT_EQ(copy->Title1(), "Grid data second") << "a leading comment marker and line breaks go";
  EXPECT_EQ(copy->Title2(), "Two" + D254 + "parts") << "a line of its own holds the divider";
  EXPECT_EQ(copy->GetShiftName(0), "Ea rly") << "the divider becomes a blank in a field among others";
  EXPECT_EQ(copy->GetShiftName(1), "Late shift");
  EXPECT_EQ(copy->Resource(0)->Name(), "Ann Lee");
  EXPECT_EQ(copy->Resource(0)->Comments(), "Says " + D254 + " often\r\nand more") << "the last field is read whole";
  EXPECT_EQ(copy->Cell(0, 5)->Note, "a" + D254 + "b\r\nc");
  EXPECT_EQ(copy->GetReminderText(D(2024, 6, 25)), "first\r\nsecond" + D254 + "third");
  // Every line of the file still has its place: the grid is whole.
  EXPECT_EQ(copy->Cell(0, 0)->Symbol, "HL");
  EXPECT_EQ(copy->Cell(3, 27)->Symbol, "UA");
}

TEST_F(PlannerFileTest, AnotherDividerIsTakenFromTheMarkerLineAndHeldByThePlanner) {
  // Written by a program whose divider setting is "|".
  SetFieldDivider("|", true);
  TFilePlanner p;
  BuildFullPlanner(p);
  p.SetFilePath(Path("pipe.kvf"));
  p.SavePlanner();
  ASSERT_EQ(p.ErrorFileSave(), 0);
  const QStringList expected = ExpectedAfterRead(p);
  const QStringList lines = FileLines(Path("pipe.kvf"));
  EXPECT_EQ(lines[1], "|||DO NOT MODIFY THIS FILE");
  EXPECT_EQ(lines.last(), "|||End of file");

  // Read by a program whose divider is character 254.
  SetFieldDivider(D254, true);
  auto copy = Read(Path("pipe.kvf"));
  ASSERT_EQ(copy->ErrorFileRead(), 0);
  EXPECT_EQ(copy->Divider(), "|");
  EXPECT_EQ(FieldDivider, "|");
  EXPECT_EQ(EndMarker, D254 + D254 + D254 + "End of file") << "the end marker of the program stays";
  EXPECT_EQ(env_.StoredDividers, QStringList{"|"});
  EXPECT_EQ(Describe(*copy).join("\n").toStdString(), expected.join("\n").toStdString());

  // The planner writes its file with its own divider whatever the program's.
  SetFieldDivider(D254, true);
  copy->SetFilePath(Path("pipe2.kvf"));
  copy->SavePlanner();
  ASSERT_EQ(copy->ErrorFileSave(), 0);
  EXPECT_EQ(FileLines(Path("pipe2.kvf")).last(), "|||End of file");
  EXPECT_EQ(FieldDivider, D254);
}

TEST_F(PlannerFileTest, AmountsAreWrittenWithAPointAndReadWithEither) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TFilePlanner p;
  BuildFullPlanner(p);
  p.SetFilePath(Path("amounts.kvf"));
  p.SavePlanner();
  QLocale::setDefault(before);
  ASSERT_EQ(p.ErrorFileSave(), 0);

  QStringList lines = FileLines(Path("amounts.kvf"));
  const qsizetype title = lines.indexOf("Early shifts");
  ASSERT_GT(title, 0);
  QString& amounts = lines[title + 5];
  EXPECT_TRUE(amounts.contains('.')) << amounts.toStdString();
  EXPECT_FALSE(amounts.contains(',')) << amounts.toStdString();
  amounts.replace('.', ',');
  WriteFile(Path("amounts.kvf"), lines);
  auto copy = Read(Path("amounts.kvf"));
  ASSERT_EQ(copy->ErrorFileRead(), 0);
  ASSERT_EQ(copy->TrackCount(), 2);
  EXPECT_EQ(copy->Track(1).Allowance(), 0.1f);
  EXPECT_EQ(copy->Track(1).BroughtForward(), 2.5f);
}

TEST_F(PlannerFileTest, StoredFilesReadAsThePlannerTheyWereWrittenFrom) {
  TFilePlanner built;
  BuildFullPlanner(built);
  const QString expected = ExpectedAfterRead(built).join("\n");
  for (const char* name : {"/v4-full.kvf", "/v4-full-temp.kvf"}) {
    SCOPED_TRACE(name);
    auto copy = Read(QStringLiteral(CORV_TEST_DATA) + QLatin1String(name));
    ASSERT_EQ(copy->ErrorFileRead(), 0);
    EXPECT_EQ(Describe(*copy).join("\n").toStdString(), expected.toStdString());
  }
}

TEST_F(PlannerFileTest, LinesThatBeginWithEmptyFieldsAreNotTakenForComments) {
  // Found by the fuzz target: such a line begins with three dividers.
  TFilePlanner p;
  BuildFullPlanner(p);
  p.CreateDailyTimePeriods({"", "", "", "Night"});
  p.Reminders().clear();
  for (int i = 0; i < 4; ++i) {
    TColumnSlot slot;
    slot.Visible = true;
    slot.Width = 100;
    slot.FieldIndex = static_cast<std::int8_t>(i == 3 ? 0 : -1);
    p.SetColumnSlot(i, slot);
  }
  p.SetColumnSlot(4, TColumnSlot());
  // The cells follow the new number of time periods.
  for (int r = 0; r < p.ResourceCount(); ++r)
    p.Resource(r)->CreateShifts(4, static_cast<std::uint16_t>(p.DaysInWeek()), static_cast<std::uint16_t>(p.Weeks()));
  p.SetFilePath(Path("empty-fields.kvf"));
  env_.Temp = Path("kv4temp.tmp");
  p.SavePlanner();
  p.SavePlanner(env_.Temp);
  for (const QString& path : {Path("empty-fields.kvf"), env_.Temp}) {
    SCOPED_TRACE(path.toStdString());
    auto copy = Read(path);
    ASSERT_EQ(copy->ErrorFileRead(), 0);
    ASSERT_EQ(copy->Shifts(), 4);
    EXPECT_EQ(copy->GetShiftName(0), "");
    EXPECT_EQ(copy->GetShiftName(3), "Night");
    EXPECT_EQ(copy->LastVisibleColumn(), 3);
    EXPECT_EQ(copy->ColumnField(3), 0);
    EXPECT_EQ(copy->ColumnField(0), -1);
    EXPECT_EQ(copy->ColumnCategory(0), -1);
  }
}
