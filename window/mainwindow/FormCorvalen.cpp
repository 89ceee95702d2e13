// Main window: controls, image lists, scrolling in step, events and the
// creation sequence.
#include "FormCorvalen.h"
#include "GridGeometry.h"
#include "PlannerGridView.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "FormSearch.h"
#include "FormSplash.h"
#include "LockFile.h"
#include "MainActions.h"
#include "ModFileAbort.h"
#include "ModFileDialogs.h"
#include "ModFileRecent.h"
#include "ModGlobal.h"
#include "ModMain.h"
#include "ModNetworkUser.h"
#include "ModPlanner.h"
#include "ModPlannerLockFile.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSysTray.h"
#include "ModToolbar.h"
#include "StartupRead.h"
#include "WindowHelpers.h"

TfrmCorvalen* frmCorvalen = nullptr;

TPlanner* CurrentPlannerOfWindow() { return frmCorvalen ? frmCorvalen->Planner() : nullptr; }

bool SameFilePath(const QString& a, const QString& b);

namespace {

// Pause after which the resource data box closes by itself.
constexpr int conResourceDataPause = 10000;

QWidget* Panel(const char* name, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(QLatin1String(name));
  return w;
}

QTableView* MakeGridView(const char* name, QAbstractItemModel* model, QAbstractItemDelegate* delegate,
                         QTableView* view) {
  view->setObjectName(QLatin1String(name));
  view->setModel(model);
  view->setItemDelegate(delegate);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setWordWrap(false);
  view->setCornerButtonEnabled(false);
  view->setAutoScroll(false);
  view->setTabKeyNavigation(false);
  for (QHeaderView* h : {view->horizontalHeader(), view->verticalHeader()}) {
    h->setMinimumSectionSize(1);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setHighlightSections(false);
  }
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  return view;
}

}  // namespace

TfrmCorvalen::TfrmCorvalen(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmCorvalen"));
  frmCorvalen = this;
  setMinimumSize(400, 400);
  setWindowTitle(QStringLiteral("Corvalen"));
  setProperty(conHelpContextProperty, 40);
  InstallHelpKey();
  QFont f = font();
  f.setPointSizeF(8);
  setFont(f);
  // A window made by a start-up that went on shows its splash and begins
  // reading the start-up planner at once: the read runs while the window
  // builds its controls, menus and commands.
  if (TakeStartupReadRequest()) BeginStartupRead();
  CreateControls();
  CreateTimers();
  CreateTrayMenu();
  CreateMenus();
  CreateNavigation();
  CreateEditing();
  CreatePrintCommands();
  CreateNamesColumn();
  // A lock file that another copy took is told by the keeper at once, not
  // only at the next save.
  SetEditLockLostHandler([this](const QString& path) {
    if (!planner_ || destroyed_ || !SameFilePath(path, planner_->FilePath())) return;
    RunCommand([&] {
      if (planner_->Updateable() && planner_->EditLockLost()) ApplyEditLockTaken();
    });
  });
}

TfrmCorvalen::~TfrmCorvalen() {
  // A start-up read never taken over ends before anything goes.
  startupRead_.reset();
  SetEditLockLostHandler({});
  FormDestroy();
  if (frmCorvalen == this) frmCorvalen = nullptr;
  SetNetworkUserCurrentPlanner(nullptr);
  // The views go before the planner they paint, and tell this window
  // nothing on their way out.
  for (QObject* source : std::initializer_list<QObject*>{
           grid_->viewport(), grid_, gridLeft_->viewport(), panGrid_, lblResource_->viewport(), gridLeft_,
           gridLeft_->horizontalHeader()->viewport()})
    source->removeEventFilter(this);
  for (QObject* source : std::initializer_list<QObject*>{
           grid_->horizontalScrollBar(), grid_->verticalScrollBar(), gridLeft_->verticalScrollBar(),
           grid_->selectionModel(), gridLeft_->selectionModel(), gridLeft_->horizontalHeader(), splGrid_,
           gridLeft_->horizontalScrollBar()})
    QObject::disconnect(source, nullptr, this, nullptr);
  delete centralWidget();
}

QLabel* TfrmCorvalen::StatusPanel(int index) const { return index >= 0 && index < 4 ? panels_[index] : nullptr; }

