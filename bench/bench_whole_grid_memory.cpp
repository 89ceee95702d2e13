// The memory a process keeps after whole-grid commands and their undos:
// the benchmarks' planner generator writes its large planner (1,000
// resources) and the one four times as large, and a fresh process opens
// each in the main window, runs ten whole-grid commands of one kind (each
// changing every cell), then undoes every level the ring kept. The kinds:
// an icon's toolbar button (two icons in turn), the Delete key after an
// icon, Cut symbols after an icon, and Paste symbols of one icon over
// another (the icon, then the Paste, the first copied once beforehand).
//
// whole-grid-memory: the resident memory after the ten commands, and again
// after the undos, in MB; baseline: the resident memory after opening plus
// the bytes the undo ring and the cell clipboard hold at that moment. Of the
// two sizes, the four kinds and the two moments, the one of the largest
// ratio is reported. Each run is a process of its own (a child run of this
// program), so that nothing another run left behind counts. The counters
// give every figure, and the time of a command and of its undo and the pages
// a command has the system fill, medians of the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>


#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "BenchPaint.h"
#include "FormCorvalen.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModToolbar.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;
constexpr int kCommands = 10;

// What one child run saw, in bytes and milliseconds.
struct TRun {
  double Opened = 0, AfterCommands = 0, HeldAfterCommands = 0, AfterUndos = 0, HeldAfterUndos = 0;
  double CommandMs = 0, UndoMs = 0, CommandFaults = 0;
  bool Ok = false;
};

// The kinds of whole-grid command, as the child run's argument names them.
constexpr const char* kKinds[] = {"icon", "delete", "cut", "paste"};

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Bytes the window holds for the user's commands: the undo levels and the
// cell clipboard.
double HeldBytes(TfrmCorvalen& w) {
  return static_cast<double>(w.UndoRing().MemoryBytes() + w.CellClipboardBytes());
}

