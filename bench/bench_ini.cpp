// Looking up every section of an update file of 32,000 sections, as the
// update check does, against reading the same file's lines with the codec.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

#include "IniFile.h"
#include "TextCodec.h"

namespace {

// Each section is written as three lines (its header, Date and RunSetup), so the file holds 96,000
// lines.
constexpr int kSections = 32000;

// The number is zero-padded to six digits, so n = 42 gives "Update000042".
QString SectionName(int n) { return QStringLiteral("Update%1").arg(n, 6, 10, QLatin1Char('0')); }

// The file is written on the first call only, into a temporary folder that lives as long as the
// process; later calls return the same path.
const QString& UpdateFile() {
  static QTemporaryDir dir;
  static const QString path = [] {
    QStringList lines;
    for (int n = 0; n < kSections; ++n)
      lines << QLatin1Char('[') + SectionName(n) + QLatin1Char(']') << QStringLiteral("Date=%1").arg(20000000 + n)
            << QStringLiteral("RunSetup=\\\\server\\setup");
    const QString p = dir.filePath(QStringLiteral("corvbase.kvk"));
    TextCodec::WriteLines(p, lines);
    return p;
  }();
  return path;
}

void BM_IniSections(benchmark::State& state) {
  const QString& path = UpdateFile();
  for (auto _ : state) {
    // Loading sits inside the timed loop, so each figure includes parsing the file as well as the
    // lookups.
    IniFile ini;
    ini.Load(path);
    qsizetype found = 0;
    for (int n = 0; n < kSections; ++n) {
      const QString section = SectionName(n);
      // The lengths are summed and passed to DoNotOptimize so that no lookup can be dropped.
      found += ini.ReadString(section, QStringLiteral("Date")).size();
      found += ini.ReadString(section, QStringLiteral("RunSetup")).size();
    }
    benchmark::DoNotOptimize(found);
  }
}

void BM_IniSections_baseline(benchmark::State& state) {
  const QString& path = UpdateFile();
  for (auto _ : state) {
    QStringList lines;
    // The same lines are read without splitting them into sections, which is the floor the lookups
    // are set against.
    TextCodec::ReadLines(path, lines);
    benchmark::DoNotOptimize(lines);
  }
}

}  // namespace

BENCHMARK(BM_IniSections)->Name("ini-sections")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniSections_baseline)->Name("ini-sections_baseline")->Unit(benchmark::kMillisecond);
