// Main window: the print command with QuickPrint and the report forms,
// printing a report with its kept copy, memorising a report, and the wiring
// of the print, statistics and help commands.
#include <QAction>
#include <QToolButton>
#include <utility>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "ModDates.h"
#include "ModFileAbort.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSettings.h"
#include "PrintTarget.h"
#include "ProgramReportFormsHost.h"
#include "WindowCommand.h"
#include "WindowHelpers.h"

namespace {

// The report editor's ReportIndex when it asks for the print wizard.
constexpr int conEditorToWizard = -5;

bool QuickPrintSetting() { return KVIni && KVIni->GetQuickPrint(); }

}  // namespace

void TfrmCorvalen::CreatePrintCommands() {
  services_ = std::make_unique<TMainCommandServices>(ProgramCommandServices());
  auto on = [this](const char* name, auto handler) {
    if (QAction* a = Action(name))
      connect(a, &QAction::triggered, this, [this, a, handler] { RunCommand([&] { handler(a); }); });
  };

  // Print...: the main toolbar's button tells itself apart from the menu
  // item and Ctrl+P while it is held down.
  on("actPrint", [this](QAction*) { actPrintExecute(std::exchange(printFromButton_, false)); });
  if (QToolButton* button = findChild<QToolButton*>(QStringLiteral("btnBasic6"))) {
    connect(button, &QToolButton::pressed, this, [this] { printFromButton_ = true; });
    connect(button, &QToolButton::released, this, [this] { printFromButton_ = false; });
  }
  on("actPrintKey", [this](QAction*) { actPrintKeyExecute(); });
  on("actPrintNotes", [this](QAction*) { actPrintNotesExecute(); });
  for (const char* n : {"mnuToday", "mnuLastWeek", "mnuThisWeek", "mnuNextWeek", "mnuLastMonth", "mnuThisMonth",
                        "mnuNextMonth", "mnuAllPast", "mnuAllFuture"})
    on(n, [this](QAction* a) { actPrintSelectedNotesExecute(TagOf(a)); });
  on("mnuPrintScheduleThisWeek", [this](QAction*) { actPrintScheduleExecute(false); });
  on("mnuPrintScheduleNextWeek", [this](QAction*) { actPrintScheduleExecute(true); });
  connect(actPrintSchedule_, &QAction::triggered, this, [this] { RunCommand([&] { actPrintScheduleExecute(false); }); });
  on("mnuReprintLastReport", [this](QAction*) { actReprintLastReportExecute(); });
  if (QAction* a = Action("mnuReprintLastReport")) a->setEnabled(false);

  // Statistics and icon tracking.
  on("mnuStatistics", [this](QAction* a) { actOptionsExecute(TagOf(a)); });
  on("mnuIconTrackingNew", [this](QAction* a) { actOptionsExecute(TagOf(a)); });
  connect(popStatsByResource_, &QAction::triggered, this, [this] { RunCommand([&] { popStatsByResourceClick(); }); });
  // The grid menu's statistics items: by resource, icon and date for one
  // cell, then the same three for an area.
  using THandler = void (TfrmCorvalen::*)();
  const THandler handlers[3] = {&TfrmCorvalen::popGridStatsByResourceClick, &TfrmCorvalen::popGridStatsByIconClick,
                                &TfrmCorvalen::popGridStatsByDateClick};
  for (int i = 0; i < 6; ++i) {
    const THandler handler = handlers[i % 3];
    connect(popGridStats_[i], &QAction::triggered, this, [this, handler] { RunCommand([&] { (this->*handler)(); }); });
  }

  // Help, Contact and Exit (the icon list editor is connected with the
  // resource commands).
  for (const char* n : {"mnuContents", "mnuThisscreen", "mnuGettingStarted", "mnuHowtouseCorvalen", "mnuHowdoI",
                        "mnuOpensampleofficeplanner", "mnuOpensamplehotelplanner", "mnuOpensamplepropertyplanner",
                        "mnuAboutCorvalen"})
    on(n, [this](QAction* a) { actHelpExecute(a->property(conHelpContextProperty).toInt()); });
  on("mnuContact", [this](QAction*) { mnuContactClick(); });
  on("actExit", [this](QAction*) { actExitExecute(false); });

  // What the report forms ask of this window.
  TProgramReportFormsHost& host = ProgramReportFormsHost();
  host.SaveReportCall = [this](TReport& report) {
    // The undo copy's silent abort ends the memorising, not the form.
    try {
      SaveReport(report);
    } catch (const EAbort&) {
    }
  };
  host.PrintReportAndSaveCall = [this](TReport& report) { return PrintReportAndSave(report); };
  host.LastReportCall = [this] { return lastReport_.get(); };
}

