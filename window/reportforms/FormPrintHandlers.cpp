// The report editor: the report shown in the controls and read back from
// them, and the change handlers of the View, Icons, Resources, Settings and
// Options tabs.
#include <QListWidget>

#include "FormPrint.h"
#include "FraOptionsDisplay.h"
#include "FraSelectPrint.h"
#include "FraSelectSymbols.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModSettings.h"
#include "ReportFormsHost.h"
#include "FraSelectResources.h"
#include "ui_FormPrint.h"

namespace {

// Copies the edited report into the form's tabs and reads it back, and handles the changes on the
// View, Icons, Resources, Settings and Options tabs. ReportToControls fills every tab from
// editReport_, using lstViewsClick, SetUpDateControls(0) and FillBreakCombos to build the controls
// that depend on others. ControlsToReport reads back only the tab on show. Most handlers write one
// value into the report and ask for a new page count. The print-option handlers return while
// settingOptions_ is set, mark optionsChanged_ and call CheckMemDefault. The three strings are the
// view names stored in the report and the break combos' empty row.
const QString conFullPlanner = QStringLiteral("Full planner");
const QString conCurrentView = QStringLiteral("Current view");
const QString conNoneRow = QStringLiteral("[None]");

// Shows the row with that text (row 0 when there is none) without firing.
void ShowText(QComboBox* combo, const QString& text) {
  // Signals are blocked so the break combos' handlers do not rebuild the lower levels while a
  // report is being shown.
  const QSignalBlocker quiet(combo);
  const int row = combo->findText(text);
  combo->setCurrentIndex(row < 0 ? 0 : row);
}

}  // namespace

