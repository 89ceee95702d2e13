/*
 * Lets the user pick a folder from a tree backed by a file system model that lists only drives and
 * folders, with every column except the name hidden. The tree's current index is copied into
 * FDirectory whenever it changes, and SetDirectory presets both the value and the selection.
 */
#include "FormDirectory.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>

#include "WidgetServices.h"
#include "ui_FormDirectory.h"

TfrmDirectory::TfrmDirectory(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmDirectory>()) {
  ui->setupUi(this);
  Wardtool::ShowLabelsAsPlainText(this);
  FModel = new QFileSystemModel(this);
  FModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  FModel->setRootPath(QString());
  ui->shellTree->setModel(FModel);
  for (int column = 1; column < FModel->columnCount(); ++column) ui->shellTree->hideColumn(column);
  connect(ui->shellTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TfrmDirectory::shellTreeChange);
  connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDirectory::~TfrmDirectory() = default;

void TfrmDirectory::SetDirectory(const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  FDirectory = QFileInfo(folder).absoluteFilePath();
  const QModelIndex index = FModel->index(FDirectory);
  // FDirectory is already stored, even when the model has no index for it.
  if (!index.isValid()) return;
  ui->shellTree->setCurrentIndex(index);
  ui->shellTree->scrollTo(index);
}

void TfrmDirectory::shellTreeChange() {
  const QModelIndex index = ui->shellTree->currentIndex();
  if (index.isValid()) FDirectory = FModel->filePath(index);
}
