// The planner settings form: what the controls of each page do to the
// working planner and to the form's own lists.
#include <QFontMetrics>
#include <QLocale>

#include "FormFileDetails.h"
#include "ModDates.h"
#include "ModFileDialogs.h"
#include "ModFiles.h"
#include "ModPlanner.h"
#include "ModPlannerCopy.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModShortenPath.h"
#include "WindowHelpers.h"
#include "ui_FormFileDetails.h"

namespace {

// The dates a planner can hold: 1 January 1900 to 31 December 9999.
const int conFirstDay = static_cast<int>(DateToDateTime(QDate(1900, 1, 1)));
const int conLastDay = static_cast<int>(DateToDateTime(QDate(9999, 12, 31)));

// Both limits are inclusive, so a day equal to either one counts as in range.
bool DayInRange(int day) { return day >= conFirstDay && day <= conLastDay; }

QString ShortDate(TDateTime d) {
  // Without a Prog object the system locale's short format is used, so the medium form then looks
  // the same as the short one.
  return Prog ? Prog->FormatDateShort(d) : QLocale().toString(DateTimeToDate(d), QLocale::ShortFormat);
}
QString MediumDate(TDateTime d) {
  return Prog ? Prog->FormatDateMedium(d) : QLocale().toString(DateTimeToDate(d), QLocale::ShortFormat);
}

// A name typed for a period or a value: trimmed, without the field divider
// (it would split the field in the planner file).
QString CleanTyped(const QString& text) { return Trim(QString(text).remove(FieldDivider)); }

// Category names with only the empty value each.
void SetDefaultCategories(TPlanner& p) {
  // Each of the two categories gets one empty value as its first value; EnableCategoryActions
  // keeps row 0 of a value list from being changed or deleted.
  p.CreateCategories({QStringLiteral("Department"), QStringLiteral("Employee type")});
  for (int k = 0; k < p.CategoryCount(); ++k) p.CreateCategoryValues(k, {QString()});
}

}  // namespace

QString TfrmFileDetails::ShortenedForLabel(const QString& path, QWidget* label, int less) const {
  // The room is the label's current width less "less" pixels, measured with the label's own font.
  const QFontMetrics fm(label->font());
  return ShortenPath(path, label->width() - less, [&fm](const QString& t) { return fm.horizontalAdvance(t); });
}

// ---- Style page --------------------------------------------------------

EnumPlannerStyle TfrmFileDetails::ChosenStyle() const {
  // Calendar is tested first, then fixed date; with neither checked the style is standard.
  if (ui->optCalendar->isChecked()) return conPSCALENDAR;
  if (ui->optFixedDate->isChecked()) return conPSFIXEDDATE;
  return conPSSTANDARD;
}

TDateTime TfrmFileDetails::StandardStartDate() const {
  const int item = ui->cmbStartDay->currentIndex();
  // Index 0, or no selection, stands for weekday 7 (Sunday as QDate::dayOfWeek counts); indices 1
  // to 6 are Monday to Saturday.
  const int startDay = item <= 0 ? 7 : item;
  int start = DayOf(working_->ActiveStartDate());
  // Steps back at most seven days to the last day on or before the start with the chosen weekday;
  // for example, a Wednesday start with Monday chosen checks 3, then 2, then 1, and moves back two
  // days.
  for (int i = 0; i < 7 && DateTimeToDate(start).dayOfWeek() != startDay; ++i) --start;
  return start;
}

TDateTime TfrmFileDetails::StandardEndDate() const {
  // The end is the last day counted by spnDays in the last week: with 1 week and 7 days it is
  // start + 6, with 1 week and 5 days start + 4, and with 2 weeks and 5 days start + 11.
  return DayOf(StandardStartDate()) + 7 * ui->spnWeeks->value() - (8 - ui->spnDays->value());
}

void TfrmFileDetails::SetWorkingDates(TDateTime start, TDateTime end) {
  working_->SetActiveStartDate(start);
  working_->SetActiveEndDate(end);
}

void TfrmFileDetails::UpdateStyleChangedMark() {
  // Only compared against the planner being edited; with no current planner the mark keeps its
  // value.
  if (current_) styleChanged_ = ChosenStyle() != current_->Style();
}

