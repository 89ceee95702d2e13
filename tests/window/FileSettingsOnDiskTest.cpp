// Options > File settings over planners read from disk, driven as the user
// drives them (the menu, the Style tab, the Weeks spinner's arrow, OK), the
// result read back from the saved file: OK without a change saves the file a
// plain save writes, reminders included, also when the planner's active
// start is not on its start day; one click on the Weeks arrow gives exactly
// one week more than the spinner showed, asking first when the week shown
// before the active start, which the new planner leaves out, holds data.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../common/QStringPrinter.h"
#include "DialogFactory.h"
#include "MainSamplePlanner.h"
#include "MainWindowFixture.h"
#include "ModMessages.h"
#include "ModScramble.h"
#include "SpinArrow.h"
#include "TextCodec.h"

namespace {

const QString kSampleFile =
    QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/SampleOfficePlanner.kvf"));

QDate Day(TDateTime d) { return DateTimeToDate(DayOf(d)); }

// The start-day weekday on or before date (1 Monday to 7 Sunday).
QDate WeekStartOnOrBefore(QDate date, int startDay) {
  while (date.dayOfWeek() != startDay) date = date.addDays(-1);
  return date;
}

// A planner of three people whose weeks start on startDay, over first to
// last, with an icon in every cell of every column it shows (also the days
// before and after its active range that its first and last weeks show), a
// note on every fifth day, a reminder and a quick backup path; saved in
// version 4.0, or in version 3.2 (which knows no start day and no reminders).
void WritePlanner(const QString& path, int startDay, QDate first, QDate last, bool version3) {
  TPlanner p;
  p.SetTitle1("Rota");
  p.SetTitle2("From disk");
  SetWeekDates(p, DateToDateTime(first), DateToDateTime(last), startDay);
  p.CreateDailyTimePeriods({"AM", "PM"});
  p.Toolbar().SetUpDefaultIcons();
  p.AddCategory("Department");
  p.AddCategory("Employee type");
  p.AddCategoryValue(0, "Ward");
  p.AddCategoryValue(1, "Full time");
  for (const char* name : {"Ann", "Bob", "Cy"}) {
    TResource r;
    r.SetName(name);
    r.CreateResourceCategoryValues(2);
    r.SetCategoryValue(0, 1);
    r.SetCategoryValue(1, 1);
    p.AddResource(r, p.ResourceCount());
  }
  const char* codes[] = {"GA", "GB", "GC", "GD", "GE"};
  for (int row = 0; row < p.ResourceCount() * p.Shifts(); ++row)
    for (int c = 0; c < p.DayColumnCount(); ++c) {
      TCell* cell = p.Cell(row, c);
      cell->Symbol = codes[(row + c) % 5];
      if (c % 5 == row % 5) cell->Note = Day(p.DateForCol(c)).toString(Qt::ISODate) + " row " + QString::number(row);
    }
  TColumnSlot name;
  name.Visible = true;
  name.FieldIndex = 0;
  name.Width = 120;
  p.SetColumnSlot(0, name);
  p.SetReminder("Order the new rota", DateToDateTime(last.addDays(-3)));
  p.SetQuickBackupOn(true);
  p.SetQuickBackupFilePath(QFileInfo(path).dir().filePath("rota-backup.kvf"));
  p.SetAutoBackupNumberDay(true);
  p.CreateViewFullPlanner();
  p.SetFilePath(path);
  if (version3) {
    p.SavePlannerVersion3(path);
  } else {
    p.SetVersionOutput("Corvalen v4.0");
    p.SavePlanner(path);
  }
  ASSERT_EQ(p.ErrorFileSave(), 0) << path.toStdString();
  QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}

struct TDiskPlanner {
  const char* name;
  // Writes the planner to the path.
  std::function<void(const QString&)> write;
};

const TDiskPlanner kPlanners[] = {
    {"the office sample, Monday 4 January to Friday 2 April 2027",
     [](const QString& path) { ASSERT_TRUE(QFile::copy(kSampleFile, path)); }},
    {"a version 3.2 planner from Sunday 7 January to Saturday 3 February 2024",
     [](const QString& path) { WritePlanner(path, 1, QDate(2024, 1, 7), QDate(2024, 2, 3), true); }},
    {"a version 4.0 planner of weeks from Wednesday, Friday 5 January to Thursday 15 February 2024",
     [](const QString& path) { WritePlanner(path, 3, QDate(2024, 1, 5), QDate(2024, 2, 15), false); }},
};

class FileSettingsOnDisk : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The program's temporary file, through which the form and the undo
    // ring copy the planner.
    env.Temp = dir.filePath("kv4temp.tmp");
    prog->TempFile = env.Temp;
  }

  // Writes the planner beside the test and opens it in a shown window.
  void Open(TfrmCorvalen& w, const TDiskPlanner& planner, const QString& file) {
    path = dir.filePath(file);
    ASSERT_NO_FATAL_FAILURE(planner.write(path));
    prog->PlannerFile = path;
    ASSERT_TRUE(w.Initialise());
    w.SetDialogFactory(std::make_unique<TProgramDialogFactory>());
    w.resize(1200, 700);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    recorder->Shown.clear();
  }

  // File > Save; a planner of an earlier version is saved in version 4.0.
  QByteArray Save(TfrmCorvalen& w) {
    recorder->Answers = {mrYes};
    w.Action("actSave")->trigger();
    recorder->Answers.clear();
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  // Options > File settings as the user opens it; drive works the form once
  // it shows and returns "OK" when it pressed OK.
  QString FileSettings(TfrmCorvalen& w, const std::function<QString(QDialog&)>& drive) {
    QString said = "the form never showed";
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
      auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!form) return;
      driver.stop();
      said = drive(*form);
      if (said != "OK") {
        form->reject();
      } else if (form->isVisible()) {
        said = "OK left the form open";
        form->reject();
      }
    });
    driver.start();
    QMenu* options = w.Menu("mnuOptions");
    QAction* item = w.Action("mnuFileDetails");
    EXPECT_TRUE(item->isEnabled());
    options->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(options));
    QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(item).center());
    driver.stop();
    return said;
  }

  static QString PressOK(QDialog& form) {
    auto* ok = form.findChild<QPushButton*>("cmdOK");
    if (!ok) return "the form has no cmdOK";
    QTest::mouseClick(ok, Qt::LeftButton);
    return "OK";
  }

  bool Shown(int code) const {
    for (const auto& box : recorder->Shown)
      if (box.Code == code) return true;
    return false;
  }

  std::unique_ptr<TPlanner> ReadBack() const {
    auto p = std::make_unique<TPlanner>();
    p->SetFilePath(path);
    p->ReadPlanner();
    EXPECT_EQ(p->ErrorFileRead(), 0);
    return p;
  }

  QString path;
};

