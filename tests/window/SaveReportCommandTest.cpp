// Memorising a report from the main window: the title asked for, an existing
// title (411) or the default report's (507), cancel and blank titles, and
// what the planner holds afterwards.
#include "../common/QStringPrinter.h"
#include "ModSelection.h"
#include "PrintCommandsFixture.h"
#include "ProgramReportFormsHost.h"

namespace {

class SaveReportCommandTest : public PrintCommandsFixture {
 protected:
  // A temporary notes report of everybody, as a report form hands it over.
  std::unique_ptr<TReport> NotesReport() {
    auto r = std::make_unique<TReport>(window->Planner());
    r->SetReportType(conRTNOTES);
    r->SetSelectionCriteria(BuildSelection("All", true));
    r->SetUpDates(conDRMONTH, conDUCURRENTDATE, 1);
    return r;
  }
  TReport& Memorise(const QString& title, std::uint8_t type) {
    TPlanner& p = *window->Planner();
    const int i = p.AddReport();
    TReport& r = *p.Report(i);
    r.Title = title;
    r.SetReportType(type);
    r.SetSelectionCriteria(BuildSelection("All", true));
    r.SetReportNumber(i);
    return r;
  }
  QStringList Titles() const {
    QStringList titles;
    for (int i = 0; i < window->Planner()->ReportCount(); ++i) titles << window->Planner()->Report(i)->Title;
    return titles;
  }
  static QString Prompt(const QString& shown) { return "Report name|Enter the name of the report|" + shown; }
};

TEST_F(SaveReportCommandTest, NewTitleIsStoredWithAnUndoCopy) {
  Memorise("Notes report 2", conRTNOTES);
  Memorise("Notes report 7", conRTNOTES);
  Memorise("Planner report 9", conRTPLANNER);
  window->Planner()->SetHasChanged(false);
  env.InputAnswers = {"Monthly notes"};
  auto report = NotesReport();
  EXPECT_TRUE(window->SaveReport(*report));
  // The proposal counts on from the highest notes report.
  EXPECT_EQ(env.Prompts, QStringList{Prompt("Notes report 8")});
  EXPECT_EQ(Titles(), (QStringList{"Instant planner print", "Notes report 2", "Notes report 7", "Planner report 9",
                                   "Monthly notes"}));
  const TReport& stored = *window->Planner()->Report(4);
  EXPECT_EQ(stored.GetReportData(0), report->GetReportData(0));
  EXPECT_EQ(stored.GetReportData(1), report->GetReportData(1));
  EXPECT_EQ(stored.ReportType, conRTNOTES);
  EXPECT_EQ(report->ReportNumber(), 4);
  EXPECT_TRUE(report->IsMemorisedReport);
  EXPECT_TRUE(window->Planner()->HasChanged());
  EXPECT_TRUE(window->UndoRing().CanUndo());
  EXPECT_TRUE(Codes().empty());
}

// An existing title: Yes replaces that report (invalid no longer), No asks
// again with the proposal.
TEST_F(SaveReportCommandTest, ExistingTitleAsksBeforeReplacing) {
  for (int answer : {mrYes, mrNo}) {
    SCOPED_TRACE(answer);
    TearDown();
    SetUp();
    env.Prompts.clear();
    TReport& old = Memorise("Weekly", conRTPLANNER);
    old.IsInvalid = true;
    recorder->Answers = {answer};
    env.InputAnswers = {"Weekly", "<cancel>"};
    auto report = NotesReport();
    EXPECT_EQ(window->SaveReport(*report), answer == mrYes);
    EXPECT_EQ(Codes(), std::vector<int>{411});
    ASSERT_FALSE(recorder->Shown.empty());
    EXPECT_TRUE(recorder->Shown[0].Text.contains("[Weekly]"));
    EXPECT_EQ(Titles(), (QStringList{"Instant planner print", "Weekly"}));
    const TReport& stored = *window->Planner()->Report(1);
    if (answer == mrYes) {
      EXPECT_EQ(env.Prompts, QStringList{Prompt("Notes report 1")});
      EXPECT_EQ(stored.ReportType, conRTNOTES);
      EXPECT_FALSE(stored.IsInvalid);
      EXPECT_EQ(report->ReportNumber(), 1);
      EXPECT_TRUE(window->UndoRing().CanUndo());
    } else {
      EXPECT_EQ(env.Prompts, (QStringList{Prompt("Notes report 1"), Prompt("Notes report 1")}));
      EXPECT_EQ(stored.ReportType, conRTPLANNER);
      EXPECT_TRUE(stored.IsInvalid);
      EXPECT_FALSE(report->IsMemorisedReport);
      EXPECT_FALSE(window->UndoRing().CanUndo());
    }
  }
}

// The default report's title is refused (507) and the proposal comes back;
// the default report stays as it was.
TEST_F(SaveReportCommandTest, DefaultReportCannotBeOverwritten) {
  const QString before = window->Planner()->Report(0)->GetReportData(0);
  env.InputAnswers = {"Instant planner print", "<cancel>"};
  auto report = NotesReport();
  EXPECT_FALSE(window->SaveReport(*report));
  EXPECT_EQ(Codes(), std::vector<int>{507});
  EXPECT_EQ(env.Prompts, (QStringList{Prompt("Notes report 1"), Prompt("Notes report 1")}));
  EXPECT_EQ(window->Planner()->Report(0)->GetReportData(0), before);
  EXPECT_EQ(window->Planner()->ReportCount(), 1);
  // Memorising the default report itself proposes a new title too.
  env.Prompts.clear();
  env.InputAnswers = {"<cancel>"};
  window->SaveReport(*window->Planner()->Report(0));
  EXPECT_EQ(env.Prompts, QStringList{Prompt("Planner report 1")});
}

// A memorised report that may be replaced proposes its own title.
TEST_F(SaveReportCommandTest, MemorisedReportProposesItsOwnTitle) {
  TReport& weekly = Memorise("Weekly", conRTNOTES);
  recorder->Answers = {mrYes};
  env.InputAnswers = {"Weekly"};
  EXPECT_TRUE(window->SaveReport(weekly));
  EXPECT_EQ(env.Prompts, QStringList{Prompt("Weekly")});
  EXPECT_EQ(window->Planner()->ReportCount(), 2);
}

// Cancel, an empty title and a title of blanks store nothing; a title's
// divider and line breaks never reach the planner.
TEST_F(SaveReportCommandTest, BadTitles) {
  const struct {
    QString Answer;
    QString Stored;  // empty: nothing stored
  } cases[] = {{"<cancel>", ""},
               {"", ""},
               {"    ", ""},
               {"\r\n", ""},
               {"Two\r\nlines", "Twolines"},
               {"Left" + FieldDivider + "right", "Leftright"},
               {QString(300, 'x'), QString(300, 'x')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Answer.toStdString());
    TearDown();
    SetUp();
    env.Prompts.clear();
    window->Planner()->SetHasChanged(false);
    env.InputAnswers = {c.Answer};
    auto report = NotesReport();
    EXPECT_EQ(window->SaveReport(*report), !c.Stored.isEmpty());
    if (c.Stored.isEmpty()) {
      EXPECT_EQ(Titles(), QStringList{"Instant planner print"});
      EXPECT_FALSE(window->Planner()->HasChanged());
      EXPECT_FALSE(window->UndoRing().CanUndo());
    } else {
      EXPECT_EQ(Titles(), (QStringList{"Instant planner print", c.Stored}));
      // The stored definition reads back with the same title.
      TReport back(window->Planner());
      ASSERT_TRUE(back.SetReportData(0, window->Planner()->Report(1)->GetReportData(0)));
      EXPECT_EQ(back.Title, c.Stored);
    }
  }
}

// The report forms reach SaveReport, PrintReportAndSave and the last report
// through the program's host while the window exists.
TEST_F(SaveReportCommandTest, ReportFormsHostCallsTheWindow) {
  TProgramReportFormsHost& host = ProgramReportFormsHost();
  env.InputAnswers = {"From a form"};
  auto report = NotesReport();
  host.SaveReport(*report);
  EXPECT_EQ(Titles(), (QStringList{"Instant planner print", "From a form"}));
  EXPECT_EQ(host.LastReport(), nullptr);
  EXPECT_TRUE(host.PrintReportAndSave(*report));
  EXPECT_EQ(printed.Jobs.size(), 1u);
  EXPECT_EQ(host.LastReport(), window->LastReport());
  ASSERT_NE(host.LastReport(), nullptr);
  EXPECT_EQ(host.LastReport()->Title, "From a form");
  window.reset();
  EXPECT_EQ(host.LastReport(), nullptr);
  EXPECT_FALSE(host.PrintReportAndSave(*report));
}

}  // namespace
