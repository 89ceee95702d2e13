// The planner's checks after reading and its date messages.
#include <gtest/gtest.h>

#include "Clock.h"
#include "ModDates.h"
#include "ModReport.h"
#include "ReportFixture.h"

namespace {


}  // namespace

// Blank, whitespace-only, "[None]" and "<None>" names take the resource's first category value,
// and stay empty when that value is empty. Duplicates are compared ignoring case, and each later
// one gets " n" with the lowest number no name already holds: "ann 1" exists, so the third Ann
// becomes "ANN 2". Names produced by repair are made unique the same way, and two empty names give
// "" and " 1".
TEST_F(ReportFixture, NamesListRepair) {
  const struct {
    const char* name;
    QStringList names;
    QStringList departments;
    QStringList repaired;
    bool unchanged;
  } cases[] = {
      {"unique names stay", {"Ann", "Bea"}, {"", ""}, {"Ann", "Bea"}, true},
      {"blank and none take the first category",
       {"", "  ", "[None]", "<None>"},
       {"Sales", "Admin", "Stores", ""},
       {"Sales", "Admin", "Stores", ""},
       false},
      {"other letter case", {"Ann", "ANN", "ann"}, {"", "", ""}, {"Ann", "ANN 1", "ann 2"}, false},
      {"numbers already taken", {"Ann", "ann 1", "ANN"}, {"", "", ""}, {"Ann", "ann 1", "ANN 2"}, false},
      {"repaired names made unique", {"[None]", "[None]", "Sales"}, {"Sales", "Sales", ""},
       {"Sales", "Sales 1", "Sales 2"}, false},
      {"two empty names", {"", ""}, {"", ""}, {"", " 1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportPlanner p;
    p.SetDates(D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSSTANDARD);
    p.SetCategories({"Department"});
    for (int i = 0; i < c.names.size(); ++i) p.AddWithValues(c.names[i], "", {c.departments[i]});
    // CheckNamesList answers true only when it changed no name.
    EXPECT_EQ(p.CheckNamesList(), c.unchanged);
    QStringList names;
    for (int i = 0; i < p.ResourceCount(); ++i) names << p.Resource(i)->Name();
    EXPECT_EQ(names, c.repaired);
  }
}

// Names are capped at 60 characters, so a suffix is made room for by cutting the name. " 1" takes
// 2 characters, leaving 58 x's; " 11" takes 3, leaving 57. Every result fits and no two match
// ignoring case.
TEST_F(ReportFixture, DuplicateNameAtTheGreatestLengthIsStillMadeUnique) {
  ReportPlanner p;
  p.SetDates(D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSSTANDARD);
  const QString longName = QString(60, u'x');
  for (int i = 0; i < 12; ++i) p.AddPlain(longName);
  EXPECT_FALSE(p.CheckNamesList());
  EXPECT_EQ(p.Resource(0)->Name(), longName);
  EXPECT_EQ(p.Resource(1)->Name(), QString(58, u'x') + " 1");
  EXPECT_EQ(p.Resource(11)->Name(), QString(57, u'x') + " 11");
  QStringList seen;
  for (int i = 0; i < p.ResourceCount(); ++i) {
    EXPECT_LE(p.Resource(i)->Name().size(), 60);
    EXPECT_FALSE(seen.contains(p.Resource(i)->Name(), Qt::CaseInsensitive));
    seen << p.Resource(i)->Name();
  }
}

// With no stored reports, the check adds one default report numbered 0, marked for quick print and
// selecting every name the fixture lists.
TEST_F(ReportFixture, NoMemorisedReportsGivesTheDefaultReportForQuickPrint) {
  planner->CheckMemorisedReports();
  ASSERT_EQ(planner->ReportCount(), 1);
  TReport& report = planner->ReportAt(0);
  EXPECT_TRUE(report.IsDefaultReport());
  EXPECT_TRUE(report.IsQuickPrint);
  EXPECT_EQ(report.ReportNumber(), 0);
  EXPECT_FALSE(planner->ErrorMemorisedReports());
  EXPECT_EQ(QStringList(report.SelectedNames), MasterNames());
}

// The default report is put at index 0, ahead of the two added reports, and each report's number
// then equals its position. Among other reports the default is not quick print.
TEST_F(ReportFixture, MemorisedReportsAreCheckedAndCompleted) {
  planner->AddView(Sel({"C", "Part timers", "Employee type", "Part time"}));
  TReport& kept = planner->AddReportObject();
  kept.Title = "Part timers";
  kept.ViewName = "Part timers";
  kept.SetSelectionCriteria(Sel({"N", "X", "All"}));
  TReport& blank = planner->AddReportObject();
  blank.Title = "Blank view";
  blank.ViewName = "";
  blank.SetSelectionCriteria(Sel({"N", "X", "Cal"}));
  planner->CheckMemorisedReports();
  EXPECT_FALSE(planner->ErrorMemorisedReports());
  ASSERT_EQ(planner->ReportCount(), 3);
  EXPECT_TRUE(planner->ReportAt(0).IsDefaultReport());
  EXPECT_FALSE(planner->ReportAt(0).IsQuickPrint);
  EXPECT_EQ(planner->ReportAt(1).Title, "Part timers");
  EXPECT_EQ(planner->ReportAt(1).ReportNumber(), 1);
  // "All" inside the Part timers view yields only that view's members.
  EXPECT_EQ(QStringList(planner->ReportAt(1).SelectedNames), QStringList({"Bea", "Cal"}));
  EXPECT_EQ(planner->ReportAt(2).ViewName, "Current view");
  // An empty view name becomes "Current view", and its selection of Cal is kept.
  EXPECT_EQ(planner->ReportAt(2).ReportNumber(), 2);
  EXPECT_EQ(QStringList(planner->ReportAt(2).SelectedNames), QStringList({"Cal"}));

  // A second check finds the default report and adds none.
  planner->CheckMemorisedReports();
  // The default report is already at the front, so the count stays at 3.
  EXPECT_EQ(planner->ReportCount(), 3);
}

// A view that no longer exists is replaced by "Full planner", a clause on a lost category is
// removed, and any such repair sets the error flag.
TEST_F(ReportFixture, ReportsNamingLostViewsOrCategoriesAreRepaired) {
  TReport& lost = planner->AddReportObject();
  lost.Title = "Lost view";
  lost.ViewName = "Gone";
  lost.SetSelectionCriteria(Sel({"N", "X", "All"}));
  TReport& category = planner->AddReportObject();
  category.Title = "Lost category";
  category.ViewName = "Full planner";
  category.SetSelectionCriteria(Sel({"C", "X", "Site", "North", "AND", "Department", "Admin"}));
  TReport& whole = planner->AddReportObject();
  whole.Title = "Only a lost category";
  whole.ViewName = "Full planner";
  whole.SetSelectionCriteria(Sel({"C", "X", "Site", "North"}));
  TReport& fine = planner->AddReportObject();
  fine.Title = "Fine";
  fine.ViewName = "Full planner";
  fine.SetSelectionCriteria(Sel({"N", "X", "Eve"}));

  planner->CheckMemorisedReports();
  EXPECT_TRUE(planner->ErrorMemorisedReports());
  ASSERT_EQ(planner->ReportCount(), 5);
  EXPECT_EQ(planner->ReportAt(1).ViewName, "Full planner");
  // The Site clause and the AND joining it go, leaving the Department clause, and the selected
  // names are worked out again from what remains.
  EXPECT_EQ(planner->ReportAt(2).SelectionCriteria(), Sel({"C", "X", "Department", "Admin"}));
  EXPECT_EQ(QStringList(planner->ReportAt(2).SelectedNames), QStringList({"Bea", "Eve"}));
  // A selection dropped whole selects everyone; the next report keeps its own.
  EXPECT_EQ(planner->ReportAt(3).SelectionCriteria(), Sel({"N", "X", "All"}));
  EXPECT_EQ(planner->ReportAt(4).SelectionCriteria(), Sel({"N", "X", "Eve"}));
  EXPECT_EQ(QStringList(planner->ReportAt(4).SelectedNames), QStringList({"Eve"}));
}

TEST_F(ReportFixture, PersonalViewsAreLoadedAndChecked) {
  planner->SetFilePath("/plans/office.kvf");
  const QString path = planner->FilePath();
  // Views and the default index are looked up by the planner's file path and numbered from 1, so
  // the file path must be set before SetUpPersonalViews.
  env.DefaultViews[path] = 2;
  env.Views[path][1] = Sel({"C", "Sales people", "Department", "Sales"});
  env.Views[path][2] = Sel({"N", "Two", "Ann", "Bea"});
  planner->SetUpPersonalViews();
  EXPECT_FALSE(planner->ErrorPersonalViews());
  EXPECT_EQ(planner->PersonalViewCount(), 2);
  EXPECT_EQ(planner->DefaultViewIndex(), 2);

  // An empty entry is skipped and reported; loading stops at the first gap.
  env.Views[path][2] = "";
  env.Views[path][3] = Sel({"N", "Three", "Cal"});
  env.Views[path][5] = Sel({"N", "Five", "Eve"});
  // A fresh planner reads the same shared env. Entry 1 loads, the empty entry 2 is skipped and
  // flagged, entry 3 loads, and the gap at 4 ends loading, so entry 5 is never read and the count
  // is 2.
  ReportPlanner again;
  again.SetFilePath("/plans/office.kvf");
  again.SetUpPersonalViews();
  EXPECT_TRUE(again.ErrorPersonalViews());
  EXPECT_EQ(again.PersonalViewCount(), 2);

  // A view naming a lost category is corrected and reported.
  env.Views[path].clear();
  env.Views[path][1] = Sel({"C", "Sites", "Site", "North"});
  env.Views[path][2] = Sel({"N", "Two", "Ann"});
  ReportPlanner third;
  third.SetFilePath("/plans/office.kvf");
  third.SetCategories({"Department"});
  third.AddWithValues("Ann", "", {""});
  third.SetUpPersonalViews();
  EXPECT_TRUE(third.ErrorPersonalViews());
  // With only Department defined, the Site view sets the error flag and just one view is counted.
  EXPECT_EQ(third.PersonalViewCount(), 1);
}

TEST_F(ReportFixture, UnusedCategoryValuesAreRemoved) {
  ReportPlanner p;
  p.SetDates(D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSSTANDARD);
  p.SetCategories({"Grade", "Site"});
  // Index 0 of a category's values is the empty value, so "A" gets 1 and "B" gets 2, as the assert
  // below confirms for Ann.
  p.ValueIndex(0, "A");
  p.ValueIndex(0, "B");
  p.ValueIndex(1, "North");
  p.AddWithValues("Ann", "", {"B", ""});
  p.AddWithValues("Bea", "", {"", ""});
  p.Resource(1)->SetCategoryValue(0, 0);
  p.AddWithValues("Cal", "", {"B", "North"});
  ASSERT_EQ(p.Resource(0)->GetCategoryValue(0), 2);
  p.RemoveUnusedCategoryValues();
  EXPECT_EQ(p.Values(0).Values(), QStringList({"", "B"}));
  EXPECT_EQ(p.Values(1).Values(), QStringList({"", "North"}));
  // Once the unused "A" is removed, "B" moves from index 2 to 1 and every resource using it is
  // renumbered. Bea's explicit 0 stays 0, while Ann's empty site reads -1.
  EXPECT_EQ(p.Resource(0)->GetCategoryValue(0), 1);
  EXPECT_EQ(p.Resource(1)->GetCategoryValue(0), 0);
  EXPECT_EQ(p.Resource(0)->GetCategoryValue(1), -1);
  EXPECT_EQ(p.Resource(2)->GetCategoryValue(1), 1);
}

// Friday 12 January 2024; Saturday and Sunday are not worked, so the
// messages cover the weekend too.
class DateMessagesTest : public ReportFixture {
 protected:
  // The planner range of 3 January to 27 March 2024 contains the fixed day, and all three kinds of
  // message are switched on.
  void SetUp() override {
    ReportFixture::SetUp();
    p.SetDates(D(2024, 1, 3), D(2024, 3, 27), 1, 7, conPSSTANDARD);
    p.SetShowBirthdayMessages(true);
    p.SetShowStartEndMessages(true);
    p.SetShowReminders(true);
  }
  // The fixed clock lives only for this call, so every call sees Friday 12 January 2024 at 08:15.
  QStringList Messages() {
    Clock::Fixed clock(QDateTime(QDate(2024, 1, 12), QTime(8, 15)));
    p.GetDateMessages();
    return p.StartupMessages();
  }
  ReportPlanner p;
};

// The window is today plus the following unworked days, 13 and 14 January, so Cal's Monday
// birthday and Kim's Monday anniversary are left out. Days ahead add "on <weekday>", and start and
// end messages carry two spaces before it. Anniversaries count whole years, in the singular for 1,
// and a start date still ahead, like Jon's, gives nothing. Planner reminders keep the order they
// were added in, filtered to the window. With ShowOld, past personal reminders show days overdue,
// a later one shows its weekday with no space, and the closing hint follows.
TEST_F(DateMessagesTest, EveryKindOfMessageWithItsExactText) {
  p.AddPlain("Ann").SetBirthday(D(1990, 1, 12));
  p.AddPlain("Bea").SetBirthday(D(1985, 1, 14));
  p.AddPlain("Cal").SetBirthday(D(1985, 1, 15));
  p.AddPlain("Dan", D(2024, 1, 12));
  p.AddPlain("Eve", D(2024, 1, 13));
  p.AddPlain("Fay", 0, D(2024, 1, 12));
  p.AddPlain("Gus", D(2020, 5, 1), D(2024, 1, 14));
  p.AddPlain("Hal", D(2021, 1, 13));
  p.AddPlain("Ivy", D(2023, 1, 12));
  p.AddPlain("Jon", D(2025, 1, 13));
  p.AddPlain("Kim", D(2023, 1, 16));
  p.AddReminder(D(2024, 1, 13), "Stocktake on Saturday");
  p.AddReminder(D(2024, 1, 11), "Yesterday's planner reminder");
  p.AddReminder(D(2024, 1, 15), "Monday's planner reminder");
  p.AddReminder(D(2024, 1, 12), "Fire drill");
  env.ShowOld = true;
  env.Reminders[DayOf(D(2024, 1, 10))] = "Pay rent";
  env.Reminders[DayOf(D(2024, 1, 11))] = "Call Bob";
  env.Reminders[DayOf(D(2024, 1, 12))] = "Order paper";
  env.Reminders[DayOf(D(2024, 1, 14))] = "Check alarms";
  env.Reminders[DayOf(D(2024, 1, 15))] = "Not yet";
  const QStringList expected = {
      "Happy birthday, Ann!",
      "Happy birthday, Bea on Sunday!",
      "Dan is starting today.",
      "Eve is starting  on Saturday.",
      "Fay is finishing today.",
      "Gus is finishing  on Sunday.",
      "Hal has been here for 3 years.",
      "Ivy has been here for 1 year.",
      "Stocktake on Saturday",
      "Fire drill",
      "Your personal reminders:",
      "          Pay rent (2 days overdue)",
      "          Call Bob (1 day overdue)",
      "          Order paper",
      "          Check alarms(Sunday)",
      "To remove overdue messages, select <User preferences> on the Options menu, and click the Reminders tab.",
  };
  EXPECT_EQ(Messages(), expected);

  // Shown with message 309, then emptied.
  p.ShowDateMessages();
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 309);
  EXPECT_EQ(env.Messages[0].Routine, "ShowDateMessages");
  EXPECT_EQ(env.Messages[0].Info2, expected.join("\r\n\r\n"));
  EXPECT_EQ(p.StartupMessagesCount(), 0);
}

// Switching the three options off silences birthdays, starts and reminders in the planner itself,
// but personal reminders still appear. With nothing overdue, the closing hint line is absent too.
TEST_F(DateMessagesTest, OptionsChooseTheMessagesButNotPersonalReminders) {
  p.AddPlain("Ann", D(2024, 1, 12)).SetBirthday(D(1990, 1, 12));
  p.AddReminder(D(2024, 1, 12), "Fire drill");
  env.Reminders[DayOf(D(2024, 1, 10))] = "Pay rent";
  env.Reminders[DayOf(D(2024, 1, 13))] = "Saturday job";
  p.SetShowBirthdayMessages(false);
  p.SetShowStartEndMessages(false);
  p.SetShowReminders(false);
  // Without old reminders only today onwards counts: nothing is overdue.
  EXPECT_EQ(Messages(), QStringList({"Your personal reminders:", "          Saturday job(Saturday)"}));
}

TEST_F(DateMessagesTest, WindowIsTodayAloneOnAWorkingEve) {
  // Every day worked: Saturday's birthday is not announced on Friday.
  TWorkingDays all;
  all.Bits = 0xFE;
  // Every day is worked, so the window is today alone.
  p.SetWorkingDays(all);
  p.AddPlain("Ann").SetBirthday(D(1990, 1, 13));
  p.AddPlain("Bea").SetBirthday(D(1990, 1, 12));
  EXPECT_EQ(Messages(), QStringList({"Happy birthday, Bea!"}));
  // The window never runs past the planner's own end.
  p.SetActiveEndDate(D(2024, 1, 12));
  // With no working day the window would run on over unworked days, but the active end of 12
  // January stops it at today.
  TWorkingDays none;
  p.SetWorkingDays(none);
  EXPECT_EQ(Messages(), QStringList({"Happy birthday, Bea!"}));
}

// A 29 February date falls on 28 February in a common year, so 2023 announces it on the 28th and
// not on 1 March. In 2024 it falls on the 29th itself and not on the 28th. The anniversary counts
// 7 years in 2023 and 8 in 2024.
TEST_F(ReportFixture, TwentyNinthOfFebruaryFallsOnTheTwentyEighth) {
  ReportPlanner p;
  p.SetDates(D(2023, 1, 2), D(2024, 12, 29), 1, 7, conPSSTANDARD);
  p.SetShowBirthdayMessages(true);
  p.SetShowStartEndMessages(true);
  p.AddPlain("Leap").SetBirthday(D(2000, 2, 29));
  p.AddPlain("Hired", D(2016, 2, 29));
  const auto at = [&p](int y, int m, int d) {
    Clock::Fixed clock(QDateTime(QDate(y, m, d), QTime(9, 0)));
    p.GetDateMessages();
    return p.StartupMessages();
  };
  EXPECT_EQ(at(2023, 2, 28), QStringList({"Happy birthday, Leap!", "Hired has been here for 7 years."}));
  EXPECT_EQ(at(2023, 3, 1), QStringList());
  EXPECT_EQ(at(2024, 2, 28), QStringList());
  EXPECT_EQ(at(2024, 2, 29), QStringList({"Happy birthday, Leap!", "Hired has been here for 8 years."}));
}

TEST_F(ReportFixture, InvalidReportsAreListed) {
  // With no invalid report nothing is posted at all.
  planner->ShowErrorMessages();
  EXPECT_TRUE(env.Messages.empty());
  TReport& a = planner->AddReportObject();
  a.Title = "Weekly";
  a.IsInvalid = true;
  planner->AddReportObject().Title = "Fine";
  TReport& b = planner->AddReportObject();
  b.Title = "Monthly";
  b.IsInvalid = true;
  // One message 315 lists the invalid reports in the order they were added and skips valid ones,
  // with every paragraph separated by CR LF CR LF.
  planner->ShowErrorMessages();
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 315);
  EXPECT_EQ(env.Messages[0].Routine, "ShowErrorMessages");
  EXPECT_EQ(env.Messages[0].Info2,
            "The changes you requested have been made. Your reports have been checked and the following errors have "
            "been found:\r\n\r\n"
            "Report <Weekly> is invalid or outside the planner date range.\r\n\r\n"
            "Report <Monthly> is invalid or outside the planner date range.\r\n\r\n"
            "Check reports by selecting <Print> from the File menu. You can cancel these changes by clicking <Undo> "
            "on the Edit menu.");
}

