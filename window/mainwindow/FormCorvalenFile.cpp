// Main window: replacing the current planner (Open, New, the recent files,
// Restore) and the questions asked before it goes.
#include <QAction>
#include <QFileInfo>
#include <QTimer>

#include "FormCorvalen.h"
#include "HeapTrim.h"
#include "ModFileAbort.h"
#include "ModFileDialogs.h"
#include "ModFileRecent.h"
#include "ModFileStatus.h"
#include "ModFiles.h"
#include "ModNetworkUser.h"
#include "ModPlanner.h"
#include "ModPlannerBackup.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerSame.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModUpdate.h"

namespace {

int Message(int code, const QString& routine, const QString& info1 = QString(), const QString& info2 = QString()) {
  return Prog ? Prog->Error(code, routine, info1, info2) : mrCancel;
}

}  // namespace

bool SameFilePath(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  return PathsAreCaseSensitive() ? a == b : a.compare(b, Qt::CaseInsensitive) == 0;
}

bool TfrmCorvalen::OKToCloseCurrentPlanner() {
  if (!planner_) return true;
  bool saveFailed = false;
  if (planner_->HasChanged()) {
    const int answer = Message(400, QStringLiteral("OKToCloseCurrentPlanner"));
    if (answer == mrCancel) return false;
    // A save that failed or was cancelled keeps the planner.
    if (answer == mrYes) saveFailed = !SaveCommand();
  }
  if (planner_->AutoBackupOnCloseDown() && !planner_->QuickBackupFilePath().isEmpty())
    BackupPlanner(*planner_, planner_->QuickBackupFilePath(), true, true);
  return !saveFailed;
}

void TfrmCorvalen::ReleasePlannerLock(TPlanner& old, const QString& keepPath) {
  // The file the new planner holds keeps its lock and its user entry.
  if (SameFilePath(old.FilePath(), keepPath)) return;
  if (old.Updateable() && !old.FilePath().isEmpty()) SetFileReadOnlyMode(old.FilePath(), 1);
  if (old.IsOnNetwork()) {
    try {
      UpdateNetworkUserFile(1, old.FilePath(), &old);
    } catch (...) {
      // Logging off never stops the command.
    }
  }
}

