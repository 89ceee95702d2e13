#include "ModUpdateLog.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "ModNetworkUserFile.h"
#include "ModWardtoolGlobal.h"
#include "RegularFile.h"
#include "TextCodec.h"

namespace Wardtool {

namespace {

const QString kUserLine = QStringLiteral("User: ");

// The merged list as pieces placed so far. A piece is a run of lines of one
// source (a log's lines, or a message), with an empty line after it for the
// last block of a log. Blocks whose first line begins "Date:" are the ones a
// new block is placed against; they stay in order of non-increasing date. Every other piece (a
// message, lines before a log's first "Date:" line) rides in the prefix of
// the dated block it stands before, or in the tail. Blocks are kept in a
// search tree, so placing one costs the same wherever it lands.
class TMerge {
 public:
  // Takes a log's lines (comments removed) as a source; its index.
  int AddSource(QStringList lines) {
    FSources.push_back(std::move(lines));
    return static_cast<int>(FSources.size()) - 1;
  }

  // A message line after everything placed so far.
  void AppendMessage(const QString& line) {
    const int source = AddSource(QStringList{line});
    FTail.push_back(NewPiece({source, 0, 1, false}));
  }

  // A message line before every block, after the messages put there before.
  void HeadMessage(const QString& line) {
    const int source = AddSource(QStringList{line});
    FHead.push_back(NewPiece({source, 0, 1, false}));
  }

  const QString& FirstLine(int source, qsizetype begin) const { return FSources[static_cast<size_t>(source)][begin]; }

  void Place(int source, qsizetype begin, qsizetype end, bool emptyAfter, TDateTime date) {
    const bool dated = FirstLine(source, begin).startsWith(QLatin1String("Date:"));
    const int piece = NewPiece({source, begin, end, emptyAfter});
    // The first dated block whose date is not after this one.
    const auto found = FOrder.lower_bound({-date, std::numeric_limits<int>::min()});
    std::vector<int>& before = found != FOrder.end() ? FPrefix[static_cast<size_t>(found->second)] : FTail;
    if (!dated) {
      before.push_back(piece);
      return;
    }
    // The pieces that stood before the found block now stand before this one,
    // which goes before every block of its own date placed earlier.
    FPrefix[static_cast<size_t>(piece)] = std::exchange(before, {});
    FOrder.emplace_hint(found, TKey{-date, -piece}, piece);
  }

  QStringList Lines() const {
    qsizetype total = 0;
    for (const TPiece& p : FPieces) total += p.End - p.Begin + (p.EmptyAfter ? 1 : 0);
    QStringList out;
    out.reserve(total);
    auto add = [&](int index) {
      const TPiece& p = FPieces[static_cast<size_t>(index)];
      const QStringList& lines = FSources[static_cast<size_t>(p.Source)];
      for (qsizetype k = p.Begin; k < p.End; ++k) out.append(lines[k]);
      if (p.EmptyAfter) out.append(QString());
    };
    for (int p : FHead) add(p);
    for (const auto& [key, block] : FOrder) {
      for (int p : FPrefix[static_cast<size_t>(block)]) add(p);
      add(block);
    }
    for (int p : FTail) add(p);
    return out;
  }

 private:
  struct TPiece {
    int Source;
    qsizetype Begin, End;  // lines [Begin, End) of the source
    bool EmptyAfter;
  };

  int NewPiece(const TPiece& piece) {
    FPieces.push_back(piece);
    FPrefix.emplace_back();
    return static_cast<int>(FPieces.size()) - 1;
  }

