/*
 * Keeps the host the report forms use: an installed one, or else the program's own, made on first
 * use. The program's host forwards planner, copy, undo and change calls to the main window while
 * frmCorvalen exists, and otherwise does nothing or gives null. Memorising, printing and the last
 * report go through std::function members the main window fills; an empty one is logged as an
 * internal error. CopyCurrentPlannerForReports builds the planner copy a report form works on, and
 * ShowPrintFailure turns a failed print target into message 508.
 */
#include "ReportFormsHost.h"

#include <QPrintDialog>
#include <QPrinter>

#include "FormCorvalen.h"
#include "ModFileAbort.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModUndoRing.h"
#include "PainterTarget.h"
#include "ProgramReportFormsHost.h"

namespace {

// Null while no host is installed; SetReportFormsHost(nullptr) returns to the program's host.
TReportFormsHost* installedHost = nullptr;

// Tells of a main-window operation that is not connected yet: an internal
// error (logged, not shown).
void NotConnected(const char* operation) {
  // Without Prog the error is dropped.
  if (Prog)
    Prog->Error(0, QString::fromLatin1(operation),
                QStringLiteral("the main window's print commands have not connected this operation"));
}

}  // namespace

TProgramReportFormsHost& ProgramReportFormsHost() {
  // A function-local static, built on the first call and kept until the program exits.
  static TProgramReportFormsHost programHost;
  return programHost;
}

TReportFormsHost& ReportFormsHost() { return installedHost ? *installedHost : ProgramReportFormsHost(); }

void SetReportFormsHost(TReportFormsHost* host) { installedHost = host; }

void ShowPrintFailure(const TPrintTarget* target, const QString& routine, const QString& title) {
  // A cancelled file choice is no failure. A null target is still reported, with an empty file and
  // reason.
  if (target && target->Cancelled()) return;
  if (Prog)
    Prog->Error(conMsgPrintFailed, routine, target ? target->FailedFile() : QString(), title,
                target ? target->FailureReason() : QString());
}

std::unique_ptr<TPlanner> CopyCurrentPlannerForReports() {
  TReportFormsHost& host = ReportFormsHost();
  auto copy = std::make_unique<TPlanner>();
  TPlanner* current = host.CurrentPlanner();
  // Without a current planner the caller still gets an empty planner, never null.
  if (!current) return copy;
  try {
    host.CopyPlanner(*current, *copy);
  } catch (const EAbort&) {
    // A copy aborted part way is thrown away for a fresh empty planner.
    return std::make_unique<TPlanner>();
  }
  // The copy is no planner of the main window, which keeps only its own
  // planner's position up to date.
  copy->SetCurrentDateCol(current->CurrentDateCol());
  return copy;
}

TProgramReportFormsHost::TProgramReportFormsHost() = default;
TProgramReportFormsHost::~TProgramReportFormsHost() = default;

TPlanner* TProgramReportFormsHost::CurrentPlanner() { return frmCorvalen ? frmCorvalen->Planner() : nullptr; }

void TProgramReportFormsHost::CopyPlanner(TPlanner& source, TPlanner& target) {
  if (frmCorvalen) {
    // Without the main window, the module-level CopyPlanner does the copy.
    frmCorvalen->CopyPlanner(source, target);
  } else {
    ::CopyPlanner(source, target);
  }
}

void TProgramReportFormsHost::SaveForUndo(EnumUndoType type) {
  if (frmCorvalen) frmCorvalen->SaveForUndo(type);
}

void TProgramReportFormsHost::SetPlannerHasChanged() {
  if (frmCorvalen) frmCorvalen->SetPlannerHasChanged();
}

void TProgramReportFormsHost::SaveReport(TReport& report) {
  if (SaveReportCall) {
    SaveReportCall(report);
  } else {
    NotConnected("SaveReport");
  }
}

bool TProgramReportFormsHost::PrintReportAndSave(TReport& report) {
  if (PrintReportAndSaveCall) return PrintReportAndSaveCall(report);
  NotConnected("PrintReportAndSave");
  // An unconnected print counts as not printed.
  return false;
}

TReport* TProgramReportFormsHost::LastReport() { return LastReportCall ? LastReportCall() : nullptr; }

TReport* TProgramReportFormsHost::ReportForEditor() { return reportForEditor_.get(); }

void TProgramReportFormsHost::SetReportForEditor(std::unique_ptr<TReport> report) {
  // Replacing the report frees the previous one.
  reportForEditor_ = std::move(report);
}

std::unique_ptr<TPrintTarget> TProgramReportFormsHost::CreatePrintTarget() {
  return std::make_unique<TPrinterTarget>(SessionPrinter());
}

bool TProgramReportFormsHost::ShowPrinterSetup(QWidget* parent) {
  QPrintDialog dialog(&SessionPrinter(), parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // A PDF file chosen here is the next print's: it is not asked for again.
  PdfFileJustChosen(SessionPrinter());
  return true;
}
