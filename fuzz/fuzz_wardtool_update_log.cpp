// Reads arbitrary bytes as an update log, as the administrator's utility
// merges it: with a small size limit, so that a long input is read from its
// newest part. The merged lines are the log's lines (comments dropped, names
// shown), each once, with the dated blocks newest first; or one message line.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ModNetworkUserFile.h"
#include "ModUpdateLog.h"
#include "ModWardtoolGlobal.h"
#include "TextCodec.h"

namespace {

constexpr qint64 kLimit = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString path = [] {
    Wardtool::SetUpdateLogLimitForTests(kLimit);
    const QString folder = QDir::tempPath() + QStringLiteral("/corv-fuzz-log-") +
                           QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    return folder + QStringLiteral("/corvbase.kvk.log");
  }();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
  }
  const Wardtool::TMergedLog log = Wardtool::MergeLogs({path});
  const QStringList merged = log.Lines();
  // The view's widest row is one of the rows.
  const qsizetype longest = log.LongestRow();
  if (longest < -1 || longest >= log.Count() || (longest < 0) != (log.Count() == 0)) std::abort();
  // A row shows its line, or the line's start and the mark where it is cut
  // (a User line cut shows the name as the file holds it).
  for (qsizetype row = 0; row < log.Count(); ++row) {
    const QString shown = log.ShownLine(row);
    const QString& line = merged[row];
    const bool cut = shown.size() == Wardtool::kShownLineChars + 1 && shown.back() == QChar(Wardtool::kCutMark);
    if (cut ? !line.startsWith(shown.left(Wardtool::kShownLineChars)) && !line.startsWith(QStringLiteral("User: "))
            : shown != line)
      std::abort();
  }
  // A line ends at CR LF, at LF and at a lone CR.
  QString decoded = TextCodec::Decode(bytes);
  decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList read = TextCodec::SplitLines(decoded);
  QStringList lines = Wardtool::WithoutCommentLines(read);
  // A log of comment lines only shows nothing, as the lines of a log are
  // looked at only after its comments are dropped.
  if (size <= static_cast<size_t>(kLimit) && !read.isEmpty() && lines.isEmpty()) {
    if (!merged.isEmpty()) std::abort();
    return 0;
  }
  if (merged.isEmpty()) std::abort();
  const QString unreadable = QStringLiteral("The file <") + path + QStringLiteral("> could not be opened.");
  const bool tooLarge = merged.first().contains(QStringLiteral("> is too large to be read whole ("));
  if (tooLarge != (size > static_cast<size_t>(kLimit))) std::abort();
  // A date that is not a date: the blocks placed before it, then the message.
  if (merged.last() == unreadable) return 0;

  // Dated blocks newest first.
  TDateTime previous = 0;
  bool first = true;
  for (const QString& line : merged) {
    if (!line.startsWith(QStringLiteral("Date:"))) continue;
    TDateTime date = 0;
    if (!Wardtool::ParseLogDate(line, date)) std::abort();
    if (!first && date > previous) std::abort();
    previous = date;
    first = false;
  }
  if (tooLarge) return 0;

  // Read whole: every line once, and the empty line after the last block.
  if (lines.isEmpty()) {
    if (merged != QStringList{QStringLiteral("No updates have been recorded for <") + path + QStringLiteral(">.")})
      std::abort();
    return 0;
  }
  for (QString& line : lines)
    if (line.startsWith(QStringLiteral("User: "))) line = QStringLiteral("User: ") + NetworkUserShownName(line.mid(6));
  lines.append(QString());
  QStringList shown = merged;
  std::sort(lines.begin(), lines.end());
  std::sort(shown.begin(), shown.end());
  if (shown != lines) std::abort();
  return 0;
}