void TfrmCorvalen::OpenAnotherPlanner(const QString& path, bool restore) {
  if (!planner_) return;
  planner_->SaveColumnWidths();
  SaveWindowPositions();
  // A restored planner is not saved over the current file until the user
  // has seen it.
  bool autoSaveOff = false;
  if (restore && Prog && Prog->AutoSave != 0) {
    Prog->AutoSave = 0;
    timAutoSave_->stop();
    autoSaveOff = true;
  }
  auto giveBackAutoSave = [&] {
    if (autoSaveOff) SetUpAutoSave();
  };

  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) {
    Message(2, QStringLiteral("OpenAnotherPlannner"), path);
    giveBackAutoSave();
    return;
  }
  if (!info.isFile() || !IsPlannerFile(path)) {
    Message(3, QStringLiteral("OpenAnotherPlanner"), path);
    giveBackAutoSave();
    return;
  }
  if (!OKToCloseCurrentPlanner()) {
    giveBackAutoSave();
    return;
  }
  if (!CheckForProgramUpdate(path)) return;

  ShowStatusForm(path);
  DisableMenuToolbar();
  // The file the current planner holds (reopened, or restored over) passes
  // its lock and user entry to the new planner: nothing is released.
  const QString heldPath = restore ? planner_->FilePath() : path;
  const bool sameFile = restore || SameFilePath(path, planner_->FilePath());
  // A copy that shows its planner read-only holds nothing to pass on: opened
  // again, the planner is taken for editing when it is free by now, or keeps
  // the reason it cannot be in the caption.
  const bool passHold = sameFile && (restore || planner_->Updateable() || planner_->IsOnNetwork());
  auto fresh = std::make_unique<TPlanner>();
  fresh->SetFilePath(path);
  ++busy_;
  fresh->ReadPlanner();
  --busy_;
  bool tookLock = false;
  bool ok = false;
  try {
    if (fresh->ErrorFileRead() != 0) throw EAbort();
    if (restore) fresh->SetFilePath(planner_->FilePath());
    if (passHold) {
      fresh->SetUpdateable(planner_->Updateable());
      fresh->SetReadOnlyReason(planner_->ReadOnlyReason(), planner_->ReadOnlyHolder(),
                               planner_->UnjudgedLockWritten());
      fresh->SetUserKey(planner_->UserKey());
    } else {
      fresh->SetUpUpdateable(true);
      tookLock = fresh->Updateable() && !fresh->IsOnNetwork();
    }
    fresh->CreateViewDefault();
    if (fresh->IsOnNetwork() && !sameFile) UpdateNetworkUserFile(0, path, fresh.get());
    ok = true;
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    if (tookLock) SetFileReadOnlyMode(path, 1);
    const bool cancelled = fresh->ErrorFileRead() == -1;
    CloseStatusForm();
    if (!cancelled) {
      const int code = fresh->ErrorFileRead() > 0 ? fresh->ErrorFileRead() : 4;
      Message(code, QStringLiteral("OpenAnotherPlanner"), path);
    }
    EnableMenuToolbar();
    giveBackAutoSave();
    return;
  }

  // The old planner lets go of its file and is freed.
  ReleasePlannerLock(*planner_, sameFile ? heldPath : QString());
  std::unique_ptr<TPlanner> old = ReplacePlanner(std::move(fresh));
  old.reset();

  // ReplacePlanner has made the planner's image lists.
  FillPlannerToolbar();
  DisplayToolbar(1, true);
  AddPlannerToRecentFiles(*planner_);
  SetUpNetworkTimers(false);
  ClearCellClipboard();
  DisplayPlanner(true);
  planner_->GetDateMessages();
  ClearUndo();
  // The old planner and its undo levels are gone: what they freed in the
  // heap (notes, texts, the read's buffers) goes back to the system, since
  // the heap keeps freed memory for the next use and a large planner
  // replaced by a small one would leave hundreds of megabytes there.
  Allocator::TrimHeap();
  ShowPlannerVersionWarning();
  if (autoSaveOff) {
    if (planner_->IsOnNetwork() || Message(416, QStringLiteral("OpenAnotherPlanner")) == mrYes) SetUpAutoSave();
  } else {
    SetUpAutoSave();
  }
  CloseStatusForm();
  EnableMenuToolbar();
  // The window is in use: the new planner's messages for today at once.
  ShowDateMessagesIfAny();
}

void TfrmCorvalen::ShowPlannerVersionWarning() {
  if (!planner_) return;
  if (planner_->ErrorMemorisedReports() || planner_->ErrorPersonalViews() || planner_->ErrorNamesList())
    Message(planner_->IsVersion4() ? 312 : 313, QStringLiteral("FormCreate"));
  else if (!planner_->IsVersion4())
    Message(314, QStringLiteral("FormCreate"));
}

bool TfrmCorvalen::SetUpOutputVersionOK() {
  if (!planner_) return false;
  if (!planner_->VersionOutput().isEmpty()) return true;
  const QString input = planner_->VersionInput();
  const QString v4 = QLatin1String(VersionHeaders[conCurrentVersion]);
  if (input == QLatin1String(VersionHeaders[0])) {
    if (Message(401, QStringLiteral("SetUpOutputVersionOK")) != mrOK) return false;
    planner_->SetVersionOutput(v4);
    return true;
  }
  for (int v = 1; v <= 3; ++v) {
    if (input != QLatin1String(VersionHeaders[v])) continue;
    static const char* const names[] = {"", "3.0", "3.1", "3.2"};
    const int answer = Message(402, QStringLiteral("SetUpOutputVersionOK"), QString(), QLatin1String(names[v]));
    if (answer == mrYes) {
      planner_->SetVersionOutput(v4);
    } else if (answer == mrNo) {
      planner_->SetVersionOutput(QLatin1String(VersionHeaders[3]));
    } else {
      return false;
    }
    return true;
  }
  planner_->SetVersionOutput(v4);
  return true;
}

