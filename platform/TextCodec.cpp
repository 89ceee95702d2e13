#include "TextCodec.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Allocator.h"
#include "Parallel.h"
#include "RegularFile.h"
#include "SafeSave.h"

namespace {

// Characters of bytes 0x80..0x9F; the unassigned bytes keep their C1 control.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes to text, one character per byte, into out: Latin-1 first, then
// the few bytes 0x80..0x9F, whose characters differ, through the table. The
// bytes are looked at eight at a time for those.
void DecodeInto(const char* bytes, qsizetype size, char16_t* out) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  for (qsizetype i = 0; i < size; ++i) out[i] = b[i];
  const auto fix = [&](qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i)
      if ((b[i] & 0xE0) == 0x80) out[i] = kHigh[b[i] - 0x80];
  };
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighBits = 0x8080808080808080ull;
  qsizetype i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, b + i, 8);
    // A byte of t is zero exactly where the byte is 0x80..0x9F.
    const std::uint64_t t = (w & 0xE0E0E0E0E0E0E0E0ull) ^ kHighBits;
    if (((t - kOnes) & ~t & kHighBits) != 0) fix(i, i + 8);
  }
  fix(i, size);
}

QString DecodeBytes(const char* bytes, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  DecodeInto(bytes, size, reinterpret_cast<char16_t*>(out.data()));
  return out;
}

int EncodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

// A line from start to end (not included) of a text of at most
// kLineTextLimit characters.
TextCodec::TLineSpan Span(qsizetype start, qsizetype end) {
  return {static_cast<quint32>(start), static_cast<quint32>(end - start)};
}

// Where c first stands in p[0, n), or -1: the bytes through the C
// library's search, the text through Qt's.
qsizetype Find(const char* p, qsizetype n, char c) {
  const void* found = n > 0 ? std::memchr(p, c, static_cast<std::size_t>(n)) : nullptr;
  return found ? static_cast<const char*>(found) - p : -1;
}
qsizetype Find(const char16_t* p, qsizetype n, char16_t c) { return QStringView(p, n).indexOf(QChar(c)); }

// Whether text[start, end) holds a CR that no LF follows; one at its end
// counts, as nothing follows it there. Every character is looked at, with
// no way out on the first found, so that the loop is done many characters
// at a time: it costs far less than a search for CR in every line.
template <typename Char>
bool HoldsLoneCr(const Char* text, qsizetype start, qsizetype end) {
  if (start >= end) return false;
  Char found = 0;
  for (qsizetype i = start; i + 1 < end; ++i) {
    const auto cr = static_cast<Char>(text[i] == Char('\r'));
    const auto noLf = static_cast<Char>(text[i + 1] != Char('\n'));
    found |= static_cast<Char>(cr & noLf);
  }
  return found != 0 || text[end - 1] == Char('\r');
}

// Calls take(span) for each line of text[start, end), without its CR LF or
// LF, the spans placed base further on; end is the text's end or just past
// a line feed. With loneCr a CR that no LF follows ends a line too. Each
// stretch up to a line feed is looked at once more for such a CR, which
// keeps the walk linear; a caller that knows (HoldsLoneCr) that the text
// holds no such CR, as most do, walks it from line feed to line feed alone.
// text is the decoded text or the bytes it was decoded from: every byte is
// one character, at the same place.
template <typename Char, typename Take>
void ForEachLine(const Char* text, qsizetype base, qsizetype start, qsizetype end, bool loneCr, Take take) {
  while (start < end) {
    const qsizetype lf = Find(text + start, end - start, Char('\n'));
    const qsizetype at = lf < 0 ? end : start + lf;
    qsizetype last = at;
    if (lf >= 0 && last > start && text[last - 1] == Char('\r')) --last;
    if (loneCr) {
      for (qsizetype cr = Find(text + start, last - start, Char('\r')); cr >= 0;
           cr = Find(text + start, last - start, Char('\r'))) {
        take(Span(base + start, base + start + cr));
        start += cr + 1;
      }
      // A text that ends with a lone CR has no line after it.
      if (lf < 0 && start == end) return;
    }
    take(Span(base + start, base + last));
    if (lf < 0) return;
    start = at + 1;
  }
}

