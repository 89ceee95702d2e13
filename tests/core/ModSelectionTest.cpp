/*
 * Checks the helpers that build, classify, describe and rewrite selection texts. BuildSelection
 * turns a bare or blank list into a full names or categories selection. SelectionDescription
 * renders a selection as bracketed groups checked against the categories and resource count of the
 * planner from BuildFixturePlanner. The rename helpers change only whole matching entries, and
 * only in the selection kind they apply to.
 */
#include <gtest/gtest.h>

#include "ModSelection.h"
#include "PlannerTestSupport.h"

TEST(Selection, BuildSelection) {
  // An empty or blank text becomes an all-names selection when the flag is true and an
  // all-categories one when it is false.
  EXPECT_EQ(BuildSelection("", true), Sel({"N", "X", "All"}));
  EXPECT_EQ(BuildSelection("  ", false), Sel({"C", "X", "All"}));
  const QString longForm = Sel({"C", "Title", "Department", "Sales"});
  EXPECT_EQ(BuildSelection(longForm, true), longForm);
  EXPECT_EQ(BuildSelection(Sel({"Ann", "Bob"}), true), Sel({"N", "X", "Ann", "Bob"}));
  // "[None]" in the input is stored as an empty value, and a text already in category form comes
  // back unchanged.
  EXPECT_EQ(BuildSelection(Sel({"Department", "[None]", "Sales"}), false), Sel({"C", "X", "Department", "", "Sales"}));
  EXPECT_TRUE(IsCategorySelection(longForm));
  EXPECT_FALSE(IsCategorySelection(""));
  EXPECT_FALSE(IsCategorySelection(Sel({"N", "X", "All"})));
}

TEST(Selection, ReservedWords) {
  for (const char* w : {"AND", "and", "All", " ALL ", "[None]", "[none]"}) EXPECT_TRUE(IsReservedSelectionWord(w)) << w;
  for (const char* w : {"Andrew", "Allowance", "None", ""}) EXPECT_FALSE(IsReservedSelectionWord(w)) << w;
}

TEST(Selection, Description) {
  TRecordingEnvironment env;
  TPlanner p;
  BuildFixturePlanner(p);
  EXPECT_EQ(SelectionDescription("", 5, p), "");
  EXPECT_EQ(SelectionDescription(Sel({"N", "X", "All"}), 5, p), "[All]");
  // The count passed in decides the reading: with 2 the two names cover everyone and read as
  // [All], with 5 they are listed.
  EXPECT_EQ(SelectionDescription(Sel({"N", "X", "Ann", "Bob"}), 2, p), "[All]");
  EXPECT_EQ(SelectionDescription(Sel({"N", "X", "Ann", "Bob"}), 5, p), "[Ann][Bob]");
  EXPECT_EQ(SelectionDescription(Sel({"C", "X", "Department", "Sales", "Admin", "AND", "Employee type", "All"}), 5, p),
            "[Department=Sales,Admin][Employee type=All]");
  // Every value of the category, the empty one included, reads as All.
  EXPECT_EQ(SelectionDescription(Sel({"C", "X", "Department", "", "Admin", "Sales"}), 5, p), "[Department=All]");
  // The head is matched without regard to case and shown with the planner's spelling, and a
  // "[None]" value keeps the list from reading as All.
  EXPECT_EQ(SelectionDescription(Sel({"C", "X", "department", "[None]", "Sales"}), 5, p), "[Department=[None],Sales]");
}

TEST(Selection, Rewrites) {
  const QString s = Sel({"C", "X", "Type", "Dept", "AND", "dept", "Type"});
  // The group head only, letter case ignored; a value with the same text stays.
  EXPECT_EQ(RenameCategoryInSelection(s, "DEPT", "Unit"), Sel({"C", "X", "Type", "Dept", "AND", "Unit", "Type"}));
  EXPECT_EQ(RenameCategoryInSelection(s, "Nothing", "Unit"), s);
  EXPECT_EQ(RenameCategoryInSelection(Sel({"N", "X", "Dept"}), "Dept", "Unit"), Sel({"N", "X", "Dept"}));

  // Whole names only: a name that contains another is left alone.
  const QString n = Sel({"N", "X", "Ann", "Anna", "ANN"});
  EXPECT_EQ(RenameResourceInSelection(n, "ann", "Annie"), Sel({"N", "X", "Annie", "Anna", "Annie"}));
  EXPECT_EQ(RenameResourceInSelection(n, "Ann", ""), Sel({"N", "X", "Anna"}));
  EXPECT_EQ(RenameResourceInSelection(Sel({"C", "X", "Ann"}), "Ann", ""), Sel({"C", "X", "Ann"}));
}
