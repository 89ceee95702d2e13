#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "NetworkPaths.h"

TEST(NetworkPaths, FileSystemTypes) {
  for (const char* t : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "SMB2", "9p", "sshfs", "fuse.sshfs"})
    EXPECT_TRUE(NetworkPaths::IsNetworkFileSystem(t)) << t;
  for (const char* t : {"ext4", "xfs", "btrfs", "tmpfs", "vfat", "overlay", "fuse", "", "nfsd", "cifsx"})
    EXPECT_FALSE(NetworkPaths::IsNetworkFileSystem(t)) << t;
}

TEST(NetworkPaths, ServerNamedPathsAreNetwork) {
  NetworkPaths::StorageProbe probe;
  EXPECT_TRUE(probe.IsNetworkPath("//server/share/plan.kvf"));
  EXPECT_TRUE(probe.IsNetworkPath("\\\\server\\share\\plan.kvf"));
  EXPECT_FALSE(probe.IsNetworkPath(""));
}

TEST(NetworkPaths, NearestExistingFolderOfAPathNotYetThere) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("a/b");
  QFile(dir.filePath("a/f.kvf")).open(QIODevice::WriteOnly);
  const QString base = QDir(dir.path()).absolutePath();
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(base + "/a/b"), base + "/a/b");
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(base + "/a/f.kvf"), base + "/a");
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(base + "/a/x/y/z.kvf"), base + "/a");
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(base + "/a/b/../x.kvf"), base + "/a");
  EXPECT_EQ(NetworkPaths::NearestExistingFolder(""), "");
}

TEST(NetworkPaths, MarkedFolderAndEverythingBelowIsNetwork) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("share");
  QDir(dir.path()).mkpath("local");
  if (NetworkPaths::IsNetworkFileSystem(QStorageInfo(dir.path()).fileSystemType()))
    GTEST_SKIP() << "the temp folder lies on a network file system";
  NetworkPaths::StorageProbe probe;
  const QString share = dir.filePath("share");
  EXPECT_FALSE(probe.IsNetworkPath(share + "/plan.kvf"));
  {
    NetworkPaths::ScopedMark mark(share);
    EXPECT_TRUE(probe.IsNetworkPath(share));
    EXPECT_TRUE(probe.IsNetworkPath(share + "/plan.kvf"));
    EXPECT_TRUE(probe.IsNetworkPath(share + "/new/folder/plan.kvf"));
    EXPECT_TRUE(probe.IsNetworkPath(dir.filePath("local/../share/plan.kvf")));
    EXPECT_TRUE(NetworkPaths::IsNetworkPath(share + "/plan.kvf"));
    EXPECT_FALSE(probe.IsNetworkPath(dir.filePath("local/plan.kvf")));
    EXPECT_FALSE(probe.IsNetworkPath(dir.filePath("shared/plan.kvf")));  // a name that begins alike
    EXPECT_FALSE(probe.IsNetworkPath(dir.path()));
  }
  EXPECT_FALSE(probe.IsNetworkPath(share + "/plan.kvf"));
}

TEST(NetworkPaths, MarkReachesAPathThroughALink) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("share");
  if (NetworkPaths::IsNetworkFileSystem(QStorageInfo(dir.path()).fileSystemType()))
    GTEST_SKIP() << "the temp folder lies on a network file system";
  ASSERT_TRUE(QFile::link(dir.filePath("share"), dir.filePath("link")));
  NetworkPaths::ScopedMark mark(dir.filePath("share"));
  EXPECT_TRUE(NetworkPaths::IsNetworkPath(dir.filePath("link/plan.kvf")));
}

TEST(NetworkPaths, InstalledServiceReplacesTheSystemOne) {
  struct Fake : NetworkPaths::Service {
    bool IsNetworkPath(const QString& p) const override { return p == "n"; }
  } fake;
  NetworkPaths::Install(&fake);
  EXPECT_TRUE(NetworkPaths::IsNetworkPath("n"));
  EXPECT_FALSE(NetworkPaths::IsNetworkPath("//server/share"));
  NetworkPaths::Install(nullptr);
  EXPECT_TRUE(NetworkPaths::IsNetworkPath("//server/share"));
}
