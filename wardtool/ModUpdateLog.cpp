#include "ModUpdateLog.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <utility>

#include "MemoryRoom.h"
#include "ModNetworkUserFile.h"
#include "ModWardtoolGlobal.h"
#include "RegularFile.h"

namespace Wardtool {

namespace {

const QString kUserLine = QStringLiteral("User: ");
const QString kDateStart = QStringLiteral("Date:");

std::atomic<qint64> g_logLimit{kUpdateLogLimit};

// Splits decoded text into the places of its lines, as the log is read
// whole: a line ends at CR LF, at LF and at a lone CR, and a line break at
// the end makes no empty line after it.
std::vector<TextCodec::TLineSpan> LineSpans(const QString& text) {
  std::vector<TextCodec::TLineSpan> lines;
  const char16_t* const p = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] != u'\n' && p[i] != u'\r') continue;
    lines.push_back({static_cast<quint32>(start), static_cast<quint32>(i - start)});
    if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.push_back({static_cast<quint32>(start), static_cast<quint32>(n - start)});
  return lines;
}

enum class TLogRead { Whole, NewestPart, Missing, Failed };

// The newest part of a log larger than the limit: its last limit bytes from
// the first line beginning "Date:" that stands whole in them, so the part
// holds whole blocks only. The file is opened only when it is a regular file
// (RegularFile::Open), and its size is the opened file's.
TLogRead ReadNewestPart(const QString& path, qint64 limit, QString& text, std::vector<TextCodec::TLineSpan>& lines,
                        qint64& size) {
  QFile file;
  if (RegularFile::Open(file, path, QIODevice::ReadOnly) != RegularFile::OpenResult::Opened) return TLogRead::Failed;
  size = file.size();
  const bool whole = size <= limit;
  if (!whole && !file.seek(size - limit)) return TLogRead::Failed;
  // A file that grows while it is read is read as far as the limit.
  QByteArray bytes = file.read(limit);
  if (file.error() != QFileDevice::NoError) return TLogRead::Failed;
  text = TextCodec::Decode(bytes);
  bytes = QByteArray();
  lines = LineSpans(text);
  if (whole) return TLogRead::Whole;
  // The first line may begin in the part before.
  size_t first = 1;
  while (first < lines.size() && !QStringView(text).mid(lines[first].At, lines[first].Size).startsWith(kDateStart))
    ++first;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines.size())));
  return TLogRead::NewestPart;
}

// A log as one text and the places of its lines: the whole file when it is at
// most limit bytes (read as the one text codec reads any text file: a FIFO
// put in the log's place is refused at once, never waited on), else its
// newest part.
TLogRead ReadLog(const QString& path, qint64 limit, QString& text, std::vector<TextCodec::TLineSpan>& lines,
                 qint64& size) {
  switch (TextCodec::ReadText(path, text, lines, nullptr, limit, TextCodec::LineEnds::AlsoLoneCr)) {
    case TextCodec::ReadResult::Ok:
      size = text.size();
      return TLogRead::Whole;
    case TextCodec::ReadResult::Missing:
      return TLogRead::Missing;
    case TextCodec::ReadResult::Failed:
      break;
  }
  const QFileInfo info(path);
  if (!info.isFile() || info.size() <= limit) return TLogRead::Failed;
  return ReadNewestPart(path, limit, text, lines, size);
}

}  // namespace

// Places the runs of lines of the merge. A block whose first line begins
// "Date:" is a dated block, which a new block is placed against; the dated
// blocks stand in order of non-increasing date, and of a date the block
// placed later first. Every other run (a message, the lines before a log's
// first "Date:" line) stands just after the dated block that stood before
// the place it was put in, or at the start when none did: dated blocks
// placed after it never come between the two, as they take their place
// before the first block of a date not after their own. So the dated blocks
// are sorted once at the end, and the few other runs follow their block.
class TMerge {
 public:
  explicit TMerge(TMergedLog& out) : FOut(out) {}

