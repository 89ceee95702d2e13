// The memory a process keeps after commands that build or replace the whole
// planner: the benchmarks' planner generator writes its large planner (1,000
// resources) and the ones four and eight times as large, and a fresh process
// opens each as the program does at its start, then runs three rounds of
// Options > File settings: changed (a new second title, OK, then File > Save)
// or confirmed unchanged (OK on the form as it opened).
//
// whole-planner-memory: the resident memory after the three rounds, in MB;
// baseline: the resident memory after opening plus the bytes the undo ring
// holds after the rounds. Of the three sizes and the two kinds of round, the
// one of the largest ratio is reported. Each run is a process of its own (a
// child run of this program), so that nothing another run left behind
// counts. The counters give every figure, and the time of a File settings
// round and of a save, medians of the run.
//
// open-again-memory: a process opens the 1,000-resource planner at its start,
// then File > Open of the 8,000-resource one, then of the first again: the
// resident memory then, in MB; baseline: the resident memory after the first
// opening. The counters give both opens' times and the time the heap's trim
// takes at the end of such an Open (a process that reads the large planner,
// drops it and reads the small one, then trims).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "BenchPaint.h"
#include "DialogFactory.h"
#include "FormCorvalen.h"
#include "HeapTrim.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;
constexpr int kRounds = 3;
constexpr int kFigures = 5;
constexpr int kOpenFigures = 4;
constexpr int kTrimFigures = 4;

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Options > File settings as the user runs it: the form's second title set
// to title (left as it is when title is empty), then OK. False when the form
// did not show or did not close on OK.
bool FileSettingsOK(TfrmCorvalen& w, const QString& title) {
  bool confirmed = false;
  QTimer driver;
  driver.setInterval(10);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!form) return;
    driver.stop();
    auto* edit = form->findChild<QLineEdit*>(QStringLiteral("txtTitle2"));
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    if (edit && ok) {
      if (!title.isEmpty()) {
        edit->setText(title);
        Q_EMIT edit->textEdited(title);
      }
      ok->click();
      confirmed = !form->isVisible();
    }
    if (form->isVisible()) form->reject();
  });
  driver.start();
  QAction* item = w.Action("mnuFileDetails");
  if (!item || !item->isEnabled()) return false;
  item->trigger();
  driver.stop();
  return confirmed;
}

// The edit lock an earlier run's open took is given back.
void GiveBackLock(const QString& path) {
  if (!path.isEmpty()) QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}

// A program process as the program starts, with the planner at path
// opened and painted.
struct TProgramRun {
  BenchLargePlanner::TTempEnvironment env;
  TProg prog;
  std::unique_ptr<TfrmCorvalen> w;

  bool Start(const QString& path) {
    env.Temp = QFileInfo(path).dir().filePath(QStringLiteral("kv4temp.tmp"));
    SetPlannerEnvironment(&env);
    BenchPaint::SetUpProgram(prog, env.TempFile());
    prog.AutoSave = 0;
    prog.PlannerFile = path;
    w = std::make_unique<TfrmCorvalen>();
    if (!w->Initialise()) return false;
    w->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
    w->resize(1600, 1000);
    w->show();
    return BenchPaint::WaitForPaint(w->Grid()->viewport());
  }
};

// The child run that opens the planner at path and measures; prints the
// resident memory after opening and after the rounds, the undo ring's bytes,
// and the median times of a File settings round and of a save. Changed
// rounds type a new second title and save; unchanged ones confirm the form
// as it opened (nothing to save).
int MeasureRun(const QString& path, bool changed) {
  TProgramRun run;
  if (!run.Start(path)) return 1;
  TfrmCorvalen& w = *run.w;
  const double opened = static_cast<double>(BenchMemory::ResidentBytes());
  std::vector<double> settingsMs, saveMs;
  QElapsedTimer timer;
  for (int round = 1; round <= kRounds; ++round) {
    timer.start();
    if (!FileSettingsOK(w, changed ? QStringLiteral("Round %1").arg(round) : QString())) return 1;
    QApplication::processEvents();
    settingsMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    if (!changed) continue;
    timer.start();
    w.Action("actSave")->trigger();
    QApplication::processEvents();
    saveMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    if (!w.Planner() || w.Planner()->ErrorFileSave() != 0) return 1;
  }
  const double after = static_cast<double>(BenchMemory::ResidentBytes());
  const double held = static_cast<double>(w.UndoRing().MemoryBytes());
  std::printf("%.0f %.0f %.0f %.3f %.3f\n", opened, after, held, Median(settingsMs), Median(saveMs));
  return 0;
}

