#include "StaleTemporaryFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include "BootFacts.h"
#include "LockFile.h"

namespace StaleTemporaryFiles {

namespace {

QString ShortHash(const QByteArray& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(8));
}

// The machine's mark: a hash rather than the name itself, which may hold
// any character, and two names that differ stay apart.
QString MachineMark() {
  static const QString mark = ShortHash(QSysInfo::machineHostName().toUtf8());
  return mark;
}

QString WorkOutSpace(const BootFacts::Facts& facts) {
  // The boot tells this machine's run from another machine's (and from its
  // own earlier boots); the namespace tells a container's processes from
  // the host's.
  if (facts.BootId.isEmpty() || facts.PidNamespace.isEmpty()) return QString::fromLatin1(conUnknownSpace);
  const QString space = ShortHash(facts.BootId + '/' + facts.PidNamespace);
  return space == QLatin1String(conUnknownSpace) ? QStringLiteral("00000001") : space;
}

bool OlderThanAnySave(const QFileInfo& file) {
  const QDateTime written = file.lastModified();
  return written.isValid() && written.secsTo(QDateTime::currentDateTime()) > conSaveLeftSecs;
}

}  // namespace

QString ProcessSpace() {
  // Worked out at each call: a short hash costs little, and a test may give
  // other facts at any time.
  return WorkOutSpace(BootFacts::Current());
}

QString OwnerMark(const QString& space, qint64 process) {
  return QStringLiteral("corv~") + MachineMark() + QLatin1Char('~') + space + QLatin1Char('~') +
         QString::number(process) + QLatin1Char('~');
}

QString OwnerMark() { return OwnerMark(ProcessSpace(), QCoreApplication::applicationPid()); }

int Remove(const QString& folder) {
  // The two names made: the save routine's ".<file>.<mark><letters>" beside
  // the file it saves (the file's name cut short when it is long), and the
  // undo copy's "kv4<mark><letters>.tmp". The space is missing from names
  // made before it was written.
  static const QRegularExpression name(QStringLiteral(
      "^(\\..+\\.|kv4)corv~([0-9a-f]{8})~(?:([0-9a-f]{8})~)?([0-9]+)~[0-9A-Za-z]+(?:\\.tmp)?$"));
  const QString machine = MachineMark();
  const QString space = ProcessSpace();
  const bool spaceKnown = space != QLatin1String(conUnknownSpace);
  const qint64 own = QCoreApplication::applicationPid();
  const QDir dir(folder);
  int removed = 0;
  for (const QFileInfo& entry : dir.entryInfoList({QStringLiteral("*corv~*")},
                                                  QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
    const QRegularExpressionMatch match = name.match(entry.fileName());
    if (!match.hasMatch() || match.captured(2) != machine) continue;
    bool ok = false;
    const qint64 process = match.captured(4).toLongLong(&ok);
    if (!ok) continue;
    const bool saveFile = match.captured(1) != QLatin1String("kv4");
    const bool thisSpace = spaceKnown && match.captured(3) == space;
    const bool ended = thisSpace && process != own && !LockFile::ProcessRunning(process, QString());
    // A file of another space (or of a name without one) last written
    // before this boot began was left by a copy of an earlier boot, which
    // has ended with it: its undo copy would otherwise stay for good.
    const bool earlierBoot = !thisSpace && BootFacts::BeforeThisBoot(entry.lastModified());
    if (!ended && !earlierBoot && !(saveFile && OlderThanAnySave(entry))) continue;
    if (QFile::remove(entry.filePath())) ++removed;
  }
  return removed;
}

}  // namespace StaleTemporaryFiles