  quint32 AddSource(QString text, std::vector<TextCodec::TLineSpan> lines) {
    FOut.FSources.push_back({std::move(text), std::move(lines)});
    return static_cast<quint32>(FOut.FSources.size() - 1);
  }

  QStringView LineOf(quint32 source, quint32 line) const {
    const TMergedLog::TSource& s = FOut.FSources[source];
    return QStringView(s.Text).mid(s.Lines[line].At, s.Lines[line].Size);
  }

  // A message line after everything placed so far.
  void AppendMessage(const QString& line) { FRiders.push_back({AnchorAfter(nullptr), Message(line)}); }

  // A message line before every block, after the messages put there before.
  void HeadMessage(const QString& line) { FHead.push_back(Message(line)); }

  void Place(quint32 source, quint32 begin, quint32 end, bool emptyAfter, TDateTime date) {
    const quint32 run = NewRun({source, begin, end, emptyAfter});
    if (LineOf(source, begin).startsWith(kDateStart))
      FBlocks.push_back({date, run});
    else
      FRiders.push_back({AnchorAfter(&date), run});
  }

  // The merged order of the runs placed.
  void Finish() {
    // Dated blocks: date descending, then the later placed first.
    std::vector<quint32> order(FBlocks.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<quint32>(i);
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
      return FBlocks[a].Date != FBlocks[b].Date ? FBlocks[a].Date > FBlocks[b].Date : a > b;
    });
    // The other runs by the place of their block, in the order they came.
    std::vector<qint64> placeOf(FBlocks.size());
    for (size_t k = 0; k < order.size(); ++k) placeOf[order[k]] = static_cast<qint64>(k);
    const auto placeOfAnchor = [&](const TRider& r) { return r.Anchor < 0 ? qint64(-1) : placeOf[r.Anchor]; };
    std::stable_sort(FRiders.begin(), FRiders.end(),
                     [&](const TRider& a, const TRider& b) { return placeOfAnchor(a) < placeOfAnchor(b); });
    placeOf = {};
    std::vector<TMergedLog::TRun>& runs = FOut.FRuns;
    std::vector<qsizetype>& rows = FOut.FRows;
    runs.reserve(FRuns.size());
    rows.reserve(FRuns.size());
    qsizetype row = 0;
    const auto add = [&](quint32 index) {
      const TMergedLog::TRun& r = FRuns[index];
      runs.push_back(r);
      row += static_cast<qsizetype>(r.End - r.Begin) + (r.EmptyAfter ? 1 : 0);
      rows.push_back(row);
    };
    for (quint32 r : FHead) add(r);
    auto rider = FRiders.begin();
    for (; rider != FRiders.end() && rider->Anchor < 0; ++rider) add(rider->Run);
    for (quint32 b : order) {
      add(FBlocks[b].Run);
      for (; rider != FRiders.end() && rider->Anchor == static_cast<qint64>(b); ++rider) add(rider->Run);
    }
  }

 private:
  struct TBlock {
    TDateTime Date;
    quint32 Run;
  };
  struct TRider {
    qint64 Anchor;  // the dated block it follows, -1 for none
    quint32 Run;
  };

  quint32 NewRun(const TMergedLog::TRun& run) {
    FRuns.push_back(run);
    return static_cast<quint32>(FRuns.size() - 1);
  }

  quint32 Message(const QString& line) {
    const quint32 source = AddSource(line, {{0, static_cast<quint32>(line.size())}});
    return NewRun({source, 0, 1, false});
  }

  // The dated block that now stands just before the first whose date is not
  // after *date (the last of all for none): the earliest placed of the
  // oldest dates after it; -1 when no block stands there.
  qint64 AnchorAfter(const TDateTime* date) const {
    qint64 found = -1;
    for (size_t i = 0; i < FBlocks.size(); ++i) {
      const TDateTime d = FBlocks[i].Date;
      if (date && d <= *date) continue;
      if (found < 0 || d < FBlocks[static_cast<size_t>(found)].Date) found = static_cast<qint64>(i);
    }
    return found;
  }

  TMergedLog& FOut;
  std::vector<TMergedLog::TRun> FRuns;  // by number, as placed
  std::vector<TBlock> FBlocks;          // dated blocks, as placed
  std::vector<TRider> FRiders;          // every other run, as placed
  std::vector<quint32> FHead;           // messages before the first block
};

