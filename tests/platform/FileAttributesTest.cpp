/*
 * Tests the service that marks a file read-only through its permission bits. MakeFile creates a
 * one-byte file with a given octal mode, Mode turns octal into Qt read and write permissions, and
 * Bits reads back all nine mode bits. FixedMask overrides AllowedWriteBits, so clearing read-only
 * can be checked against a known creation mask rather than the process's own. Other tests force
 * failures by overriding Apply and replace the service through Install.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileAttributes.h"

using P = QFileDevice::Permission;
using Perms = QFileDevice::Permissions;

namespace {

// All nine bits, execute included, so a stray execute bit shows up in Bits even though Mode never
// sets one.
constexpr Perms kModeBits = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::WriteGroup | P::ExeGroup |
                            P::ReadOther | P::WriteOther | P::ExeOther;

// Octal mode to Qt permissions (owner, group, others).
Perms Mode(int octal) {
  // Execute bits are ignored, so Mode(0755) equals Mode(0644): owner read and write, group and
  // others read.
  Perms p;
  if (octal & 0400) p |= P::ReadOwner;
  if (octal & 0200) p |= P::WriteOwner;
  if (octal & 0040) p |= P::ReadGroup;
  if (octal & 0020) p |= P::WriteGroup;
  if (octal & 0004) p |= P::ReadOther;
  if (octal & 0002) p |= P::WriteOther;
  return p;
}

Perms Bits(const QString& path) { return QFileInfo(path).permissions() & kModeBits; }

QString MakeFile(const QTemporaryDir& dir, const QString& name, int mode) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();
  EXPECT_TRUE(QFile::setPermissions(path, Mode(mode)));
  return path;
}

// The system's rule with a fixed creation mask.
class FixedMask : public FileAttributes::PermissionBits {
 public:
  explicit FixedMask(Perms allowed) : allowed_(allowed) {}

 protected:
  Perms AllowedWriteBits() const override { return allowed_; }

 private:
  Perms allowed_;
};

}  // namespace

// Read-only means no write bit for anyone. 0464 (group write) and 0446 (others write) count as
// writable even though the owner cannot write, and 0200 is writable with no read bit at all. A
// missing file is not read-only.
TEST(FileAttributes, ReadOnlyMeansNoWriteBitEvenWhenTheProcessCanWrite) {
  QTemporaryDir dir;
  const struct {
    int mode;
    bool readOnly;
  } cases[] = {{0444, true}, {0400, true}, {0000, true}, {0644, false}, {0200, false}, {0464, false}, {0446, false}};
  FileAttributes::PermissionBits attributes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const QString path = MakeFile(dir, QString::number(c.mode, 8), c.mode);
    EXPECT_EQ(attributes.IsReadOnly(path), c.readOnly);
  }
  EXPECT_FALSE(attributes.IsReadOnly(dir.filePath("missing")));
}

// Setting read-only removes all three write bits (0644 becomes 0444). Clearing it adds owner write
// plus each allowed group or others write bit, but only for a class that can read. So 0600 with
// both allowed comes back as 0600, and 0222 with none allowed goes to 0000 and back to 0200.
TEST(FileAttributes, SettingRemovesEveryWriteBitAndClearingFollowsTheMask) {
  QTemporaryDir dir;
  const struct {
    int start;
    Perms allowed;  // group and other write a new file would get
    int locked;
    int unlocked;
  } cases[] = {
      {0644, P::WriteGroup | P::WriteOther, 0444, 0666},
      {0664, {}, 0444, 0644},
      {0664, P::WriteGroup, 0444, 0664},
      {0600, P::WriteGroup | P::WriteOther, 0400, 0600},  // no reader gets write
      {0222, {}, 0000, 0200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::number(c.start, 8).toStdString() + " allowed " + std::to_string(c.allowed.toInt()));
    // The name joins the start mode and the allowed bits, so each case gets a file of its own.
    const QString path = MakeFile(dir, "f" + QString::number(c.start, 8) + QString::number(c.allowed.toInt()), c.start);
    FixedMask attributes(c.allowed);
    QString error;
    ASSERT_TRUE(attributes.SetReadOnly(path, true, &error)) << error.toStdString();
    EXPECT_EQ(Bits(path), Mode(c.locked));
    EXPECT_TRUE(attributes.IsReadOnly(path));
    ASSERT_TRUE(attributes.SetReadOnly(path, false, &error)) << error.toStdString();
    EXPECT_EQ(Bits(path), Mode(c.unlocked));
    EXPECT_FALSE(attributes.IsReadOnly(path));
  }
}

// A file whose owner can already write (0640) gets no new write bits from clearing, even though
// the mask would allow group and others write.
TEST(FileAttributes, ClearingAWritableFileLeavesItsBitsAlone) {
  QTemporaryDir dir;
  const QString path = MakeFile(dir, "f", 0640);
  FixedMask attributes(P::WriteGroup | P::WriteOther);
  EXPECT_TRUE(attributes.SetReadOnly(path, false));
  EXPECT_EQ(Bits(path), Mode(0640));
}

// A missing file fails with a message.
TEST(FileAttributes, FailuresAreReported) {
  QTemporaryDir dir;
  QString error;
  FileAttributes::PermissionBits attributes;
  EXPECT_FALSE(attributes.SetReadOnly(dir.filePath("missing"), true, &error));
  EXPECT_FALSE(error.isEmpty());

  // The system accepts the change but the file does not show it (as on a
  // share that ignores permissions), or refuses it outright.
  struct Ignoring : FileAttributes::PermissionBits {
    // With result true, Apply models a share that accepts the change but ignores it, so
    // SetReadOnly has to check the bits afterwards to report the failure; with false, Apply
    // refuses outright.
    bool result = true;
    bool Apply(const QString&, Perms) override { return result; }
  } ignoring;
  const QString path = MakeFile(dir, "f", 0644);
  error.clear();
  EXPECT_FALSE(ignoring.SetReadOnly(path, true, &error));
  EXPECT_FALSE(error.isEmpty());
  ignoring.result = false;
  error.clear();
  EXPECT_FALSE(ignoring.SetReadOnly(path, true, &error));
  EXPECT_FALSE(error.isEmpty());
  // Apply never touches the file, so it keeps 0644 after both failures.
  EXPECT_EQ(Bits(path), Mode(0644));
}

// After Install(nullptr) the calls reach the system service again and really change a file on
// disk.
TEST(FileAttributes, InstalledServiceReplacesTheSystemOne) {
  struct Fake : FileAttributes::Service {
    bool IsReadOnly(const QString& p) const override { return p == "locked"; }
    bool SetReadOnly(const QString&, bool, QString*) override { return false; }
  } fake;
  FileAttributes::Install(&fake);
  EXPECT_TRUE(FileAttributes::IsReadOnly("locked"));
  EXPECT_FALSE(FileAttributes::SetReadOnly("x", true));
  FileAttributes::Install(nullptr);
  QTemporaryDir dir;
  const QString path = MakeFile(dir, "f", 0644);
  EXPECT_TRUE(FileAttributes::SetReadOnly(path, true));
  EXPECT_TRUE(FileAttributes::IsReadOnly(path));
}

// A file opened fresh gets 0666 less the process's mask. Its group and others write bits are
// exactly what clearing 0444 should add besides owner write, giving 0644 plus those bits.
TEST(FileAttributes, ClearedFileGetsTheWriteBitsOfANewFile) {
  QTemporaryDir dir;
  QFile fresh(dir.filePath("fresh"));
  ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));  // 0666 less the process's mask
  fresh.close();
  const Perms newWrite = Bits(fresh.fileName()) & (P::WriteGroup | P::WriteOther);
  const QString path = MakeFile(dir, "f", 0444);
  FileAttributes::PermissionBits attributes;
  ASSERT_TRUE(attributes.SetReadOnly(path, false));
  EXPECT_EQ(Bits(path), Mode(0644) | newWrite);
}
