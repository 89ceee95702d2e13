/*
 * Asks where one resource goes in the planner's resource order. The caller sets the resource, and
 * whether it is a view row, before showing. The first showEvent then works out the resource's
 * master index and fills the position list. After that, the option buttons, the list and the
 * all-resources box keep positionToMoveTo_ and fromFullPlanner_ up to date for the caller to read
 * after result 1 (OK) or 2 (Cancel).
 */
#include "FormMove.h"

#include <QSignalBlocker>

#include "ModPlanner.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormMove.h"

TfrmMove::TfrmMove(TPlanner& planner, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmMove>()), planner_(planner) {
  ui->setupUi(this);
  setProperty(conHelpContextProperty, conHelpContext);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Move resource)"));
  connect(ui->optMoveToTop, &QRadioButton::clicked, this, &TfrmMove::OptionClick);
  connect(ui->optMoveToBottom, &QRadioButton::clicked, this, &TfrmMove::OptionClick);
  connect(ui->optInsertAfter, &QRadioButton::clicked, this, &TfrmMove::OptionClick);
  connect(ui->cmbResources, &QComboBox::activated, this, &TfrmMove::cmbResourcesChange);
  connect(ui->chkAllOnPlanner, &QCheckBox::clicked, this, &TfrmMove::chkAllOnPlannerClick);
  connect(ui->cmdOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { done(2); });
  connect(ui->cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
}

TfrmMove::~TfrmMove() = default;

void TfrmMove::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set-up runs on the first show only, after the caller's setters, so showing the form again
  // keeps the user's choices.
  if (shown_) return;
  shown_ = true;
  masterIndex_ = isInView_ ? planner_.MasterIndex(resourceToMove_) : resourceToMove_;
  const TResource* r = planner_.Resource(masterIndex_);
  ui->lblResource->setText(QStringLiteral("Move ") + (r ? r->Name() : QString()) + QStringLiteral(":"));
  FillList(!isInView_);
  ui->optMoveToTop->setChecked(true);
  positionToMoveTo_ = 0;
  ui->cmbResources->setEnabled(false);
  ui->chkAllOnPlanner->setEnabled(false);
  fromFullPlanner_ = !isInView_;
  ui->chkAllOnPlanner->setVisible(isInView_);
}

void TfrmMove::FillList(bool allOnPlanner) {
  // The moving resource's entry: its master index over all resources, its
  // view row over the view.
  int index = masterIndex_;
  // A full list is indexed by master index and a view list by view row, which is what
  // resourceToMove_ already is in view mode.
  if (!allOnPlanner) index = isInView_ ? resourceToMove_ : -1;
  if (!allOnPlanner && !isInView_) {
    // A master index given for a view list: its row among the view's.
    index = -1;
    // For example, with resources 0 to 4 and only 1, 3 and 4 in the view, master index 3 is view
    // row 1.
    for (int i = 0, row = 0; i < planner_.ResourceCount(); ++i) {
      if (!planner_.Resource(i)->IsInView()) continue;
      if (i == masterIndex_) index = row;
      ++row;
    }
  }
  // The combo's signals are blocked while it is refilled and trimmed.
  const QSignalBlocker block(ui->cmbResources);
  FillResourceCombo(ui->cmbResources, index, !allOnPlanner);
  // The resource is never a place to move it after: its entry leaves the
  // list, so every index keeps one meaning however the list was filled.
  if (index >= 0 && ui->cmbResources->currentIndex() == index + 1) ui->cmbResources->removeItem(index + 1);
  ui->cmbResources->setCurrentIndex(0);
}

void TfrmMove::OptionClick() {
  const bool after = ui->optInsertAfter->isChecked();
  ui->cmbResources->setEnabled(after);
  ui->chkAllOnPlanner->setEnabled(after);
  if (ui->optMoveToTop->isChecked()) positionToMoveTo_ = 0;
  // Bottom is the list's last index: with [Start] and four resources, that is 4.
  if (ui->optMoveToBottom->isChecked()) positionToMoveTo_ = ui->cmbResources->count() - 1;
  if (after) positionToMoveTo_ = ui->cmbResources->currentIndex();
}

void TfrmMove::cmbResourcesChange(int index) {
  // A selection made while another option is chosen is not recorded; OptionClick reads it when
  // insert-after is picked.
  if (ui->optInsertAfter->isChecked()) positionToMoveTo_ = index;
}

void TfrmMove::chkAllOnPlannerClick() {
  const bool all = ui->chkAllOnPlanner->isChecked();
  // Refilling changes what each index means, so OptionClick takes the position again from the
  // rebuilt list, whose selection is back at [Start].
  FillList(all);
  fromFullPlanner_ = all;
  OptionClick();
}
