// Main window: the four toolbars with their stored states and places
// (docked in the control bar, floating, hidden by the user or closed by
// the program), and the window's own place and run mode.
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ToolbarHost.h"
#include "ViewCombo.h"

namespace {

// The rectangle lies at least partly on some screen.
bool MeetsAScreen(const QRect& rect) {
  for (const QScreen* s : QGuiApplication::screens())
    if (s->geometry().intersects(rect)) return true;
  return false;
}

bool IsFloatingState(int state) { return state == 5 || state == 7 || state == 9; }
bool IsDockedState(int state) { return state == 6 || state == 8 || state == 10; }

// Minimised for the minimised and notification-area modes (never hidden
// here), maximised for the maximised mode, else normal.
void SetWindowStateForRunMode(QWidget* window, EnumRunFrom mode) {
  Qt::WindowStates state = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (mode == conRFMIN || mode == conRFSYSTRAY)
    state |= Qt::WindowMinimized;
  else if (mode == conRFMAX)
    state |= Qt::WindowMaximized;
  window->setWindowState(state);
}

}  // namespace

TToolbarHost* TfrmCorvalen::Toolbar(int index) const { return index >= 1 && index <= 4 ? toolbars_[index] : nullptr; }

int TfrmCorvalen::ToolbarIndex(const TToolbarHost* toolbar) const {
  for (int i = 1; i <= 4; ++i)
    if (toolbars_[i] == toolbar) return i;
  return 0;
}

void TfrmCorvalen::SetUpWindowDefaultPosition(int index, TWindowPosition& record) const {
  switch (index) {
    case 1:
    case 2:
      DefaultToolbarPosition(toolbars_[index], record);
      record.State = 7;
      break;
    case 3: record = {6, 0, 0, 422, 28}; break;
    case 4: record = {6, 400, 0, 259, 28}; break;
    default: record = {1, 0, 0, 700, 500}; break;
  }
}

void TfrmCorvalen::DefaultToolbarPosition(TToolbarHost* toolbar, TWindowPosition& record) const {
  // Over the right-hand part of the dates, six buttons to a row.
  const QPoint whole = panWholeGrid_->mapTo(this, QPoint(0, 0));
  const QPoint window = pos();
  record.State = 5;
  record.Left = whole.x() + window.x() + panNamesLabel_->width() + panDatesGrid_->width() - 189;
  record.Top = whole.y() + window.y() + panDates_->height() + 78;
  record.Width = 162;
  record.Height = ((toolbar ? toolbar->ButtonCount() : 0) / 6 + 1) * 26;
}

void TfrmCorvalen::PlaceDefaultToolbarsAgain() {
  if (!KVIni || !isVisible() || isMinimized()) return;
  for (int i = 1; i <= 4; ++i) {
    // A hidden one is placed when it is shown (actToolbarExecute).
    if (!defaultPlaceEarly_[i] || !ToolbarShown(i)) continue;
    defaultPlaceEarly_[i] = false;
    TWindowPosition r = KVIni->GetWindowPosition(i);
    if (!IsFloatingState(r.State)) continue;
    TWindowPosition place;
    DefaultToolbarPosition(toolbars_[i], place);
    r.Left = place.Left;
    r.Top = place.Top;
    KVIni->SetWindowPosition(i, r);
    if (toolbars_[i]->isFloating()) toolbars_[i]->move(r.Left, r.Top);
  }
}

bool TfrmCorvalen::ToolbarsMayShow() const {
  if (!Prog) return true;
  return Prog->Started || (Prog->RunFrom != conRFMIN && Prog->RunFrom != conRFSYSTRAY);
}

bool TfrmCorvalen::ToolbarIsShowing(int index) const {
  if (!KVIni) return false;
  const int state = KVIni->GetWindowPosition(index).State;
  return state == 5 || state == 6;
}

