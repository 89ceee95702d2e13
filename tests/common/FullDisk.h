#pragma once
// A disk that fills up, two ways: the save routine's own limit on the bytes
// it may still write (always there), and a small tmpfs mounted for one test
// (where the tests may mount one: as root with the right to mount; a test
// skips that variant elsewhere).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "SafeSave.h"

// The disk takes only so many more bytes for as long as it lives.
class TRoomLimit {
 public:
  explicit TRoomLimit(qint64 bytes) { SafeSave::SetRoomForTests(bytes); }
  ~TRoomLimit() { SafeSave::SetRoomForTests(-1); }
  TRoomLimit(const TRoomLimit&) = delete;
  TRoomLimit& operator=(const TRoomLimit&) = delete;
};

// The bytes `save` writes through the save routine.
inline qint64 BytesSaved(const std::function<void()>& save) {
  constexpr qint64 kPlenty = qint64(1) << 40;
  SafeSave::SetRoomForTests(kPlenty);
  save();
  const qint64 used = kPlenty - SafeSave::RoomLeftForTests();
  SafeSave::SetRoomForTests(-1);
  return used;
}

// A tmpfs of the given size on a folder of its own, unmounted at the end.
class TSmallFileSystem {
 public:
  explicit TSmallFileSystem(int kilobytes) {
    if (!dir_.isValid()) return;
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"),
                                          dir_.path()});
    mounted_ = mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
  }
  ~TSmallFileSystem() {
    if (mounted_) QProcess::execute(QStringLiteral("umount"), {dir_.path()});
  }
  TSmallFileSystem(const TSmallFileSystem&) = delete;
  TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Fills the file system up with a filler file, then frees `leave` bytes
  // of it (whole blocks). False when it could not be filled.
  bool Fill(qint64 leave) const {
    const qint64 block = std::max<qint64>(QStorageInfo(dir_.path()).blockSize(), 512);
    QFile filler(Path(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    const QByteArray piece(static_cast<qsizetype>(block), 'f');
    while (filler.write(piece) == piece.size()) {
    }
    const qint64 full = filler.size() / block * block;
    const qint64 freed = (leave + block - 1) / block * block;
    return full >= freed && filler.resize(full - freed);
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

// The bytes of a file; empty when it cannot be read.
inline QByteArray FileContent(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names in a folder, hidden ones included: a save that failed leaves no
// temporary file behind.
inline QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
