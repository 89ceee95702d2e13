/*
 * Tests for a drop-down selection frame with a title label, a combo listing items followed by a "[
 * Create new ]" row, and Delete and Set Default buttons. The frame maps combo rows to its own
 * indexes and reports -1 for the "Create new" row. Setters move the combo without firing anything.
 * Each user choice of a different row fires OnSelectOpen or OnSelectNew once. Delete and Set
 * Default report through callbacks, and acting on them is left to the host. A resize test checks
 * that the row is laid out from the right edge.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "FraSelectDropDown.h"

namespace {

// A frame of 420 pixels with its events counted.
class DropDown : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed width gives the layout known sizes; the resize test changes it to 500.
    frame.resize(420, 25);
    frame.OnSelectOpen = [this](TFrameSelectDropDown* s) { Record(s, "open"); };
    frame.OnSelectNew = [this](TFrameSelectDropDown* s) { Record(s, "new"); };
    frame.OnSelectDelete = [this](TFrameSelectDropDown* s) { Record(s, "delete"); };
  }
  void Record(TFrameSelectDropDown* sender, const char* what) {
    EXPECT_EQ(sender, &frame);
    events << QString::fromLatin1(what);
  }
  QComboBox* Combo() { return frame.findChild<QComboBox*>("cmbDropDown"); }
  QPushButton* Button(const char* name) { return frame.findChild<QPushButton*>(name); }
  // Chooses a row as the user does.
  void Choose(int row) {
    Combo()->setCurrentIndex(row);
    // Emits activated by hand, as Qt does only for user choices.
    emit Combo()->activated(row);
  }
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < Combo()->count(); ++i) rows << Combo()->itemText(i);
    return rows;
  }

  TFrameSelectDropDown frame;
  QStringList events;
};

}  // namespace

TEST_F(DropDown, EmptyFrameShowsOnlyCreateNew) {
  for (const char* name : {"lblTitle", "cmbDropDown", "cmdDelete", "cmdDefault"})
    EXPECT_NE(frame.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(Button("cmdDelete")->text(), "Delete");
  EXPECT_EQ(Button("cmdDefault")->text(), "Set Default");
  EXPECT_EQ(Rows(), QStringList{"[ Create new ]"});
  EXPECT_EQ(Combo()->currentIndex(), 0);
  // The combo sits on "[ Create new ]" at row 0, but the frame reports -1 for that row.
  EXPECT_EQ(frame.CurrentIndex(), -1);
  EXPECT_EQ(frame.DefaultIndex(), -1);
  EXPECT_FALSE(Button("cmdDelete")->isEnabled());
}

TEST_F(DropDown, RowsDefaultMarkAndNoChosenRowUntilWritten) {
  // The second argument decides whether Delete is enabled while that row is chosen, as the steps
  // of the next test show.
  frame.AddItem("Office", false);
  frame.AddItem("Support", true);
  // Adding items leaves the combo with no current row.
  EXPECT_EQ(Combo()->currentIndex(), -1);
  frame.SetDefaultIndex(1);
  // The default row's text gets a " (default)" suffix, and the combo still has no current row.
  EXPECT_EQ(Rows(), (QStringList{"Office", "Support (default)", "[ Create new ]"}));
  EXPECT_EQ(Combo()->currentIndex(), -1);
  frame.SetCurrentIndex(1);
  EXPECT_EQ(Combo()->currentIndex(), 1);
  EXPECT_EQ(frame.CurrentIndex(), 1);
  frame.SetCurrentIndex(-1);
  // -1 puts the combo on "[ Create new ]", here row 2 after two items.
  EXPECT_EQ(Combo()->currentIndex(), 2);
  EXPECT_EQ(frame.CurrentIndex(), -1);
  EXPECT_TRUE(events.isEmpty());  // writes fire nothing
  frame.Clear();
  EXPECT_EQ(Rows(), QStringList{"[ Create new ]"});
}

TEST_F(DropDown, ChoosingRowsFiresOpenOrNewOnceAndDeleteFollowsTheEntry) {
  frame.AddItem("Full planner", false);
  frame.AddItem("Office", true);
  frame.SetCurrentIndex(0);
  struct Step {
    int row;
    const char* fired;  // nullptr: nothing
    bool deleteEnabled;
    int currentIndex;
  };
  // Choosing the row already chosen fires nothing; row 2 fires "new" and reports -1; Delete
  // follows the second argument given to AddItem.
  const Step steps[] = {
      {0, nullptr, false, 0},  {1, "open", true, 1},    {1, nullptr, true, 1},
      {2, "new", false, -1},   {2, nullptr, false, -1}, {0, "open", false, 0},
  };
  for (const Step& s : steps) {
    events.clear();
    Choose(s.row);
    EXPECT_EQ(events, s.fired ? QStringList{QString::fromLatin1(s.fired)} : QStringList()) << s.row;
    EXPECT_EQ(Button("cmdDelete")->isEnabled(), s.deleteEnabled) << s.row;
    EXPECT_EQ(frame.CurrentIndex(), s.currentIndex) << s.row;
  }
  Choose(1);
  events.clear();
  Button("cmdDelete")->click();
  EXPECT_EQ(events, QStringList{"delete"});
  // Three rows remain: two items and "[ Create new ]".
  EXPECT_EQ(frame.findChild<QComboBox*>("cmbDropDown")->count(), 3);  // the frame deletes nothing
}

TEST_F(DropDown, SetDefaultMarksTheChosenRowOnlyWhenTheHostListens) {
  frame.AddItem("A", true);
  frame.AddItem("B", true);
  frame.SetCurrentIndex(1);
  ASSERT_TRUE(Button("cmdDefault")->isEnabled());
  // Without an OnSelectDefault handler the click leaves DefaultIndex at -1.
  Button("cmdDefault")->click();  // nobody listens: nothing changes
  EXPECT_EQ(frame.DefaultIndex(), -1);
  int defaults = 0;
  // The handler runs after the frame has already made the chosen row the default.
  frame.OnSelectDefault = [&](TFrameSelectDropDown*) {
    ++defaults;
    EXPECT_EQ(frame.DefaultIndex(), 1);
    EXPECT_EQ(frame.CurrentIndex(), 1);
  };
  Button("cmdDefault")->click();
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(Rows(), (QStringList{"A", "B (default)", "[ Create new ]"}));
  EXPECT_EQ(Combo()->currentIndex(), 1);
  // Not on the default row itself nor on "[ Create new ]".
  EXPECT_FALSE(Button("cmdDefault")->isEnabled());
  Choose(2);
  EXPECT_FALSE(Button("cmdDefault")->isEnabled());
  Choose(0);
  EXPECT_TRUE(Button("cmdDefault")->isEnabled());
}

TEST_F(DropDown, ResizeLaysOutTheRowFromTheRightEdge) {
  frame.SetTitle("Saved views:");
  frame.resize(500, 25);
  QLabel* title = frame.findChild<QLabel*>("lblTitle");
  QPushButton* def = Button("cmdDefault");
  QPushButton* del = Button("cmdDelete");
  for (bool shown : {true, false}) {
    frame.SetShowDefaultButton(shown);
    // A hidden Set Default button sits at x 500, the right edge; for example, with a button 80
    // pixels wide, Set Default starts at 420 and Delete must end at 412.
    const int defaultLeft = shown ? 500 - def->width() : 500;
    EXPECT_EQ(def->x(), defaultLeft) << shown;
    EXPECT_EQ(del->x() + del->width() + 8, defaultLeft) << shown;
    EXPECT_EQ(Combo()->x(), title->x() + title->width() + 7) << shown;
    EXPECT_EQ(Combo()->x() + Combo()->width() + 7, del->x()) << shown;
    // The label is at least as wide as its text, so the title is not cut off.
    EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance("Saved views:")) << shown;
  }
}
