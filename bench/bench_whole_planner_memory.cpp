// The memory a process keeps after commands that replace the whole planner:
// the benchmarks' planner generator writes its large planner (1,000
// resources) and the ones four and eight times as large, and a fresh process
// opens each as the program does at its start, then runs three rounds of
// Options > File settings (a new second title, OK) and File > Save.
//
// whole-planner-memory: the resident memory after the three rounds, in MB;
// baseline: the resident memory after opening plus the bytes the undo ring
// holds after the rounds. Of the three sizes, the one of the largest ratio is
// reported. Each planner runs in a process of its own (a child run of this
// program), so that nothing another run left behind counts. The counters
// give every figure, and the time of a File settings round and of a save,
// medians of the run.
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
#include <string>
#include <vector>

#include "BenchLargePlanner.h"
#include "BenchMemory.h"
#include "BenchPaint.h"
#include "DialogFactory.h"
#include "FormCorvalen.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;
constexpr int kRounds = 3;
constexpr int kFigures = 5;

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
// to title, then OK. False when the form did not show or did not close on
// OK.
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
      edit->setText(title);
      Q_EMIT edit->textEdited(title);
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

// The child run that opens the planner at path and measures; prints the
// resident memory after opening and after the rounds, the undo ring's bytes,
// and the median times of a File settings round and of a save.
int MeasureRun(const QString& path) {
  BenchLargePlanner::TTempEnvironment env;
  env.Temp = QFileInfo(path).dir().filePath(QStringLiteral("kv4temp.tmp"));
  SetPlannerEnvironment(&env);
  TProg prog;
  BenchPaint::SetUpProgram(prog, env.TempFile());
  prog.AutoSave = 0;
  prog.PlannerFile = path;
  TfrmCorvalen w;
  if (!w.Initialise()) return 1;
  w.SetDialogFactory(std::make_unique<TProgramDialogFactory>());
  w.resize(1600, 1000);
  w.show();
  if (!BenchPaint::WaitForPaint(w.Grid()->viewport())) return 1;
  const double opened = static_cast<double>(BenchMemory::ResidentBytes());
  std::vector<double> settingsMs, saveMs;
  QElapsedTimer timer;
  for (int round = 1; round <= kRounds; ++round) {
    timer.start();
    if (!FileSettingsOK(w, QStringLiteral("Round %1").arg(round))) return 1;
    QApplication::processEvents();
    settingsMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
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

// The reported pair: the resident memory and its sum of the largest ratio.
double g_resident = 0, g_sum = 0;

void WholePlannerMemory(benchmark::State& state) {
  const int sizes[] = {BenchLargePlanner::kResources, BenchLargePlanner::kResources * BenchLargePlanner::kScale,
                       BenchLargePlanner::kResources * BenchLargePlanner::kScale * 2};
  double worst = -1;
  for (auto _ : state) {
    for (int resources : sizes) {
      const QString path = BenchMemory::PlannerFile(Dir().path(), resources);
      // The edit lock an earlier run's open took is given back.
      if (!path.isEmpty()) QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
      const std::vector<double> f =
          path.isEmpty() ? std::vector<double>{} : BenchMemory::ChildFigures({QStringLiteral("--measure"), path}, kFigures);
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
      const std::string n = std::to_string(resources);
      state.counters["opened_MB_" + n] = opened / kMB;
      state.counters["after_rounds_MB_" + n] = after / kMB;
      state.counters["held_MB_" + n] = held / kMB;
      state.counters["file_settings_ms_" + n] = f[3];
      state.counters["save_ms_" + n] = f[4];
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

}  // namespace

BENCHMARK(WholePlannerMemory)->Name("whole-planner-memory")->Iterations(1);
BENCHMARK(WholePlannerMemoryBaseline)->Name("whole-planner-memory_baseline")->Iterations(1);

int main(int argc, char** argv) {
  return BenchPaint::RunMeasuringBenchmarks(
      argc, argv, [](const QStringList& arguments) { return arguments.size() == 1 ? MeasureRun(arguments[0]) : 1; });
}