void TfrmFileDetails::StyleClick() {
  // A click on the style already shown chooses nothing.
  if (Updating() || ChosenStyle() == shownStyle_) return;
  shownStyle_ = ChosenStyle();
  rangeMoved_ = true;
  // false because a click is not a load: a standard choice recomputes the range from the chosen
  // week start, and a calendar choice sets the spinner's year.
  ApplyStyle(false);
  ShowDateRange();
  UpdatePage();
  UpdateStyleChangedMark();
}

void TfrmFileDetails::ApplyStyle(bool load) {
  const EnumPlannerStyle style = ChosenStyle();
  // Exactly one of the three flags is true, and it decides which controls are visible and how the
  // range is set.
  const bool standard = style == conPSSTANDARD, calendar = style == conPSCALENDAR, fixed = style == conPSFIXEDDATE;
  for (QWidget* c : {static_cast<QWidget*>(ui->lblWeeks), static_cast<QWidget*>(ui->spnWeeks),
                     static_cast<QWidget*>(ui->lblFrom), static_cast<QWidget*>(ui->cmbStartDay2),
                     static_cast<QWidget*>(ui->lblStandardFrom), static_cast<QWidget*>(ui->spnStandardFrom)})
    c->setVisible(standard);
  ui->lblYear->setVisible(calendar);
  ui->spnYear->setVisible(calendar);
  for (QWidget* c : {static_cast<QWidget*>(ui->lblDateFrom), static_cast<QWidget*>(ui->datFrom),
                     static_cast<QWidget*>(ui->lblDateTo), static_cast<QWidget*>(ui->datTo)})
    c->setVisible(fixed);
  const TDateTime start = working_->ActiveStartDate();
  if (standard) {
    ui->lblStandardFrom->setText(ShortDate(start));
    // Loading keeps the planner's dates; a choice the user makes gives the
    // standard range from the week's first day.
    if (!load) {
      ApplyStartDay(true);
    }
  } else if (calendar) {
    const int year = ui->spnYear->value();
    // A calendar planner covers 1 January to 31 December of the spinner's year, whether loading or
    // not.
    SetWorkingDates(DateToDateTime(QDate(year, 1, 1)), DateToDateTime(QDate(year, 12, 31)));
  } else {
    // The date editors are filled under updating_ so datFromToChanged returns at once instead of
    // writing a half-set pair back.
    ++updating_;
    ui->datFrom->setDate(DateTimeToDate(start));
    ui->datTo->setDate(DateTimeToDate(working_->ActiveEndDate()));
    --updating_;
  }
}

void TfrmFileDetails::spnWeeksChanged(int value) {
  if (Updating()) {
    // While updating, the value is only recorded, so a later refused step can be put back to it.
    weeksValue_ = value;
    return;
  }
  // The range becomes the one the build will make: from the first day of
  // the start's week, whatever weekday the old start and end fell on.
  const int end = DayOf(StandardEndDate());
  // The end is computed from the spinner's new value; when it falls outside the holdable dates the
  // spinner is reset under updating_, which records the old value again.
  if (!DayInRange(end)) {
    ++updating_;
    ui->spnWeeks->setValue(weeksValue_);
    --updating_;
    return;
  }
  weeksValue_ = value;
  rangeMoved_ = true;
  ApplyStartDay(true);
  ShowDateRange();
  UpdatePage();
}

void TfrmFileDetails::spnStandardFromChanged(int value) {
  if (Updating()) {
    fromValue_ = value;
    return;
  }
  // long long keeps a large jump of the spinner from overflowing int before the range check; going
  // from 3 to 5 moves both dates 14 days later.
  const long long step = static_cast<long long>(value) - fromValue_;
  const long long start = DayOf(working_->ActiveStartDate()) + 7 * step;
  const long long end = DayOf(working_->ActiveEndDate()) + 7 * step;
  if (start < conFirstDay || end > conLastDay) {
    // Beyond the dates a planner can hold: the step is refused.
    ++updating_;
    ui->spnStandardFrom->setValue(fromValue_);
    --updating_;
    return;
  }
  fromValue_ = value;
  rangeMoved_ = true;
  SetWorkingDates(static_cast<TDateTime>(start), static_cast<TDateTime>(end));
  // The moved range, as the build will make it.
  ApplyStartDay(true);
  ShowDateRange();
  UpdatePage();
}

