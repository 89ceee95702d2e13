// Main window: laying the grids out for the current planner and refreshing
// them after the planner changed.
#include <QHeaderView>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>

#include "FormCorvalen.h"
#include "GridGeometry.h"
#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModToolbar.h"
#include "WindowHelpers.h"

using namespace GridGeometry;

namespace {

// Gives a grid's model new counts without a reset. A reset, or rows taken
// away, leave the view a layout to do after its next paint, which then
// paints the whole grid a second time: the layout is done here instead. As
// a reset did, a new row count clears the view's selection: the selected
// cells were those of other rows.
void ReshapeModel(TGridShapeModel* model, QTableView* view, int rows, int columns) {
  const bool newRows = model->rowCount() != std::max(rows, 0);
  model->Reshape(rows, columns);
  if (!newRows) return;
  if (view->selectionModel()) view->selectionModel()->reset();
  view->doItemsLayout();
}

}  // namespace

int TfrmCorvalen::GridLineWidth() const { return planner_ && planner_->ResourceCountInView() > 0 ? 1 : 0; }

void TfrmCorvalen::DisplayPlanner(bool askForResources) {
  if (!planner_) return;
  panWholeGrid_->hide();
  // An empty planner asks for resources first.
  if (askForResources && planner_->ResourceCount() == 0) ShowEmptyPlannerDialog();
  // The window follows the scale the user starts with.
  if (KVIni && Prog && KVIni->GetStartScale() != Prog->Scale) {
    if (ScaleForm(this, KVIni->GetStartScale() - Prog->Scale)) Prog->SetScale(KVIni->GetStartScale());
    ScaleSearchWindow();
  }
  // The names, date and planner grids built for the planner.
  SetUpResourceGrid();
  SetUpDateGrids();
  SetUpGrid();
  const bool lines = planner_->ResourceCountInView() > 0;
  grid_->setShowGrid(lines);
  // The grids shown at the home column, the first cell and name current.
  panWholeGrid_->show();
  FitGridHeight();
  ResetSnapping();
  planner_->SetUpMaxColAndRow();
  const int home = std::clamp(planner_->HomeCol(), 0, std::max(gridModel_->columnCount() - 1, 0));
  SetGridTopRow(0);
  SetGridLeftCol(home);
  if (gridModel_->rowCount() > 0 && gridModel_->columnCount() > 0) {
    grid_->selectionModel()->setCurrentIndex(gridModel_->index(0, home), QItemSelectionModel::ClearAndSelect);
  }
  if (lines) {
    gridLeft_->selectionModel()->setCurrentIndex(namesModel_->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                               QItemSelectionModel::Rows);
  }
  // Loaded: menus, commands, caption and status bar follow the planner.
  planner_->SetIsLoaded(true);
  SetUpMenu();
  EnableMenuToolbar();
  SetFormCaption();
  // The position shown now is the one the snapping compares with.
  GridTopLeftChanged();
  UpdateStatusBar();
}

void TfrmCorvalen::RefreshGrids() {
  if (!planner_) return;
  const int rows = planner_->Shifts() * planner_->ResourceCountInView();
  const bool lines = planner_->ResourceCountInView() > 0;
  {
    TUpdatingGuard guard;
    Updating = true;
    const QScopedValueRollback reshape(reshapeGrids_, true);
    SetUpResourceGrid();
    SetUpDateGrids();
    if (gridModel_->rowCount() != rows || grid_->showGrid() != lines) SetUpGrid();
  }
  grid_->setShowGrid(lines);
  FitGridHeight();
  // The caption and the status bar follow with the commands once the
  // toolbars exist; before, they are shown here.
  if (!EnableMenuToolbar()) {
    SetFormCaption();
    UpdateStatusBar();
  }
  gridModel_->RefreshAll();
  namesModel_->RefreshAll();
  if (!viewOnly_) namesModel_->HeadingsChanged();
  grid_->viewport()->update();
  gridLeft_->viewport()->update();
}

void TfrmCorvalen::RefreshView() {
  if (!planner_) return;
  SetUpMenu();
  planner_->RefreshView();
  RefreshGrids();
  CheckCurrentView();
  RedrawResourceRow(0);
  if (planner_->ResourceCountInView() > 0) {
    const int row = std::clamp(planner_->SelectedResourceInView(), 0, planner_->ResourceCountInView() - 1);
    gridLeft_->selectionModel()->setCurrentIndex(namesModel_->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                                 QItemSelectionModel::Rows);
  }
  activateWindow();
}

void TfrmCorvalen::RedrawResourceRow(int row) {
  if (row <= 0) {
    gridLeft_->horizontalHeader()->viewport()->update();
    return;
  }
  const QModelIndex first = namesModel_->index(row - 1, 0);
  if (!first.isValid()) return;
  const QRect r = gridLeft_->visualRect(first);
  gridLeft_->viewport()->update(QRect(0, r.top(), gridLeft_->viewport()->width(), r.height()));
}

