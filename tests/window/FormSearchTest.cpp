#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "../core/PlannerTestSupport.h"
#include "FormSearch.h"
#include "SearchWindowProbe.h"
#include "FraSelectResources.h"
#include "ModSelection.h"
#include "WindowHelpers.h"

namespace {

// The recording environment, with the default views it stored read back.
class TSearchEnvironment : public TRecordingEnvironment {
 public:
  int GetDefaultView(const QString& path) const override {
    const auto it = DefaultViews.find(path);
    return it == DefaultViews.end() ? 0 : it->second;
  }
};

// The search window over the fixture planner with two personal views
// ("Team A" by name: Ann and Bob; "Sales people" by category), a scripted
// main window behind it.
class SearchWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    planner = MakePlanner(QStringLiteral("/plans/office.kvf"));
    planner->AddPersonalView(teamA);
    planner->AddPersonalView(salesPeople);
    window = std::make_unique<TfrmSearch>(TSearchHost{[this]() { return planner.get(); },
                                                      [this](const QString& selection) { searches << selection; },
                                                      [this]() { ++refreshes; }});
  }
  void TearDown() override { window.reset(); }
  static std::unique_ptr<TPlanner> MakePlanner(const QString& path) {
    auto p = std::make_unique<TPlanner>();
    BuildFixturePlanner(*p);
    p->SetFilePath(path);
    p->CreateViewFullPlanner();
    return p;
  }
  // Opens the window as the main window's Search button does.
  void Open() {
    window->SetSearching(true);
    window->show();
  }
  QComboBox* Combo() { return SearchCombo(window.get()); }
  QStringList Rows() { return SearchRows(window.get()); }
  void Pick(int row) { PickSearchRow(window.get(), row); }
  QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
  TFrameSelectResources* Frame() { return window->findChild<TFrameSelectResources*>("fraSelectResources"); }
  QString Caption() { return window->findChild<QGroupBox*>("fraSearch")->title(); }
  QStringList Ticked() {
    QStringList names;
    QTreeWidget* tree = Frame()->findChild<QTreeWidget*>("treSelection");
    for (int t = 0; t < tree->topLevelItemCount(); ++t)
      if (tree->topLevelItem(t)->data(0, Qt::UserRole).toBool()) names << tree->topLevelItem(t)->text(0);
    return names;
  }
  // Saves with a scripted name and scripted answers to the questions.
  void Save(const QString& name, std::initializer_list<int> answers = {}) {
    env.InputAnswers.push_back(name);
    for (int a : answers) env.Answers.push_back(a);
    Button("cmdSave")->click();
  }
  // Shows personal view k (1-based) in the main window as its Views menu does.
  void ShowInMainWindow(int k) {
    planner->CreateView(planner->PersonalView(k - 1));
    planner->SetCurrentViewIndex(k + 1);
  }

  const QString teamA = Sel({"N", "Team A", "Ann", "Bob"});
  const QString salesPeople = Sel({"C", "Sales people", "Department", "Sales"});
  TSearchEnvironment env;
  std::unique_ptr<TPlanner> planner;
  std::unique_ptr<TfrmSearch> window;
  QStringList searches;
  int refreshes = 0;
};

}  // namespace

TEST_F(SearchWindow, OpensOnANewUnticknedSearchWithItsControls) {
  Open();
  EXPECT_TRUE(window->IsShowing());
  EXPECT_EQ(window->windowTitle(), "Corvalen (Searches and personal views)");
  EXPECT_EQ(window->property("HelpContext").toInt(), 97);
  EXPECT_EQ(window->parent(), nullptr);
  EXPECT_EQ(Rows(), (QStringList{"Full planner (default)", "Team A", "Sales people", "[ Create new ]"}));
  EXPECT_EQ(Combo()->currentIndex(), 3);
  EXPECT_EQ(Caption(), "Search selection [New]");
  EXPECT_TRUE(Frame()->IsByCategory());
  EXPECT_TRUE(Frame()->IsNoSelection());
  EXPECT_FALSE(Button("cmdOK")->isEnabled());
  EXPECT_TRUE(Button("cmdOK")->isDefault());
  EXPECT_EQ(Button("cmdOK")->text(), "&Search");
  EXPECT_EQ(Button("cmdCancel")->text(), "Cancel");
  EXPECT_EQ(Button("cmdHelp")->text(), "&Help");
  EXPECT_EQ(Button("cmdDelete")->text(), "&Delete");
  EXPECT_EQ(Button("cmdDefault")->text(), "Se&t default");
  EXPECT_FALSE(Button("cmdSave")->isHidden());
  Button("cmdCancel")->click();
  EXPECT_FALSE(window->IsShowing());
}

