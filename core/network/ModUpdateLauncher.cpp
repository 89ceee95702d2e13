#include <QProcess>

#include "ModUpdate.h"

namespace {

// Starts the program itself, never through a shell, with the arguments as
// they are.
class TProcessLauncher final : public TSetupLauncher {
 public:
  bool Start(const QString& program, const QStringList& arguments) override {
    return QProcess::startDetached(program, arguments);
  }
};

TSetupLauncher*& Installed() {
  static TSetupLauncher* installed = nullptr;
  return installed;
}

}  // namespace

TSetupLauncher& SetupLauncher() {
  static TProcessLauncher own;
  return Installed() ? *Installed() : own;
}

void SetSetupLauncher(TSetupLauncher* launcher) { Installed() = launcher; }
