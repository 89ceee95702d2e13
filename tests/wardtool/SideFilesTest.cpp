// The utility's side files that cannot be what they claim: a FIFO (a read
// would wait for a writer for ever), a file far larger than any real one, and
// a settings file whose numbered sections claim a huge Max.
#include <QPlainTextEdit>
#include <functional>

#include "../common/Fifo.h"
#include "FormWardtool.h"
#include "ModClientConfig.h"
#include "ModUpdateLog.h"
#include "ModUserFileView.h"
#include "ModWardtoolINI.h"
#include "TextCodec.h"
#include "WardtoolWindowSupport.h"

namespace {

class SideFiles : public WardtoolWindowTest {
 protected:
  // A file that starts as its kind starts, then runs on (sparse) past the
  // size limit of side files.
  QString Oversized(const QString& name, const QByteArray& start) const {
    const QString path = root.filePath(name);
    EXPECT_TRUE(MakeLargeFile(path, start, TextCodec::kSideFileLimit + 1));
    return path;
  }
};

}  // namespace

TEST_F(SideFiles, FifoOrOversizedSettingsFileIsReadAsUnreadableAndNeverOverwritten) {
  const QString fifo = root.filePath("fifo.ini");
  ASSERT_TRUE(MakeFifo(fifo));
  const QString large = Oversized("large.ini", "[Update000000]\r\nDate=01/02/2026\r\n");
  for (const QString& path : {fifo, large}) {
    SCOPED_TRACE(path.toStdString());
    const QString error = RunBesideFifo(fifo, [&] {
      TWardtoolINI ini(path);
      EXPECT_EQ(ini.GetLastUpdate(), -1);
      EXPECT_FALSE(ini.SetAppDir(root.path()));
      return ini.LastError();
    });
    EXPECT_TRUE(error.contains("could not be read")) << error.toStdString();
  }
  EXPECT_EQ(QFileInfo(large).size(), TextCodec::kSideFileLimit + 1);
}

