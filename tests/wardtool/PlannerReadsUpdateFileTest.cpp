// The planner program's update check reads the update file the utility writes.
#include <gtest/gtest.h>

#if defined(CORV_PLANNER_UPDATE_READER)

#include <map>

#include "Clock.h"
#include "ModDates.h"
#include "ModUpdate.h"
#include "ModUpdateFile.h"
#include "ModWardtoolINI.h"
#include "WardtoolTestSupport.h"

namespace {

class TRecordingLauncher final : public TSetupLauncher {
 public:
  bool Start(const QString& program, const QStringList& arguments) override {
    started << program + " " + arguments.join(' ');
    return true;
  }
  QStringList started;
};

// A planner program installed locally whose user last updated on lastUpdate
// and answers Yes to the question of an update.
class TPlannerHost final : public TUpdateHost {
 public:
  bool ProgramIsOnNetwork() override { return false; }
  QString ComputerName() override { return "PC1"; }
  QString UserName() override { return "jsmith"; }
  bool UpdateDone(int number) override { return done.count(number) > 0; }
  void SetUpdateDone(int number) override { done[number] = true; }
  TDateTime LastUpdate() override { return lastUpdate; }
  void SetUpdateNumber(int number) override { updateNumber = number; }
  void SetUpdatedPlannerToOpen(const QString& path) override { plannerToOpen = path; }
  int Error(int code, const QString&, const QString& info1, const QString&, const QString&) override {
    messages << QStringLiteral("%1 %2").arg(code).arg(info1);
    return code == 911 ? 6 : 1;
  }
  TSetupLauncher& Launcher() override { return launcher; }

  std::map<int, bool> done;
  TDateTime lastUpdate = 0;
  int updateNumber = -1;
  QString plannerToOpen;
  QStringList messages;
  TRecordingLauncher launcher;
};

}  // namespace

TEST(PlannerReadsUpdateFile, DatesAndSetupFoldersArriveAsWritten) {
  Clock::Fixed at(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
  QTemporaryDir root;
  const QString app = MakeDir(root, "app");
  const QString setup = MakeDir(root, "setup, new");
  const QString program = QDir(setup).filePath("kv4setup");
  ASSERT_TRUE(PutBytes(program, "#!/bin/sh\n"));
  ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup));

  TWardtoolINI ini(root.filePath("wardtool.ini"));
  ASSERT_TRUE(ini.SetAppDir(app));
  ASSERT_TRUE(Wardtool::RecordProgramUpdate(ini, QDate(2025, 11, 2)).Recorded);  // no setup folder yet
  ASSERT_TRUE(ini.SetSetupDir(setup + "/"));
  ASSERT_TRUE(Wardtool::RecordProgramUpdate(ini, QDate(2026, 1, 31)).Recorded);
  const Wardtool::TRecordResult last = Wardtool::RecordProgramUpdate(ini, QDate(2026, 12, 14));
  ASSERT_TRUE(last.Recorded);
  ASSERT_TRUE(last.Publish.Ok());

  TPlannerHost host;
  host.lastUpdate = DateToDateTime(QDate(2026, 2, 1));  // after update 1, before update 2
  const QString kvk = QDir(app).filePath("corvbase.kvk");
  EXPECT_FALSE(ReadKVKFileOK(kvk, "/plans/x.kvf", host));
  // Update 0 brings no setup program: left alone. Update 1 is not newer than
  // the user's last update: marked done. Update 2 is offered and started.
  EXPECT_EQ(host.done, (std::map<int, bool>{{1, true}}));
  EXPECT_EQ(host.updateNumber, 2);
  EXPECT_EQ(host.plannerToOpen, "/plans/x.kvf");
  EXPECT_EQ(host.messages, QStringList({"911 " + QDir::toNativeSeparators(program)}));
  EXPECT_EQ(host.launcher.started, QStringList({QDir::toNativeSeparators(program) + " /S"}));
}

#endif
