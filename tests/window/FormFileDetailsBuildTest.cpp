// The planner the settings form builds: the wizard's new planner, and in
// settings mode the current planner's cells, reports and icon tracks carried
// to the new dates and periods; the warning before changes that lose data.
#include <QFile>
#include <QTest>

#include "../common/QStringPrinter.h"
#include "FileDetailsFixture.h"
#include "ModPlanner.h"
#include "ModPlannerCopy.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModToolbar.h"
#include "ModTrack.h"

namespace {

// Every cell of every resource gets a code on every third day and a note
// naming its resource, period and date.
void Mark(TPlanner& p) {
  // Rows are laid out resource by resource, at r * Shifts() + s. For example, resource 1, period 0
  // on the 9th gets the note "1/0/9" and, since 9 is divisible by 3, the code "GA".
  for (int r = 0; r < p.ResourceCount(); ++r)
    for (int s = 0; s < p.Shifts(); ++s)
      for (int c = 0; c < p.DayColumnCount(); ++c) {
        TCell* cell = p.Cell(r * p.Shifts() + s, c);
        // Cells holding "--" keep that code; only the other cells on those days get "GA".
        if (!(cell->Symbol == "--") && DayOf(p.DateForCol(c)) % 3 == 0) cell->Symbol = "GA";
        cell->Note = QString("%1/%2/%3").arg(r).arg(s).arg(DayOf(p.DateForCol(c)));
      }
}

// The code and note of the cell of resource r, period s on date; "<none>"
// when the planner does not show the date.
QString CellOn(const TPlanner& p, int r, int s, int date) {
  for (int c = 0; c < p.DayColumnCount(); ++c)
    if (DayOf(p.DateForCol(c)) == date) {
      // Cell needs a non-const planner, hence the const_cast; [0] reads the same cell that ->
      // reads elsewhere.
      const TCell& cell = const_cast<TPlanner&>(p).Cell(r * p.Shifts() + s, c)[0];
      // The code and note are joined with "|". A cell with a blank code and no note therefore
      // reads "  |", as the period test expects for the added period.
      return cell.Symbol.ToString() + "|" + cell.Note.Text();
    }
  return "<none>";
}

QStringList Periods(const TPlanner& p) {
  QStringList out;
  for (int s = 0; s < p.Shifts(); ++s) out << p.GetShiftName(s);
  return out;
}

class Build : public FileDetailsFixture {
 protected:
  // The fixture planner's resources in a planner of five-day weeks, four
  // weeks from Monday 1 January 2024 to Friday 26 January.
  void MakeFiveDays() {
    // A new planner is built rather than changing the fixture's. It copies categories, resources,
    // column slots, path and title, so the settings form sees the same planner, but with five-day
    // weeks.
    auto q = std::make_unique<TPlanner>();
    q->SetActiveStartDate(D(2024, 1, 1));
    // From 1 to 26 January 2024 with five days a week; the five-day test expects Weeks() to stay 4
    // after a move.
    q->SetActiveEndDate(D(2024, 1, 26));
    q->SetStartDay(1);
    q->SetDaysInWeek(5);
    q->SetWorkingDays(current->WorkingDays());
    q->SetUpPlannerDates();
    q->CreateDailyTimePeriods({"AM", "PM"});
    CopyCategories(*current, *q);
    for (int i = 0; i < current->ResourceCount(); ++i) q->AddResource(*current->Resource(i), i);
    q->Toolbar().SetUpDefaultIcons();
    // Every slot is copied, so the slot-by-slot comparison in the no-change test also holds for
    // the five-day planner.
    for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) q->SetColumnSlot(slot, current->ColumnSlot(slot));
    q->SetFilePath(current->FilePath());
    q->SetTitle1(current->Title1());
    q->SetIsLoaded(true);
    current = std::move(q);
  }
  // The current planner with marked cells, a report following the planner's
  // start and a track of "GA" for everybody.
  void SetUpCurrent(int days = 7) {
    current = Current();
    // The five-day copy replaces the planner before Mark runs, so the marks fall on that planner's
    // dates.
    if (days == 5) MakeFiveDays();
    Mark(*current);
    TReport* r = current->Report(current->AddReport());
    r->Title = "Weekly";
    r->ReportType = conRTNOTES;
    r->DatesToUse = conDUPLANNERPOSITION;
    // The report follows the planner's start, so moving the start moves the report and keeps its
    // two-week length. When the first week is dropped, 1–14 January becomes 8–21 January.
    r->IsPlannerStartDate = true;
    r->SetStartDate(D(2024, 1, 1));
    r->SetEndDate(D(2024, 1, 14));
    r->SetSelectionCriteria(BuildSelection("All", true));
    // The track covers the planner's four weeks from its start, with an allowance of 20 and 10
    // brought forward, applied to all. It is filled in before SetUpNames and the planner's
    // SetUpTracks run.
    TTrack& t = current->CreateNewTrack();
    t.SetTitle("Leave");
    t.AddSymbol("GA");
    t.SetSelectionCriteria(BuildSelection("All", true));
    t.SetStartDate(D(2024, 1, 1));
    t.SetIsPlannerStartDate(true);
    t.SetEndDate(D(2024, 1, 28));
    t.SetAllowance(20);
    t.SetBroughtForward(10);
    t.SetApplyTo(conTRACKTOALL);
    t.SetUpNames();
    current->SetUpTracks();
  }
  // Uses of "GA" in the current planner's columns before column.
  int UsesBefore(int column) const {
    // Each comparison adds 0 or 1, over every row and over columns 0 up to column - 1. With column
    // 7 this counts the first week of a seven-day planner.
    int n = 0;
    for (int row = 0; row < current->ResourceCount() * current->Shifts(); ++row)
      for (int c = 0; c < column; ++c) n += current->Cell(row, c)->Symbol == "GA";
    return n;
  }
  QString WarningText() const {
    // Returns the text of message 204, the warning the form shows before changes that lose data,
    // or an empty string if it was never shown.
    for (const auto& b : recorder->Shown)
      if (b.Code == 204) return b.Text;
    return QString();
  }
};

