// The main window's side of the empty-planner question: what each answer
// does to the planner being displayed.
#include "FileCommandsFixture.h"

namespace {

// Test-side script and log for the window's dialogs. The test and every dialog made from it share
// it by reference, so the test sets Answer and File before DisplayPlanner and reads Runs
// afterwards. Answer starts as the leave answer.
struct TEmptyScript {
  int Answer = conEmptyLeave;
  QString File;
  QStringList Runs;
};

// Dialog factory that replaces two dialogs with scripted ones: the empty-planner question and the
// resource details. Every other dialog comes from TScriptedDialogs and its script.
class TEmptyDialogs : public TScriptedDialogs {
 public:
  TEmptyDialogs(TDialogScript& script, TEmptyScript& empty) : TScriptedDialogs(script), e_(empty) {}
  std::unique_ptr<TEmptyPlannerDialog> CreateEmptyPlanner(QWidget*) override {
    struct D : TEmptyPlannerDialog {
      TEmptyScript& e;
      explicit D(TEmptyScript& script) : e(script) {}
      // Logs "Empty" before answering, so Runs shows the order in which the window asked.
      int Run() override {
        e.Runs << "Empty";
        return e.Answer;
      }
      // The planner a copy answer takes its resources from; an empty string stands for no file.
      QString FileToCopy() const override { return e.File; }
    };
    return std::make_unique<D>(e_);
  }
  std::unique_ptr<TResourceDetailsDialog> CreateResourceDetails(QWidget*) override {
    struct D : TResourceDetailsDialog {
      TEmptyScript& e;
      // Both start at -1, so the log shows which of them the window set before the run. For
      // example, "Resource 0 -1" means mode 0 was set but no row.
      int mode = -1, row = -1;
      explicit D(TEmptyScript& script) : e(script) {}
      void SetSelectedResourceInView(int r) override { row = r; }
      void SetMode(int m) override { mode = m; }
      // Logs the mode and row set so far, then always answers OK, whatever the window asked.
      int Run() override {
        e.Runs << QString("Resource %1 %2").arg(mode).arg(row);
        return conDialogOK;
      }
    };
    return std::make_unique<D>(e_);
  }

 private:
  // A reference, not a copy: the fixture's member `empty` must outlive this factory, which the
  // window keeps.
  TEmptyScript& e_;
};

class EmptyPlannerCommand : public FileCommandsFixture {
 protected:
  // The window over a.kvf without any resources, then displayed afresh.
  void Display(int answer, const QString& file) {
    Open();
    TPlanner& p = *window->Planner();
    while (p.ResourceCount() > 0) p.DeleteResource(0, false);
    // Unchanged before the question, so any later HasChanged comes only from the answer.
    p.SetHasChanged(false);
    empty.Answer = answer;
    empty.File = file;
    // The factory must be in place before DisplayPlanner, which is what shows the question.
    window->SetDialogFactory(std::make_unique<TEmptyDialogs>(script, empty));
    window->DisplayPlanner(true);
  }
  TEmptyScript empty;
};

TEST_F(EmptyPlannerCommand, AddOpensTheResourceDialogInAddMode) {
  Display(conEmptyAdd, QString());
  // Add asks once, then opens the resource dialog in mode 0 with no row set, and shows no message.
  EXPECT_EQ(empty.Runs, (QStringList{"Empty", "Resource 0 -1"}));
  EXPECT_TRUE(Codes().empty());
}

TEST_F(EmptyPlannerCommand, LeaveAndCopyWithoutAFileChangeNothing) {
  // Of the four pairs, only two run: leave with a file (the file is ignored) and copy with no
  // file. Neither may touch the planner.
  for (const QString& file : {QString("ignored.kvf"), QString()}) {
    for (int answer : {conEmptyLeave, conEmptyCopy}) {
      if (answer == conEmptyLeave && file.isEmpty()) continue;
      if (answer == conEmptyCopy && !file.isEmpty()) continue;
      empty.Runs.clear();
      recorder->Shown.clear();
      Display(answer, file);
      EXPECT_EQ(empty.Runs, QStringList{"Empty"});
      EXPECT_TRUE(Codes().empty());
      EXPECT_EQ(window->Planner()->ResourceCount(), 0);
      EXPECT_FALSE(window->Planner()->HasChanged());
    }
  }
}

TEST_F(EmptyPlannerCommand, CopyAsksAboutCategoriesAndKeepsTheCopiedResources) {
  // Both answers to the categories question, which shows as message 415.
  for (int answer : {mrYes, mrNo}) {
    SCOPED_TRACE(answer);
    WritePlanner(Path("source.kvf"));
    recorder->Shown.clear();
    recorder->Answers = {answer};
    Display(conEmptyCopy, Path("source.kvf"));
    // The categories question is the only message shown, whatever the answer.
    EXPECT_EQ(Codes(), std::vector<int>{415});
    EXPECT_EQ(Routine(415), "DisplayPlanner");
    TPlanner& p = *window->Planner();
    // All five resources of source.kvf are copied, in their order, and copying marks the planner
    // changed.
    ASSERT_EQ(p.ResourceCount(), 5);
    EXPECT_EQ(p.Resource(1)->Name(), "Bob");
    EXPECT_EQ(p.ResourceCountInView(), 5);
    EXPECT_TRUE(p.HasChanged());
    // Bob's department comes with the categories.
    if (answer == mrYes) {
      // Only a Yes brings the category values, so Bob's department reads back as text.
      EXPECT_EQ(p.GetCategoryValue(0, p.Resource(1)->GetCategoryValue(0)), "Admin");
    }
  }
}

}  // namespace
