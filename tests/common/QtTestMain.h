#pragma once
// Shared main for the test executables: a GUI application object on the
// offscreen platform, a fixed default locale, then every GoogleTest test.
#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

inline int RunQtTests(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
