// One copy of the planner program for the tests that start two or three of
// them: the real start-up routine and main window, with message answers
// from its arguments. It prints one line for each thing that happens:
//   asked N    message N was shown
//   started    the main window is up (normal, minimised or in the
//              notification area, as the parameters ask)
//   ended      the start-up ended the run without a window
//   shown      the window came forward (visible, not minimised) after it
//              was hidden or minimised
// It ends when its standard input closes.
//
//   startup_driver yes|no PROGRAM_FOLDER [--debugger] [--about] [--instance PATH] [PARAMETER...]
// The answer is given to every question; the program folder holds the sample
// planner the welcome window opens; --instance names the single-instance
// channel in place of the user's own; --about opens the About box once the
// window is up (for looking at it).
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QFile>
#include <iostream>

#include "Debugger.h"
#include "FormCorvalen.h"
#include "FormSplash.h"
#include "ModFiles.h"
#include "ModMain.h"
#include "ModMessages.h"
#include "ModNetworkUserEnvironment.h"
#include "ModProg.h"
#include "ModSysTray.h"

namespace {

class TAnsweringPresenter : public TMessagePresenter {
 public:
  explicit TAnsweringPresenter(bool yes) : yes_(yes) {}
  int Show(const TMessageBox& box) override {
    std::cout << "asked " << box.Code << std::endl;
    if (box.Buttons == TMsgDlgButtons::YesNo || box.Buttons == TMsgDlgButtons::YesNoCancel) return yes_ ? mrYes : mrNo;
    return mrOK;
  }

 private:
  bool yes_;
};

class TDriverServices : public TStartupServices {
 public:
  explicit TDriverServices(bool yes) : yes_(yes) {}
  void Install(TProg& prog, TKVIniFile& settings) override {
    prog.SetPresenter(std::make_shared<TAnsweringPresenter>(yes_));
    environment_ = std::make_unique<TNetworkPlannerEnvironment>(prog, settings);
    SetPlannerEnvironment(environment_.get());
  }
  void Uninstall() override {
    SetPlannerEnvironment(nullptr);
    environment_.reset();
  }
  int RunWelcome(bool) override { return conWelcomeSample; }
  bool FileDetailsAvailable() const override { return false; }
  std::unique_ptr<TFileDetailsDialog> CreateFileDetails() override { return nullptr; }
  void ShowAbortBox(const QString&) override {}

 private:
  bool yes_;
  std::unique_ptr<TPlannerEnvironment> environment_;
};

// A desktop with a notification area (the offscreen platform has none).
class TDriverTray : public TSysTrayBackend {
 public:
  bool Available() const override { return true; }
  void Add(const TSysTrayRecord&) override {}
  void Modify(const TSysTrayRecord&) override {}
  void Delete(const TSysTrayRecord&) override {}
};

class TDebuggerPresent : public Debugger::Service {
 public:
  bool IsPresent() const override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments().mid(1);
  if (args.size() < 2) {
    std::cerr << "usage: startup_driver yes|no PROGRAM_FOLDER [--debugger] [--about] [--instance PATH] "
                 "[PARAMETER...]\n";
    return 2;
  }
  const bool yes = args.takeFirst() == QLatin1String("yes");
  SetProgramFolder(args.takeFirst());
  TDebuggerPresent debugger;
  if (!args.isEmpty() && args.first() == QLatin1String("--debugger")) {
    args.removeFirst();
    Debugger::Install(&debugger);
  }
  bool about = false;
  if (!args.isEmpty() && args.first() == QLatin1String("--about")) {
    args.removeFirst();
    about = true;
  }
  if (args.size() >= 2 && args.first() == QLatin1String("--instance")) {
    args.removeFirst();
    TProg::InstanceName = args.takeFirst();
  }
  TDriverTray tray;
  SetSysTrayBackend(&tray);
  QApplication::setQuitOnLastWindowClosed(false);

  TDriverServices services(yes);
  if (!StartProgram(args, services)) {
    std::cout << "ended" << std::endl;
    return 0;
  }
  int result = 0;
  {
    TfrmCorvalen window;
    window.resize(800, 600);
    if (!window.Initialise()) {
      std::cout << "ended" << std::endl;
      return 0;
    }
    window.ShowAtStart();
    QApplication::processEvents();
    std::cout << "started" << std::endl;
    bool wasUp = window.isVisible() && !window.isMinimized();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
      const bool up = window.isVisible() && !window.isMinimized();
      if (up && !wasUp) std::cout << "shown" << std::endl;
      wasUp = up;
    });
    watch.start(20);
    if (about) QTimer::singleShot(0, &window, [&window] { ShowAboutBox(&window); });
    QFile in;
    in.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input, &in] {
      char buffer[256];
      if (in.read(buffer, sizeof buffer) <= 0) {
        input.setEnabled(false);
        QApplication::quit();
      }
    });
    result = QApplication::exec();
  }
  SetSysTrayBackend(nullptr);
  Debugger::Install(nullptr);
  return result;
}
