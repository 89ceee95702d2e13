#pragma once
// The one routine through which every file of the system is saved. The new
// content goes to a temporary file beside the target; it is written whole,
// every byte is checked to have reached the file, it is synced to the disk
// and given its permissions, and only then does it replace the old file in
// one rename. A save that fails at any step (a full disk included) removes
// the temporary file, leaves the old file whole and says why.
//
// QSaveFile does the same rename, but on its own it cannot be trusted with
// a full disk: it keeps up to 16 KB in its buffer, and when the whole file
// fits there the short write happens in the flush inside commit(), which
// then renames the truncated file over the old one and reports success. It
// also refuses to replace a file without write permission, which is how a
// planner held for editing is marked, so the lock would have to be dropped
// for every save.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <memory>

class QFile;

namespace SafeSave {

// The permissions the new file gets.
enum class Attribute {
  // Those of the old file, or those any new file gets. A target this process
  // may not write is refused, as it would be by any other writer.
  Keep,
  // None of the write bits: the file is read-only from the moment it
  // replaces the old one. For a file this program holds for editing (its
  // read-only attribute is the lock), which is replaced even though it is
  // read-only, and never made writable in between. Only a file of this
  // user's is taken as held: another user's file that this process may not
  // write is refused whatever the attribute.
  ReadOnly,
};

// Replaces the file at path (or creates it) with bytes. False, with the
// reason in *error, when the file could not be written whole; the old file
// is then untouched. A path that is a link replaces the file it leads to.
bool Replace(const QString& path, const QByteArray& bytes, QString* error = nullptr,
             Attribute attribute = Attribute::Keep);

// The same replacement for a file written a piece at a time, so that a large
// file is never held whole in memory: the pieces go to the temporary file as
// they come, and Commit checks, syncs and renames as Replace does. A writer
// that fails stays failed and writes nothing more; one that is not
// committed removes its temporary file when it goes, leaving the old file
// whole.
class TWriter {
 public:
  TWriter(const QString& path, Attribute attribute = Attribute::Keep);
  ~TWriter();
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;

  // Appends size bytes; false once anything failed.
  bool Write(const char* data, qint64 size);
  // Puts the file in place of the old one; false, the old file untouched,
  // when anything failed. Called once.
  bool Commit();
  bool Failed() const { return failed_; }
  // Why it failed.
  const QString& Error() const { return error_; }

 private:
  bool Fail();

  std::unique_ptr<QFile> file_;
  QString target_;
  Attribute attribute_;
  bool existing_ = false;
  QFileDevice::Permissions oldPermissions_;
  bool failed_ = false;
  bool committed_ = false;
  qint64 written_ = 0;
  QString error_;
};

// Appends bytes to the file at path (created when missing), checks that
// every byte reached it and syncs it. When not every byte could be written,
// the file is cut back to its old length and false returned with the reason.
bool Append(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// For tests: the disk takes only this many more bytes written through this
// routine, as a full file system does (the bytes that fit are written, the
// rest fails); a negative value removes the limit.
void SetRoomForTests(qint64 bytes);
// For tests: the room left (negative: no limit), to learn how many bytes a
// save takes.
qint64 RoomLeftForTests();

// For tests: called once the new content is complete, synced and has its
// permissions, just before it replaces the old file, with the temporary
// file's path and the target's. Empty removes it.
using ReplaceObserver = std::function<void(const QString& temporary, const QString& target)>;
void SetBeforeReplaceForTests(ReplaceObserver observer);

}  // namespace SafeSave
