// The "Monitor users" tab: the network user files of the program directory
// and the planner directories, who is in the chosen one, and deleting a user
// file (which also gives a planner file its write permission back).
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileAttributes.h"
#include "FormWardtool.h"
#include "ModUserFileView.h"
#include "ModWardtoolGlobal.h"
#include "ModWardtoolServices.h"
#include "WidgetServices.h"
#include "ui_FormWardtool.h"

// Rebuilds the list from the files now on disk. The blocker keeps clearing and refilling from
// firing the row handlers. Afterwards no row is selected, so the delete button is disabled and the
// user list is emptied. FCurrentUserFile is left as it was, so Refresh user list still reads the
// same file.
void TfrmWardtool::LoadUserFiles() {
  FUserFiles = ServerFiles(Wardtool::UserFileExtension);
  ui->txtUserFile->clear();
  {
    const QSignalBlocker block(ui->lstUserFiles);
    ui->lstUserFiles->clear();
    FillRows(ui->lstUserFiles, FUserFiles);
  }
  ui->cmdDeleteUserFile->setEnabled(false);
  ui->lstUserFile->clear();
}

void TfrmWardtool::lstUserFilesClick() {
  const QListWidgetItem* item = ui->lstUserFiles->currentItem();
  // A row counts only when the current item is also selected. When the current item has been
  // deselected, the row is -1: the shown file and FCurrentUserFile stay, but deleting is disabled.
  const int row = item && item->isSelected() ? ui->lstUserFiles->currentRow() : -1;
  if (row >= 0) {
    FCurrentUserFile = FUserFiles.value(row);
    ui->lstUserFiles->setToolTip(FCurrentUserFile);
    ShowPage(conTabUsers);
    ShowUserFile(FCurrentUserFile);
  }
  ui->cmdDeleteUserFile->setEnabled(row >= 0);
}

void TfrmWardtool::cmdBrowseUserFileClick() {
  Wardtool::TFileRequest request;
  request.Title = QStringLiteral("Open Corvalen user file");
  request.Filter = QStringLiteral("Corvalen user files (*.usr)|*.usr|All files (*.*)|*.*");
  // The picker opens in the folder of the file last shown, when there is one.
  if (!FCurrentUserFile.isEmpty()) request.Folder = QFileInfo(FCurrentUserFile).path();
  const QString chosen = Wardtool::Chooser().ChooseFile(request);
  if (chosen.isEmpty()) return;
  FCurrentUserFile = chosen;
  ShowPage(conTabUsers);
  // The label names what the file belongs to, as IsApplicationUserFile decides from the path.
  ui->lblUserFile->setText(QStringLiteral("Corvalen user (.usr) file ") +
                           (Wardtool::IsApplicationUserFile(chosen) ? QStringLiteral("for application:")
                                                                     : QStringLiteral("for planner file:")));
  ShowUserFile(FCurrentUserFile);
}

void TfrmWardtool::cmdRefreshUserFilesListClick() { LoadUserFiles(); }

// Reads the same file again, so it shows who is in it now.
void TfrmWardtool::cmdRefreshUserListClick() { ShowUserFile(FCurrentUserFile); }

void TfrmWardtool::ShowUserFile(const QString& path) {
  const Wardtool::TUserFileView view = Wardtool::ShowUserFile(path);
  ui->lstUserFile->clear();
  ui->lstUserFile->addItems(view.Rows);
  ui->lstUserFile->setEnabled(view.Enabled);
}

void TfrmWardtool::cmdDeleteUserFileClick() {
  // The file deleted is whichever was shown last, which can be one chosen with Browse and not in
  // the list.
  const QString path = FCurrentUserFile;
  if (path.isEmpty() || !Wardtool::Messages().Confirm(Wardtool::DeleteUserFileQuestion(path))) return;
  QFile file(path);
  const bool deleted = file.remove();
  // The reason is taken straight after remove, before the reload can touch anything.
  const QString reason = file.errorString();
  // The list is reloaded whether or not the delete worked, so it matches the disk. This also
  // disables the delete button and empties the user list.
  LoadUserFiles();
  if (!deleted) {
    // The planner file keeps its flag: its user file still says who holds it.
    Wardtool::Messages().Error(QStringLiteral("The user file <") + path +
                               QStringLiteral("> could not be deleted: ") + reason);
    return;
  }
  const QString planner = Wardtool::PlannerOfUserFile(path);
  // Ends quietly when there is no planner, when it is not a regular file, or when it is already
  // writable. Only a read-only planner is changed.
  if (planner.isEmpty() || !QFileInfo(planner).isFile() || !FileAttributes::IsReadOnly(planner)) return;
  QString error;
  if (!FileAttributes::SetReadOnly(planner, false, &error)) {
    Wardtool::Messages().Error(QStringLiteral("The user file has been deleted, but the read-only flag on the planner file <") +
                               planner + QStringLiteral("> could not be switched off: ") + error);
    return;
  }
  Wardtool::Messages().Information(QStringLiteral(
                                       "The user file has been deleted and the read-only flag on the planner file <") +
                                   planner +
                                   QStringLiteral("> has been switched off. You can now use this file normally."));
}