void TfrmFileDetails::spnYearChanged(int value) {
  // The label follows the spinner even during updates, so programmatic changes are shown too.
  ui->lblYear->setText(QString::number(value));
  if (Updating()) return;
  rangeMoved_ = true;
  SetWorkingDates(DateToDateTime(QDate(value, 1, 1)), DateToDateTime(QDate(value, 12, 31)));
  ShowDateRange();
  UpdatePage();
}

void TfrmFileDetails::datFromToChanged() {
  // Only counts in fixed-date style; both editors are read together, so a change in one also
  // writes the other's present date.
  if (Updating() || ChosenStyle() != conPSFIXEDDATE) return;
  rangeMoved_ = true;
  SetWorkingDates(DateToDateTime(ui->datFrom->date()), DateToDateTime(ui->datTo->date()));
  ShowDateRange();
  UpdatePage();
}

void TfrmFileDetails::StartDayChanged(int item, bool fromSecondList) {
  // Returns on the form's own counter, on the global ::Updating flag, or on a cleared list (index
  // -1).
  if (Updating() || ::Updating || item < 0) return;
  rangeMoved_ = true;
  {
    // The other list follows without running this again.
    TUpdatingGuard guard;
    ::Updating = true;
    (fromSecondList ? ui->cmbStartDay : ui->cmbStartDay2)->setCurrentIndex(item);
  }
  ApplyStartDay(true);
  ShowDateRange();
  UpdatePage();
}

void TfrmFileDetails::ApplyStartDay(bool moveDates) {
  // Only a standard planner's range follows its week: a calendar year or a
  // fixed range keeps the dates it shows. A standard range runs from the
  // first day of the start's week for as many weeks as the spinner asks, as
  // the build makes it, so the range shown is the range built.
  if (!moveDates || ChosenStyle() != conPSSTANDARD) return;
  const int start = DayOf(StandardStartDate());
  // A start outside the holdable dates leaves the whole range as it was; an end outside them keeps
  // the old end with the new start.
  if (!DayInRange(start)) return;
  working_->SetActiveStartDate(start);
  const int end = DayOf(StandardEndDate());
  if (DayInRange(end)) working_->SetActiveEndDate(end);
  ui->lblStandardFrom->setText(ShortDate(start));
}

void TfrmFileDetails::spnDaysChanged(int value) {
  if (Updating()) return;
  rangeMoved_ = true;
  // The working days are lowered to the new day count before the maximum drops; with 5 days and 6
  // working days, working days become 5.
  if (value < ui->spnWorkingDays->value()) ui->spnWorkingDays->setValue(value);
  ui->spnWorkingDays->setMaximum(value);
  ApplyStartDay(true);
  ShowDateRange();
  UpdatePage();
}

void TfrmFileDetails::ShowDateRange() {
  const TDateTime start = working_->ActiveStartDate(), end = working_->ActiveEndDate();
  ui->lblStandardFrom->setText(ShortDate(start));
  ui->lblRangeFrom->setText(MediumDate(start));
  ui->lblRangeFrom2->setText(MediumDate(start));
  ui->lblRangeTo->setText(MediumDate(end));
  ui->lblRangeTo2->setText(MediumDate(end));
  // The week count comes from WeeksShown, not from the spinner.
  ui->lblRangeWeeks->setText(QString::number(WeeksShown()) + QStringLiteral(" weeks"));
  // Only the from-date editor is set here, under updating_ so datFromToChanged does not run.
  ++updating_;
  ui->datFrom->setDate(DateTimeToDate(start));
  --updating_;
}

// ---- Settings page: daily time periods ---------------------------------

void TfrmFileDetails::cmdAddClick() {
  QString answer;
  if (!PlannerEnvironment().InputQuery(QStringLiteral("Add new daily time period"),
                                       QStringLiteral("Enter the name of the new daily time period"), answer))
    return;
  const QString name = CleanTyped(answer);
  // A name that is empty after trimming and removing the divider adds nothing.
  if (name.isEmpty()) return;
  // At the limit the name is dropped with a beep; the typed text is not kept.
  if (ui->lstDailyTimePeriods->count() >= conMaxPeriods) {
    Beep();
    return;
  }
  ui->lstDailyTimePeriods->addItem(name);
  // periodOrigins_ runs parallel to the list rows; a row typed here gets -1.
  periodOrigins_.push_back(-1);
  ui->lstDailyTimePeriods->setCurrentRow(ui->lstDailyTimePeriods->count() - 1);
  EnablePeriodActions();
}