// The first line where two planner files differ; the scrambled date lines
// count as equal when they hold the same date. Empty when they are equal.
QString FirstDifference(const QByteArray& a, const QByteArray& b) {
  // Only the line end is dropped: a scrambled date may begin or end with a
  // blank, which is part of its text.
  const auto line = [](const QList<QByteArray>& lines, qsizetype i) {
    if (i >= lines.size()) return QStringLiteral("<none>");
    QByteArray l = lines[i];
    if (l.endsWith('\r')) l.chop(1);
    return TextCodec::Decode(l);
  };
  const QList<QByteArray> x = a.split('\n'), y = b.split('\n');
  for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
    const QString s = line(x, i);
    const QString t = line(y, i);
    if (s == t) continue;
    if (s.size() == conDateFieldLength && t.size() == conDateFieldLength && DecodeDateField(s) == DecodeDateField(t))
      continue;
    const QString above = i > 0 ? line(x, i - 1) : QString();
    return QStringLiteral("line %1 (after \"%2\"): \"%3\" became \"%4\"").arg(i).arg(above, s, t);
  }
  return QString();
}

}  // namespace

// OK with nothing changed: no warning, and the saved file is the one a plain
// save writes, line by line (every cell, date, reminder and option).
TEST_F(FileSettingsOnDisk, OKWithoutAChangeSavesWhatAPlainSaveSaves) {
  int n = 0;
  for (const TDiskPlanner& planner : kPlanners) {
    SCOPED_TRACE(planner.name);
    TfrmCorvalen w;
    ASSERT_NO_FATAL_FAILURE(Open(w, planner, QStringLiteral("unchanged%1.kvf").arg(n++)));
    const QByteArray plain = Save(w);
    ASSERT_GT(plain.count('\n'), 40);
    recorder->Shown.clear();
    ASSERT_EQ(FileSettings(w, PressOK), "OK");
    EXPECT_FALSE(Shown(204)) << recorder->Shown[0].Text.toStdString();
    const QByteArray settings = Save(w);
    EXPECT_EQ(FirstDifference(plain, settings), QString());
  }
}

