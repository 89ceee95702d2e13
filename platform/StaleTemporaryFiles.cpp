#include "StaleTemporaryFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

#include "LockFile.h"

namespace StaleTemporaryFiles {

namespace {

// The machine's mark: a hash rather than the name itself, which may hold
// any character, and two names that differ stay apart.
QString MachineMark() {
  static const QString mark = QString::fromLatin1(
      QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
  return mark;
}

}  // namespace

QString OwnerMark() {
  return QStringLiteral("corv~") + MachineMark() + QLatin1Char('~') +
         QString::number(QCoreApplication::applicationPid()) + QLatin1Char('~');
}

int Remove(const QString& folder) {
  // The two names made: the save routine's ".<file>.<mark><letters>" beside
  // the file it saves, and the undo copy's "kv4<mark><letters>.tmp".
  static const QRegularExpression name(
      QStringLiteral("^(?:\\..+\\.|kv4)corv~([0-9a-f]{8})~([0-9]+)~[0-9A-Za-z]+(?:\\.tmp)?$"));
  const QString machine = MachineMark();
  const qint64 own = QCoreApplication::applicationPid();
  const QDir dir(folder);
  int removed = 0;
  for (const QString& entry :
       dir.entryList({QStringLiteral("*corv~*")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
    const QRegularExpressionMatch match = name.match(entry);
    if (!match.hasMatch() || match.captured(1) != machine) continue;
    bool ok = false;
    const qint64 process = match.captured(2).toLongLong(&ok);
    if (!ok || process == own || LockFile::ProcessRunning(process, QString())) continue;
    if (QFile::remove(dir.filePath(entry))) ++removed;
  }
  return removed;
}

}  // namespace StaleTemporaryFiles