void TfrmCorvalen::ReleasePrintCommands() {
  if (frmCorvalen == this) {
    TProgramReportFormsHost& host = ProgramReportFormsHost();
    host.SaveReportCall = nullptr;
    host.PrintReportAndSaveCall = nullptr;
    host.LastReportCall = nullptr;
  }
  lastReport_.reset();
}

void TfrmCorvalen::RehomeLastReport() {
  if (!lastReport_ || lastReport_->Planner() == planner_.get()) return;
  if (!planner_) {
    lastReport_.reset();
    return;
  }
  auto copy = std::make_unique<TReport>(planner_.get());
  copy->SetReportData(0, lastReport_->GetReportData(0));
  copy->SetReportData(1, lastReport_->GetReportData(1));
  lastReport_ = std::move(copy);
}

bool TfrmCorvalen::PrinterOK() { return services_->PrinterIsOK && services_->PrinterIsOK(true); }

void TfrmCorvalen::actPrintExecute(bool fromToolbar) {
  if (!planner_ || !PrinterOK()) return;
  if (fromToolbar && QuickPrintSetting()) {
    QuickPrint();
    return;
  }
  // The report chooser, then the print wizard and the report editor until
  // one of them ends the command.
  enum { conNone, conWizard, conEditor } step = conNone;
  int reportIndex = -1;
  {
    std::unique_ptr<TPrintSelectDialog> chooser = dialogs_->CreatePrintSelect(nullptr);
    if (!chooser) return;
    const int action = chooser->Run();
    reportIndex = chooser->ReportIndex();
    if (action == 1) step = conWizard;
    if (action == 2) step = conEditor;
  }
  while (step != conNone) {
    if (step == conWizard) {
      std::unique_ptr<TPrintWizardDialog> wizard = dialogs_->CreatePrintWizard(nullptr);
      if (!wizard || wizard->Run() != conDialogOK) return;
      reportIndex = wizard->ReportToEdit();
      step = reportIndex == -1 ? conNone : conEditor;
    } else {
      const bool quickPrint = QuickPrintSetting();
      std::unique_ptr<TPrintEditorDialog> editor = dialogs_->CreatePrintEditor(nullptr);
      if (!editor) return;
      editor->SetReportIndex(reportIndex);
      editor->Run();
      step = editor->ReportIndex() == conEditorToWizard ? conWizard : conNone;
      editor.reset();
      // The print button's picture and hint follow the setting.
      if (QuickPrintSetting() != quickPrint) EnableMenuToolbar();
    }
  }
}

void TfrmCorvalen::QuickPrint() {
  // The window is enabled again however the printing ends.
  struct TEnableAgain {
    QWidget* Window;
    ~TEnableAgain() { Window->setEnabled(true); }
  } enableAgain{this};
  setEnabled(false);
  TReport* report = planner_->Report(planner_->QuickPrintReportNumber());
  if (!report) {
    if (Prog) Prog->Error(0, QStringLiteral("actPrintExecute"), QStringLiteral("no QuickPrint report"));
    return;
  }
  report->SetUpNames();
  report->SetUpDates(report->DateRangeType, report->DatesToUse, report->Intervals());
  PrintReportAndSave(*report);
}

