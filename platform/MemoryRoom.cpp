#include "MemoryRoom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#if defined(Q_OS_LINUX)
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

// The text of a small system file read into buffer, which must hold
// kSmallFile bytes; empty when it cannot be read. A reading opens several
// such files, so each is read with one open, read and close and no
// allocation.
QByteArrayView ReadInto(const QByteArray& path, char* buffer) {
#if defined(Q_OS_LINUX)
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  qsizetype filled = 0;
  while (filled < kSmallFile) {
    const ssize_t n = ::read(fd, buffer + filled, static_cast<size_t>(kSmallFile - filled));
    if (n <= 0) break;
    filled += n;
  }
  ::close(fd);
  return QByteArrayView(buffer, filled);
#else
  Q_UNUSED(path);
  Q_UNUSED(buffer);
  return {};
#endif
}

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

// One group's files, as paths in the system's encoding.
struct SystemProbe::TGroupFiles {
  QByteArray Limit;
  QByteArray Use;
  QByteArray Stat;
  QByteArray InactiveFileKey;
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

SystemProbe::SystemProbe(QString root) : root_(std::move(root)) {
  // Paths are made as root_ + "/proc/...".
  while (root_.endsWith(QLatin1Char('/'))) root_.chop(1);
  meminfo_ = QFile::encodeName(root_ + QStringLiteral("/proc/meminfo"));
}

SystemProbe::~SystemProbe() = default;

const std::vector<SystemProbe::TGroupFiles>& SystemProbe::Groups() const {
  std::call_once(found_, [this] {
    const QString groups = root_ + QStringLiteral("/sys/fs/cgroup");
    // The folders from the group's own up to top (top included), each whose
    // limit file is there; a group without that file never has a limit.
    const auto addGroups = [this](const QString& top, const QString& path, const char* limitFile,
                                  const char* useFile, const char* inactiveFileKey) {
      QString folder = QDir::cleanPath(top + QLatin1Char('/') + path);
      const QString root = QDir::cleanPath(top);
      while (true) {
        const QString limit = folder + QLatin1Char('/') + QLatin1String(limitFile);
        if (QFileInfo::exists(limit))
          groups_.push_back({QFile::encodeName(limit),
                             QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(useFile)),
                             QFile::encodeName(folder + QStringLiteral("/memory.stat")), inactiveFileKey});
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
  return groups_;
}

qint64 SystemProbe::Room() const {
#if defined(Q_OS_LINUX)
  qint64 room = kUnlimited;
  char buffer[kSmallFile];
  const qint64 available = MemAvailable(ReadInto(meminfo_, buffer));
  if (available >= 0) room = available;
  // Each group with a limit leaves its limit less its use, the file cache
  // it may drop not counted. A group without one (version 1 writes none as
  // a number near 2^63) needs its use read no more; nor does a group's file
  // cache where its limit less its whole use already leaves more than the
  // least room found, as leaving out the cache only adds to it.
  for (const TGroupFiles& g : Groups()) {
    const qint64 limit = BytesOf(ReadInto(g.Limit, buffer));
    if (limit < 0 || limit >= kNoLimitMark) continue;
    qint64 use = std::max<qint64>(BytesOf(ReadInto(g.Use, buffer)), 0);
    if (limit - use >= room) continue;
    use -= std::min(use, StatValue(ReadInto(g.Stat, buffer), g.InactiveFileKey));
    room = std::min(room, std::max<qint64>(limit - use, 0));
  }
  return room;
#else
  return kUnlimited;
#endif
}

}  // namespace MemoryRoom