void TfrmCorvalen::CreateControls() {
  auto* central = Panel("panCentral", this);
  setCentralWidget(central);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(10, 10, 10, 10);  // panTop, panBottom, panLeft, panRight
  outer->setSpacing(0);

  panWholeGrid_ = Panel("panWholeGrid", central);
  outer->addWidget(panWholeGrid_);
  auto* whole = new QHBoxLayout(panWholeGrid_);
  whole->setContentsMargins(2, 2, 2, 2);
  whole->setSpacing(0);

  splGrid_ = new QSplitter(Qt::Horizontal, panWholeGrid_);
  splGrid_->setObjectName(QStringLiteral("splGrid"));
  splGrid_->setChildrenCollapsible(false);
  splGrid_->setHandleWidth(4);
  whole->addWidget(splGrid_);

  // Names column.
  panNamesLabel_ = Panel("panNamesLabel", splGrid_);
  auto* namesLayout = new QVBoxLayout(panNamesLabel_);
  namesLayout->setContentsMargins(0, 0, 0, 0);
  namesLayout->setSpacing(0);
  panNames_ = Panel("panNames", panNamesLabel_);
  namesLayout->addWidget(panNames_);
  namesLayout->addStretch(1);
  auto* panNamesLayout = new QVBoxLayout(panNames_);
  panNamesLayout->setContentsMargins(0, 0, 0, 0);
  namesModel_ = new TNamesGridModel(this);
  gridLeft_ =
      MakeGridView("GridLeft", namesModel_, new TGridDelegate(this, conGridLeft, this), new TPlannerGridView(panNames_));
  gridLeft_->horizontalHeader()->show();
  gridLeft_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  gridLeft_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  gridLeft_->setSelectionMode(QAbstractItemView::SingleSelection);
  gridLeft_->setSelectionBehavior(QAbstractItemView::SelectRows);
  panNamesLayout->addWidget(gridLeft_);
  splGrid_->addWidget(panNamesLabel_);

  // Dates and planner grid.
  panDatesGrid_ = Panel("panDatesGrid", splGrid_);
  auto* datesGrid = new QVBoxLayout(panDatesGrid_);
  datesGrid->setContentsMargins(0, 0, 0, 0);
  datesGrid->setSpacing(0);
  panDates_ = Panel("panDates", panDatesGrid_);
  auto* dates = new QVBoxLayout(panDates_);
  dates->setContentsMargins(0, 0, style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
  dates->setSpacing(0);
  top1Model_ = new TGridShapeModel(this);
  top2Model_ = new TGridShapeModel(this);
  gridTop1_ = MakeGridView("GridTop1", top1Model_, new TGridDelegate(this, conGridTop1, this), new QTableView(panDates_));
  gridTop2_ = MakeGridView("GridTop2", top2Model_, new TGridDelegate(this, conGridTop2, this), new QTableView(panDates_));
  for (QTableView* v : {gridTop1_, gridTop2_}) {
    v->setFrameShape(QFrame::NoFrame);
    v->setFocusPolicy(Qt::NoFocus);
    dates->addWidget(v);
  }
  datesGrid->addWidget(panDates_);
  panDummyRight_ = Panel("panDummyRight", panDatesGrid_);
  panDummyRight_->setFixedHeight(2);
  datesGrid->addWidget(panDummyRight_);
  panGrid_ = Panel("panGrid", panDatesGrid_);
  datesGrid->addWidget(panGrid_, 1);
  gridModel_ = new TPlannerGridModel(this);
  grid_ = MakeGridView("Grid", gridModel_, new TGridDelegate(this, conGrid, this), new TPlannerGridView(panGrid_));
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setMouseTracking(true);
  grid_->viewport()->installEventFilter(this);
  grid_->installEventFilter(this);
  gridLeft_->viewport()->installEventFilter(this);
  panGrid_->installEventFilter(this);
  splGrid_->addWidget(panDatesGrid_);
  splGrid_->setStretchFactor(0, 0);
  splGrid_->setStretchFactor(1, 1);
  connect(splGrid_, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });

  // Resource data box.
  lblResource_ = new QPlainTextEdit(panWholeGrid_);
  lblResource_->setObjectName(QStringLiteral("lblResource"));
  lblResource_->setReadOnly(true);
  lblResource_->setFrameShape(QFrame::NoFrame);
  lblResource_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lblResource_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lblResource_->setLineWrapMode(QPlainTextEdit::NoWrap);
  lblResource_->document()->setDocumentMargin(2);
  lblResource_->viewport()->installEventFilter(this);
  lblResource_->hide();
  panResourceIcon_ = new QLabel(lblResource_);
  panResourceIcon_->setObjectName(QStringLiteral("panResourceIcon"));
  panResourceIcon_->setScaledContents(true);
  panResourceIcon_->hide();
  timResourceDataOff_ = new QTimer(this);
  timResourceDataOff_->setObjectName(QStringLiteral("timResourceDataOff"));
  timResourceDataOff_->setSingleShot(true);
  connect(timResourceDataOff_, &QTimer::timeout, this, [this] { HideResourceData(); });

  // Status bar.
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("stbCorvalen"));
  bar->setSizeGripEnabled(true);
  setStatusBar(bar);
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new QLabel(bar);
    panels_[i]->setObjectName(QStringLiteral("stbCorvalenPanel%1").arg(i));
    panels_[i]->setAlignment(i < 3 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    panels_[i]->setTextFormat(Qt::PlainText);
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    if (i < 3) {
      bar->addWidget(panels_[i]);
    } else {
      bar->addWidget(panels_[i], 1);
    }
  }

  // Commands that follow the selected resource.
  auto action = [this](const char* name, const QString& text) {
    auto* a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    if (CommandIsPending(name)) a->setProperty(conPendingProperty, true);
    return a;
  };
  actPrintSchedule_ = action("actPrintSchedule", QStringLiteral("Print schedule"));
  mnuPrintScheduleFor_ = action("mnuPrintScheduleFor", QStringLiteral("Print schedule"));
  popStatsByResource_ = action("popStatsByResource", QStringLiteral("S&tatistics..."));
  actSendMail_ = action("actSendMail", QStringLiteral("Send mail..."));
  mnuSendMail_ = action("mnuSendMail", QStringLiteral("Send mail..."));
  mnuSendMailToAll_ = action("mnuSendMailToAll", QStringLiteral("Send mail to all..."));
  popSendMail_ = action("popSendMail", QStringLiteral("Send mail..."));
  actMoveUp_ = action("actMoveUp", QStringLiteral("Move up"));
  actMoveDown_ = action("actMoveDown", QStringLiteral("Move down"));

  ConnectScrolling();
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });
}

