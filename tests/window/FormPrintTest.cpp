// The report editor: tabs and captions by report type, print options and
// their defaults, the buttons (print, sample, memorise, delete, restart),
// the drop-down and the defaults mode.
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "FormPrint.h"
#include "FraSelectDropDown.h"
#include "FraSelectPrint.h"
#include "ReportFormsFixture.h"
#include "FraSelectResources.h"
#include "WholeControls.h"

namespace {

// Fixture for the report editor: it builds on ReportFormsFixture and adds helpers that read the
// tab widget and the page count box by object name.
class ReportEditor : public ReportFormsFixture {
 protected:
  // The base SetUp runs first because the planner it creates is used at once. Report 0 then exists
  // before any test runs, so each report memorised in a test lands at index 1 or later.
  void SetUp() override {
    ReportFormsFixture::SetUp();
    // As in every planner read from a file, report 0 is the default report.
    planner->CheckMemorisedReports();
    // Notes on every day of the first resource: several pages of notes.
    for (int c = 0; c < 28; ++c) planner->Cell(0, c)->Note = QString("Note of day %1").arg(c + 1);
  }
  // The index is set before show() so the form appears with that report loaded. FlushPageCount
  // then builds the page count right away, so a test can read lblPageCount straight after opening
  // without letting queued events run.
  std::unique_ptr<TfrmPrint> Open(int index) {
    auto form = std::make_unique<TfrmPrint>();
    form->SetReportIndex(index);
    form->show();
    form->FlushPageCount();
    return form;
  }
  // Only visible tabs are collected, in tab order. Hidden tabs drop out, so the list can be
  // compared directly with the tabs a report type should offer.
  static QStringList VisibleTabs(QWidget& form) {
    QStringList tabs;
    auto* t = Find<QTabWidget>(form, "tabPrint");
    for (int i = 0; i < t->count(); ++i)
      if (t->isTabVisible(i)) tabs << t->tabText(i);
    return tabs;
  }
  // Gives the caption of the current tab, whether the test or the form chose it.
  static QString CurrentTab(QWidget& form) {
    auto* t = Find<QTabWidget>(form, "tabPrint");
    return t->tabText(t->currentIndex());
  }
  // QString::toInt yields 0 for empty or non-numeric text, so an emptied count box reads as 0
  // here.
  static int PageCount(QWidget& form) { return Find<QLineEdit>(form, "lblPageCount")->text().toInt(); }
};

}  // namespace

