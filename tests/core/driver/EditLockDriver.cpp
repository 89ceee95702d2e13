// One copy of the planner program taking and giving back the edit lock of a
// planner file on command, for the test that races two of them.
//
//   edit_lock_driver PLANNER open|setup
//
// Commands on standard input, one per line, each answered by one line:
//   take T   waits until T (milliseconds since 1970), then takes the lock
//            (OpenForEditing, or SetUpUpdateable(false) for "setup");
//            answers "held" or "refused"
//   give     gives the lock back (CloseForEditing); answers "given"
//   quit     ends the program
#include <QCoreApplication>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

namespace {

// Messages are answered without a box: a refused take shows message 21.
class TQuietEnvironment : public TPlannerEnvironment {
 public:
  int Error(int, const QString&, const QString&, const QString&, const QString&) override { return mrOK; }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: edit_lock_driver PLANNER open|setup\n";
    return 2;
  }
  const bool open = std::string(argv[2]) == "open";
  TQuietEnvironment env;
  SetPlannerEnvironment(&env);
  TPlanner planner;
  planner.SetFilePath(QString::fromLocal8Bit(argv[1]));
  planner.SetUpdateable(false);

  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.rfind("take ", 0) == 0) {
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
    } else if (line == "give") {
      planner.CloseForEditing();
      std::cout << "given" << std::endl;
    } else if (line == "quit") {
      break;
    } else {
      std::cout << "unknown" << std::endl;
    }
  }
  SetPlannerEnvironment(nullptr);
  return 0;
}