// The office sample's reminder survives OK: it is in the saved file.
TEST_F(FileSettingsOnDisk, OKKeepsThePlannersReminders) {
  TfrmCorvalen w;
  ASSERT_NO_FATAL_FAILURE(Open(w, kPlanners[0], "reminders.kvf"));
  ASSERT_EQ(FileSettings(w, PressOK), "OK");
  Save(w);
  const std::unique_ptr<TPlanner> saved = ReadBack();
  ASSERT_EQ(saved->Reminders().size(), 1u);
  EXPECT_EQ(saved->Reminders()[0].Text, "Submit the quarterly figures");
  EXPECT_EQ(Day(saved->Reminders()[0].Date).toString(Qt::ISODate), "2027-03-31");
}

// The Weeks spinner shows the whole weeks from the week's first day that
// cover the planner; one click on its up arrow gives exactly one week more,
// from that first day. The week shown before an active start that is not on
// the week's first day is left out, so OK asks first where it holds icons or
// notes. Every cell of a day of the planner's range keeps its icon and note,
// and every day both planners show keeps its notes (a day the range now takes
// in is open for icons).
TEST_F(FileSettingsOnDisk, OneClickOnTheWeeksArrowGivesOneWeekMore) {
  int n = 0;
  for (const TDiskPlanner& planner : kPlanners) {
    SCOPED_TRACE(planner.name);
    TfrmCorvalen w;
    ASSERT_NO_FATAL_FAILURE(Open(w, planner, QStringLiteral("oneweek%1.kvf").arg(n++)));
    const std::unique_ptr<TPlanner> before = ReadBack();
    int weeksBefore = 0, weeksAfter = 0;
    const QString said = FileSettings(w, [&](QDialog& form) -> QString {
      auto* pages = form.findChild<QTabWidget*>("pgcPages");
      auto* weeks = form.findChild<QSpinBox*>("spnWeeks");
      if (!pages || !weeks) return "the form has no pgcPages or spnWeeks";
      QTabBar* tabs = pages->tabBar();
      int style = -1;
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove('&') == "Style") style = i;
      if (style < 0) return "no Style tab";
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(style).center());
      if (pages->currentIndex() != style || !weeks->isVisible()) return "the Weeks spinner is not shown";
      weeksBefore = weeks->value();
      ClickSpinArrow(weeks, true);
      weeksAfter = weeks->value();
      return PressOK(form);
    });
    ASSERT_EQ(said, "OK");
    ASSERT_EQ(weeksAfter, weeksBefore + 1);
    // The spinner covered the planner: its weeks reach the active end, one
    // week fewer would not.
    const QDate first = WeekStartOnOrBefore(Day(before->ActiveStartDate()), before->StartDay());
    int dropped = 0;
    for (int c = 0; c < before->DayColumnCount(); ++c) {
      if (Day(before->DateForCol(c)) >= first) continue;
      for (int row = 0; row < before->ResourceCount() * before->Shifts(); ++row) {
        const TCell* cell = before->Cell(row, c);
        dropped += !cell->Note.isEmpty() || !(cell->Symbol.IsEmpty() || cell->Symbol == "--");
      }
    }
    EXPECT_EQ(Shown(204), dropped > 0) << dropped << " cells with data before " << first.toString().toStdString();
    const QDate end = Day(before->ActiveEndDate());
    EXPECT_GE(first.addDays(7 * weeksBefore - 1), end)
        << weeksBefore << " weeks from " << first.toString().toStdString();
    EXPECT_LT(first.addDays(7 * (weeksBefore - 1) - 1), end) << weeksBefore << " weeks";

    Save(w);
    const std::unique_ptr<TPlanner> saved = ReadBack();
    EXPECT_EQ(Day(saved->ActiveStartDate()).toString(), first.toString());
    EXPECT_EQ(Day(saved->ActiveEndDate()).toString(), first.addDays(7 * weeksAfter - 1).toString());
    ASSERT_EQ(saved->Shifts(), before->Shifts());
    ASSERT_EQ(saved->ResourceCount(), before->ResourceCount());
    int compared = 0, differences = 0;
    for (int c = 0; c < before->DayColumnCount(); ++c) {
      const int date = DayOf(before->DateForCol(c));
      if (date < DayOf(saved->StartDate()) || date > DayOf(saved->EndDate())) continue;
      const int to = saved->ColumnForDate(date);
      ASSERT_EQ(DayOf(saved->DateForCol(to)), date);
      const bool inRange = before->DateIsOnPlanner(date);
      for (int row = 0; row < before->ResourceCount() * before->Shifts(); ++row) {
        const TCell* a = before->Cell(row, c);
        const TCell* b = saved->Cell(row, to);
        compared += inRange;
        differences += (inRange && !(a->Symbol == b->Symbol)) || a->Note.Text() != b->Note.Text();
      }
    }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(differences, 0);
  }
}
