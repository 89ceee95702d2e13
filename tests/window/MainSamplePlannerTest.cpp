// The sample office planner beside the program: the committed file is what
// the planner's own writer makes of the sample built in code, and it opens
// in the main window. With CORV_WRITE_SAMPLE set the file is written first.
#include <QDir>
#include <QFile>
#include <QTableView>

#include "../common/QStringPrinter.h"
#include "MainSamplePlanner.h"
#include "MainWindowFixture.h"

namespace {

const QString kSampleFile =
    QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/SampleOfficePlanner.kvf"));

}  // namespace

TEST_F(MainWindowFixture, SampleOfficePlannerOpensAsBuilt) {
  TPlanner built;
  BuildSampleOfficePlanner(built);
  if (qEnvironmentVariableIsSet("CORV_WRITE_SAMPLE")) {
    built.SetFilePath(kSampleFile);
    built.SavePlanner();
    ASSERT_EQ(built.ErrorFileSave(), 0);
    QFile::setPermissions(kSampleFile, QFile::permissions(kSampleFile) | QFile::WriteOwner);
  }
  // A copy, so the edit lock never touches the committed file.
  const QString copy = dir.filePath("SampleOfficePlanner.kvf");
  ASSERT_TRUE(QFile::copy(kSampleFile, copy));
  QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
  prog->PlannerFile = copy;
  TfrmCorvalen w;
  ASSERT_TRUE(w.Initialise());
  ASSERT_TRUE(recorder->Shown.empty()) << recorder->Shown[0].Text.toStdString();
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
