#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <string>
#include <vector>

#include "MemoryRoom.h"

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// A system's files laid out under a folder: path -> text.
using TFiles = std::map<std::string, std::string>;

bool Write(const QString& root, const TFiles& files) {
  for (const auto& [path, text] : files) {
    const QString full = root + QLatin1Char('/') + QString::fromStdString(path);
    if (!QDir().mkpath(QFileInfo(full).path())) return false;
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) return false;
  }
  return true;
}

const std::string kMemInfo8G = "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    8388608 kB\n";

struct TCase {
  const char* Name;
  TFiles Files;
  qint64 Room;
};

}  // namespace

// The room read from the files of a system laid out under a folder, as the
// running system's own are read: each control group's limit less its use
// (the file cache it may drop left out), the least of every group above
// the process, and never more than the memory available.
TEST(MemoryRoom, TheRoomIsTheLeastThatTheGroupsAboveTheProcessAndTheMemoryAvailableLeave) {
  const std::vector<TCase> cases = {
      {"version 2: the group's limit less its use, its inactive file cache left out",
       {{"proc/self/cgroup", "0::/user.slice/app.scope\n"},
        {"proc/meminfo", kMemInfo8G},
        {"sys/fs/cgroup/user.slice/app.scope/memory.max", "272629760\n"},
        {"sys/fs/cgroup/user.slice/app.scope/memory.current", "209715200\n"},
        {"sys/fs/cgroup/user.slice/app.scope/memory.stat", "anon 150000000\nfile 50000000\ninactive_file 10485760\n"},
        {"sys/fs/cgroup/user.slice/memory.max", "max\n"},
        {"sys/fs/cgroup/user.slice/memory.current", "900000000\n"}},
       272629760 - (209715200 - 10485760)},
      {"version 2: a group above with less room",
       {{"proc/self/cgroup", "0::/user.slice/app.scope\n"},
        {"proc/meminfo", kMemInfo8G},
        {"sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"},
        {"sys/fs/cgroup/user.slice/app.scope/memory.current", "10000000\n"},
        {"sys/fs/cgroup/user.slice/memory.max", "1073741824\n"},
        {"sys/fs/cgroup/user.slice/memory.current", "1000000000\n"}},
       1073741824 - 1000000000},
      {"version 2 in a container: the group is the folder's own",
       {{"proc/self/cgroup", "0::/\n"},
        {"proc/meminfo", kMemInfo8G},
        {"sys/fs/cgroup/memory.max", "536870912\n"},
        {"sys/fs/cgroup/memory.current", "268435456\n"}},
       256 * kMiB},
      {"version 2 without a limit: the memory available",
       {{"proc/self/cgroup", "0::/user.slice\n"},
        {"proc/meminfo", kMemInfo8G},
        {"sys/fs/cgroup/user.slice/memory.max", "max\n"},
        {"sys/fs/cgroup/user.slice/memory.current", "1000\n"}},
       8 * 1024 * kMiB},
      {"version 1: the memory controller's group",
       {{"proc/self/cgroup", "9:name=systemd:/\n4:memory:/jobs/job7\n3:cpuset:/\n0::/\n"},
        {"proc/meminfo", kMemInfo8G},
        {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
        {"sys/fs/cgroup/memory/memory.usage_in_bytes", "4000000000\n"},
        {"sys/fs/cgroup/memory/jobs/job7/memory.limit_in_bytes", "104857600\n"},
        {"sys/fs/cgroup/memory/jobs/job7/memory.usage_in_bytes", "62914560\n"},
        {"sys/fs/cgroup/memory/jobs/job7/memory.stat", "cache 8000000\ntotal_inactive_file 5242880\n"}},
       104857600 - (62914560 - 5242880)},
      {"a group over its limit has no room",
       {{"proc/self/cgroup", "0::/app\n"},
        {"proc/meminfo", kMemInfo8G},
        {"sys/fs/cgroup/app/memory.max", "1000000\n"},
        {"sys/fs/cgroup/app/memory.current", "2000000\n"}},
       0},
      {"less memory available than the group leaves",
       {{"proc/self/cgroup", "0::/app\n"},
        {"proc/meminfo", "MemTotal: 4000000 kB\nMemAvailable:      102400 kB\n"},
        {"sys/fs/cgroup/app/memory.max", "1073741824\n"},
        {"sys/fs/cgroup/app/memory.current", "1000\n"}},
       100 * kMiB},
      {"nothing to read", {}, MemoryRoom::kUnlimited},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(Write(root.path(), c.Files));
    EXPECT_EQ(MemoryRoom::SystemProbe(root.path() + QLatin1Char('/')).Room(), c.Room);
  }
}

// One probe reads again at every reading: the use and the memory available
// it shows are the files' values of the moment, not those of its first
// reading (it finds the files once and holds them), and a limit the
// administrator sets is seen once the limits kept have aged.
TEST(MemoryRoom, EveryReadingShowsTheFilesValuesOfTheMoment) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(Write(root.path(), {{"proc/self/cgroup", "0::/app\n"},
                                  {"proc/meminfo", kMemInfo8G},
                                  {"sys/fs/cgroup/app/memory.max", "1073741824\n"},
                                  {"sys/fs/cgroup/app/memory.current", "73741824\n"},
                                  {"sys/fs/cgroup/memory.max", "max\n"},
                                  {"sys/fs/cgroup/memory.current", "73741824\n"}}));
  constexpr int kLimitsKeptMs = 200;
  const MemoryRoom::SystemProbe probe(root.path(), kLimitsKeptMs);
  EXPECT_EQ(probe.Room(), 1000000000);
  // The group takes more, with a longer number than before.
  ASSERT_TRUE(Write(root.path(), {{"sys/fs/cgroup/app/memory.current", "1000000000\n"}}));
  EXPECT_EQ(probe.Room(), 73741824);
  // The use falls to a shorter number: nothing of the longer text is left.
  ASSERT_TRUE(Write(root.path(), {{"sys/fs/cgroup/app/memory.current", "7\n"}}));
  EXPECT_EQ(probe.Room(), 1073741817);
  // The system has less available than the group leaves.
  ASSERT_TRUE(Write(root.path(), {{"proc/meminfo", "MemTotal: 4000000 kB\nMemAvailable: 1024 kB\n"}}));
  EXPECT_EQ(probe.Room(), 1024 * 1024);
  // The group above, without a limit until now, is given one.
  ASSERT_TRUE(Write(root.path(), {{"proc/meminfo", kMemInfo8G}, {"sys/fs/cgroup/memory.max", "100000000\n"}}));
  QThread::msleep(kLimitsKeptMs + 50);
  EXPECT_EQ(probe.Room(), 100000000 - 73741824);
}

TEST(MemoryRoom, MemAvailableIsReadInBytes) {
  EXPECT_EQ(MemoryRoom::MemAvailable("MemTotal: 10 kB\nMemAvailable:     2048 kB\n"), 2 * kMiB);
  EXPECT_EQ(MemoryRoom::MemAvailable("MemTotal: 10 kB\n"), -1);
  EXPECT_EQ(MemoryRoom::MemAvailable("MemAvailable: lots\n"), -1);
}

// The running system gives some room, and a test's own service stands in
// for it.
TEST(MemoryRoom, InstalledServiceReplacesTheSystemOne) {
  EXPECT_GT(MemoryRoom::Room(), 0);
  struct Fake : MemoryRoom::Service {
    qint64 Room() const override { return 12345; }
  } fake;
  MemoryRoom::Install(&fake);
  EXPECT_EQ(MemoryRoom::Room(), 12345);
  MemoryRoom::Install(nullptr);
  EXPECT_NE(MemoryRoom::Room(), 12345);
}
