#include "MemoryRoom.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <utility>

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

// A number of bytes the file holds alone; -1 for none ("max", a missing
// file, anything else).
qint64 ReadBytes(const QString& path) {
  bool ok = false;
  const qint64 n = ReadSmall(path).trimmed().toLongLong(&ok);
  return ok && n >= 0 ? n : -1;
}

// A limit at or above this is no limit (version 1 writes none as 2^63
// rounded down to a page).
constexpr qint64 kNoLimitMark = qint64(1) << 60;

// The value of the line "key value" of a memory.stat file; 0 when missing.
qint64 StatValue(const QByteArray& stat, const QByteArray& key) {
  qsizetype from = 0;
  while (from < stat.size()) {
    qsizetype end = stat.indexOf('\n', from);
    if (end < 0) end = stat.size();
    const QByteArrayView line(stat.constData() + from, end - from);
    if (line.startsWith(key) && line.size() > key.size() && (line[key.size()] == ' ' || line[key.size()] == '\t')) {
      bool ok = false;
      const qint64 n = line.sliced(key.size()).toByteArray().trimmed().toLongLong(&ok);
      return ok ? std::max<qint64>(n, 0) : 0;
    }
    from = end + 1;
  }
  return 0;
}

// The least room the groups from folder up to top leave (top included):
// each with a limit leaves its limit less its use, the file cache it may
// drop not counted. kUnlimited when none has a limit.
qint64 GroupRoom(const QString& top, const QString& path, const char* limitFile, const char* useFile,
                 const QByteArray& inactiveFileKey) {
  qint64 room = kUnlimited;
  QString folder = QDir::cleanPath(top + QLatin1Char('/') + path);
  const QString root = QDir::cleanPath(top);
  while (true) {
    const qint64 limit = ReadBytes(folder + QLatin1Char('/') + QLatin1String(limitFile));
    // Version 1 writes a group without a limit as a number near 2^63; its
    // use need not be read then, which saves two files a level.
    if (limit >= 0 && limit < kNoLimitMark) {
      qint64 use = std::max<qint64>(ReadBytes(folder + QLatin1Char('/') + QLatin1String(useFile)), 0);
      use -= std::min(use, StatValue(ReadSmall(folder + QStringLiteral("/memory.stat")), inactiveFileKey));
      room = std::min(room, std::max<qint64>(limit - use, 0));
    }
    if (folder.size() <= root.size() || !folder.startsWith(root)) break;
    folder = QDir::cleanPath(folder + QStringLiteral("/.."));
  }
  return room;
}

}  // namespace

Service& Current() { return g_installed ? *g_installed : Own(); }

void Install(Service* service) { g_installed = service; }

qint64 Room() { return Current().Room(); }

qint64 MemAvailable(const QByteArray& meminfo) {
  for (const QByteArray& line : meminfo.split('\n')) {
    if (!line.startsWith("MemAvailable:")) continue;
    const QList<QByteArray> fields = line.mid(13).simplified().split(' ');
    bool ok = false;
    const qint64 n = fields.value(0).toLongLong(&ok);
    if (!ok || n < 0) return -1;
    return fields.value(1) == "kB" ? n * 1024 : n;
  }
  return -1;
}

SystemProbe::SystemProbe(QString root) : root_(std::move(root)) {
  // Paths are made as root_ + "/proc/...".
  while (root_.endsWith(QLatin1Char('/'))) root_.chop(1);
}

qint64 SystemProbe::Room() const {
#if defined(Q_OS_LINUX)
  qint64 room = kUnlimited;
  const QString groups = root_ + QStringLiteral("/sys/fs/cgroup");
  // Each line of proc/self/cgroup: "id:controllers:path"; version 2 has id 0
  // and no controllers, version 1 names memory among its controllers.
  for (const QByteArray& line : ReadSmall(root_ + QStringLiteral("/proc/self/cgroup")).split('\n')) {
    const int first = line.indexOf(':');
    const int second = first < 0 ? -1 : line.indexOf(':', first + 1);
    if (second < 0) continue;
    const QByteArray controllers = line.mid(first + 1, second - first - 1);
    const QString path = QString::fromUtf8(line.mid(second + 1).trimmed());
    if (controllers.isEmpty() && line.left(first) == "0")
      room = std::min(room, GroupRoom(groups, path, "memory.max", "memory.current", "inactive_file"));
    else if (controllers.split(',').contains("memory"))
      room = std::min(room, GroupRoom(groups + QStringLiteral("/memory"), path, "memory.limit_in_bytes",
                                      "memory.usage_in_bytes", "total_inactive_file"));
  }
  const qint64 available = MemAvailable(ReadSmall(root_ + QStringLiteral("/proc/meminfo")));
  if (available >= 0) room = std::min(room, available);
  return room;
#else
  return kUnlimited;
#endif
}

}  // namespace MemoryRoom
