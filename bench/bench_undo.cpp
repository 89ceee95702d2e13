// The undo ring over the benchmarks' large planner (BenchLargePlanner.h).
//
// undo-copy: taking one undo copy (what SaveForUndo does before every edit),
// against saving the same planner to a file.
// undo-memory: the memory ten undo copies add, in bytes per cell, against
// 64 bytes per cell (the planner's own budget).
#include <benchmark/benchmark.h>

#include <memory>

#include <malloc.h>

#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModUndoRing.h"

namespace {

// The large planner as the program holds it: read from its file, with the
// program's temporary file beside it.
struct TFixture {
  BenchLargePlanner::TTempEnvironment env;
  std::unique_ptr<TPlanner> planner;
  long long cells = 0;
  TFixture() {
    env.Temp = BenchLargePlanner::File().Dir.filePath("kv4temp.tmp");
    SetPlannerEnvironment(&env);
    planner = BenchLargePlanner::Read(BenchLargePlanner::File().Path);
    if (planner)
      cells = static_cast<long long>(planner->ResourceCount()) * planner->Shifts() * planner->DayColumnCount();
  }
};

TFixture& Fixture() {
  static TFixture f;
  return f;
}

void UndoCopy(benchmark::State& state) {
  TFixture& f = Fixture();
  if (!f.planner) {
    state.SkipWithError("read failed");
    return;
  }
  TUndoRing ring(10);
  for (auto _ : state) {
    ring.Push(*f.planner, conUTSYMBOLS);
    benchmark::DoNotOptimize(ring.CanUndo());
  }
}

void UndoCopyBaseline(benchmark::State& state) {
  TFixture& f = Fixture();
  const QString target = BenchLargePlanner::File().Dir.filePath("saved.kvf");
  for (auto _ : state) {
    f.planner->SavePlanner(target);
    if (f.planner->ErrorFileSave() != 0) state.SkipWithError("save failed");
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
  }
}

// Reported as counters: "value" in the unit the label names.
void UndoMemory(benchmark::State& state) {
  TFixture& f = Fixture();
  double perCell = 0;
  double ringBytes = 0;
  for (auto _ : state) {
    auto ring = std::make_unique<TUndoRing>(10);
    // One copy first, so that what a copy leaves behind once (the save's
    // buffers) is not counted as the ring's.
    ring->Push(*f.planner, conUTSYMBOLS);
    ring->Clear();
    malloc_trim(0);
    const long long before = BenchMemory::ResidentBytes();
    for (int i = 0; i < 10; ++i) ring->Push(*f.planner, conUTSYMBOLS);
    malloc_trim(0);
    const long long after = BenchMemory::ResidentBytes();
    perCell = static_cast<double>(after - before) / static_cast<double>(f.cells);
    ringBytes = static_cast<double>(ring->MemoryBytes());
    benchmark::DoNotOptimize(ring->CanUndo());
  }
  state.counters["value"] = perCell;
  state.counters["ring_bytes_per_cell"] = ringBytes / static_cast<double>(f.cells);
  state.counters["cells"] = static_cast<double>(f.cells);
  state.SetLabel("bytes per cell");
}

void UndoMemoryBaseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
  state.counters["value"] = 64;
  state.SetLabel("bytes per cell");
}

}  // namespace

BENCHMARK(UndoCopy)->Name("undo-copy")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(UndoCopyBaseline)->Name("undo-copy_baseline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(UndoMemory)->Name("undo-memory")->Iterations(1);
BENCHMARK(UndoMemoryBaseline)->Name("undo-memory_baseline")->Iterations(1);