// The child run of open-again-memory: the small planner opened at the start,
// then File > Open of the large one and of the small one again, each waited
// for until the grid has painted. Prints the resident memory after the first
// opening and after the last, and the times of the two Opens.
int OpenAgainRun(const QString& small, const QString& large) {
  TProgramRun run;
  if (!run.Start(small)) return 1;
  TfrmCorvalen& w = *run.w;
  const double first = static_cast<double>(BenchMemory::ResidentBytes());
  double openMs[2] = {0, 0};
  const QString order[2] = {large, small};
  QElapsedTimer timer;
  for (int i = 0; i < 2; ++i) {
    // What File > Open does once the file is chosen.
    timer.start();
    w.OpenAnotherPlanner(order[i], false);
    if (!w.Planner() || QFileInfo(w.Planner()->FilePath()) != QFileInfo(order[i])) return 1;
    if (!BenchPaint::WaitForPaint(w.Grid()->viewport())) return 1;
    openMs[i] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  }
  QApplication::processEvents();
  const double again = static_cast<double>(BenchMemory::ResidentBytes());
  std::printf("%.0f %.0f %.3f %.3f\n", first, again, openMs[0], openMs[1]);
  return 0;
}

// Processor time of the calling thread so far, in ms: on a loaded machine
// the wall time of a call counts the waits for a processor.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The child run that times the heap's trim where Open does it: the large
// planner read and dropped, the small one read, then the trim. Prints the
// resident memory before and after the trim, its time and its processor time.
int TrimRun(const QString& small, const QString& large) {
  BenchLargePlanner::TTempEnvironment env;
  env.Temp = QFileInfo(small).dir().filePath(QStringLiteral("kv4temp.tmp"));
  SetPlannerEnvironment(&env);
  auto read = [](const QString& path) {
    auto p = std::make_unique<TPlanner>();
    p->SetFilePath(path);
    p->ReadPlanner();
    return p->ErrorFileRead() == 0 ? std::move(p) : nullptr;
  };
  auto p = read(large);
  if (!p) return 1;
  auto q = read(small);
  p.reset();
  if (!q) return 1;
  QApplication::processEvents();
  const double before = static_cast<double>(BenchMemory::ResidentBytes());
  QElapsedTimer timer;
  const double cpuBefore = ThreadCpuMs();
  timer.start();
  Allocator::TrimHeap();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  const double cpuMs = ThreadCpuMs() - cpuBefore;
  const double after = static_cast<double>(BenchMemory::ResidentBytes());
  std::printf("%.0f %.0f %.3f %.3f\n", before, after, ms, cpuMs);
  return 0;
}

int Measure(const QStringList& arguments) {
  if (arguments.size() == 2 && (arguments[0] == QLatin1String("changed") || arguments[0] == QLatin1String("unchanged")))
    return MeasureRun(arguments[1], arguments[0] == QLatin1String("changed"));
  if (arguments.size() == 3 && arguments[0] == QLatin1String("open-again")) return OpenAgainRun(arguments[1], arguments[2]);
  if (arguments.size() == 3 && arguments[0] == QLatin1String("trim")) return TrimRun(arguments[1], arguments[2]);
  return 1;
}

// The reported pair: the resident memory and its sum of the largest ratio.
double g_resident = 0, g_sum = 0;

