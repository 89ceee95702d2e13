// The planner settings form: the confirmation (the warning about changes
// that can lose data, the backup) and the build of the new planner from the
// controls, the working planner and, in settings mode, the current planner's
// cells, memorised reports and icon tracks.
#include <QRadioButton>

#include "FormFileDetails.h"
#include "DatePicker.h"
#include "ModDates.h"
#include "ModFiles.h"
#include "ModMessages.h"
#include "ModPlanner.h"
#include "ModPlannerBackup.h"
#include "ModPlannerCopy.h"
#include "ModPlannerEnvironment.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "Parallel.h"
#include "ui_FormFileDetails.h"

namespace {

// The last day on or before day that a planner with this week layout shows.
int LastShownDayOnOrBefore(const TPlanner& p, int day) {
  for (int i = 0; i < 7; ++i, --day) {
    const int offset = (DateTimeToDate(day).dayOfWeek() - p.StartDay() + 7) % 7;
    if (offset < p.DaysInWeek()) return day;
  }
  return day;
}

// The day column of date in planner p; -1 when p does not show that date.
int ColumnOfDate(const TPlanner& p, int date) {
  const int offset = date - DayOf(p.StartDate());
  if (offset < 0) return -1;
  const int week = offset / 7, day = offset % 7;
  if (day >= p.DaysInWeek() || week >= p.Weeks()) return -1;
  return week * p.DaysInWeek() + day;
}

// Whether a cell of from that holds an icon or a note is on a day that to
// does not show: also a day from shows only because its week does.
bool DataOnDaysNotShown(const TPlanner& from, const TPlanner& to) {
  std::vector<int> gone;
  for (int c = 0; c < from.DayColumnCount(); ++c)
    if (ColumnOfDate(to, DayOf(from.DateForCol(c))) < 0) gone.push_back(c);
  if (gone.empty()) return false;
  const TSymbol notAvailable("--");
  for (int i = 0; i < from.ResourceCount(); ++i) {
    const TResource* r = from.Resource(i);
    for (int s = 0; s < r->ShiftCount(); ++s) {
      const TCellRow& cells = r->GetShift(s).Cells;
      for (const int c : gone) {
        if (c >= static_cast<int>(cells.size())) break;
        const TCell& cell = cells[static_cast<std::size_t>(c)];
        if (!cell.Note.isEmpty() || !(cell.Symbol.IsEmpty() || cell.Symbol == notAvailable)) return true;
      }
    }
  }
  return false;
}

}  // namespace

// The build, split from the form so each step reads on its own.
class TFileDetailsBuilder {
 public:
  explicit TFileDetailsBuilder(TfrmFileDetails& form) : f_(form), ui_(*form.ui) {}
  void Build();

 private:
  void IconSet(TPlanner& p);
  void Resources(TPlanner& p);
  void CarryCells(TPlanner& p);
  void CarryColumnIcons(TPlanner& p);
  void Categories(TPlanner& p);
  void ColumnsAndOptions(TPlanner& p);
  void CopyReports(TPlanner& p);
  void CopyTracks(TPlanner& p);
  void CarryOwnData(TPlanner& p);

  TfrmFileDetails& f_;
  Ui::TfrmFileDetails& ui_;
  bool settings_ = false;
  TPlanner* current_ = nullptr;
};

void TfrmFileDetails::NewActiveDates(TDateTime& start, TDateTime& end) const {
  if (mode_ == 1 && current_ && !rangeMoved_) {
    // Nothing that moves the range was touched: the planner keeps its own
    // dates, whatever weekday they fall on, so confirming the settings
    // unchanged neither moves nor drops a day.
    start = current_->ActiveStartDate();
    end = current_->ActiveEndDate();
    return;
  }
  switch (ChosenStyle()) {
    case conPSCALENDAR: {
      const int year = ui->spnYear->value();
      start = DateToDateTime(QDate(year, 1, 1));
      end = DateToDateTime(QDate(year, 12, 31));
      return;
    }
    case conPSFIXEDDATE:
      start = DateToDateTime(ui->datFrom->date());
      end = DateToDateTime(ui->datTo->date());
      return;
    default:
      // The week's first day on or before the "from:" date, and as many
      // whole weeks as the weeks spinner asks: the end never depends on
      // which control last moved the form's range.
      start = StandardStartDate();
      end = StandardEndDate();
      return;
  }
}

