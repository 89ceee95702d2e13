// Main window: the names column's own behaviour: its popup menu, the
// current row kept in sight while the names scroll, the names panel sized
// by dragging a heading, and the resource data box closed when the focus
// leaves the names.
#include <QAction>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>

#include "FormCorvalen.h"
#include "GridGeometry.h"
#include "ModPlanner.h"
#include "WindowCommand.h"

using GridGeometry::conMaxNamesColumn;
using GridGeometry::conMinNamesColumn;

void TfrmCorvalen::CreateNamesColumn() {
  // The names menu: the commands that act on the resource of the row.
  popResource_ = new QMenu(this);
  popResource_->setObjectName(QStringLiteral("popResource"));
  popResource_->addAction(actMoveUp_);
  popResource_->addAction(actMoveDown_);
  popResource_->addSeparator();
  popResource_->addAction(actPrintSchedule_);
  popResource_->addAction(popStatsByResource_);
  popResource_->addSeparator();
  popResource_->addAction(popSendMail_);
  gridLeft_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(gridLeft_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    RunCommand([&] { popResourcePopup(gridLeft_->indexAt(pos).row()); });
    popResource_->popup(gridLeft_->viewport()->mapToGlobal(pos));
  });

  connect(gridLeft_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GridLeftTopLeftChanged(); });
  connect(gridLeft_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int left) {
    if (left != 0) gridLeft_->horizontalScrollBar()->setValue(0);
  });
  gridLeft_->horizontalHeader()->viewport()->installEventFilter(this);
  gridLeft_->installEventFilter(this);
}

void TfrmCorvalen::popResourcePopup(int row) {
  if (!planner_) return;
  // The row under the mouse becomes the current row (a right-click on the
  // heading or below the rows keeps it); the items follow its resource.
  if (row >= 0 && row < planner_->ResourceCountInView() && row != gridLeft_->currentIndex().row())
    gridLeft_->selectionModel()->setCurrentIndex(namesModel_->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                                 QItemSelectionModel::Rows);
  UpdateStatusBar();
}

void TfrmCorvalen::GridLeftTopLeftChanged() {
  if (!planner_ || planner_->ResourceCountInView() == 0 || !gridLeft_->currentIndex().isValid()) return;
  const int height = gridLeft_->viewport()->height();
  if (height <= 0) return;
  // The rows wholly in sight (at least the top one).
  int top = gridLeft_->rowAt(0);
  if (top < 0) return;
  int last = gridLeft_->rowAt(height - 1);
  if (last < 0) last = planner_->ResourceCountInView() - 1;
  if (last > top && gridLeft_->rowViewportPosition(last) + gridLeft_->rowHeight(last) > height) --last;
  if (top < last && gridLeft_->rowViewportPosition(top) < 0) ++top;
  const int current = gridLeft_->currentIndex().row();
  const int row = std::clamp(current, top, last);
  // Change, Delete, Move, Print schedule and Send mail act on a resource
  // the user can see.
  if (row != current)
    gridLeft_->selectionModel()->setCurrentIndex(namesModel_->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                                 QItemSelectionModel::Rows);
}

void TfrmCorvalen::GridLeftHeadingReleased() {
  if (!planner_) return;
  // With one column the splitter sets its width.
  const int n = planner_->LastVisibleColumn() + 1;
  if (n < 2) return;
  // The dragged widths, each held to its limits; the last column keeps the
  // width the splitter gave it (the header stretches it over what is left).
  QHeaderView* header = gridLeft_->horizontalHeader();
  int others = 0;
  for (int i = 0; i < n - 1; ++i) {
    const int width = std::clamp(header->sectionSize(i) - 1, conMinNamesColumn, conMaxNamesColumn);
    planner_->SetColumnWidth(i, width);
    others += planner_->GetColumnWidth(i);
  }
  planner_->SetColumnWidth(n - 1, planner_->GetColumnWidth(n - 1));
  // The panel is as wide as all the columns, and the splitter may move the
  // last one between its limits.
  const int sum = others + planner_->GetColumnWidth(n - 1);
  {
    TUpdatingGuard guard;
    Updating = true;
    for (int i = 0; i < n - 1; ++i) header->resizeSection(i, planner_->GetColumnWidth(i) + 1);
    panNamesLabel_->setMinimumWidth(others + conMinNamesColumn);
    panNamesLabel_->setMaximumWidth(others + conMaxNamesColumn);
    const QList<int> sizes = splGrid_->sizes();
    if (sizes.size() == 2) splGrid_->setSizes({sum, std::max(sizes[0] + sizes[1] - sum, 1)});
  }
  RedrawResourceRow(0);
}

bool TfrmCorvalen::NamesColumnEvent(QObject* watched, QEvent* event) {
  if (watched == gridLeft_->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      QTimer::singleShot(0, this, [this] { GridLeftHeadingReleased(); });
  } else if (watched == gridLeft_ && event->type() == QEvent::FocusOut) {
    // The focus went to another control of the window (not to a menu or
    // another window).
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) HideResourceData();
  }
  return false;
}
