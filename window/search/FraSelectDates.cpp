/*
 * Holds a From and a To date for a search, each either the planner's start or end or a date set in
 * a picker, and checks them against the planner's full or active range. The constructor copies the
 * four planner dates once, and both dates start at the active range. After that, the planner dates
 * change only through the setters. The radio and picker handlers store the date, set the
 * last-changed flags and call SelectionChanged, which runs CheckDates and then OnSelectionChanged.
 * Pickers are written from code only under a signal blocker, so those writes never reach the
 * picker handler.
 */
#include "FraSelectDates.h"

#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "DatePicker.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ui_FraSelectDates.h"

// Defined by the main window: the planner it shows.
TPlanner* CurrentPlannerOfWindow();

namespace {

// Whole days: the time of day plays no part in the checks.
double Day(TDateTime value) {
  // For example 45000.75 becomes 45000, so a date with a time of day compares equal to the same
  // date at midnight.
  return std::floor(value);
}

}  // namespace

// Asks the main window for its planner once, at construction; later changes to that planner reach
// the frame only through the SetPlanner... setters.
TFrameSelectDates::TFrameSelectDates(QWidget* parent) : TFrameSelectDates(CurrentPlannerOfWindow(), parent) {}

TFrameSelectDates::TFrameSelectDates(const TPlanner* planner, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TFrameSelectDates>()) {
  ui->setupUi(this);
  // The format of the default locale, so the dates read as the user's system writes them.
  const QString longFormat = QLocale().dateFormat(QLocale::LongFormat);
  ui->datStart->SetDateName(QStringLiteral("start date"));
  ui->datEnd->SetDateName(QStringLiteral("end date"));
  for (QDateEdit* picker : {ui->datStart, ui->datEnd}) {
    picker->setDisplayFormat(longFormat);
    // Day 0 is "no date": the pickers stay within real dates.
    picker->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
  }
  // The "Specified date:" choices and the boxes show their texts whole, the
  // boxes their widest date ("Wednesday, 29 September 2027" in the long
  // format): the boxes move and widen, and the groups and the frame grow to
  // the right by what that needs.
  {
    // The space left between the start picker's right edge and the group's right edge, kept when
    // the group widens. Example: group 300 wide, picker right edge at 279, margin 20.
    const int margin = ui->grpFrom->width() - ui->datStart->geometry().right() - 1;
    // The space between the start option's right edge and its picker, kept when the option widens.
    const int gap = ui->datStart->x() - ui->optStartDateSpecified->geometry().right() - 1;
    // One width serves both options, so the two pickers stay lined up under each other.
    const int label = std::max({ui->optStartDateSpecified->width(), ui->optStartDateSpecified->sizeHint().width(),
                                ui->optEndDateSpecified->sizeHint().width()});
    // Pickers never shrink below their designed width.
    const int box = std::max(ui->datStart->width(), DateBoxWidth(*ui->datStart));
    for (QAbstractButton* option : {ui->optStartDateSpecified, ui->optEndDateSpecified})
      option->resize(label, option->height());
    for (QDateEdit* picker : {ui->datStart, ui->datEnd})
      picker->setGeometry(ui->optStartDateSpecified->x() + label + gap, picker->y(), box, picker->height());
    // Continuing the example: if the widened picker's right edge is at 309, grow is 309 + 1 + 20 -
    // 300 = 30, and both groups and the frame widen by 30.
    if (const int grow = ui->datStart->geometry().right() + 1 + margin - ui->grpFrom->width(); grow > 0) {
      for (QGroupBox* group : {ui->grpFrom, ui->grpTo}) group->resize(group->width() + grow, group->height());
      resize(width() + grow, height());
    }
  }
  // Placed in a layout (the icon tracking screen's Dates tab), the frame
  // keeps the room its controls need.
  setMinimumSize(size());
  // With no planner the four planner dates stay 0, and so do the start and end dates.
  if (planner) {
    plannerStartDate_ = planner->StartDate();
    plannerEndDate_ = planner->EndDate();
    plannerActiveStartDate_ = planner->ActiveStartDate();
    plannerActiveEndDate_ = planner->ActiveEndDate();
  }
  // Both dates start at the active range whatever DatesAllowed is later set to.
  startDate_ = plannerActiveStartDate_;
  endDate_ = plannerActiveEndDate_;
  // toggled fires for the radio going off as well as the one going on; reacting only to "on" runs
  // the handler once for each switch of the pair. Both radios of a pair share one handler, which
  // reads which one is checked.
  connect(ui->optStartDatePlanner, &QRadioButton::toggled, this, [this](bool on) {
    if (on) optStartDatePlannerClick();
  });
  connect(ui->optStartDateSpecified, &QRadioButton::toggled, this, [this](bool on) {
    if (on) optStartDatePlannerClick();
  });
  connect(ui->optEndDatePlanner, &QRadioButton::toggled, this, [this](bool on) {
    if (on) optEndDatePlannerClick();
  });
  connect(ui->optEndDateSpecified, &QRadioButton::toggled, this, [this](bool on) {
    if (on) optEndDatePlannerClick();
  });
  // Both pickers share one handler, because it reads both pickers' dates.
  connect(ui->datStart, &QDateEdit::dateChanged, this, &TFrameSelectDates::datStartChange);
  connect(ui->datEnd, &QDateEdit::dateChanged, this, &TFrameSelectDates::datStartChange);
}

TFrameSelectDates::~TFrameSelectDates() = default;

TDateTime TFrameSelectDates::PlannerStart() const {
  return datesAllowed_ == conDAACTIVE ? plannerActiveStartDate_ : plannerStartDate_;
}

TDateTime TFrameSelectDates::PlannerEnd() const {
  return datesAllowed_ == conDAACTIVE ? plannerActiveEndDate_ : plannerEndDate_;
}