void TfrmFileDetails::LayOutNewDates(TPlanner& p) const {
  p.SetDaysInWeek(ui->spnDays->value());
  const int item = ui->cmbStartDay->currentIndex();
  p.SetStartDay(item <= 0 ? 7 : item);
  TWorkingDays working;
  for (int i = 0; i < ui->spnWorkingDays->value(); ++i) working.Include(((p.StartDay() + i - 1) % 7) + 1);
  p.SetWorkingDays(working);
  TDateTime start = 0, end = 0;
  NewActiveDates(start, end);
  p.SetStyle(ChosenStyle());
  p.SetActiveStartDate(start);
  p.SetActiveEndDate(end);
  p.SetWeeks(ui->spnWeeks->value());
  p.SetUpPlannerDates();
}

bool TfrmFileDetails::OKToSaveChanges() {
  if (mode_ == 0 || !current_) return true;
  TPlanner laidOut;
  LayOutNewDates(laidOut);
  // A day the current planner does not show (a weekend of a five-day week)
  // is no loss.
  const int oldEnd = LastShownDayOnOrBefore(*current_, DayOf(current_->ActiveEndDate()));
  if (DayOf(laidOut.ActiveStartDate()) > DayOf(current_->ActiveStartDate()) || DayOf(laidOut.ActiveEndDate()) < oldEnd)
    rangeReduced_ = true;
  // A range that keeps every active date can still leave out a day the
  // current planner shows (a day of the week shown before its active start,
  // when the new planner starts on the first day of the active start's
  // week): an icon or a note on such a day would be lost as well.
  if (!categoryRemoved_ && !styleChanged_ && !rangeReduced_ && !periodRemoved_ &&
      DataOnDaysNotShown(*current_, laidOut))
    rangeReduced_ = true;
  if (!categoryRemoved_ && !styleChanged_ && !rangeReduced_ && !periodRemoved_) return true;
  const QString crlf = QStringLiteral("\r\n");
  QString text = QStringLiteral("You have requested the following changes to the planner:") + crlf + crlf;
  if (categoryRemoved_)
    text += QStringLiteral("     - one or more categories will be removed from the planner. ") + crlf + crlf;
  if (styleChanged_ || rangeReduced_)
    text += QStringLiteral("     - the range of dates on the planner has been changed; this may result in loss of data. ") +
            crlf + crlf;
  if (periodRemoved_)
    text += QStringLiteral("     - one or more daily time periods will be removed from the planner; all data for "
                           "these periods will be lost. ") +
            crlf + crlf;
  text += QStringLiteral("Click OK only if you are sure you wish to proceed. You will still be able to undo these "
                         "changes.");
  return FileMessage(204, QStringLiteral("OKToSaveChanges"), QString(), text) == mrOK;
}

void TfrmFileDetails::actOKExecute() {
  if (!ReadTypedDates(this) || !PageIsValid(CurrentPage())) return;
  if (!OKToSaveChanges()) return;
  if (current_ && current_->AutoBackupOnDateRange() && !current_->QuickBackupFilePath().isEmpty())
    BackupPlanner(*current_, current_->QuickBackupFilePath(), true, true);
  CreateNewPlanner();
  done(QDialog::Accepted);
}

void TfrmFileDetails::CreateNewPlanner() {
  TFileDetailsBuilder builder(*this);
  builder.Build();
}

void TFileDetailsBuilder::Build() {
  settings_ = f_.mode_ == 1 && f_.current_;
  current_ = f_.current_;
  f_.newPlanner_ = std::make_unique<TPlanner>();
  TPlanner& p = *f_.newPlanner_;
  p.SetVersionOutput(QStringLiteral("Corvalen v4.0"));
  p.SetTitle1(Trim(ui_.txtTitle1->text()));
  p.SetTitle2(Trim(ui_.txtTitle2->text()));
  p.SetTitleBar(conTBNAME1);
  QStringList periods;
  for (int i = 0; i < ui_.lstDailyTimePeriods->count(); ++i) periods << ui_.lstDailyTimePeriods->item(i)->text();
  p.CreateDailyTimePeriods(periods);
  f_.LayOutNewDates(p);
  IconSet(p);
  Resources(p);
  Categories(p);
  ColumnsAndOptions(p);
  if (settings_) {
    CopyReports(p);
  } else {
    const int r = p.AddReport();
    TReport* report = p.Report(r);
    report->SetAsDefaultReport(false);
    report->SetStartDate(p.DateForCol(p.CurrentDateCol()));
    report->SetSelectionCriteria(BuildSelection(QStringLiteral("All"), true));
  }
  if (settings_) {
    CopyTracks(p);
    CarryOwnData(p);
  }
  p.SetFilePath(settings_ ? current_->FilePath() : QString());
  if (settings_) {
    p.SetDataList(current_->DataList());
  }
  // Each category renamed in the form is renamed, in order, in the stored
  // personal views (before they are loaded and checked), the view selection,
  // the reports and the tracks, so none of them loses its category.
  if (!f_.categoryRenames_.isEmpty() && !p.FilePath().isEmpty()) {
    TPlannerEnvironment& env = PlannerEnvironment();
    for (int n = 1; n <= 99; ++n) {
      const QString view = env.GetView(p.FilePath(), n);
      if (view == CommentMarker) break;
      QString renamed = view;
      for (const auto& rename : f_.categoryRenames_)
        renamed = RenameCategoryInSelection(renamed, rename.first, rename.second);
      if (renamed != view) env.SetView(p.FilePath(), n, renamed);
    }
  }
  p.SetUpPersonalViews();
  for (const auto& rename : f_.categoryRenames_) p.UpdateSelectionsForCategoryChange(rename.first, rename.second);
  p.SetUpTracks();
}

