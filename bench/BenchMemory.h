#pragma once
// The memory of the benchmark process, for the memory figures: resident
// now, pages filled so far, and the peak of a child run of the benchmark.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <vector>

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

// The figures a child run of this program with the given arguments prints
// on one line, separated by blanks; empty when the run failed or printed
// another number of figures. The child's errors go to this program's.
inline std::vector<double> ChildFigures(const QStringList& arguments, std::size_t count) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), arguments);
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return {};
  const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
  if (static_cast<std::size_t>(fields.size()) != count) return {};
  std::vector<double> figures;
  for (const QByteArray& f : fields) figures.push_back(f.toDouble());
  return figures;
}

// The benchmarks' large planner of the given number of resources in folder,
// written by a child run of this program ("--write-planner PATH RESOURCES")
// when it is not there yet; empty when it could not be written.
inline QString PlannerFile(const QString& folder, int resources) {
  const QString path = folder + QStringLiteral("/large%1.kvf").arg(resources);
  if (QFile::exists(path)) return path;
  return QProcess::execute(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--write-planner"), path, QString::number(resources)}) == 0
             ? path
             : QString();
}

}  // namespace BenchMemory
