#include "MemoryRoom.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#if defined(Q_OS_LINUX)
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace MemoryRoom {

namespace {

Service* g_installed = nullptr;

Service& Own() {
  static SystemProbe own;
  return own;
}

// The text of a small system file; empty when it cannot be read.
QByteArray ReadSmall(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(1 << 16);
}

// The largest system file a reading looks at (a version 1 memory.stat or
// meminfo is 1-2 kB); what lies beyond is not read.
constexpr qsizetype kSmallFile = 16 * 1024;

// A small system file held open for the probe's life; closed with it.
class THeldFile {
 public:
  THeldFile() = default;
  explicit THeldFile(const QString& path) {
#if defined(Q_OS_LINUX)
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
#else
    Q_UNUSED(path);
#endif
  }
  ~THeldFile() {
#if defined(Q_OS_LINUX)
    if (fd_ >= 0) ::close(fd_);
#endif
  }
  THeldFile(THeldFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  THeldFile& operator=(THeldFile&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;

  // The file's text from its top, read into buffer, which must hold
  // kSmallFile bytes; empty when it cannot be read. Reading at an offset
  // leaves the file's own position alone, so threads may read at once. The
  // system hands such a file over whole in one read when the buffer holds
  // it, so one read is made: a second, at the end, would have the system
  // write the whole text again only to find that nothing follows.
  QByteArrayView Read(char* buffer) const {
#if defined(Q_OS_LINUX)
    if (fd_ < 0) return {};
    ssize_t n = -1;
    do {
      n = ::pread(fd_, buffer, static_cast<size_t>(kSmallFile), 0);
    } while (n < 0 && errno == EINTR);
    return n > 0 ? QByteArrayView(buffer, n) : QByteArrayView();
#else
    Q_UNUSED(buffer);
    return {};
#endif
  }

 private:
  int fd_ = -1;
};

// A number of bytes the text holds alone; -1 for none ("max", an empty
// text, anything else).
qint64 BytesOf(QByteArrayView text) {
  bool ok = false;
  const qint64 n = text.trimmed().toLongLong(&ok);
  return ok && n >= 0 ? n : -1;
}

// A limit at or above this is no limit (version 1 writes none as 2^63
// rounded down to a page).
constexpr qint64 kNoLimitMark = qint64(1) << 60;

// The value of the line "key value" of a memory.stat file; 0 when missing.
qint64 StatValue(QByteArrayView stat, QByteArrayView key) {
  qsizetype from = 0;
  while (from < stat.size()) {
    qsizetype end = stat.indexOf('\n', from);
    if (end < 0) end = stat.size();
    const QByteArrayView line = stat.sliced(from, end - from);
    if (line.startsWith(key) && line.size() > key.size() && (line[key.size()] == ' ' || line[key.size()] == '\t')) {
      bool ok = false;
      const qint64 n = line.sliced(key.size()).trimmed().toLongLong(&ok);
      return ok ? std::max<qint64>(n, 0) : 0;
    }
    from = end + 1;
  }
  return 0;
}

}  // namespace

// One group's files.
struct SystemProbe::TGroupFiles {
  THeldFile Limit;
  THeldFile Use;
  THeldFile Stat;
  QByteArray InactiveFileKey;
};

// Every file a reading reads, and the groups' limits as last read.
struct SystemProbe::TFiles {
  THeldFile MemInfo;
  std::vector<TGroupFiles> Groups;
  // One reading at a time: it reads and may renew the limits below.
  std::mutex Reading;
  // Each group's limit in bytes (-1 for none), read when LimitsAge started.
  std::vector<qint64> Limits;
  QElapsedTimer LimitsAge;
};

Service& Current() { return g_installed ? *g_installed : Own(); }

void Install(Service* service) { g_installed = service; }

qint64 Room() { return Current().Room(); }

qint64 MemAvailable(QByteArrayView meminfo) {
  static constexpr QByteArrayView kKey("MemAvailable:");
  qsizetype from = 0;
  while (from < meminfo.size()) {
    qsizetype end = meminfo.indexOf('\n', from);
    if (end < 0) end = meminfo.size();
    const QByteArrayView line = meminfo.sliced(from, end - from);
    from = end + 1;
    if (!line.startsWith(kKey)) continue;
    const QByteArrayView rest = line.sliced(kKey.size()).trimmed();
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    bool ok = false;
    const qint64 n = rest.first(digits).toLongLong(&ok);
    if (!ok || n < 0) return -1;
    return rest.sliced(digits).trimmed() == "kB" ? n * 1024 : n;
  }
  return -1;
}

SystemProbe::SystemProbe(QString root, int limitsKeptMs) : root_(std::move(root)), limitsKeptMs_(limitsKeptMs) {
  // Paths are made as root_ + "/proc/...".
  while (root_.endsWith(QLatin1Char('/'))) root_.chop(1);
}

SystemProbe::~SystemProbe() = default;

SystemProbe::TFiles& SystemProbe::Files() const {
  std::call_once(found_, [this] {
    files_ = std::make_unique<TFiles>();
    files_->MemInfo = THeldFile(root_ + QStringLiteral("/proc/meminfo"));
    std::vector<TGroupFiles>& held = files_->Groups;
    const QString groups = root_ + QStringLiteral("/sys/fs/cgroup");
    // The folders from the group's own up to top (top included), each whose
    // limit file is there; a group without that file never has a limit.
    const auto addGroups = [&held](const QString& top, const QString& path, const char* limitFile,
                                  const char* useFile, const char* inactiveFileKey) {
      QString folder = QDir::cleanPath(top + QLatin1Char('/') + path);
      const QString root = QDir::cleanPath(top);
      while (true) {
        const QString limit = folder + QLatin1Char('/') + QLatin1String(limitFile);
        if (QFileInfo::exists(limit))
          held.push_back({THeldFile(limit), THeldFile(folder + QLatin1Char('/') + QLatin1String(useFile)),
                             THeldFile(folder + QStringLiteral("/memory.stat")), inactiveFileKey});
        if (folder.size() <= root.size() || !folder.startsWith(root)) break;
        folder = QDir::cleanPath(folder + QStringLiteral("/.."));
      }
    };
    // Each line of proc/self/cgroup: "id:controllers:path"; version 2 has id
    // 0 and no controllers, version 1 names memory among its controllers.
    for (const QByteArray& line : ReadSmall(root_ + QStringLiteral("/proc/self/cgroup")).split('\n')) {
      const int first = line.indexOf(':');
      const int second = first < 0 ? -1 : line.indexOf(':', first + 1);
      if (second < 0) continue;
      const QByteArray controllers = line.mid(first + 1, second - first - 1);
      const QString path = QString::fromUtf8(line.mid(second + 1).trimmed());
      if (controllers.isEmpty() && line.left(first) == "0")
        addGroups(groups, path, "memory.max", "memory.current", "inactive_file");
      else if (controllers.split(',').contains("memory"))
        addGroups(groups + QStringLiteral("/memory"), path, "memory.limit_in_bytes", "memory.usage_in_bytes",
                  "total_inactive_file");
    }
  });
  return *files_;
}

qint64 SystemProbe::Room() const {
#if defined(Q_OS_LINUX)
  qint64 room = kUnlimited;
  char buffer[kSmallFile];
  TFiles& files = Files();
  const std::lock_guard<std::mutex> reading(files.Reading);
  const qint64 available = MemAvailable(files.MemInfo.Read(buffer));
  if (available >= 0) room = available;
  if (!files.LimitsAge.isValid() || files.LimitsAge.hasExpired(limitsKeptMs_)) {
    files.Limits.clear();
    for (const TGroupFiles& g : files.Groups) {
      const qint64 limit = BytesOf(g.Limit.Read(buffer));
      files.Limits.push_back(limit >= kNoLimitMark ? -1 : limit);
    }
    files.LimitsAge.start();
  }
  // Each group with a limit leaves its limit less its use, the file cache
  // it may drop not counted. A group without one (version 1 writes none as
  // a number near 2^63) needs its use read no more; nor does a group's file
  // cache where its limit less its whole use already leaves more than the
  // least room found, as leaving out the cache only adds to it.
  for (std::size_t i = 0; i < files.Groups.size(); ++i) {
    const TGroupFiles& g = files.Groups[i];
    const qint64 limit = files.Limits[i];
    if (limit < 0) continue;
    qint64 use = std::max<qint64>(BytesOf(g.Use.Read(buffer)), 0);
    if (limit - use >= room) continue;
    use -= std::min(use, StatValue(g.Stat.Read(buffer), g.InactiveFileKey));
    room = std::min(room, std::max<qint64>(limit - use, 0));
  }
  return room;
#else
  return kUnlimited;
#endif
}

}  // namespace MemoryRoom