TEST_F(Build, TheWizardMakesAPlannerWithOneDefaultReport) {
  // The clock is fixed at Wednesday 15 May 2024. The new planner starts on the Monday of that
  // week, 13 May, and runs 30 weeks: 13 May plus 210 days is 9 December, so it ends on 8 December.
  Clock::Fixed clock(At(2024, 5, 15));
  // The form is opened without a current planner, so nothing can be carried into the new one.
  Open(0, nullptr);
  // Jumping straight to page 7 with no other changes confirms the wizard's defaults.
  form->ShowPage(7);
  ASSERT_TRUE(Confirm());
  std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Title1(), "New planner");
  EXPECT_EQ(DateTimeToDate(p->ActiveStartDate()), QDate(2024, 5, 13));
  EXPECT_EQ(DateTimeToDate(p->ActiveEndDate()), QDate(2024, 12, 8));
  EXPECT_EQ(p->Weeks(), 30);
  EXPECT_EQ(Periods(*p), (QStringList{"AM", "PM"}));
  EXPECT_EQ(p->CategoryNames(), (QStringList{"Department", "Employee type"}));
  EXPECT_EQ(p->GetCategoryValues(0), QStringList{""});
  EXPECT_EQ(p->ResourceCount(), 0);
  EXPECT_EQ(p->TrackCount(), 0);
  ASSERT_EQ(p->ReportCount(), 1);
  EXPECT_TRUE(p->Report(0)->IsDefaultReport());
  EXPECT_EQ(p->Report(0)->SelectionCriteria(), BuildSelection("All", true));
  EXPECT_EQ(p->Toolbar().GetIconSetForFile(), "Default");
  EXPECT_TRUE(p->FilePath().isEmpty());
  EXPECT_EQ(p->VersionOutput(), "Corvalen v4.0");
  EXPECT_EQ(p->TitleBar(), conTBNAME1);
  EXPECT_TRUE(p->ShowBirthdayMessages());
  EXPECT_FALSE(p->AllowEmail());
  EXPECT_TRUE(recorder->Shown.empty());
}

