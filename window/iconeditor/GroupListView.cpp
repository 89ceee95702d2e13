/*
 * Builds one list view per group caption, stacks each under its header on a panel inside this
 * scroll area, and keeps their properties, layout and selection in step. Rebuild matches the
 * records to the captions, NewListView and FreeListView wire and unwire each list view's signals,
 * and Arrange computes every group's top and height, sizes the panel to their sum and repaints the
 * headers. Item inserts, deletes and resets reach Arrange through a queued call, so heights follow
 * the items. One selection spans all groups: lastSelected_ holds the reported item, and a
 * deselection is reported later, only if no new selection arrived first.
 */
#include "GroupListView.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The list views stand 18 pixels in from the left and leave 7 on the right.
constexpr int conListViewLeft = 18;
// 18 on the left plus 7 on the right: a panel 200 wide gives list views 175 wide.
constexpr int conListViewWidthLoss = 25;
// The header is the caption's text height plus this.
constexpr int conHeaderExtra = 17;
// The vertical scroll bar's increment: what one wheel notch scrolls.
constexpr int conScrollIncrement = 8;

}  // namespace

TGroupListView::TGroupListView(QWidget* parent) : QScrollArea(parent) {
  resize(100, 100);
  setFocusPolicy(Qt::StrongFocus);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Not resizable: the panel's height comes from Arrange, not from the viewport.
  setWidgetResizable(false);
  setBackgroundRole(QPalette::Base);
  verticalScrollBar()->setSingleStep(conScrollIncrement);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);

  panel_ = new TGLVPanel(this);
  // As wide as the viewport, 0 high until Arrange sums the groups.
  panel_->resize(viewport()->width(), 0);
  // The argument is the owner the part reports to, not a Qt parent: parts are built without a
  // parent and the paint box is put on the panel next, covering it.
  paintBox_ = new TGLVPaintBox(this);
  paintBox_->setParent(panel_);
  paintBox_->setGeometry(panel_->rect());
  // The scroll area holds the panel until the destructor takes it back with takeWidget and deletes
  // it, and with it the paint box.
  setWidget(panel_);
}

TGroupListView::~TGroupListView() {
  // The list views go first, while this object can still take their signals
  // being cut; then the panel with the paint box.
  for (TGroupedItem& r : records_) FreeListView(r.ListView);
  records_.clear();
  lastSelected_ = nullptr;
  delete takeWidget();
}

int TGroupListView::HeaderTextHeight() const {
  // The line height of the paint box's bold font; Arrange adds conHeaderExtra to it for each
  // header.
  return QFontMetrics(paintBox_->font()).height();
}

// ---- Groups and their rebuilding.

void TGroupListView::SetGroups(const QStringList& groups) {
  groups_ = groups;
  Rebuild();
}

