#pragma once
// The memory of the benchmark process, for the memory figures: resident
// now, pages filled so far, and the peak of a child run of the benchmark.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

namespace BenchMemory {

// Resident memory of the process in bytes.
inline long long ResidentBytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Pages the process has had the system fill so far: memory given back and
// asked for again is filled again.
inline long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The peak memory of a child run of this program with the given arguments,
// in bytes, as the child prints it; -1 when the run failed.
inline long long ChildPeak(const QStringList& arguments) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), arguments);
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return -1;
  bool ok = false;
  const long long peak = child.readAllStandardOutput().trimmed().toLongLong(&ok);
  return ok ? peak : -1;
}

}  // namespace BenchMemory
