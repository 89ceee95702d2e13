// The memory a process keeps after whole-grid commands and their undos:
// the benchmarks' planner generator writes its large planner (1,000
// resources) and the one four times as large, and a fresh process opens
// each in the main window, places an icon on every cell ten times over (two
// icons in turn, so that every command changes every cell), then undoes
// every level the ring kept.
//
// whole-grid-memory: the resident memory after the ten commands, and again
// after the undos, in MB; baseline: the resident memory after opening plus
// the bytes the undo ring holds at that moment. Of the two sizes and the two
// moments, the one of the largest ratio is reported. Each planner runs in a
// process of its own (a child run of this program), so that nothing another
// run left behind counts. The counters give every figure, and the time of a
// whole-grid command and of its undo and the pages a command has the system
// fill, medians of the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>


#include "Allocator.h"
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

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The child run that opens the planner at path and measures; prints the
// figures of TRun in its order.
int MeasureRun(const QString& path) {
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

  std::vector<double> commandMs, undoMs, commandFaults;
  QElapsedTimer timer;
  for (int i = 0; i < kCommands; ++i) {
    w.SetGridSelection(QRect(0, 0, w.GridModel()->columnCount(), w.GridModel()->rowCount()));
    const int icon = i % 2 ? second : first;
    const long faults = BenchMemory::MinorFaults();
    timer.start();
    // As the icon's toolbar button runs it.
    w.RunCommand([&] { w.actSymbolExecute(icon); });
    QApplication::processEvents();
    commandMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    commandFaults.push_back(static_cast<double>(BenchMemory::MinorFaults() - faults));
  }
  run.AfterCommands = static_cast<double>(BenchMemory::ResidentBytes());
  run.HeldAfterCommands = static_cast<double>(w.UndoRing().MemoryBytes());
  while (w.UndoRing().CanUndo()) {
    timer.start();
    w.RunCommand([&] { w.Undo(); });
    QApplication::processEvents();
    undoMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  run.AfterUndos = static_cast<double>(BenchMemory::ResidentBytes());
  run.HeldAfterUndos = static_cast<double>(w.UndoRing().MemoryBytes());
  run.CommandMs = Median(commandMs);
  run.UndoMs = Median(undoMs);
  run.CommandFaults = Median(commandFaults);
  std::printf("%.0f %.0f %.0f %.0f %.0f %.3f %.3f %.0f\n", run.Opened, run.AfterCommands, run.HeldAfterCommands,
              run.AfterUndos, run.HeldAfterUndos, run.CommandMs, run.UndoMs, run.CommandFaults);
  return 0;
}

// The figures of a child run over the planner of the given number of
// resources, its file written by a child run of its own first.
TRun ChildRun(int resources) {
  TRun run;
  const QString path = Dir().filePath(QStringLiteral("large%1.kvf").arg(resources));
  if (!QFile::exists(path) &&
      QProcess::execute(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--write-planner"), path, QString::number(resources)}) != 0)
    return run;
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), path});
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return run;
  const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
  if (f.size() != 8) return run;
  double* into[] = {&run.Opened,         &run.AfterCommands, &run.HeldAfterCommands, &run.AfterUndos,
                    &run.HeldAfterUndos, &run.CommandMs,     &run.UndoMs,           &run.CommandFaults};
  for (int i = 0; i < 8; ++i) *into[i] = f[i].toDouble();
  run.Ok = true;
  return run;
}

// The reported pair: the resident memory and its sum of the largest ratio.
double g_resident = 0, g_sum = 0;

void WholeGridMemory(benchmark::State& state) {
  const int sizes[] = {BenchLargePlanner::kResources, BenchLargePlanner::kResources * BenchLargePlanner::kScale};
  double worst = -1;
  for (auto _ : state) {
    for (int resources : sizes) {
      const TRun run = ChildRun(resources);
      if (!run.Ok) {
        state.SkipWithError("child run failed");
        return;
      }
      const QString n = QString::number(resources);
      const std::pair<double, double> moments[] = {{run.AfterCommands, run.Opened + run.HeldAfterCommands},
                                                   {run.AfterUndos, run.Opened + run.HeldAfterUndos}};
      for (const auto& [resident, sum] : moments)
        if (resident / sum > worst) {
          worst = resident / sum;
          g_resident = resident;
          g_sum = sum;
        }
      state.counters[("opened_MB_" + n).toStdString()] = run.Opened / kMB;
      state.counters[("after_commands_MB_" + n).toStdString()] = run.AfterCommands / kMB;
      state.counters[("held_after_commands_MB_" + n).toStdString()] = run.HeldAfterCommands / kMB;
      state.counters[("after_undos_MB_" + n).toStdString()] = run.AfterUndos / kMB;
      state.counters[("held_after_undos_MB_" + n).toStdString()] = run.HeldAfterUndos / kMB;
      state.counters[("command_ms_" + n).toStdString()] = run.CommandMs;
      state.counters[("undo_ms_" + n).toStdString()] = run.UndoMs;
      state.counters[("command_page_faults_" + n).toStdString()] = run.CommandFaults;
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
  // The allocator as the program sets it at its start.
  Allocator::KeepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 4 && qstrcmp(argv[1], "--write-planner") == 0) {
    QGuiApplication app(argc, argv);
    return BenchLargePlanner::WriteFile(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt()) ? 0 : 1;
  }
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  if (argc == 3 && qstrcmp(argv[1], "--measure") == 0) return MeasureRun(QString::fromLocal8Bit(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