void TfrmCorvalen::SetUpBasicToolbarSeparators(TToolbarHost* toolbar) {
  if (!toolbar || toolbar != toolbars_[3]) return;
  const bool docked = toolbar->IsDocked();
  const bool network = planner_ && planner_->IsOnNetwork();
  for (int i = 1; i <= 6; ++i)
    if (QWidget* sep = toolbar->Bar()->findChild<QWidget*>(QStringLiteral("tlbBasicSep%1").arg(i)))
      sep->setVisible(i <= 4 ? docked : i == 6 ? docked && network : true);
  if (basicButtons_.size() > 14 && basicButtons_[14]) basicButtons_[14]->setVisible(network);
  toolbar->Relayout();
}

void TfrmCorvalen::DisplayToolbar(int index, bool show) {
  if (!KVIni || !Toolbar(index)) return;
  DisplayToolbar(KVIni->GetWindowPosition(index), Toolbar(index), show);
}

void TfrmCorvalen::DisplayToolbar(const TWindowPosition& stored, TToolbarHost* toolbar, bool show) {
  if (!toolbar) return;
  TWindowPosition record = stored;
  const bool flat = KVIni && KVIni->GetToolbarStyle() == 2;
  toolbar->SetFlat(flat);
  if (record.State >= 1 && record.State <= 4) return;
  if (record.State == 0 || (!IsFloatingState(record.State) && !IsDockedState(record.State))) {
    DefaultToolbarPosition(toolbar, record);
  }
  toolbar->SetPlacing(true);
  if (IsFloatingState(record.State)) {
    // A place that meets no screen gives way to the default floating place.
    if (!MeetsAScreen(QRect(record.Left, record.Top, std::max(record.Width, 1) + 10, std::max(record.Height, 1) + 10))) {
      TWindowPosition fallback;
      DefaultToolbarPosition(toolbar, fallback);
      record.Left = fallback.Left;
      record.Top = fallback.Top;
    }
    // Floated again, a floating toolbar would be hidden and shown at once
    // (the dock widget does so), which a window manager may leave off the
    // screen while the toolbar counts as shown.
    if (!toolbar->isFloating()) toolbar->setFloating(true);
    toolbar->SetWrap(true);
    SetUpBasicToolbarSeparators(toolbar);
    toolbar->move(record.Left, record.Top);
    toolbar->adjustSize();
    const bool shown = show && record.State == 5 && ToolbarsMayShow();
    // Before the window is on the screen, a toolbar to be shown waits for it.
    const int index = ToolbarIndex(toolbar);
    toolbarWaits_[index] = shown && !isVisible() && toolbar->isHidden();
    toolbar->setVisible(shown && !toolbarWaits_[index]);
    // Above the window it belongs to, as a toolbar shown afresh stands.
    if (toolbar->isVisible()) toolbar->raise();
  } else {
    toolbarWaits_[ToolbarIndex(toolbar)] = false;
    if (toolbar->isFloating()) toolbar->setFloating(false);
    toolbar->SetWrap(false);
    SetUpBasicToolbarSeparators(toolbar);
    toolbar->Bar()->setMinimumHeight(28);
    toolbar->setVisible(show && record.State != 8 && ToolbarsMayShow());
  }
  toolbar->SetPlacing(false);
}

