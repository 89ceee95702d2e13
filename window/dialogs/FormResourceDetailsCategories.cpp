// The resource details dialog: the category list with its in-place value
// editor, and the buttons that add, rename and delete categories.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "DialogStep.h"
#include "FormCorvalen.h"
#include "FormResourceDetails.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ui_FormResourceDetails.h"

void TfrmResourceDetails::FillCategoryList() {
  const TPlanner& p = Planner();
  ui->lstCategories->clear();
  // Rows as high as the value editor laid over them. The height is given on
  // the value column: a size on the category column would also set its width,
  // which the column takes from the names below.
  const QSize row(0, cmbCategoryValue_->sizeHint().height());
  for (int k = 0; k < p.CategoryCount(); ++k) {
    auto* item = new QTreeWidgetItem(ui->lstCategories, QStringList{p.GetCategory(k), QString()});
    item->setSizeHint(1, row);
  }
  ShowCategoryValues();
  ui->lstCategories->resizeColumnToContents(0);
  UpdateCategoryButtons();
}

void TfrmResourceDetails::ShowCategoryValues() {
  const TPlanner& p = Planner();
  for (int k = 0; k < ui->lstCategories->topLevelItemCount(); ++k) {
    const int v = working_.GetCategoryValue(k);
    ui->lstCategories->topLevelItem(k)->setText(1, v >= 0 ? p.GetCategoryValue(k, v) : QString());
  }
}

int TfrmResourceDetails::SelectedCategory() const {
  const QList<QTreeWidgetItem*> selected = ui->lstCategories->selectedItems();
  return selected.isEmpty() ? -1 : ui->lstCategories->indexOfTopLevelItem(selected.first());
}

void TfrmResourceDetails::SelectCategory(int row) {
  QTreeWidgetItem* item = ui->lstCategories->topLevelItem(row);
  ui->lstCategories->setCurrentItem(item);
  if (item) item->setSelected(true);
  UpdateCategoryButtons();
}

void TfrmResourceDetails::UpdateCategoryButtons() {
  const int k = SelectedCategory();
  const bool view = mode_ == conModeView;
  ui->cmdAddCategory->setEnabled(!view);
  ui->cmdChangeCategory->setEnabled(!view && k >= 0);
  ui->cmdDeleteCategory->setEnabled(!view && k >= 0 && !Planner().IsCategoryInUse(k));
  const QList<QAction*> actions = ui->lstCategories->actions();
  for (QAction* a : actions) {
    if (a->objectName() == QLatin1String("popAddCategory")) a->setEnabled(ui->cmdAddCategory->isEnabled());
    if (a->objectName() == QLatin1String("popChangeCategory")) a->setEnabled(ui->cmdChangeCategory->isEnabled());
    if (a->objectName() == QLatin1String("popDeleteCategory")) a->setEnabled(ui->cmdDeleteCategory->isEnabled());
  }
}

void TfrmResourceDetails::OpenCategoryEditor(int row) {
  if (mode_ == conModeView || row < 0 || row >= ui->lstCategories->topLevelItemCount()) return;
  if (editorOpen_ && row == editorRow_) return;
  if (editorOpen_) CloseCategoryEditor();
  const TPlanner& p = Planner();
  editorRow_ = row;
  // " " stands for no value, then the category's values.
  cmbCategoryValue_->clear();
  cmbCategoryValue_->addItem(QStringLiteral(" "));
  for (int v = 1; v < p.GetCategoryValueCount(row); ++v) cmbCategoryValue_->addItem(p.GetCategoryValue(row, v));
  cmbCategoryValue_->setCurrentIndex(std::max(working_.GetCategoryValue(row), 0));
  QTreeWidgetItem* item = ui->lstCategories->topLevelItem(row);
  SelectCategory(row);
  ui->lstCategories->scrollToItem(item);
  cmbCategoryValue_->setGeometry(ui->lstCategories->visualRect(ui->lstCategories->model()->index(row, 1)));
  editorOpen_ = true;
  cmbCategoryValue_->show();
  cmbCategoryValue_->setFocus();
  cmbCategoryValue_->lineEdit()->selectAll();
  // Enter stores the value instead of pressing OK.
  ui->cmdOK->setDefault(false);
}

void TfrmResourceDetails::CloseCategoryEditor() {
  if (!editorOpen_) return;
  editorOpen_ = false;
  cmbCategoryValue_->hide();
  ui->cmdOK->setDefault(true);
  RunDialogStep([this] { StoreCategoryValue(true); });
  ValidateName();
}

