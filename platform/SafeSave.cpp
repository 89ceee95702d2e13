#include "SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "FileAttributes.h"
#include "FileNames.h"
#include "RegularFile.h"
#include "StaleTemporaryFiles.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace SafeSave {

namespace {

std::atomic<qint64> g_room{-1};

std::mutex& ObserverLock() {
  static std::mutex lock;
  return lock;
}

ReplaceObserver& Observer() {
  static ReplaceObserver observer;
  return observer;
}

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

QString NoRoom() { return QStringLiteral("No space left on the device"); }

// How many of size bytes the disk takes under the test limit.
qint64 TakeRoom(qint64 size) {
  qint64 room = g_room.load();
  for (;;) {
    if (room < 0) return size;
    const qint64 taken = std::min(room, size);
    if (g_room.compare_exchange_weak(room, room - taken)) return taken;
  }
}

// Writes every byte of data, a piece at a time. False, with the reason,
// when the file took fewer.
bool WriteAll(QFile& file, const char* data, qint64 size, QString* error) {
  constexpr qint64 kPiece = 1 << 20;
  const qint64 allowed = TakeRoom(size);
  qint64 done = 0;
  while (done < allowed) {
    const qint64 n = file.write(data + done, std::min(kPiece, allowed - done));
    if (n <= 0) break;
    done += n;
  }
  if (done == size) return true;
  SetError(error, file.error() != QFileDevice::NoError && done < allowed ? file.errorString() : NoRoom());
  return false;
}

// Flushes what the device still holds and asks the system to put the file's
// data on the disk; a failure there (a full or vanished network disk) is a
// failed save.
bool Sync(QFile& file, QString* error) {
  if (!file.flush()) {
    SetError(error, file.errorString());
    return false;
  }
#ifdef Q_OS_WIN
  const bool synced = ::_commit(file.handle()) == 0;
#else
  const bool synced = ::fsync(file.handle()) == 0 || errno == EINVAL;  // EINVAL: the file cannot be synced
#endif
  if (!synced) {
    SetError(error, QStringLiteral("The file could not be written to the disk: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  return true;
}

// The file a path leads to through any links, as the rename must replace
// it and not the link.
QString FinalPath(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 64 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  return info.isSymLink() ? path : info.filePath();
}

// Whether the file belongs to the user this process runs as. Windows marks
// a held file by its read-only attribute alone, which Qt reports as not
// writable; its owner is not asked there.
bool OwnedByThisUser(const QFileInfo& info) {
#ifdef Q_OS_WIN
  Q_UNUSED(info);
  return true;
#else
  return info.ownerId() == ::geteuid();
#endif
}

// Puts the temporary file in place of the target in one step.
bool RenameOver(const QString& temporary, const QString& target, QString* error) {
#ifdef Q_OS_WIN
  const auto from = reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(temporary).utf16());
  const auto to = reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16());
  // Windows refuses to replace a read-only file: its attribute goes only in
  // the instant of the rename, and the new file already has it.
  const DWORD attributes = ::GetFileAttributesW(to);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    ::SetFileAttributesW(to, attributes & ~FILE_ATTRIBUTE_READONLY);
  if (::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  if (attributes != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesW(to, attributes);
  SetError(error, QStringLiteral("The file could not be replaced"));
  return false;
#else
  if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
    SetError(error, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  // The rename itself reaches the disk with its folder.
  const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
#endif
}

// Opens a new temporary file beside the target, with permissions that keep
// it private while it is written when it will take over an existing file's.
bool OpenTemporary(QFile& file, const QString& target, bool existing, QString* error) {
  const QFileInfo info(target);
  // The name says whose it is, so that one a killed save left is known. It
  // is made from the target's name, cut short where the whole name, the
  // mark and the letters that make it unique would not fit the file
  // system's longest name.
  const QString mark = StaleTemporaryFiles::OwnerMark();
  constexpr int kLetters = 7;  // a 32-bit number in base 36
  const int room = FileNames::MaxNameBytes(info.absolutePath()) - FileNames::NameBytes(mark) - 2 - kLetters;
  const QString stem = info.absolutePath() + QStringLiteral("/.") + FileNames::Leading(info.fileName(), room) +
                       QLatin1Char('.') + mark;
  const QFileDevice::Permissions permissions =
      existing ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
               : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                     QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = stem + QString::number(QRandomGenerator::global()->generate(), 36);
    file.setFileName(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, permissions)) return true;
    if (!QFileInfo::exists(name)) break;
  }
  SetError(error, file.errorString());
  return false;
}

}  // namespace

TWriter::TWriter(const QString& path, Attribute attribute) : attribute_(attribute) {
  if (path.isEmpty()) {
    SetError(&error_, QStringLiteral("No file name"));
    Fail();
    return;
  }
  target_ = FinalPath(path);
  const QFileInfo old(target_);
  existing_ = old.exists();
  if (existing_ && !old.isFile()) {
    SetError(&error_, QStringLiteral("%1 is not a file").arg(target_));
    Fail();
    return;
  }
  // A file this process may not write is replaced only when its missing
  // write permission is this program's own edit lock: the caller holds it
  // (it asks for the attribute to stay) and the file is this user's. The
  // rename would otherwise replace another user's file in any folder this
  // user may write, and the file would become the saver's.
  if (existing_ && !old.isWritable() && !(attribute == Attribute::ReadOnly && OwnedByThisUser(old))) {
    SetError(&error_, QStringLiteral("The file %1 is read-only").arg(target_));
    Fail();
    return;
  }
  if (existing_) oldPermissions_ = old.permissions();
  file_ = std::make_unique<QFile>();
  if (!OpenTemporary(*file_, target_, existing_, &error_)) {
    file_.reset();
    Fail();
  }
}

TWriter::~TWriter() {
  if (!committed_) Fail();
}

bool TWriter::Fail() {
  failed_ = true;
  if (file_) {
    file_->close();
    file_->remove();
    file_.reset();
  }
  return false;
}

bool TWriter::Write(const char* data, qint64 size) {
  if (failed_ || committed_) return false;
  if (size <= 0) return true;
  if (!WriteAll(*file_, data, size, &error_)) return Fail();
  written_ += size;
  return true;
}

bool TWriter::Commit() {
  if (failed_ || committed_) return false;
  if (!Sync(*file_, &error_)) return Fail();
  // What the system says the file holds, against every byte handed to it.
  if (file_->size() != written_) {
    SetError(&error_, NoRoom());
    return Fail();
  }
  QFileDevice::Permissions permissions =
      (existing_ ? oldPermissions_ : file_->permissions()) & FileAttributes::kModeBits;
  if (attribute_ == Attribute::ReadOnly) permissions &= ~FileAttributes::kWriteBits;
  if (!file_->setPermissions(permissions)) {
    SetError(&error_, file_->errorString());
    return Fail();
  }
  file_->close();
  ReplaceObserver observer;
  {
    std::lock_guard<std::mutex> guard(ObserverLock());
    observer = Observer();
  }
  if (observer) observer(file_->fileName(), target_);
  if (!RenameOver(file_->fileName(), target_, &error_)) return Fail();
  committed_ = true;
  file_.reset();
  // What saves killed in this folder left behind goes with this one.
  StaleTemporaryFiles::Remove(QFileInfo(target_).absolutePath());
  return true;
}

bool Replace(const QString& path, const QByteArray& bytes, QString* error, Attribute attribute) {
  TWriter writer(path, attribute);
  if (writer.Write(bytes.constData(), bytes.size()) && writer.Commit()) return true;
  SetError(error, writer.Error());
  return false;
}

bool Append(const QString& path, const QByteArray& bytes, QString* error) {
  const QString target = FinalPath(path);
  const bool existing = QFileInfo::exists(target);
  // A FIFO would keep the open waiting for a reader: only a regular file is
  // appended to.
  QFile file;
  if (RegularFile::Open(file, target, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, error) !=
      RegularFile::OpenResult::Opened)
    return false;
  const qint64 before = file.size();
  if (WriteAll(file, bytes.constData(), bytes.size(), error) && Sync(file, error)) {
    if (file.size() == before + bytes.size()) return true;
    SetError(error, NoRoom());
  }
  // What did arrive goes again, so the file ends where it ended before.
  file.resize(before);
  file.close();
  if (!existing) QFile::remove(target);
  return false;
}

void SetRoomForTests(qint64 bytes) { g_room = bytes < 0 ? -1 : bytes; }

qint64 RoomLeftForTests() { return g_room.load(); }

void SetBeforeReplaceForTests(ReplaceObserver observer) {
  std::lock_guard<std::mutex> guard(ObserverLock());
  Observer() = std::move(observer);
}

}  // namespace SafeSave
