#pragma once
// The print wizard: builds a new report step by step (its type, the period
// or the icon or resource, the dates of a statistics report), offers to
// print it and to memorise it, and hands it to the report editor.
#include <QDialog>
#include <memory>

class QRadioButton;
class TPlanner;
class TReport;

namespace Ui {
class TfrmPrintWizard;
}

class TfrmPrintWizard : public QDialog {
  Q_OBJECT
 public:
  // Steps 0 (welcome) to 6 (next steps).
  enum EnumStep { conStepWelcome, conStepType, conStepChoice, conStepDates, conStepSummary, conStepMemorise,
                  conStepRestart };

  explicit TfrmPrintWizard(QWidget* parent = nullptr);
  ~TfrmPrintWizard() override;

  // -1 nothing to edit, a memorised report's index, or -4 the report kept
  // for the editor.
  int ReportToEdit() const { return reportToEdit_; }
  int Step() const { return step_; }
  TReport* WizardReport() const { return report_.get(); }
  TPlanner* WorkingPlanner() const { return workingPlanner_.get(); }

  void cmdNextClick();
  void cmdBackClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FirstActivation();
  // A report with every default of a new report: not memorised, no title,
  // every resource selected.
  void NewReport();
  void EnableDateChoices();
  void SetDefaultAnswers();
  void ApplyStep();
  void ShowPage();
  void SetButtons();
  void Finish();
  std::uint8_t ChosenType() const;
  // The first page of the report has been printed, all of it, or nothing.
  enum EnumPrinted { conPrintedNone, conPrintedAll, conPrintedFirst };

  std::unique_ptr<Ui::TfrmPrintWizard> ui;
  std::unique_ptr<TPlanner> workingPlanner_;
  std::unique_ptr<TReport> report_;
  int step_ = conStepWelcome;
  bool forward_ = false;
  bool ownChoice_ = false;
  bool activated_ = false;
  int reportToEdit_ = -1;
  EnumPrinted printed_ = conPrintedNone;
};
