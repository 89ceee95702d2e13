// Memorised reports in a version 4.0 planner file: several reports with
// selections by name and by category values are read back as they were
// written, and a planner read from such a file is saved to the same bytes.
#include <gtest/gtest.h>

#include <QFont>

#include "ModReport.h"
#include "ModScramble.h"
#include "PlannerFileTestSupport.h"

namespace {

class PlannerFileReports : public TPlannerFileTestBase {};

// The full planner with four memorised reports: the default one, one by
// names over the whole planner, one by two category groups joined with AND
// over the current view with its own dates, font and breaks, and a
// statistics report with its icons and flags.
void AddReports(TFilePlanner& p) {
  TReport& standard = *p.Report(p.AddReport());
  standard.SetAsDefaultReport(true);

  TReport& byName = *p.Report(p.AddReport());
  byName.Title = "Two nurses";
  byName.IsMemorisedReport = true;
  byName.ReportType = conRTSCHEDULE;
  byName.ViewName = "Full planner";
  byName.SetSelectionCriteria(Sel({"N", "X", "Ann Lee", "Cy Day"}));
  byName.IsPlannerStartDate = true;
  byName.IsPlannerEndDate = true;

  TReport& byCategory = *p.Report(p.AddReport());
  byCategory.Title = "Surgery band 6";
  byCategory.IsMemorisedReport = true;
  byCategory.ReportType = conRTPLANNER;
  byCategory.ViewName = "Current view";
  byCategory.SetSelectionCriteria(Sel({"C", "X", "Department", "Surgery", "Medicine", "AND", "Grade", "Band 6"}));
  byCategory.SetStartDate(D(2024, 6, 17));
  byCategory.SetEndDate(D(2024, 6, 30));
  byCategory.UseDefaultFont = false;
  byCategory.Font = QFont("Serif", 11);
  byCategory.Font.setBold(true);
  byCategory.SetPlannerLinesPerPage(12);
  byCategory.SetPlannerWeeksPerPage(2);
  byCategory.Copies = 3;
  byCategory.SetBreak1(0);
  byCategory.SetBreak2(1);

  TReport& stats = *p.Report(p.AddReport());
  stats.Title = "Holiday count";
  stats.IsMemorisedReport = true;
  stats.ReportType = conRTSTATISTICS;
  stats.ViewName = "Full planner";
  stats.SetSelectionCriteria(Sel({"C", "X", "Grade", "Band 5"}));
  stats.SetStatsIconsList("HLUA");  // codes of two characters run together
  stats.SetStatsShowZero(true);
  stats.SetCategoryToShow(1);
}

QStringList ReportLines(const TPlanner& p) {
  QStringList out;
  for (int i = 0; i < p.ReportCount(); ++i) {
    const TReport& r = *p.Report(i);
    out << QString("report %1 [%2]").arg(i).arg(r.GetReportData(0)) << QString("selection [%1]").arg(r.GetReportData(1));
  }
  return out;
}

}  // namespace

TEST_F(PlannerFileReports, SeveralReportsWithSelectionsReadBackAndSaveToTheSameBytes) {
  TFilePlanner original;
  BuildFullPlanner(original);
  AddReports(original);
  original.CheckMemorisedReports();
  ASSERT_FALSE(original.ErrorMemorisedReports());
  ASSERT_EQ(original.ReportCount(), 4);
  const QStringList expected = ReportLines(original);

  const QString first = Path("reports.kvf");
  original.SetFilePath(first);
  original.SavePlanner();
  ASSERT_EQ(original.ErrorFileSave(), 0);

  // The file holds the count and two lines per report, selections whole.
  const QStringList lines = FileLines(first);
  const qsizetype count = lines.indexOf(CommentMarker + "Number of memorised reports");
  ASSERT_GE(count, 0);
  EXPECT_EQ(lines[count + 1], "4");
  EXPECT_EQ(lines[count + 5], Sel({"N", "X", "Ann Lee", "Cy Day"}));
  EXPECT_EQ(lines[count + 7], Sel({"C", "X", "Department", "Surgery", "Medicine", "AND", "Grade", "Band 6"}));
  EXPECT_EQ(lines[count + 10], CommentMarker + "Planner flags");

  auto read = Read(first);
  ASSERT_EQ(read->ErrorFileRead(), 0);
  EXPECT_FALSE(read->ErrorMemorisedReports());
  const QStringList got = ReportLines(*read);
  ASSERT_EQ(got.size(), expected.size());
  for (qsizetype i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].toStdString(), expected[i].toStdString());
  EXPECT_EQ(read->Report(2)->Font.family(), "Serif");
  EXPECT_EQ(read->Report(2)->Copies, 3);
  EXPECT_EQ(read->Report(3)->ReportType, conRTSTATISTICS);
  // Everything else of the planner came through as well.
  TFilePlanner built;
  BuildFullPlanner(built);
  EXPECT_EQ(Describe(*read).filter("resource "), Describe(built).filter("resource "));

  // Saved again, the planner read gives the file it came from (the two
  // scrambled date fields are padded afresh at every save: compared decoded).
  const QString second = Path("again.kvf");
  read->SetFilePath(second);
  read->SavePlanner();
  ASSERT_EQ(read->ErrorFileSave(), 0);
  QStringList a = FileLines(first), b = FileLines(second);
  ASSERT_EQ(a.size(), b.size());
  for (const char* comment : {"Planner start date", "Planner end date"}) {
    const qsizetype at = a.indexOf(CommentMarker + comment) + 1;
    ASSERT_GT(at, 0);
    EXPECT_EQ(DecodeDateField(a[at]), DecodeDateField(b[at]));
    a[at] = b[at] = QString();
  }
  EXPECT_EQ(a, b);
}

// A report whose selection names a category value the planner does not hold
// is read, corrected to what is left of it, and reported by the check after
// reading; the other reports keep theirs.
TEST_F(PlannerFileReports, AReportSelectingAMissingValueIsCorrectedAndReported) {
  TFilePlanner original;
  BuildFullPlanner(original);
  AddReports(original);
  original.SetFilePath(Path("reports.kvf"));
  original.SavePlanner();
  ASSERT_EQ(original.ErrorFileSave(), 0);

  QStringList lines = FileLines(Path("reports.kvf"));
  const QString good = Sel({"C", "X", "Grade", "Band 5"});
  const qsizetype at = lines.indexOf(good);
  ASSERT_GE(at, 0);
  lines[at] = Sel({"C", "X", "Grade", "Band 9"});
  WriteFile(Path("damaged.kvf"), lines);

  auto read = Read(Path("damaged.kvf"));
  ASSERT_EQ(read->ErrorFileRead(), 0);
  EXPECT_TRUE(read->ErrorMemorisedReports());
  ASSERT_EQ(read->ReportCount(), 4);
  EXPECT_NE(read->Report(3)->SelectionCriteria(), Sel({"C", "X", "Grade", "Band 9"}));
  EXPECT_EQ(read->Report(1)->SelectionCriteria(), Sel({"N", "X", "Ann Lee", "Cy Day"}));
  EXPECT_EQ(read->Report(2)->SelectionCriteria(),
            Sel({"C", "X", "Department", "Surgery", "Medicine", "AND", "Grade", "Band 6"}));
}
