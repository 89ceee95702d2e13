// Main window: moving around the planner grid (the navigation commands,
// the snapping of scrolling to whole weeks and resources, the selection
// keys) and the window's own key handling with its two keyboard schemes.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include "FormCorvalen.h"
#include "GridSnapping.h"
#include "ModGlobal.h"
#include "ModMessages.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "WindowCommand.h"
#include "WindowHelpers.h"

namespace {

// Sees every key pressed in the main window before its controls do, and
// hands it to the window's key handler; keys aimed at other windows (a
// dialog, the search window) pass untouched.
class TKeyPreview : public QObject {
 public:
  // The window is the filter's parent, so the filter is destroyed with it.
  explicit TKeyPreview(TfrmCorvalen* window) : QObject(window), window_(window) {}

 protected:
  // Installed on the application, this filter sees every event of every object. Only key presses
  // on a widget of this window pass the checks, and only while the window is enabled. Returning
  // true swallows the key so that no widget receives it. Returning false lets it go on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_ || !window_->isEnabled()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (OwnsKey(widget, key->key())) return false;
    // A key whose command stopped on the way was the window's: it goes to
    // no other widget, so the command does not run again.
    bool used = true;
    // FormKeyDown's answer decides where the key goes. For example, a plain arrow in the new
    // scheme returns false and reaches the focused grid.
    window_->RunCommand([&] { used = window_->FormKeyDown(key->key(), key->modifiers()); });
    return used;
  }

 private:
  // The arrow and Delete keys belong to a control that edits or chooses
  // by them (the view combo, a text box, a number box) while it has the
  // focus; the grids' keys still reach the window.
  static bool OwnsKey(QWidget* widget, int key) {
    // Only the four arrows and Delete can belong to a control. Every other key, the function keys
    // included, always goes to the window first.
    switch (key) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Delete:
        break;
      default:
        return false;
    }
    // The walk climbs from the focused widget through its parents, so a child of a combo, text box
    // or number box also counts, such as the line edit inside an editable combo.
    for (QWidget* w = widget; w; w = w->parentWidget())
      if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        return true;
    return false;
  }

  TfrmCorvalen* window_;
};

// The navigation actions by kind, and the selection actions by kind.
constexpr const char* conMoveActions[14] = {
    "actMoveToHome",   "actMoveToCurrentDate", "actMoveToStartDate", "actMoveMonthBackwards", "actMoveLeftWeek",
    "actMoveMonthForwards", "actMoveRightWeek", "actMoveToLastDate", "actMoveUpLine", "actMoveUpScreen",
    "actMoveToTop",    "actMoveDownLine",      "actMoveDownScreen",  "actMoveToBottom"};
// An index here is the kind MoveSelection switches on and the index of the key in conSelectKeys.
// For example, index 4, actSelectRemoveLine, gets Shift+Up and pulls the bottom edge up one row.
constexpr const char* conSelectActions[8] = {"actSelectUpLine",     "actSelectDownLine",  "actSelectLeftCol",
                                             "actSelectRightCol",   "actSelectRemoveLine", "actSelectAddLine",
                                             "actSelectRemoveCol",  "actSelectAddCol"};
constexpr const char* conSelectKeys[8] = {"Up",       "Down",       "Left",       "Right",
                                          "Shift+Up", "Shift+Down", "Shift+Left", "Shift+Right"};

// Cells from a pixel offset: a position part way into a cell counts as that
// cell, or as the next one when moving forward past the last accepted cell.
int CellAt(int offset, int section, int previous) {
  // A zero or negative section would divide by zero.
  if (section <= 0) return 0;
  int cell = offset / section;
  // A partial cell rounds in the direction of travel. With section 20 and offset 45, cell is 2
  // with 5 left over. If previous is 2, moving forward, it becomes 3. If previous is 3, moving
  // back, it stays 2. If previous is -1, nothing has been accepted yet, and it stays 2.
  if (offset % section != 0 && previous >= 0 && cell >= previous) ++cell;
  return cell;
}

}  // namespace

