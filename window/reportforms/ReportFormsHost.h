#pragma once
// What the report chooser, the print wizard and the report editor ask of the
// main window: the current planner, planner copies, the undo and change
// marks, memorising and printing a report, the last report printed and the
// report the wizard hands to the editor. The program's host works on the main
// window; tests install their own with a recording print target.
#include <QSize>
#include <QString>
#include <memory>

#include "ModGlobal.h"

class QWidget;
class TPlanner;
class TPrintTarget;
class TReport;

// A report that did not reach the printer or its file (Info1: the file,
// Info2: its title, Info3: why the file was not written whole).
inline constexpr int conMsgPrintFailed = 508;

// Message 508 for a print on target that failed; nothing when the user
// cancelled the choice of its file (target may be null: no target).
void ShowPrintFailure(const TPrintTarget* target, const QString& routine, const QString& title);

class TReportFormsHost {
 public:
  virtual ~TReportFormsHost() = default;

  // The planner the main window shows; null when there is none.
  virtual TPlanner* CurrentPlanner() = 0;
  // Makes target an exact copy of source; throws EAbort when it cannot.
  virtual void CopyPlanner(TPlanner& source, TPlanner& target) = 0;
  virtual void SaveForUndo(EnumUndoType type) = 0;
  virtual void SetPlannerHasChanged() = 0;

  // Asks for a title and stores the report in the current planner as a
  // memorised report (its Title and ReportNumber follow).
  virtual void SaveReport(TReport& report) = 0;
  // Prints the report and keeps a copy of it as the last report printed;
  // false when the print failed (it then counts as not printed).
  virtual bool PrintReportAndSave(TReport& report) = 0;
  // The last report printed; null until a report has been printed.
  virtual TReport* LastReport() = 0;

  // The report the print wizard keeps for the editor (report index -4); the
  // previous one is freed. Null until a wizard has made one.
  virtual TReport* ReportForEditor() = 0;
  virtual void SetReportForEditor(std::unique_ptr<TReport> report) = 0;

  // A target on which reports are measured and printed directly (a sample,
  // the symbols key): the session printer in the program.
  virtual std::unique_ptr<TPrintTarget> CreatePrintTarget() = 0;
  // Shows the printer dialog that chooses the session printer; false when
  // the user cancelled it.
  virtual bool ShowPrinterSetup(QWidget* parent) = 0;
};

// A copy of the host's current planner for a report form to work on, with
// the week the main window's grid shows (the planner position reports start
// from); an empty planner when there is none or the copy failed.
std::unique_ptr<TPlanner> CopyCurrentPlannerForReports();

// The host the report forms use; the program's main-window host until one
// is installed (tests install theirs; nullptr restores the program's).
TReportFormsHost& ReportFormsHost();
void SetReportFormsHost(TReportFormsHost* host);
