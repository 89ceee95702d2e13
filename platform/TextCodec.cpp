#include "TextCodec.h"

#include <QFile>
#include <QSaveFile>

#include <array>

namespace {

// Characters of bytes 0x80..0x9F; the unassigned bytes keep their C1 control.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int EncodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

}  // namespace

namespace TextCodec {

QString Decode(const QByteArray& bytes) {
  // Sized exactly: resize() of an empty string would round the block up.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
  }
  return out;
}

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

ReadResult ReadLines(const QString& path, QStringList& lines, QString* error) {
  lines.clear();
  QFile f(path);
  if (!f.exists()) {
    if (error) *error = QStringLiteral("File not found");
    return ReadResult::Missing;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = f.errorString();
    return ReadResult::Failed;
  }
  lines = SplitLines(Decode(f.readAll()));
  return ReadResult::Ok;
}

bool WriteLines(const QString& path, const QStringList& lines, QString* error) {
  bool encoded = true;
  const QByteArray bytes = Encode(JoinLines(lines), &encoded);
  if (!encoded) {
    if (error) *error = QStringLiteral("The text holds a character that the file cannot hold");
    return false;
  }
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  if (f.write(bytes) != bytes.size()) {
    if (error) *error = f.errorString();
    f.cancelWriting();
    return false;
  }
  if (!f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

}  // namespace TextCodec