// Each lambda captures kind by value, so each action keeps its own number.
void TfrmCorvalen::CreateNavigation() {
  // The position of a name in conMoveActions is the kind MoveGrid switches on; for example, 3
  // moves back four weeks. An action that Action cannot find is skipped.
  for (int kind = 0; kind < 14; ++kind)
    if (QAction* a = Action(conMoveActions[kind]))
      connect(a, &QAction::triggered, this, [this, kind] { RunCommand([&] { MoveGrid(kind); }); });
  for (int kind = 0; kind < 8; ++kind)
    if (QAction* a = Action(conSelectActions[kind]))
      connect(a, &QAction::triggered, this, [this, kind] { RunCommand([&] { MoveSelection(kind); }); });
  // The snapping runs after the names and headings have followed the scroll.
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { GridTopLeftChanged(); });
  // Both scroll bars lead to the same handler. The snap's own setValue calls find snapping_ set
  // and return at once.
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GridTopLeftChanged(); });
  keyPreview_ = new TKeyPreview(this);
  // Installing the filter on the application catches keys whatever widget holds the focus. The
  // filter itself discards keys for other windows.
  qApp->installEventFilter(keyPreview_);
}

void TfrmCorvalen::SetUpKeyboardShortcuts() {
  // The scrolling keys come with the action table; the selection keys are
  // given in the new scheme and kept when the user goes back to the classic.
  if (!Prog || !Prog->UseNewKeyboardShortcuts) return;
  // PortableText reads the English key names, so "Shift+Up" is parsed the same way in any locale.
  for (int kind = 0; kind < 8; ++kind)
    if (QAction* a = Action(conSelectActions[kind]))
      a->setShortcut(QKeySequence(QString::fromLatin1(conSelectKeys[kind]), QKeySequence::PortableText));
}

// ---- Scroll position in cells ----------------------------------------------

int TfrmCorvalen::GridLeftCol() const {
  // Every column is taken to have the default section size, so the cell is the pixel value divided
  // by it. For example, value 130 with section 20 gives column 6.
  const int section = grid_->horizontalHeader()->defaultSectionSize();
  const int count = gridModel_->columnCount();
  // An empty model, or a zero section, gives 0, and the clamp keeps the result within 0..count-1.
  if (count == 0 || section <= 0) return 0;
  return std::clamp(grid_->horizontalScrollBar()->value() / section, 0, count - 1);
}

int TfrmCorvalen::GridTopRow() const {
  const int section = grid_->verticalHeader()->defaultSectionSize();
  const int count = gridModel_->rowCount();
  if (count == 0 || section <= 0) return 0;
  return std::clamp(grid_->verticalScrollBar()->value() / section, 0, count - 1);
}

void TfrmCorvalen::SetGridLeftCol(int column) {
  // With column 7 and section 20, the pixel value is 140. A negative column counts as 0.
  const int value = std::max(column, 0) * grid_->horizontalHeader()->defaultSectionSize();
  // A grid laid out afresh learns its scroll range first.
  if (value > grid_->horizontalScrollBar()->maximum()) grid_->doItemsLayout();
  grid_->horizontalScrollBar()->setValue(value);
}

// This works the same way as SetGridLeftCol, for rows.
void TfrmCorvalen::SetGridTopRow(int row) {
  const int value = std::max(row, 0) * grid_->verticalHeader()->defaultSectionSize();
  if (value > grid_->verticalScrollBar()->maximum()) grid_->doItemsLayout();
  grid_->verticalScrollBar()->setValue(value);
}

int TfrmCorvalen::GridVisibleColCount() const {
  const int section = grid_->horizontalHeader()->defaultSectionSize();
  // Only whole cells count. A width of 430 with section 20 gives 21 columns, capped at the model's
  // column count.
  return section > 0 ? std::min(grid_->viewport()->width() / section, gridModel_->columnCount()) : 0;
}

int TfrmCorvalen::GridVisibleRowCount() const {
  const int section = grid_->verticalHeader()->defaultSectionSize();
  return section > 0 ? std::min(grid_->viewport()->height() / section, gridModel_->rowCount()) : 0;
}

// The planner learns the whole visible columns and rows. Nothing is sent while there is no
// planner.
void TfrmCorvalen::UpdateGridVisibleSize() {
  if (planner_) planner_->SetGridVisibleSize(GridVisibleColCount(), GridVisibleRowCount());
}

QRect TfrmCorvalen::GridSelection() const {
  QRect cells;
  // In the QRect, x is the column and y is the row. Several ranges merge into one bounding
  // rectangle, which also covers any cells between them.
  for (const QItemSelectionRange& range : grid_->selectionModel()->selection())
    cells |= QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
  // With nothing selected, the current cell becomes a 1×1 rectangle. With no current cell either,
  // the result stays an empty QRect.
  if (cells.isEmpty()) {
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid()) cells = QRect(current.column(), current.row(), 1, 1);
  }
  return cells;
}

