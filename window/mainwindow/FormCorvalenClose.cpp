// Main window: the action table's wiring, closing the
// window and releasing what it holds.
#include <QAction>
#include <QCloseEvent>
#include <QTimer>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "ModFileAbort.h"
#include "ModFiles.h"
#include "ModMain.h"
#include "ModNetworkUser.h"
#include "ModPlanner.h"
#include "ModPlannerBackup.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModSysTray.h"
#include "ModUpdate.h"
#include "WindowCommand.h"

// Builds the main window's action table and connects each action and timer to its handler, with
// every handler run through RunCommand. It also handles a close request: it asks about unsaved
// changes and the default file, makes the close-down backup, and on success releases the window's
// network and timer state. FormDestroy then takes apart what the window holds, in a fixed order.
// Action() only works once CreateTimers has filled actionByName_. The flags closeQueryRunning_ and
// destroyed_ guard closeEvent and FormDestroy against running again while they are already active.
void TfrmCorvalen::CreateTimers() {
  actions_ = CreateMainActions(this);
  // Actions are keyed by object name, so each name in the tables below must match a name
  // CreateMainActions gives. An unknown name makes Action() return nullptr, and a repeated name
  // keeps the last action inserted.
  for (QAction* a : actions_) actionByName_.insert(a->objectName(), a);
  dialogs_ = std::make_unique<TProgramDialogFactory>();
  CreateUndoRing();
  using W = TfrmCorvalen;
  struct TPlain {
    const char* Name;
    void (W::*Handler)();
  };
  for (const TPlain& p : {TPlain{"actNew", &W::actNewExecute}, TPlain{"actOpen", &W::actOpenExecute},
                          TPlain{"actSave", &W::actSaveExecute}, TPlain{"mnuSaveAs", &W::mnuSaveAsClick},
                          TPlain{"mnuSaveAsVersion3", &W::mnuSaveAsVersion3Click},
                          TPlain{"mnuSavePersonalSettings", &W::mnuSavePersonalSettingsClick},
                          TPlain{"mnuSaveToolbar", &W::mnuSaveToolbarClick},
                          TPlain{"mnuImportPersonalSettings", &W::mnuImportPersonalSettingsClick},
                          TPlain{"mnuImportToolbar", &W::mnuImportToolbarClick},
                          TPlain{"actRestore", &W::actRestoreExecute}, TPlain{"actUndo", &W::Undo},
                          TPlain{"actTrafficLight", &W::actTrafficLightExecute},
                          TPlain{"mnuTrafficLight", &W::actTrafficLightExecute}}) {
    // The member pointer is copied out because p refers into the temporary initializer list, which
    // is gone once the loop ends.
    const auto handler = p.Handler;
    connect(Action(p.Name), &QAction::triggered, this, [this, handler] { RunCommand([&] { (this->*handler)(); }); });
  }
  // actBackup and mnuBackup share one handler and differ only in the flag passed to
  // actBackupExecute.
  connect(Action("actBackup"), &QAction::triggered, this, [this] { RunCommand([&] { actBackupExecute(false); }); });
  connect(Action("mnuBackup"), &QAction::triggered, this, [this] { RunCommand([&] { actBackupExecute(true); }); });
  for (const char* name : {"mnuFileDetails", "mnuPreferences"}) {
    QAction* a = Action(name);
    // The action itself is captured, so its tag is read each time it fires; both menu items reach
    // actOptionsExecute and differ only by that tag.
    connect(a, &QAction::triggered, this, [this, a] { RunCommand([&] { actOptionsExecute(TagOf(a)); }); });
  }

  timAutoSave_ = new QTimer(this);
  timAutoSave_->setObjectName(QStringLiteral("timAutoSave"));
  // No interval is set for this timer here, unlike the other two, and none of the three is started
  // in this method.
  connect(timAutoSave_, &QTimer::timeout, this, [this] { RunCommand([&] { timAutoSaveTimer(); }); });
  timNetworkFileUpdated_ = new QTimer(this);
  timNetworkFileUpdated_->setObjectName(QStringLiteral("timNetworkFileUpdated"));
  // 10000 ms is ten seconds between checks of the network file.
  timNetworkFileUpdated_->setInterval(10000);
  connect(timNetworkFileUpdated_, &QTimer::timeout, this, [this] { RunCommand([&] { timNetworkFileUpdatedTimer(); }); });
  timNetworkUserUpdate_ = new QTimer(this);
  timNetworkUserUpdate_->setObjectName(QStringLiteral("timNetworkUserUpdate"));
  // 300000 ms is five minutes; the callback below starts or stops this timer on request.
  timNetworkUserUpdate_->setInterval(300000);
  connect(timNetworkUserUpdate_, &QTimer::timeout, this, [this] { RunCommand([&] { timNetworkUserUpdateTimer(); }); });
  SetNetworkUserRefreshTimer([this](bool enabled) {
    // FormDestroy replaces this callback with nullptr, and the pointer check covers calls that
    // come before the timer exists.
    if (!timNetworkUserUpdate_) return;
    if (enabled)
      timNetworkUserUpdate_->start();
    else
      timNetworkUserUpdate_->stop();
  });
  // A program update started while the program runs closes the window.
  SetProgramUpdateCloseRequest([this] { QTimer::singleShot(0, this, [this] { close(); }); });
  EnableCommands();
}

QAction* TfrmCorvalen::Action(const char* name) const { return actionByName_.value(QLatin1String(name), nullptr); }

void TfrmCorvalen::SetDialogFactory(std::unique_ptr<TDialogFactory> factory) {
  // A null factory leaves the current one in place, but EnableCommands runs in either case.
  if (factory) dialogs_ = std::move(factory);
  EnableCommands();
}