void TfrmPrint::ReportToControls() {
  TReport& r = *editReport_;
  // The print options are applied first, taken from the settings when the report uses the default
  // font, and the tabs are then filled on top of them.
  ApplyDefaultPrintOptions(r, r.UseDefaultFont, true);

  // The view list: row 0 the full planner, the last row the current view.
  QListWidget* views = ui->lstViews;
  int row = 0;
  // The middle rows are searched by name, and the last match wins. A name not in the list leaves
  // row 0, the full planner.
  if (r.ViewName == conCurrentView) {
    row = views->count() - 1;
  } else {
    for (int i = 1; i + 1 < views->count(); ++i)
      if (views->item(i)->text() == r.ViewName) row = i;
  }
  views->setCurrentRow(row);
  // Called directly so the editor's planner gets the view and the resources frame is rebuilt for
  // it before the selection below is written into the frame.
  lstViewsClick();

  if (r.ReportType == conRTSTATISTICS) {
    fraPrintSymbols_->Clear();
    for (const QString& code : r.StatsIcons) fraPrintSymbols_->SelectSymbolCode(code);
  }
  fraPrintResources_->SetIsLoading(true);
  fraPrintResources_->PlannerToUse = editPlanner_.get();
  // Criteria starting with C are shown as a category selection. The IsLoading calls bracket the
  // frame writes.
  fraPrintResources_->SetIsByCategory(r.SelectionCriteria().startsWith(u'C'));
  fraPrintResources_->SetSelectionCriteriaLong(r.SelectionCriteria());
  fraPrintResources_->SetIsLoading(false);
  SetUpDateControls(0);

  const bool planner = r.ReportType == conRTPLANNER;
  // The planner settings group is shown for planner reports and also in the defaults mode.
  ui->grpPlannerSettings->setVisible(planner || defaultsMode_);
  fraStatisticsSettings_->setVisible(r.ReportType == conRTSTATISTICS);
  if (planner) {
    {
      const QSignalBlocker quiet1(ui->spnWeeksPerPage), quiet2(ui->spnLinesPerPage);
      ui->spnWeeksPerPage->setValue(r.PlannerWeeksPerPage());
      ui->spnLinesPerPage->setValue(r.PlannerLinesPerPage());
    }
    ui->chkInits->setChecked(r.ShowInits());
    // Row 0 of cmbInits stands for no category, so category -1 shows row 0 and category k shows
    // row k + 1.
    ui->cmbInits->setCurrentIndex(r.CategoryToShow() + 1);
    ui->cmbInits->setEnabled(r.ShowInits());
    const QStringList& categories = editPlanner_->CategoryNames();
    // Out-of-range indexes, including the -1 of an unused break, map to the [None] row.
    const auto name = [&categories](int k) { return k >= 0 && k < categories.size() ? categories[k] : conNoneRow; };
    ui->chkBreak->setChecked(r.Break1() != -1);
    // Each level is shown before the next is rebuilt. FillBreakCombos leaves out the categories
    // already chosen above and resets the rebuilt combos to row 0; level 4 only sets the enabled
    // states.
    ShowText(ui->cmbBreak1, name(r.Break1()));
    FillBreakCombos(2);
    ShowText(ui->cmbBreak2, name(r.Break2()));
    FillBreakCombos(3);
    ShowText(ui->cmbBreak3, name(r.Break3()));
    FillBreakCombos(4);
  } else if (r.ReportType == conRTSTATISTICS) {
    TFrameOptionsDisplay* s = fraStatisticsSettings_;
    s->SetDisplayDays(r.StatsShowDays());
    s->SetDisplayZero(r.StatsShowZero());
    s->SetDetailByResource(r.StatsShowResource());
    s->SetDetailByIcon(r.StatsShowIcon());
    s->SetDetailByDate(r.StatsShowDate());
    s->SetSortOrder(r.StatsSortOrder());
    s->SetCategory(r.CategoryToShow());
  }
  {
    const QSignalBlocker quiet1(ui->chkSymbolsKey), quiet2(ui->optKeyOnce), quiet3(ui->optKeyPerCopy);
    // With signals blocked, the key options are only shown here. Once is checked for every key
    // other than per copy, including no key.
    ui->chkSymbolsKey->setChecked(r.SymbolsKey != conSKNONE);
    ui->optKeyPerCopy->setChecked(r.SymbolsKey == conSKPERCOPY);
    ui->optKeyOnce->setChecked(r.SymbolsKey != conSKPERCOPY);
  }
  // With a single copy, a per-copy key becomes a once key here and is written to the report.
  UpdatePerCopy();
  ui->chkGridLines->setChecked(r.DrawGridLines);
  // Grid lines can be chosen only for report types other than planner and statistics.
  ui->chkGridLines->setEnabled(r.ReportType != conRTPLANNER && r.ReportType != conRTSTATISTICS);
  ui->txtMemName->setText(r.Title);
  // A type outside ReportTypeNames shows no name.
  ui->txtMemReportType->setText(r.ReportType < conReportTypeCount ? QString::fromLatin1(ReportTypeNames[r.ReportType])
                                                                    : QString());
  ui->chkMemDefault->setChecked(r.UseDefaultFont);
  // The default-font box can be changed only on an updateable planner.
  ui->chkMemDefault->setEnabled(editPlanner_->Updateable());
}