TEST_F(Build, TheWizardTakesResourcesAndIconsFromTheCurrentPlanner) {
  for (bool withCategories : {false, true}) {
    SCOPED_TRACE(withCategories);
    SetUpCurrent();
    Open(0, current.get());
    form->ShowPage(3);
    C<QRadioButton>("optIcon2")->click();
    form->ShowPage(4);
    C<QRadioButton>("optResources1")->click();
    if (withCategories) C<QCheckBox>("chkCopyCategories")->click();
    form->ShowPage(7);
    ASSERT_TRUE(Confirm());
    std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
    ASSERT_EQ(p->ResourceCount(), 5);
    EXPECT_EQ(p->Resource(1)->Name(), "Bob");
    EXPECT_EQ(p->Toolbar().Count(), current->Toolbar().Count());
    EXPECT_EQ(ValueTexts(*p, 0), withCategories ? ValueTexts(*current, 0)
                                                : QStringList(5, "<none>"));
    // Cells are not carried into a new planner.
    EXPECT_FALSE(CellOn(*p, 0, 0, DayOf(p->ActiveStartDate()) + 2).contains("/"));
    form.reset();
  }
}

TEST_F(Build, SettingsWithoutAChangeGiveTheSamePlanner) {
  // The test runs for both seven-day and five-day weeks. Confirming without a change raises no
  // warning and must give a planner equal to the current one.
  for (int days : {7, 5}) {
    SCOPED_TRACE(days);
    SetUpCurrent(days);
    current->AddPersonalView(BuildSelection("All", true));
    OpenSettings();
    ASSERT_TRUE(Confirm());
    EXPECT_TRUE(recorder->Shown.empty());
    std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
    EXPECT_EQ(p->ActiveStartDate(), current->ActiveStartDate());
    EXPECT_EQ(p->ActiveEndDate(), current->ActiveEndDate());
    EXPECT_EQ(p->StartDate(), current->StartDate());
    EXPECT_EQ(p->Weeks(), current->Weeks());
    EXPECT_EQ(p->DaysInWeek(), days);
    EXPECT_EQ(p->WorkingDays(), current->WorkingDays());
    EXPECT_EQ(Periods(*p), Periods(*current));
    ASSERT_EQ(p->ResourceCount(), current->ResourceCount());
    for (int row = 0; row < p->ResourceCount() * p->Shifts(); ++row)
      for (int c = 0; c < p->DayColumnCount(); ++c) {
        ASSERT_EQ(p->Cell(row, c)->Symbol.ToString(), current->Cell(row, c)->Symbol.ToString()) << row << " " << c;
        ASSERT_EQ(p->Cell(row, c)->Note.Text(), current->Cell(row, c)->Note.Text());
      }
    EXPECT_EQ(p->CategoryNames(), current->CategoryNames());
    for (int k = 0; k < p->CategoryCount(); ++k) {
      EXPECT_EQ(p->GetCategoryValues(k), current->GetCategoryValues(k));
      EXPECT_EQ(ValueTexts(*p, k), ValueTexts(*current, k));
    }
    for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) {
      EXPECT_EQ(p->ColumnSlot(slot).Visible, current->ColumnSlot(slot).Visible);
      EXPECT_EQ(p->ColumnSlot(slot).FieldIndex, current->ColumnSlot(slot).FieldIndex);
      EXPECT_EQ(p->ColumnSlot(slot).CategoryIndex, current->ColumnSlot(slot).CategoryIndex);
      // Widths are compared only for visible slots.
      if (current->ColumnSlot(slot).Visible) {
        EXPECT_EQ(p->ColumnSlot(slot).Width, current->ColumnSlot(slot).Width);
      }
    }
    ASSERT_EQ(p->ReportCount(), 1);
    EXPECT_EQ(p->Report(0)->GetReportData(0), current->Report(0)->GetReportData(0));
    EXPECT_EQ(p->Report(0)->GetReportData(1), current->Report(0)->GetReportData(1));
    ASSERT_EQ(p->TrackCount(), 1);
    EXPECT_EQ(p->Track(0)->Title(), "Leave");
    EXPECT_EQ(p->Track(0)->BroughtForward(), 10.0f);
    // No date moved, so the track is not marked changed.
    EXPECT_FALSE(p->Track(0)->HasChanged());
    EXPECT_EQ(p->FilePath(), current->FilePath());
    EXPECT_EQ(p->Toolbar().Count(), current->Toolbar().Count());
    form.reset();
  }
}

