// The outcome of reading damaged planner files: one code per failure, the
// internal error line of the reader, and nothing kept of a failed read.
#include <gtest/gtest.h>

#include <functional>

#include "../common/QStringPrinter.h"
#include "PlannerFileTestSupport.h"

namespace {

const QString D254 = QString(QChar(254));
const QString DDD = D254 + D254 + D254;

// The fixture's lines without comments (the temporary file's form).
QStringList SmallLines() {
  QStringList lines = FileLines(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"));
  QStringList out;
  for (const QString& l : lines)
    if (!l.startsWith(DDD) || l == DDD + "DO NOT MODIFY THIS FILE" || l == DDD + "End of file") out.append(l);
  return out;
}

// The index of the first line after the comment with that text in the
// fixture with comments.
int After(const QStringList& lines, const char* comment) {
  return static_cast<int>(lines.indexOf(DDD + QLatin1String(comment))) + 1;
}

// A damage that puts one icon track of individual allowances (ApplyTo 2)
// with the given NonDefaultData into the fixture.
std::function<void(QStringList&)> WithTrack(const QString& nonDefaultData) {
  return [nonDefaultData](QStringList& l) {
    const int at = After(l, "Icon tracking files");
    const QString d = D254;
    l[at] = "1";
    const QStringList track{"Holiday", "HL", "N" + d + "X" + d + "All", "0", "0", "25" + d + "0", "1",
                            "2", "0", "0", nonDefaultData};
    for (qsizetype i = 0; i < track.size(); ++i) l.insert(at + 1 + i, track[i]);
  };
}

// The sample office planner beside the program: twenty resources of two
// time periods, its grid rows beginning with empty cells.
const char* const kSample = CORV_TEST_DATA "/../../resources/SampleOfficePlanner.kvf";

// Every byte 254 of the lines becomes divider: the file declares that
// divider on its marker line and ends with its end marker.
std::function<void(QStringList&)> WithDivider(QChar divider) {
  return [divider](QStringList& l) {
    for (QString& line : l) line.replace(QChar(254), divider);
  };
}

// A damage that puts text into the grid row at (a row counted from the
// grid's first, a character of it).
std::function<void(QStringList&)> IntoGridRow(int row, int at, const QString& text) {
  return [row, at, text](QStringList& l) { l[After(l, "Grid data") + row].insert(at, text); };
}

struct TCase {
  const char* name;
  std::function<void(QStringList&)> damage;
  // The read's code; 0: the file reads into the same planner as the file
  // without the damage.
  int code;
  // Text the internal error line holds; empty: no line is logged.
  const char* logged;
  // The file damaged: the small fixture unless named.
  const char* file = CORV_TEST_DATA "/v4-small.kvf";
};

}  // namespace

class PlannerFileErrors : public ::testing::TestWithParam<TCase> {
 protected:
  TDividerGuard divider_;
  TFileEnvironment env_;
  QTemporaryDir dir_;
};

TEST_P(PlannerFileErrors, GiveTheirCodeAndKeepNothing) {
  const TCase& c = GetParam();
  QStringList lines = FileLines(QString::fromUtf8(c.file));
  ASSERT_GT(lines.size(), 40);
  c.damage(lines);
  const QString path = dir_.filePath("damaged.kvf");
  if (!lines.isEmpty() || QString(c.name) != "missing file") WriteFile(path, lines);
  if (QString(c.name) == "missing file") QFile::remove(path);

  TFilePlanner p;
  p.SetFilePath(path);
  p.ReadPlanner();
  EXPECT_EQ(p.ErrorFileRead(), c.code);
  EXPECT_FALSE(p.IsLoaded());
  EXPECT_EQ(FieldDivider, D254) << "a failed read leaves the program's divider";
  EXPECT_EQ(CommentMarker, DDD);
  EXPECT_TRUE(env_.StoredDividers.isEmpty());
  const QStringList log = env_.InternalErrors();
  if (QString(c.logged).isEmpty()) {
    EXPECT_TRUE(log.isEmpty()) << log.join("\n").toStdString();
  } else {
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Error reading v4 file on line [")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains("] in [" + path + "]"));
    EXPECT_TRUE(log[0].contains(QString::fromUtf8(c.logged))) << log[0].toStdString();
  }
  if (c.code != 0) return;
  TFilePlanner unmodified;
  unmodified.SetFilePath(QString::fromUtf8(c.file));
  unmodified.ReadPlanner();
  ASSERT_EQ(unmodified.ErrorFileRead(), 0);
  EXPECT_EQ(Describe(p).join("\n").toStdString(), Describe(unmodified).join("\n").toStdString());
}

// Line numbers in the log count the lines left after the comments are gone:
// header 0, week 1, shifts 2-3, titles 4-5, title bar 6, style 7, dates 8-9,
// quick backup 10, categories 11-12, columns 13, reports 14, flags 15,
// resource count 16, resource 17, icon set 18, tracks 19, notes 20-21,
// reminders 22-23, grid 24.
INSTANTIATE_TEST_SUITE_P(
    Table, PlannerFileErrors,
    ::testing::Values(
        TCase{"missing file", [](QStringList& l) { l.clear(); }, 2, ""},
        TCase{"empty file", [](QStringList& l) { l = QStringList{""}; }, 5, ""},
        TCase{"unknown header", [](QStringList& l) { l[0] = "Corvalen v9.9"; }, 3, ""},
        TCase{"header with a blank, no comments",
              [](QStringList& l) {
                l = SmallLines();
                l[0] += " ";
              },
              3, ""},
        TCase{"end marker with a blank", [](QStringList& l) { l.last() += " "; }, 5, ""},
        TCase{"no end marker", [](QStringList& l) { l.removeLast(); }, 5, ""},
        TCase{"other divider on the end marker only", [](QStringList& l) { l.last() = "|||End of file"; }, 5, ""},
        TCase{"marker line of another form, other divider",
              [](QStringList& l) {
                l[1] = "|||DO NOT MODIFY";
                l.last() = "|||End of file";
              },
              5, ""},
        TCase{"empty second line", [](QStringList& l) { l[1].clear(); }, 4, ""},
        TCase{"short resource section",
              [](QStringList& l) { l.removeAt(After(l, "List of names")); }, 5, "on line [17]"},
        TCase{"nine column headings",
              [](QStringList& l) {
                l[After(l, "Columns")] = QStringList(9, "Name").join(QChar(254));
              },
              5, "on line [13]"},
        TCase{"resource count beyond the file",
              [](QStringList& l) { l[After(l, "Number of names on file")] = "999999999"; }, 5,
              "on line [16] in ["},
        TCase{"negative note count", [](QStringList& l) { l[After(l, "Notes")] = "-1"; }, 5, "on line [20]"},
        TCase{"category index outside the list",
              [](QStringList& l) {
                QString& ann = l[After(l, "List of names")];
                ann.replace(QString(QChar(254)) + "1" + QChar(254), QString(QChar(254)) + "7" + QChar(254));
              },
              5, "on line [17]"},
        TCase{"note outside the grid",
              [](QStringList& l) {
                const int at = After(l, "Notes") + 1;
                l[at] = "0" + QString(QChar(254)) + "99" + QChar(254) + "x";
              },
              5, "on line [21]"},
        TCase{"date that does not unscramble", [](QStringList& l) { l[After(l, "Planner start date")] = "xx"; }, 5,
              "on line [8]"},
        TCase{"end before start",
              [](QStringList& l) { std::swap(l[After(l, "Planner start date")], l[After(l, "Planner end date")]); },
              5, "on line [9]"},
        TCase{"style that is no number", [](QStringList& l) { l[After(l, "Planner style 0=Standard, 1=Calendar or 2=Fixed date")] = "two"; },
              5, "on line [7]"},
        TCase{"too few shift names",
              [](QStringList& l) { l[After(l, "Shifts per day 1 - 12 and descriptions")] = "3"; }, 5, "on line [3]"},
        TCase{"reminder without a date",
              [](QStringList& l) { l[After(l, "Reminders") + 1] = QString(QChar(254)) + "Pay day"; }, 5,
              "on line [23]"},
        TCase{"icon count beyond the file",
              [](QStringList& l) {
                const int at = After(l, "Icon set : Default, TlbFile or Specified");
                l[at] = "Specified";
                l.insert(at + 1, "2000000000");
              },
              5, "on line [19]"},
        // Individual allowances that are not numbers: for a resource of the
        // planner, for a name no resource has (a save could give it to one
        // later: found by the fuzzer), a group cut short. The read names the
        // track's last line (20 + 10).
        TCase{"individual allowance that is no number", WithTrack("Res=Ann" + D254 + "lots" + D254 + "0"), 5,
              "on line [30]"},
        TCase{"individual allowance of no resource that is no number",
              WithTrack("Res=Ann" + D254 + "3" + D254 + "0" + D254 + "0" + D254 + "Res=Nobody" + D254 + "3" + D254 +
                        "0.,"),
              5, "on line [30]"},
        TCase{"individual allowance group cut short", WithTrack("Res=Nobody" + D254 + "3"), 5, "on line [30]"},
        TCase{"missing grid line", [](QStringList& l) { l.removeAt(After(l, "Grid data")); }, 5, "on line [24]"},
        TCase{"grid line that starts with the comment marker",
              [](QStringList& l) { l[After(l, "Grid data")].prepend(DDD); }, 5, "on line [24]"},
        TCase{"grid cell holding the divider",
              [](QStringList& l) { l[After(l, "Grid data")].replace(4, 1, D254); }, 5, "on line [24]"},
        // Comment lines stand anywhere and are removed wherever they stand;
        // lines after the grid are ignored. The sample's grid is cleaned
        // line 71 to 110.
        TCase{"comment line between two grid rows", IntoGridRow(1, 0, DDD + "Checked by the office\r\n"), 0, "",
              kSample},
        TCase{"grid data comment between two grid rows", IntoGridRow(17, 0, DDD + "Grid data\r\n"), 0, "", kSample},
        TCase{"comment line before the grid's last row", IntoGridRow(39, 0, DDD + "x\r\n"), 0, "", kSample},
        TCase{"text line after the grid", [](QStringList& l) { l.insert(l.size() - 1, "Checked by the office"); }, 0,
              "", kSample},
        TCase{"grid row's worth of text after the grid",
              [](QStringList& l) { l.insert(l.size() - 1, l[After(l, "Grid data")]); }, 0, "", kSample},
        // A lone CR ends a line: a grid row it cuts in two no longer has the
        // cells the counts give it, and the rows after it would be read
        // shifted.
        TCase{"lone CR inside the grid row", IntoGridRow(0, 8, "\r"), 5, "on line [24]"},
        TCase{"lone CR inside a grid row", IntoGridRow(5, 20, "\r"), 5, "on line [71]", kSample},
        TCase{"lone CR inside the grid's last row", IntoGridRow(39, 20, "\r"), 5, "on line [71]", kSample},
        TCase{"lone CR after a grid row", [](QStringList& l) { l[After(l, "Grid data") + 3] += "\r"; }, 5,
              "on line [71]", kSample},
        // A divider that a field, a cell or the comment marker holds cannot
        // be worked with.
        TCase{"blank divider declared", WithDivider(u' '), 5, ""},
        TCase{"blank divider declared by a version 3.2 file", WithDivider(u' '), 5, "",
              CORV_TEST_DATA "/v32-ward.kvf"},
        TCase{"letter divider declared", WithDivider(u'F'), 5, ""},
        TCase{"digit divider declared", WithDivider(u'1'), 5, ""},
        TCase{"not available code's divider declared", WithDivider(u'-'), 5, ""},
        TCase{"decimal point divider declared", WithDivider(u'.'), 5, ""},
        TCase{"tab divider declared", WithDivider(u'\t'), 5, ""}),
    [](const ::testing::TestParamInfo<TCase>& info) {
      QString name = QString::fromLatin1(info.param.name);
      for (QChar& ch : name)
        if (!ch.isLetterOrNumber()) ch = u'_';
      return name.toStdString();
    });

// A second "Grid data" comment, anywhere in the sample planners (one grid
// row whose first cells are empty; eight rows): the planner reads as it
// does without it, or is refused. It is never read differently, with its
// grid rows trimmed or dropped.
// What the writer writes of a planner, its dates as days (their lines are
// scrambled afresh at every write).
QStringList Written(const TPlanner& p) {
  QStringList lines = p.PlannerLinesVersion4(true);
  lines[After(lines, "Planner start date")] = QString::number(p.ActiveStartDate());
  lines[After(lines, "Planner end date")] = QString::number(p.ActiveEndDate());
  return lines;
}

TEST(PlannerFileGridData, ASecondMarkerReadsTheSamePlannerOrIsRefused) {
  TDividerGuard divider;
  TFileEnvironment env;
  QTemporaryDir dir;
  for (const char* name : {"/v4-small.kvf", "/v4-full.kvf"}) {
    const QStringList lines = FileLines(QStringLiteral(CORV_TEST_DATA) + QLatin1String(name));
    TFilePlanner original;
    original.SetFilePath(QStringLiteral(CORV_TEST_DATA) + QLatin1String(name));
    original.ReadPlanner();
    ASSERT_EQ(original.ErrorFileRead(), 0) << name;
    const QStringList expected = Written(original);
    int same = 0;
    for (qsizetype at = 0; at <= lines.size(); ++at) {
      QStringList damaged = lines;
      damaged.insert(at, DDD + "Grid data");
      const QString path = dir.filePath("second.kvf");
      WriteFile(path, damaged);
      TFilePlanner p;
      p.SetFilePath(path);
      p.ReadPlanner();
      if (p.ErrorFileRead() != 0) {
        EXPECT_TRUE(p.ErrorFileRead() == 4 || p.ErrorFileRead() == 5) << name << " at " << at;
        continue;
      }
      ++same;
      EXPECT_EQ(Written(p), expected) << name << " at " << at;
    }
    // Above the grid, just before it and after it, the comment is one more.
    EXPECT_GE(same, lines.size() - 8) << name;
  }
}

// The grid's rows are the lines where the counts put them, and the lines
// after the last row are ignored: an extra line put before the first row is
// read as that row, and the row it pushed past the grid is not read. (Only a
// row that a lone CR cut in two tells that the grid does not match.)
TEST(PlannerFileGridData, AnExtraLineBeforeTheFirstRowIsReadAsThatRow) {
  TDividerGuard divider;
  TFileEnvironment env;
  QTemporaryDir dir;
  QStringList lines = FileLines(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"));
  lines.insert(After(lines, "Grid data"), QString(56, ' '));
  WriteFile(dir.filePath("extra.kvf"), lines);
  TFilePlanner p;
  p.SetFilePath(dir.filePath("extra.kvf"));
  p.ReadPlanner();
  ASSERT_EQ(p.ErrorFileRead(), 0);
  EXPECT_TRUE(p.Cell(0, 1)->Symbol.IsEmpty()) << "the fixture's row, with HL in day column 1, is after the grid";
  EXPECT_EQ(p.Cell(0, 3)->Note, "Dentist");
}

TEST(PlannerFileCancel, CancelAtTheFirstQuestionGivesMinusOne) {
  TDividerGuard divider;
  TFileEnvironment env;
  TStatusFactoryGuard status(1);
  ShowStatusForm("small.kvf");
  TFilePlanner p;
  p.SetFilePath(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"));
  p.ReadPlanner();
  EXPECT_EQ(p.ErrorFileRead(), -1);
  const QStringList log = env.InternalErrors();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith("Error reading v4 file on line [16] in [")) << log[0].toStdString();
}

TEST(PlannerFileCancel, WithoutCancelTheSameFileReads) {
  TDividerGuard divider;
  TFileEnvironment env;
  TStatusFactoryGuard status(0);
  ShowStatusForm("small.kvf");
  TFilePlanner p;
  p.SetFilePath(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"));
  p.ReadPlanner();
  EXPECT_EQ(p.ErrorFileRead(), 0);
  EXPECT_EQ(p.ResourceCount(), 1);
}

TEST(PlannerFileNeutral, OutOfRangeSettingsTakeTheirNeutralValues) {
  TDividerGuard divider;
  TFileEnvironment env;
  QTemporaryDir dir;
  QStringList l = FileLines(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"));
  l[After(l, "Days in week 5, 6 or 7; start day; working days")] =
      "9" + D254 + "12" + D254 + "2147483647";
  l[After(l, "Planner style 0=Standard, 1=Calendar or 2=Fixed date")] = "7";
  l[After(l, "Planner flags")] = "T" + D254 + "F" + D254 + "T";
  WriteFile(dir.filePath("neutral.kvf"), l);
  TFilePlanner p;
  p.SetFilePath(dir.filePath("neutral.kvf"));
  p.ReadPlanner();
  ASSERT_EQ(p.ErrorFileRead(), 0);
  EXPECT_EQ(p.DaysInWeek(), 7);
  EXPECT_EQ(p.StartDay(), 1);
  EXPECT_EQ(p.WorkingDays().Bits, 0xFE) << "a huge count is every day, not a hang";
  EXPECT_EQ(p.Style(), conPSSTANDARD);
  EXPECT_TRUE(p.ShowBirthdayMessages());
  EXPECT_FALSE(p.ShowStartEndMessages());
  EXPECT_TRUE(p.ShowReminders());
  EXPECT_FALSE(p.AutoBackupNumberDateTime()) << "missing flags are off";
}
