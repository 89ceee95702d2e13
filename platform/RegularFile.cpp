#include "RegularFile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace RegularFile {

namespace {

OpenResult Refuse(QString* error, const QString& reason, OpenResult result = OpenResult::Failed) {
  if (error) *error = reason;
  return result;
}

OpenResult NotRegular(QString* error, const QString& path) {
  return Refuse(error, QStringLiteral("%1 is not a regular file").arg(path), OpenResult::NotRegular);
}

}  // namespace

OpenResult Open(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error) {
  const bool append = mode.testFlag(QIODevice::Append);
#ifdef Q_OS_UNIX
  // Without waiting: a FIFO opens at once (or, for writing without a
  // reader, fails with ENXIO) instead of waiting for its other end.
  int flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  flags |= append ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY;
  const QByteArray name = QFile::encodeName(path);
  int fd = -1;
  do {
    fd = ::open(name.constData(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int e = errno;
    if (!append && (e == ENOENT || e == ENOTDIR)) return OpenResult::Missing;
    if (e == ENXIO) return NotRegular(error, path);
    return Refuse(error, QString::fromLocal8Bit(std::strerror(e)));
  }
  const auto refuse = [&](const QString& reason) {
    ::close(fd);
    return Refuse(error, reason);
  };
  // What was opened, whatever the name leads to by now.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return refuse(QString::fromLocal8Bit(std::strerror(errno)));
  if (!S_ISREG(opened.st_mode)) {
    ::close(fd);
    return NotRegular(error, path);
  }
  // A regular file never waits; its reads and writes go on as usual.
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
    return refuse(QString::fromLocal8Bit(std::strerror(errno)));
  if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) return refuse(file.errorString());
  return OpenResult::Opened;
#else
  // A path here never names a FIFO that waits when it is opened: what is no
  // regular file is refused by its name.
  const QFileInfo info(path);
  if (!info.exists() && !append) return OpenResult::Missing;
  if (info.exists() && !info.isFile()) return NotRegular(error, path);
  file.setFileName(path);
  if (!file.open(mode)) return Refuse(error, file.errorString());
  return OpenResult::Opened;
#endif
}

}  // namespace RegularFile
