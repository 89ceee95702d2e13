// The memory a save of a planner adds: the planner kScale times as large as
// the benchmarks' large planner (4,000 resources, the largest the benchmarks
// write) is read as the program reads it, and saved to a file of its own;
// the figure is the peak resident memory of the process during the save less
// the resident memory just before it, in MB.
//
// save-memory: that peak; baseline: the size of the file written, so that
// the ratio says how much of the file's size a save needs beyond what is
// open. Also reported: the pages the save had the system fill.
//
// Before the save the heap gives back the memory the read freed, so that a
// save that takes memory from the heap shows it rather than reusing what
// the read left. The peak is the system's high-water mark of the process,
// set back to what is resident just before the save (Linux's clear_refs);
// where that cannot be set back the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <malloc.h>

#include "Allocator.h"
#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "../tests/common/ResidentMemory.h"
#include "ModPlanner.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;

struct TSaveFigures {
  double AddedMB = -1;
  double FileMB = 0;
  long Faults = 0;
};

TSaveFigures& Figures() {
  static TSaveFigures figures = [] {
    TSaveFigures f;
    Allocator::KeepFreedMemory();
    BenchLargePlanner::TLargeFile& file = BenchLargePlanner::ScaledFile();
    if (!file.Written) return f;
    auto p = BenchLargePlanner::Read(file.Path);
    if (!p) return f;
    const QString target = file.Dir.filePath(QStringLiteral("saved.kvf"));
    p->SetFilePath(target);
    malloc_trim(0);
    const long long before = StatusBytes("VmRSS");
    if (before < 0 || !ResetPeak()) return f;
    const long faults = BenchMemory::MinorFaults();
    p->SavePlanner();
    const long long peak = StatusBytes("VmHWM");
    f.Faults = BenchMemory::MinorFaults() - faults;
    if (p->ErrorFileSave() != 0 || peak < 0) return f;
    f.AddedMB = static_cast<double>(std::max(0LL, peak - before)) / kMB;
    f.FileMB = static_cast<double>(QFileInfo(target).size()) / kMB;
    return f;
  }();
  return figures;
}

void BM_SaveMemory(benchmark::State& state) {
  const TSaveFigures& f = Figures();
  for (auto _ : state) benchmark::DoNotOptimize(f.AddedMB);
  if (f.AddedMB < 0) {
    state.SkipWithError("the save or the peak's reset failed");
    return;
  }
  state.counters["value"] = f.AddedMB;
  state.counters["file_mb"] = f.FileMB;
  state.counters["page_faults"] = static_cast<double>(f.Faults);
  state.SetLabel("MB");
}

void BM_SaveMemory_baseline(benchmark::State& state) {
  const TSaveFigures& f = Figures();
  for (auto _ : state) benchmark::DoNotOptimize(f.FileMB);
  if (f.AddedMB < 0) {
    state.SkipWithError("the save or the peak's reset failed");
    return;
  }
  state.counters["value"] = f.FileMB;
  state.SetLabel("MB");
}

}  // namespace

BENCHMARK(BM_SaveMemory)->Name("save-memory")->Iterations(1);
BENCHMARK(BM_SaveMemory_baseline)->Name("save-memory_baseline")->Iterations(1);
