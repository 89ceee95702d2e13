// A icon track's selection, the entries it marks as tracked,
// views that restrict it, and use counts per category value.
#include <gtest/gtest.h>

#include "TrackTestPlanner.h"

namespace {

// The divider as a QString, so it can be joined to string literals with +.
QString Div() { return FieldDivider; }
// Joins items into the divider-separated text that SelectionCriteria and the views read.
QString Join(const QStringList& items) { return items.join(FieldDivider); }

// Names of the tracked entries in entry order, so the tests compare against an ordered list.
QStringList Tracked(const TTrack& t) {
  QStringList names;
  for (int i = 0; i < t.ResourcesTotalCount(); ++i)
    if (t.GetResourceData(i).IsTracked) names.append(t.GetResourceData(i).ResourceName);
  return names;
}

// Ann and Cat in Sales, Bob in Admin, Dan without a department.
void AddDepartments(TTrackTestPlanner& p) {
  // One category, index 0, with three values; the empty value is the one Dan keeps.
  p.CreateCategories({"Department"});
  p.CreateCategoryValues(0, {"", "Admin", "Sales"});
  // Indices are looked up by name rather than assumed from the order of creation.
  const int sales = p.CategoryValueIndex(0, "Sales"), admin = p.CategoryValueIndex(0, "Admin");
  p.Resource(0)->SetCategoryValue(0, sales);
  p.Resource(1)->SetCategoryValue(0, admin);
  p.Resource(2)->SetCategoryValue(0, sales);
}

// A selection text is a kind mark (N for names, C for a category), a title mark ("X" here), then
// the items.
TEST(TrackNames, SelectionCriteriaSetterRules) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack t(&p);
  EXPECT_TRUE(t.IsAllNames());
  EXPECT_FALSE(t.IsByCategory());
  // A bare list takes the current kind.
  t.SetSelectionCriteria(Join({"Ann", "Bob"}));
  // Without its own kind mark, the list is prefixed with the current kind N and the mark X.
  EXPECT_EQ(t.SelectionCriteria(), Join({"N", "X", "Ann", "Bob"}));
  EXPECT_FALSE(t.IsAllNames());
  // Switching to by-category rewrites only the kind mark; the items stay.
  t.SetIsByCategory(true);
  EXPECT_EQ(t.SelectionCriteria(), Join({"C", "X", "Ann", "Bob"}));
  t.SetSelectionCriteria(Join({"Department", "Sales"}));
  EXPECT_EQ(t.SelectionCriteria(), Join({"C", "X", "Department", "Sales"}));
  // A complete selection is kept as it stands.
  t.SetSelectionCriteria(Join({"N", "Team", "Cat"}));
  EXPECT_EQ(t.SelectionCriteria(), Join({"N", "Team", "Cat"}));
  // An empty value keeps the kind and the title mark only.
  t.SetSelectionCriteria(Join({"C", "X", "Department", "Sales"}));
  t.SetSelectionCriteria(QString());
  EXPECT_EQ(t.SelectionCriteria(), "C" + Div() + "X" + Div());
  // Selecting all names replaces the items with "All" and sets the kind back to N.
  t.SetIsAllNames(true);
  EXPECT_EQ(t.SelectionCriteria(), Join({"N", "X", "All"}));
  EXPECT_TRUE(t.IsAllNames());
}

TEST(TrackNames, SetUpNamesMarksTheSelectedResources) {
  TTrackTestPlanner p({"Ann", "Bob", "Cat", "Dan"}, 1);
  TTrack t(&p);
  // With the default selection of all names, every resource gets an entry and all are tracked.
  t.SetUpNames();
  EXPECT_EQ(t.ResourcesTotalCount(), 4);
  EXPECT_EQ(Tracked(t), QStringList({"Ann", "Bob", "Cat", "Dan"}));

  // "Zed" matches no resource and is dropped without error.
  t.SetSelectionCriteria(Join({"N", "X", "cat", "ann", "Zed"}));  // names compare without case
  t.SetUpNames();
  // Entries follow resource order, not the order of the names in the selection.
  EXPECT_EQ(Tracked(t), QStringList({"Ann", "Cat"}));
  EXPECT_EQ(t.ResourcesTrackedCount(), 2);

  AddDepartments(p);
  // "[None]" selects resources with no value in the category, so Dan joins Ann and Cat, while Bob
  // in Admin stays out.
  t.SetSelectionCriteria(Join({"C", "X", "Department", "Sales", "[None]"}));
  t.SetUpNames();
  EXPECT_EQ(Tracked(t), QStringList({"Ann", "Cat", "Dan"}));
}

