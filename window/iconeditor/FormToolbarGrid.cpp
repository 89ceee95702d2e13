// The icon list editor's grid: its model over the edited set, its drawing,
// the description editor, and the mouse over it.
#include "FormToolbarGrid.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

#include "FormToolbar.h"
#include "ModGlobal.h"
#include "ModMessages.h"
#include "ModProg.h"
#include "ModShortenPath.h"

namespace {

// Where things stand in a cell.
constexpr int conPictureOffset = 2;
constexpr int conTextOffset = 5;
constexpr int conTickLeft = 20;
constexpr int conTickTop = 5;
constexpr int conPathRoom = 4;
// The background of cells that are neither editable nor between the description and custom
// columns, such as the flash and path columns.
const QColor conGreyCell(224, 224, 224);

// Uses the same numbers as the form's FlashMask; any value other than 0 or 2 reads as medium.
QString FlashText(int mask) {
  switch (mask) {
    case 0:
      return QStringLiteral("Light");
    case 2:
      return QStringLiteral("Dark");
    default:
      return QStringLiteral("Medium");
  }
}

}  // namespace

// Only the first character is tested, against U to Z inclusive. For example, "VA" is custom, "TA"
// is not, and an empty code never is.
bool IsCustomIconCode(const QString& code) {
  return !code.isEmpty() && code[0] >= QLatin1Char('U') && code[0] <= QLatin1Char('Z');
}

// With no Prog, nothing is shown and mrCancel is returned, so callers see a cancel.
int ToolbarMessage(int code, const char* routine, const QString& info1) {
  return Prog ? Prog->Error(code, QString::fromLatin1(routine), info1) : mrCancel;
}

// Every occurrence is removed, not just the first. For example, "a\r\nb" becomes "ab". The divider
// is removed only when it is non-empty.
QString CleanDescription(const QString& text) {
  QString out = text;
  if (!FieldDivider.isEmpty()) out.remove(FieldDivider);
  out.remove(QLatin1Char('\r'));
  out.remove(QLatin1Char('\n'));
  return out;
}

// ---- The model.

int TToolbarGridModel::rowCount(const QModelIndex& parent) const {
  // A flat table: valid parents have no children, and there is one row per icon of the edited set.
  return parent.isValid() ? 0 : form_.IconCount();
}

int TToolbarGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : TfrmToolbar::conColCount;
}

// The picture and tick columns give no data, because the delegate draws them from the icon itself.
// The path columns answer the tooltip role too, which shows the full path over the shortened text.
// The flash and path columns are empty for built-in icons.
QVariant TToolbarGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
    return QVariant();
  const TKVIcon icon = form_.EditedSet().GetIcon(index.row());
  const bool custom = IsCustomIconCode(icon.Code);
  switch (index.column()) {
    case TfrmToolbar::conColDescription:
      return role == Qt::ToolTipRole ? QVariant() : QVariant(icon.Description);
    case TfrmToolbar::conColFlash:
      return custom && role != Qt::ToolTipRole ? QVariant(FlashText(icon.Mask)) : QVariant();
    case TfrmToolbar::conColToolbarPath:
      return custom ? QVariant(icon.ToolbarBitmapFile) : QVariant();
    case TfrmToolbar::conColGridPath:
      return custom ? QVariant(icon.GridBitmapFile) : QVariant();
    default:
      return QVariant();
  }
}

// Only edits of the description column are taken. The 0-based model row becomes the form's 1-based
// row, and true is returned whatever the form does with the text.
bool TToolbarGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() != TfrmToolbar::conColDescription) return false;
  form_.GridDescriptionTyped(index.row() + 1, value.toString());
  emit dataChanged(index, index);
  return true;
}

QVariant TToolbarGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  // The order must follow EnumColumn; the picture column has no heading.
  static const char* const headings[TfrmToolbar::conColCount] = {
      "", "Description", "Column", "In use", "Tracked", "Custom", "Flash", "Path for toolbar bitmap",
      "Path for grid bitmap"};
  return section >= 0 && section < TfrmToolbar::conColCount ? QString::fromLatin1(headings[section]) : QString();
}

Qt::ItemFlags TToolbarGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The form has the last word on whether a description cell may be edited.
  if (index.column() == TfrmToolbar::conColDescription && form_.CellIsEditable(index.column(), index.row() + 1))
    f |= Qt::ItemIsEditable;
  return f;
}

// An empty reset pair makes the view ask again for every row and cell. The form needs this after
// the row count changes.
void TToolbarGridModel::Reset() {
  beginResetModel();
  endResetModel();
}

// ---- Drawing.

void TToolbarGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // Rows are 1-based here, as in the form. The choice goes in this order: the current or
  // drag-start row is highlighted first. Then the picture column takes the button colour. Then
  // editable cells and the description to custom columns are white, and everything else is grey.
  // For example, the flash cell of a row that is not current and not editable is grey.
  const int row = index.row() + 1;
  const int col = index.column();
  const QRect r = option.rect;
  const QPalette& pal = option.palette;
  const bool highlighted = row == form_.CurrentRow() || row == form_.DragStartRow();
  QColor background;
  QColor text = pal.color(QPalette::WindowText);
  if (highlighted) {
    background = pal.color(QPalette::Highlight);
    text = pal.color(QPalette::HighlightedText);
  } else if (col == TfrmToolbar::conColPicture) {
    background = pal.color(QPalette::Button);
  } else if (form_.CellIsEditable(col, row) ||
             (col >= TfrmToolbar::conColDescription && col <= TfrmToolbar::conColCustom)) {
    background = Qt::white;
  } else {
    background = conGreyCell;
  }
  painter->save();
  painter->fillRect(r, background);
  painter->setPen(text);
  const TKVIcon icon = form_.EditedSet().GetIcon(index.row());
  const QRect textRect = r.adjusted(conTextOffset, conTextOffset, 0, 0);
  // The tick is drawn 20 pixels right and 5 pixels down in the cell, and is greyed when the form
  // says the cell cannot be edited.
  const auto tick = [&](bool ticked) {
    painter->drawPixmap(r.topLeft() + QPoint(conTickLeft, conTickTop),
                        form_.TickPicture(ticked, form_.CellIsEditable(col, row)));
  };
  switch (col) {
    case TfrmToolbar::conColPicture:
      // The picture list may be shorter than the set; a missing picture leaves the cell blank.
      if (index.row() < form_.Pictures().size())
        painter->drawPixmap(r.topLeft() + QPoint(conPictureOffset, conPictureOffset), form_.Pictures()[index.row()]);
      break;
    case TfrmToolbar::conColColumn:
      tick(icon.ColumnIcon);
      break;
    case TfrmToolbar::conColInUse:
      tick(icon.InUse);
      break;
    case TfrmToolbar::conColTracked:
      tick(icon.Tracked);
      break;
    case TfrmToolbar::conColCustom:
      // The custom tick follows whether a toolbar bitmap path is set, not the icon's code.
      tick(!icon.ToolbarBitmapFile.isEmpty());
      break;
    case TfrmToolbar::conColToolbarPath:
    case TfrmToolbar::conColGridPath: {
      const QFontMetrics fm(option.font);
      const QString path = index.data().toString();
      // The path is shortened to the cell width less 4 pixels with the cell's own font.
      const QString shown = ShortenPath(path, r.width() - conPathRoom,
                                        [&fm](const QString& t) { return fm.horizontalAdvance(t); });
      painter->setFont(option.font);
      painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
      break;
    }
    default:
      painter->setFont(option.font);
      painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
      break;
  }
  painter->restore();
}

// The cleaning hangs on textEdited, which setText does not emit, so rewriting the text does not
// call the lambda again. The cursor moves back by the removed count, never below 0.
QWidget* TToolbarGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  // The divider and line breaks cannot be stored: they go as they are typed
  // or pasted.
  QObject::connect(editor, &QLineEdit::textEdited, editor, [editor](const QString& text) {
    const QString clean = CleanDescription(text);
    if (clean == text) return;
    const int at = editor->cursorPosition() - static_cast<int>(text.size() - clean.size());
    editor->setText(clean);
    editor->setCursorPosition(std::max(0, at));
  });
  return editor;
}

// ---- The mouse over the grid.

namespace {

class TGridWatcher : public QObject {
 public:
  // The grid is the watcher's parent, so the watcher is destroyed with the grid.
  TGridWatcher(QTableView* grid, TfrmToolbar& form) : QObject(grid), grid_(grid), form_(form) {}

 protected:
  // Presses and plain releases return false so the view still handles them. Held moves, releases
  // that end a drag, and all drag and drop events are swallowed.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        const int row = RowAt(e->position().toPoint());
        // Recorded before the form handles the press, since that handling may change the current
        // row. The release can then tell a click on a row that was already current.
        rowWasCurrent_ = row > 0 && row == form_.CurrentRow();
        form_.GridMousePressed(row);
        return false;
      }
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!(e->buttons() & Qt::LeftButton)) return false;
        const QPoint p = e->position().toPoint();
        // Leaving the viewport with the button held goes to GridMouseLeft instead of a row.
        if (!grid_->viewport()->rect().contains(p))
          form_.GridMouseLeft();
        else
          form_.GridMouseMovedTo(RowAt(p, true));
        // The rows are dragged, never selected by sweeping.
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        const QPoint p = e->position().toPoint();
        // A release that ends a drag goes to the form with its row and is not also treated as a
        // click.
        if (form_.Dragging()) {
          form_.GridMouseReleased(RowAt(p, true));
          return true;
        }
        // -1 tells the form the release ended no drag, before the click is passed on.
        form_.GridMouseReleased(-1);
        const QModelIndex index = grid_->indexAt(p);
        if (index.isValid()) form_.GridRowClicked(index.row() + 1, index.column(), rowWasCurrent_);
        return false;
      }
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // Only data the form can take is accepted, and always as a move.
        if (form_.GridCanTake(e->mimeData())) {
          e->setDropAction(Qt::MoveAction);
          e->accept();
        } else {
          e->ignore();
        }
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!form_.GridCanTake(e->mimeData())) {
          e->ignore();
          return true;
        }
        e->setDropAction(Qt::MoveAction);
        e->accept();
        // A drop below the last row counts as the row after it, so it lands at the end.
        form_.GridDrop(e->mimeData(), RowAt(e->position().toPoint(), true));
        return true;
      }
      default:
        return false;
    }
  }

 private:
  // The 1-based row at a point of the viewport; below the last row the row
  // after it when pastEnd, else 0.
  int RowAt(QPoint p, bool pastEnd = false) const {
    // For example, with 5 icons, a point below the last row gives 6 when pastEnd is set and 0
    // otherwise. A negative y always gives 0.
    const int row = grid_->rowAt(p.y());
    if (row >= 0) return row + 1;
    return pastEnd && p.y() >= 0 ? form_.IconCount() + 1 : 0;
  }

  QTableView* grid_;
  TfrmToolbar& form_;
  bool rowWasCurrent_ = false;
};

}  // namespace

void WatchToolbarGrid(QTableView* grid, TfrmToolbar& form) {
  // The view's own drag and drop is off; the drops are taken here.
  grid->setDragDropMode(QAbstractItemView::NoDragDrop);
  grid->setAcceptDrops(true);
  grid->viewport()->setAcceptDrops(true);
  grid->viewport()->installEventFilter(new TGridWatcher(grid, form));
}
