// Shows one report form, or the icon tracking screen, over the sample office
// planner, for screenshots under a virtual display, or prints a memorised
// report from the report editor into a PDF file. Not a test:
// scripts/report-form-shots drives it.
//
//   report_forms_shots [--zoom PERCENT] chooser | wizard | editor TAB | defaults | track PAGE | icons PAGE |
//                      print-pdf FILE
//
// --zoom sets the program's zoom (70..150) the forms open under; "defaults"
// is the report editor's default print options window, "icons" the icon
// list editor (page 0 its standard icons, 1 its custom icon page).
// The forms print into "report-forms.pdf" in the temporary folder; the
// user's own settings are never touched (the store lies in a folder of its
// own). Today is pinned to Wednesday 10 February 2027.
#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "../MainSamplePlanner.h"
#include "../QuietTrackHost.h"
#include "Clock.h"
#include "FormPrint.h"
#include "FormPrintSelect.h"
#include "FormCorvalen.h"
#include "FormPrintWizard.h"
#include "FormToolbar.h"
#include "FormTrack.h"
#include "InputBox.h"
#include "MessageBoxPresenter.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModSettings.h"
#include "ModUndoRing.h"
#include "PainterTarget.h"
#include "ReportFormsHost.h"

namespace {

class TShotsEnvironment : public TPlannerEnvironment {
 public:
  QString Temp;
  QString TempFile() const override { return Temp; }
  bool InputQuery(const QString& caption, const QString& prompt, QString& value) override {
    return InputBoxQuery(caption, prompt, value);
  }
};

// Prints into one PDF file; memorises under the proposed name.
class TShotsHost : public TReportFormsHost {
 public:
  TPlanner* Planner = nullptr;
  QString Pdf;
  std::unique_ptr<TReport> Last, ForEditor;
  TPlanner* CurrentPlanner() override { return Planner; }
  void CopyPlanner(TPlanner& source, TPlanner& target) override { ::CopyPlanner(source, target); }
  void SaveForUndo(EnumUndoType) override {}
  void SetPlannerHasChanged() override {}
  void SaveReport(TReport& report) override {
    const int i = Planner->AddReport();
    report.Title = NextReportName(report);
    report.SetReportNumber(i);
    Planner->Report(i)->SetReportData(0, report.GetReportData(0));
    Planner->Report(i)->SetReportData(1, report.GetReportData(1));
  }
  bool PrintReportAndSave(TReport& report) override {
    TPdfTarget target(Pdf);
    const bool ok = report.PrintReport(target);
    report.Canvas = nullptr;
    std::printf("printed %d pages into %s: %s\n", report.PageCount(), qPrintable(Pdf), ok ? "ok" : "failed");
    if (ok && &report != Last.get()) {
      Last = std::make_unique<TReport>(Planner);
      Last->SetReportData(0, report.GetReportData(0));
      Last->SetReportData(1, report.GetReportData(1));
    }
    return ok;
  }
  TReport* LastReport() override { return Last.get(); }
  TReport* ReportForEditor() override { return ForEditor.get(); }
  void SetReportForEditor(std::unique_ptr<TReport> report) override { ForEditor = std::move(report); }
  std::unique_ptr<TPrintTarget> CreatePrintTarget() override { return std::make_unique<TPdfTarget>(Pdf); }
  bool ShowPrinterSetup(QWidget*) override { return true; }
};

TReport& AddReport(TPlanner& p, std::uint8_t type, const QString& title, EnumPrintDateRangeType range, int count) {
  TReport& r = *p.Report(p.AddReport());
  r.SetReportType(type);
  r.Title = title;
  r.SetSelectionCriteria(BuildSelection(QStringLiteral("All"), true));
  r.ViewName = QStringLiteral("Full planner");
  r.UseDefaultFont = true;
  r.SetStartDate(p.ActiveStartDate());
  r.SetUpDates(range, conDUFIXEDDATE, count);
  r.SetUpNames();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  QStringList args = QApplication::arguments();
  int zoom = 100;
  if (args.size() > 2 && args.at(1) == QLatin1String("--zoom")) {
    zoom = args.at(2).toInt();
    args.remove(1, 2);
  }
  if (args.size() < 2) {
    std::fprintf(stderr,
                 "usage: report_forms_shots [--zoom PERCENT] chooser | wizard | editor TAB | defaults | track PAGE | "
                 "icons PAGE | print-pdf FILE\n");
    return 2;
  }
  const Clock::Fixed today(QDateTime(QDate(2027, 2, 10), QTime(10, 0)));
  QTemporaryDir store;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.filePath("settings"));
  TKVIniFile settings;
  KVIni = &settings;
  settings.SetPrintFontName(QStringLiteral("DejaVu Sans"));
  settings.SetPrintFontSize(10);
  TProg prog;
  Prog = &prog;
  prog.Scale = zoom;
  prog.SetPresenter(std::make_shared<TMessageBoxPresenter>());
  TShotsEnvironment environment;
  environment.Temp = store.filePath("kv4copy.tmp");
  SetPlannerEnvironment(&environment);