// When the date converts to an invalid QDate, the picker keeps the date it shows. The blocker
// stops dateChanged from reaching datStartChange, so a date set from code does not count as a
// picker edit.
void TFrameSelectDates::ShowInPicker(QDateEdit* picker, TDateTime value) {
  const QDate date = DateTimeToDate(value);
  if (!date.isValid()) return;
  const QSignalBlocker quiet(picker);
  picker->setDate(date);
}

void TFrameSelectDates::EnablePickers() {
  // A picker can be edited only while its Specified option is both enabled and checked.
  ui->datStart->setEnabled(ui->optStartDateSpecified->isEnabled() && ui->optStartDateSpecified->isChecked());
  ui->datEnd->setEnabled(ui->optEndDateSpecified->isEnabled() && ui->optEndDateSpecified->isChecked());
}

void TFrameSelectDates::optStartDatePlannerClick() {
  if (initialising_) return;
  EnablePickers();
  if (ui->optStartDatePlanner->isChecked()) {
    // Choosing the planner's date also writes it into the picker, so switching back to Specified
    // starts from that date.
    startDate_ = PlannerStart();
    ShowInPicker(ui->datStart, startDate_);
  } else {
    startDate_ = DateToDateTime(ui->datStart->date());
  }
  // Only one of the three flags is ever set, and it names the control changed last.
  calendarChanged_ = false;
  startDateChanged_ = true;
  endDateChanged_ = false;
  SelectionChanged();
}

void TFrameSelectDates::optEndDatePlannerClick() {
  if (initialising_) return;
  EnablePickers();
  if (ui->optEndDatePlanner->isChecked()) {
    endDate_ = PlannerEnd();
    ShowInPicker(ui->datEnd, endDate_);
  } else {
    endDate_ = DateToDateTime(ui->datEnd->date());
  }
  calendarChanged_ = false;
  startDateChanged_ = false;
  endDateChanged_ = true;
  SelectionChanged();
}

void TFrameSelectDates::datStartChange() {
  if (initialising_) return;
  startDate_ = DateToDateTime(ui->datStart->date());
  endDate_ = DateToDateTime(ui->datEnd->date());
  calendarChanged_ = true;
  startDateChanged_ = false;
  endDateChanged_ = false;
  SelectionChanged();
}

bool TFrameSelectDates::StartOfPlanner() const {
  return ui->optStartDatePlanner->isChecked();
}

bool TFrameSelectDates::EndOfPlanner() const {
  return ui->optEndDatePlanner->isChecked();
}

void TFrameSelectDates::SetStartOfPlanner(bool value) {
  // startDate_ is set before the radio is checked. When the radio was already checked, no toggled
  // signal fires, so no handler runs and OnSelectionChanged is not sent.
  if (value) {
    startDate_ = PlannerStart();
    ShowInPicker(ui->datStart, startDate_);
    ui->optStartDatePlanner->setChecked(true);
  } else {
    ui->optStartDateSpecified->setChecked(true);
  }
  EnablePickers();
}

void TFrameSelectDates::SetEndOfPlanner(bool value) {
  if (value) {
    endDate_ = PlannerEnd();
    ShowInPicker(ui->datEnd, endDate_);
    ui->optEndDatePlanner->setChecked(true);
  } else {
    ui->optEndDateSpecified->setChecked(true);
  }
  EnablePickers();
}

void TFrameSelectDates::SetStartDate(TDateTime value) {
  startDate_ = value;
  ShowInPicker(ui->datStart, value);
  // With CorrectOnError set, this check may replace the value just given with the planner's start.
  CheckDates(true);
  EnablePickers();
}

void TFrameSelectDates::SetEndDate(TDateTime value) {
  endDate_ = value;
  ShowInPicker(ui->datEnd, value);
  CheckDates(true);
  EnablePickers();
}

void TFrameSelectDates::SetCalendarFromEnabled(bool value) {
  ui->optStartDatePlanner->setEnabled(value);
  ui->optStartDateSpecified->setEnabled(value);
  EnablePickers();
}

void TFrameSelectDates::SetCalendarToEnabled(bool value) {
  ui->optEndDatePlanner->setEnabled(value);
  ui->optEndDateSpecified->setEnabled(value);
  EnablePickers();
}

void TFrameSelectDates::SelectionChanged() {
  CheckDates(true);
  if (OnSelectionChanged) OnSelectionChanged(this);
}

void TFrameSelectDates::CheckDates(bool correct) {
  // The tests form one chain, so at most one failure is found. Example: with the active range 100
  // to 200 and a start of 95, startFails is set and the end is not tested.
  const bool active = datesAllowed_ == conDAACTIVE;
  const double start = Day(startDate_);
  const double end = Day(endDate_);
  bool startFails = false;
  bool endFails = false;
  if (active && start < Day(plannerActiveStartDate_))
    startFails = true;
  else if (active && end > Day(plannerActiveEndDate_))
    endFails = true;
  else if (start < Day(plannerStartDate_))
    startFails = true;
  else if (end > Day(plannerEndDate_))
    endFails = true;
  datesAreValid_ = !startFails && !endFails;
  // With correct false this branch is skipped, so the recheck below cannot recurse a second time.
  if (!datesAreValid_ && correct && correctOnError_) {
    // The radio's handler checks again and tells the host; when the radio
    // was already selected, the corrected dates are checked here.
    if (startFails)
      SetStartOfPlanner(true);
    else
      SetEndOfPlanner(true);
    // If the radio's handler already rechecked, datesAreValid_ is true here and no further check
    // runs.
    if (!datesAreValid_) CheckDates(false);
  }
  // error_ follows the last result, including any correction made above.
  error_ = !datesAreValid_;
}
