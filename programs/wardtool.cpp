// Program block of the administrator's utility: the application, its title,
// the utility's window and the message loop. It takes no arguments.
#include <QApplication>
#include <cstdio>

#include "FormWardtool.h"
#include "ModWardtoolServices.h"
#include "WidgetServices.h"

int main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--version") == 0) {
      std::printf("Wardtool %s\n", CORV_VERSION_TEXT);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Wardtool"));
  QApplication::setOrganizationName(QStringLiteral("Brenlock"));
  // The program's title captions its messages (Wardtool::UtilityTitle). It is
  // not made the display name: Qt would append it to every window's caption.
  Wardtool::InstallWidgetServices();
  TfrmWardtool window;
  window.show();
  return QApplication::exec();
}
