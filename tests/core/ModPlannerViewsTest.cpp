/*
 * Checks how a planner builds views from selection strings and keeps every stored selection in
 * step when categories or resources are renamed or deleted. Each test starts from a planner filled
 * by BuildFixturePlanner and reads what the planner wrote through the recording environment:
 * stored views, defaults, quick-print titles and messages. The selections made with Sel are either
 * by names ("N") or by categories ("C"), each with a title second; category groups are joined by
 * "AND". Personal views, tracks and reports all hold such selections, so renames and deletions are
 * checked on each of them.
 */
#include <gtest/gtest.h>

#include "ModReport.h"
#include "ModSelection.h"
#include "ModTrack.h"
#include "PlannerTestSupport.h"

namespace {

// SetUp runs again for every test, so no view, personal view, track or report carries over between
// tests.
class PlannerViews : public ::testing::Test {
 protected:
  void SetUp() override { BuildFixturePlanner(p); }
  // Stands in for the settings and message host; personal views appear in Views under one-based
  // keys.
  TRecordingEnvironment env;
  TPlanner p;
};

}  // namespace

// Names match whatever their letter case, and unknown names such as "Zed" are skipped. The view
// keeps planner order, so "Eve, Cy" gives Cy, Eve. Values in one group are alternatives, "[None]"
// and "" both pick resources with no value, and "AND" intersects groups: Sales AND Full time
// leaves only Ann.
TEST_F(PlannerViews, CreateViewFromSelections) {
  const struct {
    QString selection;
    QStringList names;
    bool full;
  } cases[] = {
      {"", {"Ann", "Bob", "Cy", "Dee", "Eve"}, true},
      {Sel({"N", "X", "All"}), {"Ann", "Bob", "Cy", "Dee", "Eve"}, true},
      {Sel({"N", "X", "ann", "BOB"}), {"Ann", "Bob"}, false},
      {Sel({"N", "Team", "Zed", "eve", "Cy"}), {"Cy", "Eve"}, false},
      {Sel({"C", "X", "department", "Sales"}), {"Ann", "Dee"}, false},
      {Sel({"C", "X", "Department", "[None]"}), {"Cy", "Eve"}, false},
      {Sel({"C", "X", "Department", ""}), {"Cy", "Eve"}, false},
      {Sel({"C", "X", "Department", "All"}), {"Ann", "Bob", "Cy", "Dee", "Eve"}, false},
      {Sel({"C", "X", "Department", "Sales", "AND", "Employee type", "Full time"}), {"Ann"}, false},
      {Sel({"C", "X", "Department", "Sales", "admin", "AND", "employee TYPE", "part TIME", "[None]"}),
       {"Bob", "Dee"},
       false},
      {Sel({"C", "X", "All"}), {}, false},
      {Sel({"C", "X", "Department", "Unknown value"}), {}, false},
  };
  for (const auto& c : cases) {
    p.CreateView(c.selection);
    EXPECT_EQ(ViewNames(p), c.names) << c.selection.toStdString();
    EXPECT_EQ(p.ResourceCountInView(), c.names.size());
    // A full view by names stores no selection, but a category view that happens to hold everyone
    // keeps its selection.
    EXPECT_EQ(p.ViewSelection(), c.full ? QString() : c.selection);
    for (int i = 0; i < p.ResourceCount(); ++i)
      EXPECT_EQ(p.Resource(i)->IsInView(), c.names.contains(p.Resource(i)->Name()));
    // One past the last view row has no master resource.
    EXPECT_EQ(p.MasterIndex(p.ResourceCountInView()), -1);
  }
  p.CreateView(Sel({"C", "X", "Department", "Sales"}));
  EXPECT_FALSE(p.IsFullPlanner());
  EXPECT_TRUE(p.IsCurrentSelection(Sel({"C", "X", "Department", "Sales"})));
  // A cell of a view row is the cell of its resource.
  p.ViewCell(3, 2)->Symbol = "HO";  // Dee, PM
  EXPECT_TRUE(p.Resource(3)->GetShift(1).Cells[2].Symbol == "HO");
}

// The output list is cleared first. By names, it keeps the selection's own spelling and order,
// unknown names included; by category, it follows planner order.
TEST_F(PlannerViews, ResourceListsKeepTheSelectionsOrder) {
  QStringList names{"stale"};
  p.CreateViewResourceList("", names);
  EXPECT_TRUE(names.isEmpty());
  p.CreateViewResourceList(Sel({"N", "X", "All"}), names);
  EXPECT_EQ(names, (QStringList{"Ann", "Bob", "Cy", "Dee", "Eve"}));
  p.CreateViewResourceList(Sel({"N", "X", "Zed", "dee", "Ann"}), names);
  EXPECT_EQ(names, (QStringList{"Zed", "dee", "Ann"}));
  p.CreateViewResourceList(Sel({"C", "X", "Employee type", "Part time", "Full time"}), names);
  EXPECT_EQ(names, (QStringList{"Ann", "Bob", "Cy", "Eve"}));
}