void TFileDetailsBuilder::IconSet(TPlanner& p) {
  TKVToolbar& icons = p.Toolbar();
  if (settings_ || (ui_.optIcon2->isChecked() && current_)) {
    const TKVToolbar& from = current_->Toolbar();
    icons.IconSetMode = from.IconSetMode;
    icons.TlbFile = from.TlbFile;
    icons.SetCount(from.Count());
    for (int i = 0; i < from.Count(); ++i) icons.SetIcon(i, from.GetIcon(i));
    return;
  }
  const QString path = f_.iconFilePath_;
  if (ui_.optIcon3->isChecked() && !path.isEmpty() && IsPlannerFile(path)) {
    icons.SetUpIconSet(QStringLiteral("Specified"));
    ImportToolbarFromPlanner(path, p);
  } else if (ui_.optIcon3->isChecked() && !path.isEmpty() && IsToolbarFile(path)) {
    // Reads the toolbar file; a file that cannot be read is reported there
    // and leaves the default set.
    icons.SetUpIconSet(QStringLiteral("TlbFile=") + path);
  } else {
    icons.SetUpIconSet(QStringLiteral("Default"));
  }
}

void TFileDetailsBuilder::Resources(TPlanner& p) {
  if (settings_) {
    // The row first, so that each resource's fresh cells take their
    // columns' icons as they do in the current planner.
    CarryColumnIcons(p);
    for (int i = 0; i < current_->ResourceCount(); ++i) p.AddResource(*current_->Resource(i), i);
    CarryCells(p);
  } else if (ui_.optResources1->isChecked() && current_) {
    for (int i = 0; i < current_->ResourceCount(); ++i) p.AddResource(*current_->Resource(i), i);
  } else if (ui_.optResources2->isChecked() && !f_.resourcesFilePath_.isEmpty()) {
    CopyResources(f_.resourcesFilePath_, p, false);
  }
}

void TFileDetailsBuilder::CarryCells(TPlanner& p) {
  // Each cell keeps its date and its daily time period (through the origin
  // of each period); with seven-day weeks this is a shift of whole columns.
  const std::vector<int>& origins = f_.periodOrigins_;
  const int columns = p.DayColumnCount();
  std::vector<int> sourceColumn(static_cast<std::size_t>(columns), -1);
  for (int j = 0; j < columns; ++j)
    sourceColumn[static_cast<std::size_t>(j)] = ColumnOfDate(*current_, DayOf(p.DateForCol(j)));
  const TSymbol notAvailable("--");
  const int count = std::min(p.ResourceCount(), current_->ResourceCount());
  const TPlanner& from = *current_;
  // With the range and the week as they were, every day keeps its column
  // and every cell is carried as it stands: also a code that the file holds
  // on a day outside the planner's range, which a plain save keeps too.
  const bool sameDays = DayOf(p.ActiveStartDate()) == DayOf(from.ActiveStartDate()) &&
                        DayOf(p.ActiveEndDate()) == DayOf(from.ActiveEndDate()) &&
                        DayOf(p.StartDate()) == DayOf(from.StartDate()) && p.Weeks() == from.Weeks() &&
                        p.DaysInWeek() == from.DaysInWeek();
  // Resources share nothing: they are carried on several threads.
  Parallel::For(count, TPlanner::conCellChunk, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      const TResource* source = from.Resource(i);
      TResource* target = p.Resource(i);
      for (int s = 0; s < p.Shifts() && s < static_cast<int>(origins.size()); ++s) {
        const int o = origins[static_cast<std::size_t>(s)];
        if (o < 0 || o >= source->ShiftCount() || s >= target->ShiftCount()) continue;
        const TCellRow& in = source->GetShift(o).Cells;
        TCellRow& out = target->GetShift(s).Cells;
        const int n = std::min(columns, static_cast<int>(out.size()));
        for (int j = 0; j < n; ++j) {
          const int t = sourceColumn[static_cast<std::size_t>(j)];
          if (t < 0 || t >= static_cast<int>(in.size())) continue;
          const TCell& a = in[static_cast<std::size_t>(t)];
          TCell& b = out[static_cast<std::size_t>(j)];
          if (sameDays) {
            b.Symbol = a.Symbol;
            b.Note = a.Note;
            continue;
          }
          if (!(a.Symbol == notAvailable) && !(b.Symbol == notAvailable)) b.Symbol = a.Symbol;
          if (!a.Note.isEmpty() || !b.Note.isEmpty()) b.Note = a.Note;
        }
      }
    }
  });
}

