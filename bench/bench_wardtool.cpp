// Merging update logs as the administrator's utility shows them: 100 logs of
// 50 blocks each, newest first, against reading the same files into lines
// with the one text codec.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include "ModUpdateLog.h"
#include "TextCodec.h"

namespace {

constexpr int kLogs = 100;
constexpr int kBlocks = 50;

struct TLogs {
  QTemporaryDir dir;
  QStringList paths;
  qsizetype lines = 0;
};

// Each log holds blocks oldest first, as the planner programs append them;
// the logs' dates interleave, so most blocks land between others.
TLogs& Logs() {
  static TLogs logs = [] {
    TLogs out;
    const QLocale locale;
    for (int l = 0; l < kLogs; ++l) {
      QStringList lines;
      for (int b = 0; b < kBlocks; ++b) {
        const QDateTime at(QDate(2020, 1, 1).addDays(b * 7 + l % 7), QTime((l * 5 + b) % 24, (l * 13 + b) % 60));
        lines << QString() << QStringLiteral("Date: ") + locale.toString(at, QStringLiteral("d MMM yyyy, hh:mm"))
              << QStringLiteral("Computer: PC-%1").arg(l) << QStringLiteral("User: user%1").arg(l)
              << QStringLiteral("Updates made:") << QStringLiteral("Corvalen program is being updated.");
      }
      const QString path = out.dir.filePath(QStringLiteral("log%1.kvk.log").arg(l));
      TextCodec::WriteLines(path, lines);
      out.paths << path;
      out.lines += lines.size();
    }
    return out;
  }();
  return logs;
}

void LogMerge(benchmark::State& state) {
  TLogs& logs = Logs();
  for (auto _ : state) {
    const Wardtool::TMergedLog merged = Wardtool::MergeLogs(logs.paths);
    if (merged.Count() < logs.lines) state.SkipWithError("lines lost");
    benchmark::DoNotOptimize(merged.Count());
  }
}

void LogMergeBaseline(benchmark::State& state) {
  TLogs& logs = Logs();
  for (auto _ : state) {
    qsizetype count = 0;
    for (const QString& path : std::as_const(logs.paths)) {
      QStringList lines;
      TextCodec::ReadLines(path, lines);
      count += lines.size();
    }
    if (count != logs.lines) state.SkipWithError("lines lost");
    benchmark::DoNotOptimize(count);
  }
}

}  // namespace

BENCHMARK(LogMerge)->Name("log-merge")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(LogMergeBaseline)->Name("log-merge_baseline")->Unit(benchmark::kMillisecond)->MinTime(1.0);
