// Program block of the planner program: the start-up routine decides whether
// the run goes on and which planner it opens; only then is the main window
// made and the message loop run.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "Allocator.h"
#include "FormCorvalen.h"
#include "ModMain.h"
#include "ModMainProgram.h"

int main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--version") == 0) {
      std::printf("Corvalen40 %s\n", CORV_VERSION_TEXT);
      return 0;
    }
  }
  // Memory that a read, an undo copy or a report frees is kept for the next.
  Allocator::KeepFreedMemory();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Corvalen40"));
  QApplication::setOrganizationName(QStringLiteral("Brenlock"));
  // A window hidden in the notification area is no reason to end, nor is
  // the last message box closing: the run ends when the main window closes.
  QApplication::setQuitOnLastWindowClosed(false);

  TProgramStartupServices services;
  if (!StartProgram(QApplication::arguments().mid(1), services)) return 0;
  int result = 0;
  {
    TfrmCorvalen window;
    window.resize(1500, 900);
    if (window.Initialise()) {
      window.OnClosed = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
      window.ShowAtStart();
      result = QApplication::exec();
    } else {
      result = 1;
    }
  }
  FreeProgramObjects();
  return result;
}
