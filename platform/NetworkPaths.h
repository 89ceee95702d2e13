#pragma once
// Whether a path lies on a network share. A path counts as network when it
// begins with "//" or "\\" (a share named by its server), or when the nearest
// folder of it that exists lies on a network file system (nfs, cifs, smb...,
// 9p, sshfs). Tests mark folders of their own as network.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace NetworkPaths {

class Service {
 public:
  virtual ~Service() = default;
  virtual bool IsNetworkPath(const QString& path) const = 0;
};

// The service in use: the system's own unless a test installed another.
Service& Current();
// Installs a service (the caller keeps ownership); nullptr restores the
// system's own.
void Install(Service* service);

// Shorthand for Current().IsNetworkPath.
bool IsNetworkPath(const QString& path);

// A number that changes whenever a service is installed or a mark is made
// or removed: an answer kept from the same number still holds.
unsigned Generation();

// Marks a folder (and everything below it) as network for the system's own
// probe; for tests. ClearMarks removes every mark.
void MarkAsNetwork(const QString& folder);
void ClearMarks();

// Marks a folder for the lifetime of the object.
class ScopedMark {
 public:
  explicit ScopedMark(const QString& folder);
  ~ScopedMark();
  ScopedMark(const ScopedMark&) = delete;
  ScopedMark& operator=(const ScopedMark&) = delete;

 private:
  QString folder_;
};

// The system's own probe.
class StorageProbe : public Service {
 public:
  bool IsNetworkPath(const QString& path) const override;
};

// A file system type reported by the system that is a network one.
bool IsNetworkFileSystem(const QByteArray& type);
// The same asked of a file system's kind number as the system's statfs
// reports it: nothing when the number does not settle it (FUSE, under which
// sshfs and local file systems alike run, is told apart by its name in the
// mount table only).
std::optional<bool> IsNetworkFileSystemKind(quint32 kind);
// The path itself when it is an existing folder, else the nearest existing
// folder above it; empty when none (a relative path is taken from the
// current folder).
QString NearestExistingFolder(const QString& path);

}  // namespace NetworkPaths
