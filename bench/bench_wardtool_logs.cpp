// The update log review as the administrator sees it: the utility's window
// lists a program folder's "corvbase.kvk.log" of 8, 32 and 128 MiB (blocks
// as the planner programs append them, about 110 bytes each, oldest first),
// and the log is selected on the "Review update logs" tab: read, merged
// newest first and shown in the view.
//
// log-review/N: the time from the click to the shown log; baseline: reading
// the same file whole into lines with the one text codec. log-merge-whole/N:
// the merge alone, against the same baseline.
// log-review-memory/N: the peak resident memory of a process that shows the
// log, less that of the same process that shows none, in MB; baseline: the
// file's size in MB, so that the ratio is the memory the review takes per
// byte of log. Each of those runs in a process of its own (a child run of
// this program), so that nothing else the process did counts in its peak.
//
// Logs no planner program writes every day:
// log-long-lines-end: a log of 5 dated blocks whose User line is 10 MB, from
// the click to the shown log scrolled to its end (End, then painted);
// baseline: reading the same file whole with the one text codec.
// log-long-lines-up: from the end of that log, Up through every row to the
// first, each painted; baseline: the same over a log of the same blocks with
// short User lines.
// log-lone-cr/8: an 8 MiB log whose lines end with a lone CR, from the click
// to the shown log; baseline: the same log with CR LF line ends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QKeyEvent>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "BenchMemory.h"
#include "FormWardtool.h"
#include "ModUpdateLog.h"
#include "ModWardtoolINI.h"
#include "TextCodec.h"
#include "WidgetLogView.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

// The utility's settings in the folder, naming it as the program directory:
// their path, empty when not written.
QString SettingsNaming(const QString& folder) {
  const QString ini = QDir(folder).filePath(QStringLiteral("wardtool.ini"));
  TWardtoolINI settings(ini);
  return settings.SetAppDir(folder) ? ini : QString();
}

// A program folder holding a log of at least mib MiB, and the utility's
// settings naming it; the settings file's path, empty when it could not be
// written.
QString WriteLogFolder(const QString& folder, int mib) {
  if (!QDir().mkpath(folder)) return {};
  QFile log(QDir(folder).filePath(QStringLiteral("corvbase.kvk.log")));
  if (!log.open(QIODevice::WriteOnly)) return {};
  const QLocale locale;
  const QDateTime first(QDate(2015, 1, 5), QTime(8, 0));
  const qint64 size = qint64(mib) << 20;
  QByteArray chunk;
  for (qint64 block = 0, written = 0; written < size; ++block) {
    const QDateTime at = first.addSecs(block * 300);
    chunk += TextCodec::Encode(TextCodec::JoinLines(
        {QString(), QStringLiteral("Date: ") + locale.toString(at, QStringLiteral("d MMM yyyy, hh:mm")),
         QStringLiteral("Computer: WS-%1").arg(block % 400, 3, 10, QLatin1Char('0')),
         QStringLiteral("User: user%1").arg(block % 1500), QStringLiteral("Updates made:"),
         QStringLiteral("Corvalen program is being updated.")}));
    if (chunk.size() >= (1 << 20)) {
      if (log.write(chunk) != chunk.size()) return {};
      written += chunk.size();
      chunk.clear();
    }
  }
  log.close();
  return SettingsNaming(folder);
}

// The settings of the folder with the log of that size, written once.
QString LogFolder(int mib) {
  static std::map<int, QString> inis;
  auto it = inis.find(mib);
  if (it != inis.end()) return it->second;
  return inis[mib] = WriteLogFolder(Dir().filePath(QStringLiteral("log%1").arg(mib)), mib);
}

QString LogOf(const QString& ini) { return QFileInfo(ini).dir().filePath(QStringLiteral("corvbase.kvk.log")); }

// Selects the log on the tab, as a click does, and gives the lines shown.
int ShowLog(TfrmWardtool& window) {
  auto* list = window.findChild<QListWidget*>(QStringLiteral("lstLogFiles"));
  auto* view = window.findChild<TLogView*>(QStringLiteral("ricLog"));
  if (!list || !view || list->count() != 1) return -1;
  list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  list->clearSelection();
  list->item(0)->setSelected(true);
  // The view lays out its rows when it is next painted: the log is shown
  // once that has happened.
  QCoreApplication::processEvents();
  view->viewport()->repaint();
  return static_cast<int>(view->LineCount());
}

// A program folder of that name holding the log given, and the utility's
// settings naming it: the settings' path, empty when not written.
QString FolderWithLog(const QString& name, const QByteArray& bytes) {
  const QString folder = Dir().filePath(name);
  if (!QDir().mkpath(folder)) return {};
  QFile log(QDir(folder).filePath(QStringLiteral("corvbase.kvk.log")));
  if (!log.open(QIODevice::WriteOnly) || log.write(bytes) != bytes.size()) return {};
  log.close();
  return SettingsNaming(folder);
}

