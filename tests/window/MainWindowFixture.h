#pragma once
// A main window over a small planner built in code: four weeks from Monday
// 1 January 2024, periods AM and PM, five resources with departments, the
// default icon set; a program object with known colours and a recorder for
// its messages; the settings in a folder of the test's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "../common/MessageRecorder.h"
#include "../core/PlannerTestSupport.h"
#include "FormCorvalen.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModToolbar.h"

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("store"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("store"));
    settings = std::make_unique<TKVIniFile>();
    KVIni = settings.get();
    prog = std::make_unique<TProg>();
    Prog = prog.get();
    recorder = std::make_shared<TMessageRecorder>();
    prog->SetPresenter(recorder);
    prog->Scale = 100;
    prog->NamesBackColour = ColorToTColor(QColor(255, 255, 255));
    prog->NamesForeColour = ColorToTColor(QColor(0, 0, 0));
    prog->NamesHighlightColour = ColorToTColor(QColor(0, 0, 255));
    prog->SelectionColour = ColorToTColor(QColor(255, 255, 0));
    env.Vertical = QColor(200, 220, 240);  // non-working days
    env.Horizontal = Qt::white;
  }
  void TearDown() override {
    window.reset();
    Prog = nullptr;
    KVIni = nullptr;
    prog.reset();
    settings.reset();
  }

  // A planner from Monday 1 January 2024 to last, weekdays working, with
  // the given periods and resources (no icons, no names column).
  static std::unique_ptr<TPlanner> MakePlainPlanner(TDateTime last, const QStringList& periods,
                                                    const QStringList& names) {
    auto p = std::make_unique<TPlanner>();
    SetWeekDates(*p, D(2024, 1, 1), last);
    p->CreateDailyTimePeriods(periods);
    for (const QString& name : names) {
      TResource r;
      r.SetName(name);
      p->AddResource(r, p->ResourceCount());
    }
    return p;
  }

  // The fixture planner with its names column (Name, Department) and icons.
  static std::unique_ptr<TPlanner> MakePlanner(const QStringList& periods = {"AM", "PM"}) {
    auto p = std::make_unique<TPlanner>();
    BuildFixturePlanner(*p);
    // Rebuilt with its resources for another number of periods.
    if (periods != QStringList{"AM", "PM"}) p = MakePlainPlanner(D(2024, 1, 28), periods, {"Ann", "Bob", "Cy"});
    p->Toolbar().SetUpDefaultIcons();
    TColumnSlot name;
    name.Visible = true;
    name.FieldIndex = 0;
    name.Width = 120;
    p->SetColumnSlot(0, name);
    if (p->CategoryCount() > 0) {
      TColumnSlot dept;
      dept.Visible = true;
      dept.CategoryIndex = 0;
      dept.Width = 80;
      p->SetColumnSlot(1, dept);
    }
    return p;
  }

  // A window showing planner, laid out at 1200 x 700.
  TfrmCorvalen& Show(std::unique_ptr<TPlanner> planner) {
    window = std::make_unique<TfrmCorvalen>();
    ScaleFormForTest();
    window->resize(1200, 700);
    window->SetPlanner(std::move(planner));
    window->show();
    window->DisplayPlanner(false);
    QCoreApplication::processEvents();
    return *window;
  }

  void ScaleFormForTest() {
    GridCellWidth = 19;
    GridCellHeight = 11;
  }

  QTemporaryDir dir;
  TRecordingEnvironment env;
  std::unique_ptr<TKVIniFile> settings;
  std::unique_ptr<TProg> prog;
  std::shared_ptr<TMessageRecorder> recorder;
  std::unique_ptr<TfrmCorvalen> window;
};
