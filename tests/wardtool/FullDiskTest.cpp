// The utility's files on a disk that is full: wardtool.ini, the update file
// and the client configuration file report their failure and stay whole,
// whether the save routine takes too few bytes or a small tmpfs is full.
#include <gtest/gtest.h>

#include <functional>

#include "../common/FullDisk.h"
#include "ModClientConfig.h"
#include "ModDates.h"
#include "ModUpdateFile.h"
#include "ModWardtoolINI.h"
#include "WardtoolTestSupport.h"

namespace {

struct TUtilityFile {
  const char* name;
  // The file as it stands before the save; returns its path.
  std::function<QString(const QString& folder)> prepare;
  // Saves a change; returns the reason reported, empty when none.
  std::function<QString(const QString& folder)> save;
};

QString IniIn(const QString& folder) { return QDir(folder).filePath("wardtool.ini"); }

const std::vector<TUtilityFile>& Files() {
  static const std::vector<TUtilityFile> files = {
      {"wardtool.ini",
       [](const QString& folder) {
         TWardtoolINI ini(IniIn(folder));
         EXPECT_TRUE(ini.SetAppDir(folder));
         return ini.FileName();
       },
       [](const QString& folder) {
         TWardtoolINI ini(IniIn(folder));
         return ini.SetSetupDir(folder) ? QString() : ini.LastError();
       }},
      // The update file is written again after a second update was recorded
      // in wardtool.ini.
      {"update file",
       [](const QString& folder) {
         TWardtoolINI ini(IniIn(folder));
         EXPECT_TRUE(ini.SetAppDir(folder));
         EXPECT_TRUE(Wardtool::RecordProgramUpdate(ini, QDate(2026, 3, 1)).Publish.Ok());
         TUpdateStructure update;
         update.Date = DateToDateTime(QDate(2026, 4, 1));
         update.RunSetup = folder;
         EXPECT_TRUE(ini.WriteUpdate(1, update));
         return QDir(folder).filePath("corvbase.kvk");
       },
       [](const QString& folder) {
         TWardtoolINI ini(IniIn(folder));
         const Wardtool::TPublishResult r = Wardtool::WriteUpdateFiles(ini);
         return r.Ok() ? QString() : r.Report(ini.FileName());
       }},
      {"client.txt",
       [](const QString& folder) {
         TClientConfigFile config;
         config.ConfigFile = QDir(folder).filePath("client.txt");
         config.ApplicationDirectory = folder;
         EXPECT_TRUE(Wardtool::WriteClientConfigFile(config));
         return config.ConfigFile;
       },
       [](const QString& folder) {
         TClientConfigFile config;
         config.ConfigFile = QDir(folder).filePath("client.txt");
         config.ApplicationDirectory = folder;
         config.DesktopProgram = true;
         QString error;
         return Wardtool::WriteClientConfigFile(config, &error) ? QString() : error;
       }},
  };
  return files;
}

// Runs the save in the folder with the disk as `full` leaves it: the save
// says why it failed, the file is whole and no temporary file is left.
void ExpectFailedSave(const TUtilityFile& file, const QString& folder, const std::function<void()>& full) {
  const QString path = file.prepare(folder);
  const QByteArray old = FileBytes(path);
  ASSERT_FALSE(old.isEmpty());
  QStringList entries = FolderEntries(folder);
  full();
  const QString reason = file.save(folder);
  SafeSave::SetRoomForTests(-1);
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_EQ(FileBytes(path), old);
  QStringList after = FolderEntries(folder);
  after.removeAll("filler");
  entries.removeAll("filler");
  EXPECT_EQ(after, entries);
}

}  // namespace

TEST(UtilityFullDisk, EveryFileFailsWholeWhenTheDiskTakesTooFewBytes) {
  for (const TUtilityFile& file : Files()) {
    SCOPED_TRACE(file.name);
    // The bytes the save takes, and that it goes through with them.
    QTemporaryDir scratch;
    file.prepare(scratch.path());
    const qint64 needed = BytesSaved([&] { EXPECT_EQ(file.save(scratch.path()), ""); });
    ASSERT_GT(needed, 0);
    for (qint64 room : {needed - 1, qint64(0)}) {
      SCOPED_TRACE(room);
      QTemporaryDir folder;
      ExpectFailedSave(file, folder.path(), [room] { SafeSave::SetRoomForTests(room); });
    }
  }
}

TEST(UtilityFullDisk, EveryFileFailsWholeOnAFullFileSystem) {
  TSmallFileSystem disk(1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small file system here";
  for (const TUtilityFile& file : Files()) {
    SCOPED_TRACE(file.name);
    const QString folder = disk.Path(file.name).replace('.', '-');
    ASSERT_TRUE(QDir().mkpath(folder));
    ExpectFailedSave(file, folder, [&disk] { ASSERT_TRUE(disk.Fill(0)); });
    QFile::remove(disk.Path("filler"));
  }
}
