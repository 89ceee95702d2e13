/*
 * Holds a report's display options: days, zero values, detail by resource, icon or date, a
 * category summary and the sort order. The values live in member fields. Each setter writes its
 * field and then ShowValues mirrors all fields into the controls with their signals blocked. Any
 * user click goes through chkDisplayDaysClick, which reads every control back into the fields and
 * calls OnOptionsChanged. The category list is filled once, from the planner given at
 * construction.
 */
#include "FraOptionsDisplay.h"

#include <QSignalBlocker>

#include "ModPlanner.h"
#include "ui_FraOptionsDisplay.h"

// Defined by the main window: the planner it shows.
TPlanner* CurrentPlannerOfWindow();

// Without a given planner, the main window's current planner supplies the categories.
TFrameOptionsDisplay::TFrameOptionsDisplay(QWidget* parent) : TFrameOptionsDisplay(CurrentPlannerOfWindow(), parent) {}

TFrameOptionsDisplay::TFrameOptionsDisplay(const TPlanner* planner, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TFrameOptionsDisplay>()) {
  ui->setupUi(this);
  // With no planner, the category list stays empty.
  if (planner) ui->cmbCategories->addItems(planner->CategoryNames());
  // Every control shares one handler, which rereads all of the controls rather than just the one
  // clicked.
  for (QCheckBox* box : {ui->chkDisplayDays, ui->chkDisplayZero, ui->chkDetailByResource, ui->chkDetailByIcon,
                         ui->chkDetailByDate, ui->chkDisplayCategory})
    connect(box, &QCheckBox::clicked, this, &TFrameOptionsDisplay::chkDisplayDaysClick);
  connect(ui->cmbCategories, &QComboBox::activated, this, &TFrameOptionsDisplay::chkDisplayDaysClick);
  connect(ui->cmbSort, &QComboBox::activated, this, &TFrameOptionsDisplay::chkDisplayDaysClick);
  ShowValues();
}

TFrameOptionsDisplay::~TFrameOptionsDisplay() = default;

void TFrameOptionsDisplay::SetDisplayDays(bool value) {
  displayDays_ = value;
  ShowValues();
}
void TFrameOptionsDisplay::SetDisplayZero(bool value) {
  displayZero_ = value;
  ShowValues();
}
void TFrameOptionsDisplay::SetDetailByResource(bool value) {
  detailByResource_ = value;
  ShowValues();
}
void TFrameOptionsDisplay::SetDetailByIcon(bool value) {
  detailByIcon_ = value;
  ShowValues();
}
void TFrameOptionsDisplay::SetDetailByDate(bool value) {
  detailByDate_ = value;
  ShowValues();
}
void TFrameOptionsDisplay::SetDisplayCategory(bool value) {
  displayCategory_ = value;
  ShowValues();
}
void TFrameOptionsDisplay::SetCategory(int value) {
  category_ = value;
  // -1 turns the category summary off, and any other value turns it on.
  displayCategory_ = value != -1;
  ShowValues();
}
void TFrameOptionsDisplay::SetSortOrder(EnumSortOrder value) {
  sortOrder_ = value;
  ShowValues();
}

void TFrameOptionsDisplay::SetTitle(const QString& title) {
  ui->grpDisplayOptions->setTitle(title);
}

// Each argument sets whether its box is enabled: true enables it and false disables it.
void TFrameOptionsDisplay::DisableDetailOptions(bool byResource, bool byIcon, bool byDate, bool categorySummary) {
  ui->chkDetailByResource->setEnabled(byResource);
  ui->chkDetailByIcon->setEnabled(byIcon);
  ui->chkDetailByDate->setEnabled(byDate);
  ui->chkDisplayCategory->setEnabled(categorySummary);
}

void TFrameOptionsDisplay::ShowValues() {
  // The blockers keep the writes below from reaching chkDisplayDaysClick.
  const QSignalBlocker b1(ui->chkDisplayDays), b2(ui->chkDisplayZero), b3(ui->chkDetailByResource),
      b4(ui->chkDetailByIcon), b5(ui->chkDetailByDate), b6(ui->chkDisplayCategory), b7(ui->cmbCategories),
      b8(ui->cmbSort);
  ui->chkDisplayDays->setChecked(displayDays_);
  ui->chkDisplayZero->setChecked(displayZero_);
  ui->chkDetailByResource->setChecked(detailByResource_);
  ui->chkDetailByIcon->setChecked(detailByIcon_);
  ui->chkDetailByDate->setChecked(detailByDate_);
  ui->chkDisplayCategory->setChecked(displayCategory_);
  ui->cmbCategories->setEnabled(displayCategory_);
  // The chosen category while the summary is on, else the first row (none
  // without categories).
  const int firstRow = ui->cmbCategories->count() > 0 ? 0 : -1;
  ui->cmbCategories->setCurrentIndex(displayCategory_ ? category_ : firstRow);
  // Row 1 is resource and row 2 is frequency. Every other order shows row 0.
  ui->cmbSort->setCurrentIndex(sortOrder_ == conSORESOURCE ? 1 : sortOrder_ == conSOFREQUENCY ? 2 : 0);
}

void TFrameOptionsDisplay::chkDisplayDaysClick() {
  displayDays_ = ui->chkDisplayDays->isChecked();
  displayZero_ = ui->chkDisplayZero->isChecked();
  detailByResource_ = ui->chkDetailByResource->isChecked();
  detailByIcon_ = ui->chkDetailByIcon->isChecked();
  detailByDate_ = ui->chkDetailByDate->isChecked();
  displayCategory_ = ui->chkDisplayCategory->isChecked();
  ui->cmbCategories->setEnabled(displayCategory_);
  // With the summary off, the category is stored as -1.
  category_ = displayCategory_ ? ui->cmbCategories->currentIndex() : -1;
  const int sortRow = ui->cmbSort->currentIndex();
  // Row 0, or no row, reads back as conSONONE.
  sortOrder_ = sortRow == 1 ? conSORESOURCE : sortRow == 2 ? conSOFREQUENCY : conSONONE;
  // The callback is optional, and nothing is told when it is unset.
  if (OnOptionsChanged) OnOptionsChanged(this);
}
