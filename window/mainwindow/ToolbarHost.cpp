// The main window's toolbar host: a dock widget holding a grid of items.
#include "ToolbarHost.h"

#include <QFrame>
#include <QGridLayout>
#include <QMainWindow>
#include <QToolButton>

#include "MainActions.h"

namespace {

// Items per row when wrapping. With 14 visible items, item 13 lands in row 13 / 6 = 2, column 13 %
// 6 = 1.
constexpr int conPerRow = 6;

}  // namespace

TToolbarHost::TToolbarHost(const QString& name, const QString& caption, int tag, QMainWindow* window)
    : QDockWidget(caption, window) {
  setObjectName(name);
  setProperty(conTagProperty, tag);
  // Only the top area accepts the toolbar. Docked, the vertical title bar gives the thin grip at
  // the left.
  setAllowedAreas(Qt::TopDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
              QDockWidget::DockWidgetVerticalTitleBar);
  bar_ = new QWidget(this);
  bar_->setObjectName(name + QStringLiteral("Bar"));
  layout_ = new QGridLayout(bar_);
  layout_->setContentsMargins(1, 1, 1, 1);
  layout_->setSpacing(0);
  // SetFixedSize makes the bar follow the layout's size hint, so the dock is as big as its items
  // need.
  layout_->setSizeConstraint(QLayout::SetFixedSize);
  setWidget(bar_);
  // topLevelChanged fires on both docking and floating. The title is switched first, and EndDock
  // is emitted only when the program is not placing the toolbar itself.
  connect(this, &QDockWidget::topLevelChanged, this, [this] {
    UpdateTitle();
    if (!placing_) emit EndDock();
  });
  // Sets the starting title bar from the state the dock has now.
  UpdateTitle();
}

void TToolbarHost::UpdateTitle() {
  // Docked: a thin grip at the left; floating: a title with a close button.
  QDockWidget::DockWidgetFeatures f = features();
  f.setFlag(QDockWidget::DockWidgetVerticalTitleBar, !isFloating());
  setFeatures(f);
}

void TToolbarHost::AddItem(QWidget* item) { InsertItem(static_cast<int>(items_.size()), item); }

// The index is clamped, so -1 inserts at the front and any index past the end appends. Reparenting
// puts the item on the bar.
void TToolbarHost::InsertItem(int index, QWidget* item) {
  item->setParent(bar_);
  items_.insert(std::clamp<qsizetype>(index, 0, items_.size()), item);
  Relayout();
}

void TToolbarHost::RemoveItem(QWidget* item) {
  // Removes every occurrence of the item. The widget is not deleted and keeps the bar as its
  // parent.
  items_.removeAll(item);
  layout_->removeWidget(item);
  Relayout();
}

QWidget* TToolbarHost::AddSeparator(const QString& name) {
  auto* line = new QFrame(bar_);
  line->setObjectName(name);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setFixedSize(8, 22);
  AddItem(line);
  return line;
}

int TToolbarHost::ButtonCount() const {
  int n = 0;
  for (QWidget* w : items_)
    if (qobject_cast<QToolButton*>(w)) ++n;
  return n;
}

void TToolbarHost::SetWrap(bool wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  Relayout();
}

void TToolbarHost::SetFlat(bool flat) {
  for (QWidget* w : items_)
    if (auto* b = qobject_cast<QToolButton*>(w)) b->setAutoRaise(flat);
}

// Batches nest: each open batch adds one to the count, and a null host makes the batch do nothing.
TToolbarHost::TBatch::TBatch(TToolbarHost* host) : host_(host) {
  if (host_) ++host_->batches_;
}

TToolbarHost::TBatch::~TBatch() {
  // Only the last batch to end lays out, and only if a relayout was asked for while batches were
  // open.
  if (!host_ || --host_->batches_ > 0 || !host_->relayoutDue_) return;
  host_->Relayout();
}

void TToolbarHost::Relayout() {
  if (batches_ > 0) {
    relayoutDue_ = true;
    return;
  }
  relayoutDue_ = false;
  while (layout_->count() > 0) delete layout_->takeAt(0);
  int i = 0;
  for (QWidget* w : items_) {
    // A hidden item uses no cell index, so the visible items stay packed with no gaps.
    if (w->isHidden()) continue;
    if (wrap_)
      layout_->addWidget(w, i / conPerRow, i % conPerRow);
    else
      layout_->addWidget(w, 0, i);
    ++i;
  }
  // The bar takes its new size at once rather than at the next layout pass.
  bar_->adjustSize();
}

QSize TToolbarHost::BarSize() const { return bar_->sizeHint(); }
