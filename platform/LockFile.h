#pragma once
// A small file whose exclusive creation is a lock: of several processes (on
// this machine or on others sharing the folder) that create the same file at
// the same moment, exactly one succeeds, because the file system refuses to
// create a file that exists (O_CREAT | O_EXCL, also through NFS 3+, SMB and
// SFTP). The file names its holder, so that one left behind by a crash can be
// recognised and removed.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace LockFile {

// Who holds a lock file.
struct Holder {
  QString User;      // login name
  QString Machine;   // host name
  qint64 Process = 0;
  // What tells the process apart from a later one given the same id (on
  // Linux the boot and the process's start time); empty where unknown.
  QString ProcessStart;
  // The holder's process-number space (a short hash of the boot and of the
  // process-number namespace, as temporary files carry it): a process number
  // means something only within it. Empty in a lock file written before it
  // was named, where the system cannot tell it, and where the file holds
  // anything but the eight hexadecimal digits this program writes.
  QString Space;
  int Entry = 0;     // the holder's network user entry number; 0 for none
  QDateTime Taken;   // UTC
  // Every how many seconds the holder sets its lock file's modification
  // time anew while it holds the lock; 0 for a holder that does not (one
  // written before holders did): a lock file that its holder keeps so is
  // known to be left behind when it has not been touched for long.
  int Refresh = 0;

  bool operator==(const Holder&) const = default;
};

// This process, with the given entry number.
Holder ThisProcess(int entry = 0);
// This process's space as a lock file names it; empty where the system
// cannot tell it.
QString OwnSpace();
// Whether the holder's process number is one of this process's space: the
// holder names this space, or names none (a lock file written before the
// space was named is read as it was then).
bool InOwnSpace(const Holder& holder);
// The boot a holder's ProcessStart names; empty where it names none.
QString BootOf(const Holder& holder);
// Whether the holder is of an earlier boot of this machine: it names
// another boot than this one and took the lock before this boot began. Such
// a holder has ended, whatever its process number is now.
bool FromEarlierBoot(const Holder& holder);
// Works out what describes this process (its user and its start) ahead of
// its first lock, which then only reads it back.
void PrepareThisProcess();

// The file's text for a holder, and a holder read back from it (nothing when
// the text names no machine and process).
QByteArray Encode(const Holder& holder);
std::optional<Holder> Decode(const QByteArray& text);

enum class CreateResult {
  Created,
  Exists,
  NoRoom,       // the disk (or the user's quota) is full
  NameTooLong,  // the file system takes no such name (or path)
  Failed        // any other reason
};

// Creates path exclusively and writes content into it. Exists when the file
// (or anything of that name) is already there; otherwise, when it could not
// be created or written, why, with the system's words in *error (a file that
// was created but not written whole is removed again).
CreateResult Create(const QString& path, const QByteArray& content, QString* error = nullptr);

// The first bytes of the file (at most 64 KB); nothing when it is missing,
// is no regular file (a FIFO, a device, a folder) or cannot be read.
std::optional<QByteArray> Read(const QString& path);

// Removes the file only while it still holds content: it is first moved
// aside under a name of its own, so of several processes removing the same
// stale file only one succeeds, and a file that another process created in
// the meantime is put back. True when the file with that content was removed.
bool RemoveIfUnchanged(const QString& path, const QByteArray& content);

// Whether the process with this id on this machine still runs: when
// processStart is given, a process with that id must also have started then.
// Where the system cannot tell, the process counts as running.
bool ProcessRunning(qint64 process, const QString& processStart);

// Sets the file's modification time to now as the file system tells it
// (on a network share, the server's clock), so that it compares with
// FileSystemNow of any copy; false when it is missing, no regular file or
// its time cannot be set.
bool Touch(const QString& path);

// Now as the file system of folder tells it: the modification time of a
// small file this process writes there and removes again. How long a lock
// file has gone untouched is measured by it, never by this machine's own
// clock, which may be set apart from the clock that times the files. Nothing
// when no file can be written there.
std::optional<QDateTime> FileSystemNow(const QString& folder);

// ProcessStart of a running process on this machine; empty when it does not
// run or the system cannot tell.
QString ProcessStartOf(qint64 process);

}  // namespace LockFile