// A category counts only when it heads a group: "Employee type" written as a value under
// Department does not make index 1 true. Index 2 is past the fixture's categories.
TEST_F(PlannerViews, CategoryInView) {
  const QString two = Sel({"C", "X", "Department", "Employee type", "AND", "Employee type", "Full time"});
  EXPECT_TRUE(p.IsCategoryInView(0, two));
  EXPECT_TRUE(p.IsCategoryInView(1, two));
  EXPECT_FALSE(p.IsCategoryInView(1, Sel({"C", "X", "Department", "Employee type"})));
  EXPECT_FALSE(p.IsCategoryInView(0, Sel({"N", "X", "Department"})));
  EXPECT_FALSE(p.IsCategoryInView(2, two));
  EXPECT_FALSE(p.IsCategoryInView(0, ""));
  p.CreateView(Sel({"C", "X", "department", "Sales"}));
  // An empty selection means the current view.
  EXPECT_TRUE(p.IsCategoryInView(0, ""));
  EXPECT_TRUE(p.IsCategoryInUse(0));
  EXPECT_FALSE(p.IsCategoryInUse(1));
}

// CheckSelections returns false when it changed anything. A selection with nothing left, such as
// View2 or View6, is dropped entirely.
TEST_F(PlannerViews, CheckSelectionsRemovesWhatNoLongerFits) {
  p.DeleteCategory(0);  // Department
  QStringList list{
      Sel({"C", "View1", "Department", "Sales", "AND", "Employee type", "Full time", "Contract"}),
      Sel({"C", "View2", "Department", "Sales"}),
      Sel({"C", "View3", "Employee type", "[None]", "All", "", "part time"}),
      Sel({"N", "View4", "Ann", "ann", "Zed", "(Sales)", "(Bob)"}),
      Sel({"N", "View5", "All"}),
      Sel({"N", "View6"}),
  };
  // Here View1 loses its Department group and the unknown value "Contract", and View4 loses the
  // repeated "ann", "(Sales)" and "(Bob)". View3 stays as it is, letter case and all.
  EXPECT_FALSE(p.CheckSelections(list));
  EXPECT_EQ(list, (QStringList{
                      Sel({"C", "View1", "Employee type", "Full time"}),
                      Sel({"C", "View3", "Employee type", "[None]", "All", "", "part time"}),
                      Sel({"N", "View4", "Ann", "Zed"}),
                      Sel({"N", "View5", "All"}),
                  }));
  // A second pass over the repaired list finds nothing to change.
  EXPECT_TRUE(p.CheckSelections(list));
  EXPECT_EQ(list.size(), 4);

  // A value of the first category in brackets becomes that value, and stays
  // only when a resource has it as name ("(Bob)" above went: Bob is no value).
  TResource r;
  r.SetName("Full time");
  // Index 0 puts the new resource first, so "(Full time)" now names a resource, while "(Part
  // time)" still names none.
  p.AddResource(r, 0);
  QStringList named{Sel({"N", "X", "(Full time)", "(Part time)"})};
  EXPECT_FALSE(p.CheckSelections(named));
  EXPECT_EQ(named, QStringList{Sel({"N", "X", "Full time"})});
}

// Personal view 0 is stored under key 1 and view 1 under key 2, so each rewrite has to reach the
// settings too.
TEST_F(PlannerViews, RenamesRewriteStoredSelections) {
  p.SetFilePath("/plans/Office.kvf");
  p.AddPersonalView(Sel({"C", "Mine", "department", "Department", "AND", "Employee type", "All"}));
  p.AddPersonalView(Sel({"N", "Team", "Ann", "Anne", "ANN"}));
  p.CreateView(Sel({"C", "X", "Employee type", "Department"}));

  p.UpdateSelectionsForCategoryChange("Department", "Team");
  // The head of the group only, letter case ignored; the value stays.
  EXPECT_EQ(p.PersonalView(0), Sel({"C", "Mine", "Team", "Department", "AND", "Employee type", "All"}));
  EXPECT_EQ(env.Views["/plans/Office.kvf"][1], p.PersonalView(0));
  // In the current view "Department" is a value under Employee type, not a head, so the rename
  // leaves it alone.
  EXPECT_EQ(p.ViewSelection(), Sel({"C", "X", "Employee type", "Department"}));
  EXPECT_EQ(p.PersonalView(1), Sel({"N", "Team", "Ann", "Anne", "ANN"}));

  p.UpdateStoredNameData("ann", "Annie");
  // "ann" and "ANN" both become "Annie", but "Anne" is a different name and stays.
  EXPECT_EQ(p.PersonalView(1), Sel({"N", "Team", "Annie", "Anne", "Annie"}));
  EXPECT_EQ(env.Views["/plans/Office.kvf"][2], p.PersonalView(1));
  p.DeleteResource(0, false);  // Ann: its name leaves every selection by names
  // Renaming to an empty name removes the name from the selection.
  p.UpdateStoredNameData("Annie", "");
  EXPECT_EQ(p.PersonalView(1), Sel({"N", "Team", "Anne"}));
}

