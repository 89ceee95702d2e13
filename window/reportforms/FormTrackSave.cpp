// The icon tracking screen: saving a tracking specification or memorising a
// statistics report, the save question, the drop-down of saved items,
// Restart, Print and closing.
#include <QTimer>

#include "FormTrack.h"
#include "DatePicker.h"
#include "FraSelectPrint.h"
#include "FraSelectDropDown.h"
#include "ModFileAbort.h"
#include "ModPlanner.h"
#include "ModPlannerCopy.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSettings.h"
#include "ModTrack.h"
#include "ui_FormTrack.h"

namespace {

// Returns the program's answer, or mrCancel when there is no program. Callers then treat the
// question as cancelled, and SelectDelete deletes nothing.
int Message(int code, const QString& routine, const QString& info2 = QString()) {
  return Prog ? Prog->Error(code, routine, QString(), info2) : mrCancel;
}

}  // namespace

void TfrmTrack::ShowInfo(const QString& text) {
  // Without a program or presenter, no message is shown.
  if (!Prog || !Prog->Presenter()) return;
  TMessageBox box;
  box.Caption = windowTitle();
  box.Text = text;
  box.Type = TMsgDlgType::Information;
  box.Buttons = TMsgDlgButtons::OK;
  Prog->Presenter()->Show(box);
}

void TfrmTrack::PlannerStatusesBack() {
  // The working track's statuses never stay in the planner's cells.
  if (!planner_) return;
  // Used after saving, deleting and closing, so the planner's cells again hold the saved tracks'
  // statuses.
  planner_->SetUpTracks();
  host_.RefreshView();
}

void TfrmTrack::SaveTrack(bool confirm) {
  if (!planner_) return;
  // The undo copy comes first. Per the host's contract, it throws EAbort when it cannot be taken,
  // before anything changes.
  host_.SaveForUndo(conUTNONE);
  // An index outside the planner's tracks counts as new. The new track is appended, and
  // trackIndex_ then points at it.
  const bool wasNew = trackIndex_ < 0 || trackIndex_ >= planner_->TrackCount();
  if (wasNew) {
    planner_->CreateNewTrack();
    trackIndex_ = planner_->TrackCount() - 1;
  }
  TTrack& saved = *planner_->Track(trackIndex_);
  saved.Clear();
  CopyTrack(*track_, saved);
  // The saved copy is never marked as statistics. The saved copy and the working track are both
  // left unchanged-flagged.
  saved.SetIsStatistics(false);
  saved.SetHasChanged(false);
  planner_->UpdateTrackedIcons();
  host_.SetPlannerHasChanged();
  track_->SetHasChanged(false);
  PlannerStatusesBack();
  if (confirm)
    ShowInfo(wasNew ? QStringLiteral("The new icon tracking specification has been saved to the planner.")
                    : QStringLiteral("The changes to this icon tracking specification have been saved to the planner."));
}

// Returns true when the caller may go on. Only a changed memorised report, or a changed saved
// track with Memorise available, asks the question. Yes saves first. Cancel puts the drop-down
// back on the current item and returns false. Yes and No clear the change flag.
bool TfrmTrack::SaveQuestionOK() {
  if (!track_->HasChanged()) return true;
  int answer = mrNo;
  if (showingStats_) {
    if (!report_->IsMemorisedReport) return true;
    answer = Message(413, QStringLiteral("SaveTrackQueryOK"));
    if (answer == mrYes) host_.SaveReport(*report_);
  } else {
    if (trackIndex_ < 0 || !ui->cmdMemorise->isEnabled()) return true;
    answer = Message(403, QStringLiteral("SaveTrackQueryOK"));
    if (answer == mrYes) SaveTrack(false);
  }
  if (answer == mrCancel) {
    fraSelectDropDown_->SetCurrentIndex(showingStats_ ? (report_->IsMemorisedReport ? report_->ReportNumber() : -1)
                                                      : trackIndex_);
    return false;
  }
  track_->SetHasChanged(false);
  return true;
}