void TFileDetailsBuilder::CarryColumnIcons(TPlanner& p) {
  // A whole-column icon (a holiday, a closure) stays on its date, as the
  // cells do: a resource added later gets it in that column too, and a save
  // writes it there. A day outside either planner's range has none. The
  // planner has no resources yet: only its columns' codes are set.
  const TSymbol notAvailable("--");
  for (int j = 0; j < p.DayColumnCount(); ++j) {
    const int t = ColumnOfDate(*current_, DayOf(p.DateForCol(j)));
    if (t < 0) continue;
    const TSymbol& code = current_->ColumnSymbol(t).Symbol;
    if (code.IsEmpty() || code == notAvailable || p.ColumnSymbol(j).Symbol == notAvailable) continue;
    p.ChangeEntireColumn(j, code.ToString());
  }
}

void TFileDetailsBuilder::Categories(TPlanner& p) {
  const TPlanner& w = *f_.working_;
  QStringList names;
  for (int i = 0; i < ui_.lstCategories->count(); ++i) names << ui_.lstCategories->item(i)->text();
  p.CreateCategories(names);
  for (int k = 0; k < p.CategoryCount(); ++k) p.CreateCategoryValues(k, w.GetCategoryValues(k));
  p.SetCategoryValueAutoMaintain(ui_.chkCategoryValuesAutoMaintain->isChecked());
  for (int i = 0; i < p.ResourceCount(); ++i) p.Resource(i)->CreateResourceCategoryValues(p.CategoryCount());
  const bool copied = ui_.chkCopyCategories->isChecked() &&
                      ((ui_.optResources1->isChecked() && current_) || ui_.optResources2->isChecked());
  if (!settings_ && !copied) return;
  for (int i = 0; i < p.ResourceCount() && i < w.ResourceCount(); ++i)
    for (int k = 0; k < p.CategoryCount(); ++k) p.Resource(i)->SetCategoryValue(k, w.Resource(i)->GetCategoryValue(k));
}

void TFileDetailsBuilder::ColumnsAndOptions(TPlanner& p) {
  QStringList shown;
  for (int i = 0; i < ui_.lstColumnsSelected->count(); ++i) shown << ui_.lstColumnsSelected->item(i)->text();
  p.ChangeColumnsToShow(shown, f_.columnWidths_);
  int bar = 0;
  for (std::size_t i = 0; i < f_.titleBarOptions_.size(); ++i)
    if (f_.titleBarOptions_[i]->isChecked()) bar = static_cast<int>(i);
  p.SetTitleBar(static_cast<EnumTitleBar>(bar));
  p.SetShowBirthdayMessages(ui_.chkBirthdays->isChecked());
  p.SetShowStartEndMessages(ui_.chkStartFinishDates->isChecked());
  p.SetShowReminders(ui_.chkReminders->isChecked());
  const bool onlyEditing = !ui_.optEmail2->isHidden() && ui_.optEmail2->isChecked();
  p.SetAllowEmailOnlyWhenEditing(onlyEditing);
  p.SetAllowEmail(onlyEditing || ui_.optEmail1->isChecked());
}