// The second argument of DeleteResource chooses the meaning of the index: true for a view row,
// false for a planner index.
TEST_F(PlannerViews, DeletingAResourceDropsItsNameFromSelections) {
  p.AddPersonalView(Sel({"N", "Pair", "Bob", "Cy"}));
  p.CreateView(Sel({"N", "X", "Bob", "Cy"}));
  p.DeleteResource(0, true);  // view row 0: Bob
  EXPECT_EQ(p.ResourceCount(), 4);
  EXPECT_EQ(p.PersonalView(0), Sel({"N", "Pair", "Cy"}));
  EXPECT_EQ(p.ViewSelection(), Sel({"N", "X", "Cy"}));
  EXPECT_EQ(ViewNames(p), QStringList{"Cy"});
  // Index 7 is past the four resources left, so only a code 0 message is raised.
  p.DeleteResource(7, false);
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 0);
}

TEST_F(PlannerViews, PersonalViewsAndTheDefault) {
  p.SetFilePath("/plans/Office.kvf");
  auto& stored = env.Views["/plans/Office.kvf"];
  const QString a = Sel({"N", "A", "Ann"}), b = Sel({"N", "B", "Bob"}), c = Sel({"C", "C", "Department", "Sales"});
  p.AddPersonalView(a);
  p.AddPersonalView(b);
  p.AddPersonalView(c);
  EXPECT_EQ(p.PersonalViewCount(), 3);
  EXPECT_EQ(stored[3], c);
  EXPECT_EQ(p.PersonalViewTitle(2), "C");
  EXPECT_EQ(p.PersonalViewTitle(3), CommentMarker);
  EXPECT_EQ(p.PersonalView(-1), "");
  // The out-of-range title and view lookups each raised one code 0 message.
  EXPECT_EQ(env.CountCode(0), 2);

  // The default index is one-based, so 3 names view c.
  p.ChangePersonalViewDefault(3);
  EXPECT_EQ(env.DefaultViews["/plans/Office.kvf"], 3);
  p.CreateViewDefault();
  EXPECT_EQ(p.CurrentViewIndex(), 4);
  EXPECT_TRUE(p.CurrentViewIsPersonalView());
  EXPECT_EQ(ViewNames(p), (QStringList{"Ann", "Dee"}));

  // Deleting a view before the default keeps the same default view.
  p.DeletePersonalView(0);
  // Deleting an earlier view lowers the default from 3 to 2 and renumbers the stored keys down to
  // 1 and 2.
  EXPECT_EQ(p.DefaultViewIndex(), 2);
  EXPECT_EQ(p.DefaultPersonalView(), c);
  EXPECT_EQ(env.DefaultViews["/plans/Office.kvf"], 2);
  EXPECT_EQ(stored, (std::map<int, QString>{{1, b}, {2, c}}));

  p.ChangePersonalView(0, a);
  EXPECT_EQ(stored[1], a);
  // Index 5 is past the two views left, so nothing changes.
  p.ChangePersonalView(5, b);  // ignored
  EXPECT_EQ(p.PersonalViews(), (QStringList{a, c}));

  // Deleting the default view leaves none; an index past the end removes the last.
  p.DeletePersonalView(9);
  EXPECT_EQ(p.PersonalViews(), QStringList{a});
  EXPECT_EQ(p.DefaultViewIndex(), 0);
  EXPECT_EQ(p.DefaultPersonalView(), "");
  p.CreateViewDefault();
  EXPECT_EQ(p.CurrentViewIndex(), 0);
  EXPECT_TRUE(p.IsFullPlanner());

  // A default beyond the two remaining views is refused and reported under the routine's name.
  p.ChangePersonalViewDefault(4);
  EXPECT_EQ(p.DefaultViewIndex(), 0);
  EXPECT_EQ(env.Messages.back().Routine, "ChangePersonalViewDefault");

  // The temporary planner file keeps its views out of the settings.
  env.Temp = "/tmp/kv4x.tmp";
  // Views of the planner at env.Temp are never written to the settings.
  p.SetFilePath(env.Temp);
  p.AddPersonalView(b);
  EXPECT_TRUE(env.Views[env.Temp].empty());
}

