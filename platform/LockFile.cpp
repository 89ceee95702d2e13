#include "LockFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <algorithm>

#include "BootFacts.h"
#include "FileNames.h"
#include "RegularFile.h"
#include "StaleTemporaryFiles.h"
#include "UserInfo.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace LockFile {

namespace {

constexpr qint64 kReadLimit = 64 * 1024;

// One "key=value" line; line breaks in the value would start another key.
void Line(QByteArray& text, const char* key, const QString& value) {
  QString v = value;
  v.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  text += key;
  text += '=';
  text += v.toUtf8();
  text += '\n';
}

// The file's own name plus this process and a random number: no other
// process moves a file to the same name. A long name is cut short to leave
// room for them.
QString AsideName(const QString& path) {
  const QString suffix = QStringLiteral(".%1-%2.old")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
  const QFileInfo info(path);
  const int room = FileNames::MaxNameBytes(info.absolutePath()) - FileNames::NameBytes(suffix);
  return info.absolutePath() + QLatin1Char('/') + FileNames::Leading(info.fileName(), room) + suffix;
}

// A process space as this program writes it: eight lowercase hexadecimal
// digits, never the mark of a system that cannot tell its space.
bool IsSpaceMark(const QString& value) {
  if (value.size() != 8 || value == QLatin1String(StaleTemporaryFiles::conUnknownSpace)) return false;
  return std::all_of(value.begin(), value.end(), [](QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
  });
}

#ifdef Q_OS_LINUX
QByteArray FirstLine(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readLine(4096).trimmed();
}
#endif

// The start of a process on this machine as the system reports it.
QString ReadProcessStart(qint64 process) {
#ifdef Q_OS_LINUX
  if (process <= 0) return {};
  // Field 22 of the status line is the start time in clock ticks since the
  // boot; the name in field 2 may hold blanks and brackets, so fields are
  // counted after its closing bracket (which is field 3's start).
  const QByteArray stat = FirstLine(QStringLiteral("/proc/%1/stat").arg(process));
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0) return {};
  const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
  constexpr int kStartField = 22 - 3;
  if (fields.size() <= kStartField) return {};
  return QString::fromLatin1(BootFacts::Current().BootId + ':' + fields[kStartField]);
#else
  Q_UNUSED(process);
  return {};
#endif
}

}  // namespace

Holder ThisProcess(int entry) {
  Holder h;
  h.User = UserInfo::LoginName();
  h.Machine = UserInfo::ComputerName();
  h.Process = QCoreApplication::applicationPid();
  h.ProcessStart = ProcessStartOf(h.Process);
  h.Space = OwnSpace();
  h.Entry = entry;
  h.Taken = QDateTime::currentDateTimeUtc();
  return h;
}

QString OwnSpace() {
  const QString space = StaleTemporaryFiles::ProcessSpace();
  return space == QLatin1String(StaleTemporaryFiles::conUnknownSpace) ? QString() : space;
}

bool InOwnSpace(const Holder& holder) { return holder.Space.isEmpty() || holder.Space == OwnSpace(); }

QString BootOf(const Holder& holder) {
  const qsizetype colon = holder.ProcessStart.lastIndexOf(QLatin1Char(':'));
  return colon > 0 ? holder.ProcessStart.left(colon) : QString();
}

bool FromEarlierBoot(const Holder& holder) {
  const QString boot = BootOf(holder);
  const QByteArray own = BootFacts::Current().BootId;
  return !boot.isEmpty() && !own.isEmpty() && boot != QString::fromLatin1(own) &&
         BootFacts::BeforeThisBoot(holder.Taken);
}

QByteArray Encode(const Holder& holder) {
  QByteArray text;
  Line(text, "user", holder.User);
  Line(text, "machine", holder.Machine);
  Line(text, "process", QString::number(holder.Process));
  Line(text, "started", holder.ProcessStart);
  // Written only when known, so that a system that cannot tell it writes
  // the file as before.
  if (!holder.Space.isEmpty()) Line(text, "space", holder.Space);
  if (holder.Refresh > 0) Line(text, "refresh", QString::number(holder.Refresh));
  Line(text, "entry", QString::number(holder.Entry));
  Line(text, "taken", holder.Taken.toUTC().toString(Qt::ISODateWithMs));
  return text;
}

std::optional<Holder> Decode(const QByteArray& text) {
  Holder h;
  bool machine = false, process = false;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) continue;
    const QByteArray key = line.left(eq);
    const QString value = QString::fromUtf8(line.mid(eq + 1)).remove(QLatin1Char('\r'));
    if (key == "user") {
      h.User = value;
    } else if (key == "machine") {
      h.Machine = value;
      machine = !value.isEmpty();
    } else if (key == "process") {
      h.Process = value.toLongLong(&process);
      process = process && h.Process > 0;
    } else if (key == "started") {
      h.ProcessStart = value;
    } else if (key == "space") {
      // A mark this program does not write is read as no mark.
      h.Space = IsSpaceMark(value) ? value : QString();
    } else if (key == "refresh") {
      h.Refresh = std::max(0, value.toInt());
    } else if (key == "entry") {
      h.Entry = value.toInt();
    } else if (key == "taken") {
      h.Taken = QDateTime::fromString(value, Qt::ISODateWithMs);
    }
  }
  if (!machine || !process) return std::nullopt;
  return h;
}

