// The main window's print commands: the instant reports with their periods
// and names, the kept last report and Reprint, the symbols key printed first,
// the printer check, QuickPrint and the loop of the report forms.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "../common/QStringPrinter.h"
#include "FraSelectPrint.h"
#include "MainActions.h"
#include "PrintCommandsFixture.h"
#include "SpinArrow.h"
#include "ModSelection.h"

namespace {

class PrintCommandsTest : public PrintCommandsFixture {};

// Each notes item prints the notes report of its period: the heading of its
// pages names the period, worked out by hand for Wednesday 10 January 2024
// (weeks from Monday).
TEST_F(PrintCommandsTest, NotesItemsPrintTheirPeriods) {
  const TPlanner& p = *window->Planner();
  const struct {
    const char* Item;
    TDateTime Start, End;
  } cases[] = {
      {"actPrintNotes", p.StartDate(), p.EndDate()},
      {"mnuToday", D(2024, 1, 10), D(2024, 1, 10)},
      {"mnuLastWeek", D(2024, 1, 1), D(2024, 1, 7)},
      {"mnuThisWeek", D(2024, 1, 8), D(2024, 1, 14)},
      {"mnuNextWeek", D(2024, 1, 15), D(2024, 1, 21)},
      {"mnuLastMonth", D(2023, 12, 1), D(2023, 12, 31)},
      {"mnuThisMonth", D(2024, 1, 1), D(2024, 1, 31)},
      {"mnuNextMonth", D(2024, 2, 1), D(2024, 2, 29)},
      {"mnuAllPast", p.StartDate(), D(2024, 1, 10)},
      {"mnuAllFuture", D(2024, 1, 10), p.EndDate()},
  };
  for (const auto& c : cases) {
    printed.Jobs.clear();
    Fire(c.Item);
    ASSERT_EQ(printed.Jobs.size(), 1u) << c.Item;
    const QStringList texts = JobTexts(0);
    EXPECT_TRUE(texts.contains(Heading("Notes", c.Start, c.End))) << c.Item << ": " << texts.join('|').left(300).toStdString();
    // The first and the last note of the period, and nothing outside it.
    const int first = p.ColumnForDate(c.Start), last = p.ColumnForDate(c.End);
    EXPECT_TRUE(texts.contains(QStringLiteral("Note %1").arg(first))) << c.Item;
    EXPECT_TRUE(texts.contains(QStringLiteral("Note %1").arg(last))) << c.Item;
    EXPECT_FALSE(texts.contains(QStringLiteral("Note %1").arg(last + 1))) << c.Item;
    if (first > 0) {
      EXPECT_FALSE(texts.contains(QStringLiteral("Note %1").arg(first - 1))) << c.Item;
    }
    // It becomes the last report printed: a notes report of everybody.
    ASSERT_NE(window->LastReport(), nullptr);
    EXPECT_EQ(window->LastReport()->ReportType, conRTNOTES);
    EXPECT_EQ(window->LastReport()->SelectedNames.size(), 5);
  }
  EXPECT_TRUE(Codes().empty());
}

// The schedule items print the resource of the names grid's current row for
// this week or the next.
TEST_F(PrintCommandsTest, ScheduleIsTheCurrentResourcesWeek) {
  window->GridLeft()->setCurrentIndex(window->GridLeft()->model()->index(1, 0));
  Fire("mnuPrintScheduleThisWeek");
  Fire("mnuPrintScheduleNextWeek");
  ASSERT_EQ(printed.Jobs.size(), 2u);
  EXPECT_TRUE(JobTexts(0).contains(Heading("Schedule for Bob", D(2024, 1, 8), D(2024, 1, 14))));
  EXPECT_TRUE(JobTexts(1).contains(Heading("Schedule for Bob", D(2024, 1, 15), D(2024, 1, 21))));
  ASSERT_NE(window->LastReport(), nullptr);
  EXPECT_EQ(window->LastReport()->ReportType, conRTSCHEDULE);
  EXPECT_EQ(window->LastReport()->SelectedNames, (QStringList{"Bob"}));
}

// The symbols key prints as it is and is never kept as the last report.
TEST_F(PrintCommandsTest, SymbolsKeyIsNotKept) {
  Fire("actPrintKey");
  ASSERT_EQ(printed.Jobs.size(), 1u);
  EXPECT_FALSE(printed.Jobs[0].Pages.empty());
  EXPECT_EQ(window->LastReport(), nullptr);
  EXPECT_FALSE(window->Action("mnuReprintLastReport")->isEnabled());
}

// A memorised report printed twice leaves one copy; Reprint prints that copy
// with its period set up again for the day it is printed.
TEST_F(PrintCommandsTest, ReprintUsesOneKeptCopyWithTodaysDates) {
  TPlanner& p = *window->Planner();
  const int i = p.AddReport();
  TReport& weekly = *p.Report(i);
  weekly.Title = "Weekly notes";
  weekly.SetReportType(conRTNOTES);
  weekly.SetSelectionCriteria(BuildSelection("All", true));
  weekly.SetReportNumber(i);
  weekly.SetUpDates(conDRBYWEEKS, conDUCURRENTDATE, 1);
  window->SetUpMenu();
  QAction* item = Item("mnuPrintMemorisedReport", QStringLiteral("M%1").arg(i));
  ASSERT_NE(item, nullptr);
  item->trigger();
  TReport* first = window->LastReport();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(window->Action("mnuReprintLastReport")->isEnabled());
  item->trigger();
  ASSERT_NE(window->LastReport(), nullptr);
  EXPECT_EQ(window->LastReport()->Title, "Weekly notes");
  ASSERT_EQ(printed.Jobs.size(), 2u);
  EXPECT_EQ(JobTexts(0), JobTexts(1));

  // A week later Reprint prints that week, and keeps the same copy.
  TReport* kept = window->LastReport();
  Clock::Fixed later{QDateTime(QDate(2024, 1, 17), QTime(9, 0))};
  Fire("mnuReprintLastReport");
  ASSERT_EQ(printed.Jobs.size(), 3u);
  EXPECT_TRUE(JobTexts(2).contains(Heading("Notes", D(2024, 1, 15), D(2024, 1, 21)))) << JobTexts(2).join('|').left(200).toStdString();
  EXPECT_EQ(window->LastReport(), kept);
  // The memorised report itself is untouched by the copy's new dates.
  EXPECT_EQ(p.ReportCount(), i + 1);
  EXPECT_EQ(p.Report(i)->Title, "Weekly notes");
}

// The last report follows a planner that replaces the current one (an undo,
// a rebuilt or another planner): Reprint never reaches a freed planner.
TEST_F(PrintCommandsTest, LastReportFollowsAReplacedPlanner) {
  Fire("mnuThisWeek");
  ASSERT_NE(window->LastReport(), nullptr);
  window->SetPlanner(MakePrintPlanner());
  ASSERT_NE(window->LastReport(), nullptr);
  EXPECT_EQ(window->LastReport()->Planner(), window->Planner());
  printed.Jobs.clear();
  Fire("mnuReprintLastReport");
  ASSERT_EQ(printed.Jobs.size(), 1u);
  EXPECT_TRUE(JobTexts(0).contains(Heading("Notes", D(2024, 1, 8), D(2024, 1, 14))));
}

// A report that asks for one symbols key gets it printed first, in its own
// job before the report's.
TEST_F(PrintCommandsTest, SymbolsKeyGoesFirstWhenTheReportAsksForOne) {
  TPlanner& p = *window->Planner();
  const int i = p.AddReport();
  TReport& r = *p.Report(i);
  r.Title = "Notes with key";
  r.SetReportType(conRTNOTES);
  r.SetSelectionCriteria(BuildSelection("All", true));
  r.SetReportNumber(i);
  r.SymbolsKey = conSKONE;
  r.SetUpDates(conDRTODAY, conDUCURRENTDATE, 1);
  window->SetUpMenu();
  Item("mnuPrintMemorisedReport", QStringLiteral("M%1").arg(i))->trigger();
  ASSERT_EQ(printed.Jobs.size(), 2u);
  Fire("actPrintKey");
  ASSERT_EQ(printed.Jobs.size(), 3u);
  // The first job is the key the key command prints alone; the second the notes.
  EXPECT_EQ(JobTexts(0), JobTexts(2));
  EXPECT_TRUE(JobTexts(1).contains(Heading("Notes", D(2024, 1, 10), D(2024, 1, 10))));
  EXPECT_FALSE(JobTexts(0).contains(Heading("Notes", D(2024, 1, 10), D(2024, 1, 10))));
}

// A tracked-icon report item prints the statistics of its track, counted up
// to today, as a report that is not memorised.
TEST_F(PrintCommandsTest, TrackReportItemPrintsTheTracksStatistics) {
  TPlanner& p = *window->Planner();
  for (int c = p.ColumnForDate(D(2024, 1, 8)); c <= p.ColumnForDate(D(2024, 1, 12)); ++c) p.Cell(2, c)->Symbol = "GC";
  TTrack& track = p.CreateNewTrack();
  track.SetIsStatistics(false);
  track.SetTitle("Annual leave");
  track.AddSymbol("GC");
  track.SetIsPlannerStartDate(true);
  track.SetStartDate(p.ActiveStartDate());
  track.SetIsPlannerEndDate(true);
  track.SetEndDate(p.ActiveEndDate());
  track.SetSelectionCriteria(BuildSelection("All", true));
  track.SetAllowance(25);
  track.SetUpNames();
  p.UpdateTrackedIcons();
  window->SetUpMenu();
  Item("mnuPrintTrackReport", "I0")->trigger();
  ASSERT_EQ(printed.Jobs.size(), 1u);
  EXPECT_EQ(track.ReportDate(), D(2024, 1, 10));
  ASSERT_NE(window->LastReport(), nullptr);
  EXPECT_EQ(window->LastReport()->ReportType, conRTSTATISTICS);
  EXPECT_EQ(window->LastReport()->Title, "Annual leave");
  EXPECT_FALSE(window->LastReport()->IsMemorisedReport);
  EXPECT_EQ(window->LastReport()->StatsIconsList(), "GC");
  EXPECT_TRUE(JobTexts(0).join('|').contains("Bob")) << JobTexts(0).join('|').left(300).toStdString();
  EXPECT_EQ(p.ReportCount(), 1);
}

// An item whose Tag no longer names a report or a track prints nothing and
// logs an internal error.
TEST_F(PrintCommandsTest, ItemOfAReportThatIsGonePrintsNothing) {
  TPlanner& p = *window->Planner();
  const int i = p.AddReport();
  p.Report(i)->Title = "Soon gone";
  p.CreateNewTrack().SetTitle("Gone too");
  window->SetUpMenu();
  QAction* report = Item("mnuPrintMemorisedReport", QStringLiteral("M%1").arg(i));
  QAction* track = Item("mnuPrintTrackReport", "I0");
  ASSERT_TRUE(report && track);
  p.DeleteReport(i);
  p.DeleteTrack(0);
  report->trigger();
  track->trigger();
  EXPECT_TRUE(printed.Jobs.empty());
  EXPECT_EQ(window->LastReport(), nullptr);
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(prog->ErrorLog.count("actPrintMemorisedReportExecute"), 2);
}

// Without a printer every print command stops at the check (asked to show
// its message) and nothing is printed or run.
TEST_F(PrintCommandsTest, NoPrinterPrintsNothing) {
  printerOK = false;
  window->SetUpMenu();
  script.ChooserAction = 1;
  for (const char* name : {"actPrint", "actPrintKey", "actPrintNotes", "mnuToday", "mnuAllFuture",
                           "mnuPrintScheduleThisWeek", "mnuPrintScheduleNextWeek"})
    Fire(name);
  Item("mnuPrintMemorisedReport", "M0")->trigger();
  EXPECT_EQ(printerChecks, std::vector<bool>(8, true));
  EXPECT_TRUE(printed.Jobs.empty());
  EXPECT_TRUE(script.Runs.isEmpty());
  EXPECT_EQ(window->LastReport(), nullptr);
}

// A print that fails is reported (508) and never kept as printed.
TEST_F(PrintCommandsTest, FailedPrintIsReportedAndNotKept) {
  const struct {
    bool FailBegin;
    int FailNewPage;
    bool FailEnd;
  } faults[] = {{true, 0, false}, {false, 1, false}, {false, 0, true}};
  for (const auto& f : faults) {
    recorder->Shown.clear();
    printed.Jobs.clear();
    printed.FailBegin = f.FailBegin;
    printed.FailNewPage = f.FailNewPage;
    printed.FailEnd = f.FailEnd;
    Fire("actPrintNotes");
    EXPECT_EQ(Codes(), std::vector<int>{conMsgPrintFailed});
    EXPECT_EQ(window->LastReport(), nullptr);
    EXPECT_FALSE(window->Action("mnuReprintLastReport")->isEnabled());
  }
}

// QuickPrint from the main toolbar's button prints the planner's QuickPrint
// report with the window disabled, and enables the window again also when
// the print fails; the menu item and Ctrl+P open the report chooser.
TEST_F(PrintCommandsTest, QuickPrintFromTheButtonOnly) {
  settings->SetQuickPrint(true);
  QToolButton* button = window->findChild<QToolButton*>("btnBasic6");
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->defaultAction(), window->Action("actPrint"));
  bool disabledWhilePrinting = false;
  window->CommandServices().CreatePrintTarget = [&]() -> std::unique_ptr<TPrintTarget> {
    disabledWhilePrinting = !window->isEnabled();
    return std::make_unique<TForwardTarget>(printed);
  };
  for (bool fail : {false, true}) {
    printed.Jobs.clear();
    printed.FailBegin = fail;
    disabledWhilePrinting = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(script.Runs.isEmpty());
    EXPECT_EQ(printed.Jobs.size(), 1u - fail);
  }
  EXPECT_EQ(Codes(), std::vector<int>{conMsgPrintFailed});
  ASSERT_NE(window->LastReport(), nullptr);
  EXPECT_EQ(window->LastReport()->Title, "Instant planner print");

