// The report editor's Dates tab: the preset and range combos, and every
// change on the tab turned into the report's period (range type, dates to
// use, intervals, start and end) with the controls kept in step.
#include <QCalendarWidget>
#include <QDateEdit>

#include "FormPrint.h"
#include "FraSelectDates.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ui_FormPrint.h"

namespace {

// Turns every change on the Dates tab into the edited report's period, then brings the other
// controls into line with it. FillDateCombos fills the preset and range combos for the planner's
// active dates and the report type. DatesSelectionChanged and the tab's other handlers call
// SetUpDateControls with a mode number. That call sets the report's range type, dates to use and
// dates, writes the frame's pickers back when needed and reads the frame's dates into the report.
// It then works out again the preset, range, count, dates-to-use radios and picker enabling. The
// two enums give the rows of PresetTexts and RangeTexts by position, so those lists must keep this
// order.
enum { conPresetAll, conPresetFuture, conPresetPast, conPresetToday };
// These are positions in RangeTexts; RangeTypeOf, DateRangeMaximum and the range matching below
// all index the list with them.
enum { conRangeDays, conRangeWeeks, conRangeMonths, conRangeYears };

// Shows the row with that text without firing; false when there is none.
bool ShowRow(QComboBox* combo, const QString& text) {
  // Signals are blocked only for the row change, so the combo's own handler does not run again.
  // Callers use the false result when the text is not in the list, as with a planner report's
  // combo, which lists Weeks only.
  const int row = combo->findText(text);
  if (row < 0) return false;
  const QSignalBlocker quiet(combo);
  combo->setCurrentIndex(row);
  return true;
}

EnumPrintDateRangeType RangeTypeOf(const QString& range) {
  // Any text that is not the Years, Months or Weeks row maps to days, so days is the fallback
  // type.
  const QStringList& texts = TfrmPrint::RangeTexts();
  if (range == texts[conRangeYears]) return conDRYEAR;
  if (range == texts[conRangeMonths]) return conDRMONTH;
  if (range == texts[conRangeWeeks]) return conDRBYWEEKS;
  return conDRDAY;
}

void SetCount(QSpinBox* spin, int maximum, int value) {
  const QSignalBlocker quiet(spin);
  // The maximum is never below 1. QSpinBox::setValue clamps the value into the range, so a count
  // above the new maximum is cut to it: a maximum of 0 with a value of 5 shows 1.
  spin->setMaximum(std::max(1, maximum));
  spin->setValue(value);
}

}  // namespace

void TfrmPrint::FillDateCombos() {
  // Presets are offered only where they fit the planner's active dates. With an active period that
  // ends before today, only All and Past are added, and Today is added only when today falls
  // inside the period.
  const int today = DayOf(Today());
  const int start = DayOf(editPlanner_->ActiveStartDate());
  const int end = DayOf(editPlanner_->ActiveEndDate());
  const QStringList& presets = PresetTexts();
  {
    const QSignalBlocker quiet(ui->cmbDatePreset);
    ui->cmbDatePreset->clear();
    ui->cmbDatePreset->addItem(presets[conPresetAll]);
    if (today <= end) ui->cmbDatePreset->addItem(presets[conPresetFuture]);
    if (today >= start) ui->cmbDatePreset->addItem(presets[conPresetPast]);
    if (today >= start && today <= end) ui->cmbDatePreset->addItem(presets[conPresetToday]);
  }
  // A planner report's range combo holds only Weeks, and its preset and exact-date choices are
  // disabled.
  const bool planner = editReport_->ReportType == conRTPLANNER;
  {
    const QSignalBlocker quiet(ui->cmbDateRange);
    ui->cmbDateRange->clear();
    if (planner) {
      ui->cmbDateRange->addItem(RangeTexts()[conRangeWeeks]);
    } else {
      ui->cmbDateRange->addItems(RangeTexts());
    }
  }
  ui->optDatePreset->setEnabled(!planner);
  ui->cmbDatePreset->setEnabled(!planner);
  ui->optDateExact->setEnabled(!planner);
}

