/*
 * Adds a planner big enough to scroll, and keyboard helpers, to the file-commands fixture for the
 * navigation tests. SetUp sends every beep to a counter, and TearDown removes that hook before the
 * base fixture's teardown. MakeBig only builds a planner; ShowBig passes it to Show, switches to
 * scripted dialogs and focuses the grid. Left, Top, Sel and Key then read or drive the window that
 * Show put up. The today member is set with the fixture and lasts until the fixture is destroyed.
 */
#pragma once
// The main window over a planner large enough to scroll both ways: weeks of
// a chosen length from Monday 1 January 2024, a chosen number of daily time
// periods and resources, today pinned inside the planner.
#include <QAction>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "../common/QStringPrinter.h"
#include "Clock.h"
#include "FileCommandsFixture.h"
#include "ModPlanner.h"
#include "WindowHelpers.h"

class NavigationFixture : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    // Each beep raises the counter, so a test can check that a key at a limit was refused, as the
    // zoom and view-key tests do.
    SetBeepHook([this] { ++beeps; });
  }
  void TearDown() override {
    // Cleared before the base teardown, so no later beep reaches a lambda that holds this fixture.
    SetBeepHook(nullptr);
    FileCommandsFixture::TearDown();
  }

  // With the defaults the grid has 30 * 7 = 210 day columns and 60 * 2 = 120 rows, two for each
  // resource.
  static std::unique_ptr<TPlanner> MakeBig(int weeks = 30, int resources = 60, int shifts = 2, int days = 7) {
    auto p = std::make_unique<TPlanner>();
    p->SetActiveStartDate(D(2024, 1, 1));
    // The end is inclusive: adding 7 * 30 - 1 days gives exactly 30 whole weeks.
    p->SetActiveEndDate(D(2024, 1, 1) + 7 * weeks - 1);
    p->SetStartDay(1);
    p->SetDaysInWeek(days);
    TWorkingDays w;
    w.Bits = 0x3E;
    p->SetWorkingDays(w);
    // Dates are laid out only once the start, end, week shape and working days are set.
    p->SetUpPlannerDates();
    QStringList periods;
    for (int s = 0; s < shifts; ++s) periods << QString("P%1").arg(s + 1);
    // One daily period per shift, named P1, P2 and so on. The count is the number of grid rows
    // each resource takes.
    p->CreateDailyTimePeriods(periods);
    for (int i = 0; i < resources; ++i) {
      TResource r;
      // Names are zero-padded to three digits, from R000 up to R059 for the default count.
      r.SetName(QString("R%1").arg(i, 3, 10, QChar('0')));
      // Inserted at the current count, so row order follows i.
      p->AddResource(r, p->ResourceCount());
    }
    p->Toolbar().SetUpDefaultIcons();
    TColumnSlot name;
    name.Visible = true;
    name.FieldIndex = 0;
    name.Width = 120;
    p->SetColumnSlot(0, name);
    p->CreateViewFullPlanner();
    return p;
  }

  // Shows the planner and gives the window the keyboard.
  TfrmCorvalen& ShowBig(std::unique_ptr<TPlanner> planner) {
    TfrmCorvalen& w = Show(std::move(planner));
    w.SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
    w.activateWindow();
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Grid()->setFocus();
    QCoreApplication::processEvents();
    return w;
  }

  int Left() const { return window->GridLeftCol(); }
  int Top() const { return window->GridTopRow(); }
  QRect Sel() const { return window->GridSelection(); }
  // Events are processed after each key, so the scrolling and selection changes it queues are
  // applied before Left, Top or Sel are read.
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window->Grid(), static_cast<Qt::Key>(key), mods);
    QCoreApplication::processEvents();
  }

  Clock::Fixed today{QDateTime(QDate(2024, 3, 6), QTime(12, 0))};
  int beeps = 0;
};