bool TfrmCorvalen::PrintReportAndSave(TReport& report) {
  std::unique_ptr<TPrintTarget> target = services_->CreatePrintTarget ? services_->CreatePrintTarget() : nullptr;
  bool ok = target != nullptr;
  // A symbols key printed once goes first, in the report's page options.
  if (ok && report.SymbolsKey == conSKONE) {
    TReport key(report.Planner());
    key.SetReportType(conRTSYMBOLSKEY);
    key.UseDefaultFont = report.UseDefaultFont;
    key.Font = report.Font;
    key.Orientation = report.Orientation;
    key.PrintInColour = report.PrintInColour;
    key.PrintReportSetUp(*target);
    key.PagesPrinted.clear();
    ok = key.PrintTextPages();
    key.Canvas = nullptr;
    if (!ok) target->Finish();
  }
  if (ok) {
    ok = report.PrintReport(*target);
    report.Canvas = nullptr;
  }
  if (!ok) {
    ShowPrintFailure(target.get(), QStringLiteral("PrintReportAndSave"), report.Title);
    return false;
  }
  // The copy kept for Reprint, from the report's two definition lines.
  if (&report != lastReport_.get() && planner_) {
    auto copy = std::make_unique<TReport>(planner_.get());
    copy->SetReportData(0, report.GetReportData(0));
    copy->SetReportData(1, report.GetReportData(1));
    copy->SetUpDates(copy->DateRangeType, copy->DatesToUse, -1);
    copy->SetUpNames();
    lastReport_ = std::move(copy);
  }
  if (QAction* a = Action("mnuReprintLastReport")) a->setEnabled(lastReport_ != nullptr);
  return true;
}

void TfrmCorvalen::actReprintLastReportExecute() {
  if (!lastReport_ || !PrinterOK()) return;
  // Its period and names are those of the day it is printed again.
  lastReport_->SetUpDates(lastReport_->DateRangeType, lastReport_->DatesToUse, -1);
  lastReport_->SetUpNames();
  PrintReportAndSave(*lastReport_);
}

bool TfrmCorvalen::SaveReport(TReport& report) {
  if (!planner_) return false;
  // A stored report may be replaced unless it is the default report (or
  // the report that took slot 0's place).
  auto mayOverwrite = [](const TReport& r) { return r.OKToOverwrite() && !r.IsDefaultReport(); };
  auto defaultTitle = [&] {
    return report.IsMemorisedReport && mayOverwrite(report) ? report.Title : NextReportName(report);
  };
  QString title = defaultTitle();
  for (;;) {
    QString answer = title;
    if (!PlannerEnvironment().InputQuery(QStringLiteral("Report name"), QStringLiteral("Enter the name of the report"),
                                         answer))
      return false;
    answer = CleanReportTitle(answer);
    if (Trim(answer).isEmpty()) return false;
    int match = -1;
    for (int i = 0; i < planner_->ReportCount(); ++i)
      if (planner_->Report(i) && planner_->Report(i)->Title == answer) match = i;
    if (match >= 0) {
      if (mayOverwrite(*planner_->Report(match))) {
        if (!Prog || Prog->Error(411, QStringLiteral("SaveReport"), QString(), answer) != mrYes) answer.clear();
      } else {
        if (Prog) Prog->Error(507, QStringLiteral("SaveReport"), QString(), answer);
        answer.clear();
      }
    }
    if (!answer.isEmpty()) {
      SaveForUndo(conUTPLANNER);
      const int target = match >= 0 ? match : planner_->AddReport();
      report.Title = answer;
      report.SetReportNumber(target);
      TReport* stored = planner_->Report(target);
      stored->SetReportData(0, report.GetReportData(0));
      stored->SetReportData(1, report.GetReportData(1));
      stored->SetReportNumber(target);
      stored->IsInvalid = false;
      SetPlannerHasChanged();
      return true;
    }
    title = defaultTitle();
  }
}
