/*
 * Tests the planner's category model. Each category holds a sorted value list whose entry 0 is the
 * empty value, and each resource stores an index into that list, with -1 meaning no value. Every
 * test starts from the fixture planner built in SetUp. Comparing ValueTexts with kDepartments
 * shows that inserts, renames, merges and deletes shift the stored indices without changing what a
 * resource shows. Later tests cover column slots, the prompt-driven CategoryListUpdate and the
 * toolbar's in-use flags.
 */
#include <gtest/gtest.h>

#include "ModToolbar.h"
#include "PlannerTestSupport.h"

namespace {

// Each test gets a fresh fixture planner, and env supplies scripted answers and records the
// prompts and messages that CategoryListUpdate produces.
class PlannerCategories : public ::testing::Test {
 protected:
  void SetUp() override { BuildFixturePlanner(p); }
  TRecordingEnvironment env;
  TPlanner p;
};

const QStringList kDepartments = {"Sales", "Admin", "<none>", "Sales", ""};

}  // namespace

TEST_F(PlannerCategories, ValueListsAreSortedWithTheEmptyValueFirst) {
  EXPECT_EQ(p.GetCategoryValues(0), (QStringList{"", "Admin", "Sales"}));
  EXPECT_EQ(ValueTexts(p, 0), kDepartments);
  EXPECT_EQ(p.GetCategoryValueCount(0), 3);
  // Out-of-range category or value indices give 0 or an empty string rather than failing.
  EXPECT_EQ(p.GetCategoryValueCount(5), 0);
  EXPECT_EQ(p.GetCategoryValue(0, 3), "");
  EXPECT_EQ(p.GetCategoryValue(-1, 1), "");
  // Lookup by name ignores letter case but needs the whole name, so "Employee" alone is no match.
  EXPECT_EQ(p.CategoryIndexByDesc("EMPLOYEE TYPE"), 1);
  EXPECT_EQ(p.CategoryIndexByDesc("Employee"), -1);
  EXPECT_EQ(p.GetCategory(1), "Employee type");
  EXPECT_EQ(p.GetCategory(2), "");
}

TEST_F(PlannerCategories, AddingValuesKeepsEveryResourcesText) {
  // The new text is trimmed and matched without regard to letter case, so the existing value's
  // index comes back and nothing is added.
  EXPECT_EQ(p.AddCategoryValue(0, "  sales "), 2);  // already held
  EXPECT_EQ(p.GetCategoryValueCount(0), 3);
  // Insertion keeps the sorted order, so stored indices at or past the insertion point are shifted
  // and every resource keeps its text.
  EXPECT_EQ(p.AddCategoryValue(0, "Accounts"), 1);  // sorts before Admin
  EXPECT_EQ(p.GetCategoryValues(0), (QStringList{"", "Accounts", "Admin", "Sales"}));
  EXPECT_EQ(p.Resource(1)->GetCategoryValue(0), 2) << "Bob's Admin moved from 1 to 2";
  EXPECT_EQ(ValueTexts(p, 0), kDepartments);
  EXPECT_EQ(p.AddCategoryValue(0, "zebra"), 4);
  EXPECT_EQ(ValueTexts(p, 0), kDepartments);
  // A category index past the fixture's two categories gives -1.
  EXPECT_EQ(p.AddCategoryValue(3, "x"), -1);
}

TEST_F(PlannerCategories, RenamingAndMergingValues) {
  // Renaming re-sorts the list, and resources follow their value, so both holders of Sales now
  // read Marketing.
  p.SetCategoryValue(0, 2, "Marketing");  // Sales
  EXPECT_EQ(p.GetCategoryValues(0), (QStringList{"", "Admin", "Marketing"}));
  EXPECT_EQ(ValueTexts(p, 0), (QStringList{"Marketing", "Admin", "<none>", "Marketing", ""}));

  p.SetCategoryValue(0, 1, "Aardvark");  // Admin, still first
  EXPECT_EQ(ValueTexts(p, 0), (QStringList{"Marketing", "Aardvark", "<none>", "Marketing", ""}));

  // Renaming to another value's text (case ignored) merges the two.
  p.SetCategoryValue(0, 1, "MARKETING");
  // The merge leaves only "" and Marketing, and Bob is redirected to the surviving entry, which
  // keeps its own spelling.
  EXPECT_EQ(p.GetCategoryValueCount(0), 2);
  EXPECT_EQ(ValueTexts(p, 0), (QStringList{"Marketing", "Marketing", "<none>", "Marketing", ""}));

  // The empty value is neither renamed nor deleted.
  p.SetCategoryValue(0, 0, "Something");
  p.DeleteCategoryValue(0, 0);
  EXPECT_EQ(p.GetCategoryValues(0), (QStringList{"", "Marketing"}));
  EXPECT_EQ(p.Resource(4)->GetCategoryValue(0), 0);
  // An out-of-range value index and an out-of-range category index are both ignored.
  p.SetCategoryValue(0, 2, "x");
  p.SetCategoryValue(4, 1, "x");
  EXPECT_EQ(p.GetCategoryValues(0), (QStringList{"", "Marketing"}));
}

