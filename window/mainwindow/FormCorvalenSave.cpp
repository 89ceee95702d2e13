// Main window: Save, Save as, the exports and imports of the File menu.
#include <QAction>
#include <QFileInfo>
#include <new>

#include "FormCorvalen.h"
#include "ModFileAbort.h"
#include "ModFileDialogs.h"
#include "ModFileRecent.h"
#include "ModFiles.h"
#include "ModNetworkUser.h"
#include "ModPlanner.h"
#include "ModPlannerCopy.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerLockFile.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModToolbar.h"

bool SameFilePath(const QString& a, const QString& b);

namespace {

int Message(int code, const QString& routine, const QString& info1 = QString(), const QString& info2 = QString()) {
  return Prog ? Prog->Error(code, routine, info1, info2) : mrCancel;
}

bool IsReadOnlyFile(const QString& path) {
  return QFileInfo::exists(path) && PlannerEnvironment().IsReadOnly(path);
}

}  // namespace

void TfrmCorvalen::SavePlannerFromWindow(TPlanner& planner, const QString& path, bool showError) {
  const QString target = path.isEmpty() ? planner.FilePath() : path;
  // While a save to the network is checked, the window takes no commands.
  const bool network = PlannerEnvironment().IsNetworkPath(target);
  if (network) setEnabled(false);
  ++busy_;
  bool noMemory = false;
  try {
    planner.SavePlanner(path, showError);
  } catch (const std::bad_alloc&) {
    // The save could not get the memory it needs: the file keeps what it
    // held and the planner keeps every change, still marked changed. The
    // save failed, and says so as a save, not as a command put back.
    planner.SetErrorFileSave(7);
    noMemory = true;
  }
  --busy_;
  if (network) setEnabled(true);
  if (noMemory && showError) Message(512, QStringLiteral("SavePlanner"), target);
}

bool TfrmCorvalen::SaveCommand() {
  if (!planner_) return false;
  bool saved = false;
  if (SetUpOutputVersionOK()) {
    if (!planner_->FilePath().isEmpty() && !planner_->IsTempFile() && planner_->Updateable()) {
      SavePlannerFromWindow(*planner_, QString(), true);
      saved = planner_->ErrorFileSave() == 0;
      if (saved) ClearAutoSaveFailure();
      // A save refused because another copy took the lock file leaves the
      // planner read-only.
      if (!planner_->Updateable()) ApplyEditLockTaken();
      SetFormCaption();
    } else {
      saved = SaveAsCommand();
    }
  }
  if (Prog && Prog->Started && isVisible() && isEnabled()) setFocus();
  return saved;
}

void TfrmCorvalen::actSaveExecute() { SaveCommand(); }

bool TfrmCorvalen::SaveAsCommand() {
  if (!planner_ || !SetUpOutputVersionOK()) return false;
  const QString oldPath = planner_->FilePath();
  const bool heldOld = planner_->Updateable() && !oldPath.isEmpty() && !planner_->IsTempFile();
  QString path;
  for (;;) {
    path = BrowseForFileToSave(true, false, false, false);
    if (path.isEmpty()) return false;
    if (!IsReadOnlyFile(path)) break;
    Message(22, QStringLiteral("mnuSaveAsClick"), path);
  }
  planner_->SetFilePath(path);
  SavePlannerFromWindow(*planner_, QString(), true);
  if (planner_->ErrorFileSave() != 0) {
    // The planner stays at its own file, held as it was.
    planner_->SetFilePath(oldPath);
    planner_->SetUpdateable(heldOld || planner_->Updateable());
    return false;
  }

  // The old file is let go: its attribute only when this copy held it; a
  // network path is always logged off.
  if (!oldPath.isEmpty() && !SameFilePath(oldPath, PlannerEnvironment().TempFile())) {
    if (PlannerEnvironment().IsNetworkPath(oldPath)) {
      if (heldOld) {
        const bool nowHeld = planner_->Updateable();
        planner_->SetFilePath(oldPath);
        planner_->CloseForEditing();
        planner_->SetFilePath(path);
        planner_->SetUpdateable(nowHeld);
      }
      try {
        UpdateNetworkUserFile(1, oldPath, planner_.get());
      } catch (...) {
      }
    } else if (heldOld) {
      SetFileReadOnlyMode(oldPath, 1);
    }
  }
  // The new file is taken. The save has made a local file read-only and the
  // planner held; a network file is taken through the network lock.
  if (planner_->IsOnNetwork()) {
    SetFileReadOnlyMode(path, 1);
    planner_->SetUpdateable(false);
    planner_->OpenForEditing();
    try {
      UpdateNetworkUserFile(0, path, planner_.get());
      if (planner_->Updateable()) UpdateNetworkUserFile(3, path, planner_.get());
    } catch (...) {
    }
  } else {
    // Held as an opened file is held: the lock file beside it first, then
    // the read-only attribute. A lock file that another copy created in the
    // meantime leaves the planner read-only here.
    const TEditLockFile taken = TakeEditLockFile(path, planner_->UserKey());
    const bool held = taken == TEditLockFile::Taken || taken == TEditLockFile::AlreadyHeld;
    planner_->SetUpdateable(held);
    if (held) SetFileReadOnlyMode(path, 0);
  }
  AddPlannerToRecentFiles(*planner_);
  SetUpNetworkTimers(false);
  SetUpAutoSave();
  EnableMenuToolbar();
  SetFormCaption();
  ClearAutoSaveFailure();
  return true;
}