TEST_F(Build, TheStartMovedAWeekLaterDropsTheFirstWeek) {
  SetUpCurrent();
  OpenSettings();
  // One step moves the start from 1 to 8 January. The planner keeps four weeks, so its end moves
  // from 28 January to 4 February: the first week drops out, and 29 January to 4 February is
  // added.
  C<QSpinBox>("spnStandardFrom")->stepBy(1);
  recorder->Answers = {mrOK};
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(WarningText(),
            "You have requested the following changes to the planner:\r\n\r\n"
            "     - the range of dates on the planner has been changed; this may result in loss of data. \r\n\r\n"
            "Click OK only if you are sure you wish to proceed. You will still be able to undo these changes.");
  EXPECT_EQ(recorder->Shown[0].Routine, "OKToSaveChanges");
  std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
  EXPECT_EQ(DateTimeToDate(p->StartDate()), QDate(2024, 1, 8));
  EXPECT_EQ(DateTimeToDate(p->ActiveEndDate()), QDate(2024, 2, 4));
  // Every kept cell is in its old date's place; the added week is empty.
  for (int r = 0; r < 5; ++r)
    for (int s = 0; s < 2; ++s) {
      for (int date = DayOf(D(2024, 1, 8)); date <= DayOf(D(2024, 1, 28)); ++date)
        ASSERT_EQ(CellOn(*p, r, s, date), CellOn(*current, r, s, date));
      // 1 February lies in the added week, so its cells carry no note.
      EXPECT_FALSE(CellOn(*p, r, s, DayOf(D(2024, 2, 1))).contains("/"));
    }
  // The report and the track follow the planner's start; the track's
  // brought-forward days lose the first week's uses.
  EXPECT_EQ(DateTimeToDate(p->Report(0)->StartDate()), QDate(2024, 1, 8));
  EXPECT_EQ(DateTimeToDate(p->Report(0)->EndDate()), QDate(2024, 1, 21));
  EXPECT_FALSE(p->Report(0)->IsInvalid);
  const TTrack* t = p->Track(0);
  EXPECT_EQ(DateTimeToDate(t->StartDate()), QDate(2024, 1, 8));
  EXPECT_TRUE(t->HasChanged());
  // The expected brought-forward is 10 minus half the uses in the dropped week. For example, 6
  // uses give (20 − 6) / 2 = 7.
  const int uses = UsesBefore(7);
  ASSERT_GT(uses, 0);
  EXPECT_FLOAT_EQ(t->BroughtForward(), (2.0f * 10 - uses) / 2.0f);
  // The current planner is as it was.
  EXPECT_EQ(DateTimeToDate(current->StartDate()), QDate(2024, 1, 1));
  EXPECT_EQ(current->Track(0)->BroughtForward(), 10.0f);
}

