#pragma once
// The icon tracking screen: statistics of icon use with a memorisable report,
// a wizard for a new icon tracking specification with quick starts, and the
// editing of a saved tracking specification beside its report.
//
// The window works on a private copy of the tracking specification (the working
// track) and a private statistics report; the planner changes only through
// Save, Finish, Memorise and Delete, each preceded by an undo copy.
#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>

#include "ModGlobal.h"

class QTimer;
class TFrameOptionsDisplay;
class TFrameSelectDates;
class TFrameSelectDropDown;
class TFrameSelectSymbols;
class TPlanner;
class TReport;
class TTrack;
class TFrameSelectResources;
class TFrameSelectPrint;

namespace Ui {
class TfrmTrack;
}

// What the screen asks of the main window.
class TTrackHost {
 public:
  virtual ~TTrackHost() = default;
  virtual TPlanner* Planner() = 0;
  // The undo copy before a change; throws EAbort when it cannot be taken.
  virtual void SaveForUndo(EnumUndoType type) = 0;
  virtual void SetPlannerHasChanged() = 0;
  // The grid is drawn again after the planner recomputed its statuses.
  virtual void RefreshView() = 0;
  // The name of the view the main window shows, after it made sure one is
  // chosen.
  virtual QString CurrentViewName() = 0;
  // Memorising a report (asks for its title) and printing one; a host that
  // cannot do either leaves the screen's button unavailable.
  virtual bool CanSaveReport() const = 0;
  virtual bool SaveReport(TReport& report) = 0;
  virtual bool CanPrintReport() const = 0;
  virtual void PrintReportAndSave(TReport& report) = 0;
};

class TfrmTrack : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool ShowingStats READ ShowingStats WRITE SetShowingStats)
  Q_PROPERTY(QString StatsIcon READ StatsIcon WRITE SetStatsIcon)
  Q_PROPERTY(QString StatsResource READ StatsResource WRITE SetStatsResource)
  Q_PROPERTY(int StatsStartCol READ StatsStartCol WRITE SetStatsStartCol)
  Q_PROPERTY(int StatsEndCol READ StatsEndCol WRITE SetStatsEndCol)
  Q_PROPERTY(int TrackIndex READ TrackIndex WRITE SetTrackIndex)

 public:
  // The pages of tabTrack.
  enum EnumPage { conPageName, conPageIcons, conPageView, conPageResources, conPageDates, conPageConstraints,
                  conPageAllowances, conPageActions, conPagePrint, conPageCount };

  explicit TfrmTrack(TTrackHost& host, QWidget* parent = nullptr);
  ~TfrmTrack() override;

  bool ShowingStats() const { return showingStats_; }
  void SetShowingStats(bool value);
  QString StatsIcon() const { return statsIcon_; }
  void SetStatsIcon(const QString& value);
  QString StatsResource() const { return statsResource_; }
  void SetStatsResource(const QString& value);
  int StatsStartCol() const { return statsStartCol_; }
  void SetStatsStartCol(int value);
  int StatsEndCol() const { return statsEndCol_; }
  void SetStatsEndCol(int value);
  int TrackIndex() const { return trackIndex_; }
  void SetTrackIndex(int value);

  // The working track and report, for the tests and the print side.
  TTrack& WorkingTrack() const { return *track_; }
  TReport& WorkingReport() const { return *report_; }
  bool PageComplete(int page) const { return pageComplete_[static_cast<size_t>(page)]; }
  int Preset() const { return preset_; }
  // Builds the report now when one is due (the deferred rebuild runs it).
  void BuildReportIfPending();
  void BuildReport();
  // The page shown.
  int Page() const;
  // Child frames, by their given names.
  TFrameSelectSymbols* fraSelectSymbols() const { return fraSelectSymbols_; }
  TFrameSelectDates* fraSelectDates() const { return fraSelectDates_; }
  TFrameSelectDropDown* fraSelectDropDown() const { return fraSelectDropDown_; }
  TFrameOptionsDisplay* fraOptionsDisplay() const { return fraOptionsDisplay_; }
  TFrameSelectResources* fraSelectResources() const { return fraSelectResources_; }
  TFrameSelectPrint* fraOptionsPrint() const { return fraOptionsPrint_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TTrackScreenParts;
  // Filling and layout (FormTrack.cpp).
  void FormShow();
  void FillControls();
  void FillViews();
  void FillQuickStart();
  void FillPrintPage();
  void SetLayout();
  void SetControlsState();
  void SetCaption();
  void SetHelpContext();
  void RefillAllowances();
  // The resources frame cleared and loaded with a stored selection.
  void LoadResources(const QString& criteria);
  void SizeAllowanceColumns();
  bool PresetEnabled(int preset) const;
  // Changes and steps (FormTrackChanges.cpp).
  void CopyPage(int page);
  void CheckPage(int page);
  void PageChanged(int page, bool rebuild, bool controls);
  void RequestReport();
  void cmdOKClick();
  void cmdBackClick();
  void cmdMemoriseClick();
  void cmdRestartClick();
  void cmdPrintClick();
  void cmdResetClick();
  void cmdReportOnTodayClick();
  void ReportDateChosen();
  void QuickStartClick(int preset);
  void AllowanceCellLeft(int row, int column);
  // Saving and the saved items (FormTrackSave.cpp).
  void SaveTrack(bool confirm);
  bool SaveQuestionOK();
  void FillDropDown();
  void SelectOpen();
  void SelectNew();
  void SelectDelete();
  void StartAfresh();
  void PlannerStatusesBack();
  void ShowInfo(const QString& text);
  int ShownPage() const { return shownPage_; }
  void ShowPage(int page);
  bool IsNewTrack() const { return !showingStats_ && trackIndex_ < 0; }
  bool AllPagesComplete() const;

  std::unique_ptr<Ui::TfrmTrack> ui;
  TTrackHost& host_;
  TPlanner* planner_ = nullptr;
  std::unique_ptr<TTrack> track_;
  std::unique_ptr<TReport> report_;
  TFrameSelectSymbols* fraSelectSymbols_ = nullptr;
  TFrameSelectDates* fraSelectDates_ = nullptr;
  TFrameSelectDropDown* fraSelectDropDown_ = nullptr;
  TFrameOptionsDisplay* fraOptionsDisplay_ = nullptr;
  TFrameSelectResources* fraSelectResources_ = nullptr;
  TFrameSelectPrint* fraOptionsPrint_ = nullptr;
  QTimer* rebuild_ = nullptr;

  bool showingStats_ = false;
  QString statsIcon_;
  QString statsResource_;
  int statsStartCol_ = -1;
  int statsEndCol_ = -1;
  int trackIndex_ = -1;
  int preset_ = 0;
  float quickAllowance_ = 20;
  std::array<bool, conPageCount> pageComplete_{};
  bool loading_ = false;
  bool reportPending_ = false;
  bool shownOnce_ = false;
  bool closed_ = false;
  int shownPage_ = 0;
  int lastCellRow_ = -1, lastCellColumn_ = -1;
};