// A valid tracking specification alone posts nothing. An invalid one changes the opening wording,
// adds its own line and a second closing instruction, while the valid report "Weekly" is not
// listed.
TEST_F(ReportFixture, InvalidTrackingSpecificationsAreListedWithTheReports) {
  planner->AddTrackObject("Holiday allowance");
  planner->ShowErrorMessages();
  EXPECT_TRUE(env.Messages.empty());
  planner->AddTrackObject("Sick days").SetIsInvalid(true);
  planner->AddReportObject().Title = "Weekly";
  planner->ShowErrorMessages();
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 315);
  EXPECT_EQ(env.Messages[0].Info2,
            "The changes you requested have been made. Your reports have been checked and your icon tracking "
            "specifications have been adjusted and the following errors have been found:\r\n\r\n"
            "Icon tracking specification <Sick days> is invalid or outside the planner date range.\r\n\r\n"
            "Check reports by selecting <Print> from the File menu. Check icon tracking specifications by selecting "
            "<Icon tracking> from the Options menu. You can cancel these changes by clicking <Undo> on the Edit "
            "menu.");
}

// A toolbar file path gives the file mode, and a path of only spaces counts as none and gives the
// specified mode.
TEST_F(ReportFixture, IconSetModeFollowsItsToolbarFile) {
  planner->IconSet().TlbFile = "/icons/office.tlb";
  planner->UpdateToolbarType();
  EXPECT_EQ(planner->IconSet().IconSetMode, TKVToolbar::conISTLBFILE);
  planner->IconSet().TlbFile = "  ";
  planner->UpdateToolbarType();
  EXPECT_EQ(planner->IconSet().IconSetMode, TKVToolbar::conISSPECIFIED);
}