TEST_F(Build, TheStartMovedAWeekEarlierKeepsEveryCell) {
  SetUpCurrent();
  OpenSettings();
  // Moving the start a week earlier and adding a week keeps the same end. Every old date stays, so
  // no warning is shown.
  C<QSpinBox>("spnStandardFrom")->stepBy(-1);
  C<QSpinBox>("spnWeeks")->stepBy(1);
  ASSERT_TRUE(Confirm());
  EXPECT_TRUE(recorder->Shown.empty());
  std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
  EXPECT_EQ(DateTimeToDate(p->StartDate()), QDate(2023, 12, 25));
  EXPECT_EQ(p->ActiveEndDate(), current->ActiveEndDate());
  for (int date = DayOf(D(2024, 1, 1)); date <= DayOf(D(2024, 1, 28)); ++date)
    ASSERT_EQ(CellOn(*p, 2, 1, date), CellOn(*current, 2, 1, date));
  // 27 December 2023 lies in the added week, so it is empty, and with no uses dropped the
  // brought-forward stays at 10.
  EXPECT_FALSE(CellOn(*p, 2, 1, DayOf(D(2023, 12, 27))).contains("/"));
  EXPECT_EQ(p->Track(0)->BroughtForward(), 10.0f);
}

TEST_F(Build, AFiveDayPlannerMovedAWeekKeepsEachCellOnItsDate) {
  SetUpCurrent(5);
  OpenSettings();
  // In five-day weeks the end moves from 26 January to 2 February. Cells are compared by date
  // rather than by column, so each kept date must hold its old cell wherever its column now is.
  C<QSpinBox>("spnStandardFrom")->stepBy(1);
  recorder->Answers = {mrOK};
  ASSERT_TRUE(Confirm());
  std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
  EXPECT_EQ(DateTimeToDate(p->ActiveEndDate()), QDate(2024, 2, 2));
  EXPECT_EQ(p->Weeks(), 4);
  for (int c = 0; c < p->DayColumnCount(); ++c) {
    const int date = DayOf(p->DateForCol(c));
    if (date <= DayOf(D(2024, 1, 26))) {
      ASSERT_EQ(CellOn(*p, 1, 0, date), CellOn(*current, 1, 0, date));
    }
  }
}

TEST_F(Build, CopiedDeletedAndAddedPeriods) {
  SetUpCurrent();
  OpenSettings();
  form->ShowPage(2);
  QListWidget* list = C<QListWidget>("lstDailyTimePeriods");
  list->setCurrentRow(0);
  B("cmdCopy")->click();
  list->setCurrentRow(1);
  B("cmdDelete")->click();
  env.InputAnswers = {"Night"};
  B("cmdAdd")->click();
  // Origins give the source period of each new period, with -1 for an added one. Here AM is
  // copied, PM (row 1) is deleted, and "Night" is added from the queued input.
  EXPECT_EQ(form->PeriodOrigins(), (std::vector<int>{0, 0, -1}));
  recorder->Answers = {mrOK};
  ASSERT_TRUE(Confirm());
  // Deleting PM is a removal that loses data, so the warning names removed periods and nothing
  // about dates.
  EXPECT_TRUE(WarningText().contains("     - one or more daily time periods will be removed from the planner; all data "
                                     "for these periods will be lost. \r\n\r\n"));
  EXPECT_FALSE(WarningText().contains("range of dates"));
  std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
  EXPECT_EQ(Periods(*p), (QStringList{"AM", "Copy of AM", "Night"}));
  for (int date = DayOf(D(2024, 1, 1)); date <= DayOf(D(2024, 1, 28)); ++date) {
    ASSERT_EQ(CellOn(*p, 3, 0, date), CellOn(*current, 3, 0, date));
    // "Copy of AM" takes its cells from AM, period 0 of the old planner.
    ASSERT_EQ(CellOn(*p, 3, 1, date), CellOn(*current, 3, 0, date));
    // The added period has no source, so its cells have a blank code and no note.
    ASSERT_EQ(CellOn(*p, 3, 2, date), "  |");
  }
}

