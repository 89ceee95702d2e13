// Program block of the planner program.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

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
  return 0;
}
