#pragma once
// The read-only attribute of a file, which the planner uses as its edit lock.
// Read-only means that the file has no write permission bit at all (owner,
// group or others); whether this process could write it anyway (as root can)
// does not matter.
#include <QFileDevice>
#include <QString>

namespace FileAttributes {

// The mode bits of a file. The "User" flags of QFileDevice say what this
// process may do (always write, for root) and are never used to judge the
// attribute, nor given back to a file: they would set owner bits too.
inline constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
inline constexpr QFileDevice::Permissions kModeBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
    QFileDevice::ExeOther;

class Service {
 public:
  virtual ~Service() = default;
  // True when the file exists and no write bit is set.
  virtual bool IsReadOnly(const QString& path) const = 0;
  // The same, taken from a fresh open of the file: a network file system
  // asks the server when a file is opened, where a look at the path may get
  // what it kept from an earlier one. A service that keeps nothing answers
  // as IsReadOnly.
  virtual bool IsReadOnlyAfterOpen(const QString& path) const { return IsReadOnly(path); }
  // Sets or clears the attribute. Returns false, with a reason in *error,
  // when the file is missing, the change was refused, or the file does not
  // show the change afterwards.
  virtual bool SetReadOnly(const QString& path, bool readOnly, QString* error = nullptr) = 0;
};

// The service in use: the system's own unless a test installed another.
Service& Current();
// Installs a service (the caller keeps ownership); nullptr restores the
// system's own.
void Install(Service* service);

// Shorthands for Current().IsReadOnly / IsReadOnlyAfterOpen / SetReadOnly.
bool IsReadOnly(const QString& path);
bool IsReadOnlyAfterOpen(const QString& path);
bool SetReadOnly(const QString& path, bool readOnly, QString* error = nullptr);

// The system's own: permission bits through QFile::setPermissions. Setting the
// attribute removes every write bit. Clearing it gives the owner write
// permission back, and group and others where they may read and the process's
// file creation mask would let a new file be written by them.
class PermissionBits : public Service {
 public:
  bool IsReadOnly(const QString& path) const override;
  bool IsReadOnlyAfterOpen(const QString& path) const override;
  bool SetReadOnly(const QString& path, bool readOnly, QString* error = nullptr) override;

 protected:
  // Applies the permissions; a test may make it ignore the change.
  virtual bool Apply(const QString& path, QFileDevice::Permissions permissions);
  // Write bits a newly created file would get for group and others.
  virtual QFileDevice::Permissions AllowedWriteBits() const;
};

}  // namespace FileAttributes