void TfrmCorvalen::SaveWindowPositions() {
  if (!KVIni || isMinimized()) return;
  // The window: its frame's place and its size, as they are restored.
  TWindowPosition main;
  main.State = isMaximized() ? 1 : 0;
  if ((isMaximized() || isFullScreen()) && normalPlace_.isValid()) {
    // Not normalGeometry: for a window maximised before it was first shown
    // that is the frame's place given to move(), and taking the frame off it
    // again would raise the window by its title bar at every run.
    main.Left = normalPlace_.x();
    main.Top = normalPlace_.y();
    main.Width = normalPlace_.width();
    main.Height = normalPlace_.height();
  } else if (isMaximized() || isFullScreen()) {
    const QRect normal = normalGeometry();
    const QPoint frame = geometry().topLeft() - pos();
    main.Left = normal.x() - frame.x();
    main.Top = normal.y() - frame.y();
    main.Width = normal.width();
    main.Height = normal.height();
  } else {
    main.Left = pos().x();
    main.Top = pos().y();
    main.Width = width();
    main.Height = height();
  }
  KVIni->SetWindowPosition(0, main);
  for (int i = 1; i <= 4; ++i) {
    TToolbarHost* t = toolbars_[i];
    const int old = KVIni->GetWindowPosition(i).State;
    const bool closed = old == 9 || old == 10;
    TWindowPosition r;
    if (t->IsDocked()) {
      r.State = 6;
      const QRect g = t->geometry();
      r.Left = g.x();
      r.Top = g.y();
      r.Width = g.width();
      r.Height = g.height();
    } else if (defaultPlaceEarly_[i] && t->isHidden() && isVisible()) {
      // Never shown yet: the place to keep is its default one from the window
      // as it now stands, not the one worked out before the window was laid
      // out, which the next run would show it at.
      DefaultToolbarPosition(t, r);
    } else {
      r.State = 5;
      r.Left = t->pos().x();
      r.Top = t->pos().y();
      const int w = t->width();
      r.Width = w + w / 22 + 3;
      r.Height = t->height();
    }
    if (!ToolbarShown(i)) {
      r.State += 2;
      if (closed) r.State += 2;
    }
    KVIni->SetWindowPosition(i, r);
  }
}

void TfrmCorvalen::HideToolbar(TToolbarHost* toolbar) {
  const int index = ToolbarIndex(toolbar);
  if (!toolbar || !ToolbarShown(index)) return;
  if (toolbar->IsDocked() && toolbar != toolbars_[1]) return;
  toolbarWaits_[index] = false;
  toolbar->hide();
  if (!KVIni || index == 0) return;
  TWindowPosition r = KVIni->GetWindowPosition(index);
  if (!toolbar->IsDocked()) {
    // A floating toolbar comes back where the user last left it, not at the
    // place stored before it was dragged.
    r.Left = toolbar->pos().x();
    r.Top = toolbar->pos().y();
  }
  r.State = toolbar->IsDocked() ? 10 : 9;
  KVIni->SetWindowPosition(index, r);
}

void TfrmCorvalen::HideAllToolbars() {
  for (int i = 1; i <= 4; ++i) {
    toolbarWaits_[i] = false;
    toolbars_[i]->hide();
  }
}

bool TfrmCorvalen::ToolbarShown(int index) const {
  return index >= 1 && index <= 4 && (!toolbars_[index]->isHidden() || toolbarWaits_[index]);
}

void TfrmCorvalen::ShowWaitingToolbars() {
  if (!isVisible() || isMinimized()) return;
  for (int i = 1; i <= 4; ++i) {
    if (!toolbarWaits_[i]) continue;
    toolbarWaits_[i] = false;
    toolbars_[i]->show();
    toolbars_[i]->raise();
  }
}

void TfrmCorvalen::ShowToolbarState() {
  bool save = false;
  for (int i = 1; i <= 4; ++i)
    if (ToolbarIsShowing(i) && !ToolbarShown(i)) save = true;
  struct TToggle {
    const char* Button;
    const char* Item;
    int Index;
    const char* Hide;
    const char* Show;
  };
  static const TToggle toggles[] = {
      {"btnBasic12", "mnuToolbarPlanner", 1, "Hide symbols toolbar", "Show symbols toolbar"},
      {"btnBasic13", "mnuToolbarEditing", 2, "Hide editing toolbar", "Show editing toolbar"},
      {"btnBasic14", "mnuToolbarView", 4, "Hide search and view toolbar", "Show search and view toolbar"},
      {nullptr, "mnuToolbarBasic", 3, nullptr, nullptr}};
  for (const TToggle& t : toggles) {
    const bool shown = ToolbarShown(t.Index);
    if (t.Button) {
      QAction* a = Action(t.Button);
      a->setChecked(shown);
      const QString hint = QString::fromLatin1(shown ? t.Hide : t.Show);
      a->setText(hint);
      a->setToolTip(hint);
    }
    Action(t.Item)->setChecked(shown);
  }
  if (save) SaveWindowPositions();
}

