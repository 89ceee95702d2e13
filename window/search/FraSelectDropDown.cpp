/*
 * Shows the host's saved items as rows of a combo, followed by a last "[ Create new ]" row, with
 * Delete and Set Default buttons beside it. Titles and delete flags are kept in two parallel
 * lists, and RebuildRows refills the combo from them. rememberedRow_ holds the row last chosen. A
 * user's choice of a different row sends OnSelectOpen, or OnSelectNew for the last row. The frame
 * places its controls by hand in FrameResize on every resize.
 */
#include "FraSelectDropDown.h"

#include <QSignalBlocker>

#include "ui_FraSelectDropDown.h"

namespace {

const QString conCreateNewRow = QStringLiteral("[ Create new ]");
const QString conDefaultMark = QStringLiteral(" (default)");

}  // namespace

TFrameSelectDropDown::TFrameSelectDropDown(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TFrameSelectDropDown>()) {
  ui->setupUi(this);
  connect(ui->cmbDropDown, &QComboBox::activated, this, &TFrameSelectDropDown::cmbDropDownChange);
  connect(ui->cmdDelete, &QPushButton::clicked, this, &TFrameSelectDropDown::cmdDeleteClick);
  connect(ui->cmdDefault, &QPushButton::clicked, this, &TFrameSelectDropDown::cmdDefaultClick);
  // Starts with only the "[ Create new ]" row, chosen.
  RebuildRows();
  SetCurrentIndex(-1);
  FrameResize();
}

TFrameSelectDropDown::~TFrameSelectDropDown() = default;

void TFrameSelectDropDown::SetTitle(const QString& title) {
  ui->lblTitle->setText(title);
  updateGeometry();
  FrameResize();
}

int TFrameSelectDropDown::CurrentIndex() const {
  // The last row, "[ Create new ]", reads as -1.
  return rememberedRow_ == ui->cmbDropDown->count() - 1 ? -1 : rememberedRow_;
}

void TFrameSelectDropDown::SetCurrentIndex(int index) {
  // -1 maps to the row after the last title. With titles A and B that is row 2.
  rememberedRow_ = index == -1 ? CreateNewRow() : index;
  const QSignalBlocker quiet(ui->cmbDropDown);
  ui->cmbDropDown->setCurrentIndex(rememberedRow_);
  EnableButtons();
}

void TFrameSelectDropDown::SetDefaultIndex(int index) {
  defaultIndex_ = index;
  RebuildRows();
}

void TFrameSelectDropDown::SetShowDefaultButton(bool show) {
  showDefaultButton_ = show;
  ui->cmdDefault->setVisible(show);
  updateGeometry();
  FrameResize();
}

void TFrameSelectDropDown::AddItem(const QString& title, bool canDelete) {
  titles_ << title;
  canDelete_.push_back(canDelete);
  RebuildRows();
}

void TFrameSelectDropDown::Clear() {
  titles_.clear();
  canDelete_.clear();
  RebuildRows();
}

void TFrameSelectDropDown::RebuildRows() {
  const QSignalBlocker quiet(ui->cmbDropDown);
  ui->cmbDropDown->clear();
  for (int i = 0; i < titles_.size(); ++i)
    ui->cmbDropDown->addItem(i == defaultIndex_ ? titles_[i] + conDefaultMark : titles_[i]);
  ui->cmbDropDown->addItem(conCreateNewRow);
  // The combo shows no row afterwards, while rememberedRow_ keeps its old value.
  ui->cmbDropDown->setCurrentIndex(-1);
  EnableButtons();
}

void TFrameSelectDropDown::EnableButtons() {
  const int row = ui->cmbDropDown->currentIndex();
  // Excludes both "no row" (-1) and the "[ Create new ]" row, so canDelete_ is indexed only within
  // its range.
  const bool savedRow = row >= 0 && row < CreateNewRow();
  ui->cmdDelete->setEnabled(savedRow && canDelete_[static_cast<std::size_t>(row)]);
  // Set Default only on a saved row that is not the default already.
  ui->cmdDefault->setEnabled(savedRow && row != defaultIndex_);
}

void TFrameSelectDropDown::cmbDropDownChange(int row) {
  EnableButtons();
  // activated fires even when the user picks the row already shown, and then no event is sent.
  if (row == rememberedRow_) return;
  SetCurrentIndex(row);
  if (row == CreateNewRow()) {
    if (OnSelectNew) OnSelectNew(this);
  } else if (OnSelectOpen) {
    OnSelectOpen(this);
  }
}

void TFrameSelectDropDown::cmdDeleteClick() {
  if (OnSelectDelete) OnSelectDelete(this);
}

void TFrameSelectDropDown::cmdDefaultClick() {
  if (!OnSelectDefault) return;
  // Rebuilding for the new default clears the combo's row, so the next line chooses it again.
  SetDefaultIndex(ui->cmbDropDown->currentIndex());
  SetCurrentIndex(defaultIndex_);
  OnSelectDefault(this);
}

QSize TFrameSelectDropDown::sizeHint() const { return QSize(420, 25).expandedTo(minimumSizeHint()); }

QSize TFrameSelectDropDown::minimumSizeHint() const {
  // The title, a combo wide enough to read a title, and the buttons shown.
  int width = ui->lblTitle->sizeHint().width() + 7 + 120 + 7 + ui->cmdDelete->width();
  if (showDefaultButton_) width += 8 + ui->cmdDefault->width();
  return QSize(width, 25);
}

void TFrameSelectDropDown::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FrameResize();
}

void TFrameSelectDropDown::FrameResize() {
  // Set Default at the right edge (out of sight beyond it when hidden),
  // Delete 8 to its left; the combo from 7 right of the label to 7 before
  // Delete.
  QWidget* title = ui->lblTitle;
  title->resize(title->sizeHint().width(), title->height());
  // Example: frame 420 wide and Set Default 90 wide put it at 330. Delete, 75 wide, goes to 330 -
  // 8 - 75 = 247, and the combo ends at 240.
  const int defaultLeft = showDefaultButton_ ? width() - ui->cmdDefault->width() : width();
  ui->cmdDefault->move(defaultLeft, ui->cmdDefault->y());
  ui->cmdDelete->move(defaultLeft - 8 - ui->cmdDelete->width(), ui->cmdDelete->y());
  const int comboLeft = title->x() + title->width() + 7;
  ui->cmbDropDown->setGeometry(comboLeft, ui->cmbDropDown->y(),
                               std::max(0, ui->cmdDelete->x() - 7 - comboLeft), ui->cmbDropDown->height());
}
