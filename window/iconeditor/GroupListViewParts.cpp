// The inner parts of the grouped list view: the panel, the header painter
// with its clicks, the groups' list views, and drag and drop over all of them.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include "GroupListView.h"
#include "ModIconArt.h"

namespace {

// Draws an item's picture from the control's image list by its index.
class TGLVItemDelegate : public QStyledItemDelegate {
 public:
  // The view is the delegate's parent, so the delegate goes with it.
  explicit TGLVItemDelegate(TGLVListView* view) : QStyledItemDelegate(view), view_(view) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Items without a picture index, without images or with a null pixmap keep the default
    // decoration.
    const TIconImageList* images = view_->Images();
    const QVariant picture = index.data(TGLVListView::conImageIndexRole);
    if (!images || !picture.isValid()) return;
    const QPixmap pixmap = images->Image(picture.toInt());
    if (pixmap.isNull()) return;
    option->icon = QIcon(pixmap);
    // The picture is drawn at the image list's own size.
    option->decorationSize = images->Size;
    option->features |= QStyleOptionViewItem::HasDecoration;
  }

 private:
  TGLVListView* view_;
};

// One channel of the fading rule: start + Trunc((end - start) * x / 255).
int FadeChannel(int start, int end, int x) {
  // E.g. start 0, end 255, x 128 gives 128; start 255, end 0, x 128 gives 255 - 128 = 127, as the
  // division truncates toward zero.
  return start + (end - start) * x / 255;
}

}  // namespace

// ---- The panel.

template <class Base>
void TGLVPart<Base>::dragEnterEvent(QDragEnterEvent* event) {
  // Each part turns its own drag point into panel coordinates, so the control's handlers see one
  // coordinate space.
  owner_->DragOverPart(event, ToPanel(event->position().toPoint()), TDragState::dsDragEnter);
}
template <class Base>
void TGLVPart<Base>::dragMoveEvent(QDragMoveEvent* event) {
  owner_->DragOverPart(event, ToPanel(event->position().toPoint()), TDragState::dsDragMove);
}
template <class Base>
void TGLVPart<Base>::dragLeaveEvent(QDragLeaveEvent*) {
  // A leave carries no point; the control reports the last one it saw.
  owner_->DragLeavePart();
}
template <class Base>
void TGLVPart<Base>::dropEvent(QDropEvent* event) {
  owner_->DropOnPart(event, ToPanel(event->position().toPoint()));
}
// The member templates are defined only here, so both bases in use are instantiated here.
template class TGLVPart<QWidget>;
template class TGLVPart<QListWidget>;

TGLVPanel::TGLVPanel(TGroupListView* owner) : TGLVPart<QWidget>(owner) {
  // The panel shows the Base colour behind and between the groups.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void TGLVPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The paint box covers the whole panel, so headers can be drawn anywhere and presses between
  // list views reach it.
  if (owner_->PaintBox()) owner_->PaintBox()->setGeometry(rect());
  // A new width lays the list views out again; a new height is the
  // arranging's own doing.
  if (event->size().width() != event->oldSize().width()) owner_->Arrange();
}

// ---- The header painter.

TGLVPaintBox::TGLVPaintBox(TGroupListView* owner) : TGLVPart<QWidget>(owner) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  QFont bold;
  bold.setBold(true);
  // HeaderTextHeight and the header layout measure this bold font.
  setFont(bold);
}

void TGLVPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  owner_->PaintHeaders(painter);
}

void TGLVPaintBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) owner_->HeaderMouseDown(event->pos().x(), event->pos().y());
}

void TGLVPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts as a click only inside the paint box.
  if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && owner_->OnClick) owner_->OnClick(owner_);
}

void TGLVPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The double click is also handled as a press, then reported.
  owner_->HeaderMouseDown(event->pos().x(), event->pos().y());
  if (owner_->OnDblClick) owner_->OnDblClick(owner_);
}