void TfrmCorvalen::mnuSaveAsClick() { SaveAsCommand(); }

void TfrmCorvalen::mnuSaveAsVersion3Click() {
  if (!planner_) return;
  // Never over the planner's own file or a read-only file.
  QString path;
  for (;;) {
    path = BrowseForFileToSave(true, false, false, false);
    if (path.isEmpty()) return;
    if (!SameFilePath(path, planner_->FilePath()) && !IsReadOnlyFile(path)) break;
    Message(22, QStringLiteral("mnuSaveAsClick"), path);
  }
  const QString remembered = planner_->VersionOutput();
  planner_->SetVersionOutput(QLatin1String(VersionHeaders[3]));
  SavePlannerFromWindow(*planner_, path, true);
  planner_->SetVersionOutput(remembered);
}

void TfrmCorvalen::mnuSavePersonalSettingsClick() {
  if (!KVIni) return;
  const QString path = BrowseForFileToSave(false, false, false, true);
  if (path.isEmpty()) return;
  Message(KVIni->ExportIniFileOK(path) ? 306 : 14, QStringLiteral("mnuSavePersonalSettings"), path);
}

void TfrmCorvalen::mnuSaveToolbarClick() {
  if (!planner_) return;
  const QString path = GetToolbarExportPath(planner_->Toolbar().TlbFile);
  if (path.isEmpty()) return;
  try {
    planner_->Toolbar().SaveToolbar(path, QString());
  } catch (...) {
    Message(18, QStringLiteral("mnuSaveToolbarClick"), path);
    return;
  }
  Message(307, QStringLiteral("mnuSaveToolbarClick"), path);
}

void TfrmCorvalen::mnuImportPersonalSettingsClick() {
  if (!KVIni || !Prog || !planner_) return;
  const QString path = BrowseForFileToOpen(false, false, false, false, true);
  const bool trayBefore = KVIni->GetRunFromSysTray();
  if (path.isEmpty()) return;
  if (Message(208, QStringLiteral("mnuImportPersonalSettings")) != mrYes) return;
  if (!KVIni->ImportIniFileOK(path)) return;
  Prog->SetUpColours();
  Prog->UseNewKeyboardShortcuts = KVIni->GetUseNewKeyboardShortcuts();
  Prog->OverwriteWarning = KVIni->GetOverwriteWarning();
  const bool trayNow = KVIni->GetRunFromSysTray();
  if (trayNow != trayBefore) {
    if (trayNow) {
      Prog->RunFrom = conRFSYSTRAY;
      SetUpSysTray();
      SetSysTrayActive(true);
    } else {
      Prog->RunFrom = conRFNORMAL;
      SetSysTrayActive(false);
    }
  }
  while (planner_->PersonalViewCount() > 0) planner_->DeletePersonalView(planner_->PersonalViewCount() - 1);
  planner_->SetUpPersonalViews();
  DisplayPlanner(false);
  ShowAllToolbars();
  SetUpMenu();
  SetUpAutoSave();
}

void TfrmCorvalen::mnuImportToolbarClick() {
  if (!planner_) return;
  const QString path = BrowseForFileToOpen(false, true, false, false, false);
  if (path.isEmpty()) return;
  SaveForUndo(conUTTOOLBAR);
  planner_->SetUpInUseFlags();
  bool keepMissing = true;
  TKVToolbar& icons = planner_->Toolbar();
  const int retained = ImportToolbarOK(icons, path, keepMissing, true, false);
  if (retained != -1) {
    // The merge puts the set's eraser back at its end; a set that had none gets it there, never a second.
    if (icons.Count() == 0 || icons.GetIcon(icons.Count() - 1).Code != conEraserCode)
      icons.AddIconFromFile(conEraserDescription, -1);
    if (retained == 0) {
      icons.IconSetMode = TKVToolbar::conISTLBFILE;
      icons.TlbFile = path;
    } else {
      icons.IconSetMode = TKVToolbar::conISSPECIFIED;
      icons.TlbFile.clear();
      Message(308, QStringLiteral("mnuImportToolbarClick"), QString(), QString::number(retained));
    }
    planner_->UpdateToolbarType();
    UpdateToolbar();
    RefreshGrids();
  }
  SetPlannerHasChanged();
}
