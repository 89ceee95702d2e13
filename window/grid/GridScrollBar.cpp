#include "GridScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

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
  look.Style = style();
  look.PixelRatio = devicePixelRatioF();
  return look;
}

QImage TGridScrollBar::DrawInBands(const QStyleOptionSlider& option, qreal ratio) const {
  // The raster engine spreads a fill of more than about a hundred lines over
  // its threads, and waking them costs far more than drawing a bar's short
  // lines: a vertical bar the height of the window took about seven times
  // longer drawn whole than drawn a band of lines at a time. Each band is a
  // view on its own lines of the picture, so the style cannot draw past it,
  // and each pixel is drawn once, as when the bar is drawn whole. A
  // horizontal bar is drawn whole: drawn in bands of columns, the rounded
  // ends of its parts came out a shade different.
  QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  const int lines = picture.height();
  const int step = orientation() == Qt::Vertical ? conBandLines : lines;
  for (int from = 0; from < lines; from += step) {
    QImage band(picture.scanLine(from), picture.width(), std::min(step, lines - from), picture.bytesPerLine(),
                picture.format());
    band.setDevicePixelRatio(ratio);
    QPainter painter(&band);
    painter.translate(0, -from / ratio);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  }
  picture.setDevicePixelRatio(ratio);
  return picture;
}

void TGridScrollBar::paintEvent(QPaintEvent* event) {
  if (held_ || isSliderDown() || underMouse()) {
    picture_ = QImage();
    QScrollBar::paintEvent(event);
    return;
  }
  // What the plain paint draws with the pointer away and no button held.
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  const TLook look = LookOf(option);
  if (picture_.isNull() || !(look == look_)) {
    picture_ = DrawInBands(option, look.PixelRatio);
    look_ = look;
    ++styleDraws_;
  }
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void TGridScrollBar::mousePressEvent(QMouseEvent* event) {
  held_ = true;
  QScrollBar::mousePressEvent(event);
}

void TGridScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  held_ = event->buttons() != Qt::NoButton;
  update();
}
