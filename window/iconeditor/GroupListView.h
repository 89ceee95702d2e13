#pragma once
// A vertical, scrollable stack of named groups. Each group has a header (a
// bold caption, an expand box and a fading rule) and below it a small-icon
// list view of its own items, shown while the group is expanded. All groups
// behave as one list: at most one item is selected over all of them, a move
// of the selection is reported once with the old and the new item, and drags,
// drops, clicks and double-clicks on any inner part are reported by the
// control itself.
#include <QCursor>
#include <QListWidget>
#include <QScrollArea>
#include <QStringList>
#include <functional>
#include <vector>

class TGroupListView;
class TIconImageList;
class QMimeData;

// Whether a drag starts by itself when an item is dragged (automatic) or
// only when the program starts it (manual).
enum class TDragMode { dmManual, dmAutomatic };

// Where a drag is over a target: entering, leaving or moving over it.
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// An inner part that passes the drags over it and the drops on it to its
// control, in panel coordinates: seen from outside, the whole control is one
// drop target.
template <class Base>
class TGLVPart : public Base {
 public:
  explicit TGLVPart(TGroupListView* owner) : Base(nullptr), owner_(owner) { this->setAcceptDrops(true); }
  TGroupListView* Owner() const { return owner_; }

 protected:
  // A point of the part's drag events in panel coordinates.
  virtual QPoint ToPanel(QPoint local) const = 0;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  TGroupListView* owner_;
};

// The inner panel: top-aligned inside the control, it holds the header
// painter and the groups' list views.
class TGLVPanel : public TGLVPart<QWidget> {
 public:
  explicit TGLVPanel(TGroupListView* owner);

 protected:
  QPoint ToPanel(QPoint local) const override { return local; }
  void resizeEvent(QResizeEvent* event) override;
};

// Fills the panel and draws the group headers; takes the header clicks.
class TGLVPaintBox : public TGLVPart<QWidget> {
 public:
  explicit TGLVPaintBox(TGroupListView* owner);

 protected:
  QPoint ToPanel(QPoint local) const override { return mapToParent(local); }
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The list view of one group. Items carry the index of their picture in the
// control's SmallImages under conImageIndexRole.
class TGLVListView : public TGLVPart<QListWidget> {
 public:
  static constexpr int conImageIndexRole = Qt::UserRole + 0x100;

  explicit TGLVListView(TGroupListView* owner);

  // The height of the rectangle that bounds all items laid out in rows of
  // the given width (0 without items).
  int ViewRectHeight(int width) const;
  // The size of the cell each item takes.
  QSize ItemCellSize() const;
  void SetImages(const TIconImageList* images);
  const TIconImageList* Images() const { return images_; }
  void SetDragMode(TDragMode mode);
  void SetDragCursor(const QCursor& cursor) { dragCursor_ = cursor; }
  QCursor DragCursor() const { return dragCursor_; }

 protected:
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  // The drag events come in the coordinates of the list view's viewport.
  QPoint ToPanel(QPoint local) const override;

 private:
  const TIconImageList* images_ = nullptr;
  QCursor dragCursor_{Qt::DragMoveCursor};
};

// One group, in group order.
struct TGroupedItem {
  QString Caption;
  int Top = 0;
  int HeaderHeight = 0;
  int ExpandedHeight = 0;
  bool Expanded = false;
  TGLVListView* ListView = nullptr;
};

class TGroupListView : public QScrollArea {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TGroupListView* sender)>;
  using TSelectionChangedEvent =
      std::function<void(TGroupListView* sender, QListWidgetItem* oldItem, QListWidgetItem* newItem)>;
  using TStartDragEvent = std::function<void(TGroupListView* sender)>;
  // target: the object the drag ended on (none when it was cancelled).
  using TEndDragEvent = std::function<void(TGroupListView* sender, QObject* target)>;
  // source: the drag's source (the control itself for drags from its parts);
  // x, y in panel coordinates. Set accept to take the drop.
  using TDragOverEvent =
      std::function<void(TGroupListView* sender, QObject* source, int x, int y, TDragState state, bool& accept)>;
  using TDragDropEvent = std::function<void(TGroupListView* sender, QObject* source, int x, int y)>;

  explicit TGroupListView(QWidget* parent = nullptr);
  ~TGroupListView() override;

  // The group captions; setting them rebuilds the groups.
  const QStringList& Groups() const { return groups_; }
  void SetGroups(const QStringList& groups);

  const TIconImageList* SmallImages() const { return smallImages_; }
  void SetSmallImages(const TIconImageList* images);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode mode);
  QCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(const QCursor& cursor);
  bool UseAdvancedFocusControl() const { return useAdvancedFocusControl_; }
  void SetUseAdvancedFocusControl(bool use);

  // The items of group n (its list view); nullptr for no such group.
  TGLVListView* GroupItems(int n) const;
  void SetGroupExpanded(int n, bool expanded);

  int GroupCount() const { return static_cast<int>(records_.size()); }
  const TGroupedItem& Group(int n) const { return records_.at(static_cast<std::size_t>(n)); }
  int FocusedGroup() const { return focusedGroup_; }
  QListWidgetItem* LastSelectedItem() const { return lastSelected_; }
  TGLVPanel* Panel() const { return panel_; }
  TGLVPaintBox* PaintBox() const { return paintBox_; }
  // Height of "X" in the bold header font.
  int HeaderTextHeight() const;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TSelectionChangedEvent OnSelectionChanged;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  template <class>
  friend class TGLVPart;
  friend class TGLVPanel;
  friend class TGLVPaintBox;
  friend class TGLVListView;

  void Rebuild();
  TGLVListView* NewListView();
  void FreeListView(TGLVListView* lv);
  void Arrange();
  void PaintHeaders(QPainter& painter);
  void HeaderMouseDown(int x, int y);
  void UnselectAll(const TGLVListView* except = nullptr);
  void RepaintHeaders();
  int GroupOfListView(const TGLVListView* lv) const;

  // List view notifications.
  void ListViewEntered(TGLVListView* lv);
  void ListViewSelectionChanged(TGLVListView* lv, const QItemSelection& selected,
                                const QItemSelection& deselected);
  void ListViewRowsRemoving(TGLVListView* lv, int first, int last);
  void ListViewResetting(TGLVListView* lv);
  void ListViewItemsChanged(TGLVListView* lv);
  void ItemDeselected(QListWidgetItem* item);
  void DeferredDeselection(QListWidgetItem* item);

  // Drags over and drops on any part, in panel coordinates.
  QObject* DragSourceSeenFromOutside(QObject* source) const;
  void DragOverPart(QDragMoveEvent* event, QPoint panelPos, TDragState state);
  void DragLeavePart();
  void DropOnPart(QDropEvent* event, QPoint panelPos);
  void ListViewStartDrag(TGLVListView* lv, QMimeData* data, Qt::DropActions actions);

  QStringList groups_;
  std::vector<TGroupedItem> records_;
  TGLVPanel* panel_ = nullptr;
  TGLVPaintBox* paintBox_ = nullptr;
  int focusedGroup_ = 0;
  QListWidgetItem* lastSelected_ = nullptr;
  bool pendingDeselection_ = false;
  const TIconImageList* smallImages_ = nullptr;
  bool readOnly_ = true;
  TDragMode dragMode_ = TDragMode::dmManual;
  QCursor dragCursor_{Qt::DragMoveCursor};
  bool useAdvancedFocusControl_ = true;
  QPoint lastDragPos_;
};