void TfrmResourceDetails::StoreCategoryValue(bool takeUndo) {
  TPlanner& p = Planner();
  const int k = editorRow_;
  if (p.CategoryCount() == 0 || k < 0 || k >= p.CategoryCount()) return;
  const QString text = Trim(OneLineText(cmbCategoryValue_->currentText()));
  if (QTreeWidgetItem* item = ui->lstCategories->topLevelItem(k)) item->setText(1, text);
  bool known = text.isEmpty();
  for (int i = 0; i < cmbCategoryValue_->count() && !known; ++i)
    known = Trim(cmbCategoryValue_->itemText(i)).compare(text, Qt::CaseInsensitive) == 0;
  if (!known) {
    if (!TPlanner::IsCategoryValueAllowed(text)) {
      // A reserved word is no value: the resource keeps the one it had.
      ShowCategoryValues();
      return;
    }
    // The new value goes into the planner at once, after its undo copy (a
    // value the planner knows changes only the working resource, and takes
    // none); the working resource keeps pointing at the values it had, by
    // their texts.
    if (takeUndo) main_.SaveForUndo(conUTRESOURCES);
    QStringList had;
    for (int j = 0; j < p.CategoryCount(); ++j) {
      const int v = working_.GetCategoryValue(j);
      had << (v >= 0 ? p.GetCategoryValue(j, v) : QString());
    }
    p.AddCategoryValue(k, text);
    for (int j = 0; j < p.CategoryCount(); ++j)
      if (working_.GetCategoryValue(j) >= 0) working_.SetCategoryValue(j, p.CategoryValueIndex(j, had[j]));
    main_.SetPlannerHasChanged();
    cmbCategoryValue_->addItem(text);
  }
  working_.SetCategoryValue(k, text.isEmpty() ? -1 : p.CategoryValueIndex(k, text));
  ShowCategoryValues();
}

bool TfrmResourceDetails::eventFilter(QObject* watched, QEvent* event) {
  const bool editor = watched == cmbCategoryValue_ || watched == cmbCategoryValue_->lineEdit();
  if (editor && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
      // The key stores the value and goes no further.
      CloseCategoryEditor();
      ui->lstCategories->setFocus();
      return true;
    }
  }
  if (editor && event->type() == QEvent::FocusOut && editorOpen_) {
    auto* focus = static_cast<QFocusEvent*>(event);
    const QWidget* now = QApplication::focusWidget();
    const bool stillInEditor = now && (now == cmbCategoryValue_ || cmbCategoryValue_->isAncestorOf(now));
    if (focus->reason() != Qt::PopupFocusReason && !stillInEditor) CloseCategoryEditor();
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmResourceDetails::cmdAddCategoryClick() {
  if (mode_ == conModeView) return;
  RunDialogStep([this] {
    TPlanner& p = Planner();
    CloseCategoryEditor();
    // The undo copy once the answer adds a category: a cancelled question
    // takes no level and marks nothing changed.
    bool changed = false;
    const int before = p.CategoryCount();
    p.CategoryListUpdate(0, QString(), false, [&] {
      main_.SaveForUndo(conUTRESOURCES);
      changed = true;
    });
    if (!changed) return;
    working_.UpdateResourceCategoryValues(p.CategoryCount());
    FillCategoryList();
    if (p.CategoryCount() > before) {
      categoriesChanged_ = true;
      OpenCategoryEditor(p.CategoryCount() - 1);
    }
    main_.SetPlannerHasChanged();
  });
}

void TfrmResourceDetails::cmdChangeCategoryClick() {
  const int k = SelectedCategory();
  if (mode_ == conModeView || k < 0) return;
  RunDialogStep([this, k] {
    TPlanner& p = Planner();
    CloseCategoryEditor();
    // The undo copy once the answer renames the category: the same name
    // again, or a cancel, takes no level and marks nothing changed.
    bool changed = false;
    p.CategoryListUpdate(1, p.GetCategory(k), false, [&] {
      main_.SaveForUndo(conUTRESOURCES);
      changed = true;
    });
    if (!changed) return;
    editorRow_ = -1;
    FillCategoryList();
    SelectCategory(k);
    if (mode_ == conModeChange) LoadResource();
    SelectCategory(k);
    main_.SetPlannerHasChanged();
  });
}

void TfrmResourceDetails::cmdDeleteCategoryClick() {
  const int k = SelectedCategory();
  if (mode_ == conModeView || k < 0) return;
  RunDialogStep([this, k] {
    TPlanner& p = Planner();
    CloseCategoryEditor();
    // The undo copy once message 200 is answered Yes: No takes no level
    // and marks nothing changed.
    bool changed = false;
    const int before = p.CategoryCount();
    p.CategoryListUpdate(2, p.GetCategory(k), true, [&] {
      main_.SaveForUndo(conUTRESOURCES);
      changed = true;
    });
    if (!changed) return;
    editorRow_ = -1;
    if (p.CategoryCount() < before) {
      // The working resource loses the deleted category's value too.
      TResourceData d = working_.ResourceData();
      if (k < static_cast<int>(d.CategoryValues.size())) d.CategoryValues.erase(d.CategoryValues.begin() + k);
      working_.SetResourceData(std::move(d));
      categoriesChanged_ = true;
    }
    FillCategoryList();
    if (mode_ == conModeChange) {
      LoadResource();
      categoriesChanged_ = p.CategoryCount() < before;
    }
    if (ui->lstCategories->topLevelItemCount() > 0) SelectCategory(0);
    main_.SetPlannerHasChanged();
  });
}
