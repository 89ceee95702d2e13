/*
 * These tests check the two-list symbol picker over the planner's default icon set. One list,
 * lvwIconsToAdd, offers icons and the other, lvwIcons, holds the chosen ones. Buttons,
 * double-clicks and the SelectSymbol calls move items between them, and the Include filters limit
 * only the offered list. Besides the icons there are two special items: "[Not available]" with
 * code "--" and "[None]" with code "  ", two spaces. Each selection fires OnSelectionChanged, and
 * Repair rebuilds both lists after the icon set changes.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "FraSelectSymbols.h"
#include "ModIcon.h"
#include "ModPlanner.h"
#include "ModToolbar.h"

namespace {

// A frame over the default icon set with icon 1 tracked and icon 2 a column
// icon; its selection events counted.
class SelectSymbols : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last icon of the default set must be the eraser. Icon 1 is marked tracked and icon 2 a
    // column icon before the frame exists, so the frame is built from the changed flags. n counts
    // the set, eraser included.
    planner.Toolbar().SetUpDefaultIcons();
    TKVToolbar& set = planner.Toolbar();
    ASSERT_GT(set.Count(), 4);
    ASSERT_EQ(set.GetIcon(set.Count() - 1).Code, conEraserCode);
    TKVIcon tracked = set.GetIcon(1);
    tracked.Tracked = true;
    set.SetIcon(1, tracked);
    TKVIcon column = set.GetIcon(2);
    column.ColumnIcon = true;
    set.SetIcon(2, column);
    n = set.Count();
    frame = std::make_unique<TFrameSelectSymbols>(&planner, nullptr);
    frame->OnSelectionChanged = [this](TFrameSelectSymbols* sender) {
      EXPECT_EQ(sender, frame.get());
      ++events;
    };
  }
  QListWidget* List(const char* name) { return frame->findChild<QListWidget*>(name); }
  QPushButton* Button(const char* name) { return frame->findChild<QPushButton*>(name); }
  QStringList Captions(const char* list) {
    QStringList out;
    for (int i = 0; i < List(list)->count(); ++i) out << List(list)->item(i)->text();
    return out;
  }
  QStringList SelectedCodes() {
    QStringList out;
    // The codes come from the frame in the order of the chosen list.
    for (int i = 0; i < frame->SymbolsSelectedCount(); ++i) out << frame->SymbolCode(i);
    return out;
  }
  // These read the planner's current set, so the indexes shift after DeleteIcon.
  QString Code(int i) { return planner.Toolbar().GetIcon(i).Code; }
  QString Description(int i) { return planner.Toolbar().GetIcon(i).Description; }

  TPlanner planner;
  int n = 0;
  std::unique_ptr<TFrameSelectSymbols> frame;
  int events = 0;
};

}  // namespace

TEST_F(SelectSymbols, ItemsAreTheSetButTheEraserThenNotAvailableAndNone) {
  for (const auto& [name, text] : {std::pair{"cmdIconAdd", ">"}, std::pair{"cmdIconAddAll", ">>"},
                                   std::pair{"cmdIconRemove", "<"}, std::pair{"cmdIconRemoveAll", "<<"}})
    EXPECT_EQ(Button(name)->text(), text) << name;
  const QStringList available = Captions("lvwIconsToAdd");
  // The eraser is not offered, and the two specials come last. Rows 0 to n-2 follow the set's
  // order.
  ASSERT_EQ(available.size(), n + 1);  // N-1 icons, "[Not available]" and "[None]"
  EXPECT_EQ(available[0], Description(0));
  EXPECT_EQ(available[n - 2], Description(n - 2));
  EXPECT_EQ(available[n - 1], "[Not available]");
  EXPECT_EQ(available[n], "[None]");
  EXPECT_FALSE(available.contains(conEraserDescription));
  EXPECT_EQ(frame->SymbolsSelectedCount(), 0);
  // Each item shows its own picture.
  EXPECT_FALSE(List("lvwIconsToAdd")->item(0)->icon().isNull());
  EXPECT_FALSE(List("lvwIconsToAdd")->item(n)->icon().isNull());
  // With no current row Add is disabled; Remove all is disabled while nothing is chosen.
  EXPECT_FALSE(Button("cmdIconAdd")->isEnabled());
  EXPECT_TRUE(Button("cmdIconAddAll")->isEnabled());
  EXPECT_FALSE(Button("cmdIconRemoveAll")->isEnabled());
}

TEST_F(SelectSymbols, SpecialCodesAndSelectingByCodeOrIndex) {
  frame->SelectSymbolCode("--");
  // A single space selects "[None]", whose code reads back as two spaces.
  frame->SelectSymbolCode(" ");
  frame->SelectSymbolCode(Code(3));
  // An unknown code and indexes outside the list are ignored, which is why only three events fire.
  frame->SelectSymbolCode("Q9");  // not in the set
  frame->SelectSymbolIndex(n + 1);  // out of range
  frame->SelectSymbolIndex(-1);
  // The chosen list keeps the set's order, with the specials after the icons, rather than the
  // order of the calls.
  EXPECT_EQ(SelectedCodes(), (QStringList{Code(3), "--", "  "}));  // item order
  EXPECT_EQ(Captions("lvwIcons"), (QStringList{Description(3), "[Not available]", "[None]"}));
  EXPECT_EQ(events, 3);
  frame->Clear();
  EXPECT_EQ(frame->SymbolsSelectedCount(), 0);
  EXPECT_EQ(List("lvwIcons")->count(), 0);
  EXPECT_TRUE(SelectedCodes().isEmpty());
}

TEST_F(SelectSymbols, FiltersHideOfferedItemsButNeverSelectedOnes) {
  // Icon 1 is chosen before the filters are set, to show that a filter leaves a chosen item in
  // place.
  frame->SelectSymbolIndex(1);  // the tracked icon
  frame->SetIncludeColumnIcons(false);
  frame->SetIncludeTrackedIcons(false);
  frame->SetIncludeNotAvailable(false);
  frame->SetIncludeNone(false);
  const QStringList available = Captions("lvwIconsToAdd");
  // The asserted count is five fewer than unfiltered.
  EXPECT_EQ(available.size(), n + 1 - 5);
  for (const QString& hidden : {Description(1), Description(2), QString("[Not available]"), QString("[None]")})
    EXPECT_FALSE(available.contains(hidden)) << hidden.toStdString();
  // Selected, though filtered out: still listed and returned.
  EXPECT_EQ(SelectedCodes(), QStringList{Code(1)});
  // ">>" selects only what the available list shows.
  Button("cmdIconAddAll")->click();
  // ">>" adds the n-4 offered items to the one already chosen, leaving nothing to offer, so the
  // button disables.
  EXPECT_EQ(frame->SymbolsSelectedCount(), n + 1 - 4);
  EXPECT_FALSE(SelectedCodes().contains("--"));
  EXPECT_FALSE(SelectedCodes().contains("  "));
  EXPECT_FALSE(SelectedCodes().contains(Code(2)));
  EXPECT_FALSE(Button("cmdIconAddAll")->isEnabled());
  Button("cmdIconRemoveAll")->click();
  EXPECT_EQ(frame->SymbolsSelectedCount(), 0);
}

TEST_F(SelectSymbols, ButtonsAndDoubleClicksMoveTheChosenItem) {
  QListWidget* available = List("lvwIconsToAdd");
  QListWidget* chosen = List("lvwIcons");
  // Add acts on the current row of the offered list, and there is none yet.
  Button("cmdIconAdd")->click();  // nothing chosen: nothing happens
  EXPECT_EQ(frame->SymbolsSelectedCount(), 0);
  // Row 4 of the offered list is icon 4, since rows follow the set's order.
  available->setCurrentRow(4);
  EXPECT_TRUE(Button("cmdIconAdd")->isEnabled());
  Button("cmdIconAdd")->click();
  EXPECT_EQ(SelectedCodes(), QStringList{Code(4)});
  EXPECT_FALSE(Button("cmdIconRemove")->isEnabled());
  chosen->setCurrentRow(0);
  EXPECT_TRUE(Button("cmdIconRemove")->isEnabled());
  Button("cmdIconRemove")->click();
  EXPECT_EQ(frame->SymbolsSelectedCount(), 0);

  // A double-click chooses the item and then acts on it.
  available->setCurrentRow(2);
  // The signal is emitted directly rather than through a mouse event.
  emit available->itemDoubleClicked(available->item(2));
  EXPECT_EQ(SelectedCodes(), QStringList{Code(2)});
  chosen->setCurrentRow(0);
  emit chosen->itemDoubleClicked(chosen->item(0));
  EXPECT_EQ(frame->SymbolsSelectedCount(), 0);
}

TEST_F(SelectSymbols, RepairFollowsAChangedSetAndKeepsTheSpecialItems) {
  frame->SelectSymbolCode("--");
  frame->SelectSymbolCode(Code(0));
  planner.Toolbar().DeleteIcon(3);
  // Icon 3 is deleted from the set, which now has n-1 icons. After Repair the offered and chosen
  // lists together hold n items: n-2 icons without the eraser, plus the two specials. The chosen
  // code and "--" stay chosen.
  frame->Repair();
  EXPECT_EQ(Captions("lvwIconsToAdd").size() + frame->SymbolsSelectedCount(), n);
  EXPECT_EQ(SelectedCodes(), (QStringList{Code(0), "--"}));
}
