// Folder and file-name parts, file recognition and file comparison.
#include "ModFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "FileAttributes.h"
#include "ModGlobal.h"
#include "ModPlannerFileProbe.h"
#include "ModPlannerLockFile.h"
#include "ModProg.h"
#include "NetworkPaths.h"
#include "RegularFile.h"
#include "TextCodec.h"

namespace {

// Set by SetProgramFolder; while it is empty, ProgramFolder falls back to the application's
// folder.
QString& ProgramFolderOverride() {
  static QString folder;
  return folder;
}

// Index of the last slash or backslash, or -1 when there is none.
qsizetype LastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

// The first line of a file, or false when it has none or cannot be read.
// Only the start of the file is read: a first line longer than that is cut
// there, which no header or title it is compared with comes near.
bool FirstLine(const QString& path, QString& line) {
  QFile f;
  if (RegularFile::Open(f, path, QIODevice::ReadOnly) != RegularFile::OpenResult::Opened) return false;
  QByteArray bytes = f.readLine(PlannerFile::conProbeBytes);
  if (bytes.isEmpty()) return false;
  // Drops a final LF and a CR just before it, so LF and CRLF lines compare alike; a line cut short
  // has no LF and is kept as read.
  if (bytes.endsWith('\n')) {
    bytes.chop(1);
    if (bytes.endsWith('\r')) bytes.chop(1);
  }
  line = TextCodec::Decode(bytes);
  return true;
}

}  // namespace

QString ProgramFolder() {
  if (!ProgramFolderOverride().isEmpty()) return ProgramFolderOverride();
  return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) { ProgramFolderOverride() = folder; }

QString FolderWithDelimiter(const QString& path) {
  const qsizetype at = LastSeparator(path);
  if (at < 0) return QString();
  QString folder = path.left(at + 1);
  const QChar sep = folder.back();
  while (folder.size() > 1 && (folder[folder.size() - 2] == QLatin1Char('\\') ||
                               folder[folder.size() - 2] == QLatin1Char('/')) &&
         !(folder.size() == 2))  // keep a UNC "\\" or "//" start whole
    folder.chop(1);
  // The one separator left takes the kind of the path's last separator.
  folder.back() = sep;
  return folder;
}

QString FolderWithoutDelimiter(const QString& path) {
  QString folder = FolderWithDelimiter(path);
  // A lone separator is kept, so "/x" gives "/"; a path with no separator gives empty.
  if (folder.size() > 1) folder.chop(1);
  return folder;
}

QString ExtractFileName(const QString& path) { return path.mid(LastSeparator(path) + 1); }

QString JoinPath(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  const QChar last = folder.back();
  if (last == QLatin1Char('\\') || last == QLatin1Char('/')) return folder + name;
  // Backslash is chosen only when the folder has backslashes and no slash: C:\data and x give
  // C:\data\x.
  const QChar sep = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'))
                        ? QLatin1Char('\\')
                        : QLatin1Char('/');
  return folder + sep + name;
}

bool IsPlannerFile(const QString& path) {
  QString line;
  if (!FirstLine(path, line)) return false;
  // A planner file's first line is exactly one of the version headers.
  for (const char* header : VersionHeaders)
    if (line == QLatin1String(header)) return true;
  return false;
}

bool IsToolbarFile(const QString& path) {
  QString line;
  if (!FirstLine(path, line)) return false;
  if (!line.contains(QLatin1String(" Icon Data File")) && !line.contains(QLatin1String("Icon Toolbar File")))
    return false;
  // In a toolbar file the header may stand anywhere in the line, once one of the two marker texts
  // has been found.
  for (const char* header : VersionHeaders)
    if (line.contains(QLatin1String(header))) return true;
  return false;
}

bool FilesAreIdentical(const QString& a, const QString& b, bool* readOk) {
  QFile fa(a), fb(b);
  // readOk tells a file that could not be opened apart from one whose bytes differ; both cases
  // return false.
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) {
    if (readOk) *readOk = false;
    return false;
  }
  if (readOk) *readOk = true;
  if (fa.size() != fb.size()) return false;
  return fa.readAll() == fb.readAll();
}

int FileMessage(int code, const QString& routine, const QString& info1, const QString& info2,
                const QString& info3) {
  if (!Prog) return 0;
  return Prog->Error(code, routine, info1, info2, info3);
}

bool IsNetworkPath(const QString& path) { return NetworkPaths::IsNetworkPath(path); }

bool IsRemovableDrive(const QString& path) {
  // Network paths are never removable. The nearest existing folder lets a path not yet created be
  // judged by its drive.
  if (path.isEmpty() || IsNetworkPath(path)) return false;
  const QString folder = NetworkPaths::NearestExistingFolder(QDir::fromNativeSeparators(path));
  if (folder.isEmpty()) return false;
  const QStorageInfo storage(folder);
  if (!storage.isValid()) return false;
  const QString root = storage.rootPath();
  // Desktops mount removable media under these folders.
  if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))) return true;
  // Linux tells per block device whether its medium is removable.
  QString device = QFileInfo(QString::fromLocal8Bit(storage.device())).canonicalFilePath();
  if (!device.startsWith(QLatin1String("/dev/"))) return false;
  device = device.mid(5);
  // The device's own removable flag is read first, then the one a level up; the first readable
  // flag decides, "1" meaning removable.
  for (const QString& flag : {QStringLiteral("/sys/class/block/%1/removable"),
                              QStringLiteral("/sys/class/block/%1/../removable")}) {
    QFile f(flag.arg(device));
    if (f.open(QIODevice::ReadOnly)) return f.readAll().trimmed() == "1";
  }
  return false;
}

void SetFileReadOnlyMode(const QString& path, int mode) {
  // Mode 0 sets the read-only attribute and 1 clears it; any other mode does nothing.
  if (mode != 0 && mode != 1) return;
  FileAttributes::SetReadOnly(path, mode == 0);
  // Clearing the attribute gives the edit lock back: the lock file this
  // process holds beside the file goes with it.
  if (mode == 1) GiveBackEditLockFile(path);
}

QString GetVersionInfo(int kind) {
  const QString version = QStringLiteral(CORV_VERSION_TEXT);
  // Kind 4 and kinds not listed give an empty text; kind 5 gives the program file's name.
  switch (kind) {
    case 0:
      return QStringLiteral("Brenlock");
    case 1:
    case 6:
      return QStringLiteral("Corvalen");
    case 2:
    case 7:
      return version;
    case 3:
      return QStringLiteral("Corvalen40");
    case 4:
      return QString();
    case 5:
      return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    default:
      return QString();
  }
}
