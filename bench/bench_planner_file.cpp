// Reading and writing a large planner file, against reading the same bytes
// and splitting them into lines and against writing the same bytes; and the
// memory a planner takes per cell, against 64 bytes.
//
// The planner is the benchmarks' large planner (BenchLargePlanner.h): 1000
// resources x 2 daily time periods x 150 weeks of 7 days, three categories,
// a note in one cell in fifty, five icon tracks, ten memorised reports.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

#include <malloc.h>

#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "ModPlanner.h"

namespace {

struct TFixture {
  QTemporaryDir dir;
  QString file;
  QByteArray bytes;
  long long cells = 0;
};

TFixture& Fixture() {
  static TFixture f = [] {
    TFixture out;
    TPlanner p;
    BenchLargePlanner::Build(p);
    out.cells = static_cast<long long>(p.ResourceCount()) * p.Shifts() * p.DayColumnCount();
    out.file = out.dir.filePath("large.kvf");
    p.SetFilePath(out.file);
    p.SavePlanner();
    QFile::setPermissions(out.file, QFile::permissions(out.file) | QFile::WriteOwner);
    QFile f(out.file);
    if (f.open(QIODevice::ReadOnly)) out.bytes = f.readAll();
    return out;
  }();
  return f;
}

void BM_PlannerRead(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    TPlanner p;
    p.SetFilePath(f.file);
    p.ReadPlanner();
    if (p.ErrorFileRead() != 0) state.SkipWithError("read failed");
    if (p.ReportCount() != BenchLargePlanner::kReports || p.TrackCount() != 5) state.SkipWithError("planner incomplete");
    benchmark::DoNotOptimize(p.ResourceCount());
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_PlannerRead_baseline(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    QFile file(f.file);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QList<QByteArray> lines = bytes.split('\n');
    benchmark::DoNotOptimize(lines.size());
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_PlannerWrite(benchmark::State& state) {
  TFixture& f = Fixture();
  TPlanner p;
  p.SetFilePath(f.file);
  p.ReadPlanner();
  const QString target = f.dir.filePath("written.kvf");
  p.SetFilePath(target);
  for (auto _ : state) {
    p.SavePlanner();
    if (p.ErrorFileSave() != 0) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_PlannerWrite_baseline(benchmark::State& state) {
  TFixture& f = Fixture();
  const QString target = f.dir.filePath("bytes.kvf");
  for (auto _ : state) {
    QSaveFile file(target);
    file.open(QIODevice::WriteOnly);
    file.write(f.bytes);
    file.commit();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// The memory figure is reported as counters: "value" in the unit the label
// names (see scripts/bench_report.py).
void BM_PlannerMemory(benchmark::State& state) {
  TFixture& f = Fixture();
  double perCell = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const long long before = BenchMemory::ResidentBytes();
    auto p = std::make_unique<TPlanner>();
    p->SetFilePath(f.file);
    p->ReadPlanner();
    const long long after = BenchMemory::ResidentBytes();
    perCell = static_cast<double>(after - before) / static_cast<double>(f.cells);
    benchmark::DoNotOptimize(p->ResourceCount());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["value"] = perCell;
  state.counters["cells"] = static_cast<double>(f.cells);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.SetLabel("bytes per cell");
}

void BM_PlannerMemory_baseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
  state.counters["value"] = 64;
  state.SetLabel("bytes per cell");
}

}  // namespace

BENCHMARK(BM_PlannerRead)->Name("planner-read")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerRead_baseline)->Name("planner-read_baseline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerWrite)->Name("planner-write")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerWrite_baseline)->Name("planner-write_baseline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerMemory)->Name("planner-memory")->Iterations(1);
BENCHMARK(BM_PlannerMemory_baseline)->Name("planner-memory_baseline")->Iterations(1);
