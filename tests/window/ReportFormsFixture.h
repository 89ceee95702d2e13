#pragma once
// The report forms over a small planner (four weeks from Monday 1 January
// 2024, five resources, two categories, the default icon set) with a host
// that prints into a recorder (or a PDF file), memorises with scripted
// titles and counts the undo and change marks. Today is Wednesday
// 10 January 2024.
#include <gtest/gtest.h>

#include <QSettings>
#include <QWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <deque>
#include <memory>

#include "../common/MessageRecorder.h"
#include "../core/PlannerTestSupport.h"
#include "Clock.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModSettings.h"
#include "ModToolbar.h"
#include "ModUndoRing.h"
#include "PainterTarget.h"
#include "PrintRecorder.h"
#include "ReportFormsHost.h"

// A print target that hands every call to a recorder kept by the host.
class TForwardTarget : public TPrintTarget {
 public:
  explicit TForwardTarget(TPrintRecorder& r) : r_(r) {}
  void SetLandscape(bool landscape) override { r_.SetLandscape(landscape); }
  void SetFont(const QFont& font) override { r_.SetFont(font); }
  QSize PageSize() const override { return r_.PageSize(); }
  int TextWidth(const QString& text) const override { return r_.TextWidth(text); }
  int TextHeight(const QString& text) const override { return r_.TextHeight(text); }
  bool BeginJob(const QString& title) override { return r_.BeginJob(title); }
  void Text(int x, int y, const QString& text) override { r_.Text(x, y, text); }
  void Picture(const QRect& rect, const QPixmap& picture) override { r_.Picture(rect, picture); }
  void Line(int x1, int y1, int x2, int y2) override { r_.Line(x1, y1, x2, y2); }
  void Frame(const QRect& rect) override { r_.Frame(rect); }
  void FillRect(const QRect& rect, const QColor& colour) override { r_.FillRect(rect, colour); }
  bool NewPage() override { return r_.NewPage(); }
  bool EndJob() override { return r_.EndJob(); }
  void AbortJob() override { r_.AbortJob(); }
  bool Finish() override { return r_.Finish(); }

 private:
  TPrintRecorder& r_;
};

class TTestReportHost : public TReportFormsHost {
 public:
  TPlanner* CurrentPlanner() override { return Planner; }
  void CopyPlanner(TPlanner& source, TPlanner& target) override { ::CopyPlanner(source, target); }
  void SaveForUndo(EnumUndoType type) override { Undos.push_back(type); }
  void SetPlannerHasChanged() override { ++Changes; }
  // Stores the report under the next scripted title (none: cancelled), in
  // place of the memorised report of that title or as a new one.
  void SaveReport(TReport& report) override {
    ++SaveCalls;
    if (Titles.empty()) return;
    const QString title = Titles.front();
    Titles.pop_front();
    int target = -1;
    for (int i = 0; i < Planner->ReportCount(); ++i)
      if (Planner->Report(i)->Title == title) target = i;
    if (target == -1) target = Planner->AddReport();
    report.Title = title;
    report.SetReportNumber(target);
    TReport* stored = Planner->Report(target);
    stored->SetReportData(0, report.GetReportData(0));
    stored->SetReportData(1, report.GetReportData(1));
    stored->Title = title;
    stored->SetReportNumber(target);
    stored->IsInvalid = false;
    ++Changes;
  }
  bool PrintReportAndSave(TReport& report) override {
    ++PrintAndSaveCalls;
    const std::unique_ptr<TPrintTarget> target = CreatePrintTarget();
    const bool ok = report.PrintReport(*target);
    report.Canvas = nullptr;
    if (ok && &report != Last.get()) {
      Last = std::make_unique<TReport>(Planner);
      Last->SetReportData(0, report.GetReportData(0));
      Last->SetReportData(1, report.GetReportData(1));
      Last->SetUpDates(Last->DateRangeType, Last->DatesToUse, -1);
      Last->SetUpNames();
    }
    return ok;
  }
  TReport* LastReport() override { return Last.get(); }
  TReport* ReportForEditor() override { return ForEditor.get(); }
  void SetReportForEditor(std::unique_ptr<TReport> report) override { ForEditor = std::move(report); }
  std::unique_ptr<TPrintTarget> CreatePrintTarget() override {
    if (!PdfPath.isEmpty()) return std::make_unique<TPdfTarget>(PdfPath);
    return std::make_unique<TForwardTarget>(Recorder);
  }
  bool ShowPrinterSetup(QWidget*) override {
    ++PrinterSetups;
    return true;
  }