  std::vector<QStringList> FSources;       // the lines the pieces point into
  std::vector<TPiece> FPieces;             // by piece number
  std::vector<std::vector<int>> FPrefix;   // by piece number: pieces just before a dated block
  // Dated blocks in merged order: date descending, then the later placed first.
  using TKey = std::pair<TDateTime, int>;  // minus the date, minus the piece number
  std::map<TKey, int> FOrder;
  std::vector<int> FTail;                  // pieces after the last dated block
  std::vector<int> FHead;                  // messages before the first block
};

std::atomic<qint64> g_logLimit{kUpdateLogLimit};

enum class TLogRead { Whole, NewestPart, Missing, Failed };

// A log as lines: the whole file when it is at most the size limit, else its
// newest part, the last limit bytes from the first line beginning "Date:"
// that stands whole in them, so the part holds whole blocks only. The file is
// opened once, only when it is a regular file (RegularFile::Open: a FIFO put
// in the log's place is refused at once, never waited on), and its size is
// the opened file's.
TLogRead ReadLog(const QString& path, QStringList& lines, qint64& size) {
  lines.clear();
  size = 0;
  QFile file;
  switch (RegularFile::Open(file, path, QIODevice::ReadOnly)) {
    case RegularFile::OpenResult::Missing:
      return TLogRead::Missing;
    case RegularFile::OpenResult::NotRegular:
    case RegularFile::OpenResult::Failed:
      return TLogRead::Failed;
    case RegularFile::OpenResult::Opened:
      break;
  }
  const qint64 limit = g_logLimit.load(std::memory_order_relaxed);
  size = file.size();
  const bool whole = size <= limit;
  if (!whole && !file.seek(size - limit)) return TLogRead::Failed;
  // A file that grows while it is read is read as far as the limit.
  QByteArray bytes = file.read(limit);
  if (file.error() != QFileDevice::NoError) return TLogRead::Failed;
  QString text = TextCodec::Decode(bytes);
  bytes = QByteArray();
  lines = TextCodec::SplitLines(text);
  text = QString();
  if (!whole) {
    // The first line may begin in the part before.
    qsizetype first = 1;
    while (first < lines.size() && !lines[first].startsWith(QLatin1String("Date:"))) ++first;
    lines.remove(0, std::min(first, lines.size()));
  }
  return whole ? TLogRead::Whole : TLogRead::NewestPart;
}

}  // namespace

qint64 UpdateLogLimit() { return g_logLimit.load(std::memory_order_relaxed); }

void SetUpdateLogLimitForTests(qint64 bytes) { g_logLimit.store(bytes > 0 ? bytes : kUpdateLogLimit); }

QStringList MergeUpdateLogs(const QStringList& paths) {
  const TLogDateParser parser;
  TMerge merge;
  for (const QString& path : paths) {
    QStringList lines;
    qint64 size = 0;
    const TLogRead read = ReadLog(path, lines, size);
    if (read == TLogRead::Missing) {
      merge.AppendMessage(QStringLiteral("The file <") + path + QStringLiteral("> cannot be found."));
      continue;
    }
    if (read == TLogRead::Failed) {
      merge.AppendMessage(QStringLiteral("The file <") + path + QStringLiteral("> could not be opened."));
      continue;
    }
    // The log grows by a block each time a program processes an update, and
    // nothing ever cuts it: one past the size limit is read from its newest
    // part, and the view says so first.
    const bool tooLarge = read == TLogRead::NewestPart;
    if (tooLarge)
      merge.HeadMessage(QStringLiteral("The file <%1> is too large to be read whole (%2 bytes): only the updates "
                                       "recorded in its last %3 MiB are shown.")
                            .arg(path, QString::number(size), QString::number(UpdateLogLimit() >> 20)));
    if (lines.isEmpty()) {
      if (!tooLarge)
        merge.AppendMessage(QStringLiteral("No updates have been recorded for <") + path + QStringLiteral(">."));
      continue;
    }
    lines.removeIf([](const QString& line) { return line.startsWith(UtilityCommentMarker); });
    // A login name the code page cannot hold is written in the escaped form
    // of the network user file: the name itself is shown.
    for (QString& line : lines)
      if (line.startsWith(kUserLine)) line = kUserLine + NetworkUserShownName(line.mid(kUserLine.size()));
    const qsizetype count = lines.size();
    const int source = merge.AddSource(std::move(lines));
    // Places lines [begin, end) as one block; false when its date is not a date.
    auto place = [&](qsizetype begin, qsizetype end, bool last) {
      TDateTime date = 0;
      if (!parser.Parse(merge.FirstLine(source, begin), date)) return false;
      merge.Place(source, begin, end, last, date);
      return true;
    };
    bool good = true;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < count && good; ++i)
      if (i > begin && merge.FirstLine(source, i).startsWith(QLatin1String("Date:"))) {
        good = place(begin, i, false);
        begin = i;
      }
    if (good && count > begin) good = place(begin, count, true);
    if (!good)
      merge.AppendMessage(QStringLiteral("The file <") + path + QStringLiteral("> could not be opened."));
  }
  return merge.Lines();
}

}  // namespace Wardtool