// A view name selects a personal view by title, and only resources in both the selection and that
// view are tracked.
TEST(TrackNames, ViewsRestrictTheSelection) {
  TTrackTestPlanner p({"Ann", "Bob", "Cat", "Dan"}, 1);
  p.AddPersonalView(Join({"N", "Team", "Bob", "Cat"}));
  p.AddPersonalView(Join({"N", "Team", "Dan"}));  // the last view of a title counts
  TTrack t(&p);
  t.SetSelectionCriteria(Join({"N", "X", "Ann", "Bob", "Dan"}));

  // An empty name, "Full planner", or a name no view has leaves the selection as it is. "Team"
  // keeps only Dan, because its last view lists only him.
  struct {
    QString view;
    QStringList tracked;
  } cases[] = {
      {"", {"Ann", "Bob", "Dan"}},
      {"Full planner", {"Ann", "Bob", "Dan"}},
      {"Current view", {"Ann", "Bob", "Dan"}},  // the current view shows everyone
      {"Team", {"Dan"}},
      {"No such view", {"Ann", "Bob", "Dan"}},
  };
  for (const auto& c : cases) {
    t.SetViewName(c.view);
    t.SetUpNames();
    EXPECT_EQ(Tracked(t), c.tracked) << c.view.toStdString();
  }

  // Restricting the planner to a view makes "Current view" follow it: Bob is in both lists, and
  // Cat is in the view but not the selection.
  p.CreateView(Join({"N", "X", "Bob", "Cat"}));
  ASSERT_FALSE(p.IsFullPlanner());
  t.SetViewName("Current view");
  t.SetUpNames();
  EXPECT_EQ(Tracked(t), QStringList({"Bob"}));
}

// SetUpNames returns false when an individual allowance fails to parse, yet it still builds an
// entry for every resource.
TEST(TrackNames, SetUpNamesReportsAnIndividualAllowanceThatIsNotANumber) {
  TTrackTestPlanner p({"Ann", "Bob"}, 1);
  TTrack t(&p);
  t.SetAllowance(3);
  t.SetApplyTo(conTRACKTODEFAULT);
  t.SetNonDefaultData(Join({"Res=Bob", "4.5", "1"}));
  EXPECT_TRUE(t.SetUpNames());
  // Ann has no group of her own and takes the track's allowance of 3.
  EXPECT_EQ(t.GetResourceData(0).Allowance, 3.0f);
  EXPECT_EQ(t.GetResourceData(1).Allowance, 4.5f);
  t.SetNonDefaultData(Join({"Res=Bob", "x", "1"}));
  EXPECT_FALSE(t.SetUpNames());
  EXPECT_EQ(t.ResourcesTotalCount(), 2);
}

TEST(TrackNames, UsesCountedPerCategoryValue) {
  TTrackTestPlanner p({"Ann", "Bob", "Cat", "Dan"}, 1);
  AddDepartments(p);
  TTrack stats(&p);
  // With category 0, there is one counter per value: the three department values.
  stats.SetCategory(0);
  EXPECT_EQ(stats.CategoryUsesCount(), 3);
  stats.AddSymbol("MT");
  stats.SetUpNames();
  // All four use MT on 2 January, and Ann again on 3 January: five uses in all.
  for (int r = 0; r < 4; ++r) p.Put(r, QDate(2024, 1, 2), "MT");
  p.Put(0, QDate(2024, 1, 3), "MT");
  p.CalculateTrackCellStatus(stats);
  // Totals are counted up to the last day column, so both dates fall inside.
  p.CalculateTrackTotals(stats, p.DayColumnCount() - 1);
  EXPECT_EQ(stats.CategoryUses(0), 1);                                // Dan: no value
  EXPECT_EQ(stats.CategoryUses(p.CategoryValueIndex(0, "Admin")), 1);  // Bob
  EXPECT_EQ(stats.CategoryUses(p.CategoryValueIndex(0, "Sales")), 3);  // Ann twice, Cat
  EXPECT_EQ(stats.ResourceUses(0), 2);
  EXPECT_EQ(stats.DateUses(p.Col(QDate(2024, 1, 2))), 4);

  // Category -1 means no category, which leaves a single counter; the totals are counted again to
  // refill it.
  stats.SetCategory(-1);
  EXPECT_EQ(stats.CategoryUsesCount(), 1);
  p.CalculateTrackTotals(stats, p.DayColumnCount() - 1);
  EXPECT_EQ(stats.CategoryUses(0), 5);  // one counter takes every use
  // An index beyond the categories also falls back to one counter.
  stats.SetCategory(7);                 // not a category
  EXPECT_EQ(stats.CategoryUsesCount(), 1);
}

}  // namespace