void TfrmCorvalen::SetGridSelection(const QRect& cells) {
  const int rows = gridModel_->rowCount(), columns = gridModel_->columnCount();
  if (rows == 0 || columns == 0) return;
  // The rectangle is clipped to the grid. For example, columns -2..3 become 0..3. A rectangle
  // wholly outside the grid changes nothing.
  const QRect area = cells.intersected(QRect(0, 0, columns, rows));
  if (area.isEmpty()) return;
  const QModelIndex topLeft = gridModel_->index(area.top(), area.left());
  QItemSelectionModel* model = grid_->selectionModel();
  // NoUpdate moves the current index without touching the selection. ClearAndSelect then replaces
  // the whole selection with the area.
  model->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
  model->select(QItemSelection(topLeft, gridModel_->index(area.bottom(), area.right())),
                QItemSelectionModel::ClearAndSelect);
}

// ---- Navigation ------------------------------------------------------------

void TfrmCorvalen::MoveGrid(int kind) {
  if (!planner_) return;
  const int left = GridLeftCol(), top = GridTopRow();
  // k is the days in a week and s the shifts. Both are held at 1 or more, so a week step and a row
  // step are never zero.
  const int k = std::max(planner_->DaysInWeek(), 1);
  const int s = std::max(planner_->Shifts(), 1);
  const int v = GridVisibleRowCount();
  int newLeft = left, newTop = top;
  switch (kind) {
    case 0: newLeft = planner_->HomeCol(); newTop = 0; break;
    case 1: newLeft = planner_->HomeCol(); break;
    case 2: newLeft = 0; break;
    case 3: newLeft = left - 4 * k; break;
    case 4: newLeft = left - k; break;
    case 5: newLeft = left + 4 * k; break;
    case 6: newLeft = left + k; break;
    case 7: newLeft = planner_->MaxCol(); break;
    case 8: newTop = top - s; break;
    // A page up moves one group of s rows more than a page down. With v=13 and s=3, it moves
    // 13-1+3=15 rows, while a page down moves 12.
    case 9: newTop = top - (v - v % s + s); break;
    case 10: newTop = 0; break;
    case 11: newTop = top + s; break;
    case 12: newTop = top + (v - v % s); break;
    case 13: newTop = planner_->MaxRow(); break;
    default: return;
  }
  // Taking max with 0 keeps the clamp's upper bound from falling below its lower bound when MaxRow
  // or MaxCol is negative.
  newTop = std::clamp(newTop, 0, std::max(planner_->MaxRow(), 0));
  newLeft = std::clamp(newLeft, 0, std::max(planner_->MaxCol(), 0));
  // Only the axes that changed are set. Each set raises valueChanged, which leads to
  // GridTopLeftChanged and its snapping.
  if (newTop != top) SetGridTopRow(newTop);
  if (newLeft != left) SetGridLeftCol(newLeft);
  activateWindow();
}

void TfrmCorvalen::GridTopLeftChanged() {
  // snapping_ is true only while this method sets the bars itself. That stops it running again
  // inside its own setValue calls.
  if (snapping_ || !planner_) return;
  const int colSection = grid_->horizontalHeader()->defaultSectionSize();
  const int rowSection = grid_->verticalHeader()->defaultSectionSize();
  QScrollBar* hbar = grid_->horizontalScrollBar();
  QScrollBar* vbar = grid_->verticalScrollBar();
  TGridSnapInput in;
  in.Columns = gridModel_->columnCount();
  in.Rows = gridModel_->rowCount();
  // The pixel offsets become cells, rounded toward the direction of the last accepted move, and
  // are held inside the grid.
  in.Left = std::clamp(CellAt(hbar->value(), colSection, prevLeft_), 0, std::max(in.Columns - 1, 0));
  in.Top = std::clamp(CellAt(vbar->value(), rowSection, prevTop_), 0, std::max(in.Rows - 1, 0));
  // Nothing accepted since the grids were laid out: no direction is known.
  in.PrevLeft = prevLeft_ < 0 ? in.Left : prevLeft_;
  in.PrevTop = prevTop_ < 0 ? in.Top : prevTop_;
  in.Days = std::max(planner_->DaysInWeek(), 1);
  in.Shifts = std::max(planner_->Shifts(), 1);
  in.VisibleColumns = GridVisibleColCount();
  in.VisibleRows = GridVisibleRowCount();
  const QPoint snapped = SnapGridPosition(in);
  // The bars are compared in pixels, so they are set only when they are not already on the snapped
  // cell.
  if (hbar->value() != snapped.x() * colSection || vbar->value() != snapped.y() * rowSection) {
    snapping_ = true;
    hbar->setValue(snapped.x() * colSection);
    vbar->setValue(snapped.y() * rowSection);
    snapping_ = false;
  }
  // The accepted position is read back from the bars after the snap, not from snapped. It
  // therefore reflects any clamp the scroll bar applied.
  prevLeft_ = GridLeftCol();
  prevTop_ = GridTopRow();
  // The names follow the rows (their scroll bar is held in step), the
  // headings the columns; the first visible week is the current date column.
  {
    TUpdatingGuard guard;
    Updating = true;
    gridLeft_->verticalScrollBar()->setValue(vbar->value());
  }
  gridTop1_->horizontalScrollBar()->setValue(hbar->value());
  gridTop2_->horizontalScrollBar()->setValue(hbar->value());
  // With a left column of 14 and 7 days in a week, the current date column is 2.
  planner_->SetCurrentDateCol(prevLeft_ / in.Days);
  UpdateStatusBar();
}

