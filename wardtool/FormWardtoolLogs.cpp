// The "Review update logs" tab: the update logs of the program directory and
// the planner directories, any number of them merged newest first, printed.
#include <QDir>
#include <QFileInfo>

#include "FormWardtool.h"
#include "ModUpdateLog.h"
#include "ModWardtoolServices.h"
#include "WidgetServices.h"
#include "ui_FormWardtool.h"

namespace {

constexpr int conMaxKeptRow = 255;  // rows past it are never kept in the selected-row set

}  // namespace

void TfrmWardtool::LoadLogFiles() {
  FLogFiles = ServerFiles(Wardtool::UpdateLogExtension);
  const QSignalBlocker block(ui->lstLogFiles);
  ui->lstLogFiles->clear();
  FillRows(ui->lstLogFiles, FLogFiles);
}

void TfrmWardtool::lstLogFilesClick() {
  const int current = ui->lstLogFiles->currentRow();
  ui->lstLogFiles->setToolTip(FLogFiles.value(current));
  ui->ricLog->clear();
  FSelectedLogRows.clear();
  const QList<QListWidgetItem*> selected = ui->lstLogFiles->selectedItems();
  for (const QListWidgetItem* item : selected) {
    const int row = ui->lstLogFiles->row(item);
    if (row >= 0 && row <= conMaxKeptRow) FSelectedLogRows.insert(row);
  }
  if (selected.size() == 1) {
    ShowPath(ui->txtLogFile, FLogFiles.value(current));
  } else {
    ui->txtLogFile->clear();
    ui->txtLogFile->setToolTip(QString());
  }
  ShowUpdateLogs();
}

void TfrmWardtool::cmdBrowseLogFileClick() {
  Wardtool::TFileRequest request;
  request.Title = QStringLiteral("Open Corvalen auto-update log file");
  request.Filter = QStringLiteral("Corvalen auto-update log files (*.kvk.log)|*.kvk.log|All files (*.*)|*.*");
  const int current = ui->lstLogFiles->currentRow();
  if (current >= 0 && current < FLogFiles.size()) request.Folder = QFileInfo(FLogFiles[current]).path();
  const QString chosen = Wardtool::Chooser().ChooseFile(request);
  if (chosen.isEmpty()) return;
  FLogFiles.append(chosen);
  {
    const QSignalBlocker block(ui->lstLogFiles);
    ui->lstLogFiles->addItem(Wardtool::FitPath(chosen, ui->lstLogFiles));
    ui->lstLogFiles->setCurrentRow(ui->lstLogFiles->count() - 1, QItemSelectionModel::NoUpdate);
  }
  ShowPage(conTabLogs);
  ui->lblLogFile->setText(QStringLiteral("Corvalen auto-update log (.kvk.log) file:"));
  ShowUpdateLogs();
}

void TfrmWardtool::ShowUpdateLogs() {
  ui->ricLog->clear();
  QStringList paths;
  for (int i = 0; i < ui->lstLogFiles->count(); ++i)
    if (ui->lstLogFiles->item(i)->isSelected()) paths.append(FLogFiles.value(i));
  if (paths.isEmpty()) return;
  const QStringList lines = Wardtool::MergeUpdateLogs(paths);
  if (lines.isEmpty()) return;
  ui->ricLog->setPlainText(lines.join(QLatin1Char('\n')));
  ui->ricLog->setEnabled(lines.size() > 1);
}

void TfrmWardtool::cmdPrintLogClick() {
  Wardtool::PrintWithMessage(ui->ricLog->toPlainText(), QStringLiteral("Corvalen Auto-Update Log File"), this);
}
