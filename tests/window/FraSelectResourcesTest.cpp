/*
 * These tests check the resource selection frame over a fixed planner: a tree of categories and
 * their values, or of resource names, whose ticks become criteria strings and a memo. The long
 * form of the criteria begins with a kind field ("C" by category, "N" by name) and a second field
 * that reads back as "X"; the short form drops both. Loads run as one batch between
 * SetIsLoading(true) and SetIsLoading(false). Tree clicks, buttons and radios fire
 * OnSelectionChanged; Save fires OnSelectionSave; property writes fire neither.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "../core/PlannerTestSupport.h"
#include "FraSelectResources.h"
#include "ModSelection.h"

namespace {

// A frame over the fixture planner (Ann, Bob, Cy, Dee, Eve; Department and
// Employee type), its two events counted.
class SelectResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // The full-planner view is created before the frame, and with it the show-all box stays
    // hidden.
    BuildFixturePlanner(planner);
    planner.CreateViewFullPlanner();
    MakeFrame();
  }
  // Tests that change the planner's view or resources call this again so the frame is built over
  // the new state. The counters are not reset when the frame is replaced.
  void MakeFrame() {
    frame = std::make_unique<TFrameSelectResources>(&planner, nullptr);
    frame->OnSelectionChanged = [this](TFrameSelectResources* sender) {
      EXPECT_EQ(sender, frame.get());
      ++changes;
    };
    frame->OnSelectionSave = [this](TFrameSelectResources* sender) {
      EXPECT_EQ(sender, frame.get());
      ++saves;
    };
  }
  QTreeWidget* Tree() { return frame->findChild<QTreeWidget*>("treSelection"); }
  template <class T>
  T* Control(const char* name) {
    return frame->findChild<T*>(name);
  }
  QString Memo() { return Control<QPlainTextEdit>("memSelection")->toPlainText(); }
  // The tree as text: a node is "name" or "name*" when ticked, children
  // after their category in brackets.
  QString Shape() {
    QStringList out;
    for (int t = 0; t < Tree()->topLevelItemCount(); ++t) {
      const QTreeWidgetItem* top = Tree()->topLevelItem(t);
      QString node = Label(top);
      if (top->childCount() > 0) {
        QStringList children;
        for (int c = 0; c < top->childCount(); ++c) children << Label(top->child(c));
        node += "(" + children.join(",") + ")";
      }
      out << node;
    }
    return out.join(" ");
  }
  static QString Label(const QTreeWidgetItem* item) {
    return item->text(0) + (item->data(0, Qt::UserRole).toBool() ? "*" : "");
  }
  // The path is either "Category" or "Category/Value". Only two levels are searched and the first
  // match wins; a miss records a failure and returns null.
  QTreeWidgetItem* Node(const QString& path) {
    const QStringList parts = path.split('/');
    for (int t = 0; t < Tree()->topLevelItemCount(); ++t) {
      QTreeWidgetItem* top = Tree()->topLevelItem(t);
      if (top->text(0) != parts[0]) continue;
      if (parts.size() == 1) return top;
      for (int c = 0; c < top->childCount(); ++c)
        if (top->child(c)->text(0) == parts[1]) return top->child(c);
    }
    ADD_FAILURE() << "no node " << path.toStdString();
    return nullptr;
  }
  // Clicks a node's text as the user does.
  void Click(const QString& path) {
    QTreeWidgetItem* item = Node(path);
    ASSERT_NE(item, nullptr);
    // The rect is valid only if the item is laid out on screen, so a value can be clicked only
    // while its category is expanded and the frame is shown.
    const QRect r = Tree()->visualItemRect(item);
    ASSERT_TRUE(r.isValid()) << path.toStdString();
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, r.center());
  }
  void ShowFrame() {
    // The frame is shown at a fixed size and the test waits for it to be exposed, so that item
    // rects and mouse clicks reach real geometry.
    frame->resize(330, 420);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }
  // Loads a stored selection as the hosts do, in one batch.
  void Load(const QString& selectionLong, bool showAll = true) {
    // Every write below happens while loading; one test checks that the tree is rebuilt just once
    // for the whole batch. The kind is taken from the first character, so only a string starting
    // with 'C' loads by category; empty, "N" or "Q" load by name.
    frame->SetIsLoading(true);
    frame->PlannerToUse = &planner;
    frame->SetShowAllOnPlanner(showAll);
    frame->SetIsByCategory(selectionLong.startsWith('C'));
    frame->SetSelectionCriteriaLong(selectionLong);
    frame->SetIsLoading(false);
  }
  // Reading a full name selection back gives the long form with each name listed: "N", "X", then
  // Ann through Eve in planner order.
  QString AllNamesLong() { return Sel({"N", "X", "Ann", "Bob", "Cy", "Dee", "Eve"}); }

  TPlanner planner;
  std::unique_ptr<TFrameSelectResources> frame;
  int changes = 0;
  int saves = 0;
};

}  // namespace

TEST_F(SelectResources, ControlsCaptionsAndTheCategoryTreeAtCreation) {
  const std::pair<const char*, const char*> captions[] = {
      {"optByCategory", "Select by category"}, {"optByName", "Select by name"}, {"cmdExpandAll", "Expand all"},
      {"cmdSelectAll", "Select all"},          {"cmdCollapseAll", "Collapse all"}, {"cmdClearAll", "Clear all"},
      {"cmdSave", "Save"}};
  for (const auto& [name, caption] : captions) {
    QAbstractButton* button = Control<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), caption) << name;
  }
  EXPECT_EQ(Control<QCheckBox>("chkShowAllOnPlanner")->text(), "Show all on planner");
  EXPECT_TRUE(Control<QCheckBox>("chkShowAllOnPlanner")->isChecked());
  EXPECT_EQ(Control<QLabel>("lblDesc1")->text(), "Selection: ");
  EXPECT_TRUE(Control<QPlainTextEdit>("memSelection")->isReadOnly());
  EXPECT_TRUE(frame->IsByCategory());
  EXPECT_TRUE(frame->ShowAllOnPlanner());
  EXPECT_TRUE(Control<QRadioButton>("optByCategory")->isChecked());
  // At creation the tree is by category, and each category lists "[None]" before its values.
  EXPECT_EQ(Shape(), "Department([None],Admin,Sales) Employee type([None],Full time,Part time)");
  EXPECT_TRUE(frame->IsNoSelection());
  // A full-planner view hides the box; the Save button shows only when asked.
  EXPECT_TRUE(Control<QCheckBox>("chkShowAllOnPlanner")->isHidden());
  EXPECT_TRUE(Control<QPushButton>("cmdSave")->isHidden());
  frame->SetShowSaveButton(true);
  EXPECT_FALSE(Control<QPushButton>("cmdSave")->isHidden());
}

TEST_F(SelectResources, PropertyWritesAndReads) {
  const struct {
    QString writeLong;
    bool byCategory;
    QString shortRead, longRead, shape, memo;
  } cases[] = {
      // An empty long form selects everyone by name; reads never hold "All".
      {"", false, Sel({"Ann", "Bob", "Cy", "Dee", "Eve"}), AllNamesLong(), "Ann Bob Cy Dee Eve", ""},
      {Sel({"N", "X", "All"}), false, Sel({"Ann", "Bob", "Cy", "Dee", "Eve"}), AllNamesLong(),
       "Ann* Bob* Cy* Dee* Eve*", "All"},
      {Sel({"N", "Team", "Cy", "Ann"}), false, Sel({"Cy", "Ann"}), Sel({"N", "X", "Cy", "Ann"}),
       "Ann* Bob Cy* Dee Eve", "Cy\nAnn"},
      {Sel({"C", "X", "Department", "All"}), true, Sel({"Department", "All"}), Sel({"C", "X", "Department", "All"}),
       "Department*([None]*,Admin*,Sales*) Employee type([None],Full time,Part time)", "Department=All"},
      // Every value listed one by one ticks them all and reads as All.
      {Sel({"C", "X", "Department", "", "Sales", "Admin"}), true, Sel({"Department", "", "Sales", "Admin"}),
       Sel({"C", "X", "Department", "", "Sales", "Admin"}),
       "Department*([None]*,Admin*,Sales*) Employee type([None],Full time,Part time)", "Department=All"},
      {Sel({"C", "X", "department", "Sales", "AND", "Employee type", "Part time"}), true,
       Sel({"department", "Sales", "AND", "Employee type", "Part time"}),
       Sel({"C", "X", "department", "Sales", "AND", "Employee type", "Part time"}),
       "Department*([None],Admin,Sales*) Employee type*([None],Full time,Part time*)",
       "Department=Sales\nEmployee type=Part time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.writeLong.toStdString());
    Load(c.writeLong);
    EXPECT_EQ(frame->IsByCategory(), c.byCategory);
    EXPECT_EQ(frame->SelectionCriteriaShort(), c.shortRead);
    EXPECT_EQ(frame->SelectionCriteriaLong(), c.longRead);
    EXPECT_EQ(Shape(), c.shape);
    EXPECT_EQ(Memo(), c.memo);
    EXPECT_EQ(frame->SelectionDesc(), c.memo);
    // IsNoSelection holds exactly when the memo is empty, and IsAllSelection only when the memo is
    // the single word "All", so "Department=All" is not an all-selection.
    EXPECT_EQ(frame->IsNoSelection(), c.memo.isEmpty());
    EXPECT_EQ(frame->IsAllSelection(), c.memo == "All");
  }
  // Property writes fire no event.
  EXPECT_EQ(changes, 0);

  // A short form is never taken for a long one: a person called "N".
  frame->SetIsByCategory(false);
  // Written as a short form, a leading "N" is a name, so the long form gains a second "N" in front
  // of it.
  frame->SetSelectionCriteriaShort(Sel({"N", "Ann"}));
  EXPECT_EQ(frame->SelectionCriteriaLong(), Sel({"N", "X", "N", "Ann"}));
  frame->SetSelectionCriteriaShort("");
  EXPECT_EQ(frame->SelectionCriteriaShort(), "");
  EXPECT_TRUE(frame->IsNoSelection());
  EXPECT_EQ(changes, 0);
}

TEST_F(SelectResources, ClicksTickValuesWithTheirCategoryAndBuildTheCriteria) {
  ShowFrame();
  // Expanding first makes the value rows visible, so Click can find their rects.
  Control<QPushButton>("cmdExpandAll")->click();
  // Ticking a value also ticks its category.
  Click("Department/Sales");
  EXPECT_EQ(Shape(), "Department*([None],Admin,Sales*) Employee type([None],Full time,Part time)");
  EXPECT_EQ(frame->SelectionCriteriaShort(), Sel({"Department", "Sales"}));
  EXPECT_EQ(Memo(), "Department=Sales");
  Click("Department/[None]");
  // Clicking a category ticks all of its values. Each of the three clicks fires one change.
  Click("Employee type");
  EXPECT_EQ(frame->SelectionCriteriaShort(),
            Sel({"Department", "[None]", "Sales", "AND", "Employee type", "[None]", "Full time", "Part time"}));
  // "[None]" becomes an empty field in the long form, and reads back ticked.
  const QString stored = frame->SelectionCriteriaLong();
  // In the long form Department's "[None]" is stored as an empty field, while the whole Employee
  // type category keeps the literal "[None]". Reloading this string below shows that both
  // spellings tick [None].
  EXPECT_EQ(stored, Sel({"C", "X", "Department", "", "Sales", "AND", "Employee type", "[None]", "Full time",
                         "Part time"}));
  // Several values are joined by commas, and a fully ticked category reads "All".
  EXPECT_EQ(Memo(), "Department=[None],Sales\nEmployee type=All");
  EXPECT_EQ(changes, 3);
  // Unticking the last ticked value unticks its category.
  Click("Department/Sales");
  Click("Department/[None]");
  EXPECT_EQ(Shape(), "Department([None],Admin,Sales) Employee type*([None]*,Full time*,Part time*)");
  EXPECT_EQ(changes, 5);

  MakeFrame();
  // The fresh frame loads the string saved from the old one.
  Load(stored);
  EXPECT_EQ(Shape(),
            "Department*([None]*,Admin,Sales*) Employee type*([None]*,Full time*,Part time*)");
}

TEST_F(SelectResources, TheBranchArrowExpandsWithoutTickingAndTheNextClickTicks) {
  ShowFrame();
  QTreeWidgetItem* department = Node("Department");
  const QRect r = Tree()->visualItemRect(department);
  // The arrow lies in the indentation left of a top node's text.
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, QPoint(r.left() - Tree()->indentation() / 2, r.center().y()));
  EXPECT_TRUE(department->isExpanded());
  EXPECT_EQ(Shape(), "Department([None],Admin,Sales) Employee type([None],Full time,Part time)");
  EXPECT_EQ(changes, 0);
  Click("Department/Admin");
  EXPECT_EQ(Shape(), "Department*([None],Admin*,Sales) Employee type([None],Full time,Part time)");
  EXPECT_EQ(changes, 1);
  // The keyboard ticks too: Space on the current node.
  Tree()->setCurrentItem(Node("Department/Admin"));
  // Space toggles the current item. Unticking Admin, the only ticked value, unticks Department as
  // well, with one change.
  QTest::keyClick(Tree(), Qt::Key_Space);
  EXPECT_EQ(Shape(), "Department([None],Admin,Sales) Employee type([None],Full time,Part time)");
  EXPECT_EQ(changes, 2);
}

TEST_F(SelectResources, ButtonsSelectAllClearAllAndSave) {
  // Select all and Clear all each fire one change, giving the 2 checked below.
  Control<QPushButton>("cmdSelectAll")->click();
  EXPECT_EQ(Shape(), "Department*([None]*,Admin*,Sales*) Employee type*([None]*,Full time*,Part time*)");
  EXPECT_EQ(Memo(), "Department=All\nEmployee type=All");
  Control<QPushButton>("cmdClearAll")->click();
  EXPECT_EQ(Shape(), "Department([None],Admin,Sales) Employee type([None],Full time,Part time)");
  EXPECT_TRUE(frame->IsNoSelection());
  EXPECT_EQ(frame->SelectionCriteriaShort(), "");
  EXPECT_EQ(changes, 2);
  frame->SetShowSaveButton(true);
  // Save fires only the save event; the change count stays at 2.
  Control<QPushButton>("cmdSave")->click();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(changes, 2);

  // Switching to names disables Expand all, since a name list has no branches.
  Control<QRadioButton>("optByName")->click();
  EXPECT_FALSE(Control<QPushButton>("cmdExpandAll")->isEnabled());
  frame->cmdSelectAllClick();
  EXPECT_EQ(Shape(), "Ann* Bob* Cy* Dee* Eve*");
  EXPECT_TRUE(frame->IsAllSelection());
  // A full name selection reads back as each name listed, not as "All".
  EXPECT_EQ(frame->SelectionCriteriaLong(), AllNamesLong());
}

TEST_F(SelectResources, ChangingTheKindEmptiesTheSelectionEitherWay) {
  Load(Sel({"C", "X", "Department", "Sales"}));
  // Clicking the other kind empties the selection and fires one change.
  Control<QRadioButton>("optByName")->click();
  EXPECT_FALSE(frame->IsByCategory());
  EXPECT_EQ(Shape(), "Ann Bob Cy Dee Eve");
  EXPECT_EQ(frame->SelectionCriteriaShort(), "");
  EXPECT_EQ(changes, 1);
  Load(Sel({"N", "X", "Bob"}));
  // The change count is not checked after this click, because the Load before it reset nothing.
  Control<QRadioButton>("optByCategory")->click();
  EXPECT_EQ(Shape(), "Department([None],Admin,Sales) Employee type([None],Full time,Part time)");
  EXPECT_EQ(frame->SelectionCriteriaShort(), "");
  // The property write empties a category selection too.
  Load(Sel({"C", "X", "Department", "Sales"}));
  // The property write also empties a category selection, without an event.
  frame->SetIsByCategory(false);
  EXPECT_EQ(Shape(), "Ann Bob Cy Dee Eve");
  EXPECT_TRUE(frame->IsNoSelection());
}

TEST_F(SelectResources, ShowAllOnPlannerDropsNamesOutsideTheViewAndKeepsTheOthers) {
  // The view holds only Department=Sales, which is Ann and Dee, so it is not full and the box is
  // visible and enabled in name mode.
  planner.CreateView(Sel({"C", "X", "Department", "Sales"}));  // Ann and Dee
  MakeFrame();
  Load(Sel({"N", "X", "Ann", "Cy"}));
  QCheckBox* box = Control<QCheckBox>("chkShowAllOnPlanner");
  EXPECT_FALSE(box->isHidden());
  EXPECT_TRUE(box->isEnabled());
  EXPECT_EQ(Shape(), "Ann* Bob Cy* Dee Eve");
  // Unticking the box narrows the tree to the view's resources. Cy, outside the view, is dropped
  // from the selection, not merely hidden.
  box->click();
  EXPECT_FALSE(frame->ShowAllOnPlanner());
  EXPECT_EQ(Shape(), "Ann* Dee");
  EXPECT_EQ(frame->SelectionCriteriaShort(), "Ann");
  // Ticking the box again brings every name back, but Cy stays unticked.
  box->click();
  EXPECT_EQ(Shape(), "Ann* Bob Cy Dee Eve");
  // Every listed resource ticked in the narrower list reads "All".
  Load(Sel({"N", "X", "Ann", "Dee"}), false);
  EXPECT_EQ(Memo(), "All");
  // Hidden whatever the view when the host hides it; disabled by category.
  frame->HideShowAll = true;
  frame->SetUpOptions();
  EXPECT_TRUE(box->isHidden());
  frame->HideShowAll = false;
  // By category the box is disabled.
  frame->SetIsByCategory(true);
  EXPECT_FALSE(box->isEnabled());
}

TEST_F(SelectResources, ALoadingBatchFillsTheTreeOnceAndNamesShowOverACategoryTree) {
  // The spy counts model resets, which is how the tree's refills are counted. It is attached
  // before the load so that only the load's resets are seen.
  QSignalSpy refills(Tree()->model(), &QAbstractItemModel::modelReset);
  ASSERT_EQ(Shape(), "Department([None],Admin,Sales) Employee type([None],Full time,Part time)");
  Load(Sel({"N", "X", "Dee", "Bob"}));
  // The batch writes the planner, the show-all flag, the kind and the criteria, and switches from
  // categories to names, yet the tree is refilled exactly once and no change event fires.
  EXPECT_EQ(refills.count(), 1);
  EXPECT_EQ(Shape(), "Ann Bob* Cy Dee* Eve");
  EXPECT_EQ(changes, 0);
}

TEST_F(SelectResources, StoredCriteriaThatMatchLittleShowWhatMatchesAndAreDroppedOnTheNextBuild) {
  // 5000 names absent from the planner, followed by "Eve".
  QStringList thousands{"N", "X"};
  for (int i = 0; i < 5000; ++i) thousands << QString("Person %1").arg(i);
  thousands << "Eve";
  const struct {
    QString stored;
    QString shape;
    // The parts of a stored string that match nothing are not shown, and they are gone from the
    // criteria after the next click rebuilds it.
    QString rebuilt;  // the short form after the next click on "Ann" or "Employee type"
  } cases[] = {
      {Sel({"N", "X", "Zed", "Ann", "Quentin"}), "Ann* Bob Cy Dee Eve", ""},
      {Sel({"N", "X", "", "Bob"}), "Ann Bob* Cy Dee Eve", Sel({"Ann", "Bob"})},
      {thousands.join(FieldDivider), "Ann Bob Cy Dee Eve*", Sel({"Ann", "Eve"})},
      {Sel({"C", "X", "AND", "Department", "Sales", "Nowhere", "AND", "AND", "Site", "North", "AND"}),
       "Department*([None],Admin,Sales*) Employee type([None],Full time,Part time)",
       Sel({"Department", "Sales", "AND", "Employee type", "[None]", "Full time", "Part time"})},
      {Sel({"C", "X", "Employee type"}), "Department([None],Admin,Sales) Employee type*([None],Full time,Part time)",
       ""},
      {Sel({"C", "X", "Department", ""}), "Department*([None]*,Admin,Sales) Employee type([None],Full time,Part time)",
       Sel({"Department", "[None]", "AND", "Employee type", "[None]", "Full time", "Part time"})},
      {Sel({"Q", "X", "Ann"}), "Ann Bob Cy Dee Eve", "Ann"},
      {"C", "Department([None],Admin,Sales) Employee type([None],Full time,Part time)",
       Sel({"Employee type", "[None]", "Full time", "Part time"})},
  };
  // Shown once so that Click can reach the items in every case.
  ShowFrame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.left(60).toStdString());
    Load(c.stored);
    EXPECT_EQ(Shape(), c.shape);
    // Category cases click the collapsed top-level node, and name cases click a name.
    Click(frame->IsByCategory() ? "Employee type" : "Ann");
    EXPECT_EQ(frame->SelectionCriteriaShort(), c.rebuilt);
  }
}

TEST_F(SelectResources, TheMemoScrollsFromFiveLines) {
  for (const char* name : {"Fay", "Gus"}) {
    TResource r;
    r.SetName(name);
    // Each new resource gets two category values, one per fixture category, before the view and
    // frame are rebuilt over seven people.
    r.CreateResourceCategoryValues(2);
    planner.AddResource(r, planner.ResourceCount());
  }
  planner.CreateViewFullPlanner();
  MakeFrame();
  Load(Sel({"N", "X", "Ann", "Bob", "Cy", "Dee"}));
  EXPECT_EQ(Memo(), "Ann\nBob\nCy\nDee");
  // Four memo lines show no scroll bar.
  EXPECT_EQ(Control<QPlainTextEdit>("memSelection")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  Load(Sel({"N", "X", "Ann", "Bob", "Cy", "Dee", "Eve"}));
  EXPECT_EQ(Memo(), "Ann\nBob\nCy\nDee\nEve");
  // At five lines the bar is always on.
  EXPECT_EQ(Control<QPlainTextEdit>("memSelection")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(SelectResources, ClearAndClearSearchGoBackToCategories) {
  Load(Sel({"N", "X", "Ann"}));
  // Clear keeps PlannerToUse, returns to an empty category tree and fires no event.
  frame->Clear();
  EXPECT_EQ(frame->PlannerToUse, &planner);
  EXPECT_TRUE(frame->IsByCategory());
  EXPECT_EQ(Shape(), "Department([None],Admin,Sales) Employee type([None],Full time,Part time)");
  EXPECT_TRUE(frame->IsNoSelection());
  EXPECT_EQ(frame->SelectionCriteriaShort(), "");
  EXPECT_EQ(changes, 0);

  Load(Sel({"N", "X", "Ann"}));
  // ClearSearch also returns to categories with the tree collapsed, but it fires two changes here.
  frame->ClearSearch();
  EXPECT_TRUE(frame->IsByCategory());
  EXPECT_TRUE(Control<QRadioButton>("optByCategory")->isChecked());
  EXPECT_EQ(Shape(), "Department([None],Admin,Sales) Employee type([None],Full time,Part time)");
  EXPECT_FALSE(Node("Department")->isExpanded());
  EXPECT_EQ(changes, 2);
}