// Level 2 rebuilds the second and third combos and level 3 only the third; any other level
// rebuilds none, and every call resets the enabled chain. A rebuilt combo starts with [None] and
// lists only categories not chosen above: with categories A, B and C and A in the first combo, the
// second offers [None], B and C.
void TfrmPrint::FillBreakCombos(int level) {
  const QStringList& categories = editPlanner_->CategoryNames();
  if (level == 2) {
    const QSignalBlocker quiet(ui->cmbBreak2);
    ui->cmbBreak2->clear();
    ui->cmbBreak2->addItem(conNoneRow);
    for (const QString& c : categories)
      if (c != ui->cmbBreak1->currentText()) ui->cmbBreak2->addItem(c);
    ui->cmbBreak2->setCurrentIndex(0);
  }
  if (level == 2 || level == 3) {
    const QSignalBlocker quiet(ui->cmbBreak3);
    ui->cmbBreak3->clear();
    ui->cmbBreak3->addItem(conNoneRow);
    for (const QString& c : categories)
      if (c != ui->cmbBreak1->currentText() && c != ui->cmbBreak2->currentText()) ui->cmbBreak3->addItem(c);
    ui->cmbBreak3->setCurrentIndex(0);
  }
  // Each lower combo is enabled only when the one above is enabled and has a category chosen, and
  // when it holds more than [None]. The first also needs the breaks box ticked.
  ui->cmbBreak1->setEnabled(ui->chkBreak->isChecked() && ui->cmbBreak1->count() > 1);
  ui->cmbBreak2->setEnabled(ui->cmbBreak1->isEnabled() && ui->cmbBreak1->currentIndex() > 0 &&
                            ui->cmbBreak2->count() > 1);
  ui->cmbBreak3->setEnabled(ui->cmbBreak2->isEnabled() && ui->cmbBreak2->currentIndex() > 0 &&
                            ui->cmbBreak3->count() > 1);
}

void TfrmPrint::ControlsToReport() {
  const int tab = ui->tabPrint->currentIndex();
  // Only the tab on show is read. With no tab or a hidden one, the Options tab is read.
  TabToReport(tab >= 0 && ui->tabPrint->isTabVisible(tab) ? tab : conTabOptions);
}

void TfrmPrint::TabToReport(int tab) {
  TReport& r = *editReport_;
  switch (tab) {
    case conTabView: {
      const int row = ui->lstViews->currentRow();
      if (row <= 0) {
        // No selected row counts as the full planner.
        r.ViewName = conFullPlanner;
      } else if (row == ui->lstViews->count() - 1) {
        r.ViewName = conCurrentView;
      } else {
        r.ViewName = ui->lstViews->item(row)->text();
      }
      break;
    }
    case conTabIcons: {
      QStringList codes;
      // The chosen symbol codes are joined with no separator.
      for (int i = 0; i < fraPrintSymbols_->SymbolsSelectedCount(); ++i) codes << fraPrintSymbols_->SymbolCode(i);
      r.SetStatsIconsList(codes.join(QString()));
      break;
    }
    case conTabResources: {
      if (fraPrintResources_->IsByCategory()) {
        // The names the category selection gives on the editor's planner.
        const QString selection = fraPrintResources_->SelectionCriteriaLong();
        QStringList names;
        // The criteria keep the category selection itself, and the resulting names are joined with
        // FieldDivider.
        editPlanner_->CreateViewResourceList(selection, names);
        r.SetSelectionCriteria(selection);
        r.SetSelectedName(names.join(FieldDivider));
      } else {
        r.SetSelectedName(fraPrintResources_->SelectionCriteriaShort());
        // A selection of every name is stored as the All selection rather than the long criteria.
        r.SetSelectionCriteria(fraPrintResources_->IsAllSelection() ? BuildSelection(QStringLiteral("All"), true)
                                                                    : fraPrintResources_->SelectionCriteriaLong());
      }
      break;
    }
    case conTabSettings:
      if (r.ReportType == conRTPLANNER) {
        r.SetPlannerWeeksPerPage(ui->spnWeeksPerPage->value());
        r.SetPlannerLinesPerPage(ui->spnLinesPerPage->value());
        const bool breaks = ui->chkBreak->isChecked();
        // An unticked breaks box clears all three levels to -1.
        r.SetBreak1(breaks ? editPlanner_->CategoryIndexByDesc(ui->cmbBreak1->currentText()) : -1);
        r.SetBreak2(breaks ? editPlanner_->CategoryIndexByDesc(ui->cmbBreak2->currentText()) : -1);
        r.SetBreak3(breaks ? editPlanner_->CategoryIndexByDesc(ui->cmbBreak3->currentText()) : -1);
      } else if (r.ReportType == conRTSTATISTICS) {
        const TFrameOptionsDisplay* s = fraStatisticsSettings_;
        r.SetStatsShowDays(s->DisplayDays());
        r.SetStatsShowZero(s->DisplayZero());
        r.SetStatsShowResource(s->DetailByResource());
        r.SetStatsShowIcon(s->DetailByIcon());
        r.SetStatsShowDate(s->DetailByDate());
        r.SetStatsSortOrder(s->SortOrder());
        // A statistics report uses a category only when the frame's category display is on, and -1
        // otherwise.
        r.SetCategoryToShow(s->DisplayCategory() ? s->Category() : -1);
      }
      break;
    case conTabOptions: {
      // Quick print is stored in the settings when they exist. The combo's row becomes the current
      // planner's quick-print report number, but only when the combo has rows.
      if (KVIni) KVIni->SetQuickPrint(ui->chkQuickPrint->isChecked());
      TPlanner* current = ReportFormsHost().CurrentPlanner();
      if (current && ui->cmbQuickPrint->count() > 0)
        current->SetQuickPrintReportNumber(ui->cmbQuickPrint->currentIndex());
      // Only a memorised report takes the default-font box.
      if (r.IsMemorisedReport) r.UseDefaultFont = ui->chkMemDefault->isChecked();
      break;
    }
    default:
      break;
  }
}

