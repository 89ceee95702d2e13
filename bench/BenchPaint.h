#pragma once
// What the benchmarks of windows share: the program object set up as the
// main window needs it, waiting for a widget's first paint, and the main of
// a benchmark program that needs a widget application (and of one that
// measures in child runs of itself).
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "Allocator.h"
#include "BenchLargePlanner.h"
#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModToolbar.h"

namespace BenchPaint {

// Two icons no track follows, as the window numbers them (counted from the
// end), placed in turn so that every placing changes the cells; -1, -1 when
// the icon set has fewer.
inline std::pair<int, int> UntrackedIcons(TPlanner& p) {
  std::vector<int> found;
  const auto& icons = p.Toolbar().GetIcons();
  for (int i = 0; i + 1 < static_cast<int>(icons.size()) && found.size() < 2; ++i)
    if (!icons[i].Tracked && !icons[i].ColumnIcon && icons[i].Code != QLatin1String("**"))
      found.push_back(static_cast<int>(icons.size()) - 1 - i);
  return found.size() == 2 ? std::make_pair(found[0], found[1]) : std::make_pair(-1, -1);
}

// The program object as the main window needs it, with its temporary file
// and plain colours, made the current one.
inline void SetUpProgram(TProg& prog, const QString& tempFile) {
  prog.TempFile = tempFile;
  prog.Scale = 100;
  prog.NamesBackColour = ColorToTColor(Qt::white);
  prog.NamesForeColour = ColorToTColor(Qt::black);
  prog.NamesHighlightColour = ColorToTColor(Qt::blue);
  prog.SelectionColour = ColorToTColor(Qt::yellow);
  Prog = &prog;
  GridCellWidth = 19;
  GridCellHeight = 11;
}

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
 public:
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// Lets the event loop run until the widget has been painted once.
inline bool WaitForPaint(QWidget* widget) {
  TPaintCounter counter;
  widget->installEventFilter(&counter);
  QElapsedTimer timer;
  timer.start();
  while (counter.Paints == 0 && timer.elapsed() < 5000) QApplication::processEvents();
  widget->removeEventFilter(&counter);
  return counter.Paints > 0;
}

// The main of a benchmark program with windows: a widget application on the
// offscreen platform and the UK English locale, as the window tests have,
// and the allocator set as the program sets it.
// atEnd runs after the benchmarks, while the application still exists.
inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& atEnd = {}) {
  // The allocator as the program sets it at its start.
  Allocator::KeepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (atEnd) atEnd();
  return 0;
}

// The main of a benchmark program that measures in child runs of itself:
// "--write-planner PATH RESOURCES" writes the large planner of that many
// resources, "--measure ARGUMENTS..." runs measure with the arguments (in a
// widget application set up as RunWidgetBenchmarks sets one up, its result
// the exit code); without either the benchmarks run.
inline int RunMeasuringBenchmarks(int argc, char** argv, const std::function<int(const QStringList&)>& measure) {
  const bool write = argc >= 2 && qstrcmp(argv[1], "--write-planner") == 0;
  if (!write && !(argc >= 2 && qstrcmp(argv[1], "--measure") == 0)) return RunWidgetBenchmarks(argc, argv);
  Allocator::KeepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  QStringList arguments;
  for (int i = 2; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (write) return arguments.size() == 2 && BenchLargePlanner::WriteFile(arguments[0], arguments[1].toInt()) ? 0 : 1;
  return measure(arguments);
}

}  // namespace BenchPaint
