// Every kind of file the planner program saves, onto a disk that is full:
// the save reports the file's own error, the old file stays whole byte for
// byte, and a planner keeps its changed mark and its edit lock. The disk is
// full two ways: the save routine takes only so many bytes (one short of
// what the save needs, and none), and a small tmpfs filled up (where the
// tests may mount one).
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "../common/FullDisk.h"
#include "FileAttributes.h"
#include "IniFile.h"
#include "ModFileAbort.h"
#include "ModNetworkUser.h"
#include "ModPlannerBackup.h"
#include "ModUpdate.h"
#include "PlannerFileTestSupport.h"
#include "SettingsFixture.h"

namespace {

// One folder's worth of everything a save needs: the planner and its
// environment, and the settings of the fixture.
class TScene {
 public:
  TScene(const QString& folder, TKVIniFile& settings) : folder_(folder), settings_(settings) {
    BuildFullPlanner(planner);
    planner.SetFilePath(Path("ward7.kvf"));
    env.Temp = Path("kv4temp.tmp");
  }
  QString Path(const QString& name) const { return QDir(folder_).filePath(name); }
  TKVIniFile& Settings() { return settings_; }

  TFileEnvironment env;
  TFilePlanner planner;

 private:
  QString folder_;
  TKVIniFile& settings_;
};

struct TFileKind {
  const char* name;
  // Makes the planner or file ready (large or in another format) and writes
  // the file as it stands before the save; returns its path.
  std::function<QString(TScene&)> prepare;
  // Changes what is to be saved and saves it; returns the error the save
  // reports, 0 when it reported none.
  std::function<int(TScene&)> save;
  // The error this kind of file reports when it could not be saved.
  int failure;
  // A planner whose own file is saved: it keeps its changed mark and lock.
  bool ownPlanner;
};

// A planner's own file, held for editing, saved again after a change.
QString SaveHeldPlanner(TScene& s) {
  s.planner.SavePlanner();
  EXPECT_EQ(s.planner.ErrorFileSave(), 0);
  EXPECT_TRUE(s.planner.Updateable());
  return s.planner.FilePath();
}

int SaveChangedPlanner(TScene& s, const QString& path) {
  s.planner.SetTitle1("Changed after the first save");
  s.planner.SetHasChanged(true);
  s.planner.SavePlanner(path, true);
  return s.planner.ErrorFileSave();
}

int NetworkCall(TScene& s, int mode, int own) {
  TNetworkUserCall call;
  call.Mode = mode;
  call.FilePath = s.Path("ward7.kvf.usr");
  call.UserName = "jsmith";
  call.OwnNumber = own;
  RunNetworkUserCall(call);
  return call.Error;
}

const std::vector<TFileKind>& Kinds() {
  static const std::vector<TFileKind> kinds = {
      // About 10 KB: the whole file fits in the buffer of a save file.
      {"small planner",
       [](TScene& s) {
         AddResourcesWithNotes(s.planner, 16, 7);
         return SaveHeldPlanner(s);
       },
       [](TScene& s) { return SaveChangedPlanner(s, QString()); }, 7, true},
      // About 160 KB.
      {"large planner",
       [](TScene& s) {
         AddResourcesWithNotes(s.planner, 300, 7);
         return SaveHeldPlanner(s);
       },
       [](TScene& s) { return SaveChangedPlanner(s, QString()); }, 7, true},
      // About 2.7 MB: the save writes it in several pieces as it goes, so
      // the disk fills up in the middle of the grid.
      {"planner larger than the save's buffer",
       [](TScene& s) {
         AddResourcesWithNotes(s.planner, 5000, 7);
         return SaveHeldPlanner(s);
       },
       [](TScene& s) { return SaveChangedPlanner(s, QString()); }, 7, true},
      {"planner in the older format",
       [](TScene& s) {
         s.planner.SetVersionOutput(VersionHeaders[3]);
         return SaveHeldPlanner(s);
       },
       [](TScene& s) { return SaveChangedPlanner(s, QString()); }, 7, true},
      {"temporary file",
       [](TScene& s) {
         s.planner.SavePlanner(s.env.Temp);
         return s.env.Temp;
       },
       [](TScene& s) { return SaveChangedPlanner(s, s.env.Temp); }, 7, false},
      {"backup",
       [](TScene& s) {
         BackupPlanner(s.planner, s.Path("backup.kvf"), true, false);
         return s.Path("backup.kvf");
       },
       [](TScene& s) {
         s.planner.SetTitle1("Changed");
         BackupPlanner(s.planner, s.Path("backup.kvf"), true, false);
         return s.env.CountCode(conMsgBackupFailed) == 1 ? conMsgBackupFailed : s.planner.ErrorFileSave();
       },
       conMsgBackupFailed, false},
      {"toolbar file",
       [](TScene& s) {
         s.planner.Toolbar().SaveToolbar(s.Path("icons.tlb"), QString());
         return s.Path("icons.tlb");
       },
       [](TScene& s) {
         TKVIcon icon = s.planner.Toolbar().GetIcon(0);
         icon.Description = "Changed";
         s.planner.Toolbar().SetIcon(0, icon);
         try {
           s.planner.Toolbar().SaveToolbar(s.Path("icons.tlb"), QString());
         } catch (const EAbort& e) {
           return e.Text.toInt();
         }
         return 0;
       },
       18, false},
      {"settings export",
       [](TScene& s) {
         s.Settings().SetUndoMax(15);
         EXPECT_TRUE(s.Settings().ExportIniFileOK(s.Path("settings.ini")));
         return s.Path("settings.ini");
       },
       [](TScene& s) {
         s.Settings().SetUndoMax(16);
         return s.Settings().ExportIniFileOK(s.Path("settings.ini")) ? 0 : 1;
       },
       1, false},
      {"network user file",
       [](TScene& s) {
         EXPECT_EQ(NetworkCall(s, conNUMLogOn, -1), 0);
         return s.Path("ward7.kvf.usr");
       },
       [](TScene& s) { return NetworkCall(s, conNUMLogOn, -1); }, 10, false},
      {"update log",
       [](TScene& s) {
         // An old log that ends at a block's end, so nothing more fits in it.
         const QString log = s.Path("updates.kvk.log");
         EXPECT_TRUE(SafeSave::Replace(log, QByteArray(8190, 'x') + "\r\n"));
         return log;
       },
       [](TScene& s) {
         return AppendUpdateLog(s.Path("updates.kvk.log"), UpdateLogBlock("PC1", "jsmith", {"Update 3"})) ? 0 : 1;
       },
       1, false},
      {"ini file",
       [](TScene& s) {
         IniFile ini(s.Path("client.txt"));
         ini.WriteString("Client", "Planner", "ward7.kvf");
         EXPECT_TRUE(ini.Save());
         return ini.FileName();
       },
       [](TScene& s) {
         IniFile ini(s.Path("client.txt"));
         ini.Load();
         ini.WriteString("Client", "Planner", "ward8.kvf");
         return ini.Save() ? 0 : 1;
       },
       1, false},
  };
  return kinds;
}

class FullDiskSave : public SettingsFixture {
 protected:
  void TearDown() override {
    SafeSave::SetRoomForTests(-1);
    SettingsFixture::TearDown();
  }

