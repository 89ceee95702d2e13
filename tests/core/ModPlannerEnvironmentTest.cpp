#include <gtest/gtest.h>

#include <memory>

#include "../common/MessageRecorder.h"
#include "ModProgEnvironment.h"
#include "PlannerTestSupport.h"
#include "SettingsFixture.h"

namespace {

// The planner model connected to a program object and the settings of a run.
class PlannerInTheProgram : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    prog.SetPresenter(recorder);
    environment = std::make_unique<TProgPlannerEnvironment>(prog, *ini);
    SetPlannerEnvironment(environment.get());
  }
  void TearDown() override {
    SetPlannerEnvironment(nullptr);
    environment.reset();
    SettingsFixture::TearDown();
  }
  TProg prog;
  std::shared_ptr<TMessageRecorder> recorder = std::make_shared<TMessageRecorder>();
  std::unique_ptr<TProgPlannerEnvironment> environment;
};

}  // namespace

TEST_F(PlannerInTheProgram, MessagesColoursAndTheTemporaryFile) {
  prog.VerticalColour = ColorToTColor(QColor(255, 0, 0));
  prog.TempFile = "/tmp/kv4test.tmp";
  EXPECT_EQ(PlannerEnvironment().VerticalColour(), QColor(255, 0, 0));

  TPlanner p;
  p.SetFilePath("/tmp/kv4test.tmp");
  p.SetTitleBar(conTBFILE);
  EXPECT_EQ(p.TitleToDisplay(), "[Unsaved]");

  EXPECT_EQ(p.ColumnField(9), -1);  // an internal error: logged, not shown
  EXPECT_TRUE(prog.ErrorLog.startsWith("Internal error in ColumnField"));
  EXPECT_TRUE(recorder->Shown.empty());

  // A refused category name is shown with its own message.
  class TPrompt : public TProgPlannerEnvironment {
   public:
    using TProgPlannerEnvironment::TProgPlannerEnvironment;
    bool InputQuery(const QString&, const QString&, QString& value) override {
      value = "and";
      return true;
    }
  } prompt(prog, *ini);
  SetPlannerEnvironment(&prompt);
  p.CategoryListUpdate(0, "", true);
  SetPlannerEnvironment(environment.get());
  ASSERT_EQ(recorder->Shown.size(), 1u);
  EXPECT_EQ(recorder->Shown[0].Caption, "Corvalen (Category name)");
  EXPECT_TRUE(recorder->Shown[0].Text.contains("[and]"));
  EXPECT_EQ(p.CategoryCount(), 0);
}

TEST_F(PlannerInTheProgram, PersonalViewsLiveInTheSettings) {
  TPlanner p;
  BuildFixturePlanner(p);
  p.SetFilePath("/plans/Office.kvf");
  const QString a = Sel({"N", "A", "Ann"}), b = Sel({"N", "B", "Bob"}), c = Sel({"N", "C", "Cy"});
  p.AddPersonalView(a);
  p.AddPersonalView(b);
  p.AddPersonalView(c);
  p.ChangePersonalViewDefault(3);
  p.DeletePersonalView(0);
  EXPECT_EQ(ini->GetView("/plans/Office.kvf", 1), b);
  EXPECT_EQ(ini->GetView("/plans/Office.kvf", 2), c);
  EXPECT_EQ(ini->GetView("/plans/Office.kvf", 3), CommentMarker);
  EXPECT_EQ(ini->GetDefaultView("/plans/Office.kvf"), 2);
}