// A damaged Max makes neither a row nor a file read per number: the window
// lists what is stored, and a directory added goes after the highest stored.
TEST_F(SideFiles, HugeMaxOfNumberedSectionsMakesNoRowPerNumber) {
  const QString plans = Dir("plans"), more = Dir("more");
  ASSERT_TRUE(PutBytes(IniPath(), "[PlannerDirectories]\r\nMax=2147483647\r\n000001=" + plans.toLocal8Bit() +
                                      "\r\n[Installations]\r\nMax=2147483647\r\n000001=PC-01\r\n000003=PC-03\r\n"
                                      "2147483647=far away\r\n"));
  TfrmWardtool w(IniPath());
  w.show();
  EXPECT_EQ(Child<QPlainTextEdit>(w, "memInstallations")->toPlainText(), "PC-01\n\nPC-03");
  EXPECT_EQ(w.PlannerDirList(), QStringList{plans});
  chooser.Folders << more;
  QTest::mouseClick(Child<QPushButton>(w, "cmdDirAdd"), Qt::LeftButton);
  EXPECT_EQ(w.PlannerDirList(), (QStringList{plans, more}));
  EXPECT_EQ(TWardtoolINI(IniPath()).GetPlannerDir(2), more);
  EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(SideFiles, FifoOrOversizedLogConfigurationOrUserFileIsRefusedWithItsOwnMessage) {
  const QString fifo = root.filePath("fifo.txt");
  ASSERT_TRUE(MakeFifo(fifo));
  // A log is never cut, so past its limit (set low here) it is read from its newest part: here nothing but
  // the run-on, the block at its start lying before that part.
  const LogLimitGuard limit(TextCodec::kSideFileLimit);
  const QString log = root.filePath("corvbase.kvk.log");
  ASSERT_TRUE(MakeLargeFile(log, "\r\nDate: 1 Mar 2024, 08:00\r\n", 2 * TextCodec::kSideFileLimit));
  EXPECT_EQ(Wardtool::MergeUpdateLogs({log}),
            QStringList{QString("The file <%1> is too large to be read whole (%2 bytes): only the updates recorded in "
                                "its last 8 MiB are shown.")
                            .arg(log)
                            .arg(2 * TextCodec::kSideFileLimit)});
  const QString users = Oversized("Rota.kvf.usr", TextCodec::Encode(QString(3, QChar(254)) + "DO NOT MODIFY THIS FILE\r\n"));
  EXPECT_EQ(Wardtool::ShowUserFile(users).Rows, QStringList{"The selected file could not be opened."});
  const QString client = Oversized("client.txt", "ApplicationDirectory=/srv/corvalen\r\n");
  TWardtoolINI ini(IniPath());
  for (const QString& path : {fifo, client}) {
    SCOPED_TRACE(path.toStdString());
    TClientConfigFile config;
    QString error;
    EXPECT_FALSE(RunBesideFifo(fifo, [&] { return Wardtool::ReadClientConfigFile(path, config, ini, &error); }));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(config.ApplicationDirectory.isEmpty());
  }
}

// Each side file the utility reads, swapped between a FIFO and a regular
// file while it is read again and again: every read takes the file or
// refuses it with its own message, and none waits on the FIFO it happened
// to open.
TEST_F(SideFiles, SideFilesTurningIntoAFifoWhileTheyAreReadNeverHang) {
  TWardtoolINI settings(IniPath());
  const LogLimitGuard limit(1024);
  const struct {
    const char* Name;
    QByteArray Content;
    std::function<void(const QString&)> Read;
    int Rounds = 300;
  } cases[] = {
      {"wardtool.ini", "[Directories]\r\nAppDir=/srv/corvalen\r\n",
       [](const QString& path) {
         const QString dir = TWardtoolINI(path).GetAppDir();
         EXPECT_TRUE(dir.isEmpty() || dir == "/srv/corvalen") << dir.toStdString();
       }},
      {"client.txt", "ApplicationDirectory=/srv/corvalen\r\n",
       [&](const QString& path) {
         TClientConfigFile config;
         if (Wardtool::ReadClientConfigFile(path, config, settings)) {
           EXPECT_EQ(config.ApplicationDirectory, "/srv/corvalen");
         }
       },
       1000},  // looked at twice before it is opened: a narrower race
      {"Rota.kvf", "Corvalen v4.0\r\n1\r\n2\r\n3\r\nRota\r\n",
       [](const QString& path) {
         const QString title = Wardtool::ReadPlannerTitle(path);
         EXPECT_TRUE(title == "Rota" || title == "Planner file") << title.toStdString();
       }},
      {"corvbase.kvk.log", "\r\nDate: 1 Mar 2024, 08:00\r\n",
       [](const QString& path) { EXPECT_FALSE(Wardtool::MergeUpdateLogs({path}).isEmpty()); }},
      // Past its size limit (set low below) a log is read from its newest part.
      {"busy.kvk.log", QByteArray("\r\nDate: 1 Mar 2024, 08:00\r\nUser: ann\r\n").repeated(40),
       [](const QString& path) {
         const QStringList merged = Wardtool::MergeUpdateLogs({path});
         EXPECT_TRUE(merged.value(0).contains("too large") || merged.value(0).contains("could not be opened"))
             << merged.value(0).toStdString();
       }},
      {"Rota.kvf.usr", TextCodec::Encode(QString(3, QChar(254)) + "DO NOT MODIFY THIS FILE\r\n"),
       [](const QString& path) { EXPECT_EQ(Wardtool::ShowUserFile(path).Rows.size(), 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TFifoSwapper swapper(root.filePath(c.Name), c.Content);
    ASSERT_TRUE(swapper.Ready());
    RaceBesideFifo(swapper, c.Rounds, [&](int) { c.Read(root.filePath(c.Name)); });
  }
}

// A planner's title is looked for only as far as a side file may reach: an
// endless first line is not read whole, nor are titles looked for past it.
TEST_F(SideFiles, PlannerTitleIsNotLookedForPastTheSizeLimit) {
  const QString planner = Oversized("p.kvf", {});
  {
    QFile f(planner);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\r\n1\r\n2\r\n3\r\n4\r\nFar title\r\n");
  }
  EXPECT_EQ(Wardtool::ReadPlannerTitle(planner), "Planner file");
}