void TfrmCorvalen::actNewExecute() {
  if (!planner_) return;
  planner_->SaveColumnWidths();
  SaveWindowPositions();
  std::unique_ptr<TFileDetailsDialog> wizard = dialogs_->CreateFileDetails(this);
  if (!wizard) return;
  DisableMenuToolbar();
  wizard->SetMode(0);
  std::unique_ptr<TPlanner> fresh;
  if (OKToCloseCurrentPlanner() && wizard->Run() == conDialogOK) fresh = wizard->TakeNewPlanner();
  if (fresh) {
    ReleasePlannerLock(*planner_, QString());
    std::unique_ptr<TPlanner> old = ReplacePlanner(std::move(fresh));
    old.reset();
    planner_->CreateViewFullPlanner();
    // ReplacePlanner has made the planner's image lists.
    FillPlannerToolbar();
    DisplayToolbar(1, true);
    AddPlannerToRecentFiles(*planner_);
    ClearCellClipboard();
    if (planner_->IsOnNetwork()) {
      try {
        UpdateNetworkUserFile(0, planner_->FilePath(), planner_.get());
      } catch (...) {
        // Reported by the user file; the planner stays read-only.
      }
    }
    SetUpNetworkTimers(false);
    DisplayPlanner(true);
    ClearUndo();
    SetUpAutoSave();
    SetPlannerHasChanged();
  }
  wizard.reset();
  EnableMenuToolbar();
}

void TfrmCorvalen::actOpenExecute() {
  HideResourceData();
  std::unique_ptr<TOpenFileDialog> form = dialogs_->CreateOpenFile(this);
  if (!form) return;
  const QString path = form->Run();
  form.reset();
  if (!path.isEmpty()) OpenAnotherPlanner(path, false);
}

void TfrmCorvalen::actRecentFileExecute(int tag) {
  if (tag < 1 || tag > conRecentFileCount) return;
  const QString path = RecentFileEntry(tag).FilePath;
  if (!path.isEmpty()) OpenAnotherPlanner(path, false);
}

void TfrmCorvalen::actRestoreExecute() {
  std::unique_ptr<TBackupDialog> form = dialogs_->CreateBackup(this);
  if (!form) return;
  form->SetMode(8);
  form->Run();
}

void TfrmCorvalen::actBackupExecute(bool fromMenu) {
  if (!planner_) return;
  if (!fromMenu && planner_->QuickBackupOn()) {
    BackupPlanner(*planner_, planner_->QuickBackupFilePath(), true, true);
    return;
  }
  std::unique_ptr<TBackupDialog> form = dialogs_->CreateBackup(this);
  if (!form) return;
  form->SetMode(7);
  form->Run();
}

void TfrmCorvalen::actOptionsExecute(int tag) {
  if (!planner_) return;
  if (tag == 0 || tag >= 6) {
    OptionsStatisticsExecute(tag);
    return;
  }
  if (tag == 5) {
    SaveWindowPositions();
    if (std::unique_ptr<TPreferencesDialog> form = dialogs_->CreatePreferences(this)) form->Run();
    return;
  }
  if (tag != 4) return;
  std::unique_ptr<TFileDetailsDialog> wizard = dialogs_->CreateFileDetails(this);
  if (!wizard) return;
  wizard->SetMode(1);
  if (wizard->Run() != conDialogOK) return;
  std::unique_ptr<TPlanner> fresh = wizard->TakeNewPlanner();
  // The form's working copy of the planner goes now, before the undo copy
  // and the change are made beside the planner and the one built.
  wizard.reset();
  if (!fresh) return;
  // Confirmed without a change: the planner stays, with no undo level, and
  // nothing is marked changed or saved.
  if (SamePlannerParts(*planner_, *fresh)) return;
  SaveForUndo(conUTPLANNER);
  DisableMenuToolbar();
  std::unique_ptr<TPlanner> old = ReplacePlanner(std::move(fresh));
  old.reset();
  SetPlannerHasChanged();
  planner_->RefreshView();
  DisplayPlanner(false);
  if (QAction* a = Action("actUndo")) a->setEnabled(undo_.CanUndo());
  planner_->ShowErrorMessages();
  EnableMenuToolbar();
}
