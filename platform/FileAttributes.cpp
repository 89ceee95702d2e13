#include "FileAttributes.h"

#include <QFile>
#include <QFileInfo>

#include "RegularFile.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace FileAttributes {

namespace {

Service* g_installed = nullptr;

Service& Own() {
  static PermissionBits own;
  return own;
}

}  // namespace

Service& Current() { return g_installed ? *g_installed : Own(); }

void Install(Service* service) { g_installed = service; }

bool IsReadOnly(const QString& path) { return Current().IsReadOnly(path); }

bool IsReadOnlyAfterOpen(const QString& path) { return Current().IsReadOnlyAfterOpen(path); }

bool SetReadOnly(const QString& path, bool readOnly, QString* error) {
  return Current().SetReadOnly(path, readOnly, error);
}

bool PermissionBits::IsReadOnly(const QString& path) const {
  const QFileInfo info(path);
  return info.exists() && !(info.permissions() & kWriteBits);
}

bool PermissionBits::IsReadOnlyAfterOpen(const QString& path) const {
  // Only a regular file is opened (a FIFO would keep the open waiting); the
  // permissions are then those of the open file.
  QFile f;
  if (RegularFile::Open(f, path, QIODevice::ReadOnly) != RegularFile::OpenResult::Opened) return IsReadOnly(path);
  return !(f.permissions() & kWriteBits);
}

bool PermissionBits::SetReadOnly(const QString& path, bool readOnly, QString* error) {
  const QFileInfo info(path);
  if (!info.exists()) {
    if (error) *error = QStringLiteral("The file %1 does not exist").arg(path);
    return false;
  }
  if (IsReadOnly(path) == readOnly) return true;
  // Only the mode bits go back: the "User" flags would set owner bits too.
  QFileDevice::Permissions p = info.permissions() & kModeBits & ~kWriteBits;
  if (!readOnly) {
    p |= QFileDevice::WriteOwner;
    const QFileDevice::Permissions allowed = AllowedWriteBits();
    if ((p & QFileDevice::ReadGroup) && (allowed & QFileDevice::WriteGroup)) p |= QFileDevice::WriteGroup;
    if ((p & QFileDevice::ReadOther) && (allowed & QFileDevice::WriteOther)) p |= QFileDevice::WriteOther;
  }
  if (!Apply(path, p)) {
    if (error) *error = QStringLiteral("The read-only attribute of %1 could not be changed").arg(path);
    return false;
  }
  if (IsReadOnly(path) != readOnly) {
    if (error) *error = QStringLiteral("The read-only attribute of %1 did not change").arg(path);
    return false;
  }
  return true;
}

bool PermissionBits::Apply(const QString& path, QFileDevice::Permissions permissions) {
  return QFile::setPermissions(path, permissions);
}

QFileDevice::Permissions PermissionBits::AllowedWriteBits() const {
#ifdef Q_OS_UNIX
  // Linux shows the mask in the status file; elsewhere it can only be read by
  // setting it, and it is put back at once.
  mode_t mask = 0;
  bool known = false;
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("Umask:")) continue;
      const uint value = line.mid(6).trimmed().toUInt(&known, 8);
      if (known) mask = static_cast<mode_t>(value);
      break;
    }
  }
  if (!known) {
    mask = ::umask(0);
    ::umask(mask);
  }
  QFileDevice::Permissions bits;
  if (!(mask & S_IWGRP)) bits |= QFileDevice::WriteGroup;
  if (!(mask & S_IWOTH)) bits |= QFileDevice::WriteOther;
  return bits;
#else
  return {};
#endif
}

}  // namespace FileAttributes