  // Runs the kind's save in a fresh folder with the disk as `full` leaves
  // it, and checks what a failed save must leave.
  void ExpectFailedSave(const TFileKind& kind, const QString& folder, const std::function<void()>& full) {
    const QStringList before = FolderEntries(folder);
    TScene s(folder, *ini);
    const QString path = kind.prepare(s);
    const QByteArray old = FileContent(path);
    ASSERT_FALSE(old.isEmpty());
    const bool lockedBefore = FileAttributes::IsReadOnly(path);
    const QStringList files = FolderEntries(folder);
    full();
    const int error = kind.save(s);
    SafeSave::SetRoomForTests(-1);
    EXPECT_EQ(error, kind.failure);
    EXPECT_EQ(FileContent(path), old) << "the old file is whole";
    EXPECT_EQ(FileAttributes::IsReadOnly(path), lockedBefore);
    QStringList after = FolderEntries(folder);
    after.removeAll("filler");
    QStringList expected = files;
    expected.removeAll("filler");
    EXPECT_EQ(after, expected) << "no temporary file is left";
    if (kind.ownPlanner) {
      EXPECT_TRUE(s.planner.HasChanged());
      EXPECT_TRUE(s.planner.Updateable()) << "the planner stays held";
      EXPECT_TRUE(FileAttributes::IsReadOnly(path)) << "and its file locked";
      ASSERT_EQ(s.env.CountCode(7), 1) << "message 7 names the file";
      EXPECT_EQ(s.env.Messages.back().Info1, path);
    }
    for (const QString& name : FolderEntries(folder))
      if (!before.contains(name)) {
        QFile::setPermissions(QDir(folder).filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(QDir(folder).filePath(name));
      }
  }
};

}  // namespace

TEST_F(FullDiskSave, EveryKindOfFileFailsWholeWhenTheDiskTakesTooFewBytes) {
  for (const TFileKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    // What the save takes when there is room, and that it goes through then.
    qint64 needed = 0;
    {
      QTemporaryDir scratch;
      TScene s(scratch.path(), *ini);
      kind.prepare(s);
      needed = BytesSaved([&] { EXPECT_EQ(kind.save(s), 0); });
      if (kind.ownPlanner) {
        EXPECT_FALSE(s.planner.HasChanged());
      }
    }
    ASSERT_GT(needed, 0);
    for (qint64 room : {needed - 1, qint64(0)}) {
      SCOPED_TRACE(testing::Message() << "room " << room << " of " << needed);
      QTemporaryDir folder;
      ExpectFailedSave(kind, folder.path(), [room] { SafeSave::SetRoomForTests(room); });
    }
  }
}

TEST_F(FullDiskSave, EveryKindOfFileFailsWholeOnAFullFileSystem) {
  TSmallFileSystem disk(8 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small file system here";
  for (const TFileKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    ExpectFailedSave(kind, disk.Path("."), [&disk] { ASSERT_TRUE(disk.Fill(0)); });
    QFile::remove(disk.Path("filler"));
  }
  // A planner fails also while a part of it would fit.
  const struct {
    int kind;
    qint64 leave;
  } parts[] = {{0, 4096}, {1, 64 * 1024}, {2, 1024 * 1024}};
  for (const auto& part : parts) {
    const TFileKind& kind = Kinds()[static_cast<std::size_t>(part.kind)];
    SCOPED_TRACE(testing::Message() << kind.name << ", " << part.leave << " bytes free");
    ExpectFailedSave(kind, disk.Path("."), [&disk, &part] { ASSERT_TRUE(disk.Fill(part.leave)); });
    QFile::remove(disk.Path("filler"));
  }
}

TEST_F(FullDiskSave, AHeldPlannerIsReplacedByAReadOnlyFile) {
  QTemporaryDir folder;
  TScene s(folder.path(), *ini);
  const QString path = SaveHeldPlanner(s);
  ASSERT_TRUE(FileAttributes::IsReadOnly(path));
  for (const char* format : {"Corvalen v4.0", VersionHeaders[3]}) {
    SCOPED_TRACE(format);
    s.planner.SetVersionOutput(format);
    int replaced = 0;
    SafeSave::SetBeforeReplaceForTests([&](const QString& temporary, const QString& target) {
      if (target != path) return;
      ++replaced;
      EXPECT_TRUE(FileAttributes::IsReadOnly(temporary)) << "the new file is locked before it takes the old one's place";
      EXPECT_TRUE(FileAttributes::IsReadOnly(target)) << "the old file is never made writable";
    });
    EXPECT_EQ(SaveChangedPlanner(s, QString()), 0);
    SafeSave::SetBeforeReplaceForTests(nullptr);
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(FileAttributes::IsReadOnly(path));
    EXPECT_FALSE(s.planner.HasChanged());
    EXPECT_TRUE(FileContent(path).contains("Changed after the first save"));
  }
}