void TGroupListView::Rebuild() {
  // With no captions, every list view goes.
  if (groups_.isEmpty()) {
    for (TGroupedItem& r : records_) FreeListView(r.ListView);
    records_.clear();
    Arrange();
    return;
  }
  const auto hasRecord = [this](const QString& caption) {
    return std::any_of(records_.begin(), records_.end(),
                       [&caption](const TGroupedItem& r) { return r.Caption == caption; });
  };
  const std::size_t lines = static_cast<std::size_t>(groups_.size());
  // The same count is taken as a renaming by position: list views and their items stay and only
  // the captions change.
  if (lines == records_.size()) {
    for (std::size_t i = 0; i < lines; ++i) records_[i].Caption = groups_[static_cast<int>(i)];
    RepaintHeaders();
    return;
  }
  if (lines > records_.size()) {
    // Each caption without a record gets a new list view at its own index; e.g. A,B becoming A,C,B
    // inserts C at 1. The index is clamped to the end while records are still short.
    for (int i = 0; i < groups_.size(); ++i) {
      if (hasRecord(groups_[i])) continue;
      TGroupedItem record;
      record.Caption = groups_[i];
      record.ListView = NewListView();
      const std::size_t at = std::min(static_cast<std::size_t>(i), records_.size());
      records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(at), record);
    }
  } else {
    // Backwards, so an erase never shifts a record not yet visited.
    for (std::size_t i = records_.size(); i-- > 0;) {
      if (groups_.contains(records_[i].Caption)) continue;
      FreeListView(records_[i].ListView);
      records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  Arrange();
}

TGLVListView* TGroupListView::NewListView() {
  auto* lv = new TGLVListView(this);
  lv->setParent(panel_);
  // The width follows Arrange's formula; the height stays 0 and the view hidden until Arrange
  // shows it.
  lv->setGeometry(conListViewLeft, 0, std::max(0, panel_->width() - conListViewWidthLoss), 0);
  // A new group takes the control's current images, edit, drag and cursor settings, so all groups
  // match.
  lv->SetImages(smallImages_);
  lv->setEditTriggers(readOnly_ ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  lv->SetDragMode(dragMode_);
  lv->SetDragCursor(dragCursor_);
  lv->hide();

  // Becomes null if the list view is freed before the queued call runs; the call then does
  // nothing.
  QPointer<TGLVListView> guard(lv);
  // Inserts and deletes arrange the groups once the list view has finished
  // the change: a queued call, run in posting order.
  const auto itemsChanged = [this, guard]() {
    QMetaObject::invokeMethod(
        this, [this, guard]() {
          if (guard) ListViewItemsChanged(guard);
        },
        Qt::QueuedConnection);
  };
  QAbstractItemModel* model = lv->model();
  connect(model, &QAbstractItemModel::rowsInserted, this, itemsChanged);
  connect(model, &QAbstractItemModel::rowsRemoved, this, itemsChanged);
  connect(model, &QAbstractItemModel::modelReset, this, itemsChanged);
  // Direct, not queued: the last selected item is dropped before the reset deletes it.
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this, lv]() { ListViewResetting(lv); });
  connect(lv->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this, lv](const QItemSelection& selected, const QItemSelection& deselected) {
            ListViewSelectionChanged(lv, selected, deselected);
          });
  return lv;
}

void TGroupListView::FreeListView(TGLVListView* lv) {
  // A null list view is ignored.
  if (!lv) return;
  // The last selected item must never outlive its list view.
  if (lastSelected_ && lastSelected_->listWidget() == lv) {
    lastSelected_ = nullptr;
    pendingDeselection_ = false;
  }
  // Both connections to this control are cut before the delete.
  lv->model()->disconnect(this);
  lv->selectionModel()->disconnect(this);
  delete lv;
}

TGLVListView* TGroupListView::GroupItems(int n) const {
  // Out of range gives nullptr.
  if (n < 0 || n >= GroupCount()) return nullptr;
  return records_[static_cast<std::size_t>(n)].ListView;
}

int TGroupListView::GroupOfListView(const TGLVListView* lv) const {
  // Linear search; -1 for a list view not in any group.
  for (int i = 0; i < GroupCount(); ++i)
    if (records_[static_cast<std::size_t>(i)].ListView == lv) return i;
  return -1;
}

// ---- Properties copied to every list view.

void TGroupListView::SetSmallImages(const TIconImageList* images) {
  smallImages_ = images;
  for (TGroupedItem& r : records_) r.ListView->SetImages(images);
  // New images change the cell sizes, so the groups are laid out again.
  Arrange();
}

void TGroupListView::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  for (TGroupedItem& r : records_)
    r.ListView->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                         : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void TGroupListView::SetDragMode(TDragMode mode) {
  dragMode_ = mode;
  for (TGroupedItem& r : records_) r.ListView->SetDragMode(mode);
}

void TGroupListView::SetDragCursor(const QCursor& cursor) {
  dragCursor_ = cursor;
  for (TGroupedItem& r : records_) r.ListView->SetDragCursor(cursor);
}

void TGroupListView::SetUseAdvancedFocusControl(bool use) {
  useAdvancedFocusControl_ = use;
  // The dotted focus frame depends on this flag.
  RepaintHeaders();
}