void TfrmCorvalen::actToolbarExecute(QObject* component) {
  const int tag = TagOf(component);
  if (tag == 4) {
    ResetToolbarPositions();
    activateWindow();
    return;
  }
  static const int indexOfTag[4] = {3, 1, 2, 4};
  if (tag < 0 || tag > 3 || !KVIni) return;
  const int index = indexOfTag[tag];
  TToolbarHost* toolbar = toolbars_[index];
  TWindowPosition r = KVIni->GetWindowPosition(index);
  bool show = true;
  if (r.State >= 5 && r.State <= 10) {
    static const int toggled[6] = {7, 8, 5, 6, 5, 6};
    r.State = toggled[r.State - 5];
    show = !ToolbarShown(index);
  } else if (r.State == 0) {
    DefaultToolbarPosition(toolbar, r);
  }
  if (show && IsFloatingState(r.State) && defaultPlaceEarly_[index] && isVisible() && !isMinimized()) {
    // First shown: its default place from the window as it now stands.
    defaultPlaceEarly_[index] = false;
    TWindowPosition place;
    DefaultToolbarPosition(toolbar, place);
    r.Left = place.Left;
    r.Top = place.Top;
  }
  if (show && IsDockedState(r.State) && toolbar->isHidden()) {
    // A docked toolbar shown again goes back to its own place in the row:
    // shown as it is, the control bar would share the row out anew and move
    // the others. The row is one line, and a hidden toolbar keeps the place
    // it was hidden from, so the docked toolbars go back in the order of
    // where they stand.
    TWindowPosition records[5];
    for (int i = 1; i <= 4; ++i) {
      records[i] = KVIni->GetWindowPosition(i);
      if (i == index) records[i].State = r.State;
      if (toolbars_[i]->IsDocked()) {
        records[i].Left = toolbars_[i]->geometry().x();
        records[i].Top = 0;
      }
    }
    DockInOrderOfPlace(records);
  }
  DisplayToolbar(r, toolbar, show);
  FitGridHeight();
  KVIni->SetWindowPosition(index, r);
  ShowToolbarState();
  activateWindow();
}

void TfrmCorvalen::ResetToolbarPositions() {
  const int row = cmbView_->currentIndex();
  HideAllToolbars();
  for (int index : {3, 4, 2, 1}) {
    TWindowPosition r;
    SetUpWindowDefaultPosition(index, r);
    if (IsDockedState(r.State)) {
      // Back into the control bar in this order.
      removeDockWidget(toolbars_[index]);
      addDockWidget(Qt::TopDockWidgetArea, toolbars_[index], Qt::Horizontal);
    }
    DisplayToolbar(r, toolbars_[index], true);
  }
  SetUpMenu();
  {
    const QSignalBlocker block(cmbView_);
    cmbView_->setCurrentIndex(row);
  }
  CheckCurrentView();
  SaveWindowPositions();
  ShowToolbarState();
}

void TfrmCorvalen::DockInOrderOfPlace(const TWindowPosition (&records)[5]) {
  std::vector<int> order = {3, 1, 2, 4};
  // By Top, then Left; equal records keep their order.
  std::stable_sort(order.begin(), order.end(), [&records](int a, int b) {
    const TWindowPosition &ra = records[a], &rb = records[b];
    return ra.Top != rb.Top ? ra.Top < rb.Top : ra.Left < rb.Left;
  });
  for (int index : order) {
    if (!IsDockedState(records[index].State)) continue;
    TToolbarHost* t = toolbars_[index];
    // Taking a toolbar out of the control bar hides it: it comes back shown
    // or hidden as it was.
    const bool hidden = t->isHidden();
    t->SetPlacing(true);
    removeDockWidget(t);
    addDockWidget(Qt::TopDockWidgetArea, t, Qt::Horizontal);
    t->setHidden(hidden);
    t->SetPlacing(false);
  }
}

