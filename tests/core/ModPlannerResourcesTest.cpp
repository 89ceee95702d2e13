/*
 * Exercises a planner's resource list and column layout on a shared fixture planner. It covers
 * adding, finding and moving resources, and the not-available cells that follow start and finish
 * dates. It also covers the name columns with their widths and headings, codes set for a whole day
 * column, reminders and the daily period names. The fixture builds the planner afresh before each
 * test, and its TRecordingEnvironment collects the messages an index outside its range produces,
 * which the tests count in order.
 */
#include <gtest/gtest.h>

#include "ModResourceNames.h"
#include "ModToolbar.h"
#include "PlannerTestSupport.h"

namespace {

// Names lists the resources in master order, which is what AddResource and MoveResource change.
// env is declared before p, so it is built first and destroyed last.
class PlannerResources : public ::testing::Test {
 protected:
  void SetUp() override { BuildFixturePlanner(p); }
  QStringList Names() const {
    QStringList n;
    for (int i = 0; i < p.ResourceCount(); ++i) n.append(p.Resource(i)->Name());
    return n;
  }
  TRecordingEnvironment env;
  TPlanner p;
};

}  // namespace

TEST(PlannerTimePeriods, NamesAreTakenOrPadded) {
  TPlanner p;
  p.CreateDailyTimePeriods({"Early", "Late", "Night"});
  // Each name given becomes one period.
  EXPECT_EQ(p.Shifts(), 3);
  EXPECT_EQ(p.GetShiftName(2), "Night");
  QStringList thirteen;
  for (int i = 0; i < 13; ++i) thirteen.append(QString("P%1").arg(i));
  p.CreateDailyTimePeriods(thirteen);
  // Thirteen names are not taken as periods: the count drops to two, named by the first two
  // entries.
  EXPECT_EQ(p.Shifts(), 2);
  EXPECT_EQ(p.GetShiftName(0), "P0");
  EXPECT_EQ(p.GetShiftName(1), "P1");
  // Too few names: the periods that have none are unnamed, nothing is read past the list.
  p.CreateDailyTimePeriods({});
  EXPECT_EQ(p.Shifts(), 2);
  EXPECT_EQ(p.GetShiftName(0), "");
  EXPECT_EQ(p.GetShiftName(1), "");
  EXPECT_EQ(p.GetShiftName(2), "");
}

TEST_F(PlannerResources, AddResourceGivesFreshCellsWithColumnCodes) {
  TResource r;
  r.SetName("Finn");
  r.SetStart(D(2024, 1, 20));
  r.SetFinish(D(2024, 1, 10));  // left on the 10th, back on the 20th
  r.CreateShifts(1, 1, 1);
  r.GetShift(0).Cells[0].Symbol = "HO";
  // Inserted at master index 1. The resource is given the planner's two periods of 28 day columns
  // and two category values, and the days between its finish and start are filled with the
  // not-available code.
  p.AddResource(r, 1);
  EXPECT_EQ(Names(), (QStringList{"Ann", "Finn", "Bob", "Cy", "Dee", "Eve"}));
  const TResource& f = *p.Resource(1);
  ASSERT_EQ(f.ShiftCount(), 2);
  ASSERT_EQ(f.GetShift(1).Cells.size(), 28u);
  EXPECT_EQ(f.CategoryValueCount(), 2);
  for (int c = 0; c < 28; ++c) {
    const TDateTime d = p.DateForCol(c);
    // Both comparisons are strict, so the 10th and the 20th themselves stay available.
    const bool away = d > D(2024, 1, 10) && d < D(2024, 1, 20);
    EXPECT_EQ(f.GetShift(0).Cells[c].Symbol == "--", away) << c;
    EXPECT_EQ(f.GetShift(1).Cells[c].Symbol == "--", away) << c;
  }
  EXPECT_EQ(p.ResourceCountInView(), 6);
  EXPECT_EQ(p.MasterIndexByName("Finn"), 1);
  // Names are matched with case, so the lowercase name is not found.
  EXPECT_EQ(p.MasterIndexByName("finn"), -1);

  // Dates changed later: the not-available cells follow, other codes stay.
  TResource& g = *p.Resource(1);
  g.GetShift(0).Cells[2].Symbol = "HO";
  // With no start date and a finish on the 2nd, every day after the finish becomes not available,
  // overwriting the HO put in by hand.
  g.SetStart(0);
  g.SetFinish(D(2024, 1, 2));
  p.UpdateNotAvailable(1);
  EXPECT_EQ(QString(g.GetShift(0).Cells[2].Symbol), "--");
  EXPECT_EQ(QString(g.GetShift(0).Cells[1].Symbol), "  ");
  EXPECT_EQ(QString(g.GetShift(1).Cells[12].Symbol), "--");
  g.SetFinish(0);
  // With neither date set, the not-available cells go back to blank.
  p.UpdateNotAvailable(1);
  EXPECT_EQ(QString(g.GetShift(1).Cells[12].Symbol), "  ");
}

