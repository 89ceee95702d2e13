/*
 * A scroll bar that keeps its idle look in a pixmap and repaints from it. While a button is held,
 * the slider is down or the pointer is over the bar, the normal paint runs and the pixmap is
 * dropped. Otherwise paintEvent builds the idle style option, takes a TLook snapshot of everything
 * that shapes the picture, and asks the style to draw only when the snapshot differs from the last
 * one. held_ is set on press and cleared on release once no button remains down.
 */
#include "GridScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TGridScrollBar::TGridScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

TGridScrollBar::TLook TGridScrollBar::LookOf(const QStyleOptionSlider& option) const {
  TLook look;
  look.State = static_cast<int>(option.state);
  look.Direction = option.direction;
  look.Orientation = option.orientation;
  look.Rect = option.rect;
  look.Minimum = option.minimum;
  look.Maximum = option.maximum;
  look.Position = option.sliderPosition;
  look.Value = option.sliderValue;
  look.PageStep = option.pageStep;
  look.SingleStep = option.singleStep;
  look.UpsideDown = option.upsideDown;
  look.Palette = option.palette.cacheKey();
  // The style pointer and pixel ratio are part of the snapshot, so a change of style or a move to
  // a screen with another ratio forces a fresh drawing.
  look.Style = style();
  look.PixelRatio = devicePixelRatioF();
  return look;
}

void TGridScrollBar::paintEvent(QPaintEvent* event) {
  if (held_ || isSliderDown() || underMouse()) {
    picture_ = QPixmap();
    QScrollBar::paintEvent(event);
    return;
  }
  // What the plain paint draws with the pointer away and no button held.
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  // With no sub-control active, the bar is drawn as with no hover or press.
  option.activeSubControls = QStyle::SC_None;
  const TLook look = LookOf(option);
  if (picture_.isNull() || !(look == look_)) {
    // The pixmap is sized in device pixels: a 16x200 bar at ratio 1.5 gives 24x300.
    picture_ = QPixmap(size() * look.PixelRatio);
    picture_.setDevicePixelRatio(look.PixelRatio);
    picture_.fill(Qt::transparent);
    QPainter p(&picture_);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
    p.end();
    look_ = look;
    // Counts how often the style really drew the bar, as opposed to reusing the pixmap.
    ++styleDraws_;
  }
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

void TGridScrollBar::mousePressEvent(QMouseEvent* event) {
  held_ = true;
  QScrollBar::mousePressEvent(event);
}

void TGridScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  // held_ stays true while another button is still down; update() repaints, so the bar goes back
  // to the cached look.
  held_ = event->buttons() != Qt::NoButton;
  update();
}
