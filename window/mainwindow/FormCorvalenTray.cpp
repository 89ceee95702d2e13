// Main window: the notification-area icon, showing and hiding the window
// from it, a later copy's request to come forward, and Exit.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QTableView>

#include "FormCorvalen.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSysTray.h"

namespace {

// The program's picture: a small wall planner, a title bar over a grid of
// days with a few marked cells.
QPixmap DrawProgramIcon(int size, const QColor& lamp) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal u = size / 16.0;
  p.setPen(QPen(QColor(40, 60, 110), u));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(u, u * 2, u * 14, u * 13), u, u);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 90, 170));
  p.drawRect(QRectF(u * 1.5, u * 2.5, u * 13, u * 3));
  const QColor marks[] = {QColor(230, 120, 30), QColor(60, 160, 70), QColor(200, 40, 40)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      p.setBrush((row + col) % 3 == 0 ? marks[(row + col) % 3 + row % 2] : QColor(215, 225, 240));
      p.drawRect(QRectF(u * (2.5 + col * 3), u * (7 + row * 2.5), u * 2.2, u * 1.7));
    }
  if (lamp.isValid()) {
    p.setPen(QPen(Qt::black, u * 0.6));
    p.setBrush(lamp);
    p.drawEllipse(QRectF(u * 9, u * 9, u * 6.5, u * 6.5));
  }
  return pixmap;
}

}  // namespace

QPixmap ProgramLogo(int size) { return DrawProgramIcon(size, QColor()); }

void TfrmCorvalen::CreateProgIcons() {
  if (!imlProgIcons_.empty()) return;
  // 0 a local planner; 1 to 3 a network planner open read-only, with a newer
  // file, and held for editing (the traffic light's green, amber and red).
  for (const QColor& lamp : {QColor(), QColor(0, 200, 0), QColor(255, 180, 0), QColor(230, 0, 0)}) {
    QIcon icon;
    for (int size : {16, 22, 32, 48}) icon.addPixmap(DrawProgramIcon(size, lamp));
    imlProgIcons_.push_back(icon);
  }
}

void TfrmCorvalen::CreateTrayMenu() {
  popSysTray_ = new QMenu(this);
  popSysTray_->setObjectName(QStringLiteral("popSysTray"));
  popRestore_ = popSysTray_->addAction(QStringLiteral("&Show"));
  popRestore_->setObjectName(QStringLiteral("popRestore"));
  popExit_ = popSysTray_->addAction(QStringLiteral("E&xit"));
  popExit_->setObjectName(QStringLiteral("popExit"));
  connect(popRestore_, &QAction::triggered, this, [this] { actShowExecute(); });
  connect(popExit_, &QAction::triggered, this, [this] { actExitExecute(true); });
  SysTrayBackend().OnMessage = [](QWidget* window, int message, int event) {
    // Only the window the icon was given hears of it.
    if (auto* main = qobject_cast<TfrmCorvalen*>(window); main && message == conSysTrayCallback)
      main->SysTrayMessage(event);
  };
}

bool TfrmCorvalen::TrayAvailable() const { return SysTrayBackend().Available(); }

void TfrmCorvalen::SetUpSysTray() {
  CreateProgIcons();
  if (!sysTray_) sysTray_ = std::make_unique<TSysTray>();
  sysTray_->SetWindowHandle(this);
  sysTray_->SetCallbackMessage(conSysTrayCallback);
  sysTray_->SetHint(planner_ ? planner_->TitleToDisplay() : QString());
  const bool network = planner_ && planner_->IsLoaded() && planner_->IsOnNetwork();
  sysTray_->SetIcon(&imlProgIcons_[network ? 1 : 0]);
  sysTray_->SetActive(true);
  // Starting in the notification area: the window is not shown (where there
  // is no notification area it stays shown, never out of reach).
  if (Prog && !Prog->Started && TrayAvailable()) HideToTray();
}

void TfrmCorvalen::SetSysTrayActive(bool active) {
  if (sysTray_) sysTray_->SetActive(active);
}

void TfrmCorvalen::SetSysTrayIcon(int image, const QString& hint) {
  if (!sysTray_) return;
  CreateProgIcons();
  if (image < 0 || image >= static_cast<int>(imlProgIcons_.size())) image = 0;
  sysTray_->SetIcon(&imlProgIcons_[image]);
  sysTray_->SetHint(hint);
}

void TfrmCorvalen::HideToTray() {
  trayHiding_ = true;
  if (TrayAvailable()) {
    hide();
    setWindowState(windowState() | Qt::WindowMinimized);
  } else {
    showMinimized();
  }
  trayHiding_ = false;
}

void TfrmCorvalen::SysTrayMessage(int event) {
  if (event == conWmLButtonDblClk || event == conWmRButtonDblClk) {
    if (isMinimized() || !isVisible()) actShowExecute();
  } else if (event == conWmRButtonDown) {
    raise();
    activateWindow();
    popSysTray_->popup(QCursor::pos());
  }
}

void TfrmCorvalen::WMUser() {
  // A later copy asks this one to come forward.
  if (!isVisible() || isMinimized()) {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    actShowExecute();
  }
  raise();
  activateWindow();
}

void TfrmCorvalen::AppEventsRestore() { actShowExecute(); }

void TfrmCorvalen::actShowExecute() {
  const bool wasRestoring = restoring_;
  restoring_ = true;
  // Out of the minimised state only: a maximised window comes back maximised.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  restoring_ = wasRestoring;
  ShowAllToolbars();
  grid_->setFocus();
  ShowSearchWindowIfInUse();
  if (planner_ && planner_->StartupMessagesCount() > 0) planner_->ShowDateMessages();
}

void TfrmCorvalen::MinimiseToTray() {
  SaveWindowPositions();
  if (planner_) planner_->SaveColumnWidths();
  HideSearchWindow();
  HideAllToolbars();
  HideToTray();
}

void TfrmCorvalen::WMSysCommandClose() {
  if (Prog) Prog->SetClosingFromMenu(true);
}

void TfrmCorvalen::WMSysCommandMinimise() {
  SaveWindowPositions();
  if (Prog && Prog->RunFrom == conRFSYSTRAY) MinimiseToTray();
}

void TfrmCorvalen::actExitExecute(bool fromTrayMenu) {
  if (Prog) {
    if (fromTrayMenu)
      Prog->SetClosingFromTray(true);
    else
      Prog->SetClosingFromMenu(true);
  }
  close();
}

bool TfrmCorvalen::CloseAllowedByMethod() {
  if (!Prog) return true;
  if (Prog->ClosingFromTray() || Prog->ClosingNormally()) return true;
  // Exit and the title bar's close quit unless an icon in the notification area keeps the run in reach.
  if (Prog->ClosingFromMenu() && (Prog->RunFrom != conRFSYSTRAY || !TrayAvailable())) return true;
  // Running from the notification area: Close only hides the window.
  MinimiseToTray();
  Prog->ClearClosingMethod();
  return false;
}
