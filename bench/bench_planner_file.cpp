// Reading and writing a large planner file, against reading the same bytes
// and splitting them into lines and against writing the same bytes; the
// memory a planner takes per cell, against 64 bytes; and the processor time
// of a read and its time on a busy machine, against the same read on one
// thread.
//
// The planner is the benchmarks' large planner (BenchLargePlanner.h): 1000
// resources x 2 daily time periods x 150 weeks of 7 days, three categories,
// a note in one cell in fifty, five icon tracks, ten memorised reports.
// Every figure is taken with the allocator set as the program sets it.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <malloc.h>

#include "Allocator.h"
#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "ModPlanner.h"
#include "Parallel.h"

namespace {

// The large planner's file, its bytes and its number of cells.
struct TFixture {
  QString file = BenchLargePlanner::File().Path;
  QByteArray bytes;
  long long cells = 0;
  TFixture() {
    // The allocator as the program sets it at its start, before its first
    // read: every read measured here is the program's read.
    Allocator::KeepFreedMemory();
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    if (auto p = BenchLargePlanner::Read(file))
      cells = static_cast<long long>(p->ResourceCount()) * p->Shifts() * p->DayColumnCount();
  }
};

TFixture& Fixture() {
  static TFixture f;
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
  const QString target = BenchLargePlanner::File().Dir.filePath("written.kvf");
  p.SetFilePath(target);
  for (auto _ : state) {
    p.SavePlanner();
    if (p.ErrorFileSave() != 0) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_PlannerWrite_baseline(benchmark::State& state) {
  TFixture& f = Fixture();
  const QString target = BenchLargePlanner::File().Dir.filePath("bytes.kvf");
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

// Processor time of every thread of the process, in milliseconds.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A read of the large planner into a fresh planner; the planner is made and
// freed outside the timed part.
void TimedRead(benchmark::State& state, const TFixture& f) {
  state.PauseTiming();
  auto p = std::make_unique<TPlanner>();
  p->SetFilePath(f.file);
  state.ResumeTiming();
  p->ReadPlanner();
  state.PauseTiming();
  if (p->ErrorFileRead() != 0) state.SkipWithError("read failed");
  p.reset();
  state.ResumeTiming();
}

// Moves the calling thread to each processor it may run on in turn, one
// per call of Next, and gives it back all of them when it ends. On a virtual
// machine whose processors differ in memory speed (seen here: the same
// one-thread read took 21 ms on some and 30 ms on others, and which ones
// were slow changed over time), a one-thread read left where the scheduler
// puts it is timed on whichever processor that happens to be; moved round
// all of them, it is timed on the machine's mean, as a parallel read is.
class TEachProcessorInTurn {
 public:
  TEachProcessorInTurn() {
    if (sched_getaffinity(0, sizeof(all_), &all_) != 0) return;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &all_)) processors_.push_back(c);
  }
  ~TEachProcessorInTurn() {
    if (!processors_.empty()) sched_setaffinity(0, sizeof(all_), &all_);
  }
  TEachProcessorInTurn(const TEachProcessorInTurn&) = delete;
  TEachProcessorInTurn& operator=(const TEachProcessorInTurn&) = delete;

  void Next() {
    if (processors_.empty()) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processors_[next_++ % processors_.size()], &one);
    sched_setaffinity(0, sizeof(one), &one);
  }

 private:
  cpu_set_t all_{};
  std::vector<int> processors_;
  std::size_t next_ = 0;
};

// Processor time of all the program's threads from the start of a read
// until 50 ms after it returns: what idle workers burn while they wait for
// more work counts too. threads 1 reads on the calling thread alone, on each
// of the machine's processors in turn.
void ReadProcessorTime(benchmark::State& state, int threads) {
  TFixture& f = Fixture();
  Parallel::TThreadLimit limit(threads);
  std::unique_ptr<TEachProcessorInTurn> turns;
  if (threads == 1) turns = std::make_unique<TEachProcessorInTurn>();
  double total = 0;
  for (auto _ : state) {
    if (turns) turns->Next();
    auto p = std::make_unique<TPlanner>();
    p->SetFilePath(f.file);
    const double before = ProcessCpuMs();
    p->ReadPlanner();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    total += ProcessCpuMs() - before;
    if (p->ErrorFileRead() != 0) state.SkipWithError("read failed");
  }
  state.counters["value"] = total / static_cast<double>(state.iterations());
  state.SetLabel("ms processor time");
}

void BM_PlannerReadCpu(benchmark::State& state) { ReadProcessorTime(state, 0); }
void BM_PlannerReadCpu_baseline(benchmark::State& state) { ReadProcessorTime(state, 1); }

// Half of the machine's processors each kept busy by a loop of this process
// while the object lives, as other programs on a shared machine would.
class TBusyProcessors {
 public:
  TBusyProcessors() {
    const int count = std::max(1, QThread::idealThreadCount() / 2);
    for (int i = 0; i < count; ++i)
      loops_.emplace_back([this] {
        unsigned long long spins = 0;
        while (!stop_.load(std::memory_order_relaxed)) benchmark::DoNotOptimize(++spins);
      });
  }
  ~TBusyProcessors() {
    stop_ = true;
    for (std::thread& t : loops_) t.join();
  }
  TBusyProcessors(const TBusyProcessors&) = delete;
  TBusyProcessors& operator=(const TBusyProcessors&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> loops_;
};

void ReadLoaded(benchmark::State& state, int threads) {
  TFixture& f = Fixture();
  Parallel::TThreadLimit limit(threads);
  TBusyProcessors load;
  for (auto _ : state) TimedRead(state, f);
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_PlannerReadLoaded(benchmark::State& state) { ReadLoaded(state, 0); }
void BM_PlannerReadLoaded_baseline(benchmark::State& state) { ReadLoaded(state, 1); }

}  // namespace

BENCHMARK(BM_PlannerRead)->Name("planner-read")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerRead_baseline)->Name("planner-read_baseline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerWrite)->Name("planner-write")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerWrite_baseline)->Name("planner-write_baseline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerReadCpu)->Name("planner-read-cpu")->Iterations(24);
BENCHMARK(BM_PlannerReadCpu_baseline)->Name("planner-read-cpu_baseline")->Iterations(24);
BENCHMARK(BM_PlannerReadLoaded)->Name("planner-read-loaded")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerReadLoaded_baseline)->Name("planner-read-loaded_baseline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlannerMemory)->Name("planner-memory")->Iterations(1);
BENCHMARK(BM_PlannerMemory_baseline)->Name("planner-memory_baseline")->Iterations(1);
