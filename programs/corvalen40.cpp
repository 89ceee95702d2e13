// Program block of the planner program: settings, program object, message
// routine and file services, then the main window with the planner named on
// the command line.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "FileDialogChooser.h"
#include "FormCorvalen.h"
#include "FormStatus.h"
#include "InputBox.h"
#include "MessageBoxPresenter.h"
#include "ModProg.h"
#include "ModNetworkUserEnvironment.h"
#include "ModSettings.h"

int main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--version") == 0) {
      std::printf("Corvalen40 %s\n", CORV_VERSION_TEXT);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Corvalen40"));
  QApplication::setOrganizationName(QStringLiteral("Brenlock"));

  TKVIniFile settings(TKVIniFile::OldIniFilePath());
  KVIni = &settings;
  TProg prog(settings);
  Prog = &prog;
  prog.SetPresenter(std::make_shared<TMessageBoxPresenter>());
  TWindowPlannerEnvironment environment(prog, settings);
  SetPlannerEnvironment(&environment);
  InstallFileDialogs();
  InstallStatusWindow();

  const QStringList args = QApplication::arguments();
  if (args.size() > 1) {
    prog.PlannerFile = QFileInfo(args.at(1)).absoluteFilePath();
    prog.FileFromCommandLine = true;
  }

  int result = 0;
  {
    TfrmCorvalen window;
    window.resize(1500, 900);
    if (window.Initialise()) {
      window.show();
      result = QApplication::exec();
    } else {
      result = 1;
    }
  }
  SetPlannerEnvironment(nullptr);
  Prog = nullptr;
  KVIni = nullptr;
  return result;
}
