// The sample office planner beside the program: the committed file is what
// the planner's own writer makes of the sample built in code, and it opens
// in the main window. With CORV_WRITE_SAMPLE set the file is written first.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "../common/QStringPrinter.h"
#include "DialogFactory.h"
#include "MainSamplePlanner.h"
#include "MainWindowFixture.h"
#include "SpinArrow.h"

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

// Options > File settings, the Style tab, one click on the up arrow of Weeks (13 to 14), OK and Save: the
// planner has those 14 weeks from its first day, to Sunday 11 April, and no day of them is marked not
// available but where a resource's own dates say so; the saved file reads back the same.
TEST_F(SampleWindow, OneMoreWeekInFileSettingsGivesExactlyOneMoreWeek) {
  // The program's temporary file, through which the form and the undo ring copy the planner.
  env.Temp = dir.filePath("kv4temp.tmp");
  prog->TempFile = env.Temp;
  TfrmCorvalen w;
  ASSERT_NO_FATAL_FAILURE(OpenSample(w));
  w.SetDialogFactory(std::make_unique<TProgramDialogFactory>());
  w.resize(1200, 700);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  int weeksBefore = 0, weeksAfter = 0;
  QString confirmed;
  // Drives the settings form once it shows: its Style tab, the up arrow of Weeks, OK.
  QTimer driver;
  driver.setInterval(10);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!form) return;  // not shown yet
    driver.stop();
    auto* pages = form->findChild<QTabWidget*>("pgcPages");
    auto* weeks = form->findChild<QSpinBox*>("spnWeeks");
    auto* ok = form->findChild<QPushButton*>("cmdOK");
    if (!pages || !weeks || !ok) {
      confirmed = "the form has no pgcPages, spnWeeks or cmdOK";
      form->reject();
      return;
    }
    QTabBar* tabs = pages->tabBar();
    int style = -1;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i).remove('&') == "Style") style = i;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(style).center());
    if (style < 0 || pages->currentIndex() != style || !weeks->isVisible()) {
      confirmed = "the Weeks spinner of the Style tab is not shown";
      form->reject();
      return;
    }
    weeksBefore = weeks->value();
    ClickSpinArrow(weeks, true);
    weeksAfter = weeks->value();
    confirmed = "OK";
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  driver.start();
  QMenu* options = w.Menu("mnuOptions");
  QAction* item = w.Action("mnuFileDetails");
  ASSERT_TRUE(item->isEnabled());
  options->popup(w.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
  QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(item).center());
  driver.stop();
  ASSERT_EQ(confirmed, "OK");
  ASSERT_EQ(weeksBefore, 13);
  ASSERT_EQ(weeksAfter, 14);
  w.Action("actSave")->trigger();
  EXPECT_TRUE(recorder->Shown.empty()) << recorder->Shown[0].Text.toStdString();
  EXPECT_TRUE(w.StatusPanel(1)->text().contains(QRegularExpression("^Week \\d+ of 14: ")))
      << w.StatusPanel(1)->text().toStdString();

  TPlanner saved;
  saved.SetFilePath(w.Planner()->FilePath());
  saved.ReadPlanner();
  ASSERT_EQ(saved.ErrorFileRead(), 0);
  for (const TPlanner* p : {static_cast<const TPlanner*>(w.Planner()), static_cast<const TPlanner*>(&saved)}) {
    EXPECT_EQ(p->Weeks(), 14);
    EXPECT_EQ(DateTimeToDate(p->StartDate()), QDate(2027, 1, 4));
    EXPECT_EQ(DateTimeToDate(p->ActiveEndDate()), QDate(2027, 4, 11));
    EXPECT_EQ(DateTimeToDate(p->EndDate()), QDate(2027, 4, 11));
    ASSERT_EQ(p->DayColumnCount(), 98);
    int marked = 0;
    for (int c = 0; c < p->DayColumnCount(); ++c) {
      const TDateTime day = DayOf(p->DateForCol(c));
      EXPECT_FALSE(p->ColumnSymbol(c).Symbol == "--") << DateTimeToDate(day).toString().toStdString();
      for (int r = 0; r < p->ResourceCount(); ++r) {
        const TResource* resource = p->Resource(r);
        const bool away = (resource->Start() > 0 && day < DayOf(resource->Start())) ||
                          (resource->Finish() > 0 && day > DayOf(resource->Finish()));
        for (int s = 0; s < p->Shifts(); ++s) {
          const bool notAvailable = const_cast<TPlanner*>(p)->Cell(r * p->Shifts() + s, c)->Symbol == "--";
          marked += notAvailable && !away;
        }
      }
    }
    EXPECT_EQ(marked, 0);
  }
}
