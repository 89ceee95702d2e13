// The search window over the main window on the large planner of the file
// benchmark (1000 resources).
//
// search-view: the search window's Search with every resource ticked by name
// (its "Select all", 1000 names), shown in the main window as the search
// results until the planner grid and the names grid have both been painted,
// against the full planner's view built and laid out (CreateViewFullPlanner,
// RefreshGrids) until the same two paints.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <memory>

#include "BenchLargePlanner.h"
#include "BenchPaint.h"
#include "FormCorvalen.h"
#include "FormSearch.h"
#include "FraSelectResources.h"
#include "ModGlobal.h"
#include "ModIconArt.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ViewCombo.h"

namespace {

// Counts the paints of the widgets it watches.
class TPaints : public QObject {
 public:
  explicit TPaints(std::initializer_list<QWidget*> widgets) : widgets_(widgets) {
    for (QWidget* w : widgets_) w->installEventFilter(this);
  }
  ~TPaints() override {
    for (QWidget* w : widgets_) w->removeEventFilter(this);
  }
  // Runs the event loop until every widget has been painted since the last
  // call (five seconds at most); false when one was not.
  bool Wait() {
    QElapsedTimer timer;
    timer.start();
    while (!AllPainted() && timer.elapsed() < 5000) QApplication::processEvents();
    const bool all = AllPainted();
    painted_.clear();
    return all;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_.insert(watched);
    return false;
  }

 private:
  bool AllPainted() const {
    for (QWidget* w : widgets_)
      if (!painted_.contains(w)) return false;
    return true;
  }
  std::vector<QWidget*> widgets_;
  QSet<QObject*> painted_;
};

struct TSearchFixture {
  TPlannerEnvironment env;
  TProg prog;
  std::unique_ptr<TfrmCorvalen> window;
  TfrmSearch* search = nullptr;
  QPushButton* cmdOK = nullptr;

  TSearchFixture() {
    SetPlannerEnvironment(&env);
    BenchPaint::SetUpProgram(prog, env.TempFile());
    auto planner = std::make_unique<TPlanner>();
    BenchLargePlanner::Build(*planner);
    planner->CreateViewFullPlanner();
    window = std::make_unique<TfrmCorvalen>();
    window->SetPlanner(std::move(planner));
    window->resize(1920, 1080);
    window->show();
    window->DisplayPlanner(false);
    QApplication::processEvents();
    // The Search button opens the window; by name, "Select all".
    window->Action("btnSearch")->trigger();
    search = window->SearchWindow();
    if (!search) return;
    auto* frame = search->findChild<TFrameSelectResources*>("fraSelectResources");
    frame->findChild<QRadioButton*>("optByName")->click();
    frame->findChild<QPushButton*>("cmdSelectAll")->click();
    cmdOK = search->findChild<QPushButton*>("cmdOK");
    QApplication::processEvents();
  }
  ~TSearchFixture() {
    window.reset();
    Prog = nullptr;
    SetPlannerEnvironment(nullptr);
  }
  bool Ready() const { return cmdOK && cmdOK->isEnabled() && window->Planner(); }
};

std::unique_ptr<TSearchFixture> g_fixture;
// The fixture, made on first use; null (the run skipped) when it could not
// be set up.
TSearchFixture* Fixture(benchmark::State& state) {
  if (!g_fixture) g_fixture = std::make_unique<TSearchFixture>();
  if (g_fixture->Ready()) return g_fixture.get();
  state.SkipWithError("search window not ready");
  return nullptr;
}

void SearchView(benchmark::State& state) {
  TSearchFixture* fixture = Fixture(state);
  if (!fixture) return;
  TSearchFixture& f = *fixture;
  TPaints paints{f.window->Grid()->viewport(), f.window->GridLeft()->viewport()};
  for (auto _ : state) {
    f.cmdOK->click();
    if (!paints.Wait()) state.SkipWithError("no paint");
  }
  if (f.window->Planner()->ResourceCountInView() != BenchLargePlanner::kResources ||
      f.window->Planner()->CurrentViewIndex() != f.window->ViewCombo()->count() - 1)
    state.SkipWithError("the search did not show every resource as the search results");
}

void SearchViewBaseline(benchmark::State& state) {
  TSearchFixture* fixture = Fixture(state);
  if (!fixture) return;
  TSearchFixture& f = *fixture;
  TPaints paints{f.window->Grid()->viewport(), f.window->GridLeft()->viewport()};
  for (auto _ : state) {
    f.window->Planner()->CreateViewFullPlanner();
    f.window->RefreshGrids();
    if (!paints.Wait()) state.SkipWithError("no paint");
  }
}

}  // namespace

BENCHMARK(SearchView)->Name("search-view")->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(SearchViewBaseline)->Name("search-view_baseline")->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_fixture.reset(); });
}
