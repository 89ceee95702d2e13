/*
 * Runs the empty-planner question. Three options set resultCode_, the recent-files list or a
 * browse dialog sets fileToCopy_, and UpdateControls keeps OK, Browse and the list in step with
 * the chosen option. OK, reject and the close box all end the form with resultCode_, so the caller
 * reads the answer from the result.
 */
#include "FormEmpty.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>

#include "FormOpenFile.h"
#include "ModFileDialogs.h"
#include "ModFileRecent.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormEmpty.h"

TfrmEmpty::TfrmEmpty(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmEmpty>()) {
  ui->setupUi(this);
  setProperty(conHelpContextProperty, conHelpContext);
  // The design size becomes the minimum, so the later resize can shrink the form to it but no
  // further.
  setMinimumSize(size());
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Empty planner)"));
  FillList();
  // The list is exactly one row per entry high; the form grows or shrinks
  // by the difference, never below its design size.
  const int rowHeight = ui->lstRecentFiles->fontMetrics().height() + 1;
  // For example, five entries with a font 15 pixels high give rows of 16 and a list 80 pixels
  // high.
  ui->lstRecentFiles->setFixedHeight(ui->lstRecentFiles->count() * rowHeight);
  resize(width(), std::max(sizeHint().height(), minimumHeight()));
  connect(ui->optAdd, &QRadioButton::clicked, this, &TfrmEmpty::OptionClick);
  connect(ui->optLeave, &QRadioButton::clicked, this, &TfrmEmpty::OptionClick);
  connect(ui->optCopy, &QRadioButton::clicked, this, &TfrmEmpty::OptionClick);
  connect(ui->lstRecentFiles, &QListWidget::itemClicked, this, &TfrmEmpty::lstRecentFilesClick);
  connect(ui->cmdBrowse, &QPushButton::clicked, this, &TfrmEmpty::cmdBrowseClick);
  connect(ui->cmdOK, &QPushButton::clicked, this, [this] { done(resultCode_); });
  connect(ui->cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
  UpdateControls();
}

TfrmEmpty::~TfrmEmpty() = default;

void TfrmEmpty::FillList() {
  // The selected row is kept across the refill while it still exists, since every resize refills
  // the list.
  const int row = ui->lstRecentFiles->currentRow();
  FillRecentFilesList(ui->lstRecentFiles);
  const int rowHeight = ui->lstRecentFiles->fontMetrics().height() + 1;
  // Each row gets the same height the constructor used for the list, so the fixed height fits the
  // rows exactly.
  for (int i = 0; i < ui->lstRecentFiles->count(); ++i)
    ui->lstRecentFiles->item(i)->setSizeHint(QSize(0, rowHeight));
  if (row >= 0 && row < ui->lstRecentFiles->count()) ui->lstRecentFiles->setCurrentRow(row);
}

void TfrmEmpty::SetFileToCopy(const QString& path) {
  fileToCopy_ = path;
  UpdateControls();
}

void TfrmEmpty::OptionClick() {
  if (ui->optAdd->isChecked()) resultCode_ = conEmptyAdd;
  if (ui->optLeave->isChecked()) resultCode_ = conEmptyLeave;
  if (ui->optCopy->isChecked()) resultCode_ = conEmptyCopy;
  UpdateControls();
}

void TfrmEmpty::lstRecentFilesClick() {
  // The row carries the number of its recent-file entry.
  const QListWidgetItem* item = ui->lstRecentFiles->currentItem();
  if (item) fileToCopy_ = RecentFileEntry(item->data(Qt::UserRole).toInt()).FilePath;
  UpdateControls();
}

void TfrmEmpty::cmdBrowseClick() {
  // A cancelled browse empties fileToCopy_, dropping any file picked from the list. A chosen file
  // ends the form at once with the current result code.
  fileToCopy_ = BrowseForFileToOpen(true, false, false, false, false);
  UpdateControls();
  if (!fileToCopy_.isEmpty()) done(resultCode_);
}

void TfrmEmpty::UpdateControls() {
  const bool copy = ui->optCopy->isChecked();
  // OK is held back only while copying is chosen with no file. The copy option needs at least one
  // recent file, though Browse follows the copy option alone.
  ui->cmdOK->setEnabled(!(copy && fileToCopy_.isEmpty()));
  ui->optCopy->setEnabled(ui->lstRecentFiles->count() > 0);
  ui->cmdBrowse->setEnabled(copy);
  ui->lstRecentFiles->setEnabled(ui->optCopy->isEnabled() && copy);
}

void TfrmEmpty::keyPressEvent(QKeyEvent* event) {
  // Browse is the form's cancel button: Escape presses it while it is
  // enabled, and does nothing otherwise.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (ui->cmdBrowse->isEnabled()) ui->cmdBrowse->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmEmpty::reject() { done(resultCode_); }

void TfrmEmpty::closeEvent(QCloseEvent* event) {
  event->accept();
  done(resultCode_);
}

void TfrmEmpty::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The shortened paths fit the new width.
  FillList();
}
