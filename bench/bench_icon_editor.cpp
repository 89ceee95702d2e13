// The icon list editor over the large planner of the file benchmark.
//
// icon-editor-open: the editor made and shown over the main window's large
// planner, against the same over the sample office planner.
// icon-editor-save: saving the editor with two replacement pairs into the
// large planner held for editing, AutoSave on every change, against what
// that save has to cost: one undo copy, one pass over the cells giving the
// two codes their new codes, and one save of the planner.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <memory>

#include "BenchLargePlanner.h"
#include "BenchPaint.h"
#include "FormCorvalen.h"
#include "FormToolbar.h"
#include "GroupListView.h"
#include "ModGlobal.h"
#include "ModMessages.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"

namespace {

// The large planner's file and, beside it, a copy of the sample planner.
struct TFixture {
  QString large = BenchLargePlanner::File().Path;
  QString sample = BenchLargePlanner::File().Dir.filePath("SampleOfficePlanner.kvf");
  TFixture() {
    QFile::copy(QStringLiteral(CORV_SAMPLE_PLANNER), sample);
    QFile::setPermissions(sample, QFile::permissions(sample) | QFile::WriteOwner);
  }
};

TFixture& Fixture() {
  static TFixture f;
  return f;
}

// Every question answered Yes.
class TYesPresenter : public TMessagePresenter {
 public:
  int Show(const TMessageBox&) override { return mrYes; }
};

TProg& SetUpProgram() {
  static BenchLargePlanner::TTempEnvironment env;
  env.Temp = BenchLargePlanner::File().Dir.filePath("kv4temp.tmp");
  SetPlannerEnvironment(&env);
  static TProg prog;
  static bool made = false;
  if (!made) {
    made = true;
    prog.SetPresenter(std::make_shared<TYesPresenter>());
  }
  BenchPaint::SetUpProgram(prog, env.TempFile());
  return prog;
}

void ReleaseLock(const QString& file) { QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner); }

// The main window over a planner file, shown.
std::unique_ptr<TfrmCorvalen> OpenWindow(const QString& file) {
  SetUpProgram().PlannerFile = file;
  auto window = std::make_unique<TfrmCorvalen>();
  if (!window->Initialise()) return nullptr;
  window->resize(1600, 1000);
  window->show();
  QApplication::processEvents();
  return window;
}

void EditorOpen(benchmark::State& state, const QString& file) {
  auto window = OpenWindow(file);
  if (!window) {
    state.SkipWithError("open failed");
    return;
  }
  for (auto _ : state) {
    auto editor = std::make_unique<TfrmToolbar>(*window);
    editor->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(editor->IconCount());
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  window.reset();
  ReleaseLock(file);
}

void IconEditorOpen(benchmark::State& state) { EditorOpen(state, Fixture().large); }
void IconEditorOpenBaseline(benchmark::State& state) { EditorOpen(state, Fixture().sample); }

// The two codes replaced and their new built-in codes: the first two icons
// of the set, by two icons it lacks.
struct TPairs {
  QString from[2], to[2];
};

TPairs PairsFor(const TKVToolbar& set) {
  TPairs pairs;
  pairs.from[0] = set.GetIcon(0).Code;
  pairs.from[1] = set.GetIcon(1).Code;
  int n = 0;
  for (const char* code : {"MA", "MB", "MC", "MD"})
    if (n < 2 && set.IndexOfCode(QLatin1String(code)) < 0) pairs.to[n++] = QLatin1String(code);
  return pairs;
}

// Replaces the icon on row 1 by the available built-in icon code.
bool Replace(TfrmToolbar& editor, const QString& code) {
  editor.SetCurrentRow(1);
  const int g = TKVToolbar::BuiltInIconGroupIndex(code.left(1));
  QListWidget* items = editor.AvailableList()->GroupItems(g);
  for (int i = 0; i < items->count(); ++i)
    if (items->item(i)->data(Qt::UserRole).toString() == code) {
      items->setCurrentRow(i);
      QApplication::processEvents();
      editor.findChild<QAbstractButton*>(QStringLiteral("cmdReplace"))->click();
      return true;
    }
  return false;
}

void IconEditorSave(benchmark::State& state) {
  auto window = OpenWindow(Fixture().large);
  if (!window) {
    state.SkipWithError("open failed");
    return;
  }
  Prog->AutoSave = 2;
  for (auto _ : state) {
    state.PauseTiming();
    window->ClearUndo();
    const TPairs pairs = PairsFor(window->Planner()->Toolbar());
    auto editor = std::make_unique<TfrmToolbar>(*window);
    editor->show();
    // The first icon is replaced, then the icon that is now first.
    editor->SetCurrentRow(1);
    if (!Replace(*editor, pairs.to[0])) state.SkipWithError("no icon to replace by");
    editor->SetCurrentRow(2);
    // Row 2 holds the second icon of the set: bring it to row 1.
    editor->findChild<QAbstractButton*>(QStringLiteral("cmdUp"))->click();
    if (!Replace(*editor, pairs.to[1])) state.SkipWithError("no icon to replace by");
    QApplication::processEvents();
    state.ResumeTiming();
    editor->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    state.PauseTiming();
    if (editor->result() != QDialog::Accepted || window->Planner()->HasChanged())
      state.SkipWithError("save failed");
    editor.reset();
    // Back to the planner as it was, saved, for the next round.
    window->Undo();
    state.ResumeTiming();
  }
  Prog->AutoSave = 0;
  window.reset();
  ReleaseLock(Fixture().large);
}

void IconEditorSaveBaseline(benchmark::State& state) {
  auto window = OpenWindow(Fixture().large);
  if (!window) {
    state.SkipWithError("open failed");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    window->ClearUndo();
    TPlanner& planner = *window->Planner();
    const TPairs pairs = PairsFor(planner.Toolbar());
    const TSymbol from[2] = {pairs.from[0], pairs.from[1]}, to[2] = {pairs.to[0], pairs.to[1]};
    state.ResumeTiming();
    window->SaveForUndo(conUTTOOLBAR);
    for (int r = 0; r < planner.ResourceCount(); ++r)
      for (int s = 0; s < planner.Resource(r)->ShiftCount(); ++s)
        for (TCell& cell : planner.Resource(r)->GetShift(s).Cells)
          for (int k = 0; k < 2; ++k)
            if (cell.Symbol == from[k]) cell.Symbol = to[k];
    planner.SavePlanner(QString(), true);
    state.PauseTiming();
    window->Undo();
    window->Planner()->SavePlanner(QString(), true);
    state.ResumeTiming();
  }
  window.reset();
  ReleaseLock(Fixture().large);
}

}  // namespace

BENCHMARK(IconEditorOpen)->Name("icon-editor-open")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(IconEditorOpenBaseline)
    ->Name("icon-editor-open_baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK(IconEditorSave)->Name("icon-editor-save")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(IconEditorSaveBaseline)
    ->Name("icon-editor-save_baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

int main(int argc, char** argv) { return BenchPaint::RunWidgetBenchmarks(argc, argv); }