void TfrmCorvalen::ShowAllToolbars(bool setUpMenu) {
  SetUpMainWindowPosition();
  if (!KVIni) return;
  PlaceDefaultToolbarsAgain();
  // A toolbar the program closed (its toggle was not available, as in a copy
  // that opened the planner read-only) comes back wherever its toggle is:
  // a ticked toolbar is a shown toolbar, also before the window is on screen.
  const bool held = planner_ && planner_->Updateable();
  const bool toggle[5] = {false, held && planner_->ResourceCountInView() > 0, held, true, true};
  TWindowPosition records[5];
  for (int i = 1; i <= 4; ++i) {
    records[i] = KVIni->GetWindowPosition(i);
    if ((records[i].State == 9 || records[i].State == 10) && toggle[i]) {
      records[i].State -= 4;
      KVIni->SetWindowPosition(i, records[i]);
    }
  }
  DockInOrderOfPlace(records);
  // Floating toolbars belong to the window from their first showing.
  if (!isVisible()) winId();
  for (int index : {3, 1, 2, 4})
    DisplayToolbar(records[index], toolbars_[index], records[index].State == 5 || records[index].State == 6);
  toolbarsPlaced_ = true;
  // A toolbar whose toggle is not available for this planner stays closed.
  ShowAvailableToolbars(toggle[1], toggle[2]);
  if (setUpMenu) SetUpMenu();
  CheckCurrentView();
  // Noticing a floating toolbar closed with its own close button.
  timToobarCloseDetect_->start();
  // Floating toolbars placed before the window is on the screen wait for it
  // (showEvent), and take their default places from the window once it is
  // laid out.
  if (!isVisible()) QTimer::singleShot(0, this, [this] { PlaceDefaultToolbarsAgain(); });
}

void TfrmCorvalen::tlbBasicEndDock(TToolbarHost* toolbar) {
  if (!toolbar) return;
  toolbar->SetWrap(!toolbar->IsDocked());
  if (!toolbar->IsDocked()) toolbar->adjustSize();
  SetUpBasicToolbarSeparators(toolbar);
  FitGridHeight();
  if (toolbar == toolbars_[4]) RepairViewList();
  SaveWindowPositions();
}

// ---- The window's run mode and place.

void TfrmCorvalen::SetUpWindowState() {
  if (!Prog) return;
  if (KVIni && KVIni->GetRunFromSysTray()) Prog->RunFrom = conRFSYSTRAY;
  // Without a notification area the program runs as a plain window, shown as any other: closing it
  // and Exit end the run and give the planner back, and a window started minimised could be out of
  // reach on a desktop that has no taskbar either.
  if (Prog->RunFrom == conRFSYSTRAY && !TrayAvailable()) Prog->RunFrom = conRFNORMAL;
  // Minimised, never hidden: the window stays on the taskbar.
  if (Prog->RunFrom == conRFSYSTRAY)
    SetUpSysTray();
  else
    SetWindowStateForRunMode(this, Prog->RunFrom);
}

void TfrmCorvalen::SetUpMainWindowPosition() {
  if (!KVIni) return;
  TWindowPosition r = KVIni->GetWindowPosition(0);
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect screen = primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
  if (r.Left > screen.width()) r.Left = 0;
  if (r.Top > screen.height()) r.Top = 0;
  if (r.Width > screen.width()) r.Width = screen.width();
  if (r.Height > screen.height()) r.Height = screen.height();
  r.Width = std::max(r.Width, minimumWidth());
  r.Height = std::max(r.Height, minimumHeight());
  // A place that meets no screen comes back at the primary screen's top left.
  if (!MeetsAScreen(QRect(r.Left, r.Top, r.Width, r.Height))) {
    r.Left = screen.x();
    r.Top = screen.y();
  }
  if (Prog && Prog->RunFrom == conRFNORMAL && r.State == 1) Prog->RunFrom = conRFMAX;
  normalPlace_ = QRect(r.Left, r.Top, r.Width, r.Height);
  if (!isMaximized() && !isMinimized()) {
    move(r.Left, r.Top);
    resize(r.Width, r.Height);
  }
  if (Prog && !Prog->Started) SetWindowStateForRunMode(this, Prog->RunFrom);
}
