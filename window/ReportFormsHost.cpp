/*
 * Chooses which report forms host the report code talks to: an installed one, or the program's
 * default host. The default host forwards planner work to the main window frmCorvalen when it
 * exists and falls back to plain planner calls or skips the step when it does not. Saving and
 * printing reports go through std::function hooks set from outside; when a hook is empty, the save
 * or print call is logged as an internal error and does nothing or returns false. Print targets
 * and the printer setup dialog both use the session printer.
 */
#include "ReportFormsHost.h"

#include <QPrintDialog>
#include <QPrinter>

#include "FormCorvalen.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModUndoRing.h"
#include "PainterTarget.h"
#include "ProgramReportFormsHost.h"

namespace {

// Set by SetReportFormsHost; while null, ReportFormsHost returns the program's default host.
TReportFormsHost* installedHost = nullptr;

// Tells of a main-window operation that is not connected yet: an internal
// error (logged, not shown).
void NotConnected(const char* operation) {
  if (Prog)
    Prog->Error(0, QString::fromLatin1(operation),
                QStringLiteral("the main window's print commands have not connected this operation"));
}

}  // namespace

TProgramReportFormsHost& ProgramReportFormsHost() {
  // Created on first use as a function-local static and kept for the life of the program.
  static TProgramReportFormsHost programHost;
  return programHost;
}

TReportFormsHost& ReportFormsHost() { return installedHost ? *installedHost : ProgramReportFormsHost(); }

void SetReportFormsHost(TReportFormsHost* host) { installedHost = host; }

TProgramReportFormsHost::TProgramReportFormsHost() = default;
TProgramReportFormsHost::~TProgramReportFormsHost() = default;

TPlanner* TProgramReportFormsHost::CurrentPlanner() { return frmCorvalen ? frmCorvalen->Planner() : nullptr; }

void TProgramReportFormsHost::CopyPlanner(TPlanner& source, TPlanner& target) {
  // Without the main window, the planner is copied with the plain CopyPlanner function.
  if (frmCorvalen) {
    frmCorvalen->CopyPlanner(source, target);
  } else {
    ::CopyPlanner(source, target);
  }
}

void TProgramReportFormsHost::SaveForUndo(EnumUndoType type) {
  // Without the main window, nothing is saved for undo.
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
  return false;
}

// With no hook, the result is null and, unlike saving and printing, nothing is logged.
TReport* TProgramReportFormsHost::LastReport() { return LastReportCall ? LastReportCall() : nullptr; }

TReport* TProgramReportFormsHost::ReportForEditor() { return reportForEditor_.get(); }

void TProgramReportFormsHost::SetReportForEditor(std::unique_ptr<TReport> report) {
  // Takes ownership; any report held before is destroyed here.
  reportForEditor_ = std::move(report);
}

std::unique_ptr<TPrintTarget> TProgramReportFormsHost::CreatePrintTarget() {
  // Each call makes a new target, and every target draws on the same session printer.
  return std::make_unique<TPrinterTarget>(SessionPrinter());
}

void TProgramReportFormsHost::ShowPrinterSetup(QWidget* parent) {
  QPrintDialog dialog(&SessionPrinter(), parent);
  // The dialog edits the session printer directly; whether it was accepted is not checked.
  dialog.exec();
}