// Tracks take part in renames and deletions just as personal views do.
TEST_F(PlannerViews, TrackingSpecificationsFollowRenamesAndDeletes) {
  TTrack& byCategory = p.CreateNewTrack();
  byCategory.SetTitle("Leave");
  byCategory.SetSelectionCriteria(Sel({"C", "X", "Employee type", "Full time"}));
  TTrack& byName = p.CreateNewTrack();
  byName.SetTitle("Pair");
  byName.SetSelectionCriteria(Sel({"N", "X", "Ann", "Bob"}));
  EXPECT_EQ(p.TrackCount(), 2);
  EXPECT_EQ(p.GetTrackName(1), "Pair");
  // A track index past the end gives an empty name.
  EXPECT_EQ(p.GetTrackName(2), "");

  EXPECT_TRUE(p.IsCategoryInUse(1)) << "named by an icon track";
  // The category name matches whatever its letter case.
  p.UpdateSelectionsForCategoryChange("employee type", "Contract");
  EXPECT_EQ(p.Track(0)->SelectionCriteria(), Sel({"C", "X", "Contract", "Full time"}));
  p.DeleteResource(0, false);  // Ann
  EXPECT_EQ(p.Track(1)->SelectionCriteria(), Sel({"N", "X", "Bob"}));

  // An index past the end deletes nothing.
  p.DeleteTrack(5);
  EXPECT_EQ(p.TrackCount(), 2);
  p.DeleteTrack(0);
  EXPECT_EQ(p.TrackCount(), 1);
  EXPECT_EQ(p.GetTrackName(0), "Pair");
}

// The quick-print report is stored by title, not by number.
TEST_F(PlannerViews, MemorisedReportsAndTheQuickPrintReport) {
  p.SetFilePath("/plans/Office.kvf");
  EXPECT_EQ(p.AddReport(), 0);
  EXPECT_EQ(p.AddReport(), 1);
  EXPECT_EQ(p.AddReport(), 2);
  const char* titles[] = {"Default", "Weekly", "Weekly"};
  for (int i = 0; i < 3; ++i) p.Report(i)->Title = titles[i];
  p.Report(1)->SetSelectionCriteria(Sel({"C", "X", "Department", "Sales", "AND", "Employee type", "Department"}));
  p.Report(2)->SetSelectionCriteria(Sel({"N", "X", "Bob", "Cy"}));

  EXPECT_EQ(p.QuickPrintReportNumber(), 0) << "no title stored";
  p.SetQuickPrintReportNumber(1);
  EXPECT_EQ(env.QuickPrint["/plans/Office.kvf"], "Weekly");
  // Reports 1 and 2 share the title, and the lookup returns the last one, 2, while the flag was
  // set on report 1.
  EXPECT_EQ(p.QuickPrintReportNumber(), 2) << "the last report of that title";
  EXPECT_TRUE(p.Report(1)->IsQuickPrint);
  // A number outside the reports falls back to report 0 and clears the flag on the others.
  p.SetQuickPrintReportNumber(9);  // outside: report 0
  EXPECT_FALSE(p.Report(2)->IsQuickPrint);
  EXPECT_TRUE(p.Report(0)->IsQuickPrint);
  EXPECT_EQ(p.QuickPrintReportNumber(), 0);

  EXPECT_TRUE(p.IsCategoryInUse(0));
  // Report 1 heads a group with Employee type, so category 1 counts as in use.
  EXPECT_TRUE(p.IsCategoryInUse(1));
  p.UpdateSelectionsForCategoryChange("DEPARTMENT", "Unit");
  EXPECT_EQ(p.Report(1)->SelectionCriteria(),
            Sel({"C", "X", "Unit", "Sales", "AND", "Employee type", "Department"}));
  p.UpdateStoredNameData("cy", "Cyril");
  EXPECT_EQ(p.Report(2)->SelectionCriteria(), Sel({"N", "X", "Bob", "Cyril"}));

  // Index 7 is ignored; the two reports left are renumbered 0 and 1 and keep their criteria.
  p.DeleteReport(0);
  p.DeleteReport(7);
  ASSERT_EQ(p.ReportCount(), 2);
  EXPECT_EQ(p.Report(0)->ReportNumber(), 0);
  EXPECT_EQ(p.Report(1)->ReportNumber(), 1);
  EXPECT_EQ(p.Report(1)->SelectionCriteria(), Sel({"N", "X", "Bob", "Cyril"}));
}