void TfrmCorvalen::SetUpGrid() {
  if (!planner_) return;
  const int line = GridLineWidth();
  const int shifts = std::max(planner_->Shifts(), 1);
  const int rows = planner_->Shifts() * planner_->ResourceCountInView();
  if (reshapeGrids_) {
    // The same grid over other rows: only what changed is laid out and
    // repainted, all of it before the next paint.
    grid_->setShowGrid(line > 0);
    grid_->verticalHeader()->setDefaultSectionSize(GridRowHeight(GridCellHeight, shifts) + line);
    grid_->horizontalHeader()->setDefaultSectionSize(GridCellWidth + line);
    ReshapeModel(gridModel_, grid_, rows, planner_->DayColumnCount());
    RebuildScaledImages();
    return;
  }
  // The grid is held still while it is set up for a planner. Hiding it
  // instead would repaint the whole window behind it and take the keyboard
  // focus away.
  grid_->setUpdatesEnabled(false);
  const auto enable = qScopeGuard([this] { grid_->setUpdatesEnabled(true); });
  grid_->setShowGrid(line > 0);
  grid_->verticalHeader()->setDefaultSectionSize(GridRowHeight(GridCellHeight, shifts) + line);
  grid_->horizontalHeader()->setDefaultSectionSize(GridCellWidth + line);
  gridModel_->SetShape(rows, planner_->DayColumnCount());
  RebuildScaledImages();
}

void TfrmCorvalen::SetUpDateGrids() {
  if (!planner_) return;
  const int line = GridLineWidth();
  const int days = std::max(planner_->DaysInWeek(), 1);
  dayHeadings_ = !KVIni || KVIni->GetShowDayHeadings() != 0;
  weekHeadingHeight_ = std::max(static_cast<int>(std::lround(20.0 * (Prog ? Prog->Scale : 100) / 100.0)), 8);
  for (QTableView* v : {gridTop1_, gridTop2_}) {
    v->setShowGrid(line > 0);
    v->setFixedHeight(weekHeadingHeight_);
    v->verticalHeader()->setDefaultSectionSize(weekHeadingHeight_);
  }
  gridTop1_->horizontalHeader()->setDefaultSectionSize(WeekHeadingWidth(GridCellWidth, days, line) + line);
  gridTop2_->horizontalHeader()->setDefaultSectionSize(DayHeadingWidth(GridCellWidth, days, line) + line);
  if (viewOnly_ && top1Model_->columnCount() == planner_->Weeks() &&
      top2Model_->columnCount() == planner_->DayColumnCount()) {
    // Another view of the same dates: the headings stay as they are painted.
  } else {
    top1Model_->SetShape(1, planner_->Weeks());
    top2Model_->SetShape(1, planner_->DayColumnCount());
  }
  gridTop2_->setVisible(dayHeadings_);
  panDates_->setFixedHeight(DatesPanelHeight(weekHeadingHeight_, dayHeadings_));
  const int offset = grid_->horizontalScrollBar()->value();
  gridTop1_->horizontalScrollBar()->setValue(offset);
  gridTop2_->horizontalScrollBar()->setValue(offset);
}

int TfrmCorvalen::VisibleNamesColumnsSum(int excludeLast) const {
  if (!planner_) return 0;
  int sum = 0;
  const int n = planner_->LastVisibleColumn() + 1 - excludeLast;
  for (int i = 0; i < n; ++i) sum += planner_->GetColumnWidth(i);
  return sum;
}

void TfrmCorvalen::SetUpResourceGrid() {
  if (!planner_) return;
  TUpdatingGuard guard;
  Updating = true;
  const int n = std::max(planner_->LastVisibleColumn() + 1, 1);
  const TNamesPanelLimits limits = NamesPanelLimits(n, VisibleNamesColumnsSum(0), std::max(centralWidget()->width(), width() - 20));
  panNamesLabel_->setMinimumWidth(limits.Min);
  panNamesLabel_->setMaximumWidth(std::max(limits.Max, limits.Min));
  if (reshapeGrids_)
    ReshapeModel(namesModel_, gridLeft_, planner_->ResourceCountInView(), n);
  else
    namesModel_->SetShape(planner_->ResourceCountInView(), n);
  QHeaderView* header = gridLeft_->horizontalHeader();
  // Setting the default size resizes every column, even to the size it has:
  // only when it differs, so that columns of unchanged widths are not
  // resized (and repainted) twice.
  if (header->defaultSectionSize() != conMaxNamesColumn) header->setDefaultSectionSize(conMaxNamesColumn);
  for (int i = 0; i < n; ++i) header->resizeSection(i, planner_->GetColumnWidth(i) + 1);
  // The last column takes what the panel leaves.
  header->setStretchLastSection(true);
  const int line = 1;
  const int shifts = std::max(planner_->Shifts(), 1);
  gridLeft_->verticalHeader()->setDefaultSectionSize(NamesRowHeight(GridCellHeight, shifts, line) + line);
  const int h1 = std::max(static_cast<int>(std::lround(20.0 * (Prog ? Prog->Scale : 100) / 100.0)), 8);
  const bool dayHeadings = !KVIni || KVIni->GetShowDayHeadings() != 0;
  header->setFixedHeight(NamesHeadingHeight(h1, h1, dayHeadings) + line);
  gridLeft_->setSelectionMode(planner_->ResourceCountInView() > 0 ? QAbstractItemView::SingleSelection
                                                                  : QAbstractItemView::NoSelection);
  QList<int> sizes = splGrid_->sizes();
  if (sizes.size() == 2) {
    // Before the window is first laid out the splitter holds no sizes yet,
    // and would give the names panel its own idea of a width when it comes
    // on screen: the sizes are set all the same, the dates taking the rest.
    int total = sizes[0] + sizes[1];
    if (total <= 0) total = splGrid_->width() - splGrid_->handleWidth();
    splGrid_->setSizes({limits.Width, std::max(total - limits.Width, 1)});
  }
  panNamesLabel_->resize(limits.Width, panNamesLabel_->height());
}

