#pragma once
// The main window over a planner from Monday 27 November 2023 to Sunday
// 3 March 2024 (five resources, periods AM and PM, a note on Ann's morning
// of every day, the default report in slot 0), today pinned to Wednesday
// 10 January 2024. Reports print into a recorder, the printer check answers
// as scripted, and the report forms and the icon tracking screen are fakes
// that record how they were driven.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <deque>

#include "Clock.h"
#include "DialogFactory.h"
#include "MainWindowFixture.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModResource.h"
#include "ModSettings.h"
#include "ModTrack.h"
#include "PrintRecorder.h"
#include "ReportFormsFixture.h"

// What the fake forms answer and what they saw, in order ("Select",
// "Wizard", "Editor 3", "Track stats ..." ...).
struct TPrintFormsScript {
  QStringList Runs;
  int ChooserAction = 0;
  int ChooserIndex = -1;
  std::deque<int> WizardResults;  // conDialogOK or conDialogCancel
  std::deque<int> WizardToEdit;
  std::deque<int> EditorIndexAfter;  // ReportIndex after the run; -5 back to the wizard
  std::function<void()> DuringEditor;
  std::function<void()> DuringTrack;
  bool TrackAvailable = true;
};

class TPrintFormsFactory : public TDialogFactory {
 public:
  explicit TPrintFormsFactory(TPrintFormsScript& s) : s_(s) {}
  bool Available(EnumDialog) const override { return true; }
  std::unique_ptr<TFileDetailsDialog> CreateFileDetails(QWidget*) override { return nullptr; }
  std::unique_ptr<TBackupDialog> CreateBackup(QWidget*) override { return nullptr; }
  std::unique_ptr<TPreferencesDialog> CreatePreferences(QWidget*) override { return nullptr; }
  std::unique_ptr<TOpenFileDialog> CreateOpenFile(QWidget*) override { return nullptr; }
  std::unique_ptr<TPrintSelectDialog> CreatePrintSelect(QWidget*) override {
    struct D : TPrintSelectDialog {
      TPrintFormsScript& s;
      explicit D(TPrintFormsScript& script) : s(script) {}
      int Run() override {
        s.Runs << "Select";
        return s.ChooserAction;
      }
      int ReportIndex() const override { return s.ChooserIndex; }
    };
    return std::make_unique<D>(s_);
  }
  std::unique_ptr<TPrintWizardDialog> CreatePrintWizard(QWidget*) override {
    struct D : TPrintWizardDialog {
      TPrintFormsScript& s;
      int toEdit = -1;
      explicit D(TPrintFormsScript& script) : s(script) {}
      int Run() override {
        s.Runs << "Wizard";
        const int r = Take(s.WizardResults, conDialogCancel);
        toEdit = Take(s.WizardToEdit, -1);
        return r;
      }
      int ReportToEdit() const override { return toEdit; }
    };
    return std::make_unique<D>(s_);
  }
  std::unique_ptr<TPrintEditorDialog> CreatePrintEditor(QWidget*) override {
    struct D : TPrintEditorDialog {
      TPrintFormsScript& s;
      int index = -99;
      explicit D(TPrintFormsScript& script) : s(script) {}
      void SetReportIndex(int i) override { index = i; }
      int Run() override {
        s.Runs << QStringLiteral("Editor %1").arg(index);
        if (s.DuringEditor) s.DuringEditor();
        index = Take(s.EditorIndexAfter, index);
        return conDialogOK;
      }
      int ReportIndex() const override { return index; }
    };
    return std::make_unique<D>(s_);
  }
  std::unique_ptr<TToolbarDialog> CreateToolbar(TfrmCorvalen&) override {
    struct D : TToolbarDialog {
      TPrintFormsScript& s;
      explicit D(TPrintFormsScript& script) : s(script) {}
      int Run() override {
        s.Runs << "Icon list";
        return conDialogCancel;
      }
    };
    return std::make_unique<D>(s_);
  }
  // The tracking screen records its presets: "Track stats icons=.. resources=..
  // start=.. end=.." or "Track index N"; a preset never set reads "-".
  std::unique_ptr<TTrackDialog> CreateTrack(QWidget*) override {
    if (!s_.TrackAvailable) return nullptr;
    struct D : TTrackDialog {
      TPrintFormsScript& s;
      bool stats = false;
      QString icons = "-", resources = "-", start = "-", end = "-";
      int track = -99;
      explicit D(TPrintFormsScript& script) : s(script) {}
      void SetShowingStats(bool v) override { stats = v; }
      void SetStatsIcon(const QString& v) override { icons = v; }
      void SetStatsResource(const QString& v) override { resources = v; }
      void SetStatsStartCol(int v) override { start = QString::number(v); }
      void SetStatsEndCol(int v) override { end = QString::number(v); }
      void SetTrackIndex(int v) override { track = v; }
      int Run() override {
        if (stats)
          s.Runs << QStringLiteral("Track stats icons=%1 resources=%2 start=%3 end=%4")
                        .arg(icons, resources, start, end);
        else
          s.Runs << QStringLiteral("Track index %1").arg(track);
        if (s.DuringTrack) s.DuringTrack();
        return conDialogOK;
      }
    };
    return std::make_unique<D>(s_);
  }

