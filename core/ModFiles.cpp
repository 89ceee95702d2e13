// Folder and file-name parts, file recognition and file comparison.
#include "ModFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "ModGlobal.h"
#include "TextCodec.h"

namespace {

// An empty override means the folder of the running executable.
QString& ProgramFolderOverride() {
  static QString folder;
  return folder;
}

TFileMessageRoutine& MessageRoutine() {
  static TFileMessageRoutine routine;
  return routine;
}

// Either kind of separator counts; with neither, both searches give -1, so the result is -1.
qsizetype LastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

// The first line of a file, or false when it has none or cannot be read.
bool FirstLine(const QString& path, QString& line) {
  // Reads the whole file just to take its first line, so a large file still costs a full read.
  if (!QFileInfo(path).isFile()) return false;
  QStringList lines;
  if (TextCodec::ReadLines(path, lines) != TextCodec::ReadResult::Ok || lines.isEmpty()) return false;
  line = lines.first();
  return true;
}

}  // namespace

QString ProgramFolder() {
  if (!ProgramFolderOverride().isEmpty()) return ProgramFolderOverride();
  return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) { ProgramFolderOverride() = folder; }

// Example "C:\a\\f.txt": the folder "C:\a\\" loses its doubled separator and gives "C:\a\". The
// size-2 guard leaves "\\f" as "\\". A path with no separator gives an empty text.
QString FolderWithDelimiter(const QString& path) {
  const qsizetype at = LastSeparator(path);
  if (at < 0) return QString();
  QString folder = path.left(at + 1);
  const QChar sep = folder.back();
  while (folder.size() > 1 && (folder[folder.size() - 2] == QLatin1Char('\\') ||
                               folder[folder.size() - 2] == QLatin1Char('/')) &&
         !(folder.size() == 2))  // keep a UNC "\\" or "//" start whole
    folder.chop(1);
  // Runs of mixed separators end in the separator found last, so "a/\" becomes "a\".
  folder.back() = sep;
  return folder;
}

QString FolderWithoutDelimiter(const QString& path) {
  QString folder = FolderWithDelimiter(path);
  // A single separator, such as the root "/", is kept, not emptied.
  if (folder.size() > 1) folder.chop(1);
  return folder;
}

// With no separator, LastSeparator gives -1, so the whole path is the name.
QString ExtractFileName(const QString& path) { return path.mid(LastSeparator(path) + 1); }

QString JoinPath(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  const QChar last = folder.back();
  if (last == QLatin1Char('\\') || last == QLatin1Char('/')) return folder + name;
  // A backslash is used only when the folder holds backslashes and no forward slashes; otherwise
  // "/" is used.
  const QChar sep = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'))
                        ? QLatin1Char('\\')
                        : QLatin1Char('/');
  return folder + sep + name;
}

bool IsPlannerFile(const QString& path) {
  QString line;
  if (!FirstLine(path, line)) return false;
  for (const char* header : VersionHeaders)
    if (line == QLatin1String(header)) return true;
  return false;
}

bool IsToolbarFile(const QString& path) {
  QString line;
  if (!FirstLine(path, line)) return false;
  // A toolbar file's first line needs one of the toolbar markers and must also contain a version
  // header; a planner's first line must equal a header exactly.
  if (!line.contains(QLatin1String(" Icon Data File")) && !line.contains(QLatin1String("Icon Toolbar File")))
    return false;
  for (const char* header : VersionHeaders)
    if (line.contains(QLatin1String(header))) return true;
  return false;
}

bool FilesAreIdentical(const QString& a, const QString& b, bool* readOk) {
  QFile fa(a), fb(b);
  // readOk is false only when a file cannot be opened; a difference in size or content still
  // reports readOk true.
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) {
    if (readOk) *readOk = false;
    return false;
  }
  if (readOk) *readOk = true;
  if (fa.size() != fb.size()) return false;
  return fa.readAll() == fb.readAll();
}

void SetFileMessageRoutine(TFileMessageRoutine routine) { MessageRoutine() = std::move(routine); }

int FileMessage(int code, const QString& routine, const QString& info1, const QString& info2,
                const QString& info3) {
  // Without an installed routine, every message is answered with 0.
  if (!MessageRoutine()) return 0;
  return MessageRoutine()(code, routine, info1, info2, info3);
}