// Each case memorises a fresh report of one type, opens it, and checks the visible tabs, the first
// tab shown, the window title, the name and type boxes, and the help context before and after
// moving to the Settings tab.
TEST_F(ReportEditor, TabsCaptionsAndHelpByReportType) {
  // Each case holds a report type, its visible tab captions in order, the tab expected first, and
  // the caption word used in the title and type box.
  const struct {
    std::uint8_t type;
    QStringList tabs;
    const char* first;
    const char* caption;
  } cases[] = {
      {conRTPLANNER, {"View", "Resources", "Dates", "Settings", "Options"}, "View", "Planner report"},
      {conRTNOTES, {"View", "Dates", "Options"}, "View", "Notes report"},
      {conRTSCHEDULE, {"View", "Resources", "Dates", "Options"}, "View", "Individual schedule"},
      {conRTSTATISTICS, {"View", "Icons", "Resources", "Dates", "Settings", "Options"}, "View", "Statistics report"},
      {conRTSUMMARY, {"View", "Resources", "Dates", "Options"}, "View", "Summary schedule"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    // Memorise appends, so the count taken beforehand is the index the new report receives. With
    // report 0 already present, the first case opens index 1 and the fifth opens index 5.
    const int before = planner->ReportCount();
    TReport& r = Memorise(c.type, QString("Report %1").arg(c.type));
    // Only the statistics case gets an icons list, and it is set before the form opens.
    if (c.type == conRTSTATISTICS) r.SetStatsIconsList("AA");
    auto form = Open(before);
    EXPECT_EQ(VisibleTabs(*form), c.tabs);
    EXPECT_EQ(CurrentTab(*form), c.first);
    // The title takes the form "Corvalen (<caption> : <title>)". For example, the notes case
    // expects "Corvalen (Notes report : Report N)", where N is the type value formatted as a
    // number.
    EXPECT_EQ(form->windowTitle(), QString("Corvalen (%1 : Report %2)").arg(c.caption).arg(c.type));
    // Every type opens on View with help context 121.
    EXPECT_EQ(form->property("HelpContext").toInt(), 121);
    EXPECT_EQ(Find<QLineEdit>(*form, "txtMemName")->text(), QString("Report %1").arg(c.type));
    EXPECT_EQ(Find<QLineEdit>(*form, "txtMemReportType")->text(), c.caption);
    auto* tabs = Find<QTabWidget>(*form, "tabPrint");
    // The Settings index is set for every type, including those whose Settings tab is hidden. Only
    // the statistics (127) and planner (125) contexts are checked after the switch.
    tabs->setCurrentIndex(TfrmPrint::conTabSettings);
    if (c.type == conRTSTATISTICS) {
      EXPECT_EQ(form->property("HelpContext").toInt(), 127);
    }
    if (c.type == conRTPLANNER) {
      EXPECT_EQ(form->property("HelpContext").toInt(), 125);
    }
  }
}

// A planner file keeps no symbols key, so the editor meets one only as a
// type given to its report: it then shows the Options tab alone.
TEST_F(ReportEditor, ASymbolsKeyOpensOnOptionsAndCannotBeMemorised) {
  // The report opens as a planner report, and memorising is allowed before the type is changed.
  Memorise(conRTPLANNER, "Wall chart");
  auto form = Open(1);
  EXPECT_TRUE(Find<QPushButton>(*form, "cmdMemorise")->isEnabled());
  // The type is changed after opening, so UpdateButtons is called to bring the buttons in line
  // with the new type. After that, printing stays enabled while memorising is switched off.
  form->SetReportTypeAndTabs(conRTSYMBOLSKEY);
  form->UpdateButtons();
  EXPECT_EQ(VisibleTabs(*form), QStringList{"Options"});
  EXPECT_EQ(CurrentTab(*form), "Options");
  EXPECT_EQ(form->property("HelpContext").toInt(), 126);
  EXPECT_FALSE(Find<QPushButton>(*form, "cmdMemorise")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(*form, "cmdPrint")->isEnabled());
}

TEST_F(ReportEditor, ControlsCaptions) {
  // With no report loaded, the title holds empty parentheses and only the Options tab shows.
  auto form = Open(TfrmPrint::conRINONE);
  EXPECT_EQ(form->windowTitle(), "Corvalen ()");
  EXPECT_EQ(VisibleTabs(*form), QStringList{"Options"});
  // Each table pairs an object name with its expected caption. The name is streamed into any
  // failure so the failing control can be identified.
  const struct {
    const char* name;
    const char* caption;
  } buttons[] = {{"cmdMemorise", "&Memorise"}, {"cmdPrint", "&Print"},  {"cmdCancel", "Cancel"},
                 {"cmdHelp", "&Help"},         {"cmdRestart", "&Restart"}, {"cmdSample", "Print &sample"}};
  for (const auto& b : buttons) EXPECT_EQ(Find<QPushButton>(*form, b.name)->text(), b.caption) << b.name;
  const struct {
    const char* name;
    const char* caption;
  } boxes[] = {{"chkSymbolsKey", "Print symbols key"},
               {"chkGridLines", "Print with grid lines"},
               {"chkQuickPrint", "Enable QuickPrint using this report:"},
               {"chkMemDefault", "Use default print settings"},
               {"chkBreak", "Page breaks on:"},
               {"chkInits", "Show initials/short name on report, plus category:"}};
  for (const auto& b : boxes) EXPECT_EQ(Find<QCheckBox>(*form, b.name)->text(), b.caption) << b.name;
  const struct {
    const char* name;
    const char* caption;
  } radios[] = {{"optKeyOnce", "just once"},
                {"optKeyPerCopy", "per copy"},
                {"optDatePreset", "Select by preset range:"},
                {"optDateRange", "Select by number of:"},
                {"optDateExact", "Use exact dates"},
                {"optDatesToUse0", "Use exact dates only"},
                {"optDatesToUse1", "Use the current date"},
                {"optDatesToUse2", "Use the planner position"}};
  for (const auto& r : radios) EXPECT_EQ(Find<QRadioButton>(*form, r.name)->text(), r.caption) << r.name;
  const struct {
    const char* name;
    const char* caption;
  } groups[] = {{"grpViews", "Use only the resources in the view:"},
                {"grpPlannerSettings", "Planner printout settings:"},
                {"grpReportOptions", "Report options:"},
                {"grpQuickPrint", "QuickPrint options:"},
                {"grpMemorised", "Memorised report options:"},
                {"grpDatesMemorised", "Memorised report options:"}};
  for (const auto& g : groups) EXPECT_EQ(Find<QGroupBox>(*form, g.name)->title(), g.caption) << g.name;
  const struct {
    const char* name;
    const char* caption;
  } labels[] = {{"lblWeeksPerPage", "Weeks per page: "}, {"lblLinesPerPage", "Resources per page: "},
                {"lblMemName", "Name: "},                {"lblMemReportType", "Type: "},
                {"lblPages", "Pages: "}};
  for (const auto& l : labels) EXPECT_EQ(Find<QLabel>(*form, l.name)->text(), l.caption) << l.name;
  // The spin box limits are fixed: at most 8 weeks per page, at least 3 resources per page, and a
  // date count of at most 1000.
  EXPECT_EQ(Find<QSpinBox>(*form, "spnWeeksPerPage")->maximum(), 8);
  EXPECT_EQ(Find<QSpinBox>(*form, "spnLinesPerPage")->minimum(), 3);
  EXPECT_EQ(Find<QSpinBox>(*form, "spnDateCount")->maximum(), 1000);
  // Only the presence of txtDateCount is checked, not its text.
  EXPECT_NE(form->findChild<QLineEdit*>("txtDateCount"), nullptr);
  auto* views = Find<QListWidget>(*form, "lstViews");
  // Before any personal view is added, the list holds just the two built-in entries.
  ASSERT_EQ(views->count(), 2);
  EXPECT_EQ(views->item(0)->text(), "Full planner");
  EXPECT_EQ(views->item(1)->text(), "Current view");
}

// Traces the symbols key against the copy count. With 1 copy, "per copy" is disabled. Ticking the
// key stores conSKONE. At 2 copies "per copy" is enabled and can store conSKPERCOPY. Dropping back
// to 1 copy moves the choice to "just once" and stores conSKONE again.
TEST_F(ReportEditor, PerCopyFollowsTheNumberOfCopies) {
  Memorise(conRTPLANNER, "Wall chart");
  auto form = Open(1);
  auto* perCopy = Find<QRadioButton>(*form, "optKeyPerCopy");
  auto* once = Find<QRadioButton>(*form, "optKeyOnce");
  auto* copies = Find<QSpinBox>(*form, "spnCopies");
  EXPECT_EQ(copies->value(), 1);
  EXPECT_FALSE(perCopy->isEnabled());
  Find<QCheckBox>(*form, "chkSymbolsKey")->click();
  EXPECT_EQ(form->EditReport()->SymbolsKey, conSKONE);
  copies->stepUp();
  EXPECT_TRUE(perCopy->isEnabled());
  EXPECT_EQ(form->EditReport()->Copies, 2);
  perCopy->click();
  EXPECT_EQ(form->EditReport()->SymbolsKey, conSKPERCOPY);
  copies->stepDown();
  EXPECT_FALSE(perCopy->isEnabled());
  EXPECT_TRUE(once->isChecked());
  EXPECT_EQ(form->EditReport()->SymbolsKey, conSKONE);
  // The key setting differs from the one the report opened with, so the editor reports its options
  // as changed.
  EXPECT_TRUE(form->OptionsChanged());
}

// A notes report with a symbols key per copy prints without grid lines (the
// key switches them off): the box shows so after the rebuild, and ticking it
// again is what the next print takes.
TEST_F(ReportEditor, GridLinesShowWhatTheReportPrintsAfterARebuild) {
  // The stored report opens with grid lines on. Two copies, then the key, then "per copy" set up
  // the case described above.
  Memorise(conRTNOTES, "Notes");
  auto form = Open(1);
  auto* gridLines = Find<QCheckBox>(*form, "chkGridLines");
  EXPECT_TRUE(gridLines->isChecked());
  Find<QSpinBox>(*form, "spnCopies")->stepUp();
  Find<QCheckBox>(*form, "chkSymbolsKey")->click();
  Find<QRadioButton>(*form, "optKeyPerCopy")->click();
  // Forces the page count rebuild now, so the check box reflects the value the rebuild wrote into
  // the report.
  form->FlushPageCount();
  EXPECT_FALSE(form->EditReport()->DrawGridLines);
  EXPECT_FALSE(gridLines->isChecked());
  gridLines->click();
  EXPECT_TRUE(form->EditReport()->DrawGridLines);
  Find<QPushButton>(*form, "cmdPrint")->click();
  // After printing, the box and the report's DrawGridLines must still agree.
  EXPECT_EQ(gridLines->isChecked(), form->EditReport()->DrawGridLines);
}

// The defaults box follows whether the options equal the defaults. Copies 1 to 2 clears it, and
// back to 1 ticks it again. Portrait clears it, and ticking the box restores the default landscape
// orientation both in the radio buttons and in the report.
TEST_F(ReportEditor, UseDefaultPrintSettingsClearedByAChangeUnlessEqualToTheDefaults) {
  Memorise(conRTNOTES, "Weekly notes");
  auto form = Open(1);
  auto* memDefault = Find<QCheckBox>(*form, "chkMemDefault");
  EXPECT_TRUE(memDefault->isChecked());
  EXPECT_TRUE(memDefault->isEnabled());
  auto* copies = Find<QSpinBox>(*form, "spnCopies");
  copies->stepUp();
  EXPECT_FALSE(memDefault->isChecked());
  // The report flag UseDefaultFont clears together with the box.
  EXPECT_FALSE(form->EditReport()->UseDefaultFont);
  // Back to the default: the report uses the defaults again.
  copies->stepDown();
  EXPECT_TRUE(memDefault->isChecked());
  Find<QRadioButton>(*form, "optPortrait")->click();
  EXPECT_FALSE(memDefault->isChecked());
  // Ticking the box takes the defaults back into the controls.
  memDefault->click();
  EXPECT_TRUE(Find<QRadioButton>(*form, "optLandscape")->isChecked());
  EXPECT_EQ(form->EditReport()->Orientation, conPOLANDSCAPE);
}

// Index 2 is the notes report, after the default report and the wall chart. Its dates run
// backwards, from 20 Jan to 10 Jan 2024.
TEST_F(ReportEditor, MemoriseDisabledForStartAfterEnd) {
  Memorise(conRTPLANNER, "Wall chart");
  TReport& notes = Memorise(conRTNOTES, "Notes");
  notes.SetStartDate(D(2024, 1, 20));
  notes.SetEndDate(D(2024, 1, 10));
  auto form = Open(2);
  // The same backward dates are set on the editor's own report, and UpdateButtons is called
  // because setting them does not refresh the buttons by itself. Both memorising and printing are
  // then disabled.
  form->EditReport()->SetStartDate(D(2024, 1, 20));
  form->EditReport()->SetEndDate(D(2024, 1, 10));
  form->UpdateButtons();
  EXPECT_FALSE(Find<QPushButton>(*form, "cmdMemorise")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(*form, "cmdPrint")->isEnabled());
  // Moving the end to 25 Jan, after the start, re-enables memorising once the buttons are
  // refreshed.
  form->EditReport()->SetEndDate(D(2024, 1, 25));
  form->UpdateButtons();
  EXPECT_TRUE(Find<QPushButton>(*form, "cmdMemorise")->isEnabled());
}

TEST_F(ReportEditor, CreateNewClosesWithMinusFive) {
  Memorise(conRTNOTES, "Notes");
  auto form = Open(1);
  // The drop-down's OnSelectNew handler is called with the drop-down itself as sender. The editor
  // records conRINEW and closes as accepted.
  form->fraSelectDropDown()->OnSelectNew(form->fraSelectDropDown());
  EXPECT_EQ(form->ReportIndex(), TfrmPrint::conRINEW);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(ReportEditor, SamplePages) {
  Memorise(conRTNOTES, "Notes");
  auto form = Open(1);
  // At least three pages are needed so that the page list "1,3" names real pages.
  ASSERT_GE(PageCount(*form), 3);
  // Blank: nothing printed.
  env.InputAnswers = {"   "};
  form->cmdSampleClick();
  // Prompts is never cleared, so only the first call's prompt text is checked.
  ASSERT_EQ(env.Prompts.size(), 1);
  EXPECT_EQ(env.Prompts[0],
            "Print sample pages|Enter page numbers and/or page ranges separated by commas, for example, 1,3,5-12|");
  EXPECT_TRUE(host.Recorder.Jobs.empty());
  // Cancel: nothing printed.
  env.InputAnswers = {"<cancel>"};
  form->cmdSampleClick();
  EXPECT_TRUE(host.Recorder.Jobs.empty());
  // Two pages of the list.
  env.InputAnswers = {"1,3"};
  form->cmdSampleClick();
  ASSERT_EQ(host.Recorder.Jobs.size(), 1u);
  // "1,3" prints as one job of two pages.
  EXPECT_EQ(host.PagesPrinted(), 2);
  // host.Last stays null, so a sample print is not recorded the way the print button's path
  // records it in the next test.
  EXPECT_EQ(host.Last, nullptr);
  // Not a page list: message 105, nothing printed.
  env.InputAnswers = {"x"};
  form->cmdSampleClick();
  // Codes() lists the message codes shown. Unreadable input gives 105 only, and the job count
  // stays at the one from the "1,3" sample.
  EXPECT_EQ(Codes(), std::vector<int>{105});
  EXPECT_EQ(host.Recorder.Jobs.size(), 1u);
}

TEST_F(ReportEditor, PrintGoesThroughPrintReportAndSaveAndKeepsTheDefaultsWhenAsked) {
  Memorise(conRTNOTES, "Notes");
  auto form = Open(1);
  auto* copies = Find<QSpinBox>(*form, "spnCopies");
  // Two copies with the defaults box ticked: the print must record two jobs and store 2 copies in
  // the settings.
  copies->stepUp();
  Find<QCheckBox>(*form, "chkDefault")->setChecked(true);
  Find<QPushButton>(*form, "cmdPrint")->click();
  EXPECT_EQ(host.PrintAndSaveCalls, 1);
  EXPECT_EQ(host.Recorder.Jobs.size(), 2u);
  ASSERT_NE(host.Last, nullptr);
  EXPECT_EQ(host.Last->Title, "Notes");
  EXPECT_EQ(settings->GetPrintCopies(), 2);
  // The editor stays open after printing, and the options no longer count as changed.
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->OptionsChanged());
}

TEST_F(ReportEditor, MemoriseAsksAboutAPartialViewSelection) {
  // Adds a personal view "Sales people" built from the selection list holding Ann and Dee.
  planner->AddPersonalView(Sel({"N", "Sales people", "Ann", "Dee"}));
  // Each case gives the answer to message 414, whether the save happens, the view name then
  // stored, and whether the resources frame ends with everyone selected. With Cancel, nothing is
  // saved and the last two fields go unchecked.
  const struct {
    int answer;
    bool saved;
    const char* view;
    bool everyone;
  } cases[] = {{mrYes, true, "Sales people", true}, {mrNo, true, "Full planner", false}, {mrCancel, false, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each case memorises its own schedule report whose selection lists Ann alone while naming the
    // "Sales people" view. This is the partial selection that makes the editor ask.
    TReport& r = Memorise(conRTSCHEDULE, "Schedule");
    r.ViewName = "Sales people";
    r.SetSelectionCriteria(Sel({"N", "X", "Ann"}));
    const int index = planner->ReportCount() - 1;
    auto form = Open(index);
    EXPECT_EQ(Find<QListWidget>(*form, "lstViews")->currentItem()->text(), "Sales people");
    // Shown messages are cleared so that Codes() holds only this round's message. The single
    // queued answer replies to message 414.
    messages->Shown.clear();
    messages->Answers = {c.answer};
    host.Titles = {"Schedule"};
    form->cmdMemoriseClick();
    ASSERT_EQ(Codes(), std::vector<int>{414});
    EXPECT_TRUE(messages->Shown[0].Text.contains("<Sales people>"));
    EXPECT_EQ(host.SaveCalls, c.saved ? 1 : 0);
    if (c.saved) {
      EXPECT_EQ(planner->Report(index)->ViewName, c.view);
      EXPECT_EQ(form->fraPrintResources()->IsAllSelection(), c.everyone);
    }
    // host persists across loop rounds, so its save count and titles are reset before the next
    // case.
    host.SaveCalls = 0;
    host.Titles.clear();
  }
}

TEST_F(ReportEditor, DeleteAsksAndDeletesOnBothPlanners) {
  Memorise(conRTNOTES, "First");
  Memorise(conRTNOTES, "Second");
  // Index 2 is "Second", after the default report and "First".
  auto form = Open(2);
  // Answering No to message 214 leaves the three reports and the open index unchanged. Yes removes
  // "Second" from the planner and from the editor's own copy.
  messages->Answers = {mrNo};
  form->SelectDelete();
  EXPECT_EQ(Codes(), std::vector<int>{214});
  EXPECT_TRUE(messages->Shown[0].Text.contains("[Second]"));
  EXPECT_EQ(planner->ReportCount(), 3);
  EXPECT_EQ(form->ReportIndex(), 2);

  messages->Answers = {mrYes};
  form->SelectDelete();
  ASSERT_EQ(planner->ReportCount(), 2);
  EXPECT_EQ(planner->Report(1)->Title, "First");
  EXPECT_EQ(form->EditPlanner()->ReportCount(), 2);
  // One deletion records one change and one undo entry of conUTNONE.
  EXPECT_EQ(host.Undos, std::vector<EnumUndoType>{conUTNONE});
  EXPECT_EQ(host.Changes, 1);
  // Row 0, the default report, is opened.
  EXPECT_EQ(form->ReportIndex(), 0);
  EXPECT_EQ(form->EditReport()->Title, "Instant planner print");
}

TEST_F(ReportEditor, AfterMemoriseTheNameBoxShowsTheNewTitle) {
  Memorise(conRTNOTES, "Old notes");
  auto form = Open(1);
  // The tab is changed through the tab bar, as a user click would do it, so the Options page
  // holding the name box is current.
  Find<QTabWidget>(*form, "tabPrint")->tabBar()->setCurrentIndex(TfrmPrint::conTabOptions);
  auto* name = Find<QLineEdit>(*form, "txtMemName");
  EXPECT_EQ(name->text(), "Old notes");
  // host.Titles supplies the title returned by the memorise prompt. The new title must reach both
  // the window title and the name box.
  host.Titles = {"Six weeks"};
  Find<QPushButton>(*form, "cmdMemorise")->click();
  EXPECT_EQ(form->windowTitle(), "Corvalen (Notes report : Six weeks)");
  EXPECT_EQ(name->text(), "Six weeks");
}

TEST_F(ReportEditor, MemoriseThenDeleteThenReopenLoadsTheRightReport) {
  Memorise(conRTNOTES, "Kept");
  auto form = Open(TfrmPrint::conRINONE);
  // A new notes report made from the last report printed.
  TReport source(planner.get());
  source.SetReportType(conRTSCHEDULE);
  source.SetSelectionCriteria(BuildSelection("All", true));
  source.SetStartDate(D(2024, 1, 1));
  source.SetEndDate(D(2024, 1, 7));
  ASSERT_TRUE(host.PrintReportAndSave(source));
  // With this drop-down content, row 2 opens the last printed report, which the editor marks as
  // conRILAST.
  form->SelectOpen(2);
  EXPECT_EQ(form->ReportIndex(), TfrmPrint::conRILAST);
  host.Titles = {"New schedule"};
  // Memorising appends the report at index 2, after the default report and "Kept". The planner,
  // the editor's planner copy and the QuickPrint list then each hold three entries.
  form->cmdMemoriseClick();
  ASSERT_EQ(planner->ReportCount(), 3);
  EXPECT_EQ(form->ReportIndex(), 2);
  EXPECT_EQ(form->EditPlanner()->ReportCount(), 3);
  EXPECT_EQ(form->windowTitle(), "Corvalen (Individual schedule : New schedule)");
  EXPECT_EQ(Find<QComboBox>(*form, "cmbQuickPrint")->count(), 3);

  // Delete the one before it: the new one moves to index 1 on both planners.
  form->SelectOpen(1);
  messages->Answers = {mrYes};
  form->SelectDelete();
  ASSERT_EQ(planner->ReportCount(), 2);
  form->SelectOpen(1);
  EXPECT_EQ(form->EditReport()->Title, "New schedule");
  EXPECT_EQ(form->EditReport()->ReportType, conRTSCHEDULE);
  // An index the planner copy does not hold loads as no report.
  form->SetReportIndex(5);
  form->FormShow();
  EXPECT_EQ(form->EditReport()->ReportType, TfrmPrint::conRTNONE);
}

TEST_F(ReportEditor, DefaultsModeStoresThePrintingSettingsWithoutPrinting) {
  // conRIDEFAULTS puts the editor in defaults mode.
  auto form = Open(TfrmPrint::conRIDEFAULTS);
  EXPECT_TRUE(form->DefaultsMode());
  // The design size, or wider where the texts need it.
  EXPECT_GE(form->width(), 538);
  // The height is fixed at 300, while the width may grow to fit the texts.
  EXPECT_EQ(form->height(), 300);
  EXPECT_EQ(form->windowTitle(), "Corvalen (Default print options for my reports)");
  auto* print = Find<QPushButton>(*form, "cmdPrint");
  EXPECT_EQ(print->text(), "&Apply");
  // Apply starts disabled and is enabled only after an option changes.
  EXPECT_FALSE(print->isEnabled());
  // Report-specific controls are hidden in this mode, while the planner settings group stays.
  // Hiding the tab bar leaves only the current page reachable.
  for (const char* hidden : {"grpReportOptions", "cmdMemorise", "cmdRestart", "lblPageCount", "chkInits", "chkBreak",
                             "cmbBreak1", "chkDefault"})
    EXPECT_TRUE(Find<QWidget>(*form, hidden)->isHidden()) << hidden;
  EXPECT_FALSE(Find<QWidget>(*form, "grpPlannerSettings")->isHidden());
  EXPECT_TRUE(Find<QTabWidget>(*form, "tabPrint")->tabBar()->isHidden());

  // Three changes: copies to 2, portrait orientation, and 6 weeks per page. Apply writes 2, 1 and
  // 6 into the settings.
  Find<QSpinBox>(*form, "spnCopies")->stepUp();
  Find<QRadioButton>(*form, "optPortrait")->click();
  Find<QSpinBox>(*form, "spnWeeksPerPage")->setValue(6);
  EXPECT_TRUE(print->isEnabled());
  print->click();
  EXPECT_EQ(settings->GetPrintCopies(), 2);
  EXPECT_EQ(settings->GetPrintOrientation(), 1);
  EXPECT_EQ(settings->GetPrintNumberOfWeeks(), 6);
  // Apply neither records a print job nor calls PrintReportAndSave, and it is disabled again once
  // the defaults are stored.
  EXPECT_TRUE(host.Recorder.Jobs.empty());
  EXPECT_EQ(host.PrintAndSaveCalls, 0);
  EXPECT_FALSE(print->isEnabled());
}

TEST_F(ReportEditor, DefaultsModeShowsEveryControlWholeAndOffersNoReportToOpen) {
  Memorise(conRTNOTES, "Weekly notes");
  auto form = Open(TfrmPrint::conRIDEFAULTS);
  // Queued events, such as layout, run before the controls are measured. An empty fault list means
  // no control is reported by WholeControls.
  QCoreApplication::processEvents();
  EXPECT_EQ(WholeControls::Faults(form.get()), QStringList());
  // The mode edits the defaults only: the memorised reports are not offered.
  EXPECT_FALSE(Find<QWidget>(*form, "fraSelectDropDown")->isVisible());
  EXPECT_EQ(form->windowTitle(), "Corvalen (Default print options for my reports)");
  EXPECT_EQ(Find<QPushButton>(*form, "cmdPrint")->text(), "&Apply");
}

TEST_F(ReportEditor, PageCountIsBuiltOnceForManyChanges) {
  Memorise(conRTNOTES, "Notes");
  auto form = Open(1);
  // The first count is built by Open and must be more than one page.
  const int pages = PageCount(*form);
  ASSERT_GT(pages, 1);
  // Several changes in a row: the count is emptied and built once later.
  Find<QRadioButton>(*form, "optPortrait")->click();
  Find<QRadioButton>(*form, "optLandscape")->click();
  Find<QCheckBox>(*form, "chkSymbolsKey")->click();
  EXPECT_TRUE(Find<QLineEdit>(*form, "lblPageCount")->text().isEmpty());
  QCoreApplication::processEvents();
  // After the queued rebuild runs, the box shows the report's own page count.
  EXPECT_EQ(PageCount(*form), form->EditReport()->PageCount());
  EXPECT_GT(PageCount(*form), 0);
}

TEST_F(ReportEditor, InvalidReportShowsMessage316AndOpensTheDates) {
  TReport& r = Memorise(conRTNOTES, "Old");
  // The stored report is marked invalid before opening. The editor shows message 316 and moves to
  // the Dates tab.
  r.IsInvalid = true;
  auto form = Open(1);
  EXPECT_EQ(Codes(), std::vector<int>{316});
  EXPECT_EQ(CurrentTab(*form), "Dates");
}

TEST_F(ReportEditor, APrintToAPdfFileHoldsTheReport) {
  Memorise(conRTNOTES, "Team notes");
  // host.PdfPath sends the print to that file instead of the job recorder.
  host.PdfPath = dir.filePath("editor.pdf");
  auto form = Open(1);
  Find<QPushButton>(*form, "cmdPrint")->click();
  ASSERT_NE(host.Last, nullptr);
  QProcess pdftotext;
  // pdftotext from poppler-utils must be on the PATH. It writes the text to standard output and
  // gets up to 60 seconds to finish.
  pdftotext.start("pdftotext", {"-layout", host.PdfPath, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(60000)) << "pdftotext (poppler-utils) did not run";
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(text.contains("Corvalen Report - Team notes"));
  // The notes report covers Mon 1 to Sun 28 Jan 2024, the same 28 days the fixture filled with
  // notes.
  EXPECT_TRUE(text.contains("Notes: Mon, 1 Jan 2024 - Sun, 28 Jan 2024"));
  EXPECT_TRUE(text.contains("Note of day 1"));
  // The footer must carry the page count the editor showed.
  EXPECT_TRUE(text.contains(QString("Page 1 of %1").arg(host.Last ? PageCount(*form) : 0)));
}

TEST_F(ReportEditor, TheResourcesTabChoosesByCategoryOrByNameWithinTheView) {
  planner->AddPersonalView(Sel({"N", "Sales people", "Ann", "Dee"}));
  TReport& r = Memorise(conRTSCHEDULE, "Schedule");
  // The stored selection is by category, holding Department with the value Sales.
  r.SetSelectionCriteria(Sel({"C", "X", "Department", "Sales"}));
  auto form = Open(planner->ReportCount() - 1);
  TFrameSelectResources* frame = form->fraPrintResources();
  auto* tree = frame->findChild<QTreeWidget*>("treSelection");
  // A stored category selection comes back ticked by category.
  EXPECT_TRUE(frame->IsByCategory());
  // The short form of the criteria drops the first two entries of the stored list.
  EXPECT_EQ(frame->SelectionCriteriaShort(), Sel({"Department", "Sales"}));
  // Two top-level items are expected in the category tree.
  ASSERT_EQ(tree->topLevelItemCount(), 2);

  // A value ticked by the user: the category criteria and the names they give.
  Find<QTabWidget>(*form, "tabPrint")->setCurrentIndex(TfrmPrint::conTabResources);
  QTreeWidgetItem* department = tree->topLevelItem(0);
  department->setExpanded(true);
  // Child 1 of the first category must be Admin. The click lands on the centre of its row in the
  // viewport.
  QTreeWidgetItem* admin = department->child(1);
  ASSERT_EQ(admin->text(0), "Admin");
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(admin).center());
  // Ticking Admin adds it ahead of Sales in the criteria. The names matched by either value are
  // Ann, Bob and Dee.
  EXPECT_EQ(form->EditReport()->SelectionCriteria(), Sel({"C", "X", "Department", "Admin", "Sales"}));
  EXPECT_EQ(QStringList(form->EditReport()->SelectedNames), (QStringList{"Ann", "Bob", "Dee"}));

  // A personal view: only its names, by name; by category cannot be chosen.
  auto* views = Find<QListWidget>(*form, "lstViews");
  ASSERT_EQ(views->item(1)->text(), "Sales people");
  views->setCurrentRow(1);
  // setCurrentRow does not emit itemClicked in Qt, so the signal is emitted by hand to run the
  // editor's view handler.
  emit views->itemClicked(views->item(1));
  // Inside a personal view the frame switches to selection by name and disables the category
  // option.
  EXPECT_FALSE(frame->IsByCategory());
  EXPECT_FALSE(frame->findChild<QRadioButton*>("optByCategory")->isEnabled());
  QStringList listed;
  for (int t = 0; t < tree->topLevelItemCount(); ++t) listed << tree->topLevelItem(t)->text(0);
  EXPECT_EQ(listed, (QStringList{"Ann", "Dee"}));
  // Select all stores the "All" criteria, yet the selected names stay limited to the view's Ann
  // and Dee.
  frame->cmdSelectAllClick();
  EXPECT_EQ(form->EditReport()->SelectionCriteria(), BuildSelection("All", true));
  EXPECT_EQ(QStringList(form->EditReport()->SelectedNames), (QStringList{"Ann", "Dee"}));
  // The full planner again: by category may be chosen.
  views->setCurrentRow(0);
  emit views->itemClicked(views->item(0));
  EXPECT_TRUE(frame->findChild<QRadioButton*>("optByCategory")->isEnabled());
}
