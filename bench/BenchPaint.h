#pragma once
// Waiting for a widget's first paint, for the benchmarks that time a window
// until it is on screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace BenchPaint {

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

}  // namespace BenchPaint
