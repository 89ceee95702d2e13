#pragma once
// The planner settings form: in mode 0 the eight-page wizard that makes a new
// planner, in mode 1 the file settings dialog of the open planner. It edits a
// private working planner and, on confirmation, builds a brand-new planner
// (NewPlanner) that the caller takes over; the current planner is only read.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ModGlobal.h"

class QAbstractButton;
class QListWidget;
class TPlanner;

namespace Ui {
class TfrmFileDetails;
}

// Makes target an exact copy of source (the main window's copy through the
// temporary file); throws when it cannot.
using TPlannerCopier = std::function<void(TPlanner& source, TPlanner& target)>;

class TfrmFileDetails : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpWizard = 41;
  static constexpr int conHelpSettings = 51;
  static constexpr int conHelpCategories = 1001;
  static constexpr int conHelpCategoryValues = 1002;
  static constexpr int conPageCount = 8;
  static constexpr int conMaxPeriods = 12;
  static constexpr int conMaxShownColumns = 8;

  // current: the planner open in the main window (none at start-up); copier
  // copies it into the working planner in settings mode (the copy without
  // cells through the temporary file when none is given: the form never
  // reads the working planner's cells).
  TfrmFileDetails(QWidget* parent, TPlanner* current, TPlannerCopier copier = {});
  ~TfrmFileDetails() override;

  // 0 the new-planner wizard, 1 the settings of the current planner.
  void SetMode(int mode);
  int Mode() const { return mode_; }
  // The planner built by the last confirmation; null before and after Cancel.
  TPlanner* NewPlanner() const { return newPlanner_.get(); }
  std::unique_ptr<TPlanner> TakeNewPlanner() { return std::move(newPlanner_); }
  // The planner the date, category and value controls edit.
  TPlanner& WorkingPlanner() const { return *working_; }
  int HelpContext() const { return helpBase_ + CurrentPage(); }

  // Pages.
  int CurrentPage() const;
  void ShowPage(int page);
  bool PageIsValid(int page) const;
  void UpdatePage();

  // Style page helpers. A standard planner starts on the start day on or
  // before the "from:" date and ends on the last day it shows of the weeks
  // asked: start + 7 x Weeks - 1 for seven-day weeks, the week's last shown
  // day for shorter ones (so no week is added that the user did not ask for).
  TDateTime StandardStartDate() const;
  TDateTime StandardEndDate() const;
  void ShowDateRange();
  // Number of whole weeks of the working range, plus one; a standard
  // planner's counted from the first day of its start's week.
  int WeeksShown() const;
  // A control that moves the range (style, weeks, "from:", the year, the
  // fixed dates, start day, days in the week) has been used.
  bool RangeMoved() const { return rangeMoved_; }
  // Columns and options pages.
  void FillColumnLists();
  void FillTitleBarOptions();
  void EnableCategoryActions();

  // Confirmation and build (FormFileDetailsBuild.cpp).
  bool OKToSaveChanges();
  void CreateNewPlanner();
  // The active dates the build gives the new planner: the current planner's
  // own while the user has not moved the range in settings mode, else those
  // of the style the form shows.
  void NewActiveDates(TDateTime& start, TDateTime& end) const;
  // Lays out p's week and dates as the build lays out the new planner's:
  // days in the week, start day, working days, style and active dates.
  void LayOutNewDates(TPlanner& p) const;

  // What the build reads besides the controls.
  const std::vector<int>& PeriodOrigins() const { return periodOrigins_; }
  bool StyleChanged() const { return styleChanged_; }
  bool PeriodRemoved() const { return periodRemoved_; }
  bool CategoryRemoved() const { return categoryRemoved_; }
  bool RangeReduced() const { return rangeReduced_; }
  const QList<QPair<QString, QString>>& ColumnWidths() const { return columnWidths_; }

 public slots:
  void actOKExecute();
  void actNextExecute();
  void actBackExecute();
  void actHelpExecute();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class TFileDetailsBuilder;
  void ConnectControls();
  void SetUpNewPlanner();
  void SetUpFileSettings();
  void LoadFromPlanner();
  void BuildColumnWidthMap();
  bool Updating() const { return updating_ > 0; }

  // Style page (FormFileDetailsPages.cpp).
  void StyleClick();
  void ApplyStyle(bool load);
  void spnWeeksChanged(int value);
  void spnStandardFromChanged(int value);
  void spnYearChanged(int value);
  void datFromToChanged();
  void StartDayChanged(int item, bool fromSecondList);
  void ApplyStartDay(bool moveDates);
  void spnDaysChanged(int value);
  EnumPlannerStyle ChosenStyle() const;
  void SetWorkingDates(TDateTime start, TDateTime end);
  void UpdateStyleChangedMark();

  // Settings page.
  void cmdAddClick();
  void cmdChangeClick();
  void cmdCopyClick();
  void cmdDeleteClick();
  void cmdMoveClick(int step);
  void EnablePeriodActions();

  // Symbol-set and resources pages.
  void cmdBrowseClick(bool resources);
  void ResourceOptionClick();
  void RebuildWorkingCategories();
  QString ShortenedForLabel(const QString& path, QWidget* label, int less) const;

  // Categories page.
  void FillCategoryLists();
  void FillCategoryValues();
  void cmdCategoryAddClick();
  void cmdCategoryDeleteClick();
  void cmdCategoryChangeClick();
  void cmdValueAddClick();
  void cmdValueDeleteClick();
  void cmdValueChangeClick();
  int SelectedCategory() const;

  // Columns page.
  void MoveColumn(QListWidget* from, QListWidget* to);
  void cmdColumnUpDownClick(int step);
  void EnableColumnActions();

  // Options page.
  void TitleEdited();

  std::unique_ptr<Ui::TfrmFileDetails> ui;
  TPlanner* current_ = nullptr;
  TPlannerCopier copier_;
  std::unique_ptr<TPlanner> working_;
  std::unique_ptr<TPlanner> newPlanner_;
  int mode_ = 0;
  int helpBase_ = conHelpWizard;
  int updating_ = 0;
  int weeksValue_ = 30;
  int fromValue_ = 0;
  std::vector<int> periodOrigins_;
  QString iconFilePath_, resourcesFilePath_;
  bool resourceSourceChanged_ = false;
  bool styleChanged_ = false, periodRemoved_ = false, categoryRemoved_ = false, rangeReduced_ = false;
  bool rangeMoved_ = false;
  // The style the style page shows, so that a click on it again is no choice.
  EnumPlannerStyle shownStyle_ = conPSSTANDARD;
  QList<QPair<QString, QString>> columnWidths_;
  // Categories renamed on the categories page, in order (old, new).
  QList<QPair<QString, QString>> categoryRenames_;
  std::vector<QAbstractButton*> titleBarOptions_;
};
