/*
 * Scripts every step of the program's start-up for a test: the welcome window answers from a
 * queue, the planner settings wizard is a factory that gives a prebuilt planner, the file chooser
 * returns queued paths and message boxes go to a recorder. StartupFixture::SetUp points the
 * settings store, the single-instance name, the program folder and XDG_CONFIG_HOME into a
 * temporary folder, then installs the chooser and debugger. TearDown frees the program objects
 * first and only then removes those hooks and restores the folders. Tests call Welcome and
 * WizardGives before starting the program so that the scripted answers are ready when start-up
 * asks for them.
 */
#pragma once
// The start-up routine with every step scripted: the welcome window's
// answers, the planner settings wizard, the file dialogs and the message
// answers; the settings, the single-instance channel, the program folder and
// the start-at-login entries in folders of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <deque>
#include <functional>

#include "../common/MessageRecorder.h"
#include "../core/PlannerTestSupport.h"
#include "Debugger.h"
#include "DialogFactory.h"
#include "ModFileDialogs.h"
#include "ModFiles.h"
#include "ModMain.h"
#include "ModNetworkUserEnvironment.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModToolbar.h"

class TStartupWizard : public TFileDetailsDialog {
 public:
  void SetMode(int mode) override {
    // The mode is stored only when ModeOut is set; WizardGives points it at the fixture's
    // wizardMode.
    if (ModeOut) *ModeOut = mode;
  }
  int Run() override { return Result; }
  // The planner is moved out, so a second call returns null.
  std::unique_ptr<TPlanner> TakeNewPlanner() override { return std::move(Planner); }
  int* ModeOut = nullptr;
  int Result = conDialogOK;
  std::unique_ptr<TPlanner> Planner;
};

class TScriptedStartup : public TStartupServices {
 public:
  void Install(TProg& prog, TKVIniFile& settings) override {
    // Message boxes go to the recorder, so Codes() can read them afterwards.
    prog.SetPresenter(Recorder);
    environment_ = std::make_unique<TNetworkPlannerEnvironment>(prog, settings);
    SetPlannerEnvironment(environment_.get());
  }
  void Uninstall() override {
    // The global pointer is cleared before the environment is destroyed, so it never points at a
    // freed object.
    SetPlannerEnvironment(nullptr);
    environment_.reset();
  }
  int RunWelcome(bool newPlanner) override {
    // Each showing is noted, even one with no scripted answer left, which returns 0.
    NewOffered.push_back(newPlanner);
    if (Welcomes.empty()) return 0;
    // The answer is copied before pop_front destroys the queued function.
    const std::function<int()> answer = Welcomes.front();
    Welcomes.pop_front();
    return answer();
  }
  bool FileDetailsAvailable() const override { return WizardAvailable; }
  std::unique_ptr<TFileDetailsDialog> CreateFileDetails() override {
    // Every request is counted, even when no Wizard factory is set and null is returned.
    ++WizardsMade;
    return Wizard ? Wizard() : nullptr;
  }
  void ShowAbortBox(const QString& text) override { AbortBoxes << text; }

  std::shared_ptr<TMessageRecorder> Recorder = std::make_shared<TMessageRecorder>();
  std::deque<std::function<int()>> Welcomes;  // one per showing; closed when none is left
  std::vector<bool> NewOffered;
  bool WizardAvailable = true;
  std::function<std::unique_ptr<TFileDetailsDialog>()> Wizard;
  int WizardsMade = 0;
  QStringList AbortBoxes;

 private:
  std::unique_ptr<TPlannerEnvironment> environment_;
};

class TStartupChooser : public TFileChooser {
 public:
  QString Choose(const TFileDialogRequest&) override {
    ++Asked;
    // Once the queued answers run out, the chooser behaves as if the user cancelled.
    if (Answers.empty()) return QString();
    const QString a = Answers.front();
    Answers.pop_front();
    return a;
  }
  std::deque<QString> Answers;
  int Asked = 0;
};

class TStartupDebugger : public Debugger::Service {
 public:
  bool IsPresent() const override { return Present; }
  bool Present = false;
};

class StartupFixture : public ::testing::Test {
 protected:
  // The small version 4.0 planner of the core tests' fixtures.
  static QString SmallPlanner() { return QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../data/v4-small.kvf")); }
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(dir.isValid());
    // Both the native and the INI user-scope stores are redirected, so no setting touches the real
    // user's store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("store"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("store"));
    TProg::InstanceName = dir.filePath("instance");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("prog")));
    SetProgramFolder(dir.filePath("prog"));
    // The old value is saved here and written back in TearDown.
    oldConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    SetFileChooser(&chooser);
    Debugger::Install(&debugger);
  }
  void TearDown() override {
    // Program objects are freed while the chooser and debugger are still installed, because
    // freeing may still use them.
    FreeProgramObjects();
    Debugger::Install(nullptr);
    SetFileChooser(nullptr);
    qputenv("XDG_CONFIG_HOME", oldConfigHome_);
    SetProgramFolder(QString());
    TProg::InstanceName.clear();
  }

  // A planner file of the test's own (the small version 4.0 fixture).
  QString Planner(const QString& name) {
    const QString path = dir.filePath(name);
    // The old copy is removed first because QFile::copy will not overwrite an existing file; the
    // permissions then make the copy writable whatever the source allows.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(SmallPlanner(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  QString TextFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The QFile destructor closes and flushes the file before the path is returned.
    f.write(bytes);
    return path;
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const TMessageBox& box : services.Recorder->Shown) codes.push_back(box.Code);
    return codes;
  }
  // The welcome window answers with result, after running what.
  void Welcome(int result, std::function<void()> what = {}) {
    // The result and the function are captured by value, so the answer outlives this call.
    services.Welcomes.push_back([result, what] {
      if (what) what();
      return result;
    });
  }
  // A wizard that builds the fixture planner and ends with result.
  void WizardGives(int result) {
    services.Wizard = [this, result] {
      auto wizard = std::make_unique<TStartupWizard>();
      wizard->Result = result;
      // Each call of the factory builds a fresh planner, so every wizard made owns its own.
      wizard->Planner = std::make_unique<TPlanner>();
      BuildFixturePlanner(*wizard->Planner);
      wizard->Planner->Toolbar().SetUpDefaultIcons();
      wizard->ModeOut = &wizardMode;
      return std::unique_ptr<TFileDetailsDialog>(std::move(wizard));
    };
  }
  // No window of any kind is shown.
  static int VisibleTopLevels() {
    // The return value is a count of visible top-level widgets, and zero means none is on screen.
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) ++n;
    return n;
  }

  QTemporaryDir dir;
  TScriptedStartup services;
  TStartupChooser chooser;
  TStartupDebugger debugger;
  TRecordingEnvironment env;
  // A value of -1 means the wizard's SetMode was never called.
  int wizardMode = -1;

 private:
  QByteArray oldConfigHome_;
};
