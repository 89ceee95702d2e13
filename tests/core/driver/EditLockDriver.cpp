// One copy of the planner program taking and giving back the edit lock of a
// planner file on command, for the tests that run two of them.
//
//   edit_lock_driver PLANNER open|setup [--boot ID] [--pidspace NS] [--refresh-ms MS]
//
// --boot and --pidspace give the copy another boot or process-number space
// than the machine's (as a copy of an earlier boot, or in a container, would
// have); --refresh-ms how often it keeps the lock files it holds.
//
// Commands on standard input, one per line, each answered by one line:
//   take T   waits until T (milliseconds since 1970), then takes the lock
//            (OpenForEditing, or SetUpUpdateable(false) for "setup");
//            answers "held" or "refused"
//   give     gives the lock back (CloseForEditing); answers "given"
//   read     reads the planner file; answers "read" or "unreadable"
//   note T   puts note T on the first cell, as an edit does; answers "noted"
//   save     saves the planner over its file, as Save and AutoSave do;
//            answers "saved" or "refused", then "held" or "read-only"
//   state    answers "held" or "read-only"
//   quit     ends the program
// The answers of save and state end with " asked N" for each message shown
// since the last answer. The copy runs its event loop between commands, as
// the program does, and a lock file its keeper finds taken by another copy
// makes the planner read-only there and then, as the main window does.
#include <QCoreApplication>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <utility>

#include "BootFacts.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerLockFile.h"

namespace {

// Messages are answered without a box (a refused take shows message 21),
// and their codes kept for the next answer.
class TQuietEnvironment : public TPlannerEnvironment {
 public:
  int Error(int code, const QString&, const QString&, const QString&, const QString&) override {
    if (code > 0) asked_ += " asked " + std::to_string(code);
    return mrOK;
  }
  std::string TakeAsked() { return std::exchange(asked_, std::string()); }

 private:
  std::string asked_;
};

std::string HeldOrNot(const TPlanner& planner) { return planner.Updateable() ? "held" : "read-only"; }

void Take(TPlanner& planner, bool open, const std::string& line) {
  // Sleeps to just before the moment and waits out the rest awake, so
  // that two copies told the same moment start within microseconds.
  using Clock = std::chrono::system_clock;
  const Clock::time_point at{std::chrono::milliseconds(std::stoll(line.substr(5)))};
  std::this_thread::sleep_until(at - std::chrono::milliseconds(2));
  while (Clock::now() < at) {
  }
  if (open)
    planner.OpenForEditing();
  else
    planner.SetUpUpdateable(false);
  std::cout << (planner.Updateable() ? "held" : "refused") << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3 || args.size() % 2 == 0) {
    std::cerr << "usage: edit_lock_driver PLANNER open|setup [--boot ID] [--pidspace NS] [--refresh-ms MS]\n";
    return 2;
  }
  const bool open = args[2] == QLatin1String("open");
  BootFacts::Facts facts = BootFacts::Current();
  for (qsizetype i = 3; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--boot"))
      facts.BootId = args[i + 1].toLatin1();
    else if (args[i] == QLatin1String("--pidspace"))
      facts.PidNamespace = args[i + 1].toLatin1();
    else if (args[i] == QLatin1String("--refresh-ms"))
      SetEditLockRefreshMsForTest(args[i + 1].toInt());
  }
  BootFacts::Install(&facts);
  TQuietEnvironment env;
  SetPlannerEnvironment(&env);
  TPlanner planner;
  planner.SetFilePath(args[1]);
  planner.SetUpdateable(false);
  SetEditLockLostHandler([&planner](const QString&) {
    if (planner.Updateable()) planner.EditLockLost();
  });

  // Commands are read on a thread of their own and carried out on the
  // application's thread, whose event loop runs between them.
  std::thread reader([&] {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line == "quit") break;
      QMetaObject::invokeMethod(&app, [&planner, &env, open, line] {
        if (line.rfind("take ", 0) == 0) {
          Take(planner, open, line);
        } else if (line == "give") {
          planner.CloseForEditing();
          std::cout << "given" << std::endl;
        } else if (line == "read") {
          planner.ReadPlanner();
          std::cout << (planner.ErrorFileRead() == 0 ? "read" : "unreadable") << std::endl;
        } else if (line.rfind("note ", 0) == 0 && planner.Cell(0, 0)) {
          planner.Cell(0, 0)->Note = QString::fromStdString(line.substr(5));
          planner.SetHasChanged(true);
          std::cout << "noted" << std::endl;
        } else if (line == "save") {
          planner.SavePlanner(QString(), true);
          std::cout << (planner.ErrorFileSave() == 0 ? "saved " : "refused ") << HeldOrNot(planner) << env.TakeAsked()
                    << std::endl;
        } else if (line == "state") {
          std::cout << HeldOrNot(planner) << env.TakeAsked() << std::endl;
        } else {
          std::cout << "unknown" << std::endl;
        }
      }, Qt::BlockingQueuedConnection);
    }
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
  });
  app.exec();
  reader.join();
  SetEditLockLostHandler({});
  SetPlannerEnvironment(nullptr);
  BootFacts::Install(nullptr);
  return 0;
}
