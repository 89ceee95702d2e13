// The dialogs the program shows of itself (message boxes, the input box and
// the file dialog) belong to the active window, and the factory's dialogs to
// the window they are made for. Shown while no window is active or while
// their window is not on screen, as the start-up does with only its splash
// on screen, they stay on top: the splash stays on top itself and hid them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DialogFactory.h"
#include "FileDialogChooser.h"
#include "InputBox.h"
#include "MessageBoxPresenter.h"
#include "ModProg.h"

namespace {

struct TSeen {
  bool Shown = false;
  QWidget* Parent = nullptr;
  bool OnTop = false;
};

// Notes the next modal dialog once it shows, then closes it.
void CloseNextDialog(TSeen* seen) {
  QTimer::singleShot(0, [seen] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      CloseNextDialog(seen);  // not shown yet
      return;
    }
    seen->Shown = true;
    seen->Parent = dialog->parentWidget();
    seen->OnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    dialog->reject();
  });
}

// Each kind of dialog, shown the way the program shows it; the factory's
// dialog is made for owner.
struct TKind {
  const char* Name;
  std::function<void()> Show;
  bool FromFactory = false;
};

std::vector<TKind> Kinds(const QString& folder, QWidget* owner) {
  return {
      {"message box",
       [] {
         TProg prog;
         prog.SetPresenter(std::make_shared<TMessageBoxPresenter>());
         prog.Error(409, "SetUpUpdateable", "/plans/week.kvf");
       }},
      {"input box",
       [] {
         QString value;
         InputBoxQuery("Add a new value", "Name", value);
       }},
      {"file dialog",
       [folder] {
         TFileDialogRequest request;
         request.Title = "Open Corvalen file";
         request.Folder = folder;
         request.Filters = {"Planner files (*.kvf)"};
         TFileDialogChooser().Choose(request);
       }},
      {"empty planner dialog", [owner] { TProgramDialogFactory().CreateEmptyPlanner(owner)->Run(); }, true},
  };
}

// On the desktop the splash takes no focus, so no window of the program is
// active while the start-up reads its planner.
TEST(DialogOwner, ADialogShownWhileNoWindowIsActiveStaysOnTop) {
  QTemporaryDir dir;
  QWidget notShown;  // the main window while the start-up reads its planner
  for (const TKind& kind : Kinds(dir.path(), &notShown)) {
    SCOPED_TRACE(kind.Name);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    TSeen seen;
    CloseNextDialog(&seen);
    kind.Show();
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Parent, kind.FromFactory ? &notShown : nullptr);
    EXPECT_TRUE(seen.OnTop);
  }
}

TEST(DialogOwner, ADialogShownOverTheActiveWindowBelongsToIt) {
  QTemporaryDir dir;
  QWidget window;
  window.show();
  for (const TKind& kind : Kinds(dir.path(), &window)) {
    SCOPED_TRACE(kind.Name);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TSeen seen;
    CloseNextDialog(&seen);
    kind.Show();
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Parent, &window);
    EXPECT_FALSE(seen.OnTop);
  }
}

}  // namespace
