#pragma once
// The main of a benchmark program that needs widgets: a widget application
// on the offscreen platform and the UK English locale, as the window tests
// have. release runs before the application object goes (windows made on
// first use are freed there).
#include <QApplication>
#include <QLocale>
#include <functional>

#include <benchmark/benchmark.h>

namespace BenchWidgetMain {

inline int Run(int argc, char** argv, const std::function<void()>& release) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (release) release();
  return 0;
}

}  // namespace BenchWidgetMain