// Gives the upper bound for the count spin box. Years and months are counted over the given dates,
// while weeks and days come from the planner's week count: a 10-week planner allows 10 weeks or 70
// days.
int TfrmPrint::DateRangeMaximum(const QString& range, TDateTime start, TDateTime end) const {
  switch (RangeTypeOf(range)) {
    case conDRYEAR:
      return PeriodsInDateRange(conDRYEAR, start, end);
    case conDRMONTH:
      return PeriodsInDateRange(conDRMONTH, start, end);
    case conDRBYWEEKS:
      return editPlanner_->Weeks();
    default:
      return 7 * editPlanner_->Weeks();
  }
}

void TfrmPrint::DatesSelectionChanged() {
  // Nothing while a picker's calendar is open: the date is not chosen yet.
  for (const QDateEdit* picker : fraPrintDates_->findChildren<QDateEdit*>())
    if (picker->calendarWidget() && picker->calendarWidget()->isVisible()) return;
  // Mode 3 reads the frame as it stands. A changed start gives mode 1 and a changed end gives mode
  // 2; when both changed, the end wins.
  int mode = 3;
  if (fraPrintDates_->StartDateChanged()) mode = 1;
  if (fraPrintDates_->EndDateChanged()) mode = 2;
  SetUpDateControls(mode);
}

