#pragma once
// The resident memory of the benchmark process, for the memory figures.
#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace BenchMemory {

// Resident memory of the process in bytes.
inline long long ResidentBytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace BenchMemory
