// The icon list editor: importing a toolbar file, the save options, and
// saving the edited icons into a toolbar file and into the planner.
#include <QLabel>
#include <QTableView>

#include "FormCorvalen.h"
#include "FormToolbar.h"
#include "FormToolbarGrid.h"
#include "ModFileAbort.h"
#include "ModFileDialogs.h"
#include "ModMessages.h"
#include "ModPlanner.h"
#include "ModPlannerCopy.h"
#include "ModProg.h"
#include "ModShortenPath.h"
#include "ui_FormToolbar.h"

void TfrmToolbar::ShowToolbarPath(const QString& path) {
  QLabel* label = ui->lblToolbarPath;
  const QFontMetrics fm(label->font());
  label->setText(ShortenPath(path, label->width() - 4, [&fm](const QString& t) { return fm.horizontalAdvance(t); }));
  label->setToolTip(path);
}

void TfrmToolbar::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The shortened paths fit the labels' new widths.
  ShowToolbarPath(ui->lblToolbarPath->toolTip());
  ShowCustomIcons();
}

void TfrmToolbar::chkSaveClick() {
  const TPlanner* planner = main_.Planner();
  if (planner && ui->chkSaveExternal->isChecked() && ui->chkOverwrite->isEnabled() && ui->chkOverwrite->isChecked())
    set_.TlbFile = planner->Toolbar().TlbFile;
  else
    set_.TlbFile.clear();
  ShowToolbarPath(set_.TlbFile);
  EnableButtons();
}

// The planner's own toolbar file while the set no longer fits the planner:
// it cannot be written over.
static QString RefusedExportPath(const TPlanner* planner, bool overwriteEnabled) {
  return overwriteEnabled || !planner ? QString() : planner->Toolbar().TlbFile;
}

void TfrmToolbar::cmdBrowseClick() {
  const QString path = GetToolbarExportPath(RefusedExportPath(main_.Planner(), ui->chkOverwrite->isEnabled()));
  if (path.isEmpty()) return;
  set_.TlbFile = path;
  ShowToolbarPath(path);
}

void TfrmToolbar::cmdImportClick() {
  const QString path = BrowseForFileToOpen(false, true, true, false, false);
  if (path.isEmpty()) return;
  bool keepMissing = true;
  const int missing = ImportToolbarOK(set_, path, keepMissing, true, true);
  if (missing == -1) return;

  TIconImageList pictures(conToolbarIconSize);
  set_.CreateImageLists(pictures);
  pictures_.clear();
  for (int i = 0; i < pictures.Count(); ++i) pictures_.append(pictures.Image(i));
  if (TPlanner* planner = main_.Planner()) planner->SetUpInUseFlags(&set_);
  FillAvailableIcons();
  ClearCustomControls();
  gridModel_->Reset();
  SetCurrentRow(1);
  set_.TlbFile = path;
  ShowToolbarPath(path);
  if (missing > 0) {
    if (keepMissing) {
      // The file lacks icons the planner keeps: it no longer holds this set.
      ui->chkSaveExternal->setChecked(false);
      set_.TlbFile.clear();
      ShowToolbarPath(QString());
    } else {
      // The set lacks icons the planner uses: it can only go to a file.
      ui->chkOverwrite->setChecked(false);
      ui->chkOverwrite->setEnabled(false);
      ui->chkSaveExternal->setChecked(true);
    }
  }
  EnableButtons();
  changed_ = true;
}

void TfrmToolbar::cmdOKClick() {
  const bool external = ui->chkSaveExternal->isChecked();
  const bool overwrite = ui->chkOverwrite->isChecked();
  bool saveNow = false;
  if (external && overwrite && !pairs_.empty()) {
    const int answer = ToolbarMessage(213, "cmdOKClick");
    if (answer == mrNo) {
      reject();
      return;
    }
    if (answer != mrYes) return;
    saveNow = true;
  }

  if (external) {
    if (set_.TlbFile.isEmpty()) {
      const QString path = GetToolbarExportPath(RefusedExportPath(main_.Planner(), ui->chkOverwrite->isEnabled()));
      // No path: nothing is saved and the window stays open.
      if (path.isEmpty()) return;
      set_.TlbFile = path;
      ShowToolbarPath(path);
    }
    try {
      set_.SaveToolbar(set_.TlbFile, QString());
    } catch (...) {
      ToolbarMessage(18, "cmdOKClick", set_.TlbFile);
      return;
    }
    if (!overwrite) ToolbarMessage(307, "cmdOKClick", set_.TlbFile);
  }
  // Only the separate file: the window stays open.
  if (!overwrite) return;

  const int answer = saveNow ? mrYes : changed_ ? ToolbarMessage(210, "cmdOKClick") : mrYes;
  if (answer == mrNo) {
    reject();
    return;
  }
  if (answer != mrYes) return;
  if (ReplacePlannerIcons(saveNow)) accept();
}

bool TfrmToolbar::ReplacePlannerIcons(bool saveNow) {
  TPlanner* planner = main_.Planner();
  if (!planner) return false;
  const QString newPath = ui->chkSaveExternal->isChecked() ? set_.TlbFile : QString();
  // The planner file names its toolbar file, or holds the icons itself:
  // either way it has changed.
  const bool plannerChanges = newPath.isEmpty() || newPath != planner->Toolbar().TlbFile;
  if (plannerChanges) {
    try {
      main_.SaveForUndo(conUTTOOLBAR);
    } catch (const EAbort&) {
      return false;
    }
  }

  TKVToolbar& icons = planner->Toolbar();
  icons.SetCount(set_.Count());
  for (int i = 0; i < set_.Count(); ++i) icons.SetIcon(i, set_.GetIcon(i));
  icons.AddIconFromFile(conEraserDescription, -1);
  icons.TlbFile = newPath;
  planner->UpdateToolbarType();
  // The cells follow the replaced icons before the planner is saved or
  // marked changed, so no saved file holds the new set with the old codes.
  planner->RecodeIcons(pairs_);
  if (plannerChanges) main_.SetPlannerHasChanged();
  if (saveNow) {
    // A save that fails is reported by the save itself and keeps the
    // planner marked changed.
    planner->SetHasChanged(true);
    main_.actSaveExecute();
    main_.ClearUndo();
  }
  main_.IconSetSaved();
  return true;
}
