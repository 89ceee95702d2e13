#include "ModPlannerLines.h"

#include <algorithm>
#include <climits>

#include "ModDates.h"
#include "ModGlobal.h"

TPlannerLines::TPlannerLines(const QStringList& lines) {
  qsizetype total = 0;
  for (const QString& line : lines) total += line.size();
  text_.reserve(total);
  spans_.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) {
    spans_.push_back({static_cast<quint32>(text_.size()), static_cast<quint32>(line.size())});
    text_ += line;
  }
}

TextCodec::ReadResult TPlannerLines::Read(const QString& path) {
  cleaned_ = false;
  comments_.clear();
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

QStringView TPlannerLines::Trimmed(QStringView line) { return TrimmedView(line); }

bool TPlannerLines::Clean() {
  // The readers count lines in an int, which memory runs out long before.
  if (spans_.empty() || spans_.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const QString gridData = (CommentMarker + QStringLiteral("grid data")).toLower();
  const QStringView marker(CommentMarker);
  // The last "Grid data" comment: the lines up to it are trimmed, the lines
  // after it are taken as they stand. Each line is first compared character
  // by character, without building a text.
  const auto isGridData = [&gridData](QStringView line) {
    if (line.size() < gridData.size()) return false;
    for (qsizetype k = 0; k < gridData.size(); ++k)
      if (line[k].toLower() != gridData[k]) return false;
    return line.left(gridData.size()).toString().toLower() == gridData;
  };
  const int count = static_cast<int>(spans_.size());
  int gridAt = -1;
  for (int i = count - 1; i >= 0 && gridAt < 0; --i)
    if (isGridData(Raw(i))) gridAt = i;
  comments_.clear();
  for (int i = 0; i < count; ++i)
    if (Raw(i).startsWith(marker)) comments_.push_back(i - static_cast<int>(comments_.size()));
  trimBefore_ = gridAt;
  cleaned_ = true;
  return true;
}

qsizetype TPlannerLines::FindGrid(qsizetype from, qsizetype rows) const {
  const QStringView marker(CommentMarker);
  const qsizetype count = static_cast<qsizetype>(spans_.size());
  qsizetype first = from;
  if (cleaned_) first = from <= 0 ? 0 : Kept(std::min(from, size()) - 1) + 1;
  // The grid data comment, and any comment before it, stand before the grid.
  while (first < count && Raw(first).startsWith(marker)) ++first;
  if (rows < 0 || rows > count - first) return -1;
  for (qsizetype i = first; i < first + rows; ++i)
    if (Raw(i).startsWith(marker)) return -1;
  for (qsizetype i = first + rows; i < count; ++i)
    if (!Raw(i).startsWith(marker)) return -1;
  return first;
}

void TPlannerLines::ReleaseFrom(qsizetype i) {
  if (i < 0 || i >= static_cast<qsizetype>(spans_.size())) return;
  // Shrinking the text's own block hands its end back in place.
  text_.truncate(spans_[static_cast<std::size_t>(i)].At);
  text_.squeeze();
}
