// Building and printing the wall chart of the large planner: a planner
// printout of every resource and every week, 8 weeks and 20 resources a page
// (950 pages).
//
// report-build: PrintReportSetUp of the wall chart, against reading the
// planner file it comes from (ReadPlanner).
// report-setup-scale: the same set-up on the planner four times as large,
// against the set-up on the benchmarks' planner: linear would be 4.
// report-print: printing it to a PDF file through the real print run, in
// milliseconds per page, against a plain QPainter loop that draws the same
// texts, pictures and lines at the same places into the same kind of PDF
// file from a list made beforehand. The page count and the PDF bytes per
// page are written to the error output.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "Allocator.h"
#include "BenchLargePlanner.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "PainterTarget.h"
#include "PrintRecorder.h"

namespace {

struct TFixture {
  TFixture() {
    // The PDF engine fills and frees a buffer of some hundred kilobytes a
    // page. Left to itself, the allocator gives such memory back to the
    // system and asks for it again page after page, or not, depending on
    // what else the process holds; the program keeps it, as here.
    Allocator::KeepFreedMemory();
    prog = std::make_unique<TProg>();
    Prog = prog.get();
    BenchLargePlanner::Build(planner);
    file = dir.filePath("large.kvf");
    planner.SetFilePath(file);
    planner.SavePlanner();
    QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
  }
  std::unique_ptr<TProg> prog;
  TPlanner planner;
  QTemporaryDir dir;
  QString file;
};

TFixture& Fixture() {
  static TFixture f;
  return f;
}

std::unique_ptr<TReport> WallChart(TPlanner& planner) {
  auto r = std::make_unique<TReport>(&planner);
  r->SetReportType(conRTPLANNER);
  r->UseDefaultFont = false;
  r->Font = QFont(QStringLiteral("DejaVu Sans"), 8);
  r->Orientation = conPOLANDSCAPE;
  r->Copies = 1;
  r->SetPlannerWeeksPerPage(8);
  r->SetPlannerLinesPerPage(20);
  r->ViewName = QStringLiteral("Full planner");
  r->SetSelectedName(QStringLiteral("All"));
  r->SetStartDate(planner.StartDate());
  r->SetEndDate(planner.EndDate());
  return r;
}

void BM_ReportBuild(benchmark::State& state) {
  TFixture& f = Fixture();
  auto report = WallChart(f.planner);
  TPdfTarget target(f.dir.filePath("measure.pdf"));
  for (auto _ : state) {
    report->PrintReportSetUp(target);
    if (report->PageCount() != 950) state.SkipWithError("not the 950 pages of the wall chart");
    benchmark::DoNotOptimize(report->Lines.size());
  }
}

void BM_ReportBuild_baseline(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    TPlanner p;
    p.SetFilePath(f.file);
    p.ReadPlanner();
    if (p.ErrorFileRead() != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(p.ResourceCount());
  }
}

// The wall chart's set-up on a planner of the given number of resources,
// made once per size.
void ReportSetUpOfSize(benchmark::State& state, int resources) {
  TFixture& f = Fixture();
  static std::map<int, std::unique_ptr<TPlanner>> planners;
  std::unique_ptr<TPlanner>& planner = planners[resources];
  if (!planner) {
    planner = std::make_unique<TPlanner>();
    BenchLargePlanner::Build(*planner, resources);
  }
  auto report = WallChart(*planner);
  TPdfTarget target(f.dir.filePath("measure.pdf"));
  const int pages = 950 * resources / BenchLargePlanner::kResources;
  for (auto _ : state) {
    report->PrintReportSetUp(target);
    if (report->PageCount() != pages) state.SkipWithError("not the pages of the wall chart");
    benchmark::DoNotOptimize(report->Lines.size());
  }
}

void BM_ReportSetUpScale(benchmark::State& state) {
  ReportSetUpOfSize(state, BenchLargePlanner::kResources * BenchLargePlanner::kScale);
}

void BM_ReportSetUpScale_baseline(benchmark::State& state) {
  ReportSetUpOfSize(state, BenchLargePlanner::kResources);
}

// Records every drawing call of the print run with the metrics and page of
// a real PDF file, so that the baseline draws the same things at the same
// places.
class TMeasuredRecorder : public TPrintRecorder {
 public:
  explicit TMeasuredRecorder(TPdfTarget& measure) : measure_(measure) {}
  void SetLandscape(bool landscape) override {
    measure_.SetLandscape(landscape);
    TPrintRecorder::SetLandscape(landscape);
  }
  void SetFont(const QFont& font) override {
    measure_.SetFont(font);
    TPrintRecorder::SetFont(font);
  }
  QSize PageSize() const override { return measure_.PageSize(); }
  int TextWidth(const QString& text) const override { return measure_.TextWidth(text); }
  int TextHeight(const QString& text) const override { return measure_.TextHeight(text); }
  void Picture(const QRect& rect, const QPixmap& picture) override {
    TPrintRecorder::Picture(rect, QPixmap());
    Pictures.push_back(picture);
  }
  std::vector<QPixmap> Pictures;

