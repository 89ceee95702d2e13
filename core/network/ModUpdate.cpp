#include "ModUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "Clock.h"
#include "IniFile.h"
#include "ModDates.h"
#include "ModNetworkUserFile.h"
#include "RegularFile.h"
#include "SafeSave.h"
#include "TextCodec.h"

namespace {

constexpr int conMessageSetupMissing = 23;
constexpr int conMessageInstallUpdate = 911;
constexpr int conResultYes = 6;
const QString conRoutine = QStringLiteral("ReadKVKFileOK");

QString SectionName(int number) { return QStringLiteral("Update%1").arg(number, 6, 10, QLatin1Char('0')); }

// "yyyymmdd" as a day number; 0 for anything else.
TDateTime UpdateDate(const QString& text) {
  if (text.size() != 8) return 0;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return 0;
  return DateToDateTime(QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt()));
}

QString OrUnknown(const QString& name) { return name.isEmpty() ? QStringLiteral("<Unknown>") : name; }

}  // namespace

QString FindSetupProgram(const QString& folder, QString* reason) {
  QStringList names = {QStringLiteral("kv4setup.exe"), QStringLiteral("setup.exe")};
#ifndef Q_OS_WIN
  names << QStringLiteral("kv4setup") << QStringLiteral("setup");
#endif
  auto refuse = [reason](const QString& why) {
    if (reason) *reason = why;
    return QString();
  };
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return refuse(QStringLiteral("setup folder is not an absolute path"));
  for (const QString& name : names) {
    const QFileInfo info(QDir(folder).filePath(name));
    if (!info.exists()) continue;
    // The first one found is the setup program; it runs only when it is
    // safe to run, never a fallback in its place.
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    if (!info.isFile()) return refuse(path + QStringLiteral(" is not a regular file"));
    if (!info.isExecutable()) return refuse(path + QStringLiteral(" is not executable"));
    if (info.permissions() & QFileDevice::WriteOther) return refuse(path + QStringLiteral(" is writable by others"));
    return QDir::toNativeSeparators(path);
  }
  return refuse(QStringLiteral("no setup program in ") + folder);
}

QStringList UpdateLogBlock(const QString& computerName, const QString& userName, const QStringList& updates) {
  QStringList lines;
  lines << QString();
  lines << QStringLiteral("Date: ") + QLocale().toString(Clock::Now(), QStringLiteral("d MMM yyyy, hh:mm"));
  lines << QStringLiteral("Computer: ") + OrUnknown(computerName);
  // A login name the code page cannot hold is written in the network user
  // file's escaped form (in ASCII behind its mark), never as question marks,
  // and whole: the line has no 30-character field, so the utility's log
  // review shows the name again however long it is.
  lines << QStringLiteral("User: ") + OrUnknown(NetworkUserNameEscaped(userName));
  lines << QStringLiteral("Updates made:");
  lines << updates;
  return lines;
}

bool AppendUpdateLog(const QString& logPath, const QStringList& lines, QString* error) {
  QByteArray bytes;
  // A file that does not end with a line break gets one first, so the
  // block's empty line stays a line of its own.
  QFile file;
  // A FIFO would keep the open waiting for a writer: only a regular file is
  // looked at.
  switch (RegularFile::Open(file, logPath, QIODevice::ReadOnly, error)) {
    case RegularFile::OpenResult::NotRegular:
    case RegularFile::OpenResult::Failed:
      return false;
    case RegularFile::OpenResult::Missing:
      break;
    case RegularFile::OpenResult::Opened:
      if (file.size() > 0 && file.seek(file.size() - 1) && file.peek(1) != "\n") bytes += "\r\n";
      file.close();
      break;
  }
  bytes += TextCodec::Encode(TextCodec::JoinLines(lines));
  return SafeSave::Append(logPath, bytes, error);
}

// For every update this user has not processed: an update without a setup
// program, one whose date is not after the user's last update, or any once
// one has been acted on in this call is marked processed; otherwise the user
// is asked to install it (or told that its setup program cannot be found),
// and it stays unprocessed until the restart after the setup completes it.
bool ReadKVKFileOK(const QString& updateFilePath, const QString& plannerPath, TUpdateHost& host) {
  IniFile ini;
  QString error;
  switch (ini.Load(updateFilePath, &error)) {
    case TextCodec::ReadResult::Missing:
      return true;
    case TextCodec::ReadResult::Failed:
      host.Error(0, conRoutine, updateFilePath, error);
      return true;
    case TextCodec::ReadResult::Ok:
      break;
  }
  const QString computerName = host.ComputerName();
  const QString userName = host.UserName();
  const bool programOnNetwork = host.ProgramIsOnNetwork();

  QStringList logLines;
  QString setupToStart;
  int startedLogLine = -1;
  bool actedOn = false;
  for (int n = 0; n < conUpdateSectionMax; ++n) {
    if (host.UpdateDone(n)) continue;
    const QString section = SectionName(n);
    const QString dateText = ini.ReadString(section, QStringLiteral("Date"));
    if (dateText.isEmpty()) break;
    const TDateTime date = UpdateDate(dateText);
    const QString runSetup = ini.ReadString(section, QStringLiteral("RunSetup"));
    if (runSetup.isEmpty() || programOnNetwork) continue;

    bool mark = true;
    if (host.LastUpdate() < date && !actedOn) {
      mark = false;
      QString reason;
      const QString setup = FindSetupProgram(runSetup, &reason);
      if (setup.isEmpty()) {
        host.Error(0, conRoutine, updateFilePath, reason);
        host.Error(conMessageSetupMissing, conRoutine);
        logLines << QString::fromLatin1(conUpdateLogFailed);
      } else if (host.Error(conMessageInstallUpdate, conRoutine, setup) == conResultYes) {
        setupToStart = setup;
        host.SetUpdatedPlannerToOpen(plannerPath);
        host.SetUpdateNumber(n);
        startedLogLine = static_cast<int>(logLines.size());
        logLines << QString::fromLatin1(conUpdateLogStarted);
        actedOn = true;
      } else {
        logLines << QString::fromLatin1(conUpdateLogRefused);
        actedOn = true;
      }
    }
    if (mark) host.SetUpdateDone(n);
  }

  // Start the setup program before the log is written, so that the log says
  // what really happened.
  bool started = false;
  if (!setupToStart.isEmpty()) {
    started = host.Launcher().Start(setupToStart, {QStringLiteral("/S")});
    if (!started) {
      host.Error(0, conRoutine, setupToStart, QStringLiteral("the setup program could not be started"));
      logLines[startedLogLine] = QString::fromLatin1(conUpdateLogFailed);
    }
  }

  if (!logLines.isEmpty()) {
    const QString logPath = updateFilePath + QLatin1String(conUpdateLogSuffix);
    if (!AppendUpdateLog(logPath, UpdateLogBlock(computerName, userName, logLines), &error))
      host.Error(0, conRoutine, logPath, error);
  }
  return !started;
}
