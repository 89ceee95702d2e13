// Decoding a large planner file's bytes: the codec against Qt's plain Latin-1
// conversion of the same bytes.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "TextCodec.h"

namespace {

// About 10 MB shaped like a planner file: divider-separated fields, icon
// codes, names with accented letters and the euro sign, CR LF line ends.
const QByteArray& PlannerLikeBytes() {
  static const QByteArray bytes = [] {
    const QByteArray divider(1, char(0xFE));
    const QByteArray euro(1, char(0x80));
    QByteArray out;
    out.reserve(10 * 1024 * 1024 + 256);
    for (int row = 0; out.size() < 10 * 1024 * 1024; ++row) {
      out += "Resource " + QByteArray::number(row) + divider + "Ren\xe9" + divider + "01234 567890" + divider +
             "staff" + QByteArray::number(row % 97) + "@example.org" + divider + "Cost " + euro + "12" + divider;
      for (int c = 0; c < 60; ++c) out += (c % 7 == 0 ? QByteArray("HL") : QByteArray("  ")) + divider;
      out += "\r\n";
    }
    return out;
  }();
  return bytes;
}

void BM_TextCodecDecode(benchmark::State& state) {
  const QByteArray& bytes = PlannerLikeBytes();
  for (auto _ : state) {
    QString text = TextCodec::Decode(bytes);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_TextCodecDecode_baseline(benchmark::State& state) {
  const QByteArray& bytes = PlannerLikeBytes();
  for (auto _ : state) {
    QString text = QString::fromLatin1(bytes);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

BENCHMARK(BM_TextCodecDecode)->Name("text-decode")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCodecDecode_baseline)->Name("text-decode_baseline")->Unit(benchmark::kMillisecond);