// Room in text, empty, for chars characters, starting on a large page's
// boundary and ending on one, its pages filled now, a large page at a time,
// each by one thread, before the threads decode into them side by side. The
// pages of a large text are given back by the reader that takes its lines
// (TPlannerLines) and filled anew at the next read. Filled a small page at a
// time as the threads wrote, they cost a read of the benchmarks' large
// planner a tenth more processor time; a text that did not start on a
// boundary had small pages at both ends, and a reader that gave back part of
// a large page had the system split it, which stops every thread of the
// process: together an eighth of that read's time on the machine measured.
// The room before the boundary is never written and takes no memory.
void ReserveLargePages(QString& text, qsizetype chars) {
  constexpr std::size_t kLarge = Allocator::kLargePageBytes;
  constexpr qsizetype kLargeChars = qsizetype(kLarge / sizeof(QChar));
  const qsizetype whole = (chars + kLargeChars - 1) / kLargeChars * kLargeChars;
  text.reserve(whole + kLargeChars);
  QString::DataPointer& d = text.data_ptr();
  d.ptr = reinterpret_cast<char16_t*>((reinterpret_cast<std::uintptr_t>(d.data()) + kLarge - 1) / kLarge * kLarge);
  *d.ptr = u'\0';
  char* const start = reinterpret_cast<char*>(d.data());
  Allocator::PreferLargePages(start, static_cast<std::size_t>(whole) * sizeof(QChar));
  Parallel::For(static_cast<int>(whole / kLargeChars), 1, [&](int begin, int end) {
    Allocator::FillPages(start + std::size_t(begin) * kLarge, std::size_t(end - begin) * kLarge);
  });
}

}  // namespace

namespace TextCodec {

namespace {
constexpr qint64 kDefaultReadBlock = qint64(16) << 20;
std::atomic<qint64> g_readBlock{kDefaultReadBlock};
}  // namespace

void SetReadBlockForTests(qint64 bytes) { g_readBlock = bytes > 0 ? bytes : kDefaultReadBlock; }

QString Decode(const QByteArray& bytes) { return DecodeBytes(bytes.constData(), bytes.size()); }

QByteArray Encode(const QString& text, bool* ok) {
  QByteArray out(text.size(), Qt::Uninitialized);
  char* d = out.data();
  bool good = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = EncodeChar(text[i].unicode());
    if (b < 0) {
      good = false;
      d[i] = '?';
    } else {
      d[i] = static_cast<char>(b);
    }
  }
  if (ok) *ok = good;
  return out;
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  while (start < n) {
    qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    if (lf < 0) {
      lines.append(text.mid(start));
      break;
    }
    qsizetype end = lf;
    if (end > start && text[end - 1] == QLatin1Char('\r')) --end;
    lines.append(text.mid(start, end - start));
    start = lf + 1;
  }
  return lines;
}

QString JoinLines(const QStringList& lines) {
  qsizetype total = 0;
  for (const QString& l : lines) total += l.size() + 2;
  QString out;
  out.reserve(total);
  for (const QString& l : lines) {
    out += l;
    out += QLatin1String("\r\n");
  }
  return out;
}