void TFileDetailsBuilder::CopyReports(TPlanner& p) {
  const bool datesChanged =
      DayOf(p.ActiveEndDate()) != DayOf(current_->ActiveEndDate()) || DayOf(p.StartDate()) != DayOf(current_->StartDate());
  for (int i = 0; i < current_->ReportCount(); ++i) {
    const TReport* old = current_->Report(i);
    if (!old) continue;
    TReport* r = p.Report(p.AddReport());
    r->SetReportNumber(i);
    r->SetReportData(0, old->GetReportData(0));
    r->SetReportData(1, old->GetReportData(1));
    r->IsInvalid = old->IsInvalid;
    if (!datesChanged) continue;
    if (old->IsPlannerEndDate) r->SetEndDate(p.ActiveEndDate());
    if (old->IsPlannerStartDate) r->SetStartDate(p.StartDate());
    if (old->DatesToUse == conDUFIXEDDATE && old->DateRangeType == conDRFIXED) {
      // The dates stay.
    } else if (old->DatesToUse == conDUPLANNERPOSITION) {
      const int length = DayOf(old->EndDate()) - DayOf(old->StartDate());
      const TDateTime start = old->ReportType == conRTPLANNER ? p.StartDate() : p.ActiveStartDate();
      r->SetStartDate(start);
      r->SetEndDate(DayOf(start) + length);
    } else {
      const int count = PeriodsInDateRange(old->DateRangeType, old->StartDate(), old->EndDate());
      const bool loaded = p.IsLoaded();
      p.SetIsLoaded(true);
      r->SetUpDates(old->DateRangeType, old->DatesToUse, count);
      p.SetIsLoaded(loaded);
    }
    r->IsInvalid = DayOf(r->StartDate()) > DayOf(r->EndDate()) || DayOf(r->StartDate()) < DayOf(p.StartDate()) ||
                   DayOf(r->EndDate()) > DayOf(p.EndDate());
  }
}

void TFileDetailsBuilder::CopyTracks(TPlanner& p) {
  const bool startMoved = DayOf(p.StartDate()) != DayOf(current_->StartDate());
  const bool endMoved = DayOf(p.ActiveEndDate()) != DayOf(current_->ActiveEndDate());
  // Uses are counted in cells, one per daily time period of the planner
  // they were counted on.
  const float periods = static_cast<float>(std::max(1, current_->Shifts()));
  for (int i = 0; i < current_->TrackCount(); ++i) {
    const TTrack* old = current_->Track(i);
    if (!old) continue;
    TTrack& t = p.CreateNewTrack();
    t.SetIsStatistics(false);
    CopyTrack(*old, t);
    if (!startMoved && !endMoved) continue;
    if (endMoved && old->IsPlannerEndDate()) {
      t.SetEndDate(p.ActiveEndDate());
      t.SetHasChanged(true);
    }
    if (startMoved) {
      if (DayOf(p.StartDate()) >= DayOf(current_->StartDate())) {
        // Days dropped at the start: their uses come off what is brought
        // forward. Counted on a copy so the current planner's track keeps
        // its own totals.
        TTrack counted(current_);
        CopyTrack(*old, counted);
        const int column = current_->ColumnForDate(DayOf(p.StartDate()) - 1);
        current_->CalculateTrackTotals(counted, column);
        if (old->ApplyTo() == conTRACKTOALL) {
          const TTrackTotals totals = counted.TrackTotals();
          t.SetBroughtForward((periods * old->BroughtForward() - totals.Legal - totals.Illegal) / periods);
        }
        for (int r = 0; r < counted.ResourcesTotalCount(); ++r) {
          const TTrackData e = counted.GetResourceData(r);
          if (!e.IsTracked) continue;
          const float used = static_cast<float>(e.Totals.Legal + e.Totals.Illegal) / periods;
          t.UpdateResource(e.ResourceName, e.Allowance, e.Totals.Allowance - used);
        }
      }
      if (old->IsPlannerStartDate()) {
        t.SetStartDate(p.StartDate());
        t.SetHasChanged(true);
      }
    }
    t.SetIsInvalid(DayOf(t.StartDate()) > DayOf(t.EndDate()) || DayOf(t.StartDate()) < DayOf(p.StartDate()) ||
                   DayOf(t.EndDate()) > DayOf(p.ActiveEndDate()));
  }
}

void TFileDetailsBuilder::CarryOwnData(TPlanner& p) {
  // What the form neither shows nor changes stays as the planner has it:
  // every reminder, whatever its date, and the backup options.
  p.Reminders() = current_->Reminders();
  p.SetQuickBackupOn(current_->QuickBackupOn());
  p.SetQuickBackupFilePath(current_->QuickBackupFilePath());
  p.SetAutoBackupOnCloseDown(current_->AutoBackupOnCloseDown());
  p.SetAutoBackupOnDateRange(current_->AutoBackupOnDateRange());
  p.SetAutoBackupNumberDay(current_->AutoBackupNumberDay());
  p.SetAutoBackupNumberDateTime(current_->AutoBackupNumberDateTime());
}
