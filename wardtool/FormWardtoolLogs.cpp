// The "Review update logs" tab: the update logs of the program directory and
// the planner directories, any number of them merged newest first, printed.
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <atomic>
#include <new>

#include "FormWardtool.h"
#include "ModUpdateLog.h"
#include "ModWardtoolServices.h"
#include "WidgetLogView.h"
#include "WidgetServices.h"
#include "ui_FormWardtool.h"

namespace {

constexpr int conMaxKeptRow = 255;  // rows past it are never kept in the selected-row set

// A review that takes longer than this shows its progress.
constexpr int kProgressAfterMs = 400;
std::atomic<int> g_progressAfterMs{kProgressAfterMs};

}  // namespace

void TfrmWardtool::SetLogProgressDelayForTests(int ms) { g_progressAfterMs = ms >= 0 ? ms : kProgressAfterMs; }

void TfrmWardtool::LoadLogFiles() {
  FLogFiles = ServerFiles(Wardtool::UpdateLogExtension);
  const QSignalBlocker block(ui->lstLogFiles);
  ui->lstLogFiles->clear();
  FillRows(ui->lstLogFiles, FLogFiles);
}

void TfrmWardtool::lstLogFilesClick() {
  const int current = ui->lstLogFiles->currentRow();
  ui->lstLogFiles->setToolTip(FLogFiles.value(current));
  ui->ricLog->Clear();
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
  ui->ricLog->Clear();
  QStringList paths;
  for (int i = 0; i < ui->lstLogFiles->count(); ++i)
    if (ui->lstLogFiles->item(i)->isSelected()) paths.append(FLogFiles.value(i));
  if (paths.isEmpty()) return;
  // A large log takes a moment: its progress is shown in a window that keeps
  // this one from taking clicks until the log is shown, and whose Cancel
  // ends the review with nothing shown.
  QProgressDialog progress(QStringLiteral("Reading the update logs..."), QStringLiteral("Cancel"), 0, 1000, this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(g_progressAfterMs.load());
  progress.setAutoReset(false);
  progress.setValue(0);
  Wardtool::TMergedLog merged;
  try {
    merged = Wardtool::MergeLogs(paths, [&progress](int permille) {
      progress.setValue(permille);
      return !progress.wasCanceled();
    });
  } catch (const std::bad_alloc&) {
    // The merge keeps within the memory the system gives; should the system
    // refuse it all the same, the utility goes on without the review.
    progress.reset();
    Wardtool::Messages().Error(QStringLiteral("There is not enough memory to show the update logs."));
    return;
  }
  if (progress.wasCanceled()) return;
  const qsizetype count = merged.Count();
  if (count > 0) {
    ui->ricLog->SetLog(std::move(merged));
    ui->ricLog->setEnabled(count > 1);
  }
}

void TfrmWardtool::cmdPrintLogClick() {
  Wardtool::PrintWithMessage(ui->ricLog->Text(), QStringLiteral("Corvalen Auto-Update Log File"), this);
}