  // The menu item: the chooser, not QuickPrint.
  printed.Jobs.clear();
  Fire("actPrint");
  EXPECT_EQ(script.Runs, QStringList{"Select"});
  EXPECT_TRUE(printed.Jobs.empty());
  // With the setting off the button opens the chooser too.
  settings->SetQuickPrint(false);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(script.Runs, (QStringList{"Select", "Select"}));
}

// The loop of the report chooser, the print wizard and the report editor.
TEST_F(PrintCommandsTest, ReportFormsLoop) {
  const struct {
    const char* Name;
    int Chooser, ChooserIndex;
    std::deque<int> Wizard, ToEdit, EditorAfter;
    QStringList Runs;
  } cases[] = {
      {"chooser cancelled", 0, -1, {}, {}, {}, {"Select"}},
      {"wizard cancelled", 1, -1, {conDialogCancel}, {}, {}, {"Select", "Wizard"}},
      {"wizard printed only", 1, -1, {conDialogOK}, {-1}, {}, {"Select", "Wizard"}},
      {"wizard to editor", 1, -1, {conDialogOK}, {3}, {}, {"Select", "Wizard", "Editor 3"}},
      {"editor", 2, 1, {}, {}, {}, {"Select", "Editor 1"}},
      {"editor back to wizard", 2, 1, {conDialogOK, conDialogCancel}, {2, -1}, {-5, -5},
       {"Select", "Editor 1", "Wizard", "Editor 2", "Wizard"}},
  };
  for (const auto& c : cases) {
    script.Runs.clear();
    script.ChooserAction = c.Chooser;
    script.ChooserIndex = c.ChooserIndex;
    script.WizardResults = c.Wizard;
    script.WizardToEdit = c.ToEdit;
    script.EditorIndexAfter = c.EditorAfter;
    Fire("actPrint");
    EXPECT_EQ(script.Runs, c.Runs) << c.Name;
  }
}

