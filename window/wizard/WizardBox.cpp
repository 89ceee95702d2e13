/*
 * Builds the frame's header, caption labels and two lines as children of the box, and lays them
 * out again on every resize. WatchHost hooks an event filter onto the current parent and records
 * its size; each resize of that host then reaches FollowHost, which applies the size difference to
 * the box on its anchored sides. BoundTo and SizeTo call FollowHost first, so a host that has not
 * yet delivered resize events is still measured. They then place or size host controls from the
 * box's geometry.
 */
#include "WizardBox.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QResizeEvent>
#include <algorithm>

namespace {

// Places of the parts inside the box and the header.
constexpr int conLineHeight = 2;
// Each label ends its RightGap short of the box's right edge: 128 pixels for the caption, 136 for
// the sub-caption.
constexpr int conCaptionLeft = 16;
constexpr int conCaptionTop = 8;
constexpr int conCaptionRightGap = 128;
constexpr int conSubCaptionLeft = 32;
constexpr int conSubCaptionTop = 24;
constexpr int conSubCaptionRightGap = 136;
constexpr int conLabelHeight = 16;
// Margin around the page area and the buttons, and the gap between buttons.
constexpr int conMargin = 8;

QFrame* MakeLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::Panel);
  line->setFrameShadow(QFrame::Sunken);
  line->setLineWidth(1);
  return line;
}

QLabel* MakeLabel(QWidget* parent, bool bold) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(false);
  // Only the weight is set, so face and size stay those of the host form.
  QFont font;
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

TWizardBox::TWizardBox(QWidget* parent) : QWidget(parent) {
  // The box draws no frame and no text of its own.
  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("pnlHeader"));
  header_->setAutoFillBackground(true);
  QPalette white = header_->palette();
  // The header is filled white through its palette and autoFillBackground.
  white.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
  header_->setPalette(white);

  upperLine_ = MakeLine(this);
  upperLine_->setObjectName(QStringLiteral("pnlUpperLine"));
  lowerLine_ = MakeLine(this);
  lowerLine_->setObjectName(QStringLiteral("pnlLowerLine"));

  captionLabel_ = MakeLabel(header_, true);
  captionLabel_->setObjectName(QStringLiteral("lblCaption"));
  subCaptionLabel_ = MakeLabel(header_, false);
  subCaptionLabel_->setObjectName(QStringLiteral("lblSubCaption"));

  // The parent may still be null here; a later ParentChange hooks the host then.
  LayOutParts();
  WatchHost();
}

TWizardBox::~TWizardBox() = default;

void TWizardBox::SetCaption(const QString& caption) {
  caption_ = caption;
  captionLabel_->setText(caption);
}

void TWizardBox::SetSubCaption(const QString& subCaption) {
  subCaption_ = subCaption;
  subCaptionLabel_->setText(subCaption);
}

void TWizardBox::SetAnchors(Qt::Edges anchors) {
  anchors_ = anchors;
  // The reference is reset, so host size changes made before this call are not applied to the box.
  hostSize_ = host_ ? host_->size() : QSize();
}

void TWizardBox::LayOutParts() {
  const int w = width();
  header_->setGeometry(0, 0, w, conHeaderHeight);
  upperLine_->setGeometry(0, conHeaderHeight, w, conLineHeight);
  lowerLine_->setGeometry(0, height() - conLineHeight, w, conLineHeight);
  // max(0, ...) keeps a narrow box from giving the labels a negative width.
  captionLabel_->setGeometry(conCaptionLeft, conCaptionTop, std::max(0, w - conCaptionLeft - conCaptionRightGap),
                             conLabelHeight);
  subCaptionLabel_->setGeometry(conSubCaptionLeft, conSubCaptionTop,
                                std::max(0, w - conSubCaptionLeft - conSubCaptionRightGap), conLabelHeight);
}

void TWizardBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutParts();
}