TEST_F(Build, TheWarningNamesEachChangeAndCancelBuildsNothing) {
  SetUpCurrent();
  const QString backup = dir.filePath("quick.kvf");
  // Date-range backup is on and a QuickBackup path is set, so confirming a date change should
  // first write a backup into the test folder.
  current->SetAutoBackupOnDateRange(true);
  current->SetQuickBackupFilePath(backup);
  OpenSettings();
  // The change to a fixed-date style is reported as a date-range change, as the warning text
  // shows.
  C<QRadioButton>("optFixedDate")->click();
  form->ShowPage(5);
  C<QListWidget>("lstCategories")->setCurrentRow(1);
  B("cmdCategoryDelete")->click();
  form->ShowPage(2);
  C<QListWidget>("lstDailyTimePeriods")->setCurrentRow(1);
  B("cmdDelete")->click();
  // Cancel at the warning builds nothing, writes no backup, and leaves the form open for another
  // try.
  recorder->Answers = {mrCancel};
  EXPECT_FALSE(Confirm());
  EXPECT_EQ(WarningText(),
            "You have requested the following changes to the planner:\r\n\r\n"
            "     - one or more categories will be removed from the planner. \r\n\r\n"
            "     - the range of dates on the planner has been changed; this may result in loss of data. \r\n\r\n"
            "     - one or more daily time periods will be removed from the planner; all data for these periods will "
            "be lost. \r\n\r\n"
            "Click OK only if you are sure you wish to proceed. You will still be able to undo these changes.");
  EXPECT_EQ(form->NewPlanner(), nullptr);
  EXPECT_FALSE(QFile::exists(backup));
  EXPECT_TRUE(form->isVisible());
  // OK at the warning: the backup and the build.
  recorder->Answers = {mrOK};
  EXPECT_TRUE(Confirm());
  EXPECT_NE(form->NewPlanner(), nullptr);
  EXPECT_EQ(form->NewPlanner()->Style(), conPSFIXEDDATE);
  EXPECT_EQ(form->NewPlanner()->CategoryNames(), QStringList{"Department"});
  EXPECT_EQ(Periods(*form->NewPlanner()), QStringList{"AM"});
  // After OK a file matching quick*.kvf exists in the folder; the test checks by pattern, not by
  // the exact path.
  EXPECT_FALSE(QDir(dir.path()).entryList({"quick*.kvf"}).isEmpty());
}

TEST_F(Build, ReportsAndTracksAfterDroppingTheFirstWeek) {
  SetUpCurrent();
  // A fixed report inside the dropped week, and one ending after the new end.
  TReport* fixed = current->Report(current->AddReport());
  fixed->DatesToUse = conDUFIXEDDATE;
  fixed->DateRangeType = conDRFIXED;
  fixed->SetStartDate(D(2024, 1, 2));
  fixed->SetEndDate(D(2024, 1, 5));
  TReport* inside = current->Report(current->AddReport());
  inside->DatesToUse = conDUFIXEDDATE;
  inside->DateRangeType = conDRFIXED;
  inside->SetStartDate(D(2024, 1, 10));
  inside->SetEndDate(D(2024, 1, 12));
  // A track per resource ending with the planner.
  TTrack& each = current->CreateNewTrack();
  each.SetTitle("Each");
  each.AddSymbol("GA");
  each.SetSelectionCriteria(BuildSelection("All", true));
  each.SetStartDate(D(2024, 1, 1));
  each.SetEndDate(D(2024, 1, 28));
  each.SetIsPlannerEndDate(true);
  each.SetAllowance(20);
  each.SetBroughtForward(3);
  // The track applies to each resource, so brought-forward is kept per resource and checked for
  // each one below.
  each.SetApplyTo(conTRACKTOEACH);
  each.SetUpNames();
  current->SetUpTracks();
  OpenSettings();
  C<QSpinBox>("spnStandardFrom")->stepBy(1);
  recorder->Answers = {mrOK};
  ASSERT_TRUE(Confirm());
  std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
  ASSERT_EQ(p->ReportCount(), 3);
  EXPECT_EQ(DateTimeToDate(p->Report(1)->StartDate()), QDate(2024, 1, 2));
  EXPECT_TRUE(p->Report(1)->IsInvalid);
  EXPECT_EQ(DateTimeToDate(p->Report(2)->EndDate()), QDate(2024, 1, 12));
  EXPECT_FALSE(p->Report(2)->IsInvalid);
  // The reports are numbered by their position after the build.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p->Report(i)->ReportNumber(), i);

  ASSERT_EQ(p->TrackCount(), 2);
  const TTrack* t = p->Track(1);
  // The end follows the planner's end; the start stays and is now before
  // the planner: the track is invalid.
  EXPECT_EQ(DateTimeToDate(t->EndDate()), QDate(2024, 2, 4));
  EXPECT_TRUE(t->HasChanged());
  EXPECT_TRUE(t->IsInvalid());
  // This is the day number of 7 January, the last dropped date. For each resource, brought-forward
  // is the allowance at that date minus half its uses in the first week, while the allowance stays
  // 20.
  const int dropped = DayOf(D(2024, 1, 7));
  for (int r = 0; r < current->ResourceCount(); ++r) {
    SCOPED_TRACE(r);
    int uses = 0;
    for (int s = 0; s < 2; ++s)
      for (int c = 0; c < 7; ++c) uses += current->Cell(r * 2 + s, c)->Symbol == "GA";
    const float expected = current->Track(1)->AllowanceAtDate(r, dropped) - uses / 2.0f;
    EXPECT_FLOAT_EQ(t->GetResourceData(r).BroughtForward, expected);
    EXPECT_FLOAT_EQ(t->GetResourceData(r).Allowance, 20.0f);
  }
}

