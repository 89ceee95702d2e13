#include "BootFacts.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace BootFacts {

namespace {

const Facts* g_installed = nullptr;

#ifdef Q_OS_LINUX
QByteArray FirstLine(const char* path) {
  QFile f(QString::fromLatin1(path));
  return f.open(QIODevice::ReadOnly) ? f.readLine(256).trimmed() : QByteArray();
}

// The "btime" line of the kernel's statistics: the boot's start in seconds
// since 1970.
QDateTime ReadBootTime() {
  // The kernel's files show a size of 0, so the device is at its end
  // before anything is read: the file is read whole, to what the read
  // returns, and its lines looked at afterwards.
  QFile f(QStringLiteral("/proc/stat"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (!line.startsWith("btime ")) continue;
    bool ok = false;
    const qint64 secs = line.mid(6).trimmed().toLongLong(&ok);
    return ok && secs > 0 ? QDateTime::fromSecsSinceEpoch(secs, Qt::UTC) : QDateTime();
  }
  return {};
}
#endif

Facts ReadFacts() {
  Facts facts;
#ifdef Q_OS_LINUX
  facts.BootId = FirstLine("/proc/sys/kernel/random/boot_id");
  facts.BootTime = ReadBootTime();
  char link[256] = {};
  const ssize_t size = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
  if (size > 0) facts.PidNamespace = QByteArray(link, size);
#endif
  return facts;
}

}  // namespace

const Facts& Current() {
  if (g_installed) return *g_installed;
  static const Facts own = ReadFacts();
  return own;
}

void Install(const Facts* facts) { g_installed = facts; }

bool BeforeThisBoot(const QDateTime& time) {
  const QDateTime boot = Current().BootTime;
  return boot.isValid() && time.isValid() && time < boot;
}

}  // namespace BootFacts
