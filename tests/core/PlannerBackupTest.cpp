/*
 * Tests planner backups. It checks how the backup name is built from the target path and the day
 * and date-time numbering options. It also checks what writing a backup does to the backup file,
 * to the column widths stored against it and to the planner itself. The fixture builds a planner
 * and holds a fixed clock at 13 July 2004 15:30:00. A width-keeping environment lets the tests
 * read back the widths stored for each path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include "../common/QStringPrinter.h"
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "Clock.h"
#include "ModFiles.h"
#include "ModPlannerBackup.h"
#include "PlannerTestSupport.h"

namespace {

// Keeps the column widths stored per planner file.
class TWidthEnvironment : public TRecordingEnvironment {
 public:
  // A (path, slot) pair never stored reads as 100, so the 123 a test stores is told apart from the
  // default.
  int GetColumnWidth(const QString& path, int slot) const override {
    const auto it = Widths.find({path, slot});
    return it == Widths.end() ? 100 : it->second;
  }
  void SetColumnWidth(const QString& path, int slot, int width) override { Widths[{path, slot}] = width; }
  std::map<std::pair<QString, int>, int> Widths;
};

class PlannerBackup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetFieldDivider(QString(QChar(conDefaultDivider)), true);
    BuildFixturePlanner(planner);
    planner.SetVersionOutput("Corvalen v4.0");
  }
  QTemporaryDir dir;
  TWidthEnvironment env;
  TPlanner planner;
  // With this time, the day option adds "13" to a name and the date-time option adds
  // "20040713153000".
  Clock::Fixed clock{QDateTime(QDate(2004, 7, 13), QTime(15, 30, 0))};
};

}  // namespace

TEST_F(PlannerBackup, NamesFollowTheDateOptions) {
  // The number goes before the last extension of the file name only: a dot in a directory such as
  // "my.backups" does not count, and a name without extension gets it at its end. With both
  // options on, day comes before date-time. With use false, or with both options off, the target
  // comes back unchanged.
  const struct {
    const char* target;
    bool day, dateTime, use;
    const char* name;
  } cases[] = {
      {"C:\\Backup\\Rota.kvf", true, false, true, "C:\\Backup\\Rota13.kvf"},
      {"C:\\Backup\\Rota.kvf", false, true, true, "C:\\Backup\\Rota20040713153000.kvf"},
      {"D:\\B\\Plan.kvf", true, true, true, "D:\\B\\Plan1320040713153000.kvf"},
      {"D:\\B\\Plan.kvf", true, true, false, "D:\\B\\Plan.kvf"},
      {"D:\\B\\Plan.kvf", false, false, true, "D:\\B\\Plan.kvf"},
      {"/home/u/backup", true, false, true, "/home/u/backup13"},
      {"/home/u/my.backups/rota", false, true, true, "/home/u/my.backups/rota20040713153000"},
      {"/home/u/my.backups/rota.kvf", true, false, true, "/home/u/my.backups/rota13.kvf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    planner.SetAutoBackupNumberDay(c.day);
    planner.SetAutoBackupNumberDateTime(c.dateTime);
    EXPECT_EQ(BackupFileName(planner, c.target, c.use), c.name);
  }
}

// The backup goes to the numbered name "backup13.kvf", is not read-only and keeps slot 0's width
// 123 against its own path. The planner keeps its changed and updateable flags and its path, and
// its own file is never written. Reading the backup back gives the same resource count.
TEST_F(PlannerBackup, BackupIsWritableWithItsOwnWidthsAndLeavesThePlannerAlone) {
  const QString own = dir.filePath("rota.kvf");
  planner.SetFilePath(own);
  TColumnSlot slot;
  slot.Visible = true;
  slot.FieldIndex = 0;
  slot.Width = 123;
  planner.SetColumnSlot(0, slot);
  planner.SetHasChanged(true);
  planner.SetUpdateable(false);
  planner.SetAutoBackupNumberDay(true);
  BackupPlanner(planner, dir.filePath("backup.kvf"), true, true);
  const QString backup = dir.filePath("backup13.kvf");
  ASSERT_EQ(planner.ErrorFileSave(), 0);
  ASSERT_TRUE(QFile::exists(backup));
  EXPECT_FALSE(env.IsReadOnly(backup));
  EXPECT_EQ(env.GetColumnWidth(backup, 0), 123);
  EXPECT_TRUE(planner.HasChanged());
  EXPECT_FALSE(planner.Updateable());
  EXPECT_EQ(planner.FilePath(), own);
  EXPECT_FALSE(QFile::exists(own));
  EXPECT_TRUE(env.Messages.empty());

  TPlanner back;
  back.SetFilePath(backup);
  back.ReadPlanner();
  EXPECT_EQ(back.ErrorFileRead(), 0);
  EXPECT_EQ(back.ResourceCount(), planner.ResourceCount());
}

// A read-only target keeps its bytes and its read-only flag. The save error is 7, one
// backup-failed message is recorded and no width is stored for any path.
TEST_F(PlannerBackup, AReadOnlyTargetIsNotOverwrittenAndMessage16Follows) {
  planner.SetFilePath(dir.filePath("rota.kvf"));
  const QString target = dir.filePath("held.kvf");
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("someone else's\r\n");
  }
  ASSERT_TRUE(env.SetReadOnly(target, true));
  BackupPlanner(planner, target, true, false);
  EXPECT_EQ(planner.ErrorFileSave(), 7);
  EXPECT_TRUE(env.IsReadOnly(target));
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("someone else's\r\n"));
  EXPECT_EQ(env.CountCode(conMsgBackupFailed), 1);
  EXPECT_TRUE(env.Widths.empty());

  env.Messages.clear();
  // The same failure with the third argument false records no backup-failed message.
  BackupPlanner(planner, target, false, false);
  EXPECT_EQ(env.CountCode(conMsgBackupFailed), 0);
}