void TfrmCorvalen::ConnectScrolling() {
  // The headings follow the planner grid across, the names grid follows it
  // down and leads it when the user scrolls the names.
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    gridTop1_->horizontalScrollBar()->setValue(v);
    gridTop2_->horizontalScrollBar()->setValue(v);
    if (planner_ && planner_->DaysInWeek() > 0) {
      const int column = grid_->columnAt(0);
      if (column >= 0) planner_->SetCurrentDateCol(column / planner_->DaysInWeek());
    }
    if (planner_ && planner_->IsLoaded()) UpdateStatusBar();
  });
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    TUpdatingGuard guard;
    Updating = true;
    gridLeft_->verticalScrollBar()->setValue(v);
  });
  connect(gridLeft_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (Updating) return;
    grid_->verticalScrollBar()->setValue(v);
  });
  connect(gridLeft_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            if (previous.isValid()) RedrawResourceRow(previous.row() + 1);
            if (current.isValid()) GridLeftSelectCell(current.row() + 1);
          });
  connect(gridLeft_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int size) {
            if (Updating || !planner_) return;
            // The last of several columns only shows what the panel leaves:
            // the splitter sets its width.
            if (section > 0 && section >= planner_->LastVisibleColumn()) return;
            const int width = std::clamp(size - 1, GridGeometry::conMinNamesColumn, GridGeometry::conMaxNamesColumn);
            planner_->SetColumnWidth(section, width);
          });
}

void TfrmCorvalen::SetPlanner(std::unique_ptr<TPlanner> planner) { ReplacePlanner(std::move(planner)).reset(); }

std::unique_ptr<TPlanner> TfrmCorvalen::ReplacePlanner(std::unique_ptr<TPlanner> planner) {
  return PutPlannerIn(std::move(planner), true);
}

