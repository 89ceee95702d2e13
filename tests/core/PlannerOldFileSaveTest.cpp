/*
 * Tests that write a planner read from a version 3.2 fixture back out as a version 3.2 file. Each
 * test starts from its own copy of the fixture, read with no error. It then saves through
 * SavePlannerVersion3, either over its own path (an empty argument) or to another path. The result
 * is checked by reading it into a fresh TPlanner and comparing Content lists, by raw bytes, by
 * toolbar lines, or by the planner's flags and the file's read-only state. The cases cover what
 * the format cannot hold, refused and failed writes, and the error codes left in ErrorFileSave.
 */
#include <gtest/gtest.h>

#include <QDir>
#include "../common/QStringPrinter.h"
#include <QFile>
#include <QTemporaryDir>

#include "ModDates.h"
#include "ModFiles.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModToolbar.h"
#include "PlannerTestSupport.h"

namespace {

// The folder comes from the CORV_TEST_DATA macro, so the fixtures are found whatever the working
// directory is.
QString DataFile(const QString& name) { return QDir(QStringLiteral(CORV_TEST_DATA)).filePath(name); }

// A file that cannot be opened gives an empty array. A check against expected bytes then fails
// instead of the test stopping.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a planner holds that a version 3.2 file can carry, as text.
QStringList Content(TPlanner& p) {
  // One line per item, in a fixed order, so two planners match only if every item agrees and
  // stands in the same place. A resource line carries only category values 0 and 1, so a third
  // category never shows up here.
  QStringList out;
  out << QString("%1 %2 %3 %4 %5").arg(p.DaysInWeek()).arg(p.Shifts()).arg(p.ActiveStartDate()).arg(p.ActiveEndDate())
             .arg(p.Title1() + "/" + p.Title2());
  out << QString("flags %1 %2").arg(p.ShowBirthdayMessages()).arg(p.ShowStartEndMessages());
  out << p.CategoryNames().join(",");
  for (int k = 0; k < p.CategoryCount(); ++k) out << p.GetCategoryValues(k).join(",");
  for (int i = 0; i < p.ResourceCount(); ++i) {
    const TResource& r = *p.Resource(i);
    // The eight-argument arg fills %1 to %8. The chained arg then fills %9 with the two category
    // value indexes, for example "1,2".
    out << QString("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(r.Name(), r.Inits(), QString::number(r.Start()), QString::number(r.Birthday()), r.Phone(),
                    r.Email(), r.IconCode(), r.Comments())
               .arg(QString::number(r.GetCategoryValue(0)) + "," + QString::number(r.GetCategoryValue(1)));
  }
  for (int i = 0; i < p.ReportCount(); ++i)
    out << "report " + p.Report(i)->Title + " " + p.Report(i)->ViewName + " " + p.Report(i)->SelectionCriteria();
  QStringList icons;
  for (const TKVIcon& icon : p.Toolbar().GetIcons()) icons << icon.Code + icon.Description;
  out << icons.join(",");
  // Grid rows are resources times shifts: three resources with two shifts give rows 0 to 5, each
  // DayColumnCount columns wide.
  for (int row = 0; row < p.ResourceCount() * p.Shifts(); ++row)
    for (int c = 0; c < p.DayColumnCount(); ++c) {
      const TCell* cell = p.Cell(row, c);
      // Blank cells with no note are skipped, so only cells holding something have to match.
      if (QString(cell->Symbol).trimmed().isEmpty() && cell->Note.isEmpty()) continue;
      out << QString("%1 %2 %3 %4").arg(row).arg(c).arg(QString(cell->Symbol), cell->Note);
    }
  return out;
}

// Each test gets a planner already read from its own copy of the fixture, in a temporary folder
// that is removed afterwards.
class OldFileSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The divider is set through a free function, so each test resets it to the default whatever
    // an earlier test left.
    SetFieldDivider(QString(QChar(conDefaultDivider)), true);
    own = dir.filePath("ward.kvf");
    ASSERT_TRUE(QFile::copy(DataFile("v32-ward.kvf"), own));
    // The copy takes owner read and write rights, so it can be saved over even if the fixture
    // itself is read-only.
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);
    planner.SetFilePath(own);
    planner.ReadPlanner();
    ASSERT_EQ(planner.ErrorFileRead(), 0);
  }
  QTemporaryDir dir;
  TRecordingEnvironment env;
  TPlanner planner;
  QString own;
};

}  // namespace