void TfrmFileDetails::cmdChangeClick() {
  QListWidgetItem* item = ui->lstDailyTimePeriods->currentItem();
  if (!item) return;
  // The dialog opens with the current name filled in.
  QString answer = item->text();
  if (!PlannerEnvironment().InputQuery(QStringLiteral("Change the daily time period"),
                                       QStringLiteral("Enter the new name of this daily time period"), answer))
    return;
  const QString name = CleanTyped(answer);
  // An empty answer keeps the old name.
  if (!name.isEmpty()) item->setText(name);
}

void TfrmFileDetails::cmdCopyClick() {
  const int row = ui->lstDailyTimePeriods->currentRow();
  if (row < 0 || ui->lstDailyTimePeriods->count() >= conMaxPeriods) return;
  ui->lstDailyTimePeriods->addItem(QStringLiteral("Copy of ") + ui->lstDailyTimePeriods->item(row)->text());
  // The copy carries the same origin entry as its source row.
  periodOrigins_.push_back(periodOrigins_[static_cast<std::size_t>(row)]);
  ui->lstDailyTimePeriods->setCurrentRow(ui->lstDailyTimePeriods->count() - 1);
  EnablePeriodActions();
}

void TfrmFileDetails::cmdDeleteClick() {
  const int row = ui->lstDailyTimePeriods->currentRow();
  const int count = ui->lstDailyTimePeriods->count();
  // The last remaining period cannot be deleted.
  if (row < 0 || count <= 1) return;
  delete ui->lstDailyTimePeriods->takeItem(row);
  // Erasing the same index keeps periodOrigins_ aligned with the list.
  periodOrigins_.erase(periodOrigins_.begin() + row);
  periodRemoved_ = true;
  // The selection stays on the same row, or moves to the new last row; deleting row 4 of 5 selects
  // row 3.
  ui->lstDailyTimePeriods->setCurrentRow(std::min(row, ui->lstDailyTimePeriods->count() - 1));
  EnablePeriodActions();
}

void TfrmFileDetails::cmdMoveClick(int step) {
  QListWidget* list = ui->lstDailyTimePeriods;
  const int row = list->currentRow();
  const int to = row + step;
  if (row < 0 || to < 0 || to >= list->count()) return;
  QListWidgetItem* item = list->takeItem(row);
  list->insertItem(to, item);
  std::swap(periodOrigins_[static_cast<std::size_t>(row)], periodOrigins_[static_cast<std::size_t>(to)]);
  list->setCurrentRow(to);
  EnablePeriodActions();
}

void TfrmFileDetails::EnablePeriodActions() {
  const int row = ui->lstDailyTimePeriods->currentRow();
  const int count = ui->lstDailyTimePeriods->count();
  const bool selected = row >= 0;
  ui->cmdDelete->setEnabled(selected && count > 1);
  ui->cmdChange->setEnabled(selected);
  // Copying is offered only in mode 1, while the other actions do not depend on the mode.
  ui->cmdCopy->setEnabled(selected && count < conMaxPeriods && mode_ == 1);
  ui->cmdMoveUp->setEnabled(selected && row > 0);
  ui->cmdMoveDown->setEnabled(selected && row < count - 1);
  ui->cmdAdd->setEnabled(count < conMaxPeriods);
}

// ---- Symbol-set and resources pages ------------------------------------

void TfrmFileDetails::cmdBrowseClick(bool resources) {
  const QString before = resourcesFilePath_;
  const QString chosen = BrowseForFileToOpen(true, !resources, !resources, false, false);
  QString path;
  if (!chosen.isEmpty()) {
    // The symbol-set browse accepts planner or toolbar files and the resources browse accepts
    // planner files only; any other file gives message 3 and leaves path empty.
    if (IsPlannerFile(chosen) || (!resources && IsToolbarFile(chosen)))
      path = chosen;
    else
      FileMessage(3, QStringLiteral("cmdBrowseClick"), chosen);
  }
  // A cancelled or refused choice still clears the stored path and its label.
  if (resources) {
    resourcesFilePath_ = path;
    ui->lblResourcesFile->setText(ShortenedForLabel(path, ui->lblResourcesFile, 4));
    // Set against the path before this browse, so choosing the same file again clears the mark.
    resourceSourceChanged_ = resourcesFilePath_ != before;
  } else {
    iconFilePath_ = path;
    ui->lblIconFile->setText(ShortenedForLabel(path, ui->lblIconFile, 4));
  }
  UpdatePage();
}

