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
//   quit     ends the program
// The copy runs its event loop between commands, as the program does.
#include <QCoreApplication>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "BootFacts.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerLockFile.h"

namespace {

// Messages are answered without a box: a refused take shows message 21.
class TQuietEnvironment : public TPlannerEnvironment {
 public:
  int Error(int, const QString&, const QString&, const QString&, const QString&) override { return mrOK; }
};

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

  // Commands are read on a thread of their own and carried out on the
  // application's thread, whose event loop runs between them.
  std::thread reader([&] {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line == "quit") break;
      QMetaObject::invokeMethod(&app, [&planner, open, line] {
        if (line.rfind("take ", 0) == 0) {
          Take(planner, open, line);
        } else if (line == "give") {
          planner.CloseForEditing();
          std::cout << "given" << std::endl;
        } else {
          std::cout << "unknown" << std::endl;
        }
      }, Qt::BlockingQueuedConnection);
    }
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
  });
  app.exec();
  reader.join();
  SetPlannerEnvironment(nullptr);
  BootFacts::Install(nullptr);
  return 0;
}
