// The peak memory of opening a planner: the benchmarks' planner generator
// writes its large planner (1,000 resources) and the one four times as
// large, and a fresh process reads each: its peak resident memory less that
// of a process that reads none.
//
// open-memory/N: that peak above the idle process, in MB; baseline: eight
// times the file's size above a floor of 30 MB, so that the target is a
// ratio of at most 1. Each read runs in a process of its own (a child run of
// this program), so that nothing else the process did counts in its peak.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include <sys/resource.h>

#include "Allocator.h"
#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "ModPlanner.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;
constexpr double kFloorMB = 30.0;
constexpr double kTimesFileSize = 8.0;

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

// The peak resident memory of this process, in bytes.
long long PeakBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<long long>(usage.ru_maxrss) * 1024;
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

// The peak of a process that reads no planner, taken once.
long long IdlePeak() {
  static const long long peak = BenchMemory::ChildPeak({QStringLiteral("--idle")});
  return peak;
}

void OpenMemory(benchmark::State& state) {
  const QString path = PlannerFile(static_cast<int>(state.range(0)));
  long long peak = -1;
  for (auto _ : state) peak = path.isEmpty() ? -1 : BenchMemory::ChildPeak({QStringLiteral("--read"), path});
  if (peak < 0 || IdlePeak() < 0) {
    state.SkipWithError("read failed");
    return;
  }
  state.counters["value"] = static_cast<double>(peak - IdlePeak()) / kMB;
  state.counters["file_mb"] = static_cast<double>(QFileInfo(path).size()) / kMB;
  state.SetLabel("MB");
}

void OpenMemoryBaseline(benchmark::State& state) {
  const QString path = PlannerFile(static_cast<int>(state.range(0)));
  if (path.isEmpty()) {
    state.SkipWithError("write failed");
    return;
  }
  const double fileMB = static_cast<double>(QFileInfo(path).size()) / kMB;
  for (auto _ : state) benchmark::DoNotOptimize(fileMB);
  state.counters["value"] = kTimesFileSize * fileMB + kFloorMB;
  state.SetLabel("MB");
}

// The child runs: write a planner, read one, or read none; the two last
// print the process's peak resident memory in bytes.
int ChildRun(int argc, char** argv) {
  const QString what = QString::fromLocal8Bit(argv[1]);
  if (what == QLatin1String("--write-planner") && argc == 4)
    return BenchLargePlanner::WriteFile(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt()) ? 0 : 1;
  if (what == QLatin1String("--read") && argc == 3) {
    if (!BenchLargePlanner::Read(QString::fromLocal8Bit(argv[2]))) return 1;
  } else if (what != QLatin1String("--idle")) {
    return 2;
  }
  std::printf("%lld\n", PeakBytes());
  return 0;
}

}  // namespace

constexpr int kLarge = BenchLargePlanner::kResources;
constexpr int kScaled = BenchLargePlanner::kResources * BenchLargePlanner::kScale;
BENCHMARK(OpenMemoryBaseline)->Name("open-memory_baseline")->Arg(kLarge)->Arg(kScaled)->Iterations(1);
BENCHMARK(OpenMemory)->Name("open-memory")->Arg(kLarge)->Arg(kScaled)->Iterations(1);

int main(int argc, char** argv) {
  // The allocator as the program sets it at its start.
  Allocator::KeepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  if (argc >= 2 && (qstrcmp(argv[1], "--write-planner") == 0 || qstrcmp(argv[1], "--read") == 0 ||
                    qstrcmp(argv[1], "--idle") == 0))
    return ChildRun(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
