#pragma once
// The owner marks that temporary files of other processes carry, as the save
// routine and the undo copy write them: of an ended process of this machine,
// of a copy in another process-number space on a machine of this host name
// (a container, or a machine given this installation's host name), and as
// marks were written before they carried the space.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QString>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "StaleTemporaryFiles.h"

// This machine's part of the mark.
inline QString MachineOfMark() { return StaleTemporaryFiles::OwnerMark().section(QLatin1Char('~'), 1, 1); }

// The mark of another process of this process-number space.
inline QString MarkOfProcess(qint64 process) {
  const QString own = QLatin1Char('~') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('~');
  return StaleTemporaryFiles::OwnerMark().replace(own, QLatin1Char('~') + QString::number(process) + QLatin1Char('~'));
}

// The mark of a process of another process-number space of this host name.
inline QString MarkOfAnotherSpace(qint64 process) {
  return QStringLiteral("corv~") + MachineOfMark() + QStringLiteral("~5ca1ab1e~") + QString::number(process) +
         QLatin1Char('~');
}

// A mark as it was written before it carried the space: machine and process alone.
inline QString MarkWithoutSpace(qint64 process) {
  return QStringLiteral("corv~") + MachineOfMark() + QLatin1Char('~') + QString::number(process) + QLatin1Char('~');
}

#ifndef Q_OS_WIN
// The number of a process of this machine that has ended.
inline qint64 EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return child;
}
#endif

// Makes a file last written the given number of seconds ago.
inline bool PutWrittenAgo(const QString& path, qint64 secs) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write("partial save") > 0 && f.flush() &&
         f.setFileTime(QDateTime::currentDateTime().addSecs(-secs), QFileDevice::FileModificationTime);
}