TEST_F(SearchWindow, LoadingAViewTicksItAndSearchShowsItInTheMainWindow) {
  Open();
  Pick(0);
  EXPECT_EQ(Caption(), "Search selection [Full planner]");
  EXPECT_FALSE(Frame()->IsByCategory());
  EXPECT_EQ(Ticked(), (QStringList{"Ann", "Bob", "Cy", "Dee", "Eve"}));
  EXPECT_TRUE(Button("cmdOK")->isEnabled());
  Button("cmdOK")->click();
  EXPECT_EQ(searches, QStringList{Sel({"N", "X", "Ann", "Bob", "Cy", "Dee", "Eve"})});
  EXPECT_TRUE(window->IsShowing());

  Pick(2);
  EXPECT_EQ(Caption(), "Search selection [Sales people]");
  EXPECT_TRUE(Frame()->IsByCategory());
  EXPECT_EQ(window->SearchCriteria(), Sel({"Department", "Sales"}));
  Button("cmdOK")->click();
  EXPECT_EQ(searches.last(), Sel({"C", "X", "Department", "Sales"}));
  // Choosing "[ Create new ]" starts a new search.
  Pick(3);
  EXPECT_EQ(Caption(), "Search selection [New]");
  EXPECT_TRUE(Frame()->IsNoSelection());
  EXPECT_FALSE(Button("cmdOK")->isEnabled());
}

TEST_F(SearchWindow, SavingNewChangedAndOverwrittenViews) {
  Open();
  // From "Full planner": a new name, asked with an empty default.
  Pick(0);
  Save("Everyone");
  EXPECT_EQ(env.Prompts.back(), "Save personal view|Enter the name of the new personal view|");
  EXPECT_EQ(planner->PersonalViewCount(), 3);
  EXPECT_EQ(planner->PersonalView(2), Sel({"N", "Everyone", "Ann", "Bob", "Cy", "Dee", "Eve"}));
  EXPECT_EQ(env.Views["/plans/office.kvf"][3], planner->PersonalView(2));
  EXPECT_EQ(Combo()->currentIndex(), 3);
  EXPECT_EQ(Caption(), "Search selection [Everyone]");
  EXPECT_EQ(refreshes, 1);

  // An edited view saved under a new name is added; the old one stays.
  Pick(1);
  Frame()->findChild<QPushButton*>("cmdClearAll")->click();
  Frame()->cmdSelectAllClick();
  Save("Team B");
  EXPECT_EQ(env.Prompts.back(),
            "Save personal view|Click OK to save changes to this personal view. Enter a new name to save as a new "
            "personal view.|Team A");
  EXPECT_EQ(planner->PersonalView(0), teamA);
  EXPECT_EQ(planner->PersonalViewTitle(3), "Team B");

  // The title of another view asks 405: No saves nothing, Yes overwrites it.
  Pick(1);
  Save("Sales people", {mrNo});
  EXPECT_EQ(env.Messages.back().Code, 405);
  EXPECT_EQ(env.Messages.back().Routine, "SelectionSave");
  EXPECT_EQ(planner->PersonalView(1), salesPeople);
  Save("Sales people", {mrYes});
  EXPECT_EQ(planner->PersonalView(1), Sel({"N", "Sales people", "Ann", "Bob"}));
  EXPECT_EQ(planner->PersonalViewCount(), 4);
  EXPECT_EQ(Combo()->currentIndex(), 2);

  // Cancel, an empty or blank name save nothing; the divider and line
  // breaks never reach a name.
  const QStringList before = planner->PersonalViews();
  Save("<cancel>");
  Save("");
  Save("   ");
  EXPECT_EQ(planner->PersonalViews(), before);
  Pick(3);
  Frame()->findChild<QRadioButton*>("optByName")->click();
  Frame()->cmdSelectAllClick();
  Save("Two" + FieldDivider + "lines\nhere");
  EXPECT_EQ(planner->PersonalViewTitle(4), "Twolineshere");
}

TEST_F(SearchWindow, SavingTheViewTheMainWindowShowsUpdatesItsRows) {
  ShowInMainWindow(1);
  ASSERT_EQ(ViewNames(*planner), (QStringList{"Ann", "Bob"}));
  Open();
  Pick(1);
  // The shown view cannot be deleted.
  EXPECT_FALSE(Button("cmdDelete")->isEnabled());
  QTreeWidget* tree = Frame()->findChild<QTreeWidget*>("treSelection");
  ASSERT_EQ(tree->topLevelItemCount(), 5);
  Frame()->cmdSelectAllClick();
  // Its own title asks 405 too: Yes writes the changes.
  Save("Team A", {mrYes});
  EXPECT_EQ(env.Messages.back().Code, 405);
  EXPECT_EQ(planner->PersonalView(0), Sel({"N", "Team A", "Ann", "Bob", "Cy", "Dee", "Eve"}));
  EXPECT_EQ(planner->ResourceCountInView(), 5);
  EXPECT_EQ(refreshes, 1);

  // A 405 Yes that redirects the save onto the shown view updates it too.
  ShowInMainWindow(2);
  Pick(1);
  Save("Sales people", {mrYes});
  EXPECT_EQ(planner->ResourceCountInView(), 5);
}

