#pragma once
// A scroll bar that keeps its last picture. The planner grid lays itself
// out again on every change of its rows, and each layout repaints both of
// its scroll bars even when nothing on them changed; the style draws a long
// bar slowly (its gradients are filled line by line, spread over threads).
// This bar draws itself through the style once per look (a vertical bar in
// bands of lines that each stay on the window's thread) and then shows the
// kept picture until its range, position, size, state or palette change.
// While the pointer is over it or a button is held on it, it paints as a
// plain scroll bar, whose parts then light up or sink.
#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

class TGridScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  explicit TGridScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
  // Pictures drawn through the style so far (for tests).
  int StyleDraws() const { return styleDraws_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // What the picture depends on.
  struct TLook {
    int State = 0, Direction = 0, Orientation = 0;
    QRect Rect;
    int Minimum = 0, Maximum = 0, Position = 0, Value = 0, PageStep = 0, SingleStep = 0;
    bool UpsideDown = false;
    qint64 Palette = 0;
    const QStyle* Style = nullptr;
    qreal PixelRatio = 1;
    bool operator==(const TLook&) const = default;
  };
  TLook LookOf(const QStyleOptionSlider& option) const;
  // The bar drawn through the style, a vertical one a band of lines at a
  // time.
  QImage DrawInBands(const QStyleOptionSlider& option, qreal ratio) const;
  // The most lines of the screen one band covers.
  static constexpr int conBandLines = 64;

  QImage picture_;
  TLook look_;
  bool held_ = false;
  int styleDraws_ = 0;
};