// ---- Arranging.

void TGroupListView::Arrange() {
  // E.g. a font 16 high gives headers 33 high.
  const int headerHeight = HeaderTextHeight() + conHeaderExtra;
  const int listWidth = std::max(0, panel_->width() - conListViewWidthLoss);
  int y = 0;
  for (TGroupedItem& r : records_) {
    r.Top = y;
    r.HeaderHeight = headerHeight;
    TGLVListView* lv = r.ListView;
    const bool hasItems = lv->count() > 0;
    // A collapsed group keeps its last ExpandedHeight but takes only its header's height.
    if (r.Expanded) {
      // An empty group shows just its header, even when expanded.
      if (!hasItems) {
        r.ExpandedHeight = r.HeaderHeight;
      } else {
        // The grid cell of the widest item lines the items up in columns.
        lv->setGridSize(lv->ItemCellSize());
        const int viewHeight = lv->ViewRectHeight(listWidth);
        lv->resize(listWidth, viewHeight);
        r.ExpandedHeight = viewHeight + r.HeaderHeight;
      }
    }
    lv->move(conListViewLeft, r.Top + r.HeaderHeight);
    lv->setVisible(r.Expanded && hasItems);
    // E.g. headers 33, group 0 expanded 40 high over it, group 1 collapsed: tops 0, 73, 106.
    y += r.Expanded ? r.ExpandedHeight : r.HeaderHeight;
  }
  // A width change here makes the panel's resize handler call Arrange once more, with the width
  // then stable.
  panel_->resize(viewport()->width(), y);
  RepaintHeaders();
}

void TGroupListView::RepaintHeaders() {
  paintBox_->update();
}

bool TGroupListView::viewportEvent(QEvent* event) {
  // The panel spans the width left by the scroll bar.
  if (event->type() == QEvent::Resize && panel_ && panel_->width() != viewport()->width())
    panel_->resize(viewport()->width(), panel_->height());
  return QScrollArea::viewportEvent(event);
}

// ---- Expanding, collapsing and the keys.

void TGroupListView::SetGroupExpanded(int n, bool expanded) {
  // Out of range is ignored.
  if (n < 0 || n >= GroupCount()) return;
  TGroupedItem& r = records_[static_cast<std::size_t>(n)];
  r.Expanded = expanded;
  Arrange();
  TGLVListView* lv = r.ListView;
  if (expanded) {
    if (lv->count() > 0) {
      // With no selection, other groups are cleared and the first item becomes current, so the
      // expanded group has a selection.
      if (lv->selectedItems().isEmpty()) {
        UnselectAll(lv);
        lv->setCurrentRow(0);
      }
      // Scrolls until the list view's top is in view.
      ensureWidgetVisible(lv, 0, 0);
    }
  } else {
    // A collapsed group keeps no selection; the loss is reported through the deferred deselection.
    lv->clearSelection();
  }
  RepaintHeaders();
}

void TGroupListView::keyPressEvent(QKeyEvent* event) {
  const bool focusedExists = focusedGroup_ >= 0 && focusedGroup_ < GroupCount();
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      // Right expands and Left collapses the group with the focus frame.
      if (useAdvancedFocusControl_ && focusedExists) SetGroupExpanded(focusedGroup_, event->key() == Qt::Key_Right);
      // The arrows are taken even with the flag off, so they never scroll the area.
      event->accept();
      return;
    case Qt::Key_Up:
      if (useAdvancedFocusControl_ && focusedGroup_ > 0) {
        --focusedGroup_;
        RepaintHeaders();
      }
      event->accept();
      return;
    case Qt::Key_Down:
      // The focused group stays within 0 to GroupCount() - 1.
      if (useAdvancedFocusControl_ && focusedGroup_ < GroupCount() - 1) {
        ++focusedGroup_;
        RepaintHeaders();
      }
      event->accept();
      return;
    default:
      QScrollArea::keyPressEvent(event);
  }
}

