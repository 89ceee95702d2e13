#pragma once
// Whether a debugger is attached to the program (its diagnostic mode).
#include <QByteArray>

namespace Debugger {

class Service {
 public:
  virtual ~Service() = default;
  virtual bool IsPresent() const = 0;
};

// The service in use: the system's own unless a test installed another.
Service& Current();
// Installs a service (the caller keeps ownership); nullptr restores the
// system's own.
void Install(Service* service);

// Shorthand for Current().IsPresent().
bool IsPresent();

// The system's own: on Linux a tracer named in /proc/self/status, on Windows
// the system's own question; false where neither can be asked.
class SystemProbe : public Service {
 public:
  bool IsPresent() const override;
};

// The process id of the tracer in the text of a /proc status file; 0 when the
// line is missing or malformed.
qint64 TracerPid(const QByteArray& status);

}  // namespace Debugger
