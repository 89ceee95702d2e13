// The sample hotel and property planners beside the program: each committed
// file is what the planner's own writer makes of the sample built in code,
// and it opens in the main window without a message, its leave within the
// allowance. With CORV_WRITE_SAMPLE set the files are written first.
#include <QDir>
#include <QFile>
#include <QTableView>

#include "../common/QStringPrinter.h"
#include "MainWindowFixture.h"
#include "SampleHotelPropertyPlanners.h"

namespace {

QString SampleFile(const char* name) {
  return QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/") + QLatin1String(name));
}

class SamplePlannersTest : public MainWindowFixture {
 protected:
  // Writes the built sample when asked to, then opens a copy of the
  // committed file in a window.
  void OpenSample(const char* name, TPlanner& built, TfrmCorvalen& w) {
    const QString committed = SampleFile(name);
    if (qEnvironmentVariableIsSet("CORV_WRITE_SAMPLE")) {
      built.SetFilePath(committed);
      built.SavePlanner();
      ASSERT_EQ(built.ErrorFileSave(), 0);
      QFile::setPermissions(committed, QFile::permissions(committed) | QFile::WriteOwner);
    }
    const QString copy = dir.filePath(QLatin1String(name));
    ASSERT_TRUE(QFile::copy(committed, copy)) << name;
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
    prog->PlannerFile = copy;
    ASSERT_TRUE(w.Initialise());
    ASSERT_TRUE(recorder->Shown.empty()) << recorder->Shown[0].Text.toStdString();
  }
};

TEST_F(SamplePlannersTest, SamplesOpenAsBuilt) {
  const struct {
    const char* File;
    void (*Build)(TPlanner&);
    const char* Title;
    int Resources, Shifts, Notes;
  } samples[] = {{"SampleHotelPlanner.kvf", &BuildSampleHotelPlanner, "Sample hotel planner", 14, 3, 5},
                 {"SamplePropertyPlanner.kvf", &BuildSamplePropertyPlanner, "Sample property planner", 12, 2, 4}};
  for (const auto& s : samples) {
    SCOPED_TRACE(s.File);
    TPlanner built;
    s.Build(built);
    TfrmCorvalen w;
    ASSERT_NO_FATAL_FAILURE(OpenSample(s.File, built, w));
    TPlanner& p = *w.Planner();
    EXPECT_EQ(p.Title1(), s.Title);
    EXPECT_EQ(p.ResourceCount(), s.Resources);
    EXPECT_EQ(p.Shifts(), s.Shifts);
    EXPECT_EQ(p.CategoryCount(), 2);
    EXPECT_EQ(p.TrackCount(), 1);
    EXPECT_EQ(p.Reminders().size(), 1u);
    EXPECT_EQ(p.ActiveStartDate(), SampleDate(2027, 4, 5));
    EXPECT_EQ(w.Grid()->model()->rowCount(), s.Resources * s.Shifts);
    int icons = 0, notes = 0, differences = 0, overAllowance = 0;
    for (int row = 0; row < s.Resources * s.Shifts; ++row)
      for (int c = 0; c < p.DayColumnCount(); ++c) {
        const TCell* read = p.Cell(row, c);
        const TCell* made = built.Cell(row, c);
        ASSERT_TRUE(read && made);
        differences += !(read->Symbol == made->Symbol) || read->Note != made->Note;
        icons += !read->Symbol.IsEmpty() && !(read->Symbol == "--");
        notes += !read->Note.isEmpty();
        overAllowance += read->Status == 3;
        if (!read->Symbol.IsEmpty() && !(read->Symbol == "--")) {
          EXPECT_GE(p.Toolbar().IndexOfCode(read->Symbol.ToString()), 0) << read->Symbol.ToString().toStdString();
        }
      }
    // The sample's own icon descriptions come back with it.
    ASSERT_EQ(p.Toolbar().Count(), built.Toolbar().Count());
    for (int i = 0; i < p.Toolbar().Count(); ++i) EXPECT_EQ(p.Toolbar().GetIconLine(i), built.Toolbar().GetIconLine(i));
    EXPECT_EQ(differences, 0);
    EXPECT_GT(icons, 300);
    EXPECT_EQ(notes, s.Notes);
    EXPECT_EQ(overAllowance, 0);
    for (int r = 0; r < p.ResourceCount(); ++r)
      EXPECT_TRUE(p.Resource(r)->Email().endsWith(".example")) << p.Resource(r)->Email().toStdString();
  }
}

}  // namespace
