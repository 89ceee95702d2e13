#pragma once
// The report chooser: create a report with the print wizard, print or edit a
// memorised report, the last report printed, the QuickPrint report or the
// symbols key, or edit the default print settings.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmPrintSelect;
}

class TfrmPrintSelect : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContext = 115;
  // What the caller does after the modal run.
  enum EnumAction { conPSNONE, conPSCREATE, conPSEDIT };

  explicit TfrmPrintSelect(QWidget* parent = nullptr);
  ~TfrmPrintSelect() override;

  EnumAction Action() const { return action_; }
  // For edit: 0 and up a memorised report, -1 the last report printed, -2
  // the symbols key, -3 the default print settings.
  int ReportIndex() const { return reportIndex_; }

  void cmdCreateClick();
  void cmdEditClick();
  void cmdDefaultsClick();
  void cmdCancelClick();
  void cmdHelpClick();
  void cmdPrintClick();

 private:
  void optReportMemorisedClick();
  void optReportLastClick();
  void optReportQuickPrintClick();
  void optReportKeyClick();
  void cmbMemReportsChange();
  void EnableLastReport();

  std::unique_ptr<Ui::TfrmPrintSelect> ui;
  EnumAction action_ = conPSNONE;
  int reportIndex_ = -3;
  int quickPrintIndex_ = 0;
};
