#include "ModPlannerLines.h"

#include <climits>

#include "ModDates.h"
#include "ModGlobal.h"
#include "Parallel.h"

TPlannerLines::TPlannerLines(const QStringList& lines) {
  qsizetype total = 0;
  for (const QString& line : lines) total += line.size();
  text_.reserve(total);
  spans_.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) {
    spans_.push_back({text_.size(), line.size()});
    text_ += line;
  }
}

TextCodec::ReadResult TPlannerLines::Read(const QString& path) {
  const TextCodec::ReadResult result = TextCodec::ReadText(path, text_, spans_);
  if (result != TextCodec::ReadResult::Ok) {
    text_.clear();
    spans_.clear();
  }
  return result;
}

QStringList TPlannerLines::ToList() const {
  QStringList out;
  out.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) out.append(View(i).toString());
  return out;
}

bool TPlannerLines::Clean() {
  // The readers count lines in an int, which memory runs out long before.
  if (spans_.empty() || spans_.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const QString gridData = (CommentMarker + QStringLiteral("grid data")).toLower();
  const QStringView marker(CommentMarker);
  // The last "Grid data" comment: the lines up to it are trimmed, the grid
  // lines and everything after it are taken as they stand. Each line is
  // first compared character by character, without building a text.
  const auto isGridData = [&gridData](QStringView line) {
    if (line.size() < gridData.size()) return false;
    for (qsizetype k = 0; k < gridData.size(); ++k)
      if (line[k].toLower() != gridData[k]) return false;
    return line.left(gridData.size()).toString().toLower() == gridData;
  };
  const int count = static_cast<int>(spans_.size());
  int gridAt = -1;
  for (int i = count - 1; i >= 0 && gridAt < 0; --i)
    if (isGridData(View(i))) gridAt = i;
  // Comments are found and lines trimmed side by side in large files (a
  // trimmed line only has its place moved); one pass then drops the
  // comments and closes up the rest.
  std::vector<char> comment(spans_.size());
  const char16_t* const text = reinterpret_cast<const char16_t*>(text_.constData());
  Parallel::For(count, 4096, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      TextCodec::TLineSpan& s = spans_[static_cast<std::size_t>(i)];
      const QStringView line(text + s.At, s.Size);
      comment[static_cast<std::size_t>(i)] = line.startsWith(marker);
      if (comment[static_cast<std::size_t>(i)] || i > gridAt) continue;
      const QStringView trimmed = TrimmedView(line);
      s = {s.At + (trimmed.data() - line.data()), trimmed.size()};
    }
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spans_.size(); ++i)
    if (!comment[i]) spans_[kept++] = spans_[i];
  spans_.resize(kept);
  return true;
}
