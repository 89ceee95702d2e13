// The sample office planner beside the program: the committed file is what
// the planner's own writer makes of the sample built in code, and it opens
// in the main window. With CORV_WRITE_SAMPLE set the file is written first.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableView>

#include "../common/QStringPrinter.h"
#include "MainSamplePlanner.h"
#include "MainWindowFixture.h"

namespace {

const QString kSampleFile =
    QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/SampleOfficePlanner.kvf"));

class SampleWindow : public MainWindowFixture {
 protected:
  // Opens a copy of the committed sample in w, so the edit lock never
  // touches the committed file.
  void OpenSample(TfrmCorvalen& w) {
    const QString copy = dir.filePath("SampleOfficePlanner.kvf");
    ASSERT_TRUE(QFile::copy(kSampleFile, copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
    prog->PlannerFile = copy;
    ASSERT_TRUE(w.Initialise());
    ASSERT_TRUE(recorder->Shown.empty()) << recorder->Shown[0].Text.toStdString();
  }
};

}  // namespace

TEST_F(SampleWindow, SampleOfficePlannerOpensAsBuilt) {
  TPlanner built;
  BuildSampleOfficePlanner(built);
  if (qEnvironmentVariableIsSet("CORV_WRITE_SAMPLE")) {
    built.SetFilePath(kSampleFile);
    built.SavePlanner();
    ASSERT_EQ(built.ErrorFileSave(), 0);
    QFile::setPermissions(kSampleFile, QFile::permissions(kSampleFile) | QFile::WriteOwner);
  }
  TfrmCorvalen w;
  ASSERT_NO_FATAL_FAILURE(OpenSample(w));
  TPlanner& p = *w.Planner();
  EXPECT_EQ(p.Title1(), "Sample office planner");
  EXPECT_EQ(p.ResourceCount(), 20);
  EXPECT_EQ(p.CategoryCount(), 2);
  EXPECT_EQ(p.TrackCount(), 2);
  EXPECT_EQ(p.Reminders().size(), 1u);
  EXPECT_EQ(p.Shifts(), 2);
  EXPECT_EQ(p.Weeks(), 14);  // 4 January to 2 April 2027 and the week after
  EXPECT_EQ(w.Grid()->model()->rowCount(), 40);
  EXPECT_EQ(w.Grid()->model()->columnCount(), 98);
  EXPECT_EQ(w.GridLeft()->model()->rowCount(), 20);
  int icons = 0, notes = 0, notAvailable = 0, differences = 0;
  for (int row = 0; row < 40; ++row)
    for (int c = 0; c < p.DayColumnCount(); ++c) {
      const TCell* read = p.Cell(row, c);
      const TCell* made = built.Cell(row, c);
      ASSERT_TRUE(read && made);
      differences += !(read->Symbol == made->Symbol) || read->Note != made->Note;
      icons += !read->Symbol.IsEmpty() && !(read->Symbol == "--");
      notAvailable += read->Symbol == "--";
      notes += !read->Note.isEmpty();
    }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(icons, 500);
  EXPECT_GT(notAvailable, 0);
  EXPECT_EQ(notes, 6);
}

// The leave year began before the planner's first day: on that day the
// resource data box shows the first people their year's allowance less every
// day of leave the planner holds for them, and their leave is within it.
TEST_F(SampleWindow, FirstPeopleHaveTheirLeaveLeftOnThePlannersFirstDay) {
  TfrmCorvalen w;
  ASSERT_NO_FATAL_FAILURE(OpenSample(w));
  TPlanner& p = *w.Planner();
  const int first = p.ColumnForDate(p.ActiveStartDate());
  w.Grid()->selectionModel()->setCurrentIndex(w.Grid()->model()->index(0, first), QItemSelectionModel::ClearAndSelect);
  auto* box = w.findChild<QPlainTextEdit*>("lblResource");
  ASSERT_NE(box, nullptr);
  const struct {
    int row;
    const char *annual, *sick;
    int leaveMonth, leaveDay;  // a day of annual leave
  } people[] = {
      {0, "Annual leave available at 4 Jan 2027: 20.00 days", "Sick leave available at 4 Jan 2027: 8.00 days", 2, 15},
      {1, "Annual leave available at 4 Jan 2027: 22.00 days", "Sick leave available at 4 Jan 2027: 8.00 days", 3, 22},
      {2, "Annual leave available at 4 Jan 2027: 20.00 days", "Sick leave available at 4 Jan 2027: 7.00 days", 1, 18},
      {3, "Annual leave available at 4 Jan 2027: 17.00 days", "Sick leave available at 4 Jan 2027: 8.00 days", 2, 8},
  };
  for (const auto& person : people) {
    w.ShowResourceData(person.row);
    const QStringList lines = box->toPlainText().split(u'\n');
    EXPECT_TRUE(lines.contains(person.annual)) << box->toPlainText().toStdString();
    EXPECT_TRUE(lines.contains(person.sick)) << box->toPlainText().toStdString();
    // The hint marks a use outside the allowance with "*".
    const int column = p.ColumnForDate(SampleDate(2027, person.leaveMonth, person.leaveDay));
    for (int period = 0; period < p.Shifts(); ++period) {
      const QString hint = w.CellHintText(column, person.row * p.Shifts() + period);
      EXPECT_TRUE(hint.contains(QStringLiteral(" - ")) && !hint.contains(u'*')) << hint.toStdString();
    }
  }
}
