// Main window: the instant reports of the File menu (symbols key, notes,
// schedules, memorised and tracked-icon reports).
#include <QAction>
#include <QDate>
#include <QTableView>

#include "FormCorvalen.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModResource.h"
#include "ModSelection.h"
#include "ModTrack.h"
#include "PrintTarget.h"
#include "ReportFormsHost.h"

// Builds a report that is not one of the planner's stored reports: report number -1, the given
// type and selection, with names set up after the selection is in place.
std::unique_ptr<TReport> TfrmCorvalen::InstantReport(std::uint8_t type, const QString& selection) {
  auto report = std::make_unique<TReport>(planner_.get());
  report->SetReportType(type);
  report->SetReportNumber(-1);
  report->SetSelectionCriteria(selection);
  report->SetUpNames();
  return report;
}

void TfrmCorvalen::actPrintKeyExecute() {
  if (!planner_ || !PrinterOK()) return;
  // The key is printed as it is and never becomes the last report.
  TReport key(planner_.get());
  key.SetReportType(conRTSYMBOLSKEY);
  std::unique_ptr<TPrintTarget> target = services_->CreatePrintTarget ? services_->CreatePrintTarget() : nullptr;
  const bool ok = target && key.PrintReport(*target);
  // The canvas is cleared after printing, as PrintReportAndSave does, before the key and its
  // target go out of scope.
  key.Canvas = nullptr;
  if (!ok) ShowPrintFailure(target.get(), QStringLiteral("actPrintKeyExecute"), key.Title);
}

void TfrmCorvalen::actPrintNotesExecute() {
  if (!planner_ || !PrinterOK()) return;
  // Notes for every resource, from the planner's active start date onward.
  std::unique_ptr<TReport> report = InstantReport(conRTNOTES, BuildSelection(QStringLiteral("All"), true));
  report->SetStartDate(planner_->ActiveStartDate());
  report->SetUpDates(conDRALL, conDUFIXEDDATE, -1);
  PrintReportAndSave(*report);
}

void TfrmCorvalen::actPrintSelectedNotesExecute(int tag) {
  // The tag indexes the rows table below: 0 today, 1 to 3 last, this and next week, 4 to 6 last,
  // this and next month, 7 all past, 8 all future. Any other tag prints nothing.
  if (!planner_ || tag < 0 || tag > 8 || !PrinterOK()) return;
  std::unique_ptr<TReport> report = InstantReport(conRTNOTES, BuildSelection(QStringLiteral("All"), true));
  const TDateTime today = DayOf(Today());
  // Weeks start on the planner's first day of the week, so rows 1 to 3 begin 7 days before it, on
  // it and 7 days after it, each one week long.
  const TDateTime week = planner_->FirstDayOfWeek(today);
  const QDate t = DateTimeToDate(today);
  // The first of the current month: on the 15th of a month this is the 1st, and rows 4 and 6 move
  // it back and forward one month.
  const QDate month(t.year(), t.month(), 1);
  struct TRow {
    TDateTime Start;
    EnumPrintDateRangeType Range;
    EnumPrintDatesToUse Use;
    int Count;
  };
  const TRow rows[9] = {
      {today, conDRTODAY, conDUFIXEDDATE, -1},
      {week - 7, conDRBYWEEKS, conDUFIXEDDATE, 1},
      {week, conDRBYWEEKS, conDUFIXEDDATE, 1},
      {week + 7, conDRBYWEEKS, conDUFIXEDDATE, 1},
      {DateToDateTime(month.addMonths(-1)), conDRMONTH, conDUFIXEDDATE, 1},
      {DateToDateTime(month), conDRMONTH, conDUFIXEDDATE, 1},
      {DateToDateTime(month.addMonths(1)), conDRMONTH, conDUFIXEDDATE, 1},
      {planner_->ActiveStartDate(), conDRALLPAST, conDUCURRENTDATE, -1},
      {today, conDRALLFUTURE, conDUCURRENTDATE, -1},
  };
  const TRow& row = rows[tag];
  report->SetStartDate(row.Start);
  // All past notes end today.
  if (tag == 7) report->SetEndDate(today);
  report->SetUpDates(row.Range, row.Use, row.Count);
  PrintReportAndSave(*report);
}

void TfrmCorvalen::actPrintScheduleExecute(bool nextWeek) {
  if (!planner_ || !PrinterOK()) return;
  // The current row of the names grid is a view row; MasterIndex turns it into the planner's
  // resource index.
  const TResource* resource = planner_->Resource(planner_->MasterIndex(gridLeft_->currentIndex().row()));
  if (!resource) return;
  std::unique_ptr<TReport> report = InstantReport(conRTSCHEDULE, BuildSelectionFromShort(resource->Name(), true));
  // Next week is this week's first day plus 7.
  report->SetStartDate(planner_->FirstDayOfWeek(DayOf(Today())) + (nextWeek ? 7 : 0));
  report->SetUpDates(conDRBYWEEKS, conDUFIXEDDATE, 1);
  PrintReportAndSave(*report);
}

void TfrmCorvalen::actPrintMemorisedReportExecute(const QObject* item) {
  if (!planner_ || !item) return;
  const QString name = item->objectName();
  const int tag = item->property("Tag").toInt();
  // An object name starting with 'I' marks an icon-track item. Otherwise the Tag is the index of a
  // stored report.
  const bool trackItem = name.startsWith(QLatin1Char('I'));
  // An item left over from a planner that has changed since prints nothing.
  if (trackItem ? !planner_->Track(tag) : !planner_->Report(tag)) {
    if (Prog)
      Prog->Error(0, QStringLiteral("actPrintMemorisedReportExecute"), QStringLiteral("no report or track"), name);
    return;
  }
  if (!PrinterOK()) return;
  // A stored report is printed itself, with its dates worked out again from its own range and
  // intervals. Because it is not lastReport_, PrintReportAndSave keeps a copy of it for Reprint.
  if (!trackItem) {
    TReport& report = *planner_->Report(tag);
    report.SetUpNames();
    report.SetUpDates(report.DateRangeType, report.DatesToUse, report.Intervals());
    PrintReportAndSave(report);
    return;
  }
  // The statistics of an icon track, counted up to today.
  TTrack& track = *planner_->Track(tag);
  // A temporary statistics report is filled from the track's title, dates, selection, category,
  // view and symbols.
  TReport report(planner_.get());
  report.SetReportType(conRTSTATISTICS);
  report.SetReportNumber(-1);
  report.SetTrackToUse(&track);
  report.Title = track.Title();
  report.SetStartDate(track.StartDate());
  report.SetEndDate(track.EndDate());
  report.SetSelectionCriteria(track.SelectionCriteria());
  report.SetCategoryToShow(track.Category());
  report.ViewName = track.ViewName();
  QString codes;
  // The track's symbols joined in order make the list of icons to count.
  for (int i = 0; i < track.SymbolCount(); ++i) codes += track.Symbol(i);
  report.SetStatsIconsList(codes);
  const TDateTime today = DayOf(Today());
  // The report date is set before the cell status and totals are calculated, so the totals run up
  // to today's column.
  track.SetReportDate(today);
  planner_->CalculateTrackCellStatus(track);
  planner_->CalculateTrackTotals(track, planner_->ColumnForDate(today));
  PrintReportAndSave(report);
}