TEST_F(PlannerResources, AddResourceKeepsTheCurrentView) {
  p.CreateView(Sel({"C", "X", "Department", "Sales"}));
  TResource r;
  r.SetName("Gus");
  r.CreateResourceCategoryValues(2);
  r.SetCategoryValue(0, p.CategoryValueIndex(0, "Sales"));
  // The new resource is in the selected department, so it enters the view, and the selection
  // itself is kept.
  p.AddResource(r, 0);
  EXPECT_EQ(ViewNames(p), (QStringList{"Gus", "Ann", "Dee"}));
  EXPECT_EQ(p.ViewSelection(), Sel({"C", "X", "Department", "Sales"}));
}

TEST_F(PlannerResources, ManyNamesFoundAtOnceAsOneByOne) {
  // A second "Bob" after the first: the first is the one found.
  p.Resource(3)->SetName("Bob");
  const QStringList names{"Eve", "bob", "Bob", "Zed", "Ann", "Eve", ""};
  const std::vector<int> indexes = MasterIndexesByName(p, names);
  ASSERT_EQ(indexes.size(), static_cast<std::size_t>(names.size()));
  for (qsizetype n = 0; n < names.size(); ++n)
    EXPECT_EQ(indexes[static_cast<std::size_t>(n)], p.MasterIndexByName(names[n])) << names[n].toStdString();
  // Index 3 is also named Bob, but the first match, index 1, is returned. A different case, a
  // missing name or an empty name each give -1.
  EXPECT_EQ(indexes, (std::vector<int>{4, -1, 1, -1, 0, 4, -1}));
  EXPECT_TRUE(MasterIndexesByName(p, {}).empty());
}

TEST_F(PlannerResources, MovingResources) {
  // Moves the resource at index 2 up two lines, to the top.
  p.MoveResource(2, -2, false);
  EXPECT_EQ(Names(), (QStringList{"Cy", "Ann", "Bob", "Dee", "Eve"}));
  p.MoveResource(0, 4, false);
  EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Dee", "Eve", "Cy"}));

  // In a view the rows are mapped to master indexes.
  p.CreateView(Sel({"N", "X", "Bob", "Eve", "Cy"}));
  p.MoveResource(2, -1, true);  // Cy before Eve
  EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Dee", "Cy", "Eve"}));

  // Moving the last resource down goes past the end: nothing moves, and one message puts the
  // parameters in its routine text.
  p.MoveResource(4, 1, false);
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 0);
  EXPECT_EQ(env.Messages[0].Routine, "Error moving resource, ntFromPosition=4, ntLinesDown=1");
  EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Dee", "Cy", "Eve"}));
}

TEST_F(PlannerResources, ColumnSlotsAndWidths) {
  EXPECT_EQ(p.LastVisibleColumn(), -1);
  EXPECT_EQ(p.GetColumnWidth(0), 0);
  // Widths are held between 40 and 250.
  p.SetColumnWidth(7, 30);
  EXPECT_EQ(p.GetColumnWidth(7), 40);
  p.SetColumnWidth(7, 400);
  EXPECT_EQ(p.GetColumnWidth(7), 250);
  p.SetColumnWidth(7, 120);
  EXPECT_EQ(p.GetColumnWidth(7), 120);
  p.SetColumnWidth(8, 120);
  // A slot never set, or an index out of range, reads the default of 100 and logs nothing.
  EXPECT_EQ(p.GetColumnWidth(9), 100);
  EXPECT_EQ(p.GetColumnWidth(-1), 100);

  // Each of these indexes is outside the slots and logs one message named by its routine.
  EXPECT_FALSE(p.ColumnIsVisible(8));
  EXPECT_EQ(p.ColumnCategory(-1), -1);
  EXPECT_EQ(p.ColumnField(8), -1);
  ASSERT_EQ(env.Messages.size(), 3u);
  EXPECT_EQ(env.Messages[0].Routine, "ColumnIsVisible");
  EXPECT_EQ(env.Messages[1].Routine, "ColumnCategory");
  EXPECT_EQ(env.Messages[2].Routine, "ColumnField");

  // Names are matched without case. An unknown name still takes a slot with the heading ?, and a
  // width that is not a number gives the default.
  p.ChangeColumnsToShow({"name", "DEPARTMENT", "Start date", "Icon", "Nonsense"},
                        {{"Name", "150"}, {"department", "80"}, {"Start date", "wide"}});
  EXPECT_EQ(p.LastVisibleColumn(), 4);
  EXPECT_EQ(p.ColumnField(0), 0);
  EXPECT_EQ(p.GetColumnWidth(0), 150);
  EXPECT_EQ(p.ColumnCategory(1), 0);
  EXPECT_EQ(p.GetColumnWidth(1), 80);
  EXPECT_EQ(p.GetColumnWidth(2), 100);
  EXPECT_EQ(p.ColumnHeading(4), "?");
  EXPECT_EQ(p.ColumnHeading(1), "Department");
  EXPECT_EQ(p.ColumnHeading(2), "Start");
  EXPECT_TRUE(p.IsFieldAColumn(5));
  EXPECT_FALSE(p.IsFieldAColumn(6));
  EXPECT_TRUE(p.IsCategoryAColumn(0));
  EXPECT_FALSE(p.IsCategoryAColumn(1));
  EXPECT_TRUE(p.IsCategoryInUse(0));
  EXPECT_FALSE(p.ColumnIsVisible(5));

  // Dates are shown as day/month/year.
  p.Resource(0)->SetStart(D(2024, 3, 5));
  EXPECT_EQ(p.ColumnData(0, 0), "Ann");
  EXPECT_EQ(p.ColumnData(1, 0), "Sales");
  EXPECT_EQ(p.ColumnData(1, 2), "") << "no department";
  EXPECT_EQ(p.ColumnData(2, 0), "05/03/2024");
  EXPECT_EQ(p.ColumnData(2, 1), "") << "no start date";
  EXPECT_EQ(p.ColumnData(3, 0), "");
  const size_t before = env.Messages.size();
  // The slot with the unknown name gives empty data and logs one message.
  EXPECT_EQ(p.ColumnData(4, 0), "");
  EXPECT_EQ(env.Messages.back().Routine, "ColumnData (field)");
  EXPECT_EQ(env.Messages.size(), before + 1);
}