// Kinds 0–3 collapse the selection to one cell and move it. Kinds 4–7 move only the bottom or
// right edge, so the top-left corner stays fixed.
void TfrmCorvalen::MoveSelection(int kind) {
  if (!planner_ || gridModel_->rowCount() == 0 || gridModel_->columnCount() == 0) return;
  QRect sel = GridSelection();
  // With no selection, the cell at the top left of the view is used.
  if (sel.isEmpty()) sel = QRect(GridLeftCol(), GridTopRow(), 1, 1);
  int left = sel.left(), top = sel.top(), right = sel.right(), bottom = sel.bottom();
  int t = GridTopRow(), l = GridLeftCol();
  const int s = std::max(planner_->Shifts(), 1);
  const int k = std::max(planner_->DaysInWeek(), 1);
  const int v = GridVisibleRowCount(), visibleCols = GridVisibleColCount();
  const int lastRow = gridModel_->rowCount() - 1, lastCol = gridModel_->columnCount() - 1;
  switch (kind) {
    case 0:
      if (top > 0) {
        --top;
        right = left;
        bottom = top;
        if (top < t) t -= s;
      }
      break;
    case 1:
      if (bottom < lastRow) {
        // Down needs room below the bottom edge. The new single cell is the row under the old top,
        // so rows 2..5 become row 3.
        ++top;
        bottom = top;
        right = left;
        // When a moved cell leaves the view, the view scrolls by a whole group: s rows or k
        // columns.
        if (top >= t + v) t += s;
      }
      break;
    case 2:
      if (left > 0) {
        --left;
        right = left;
        bottom = top;
        if (left < l) l -= k;
      }
      break;
    case 3:
      if (right < lastCol) {
        ++left;
        right = left;
        bottom = top;
        if (left > l + visibleCols) l += k;
      }
      break;
    case 4:
      if (bottom > top) --bottom;
      break;
    case 5:
      if (bottom < lastRow) {
        ++bottom;
        if (top >= t + s && bottom >= t + v) t += s;
      }
      break;
    case 6:
      if (right > left) --right;
      break;
    case 7:
      if (right < lastCol) {
        ++right;
        if (left >= l + k && right >= l + visibleCols) l += k;
      }
      break;
    default:
      return;
  }
  SetGridSelection(QRect(QPoint(left, top), QPoint(right, bottom)));
  // t can go below 0 after t -= s. The selection is set before the scroll, and the scroll then
  // snaps.
  SetGridTopRow(std::max(t, 0));
  SetGridLeftCol(std::max(l, 0));
  UpdateStatusBar();
}

// ---- Keys ------------------------------------------------------------------

QString TfrmCorvalen::NextViewItem(int currentViewIndex, int personalViews) {
  // Returns the name of the menu item to go to, or an empty string when there are no personal
  // views. With 3 views, index 0 gives "ZZZ1", index 2 gives "ZZZ2", and index 4 gives
  // "mnuFullPlanner".
  if (personalViews <= 0) return QString();
  if (currentViewIndex > personalViews) return QStringLiteral("mnuFullPlanner");
  if (currentViewIndex == 0) return QStringLiteral("ZZZ1");
  return QStringLiteral("ZZZ%1").arg(currentViewIndex);
}