// A QuickPrint setting changed in the report editor brings the commands'
// availability up to date; an unchanged one leaves it alone.
TEST_F(PrintCommandsTest, EditorThatChangedQuickPrintUpdatesTheCommands) {
  script.ChooserAction = 2;
  script.ChooserIndex = 0;
  for (bool change : {false, true}) {
    window->Action("actSave")->setEnabled(false);
    script.DuringEditor = [&] { settings->SetQuickPrint(change); };
    Fire("actPrint");
    EXPECT_EQ(window->Action("actSave")->isEnabled(), change);
  }
}

// ---- The default print options, reached by the report chooser's Defaults.

// The next modal window of class className once it is shown.
void WhenModal(const char* className, std::function<void(QWidget*)> what) {
  QTimer::singleShot(10, [className, what] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->inherits(className) || !modal->isVisible()) {
      WhenModal(className, what);
      return;
    }
    what(modal);
  });
}

template <typename T = QWidget>
T* Control(QWidget* form, const char* name) {
  T* w = form->findChild<T*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

void Click(QWidget* form, const char* name) { QTest::mouseClick(Control(form, name), Qt::LeftButton); }

// A number typed over the spin box's text.
void TypeInto(QSpinBox* spin, const QString& number) {
  QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(spin, number);
}

class DefaultPrintOptionsTest : public PrintCommandsFixture {
 protected:
  void TearDown() override {
    TFrameSelectPrint::FontChooser = nullptr;
    PrintCommandsFixture::TearDown();
  }
};

// Print..., then Defaults in the report chooser: every value the editor shows
// there, changed alone with the mouse or the keyboard, makes Apply available,
// and Apply stores it.
TEST_F(DefaultPrintOptionsTest, EveryValueShownEnablesApplyAndApplyStoresIt) {
  window->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
  TPlanner& p = *window->Planner();
  const int second = p.AddReport();
  p.Report(second)->Title = "Wall chart";
  p.Report(second)->SetReportType(conRTPLANNER);
  settings->SetPrintNumberOfWeeks(4);
  settings->SetPrintNumberOfLines(8);
  TFrameSelectPrint::FontChooser = [](QFont& font, QWidget*) {
    font.setBold(true);
    return true;
  };
  const struct {
    const char* Value;
    std::function<void(QWidget*)> Change;
    std::function<bool()> Stored;
  } cases[] = {
      {"weeks per page (up arrow)", [](QWidget* f) { ClickSpinArrow(Control<QSpinBox>(f, "spnWeeksPerPage"), true); },
       [this] { return settings->GetPrintNumberOfWeeks() == 5; }},
      {"weeks per page (typed)", [](QWidget* f) { TypeInto(Control<QSpinBox>(f, "spnWeeksPerPage"), "7"); },
       [this] { return settings->GetPrintNumberOfWeeks() == 7; }},
      {"lines per page (up arrow)", [](QWidget* f) { ClickSpinArrow(Control<QSpinBox>(f, "spnLinesPerPage"), true); },
       [this] { return settings->GetPrintNumberOfLines() == 9; }},
      {"lines per page (typed)", [](QWidget* f) { TypeInto(Control<QSpinBox>(f, "spnLinesPerPage"), "12"); },
       [this] { return settings->GetPrintNumberOfLines() == 12; }},
      {"copies", [](QWidget* f) { ClickSpinArrow(Control<QSpinBox>(f, "spnCopies"), true); },
       [this] { return settings->GetPrintCopies() == 2; }},
      {"orientation", [](QWidget* f) { Click(f, "optLandscape"); },
       [this] { return settings->GetPrintOrientation() == 2; }},
      {"font", [](QWidget* f) { Click(f, "cmdFont"); }, [this] { return settings->GetPrintFontBold(); }},
      {"QuickPrint on", [](QWidget* f) { Click(f, "chkQuickPrint"); }, [this] { return settings->GetQuickPrint(); }},
      {"QuickPrint report",
       [](QWidget* f) {
         auto* combo = Control<QComboBox>(f, "cmbQuickPrint");
         combo->setFocus();
         QTest::keyClick(combo, Qt::Key_Down);
       },
       [this] { return env.QuickPrint[window->Planner()->FilePath()] == "Wall chart"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    // Each value starts from the fixture's defaults.
    settings->SetPrintNumberOfWeeks(4);
    settings->SetPrintNumberOfLines(8);
    settings->SetPrintCopies(1);
    settings->SetPrintOrientation(1);
    settings->SetPrintFontBold(false);
    settings->SetQuickPrint(false);
    env.QuickPrint.clear();
    bool applyBefore = true, applyAfterChange = false, applyAfterApply = true, reached = false;
    WhenModal("TfrmPrintSelect", [&](QWidget* chooser) {
      WhenModal("TfrmPrint", [&](QWidget* editor) {
        reached = true;
        auto* apply = Control<QPushButton>(editor, "cmdPrint");
        EXPECT_EQ(apply->text(), "&Apply");
        applyBefore = apply->isEnabled();
        c.Change(editor);
        QCoreApplication::processEvents();
        applyAfterChange = apply->isEnabled();
        Click(editor, "cmdPrint");
        applyAfterApply = apply->isEnabled();
        Click(editor, "cmdCancel");
      });
      Click(chooser, "cmdDefaults");
    });
    Fire("actPrint");
    ASSERT_TRUE(reached);
    EXPECT_FALSE(applyBefore);
    EXPECT_TRUE(applyAfterChange);
    EXPECT_TRUE(c.Stored());
    EXPECT_FALSE(applyAfterApply);
  }
  EXPECT_TRUE(printed.Jobs.empty());
}

}  // namespace