ReadResult ReadText(const QString& path, QString& text, std::vector<TLineSpan>& lines, QString* error,
                    qint64 limit, LineEnds ends) {
  text.clear();
  lines.clear();
  // The places of the lines are 32-bit.
  limit = limit < 0 ? kLineTextLimit : std::min(limit, kLineTextLimit);
  // A FIFO would keep the open waiting for a writer, a device could give
  // bytes without end: only a regular file is read.
  QFile f;
  switch (RegularFile::Open(f, path, QIODevice::ReadOnly, error)) {
    case RegularFile::OpenResult::Missing:
      if (error) *error = QStringLiteral("File not found");
      return ReadResult::Missing;
    case RegularFile::OpenResult::NotRegular:
    case RegularFile::OpenResult::Failed:
      return ReadResult::Failed;
    case RegularFile::OpenResult::Opened:
      break;
  }
  // The file's size as far as it was seen (a file still growing is at least
  // that large).
  const auto tooLarge = [&](qint64 size) {
    if (error) *error = QStringLiteral("%1 is too large: %2 bytes, where at most %3 are read").arg(path).arg(size).arg(limit);
    return ReadResult::Failed;
  };
  // The bytes come in blocks, each decoded into its stretch of the text
  // before the next is read, so the bytes are never held whole beside the
  // text. Every byte is one character, so a line stands at the same place in
  // the bytes and in the text. The file may grow while it is read: the text
  // takes what the read gives, up to the limit.
  const qint64 blockSize = g_readBlock.load(std::memory_order_relaxed);
  const qint64 grownBlock = std::min(blockSize, qint64(64) << 10);
  const qint64 expected = f.size();
  if (expected > limit) return tooLarge(expected);
  if (expected >= kLargeTextChars)
    ReserveLargePages(text, expected);
  else
    text.reserve(expected);
  QByteArray block;
  const bool loneCr = ends == LineEnds::AlsoLoneCr;
  // Pieces are small enough to spread a large file's lines over every
  // thread; a smaller file is read on the calling thread alone.
  constexpr qsizetype kPiece = 64 * 1024;
  constexpr qsizetype kParallelFrom = 1024 * 1024;
  // Where the line that no line feed has ended yet begins.
  qsizetype pending = 0;
  std::vector<qsizetype> starts;
  std::vector<std::size_t> first;
  // Whether each piece's lines hold a lone CR, found as they are counted.
  std::vector<char> loneCrIn;
  for (;;) {
    // No larger a block than the rest of the file as it was seen needs (a
    // block larger than the file is memory taken and given back at every
    // read); one byte more shows whether a file that has grown goes on, and
    // the rest of such a file comes in small blocks.
    const qint64 rest = text.size() < expected ? expected - text.size() + 1 : grownBlock;
    const qint64 want = std::min({blockSize, rest, limit + 1 - text.size()});
    block.resize(want);
    const qint64 got = f.read(block.data(), want);
    if (got < 0) {
      if (error) *error = f.errorString();
      text.clear();
      return ReadResult::Failed;
    }
    if (got == 0) break;
    if (text.size() + got > limit) {
      const qint64 seen = text.size() + got;
      text.clear();
      return tooLarge(seen);
    }
    const qsizetype at = text.size();
    text.resize(at + got);
    char16_t* const out = reinterpret_cast<char16_t*>(text.data()) + at;  // detached here, not on the workers
    const char* const data = block.constData();
    // The lines that end in this block are found in its bytes, from just
    // past its first line feed to just past its last; the line begun before
    // that first line feed is found in the text, as it may have begun in an
    // earlier block. A large block is looked at in pieces side by side,
    // each decoded and its lines counted, then each line's place written
    // straight into its own slot.
    const qsizetype firstEnd = Find(data, got, '\n') + 1;
    qsizetype lastEnd = got;
    while (lastEnd > firstEnd && data[lastEnd - 1] != '\n') --lastEnd;
    starts.assign(1, 0);
    for (qsizetype p = kPiece; got >= kParallelFrom && p < got; p += kPiece) {
      const qsizetype from = std::max(p, starts.back());
      const qsizetype lf = Find(data + from, got - from, '\n');
      if (lf < 0 || from + lf + 1 >= got) break;
      starts.push_back(from + lf + 1);
    }
    starts.push_back(got);
    const std::size_t count = starts.size() - 1;
    // The part of piece k whose lines are this block's to find.
    const auto owned = [&](std::size_t k) {
      return std::pair{std::max(starts[k], firstEnd), std::min(starts[k + 1], lastEnd)};
    };
    first.assign(count + 1, 0);
    loneCrIn.assign(count, 0);
    Parallel::For(static_cast<int>(count), 1, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        const auto k = static_cast<std::size_t>(i);
        DecodeInto(data + starts[k], starts[k + 1] - starts[k], out + starts[k]);
        const auto [from, to] = owned(k);
        if (firstEnd == 0) continue;
        loneCrIn[k] = loneCr && HoldsLoneCr(data, from, to);
        ForEachLine(data, at, from, to, loneCrIn[k] != 0, [&](TLineSpan) { ++first[k + 1]; });
      }
    });
    if (firstEnd == 0) continue;  // no line ends in this block
    const auto* const decoded = reinterpret_cast<const char16_t*>(text.constData());
    ForEachLine(decoded, 0, pending, at + firstEnd, loneCr && HoldsLoneCr(decoded, pending, at + firstEnd),
                [&](TLineSpan span) { lines.push_back(span); });
    first[0] = lines.size();
    for (std::size_t k = 0; k < count; ++k) first[k + 1] += first[k];
    lines.resize(first.back());
    Parallel::For(static_cast<int>(count), 1, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::size_t slot = first[k];
        const auto [from, to] = owned(k);
        ForEachLine(data, at, from, to, loneCrIn[k] != 0, [&](TLineSpan span) { lines[slot++] = span; });
      }
    });
    pending = at + lastEnd;
  }
  block = QByteArray();
  // The last line, when no line feed ends it.
  const auto* const decoded = reinterpret_cast<const char16_t*>(text.constData());
  ForEachLine(decoded, 0, pending, text.size(), loneCr && HoldsLoneCr(decoded, pending, text.size()),
              [&](TLineSpan span) { lines.push_back(span); });
  return ReadResult::Ok;
}

