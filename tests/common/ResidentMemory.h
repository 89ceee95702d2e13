#pragma once
// The resident memory of the test process, for the tests that check that
// memory a command freed leaves the program.
#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

// The resident memory of this process in bytes.
inline long long ResidentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}
