#pragma once
// A radio button whose caption wraps onto further lines within its width,
// for choices described in a sentence or two. A click anywhere on it
// chooses it.
#include <QRadioButton>

class TWrapRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit TWrapRadioButton(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  // The rectangle the caption is drawn in, for a button of that width.
  QRect TextRect(int width) const;
  int IndicatorWidth() const;
};
