// The move dialog over the main window's fixture planner: Ann, Bob, Cy, Dee
// and Eve; Ann and Dee are in department Sales.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "../core/PlannerTestSupport.h"
#include "DialogTestSupport.h"
#include "FormMove.h"
#include "MainWindowFixture.h"
#include "ModPlanner.h"

namespace {

// Opens the move dialog over the main window's planner. The dialog holds the planner by reference
// and is given the window, so TearDown releases it before the main window's own teardown.
class MoveDialog : public MainWindowFixture {
 protected:
  void TearDown() override {
    form.reset();
    MainWindowFixture::TearDown();
  }
  // The dialog as the main window opens it for the view row.
  TfrmMove& Form(int viewRow) {
    TPlanner& p = *window->Planner();
    form = std::make_unique<TfrmMove>(p, window.get());
    form->SetResourceToMove(viewRow);
    form->SetIsInView(!p.IsFullPlanner());
    form->show();
    return *form;
  }
  template <typename T = QAbstractButton>
  T* Child(const char* name) {
    return ChildOf<T>(form.get(), name);
  }
  void Click(const char* name) { Child(name)->click(); }
  QStringList Items() {
    QStringList items;
    auto* combo = Child<QComboBox>("cmbResources");
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }
  // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
  // is emitted here by hand.
  void Choose(int index) {
    auto* combo = Child<QComboBox>("cmbResources");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  // Ann and Dee make up the Sales view, so the view holds two resources.
  void SalesView() {
    window->Planner()->CreateView(Sel({"C", "X", "Department", "Sales"}));
    ASSERT_EQ(window->Planner()->ResourceCountInView(), 2);
  }
  QStringList Names() const {
    QStringList names;
    for (int i = 0; i < window->Planner()->ResourceCount(); ++i) names << window->Planner()->Resource(i)->Name();
    return names;
  }

  std::unique_ptr<TfrmMove> form;
};

// Ann is first, so the list is "[Start]" followed by the other four. To top gives 0, To bottom
// gives 4 (last of five), and Insert after Cy, index 2, gives 2.
TEST_F(MoveDialog, TheFirstResourceOfTheFullPlanner) {
  Show(MakePlanner());
  TfrmMove& f = Form(0);
  EXPECT_EQ(f.windowTitle(), "Corvalen (Move resource)");
  EXPECT_EQ(f.property("HelpContext").toInt(), 80);
  EXPECT_EQ(Child<QLabel>("lblResource")->text(), "Move Ann:");
  EXPECT_EQ(Items(), (QStringList{"[Start]", "Bob", "Cy", "Dee", "Eve"}));
  EXPECT_EQ(Child<QComboBox>("cmbResources")->currentIndex(), 0);
  EXPECT_FALSE(Child<QComboBox>("cmbResources")->isEnabled());
  EXPECT_TRUE(Child<QRadioButton>("optMoveToTop")->isChecked());
  // The whole planner: no box, and the list is the planner's.
  EXPECT_FALSE(Child<QCheckBox>("chkAllOnPlanner")->isVisible());
  EXPECT_TRUE(f.FromFullPlanner());
  EXPECT_EQ(f.PositionToMoveTo(), 0);

  Click("optMoveToBottom");
  EXPECT_EQ(f.PositionToMoveTo(), 4);
  Click("optInsertAfter");
  EXPECT_TRUE(Child<QComboBox>("cmbResources")->isEnabled());
  EXPECT_EQ(f.PositionToMoveTo(), 0);
  Choose(2);
  EXPECT_EQ(f.PositionToMoveTo(), 2);
  Click("optMoveToTop");
  EXPECT_EQ(f.PositionToMoveTo(), 0);
  EXPECT_FALSE(Child<QComboBox>("cmbResources")->isEnabled());
  QSignalSpy finished(&f, &QDialog::finished);
  Click("cmdCancel");
  ASSERT_EQ(finished.count(), 1);
  // Cancel and Escape finish with 2, OK with 1.
  EXPECT_EQ(finished.at(0).at(0).toInt(), 2);
  // Escape is Cancel too; OK gives 1.
  for (const bool escape : {true, false}) {
    Form(0);
    QSignalSpy again(form.get(), &QDialog::finished);
    if (escape)
      QTest::keyClick(form.get(), Qt::Key_Escape);
    else
      Click("cmdOK");
    ASSERT_EQ(again.count(), 1);
    EXPECT_EQ(again.at(0).at(0).toInt(), escape ? 2 : 1);
  }
}

// In the Sales view Dee is row 1 and the list holds only Ann. The all-on-planner box is enabled
// only under Insert after; it swaps the list to the full planner without Dee and resets the choice
// to "[Start]".
TEST_F(MoveDialog, APartialViewWithTheBoxToggled) {
  Show(MakePlanner());
  SalesView();
  TfrmMove& f = Form(1);  // Dee
  EXPECT_EQ(Child<QLabel>("lblResource")->text(), "Move Dee:");
  EXPECT_EQ(Items(), (QStringList{"[Start]", "Ann"}));
  EXPECT_TRUE(Child<QCheckBox>("chkAllOnPlanner")->isVisible());
  EXPECT_FALSE(Child<QCheckBox>("chkAllOnPlanner")->isEnabled());
  EXPECT_FALSE(f.FromFullPlanner());
  Click("optInsertAfter");
  Click("chkAllOnPlanner");
  EXPECT_TRUE(f.FromFullPlanner());
  EXPECT_EQ(Items(), (QStringList{"[Start]", "Ann", "Bob", "Cy", "Eve"}));
  EXPECT_EQ(f.PositionToMoveTo(), 0);
  Click("chkAllOnPlanner");
  EXPECT_FALSE(f.FromFullPlanner());
  EXPECT_EQ(Items(), (QStringList{"[Start]", "Ann"}));
  Click("optMoveToBottom");
  // The bottom of the two-row view is position 1.
  EXPECT_EQ(f.PositionToMoveTo(), 1);
}

// Every position of every list, moved as the main window moves: the
// resource lands just after the chosen entry (first for "[Start]").
TEST_F(MoveDialog, EveryPositionMeansThePlaceAfterItsEntry) {
  // Each case sets which list is used (full planner or Sales view), the view row to move, and
  // whether the box widens the list.
  struct Case {
    bool salesView;
    int viewRow;
    bool allOnPlanner;
  };
  for (const Case& c : {Case{false, 0, false}, Case{false, 2, false}, Case{false, 4, false}, Case{true, 1, true},
                        Case{true, 0, true}, Case{true, 1, false}}) {
    // The list length is read from a first opening that is then thrown away.
    const int positions = [&] {
      Show(MakePlanner());
      if (c.salesView) SalesView();
      Form(c.viewRow);
      Click("optInsertAfter");
      if (c.allOnPlanner) Click("chkAllOnPlanner");
      const int count = Child<QComboBox>("cmbResources")->count();
      form.reset();
      return count;
    }();
    for (int position = 0; position < positions; ++position) {
      SCOPED_TRACE(testing::Message() << c.salesView << " row " << c.viewRow << " all " << c.allOnPlanner
                                      << " position " << position);
      // Each position starts from a fresh planner, since every run moves a resource.
      Show(MakePlanner());
      if (c.salesView) SalesView();
      TfrmMove& f = Form(c.viewRow);
      Click("optInsertAfter");
      if (c.allOnPlanner) Click("chkAllOnPlanner");
      Choose(position);
      const QString after = Items()[position];
      const int p = f.PositionToMoveTo();
      const bool fromFull = f.FromFullPlanner();
      form.reset();
      TPlanner& planner = *window->Planner();
      // The moving name is read before the move, while the view row still points to it.
      const QString moving = planner.Resource(planner.MasterIndex(c.viewRow))->Name();
      // Repeats the main window's move: by master index and offset when the list is the full
      // planner, by view row otherwise.
      if (fromFull) {
        const int index = planner.MasterIndex(c.viewRow);
        planner.MoveResource(index, p - index, false);
      } else {
        planner.MoveResource(c.viewRow, p - c.viewRow, c.salesView);
      }
      planner.RefreshView();
      // Its place among the names the list offered.
      QStringList order;
      // Rebuilds the order the list came from: every resource, or only those in view.
      for (int i = 0; i < planner.ResourceCount(); ++i)
        if (fromFull || planner.Resource(i)->IsInView()) order << planner.Resource(i)->Name();
      const int at = order.indexOf(moving);
      ASSERT_GE(at, 0);
      if (after == "[Start]")
        EXPECT_EQ(at, 0) << order.join(",").toStdString();
      else
        EXPECT_EQ(order.value(at - 1), after) << order.join(",").toStdString();
    }
  }
}

}  // namespace
