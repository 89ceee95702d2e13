// File services that reach the settings, the program object and the
// platform: recent files, drive tests, the edit lock, version strings.
#include <QFile>

#include "FileAttributes.h"
#include "ModFileRecent.h"
#include "ModFiles.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "NetworkPaths.h"
#include "SettingsFixture.h"

namespace {

// SetUp points the global KVIni at the fixture's settings, so code under test reads them. TearDown
// clears KVIni and Prog before the base teardown, so neither pointer outlives the objects it
// names, such as the TProg local to a test.
class FileServicesSystem : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    KVIni = ini.get();
  }
  void TearDown() override {
    KVIni = nullptr;
    Prog = nullptr;
    SettingsFixture::TearDown();
  }
};

}  // namespace

TEST_F(FileServicesSystem, AddPlannerToRecentFilesPutsItFirst) {
  TProg prog;
  prog.TempFile = dir.filePath("kv4temp.tmp");
  // Prog must point at this object so the recent-file code can see TempFile and skip the planner
  // saved there.
  Prog = &prog;
  TPlanner a, b, temp, none;
  a.SetFilePath(" /plans/office.kvf ");
  a.SetTitle1("Office");
  a.SetTitle2("2024");
  b.SetFilePath("C:\\Plans\\Hotel.kvf");
  b.SetTitle1("Hotel");
  temp.SetFilePath(prog.TempFile);
  temp.SetTitle1("Copy");
  none.SetTitle1("Unsaved");

  // Only a and b become entries. The temporary-file planner and the planner with no path add
  // nothing, so entry 3 stays empty. The surrounding spaces of a's path are trimmed, and the
  // newest addition is entry 1.
  AddPlannerToRecentFiles(a);
  AddPlannerToRecentFiles(b);
  AddPlannerToRecentFiles(temp);
  AddPlannerToRecentFiles(none);
  EXPECT_EQ(RecentFileEntry(1).FilePath, "C:\\Plans\\Hotel.kvf");
  EXPECT_EQ(RecentFileEntry(2).FilePath, "/plans/office.kvf");
  EXPECT_EQ(RecentFileCaption(RecentFileEntry(2)), "Office / 2024");
  EXPECT_EQ(RecentFileEntry(3).FilePath, QString());

  // Adding a path already in the list moves it to the front instead of adding it twice, which
  // pushes Hotel back to entry 2.
  AddPlannerToRecentFiles(a);
  EXPECT_EQ(RecentFileEntry(1).FilePath, "/plans/office.kvf");
  EXPECT_EQ(RecentFileEntry(2).FilePath, "C:\\Plans\\Hotel.kvf");
}

TEST_F(FileServicesSystem, NetworkPaths) {
  EXPECT_TRUE(IsNetworkPath("\\\\server\\share\\office.kvf"));
  EXPECT_TRUE(IsNetworkPath("//server/share/office.kvf"));
  EXPECT_FALSE(IsNetworkPath(dir.filePath("office.kvf")));
  {
    // A folder on a network file system (a mapped network drive).
    NetworkPaths::ScopedMark mark(dir.path());
    // The mark counts only inside its scope; once it is gone, the same local path is no longer a
    // network path.
    EXPECT_TRUE(IsNetworkPath(dir.filePath("office.kvf")));
  }
  EXPECT_FALSE(IsNetworkPath(dir.filePath("office.kvf")));
  EXPECT_FALSE(IsRemovableDrive(dir.filePath("office.kvf")));
  EXPECT_FALSE(IsRemovableDrive("\\\\server\\share\\office.kvf"));
  EXPECT_FALSE(IsRemovableDrive(QString()));
}

TEST_F(FileServicesSystem, EditLockModes) {
  const QString path = dir.filePath("lock.kvf");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Modes 0 and 2 set the read-only attribute, while 1 and -1 clear it. A missing file is left
  // alone and is not created.
  SetFileReadOnlyMode(path, 0);
  EXPECT_TRUE(FileAttributes::IsReadOnly(path));
  SetFileReadOnlyMode(path, 2);
  EXPECT_TRUE(FileAttributes::IsReadOnly(path));
  SetFileReadOnlyMode(path, 1);
  EXPECT_FALSE(FileAttributes::IsReadOnly(path));
  SetFileReadOnlyMode(path, -1);
  EXPECT_FALSE(FileAttributes::IsReadOnly(path));
  SetFileReadOnlyMode(dir.filePath("missing.kvf"), 0);  // ignored
  EXPECT_FALSE(QFile::exists(dir.filePath("missing.kvf")));
}

// Indices 2 and 7 both give the version text and 6 gives the program name; 8 and -1 give empty
// strings.
TEST_F(FileServicesSystem, VersionStrings) {
  EXPECT_EQ(GetVersionInfo(2), QStringLiteral(CORV_VERSION_TEXT));
  EXPECT_EQ(GetVersionInfo(7), QStringLiteral(CORV_VERSION_TEXT));
  EXPECT_EQ(GetVersionInfo(6), "Corvalen");
  EXPECT_EQ(GetVersionInfo(8), QString());
  EXPECT_EQ(GetVersionInfo(-1), QString());
}
