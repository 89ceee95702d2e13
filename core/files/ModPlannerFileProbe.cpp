#include "ModPlannerFileProbe.h"

#include <QFile>

#include "ModDates.h"
#include "ModGlobal.h"
#include "ModPlannerFileSupport.h"
#include "RegularFile.h"
#include "TextCodec.h"

namespace PlannerFile {

namespace {

// The whole lines at the start of bytes (a line cut off at the end of the
// bytes is left out), each without its CR LF or LF.
QStringList WholeLines(const QByteArray& bytes, int most) {
  QStringList lines;
  qsizetype from = 0;
  while (lines.size() < most) {
    const qsizetype lf = bytes.indexOf('\n', from);
    if (lf < 0) break;
    qsizetype end = lf;
    if (end > from && bytes[end - 1] == '\r') --end;
    lines.append(TextCodec::Decode(bytes.mid(from, end - from)));
    from = lf + 1;
  }
  return lines;
}

// The last line of a file from its last bytes; nothing when it is longer
// than they are (and so no end marker).
std::optional<QString> LastLine(QByteArray tail) {
  if (tail.endsWith('\n')) {
    tail.chop(1);
    if (tail.endsWith('\r')) tail.chop(1);
  }
  const qsizetype lf = tail.lastIndexOf('\n');
  if (lf < 0) return std::nullopt;
  return TextCodec::Decode(tail.mid(lf + 1));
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