void TGroupListView::PaintHeaders(QPainter& painter) {
  const QPalette pal = palette();
  const QColor windowText = pal.color(QPalette::Text);
  const QColor window = pal.color(QPalette::Base);
  const QColor shadow = pal.color(QPalette::Dark);
  const QFontMetrics fm(paintBox_->font());
  const int h = fm.height();
  const int panelWidth = panel_->width();
  painter.setFont(paintBox_->font());
  for (int g = 0; g < GroupCount(); ++g) {
    const TGroupedItem& r = records_[static_cast<std::size_t>(g)];
    // The caption line's vertical centre; e.g. h 16 and Top 0 give 13, so the box covers y 9 to
    // 17.
    const int c = r.Top + 5 + h / 2;
    painter.setPen(windowText);
    painter.drawText(QPoint(18, r.Top + 5 + fm.ascent()), r.Caption);
    // The box is drawn only for groups with items, matching Arrange, which never shows an empty
    // list view.
    if (r.ListView->count() > 0) {
      // The box covers x 5..13 and y c-4..c+4; a minus, with a bar for a plus.
      painter.setPen(shadow);
      painter.setBrush(window);
      painter.drawRect(QRect(5, c - 4, 8, 8));
      painter.setBrush(Qt::NoBrush);
      painter.setPen(windowText);
      painter.drawLine(7, c, 11, c);
      if (!r.Expanded) painter.drawLine(9, c - 2, 9, c + 2);
    }
    // The rule under the caption fades from the text colour to the window's.
    for (int x = 0; x <= 255; ++x) {
      const QColor colour(FadeChannel(windowText.red(), window.red(), x),
                          FadeChannel(windowText.green(), window.green(), x),
                          FadeChannel(windowText.blue(), window.blue(), x));
      // 256 columns, x 0 to 255, two pixels high at Top + h + 10, inside the header of h + 17.
      painter.fillRect(QRect(x, r.Top + h + 10, 1, 2), colour);
    }
    if (useAdvancedFocusControl_ && hasFocus() && g == focusedGroup_) {
      QPen dotted(windowText, 1, Qt::DotLine);
      painter.setPen(dotted);
      // The frame runs from (17, Top + 4) to 5 pixels short of the panel's right edge, Top + h + 5
      // down.
      painter.drawRect(QRect(QPoint(17, r.Top + 4), QPoint(panelWidth - 5, r.Top + h + 5)));
    }
  }
}

void TGroupListView::HeaderMouseDown(int x, int y) {
  if (useAdvancedFocusControl_) setFocus(Qt::MouseFocusReason);
  int g = -1;
  for (int i = 0; i < GroupCount(); ++i) {
    const bool last = i == GroupCount() - 1;
    // Each group owns y from its top to the next group's top; the last owns everything below its
    // top. E.g. tops 0, 33, 106: y 50 is group 1.
    if (Group(i).Top <= y && (last || y < Group(i + 1).Top)) {
      g = i;
      break;
    }
  }
  // With no group found the press does nothing more.
  if (g < 0) return;
  if (useAdvancedFocusControl_) {
    focusedGroup_ = g;
    RepaintHeaders();
  }
  const TGroupedItem& r = Group(g);
  const int h = HeaderTextHeight();
  // The hit zone is a little larger than the drawn box: with h 16, x 3 to 15 and y 7 to 18 around
  // the box at y 9 to 17.
  if (x >= 3 && x < 16 && y >= r.Top + h / 2 - 1 && y < r.Top + h / 2 + 12) {
    SetGroupExpanded(g, !r.Expanded);
    return;
  }
  // A press on the caption band only expands, never collapses, and moves focus into the list view
  // when it is shown, i.e. when it has items.
  if (x >= 17 && x < panel_->width() - 4 && y >= r.Top + 4 && y < r.Top + h + 6) {
    SetGroupExpanded(g, true);
    if (r.ListView->isVisible()) r.ListView->setFocus(Qt::MouseFocusReason);
    RepaintHeaders();
    return;
  }
  // A press elsewhere on the paint box, e.g. below a header, clears every selection.
  if (useAdvancedFocusControl_) UnselectAll();
}

// ---- The list view of a group.

TGLVListView::TGLVListView(TGroupListView* owner) : TGLVPart<QListWidget>(owner) {
  setViewMode(QListView::ListMode);
  setFlow(QListView::LeftToRight);
  // Items run left to right and wrap at the view's width into rows.
  setWrapping(true);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  // Each item keeps its own width inside the grid's cells: uniform sizes
  // would give every item the first one's width and cut the wider names.
  setUniformItemSizes(false);
  setSpacing(0);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Arrange sets the height to hold every row; the outer area does the scrolling.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new TGLVItemDelegate(this));
  setDragDropMode(QAbstractItemView::DragDrop);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // Drops are taken from the start; drags start only once SetDragMode chooses automatic.
  setDragEnabled(false);
}

void TGLVListView::SetImages(const TIconImageList* images) {
  images_ = images;
  if (images) setIconSize(images->Size);
  viewport()->update();
}

void TGLVListView::SetDragMode(TDragMode mode) {
  setDragEnabled(mode == TDragMode::dmAutomatic);
}

QSize TGLVListView::ItemCellSize() const {
  // As wide as the widest item with a gap of 8, as high as the highest.
  QSize cell;
  // E.g. widest 60 by 20 gives a cell 68 by 20; Arrange calls this only with items.
  for (int i = 0; i < count(); ++i) cell = cell.expandedTo(sizeHintForIndex(model()->index(i, 0)));
  return QSize(cell.width() + 8, cell.height());
}

int TGLVListView::ViewRectHeight(int width) const {
  if (count() == 0) return 0;
  const QSize cell = gridSize().isValid() ? gridSize() : ItemCellSize();
  // E.g. width 175, cell 68 by 20, 7 items: 2 per row, 4 rows, height 80.
  const int perRow = std::max(1, width / std::max(1, cell.width()));
  const int rows = (count() + perRow - 1) / perRow;
  return rows * cell.height();
}

