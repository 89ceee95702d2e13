// What reading the memory room costs a command on cells.
//
// edit-room-cost: an icon placed on 7 x 20 cells from the main window (undo
// level, the change, tracking status, repaint of the changed cells), with
// the room read from the system as the program reads it, against the same
// with the room given by a constant (the value read once, before the
// timing), which costs nothing to read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <optional>

#include "BenchMainWindow.h"
#include "MemoryRoom.h"

namespace {

// The room the system gave once, given again at every reading.
class TFixedRoom : public MemoryRoom::Service {
 public:
  TFixedRoom() : bytes_(MemoryRoom::Room()) { MemoryRoom::Install(this); }
  ~TFixedRoom() override { MemoryRoom::Install(nullptr); }
  TFixedRoom(const TFixedRoom&) = delete;
  TFixedRoom& operator=(const TFixedRoom&) = delete;
  qint64 Room() const override { return bytes_; }

 private:
  qint64 bytes_;
};

void PlaceIcons(benchmark::State& state, bool fixedRoom) {
  TPaintFixture& f = Paint();
  TPlanner* p = PlannerOrSkip(state, f);
  if (!p) return;
  const auto [first, second] = BenchPaint::UntrackedIcons(*p);
  if (first < 0) {
    state.SkipWithError("no untracked icons");
    return;
  }
  std::optional<TFixedRoom> room;
  if (fixedRoom) room.emplace();
  Prog->AutoSave = 0;
  const QRect area(7, 0, 7, 20);
  // The cells hold the second icon first, so that every click changes them
  // (a click that changes nothing takes no level).
  f.window.SetGridSelection(area);
  f.window.actSymbolExecute(second);
  QApplication::processEvents();
  int n = 0;
  for (auto _ : state) {
    f.window.SetGridSelection(area);
    f.window.actSymbolExecute(n++ % 2 ? second : first);
    QApplication::processEvents();
  }
  if (!f.window.UndoRing().CanUndo()) state.SkipWithError("no undo level taken");
  f.window.ClearUndo();
  p->SetHasChanged(false);
}

void EditRoomCost(benchmark::State& state) { PlaceIcons(state, false); }
void EditRoomCostBaseline(benchmark::State& state) { PlaceIcons(state, true); }

}  // namespace

BENCHMARK(EditRoomCost)->Name("edit-room-cost")->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(EditRoomCostBaseline)->Name("edit-room-cost_baseline")->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_paint.reset(); });
}