  TPlanner planner;
  BuildSampleOfficePlanner(planner);
  planner.SetFilePath(store.filePath("SampleOfficePlanner.kvf"));
  planner.SetIsLoaded(true);
  planner.CreateViewFullPlanner();
  planner.CheckMemorisedReports();
  AddReport(planner, conRTNOTES, QStringLiteral("Quarter notes"), conDRMONTH, 3);
  AddReport(planner, conRTPLANNER, QStringLiteral("Wall chart"), conDRBYWEEKS, 4);
  TReport& stats = AddReport(planner, conRTSTATISTICS, QStringLiteral("Leave this quarter"), conDRMONTH, 3);
  // Leave approved and sick leave.
  stats.SetStatsIconsList(planner.Toolbar().GetIcon(2).Code + planner.Toolbar().GetIcon(4).Code);

  TShotsHost host;
  host.Planner = &planner;
  host.Pdf = args.at(1) == QLatin1String("print-pdf") && args.size() > 2 ? args.at(2)
                                                                          : store.filePath("report-forms.pdf");
  SetReportFormsHost(&host);

  int result = 0;
  const QString what = args.at(1);
  if (what == QLatin1String("chooser")) {
    TfrmPrintSelect form;
    result = form.exec();
  } else if (what == QLatin1String("wizard")) {
    TfrmPrintWizard form;
    form.show();
    // The wizard on its type page.
    QTimer::singleShot(0, &form, [&form]() { form.cmdNextClick(); });
    result = form.exec();
  } else if (what == QLatin1String("editor")) {
    TfrmPrint form;
    const int tab = args.size() > 2 ? args.at(2).toInt() : TfrmPrint::conTabOptions;
    // The statistics report shows every tab; the planner printout its own.
    form.SetReportIndex(tab == TfrmPrint::conTabIcons ? 3 : 2);
    form.show();
    QTimer::singleShot(0, &form, [&form, tab]() {
      if (auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabPrint"))) tabs->setCurrentIndex(tab);
    });
    result = form.exec();
  } else if (what == QLatin1String("defaults")) {
    TfrmPrint form;
    form.SetReportIndex(TfrmPrint::conRIDEFAULTS);
    result = form.exec();
  } else if (what == QLatin1String("icons")) {
    // The icon list editor over a main window showing a copy of the planner.
    auto shown = std::make_unique<TPlanner>();
    CopyPlanner(planner, *shown);
    shown->SetIsLoaded(true);
    TfrmCorvalen window;
    window.SetPlanner(std::move(shown));
    window.show();
    window.DisplayPlanner(false);
    TfrmToolbar form(window, &window);
    const int page = args.size() > 2 ? args.at(2).toInt() : 0;
    form.show();
    QTimer::singleShot(0, &form, [&form, page]() {
      if (auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabAvailable"))) tabs->setCurrentIndex(page);
    });
    result = form.exec();
  } else if (what == QLatin1String("track")) {
    // The sample planner's first icon track on one of its pages.
    TQuietTrackHost trackHost(planner);
    TfrmTrack form(trackHost);
    form.SetTrackIndex(0);
    const int page = args.size() > 2 ? args.at(2).toInt() : TfrmTrack::conPagePrint;
    form.show();
    QTimer::singleShot(0, &form, [&form, page]() {
      if (auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabTrack"))) tabs->setCurrentIndex(page);
    });
    result = form.exec();
  } else if (what == QLatin1String("print-pdf")) {
    // The notes report printed from the editor's Print button.
    TfrmPrint form;
    form.SetReportIndex(1);
    form.show();
    form.FlushPageCount();
    if (auto* print = form.findChild<QPushButton*>(QStringLiteral("cmdPrint"))) print->click();
    result = host.Last ? 0 : 1;
  }
  SetReportFormsHost(nullptr);
  SetPlannerEnvironment(nullptr);
  Prog = nullptr;
  KVIni = nullptr;
  return result;
}
