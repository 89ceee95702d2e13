/*
 * Draws a radio button whose caption wraps: TextRect places the caption right of the indicator and
 * its spacing, heightForWidth measures the wrapped text there and paintEvent draws into the same
 * rectangle, so size and painting agree.
 */
#include "WrapRadioButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int conTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

TWrapRadioButton::TWrapRadioButton(QWidget* parent) : QRadioButton(parent) {
  QSizePolicy policy = sizePolicy();
  // Lets layouts ask heightForWidth for the height at each width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int TWrapRadioButton::IndicatorWidth() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this) +
         style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
}

QRect TWrapRadioButton::TextRect(int width) const {
  const int left = IndicatorWidth();
  // At least 1 pixel wide when the button is narrower than the indicator; the tall height only
  // bounds the measurement.
  return QRect(left, 0, std::max(1, width - left), 10000);
}

int TWrapRadioButton::heightForWidth(int width) const {
  return fontMetrics().boundingRect(TextRect(width), conTextFlags, text()).height() + 2;
}

QSize TWrapRadioButton::sizeHint() const {
  const int width = std::max(200, this->width());
  return {width, heightForWidth(width)};
}

void TWrapRadioButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The indicator in the style's place, beside the first line.
  const int indicatorHeight = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
  QStyleOptionButton indicator = option;
  // Centres the indicator on the first line: a 16-pixel line and a 12-pixel indicator give top 2;
  // a taller indicator stays at 0.
  indicator.rect = QRect(0, std::max(0, (fontMetrics().height() - indicatorHeight) / 2),
                         style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this), indicatorHeight);
  p.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(TextRect(width()), conTextFlags, text());
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = fontMetrics().boundingRect(TextRect(width()), conTextFlags, text());
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

// The whole button, caption lines included, takes the click.
bool TWrapRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }
