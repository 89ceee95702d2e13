// The report editor over the large planner of the file benchmark.
//
// editor-open: creating the report editor on the planner's first memorised
// report (a planner printout of the whole planner), showing it and building
// its page count, against reading the same planner file (ReadPlanner). The
// editor's own copy of the planner is part of the figure; its end is not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <memory>

#include "BenchLargePlanner.h"
#include "BenchPaint.h"
#include "FormPrint.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModUndoRing.h"
#include "PainterTarget.h"
#include "ReportFormsHost.h"

namespace {

const BenchLargePlanner::TLargeFile& Fixture() { return BenchLargePlanner::File(); }

// The editor's host: the large planner, measured on a PDF page.
class TBenchHost : public TReportFormsHost {
 public:
  std::unique_ptr<TPlanner> Planner;
  QString Pdf;
  TPlanner* CurrentPlanner() override { return Planner.get(); }
  void CopyPlanner(TPlanner& source, TPlanner& target) override { ::CopyPlanner(source, target); }
  void SaveForUndo(EnumUndoType) override {}
  void SetPlannerHasChanged() override {}
  void SaveReport(TReport&) override {}
  bool PrintReportAndSave(TReport&) override { return false; }
  TReport* LastReport() override { return nullptr; }
  TReport* ReportForEditor() override { return nullptr; }
  void SetReportForEditor(std::unique_ptr<TReport>) override {}
  std::unique_ptr<TPrintTarget> CreatePrintTarget() override { return std::make_unique<TPdfTarget>(Pdf); }
  bool ShowPrinterSetup(QWidget*) override { return true; }
};

TBenchHost& Host() {
  static TBenchHost host = [] {
    static BenchLargePlanner::TTempEnvironment env;
    env.Temp = Fixture().Dir.filePath("kv4temp.tmp");
    SetPlannerEnvironment(&env);
    static TProg prog;
    Prog = &prog;
    // The user's settings in a store of the fixture's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Fixture().Dir.filePath("settings"));
    static TKVIniFile settings;
    KVIni = &settings;
    TBenchHost h;
    h.Planner = std::make_unique<TPlanner>();
    h.Planner->SetFilePath(Fixture().Path);
    h.Planner->ReadPlanner();
    // As the main window marks the planner it shows.
    h.Planner->SetIsLoaded(true);
    h.Planner->CreateViewFullPlanner();
    h.Pdf = Fixture().Dir.filePath("measure.pdf");
    return h;
  }();
  SetReportFormsHost(&host);
  return host;
}

void EditorOpen(benchmark::State& state) {
  TBenchHost& host = Host();
  if (host.Planner->ErrorFileRead() != 0) {
    state.SkipWithError("read failed");
    return;
  }
  int pages = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto form = std::make_unique<TfrmPrint>();
    form->SetReportIndex(0);
    form->show();
    form->FlushPageCount();
    pages = form->findChild<QLineEdit*>(QStringLiteral("lblPageCount"))->text().toInt();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    form.reset();
  }
  if (pages < 1) state.SkipWithError("no page count");
  state.counters["pages"] = pages;
}

void EditorOpenBaseline(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    TPlanner p;
    p.SetFilePath(Fixture().Path);
    p.ReadPlanner();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (p.ErrorFileRead() != 0) state.SkipWithError("read failed");
  }
}

}  // namespace

BENCHMARK(EditorOpen)->Name("editor-open")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Repetitions(3);
BENCHMARK(EditorOpenBaseline)
    ->Name("editor-open_baseline")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(3);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { SetReportFormsHost(nullptr); });
}
