// Reads arbitrary bytes as a whole text file, in blocks of a size the input's
// first byte chooses, with either line-end rule: the text must be the bytes
// decoded, and the lines those a plain walk over the characters finds,
// wherever the blocks' edges fall.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../tests/common/PlainLines.h"
#include "TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const QString path = [] {
    const QString folder = QDir::tempPath() + QStringLiteral("/corv-fuzz-text-") +
                           QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    return folder + QStringLiteral("/text.txt");
  }();
  // The first byte: the block size (0 for the default) and the rule.
  const int block = data[0] >> 1;
  const bool loneCr = (data[0] & 1) != 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size) - 1);
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
  }
  TextCodec::SetReadBlockForTests(block);
  QString text;
  std::vector<TextCodec::TLineSpan> spans;
  const TextCodec::ReadResult result = TextCodec::ReadText(
      path, text, spans, nullptr, -1, loneCr ? TextCodec::LineEnds::AlsoLoneCr : TextCodec::LineEnds::CrLfOrLf);
  TextCodec::SetReadBlockForTests(0);
  if (result != TextCodec::ReadResult::Ok) std::abort();
  if (text != TextCodec::Decode(bytes)) std::abort();
  const QStringList expected = PlainLines(text, loneCr);
  if (static_cast<qsizetype>(spans.size()) != expected.size()) std::abort();
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (qsizetype(spans[i].At) + spans[i].Size > text.size()) std::abort();
    if (QStringView(text).sliced(spans[i].At, spans[i].Size) != expected[static_cast<qsizetype>(i)]) std::abort();
  }
  return 0;
}
