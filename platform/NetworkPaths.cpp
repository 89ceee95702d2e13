#include "NetworkPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace NetworkPaths {

namespace {

Service* g_installed = nullptr;
unsigned g_generation = 0;

Service& Own() {
  static StorageProbe own;
  return own;
}

QStringList& Marks() {
  static QStringList marks;
  return marks;
}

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

QString NearestExistingFolder(const QString& path) {
  if (path.isEmpty()) return QString();
  QString p = Clean(path);
  while (true) {
    const QFileInfo info(p);
    if (info.isDir()) return p;
    const QString up = info.path();
    if (up == p || up.isEmpty()) return QString();
    p = up;
  }
}

bool StorageProbe::IsNetworkPath(const QString& path) const {
  if (path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\"))) return true;
  if (path.isEmpty()) return false;
  if (Marked(Clean(path))) return true;
  const QString folder = NearestExistingFolder(path);
  if (folder.isEmpty()) return false;
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (!canonical.isEmpty() && Marked(canonical)) return true;
  const QStorageInfo storage(folder);
  return storage.isValid() && IsNetworkFileSystem(storage.fileSystemType());
}

}  // namespace NetworkPaths
