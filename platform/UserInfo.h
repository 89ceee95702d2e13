#pragma once
// The names of the user running the program and of the computer, as the
// network user files and the update log record them.
#include <QString>

namespace UserInfo {

class Service {
 public:
  virtual ~Service() = default;
  // Login name of the process owner; empty when the system gives none.
  virtual QString LoginName() const = 0;
  // The computer's host name; empty when the system gives none.
  virtual QString ComputerName() const = 0;
};

// The service in use: the system's own unless a test installed another.
Service& Current();
// Installs a service (the caller keeps ownership); nullptr restores the
// system's own.
void Install(Service* service);

// Shorthands for Current().LoginName / Current().ComputerName.
QString LoginName();
QString ComputerName();

// The system's own.
class SystemNames : public Service {
 public:
  QString LoginName() const override;
  QString ComputerName() const override;

 private:
  // The name of the account the process runs as, asked of the system.
  static QString AccountName();
};

}  // namespace UserInfo