void TfrmPrint::SelectionChanged() {
  // Changes made while the form is loading are ignored.
  if (loading_) return;
  UpdateButtons();
  ControlsToReport();
  ShowPageCount();
}

void TfrmPrint::lstViewsClick() {
  const int row = ui->lstViews->currentRow();
  TReport& r = *editReport_;
  const TPlanner* current = ReportFormsHost().CurrentPlanner();
  // Row 0, or no selection, builds the full planner view, the only view where resources can be
  // chosen by category. The last row copies the current planner's view selection, and each row
  // between opens personal view row - 1.
  if (row <= 0) {
    editPlanner_->CreateViewFullPlanner();
    r.ViewName = conFullPlanner;
    fraPrintResources_->SetByCategoryEnabled(true);
  } else {
    if (row == ui->lstViews->count() - 1) {
      editPlanner_->CreateView(current ? current->ViewSelection() : QString());
      r.ViewName = conCurrentView;
    } else {
      editPlanner_->CreateView(editPlanner_->PersonalView(row - 1));
      r.ViewName = ui->lstViews->item(row)->text();
    }
    fraPrintResources_->SetByCategoryEnabled(false);
  }
  // The names listed follow the editor's view.
  fraPrintResources_->SetIsLoading(true);
  fraPrintResources_->PlannerToUse = editPlanner_.get();
  // The frame is switched back to names, so after a view change a category selection has to be
  // chosen again.
  fraPrintResources_->SetIsByCategory(false);
  fraPrintResources_->SetIsLoading(false);
  UpdateButtons();
}

void TfrmPrint::chkBreakClick() {
  // Unticking refills the first combo with [None] and every category, at row 0, while ticking
  // keeps its rows. FillBreakCombos(2) then rebuilds the lower levels and the enable chain, and
  // the report takes the new breaks.
  if (!ui->chkBreak->isChecked()) {
    const QSignalBlocker quiet(ui->cmbBreak1);
    ui->cmbBreak1->clear();
    ui->cmbBreak1->addItem(conNoneRow);
    ui->cmbBreak1->addItems(editPlanner_->CategoryNames());
    ui->cmbBreak1->setCurrentIndex(0);
  }
  FillBreakCombos(2);
  ControlsToReport();
  ShowPageCount();
}

void TfrmPrint::cmbBreak1Change() {
  FillBreakCombos(2);
  ControlsToReport();
  ShowPageCount();
}

void TfrmPrint::cmbBreak2Change() {
  FillBreakCombos(3);
  ControlsToReport();
  ShowPageCount();
}

void TfrmPrint::cmbBreak3Change() {
  FillBreakCombos(4);
  ControlsToReport();
  ShowPageCount();
}