ReadResult ReadLines(const QString& path, QStringList& lines, QString* error) {
  lines.clear();
  QString text;
  std::vector<TLineSpan> spans;
  const ReadResult result = ReadText(path, text, spans, error, kSideFileLimit);
  lines.reserve(static_cast<qsizetype>(spans.size()));
  for (const TLineSpan& s : spans) lines.append(QString(text.constData() + s.At, s.Size));
  return result;
}

void TLineSink::FixedLines(qsizetype count, qsizetype chars, const TFill& fill) {
  std::vector<char16_t> line(static_cast<std::size_t>(std::max<qsizetype>(chars, 0)));
  for (qsizetype i = 0; i < count; ++i) {
    fill(i, line.data());
    Line(QStringView(line.data(), chars));
  }
}

void TCharactersNotHeld::Line(QStringView line) {
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char16_t c = line[i].unicode();
    if (c < 0x80 || EncodeChar(c) >= 0) continue;
    const qsizetype length = QChar::isHighSurrogate(c) && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = line.mid(i, length).toString();
    if (!found_.contains(character)) found_.append(character);
    i += length - 1;
  }
}

QString CharactersNotHeld(const QStringList& lines) {
  TCharactersNotHeld notHeld;
  for (const QString& line : lines) notHeld.Line(line);
  return notHeld.Text();
}

namespace {

// The size characters of in as bytes of the code page into out; false when
// one could not be held (it is written as "?").
bool EncodeInto(const char16_t* in, qsizetype size, char* out) {
  // Most text is plain ASCII: looked at whole first, it is narrowed in one
  // loop without a test per character.
  char16_t all = 0;
  for (qsizetype i = 0; i < size; ++i) all |= in[i];
  if (all < 0x80) {
    for (qsizetype i = 0; i < size; ++i) out[i] = static_cast<char>(in[i]);
    return true;
  }
  bool ok = true;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = in[i];
    if (c < 0x80) {
      out[i] = static_cast<char>(c);
      continue;
    }
    const int b = EncodeChar(c);
    if (b < 0) ok = false;
    out[i] = static_cast<char>(b < 0 ? '?' : b);
  }
  return ok;
}

}  // namespace

