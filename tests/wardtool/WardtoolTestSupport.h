#pragma once
// Small helpers shared by the utility's tests.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <ostream>

#include "ModUpdateLog.h"

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Sets the default locale for one test and puts the test locale back after.
class LocaleGuard {
 public:
  explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;
};

// Sets the size limit of update logs for one test and puts the real one back after.
class LogLimitGuard {
 public:
  explicit LogLimitGuard(qint64 bytes) { Wardtool::SetUpdateLogLimitForTests(bytes); }
  ~LogLimitGuard() { Wardtool::SetUpdateLogLimitForTests(0); }
  LogLimitGuard(const LogLimitGuard&) = delete;
  LogLimitGuard& operator=(const LogLimitGuard&) = delete;
};

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool PutBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Makes a directory below root and gives its full path.
inline QString MakeDir(const QTemporaryDir& root, const QString& name) {
  QDir(root.path()).mkpath(name);
  return QDir(root.path()).filePath(name);
}