 private:
  TPdfTarget& measure_;
};

void ReportPerPage(benchmark::State& state, double milliseconds, int pages, qint64 bytes, const char* what) {
  state.counters["value"] = milliseconds / pages;
  state.counters["pages"] = pages;
  state.counters["pdf_bytes_per_page"] = static_cast<double>(bytes) / pages;
  state.SetLabel("ms per page");
  std::fprintf(stderr, "%s: %d pages, %.0f PDF bytes per page\n", what, pages, static_cast<double>(bytes) / pages);
}

void BM_ReportPrint(benchmark::State& state) {
  TFixture& f = Fixture();
  auto report = WallChart(f.planner);
  const QString out = f.dir.filePath("wallchart.pdf");
  double ms = 0;
  for (auto _ : state) {
    QFile::remove(out);
    QElapsedTimer clock;
    clock.start();
    TPdfTarget target(out);
    if (!report->PrintReport(target)) state.SkipWithError("print failed");
    ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  }
  ReportPerPage(state, ms, report->PageCount(), QFileInfo(out).size(), "report-print");
}

void BM_ReportPrint_baseline(benchmark::State& state) {
  TFixture& f = Fixture();
  auto report = WallChart(f.planner);
  TPdfTarget measure(f.dir.filePath("measure2.pdf"));
  TMeasuredRecorder list(measure);
  report->PrintReport(list);
  const TRecordedJob& job = list.Jobs.at(0);
  const QString out = f.dir.filePath("baseline.pdf");
  double ms = 0;
  for (auto _ : state) {
    QFile::remove(out);
    QElapsedTimer clock;
    clock.start();
    QPdfWriter writer(out);
    writer.setResolution(conPrintUnitsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    painter.setFont(report->Font);
    painter.setPen(QPen(Qt::black, 2));
    const int ascent = QFontMetrics(report->Font, &writer).ascent();
    std::size_t picture = 0;
    for (std::size_t p = 0; p < job.Pages.size(); ++p) {
      if (p > 0) writer.newPage();
      for (const TRecordedCall& c : job.Pages[p].Calls) {
        switch (c.Kind) {
          case TRecordedCall::Text:
            painter.drawText(c.X1, c.Y1 + ascent, c.Value);
            break;
          case TRecordedCall::Picture:
            painter.drawPixmap(c.Rect, list.Pictures[picture++]);
            break;
          case TRecordedCall::Line:
            painter.drawLine(c.X1, c.Y1, c.X2, c.Y2);
            break;
          default:
            break;
        }
      }
    }
    painter.end();
    ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  }
  ReportPerPage(state, ms, static_cast<int>(job.Pages.size()), QFileInfo(out).size(), "report-print baseline");
}

}  // namespace

BENCHMARK(BM_ReportBuild)->Name("report-build")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReportBuild_baseline)->Name("report-build_baseline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReportSetUpScale)->Name("report-setup-scale")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReportSetUpScale_baseline)->Name("report-setup-scale_baseline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReportPrint)->Name("report-print")->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ReportPrint_baseline)->Name("report-print_baseline")->Iterations(1)->Repetitions(3);