// The settings of a folder whose log holds 5 dated blocks with User lines of
// userChars characters, written once.
QString LongLinesFolder(qint64 userChars) {
  static std::map<qint64, QString> inis;
  auto it = inis.find(userChars);
  if (it != inis.end()) return it->second;
  QByteArray bytes;
  for (int day = 1; day <= 5; ++day) {
    bytes += "\r\nDate: " + QByteArray::number(day) + " Jan 2025, 09:00\r\nComputer: WS-1\r\nUser: ";
    bytes += QByteArray(userChars - 6, 'a' + static_cast<char>(day));
    bytes += "\r\nUpdates made:\r\nCorvalen program is being updated.\r\n";
  }
  return inis[userChars] = FolderWithLog(QStringLiteral("long%1").arg(userChars), bytes);
}

constexpr qint64 kLongLine = 10'000'000;

// A key pressed in the view, as the user presses it.
void Press(QWidget* view, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(view, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(view, &release);
}

// The window over the settings given, on its "Review update logs" tab, so
// that the view is painted; none (and the benchmark skipped) when the
// settings were not written.
std::unique_ptr<TfrmWardtool> LogsTab(benchmark::State& state, const QString& ini, int width, int height) {
  if (ini.isEmpty()) {
    state.SkipWithError("log not written");
    return nullptr;
  }
  auto window = std::make_unique<TfrmWardtool>(ini);
  window->resize(width, height);
  window->show();
  window->findChild<QTabWidget*>(QStringLiteral("tabWardtool"))->setCurrentIndex(TfrmWardtool::conTabLogs);
  return window;
}

// The log shown, then End and a paint: the rows shown.
int ShowLogAtItsEnd(TfrmWardtool& window) {
  const int rows = ShowLog(window);
  auto* view = window.findChild<TLogView*>(QStringLiteral("ricLog"));
  view->setFocus();
  Press(view, Qt::Key_End);
  view->viewport()->repaint();
  return rows;
}

void LogLongLinesEnd(benchmark::State& state) {
  const auto window = LogsTab(state, LongLinesFolder(kLongLine), 900, 600);
  if (!window) return;
  int rows = 0;
  for (auto _ : state) rows = ShowLogAtItsEnd(*window);
  if (rows != 31) state.SkipWithError("log not shown whole");
}

void LogLongLinesEndBaseline(benchmark::State& state) {
  const QString log = LogOf(LongLinesFolder(kLongLine));
  QString text;
  std::vector<TextCodec::TLineSpan> lines;
  for (auto _ : state) {
    if (TextCodec::ReadText(log, text, lines) != TextCodec::ReadResult::Ok) state.SkipWithError("not read");
    benchmark::DoNotOptimize(lines.size());
  }
}

// Up from the end to the first row, each row painted as it comes into view.
void UpThroughTheLog(benchmark::State& state, qint64 userChars) {
  const auto window = LogsTab(state, LongLinesFolder(userChars), 900, 300);
  if (!window) return;
  const int rows = ShowLogAtItsEnd(*window);
  auto* view = window->findChild<TLogView*>(QStringLiteral("ricLog"));
  for (auto _ : state) {
    state.PauseTiming();
    Press(view, Qt::Key_End);
    view->viewport()->repaint();
    state.ResumeTiming();
    for (int row = 1; row < rows; ++row) {
      Press(view, Qt::Key_Up);
      view->viewport()->repaint();
    }
  }
  if (view->currentIndex().row() != 0) state.SkipWithError("not at the first row");
}

void LogLongLinesUp(benchmark::State& state) { UpThroughTheLog(state, kLongLine); }
void LogLongLinesUpBaseline(benchmark::State& state) { UpThroughTheLog(state, 12); }

// The settings of a folder with the log of LogFolder, its line ends given.
QString LineEndsFolder(int mib, const QByteArray& end) {
  static std::map<QByteArray, QString> inis;
  auto it = inis.find(end);
  if (it != inis.end()) return it->second;
  QFile source(LogOf(LogFolder(mib)));
  if (!source.open(QIODevice::ReadOnly)) return {};
  return inis[end] = FolderWithLog((end == "\r" ? QStringLiteral("cr%1") : QStringLiteral("crlf%1")).arg(mib),
                                   source.readAll().replace("\r\n", end));
}

void ShowLineEnds(benchmark::State& state, const QByteArray& end) {
  const int mib = static_cast<int>(state.range(0));
  const auto window = LogsTab(state, LineEndsFolder(mib, end), 900, 600);
  if (!window) return;
  int lines = 0;
  for (auto _ : state) lines = ShowLog(*window);
  if (lines < (qint64(mib) << 20) / 120 * 6) state.SkipWithError("log not shown line by line");
  state.counters["lines"] = lines;
}

void LogLoneCr(benchmark::State& state) { ShowLineEnds(state, "\r"); }
void LogLoneCrBaseline(benchmark::State& state) { ShowLineEnds(state, "\r\n"); }

// The peak resident memory of this process, in bytes: its high-water mark,
// which (unlike the resource usage's) starts afresh in a child run.
long long PeakBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

void LogReview(benchmark::State& state) {
  const QString ini = LogFolder(static_cast<int>(state.range(0)));
  if (ini.isEmpty()) {
    state.SkipWithError("log not written");
    return;
  }
  TfrmWardtool window(ini);
  window.show();
  int lines = 0;
  for (auto _ : state) lines = ShowLog(window);
  // Every line of the log, and its blocks' separators.
  if (lines < (state.range(0) << 20) / 120 * 6) state.SkipWithError("log not shown whole");
  state.counters["lines"] = lines;
}

// The merge alone, without the view.
void LogMergeWhole(benchmark::State& state) {
  const QString log = LogOf(LogFolder(static_cast<int>(state.range(0))));
  qsizetype lines = 0;
  for (auto _ : state) lines = Wardtool::MergeLogs({log}).Count();
  if (lines < (state.range(0) << 20) / 120 * 6) state.SkipWithError("log not merged whole");
}

void LogReviewBaseline(benchmark::State& state) {
  const QString ini = LogFolder(static_cast<int>(state.range(0)));
  QString text;
  std::vector<TextCodec::TLineSpan> lines;
  for (auto _ : state) {
    if (TextCodec::ReadText(LogOf(ini), text, lines) != TextCodec::ReadResult::Ok) state.SkipWithError("not read");
    benchmark::DoNotOptimize(lines.size());
  }
}

void LogReviewMemory(benchmark::State& state) {
  const QString ini = LogFolder(static_cast<int>(state.range(0)));
  long long peak = -1, idle = -1;
  for (auto _ : state) {
    peak = BenchMemory::ChildPeak({QStringLiteral("--review"), ini});
    idle = BenchMemory::ChildPeak({QStringLiteral("--idle"), ini});
  }
  if (ini.isEmpty() || peak < 0 || idle < 0) {
    state.SkipWithError("review failed");
    return;
  }
  state.counters["value"] = static_cast<double>(peak - idle) / kMB;
  state.counters["peak_mb"] = static_cast<double>(peak) / kMB;
  state.SetLabel("MB");
}

void LogReviewMemoryBaseline(benchmark::State& state) {
  const QString ini = LogFolder(static_cast<int>(state.range(0)));
  const double fileMB = static_cast<double>(QFileInfo(LogOf(ini)).size()) / kMB;
  for (auto _ : state) benchmark::DoNotOptimize(fileMB);
  state.counters["value"] = fileMB;
  state.SetLabel("MB");
}

// The child runs: the window over the settings given, showing the log or
// not; each prints the process's peak resident memory in bytes.
int ChildRun(int argc, char** argv) {
  if (argc != 3) return 2;
  const QString what = QString::fromLocal8Bit(argv[1]);
  TfrmWardtool window(QString::fromLocal8Bit(argv[2]));
  window.show();
  if (what == QLatin1String("--review")) {
    if (ShowLog(window) < 2) return 1;
  } else if (what != QLatin1String("--idle")) {
    return 2;
  }
  std::printf("%lld\n", PeakBytes());
  return 0;
}

}  // namespace