// An environment that also answers the stored personal views.
class TViewsEnvironment : public TRecordingEnvironment {
 public:
  // Returns CommentMarker when nothing is stored for the path or for index n; otherwise it returns
  // the stored view.
  QString GetView(const QString& path, int n) const override {
    const auto it = Views.find(path);
    if (it == Views.end()) return CommentMarker;
    const auto v = it->second.find(n);
    return v == it->second.end() ? CommentMarker : v->second;
  }
};

TEST_F(Build, ARenamedCategoryReachesEveryStoredSelectionOnlyOnOK) {
  TViewsEnvironment views;
  // The views environment uses the same temp folder as the fixture's environment.
  views.Temp = env.Temp;
  SetUpCurrent();
  const QString byDept = Sel({"C", "Mine", "Department", "Sales"});
  current->AddPersonalView(byDept);
  current->Report(0)->SetSelectionCriteria(byDept);
  current->Track(0)->SetSelectionCriteria(byDept);
  // A copy of the views stored for this file, compared after each step. operator[] inserts an
  // empty entry if the path has none.
  const auto stored = views.Views[current->FilePath()];
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    OpenSettings();
    form->ShowPage(5);
    C<QListWidget>("lstCategories")->setCurrentRow(0);
    // Each rename takes the next queued input, "Team" and then "Unit", so only "Unit" should reach
    // the selections.
    views.InputAnswers = {"Team"};
    B("cmdCategoryChange")->click();
    views.InputAnswers = {"Unit"};
    B("cmdCategoryChange")->click();
    // Nothing of the user's settings is written while the form is open.
    EXPECT_EQ(views.Views[current->FilePath()], stored);
    if (!ok) {
      B("cmdCancel")->click();
      EXPECT_EQ(form->result(), QDialog::Rejected);
      EXPECT_EQ(views.Views[current->FilePath()], stored);
      // The form is destroyed before the OK pass opens a fresh one.
      form.reset();
      continue;
    }
    ASSERT_TRUE(Confirm());
    std::unique_ptr<TPlanner> p = form->TakeNewPlanner();
    const QString byUnit = Sel({"C", "Mine", "Unit", "Sales"});
    ASSERT_EQ(p->PersonalViewCount(), 1);
    EXPECT_EQ(p->PersonalView(0), byUnit);
    EXPECT_EQ(p->Report(0)->SelectionCriteria(), byUnit);
    EXPECT_EQ(p->Track(0)->SelectionCriteria(), byUnit);
    // Column slot 1 shows the renamed category with width 80.
    EXPECT_EQ(p->ColumnSlot(1).Width, 80);
    EXPECT_EQ(p->GetCategory(p->ColumnSlot(1).CategoryIndex), "Unit");
  }
}

}  // namespace