void TfrmTrack::FillDropDown() {
  fraSelectDropDown_->Clear();
  if (!planner_) return;
  // In statistics mode only statistics reports are listed. Drop-down rows then differ from planner
  // report indices, and the two helpers below translate between them.
  if (showingStats_) {
    for (int i = 0; i < planner_->ReportCount(); ++i)
      if (planner_->Report(i)->ReportType == conRTSTATISTICS) fraSelectDropDown_->AddItem(planner_->Report(i)->Title, true);
  } else {
    for (int i = 0; i < planner_->TrackCount(); ++i) fraSelectDropDown_->AddItem(planner_->GetTrackName(i), true);
  }
}

namespace {

// The memorised report of a drop-down row in statistics mode; -1 none.
int StatisticsReportOfRow(const TPlanner& planner, int row) {
  // For example, with report types [statistics, other, statistics], row 1 gives report 2.
  int seen = -1;
  for (int i = 0; i < planner.ReportCount(); ++i)
    if (planner.Report(i)->ReportType == conRTSTATISTICS && ++seen == row) return i;
  return -1;
}

int RowOfStatisticsReport(const TPlanner& planner, int report) {
  // The reverse of StatisticsReportOfRow: it counts statistics reports up to the given index. For
  // example, report 2 in [statistics, other, statistics] gives row 1. An index out of range gives
  // -1.
  int row = -1;
  for (int i = 0; i < planner.ReportCount() && i <= report; ++i)
    if (planner.Report(i)->ReportType == conRTSTATISTICS) ++row;
  return report >= 0 && report < planner.ReportCount() ? row : -1;
}

}  // namespace

// Empties the working track and replaces the report with a fresh statistics report (number -1)
// tied to that track. In statistics mode the report covers the planner's active range, or 0 to 0
// without a planner.
void TfrmTrack::StartAfresh() {
  track_->Clear();
  trackIndex_ = -1;
  report_ = std::make_unique<TReport>(planner_);
  report_->SetReportNumber(-1);
  report_->SetReportType(conRTSTATISTICS);
  report_->SetTrackToUse(track_.get());
  if (showingStats_) {
    report_->SetStartDate(planner_ ? planner_->ActiveStartDate() : 0);
    report_->SetEndDate(planner_ ? planner_->ActiveEndDate() : 0);
  }
}

void TfrmTrack::SelectOpen() {
  if (!planner_) return;
  // The chosen row is taken before the save question, whose Cancel resets the drop-down.
  const int row = fraSelectDropDown_->CurrentIndex();
  if (!SaveQuestionOK()) return;
  if (showingStats_) {
    const int index = StatisticsReportOfRow(*planner_, row);
    if (index < 0) return;
    StartAfresh();
    const TReport& source = *planner_->Report(index);
    // A memorised statistics report is loaded from both its data blocks, its title and its number.
    // A tracking specification is loaded by SetTrackIndex.
    report_->SetReportData(0, source.GetReportData(0));
    report_->SetReportData(1, source.GetReportData(1));
    report_->Title = source.Title;
    report_->SetReportNumber(index);
    report_->SetTrackToUse(track_.get());
  } else {
    preset_ = 0;
    SetTrackIndex(row);
  }
  FormShow();
  fraSelectDropDown_->SetCurrentIndex(row);
  BuildReport();
}

void TfrmTrack::SelectNew() {
  if (!SaveQuestionOK()) return;
  StartAfresh();
  preset_ = 0;
  FormShow();
}