TEST_F(OldFileSave, AVersion32FileReadsBackAsItWasWritten) {
  const QString copy = dir.filePath("copy.kvf");
  planner.SavePlannerVersion3(copy);
  ASSERT_EQ(planner.ErrorFileSave(), 0);
  TPlanner back;
  back.SetFilePath(copy);
  back.ReadPlanner();
  ASSERT_EQ(back.ErrorFileRead(), 0);
  // The flags come back as they were, and the eraser only once.
  QStringList before = Content(planner), after = Content(back);
  // A report selecting every name is written as the list of names and comes
  // back as that list.
  const QString d = FieldDivider;
  // The "Mine" report selects every name through "All" before the save. After the read back it
  // lists the three names, so that entry is compared on its own and then removed from both lists
  // before they are compared whole.
  const qsizetype mine = before.indexOf("report Mine Full planner " + QStringList{"N", "X", "All"}.join(d));
  ASSERT_GE(mine, 0) << before.join("\n").toStdString();
  EXPECT_EQ(after[mine], ("report Mine Full planner " + QStringList{"N", "X", "Ann", "Bob", "Cy"}.join(d)));
  before.removeAt(mine);
  after.removeAt(mine);
  EXPECT_EQ(after, before) << after.join("\n").toStdString();
  EXPECT_TRUE(back.ShowBirthdayMessages());
  EXPECT_FALSE(back.ShowStartEndMessages());
  EXPECT_EQ(back.Toolbar().Count(), 4);
  // Written again, the file is the same byte for byte (the scrambled dates
  // aside, whose filler is random).
  const QString again = dir.filePath("again.kvf");
  back.SavePlannerVersion3(again);
  // The files are compared line by line. At most two lines may differ.
  QList<QByteArray> a = Bytes(copy).split('\n'), b = Bytes(again).split('\n');
  ASSERT_EQ(a.size(), b.size());
  int differing = 0;
  // A bool adds 0 or 1, so differing counts the lines that changed.
  for (qsizetype i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  EXPECT_LE(differing, 2);
}

// An icon line in the form of the toolbar file: "Y" for a column icon, an
// empty field for any other.
TEST_F(OldFileSave, IconLinesHaveAnEmptyFieldForAnIconThatIsNoColumnIcon) {
  const QString copy = dir.filePath("copy.kvf");
  planner.SavePlannerVersion3(copy);
  ASSERT_EQ(planner.ErrorFileSave(), 0);
  const QByteArray bytes = Bytes(copy);
  const QByteArray D("\xFE");
  EXPECT_TRUE(bytes.contains("descriptions\r\n4\r\nSN" + D + "D" + D + "Night shift" + D + "\r\nGA" + D + "M" + D +
                             "Bank holiday" + D + "Y\r\nMB" + D + "L" + D + "Board meeting" + D + "\r\n**" + D + "M" +
                             D + "Clear" + D + "\r\n"))
      << bytes.toStdString();
  TPlanner back;
  back.SetFilePath(copy);
  back.ReadPlanner();
  ASSERT_EQ(back.ErrorFileRead(), 0);
  ASSERT_EQ(back.Toolbar().Count(), planner.Toolbar().Count());
  for (int i = 0; i < planner.Toolbar().Count(); ++i)
    EXPECT_EQ(back.Toolbar().GetIconLine(i), planner.Toolbar().GetIconLine(i)) << "icon " << i;
  // Index 1 is GA, the column icon; index 0 is SN.
  EXPECT_TRUE(back.Toolbar().GetIcon(1).ColumnIcon);
  EXPECT_FALSE(back.Toolbar().GetIcon(0).ColumnIcon);
}

TEST_F(OldFileSave, WhatVersion32CannotHoldIsLost) {
  // The fixture has two categories, so the new one gets index 2, which AddCategoryValue uses next.
  planner.AddCategory("Site");
  planner.AddCategoryValue(2, "North");
  planner.Resource(0)->SetComments("Keys");
  planner.Resource(0)->SetIconCode("SN");
  planner.SetReminder("Audit", planner.ActiveStartDate() + 3);
  planner.SetShowReminders(true);
  const QString copy = dir.filePath("copy.kvf");
  planner.SavePlannerVersion3(copy);
  ASSERT_EQ(planner.ErrorFileSave(), 0);
  TPlanner back;
  back.SetFilePath(copy);
  back.ReadPlanner();
  ASSERT_EQ(back.ErrorFileRead(), 0);
  // Only the two categories from before the additions survive, together with the resource's name
  // and department.
  EXPECT_EQ(back.CategoryNames(), (QStringList{"Department", "Employee type"}));
  EXPECT_TRUE(back.Resource(0)->Comments().isEmpty());
  EXPECT_TRUE(back.Resource(0)->IconCode().isEmpty());
  EXPECT_TRUE(back.Reminders().empty());
  EXPECT_FALSE(back.ShowReminders());
  EXPECT_EQ(back.Resource(0)->Name(), "Ann");
  EXPECT_EQ(back.GetCategoryValue(0, back.Resource(0)->GetCategoryValue(0)), "Sales");
}

TEST_F(OldFileSave, OwnFileKeepsItsLockAndClearsHasChanged) {
  planner.SetHasChanged(true);
  planner.SetUpdateable(true);
  // An empty path saves over the planner's own file. That clears HasChanged, leaves the file
  // read-only through the environment, and keeps the planner updateable.
  planner.SavePlannerVersion3(QString());
  EXPECT_EQ(planner.ErrorFileSave(), 0);
  EXPECT_FALSE(planner.HasChanged());
  EXPECT_TRUE(env.IsReadOnly(own));
  EXPECT_TRUE(planner.Updateable());
}

TEST_F(OldFileSave, AnExportLeavesThePlannerAsItWas) {
  const QString copy = dir.filePath("export.kvf");
  planner.SetHasChanged(true);
  planner.SetUpdateable(false);
  // Saving to another path is an export: HasChanged and Updateable keep the values set just above,
  // and neither file ends up read-only.
  planner.SavePlannerVersion3(copy);
  EXPECT_EQ(planner.ErrorFileSave(), 0);
  EXPECT_TRUE(planner.HasChanged());
  EXPECT_FALSE(planner.Updateable());
  EXPECT_FALSE(env.IsReadOnly(copy));
  EXPECT_FALSE(env.IsReadOnly(own));
}

TEST_F(OldFileSave, AReadOnlyFileOfSomeoneElseIsRefused) {
  const QString held = dir.filePath("held.kvf");
  {
    QFile f(held);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("held\r\n");
  }
  // A read-only file that this planner did not write must be refused. It keeps its bytes and its
  // read-only state, and HasChanged stays set.
  ASSERT_TRUE(env.SetReadOnly(held, true));
  planner.SetHasChanged(true);
  planner.SavePlannerVersion3(held);
  EXPECT_EQ(planner.ErrorFileSave(), 7);
  EXPECT_EQ(Bytes(held), QByteArray("held\r\n"));
  EXPECT_TRUE(env.IsReadOnly(held));
  EXPECT_TRUE(planner.HasChanged());
  // The refusal gives exactly one message with code 22.
  ASSERT_EQ(env.CountCode(22), 1);

  // Through the planner writer: the refusal is reported once.
  env.Messages.clear();
  // With the output version set to 3.2, SavePlanner meets the same refusal. It still gives one
  // code 22 message and no code 7 message, so the user is told once.
  planner.SetVersionOutput("Corvalen v3.2");
  planner.SavePlanner(held, true);
  EXPECT_EQ(planner.ErrorFileSave(), 7);
  EXPECT_EQ(env.CountCode(22), 1);
  EXPECT_EQ(env.CountCode(7), 0);
}

TEST_F(OldFileSave, AFailedWriteGivesError7) {
  // A path through folders that do not exist cannot be opened for writing, which gives code 7.
  planner.SavePlannerVersion3(dir.filePath("no/such/folder/x.kvf"));
  EXPECT_EQ(planner.ErrorFileSave(), 7);
}