TEST_F(SearchWindow, DeletingAndSettingTheDefault) {
  planner->AddPersonalView(Sel({"N", "Third", "Cy"}));
  ShowInMainWindow(3);
  Open();
  // The default is marked and stored for the planner file.
  Pick(2);
  Button("cmdDefault")->click();
  EXPECT_EQ(env.DefaultViews["/plans/office.kvf"], 2);
  EXPECT_EQ(Rows()[2], "Sales people (default)");

  // Deleting needs Yes; the main window refreshes whatever the answer.
  env.Answers.push_back(mrNo);
  Button("cmdDelete")->click();
  EXPECT_EQ(env.Messages.back().Code, 203);
  EXPECT_EQ(env.Messages.back().Routine, "SelectDelete");
  EXPECT_EQ(planner->PersonalViewCount(), 3);
  EXPECT_EQ(refreshes, 1);

  // Deleting the default view shows "Full planner" as the default, and the
  // view shown after it moves down with it.
  env.Answers.push_back(mrYes);
  Button("cmdDelete")->click();
  EXPECT_EQ(planner->PersonalViewCount(), 2);
  EXPECT_EQ(Rows(), (QStringList{"Full planner (default)", "Team A", "Third", "[ Create new ]"}));
  EXPECT_EQ(Combo()->currentIndex(), 3);
  EXPECT_EQ(refreshes, 2);
  EXPECT_TRUE(planner->CurrentViewIsPersonalView());
  EXPECT_EQ(planner->CurrentViewIndex(), 3);
  EXPECT_EQ(planner->PersonalViewTitle(planner->CurrentViewIndex() - 2), "Third");
  Pick(2);
  EXPECT_FALSE(Button("cmdDelete")->isEnabled());
}

TEST_F(SearchWindow, AHundredthViewIsRefused) {
  while (planner->PersonalViewCount() < 99) planner->AddPersonalView(Sel({"N", QString("V%1").arg(planner->PersonalViewCount()), "Ann"}));
  Open();
  Pick(0);
  Save("One too many");
  EXPECT_EQ(env.Messages.back().Code, TfrmSearch::conMsgPersonalViewsFull);
  EXPECT_EQ(planner->PersonalViewCount(), 99);
  // Changing a view in place is still allowed.
  Pick(1);
  Save("Team A", {mrYes});
  EXPECT_EQ(planner->PersonalView(0), Sel({"N", "Team A", "Ann", "Bob"}));
  EXPECT_EQ(planner->PersonalViewCount(), 99);
}

// A window closed before the planner is replaced is set up for the new
// planner when it opens again: nothing of the old one is left in it.
TEST_F(SearchWindow, AWindowNotInUseShowsTheNewPlannerWhenItOpensAgain) {
  Open();
  Pick(1);
  Button("cmdCancel")->click();
  ASSERT_FALSE(window->IsShowing());
  planner = MakePlanner(QStringLiteral("/plans/other.kvf"));
  planner->AddCategory("Site");
  window->Clear();
  EXPECT_EQ(Frame()->PlannerToUse, planner.get());
  Open();
  EXPECT_EQ(Rows(), (QStringList{"Full planner (default)", "[ Create new ]"}));
  EXPECT_EQ(Caption(), "Search selection [New]");
  EXPECT_EQ(Frame()->findChild<QTreeWidget*>("treSelection")->topLevelItemCount(), 3);
  Pick(0);
  Button("cmdOK")->click();
  EXPECT_EQ(searches.last(), Sel({"N", "X", "Ann", "Bob", "Cy", "Dee", "Eve"}));
}

TEST_F(SearchWindow, ClearTakesTheNewPlannerAndHelpOpensItsPage) {
  Open();
  Pick(1);
  // The planner is replaced (Open, New, Undo...) and the old one freed.
  planner = MakePlanner(QStringLiteral("/plans/other.kvf"));
  planner->AddCategory("Site");
  window->Clear();
  EXPECT_EQ(Rows(), (QStringList{"Full planner (default)", "[ Create new ]"}));
  EXPECT_EQ(Frame()->PlannerToUse, planner.get());
  EXPECT_EQ(Frame()->findChild<QTreeWidget*>("treSelection")->topLevelItemCount(), 3);
  EXPECT_TRUE(window->IsShowing());
  Pick(0);
  Button("cmdOK")->click();
  EXPECT_EQ(searches.last(), Sel({"N", "X", "Ann", "Bob", "Cy", "Dee", "Eve"}));

  SetHelpFolder(QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/help")));
  QList<QUrl> opened;
  THelpViewer viewer{[&](const QUrl& url) {
                       opened << url;
                       return true;
                     },
                     [&](const QString&) {},
                     {}};
  SetHelpViewer(&viewer);
  Button("cmdHelp")->click();
  SetHelpViewer(nullptr);
  SetHelpFolder(QString());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].toLocalFile().endsWith("context-97.html"));
}