// The child run that opens the planner at path and measures the commands of
// the kind named; prints the figures of TRun in its order.
int MeasureRun(const QString& path, const QByteArray& kind) {
  BenchLargePlanner::TTempEnvironment env;
  env.Temp = QFileInfo(path).dir().filePath(QStringLiteral("kv4temp.tmp"));
  SetPlannerEnvironment(&env);
  TProg prog;
  BenchPaint::SetUpProgram(prog, env.TempFile());
  prog.AutoSave = 0;
  TfrmCorvalen w;
  {
    auto planner = BenchLargePlanner::Read(path);
    if (!planner) return 1;
    planner->CreateViewFullPlanner();
    w.SetPlanner(std::move(planner));
  }
  w.resize(2400, 1400);
  w.show();
  w.DisplayPlanner(false);
  QApplication::processEvents();
  const auto [first, second] = BenchPaint::UntrackedIcons(*w.Planner());
  if (second < 0) return 1;
  TRun run;
  run.Opened = static_cast<double>(BenchMemory::ResidentBytes());

  const auto selectAll = [&w] {
    w.SetGridSelection(QRect(0, 0, w.GridModel()->columnCount(), w.GridModel()->rowCount()));
  };
  // As the icon's toolbar button runs it.
  const auto placeIcon = [&w](int icon) { w.RunCommand([&] { w.actSymbolExecute(icon); }); };
  // As the Edit menu's items run them.
  const auto clip = [&w](char clipKind) {
    w.RunCommand([&] { w.actCutCopyPasteExecute(clipKind, TfrmCorvalen::conCPIcons); });
  };
  if (kind == "paste") {
    // The second icon on every cell, copied; its level is not kept.
    selectAll();
    placeIcon(second);
    clip('C');
    w.ClearUndo();
    QApplication::processEvents();
    if (w.CellClipboardEmpty()) return 1;
  }
  std::vector<double> commandMs, undoMs, commandFaults;
  QElapsedTimer timer;
  for (int i = 0; i < kCommands; ++i) {
    selectAll();
    // Every kind but the icon's runs after an icon, so that it changes
    // every cell; only the kind's own commands are timed.
    const bool timed = kind == "icon" || i % 2;
    const long faults = BenchMemory::MinorFaults();
    timer.start();
    if (kind == "icon")
      placeIcon(i % 2 ? second : first);
    else if (!timed)
      placeIcon(first);
    else if (kind == "delete")
      placeIcon(0);  // the eraser, as the Delete key runs it
    else if (kind == "cut")
      clip('X');
    else if (kind == "paste")
      clip('V');
    else
      return 1;
    QApplication::processEvents();
    if (!timed) continue;
    commandMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    commandFaults.push_back(static_cast<double>(BenchMemory::MinorFaults() - faults));
  }
  run.AfterCommands = static_cast<double>(BenchMemory::ResidentBytes());
  run.HeldAfterCommands = HeldBytes(w);
  while (w.UndoRing().CanUndo()) {
    timer.start();
    w.RunCommand([&] { w.Undo(); });
    QApplication::processEvents();
    undoMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  run.AfterUndos = static_cast<double>(BenchMemory::ResidentBytes());
  run.HeldAfterUndos = HeldBytes(w);
  run.CommandMs = Median(commandMs);
  run.UndoMs = Median(undoMs);
  run.CommandFaults = Median(commandFaults);
  std::printf("%.0f %.0f %.0f %.0f %.0f %.3f %.3f %.0f\n", run.Opened, run.AfterCommands, run.HeldAfterCommands,
              run.AfterUndos, run.HeldAfterUndos, run.CommandMs, run.UndoMs, run.CommandFaults);
  return 0;
}

// The figures of a child run over the planner of the given number of
// resources and the command kind named.
TRun ChildRun(int resources, const char* kind) {
  TRun run;
  const QString path = BenchMemory::PlannerFile(Dir().path(), resources);
  if (path.isEmpty()) return run;
  const std::vector<double> f =
      BenchMemory::ChildFigures({QStringLiteral("--measure"), path, QString::fromLatin1(kind)}, 8);
  if (f.empty()) return run;
  double* into[] = {&run.Opened,         &run.AfterCommands, &run.HeldAfterCommands, &run.AfterUndos,
                    &run.HeldAfterUndos, &run.CommandMs,     &run.UndoMs,           &run.CommandFaults};
  for (std::size_t i = 0; i < 8; ++i) *into[i] = f[i];
  run.Ok = true;
  return run;
}

// The reported pair: the resident memory and its sum of the largest ratio.
double g_resident = 0, g_sum = 0;

void WholeGridMemory(benchmark::State& state) {
  const int sizes[] = {BenchLargePlanner::kResources, BenchLargePlanner::kResources * BenchLargePlanner::kScale};
  double worst = -1;
  for (auto _ : state) {
    for (int resources : sizes)
      for (const char* kind : kKinds) {
        const TRun run = ChildRun(resources, kind);
        if (!run.Ok) {
          state.SkipWithError("child run failed");
          return;
        }
        const std::pair<double, double> moments[] = {{run.AfterCommands, run.Opened + run.HeldAfterCommands},
                                                     {run.AfterUndos, run.Opened + run.HeldAfterUndos}};
        for (const auto& [resident, sum] : moments)
          if (resident / sum > worst) {
            worst = resident / sum;
            g_resident = resident;
            g_sum = sum;
          }
        const std::string n = std::string(kind) + "_" + std::to_string(resources);
        state.counters["opened_MB_" + n] = run.Opened / kMB;
        state.counters["after_commands_MB_" + n] = run.AfterCommands / kMB;
        state.counters["held_after_commands_MB_" + n] = run.HeldAfterCommands / kMB;
        state.counters["after_undos_MB_" + n] = run.AfterUndos / kMB;
        state.counters["held_after_undos_MB_" + n] = run.HeldAfterUndos / kMB;
        state.counters["command_ms_" + n] = run.CommandMs;
        state.counters["undo_ms_" + n] = run.UndoMs;
        state.counters["command_page_faults_" + n] = run.CommandFaults;
      }
  }
  state.counters["value"] = g_resident / kMB;
  state.SetLabel("MB");
}

void WholeGridMemoryBaseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(g_sum);
  state.counters["value"] = g_sum / kMB;
  state.SetLabel("MB");
}

}  // namespace

BENCHMARK(WholeGridMemory)->Name("whole-grid-memory")->Iterations(1);
BENCHMARK(WholeGridMemoryBaseline)->Name("whole-grid-memory_baseline")->Iterations(1);

int main(int argc, char** argv) {
  return BenchPaint::RunMeasuringBenchmarks(argc, argv, [](const QStringList& arguments) {
    return arguments.size() == 2 ? MeasureRun(arguments[0], arguments[1].toLatin1()) : 1;
  });
}