void TfrmPrint::chkInitsClick() {
  const bool on = ui->chkInits->isChecked();
  editReport_->SetShowInits(on);
  ui->cmbInits->setEnabled(on);
  // The category is -1 when initials are off; otherwise it is the combo's row less one, as row 0
  // means no category.
  editReport_->SetCategoryToShow(on ? ui->cmbInits->currentIndex() - 1 : -1);
  ShowPageCount();
}

void TfrmPrint::cmbInitsClick() {
  editReport_->SetCategoryToShow(ui->cmbInits->currentIndex() - 1);
  ShowPageCount();
}

// The weeks and lines per page are print options like the others: a change
// is one that Apply can store in the defaults mode.
void TfrmPrint::spnWeeksPerPageClick() {
  // Ignored while the form itself writes the options.
  if (settingOptions_) return;
  editReport_->SetPlannerWeeksPerPage(ui->spnWeeksPerPage->value());
  CheckMemDefault();
  optionsChanged_ = true;
  UpdateButtons();
  ShowPageCount();
}

void TfrmPrint::spnLinesPerPageClick() {
  if (settingOptions_) return;
  editReport_->SetPlannerLinesPerPage(ui->spnLinesPerPage->value());
  CheckMemDefault();
  optionsChanged_ = true;
  UpdateButtons();
  ShowPageCount();
}

void TfrmPrint::chkGridLinesClick() { editReport_->DrawGridLines = ui->chkGridLines->isChecked(); }

void TfrmPrint::SymbolsKeyToReport() {
  if (!ui->chkSymbolsKey->isChecked()) {
    editReport_->SymbolsKey = conSKNONE;
  } else {
    editReport_->SymbolsKey = ui->optKeyPerCopy->isChecked() ? conSKPERCOPY : conSKONE;
  }
}

void TfrmPrint::chkSymbolsKeyClick() {
  SymbolsKeyToReport();
  ShowPageCount();
}

void TfrmPrint::UpdatePerCopy() {
  // A key per copy can be chosen only with more than one copy. With one copy, a per-copy choice
  // falls back to once and the report follows.
  const bool several = fraPrintOptions_->CopiesShown() > 1;
  ui->optKeyPerCopy->setEnabled(several);
  if (!several && ui->optKeyPerCopy->isChecked()) {
    ui->optKeyOnce->setChecked(true);
    SymbolsKeyToReport();
  }
}

void TfrmPrint::CopiesChanged() {
  if (settingOptions_) return;
  // The copies are read from the frame, then the per-copy choice and the report's key follow them.
  editReport_->Copies = fraPrintOptions_->CopiesShown();
  CheckMemDefault();
  UpdatePerCopy();
  SymbolsKeyToReport();
  optionsChanged_ = true;
  UpdateButtons();
}

void TfrmPrint::FontChanged() {
  if (settingOptions_) return;
  editReport_->Font = fraPrintOptions_->Font();
  CheckMemDefault();
  optionsChanged_ = true;
  UpdateButtons();
  ShowPageCount();
}

void TfrmPrint::OrientationChanged() {
  if (settingOptions_) return;
  editReport_->Orientation = fraPrintOptions_->Orientation();
  CheckMemDefault();
  optionsChanged_ = true;
  UpdateButtons();
  ShowPageCount();
}

void TfrmPrint::ColourChanged() {
  if (settingOptions_) return;
  editReport_->PrintInColour = fraPrintOptions_->PrintInColour();
  CheckMemDefault();
  optionsChanged_ = true;
  UpdateButtons();
}

void TfrmPrint::chkMemDefaultClick() {
  // Ticking takes the default print options from the settings into the report and the controls.
  // Unticking leaves the report's options as they are.
  if (ui->chkMemDefault->isChecked()) ApplyDefaultPrintOptions(*editReport_, true, true);
}

void TfrmPrint::QuickPrintChanged() {
  // A quick-print change only marks the options changed; TabToReport stores it when the Options
  // tab is read.
  optionsChanged_ = true;
  UpdateButtons();
}