// Works in resources of Shifts rows each. Take shifts 2, a top row of 8 (first resource 4) and 10
// visible rows (5 resources shown). A target of 9 gives 9 ≥ 4+5, so first becomes 5 and the top
// row becomes 10.
void TfrmCorvalen::StepResource(int step) {
  const int count = planner_ ? planner_->ResourceCountInView() : 0;
  if (count == 0) return;
  const QModelIndex current = gridLeft_->currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  const int target = row + step;
  int first = GridTopRow() / std::max(planner_->Shifts(), 1);
  // A target outside the resources leaves the current row alone. The grid is still set back to the
  // first row of a whole resource.
  if (target >= 0 && target < count) {
    gridLeft_->selectionModel()->setCurrentIndex(gridLeft_->model()->index(target, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The names grid keeps its current row in sight.
    const int shown = std::max(GridVisibleRowCount() / std::max(planner_->Shifts(), 1), 1);
    if (target < first) first = target;
    if (target >= first + shown) first = target - shown + 1;
  }
  const int s = std::max(planner_->Shifts(), 1);
  // Only a downward step needs the MaxRow cap. Moving up, first is never below 0.
  SetGridTopRow(step < 0 ? first * s : std::min(first * s, std::max(planner_->MaxRow(), 0)));
  HideResourceData();
}

void TfrmCorvalen::Zoom(int step) {
  // ScaleForm beeps and changes nothing outside 70..150.
  if (!Prog || !ScaleForm(this, step)) return;
  // The top-left cell is kept as indices, because the pixel values change with the new section
  // size.
  const int left = GridLeftCol(), top = GridTopRow();
  Prog->SetScale(Prog->Scale + step);
  ScaleSearchWindow();
  SetUpResourceGrid();
  SetUpDateGrids();
  SetUpGrid();
  FitGridHeight();
  if (planner_) planner_->SetUpMaxColAndRow();
  // The same cells stay at the top left in the new cell size.
  SetGridTopRow(top);
  SetGridLeftCol(left);
  // The call is made directly because the bars raise no valueChanged when the pixel value happens
  // to stay the same. The names and headings must still follow the new size.
  GridTopLeftChanged();
  UpdateStatusBar();
}

// Returns true when the key was used. False lets the key go on to the focused widget.
bool TfrmCorvalen::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  if (!planner_) return false;
  const bool classic = !Prog || !Prog->UseNewKeyboardShortcuts;
  // Only Shift, Ctrl and Alt count, so other modifiers do not change which case is chosen.
  const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool plain = mods == Qt::NoModifier;
  const bool shiftOnly = mods == Qt::ShiftModifier;
  const bool shiftAlt = mods == (Qt::ShiftModifier | Qt::AltModifier);
  const bool diagnostic = Prog && Prog->DiagnosticMode;
  auto fire = [this](const char* name) {
    if (QAction* a = Action(name); a && a->isEnabled()) a->trigger();
  };
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      // Left and Right belong to the window only in the classic scheme. Plain moves a week and
      // Shift moves four weeks.
      if (!classic || !(plain || shiftOnly)) return false;
      if (key == Qt::Key_Left)
        fire(shiftOnly ? "actMoveMonthBackwards" : "actMoveLeftWeek");
      else
        fire(shiftOnly ? "actMoveMonthForwards" : "actMoveRightWeek");
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Plain or Shift+Alt steps one resource. Shift alone, in the classic scheme only, scrolls by
      // one group of shift rows.
      if (!((classic && (plain || shiftOnly)) || shiftAlt)) return false;
      if (plain || shiftAlt)
        StepResource(key == Qt::Key_Up ? -1 : 1);
      else
        fire(key == Qt::Key_Up ? "actMoveUpLine" : "actMoveDownLine");
      return true;
    case Qt::Key_Delete:
      // The eraser on the selection, when icons may be placed.
      if (QAction* a = Action("actSymbol"); a && a->isEnabled()) actSymbolExecute(0);
      // Delete is used whether or not the eraser ran, so it never reaches a widget.
      return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
      // F2 zooms out and F3 zooms in, by 10 each.
      Zoom(key == Qt::Key_F2 ? -10 : 10);
      return true;
    case Qt::Key_F5:
      if (!planner_->IsFullPlanner()) ChangeView(QStringLiteral("mnuFullPlanner"));
      return true;
    case Qt::Key_F6: {
      const QString item = NextViewItem(planner_->CurrentViewIndex(), planner_->PersonalViewCount());
      if (item.isEmpty()) {
        Beep();
      } else {
        ChangeView(item);
        activateWindow();
      }
      return true;
    }
    case Qt::Key_F9:
      // F9 and F10 act only in diagnostic mode, and only after the user answers Yes to the
      // message.
      if (!diagnostic) return false;
      if (Prog->Error(801, QStringLiteral("FormKeyDown")) == mrYes) {
        planner_->SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
        SavePlannerFromWindow(*planner_, QString(), true);
      }
      return true;
    case Qt::Key_F10:
      if (!diagnostic) return false;
      if (Prog->Error(800, QStringLiteral("FormKeyDown")) == mrYes) {
        planner_->ResetDates();
        DisplayPlanner(true);
      }
      return true;
    default:
      return false;
  }
}