void WholePlannerMemory(benchmark::State& state) {
  const int sizes[] = {BenchLargePlanner::kResources, BenchLargePlanner::kResources * BenchLargePlanner::kScale,
                       BenchLargePlanner::kResources * BenchLargePlanner::kScale * 2};
  double worst = -1;
  for (auto _ : state) {
    for (const char* kind : {"changed", "unchanged"}) {
      for (int resources : sizes) {
        const QString path = BenchMemory::PlannerFile(Dir().path(), resources);
        GiveBackLock(path);
        const std::vector<double> f =
            path.isEmpty() ? std::vector<double>{}
                           : BenchMemory::ChildFigures({QStringLiteral("--measure"), QLatin1String(kind), path}, kFigures);
        if (f.empty()) {
          state.SkipWithError("child run failed");
          return;
        }
        const double opened = f[0], after = f[1], held = f[2];
        if (after / (opened + held) > worst) {
          worst = after / (opened + held);
          g_resident = after;
          g_sum = opened + held;
        }
        const std::string n = std::string(kind) + "_" + std::to_string(resources);
        state.counters["opened_MB_" + n] = opened / kMB;
        state.counters["after_rounds_MB_" + n] = after / kMB;
        state.counters["held_MB_" + n] = held / kMB;
        state.counters["ratio_" + n] = after / (opened + held);
        state.counters["file_settings_ms_" + n] = f[3];
        if (std::string(kind) == "changed") state.counters["save_ms_" + n] = f[4];
      }
    }
  }
  state.counters["value"] = g_resident / kMB;
  state.SetLabel("MB");
}

void WholePlannerMemoryBaseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(g_sum);
  state.counters["value"] = g_sum / kMB;
  state.SetLabel("MB");
}

// The reported pair of open-again-memory.
double g_again = 0, g_first = 0;

void OpenAgainMemory(benchmark::State& state) {
  const int small = BenchLargePlanner::kResources;
  const int large = BenchLargePlanner::kResources * BenchLargePlanner::kScale * 2;
  for (auto _ : state) {
    const QString smallPath = BenchMemory::PlannerFile(Dir().path(), small);
    const QString largePath = BenchMemory::PlannerFile(Dir().path(), large);
    GiveBackLock(smallPath);
    GiveBackLock(largePath);
    const bool files = !smallPath.isEmpty() && !largePath.isEmpty();
    const std::vector<double> f =
        files ? BenchMemory::ChildFigures({QStringLiteral("--measure"), QStringLiteral("open-again"), smallPath, largePath},
                                          kOpenFigures)
              : std::vector<double>{};
    const std::vector<double> t =
        files ? BenchMemory::ChildFigures({QStringLiteral("--measure"), QStringLiteral("trim"), smallPath, largePath},
                                          kTrimFigures)
              : std::vector<double>{};
    if (f.empty() || t.empty()) {
      state.SkipWithError("child run failed");
      return;
    }
    g_first = f[0];
    g_again = f[1];
    state.counters["first_MB"] = f[0] / kMB;
    state.counters["again_MB"] = f[1] / kMB;
    state.counters["open_large_ms"] = f[2];
    state.counters["open_small_ms"] = f[3];
    state.counters["before_trim_MB"] = t[0] / kMB;
    state.counters["after_trim_MB"] = t[1] / kMB;
    state.counters["trim_ms"] = t[2];
    state.counters["trim_cpu_ms"] = t[3];
  }
  state.counters["value"] = g_again / kMB;
  state.SetLabel("MB");
}

void OpenAgainMemoryBaseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(g_first);
  state.counters["value"] = g_first / kMB;
  state.SetLabel("MB");
}

}  // namespace

BENCHMARK(WholePlannerMemory)->Name("whole-planner-memory")->Iterations(1);
BENCHMARK(WholePlannerMemoryBaseline)->Name("whole-planner-memory_baseline")->Iterations(1);
BENCHMARK(OpenAgainMemory)->Name("open-again-memory")->Iterations(1);
BENCHMARK(OpenAgainMemoryBaseline)->Name("open-again-memory_baseline")->Iterations(1);

int main(int argc, char** argv) {
  return BenchPaint::RunMeasuringBenchmarks(argc, argv, Measure);
}
