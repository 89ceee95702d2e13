// Main window: the splash while the start-up planner loads, how the window
// first appears for the run mode, and the window events of minimising,
// restoring and closing that the notification area changes.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include "FormCorvalen.h"
#include "FormSplash.h"
#include "ModProg.h"
#include "ModSysTray.h"
#include "ModPlanner.h"
#include "StartupRead.h"

void TfrmCorvalen::CreateSplash() {
  if (splash_) return;
  splash_ = new TfrmSplash(nullptr);
  splash_->show();
  // Before the event loop runs: the splash gets its first paint now, so it
  // is on screen while the planner is read.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmCorvalen::BeginStartupRead() {
  if (!Prog) return;
  // The splash is on screen before the read begins.
  CreateSplash();
  ShowSplash(QStringLiteral("Initialising..."));
  ShowSplash(QStringLiteral("Opening planner file..."));
  startupRead_ = TStartupRead::Begin(Prog->PlannerFile);
}

std::unique_ptr<TPlanner> TfrmCorvalen::FinishStartupRead() {
  const std::unique_ptr<TStartupRead> read = std::move(startupRead_);
  // A file other than the one the start-up resolved is read afresh.
  if (!read || !Prog || read->FilePath() != Prog->PlannerFile) return nullptr;
  return read->Finish();
}

void TfrmCorvalen::ShowSplash(const QString& text) {
  if (!splash_) return;
  // Only the line that changed is painted again, at once: the rest of the
  // splash is on screen already.
  splash_->lblLoading()->setText(text);
  splash_->lblLoading()->repaint();
}

void TfrmCorvalen::ShowSplashTitles(const QString& title1, const QString& title2) {
  if (!splash_) return;
  splash_->lblName1()->setText(title1);
  splash_->lblName2()->setText(title2);
  splash_->lblName1()->repaint();
  splash_->lblName2()->repaint();
}

void TfrmCorvalen::CloseSplash() {
  if (!splash_) return;
  // In diagnostic mode at once; otherwise the splash closes itself two
  // seconds later, or earlier when clicked.
  if (Prog && Prog->DiagnosticMode)
    ReleaseSplash();
  else
    splash_->timLoad()->start();
}

void TfrmCorvalen::ReleaseSplash() {
  // At once, not when the event loop next runs.
  delete splash_.data();
}

void TfrmCorvalen::ConnectRunningInstance() {
  if (!Prog) return;
  Prog->OnActivateRequest = [this] { QTimer::singleShot(0, this, [this] { WMUser(); }); };
}

void TfrmCorvalen::ShowAtStart() {
  const EnumRunFrom mode = Prog ? Prog->RunFrom : conRFNORMAL;
  if (mode == conRFSYSTRAY) {
    // SetUpSysTray has put the window in the notification area; where
    // there is none the window is shown.
    if (!sysTray_) SetUpSysTray();
    if (!TrayAvailable()) show();
  } else if (mode == conRFMIN) {
    showMinimized();
  } else {
    show();
  }
}

void TfrmCorvalen::WindowStateChanged(Qt::WindowStates old) {
  if (trayHiding_ || restoring_) return;
  const bool wasMinimised = old.testFlag(Qt::WindowMinimized);
  if (isMinimized() && !wasMinimised) {
    // Minimise from the title bar or the taskbar.
    QTimer::singleShot(0, this, [this] {
      if (isMinimized()) WMSysCommandMinimise();
    });
  } else if (wasMinimised && !isMinimized() && isVisible()) {
    // Restored from the taskbar.
    restoring_ = true;
    AppEventsRestore();
    restoring_ = false;
  }
}

void TfrmCorvalen::CloseRequested(QCloseEvent* event) {
  // The window's own Close (title bar, system menu) is the user's Close.
  if (event->spontaneous()) WMSysCommandClose();
}

QWidget* TfrmCorvalen::Splash() const { return splash_.data(); }