 private:
  static int Take(std::deque<int>& q, int fallback) {
    if (q.empty()) return fallback;
    const int v = q.front();
    q.pop_front();
    return v;
  }
  TPrintFormsScript& s_;
};

class PrintCommandsFixture : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    settings->SetPrintFontName("DejaVu Sans");
    settings->SetPrintFontSize(10);
    settings->SetPrintCopies(1);
    settings->SetPrintOrientation(1);
    settings->SetQuickPrint(false);
    env.Temp = dir.filePath("kv4copy.tmp");
    Show(MakePrintPlanner());
    window->SetDialogFactory(std::make_unique<TPrintFormsFactory>(script));
    TMainCommandServices& s = window->CommandServices();
    s.PrinterIsOK = [this](bool showError) {
      printerChecks.push_back(showError);
      return printerOK;
    };
    s.CreatePrintTarget = [this]() -> std::unique_ptr<TPrintTarget> {
      return std::make_unique<TForwardTarget>(printed);
    };
  }

  std::unique_ptr<TPlanner> MakePrintPlanner() {
    auto p = MakePlanner();
    p->SetActiveStartDate(D(2023, 11, 27));
    p->SetActiveEndDate(D(2024, 3, 3));
    p->SetUpPlannerDates();
    for (int i = 0; i < p->ResourceCount(); ++i) p->Resource(i)->CreateShifts(2, 7, p->Weeks());
    for (int c = 0; c < p->DayColumnCount(); ++c) p->Cell(0, c)->Note = QStringLiteral("Note %1").arg(c);
    p->SetFilePath(dir.filePath("print.kvf"));
    p->SetIsLoaded(true);
    p->CreateViewFullPlanner();
    p->CheckMemorisedReports();
    return p;
  }

  // Fires a command of the action table.
  void Fire(const char* name) {
    QAction* a = window->Action(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  // A run-time item of a menu by its name.
  QAction* Item(const char* menu, const QString& name) {
    for (QAction* a : window->Menu(QLatin1String(menu))->actions())
      if (a->objectName() == name) return a;
    ADD_FAILURE() << name.toStdString();
    return nullptr;
  }

  // The heading a report of the given kind prints for start..end.
  QString Heading(const QString& text, TDateTime start, TDateTime end) {
    TReport probe(window->Planner());
    probe.SetStartDate(start);
    probe.SetEndDate(end);
    return probe.DateRangeText(text);
  }
  // Every text of every page of job i.
  QStringList JobTexts(std::size_t i) const {
    QStringList texts;
    if (i >= printed.Jobs.size()) return texts;
    for (const TRecordedPage& page : printed.Jobs[i].Pages) texts += page.Texts();
    return texts;
  }
  // The codes of the messages shown, in order.
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& m : recorder->Shown) codes.push_back(m.Code);
    return codes;
  }

  Clock::Fixed today{QDateTime(QDate(2024, 1, 10), QTime(10, 0))};
  TPrintFormsScript script;
  TPrintRecorder printed;
  bool printerOK = true;
  std::vector<bool> printerChecks;
};
