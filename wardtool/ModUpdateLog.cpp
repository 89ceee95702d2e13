#include "ModUpdateLog.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

#include "ModWardtoolGlobal.h"
#include "TextCodec.h"

namespace Wardtool {

namespace {

// The merged list as blocks placed so far. Blocks whose first line begins
// "Date:" are the ones a new block is placed against; they stay in order of
// non-increasing date, so the place of a new block is found by binary search.
// Every other piece (a message, lines before a log's first "Date:" line)
// rides in the prefix of the dated block it stands before, or in the tail.
class TMerge {
 public:
  // A message line after everything placed so far.
  void AppendMessage(const QString& line) {
    FTail.push_back(static_cast<int>(FPieces.size()));
    FPieces.push_back(QStringList{line});
    FPrefix.emplace_back();
  }

  void Place(QStringList lines, TDateTime date) {
    const bool dated = lines.first().startsWith(QLatin1String("Date:"));
    // The first dated block whose date is not after this one.
    const auto at = std::partition_point(FDates.begin(), FDates.end(), [date](TDateTime d) { return d > date; });
    const size_t index = static_cast<size_t>(at - FDates.begin());
    const int piece = static_cast<int>(FPieces.size());
    FPieces.push_back(std::move(lines));
    std::vector<int>& before = index < FOrder.size() ? FPrefix[static_cast<size_t>(FOrder[index])] : FTail;
    if (!dated) {
      before.push_back(piece);
      FPrefix.emplace_back();
      return;
    }
    // The pieces that stood before the found block now stand before this one.
    std::vector<int> taken = std::exchange(before, {});
    FPrefix.push_back(std::move(taken));
    FOrder.insert(FOrder.begin() + static_cast<std::ptrdiff_t>(index), piece);
    FDates.insert(at, date);
  }

  QStringList Lines() const {
    QStringList out;
    auto add = [&](int piece) { out.append(FPieces[static_cast<size_t>(piece)]); };
    for (int block : FOrder) {
      for (int p : FPrefix[static_cast<size_t>(block)]) add(p);
      add(block);
    }
    for (int p : FTail) add(p);
    return out;
  }

 private:
  std::vector<QStringList> FPieces;        // every piece's lines, by piece number
  std::vector<std::vector<int>> FPrefix;   // by piece number: pieces just before a dated block
  std::vector<int> FOrder;                 // dated blocks in merged order
  std::vector<TDateTime> FDates;           // their dates, non-increasing
  std::vector<int> FTail;                  // pieces after the last dated block
};

}  // namespace

QStringList MergeUpdateLogs(const QStringList& paths) {
  const TLogDateParser parser;
  TMerge merge;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isFile()) {
      merge.AppendMessage(QStringLiteral("The file <") + path + QStringLiteral("> cannot be found."));
      continue;
    }
    QStringList lines;
    if (TextCodec::ReadLines(path, lines) != TextCodec::ReadResult::Ok) {
      merge.AppendMessage(QStringLiteral("The file <") + path + QStringLiteral("> could not be opened."));
      continue;
    }
    if (lines.isEmpty()) {
      merge.AppendMessage(QStringLiteral("No updates have been recorded for <") + path + QStringLiteral(">."));
      continue;
    }
    lines = WithoutCommentLines(lines);
    bool good = true;
    QStringList block;
    auto place = [&]() {
      TDateTime date = 0;
      if (!parser.Parse(block.first(), date)) return false;
      merge.Place(std::move(block), date);
      block = QStringList();
      return true;
    };
    for (const QString& line : std::as_const(lines)) {
      if (line.startsWith(QLatin1String("Date:")) && !block.isEmpty() && !(good = place())) break;
      block.append(line);
    }
    if (good && !block.isEmpty()) {
      block.append(QString());
      good = place();
    }
    if (!good)
      merge.AppendMessage(QStringLiteral("The file <") + path + QStringLiteral("> could not be opened."));
  }
  return merge.Lines();
}

}  // namespace Wardtool
