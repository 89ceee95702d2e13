// Adds arbitrary text as report lines with arbitrary column widths, counts
// the pages and reads arbitrary page range texts. Input: byte 0 the report
// kind, bytes 1 to 10 the column widths (signed, in characters of 40 units),
// byte 11 the usable width; the rest Latin-1 text (byte 254 is the field
// divider), lines separated by byte 0, the last line read as a page range.
#include <QGuiApplication>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "ModGlobal.h"
#include "ModPlannerEnvironment.h"
#include "ModReport.h"
#include "PrintRecorder.h"

namespace {

class TQuietEnvironment : public TPlannerEnvironment {
 public:
  int Error(int, const QString&, const QString&, const QString&, const QString&) override { return mrOK; }
};

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct TSetUp {
  TSetUp() {
    qInstallMessageHandler(Quiet);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QGuiApplication(argc, argv);
    SetPlannerEnvironment(&environment);
  }
  int argc = 1;
  char name[16] = "fuzz";
  char* argv[2] = {name, nullptr};
  QGuiApplication* app = nullptr;
  TQuietEnvironment environment;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSetUp setUp;
  if (size < 12) return 0;
  SetFieldDivider(QString(QChar(conDefaultDivider)), true);
  static const std::uint8_t kinds[] = {conRTNOTES, conRTSTATISTICS, conRTPLANNER, conRTSCHEDULE};
  TPrintRecorder recorder;
  TReport report(nullptr);
  report.SetReportType(kinds[data[0] % 4]);
  report.SetUpPage(recorder);
  int stop = 0;
  for (std::size_t i = 1; i <= 9; ++i) {
    stop += static_cast<std::int8_t>(data[i]) * TPrintRecorder::conCharWidth / 4;
    report.TabStops[i] = stop;
  }
  report.UsableWidth = static_cast<std::int8_t>(data[10]) * TPrintRecorder::conCharWidth;
  report.LinesPerPage = 1 + data[11] % 8;

  const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data + 12), static_cast<qsizetype>(size - 12));
  const QStringList lines = text.split(QChar(0));
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const qsizetype before = report.Lines.size();
    report.AddLine(lines[i]);
    if (report.Lines.size() <= before) std::abort();  // every line adds at least one row
  }
  report.CountTextPages();
  if (report.PageCount() < 1) std::abort();
  report.SetPageCount(1 + static_cast<int>(size % 2000));
  const bool ok = report.AddPageRangeToPrintOK(lines.last());
  if (!ok && !report.PageSelection.empty()) std::abort();
  for (const int page : report.PageSelection)
    if (page < 1 || page > report.PageCount()) std::abort();
  return 0;
}
