#pragma once
// The main window over the large planner of the file benchmark, shared by the
// benchmark programs that time the window: the planner written once to a
// temporary folder, the program object set up as the window needs it, and a
// window whose planner grid viewport is 1920 x 1080.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "BenchLargePlanner.h"
#include "BenchPaint.h"
#include "FormCorvalen.h"
#include "ModGlobal.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"

namespace {

const BenchLargePlanner::TLargeFile& Fixture() { return BenchLargePlanner::File(); }

std::unique_ptr<TPlanner> ReadLarge() { return BenchLargePlanner::Read(Fixture().Path); }

void SetUpProgram() {
  static BenchLargePlanner::TTempEnvironment env;
  env.Temp = Fixture().Dir.filePath("kv4temp.tmp");
  SetPlannerEnvironment(&env);
  static TProg prog;
  BenchPaint::SetUpProgram(prog, env.TempFile());
}

// The program set up, and the planner of path opened in window in its full
// view, the window shown at 2400 x 1400; false when the read failed.
inline bool ShowPlanner(TfrmCorvalen& window, const QString& path) {
  SetUpProgram();
  auto planner = BenchLargePlanner::Read(path);
  if (!planner) return false;
  planner->CreateViewFullPlanner();
  window.SetPlanner(std::move(planner));
  window.resize(2400, 1400);
  window.show();
  window.DisplayPlanner(false);
  QApplication::processEvents();
  return true;
}

// A window whose planner grid viewport is 1920 x 1080.
struct TPaintFixture {
  TfrmCorvalen window;
  QImage image{1920, 1080, QImage::Format_ARGB32_Premultiplied};
  TPaintFixture() {
    if (!ShowPlanner(window, Fixture().Path)) return;
    window.Grid()->setFixedSize(1920 + window.Grid()->verticalScrollBar()->width() + 2,
                                1080 + window.Grid()->horizontalScrollBar()->height() + 2);
    QApplication::processEvents();
  }
  int VisibleCells() {
    QTableView* g = window.Grid();
    const int columns = g->viewport()->width() / 20 + 1;
    const int rows = g->viewport()->height() / 12 + 1;
    return columns * rows;
  }
};

// Made on first use, released before the application object goes.
std::unique_ptr<TPaintFixture> g_paint;
inline TPaintFixture& Paint() {
  if (!g_paint) g_paint = std::make_unique<TPaintFixture>();
  return *g_paint;
}

// The fixture window's planner; none (the benchmark marked as failed) when
// the large planner could not be read.
inline TPlanner* PlannerOrSkip(benchmark::State& state, TPaintFixture& f) {
  TPlanner* p = f.window.Planner();
  if (!p) state.SkipWithError("read failed");
  return p;
}

// The file as it was written: the edit lock taken by the last open given
// back, so that every open takes the same path.
inline void ReleaseLock() {
  const QString& file = Fixture().Path;
  QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
}

}  // namespace
