#include "ModPlannerFileProbe.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "ModDates.h"
#include "ModGlobal.h"
#include "ModPlannerFileSupport.h"
#include "RegularFile.h"
#include "TextCodec.h"

namespace PlannerFile {

namespace {

// The first line end at or after from in bytes (CR LF, LF or a lone CR, as
// the read ends lines): where it begins, and where the next line begins (-1
// when a CR is the last byte: an LF may follow it); -1 when the bytes hold
// no line end.
qsizetype LineEnd(const QByteArray& bytes, qsizetype from, qsizetype& next) {
  for (qsizetype i = from; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      next = i + 1;
      return i;
    }
    if (bytes[i] == '\r') {
      next = i + 1 == bytes.size() ? -1 : bytes[i + 1] == '\n' ? i + 2 : i + 1;
      return i;
    }
  }
  return -1;
}

// The whole lines at the start of bytes (a line cut off at the end of the
// bytes is left out), each without its line end.
QStringList WholeLines(const QByteArray& bytes, int most) {
  QStringList lines;
  qsizetype from = 0;
  while (from >= 0 && lines.size() < most) {
    qsizetype next = 0;
    const qsizetype end = LineEnd(bytes, from, next);
    if (end < 0) break;
    lines.append(TextCodec::Decode(bytes.mid(from, end - from)));
    from = next;
  }
  return lines;
}

// The last line of a file from its last bytes; nothing when it is longer
// than they are (and so no end marker).
std::optional<QString> LastLine(QByteArray tail) {
  if (tail.endsWith('\n')) tail.chop(1);
  if (tail.endsWith('\r')) tail.chop(1);
  const qsizetype end = std::max(tail.lastIndexOf('\n'), tail.lastIndexOf('\r'));
  if (end < 0) return std::nullopt;
  return TextCodec::Decode(tail.mid(end + 1));
}

bool IsVersionHeader(const QString& line) {
  for (const char* header : VersionHeaders)
    if (line == QLatin1String(header)) return true;
  return false;
}

}  // namespace

std::optional<QString> DeclaredDividerOfFile(const QString& path) {
  QFile f;
  if (RegularFile::Open(f, path, QIODevice::ReadOnly) != RegularFile::OpenResult::Opened) return std::nullopt;
  const QByteArray head = f.read(conProbeBytes);
  const QStringList lines = WholeLines(head, 2);
  if (lines.size() < 2) {
    // The whole file was looked at: it declares nothing.
    if (head.size() < conProbeBytes) return QString();
    return std::nullopt;
  }
  return DeclaredDivider(lines);
}

int ProbeCode(const QString& path, const QString& ownDivider) {
  QFile f;
  switch (RegularFile::Open(f, path, QIODevice::ReadOnly)) {
    case RegularFile::OpenResult::Opened:
      break;
    case RegularFile::OpenResult::Missing:
    case RegularFile::OpenResult::NotRegular:
      return 4;  // a FIFO, a device, a folder: never read, nor waited on
    case RegularFile::OpenResult::Failed:
      return 0;  // the read reports it
  }
  const qint64 size = f.size();
  if (size <= 2 * conProbeBytes) return 0;
  const QByteArray head = f.read(conProbeBytes);
  if (!f.seek(size - conProbeBytes)) return 0;
  const std::optional<QString> last = LastLine(f.read(conProbeBytes));
  const QStringList lines = WholeLines(head, 2);

  // The end marker, with the divider the second line declares. A first
  // line longer than the bytes looked at leaves the divider unknown: only
  // a last line that fits no divider is refused then.
  const QString end = EndOfFileText();
  if (!last) return 5;
  if (lines.isEmpty()) {
    const bool fitsSome = last->size() == 3 + end.size() && (*last)[0] == (*last)[1] && (*last)[0] == (*last)[2] &&
                          QStringView(*last).mid(3) == end;
    return fitsSome ? 0 : 5;
  }
  QString d = DeclaredDivider(lines);
  if (!d.isEmpty() && !IsUsableFieldDivider(d)) return 5;
  if (d.isEmpty()) d = ownDivider;
  if (*last != d + d + d + end) return 5;
  if (lines.size() > 1 && lines[1].isEmpty()) return 4;

  // The header, unless the file begins with a comment; lines above the grid
  // may carry blanks around them.
  const QString& first = lines[0];
  if (first.startsWith(d + d + d) || IsVersionHeader(first) || IsVersionHeader(Trim(first))) return 0;
  return 3;
}

}  // namespace PlannerFile