TEST_F(PlannerResources, WholeColumnIcons) {
  p.Toolbar().SetUpDefaultIcons();
  TKVIcon holiday = p.Toolbar().GetIcon(0);
  holiday.ColumnIcon = true;
  p.Toolbar().SetIcon(0, holiday);
  // A code counts as a column icon through both its flag and its entry in ColumnIcons.
  p.Toolbar().ColumnIcons.append(holiday.Code);
  ASSERT_TRUE(p.Toolbar().IsColumnIcon(holiday.Code));
  const QString plain = p.Toolbar().GetIcon(1).Code;
  ASSERT_FALSE(p.Toolbar().IsColumnIcon(plain));

  p.Resource(1)->GetShift(0).Cells[3].Symbol = "--";
  // Sets the column's own code and every resource's cells in both periods, except the
  // not-available cells.
  p.ChangeEntireColumn(3, holiday.Code);
  EXPECT_EQ(QString(p.ColumnSymbol(3).Symbol), holiday.Code);
  EXPECT_EQ(QString(p.Resource(0)->GetShift(1).Cells[3].Symbol), holiday.Code);
  EXPECT_EQ(QString(p.Resource(1)->GetShift(0).Cells[3].Symbol), "--");

  // A plain code leaves the column icon's cells alone.
  p.Resource(2)->GetShift(0).Cells[3].Symbol = "  ";
  // Only cells not holding the column icon take the plain code, and the column keeps its own code.
  p.ChangeEntireColumn(3, plain);
  EXPECT_EQ(QString(p.Resource(0)->GetShift(1).Cells[3].Symbol), holiday.Code);
  EXPECT_EQ(QString(p.Resource(2)->GetShift(0).Cells[3].Symbol), plain);
  EXPECT_EQ(QString(p.ColumnSymbol(3).Symbol), holiday.Code);

  // A resource added later takes the column's code.
  TResource r;
  r.SetName("New");
  // A resource added after the change gets the column's code on that day.
  p.AddResource(r, 5);
  EXPECT_EQ(QString(p.Resource(5)->GetShift(0).Cells[3].Symbol), holiday.Code);
}

TEST_F(PlannerResources, Reminders) {
  const TDateTime day = D(2024, 1, 9);
  EXPECT_EQ(p.GetReminderText(day), "");
  p.SetReminder("Payroll", day);
  // Times within the same day share one reminder, and their texts are joined by a slash.
  p.SetReminder("Audit", day + 0.5);
  EXPECT_EQ(p.GetReminderText(day), "Payroll/Audit");
  EXPECT_EQ(p.Reminders().size(), 1u);
  // An empty text removes the day's reminder. Removing one that is not there leaves the list
  // unchanged.
  p.SetReminder("", day);
  EXPECT_EQ(p.GetReminderText(day), "");
  EXPECT_TRUE(p.Reminders().empty());
  p.SetReminder("", day);
  p.SetReminder("Other", day + 1);
  ASSERT_EQ(p.Reminders().size(), 1u);
  EXPECT_FALSE(p.Reminders()[0].BeforeStart);
}