void TfrmCorvalen::closeEvent(QCloseEvent* event) {
  // A second close request while the first one's question is open waits
  // for that answer.
  if (closeQueryRunning_) {
    event->ignore();
    return;
  }
  CloseRequested(event);
  bool canClose = false;
  // The flag stays set for the whole query, so a close requested from inside its dialogs is
  // ignored by the check above.
  closeQueryRunning_ = true;
  RunCommand([&] { canClose = FormCloseQuery(); });
  closeQueryRunning_ = false;
  if (canClose) {
    event->accept();
    // OnClosed fires only when the close is accepted.
    if (OnClosed) OnClosed();
  } else
    event->ignore();
}

bool TfrmCorvalen::FormCloseQuery() {
  if (!CloseAllowedByMethod()) return false;
  if (!planner_) return true;
  bool canClose = true;
  // Unsaved changes: saved without asking under AutoSave, else asked. A
  // planner still marked changed afterwards keeps the window open.
  // A planner that lost its lock file to another copy keeps its changes for
  // Save as: they are asked about too.
  const bool lockTaken = planner_->ReadOnlyReason() == TPlanner::TReadOnlyReason::LockTaken;
  // The question comes only for a changed planner that can still be saved, or one whose lock was
  // taken.
  if (planner_->HasChanged() && (planner_->Updateable() || lockTaken)) {
    if (Prog && Prog->AutoSave != 0) {
      timAutoSave_->stop();
      if (!SaveCommand() || planner_->HasChanged()) canClose = false;
    } else {
      // Without a program object the answer counts as Cancel and the window stays open; mrNo
      // closes without saving.
      const int answer = Prog ? Prog->Error(400, QStringLiteral("FormCloseQuery")) : mrCancel;
      if (answer == mrCancel)
        canClose = false;
      else if (answer == mrYes && (!SaveCommand() || planner_->HasChanged()))
        canClose = false;
    }
  }
  // The planner may become the default file.
  if (canClose && KVIni && Prog) {
    const QString def = KVIni->GetDefaultFile();
    // The offer is made only when no default is set, or the default is "Welcome", and the planner
    // has a real, non-temporary path.
    if ((def.isEmpty() || def == QLatin1String("Welcome")) && !planner_->FilePath().isEmpty() &&
        !planner_->IsTempFile()) {
      const int answer = Prog->Error(404, QStringLiteral("FormCloseQuery"));
      if (answer == mrCancel)
        canClose = false;
      else if (answer == mrYes)
        KVIni->SetDefaultFile(planner_->FilePath());
    }
  }
  // The close-down backup, also when the close was refused.
  if (planner_->AutoBackupOnCloseDown() && !planner_->QuickBackupFilePath().isEmpty())
    BackupPlanner(*planner_, planner_->QuickBackupFilePath(), false, true);
  if (!canClose) return false;

  // A minimized window's geometry is not stored.
  if (!isMinimized()) SaveWindowPositions();
  planner_->SaveColumnWidths();
  if (planner_->Updateable() && !planner_->FilePath().isEmpty()) SetFileReadOnlyMode(planner_->FilePath(), 1);
  if (Prog && Prog->ProgramIsOnNetwork()) {
    // Failures here are swallowed so that the network-user bookkeeping cannot block the close.
    try {
      UpdateNetworkUserFile(1, QString(), nullptr);
    } catch (...) {
    }
  }
  if (planner_->IsOnNetwork()) {
    try {
      UpdateNetworkUserFile(1, planner_->FilePath(), planner_.get());
    } catch (...) {
    }
  }
  if (Prog && Prog->DiagnosticMode && !Prog->ErrorLog.isEmpty() && Prog->Presenter()) {
    TMessageBox box;
    box.Caption = QStringLiteral("Corvalen (Error log)");
    box.Text = Prog->ErrorLog;
    box.Type = TMsgDlgType::Error;
    box.Buttons = TMsgDlgButtons::OK;
    Prog->Presenter()->Show(box);
  }
  // The timers stop only on an accepted close; a refused close returns earlier, at the check
  // above.
  timAutoSave_->stop();
  timNetworkFileUpdated_->stop();
  timNetworkUserUpdate_->stop();
  return true;
}

void TfrmCorvalen::FormDestroy() {
  // destroyed_ turns any later call into a no-op.
  if (destroyed_) return;
  destroyed_ = true;
  ReleaseSearchWindow();
  // The callbacks are cleared first, so update and network-user code can no longer reach this
  // window's timers.
  SetProgramUpdateCloseRequest(nullptr);
  SetNetworkUserRefreshTimer(nullptr);
  if (timAutoSave_) timAutoSave_->stop();
  if (timNetworkFileUpdated_) timNetworkFileUpdated_->stop();
  if (timNetworkUserUpdate_) timNetworkUserUpdate_->stop();
  undo_ = TUndoRing(0);
  ReleasePrintCommands();
  // Both models are detached before planner_.reset(), so neither points at the destroyed planner.
  gridModel_->SetPlanner(nullptr);
  namesModel_->SetPlanner(nullptr);
  planner_.reset();
  // The program object deletes the temporary file when it goes; the lock a
  // new planner took on it must not stand in the way.
  if (Prog && !Prog->TempFile.isEmpty()) SetFileReadOnlyMode(Prog->TempFile, 1);
  // The notification-area icon goes, then the settings and the program
  // object the start-up routine made.
  ReleaseSplash();
  // The activation hook is cleared before the tray icon and program objects are freed.
  if (Prog) Prog->OnActivateRequest = nullptr;
  sysTray_.reset();
  FreeProgramObjects();
}
