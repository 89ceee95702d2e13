#include "ModPlannerLines.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Allocator.h"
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
  const TextCodec::ReadResult result =
      TextCodec::ReadText(path, text_, spans_, nullptr, -1, TextCodec::LineEnds::AlsoLoneCr);
  if (result != TextCodec::ReadResult::Ok) {
    text_.clear();
    spans_.clear();
  }
  // Found at the first line's end in nearly every file.
  lineFeeds_ = text_.contains(u'\n');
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

bool TPlannerLines::EndsAtLoneCr(qsizetype i) const {
  if (!lineFeeds_ || i < 0 || i >= size()) return false;
  const TextCodec::TLineSpan& s = spans_[static_cast<std::size_t>(FileIndex(i))];
  const qsizetype end = qsizetype(s.At) + s.Size;
  if (end >= text_.size() || text_[end] != u'\r') return false;
  return end + 1 >= text_.size() || text_[end + 1] != u'\n';
}

void TPlannerLines::ReleaseFrom(qsizetype i) {
  if (i < 0 || i >= size()) return;
  const qsizetype at = spans_[static_cast<std::size_t>(FileIndex(i))].At;
  if (!text_.isDetached()) {
    text_.truncate(at);
    return;
  }
  // The block stays and its whole pages past the lines kept go back to the
  // system at once. Shrunk in place, the block handed its end to the heap,
  // where it stayed resident: the cells' rows are not taken from the heap,
  // so nothing reused it, and opening a planner took the whole text beside
  // all its rows at its peak.
  const qsizetype held = text_.size() + text_.data_ptr().freeSpaceAtEnd();
  text_.truncate(at);
  // A large text lies on large pages (TextCodec::ReadText): it is given
  // back from the first large page past the null that ends it now, as a large
  // page given back in part is split first, which stops every thread of the
  // process. The large page kept in part goes with the next lines given back.
  const char* const past = reinterpret_cast<const char*>(text_.constData() + at + 1);
  std::uintptr_t from = reinterpret_cast<std::uintptr_t>(past);
  if (held >= TextCodec::kLargeTextChars)
    from = (from + Allocator::kLargePageBytes - 1) / Allocator::kLargePageBytes * Allocator::kLargePageBytes;
  const auto end = reinterpret_cast<std::uintptr_t>(text_.constData() + held);
  if (end > from) Allocator::ReleasePages(reinterpret_cast<void*>(from), end - from);
}
