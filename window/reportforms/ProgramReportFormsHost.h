#pragma once
// The report forms' host in the program: the main window's planner, copies,
// undo and change marks, and the session printer. Memorising a report,
// printing it with a kept copy and the last report printed belong to the
// main window's print commands, which connect them through the three calls
// below; until then each is an internal error and prints nothing.
#include <functional>
#include <memory>

#include "ReportFormsHost.h"

class TProgramReportFormsHost : public TReportFormsHost {
 public:
  TProgramReportFormsHost();
  ~TProgramReportFormsHost() override;

  TPlanner* CurrentPlanner() override;
  void CopyPlanner(TPlanner& source, TPlanner& target) override;
  void SaveForUndo(EnumUndoType type) override;
  void SetPlannerHasChanged() override;
  void SaveReport(TReport& report) override;
  bool PrintReportAndSave(TReport& report) override;
  TReport* LastReport() override;
  TReport* ReportForEditor() override;
  void SetReportForEditor(std::unique_ptr<TReport> report) override;
  std::unique_ptr<TPrintTarget> CreatePrintTarget() override;
  bool ShowPrinterSetup(QWidget* parent) override;

  // The main window's SaveReport, PrintReportAndSave and last report printed.
  std::function<void(TReport&)> SaveReportCall;
  std::function<bool(TReport&)> PrintReportAndSaveCall;
  std::function<TReport*()> LastReportCall;

 private:
  std::unique_ptr<TReport> reportForEditor_;
};

// The program's host (the one ReportFormsHost gives while no other is
// installed), for the main window to connect its calls.
TProgramReportFormsHost& ProgramReportFormsHost();