void TWizardBox::WatchHost() {
  // The filter moves from the old host to the new one only when the parent has changed.
  if (host_ == parentWidget()) return;
  if (host_) host_->removeEventFilter(this);
  host_ = parentWidget();
  if (host_) host_->installEventFilter(this);
  hostSize_ = host_ ? host_->size() : QSize();
}

bool TWizardBox::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) WatchHost();
  return QWidget::event(event);
}

bool TWizardBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize) FollowHost();
  // The filter only observes, so the host still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

void TWizardBox::FollowHost() {
  if (!host_) return;
  const QSize now = host_->size();
  // When the host grows 100 pixels wider, a box anchored left and right grows 100 wider, and one
  // anchored right only moves 100 pixels right.
  const int dx = now.width() - hostSize_.width();
  const int dy = now.height() - hostSize_.height();
  // The new size is recorded before the early return, so each difference is applied once.
  hostSize_ = now;
  if (dx == 0 && dy == 0) return;
  QRect r = geometry();
  // Anchored on both sides the box stretches; on the far side only it moves.
  if (anchors_.testFlag(Qt::RightEdge)) {
    if (anchors_.testFlag(Qt::LeftEdge))
      r.setWidth(std::max(0, r.width() + dx));
    else
      r.moveLeft(r.left() + dx);
  }
  if (anchors_.testFlag(Qt::BottomEdge)) {
    if (anchors_.testFlag(Qt::TopEdge))
      r.setHeight(std::max(0, r.height() + dy));
    else
      r.moveTop(r.top() + dy);
  }
  if (r == geometry()) return;
  setGeometry(r);
  // A hidden box gets its resize event only when shown: lay out now.
  LayOutParts();
}

void TWizardBox::BoundTo(QWidget* control, int position) {
  // Positions outside 0 to 5 leave the control untouched.
  if (!control || position < conBTPAGE || position > conBTPAGEWHOLE) return;
  FollowHost();
  const QRect box = geometry();
  const int w = control->width();
  // The buttons sit conMargin below the box's bottom edge.
  const int buttonTop = box.top() + box.height() + conMargin;
  switch (position) {
    case conBTPAGE:
      // For a box at (0,0) of 580 by 320, the page goes to (8,56) with height 320 - 48 - 16 = 256;
      // its width is kept.
      control->setGeometry(box.left() + conMargin, box.top() + conHeaderHeight + conMargin, w,
                           box.height() - conHeaderHeight - 2 * conMargin);
      break;
    case conBTPAGEWHOLE:
      // This covers the header too: height 320 - 8 = 312 for a 320-high box.
      control->setGeometry(box.left() + conMargin, box.top() + conMargin, w, box.height() - conMargin);
      break;
    case conBTCANCEL:
      // With a 580-wide box and 75-wide buttons, Cancel goes to x = 580 - 75 - 8 = 497.
      control->move(box.left() + box.width() - w - conMargin, buttonTop);
      break;
    case conBTNEXT:
      // Next goes to 580 - 150 - 16 = 414 and ends at 489, 8 pixels short of Cancel.
      control->move(box.left() + box.width() - 2 * w - 2 * conMargin, buttonTop);
      break;
    case conBTBACK:
      // Back touches Next: no gap between them.
      control->move(box.left() + box.width() - 3 * w - 2 * conMargin, buttonTop);
      break;
    case conBTHELP:
      // Help goes to 580 - 300 - 24 = 256 and ends at 331, 8 pixels before Back.
      control->move(box.left() + box.width() - 4 * w - 3 * conMargin, buttonTop);
      break;
    default:
      break;
  }
}

void TWizardBox::SizeTo(QWidget* control, bool keep) {
  if (keep || !control) return;
  FollowHost();
  // The host changes by the difference between the design size and the box: a 700-wide host with a
  // 600-wide box becomes 680, and a box anchored on both sides becomes 580.
  control->resize(control->width() - width() + conDesignSize.width(),
                  control->height() - height() + conDesignSize.height());
  // Applies the new host size at once; if the filter already did, the difference is zero and it
  // returns.
  FollowHost();
}
