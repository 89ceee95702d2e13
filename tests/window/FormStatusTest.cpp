/*
 * Checks the status window that appears while a planner is opened or a network save is delayed:
 * its named controls and texts, the timer interval for each kind, when Cancel becomes enabled and
 * how the cancelled state is reported. Tests either build a TfrmStatus directly or go through
 * ShowStatusForm and StatusForm. They then call timStatusTimer by hand in place of real seconds.
 * StatusNotCancelled follows the shown form's Cancel flag and reads true again once
 * CloseStatusForm has run. One test instead lets the real timer fire while events are processed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "FormStatus.h"
#include "ModFileStatus.h"

namespace {

// Null when no status form is shown or the shown one is not a TfrmStatus, since a pointer
// dynamic_cast yields null on a mismatch.
TfrmStatus* Shown() { return dynamic_cast<TfrmStatus*>(StatusForm()); }

// Each test starts with the status window installed and ends with any shown form closed and the
// display factory reset to null, so neither carries over into the next test.
class StatusWindow : public ::testing::Test {
 protected:
  void SetUp() override { InstallStatusWindow(); }
  void TearDown() override {
    CloseStatusForm();
    SetStatusDisplayFactory(nullptr);
  }
};

}  // namespace

// A bare form, before any kind is set, already has a 30-second timer, a disabled Cancel button and
// Cancel false.
TEST_F(StatusWindow, ControlsKeepTheirNames) {
  TfrmStatus form;
  for (const char* name : {"lblPleaseWait", "prbStatus", "cmdCancel"})
    EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_NE(form.findChild<QTimer*>("timStatus"), nullptr);
  EXPECT_EQ(form.findChild<QLabel*>("lblPleaseWait")->text(), "Please wait...");
  EXPECT_FALSE(form.findChild<QPushButton*>("cmdCancel")->isEnabled());
  EXPECT_EQ(form.timStatus()->interval(), 30000);
  EXPECT_FALSE(form.Cancel);
}

TEST_F(StatusWindow, OpeningShowsThePathAndAllowsCancelAfterTwentyTicks) {
  // The spaces around the path are trimmed before it goes into the label.
  ShowStatusForm("  /plans/office.kvf ");
  TfrmStatus* form = Shown();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Corvalen (Opening planner)");
  EXPECT_EQ(form->timStatus()->interval(), 1000);
  // The ticks are driven by hand from here on: a slow machine must not add one.
  form->timStatus()->stop();
  form->SetStatusKind(conStatusOpening);
  auto* label = form->findChild<QLabel*>("lblPleaseWait");
  auto* bar = form->findChild<QProgressBar*>("prbStatus");
  auto* cancel = form->findChild<QPushButton*>("cmdCancel");
  EXPECT_EQ(label->text(), "Please wait, opening planner [/plans/office.kvf]...");
  EXPECT_EQ(bar->value(), 5);
  // Nineteen ticks take the bar from 5 to 100 without enabling Cancel; the twentieth wraps the bar
  // back to 5, enables Cancel and appends the warning not to cancel.
  for (int tick = 1; tick <= 19; ++tick) form->timStatusTimer();
  EXPECT_FALSE(cancel->isEnabled());
  EXPECT_EQ(bar->value(), 100);
  EXPECT_TRUE(StatusNotCancelled());
  form->timStatusTimer();  // the 20th second
  EXPECT_TRUE(cancel->isEnabled());
  EXPECT_EQ(bar->value(), 5);
  EXPECT_EQ(label->text(),
            "Please wait, opening planner [/plans/office.kvf]...\n\nPlease be patient - access to remote files "
            "can be slow, so do NOT cancel this operation unless you are certain that it cannot be completed.");

  // A click sets Cancel, which StatusNotCancelled reports as false until the form is closed; after
  // closing, no form is shown and it reads true again.
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_TRUE(form->Cancel);
  EXPECT_FALSE(StatusNotCancelled());
  CloseStatusForm();
  EXPECT_EQ(StatusForm(), nullptr);
  EXPECT_TRUE(StatusNotCancelled());
}

TEST_F(StatusWindow, NoPathAndEscapeDoesNotClose) {
  ShowStatusForm(QString());
  TfrmStatus* form = Shown();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->findChild<QLabel*>("lblPleaseWait")->text(), "Please wait, opening planner...");
  // Escape neither hides the form nor counts as a cancel.
  QTest::keyClick(form, Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(StatusNotCancelled());
}

TEST_F(StatusWindow, SavingKindHidesTheBarAndWaitsThirtySeconds) {
  TfrmStatus form;
  // The saving kind hides the bar and waits 30 seconds, so its very first tick already enables
  // Cancel.
  form.SetStatusKind(conStatusSaving);
  form.show();
  EXPECT_EQ(form.windowTitle(), "Corvalen (Saving to network)");
  EXPECT_FALSE(form.findChild<QProgressBar*>("prbStatus")->isVisible());
  EXPECT_EQ(form.timStatus()->interval(), 30000);
  const QString text = form.findChild<QLabel*>("lblPleaseWait")->text();
  EXPECT_TRUE(text.startsWith("Your planner file is being saved to the network, but there has been a delay."));
  EXPECT_TRUE(text.endsWith("\n\nWARNING: DO NOT CANCEL this operation unless you are certain that it cannot "
                            "be completed. You should then save the planner locally to avoid any loss of data."));
  auto* cancel = form.findChild<QPushButton*>("cmdCancel");
  EXPECT_FALSE(cancel->isEnabled());
  form.timStatusTimer();  // the first tick, after 30 seconds
  EXPECT_TRUE(cancel->isEnabled());
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_TRUE(form.Cancelled());
}

TEST_F(StatusWindow, TimerTicksWhenTheReaderLetsEventsRun) {
  ShowStatusForm("x.kvf");
  TfrmStatus* form = Shown();
  ASSERT_NE(form, nullptr);
  // A 1 ms interval lets the real timer fire quickly; the loop processes events in 5 ms steps for
  // up to 30 seconds until the bar moves, and checks that the operation is never seen as cancelled
  // meanwhile.
  form->timStatus()->setInterval(1);
  auto* bar = form->findChild<QProgressBar*>("prbStatus");
  const int before = bar->value();
  QElapsedTimer wait;
  wait.start();
  while (bar->value() == before && wait.elapsed() < 30000) {
    QTest::qWait(5);
    EXPECT_TRUE(StatusNotCancelled());
  }
  EXPECT_GT(bar->value(), before);
}