std::unique_ptr<TPlanner> TfrmCorvalen::PutPlannerIn(std::unique_ptr<TPlanner> planner, bool enableCommands) {
  HideResourceData();
  gridModel_->SetPlanner(nullptr);
  namesModel_->SetPlanner(nullptr);
  std::unique_ptr<TPlanner> old = std::move(planner_);
  planner_ = std::move(planner);
  RehomeLastReport();
  gridModel_->SetPlanner(planner_.get());
  namesModel_->SetPlanner(planner_.get());
  lastHintColumn_ = lastHintRow_ = -1;
  CreateImageLists();
  if (enableCommands) EnableCommands();
  // The search window lets go of the old planner on every replacement
  // (New, Open, File settings, Undo, a reread), never reading it once freed.
  SearchWindowClear();
  // The old planner's rows leave the process once the command that dropped
  // it is over (the planner's own end sees to it).
  return old;
}

void TfrmCorvalen::CreateImageLists() {
  imlGrid_.Clear();
  imlPlannerToolbar_.Clear();
  if (planner_) planner_->Toolbar().CreateImageLists(imlGrid_, imlPlannerToolbar_);
  scaledSize_ = QSize();
  RebuildScaledImages();
}

bool TfrmCorvalen::Initialise() {
  // Not started yet: an empty cell clipboard, the basic toolbar buttons
  // found, the window at the user's scale.
  if (Prog) Prog->Started = false;
  firstPaint_ = true;
  startupFailed_ = false;
  ClearCellClipboard();
  FindBasicToolbarButtons();
  ScaleForm(this, 0);
  timResourceDataOff_->setInterval(conResourceDataPause);
  // The start-up planner, or another file the user picks.
  ConnectRunningInstance();
  // The search window needs no planner to be made: it is made while a read
  // begun with the window may still run.
  CreateSearchWindow();
  // What the edit lock writes of this process is worked out meanwhile too.
  LockFile::PrepareThisProcess();
  // The planner read while the window was built, or read now.
  std::unique_ptr<TPlanner> planner = FinishStartupRead();
  bool read = planner != nullptr;
  if (!read) {
    if (!splash_) {
      CreateSplash();
      ShowSplash(QStringLiteral("Initialising..."));
    }
    planner = std::make_unique<TPlanner>();
    planner->SetFilePath(Prog ? Prog->PlannerFile : QString());
    ShowSplash(QStringLiteral("Opening planner file..."));
  }
  for (;;) {
    if (!read) planner->ReadPlanner();
    read = false;
    if (planner->ErrorFileRead() == 0) {
      planner->SetUpUpdateable(true);
      break;
    }
    if (Prog) Prog->Error(planner->ErrorFileRead(), QStringLiteral("FormCreate"), planner->FilePath());
    const QString path = BrowseForFileToOpen(true, false, false, false, false);
    if (path.isEmpty()) {
      startupFailed_ = true;
      break;
    }
    if (!Prog) {
      planner->SetFilePath(path);
      continue;
    }
    Prog->PlannerFile = path;
    try {
      CheckStartupFile();
    } catch (...) {
      startupFailed_ = true;
      break;
    }
    planner->SetFilePath(Prog->PlannerFile);
  }
  // Without a planner the window is not shown.
  if (startupFailed_) {
    ReleaseSplash();
    return false;
  }
  // The window is not on screen yet, and DisplayPlanner below sets the
  // commands for this planner: they are not set here as well.
  PutPlannerIn(std::move(planner), false).reset();
  // A planner just made by the wizard waits in the temporary file unsaved.
  if (Prog && !Prog->TempFile.isEmpty() && Prog->PlannerFile == Prog->TempFile) SetPlannerHasChanged();
  // The planner's titles on the splash, the window's stored place, the
  // default view, the planner's icons on the toolbar, and the planner
  // among the recent files.
  ShowSplashTitles(planner_->Title1(), planner_->Title2());
  SetUpWindowState();
  if (Prog && Prog->RunFrom == conRFSYSTRAY) SetUpSysTray();
  ShowSplash(QStringLiteral("Loading planner data..."));
  planner_->CreateViewDefault();
  // PutPlannerIn has made the planner's image lists.
  FillPlannerToolbar();
  ShowSplash(QString());
  AddPlannerToRecentFiles(*planner_);
  SetNetworkUserCurrentPlanner([this] { return planner_.get(); });
  // Log on to the planner's network user file.
  if (planner_->IsOnNetwork()) {
    try {
      UpdateNetworkUserFile(0, planner_->FilePath(), planner_.get());
    } catch (...) {
      startupFailed_ = true;
      ReleaseSplash();
      return false;
    }
  }
  // The undo ring, the search window (made above) and the timers exist
  // before anything that DisplayPlanner may open asks for them.
  CreateUndoRing();
  SetUpAutoSave();
  SetUpNetworkTimers(false);
  // The planner on the grid, the warning on an older file version and the
  // toolbars (not when starting in the notification area).
  DisplayPlanner(true);
  // Today's messages wait for the window to become active (FormActivate).
  planner_->GetDateMessages();
  if (Prog && Prog->PlannerFile != Prog->TempFile) ShowPlannerVersionWarning();
  // DisplayPlanner has just built the menus for this planner.
  if (!Prog || Prog->RunFrom != conRFSYSTRAY) ShowAllToolbars(false);
  // Started: the splash goes.
  if (Prog) Prog->Started = true;
  CloseSplash();
  return true;
}