#ifdef Q_OS_UNIX
namespace {

// What an error of the system says of a lock file that could not be made.
CreateResult Refused(int code, QString* error) {
  if (error) *error = QString::fromLocal8Bit(std::strerror(code));
  switch (code) {
    case ENOSPC:
    case EDQUOT:
      return CreateResult::NoRoom;
    case ENAMETOOLONG:
      return CreateResult::NameTooLong;
    default:
      return CreateResult::Failed;
  }
}

}  // namespace

CreateResult Create(const QString& path, const QByteArray& content, QString* error) {
  // Made with the system's own calls, for the reason a creation fails: a
  // full disk or a name too long is told as such.
  const QByteArray name = QFile::encodeName(path);
  const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (file < 0) {
    const int code = errno;
    const QFileInfo info(path);
    if (code == EEXIST || info.exists() || info.isSymLink()) return CreateResult::Exists;
    return Refused(code, error);
  }
  int code = 0;
  for (qsizetype done = 0; done < content.size() && code == 0;) {
    const ssize_t n = ::write(file, content.constData() + done, static_cast<size_t>(content.size() - done));
    if (n > 0)
      done += n;
    else if (n < 0 && errno != EINTR)
      code = errno;
    else if (n == 0)
      code = ENOSPC;
  }
  // A network file system may tell a full disk only when the file is closed.
  if (::close(file) != 0 && code == 0 && errno != EINTR) code = errno;
  if (code == 0) return CreateResult::Created;
  ::unlink(name.constData());
  return Refused(code, error);
}
#else
CreateResult Create(const QString& path, const QByteArray& content, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) return CreateResult::Exists;
    if (error) *error = f.errorString();
    return CreateResult::Failed;
  }
  const bool written = f.write(content) == content.size() && f.flush();
  const QString reason = f.errorString();
  const bool full = f.error() == QFileDevice::ResourceError;
  f.close();
  if (!written || f.error() != QFileDevice::NoError) {
    if (error) *error = reason;
    QFile::remove(path);
    return full ? CreateResult::NoRoom : CreateResult::Failed;
  }
  return CreateResult::Created;
}
#endif

std::optional<QByteArray> Read(const QString& path) {
  // A FIFO would keep the open waiting for a writer: only a regular file is
  // read.
  QFile f;
  if (RegularFile::Open(f, path, QIODevice::ReadOnly) != RegularFile::OpenResult::Opened) return std::nullopt;
  return f.read(kReadLimit);
}

bool RemoveIfUnchanged(const QString& path, const QByteArray& content) {
  const QString aside = AsideName(path);
  if (!QFile::rename(path, aside)) return false;
  const std::optional<QByteArray> moved = Read(aside);
  if (moved && *moved == content) {
    QFile::remove(aside);
    return true;
  }
  // Another process made this file after the content was read: put it back.
  // Should a third one have created the name meanwhile, the moved file is
  // dropped rather than left lying about.
  if (!QFile::rename(aside, path)) QFile::remove(aside);
  return false;
}

QString ProcessStartOf(qint64 process) {
  // This process's own start never changes: it is read once.
  if (process > 0 && process == QCoreApplication::applicationPid()) {
    static const QString own = ReadProcessStart(process);
    return own;
  }
  return ReadProcessStart(process);
}

void PrepareThisProcess() { ThisProcess(0); }

bool Touch(const QString& path) {
  QFile f;
  if (RegularFile::Open(f, path, QIODevice::ReadOnly) != RegularFile::OpenResult::Opened) return false;
#ifdef Q_OS_UNIX
  // No time given: the file system sets its own "now" (a network file
  // system asks its server to), as it does for a file it creates.
  return ::futimens(f.handle(), nullptr) == 0;
#else
  return f.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
#endif
}

std::optional<QDateTime> FileSystemNow(const QString& folder) {
  // Named as a save's temporary file, so that one left by a copy that was
  // killed in this moment is removed as the save's are.
  QTemporaryFile probe(folder + QStringLiteral("/.lck.") + StaleTemporaryFiles::OwnerMark() +
                       QStringLiteral("XXXXXX"));
  if (!probe.open()) return std::nullopt;
  const QDateTime now = probe.fileTime(QFileDevice::FileModificationTime);
  if (!now.isValid()) return std::nullopt;
  return now;
}

bool ProcessRunning(qint64 process, const QString& processStart) {
  if (process <= 0) return false;
  if (!processStart.isEmpty()) {
    const QString now = ProcessStartOf(process);
    if (!now.isEmpty()) return now == processStart;
  }
#ifdef Q_OS_UNIX
  if (::kill(static_cast<pid_t>(process), 0) == 0) return true;
  return errno == EPERM;
#else
  return true;
#endif
}

}  // namespace LockFile