void TfrmFileDetails::ResourceOptionClick() {
  // Any click on a resource option marks the source as changed, even if the option was already
  // checked.
  resourceSourceChanged_ = true;
  UpdatePage();
}

void TfrmFileDetails::RebuildWorkingCategories() {
  TPlanner& w = *working_;
  // Every rebuild starts from a working planner without resources, so a
  // resource's values are always those of the same source resource.
  while (w.ResourceCount() > 0) w.DeleteResource(w.ResourceCount() - 1, false);
  const bool copy = ui->chkCopyCategories->isChecked();
  // Copying from the planner being edited needs a current planner; without one, or with the box
  // unchecked, the default categories are used.
  if (copy && ui->optResources1->isChecked() && current_) {
    CopyCategories(*current_, w);
    // Each source resource is appended at the end, so the order stays the same.
    for (int i = 0; i < current_->ResourceCount(); ++i) w.AddResource(*current_->Resource(i), w.ResourceCount());
  } else if (copy && ui->optResources2->isChecked()) {
    CopyResources(resourcesFilePath_, w, true);
  } else {
    SetDefaultCategories(w);
  }
  // Category names also feed the columns page, so both are refilled.
  FillCategoryLists();
  FillColumnLists();
}

// ---- Categories page ---------------------------------------------------

int TfrmFileDetails::SelectedCategory() const { return ui->lstCategories->currentRow(); }

void TfrmFileDetails::FillCategoryLists() {
  // The selected row is kept, clamped to the new last row, and defaults to 0 with no selection.
  const int row = std::max(0, ui->lstCategories->currentRow());
  ++updating_;
  ui->lstCategories->clear();
  ui->lstCategories->addItems(working_->CategoryNames());
  if (ui->lstCategories->count() > 0) ui->lstCategories->setCurrentRow(std::min(row, ui->lstCategories->count() - 1));
  --updating_;
  // The values are refilled for the category that is now selected.
  FillCategoryValues();
  EnableCategoryActions();
}

void TfrmFileDetails::FillCategoryValues() {
  // The value row is restored only if it still exists in the new list.
  const int row = ui->lstCategoryValues->currentRow();
  ++updating_;
  ui->lstCategoryValues->clear();
  const int k = SelectedCategory();
  if (k >= 0) ui->lstCategoryValues->addItems(working_->GetCategoryValues(k));
  if (row >= 0 && row < ui->lstCategoryValues->count()) ui->lstCategoryValues->setCurrentRow(row);
  --updating_;
  EnableCategoryActions();
}

void TfrmFileDetails::EnableCategoryActions() {
  // In mode 0 editing is always allowed; in other modes only when the working planner is
  // updateable.
  const bool allowed = mode_ == 0 || working_->Updateable();
  const int k = SelectedCategory();
  const int v = ui->lstCategoryValues->currentRow();
  // Whether a category is in use is checked only in mode 1; a category in use cannot be deleted.
  const bool inUse = mode_ == 1 && k >= 0 && working_->IsCategoryInUse(k);
  ui->cmdCategoryAdd->setEnabled(allowed);
  ui->cmdCategoryDelete->setEnabled(allowed && k >= 0 && !inUse);
  ui->cmdCategoryChange->setEnabled(allowed && k >= 0);
  ui->cmdValueAdd->setEnabled(allowed && k >= 0);
  // v > 0 keeps row 0, the empty value, from being deleted or renamed.
  ui->cmdValueDelete->setEnabled(allowed && k >= 0 && v > 0);
  ui->cmdValueChange->setEnabled(allowed && k >= 0 && v > 0);
}

void TfrmFileDetails::cmdCategoryAddClick() {
  const int before = working_->CategoryCount();
  working_->CategoryListUpdate(0, QString(), false);
  // An unchanged count means the call added nothing, and the lists stay as they are.
  if (working_->CategoryCount() <= before) return;
  FillCategoryLists();
  // A new category appears among the available columns, not the shown ones.
  ui->lstColumns->addItem(working_->GetCategory(working_->CategoryCount() - 1));
  EnableColumnActions();
}

