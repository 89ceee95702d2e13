/*
 * Tells whether a path lies on a network share through a replaceable Service, by default one
 * StorageProbe. Test marks sit in one process-wide list, each folder kept both cleaned and
 * canonical, so that a path reached through a symbolic link matches too. Installing a service and
 * making or removing a mark all raise one generation count, which lets callers know when kept
 * answers must be asked again. The probe tries cheap tests first: server-named text, then marks,
 * then the file system kind of the nearest existing folder, and only then the mount table.
 */
#include "NetworkPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace NetworkPaths {

namespace {

Service* g_installed = nullptr;
// Unsigned, so after its largest value it wraps to 0 instead of overflowing.
unsigned g_generation = 0;

Service& Own() {
  static StorageProbe own;
  return own;
}

QStringList& Marks() {
  static QStringList marks;
  return marks;
}

// A slash is added before comparing, so "/a/bc" is not under "/a"; a folder "/" already ends with
// one and is used as it is.
bool Under(const QString& path, const QString& folder) {
  if (path == folder) return true;
  return path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

bool Marked(const QString& path) {
  for (const QString& m : Marks())
    if (Under(path, m)) return true;
  return false;
}

QString Clean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

Service& Current() { return g_installed ? *g_installed : Own(); }

void Install(Service* service) {
  g_installed = service;
  ++g_generation;
}

unsigned Generation() { return g_generation; }

bool IsNetworkPath(const QString& path) { return Current().IsNetworkPath(path); }

void MarkAsNetwork(const QString& folder) {
  ++g_generation;
  Marks().append(Clean(folder));
  // Empty when the folder does not exist, and then only the cleaned form is marked.
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (!canonical.isEmpty()) Marks().append(canonical);
}

void ClearMarks() {
  Marks().clear();
  ++g_generation;
}

ScopedMark::ScopedMark(const QString& folder) : folder_(folder) { MarkAsNetwork(folder); }

ScopedMark::~ScopedMark() {
  ++g_generation;
  Marks().removeAll(Clean(folder_));
  const QString canonical = QFileInfo(folder_).canonicalFilePath();
  if (!canonical.isEmpty()) Marks().removeAll(canonical);
}

bool IsNetworkFileSystem(const QByteArray& type) {
  const QByteArray t = type.toLower();
  return t == "nfs" || t == "nfs4" || t == "cifs" || t.startsWith("smb") || t == "9p" || t == "sshfs" ||
         t == "fuse.sshfs";
}

std::optional<bool> IsNetworkFileSystemKind(quint32 kind) {
  switch (kind) {
    case 0x6969u:      // nfs and nfs4
    case 0xFF534D42u:  // cifs
    case 0xFE534D42u:  // smb2 and smb3
    case 0x517Bu:      // smbfs
    case 0x01021997u:  // 9p
      return true;
    case 0x65735546u:  // fuse: sshfs or another
      return std::nullopt;
    default:
      return false;
  }
}

QString NearestExistingFolder(const QString& path) {
  if (path.isEmpty()) return QString();
  QString p = Clean(path);
  while (true) {
    const QFileInfo info(p);
    if (info.isDir()) return p;
    const QString up = info.path();
    // At the top, the parent of "/" is "/" again, which ends the walk.
    if (up == p || up.isEmpty()) return QString();
    p = up;
  }
}

bool StorageProbe::IsNetworkPath(const QString& path) const {
  // Decided from the text alone, before anything on disk is looked at.
  if (path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\"))) return true;
  if (path.isEmpty()) return false;
  // Checked before the disk is consulted, so a marked path counts even when nothing of it exists
  // yet.
  if (Marked(Clean(path))) return true;
  const QString folder = NearestExistingFolder(path);
  if (folder.isEmpty()) return false;
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (!canonical.isEmpty() && Marked(canonical)) return true;
#ifdef Q_OS_LINUX
  // The file system's kind in one call to the system, where it settles the
  // question; the mount table, which QStorageInfo reads whole on every call
  // (45 us here against 2 us), only where it does not.
  struct statfs kind {};
  if (::statfs(QFile::encodeName(folder).constData(), &kind) == 0) {
    if (const std::optional<bool> network = IsNetworkFileSystemKind(static_cast<quint32>(kind.f_type)))
      return *network;
  }
#endif
  // Reached when statfs fails or reports FUSE, and on every system but Linux.
  const QStorageInfo storage(folder);
  return storage.isValid() && IsNetworkFileSystem(storage.fileSystemType());
}

}  // namespace NetworkPaths