void TfrmCorvalen::FitGridHeight() {
  if (!planner_) return;
  const int shifts = std::max(planner_->Shifts(), 1);
  const int rowSection = grid_->verticalHeader()->defaultSectionSize();
  const int h = grid_->horizontalScrollBar()->sizeHint().height();
  const int frame = grid_->frameWidth();
  const int rows = FittingRows(panGrid_->height(), h + 2 * frame, rowSection, shifts);
  const int gridHeight = rows * rowSection + 2 * frame + h;
  if (grid_->height() != gridHeight || grid_->width() != panGrid_->width()) {
    grid_->setGeometry(0, 0, panGrid_->width(), gridHeight);
  }
  const int namesHeight = rows * rowSection + 2 * gridLeft_->frameWidth() + gridLeft_->horizontalHeader()->height();
  panNames_->setFixedHeight(namesHeight);
  UpdateGridVisibleSize();
}

void TfrmCorvalen::GridEnter(Qt::FocusReason reason) {
  if (planner_ && planner_->ResourceCountInView() == 0) gridLeft_->setFocus(reason);
}

void TfrmCorvalen::RebuildScaledImages() {
  const int shifts = planner_ ? std::max(planner_->Shifts(), 1) : 2;
  const QSize size(std::max(GridCellWidth, 1), std::max(GridRowHeight(GridCellHeight, shifts), 1));
  if (size == scaledSize_ && scaledGrid_.size() == static_cast<size_t>(imlGrid_.Count())) return;
  scaledSize_ = size;
  auto scaled = [&size](const QPixmap& p) {
    return p.isNull() ? QPixmap() : p.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  scaledGrid_.clear();
  iconMasks_.clear();
  codeIndex_.clear();
  tiles_.clear();
  for (int i = 0; i < imlGrid_.Count(); ++i) scaledGrid_.push_back(scaled(imlGrid_.Image(i)));
  if (planner_) {
    const auto& icons = planner_->Toolbar().GetIcons();
    for (size_t i = 0; i < icons.size(); ++i) {
      const TSymbol code(icons[i].Code);
      const quint32 key = (quint32(code.First()) << 16) | code.Second();
      if (!codeIndex_.contains(key)) codeIndex_.insert(key, static_cast<int>(i));
      iconMasks_.push_back(icons[i].Mask);
    }
  }
  // Codes of two ASCII characters find their picture in one step.
  asciiPictures_.assign(128 * 128, PictureMissing());
  asciiPictures_[(u' ' << 7) | u' '] = -1;
  asciiPictures_[(u'-' << 7) | u'-'] = PictureNotAvailable();
  for (auto it = codeIndex_.cbegin(); it != codeIndex_.cend(); ++it) {
    const quint32 first = it.key() >> 16, second = it.key() & 0xffff;
    const int index = it.value();
    if (first >= 128 || second >= 128 || (first == u'-' && second == u'-')) continue;
    if (index >= 0 && index < static_cast<int>(scaledGrid_.size()) && !scaledGrid_[index].isNull())
      asciiPictures_[(first << 7) | second] = index;
  }
  for (int i = 0; i < 2; ++i) scaledNotAvailable_[i] = scaled(IconArt::GridNotAvailable(i));
  for (int i = 0; i < 3; ++i) scaledOverlay_[i] = scaled(IconArt::GridOverlay(i));
}

void TfrmCorvalen::SplitterMoved() {
  if (!planner_) return;
  const int n = planner_->LastVisibleColumn() + 1;
  if (n < 1) return;
  const int others = VisibleNamesColumnsSum(1);
  panNamesLabel_->setMinimumWidth(others + conMinNamesColumn);
  panNamesLabel_->setMaximumWidth(others + conMaxNamesColumn);
  const int last = std::clamp(panNamesLabel_->width() - others, conMinNamesColumn, conMaxNamesColumn);
  planner_->SetColumnWidth(n - 1, last);
  RedrawResourceRow(0);
}
