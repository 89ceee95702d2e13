#pragma once
// The report editor: one report definition on six tabs (view, icons,
// resources, dates, settings, options) with its page count; prints it or
// sample pages of it, memorises it in the planner or deletes a memorised
// one. With report index -3 it edits the user's default print options.
// It works on a copy of the current planner and never edits the planner's
// reports in place.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

#include "ModGlobal.h"

class QTimer;
class TFrameOptionsDisplay;
class TFrameSelectDates;
class TFrameSelectDropDown;
class TFrameSelectPrint;
class TFrameSelectSymbols;
class TPlanner;
class TReport;
class TFrameSelectResources;

namespace Ui {
class TfrmPrint;
}

class TfrmPrint : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContextBase = 121;
  static constexpr int conHelpContextStatisticsSettings = 127;
  // Report indexes: 0 and up a memorised report, then these.
  static constexpr int conRILAST = -1, conRINONE = -2, conRIDEFAULTS = -3, conRIWIZARD = -4, conRINEW = -5;
  // Tabs.
  enum EnumTab { conTabView, conTabIcons, conTabResources, conTabDates, conTabSettings, conTabOptions };
  // The report type of the defaults mode and of "no report".
  static constexpr std::uint8_t conRTNONE = 255;

  explicit TfrmPrint(QWidget* parent = nullptr);
  ~TfrmPrint() override;

  int ReportIndex() const { return reportIndex_; }
  void SetReportIndex(int value) { reportIndex_ = value; }

  TPlanner* EditPlanner() const { return editPlanner_.get(); }
  TReport* EditReport() const { return editReport_.get(); }
  bool Loading() const { return loading_; }
  bool OptionsChanged() const { return optionsChanged_; }
  bool CanPrint() const { return canPrint_; }
  bool DefaultsMode() const { return defaultsMode_; }
  static const QStringList& PresetTexts();
  static const QStringList& RangeTexts();

  // The frames by their given names.
  TFrameSelectDropDown* fraSelectDropDown() const { return fraSelectDropDown_; }
  TFrameSelectSymbols* fraPrintSymbols() const { return fraPrintSymbols_; }
  TFrameSelectResources* fraPrintResources() const { return fraPrintResources_; }
  TFrameSelectDates* fraPrintDates() const { return fraPrintDates_; }
  TFrameOptionsDisplay* fraStatisticsSettings() const { return fraStatisticsSettings_; }
  TFrameSelectPrint* fraPrintOptions() const { return fraPrintOptions_; }

  // ---- Loading and showing.
  void FillReportDropDown();
  void FillQuickPrintCombo();
  // Loads the report of ReportIndex and shows it (also used to reload).
  void FormShow();
  void LoadReport();
  void SetReportTypeAndTabs(std::uint8_t type);
  void ReportToControls();
  void FillBreakCombos(int level);
  void ControlsToReport();
  void UpdateButtons();
  // Asks for the page count; the count is built once, after the events of
  // the moment have run, however many changes asked for it.
  void ShowPageCount();
  // Builds the page count now when one is asked for.
  void FlushPageCount();
  void ApplyDefaultPrintOptions(TReport& report, bool fromSettings, bool toControls);
  void CheckMemDefault();
  // The dates tab.
  void FillDateCombos();
  void SetUpDateControls(int mode);

  // ---- Buttons and the drop-down.
  void cmdPrintClick();
  void cmdSampleClick();
  void cmdMemoriseClick();
  void SelectDelete();
  void SelectOpen(int row);
  void SelectNew();
  void cmdRestartClick();
  void cmdHelpClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateFrames();
  void ConnectHandlers();
  void SetCaption();
  void FitWidthToTab();
  void SetHelpContext();
  void ShowTabs(std::uint8_t type);
  void OpenTab(int index);
  void SetDefaultsLayout();
  void BuildPageCount();
  // Runs print, a print of the report: a page count asked for waits for the
  // print's end, and a print asked for while one is under way is not
  // started.
  void WhilePrinting(const std::function<void()>& print);
  // The prints themselves: the report as edited, and sample pages of it.
  void PrintEditedReport();
  void PrintSamplePages();
  // "Print with grid lines" shows the report's own setting, which building
  // a symbols key switches off.
  void ShowGridLines();
  // The report that ReportIndex names (as LoadReport takes it); null for none.
  TReport* SourceReport() const;
  void ShowInvalidReport();
  // Controls to report for one tab.
  void TabToReport(int tab);
  void SymbolsKeyToReport();
  void UpdatePerCopy();
  // After memorising: the editor's planner copy holds the same report.
  void TakeMemorisedReport();

  // Change handlers.
  void lstViewsClick();
  void chkBreakClick();
  void cmbBreak1Change();
  void cmbBreak2Change();
  void cmbBreak3Change();
  void chkInitsClick();
  void cmbInitsClick();
  void spnWeeksPerPageClick();
  void spnLinesPerPageClick();
  void chkGridLinesClick();
  void chkSymbolsKeyClick();
  void CopiesChanged();
  void FontChanged();
  void OrientationChanged();
  void ColourChanged();
  void chkMemDefaultClick();
  void QuickPrintChanged();
  void SelectionChanged();
  void DatesSelectionChanged();
  void tabPrintChange(int index);

  // Dates tab helpers.
  void ShowDatesToUse();
  int DateRangeMaximum(const QString& range, TDateTime start, TDateTime end) const;

  std::unique_ptr<Ui::TfrmPrint> ui;
  TFrameSelectDropDown* fraSelectDropDown_ = nullptr;
  TFrameSelectSymbols* fraPrintSymbols_ = nullptr;
  TFrameSelectResources* fraPrintResources_ = nullptr;
  TFrameSelectDates* fraPrintDates_ = nullptr;
  TFrameOptionsDisplay* fraStatisticsSettings_ = nullptr;
  TFrameSelectPrint* fraPrintOptions_ = nullptr;
  QTimer* pageCountTimer_ = nullptr;

  std::unique_ptr<TPlanner> editPlanner_;
  std::unique_ptr<TReport> editReport_;
  int reportIndex_ = conRILAST;
  bool loading_ = true;
  bool optionsChanged_ = false;
  bool canPrint_ = false;
  bool defaultsMode_ = false;
  bool restarting_ = false;
  bool printing_ = false;
  // A page count was asked for while the report was being printed.
  bool countAfterPrint_ = false;
  bool activated_ = false;
  // The print options frame is being written by the form itself.
  bool settingOptions_ = false;
  int currentTab_ = -1;
};
