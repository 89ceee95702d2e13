// Program block of the administrator's utility.
#include <QApplication>
#include <cstdio>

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
  QApplication::setApplicationDisplayName(QStringLiteral("Corvalen 4 Network Administrator's Utility"));
  return 0;
}
