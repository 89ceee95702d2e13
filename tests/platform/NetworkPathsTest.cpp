/*
 * Tests how NetworkPaths decides whether a path lies on a network file system: by file system type
 * name, by file system kind number, by the form of a server-named path, and by folders marked for
 * the life of a ScopedMark. StorageProbe is checked against the mount table as QStorageInfo reads
 * it. The static IsNetworkPath asks whichever service is installed, and Install(nullptr) brings
 * back the system's own. Tests that expect false for unmarked folders skip when the temporary
 * folder already lies on a network file system.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "NetworkPaths.h"

TEST(NetworkPaths, FileSystemTypes) {
  // Names must match as a whole, in any case ("SMB2" passes), so "nfsd" and "cifsx" fail; plain
  // "fuse" is not network, while "fuse.sshfs" is.
  for (const char* t : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "SMB2", "9p", "sshfs", "fuse.sshfs"})
    EXPECT_TRUE(NetworkPaths::IsNetworkFileSystem(t)) << t;
  for (const char* t : {"ext4", "xfs", "btrfs", "tmpfs", "vfat", "overlay", "fuse", "", "nfsd", "cifsx"})
    EXPECT_FALSE(NetworkPaths::IsNetworkFileSystem(t)) << t;
}

TEST(NetworkPaths, FileSystemKinds) {
  struct TCase {
    quint32 Kind;
    // An empty optional means the kind alone gives no answer, as for fuse, whose type names split
    // into network and local ones.
    std::optional<bool> Network;
  };
  const TCase cases[] = {
      {0x6969u, true},              // nfs
      {0xFF534D42u, true},          // cifs
      {0xFE534D42u, true},          // smb2
      {0x517Bu, true},              // smbfs
      {0x01021997u, true},          // 9p
      {0x65735546u, std::nullopt},  // fuse
      {0xEF53u, false},             // ext4
      {0x01021994u, false},         // tmpfs
      {0x794C7630u, false},         // overlay
      {0x9123683Eu, false},         // btrfs
      {0u, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(NetworkPaths::IsNetworkFileSystemKind(c.Kind), c.Network) << std::hex << c.Kind;
}

// The quick answer from the file system's kind agrees with the mount table
// on the folders this machine has.
TEST(NetworkPaths, TheProbeAgreesWithTheMountTable) {
  QTemporaryDir dir;
  NetworkPaths::StorageProbe probe;
  for (const QString& folder : {dir.path(), QDir::rootPath(), QStringLiteral("/proc"), QStringLiteral("/dev/shm"),
                                QDir::homePath()}) {
    // A folder this machine lacks, such as /dev/shm on some systems, is passed over rather than
    // counted as a failure.
    if (!QFileInfo(folder).isDir()) continue;
    const QStorageInfo storage(folder);
    // A storage that cannot be read counts as not network, so the probe must answer false there
    // too.
    const bool listed = storage.isValid() && NetworkPaths::IsNetworkFileSystem(storage.fileSystemType());
    EXPECT_EQ(probe.IsNetworkPath(folder), listed)
        << folder.toStdString() << " " << storage.fileSystemType().toStdString();
  }
}

TEST(NetworkPaths, ServerNamedPathsAreNetwork) {
  NetworkPaths::StorageProbe probe;
  EXPECT_TRUE(probe.IsNetworkPath("//server/share/plan.kvf"));
  EXPECT_TRUE(probe.IsNetworkPath("\\\\server\\share\\plan.kvf"));
  // The empty path is not network.
  EXPECT_FALSE(probe.IsNetworkPath(""));
}

TEST(NetworkPaths, NearestExistingFolderOfAPathNotYetThere) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("a/b");
  // Only a file is made here, so the nearest existing folder of its path is the folder holding it.
  QFile(dir.filePath("a/f.kvf")).open(QIODevice::WriteOnly);
  const QString base = QDir(dir.path()).absolutePath();
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(base + "/a/b"), base + "/a/b");
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(base + "/a/f.kvf"), base + "/a");
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(base + "/a/x/y/z.kvf"), base + "/a");
  // The ".." is resolved first: a/b/../x.kvf gives a, not a/b.
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(base + "/a/b/../x.kvf"), base + "/a");
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(""), "");
}

TEST(NetworkPaths, MarkedFolderAndEverythingBelowIsNetwork) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("share");
  QDir(dir.path()).mkpath("local");
  // On a network temporary folder every unmarked path would already read as network, and the false
  // checks below would fail.
  if (NetworkPaths::IsNetworkFileSystem(QStorageInfo(dir.path()).fileSystemType()))
    GTEST_SKIP() << "the temp folder lies on a network file system";
  NetworkPaths::StorageProbe probe;
  const QString share = dir.filePath("share");
  EXPECT_FALSE(probe.IsNetworkPath(share + "/plan.kvf"));
  {
    NetworkPaths::ScopedMark mark(share);
    EXPECT_TRUE(probe.IsNetworkPath(share));
    EXPECT_TRUE(probe.IsNetworkPath(share + "/plan.kvf"));
    // A mark also covers paths below it that do not exist yet.
    EXPECT_TRUE(probe.IsNetworkPath(share + "/new/folder/plan.kvf"));
    EXPECT_TRUE(probe.IsNetworkPath(dir.filePath("local/../share/plan.kvf")));
    EXPECT_TRUE(NetworkPaths::IsNetworkPath(share + "/plan.kvf"));
    EXPECT_FALSE(probe.IsNetworkPath(dir.filePath("local/plan.kvf")));
    // Whole path parts are compared, so "shared" does not fall under "share".
    EXPECT_FALSE(probe.IsNetworkPath(dir.filePath("shared/plan.kvf")));  // a name that begins alike
    EXPECT_FALSE(probe.IsNetworkPath(dir.path()));
  }
  // Leaving the scope takes the mark away again.
  EXPECT_FALSE(probe.IsNetworkPath(share + "/plan.kvf"));
}

TEST(NetworkPaths, MarkReachesAPathThroughALink) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("share");
  if (NetworkPaths::IsNetworkFileSystem(QStorageInfo(dir.path()).fileSystemType()))
    GTEST_SKIP() << "the temp folder lies on a network file system";
  ASSERT_TRUE(QFile::link(dir.filePath("share"), dir.filePath("link")));
  NetworkPaths::ScopedMark mark(dir.filePath("share"));
  // The path through the link is read as the marked folder it points to.
  EXPECT_TRUE(NetworkPaths::IsNetworkPath(dir.filePath("link/plan.kvf")));
}

TEST(NetworkPaths, InstalledServiceReplacesTheSystemOne) {
  struct Fake : NetworkPaths::Service {
    bool IsNetworkPath(const QString& p) const override { return p == "n"; }
  } fake;
  NetworkPaths::Install(&fake);
  EXPECT_TRUE(NetworkPaths::IsNetworkPath("n"));
  // While the fake is installed, only it is asked, so even a server path reads false.
  EXPECT_FALSE(NetworkPaths::IsNetworkPath("//server/share"));
  NetworkPaths::Install(nullptr);
  EXPECT_TRUE(NetworkPaths::IsNetworkPath("//server/share"));
}