BENCHMARK(LogReviewBaseline)->Name("log-review_baseline")->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(LogReview)->Name("log-review")->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogReviewBaseline)->Name("log-merge-whole_baseline")->Arg(8)->Arg(32)->Arg(128)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogMergeWhole)->Name("log-merge-whole")->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(LogLongLinesEndBaseline)->Name("log-long-lines-end_baseline")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogLongLinesEnd)->Name("log-long-lines-end")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogLongLinesUpBaseline)->Name("log-long-lines-up_baseline")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogLongLinesUp)->Name("log-long-lines-up")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogLoneCrBaseline)->Name("log-lone-cr_baseline")->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogLoneCr)->Name("log-lone-cr")->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogReviewMemoryBaseline)->Name("log-review-memory_baseline")->Arg(8)->Arg(32)->Arg(128)->Iterations(1);
BENCHMARK(LogReviewMemory)->Name("log-review-memory")->Arg(8)->Arg(32)->Arg(128)->Iterations(1);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  // Every size measured is read whole, whatever the limit in force.
  Wardtool::SetUpdateLogLimitForTests(qint64(1) << 30);
  if (argc >= 2 && (qstrcmp(argv[1], "--review") == 0 || qstrcmp(argv[1], "--idle") == 0)) return ChildRun(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
