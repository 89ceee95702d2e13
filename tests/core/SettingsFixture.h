#pragma once
// Points the settings store at a folder of its own for each test, so no test
// ever reads or writes the user's real settings.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "ModGlobal.h"
#include "ModSettings.h"

class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("store"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("store"));
    SetFieldDivider(QString(QChar(conDefaultDivider)), true);
    twipsX = TwipsPerPixelX;
    twipsY = TwipsPerPixelY;
    ini = std::make_unique<TKVIniFile>();
  }
  void TearDown() override {
    ini.reset();
    SetFieldDivider(QString(QChar(conDefaultDivider)), true);
    TwipsPerPixelX = twipsX;
    TwipsPerPixelY = twipsY;
  }

  // A new settings object over the same store (another run of the program).
  void Reopen(const QString& oldIniFile = QString()) {
    ini.reset();
    ini = std::make_unique<TKVIniFile>(oldIniFile);
  }

  QString D() const { return FieldDivider; }

  QTemporaryDir dir;
  std::unique_ptr<TKVIniFile> ini;
  int twipsX = 0, twipsY = 0;
};