  // Pages of every job printed since the last Clear, in order.
  int PagesPrinted() const {
    int n = 0;
    for (const auto& job : Recorder.Jobs) n += static_cast<int>(job.Pages.size());
    return n;
  }

  TPlanner* Planner = nullptr;
  TPrintRecorder Recorder;
  QString PdfPath;
  std::unique_ptr<TReport> Last, ForEditor;
  std::deque<QString> Titles;
  std::vector<EnumUndoType> Undos;
  int Changes = 0, SaveCalls = 0, PrintAndSaveCalls = 0, PrinterSetups = 0;
};

class ReportFormsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("store"));
    settings = std::make_unique<TKVIniFile>();
    KVIni = settings.get();
    settings->SetPrintFontName("DejaVu Sans");
    settings->SetPrintFontSize(10);
    settings->SetPrintFontBold(false);
    settings->SetPrintFontItalic(false);
    settings->SetPrintNumberOfLines(8);
    settings->SetPrintNumberOfWeeks(4);
    settings->SetPrintCopies(1);
    settings->SetPrintOrientation(2);
    settings->SetPrintInColour(true);
    settings->SetQuickPrint(false);
    prog = std::make_unique<TProg>();
    Prog = prog.get();
    messages = std::make_shared<TMessageRecorder>();
    prog->SetPresenter(messages);
    env.Temp = dir.filePath("kv4copy.tmp");
    planner = std::make_unique<TPlanner>();
    BuildFixturePlanner(*planner);
    planner->Toolbar().SetUpDefaultIcons();
    planner->SetFilePath(dir.filePath("office.kvf"));
    planner->SetIsLoaded(true);
    planner->CreateViewFullPlanner();
    host.Planner = planner.get();
    SetReportFormsHost(&host);
  }
  void TearDown() override {
    SetReportFormsHost(nullptr);
    host.Last.reset();
    host.ForEditor.reset();
    planner.reset();
    Prog = nullptr;
    KVIni = nullptr;
    prog.reset();
    settings.reset();
  }

  // Replaces the planner by one over first..last with weeks from Monday and
  // three resources, its default report at index 0.
  void ReplacePlanner(TDateTime first, TDateTime last) {
    auto p = std::make_unique<TPlanner>();
    p->SetActiveStartDate(first);
    p->SetActiveEndDate(last);
    p->SetStartDay(1);
    p->SetDaysInWeek(7);
    p->SetUpPlannerDates();
    p->CreateDailyTimePeriods({"AM"});
    for (const char* name : {"Ann", "Bob", "Cy"}) {
      TResource r;
      r.SetName(name);
      p->AddResource(r, p->ResourceCount());
    }
    p->Toolbar().SetUpDefaultIcons();
    p->SetFilePath(dir.filePath("other.kvf"));
    p->SetIsLoaded(true);
    p->CreateViewFullPlanner();
    p->CheckMemorisedReports();
    planner = std::move(p);
    host.Planner = planner.get();
  }

  // A memorised report of the planner with the given type and title,
  // covering the whole planner.
  TReport& Memorise(std::uint8_t type, const QString& title) {
    const int i = planner->AddReport();
    TReport& r = *planner->Report(i);
    r.SetReportType(type);
    r.Title = title;
    r.SetSelectionCriteria(BuildSelection(QStringLiteral("All"), true));
    r.SetSelectedName(QStringLiteral("All"));
    r.SetStartDate(planner->ActiveStartDate());
    r.SetEndDate(planner->ActiveEndDate());
    r.DateRangeType = conDRFIXED;
    r.DatesToUse = conDUFIXEDDATE;
    r.UseDefaultFont = true;
    r.SetReportNumber(i);
    r.IsMemorisedReport = true;
    return r;
  }
  // A control of a form by its name; fails the test when there is none.
  template <class T>
  static T* Find(QWidget& form, const char* name) {
    T* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The codes of the messages shown, in order.
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& m : messages->Shown) codes.push_back(m.Code);
    return codes;
  }

  Clock::Fixed today{QDateTime(QDate(2024, 1, 10), QTime(10, 0))};
  QTemporaryDir dir;
  TRecordingEnvironment env;
  std::unique_ptr<TKVIniFile> settings;
  std::unique_ptr<TProg> prog;
  std::shared_ptr<TMessageRecorder> messages;
  std::unique_ptr<TPlanner> planner;
  TTestReportHost host;
};
