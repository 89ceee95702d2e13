#pragma once
// A From and a To date, each the planner's start or end or a date picked,
// checked against the planner's full or active range. The frame never
// changes the planner; the host reads the dates and the check's result.
#include <QFrame>
#include <functional>
#include <memory>

#include "ModGlobal.h"

class TPlanner;
class QRadioButton;
class QDateEdit;

namespace Ui {
class TFrameSelectDates;
}

class TFrameSelectDates : public QFrame {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TFrameSelectDates* sender)>;

  // Takes its ranges from the planner the main window shows.
  explicit TFrameSelectDates(QWidget* parent = nullptr);
  // Takes its ranges from the given planner (none for nullptr).
  TFrameSelectDates(const TPlanner* planner, QWidget* parent);
  ~TFrameSelectDates() override;

  TDateTime StartDate() const { return startDate_; }
  void SetStartDate(TDateTime value);
  TDateTime EndDate() const { return endDate_; }
  void SetEndDate(TDateTime value);
  bool StartOfPlanner() const;
  void SetStartOfPlanner(bool value);
  bool EndOfPlanner() const;
  void SetEndOfPlanner(bool value);
  void SetCalendarFromEnabled(bool value);
  void SetCalendarToEnabled(bool value);
  EnumDatesAllowed DatesAllowed() const { return datesAllowed_; }
  void SetDatesAllowed(EnumDatesAllowed value) { datesAllowed_ = value; }
  bool CorrectOnError() const { return correctOnError_; }
  void SetCorrectOnError(bool value) { correctOnError_ = value; }
  bool DatesAreValid() const { return datesAreValid_; }
  bool Error() const { return error_; }
  void SetError(bool value) { error_ = value; }
  // While set, the radio and picker handlers do nothing.
  bool Initialising() const { return initialising_; }
  void SetInitialising(bool value) { initialising_ = value; }
  // Which control changed last: a picker, a From radio, a To radio.
  bool CalendarChanged() const { return calendarChanged_; }
  bool StartDateChanged() const { return startDateChanged_; }
  bool EndDateChanged() const { return endDateChanged_; }
  void SetPlannerStartDate(TDateTime value) { plannerStartDate_ = value; }
  void SetPlannerEndDate(TDateTime value) { plannerEndDate_ = value; }
  void SetPlannerActiveStartDate(TDateTime value) { plannerActiveStartDate_ = value; }
  void SetPlannerActiveEndDate(TDateTime value) { plannerActiveEndDate_ = value; }
  // Checks the dates, then fires OnSelectionChanged.
  void SelectionChanged();

  TNotifyEvent OnSelectionChanged;

 private:
  void optStartDatePlannerClick();
  void optEndDatePlannerClick();
  void datStartChange();
  // The planner's start or end, active or full by DatesAllowed.
  TDateTime PlannerStart() const;
  TDateTime PlannerEnd() const;
  void ShowInPicker(QDateEdit* picker, TDateTime value);
  void EnablePickers();
  // Sets DatesAreValid and Error; with CorrectOnError (and correct) puts a
  // failing date back to the planner's start or end.
  void CheckDates(bool correct);

  std::unique_ptr<Ui::TFrameSelectDates> ui;
  TDateTime startDate_ = 0;
  TDateTime endDate_ = 0;
  TDateTime plannerStartDate_ = 0;
  TDateTime plannerEndDate_ = 0;
  TDateTime plannerActiveStartDate_ = 0;
  TDateTime plannerActiveEndDate_ = 0;
  EnumDatesAllowed datesAllowed_ = conDAACTIVE;
  bool correctOnError_ = false;
  bool datesAreValid_ = true;
  bool error_ = false;
  bool initialising_ = false;
  bool calendarChanged_ = false;
  bool startDateChanged_ = false;
  bool endDateChanged_ = false;
};