QStringView TMergedLog::View(qsizetype row) const {
  if (row < 0 || row >= Count()) return {};
  const auto after = std::upper_bound(FRows.begin(), FRows.end(), row);
  const size_t index = static_cast<size_t>(after - FRows.begin());
  const TRun& run = FRuns[index];
  const qsizetype k = run.Begin + (row - (index == 0 ? 0 : FRows[index - 1]));
  if (k >= run.End) return {};
  const TSource& s = FSources[run.Source];
  return QStringView(s.Text).mid(s.Lines[static_cast<size_t>(k)].At, s.Lines[static_cast<size_t>(k)].Size);
}

QString TMergedLog::Line(qsizetype row) const {
  const QStringView line = View(row);
  // A login name the code page cannot hold is written in the escaped form
  // of the network user file: the name itself is shown.
  if (line.startsWith(kUserLine)) return kUserLine + NetworkUserShownName(line.mid(kUserLine.size()).toString());
  return line.toString();
}

QString TMergedLog::ShownLine(qsizetype row) const {
  const QStringView line = View(row);
  if (line.size() <= kShownLineChars) return Line(row);
  // A line too long to be a real one (no escaped name is that long) is
  // shown as it stands, up to the cut.
  QString shown;
  shown.reserve(kShownLineChars + 1);
  shown.append(line.left(kShownLineChars));
  shown.append(QChar(kCutMark));
  return shown;
}

qsizetype TMergedLog::LongestRow() const {
  qsizetype longest = -1, row = 0;
  quint32 most = 0;
  for (const TRun& run : FRuns) {
    const std::vector<TextCodec::TLineSpan>& lines = FSources[run.Source].Lines;
    for (quint32 k = run.Begin; k < run.End; ++k, ++row)
      if (longest < 0 || lines[k].Size > most) {
        longest = row;
        most = lines[k].Size;
      }
    if (run.EmptyAfter) {
      if (longest < 0) longest = row;
      ++row;
    }
  }
  return longest;
}

QStringList TMergedLog::Lines() const {
  QStringList out;
  out.reserve(Count());
  for (qsizetype row = 0; row < Count(); ++row) out.append(Line(row));
  return out;
}

qint64 UpdateLogLimit() { return g_logLimit.load(std::memory_order_relaxed); }

void SetUpdateLogLimitForTests(qint64 bytes) { g_logLimit.store(bytes > 0 ? bytes : kUpdateLogLimit); }