void TfrmCorvalen::FormActivate() {
  SetHelpFile();
  setProperty(conHelpContextProperty, 40);
  // Not while the window waits in the notification area: it shows them
  // when it comes back (actShowExecute). The box is not opened inside the
  // activation itself.
  if (planner_ && planner_->StartupMessagesCount() > 0 && (!Prog || Prog->RunFrom != conRFSYSTRAY))
    QTimer::singleShot(0, this, [this] { ShowDateMessagesIfAny(); });
}

void TfrmCorvalen::ShowDateMessagesIfAny() {
  if (planner_ && planner_->StartupMessagesCount() > 0 && isVisible() && !isMinimized()) planner_->ShowDateMessages();
}

void TfrmCorvalen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange)
    WindowStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
}

void TfrmCorvalen::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The window comes on the screen once this returns; the floating toolbars
  // waiting for it follow.
  QTimer::singleShot(0, this, [this] { ShowWaitingToolbars(); });
}

void TfrmCorvalen::paintEvent(QPaintEvent* event) {
  if (firstPaint_ && planner_) {
    firstPaint_ = false;
    planner_->SetUpMaxColAndRow();
  }
  QMainWindow::paintEvent(event);
}

void TfrmCorvalen::NormalStateSeen() {
  if (isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    normalPlace_ = QRect();
}

void TfrmCorvalen::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  NormalStateSeen();
}

void TfrmCorvalen::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  NormalStateSeen();
  if (Prog && Prog->Started && planner_) {
    planner_->SetUpMaxColAndRow();
    FitGridHeight();
  }
}

bool TfrmCorvalen::eventFilter(QObject* watched, QEvent* event) {
  if (!grid_ || !gridLeft_ || !lblResource_) return QMainWindow::eventFilter(watched, event);
  if (NamesColumnEvent(watched, event)) return true;
  if (watched == panGrid_ && event->type() == QEvent::Resize) {
    if (!startupFailed_) FitGridHeight();
  } else if (watched == grid_ && event->type() == QEvent::FocusIn) {
    GridEnter(static_cast<QFocusEvent*>(event)->reason());
  } else if (watched == grid_->viewport()) {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QModelIndex index = grid_->indexAt(e->position().toPoint());
        if (index.isValid()) GridMouseMove(index.column(), index.row(), e->globalPosition().toPoint());
        break;
      }
      case QEvent::MouseButtonRelease:
        QTimer::singleShot(0, this, [this] { UpdateStatusBar(); });
        break;
      case QEvent::ToolTip:
        return true;  // the cell hint is shown by GridMouseMove
      case QEvent::Resize:
        UpdateGridVisibleSize();
        break;
      default:
        break;
    }
  } else if (watched == gridLeft_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton) HideResourceData();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* e = static_cast<QMouseEvent*>(event);
      const QModelIndex index = gridLeft_->indexAt(e->position().toPoint());
      if (e->button() == Qt::LeftButton && index.isValid()) {
        const int row = index.row();
        QTimer::singleShot(0, this, [this, row] { ShowResourceData(row); });
      }
    }
  } else if (watched == lblResource_->viewport() && event->type() == QEvent::MouseButtonPress) {
    HideResourceData();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}