void TfrmFileDetails::cmdCategoryDeleteClick() {
  const int k = SelectedCategory();
  if (k < 0) return;
  const QString name = working_->GetCategory(k);
  working_->CategoryListUpdate(2, name, false);
  // Success is judged by whether the name is gone from the working planner.
  if (working_->CategoryNames().contains(name)) return;
  FillCategoryLists();
  // Columns are removed from both lists, scanning from the end so the indices stay valid.
  for (QListWidget* list : {ui->lstColumns, ui->lstColumnsSelected})
    for (int i = list->count() - 1; i >= 0; --i)
      if (list->item(i)->text() == name) delete list->takeItem(i);
  categoryRemoved_ = true;
  EnableColumnActions();
}

void TfrmFileDetails::cmdCategoryChangeClick() {
  const int k = SelectedCategory();
  if (k < 0) return;
  const QString oldName = working_->GetCategory(k);
  working_->CategoryListUpdate(1, oldName, false);
  // If the old name is still present nothing was renamed; otherwise the new name is read at the
  // same index.
  if (working_->CategoryNames().contains(oldName)) return;
  const QString newName = working_->GetCategory(k);
  FillCategoryLists();
  for (QListWidget* list : {ui->lstColumns, ui->lstColumnsSelected})
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == oldName) list->item(i)->setText(newName);
  // Column widths are keyed by name, so they follow the rename.
  for (auto& entry : columnWidths_)
    if (entry.first == oldName) entry.first = newName;
  // Renames are kept in the order they were made; renaming a category twice gives two entries.
  categoryRenames_.append({oldName, newName});
}

void TfrmFileDetails::cmdValueAddClick() {
  const int k = SelectedCategory();
  if (k < 0) return;
  QString answer;
  if (!PlannerEnvironment().InputQuery(QStringLiteral("Add a new value"),
                                       QStringLiteral("Enter the name of the new value for this category"), answer))
    return;
  const QString value = CleanTyped(answer);
  if (value.isEmpty()) return;
  // A refused value is reported and not added.
  if (!TPlanner::IsCategoryValueAllowed(value)) {
    FileMessage(conMsgCategoryNameRefused, QStringLiteral("cmdValueAddClick"), QString(), value);
    return;
  }
  working_->AddCategoryValue(k, value);
  FillCategoryValues();
}

void TfrmFileDetails::cmdValueDeleteClick() {
  const int k = SelectedCategory();
  const int v = ui->lstCategoryValues->currentRow();
  // Row 0, the empty value, is excluded here as well.
  if (k < 0 || v <= 0) return;
  working_->DeleteCategoryValue(k, v);
  FillCategoryValues();
}

void TfrmFileDetails::cmdValueChangeClick() {
  const int k = SelectedCategory();
  const int v = ui->lstCategoryValues->currentRow();
  if (k < 0 || v <= 0) return;
  QString answer;
  if (!PlannerEnvironment().InputQuery(QStringLiteral("Change a value"),
                                       QStringLiteral("Enter the new name of the value for this category"), answer))
    return;
  const QString value = CleanTyped(answer);
  if (value.isEmpty()) return;
  if (!TPlanner::IsCategoryValueAllowed(value)) {
    FileMessage(conMsgCategoryNameRefused, QStringLiteral("cmdValueChangeClick"), QString(), value);
    return;
  }
  working_->SetCategoryValue(k, v, value);
  FillCategoryValues();
}

// ---- Columns page ------------------------------------------------------

void TfrmFileDetails::FillColumnLists() {
  const TPlanner& w = *working_;
  ui->lstColumns->clear();
  ui->lstColumnsSelected->clear();
  QStringList shown;
  // Slots are taken in order; a valid field index shows that field, otherwise a valid category
  // index shows that category, and a slot with neither adds nothing.
  for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) {
    const TColumnSlot& s = w.ColumnSlot(slot);
    if (!s.Visible) continue;
    if (s.FieldIndex >= 0 && s.FieldIndex < conResourceFieldCount)
      shown << QLatin1String(ResourceFieldNames[s.FieldIndex]);
    else if (s.CategoryIndex >= 0 && s.CategoryIndex < w.CategoryCount())
      shown << w.GetCategory(s.CategoryIndex);
  }
  // Available columns are all fields and then all categories that are not already shown.
  for (int f = 0; f < conResourceFieldCount; ++f)
    if (!shown.contains(QLatin1String(ResourceFieldNames[f]))) ui->lstColumns->addItem(ResourceFieldNames[f]);
  for (const QString& name : w.CategoryNames())
    if (!shown.contains(name)) ui->lstColumns->addItem(name);
  ui->lstColumnsSelected->addItems(shown);
  // At least one column is always shown: with none, the first available one moves over.
  if (ui->lstColumnsSelected->count() == 0 && ui->lstColumns->count() > 0)
    ui->lstColumnsSelected->addItem(ui->lstColumns->takeItem(0));
  EnableColumnActions();
}

