// Reading the planner again inside a running program (opening another
// planner, undo's read-back, the planner a window's baseline reads), against
// the first read of the process.
//
// reread: a read of the large planner four times as large while the planner
// of the read before is held, which is freed once the new one is read, as
// the program does when one planner follows another; baseline: the first
// read of the process. The file is written by a child run of this program,
// so that the first read is the first large work of the process.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "Allocator.h"
#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "ModPlanner.h"

namespace {

QString& FilePath() {
  static QString path;
  return path;
}

// The planner the program holds between reads.
std::unique_ptr<TPlanner>& Held() {
  static std::unique_ptr<TPlanner> held;
  return held;
}

// One read into a new planner, timed, which then replaces the held one
// untimed.
void ReadAndHold(benchmark::State& state, double& faults) {
  const long before = BenchMemory::MinorFaults();
  auto p = std::make_unique<TPlanner>();
  p->SetFilePath(FilePath());
  p->ReadPlanner();
  state.PauseTiming();
  faults += static_cast<double>(BenchMemory::MinorFaults() - before);
  if (p->ErrorFileRead() != 0) state.SkipWithError("read failed");
  Held() = std::move(p);
  state.ResumeTiming();
}

// The page faults of a read go with its time.
void ReadAndHoldEach(benchmark::State& state) {
  double faults = 0;
  for (auto _ : state) ReadAndHold(state, faults);
  state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

void BM_Reread(benchmark::State& state) { ReadAndHoldEach(state); }

void BM_Reread_baseline(benchmark::State& state) {
  if (Held()) {
    state.SkipWithError("not the first read of the process");
    return;
  }
  ReadAndHoldEach(state);
}

}  // namespace

// The first read comes first: one of them, in a process of its own.
BENCHMARK(BM_Reread_baseline)->Name("reread_baseline")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Reread)->Name("reread")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

int main(int argc, char** argv) {
  // The allocator as the program sets it at its start.
  Allocator::KeepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The child run: writes the planner file and ends.
  if (argc == 3 && qstrcmp(argv[1], "--write-planner") == 0) {
    QGuiApplication app(argc, argv);
    return BenchLargePlanner::WriteFile(QString::fromLocal8Bit(argv[2]),
                                        BenchLargePlanner::kResources * BenchLargePlanner::kScale)
               ? 0
               : 1;
  }
  QGuiApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  QTemporaryDir dir;
  FilePath() = dir.filePath(QStringLiteral("large.kvf"));
  if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-planner"), FilePath()}) != 0)
    return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Held().reset();
  return 0;
}