TMergedLog MergeLogs(const QStringList& paths, const TMergeProgress& progress) {
  const TLogDateParser parser;
  TMergedLog out;
  TMerge merge(out);
  // Progress counts the bytes of the logs: half when a log is read, the
  // other half as its blocks are placed.
  qint64 total = 0, done = 0;
  if (progress)
    for (const QString& path : paths) total += std::max<qint64>(QFileInfo(path).size(), 1);
  bool going = true;
  const auto report = [&](qint64 at) {
    if (progress && total > 0 && going) going = progress(static_cast<int>(std::min<qint64>(1000, at * 1000 / total)));
    return going;
  };
  // The memory the merge may still take, and the bytes of log that fit in it.
  const qint64 room = MemoryRoom::Room();
  qint64 memoryLeft = room == MemoryRoom::kUnlimited ? room : std::max<qint64>(room, 0) / 2;
  const auto logBytesThatFit = [&] {
    return memoryLeft == MemoryRoom::kUnlimited ? memoryLeft : memoryLeft * 2 / kMergeMemoryPerLogByte2;
  };
  const auto leftOut = [&](const QString& path, qint64 size) {
    merge.HeadMessage(QStringLiteral("There is not enough memory to show the file <%1> (%2 bytes): none of its "
                                     "updates are shown.")
                          .arg(path, QString::number(size)));
  };
  for (const QString& path : paths) {
    const QFileInfo info(path);
    const qint64 weight = progress ? std::max<qint64>(info.size(), 1) : 0;
    // A log larger than what is left of the memory is read from its newest
    // part that fits, and not at all when that is less than the smallest part.
    const qint64 fileLimit = UpdateLogLimit();
    const qint64 fits = logBytesThatFit();
    const bool cutForMemory = info.isFile() && info.size() > fits && fits < fileLimit;
    if (cutForMemory && fits < kSmallestLogPart) {
      leftOut(path, info.size());
      if (!report(done += weight)) return {};
      continue;
    }
    const qint64 limit = cutForMemory ? fits / kSmallestLogPart * kSmallestLogPart : fileLimit;
    QString text;
    std::vector<TextCodec::TLineSpan> lines;
    qint64 size = 0;
    TLogRead read = TLogRead::Failed;
    try {
      read = ReadLog(path, limit, text, lines, size);
    } catch (const std::bad_alloc&) {
      // The system refused the memory for this log: the others are merged.
      text = QString();
      lines = {};
      leftOut(path, info.size());
      if (!report(done += weight)) return {};
      continue;
    }
    if (memoryLeft != MemoryRoom::kUnlimited)
      memoryLeft -= std::min(memoryLeft, text.size() * kMergeMemoryPerLogByte2 / 2);
    if (!report(done + weight / 2)) return {};
    if (read == TLogRead::Missing || read == TLogRead::Failed) {
      merge.AppendMessage(QStringLiteral("The file <") + path +
                          (read == TLogRead::Missing ? QStringLiteral("> cannot be found.")
                                                     : QStringLiteral("> could not be opened.")));
      if (!report(done += weight)) return {};
      continue;
    }
    // The log grows by a block each time a program processes an update, and
    // nothing ever cuts it: one past the size limit, or past the memory left,
    // is read from its newest part, and the view says so first.
    const bool cut = read == TLogRead::NewestPart;
    if (cut && cutForMemory)
      merge.HeadMessage(QStringLiteral("There is not enough memory to show the file <%1> whole (%2 bytes): only the "
                                       "updates recorded in its last %3 MiB are shown.")
                            .arg(path, QString::number(size), QString::number(limit >> 20)));
    else if (cut)
      merge.HeadMessage(QStringLiteral("The file <%1> is too large to be read whole (%2 bytes): only the updates "
                                       "recorded in its last %3 MiB are shown.")
                            .arg(path, QString::number(size), QString::number(limit >> 20)));
    if (lines.empty()) {
      if (!cut)
        merge.AppendMessage(QStringLiteral("No updates have been recorded for <") + path + QStringLiteral(">."));
      if (!report(done += weight)) return {};
      continue;
    }
    std::erase_if(lines, [&](const TextCodec::TLineSpan& s) {
      return QStringView(text).mid(s.At, s.Size).startsWith(UtilityCommentMarker);
    });
    const auto count = static_cast<quint32>(lines.size());
    const quint32 source = merge.AddSource(std::move(text), std::move(lines));
    // Places lines [begin, end) as one block; false when its date is not a date.
    auto place = [&](quint32 begin, quint32 end, bool last) {
      TDateTime date = 0;
      if (!parser.Parse(merge.LineOf(source, begin), date)) return false;
      merge.Place(source, begin, end, last, date);
      return true;
    };
    bool good = true;
    quint32 begin = 0;
    for (quint32 i = 0; i < count && good; ++i) {
      if (i > begin && merge.LineOf(source, i).startsWith(kDateStart)) {
        good = place(begin, i, false);
        begin = i;
      }
      if (progress && (i & 0xFFFF) == 0 && !report(done + weight / 2 + weight / 2 * i / count)) return {};
    }
    if (good && count > begin) good = place(begin, count, true);
    if (!good) merge.AppendMessage(QStringLiteral("The file <") + path + QStringLiteral("> could not be opened."));
    if (!report(done += weight)) return {};
  }
  merge.Finish();
  return out;
}

QStringList MergeUpdateLogs(const QStringList& paths) { return MergeLogs(paths).Lines(); }

}  // namespace Wardtool
