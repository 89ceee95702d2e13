// Reads arbitrary bytes as a client configuration file. Whatever was read is
// written and read again: the planner files and shortcuts must come back.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "ModClientConfig.h"
#include "ModWardtoolINI.h"

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Built once per process; the folder name carries the process id, so runs in parallel do not share
// files.
struct TSetUp {
  TSetUp() {
    qInstallMessageHandler(Quiet);
    folder = QDir::tempPath() + QStringLiteral("/corv-fuzz-client-") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
  }
  QString folder;
};

// Compares only the fields that must survive a write and read back; the directory and
// configuration path are left out.
bool Same(const TClientConfigFile& a, const TClientConfigFile& b) {
  if (a.StartMenuProgram != b.StartMenuProgram || a.StartMenuHelp != b.StartMenuHelp ||
      a.StartMenuSamples != b.StartMenuSamples || a.StartMenuUninstall != b.StartMenuUninstall ||
      a.DesktopProgram != b.DesktopProgram || a.PlannerFiles.size() != b.PlannerFiles.size())
    return false;
  for (size_t i = 0; i < a.PlannerFiles.size(); ++i) {
    const TPlannerFile &x = a.PlannerFiles[i], &y = b.PlannerFiles[i];
    if (x.FileName != y.FileName || x.AutoRun != y.AutoRun || x.StartMenuShortcut != y.StartMenuShortcut ||
        x.DesktopShortcut != y.DesktopShortcut || x.DefaultFile != y.DefaultFile)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSetUp s;
  const QString input = s.folder + QStringLiteral("/input.txt");
  {
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  TWardtoolINI ini(s.folder + QStringLiteral("/wardtool.ini"));
  TClientConfigFile config;
  config.ApplicationDirectory = QStringLiteral("/known");  // the settings file is not what is tried here
  // Any input bytes must read without failing.
  if (!Wardtool::ReadClientConfigFile(input, config, ini)) std::abort();
  // Reading must cap the planner file list at conMaxPlannerFiles.
  if (config.PlannerFiles.size() > static_cast<size_t>(conMaxPlannerFiles)) std::abort();
  config.ConfigFile = s.folder + QStringLiteral("/client.txt");
  // Writes to a separate file, so the input stays as it was.
  if (!Wardtool::WriteClientConfigFile(config)) std::abort();
  TClientConfigFile again;
  again.ApplicationDirectory = QStringLiteral("/known");
  // The copy read back must load and match field by field; any difference aborts, so the fuzzer
  // keeps the input.
  if (!Wardtool::ReadClientConfigFile(config.ConfigFile, again, ini) || !Same(config, again)) std::abort();
  return 0;
}