void TfrmFileDetails::MoveColumn(QListWidget* from, QListWidget* to) {
  const int row = from->currentRow();
  if (row < 0) return;
  // Adding stops at conMaxShownColumns, and the last shown column cannot be removed.
  if (from == ui->lstColumns && ui->lstColumnsSelected->count() >= conMaxShownColumns) return;
  if (from == ui->lstColumnsSelected && ui->lstColumnsSelected->count() <= 1) return;
  // The moved item goes to the end of the target list.
  to->addItem(from->takeItem(row));
  EnableColumnActions();
  UpdatePage();
}

void TfrmFileDetails::cmdColumnUpDownClick(int step) {
  QListWidget* list = ui->lstColumnsSelected;
  const int row = list->currentRow();
  const int to = row + step;
  if (row < 0 || to < 0 || to >= list->count()) return;
  list->insertItem(to, list->takeItem(row));
  list->setCurrentRow(to);
  EnableColumnActions();
}

void TfrmFileDetails::EnableColumnActions() {
  const int available = ui->lstColumns->currentRow();
  const int shown = ui->lstColumnsSelected->currentRow();
  const int count = ui->lstColumnsSelected->count();
  // These conditions match the ones MoveColumn and cmdColumnUpDownClick check before acting.
  ui->cmdColumnAdd->setEnabled(available >= 0 && count < conMaxShownColumns);
  ui->cmdColumnRemove->setEnabled(shown >= 0 && count > 1);
  ui->cmdColumnUp->setEnabled(shown > 0);
  ui->cmdColumnDown->setEnabled(shown >= 0 && shown < count - 1);
}

// ---- Options page ------------------------------------------------------

void TfrmFileDetails::FillTitleBarOptions() {
  const QString t1 = Trim(ui->txtTitle1->text()), t2 = Trim(ui->txtTitle2->text());
  // Outside mode 1, or with no current planner, a placeholder stands for the path.
  QString path = QStringLiteral("[Filepath]");
  if (mode_ == 1 && current_) {
    // The room the item's text has beside its round button.
    const QFontMetrics fm(ui->optTitleBar4->font());
    path = ShortenPath(current_->FilePath(), ui->optTitleBar4->width() - 26,
                       [&fm](const QString& t) { return fm.horizontalAdvance(t); });
  }
  // The five texts go to the option buttons in order: the fixed text, this year, each title or the
  // [Title] placeholder when it is blank, and the path.
  const QString texts[] = {QStringLiteral("Corvalen"), QString::number(DateTimeToDate(Today()).year()),
                           t1.isEmpty() ? QStringLiteral("[Title]") : t1,
                           t2.isEmpty() ? QStringLiteral("[Title]") : t2, path};
  for (std::size_t i = 0; i < titleBarOptions_.size(); ++i) {
    // Shown as typed: a "&" in a title is no shortcut letter.
    titleBarOptions_[i]->setText(QString(texts[i]).replace(QLatin1Char('&'), QLatin1String("&&")));
  }
}

void TfrmFileDetails::TitleEdited() {
  // A title never holds the field divider.
  for (QLineEdit* edit : {ui->txtTitle1, ui->txtTitle2}) {
    if (!edit->text().contains(FieldDivider)) continue;
    // The cursor is restored, clamped to the shortened text's length.
    const int at = edit->cursorPosition();
    edit->setText(QString(edit->text()).remove(FieldDivider));
    edit->setCursorPosition(std::min(at, static_cast<int>(edit->text().size())));
  }
  // The option texts repeat the titles, so they are refilled after each edit.
  FillTitleBarOptions();
  UpdatePage();
}