TEST_F(PlannerCategories, DeletingValues) {
  // Holders of a deleted value fall back to -1, not to the empty value 0, and every higher index
  // drops by one.
  p.DeleteCategoryValue(0, 1);  // Admin: Bob has no value, Sales moves from 2 to 1
  EXPECT_EQ(p.GetCategoryValues(0), (QStringList{"", "Sales"}));
  EXPECT_EQ(p.Resource(1)->GetCategoryValue(0), -1);
  EXPECT_EQ(p.Resource(0)->GetCategoryValue(0), 1);
  EXPECT_EQ(ValueTexts(p, 0), (QStringList{"Sales", "<none>", "<none>", "Sales", ""}));
  // Value 2 no longer exists and category 2 was never created, so neither call changes anything.
  p.DeleteCategoryValue(0, 2);
  p.DeleteCategoryValue(2, 1);
  EXPECT_EQ(ValueTexts(p, 0), (QStringList{"Sales", "<none>", "<none>", "Sales", ""}));
}

TEST_F(PlannerCategories, AddingAndCreatingCategories) {
  p.AddCategory(" Department ");  // the same name once blanks are removed
  // An empty name is refused, so the count stays at the fixture's two.
  p.AddCategory("");
  EXPECT_EQ(p.CategoryCount(), 2);
  p.AddCategory("Site");
  EXPECT_EQ(p.CategoryCount(), 3);
  // A new category starts with only the empty value, and each resource's value vector grows by one
  // entry set to -1.
  EXPECT_EQ(p.GetCategoryValues(2), QStringList{""});
  EXPECT_EQ(p.Resource(4)->GetCategoryValue(2), -1);
  EXPECT_EQ(p.Resource(4)->CategoryValueCount(), 3);

  // CreateCategories replaces the whole set: the lists start with no values at all, not even the
  // empty one, and every resource is reset to -1.
  p.CreateCategories({"A", "B"});
  EXPECT_EQ(p.CategoryNames(), (QStringList{"A", "B"}));
  EXPECT_EQ(p.GetCategoryValueCount(0), 0);
  EXPECT_EQ(p.Resource(0)->ResourceData().CategoryValues, (std::vector<int>{-1, -1}));
  // Duplicates by letter case are dropped, keeping the first one seen ("b" over "B"), and the
  // empty value goes first even when given later.
  p.CreateCategoryValues(1, {"b", "", "A", "B"});
  EXPECT_EQ(p.GetCategoryValues(1), (QStringList{"", "A", "b"}));

  TPlanner fresh;
  fresh.CreateDefaultCategories();
  EXPECT_EQ(fresh.CategoryNames(), (QStringList{"Department", "Employee type"}));
  EXPECT_EQ(fresh.GetCategoryValues(1), QStringList{""});
}

TEST_F(PlannerCategories, DeletingACategoryKeepsTheColumnsInStep) {
  // Columns are chosen by heading, and slot 4 is then filled by hand to show the new Site category
  // with width 90.
  p.ChangeColumnsToShow({"Name", "Employee type", "Department", "Start date"}, {});
  p.AddCategory("Site");
  TColumnSlot site;
  site.Visible = true;
  site.CategoryIndex = 2;
  site.Width = 90;
  p.SetColumnSlot(4, site);

  // Removing category 0 moves later categories down by one, both in the resources' value vectors
  // and in the column slots that name them.
  p.DeleteCategory(0);
  EXPECT_EQ(p.CategoryNames(), (QStringList{"Employee type", "Site"}));
  EXPECT_EQ(ValueTexts(p, 0), (QStringList{"Full time", "Part time", "Full time", "<none>", "Part time"}));
  EXPECT_EQ(p.Resource(0)->CategoryValueCount(), 2);
  // The Department slot is gone; the others still show what they showed.
  EXPECT_EQ(p.LastVisibleColumn(), 3);
  EXPECT_EQ(p.ColumnHeading(0), "Name");
  EXPECT_EQ(p.ColumnHeading(1), "Employee type");
  EXPECT_EQ(p.ColumnHeading(2), "Start");
  EXPECT_EQ(p.ColumnHeading(3), "Site");
  EXPECT_EQ(p.GetColumnWidth(3), 90);
  EXPECT_FALSE(p.ColumnIsVisible(4));
  // Deleting an out-of-range category is ignored.
  p.DeleteCategory(7);
  EXPECT_EQ(p.CategoryCount(), 2);
}

