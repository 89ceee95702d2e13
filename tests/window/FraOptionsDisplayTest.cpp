/*
 * Tests for the report display-options frame, built over a planner that holds three categories.
 * Each test finds the frame's check boxes and combos by object name, then checks captions,
 * defaults, getters, setters and when the change callback runs. Writes through setters must leave
 * the callback silent. Clicks and combo activations made as the user would call it once each, with
 * the frame as sender. The category combo is enabled only while the summary box is ticked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "FraOptionsDisplay.h"
#include "ModPlanner.h"

namespace {

// A frame over a planner with three categories, its changes counted.
class OptionsDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The categories are added before the frame is built, and the defaults test expects the
    // category combo to already list all three.
    for (const char* name : {"Department", "Employee type", "Site"}) planner.AddCategory(QString::fromLatin1(name));
    frame = std::make_unique<TFrameOptionsDisplay>(&planner, nullptr);
    // The handler checks that the frame reports itself as sender and counts each call; tests
    // compare the count to the number of user actions.
    frame->OnOptionsChanged = [this](TFrameOptionsDisplay* sender) {
      EXPECT_EQ(sender, frame.get());
      ++changes;
    };
  }
  QCheckBox* Box(const char* name) { return frame->findChild<QCheckBox*>(name); }
  QComboBox* Combo(const char* name) { return frame->findChild<QComboBox*>(name); }
  // Picks a combo row as the user does.
  void Pick(const char* combo, int row) {
    Combo(combo)->setCurrentIndex(row);
    // In Qt, setCurrentIndex does not emit activated, which is kept for user choices, so emitting
    // it by hand makes the frame react as it would to a real pick.
    emit Combo(combo)->activated(row);
  }

  TPlanner planner;
  std::unique_ptr<TFrameOptionsDisplay> frame;
  int changes = 0;
};

}  // namespace

TEST_F(OptionsDisplay, ControlsCaptionsAndDefaults) {
  EXPECT_EQ(frame->findChild<QGroupBox*>("grpDisplayOptions")->title(), "Report display options");
  const struct {
    const char* name;
    const char* caption;
    bool ticked;
  } boxes[] = {{"chkDisplayDays", "Show results in days", true},
               {"chkDisplayZero", "Show zero results", false},
               {"chkDetailByResource", "Show detail by resource", true},
               {"chkDetailByIcon", "Show detail by icon", false},
               {"chkDetailByDate", "Show detail by date", false},
               {"chkDisplayCategory", "Show summary for category:", false}};
  // ASSERT stops the test when a box is missing, so the lines below never dereference a null
  // pointer.
  for (const auto& b : boxes) {
    ASSERT_NE(Box(b.name), nullptr) << b.name;
    EXPECT_EQ(Box(b.name)->text(), b.caption);
    EXPECT_EQ(Box(b.name)->isChecked(), b.ticked) << b.name;
  }
  EXPECT_TRUE(frame->DisplayDays());
  EXPECT_FALSE(frame->DisplayZero());
  EXPECT_TRUE(frame->DetailByResource());
  EXPECT_FALSE(frame->DetailByIcon());
  EXPECT_FALSE(frame->DetailByDate());
  EXPECT_FALSE(frame->DisplayCategory());
  // At creation Category reads 0 although the summary box is unticked, whereas unticking the box
  // by a click later makes it read -1.
  EXPECT_EQ(frame->Category(), 0);
  EXPECT_EQ(frame->SortOrder(), conSONONE);
  QComboBox* categories = Combo("cmbCategories");
  EXPECT_EQ(categories->count(), 3);
  EXPECT_EQ(categories->itemText(2), "Site");
  // Disabled because the summary box starts unticked.
  EXPECT_FALSE(categories->isEnabled());
  EXPECT_EQ(categories->currentIndex(), 0);
  QComboBox* sort = Combo("cmbSort");
  ASSERT_EQ(sort->count(), 3);
  EXPECT_EQ(sort->itemText(0), "None");
  EXPECT_EQ(sort->itemText(1), "Resource name");
  EXPECT_EQ(sort->itemText(2), "Frequency");
  frame->SetTitle("Statistics");
  EXPECT_EQ(frame->findChild<QGroupBox*>("grpDisplayOptions")->title(), "Statistics");
  EXPECT_EQ(changes, 0);
}

TEST_F(OptionsDisplay, WritingCategoryTicksTheSummaryAndShowsTheRow) {
  // Writing a row ticks the summary box and enables the combo; writing -1 unticks it, disables the
  // combo and puts the combo back on row 0.
  frame->SetCategory(2);
  EXPECT_TRUE(frame->DisplayCategory());
  EXPECT_TRUE(Box("chkDisplayCategory")->isChecked());
  EXPECT_TRUE(Combo("cmbCategories")->isEnabled());
  EXPECT_EQ(Combo("cmbCategories")->currentIndex(), 2);
  frame->SetCategory(-1);
  EXPECT_FALSE(frame->DisplayCategory());
  EXPECT_FALSE(Box("chkDisplayCategory")->isChecked());
  EXPECT_FALSE(Combo("cmbCategories")->isEnabled());
  EXPECT_EQ(Combo("cmbCategories")->currentIndex(), 0);
  struct {
    EnumSortOrder order;
    int row;
  } sorts[] = {{conSORESOURCE, 1}, {conSOFREQUENCY, 2}, {conSONONE, 0}};
  for (const auto& s : sorts) {
    frame->SetSortOrder(s.order);
    EXPECT_EQ(Combo("cmbSort")->currentIndex(), s.row);
  }
  frame->SetDisplayZero(true);
  frame->SetDetailByResource(false);
  EXPECT_TRUE(Box("chkDisplayZero")->isChecked());
  EXPECT_FALSE(Box("chkDetailByResource")->isChecked());
  EXPECT_EQ(changes, 0);  // writes run no handler
}

TEST_F(OptionsDisplay, UserChangesAreReadBackAndReported) {
  // A click is a user change, so it is counted, and the category starts on the combo's row 0.
  Box("chkDisplayCategory")->click();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(frame->DisplayCategory());
  EXPECT_EQ(frame->Category(), 0);
  EXPECT_TRUE(Combo("cmbCategories")->isEnabled());
  Pick("cmbCategories", 1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(frame->Category(), 1);
  Pick("cmbSort", 2);
  EXPECT_EQ(frame->SortOrder(), conSOFREQUENCY);
  Box("chkDisplayDays")->click();
  EXPECT_FALSE(frame->DisplayDays());
  Box("chkDetailByDate")->click();
  EXPECT_TRUE(frame->DetailByDate());
  Box("chkDisplayCategory")->click();
  EXPECT_FALSE(frame->DisplayCategory());
  EXPECT_EQ(frame->Category(), -1);
  EXPECT_FALSE(Combo("cmbCategories")->isEnabled());
  // Six calls, one for each user action above: two summary clicks, two combo picks and two other
  // boxes.
  EXPECT_EQ(changes, 6);
}

TEST_F(OptionsDisplay, DisableDetailOptionsEnablesEachOfTheFourBoxes) {
  // The arguments go in this order: resource, icon, date, category; true enables a box, and
  // chkDisplayDays is left as it was.
  frame->DisableDetailOptions(true, false, true, false);
  EXPECT_TRUE(Box("chkDetailByResource")->isEnabled());
  EXPECT_FALSE(Box("chkDetailByIcon")->isEnabled());
  EXPECT_TRUE(Box("chkDetailByDate")->isEnabled());
  EXPECT_FALSE(Box("chkDisplayCategory")->isEnabled());
  EXPECT_TRUE(Box("chkDisplayDays")->isEnabled());
  frame->DisableDetailOptions(false, true, false, true);
  EXPECT_FALSE(Box("chkDetailByResource")->isEnabled());
  EXPECT_TRUE(Box("chkDetailByIcon")->isEnabled());
  EXPECT_TRUE(Box("chkDisplayCategory")->isEnabled());
}

// A planner without categories leaves the combo with no current row, and a null planner leaves it
// with no rows.
TEST(OptionsDisplayWithoutCategories, ShowsNoCategoryRow) {
  TPlanner planner;
  TFrameOptionsDisplay frame(&planner, nullptr);
  EXPECT_EQ(frame.findChild<QComboBox*>("cmbCategories")->currentIndex(), -1);
  TFrameOptionsDisplay noPlanner(nullptr, nullptr);
  EXPECT_EQ(noPlanner.findChild<QComboBox*>("cmbCategories")->count(), 0);
}