QPoint TGLVListView::ToPanel(QPoint local) const {
  // The panel is the list view's parent, so the viewport point maps straight up to it.
  return viewport()->mapTo(owner_->Panel(), local);
}

void TGLVListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  // Before the view and its selection react to the removal.
  owner_->ListViewRowsRemoving(this, start, end);
  // A removed item takes its selection with it: no other item is selected
  // in its place.
  const int current = currentIndex().row();
  // Clearing the current index keeps the view from moving the current item and its selection to a
  // neighbour.
  if (current >= start && current <= end) selectionModel()->clearCurrentIndex();
  QListWidget::rowsAboutToBeRemoved(parent, start, end);
}

void TGLVListView::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  // Clears the other groups' selections.
  owner_->ListViewEntered(this);
}

void TGLVListView::mouseReleaseEvent(QMouseEvent* event) {
  // The base runs first, so a click's selection change lands before OnClick.
  QListWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && owner_->OnClick) owner_->OnClick(owner_);
}

void TGLVListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && owner_->OnDblClick) owner_->OnDblClick(owner_);
}

void TGLVListView::startDrag(Qt::DropActions supportedActions) {
  const QList<QListWidgetItem*> items = selectedItems();
  // With nothing selected, or no mime data, no drag starts.
  if (items.isEmpty()) return;
  QMimeData* data = mimeData(items);
  if (!data) return;
  owner_->ListViewStartDrag(this, data, supportedActions);
}

// ---- Drag and drop: seen from outside, drags start from and drop onto the
// whole control.

QObject* TGroupListView::DragSourceSeenFromOutside(QObject* source) const {
  auto* widget = qobject_cast<QWidget*>(source);
  // Any part, or a drag this control started, is reported as the control itself; other sources,
  // and null, pass through.
  if (source == this || (widget && isAncestorOf(widget))) return const_cast<TGroupListView*>(this);
  return source;
}

void TGroupListView::DragOverPart(QDragMoveEvent* event, QPoint panelPos, TDragState state) {
  // Kept for the leave notification, which carries no point.
  lastDragPos_ = panelPos;
  // A handler must set accept; without one every drag is refused.
  bool accept = false;
  if (OnDragOver) OnDragOver(this, DragSourceSeenFromOutside(event->source()), panelPos.x(), panelPos.y(), state, accept);
  if (accept)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TGroupListView::DragLeavePart() {
  bool accept = false;
  if (OnDragOver) OnDragOver(this, nullptr, lastDragPos_.x(), lastDragPos_.y(), TDragState::dsDragLeave, accept);
}

void TGroupListView::DropOnPart(QDropEvent* event, QPoint panelPos) {
  if (OnDragDrop) OnDragDrop(this, DragSourceSeenFromOutside(event->source()), panelPos.x(), panelPos.y());
  // The drop is accepted whether or not a handler is set.
  event->acceptProposedAction();
}

void TGroupListView::ListViewStartDrag(TGLVListView* lv, QMimeData* data, Qt::DropActions actions) {
  // Reported before the drag runs.
  if (OnStartDrag) OnStartDrag(this);
  // The drag belongs to the control, so targets see the control as source.
  QPointer<QDrag> drag = new QDrag(this);
  drag->setMimeData(data);
  // A cursor without a pixmap leaves the platform's drag cursor.
  const QPixmap cursor = lv->DragCursor().pixmap();
  if (!cursor.isNull()) drag->setDragCursor(cursor, Qt::MoveAction);
  // Blocks until the drop or the cancel; Move is the default action.
  const Qt::DropAction done = drag->exec(actions, Qt::MoveAction);
  // The pointer turns null if the drag was deleted during exec; a cancelled or refused drag gives
  // no target.
  QObject* target = (done != Qt::IgnoreAction && drag) ? drag->target() : nullptr;
  if (OnEndDrag) OnEndDrag(this, DragSourceSeenFromOutside(target));
}

void TGroupListView::dragEnterEvent(QDragEnterEvent* event) {
  // The control's own drag events come in viewport coordinates; mapping to the panel adds the
  // scroll offset, e.g. viewport y 10 scrolled by 50 is panel y 60.
  DragOverPart(event, panel_->mapFrom(viewport(), event->position().toPoint()), TDragState::dsDragEnter);
}
void TGroupListView::dragMoveEvent(QDragMoveEvent* event) {
  DragOverPart(event, panel_->mapFrom(viewport(), event->position().toPoint()), TDragState::dsDragMove);
}
void TGroupListView::dragLeaveEvent(QDragLeaveEvent*) { DragLeavePart(); }
void TGroupListView::dropEvent(QDropEvent* event) {
  DropOnPart(event, panel_->mapFrom(viewport(), event->position().toPoint()));
}
