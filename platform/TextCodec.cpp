#include "TextCodec.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Parallel.h"
#include "SafeSave.h"

namespace {

// Characters of bytes 0x80..0x9F; the unassigned bytes keep their C1 control.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes to text: Latin-1 (which Qt converts a block at a time), then the
// few bytes 0x80..0x9F, whose characters differ, through the table. The
// bytes are looked at eight at a time for those.
QString DecodeBytes(const char* bytes, qsizetype size) {
  QString out = QString::fromLatin1(bytes, size);
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  QChar* d = nullptr;
  const auto fix = [&](qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
      if ((b[i] & 0xE0) != 0x80) continue;
      if (!d) d = out.data();
      d[i] = QChar(kHigh[b[i] - 0x80]);
    }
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
  return out;
}

int EncodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

// Appends the lines of data[start, end) to lines, each without its CR LF
// or LF; end is the data's end or just past a line feed.
void AppendLines(const char* data, qsizetype start, qsizetype end, QStringList& lines) {
  while (start < end) {
    const void* found = std::memchr(data + start, '\n', static_cast<std::size_t>(end - start));
    if (!found) {
      lines.append(DecodeBytes(data + start, end - start));
      return;
    }
    const qsizetype lf = static_cast<const char*>(found) - data;
    qsizetype last = lf;
    if (last > start && data[last - 1] == '\r') --last;
    lines.append(DecodeBytes(data + start, last - start));
    start = lf + 1;
  }
}

}  // namespace

namespace TextCodec {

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

ReadResult ReadLines(const QString& path, QStringList& lines, QString* error, std::vector<qsizetype>* pieces) {
  lines.clear();
  if (pieces) pieces->assign(1, 0);
  QFile f(path);
  if (!f.exists()) {
    if (error) *error = QStringLiteral("File not found");
    return ReadResult::Missing;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = f.errorString();
    return ReadResult::Failed;
  }
  // Each line is decoded straight from the file's bytes: the whole text is
  // never held twice. A large file is decoded in pieces that end at line
  // ends, side by side.
  const QByteArray bytes = f.readAll();
  const char* data = bytes.constData();
  const qsizetype n = bytes.size();
  // Pieces are small enough that lines of notes, short and many, are spread
  // over every thread.
  constexpr qsizetype kPiece = 64 * 1024;
  if (n < 1024 * 1024) {
    AppendLines(data, 0, n, lines);
    return ReadResult::Ok;
  }
  std::vector<qsizetype> starts{0};
  for (qsizetype at = kPiece; at < n; at += kPiece) {
    const qsizetype from = std::max(at, starts.back());
    const void* found = std::memchr(data + from, '\n', static_cast<std::size_t>(n - from));
    if (!found) break;
    const qsizetype next = static_cast<const char*>(found) - data + 1;
    if (next >= n) break;
    starts.push_back(next);
  }
  starts.push_back(n);
  const int count = static_cast<int>(starts.size()) - 1;
  std::vector<QStringList> parts(static_cast<std::size_t>(count));
  Parallel::For(count, 1, [&](int begin, int end) {
    for (int i = begin; i < end; ++i)
      AppendLines(data, starts[static_cast<std::size_t>(i)], starts[static_cast<std::size_t>(i) + 1],
                  parts[static_cast<std::size_t>(i)]);
  });
  qsizetype total = 0;
  for (const QStringList& part : parts) total += part.size();
  lines.reserve(total);
  if (pieces) pieces->clear();
  for (QStringList& part : parts) {
    if (pieces) pieces->push_back(lines.size());
    lines.append(std::move(part));
  }
  return ReadResult::Ok;
}

void ReleaseLines(QStringList& lines, const std::vector<qsizetype>& pieces) {
  QString* const all = lines.data();
  const qsizetype n = lines.size();
  Parallel::For(static_cast<int>(pieces.size()), 1, [&](int begin, int end) {
    for (int p = begin; p < end; ++p) {
      const qsizetype from = std::min(n, pieces[static_cast<std::size_t>(p)]);
      const qsizetype to = p + 1 < static_cast<int>(pieces.size()) ? std::min(n, pieces[static_cast<std::size_t>(p) + 1]) : n;
      for (qsizetype i = from; i < to; ++i) all[i] = QString();
    }
  });
  lines.clear();
}

bool WriteLines(const QString& path, const QStringList& lines, QString* error, SafeSave::Attribute attribute) {
  // The lines are encoded straight into the file's bytes, each followed by
  // CR LF: the whole text is never held as one string first. Many lines are
  // encoded in chunks side by side, each into its own stretch of the bytes.
  constexpr int kGrain = 1024;
  const qsizetype n = lines.size();
  const int chunks = static_cast<int>((n + kGrain - 1) / kGrain);
  std::vector<qsizetype> chunkAt(static_cast<std::size_t>(chunks) + 1, 0);
  for (qsizetype i = 0; i < n; ++i) chunkAt[static_cast<std::size_t>(i / kGrain) + 1] += lines[i].size() + 2;
  for (int c = 0; c < chunks; ++c) chunkAt[static_cast<std::size_t>(c) + 1] += chunkAt[static_cast<std::size_t>(c)];
  QByteArray bytes(chunkAt.back(), Qt::Uninitialized);
  char* const all = bytes.data();
  std::atomic<bool> encoded{true};
  Parallel::For(static_cast<int>(std::min<qsizetype>(n, INT_MAX)), kGrain, [&](int begin, int end) {
    char* out = all + chunkAt[static_cast<std::size_t>(begin / kGrain)];
    bool ok = true;
    for (int k = begin; k < end; ++k) {
      const QString& l = lines[k];
      const char16_t* in = reinterpret_cast<const char16_t*>(l.constData());
      for (qsizetype i = 0; i < l.size(); ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
          *out++ = static_cast<char>(c);
          continue;
        }
        const int b = EncodeChar(c);
        if (b < 0) ok = false;
        *out++ = static_cast<char>(b < 0 ? '?' : b);
      }
      *out++ = '\r';
      *out++ = '\n';
    }
    if (!ok) encoded = false;
  });
  if (!encoded) {
    if (error) *error = QStringLiteral("The text holds a character that the file cannot hold");
    return false;
  }
  return SafeSave::Replace(path, bytes, error, attribute);
}

}  // namespace TextCodec