void TGroupListView::wheelEvent(QWheelEvent* event) {
  // 120 is one wheel notch; integer division drops smaller deltas, so such a wheel event scrolls
  // nothing.
  const int notches = event->angleDelta().y() / 120;
  QScrollBar* bar = verticalScrollBar();
  // E.g. one notch away from the user (120) scrolls up by 8.
  bar->setValue(bar->value() - notches * bar->singleStep());
  event->accept();
}

void TGroupListView::focusInEvent(QFocusEvent* event) {
  QScrollArea::focusInEvent(event);
  RepaintHeaders();
}

void TGroupListView::focusOutEvent(QFocusEvent* event) {
  QScrollArea::focusOutEvent(event);
  RepaintHeaders();
}

// ---- One selection over all groups.

void TGroupListView::UnselectAll(const TGLVListView* except) {
  for (TGroupedItem& r : records_)
    if (r.ListView != except) r.ListView->clearSelection();
}

void TGroupListView::ListViewEntered(TGLVListView* lv) {
  // Focus in one list view clears the others, so at most one item is selected over all groups.
  UnselectAll(lv);
  if (useAdvancedFocusControl_) RepaintHeaders();
}

void TGroupListView::ListViewSelectionChanged(TGLVListView* lv, const QItemSelection& selected,
                                              const QItemSelection& deselected) {
  // As the list view reports it: the old item loses the selection, then the
  // new one gets it.
  for (const QModelIndex& index : deselected.indexes())
    if (QListWidgetItem* item = lv->item(index.row())) ItemDeselected(item);
  for (const QModelIndex& index : selected.indexes()) {
    QListWidgetItem* item = lv->item(index.row());
    if (!item) continue;
    // A new selection cancels a pending deselection, so its queued call does nothing.
    pendingDeselection_ = false;
    // Reselecting the reported item is not reported again.
    if (item == lastSelected_) continue;
    QListWidgetItem* old = lastSelected_;
    lastSelected_ = item;
    // E.g. a move from A to B: A's deselection is queued, then (A, B) is reported; the queued call
    // finds B last selected and returns.
    if (OnSelectionChanged) OnSelectionChanged(this, old, item);
  }
}

void TGroupListView::ItemDeselected(QListWidgetItem* item) {
  pendingDeselection_ = true;
  // Reported later, so that a move of the selection to another item is
  // reported once and never as an empty selection in between. The item is
  // only compared, never used, when the call arrives.
  QMetaObject::invokeMethod(
      this, [this, item]() { DeferredDeselection(item); }, Qt::QueuedConnection);
}

void TGroupListView::DeferredDeselection(QListWidgetItem* item) {
  // Only the item still reported as selected, with no selection since, counts: e.g. a click on
  // empty space deselects A and, once the queue runs, (A, nullptr) is reported.
  if (item != lastSelected_ || !pendingDeselection_) return;
  pendingDeselection_ = false;
  lastSelected_ = nullptr;
  if (OnSelectionChanged) OnSelectionChanged(this, item, nullptr);
}

void TGroupListView::ListViewRowsRemoving(TGLVListView* lv, int first, int last) {
  // A deleted item is never handed out: it stops being the last selected
  // item and its pending deselection is dropped.
  for (int row = first; row <= last; ++row) {
    // Only a non-null match counts.
    if (lv->item(row) == lastSelected_ && lastSelected_) {
      lastSelected_ = nullptr;
      pendingDeselection_ = false;
    }
  }
}

void TGroupListView::ListViewResetting(TGLVListView* lv) {
  // Only when the last selected item belongs to the list view being reset.
  if (lastSelected_ && lastSelected_->listWidget() == lv) {
    lastSelected_ = nullptr;
    pendingDeselection_ = false;
  }
}

void TGroupListView::ListViewItemsChanged(TGLVListView* lv) {
  // The list view shows its rows in collection order by itself; what
  // follows an insert or delete is the group's new height.
  if (GroupOfListView(lv) >= 0) Arrange();
}
