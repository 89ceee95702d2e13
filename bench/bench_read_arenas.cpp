// What the program's allocator settings cost a planner read: the read's
// worker threads all allocate while they build the grid, so a setting that
// makes them share one heap makes them queue on its lock.
//
// read-arenas/N: the read of the benchmarks' planner of N resources in a
// fresh process that sets the allocator as the program does at its start;
// baseline: the same read in a fresh process that leaves glibc's defaults.
// Each child times its own read, so process start-up does not count; the
// figure is the median over the repetitions.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "Allocator.h"
#include "BenchLargePlanner.h"
#include "ModPlanner.h"

namespace {

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

// The file of the planner of the given number of resources, written by a
// child run once; empty when it could not be written.
QString PlannerFile(int resources) {
  static std::map<int, QString> files;
  auto it = files.find(resources);
  if (it != files.end()) return it->second;
  const QString path = Dir().filePath(QStringLiteral("large%1.kvf").arg(resources));
  const bool written = QProcess::execute(QCoreApplication::applicationFilePath(),
                                         {QStringLiteral("--write-planner"), path, QString::number(resources)}) == 0;
  return files[resources] = written ? path : QString();
}

// The read time a child run prints, in seconds; negative when it failed.
double ChildReadSeconds(const QString& mode, const QString& path) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {mode, path});
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return -1;
  bool ok = false;
  const double nanoseconds = child.readAllStandardOutput().trimmed().toDouble(&ok);
  return ok ? nanoseconds / 1e9 : -1;
}

void ReadInChild(benchmark::State& state, const QString& mode) {
  const QString path = PlannerFile(static_cast<int>(state.range(0)));
  if (path.isEmpty()) {
    state.SkipWithError("write failed");
    return;
  }
  for (auto _ : state) {
    const double seconds = ChildReadSeconds(mode, path);
    if (seconds < 0) {
      state.SkipWithError("read failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void ReadArenas(benchmark::State& state) { ReadInChild(state, QStringLiteral("--read-program")); }
void ReadArenasBaseline(benchmark::State& state) { ReadInChild(state, QStringLiteral("--read-defaults")); }

// The child runs: write a planner, or read one with the program's allocator
// settings or with the library's defaults and print the read's time in
// nanoseconds.
int ChildRun(int argc, char** argv) {
  const QString what = QString::fromLocal8Bit(argv[1]);
  if (what == QLatin1String("--write-planner") && argc == 4)
    return BenchLargePlanner::WriteFile(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt()) ? 0 : 1;
  if (argc != 3) return 2;
  QElapsedTimer timer;
  timer.start();
  const bool read = BenchLargePlanner::Read(QString::fromLocal8Bit(argv[2])) != nullptr;
  const qint64 nanoseconds = timer.nsecsElapsed();
  if (!read) return 1;
  std::printf("%lld\n", static_cast<long long>(nanoseconds));
  return 0;
}

}  // namespace

constexpr int kLarge = BenchLargePlanner::kResources;
constexpr int kScaled = BenchLargePlanner::kResources * BenchLargePlanner::kScale;
BENCHMARK(ReadArenasBaseline)
    ->Name("read-arenas_baseline")
    ->Arg(kLarge)
    ->Arg(kScaled)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(ReadArenas)
    ->Name("read-arenas")
    ->Arg(kLarge)
    ->Arg(kScaled)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

int main(int argc, char** argv) {
  // The program's settings are taken before anything else allocates, as the
  // program's own start does; the other child and the parent keep glibc's.
  if (argc >= 2 && qstrcmp(argv[1], "--read-program") == 0) Allocator::KeepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  if (argc >= 2 && (qstrcmp(argv[1], "--write-planner") == 0 || qstrcmp(argv[1], "--read-program") == 0 ||
                    qstrcmp(argv[1], "--read-defaults") == 0))
    return ChildRun(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