void TfrmPrint::SetUpDateControls(int mode) {
  // Returns at once while Updating is set. The body works inside a TUpdatingGuard scope, and
  // UpdateButtons and ShowPageCount run only after that scope closes.
  if (Updating) return;
  {
    const TUpdatingGuard updating;
    TReport& r = *editReport_;
    TPlanner& p = *editPlanner_;
    const TDateTime plannerStart = p.StartDate(), plannerEnd = p.EndDate();
    const TDateTime storedStart = p.ActiveStartDate(), storedEnd = p.ActiveEndDate();
    const int today = DayOf(Today());
    const QStringList& presets = PresetTexts();
    const QStringList& ranges = RangeTexts();
    TDateTime start = fraPrintDates_->StartDate(), end = fraPrintDates_->EndDate();
    bool startMark = fraPrintDates_->StartOfPlanner(), endMark = fraPrintDates_->EndOfPlanner();
    // rewrite means the dates were worked out here and must be written to the frame's pickers.
    // Mode 6, and a mode 1 to 3 change with no range chosen, keep the pickers as the user set
    // them.
    bool rewrite = false;

    // The modes are: 0 loads the report into the tab, 1 and 2 follow a changed start or end, 3
    // reads the frame again, 4 applies the chosen preset, 5 switches to a range, 6 switches to
    // exact dates, and 7 applies the dates-to-use radios.
    switch (mode) {
      case 0: {
        start = r.StartDate();
        end = r.EndDate();
        QRadioButton* toUse[] = {ui->optDatesToUse0, ui->optDatesToUse1, ui->optDatesToUse2};
        // The report's dates-to-use value picks the radio by position, clamped to the three
        // buttons.
        toUse[std::clamp(static_cast<int>(r.DatesToUse), 0, 2)]->setChecked(true);
        ui->optDateRange->setChecked(true);
        // The maximum is only ever raised here, so the stored interval count fits. Preset row 0 is
        // only a starting point, which the switch below and the later preset matching may replace.
        SetCount(ui->spnDateCount, std::max(ui->spnDateCount->maximum(), r.Intervals()), std::max(1, r.Intervals()));
        ui->cmbDatePreset->setCurrentIndex(0);
        startMark = r.IsPlannerStartDate;
        endMark = r.IsPlannerEndDate;
        switch (r.DateRangeType) {
          // Both week types show as the Weeks row. The fixed type selects exact dates, and the
          // types after it select the preset radio.
          case conDRBYWEEKS:
          case conDRWEEK:
            ShowRow(ui->cmbDateRange, ranges[conRangeWeeks]);
            break;
          case conDRMONTH:
            ShowRow(ui->cmbDateRange, ranges[conRangeMonths]);
            break;
          case conDRYEAR:
            ShowRow(ui->cmbDateRange, ranges[conRangeYears]);
            break;
          case conDRDAY:
            ShowRow(ui->cmbDateRange, ranges[conRangeDays]);
            break;
          case conDRFIXED:
            ui->optDateExact->setChecked(true);
            break;
          case conDRTODAY:
            ui->optDatePreset->setChecked(true);
            ShowRow(ui->cmbDatePreset, presets[conPresetToday]);
            break;
          case conDRALLPAST:
            ui->optDatePreset->setChecked(true);
            ShowRow(ui->cmbDatePreset, presets[conPresetPast]);
            // An all-past period keeps the From mark only when today is on or after the active
            // start. The all-future case does the same for the To mark against the active end.
            startMark = today >= DayOf(storedStart);
            break;
          case conDRALLFUTURE:
            ui->optDatePreset->setChecked(true);
            ShowRow(ui->cmbDatePreset, presets[conPresetFuture]);
            endMark = today <= DayOf(storedEnd);
            break;
          default:
            ui->optDatePreset->setChecked(true);
            ShowRow(ui->cmbDatePreset, presets[conPresetAll]);
            // Any other type, conDRALL among them, shows All and marks both ends as the planner's.
            startMark = endMark = true;
            break;
        }
        // The combos that go with the chosen way of giving the period.
        const bool preset = ui->optDatePreset->isChecked(), range = ui->optDateRange->isChecked();
        ui->cmbDatePreset->setEnabled(preset);
        ui->cmbDateRange->setEnabled(range);
        ui->spnDateCount->setEnabled(range);
        rewrite = true;
        break;
      }
      case 4: {
        ui->optDatePreset->setChecked(true);
        ui->cmbDatePreset->setEnabled(true);
        ui->cmbDateRange->setEnabled(false);
        ui->spnDateCount->setEnabled(false);
        const QString preset = ui->cmbDatePreset->currentText();
        // Each preset sets both ends and both marks. Future runs from today to the active end,
        // Past from the active start to today, and Today is a single day. Anything else is the
        // whole active period.
        if (preset == presets[conPresetFuture]) {
          start = today;
          end = storedEnd;
          startMark = false;
          endMark = true;
          r.DateRangeType = conDRALLFUTURE;
        } else if (preset == presets[conPresetPast]) {
          start = storedStart;
          end = today;
          startMark = true;
          endMark = false;
          r.DateRangeType = conDRALLPAST;
        } else if (preset == presets[conPresetToday]) {
          start = end = today;
          startMark = endMark = false;
          r.DateRangeType = conDRTODAY;
        } else {
          start = storedStart;
          end = storedEnd;
          startMark = endMark = true;
          r.DateRangeType = conDRALL;
        }
        rewrite = true;
        break;
      }
      case 6:
        ui->optDateExact->setChecked(true);
        ui->cmbDatePreset->setEnabled(false);
        ui->cmbDateRange->setEnabled(false);
        ui->spnDateCount->setEnabled(false);
        fraPrintDates_->SetStartOfPlanner(false);
        fraPrintDates_->SetEndOfPlanner(false);
        startMark = endMark = false;
        r.DateRangeType = conDRFIXED;
        break;
      case 7: {
        // The radios map to the dates-to-use values. SetUpDates then works out the report's dates
        // again from its current range type and interval count, using that choice.
        if (ui->optDatesToUse1->isChecked()) {
          r.DatesToUse = conDUCURRENTDATE;
        } else if (ui->optDatesToUse2->isChecked()) {
          r.DatesToUse = conDUPLANNERPOSITION;
        } else {
          r.DatesToUse = conDUFIXEDDATE;
        }
        r.SetUpDates(r.DateRangeType, r.DatesToUse, r.Intervals());
        start = r.StartDate();
        end = r.EndDate();
        rewrite = true;
        break;
      }
      default: {
        // A From radio, a To radio, a picker, or the range and its count.
        if (mode == 5) {
          ui->optDateRange->setChecked(true);
          ui->cmbDateRange->setEnabled(true);
          ui->spnDateCount->setEnabled(true);
          ui->cmbDatePreset->setEnabled(false);
        }
        if (mode == 1) {
          // A ticked start-of-planner mark moves the start to the planner's first date. A date
          // picked by hand makes the dates fixed; the end case below works the same way.
          if (startMark) start = plannerStart;
          r.DatesToUse = conDUFIXEDDATE;
        } else if (mode == 2) {
          if (endMark) end = plannerEnd;
          r.DatesToUse = conDUFIXEDDATE;
        }
        // A planner report starts on the first day of its week, set before the dates are stored.
        if (r.ReportType == conRTPLANNER) start = p.FirstDayOfWeek(start);
        r.SetStartDate(start);
        r.SetEndDate(end);
        if (ui->optDateRange->isChecked()) {
          const QString range = ui->cmbDateRange->currentText();
          const EnumPrintDateRangeType type = RangeTypeOf(range);
          const int count = ui->spnDateCount->value();
          // The count is first limited to what fits in the active period, then SetUpDates lays out
          // that many periods from the start. The second SetCount limits the count to the periods
          // left between the new start and the active end: with three months left, months allow at
          // most 3.
          SetCount(ui->spnDateCount, DateRangeMaximum(range, storedStart, storedEnd), count);
          r.SetUpDates(type, r.DatesToUse, ui->spnDateCount->value());
          r.DateRangeType = type;
          SetCount(ui->spnDateCount, PeriodsInDateRange(type, r.StartDate(), storedEnd),
                   ui->spnDateCount->value());
          start = r.StartDate();
          end = r.EndDate();
          rewrite = true;
        }
        break;
      }
    }

    // The period stays on the planner; the frame shows it when rewritten.
    start = std::max(start, plannerStart);
    end = std::min(end, plannerEnd);
    if (rewrite) {
      // The frame writes are bracketed by SetInitialising. A set mark writes the planner mark
      // instead of a date. The report then reads its dates back from the frame, so the report and
      // the pickers hold the same values.
      fraPrintDates_->SetInitialising(true);
      if (startMark) {
        fraPrintDates_->SetStartOfPlanner(true);
      } else {
        fraPrintDates_->SetStartOfPlanner(false);
        fraPrintDates_->SetStartDate(start);
      }
      if (endMark) {
        fraPrintDates_->SetEndOfPlanner(true);
      } else {
        fraPrintDates_->SetEndOfPlanner(false);
        fraPrintDates_->SetEndDate(end);
      }
      fraPrintDates_->SetInitialising(false);
      r.SetStartDate(fraPrintDates_->StartDate());
      r.SetEndDate(fraPrintDates_->EndDate());
      start = r.StartDate();
      end = r.EndDate();
    }
    // The marks are taken from the frame in every mode.
    r.IsPlannerStartDate = fraPrintDates_->StartOfPlanner();
    r.IsPlannerEndDate = fraPrintDates_->EndOfPlanner();

    // The preset shown follows the dates.
    const bool presetChosen = ui->optDatePreset->isChecked();
    // Skipped when the preset was just chosen, for exact dates, and when loading a report whose
    // preset radio is set. When no preset matches the dates, the row shown is left as it was.
    if (mode != 4 && mode != 6 && !(mode == 0 && presetChosen)) {
      const int s = DayOf(start), e = DayOf(end);
      // All needs the dates to cover the active period. Future needs them to start today and reach
      // the active end, Past to cover the active start and end today, and Today to start and end
      // today. The checks run in this order, so a period that is both All and Future shows All.
      if (s <= DayOf(storedStart) && e >= DayOf(storedEnd)) {
        ShowRow(ui->cmbDatePreset, presets[conPresetAll]);
      } else if (s == today && e >= DayOf(storedEnd)) {
        ShowRow(ui->cmbDatePreset, presets[conPresetFuture]);
      } else if (s <= DayOf(storedStart) && e == today) {
        ShowRow(ui->cmbDatePreset, presets[conPresetPast]);
      } else if (s == today && e == today) {
        ShowRow(ui->cmbDatePreset, presets[conPresetToday]);
      }
    }

    // The range and count shown follow the dates.
    const bool rangeChosen = ui->optDateRange->isChecked();
    // Skipped when the range was just chosen, for exact dates, and when loading a report whose
    // range radio is set.
    if (mode != 5 && mode != 6 && !(mode == 0 && rangeChosen)) {
      if (mode == 0 || mode == 4) {
        const QDate a = DateTimeToDate(start), b = DateTimeToDate(end);
        QString range = ranges[conRangeWeeks];
        int maximum = p.Weeks();
        // After a load or a preset, the range is guessed from the dates. 1 Jan to 31 Dec gives
        // Years; the 1st to a month's last day, for example 1 to 30 April, gives Months. A span
        // that is not whole weeks, say 10 days, gives Days; anything else gives Weeks. The maximum
        // comes from the planner's whole period.
        if (a.isValid() && b.isValid() && a.month() == 1 && a.day() == 1 && b.month() == 12 && b.day() == 31) {
          range = ranges[conRangeYears];
          maximum = PeriodsInDateRange(conDRYEAR, plannerStart, plannerEnd);
        } else if (a.isValid() && b.isValid() && a.day() == 1 && b.addDays(1).day() == 1) {
          range = ranges[conRangeMonths];
          maximum = PeriodsInDateRange(conDRMONTH, plannerStart, plannerEnd);
        } else if ((DayOf(end) - DayOf(start) + 1) % 7 != 0) {
          range = ranges[conRangeDays];
          maximum = 7 * p.Weeks();
        }
        // A guessed row missing from the combo, such as Days for a planner report, falls back to
        // row 0. The count is the number of periods of the row actually shown, and the maximum is
        // raised so that count fits.
        if (!ShowRow(ui->cmbDateRange, range)) ui->cmbDateRange->setCurrentIndex(0);
        const QString shown = ui->cmbDateRange->currentText();
        SetCount(ui->spnDateCount, std::max(maximum, PeriodsInDateRange(RangeTypeOf(shown), start, end)),
                 PeriodsInDateRange(RangeTypeOf(shown), start, end));
      } else {
        // In the other modes the count follows the current range row, and the maximum only grows.
        const int count = PeriodsInDateRange(RangeTypeOf(ui->cmbDateRange->currentText()), start, end);
        SetCount(ui->spnDateCount, std::max(ui->spnDateCount->maximum(), count), count);
      }
    }

    // The dates-to-use choices allowed for the range type.
    bool allowed[3] = {true, true, true};
    switch (r.DateRangeType) {
      case conDRTODAY:
        allowed[0] = allowed[2] = false;
        break;
      case conDRALLPAST:
      case conDRALLFUTURE:
        allowed[0] = false;
        break;
      case conDRALL:
      case conDRFIXED:
        allowed[1] = allowed[2] = false;
        break;
      default:
        break;
    }
    int use = std::clamp(static_cast<int>(r.DatesToUse), 0, 2);
    while (!allowed[use]) use = (use + 1) % 3;
    r.DatesToUse = static_cast<EnumPrintDatesToUse>(use);
    QRadioButton* toUse[] = {ui->optDatesToUse0, ui->optDatesToUse1, ui->optDatesToUse2};
    for (int i = 0; i < 3; ++i) {
      toUse[i]->setEnabled(allowed[i]);
      if (i == use) toUse[i]->setChecked(true);
    }

    // The pickers: From with exact dates and a range that starts there, To
    // with exact dates only.
    const EnumPrintDateRangeType type = r.DateRangeType;
    const bool fixed = r.DatesToUse == conDUFIXEDDATE;
    const bool fromRange = type == conDRBYWEEKS || type == conDRWEEK || type == conDRMONTH || type == conDRYEAR ||
                           type == conDRFIXED || type == conDRDAY;
    fraPrintDates_->SetCalendarFromEnabled(fixed && fromRange);
    fraPrintDates_->SetCalendarToEnabled(fixed && type == conDRFIXED);
  }
  UpdateButtons();
  ShowPageCount();
}
