#pragma once
// The memory this process may still take before the system stops it: the
// room left under the limits of its memory control group (and of the groups
// above it), and the memory the system has available.
//
// Inside a control group the limit is met at a page fault, where the kernel
// ends the process instead of failing an allocation; memory the process has
// been promised but not yet touched counts for nothing until then. A program
// that keeps memory for later (the undo levels) therefore asks here how much
// room it has, rather than waiting for an allocation to fail.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace MemoryRoom {

// No limit known.
inline constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

class Service {
 public:
  virtual ~Service() = default;
  // Bytes the process may still take; kUnlimited when no limit is known.
  virtual qint64 Room() const = 0;
};

// The service in use: the system's own unless a test installed another.
Service& Current();
// Installs a service (the caller keeps ownership); nullptr restores the
// system's own.
void Install(Service* service);

// Shorthand for Current().Room().
qint64 Room();

// The system's own, read from the files of a Linux system under root ("/"
// for the running system; a test gives a folder laid out the same way):
// the process's control groups from proc/self/cgroup, each group's limit
// and use under sys/fs/cgroup (version 2: memory.max and memory.current;
// version 1, under sys/fs/cgroup/memory: memory.limit_in_bytes and
// memory.usage_in_bytes), and MemAvailable from proc/meminfo. A group's
// use leaves out the file cache it may drop (inactive_file of memory.stat),
// as the kernel drops it before it ends a process. The room is the least of
// what every group above the process leaves and of the memory available.
// kUnlimited elsewhere, and where none of them can be read.
//
// The groups and their files are found and opened once, at the first
// reading (a process stays in its group), and held open; every reading then
// reads the uses and the memory available again from the top of the files
// it holds. The system writes these files afresh at every read, so a held
// file shows the value of the moment, and a reading costs a few reads
// instead of opening and closing every file each time. A group's limit
// changes only when the system's administrator sets it, so the limits read
// are kept for limitsKeptMs and read again after that: a reading on a
// system whose groups set no limit reads the memory available alone.
class SystemProbe : public Service {
 public:
  explicit SystemProbe(QString root = QStringLiteral("/"), int limitsKeptMs = 1000);
  ~SystemProbe() override;
  SystemProbe(const SystemProbe&) = delete;
  SystemProbe& operator=(const SystemProbe&) = delete;
  qint64 Room() const override;

 private:
  struct TGroupFiles;
  struct TFiles;
  // The files every reading reads, found and opened on first use.
  TFiles& Files() const;
  QString root_;
  int limitsKeptMs_;
  mutable std::once_flag found_;
  mutable std::unique_ptr<TFiles> files_;
};

// Bytes of MemAvailable in the text of a meminfo file; -1 when missing.
qint64 MemAvailable(QByteArrayView meminfo);

}  // namespace MemoryRoom
