/*
 * Every query goes through Current(), which returns the service a test installed or else one
 * SystemProbe built on first use and kept for the process. On Linux the probe reads
 * /proc/self/status, and TracerPid picks the tracer out of that text.
 */
#include "Debugger.h"

#include <QFile>
#include <QList>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Debugger {

namespace {

Service* g_installed = nullptr;

Service& Own() {
  static SystemProbe own;
  return own;
}

}  // namespace

Service& Current() { return g_installed ? *g_installed : Own(); }

void Install(Service* service) { g_installed = service; }

bool IsPresent() { return Current().IsPresent(); }

qint64 TracerPid(const QByteArray& status) {
  for (const QByteArray& line : status.split('\n')) {
    if (!line.startsWith("TracerPid:")) continue;
    bool ok = false;
    // mid(10) skips the ten characters of "TracerPid:"; "TracerPid:\t0" and unparsable text both
    // give 0.
    const qint64 pid = line.mid(10).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
  }
  return 0;
}

bool SystemProbe::IsPresent() const {
#if defined(Q_OS_WIN)
  return ::IsDebuggerPresent() != 0;
#elif defined(Q_OS_LINUX)
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  return TracerPid(f.readAll()) != 0;
#else
  return false;
#endif
}

}  // namespace Debugger