TFileLines::TFileLines(std::vector<SafeSave::TWriter*> files) : files_(std::move(files)) {
  for (const SafeSave::TWriter* file : files_)
    if (file->Failed()) failed_ = true;
}

TFileLines::~TFileLines() = default;

bool TFileLines::Flush() {
  if (failed_) return false;
  for (SafeSave::TWriter* file : files_) {
    if (!file->Write(buffer_.data(), used_)) {
      failed_ = true;
      return false;
    }
  }
  used_ = 0;
  return true;
}

char* TFileLines::Room(qsizetype bytes) {
  if (failed_ || !encoded_) return nullptr;
  // The buffer is taken at the first line, once for the whole file.
  if (buffer_.empty()) buffer_.resize(static_cast<std::size_t>(kBufferBytes));
  if (kBufferBytes - used_ < bytes && !Flush()) return nullptr;
  return buffer_.data() + used_;
}

void TFileLines::Line(QStringView line) {
  const auto* in = reinterpret_cast<const char16_t*>(line.utf16());
  qsizetype left = line.size();
  // A line longer than the buffer goes through it in pieces.
  while (left > 0) {
    const qsizetype piece = std::min(left, kBufferBytes);
    char* out = Room(piece);
    if (!out) return;
    if (!EncodeInto(in, piece, out)) encoded_ = false;
    used_ += piece;
    in += piece;
    left -= piece;
  }
  char* end = Room(2);
  if (!end) return;
  end[0] = '\r';
  end[1] = '\n';
  used_ += 2;
}

void TFileLines::FixedLines(qsizetype count, qsizetype chars, const TFill& fill) {
  const qsizetype lineBytes = chars + 2;
  // Lines too long for the buffer to take several of them go one by one.
  if (lineBytes * 16 > kBufferBytes) {
    TLineSink::FixedLines(count, chars, fill);
    return;
  }
  qsizetype done = 0;
  while (done < count) {
    // As many lines as the buffer takes, or at least a quarter of it: the
    // lines are made and encoded side by side, each into its own place.
    const qsizetype fit = (kBufferBytes - used_) / lineBytes;
    const qsizetype block = std::min(count - done, fit >= kBufferBytes / 4 / lineBytes ? fit : kBufferBytes / lineBytes);
    char* out = Room(block * lineBytes);
    if (!out) return;
    std::atomic<bool> ok{true};
    constexpr int kGrain = 64;
    Parallel::For(static_cast<int>(block), kGrain, [&](int begin, int end) {
      // Each thread keeps its line's room from one block to the next.
      thread_local std::vector<char16_t> line;
      if (line.size() < static_cast<std::size_t>(chars)) line.resize(static_cast<std::size_t>(chars));
      bool held = true;
      for (int k = begin; k < end; ++k) {
        fill(done + k, line.data());
        char* at = out + static_cast<qsizetype>(k) * lineBytes;
        if (!EncodeInto(line.data(), chars, at)) held = false;
        at[chars] = '\r';
        at[chars + 1] = '\n';
      }
      if (!held) ok = false;
    });
    if (!ok) encoded_ = false;
    used_ += block * lineBytes;
    done += block;
  }
}

bool TFileLines::Finish() {
  if (!encoded_ || failed_) return false;
  return used_ == 0 || Flush();
}

bool WriteLines(const QString& path, const QStringList& lines, QString* error, SafeSave::Attribute attribute) {
  SafeSave::TWriter file(path, attribute);
  TFileLines out({&file});
  for (const QString& line : lines) out.Line(line);
  if (!out.Encoded()) {
    if (error) *error = QStringLiteral("The text holds a character that the file cannot hold");
    return false;
  }
  if (out.Finish() && file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

}  // namespace TextCodec