void TfrmTrack::SelectDelete() {
  if (!planner_) return;
  const int row = fraSelectDropDown_->CurrentIndex();
  if (showingStats_) {
    const int index = StatisticsReportOfRow(*planner_, row);
    if (index < 0) return;
    // The undo copy is taken only after the user confirms.
    if (Message(214, QStringLiteral("SelectDelete"), planner_->Report(index)->Title) != mrYes) return;
    host_.SaveForUndo(conUTNONE);
    planner_->DeleteReport(index);
  } else {
    if (row < 0 || row >= planner_->TrackCount()) return;
    if (Message(207, QStringLiteral("SelectDelete"), planner_->GetTrackName(row)) != mrYes) return;
    host_.SaveForUndo(conUTNONE);
    planner_->DeleteTrack(row);
  }
  FillDropDown();
  fraSelectDropDown_->SetCurrentIndex(-1);
  // The change flag is cleared before the restart, so the edits to the deleted item are dropped
  // without the save question.
  track_->SetHasChanged(false);
  StartAfresh();
  preset_ = 0;
  FormShow();
  host_.SetPlannerHasChanged();
  PlannerStatusesBack();
}

void TfrmTrack::cmdMemoriseClick() {
  if (!ReadTypedDates(this)) return;
  // The shown page is copied first, so edits not yet copied are included.
  CopyPage(shownPage_);
  if (showingStats_) {
    const bool wasNew = !report_->IsMemorisedReport;
    if (!host_.SaveReport(*report_)) return;
    FillDropDown();
    fraSelectDropDown_->SetCurrentIndex(
        planner_ ? RowOfStatisticsReport(*planner_, wasNew ? planner_->ReportCount() - 1 : report_->ReportNumber()) : -1);
  } else {
    SaveTrack(true);
    FillDropDown();
    fraSelectDropDown_->SetCurrentIndex(trackIndex_);
  }
  SetCaption();
  track_->SetHasChanged(false);
  SetControlsState();
}

void TfrmTrack::cmdRestartClick() {
  // Restart throws away the working edits. A memorised report still in the planner is loaded
  // again, and otherwise the screen starts empty. A saved track is reloaded, and a new one is
  // emptied.
  if (showingStats_) {
    if (report_->IsMemorisedReport && planner_ && planner_->Report(report_->ReportNumber())) {
      const int index = report_->ReportNumber();
      const TReport& source = *planner_->Report(index);
      StartAfresh();
      report_->SetReportData(0, source.GetReportData(0));
      report_->SetReportData(1, source.GetReportData(1));
      report_->Title = source.Title;
      report_->SetReportNumber(index);
      report_->SetTrackToUse(track_.get());
    } else {
      StartAfresh();
    }
  } else if (trackIndex_ < 0) {
    StartAfresh();
    preset_ = 0;
  } else {
    SetTrackIndex(trackIndex_);
  }
  FormShow();
}

void TfrmTrack::cmdPrintClick() {
  if (!host_.CanPrintReport() || !ReadTypedDates(this)) return;
  // The working report holds the options the user chose (the frame's
  // events copied them in).
  if (fraOptionsPrint_->DefaultChecked() && KVIni) {
    const QFont& font = report_->Font;
    KVIni->SetPrintCopies(report_->Copies);
    KVIni->SetPrintFontName(font.family());
    KVIni->SetPrintFontSize(font.pointSizeF());
    KVIni->SetPrintFontBold(font.bold());
    KVIni->SetPrintFontItalic(font.italic());
    KVIni->SetPrintInColour(report_->PrintInColour);
    KVIni->SetPrintOrientation(report_->Orientation);
  }
  // A pending rebuild runs first, so the printed report matches the current choices.
  BuildReportIfPending();
  host_.PrintReportAndSave(*report_);
}

void TfrmTrack::done(int result) {
  // closed_ stops a second close from running this again. The save question's Cancel keeps the
  // screen open. The timer is stopped so no rebuild runs after closing.
  if (closed_) return;
  if (!SaveQuestionOK()) return;
  closed_ = true;
  rebuild_->stop();
  PlannerStatusesBack();
  QDialog::done(result);
}