TEST_F(PlannerCategories, CategoryDialogStepThroughThePrompt) {
  // The prompts consume InputAnswers in order, and an answer is trimmed before it is used.
  env.InputAnswers = {"  Site  "};
  // Action 0 adds, 1 renames and 2 deletes the named category; with false as the last argument, a
  // delete happens without the message-200 question.
  p.CategoryListUpdate(0, "", true);
  EXPECT_EQ(p.CategoryNames(), (QStringList{"Department", "Employee type", "Site"}));
  // A prompt is recorded as caption, text and default joined by '|', and an add has an empty
  // default.
  EXPECT_EQ(env.Prompts.last(), "Add a new category|Enter the name of the new category|");

  // Names already used (letter case ignored) and words of the grammar are refused.
  for (const char* refused : {"department", "AND", "all", "[None]"}) {
    env.InputAnswers = {refused};
    p.CategoryListUpdate(0, "", true);
    EXPECT_EQ(p.CategoryCount(), 3) << refused;
    EXPECT_EQ(env.Messages.back().Code, conMsgCategoryNameRefused);
    EXPECT_EQ(env.Messages.back().Info2, QString(refused).trimmed());
  }
  // A cancelled prompt and an all-blank answer both leave the categories unchanged.
  env.InputAnswers = {"<cancel>"};
  p.CategoryListUpdate(0, "", true);
  env.InputAnswers = {"   "};
  p.CategoryListUpdate(0, "", true);
  EXPECT_EQ(p.CategoryCount(), 3);

  // Renaming a category in use rewrites the selections that name it.
  p.AddPersonalView(Sel({"C", "Mine", "Department", "Sales"}));
  env.InputAnswers = {"Team"};
  p.CategoryListUpdate(1, "Department", true);
  EXPECT_EQ(env.Prompts.last(), "Change category|Change category [Department] to|Department");
  EXPECT_EQ(p.GetCategory(0), "Team");
  EXPECT_EQ(p.PersonalView(0), Sel({"C", "Mine", "Team", "Sales"}));
  // Another category's name in different letter case is refused.
  env.InputAnswers = {"site"};
  p.CategoryListUpdate(1, "Team", true);
  EXPECT_EQ(p.GetCategory(0), "Team");
  env.InputAnswers = {"TEAM"};  // its own name in other letter case
  p.CategoryListUpdate(1, "Team", true);
  EXPECT_EQ(p.GetCategory(0), "TEAM");
  const int prompts = static_cast<int>(env.Prompts.size());
  p.CategoryListUpdate(1, "team", true);  // no category of exactly that name
  EXPECT_EQ(env.Prompts.size(), prompts);

  // Deleting asks message 200 unless told not to.
  env.Answers = {mrNo};
  p.CategoryListUpdate(2, "Site", true);
  EXPECT_EQ(env.Messages.back().Code, 200);
  EXPECT_EQ(p.CategoryCount(), 3);
  env.Answers = {mrYes};
  p.CategoryListUpdate(2, "Site", true);
  EXPECT_EQ(p.CategoryCount(), 2);
  p.CategoryListUpdate(2, "Employee type", false);
  EXPECT_EQ(p.CategoryNames(), QStringList{"TEAM"});

  // Value texts are refused for grammar words and for any text containing FieldDivider.
  EXPECT_TRUE(TPlanner::IsCategoryValueAllowed("Sales"));
  EXPECT_FALSE(TPlanner::IsCategoryValueAllowed("and"));
  EXPECT_FALSE(TPlanner::IsCategoryValueAllowed("a" + FieldDivider + "b"));
}

TEST_F(PlannerCategories, InUseFlagsOfTheIconSet) {
  // SetUpInUseFlags marks an icon as in use when its code appears as a shift cell's symbol or as a
  // resource's icon code, so only the first two icons may end up true.
  p.Toolbar().SetUpDefaultIcons();
  ASSERT_GT(p.Toolbar().Count(), 3);
  const QString first = p.Toolbar().GetIcon(0).Code;
  const QString second = p.Toolbar().GetIcon(1).Code;
  p.Resource(2)->GetShift(1).Cells[4].Symbol = first;
  p.Resource(0)->SetIconCode(second);
  p.SetUpInUseFlags();
  for (int i = 0; i < p.Toolbar().Count(); ++i)
    EXPECT_EQ(p.Toolbar().GetIcon(i).InUse, i < 2) << i;
}
