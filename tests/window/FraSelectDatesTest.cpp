/*
 * Tests for the date-range frame, whose From and To groups each hold a planner-bound radio and a
 * "Specified date" radio with its date picker. The fixture frame has no planner and gets its
 * planner and active ranges through setters. Under conDAACTIVE the chosen dates are checked
 * against the active range; in the cases shown, conDAPLANNER and conDAANY check them against the
 * planner's full range. Tests also cover CorrectOnError and which of CalendarChanged,
 * StartDateChanged and EndDateChanged each user action sets. OnSelectionChanged must fire only for
 * user-driven changes and never while the frame is initialising.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "../core/PlannerTestSupport.h"
#include "FraSelectDates.h"

namespace {

// A frame whose planner runs from 1 January to 31 March 2024 with the active
// range 15 January to 15 March; its events counted.
class SelectDates : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.SetPlannerStartDate(D(2024, 1, 1));
    frame.SetPlannerEndDate(D(2024, 3, 31));
    frame.SetPlannerActiveStartDate(D(2024, 1, 15));
    frame.SetPlannerActiveEndDate(D(2024, 3, 15));
    frame.OnSelectionChanged = [this](TFrameSelectDates* sender) {
      EXPECT_EQ(sender, &frame);
      ++events;
    };
  }
  QRadioButton* Radio(const char* name) { return frame.findChild<QRadioButton*>(name); }
  QDateEdit* Picker(const char* name) { return frame.findChild<QDateEdit*>(name); }

  // Built with no planner, so every range comes from the four setters in SetUp.
  TFrameSelectDates frame{nullptr, nullptr};
  int events = 0;
};

}  // namespace

TEST(SelectDatesCreation, ControlsAndTheCurrentPlannersRanges) {
  TPlanner planner;
  BuildFixturePlanner(planner);
  // The active start is moved to 8 January so the frame's start can be seen to come from the
  // planner's active start.
  planner.SetActiveStartDate(D(2024, 1, 8));
  TFrameSelectDates frame(&planner, nullptr);
  QStringList titles;
  for (QGroupBox* g : frame.findChildren<QGroupBox*>()) titles << g->title();
  titles.sort();
  EXPECT_EQ(titles, (QStringList{"From:", "To:"}));
  const struct {
    const char* name;
    const char* caption;
    bool checked;
  } radios[] = {{"optStartDatePlanner", "Start of planner", true},
                {"optStartDateSpecified", "Specified date:", false},
                {"optEndDatePlanner", "End of planner", true},
                {"optEndDateSpecified", "Specified date:", false}};
  for (const auto& r : radios) {
    QRadioButton* radio = frame.findChild<QRadioButton*>(r.name);
    ASSERT_NE(radio, nullptr) << r.name;
    EXPECT_EQ(radio->text(), r.caption);
    EXPECT_EQ(radio->isChecked(), r.checked) << r.name;
  }
  for (const char* name : {"datStart", "datEnd"}) {
    QDateEdit* picker = frame.findChild<QDateEdit*>(name);
    ASSERT_NE(picker, nullptr) << name;
    // Both pickers use the locale's long date format and start disabled, since each group starts
    // on its planner radio.
    EXPECT_EQ(picker->displayFormat(), QLocale().dateFormat(QLocale::LongFormat));
    EXPECT_FALSE(picker->isEnabled());
  }
  // With DatesAllowed at its default conDAACTIVE, the selected "Start of planner" radio gives the
  // active start; a later test shows conDAPLANNER giving the planner's first day.
  EXPECT_EQ(frame.StartDate(), D(2024, 1, 8));
  EXPECT_EQ(frame.EndDate(), planner.ActiveEndDate());
  EXPECT_EQ(frame.DatesAllowed(), conDAACTIVE);
  EXPECT_FALSE(frame.CorrectOnError());
  EXPECT_TRUE(frame.DatesAreValid());
  EXPECT_FALSE(frame.Error());
  EXPECT_FALSE(frame.CalendarChanged());
  EXPECT_FALSE(frame.StartDateChanged());
  EXPECT_FALSE(frame.EndDateChanged());
  // The full range is the planner's own: a start on its first day is valid
  // once any date is allowed.
  frame.SetDatesAllowed(conDAANY);
  frame.SetStartDate(planner.StartDate());
  EXPECT_TRUE(frame.DatesAreValid());
  // TDateTime counts in days, so subtracting 1 gives the day before the planner starts.
  frame.SetStartDate(planner.StartDate() - 1);
  EXPECT_FALSE(frame.DatesAreValid());
}

TEST_F(SelectDates, CheckAgainstTheActiveOrTheFullRange) {
  struct Case {
    EnumDatesAllowed allowed;
    TDateTime start;
    TDateTime end;
    bool valid;
  };
  // The first three rows are checked against the active range 15 January to 15 March; the same
  // dates one day outside become valid under conDAPLANNER, which allows 1 January to 31 March.
  const Case cases[] = {
      {conDAACTIVE, D(2024, 1, 15), D(2024, 3, 15), true},
      {conDAACTIVE, D(2024, 1, 14), D(2024, 3, 15), false},  // inside the planner, before the active start
      {conDAACTIVE, D(2024, 1, 15), D(2024, 3, 16), false},
      {conDAPLANNER, D(2024, 1, 14), D(2024, 3, 16), true},
      {conDAANY, D(2024, 1, 1), D(2024, 3, 31), true},
      {conDAANY, D(2023, 12, 31), D(2024, 3, 31), false},
      {conDAPLANNER, D(2024, 1, 1), D(2024, 4, 1), false},
      {conDAACTIVE, D(2024, 3, 1) + 0.75, D(2024, 3, 15) + 0.5, true},  // times of day play no part
      {conDAANY, D(2024, 3, 1), D(2024, 2, 1), true},  // From after To is no error here
  };
  for (const Case& c : cases) {
    frame.SetDatesAllowed(c.allowed);
    frame.SetStartDate(c.start);
    frame.SetEndDate(c.end);
    EXPECT_EQ(frame.DatesAreValid(), c.valid) << c.allowed << " " << c.start << " " << c.end;
    // After each write, Error is exactly the opposite of DatesAreValid.
    EXPECT_EQ(frame.Error(), !c.valid);
  }
  EXPECT_EQ(events, 0);  // writes check without telling
}

TEST_F(SelectDates, CorrectOnErrorPutsTheActiveStartBackAndSelectsTheRadio) {
  // Both groups are put on Specified so the correction can be seen switching the radio back.
  frame.SetStartOfPlanner(false);
  frame.SetEndOfPlanner(false);
  frame.SetCorrectOnError(true);
  // Reset so that only the events caused by the corrections are counted.
  events = 0;
  frame.SetStartDate(D(2024, 1, 10));  // inside the planner, before the active start
  // 10 January is corrected to the active start, 15 January; the planner radio is selected and the
  // picker follows.
  EXPECT_EQ(frame.StartDate(), D(2024, 1, 15));
  EXPECT_TRUE(frame.StartOfPlanner());
  EXPECT_TRUE(frame.DatesAreValid());
  EXPECT_FALSE(frame.Error());
  EXPECT_EQ(Picker("datStart")->date(), QDate(2024, 1, 15));
  EXPECT_EQ(events, 1);  // through the radio's handler
  // 20 March is past the active end, so it is corrected to 15 March, and selecting the End radio
  // fires a second event.
  frame.SetEndDate(D(2024, 3, 20));
  EXPECT_EQ(frame.EndDate(), D(2024, 3, 15));
  EXPECT_TRUE(frame.EndOfPlanner());
  EXPECT_EQ(events, 2);
  // Already on "End of planner": corrected and valid all the same.
  frame.SetEndDate(D(2024, 3, 25));
  EXPECT_EQ(frame.EndDate(), D(2024, 3, 15));
  EXPECT_TRUE(frame.DatesAreValid());
}

TEST_F(SelectDates, RadiosAndPickersSetTheDatesAndWhatChanged) {
  Picker("datStart")->setDate(QDate(2024, 2, 1));  // disabled picker: the user cannot, but the date counts
  events = 0;
  // The click takes the picker's date of 1 February and counts as a start-date change, not a
  // calendar change.
  Radio("optStartDateSpecified")->click();
  EXPECT_TRUE(Picker("datStart")->isEnabled());
  EXPECT_EQ(frame.StartDate(), D(2024, 2, 1));
  EXPECT_TRUE(frame.StartDateChanged());
  EXPECT_FALSE(frame.CalendarChanged());
  EXPECT_EQ(events, 1);

  // Editing the picker while Specified is selected sets CalendarChanged and clears
  // StartDateChanged, so the flags describe only the latest change.
  Picker("datStart")->setDate(QDate(2024, 2, 5));
  EXPECT_EQ(frame.StartDate(), D(2024, 2, 5));
  EXPECT_TRUE(frame.CalendarChanged());
  EXPECT_FALSE(frame.StartDateChanged());
  EXPECT_EQ(events, 2);

  Radio("optEndDatePlanner")->click();  // already selected: nothing
  EXPECT_EQ(events, 2);
  // Under conDAPLANNER, "Start of planner" gives the planner's first day, 1 January, not the
  // active start.
  frame.SetDatesAllowed(conDAPLANNER);
  Radio("optStartDatePlanner")->click();
  EXPECT_EQ(frame.StartDate(), D(2024, 1, 1));
  EXPECT_EQ(Picker("datStart")->date(), QDate(2024, 1, 1));
  EXPECT_FALSE(Picker("datStart")->isEnabled());
  EXPECT_EQ(events, 3);
  // Changing the To radio sets EndDateChanged and clears StartDateChanged.
  Radio("optEndDateSpecified")->click();
  EXPECT_TRUE(frame.EndDateChanged());
  EXPECT_FALSE(frame.StartDateChanged());
  EXPECT_EQ(events, 4);

  // While initialising, radio clicks and picker edits fire nothing, and the start stays at 1
  // January although the picker was set to 9 February.
  frame.SetInitialising(true);
  Radio("optEndDatePlanner")->click();
  Picker("datStart")->setDate(QDate(2024, 2, 9));
  EXPECT_EQ(events, 4);
  EXPECT_EQ(frame.StartDate(), D(2024, 1, 1));
}

TEST_F(SelectDates, CalendarEnablingKeepsThePickerRule) {
  // A picker is enabled only while its Specified radio is selected and its group's calendar is
  // enabled; re-enabling the group brings the picker back.
  frame.SetStartOfPlanner(false);
  EXPECT_TRUE(Picker("datStart")->isEnabled());
  frame.SetCalendarFromEnabled(false);
  EXPECT_FALSE(Radio("optStartDatePlanner")->isEnabled());
  EXPECT_FALSE(Radio("optStartDateSpecified")->isEnabled());
  EXPECT_FALSE(Picker("datStart")->isEnabled());
  frame.SetCalendarFromEnabled(true);
  EXPECT_TRUE(Picker("datStart")->isEnabled());
  // Disabling the To group leaves the From picker as it was.
  frame.SetCalendarToEnabled(false);
  EXPECT_FALSE(Radio("optEndDatePlanner")->isEnabled());
  EXPECT_FALSE(Picker("datEnd")->isEnabled());
  EXPECT_TRUE(Picker("datStart")->isEnabled());
}
