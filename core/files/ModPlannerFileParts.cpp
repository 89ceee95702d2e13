// The sections of a planner file that the memorised reports and the icon
// icon tracks fill, the checks after a read and the tidying of
// category values before a save.
#include "ModPlannerFileParts.h"
#include "ModPlannerLines.h"

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerFileSupport.h"
#include "ModReport.h"
#include "ModToolbar.h"
#include "ModTrack.h"

// Reads and writes the memorised-report and icon-track sections of a planner file, and runs the
// planner's steps after a read and before a save. Each read clears the planner's list, then builds
// one item per fixed block of lines from first (two lines per report, conTrackLines per track).
// Each item is appended before its lines are checked, so a failure keeps the items built so far,
// with failedLine set to the line at fault. Each write puts a count line first, then the same
// blocks in the same order.
bool TPlannerFileParts::ReadReports(TPlanner& planner, const TPlannerLines& lines, int first, int count,
                                    int& failedLine) {
  planner.reports_.clear();
  for (int i = 0; i < count; ++i) {
    const int at = first + 2 * i;
    auto report = std::make_shared<TReport>(&planner);
    report->SetReportNumber(i);
    // The report joins reports_ before its data is set, so a report whose first line fails is
    // still in the list.
    planner.reports_.push_back(report);
    if (!report->SetReportData(0, lines[at])) {
      failedLine = at;
      return false;
    }
    report->SetReportData(1, lines[at + 1]);
  }
  return true;
}

void TPlannerFileParts::WriteReports(const TPlanner& planner, QStringList& out) {
  out.append(QString::number(planner.ReportCount()));
  for (const auto& report : planner.reports_) {
    out.append(report->GetReportData(0));
    out.append(report->GetReportData(1));
  }
}

namespace {

// Blanks around an amount are trimmed before TTrack reads it.
bool ToAmount(const QString& text, float& value) { return TTrack::TextToAmount(Trim(text), &value); }

}  // namespace

bool TPlannerFileParts::ReadTracks(TPlanner& planner, const TPlannerLines& lines, int first, int count,
                                   int& failedLine) {
  while (!planner.tracks_.empty()) planner.tracks_.pop_back();
  const QString& d = FieldDivider;
  for (int i = 0; i < count; ++i) {
    const int at = first + conTrackLines * i;
    const auto line = [&](int k) { return lines[at + k]; };
    const auto fail = [&](int k) {
      failedLine = at + k;
      return false;
    };
    auto track = std::make_shared<TTrack>(&planner);
    planner.tracks_.push_back(track);
    track->SetIsStatistics(false);
    track->SetTitle(line(0));
    if (!line(1).isEmpty())
      for (const QString& code : line(1).split(d)) track->AddSymbol(code);
    track->SetSelectionCriteria(line(2));

    const TDateTime start = FileTextToDate(line(3), false);
    // A date of 0, which WriteTracks writes for a track that follows the planner, flags the track
    // and gives it the planner's active start date.
    track->SetIsPlannerStartDate(start == 0);
    track->SetStartDate(start == 0 ? planner.ActiveStartDate() : start);
    const TDateTime end = FileTextToDate(line(4), false);
    track->SetIsPlannerEndDate(end == 0);
    track->SetEndDate(end == 0 ? planner.ActiveEndDate() : end);

    // The line holds the allowance and then the brought-forward amount. A missing second field
    // leaves brought forward at 0.
    const QStringList amounts = line(5).split(d);
    float allowance = 0, broughtForward = 0;
    if (!ToAmount(amounts[0], allowance)) return fail(5);
    if (amounts.size() > 1 && !ToAmount(amounts[1], broughtForward)) return fail(5);
    track->SetAllowance(allowance);
    track->SetBroughtForward(broughtForward);

    int values[4];
    // All four numbers are read before any range check, so a line that is not a number fails at
    // its own index, 6 to 9.
    for (int k = 0; k < 4; ++k)
      if (!PlannerFile::ToInt(line(6 + k), values[k])) return fail(6 + k);
    if (!TTrack::IsValidApplyBy(values[0])) return fail(6);
    if (!TTrack::IsValidApplyTo(values[1])) return fail(7);
    if (!TTrack::IsValidActionIfExceeded(values[2])) return fail(8);
    if (!TTrack::IsValidShowResourceData(values[3])) return fail(9);
    track->SetApplyBy(values[0]);
    track->SetApplyTo(values[1]);
    track->SetActionIfExceeded(values[2]);
    track->SetShowResourceData(values[3]);

    // An individual allowance that is not a number cannot be read, also one
    // of a name no resource has now: a later save could give it to one.
    if (values[1] == conTRACKTODEFAULT && !line(10).isEmpty()) {
      track->SetNonDefaultData(line(10));
      if (!track->NonDefaultDataIsValid()) return fail(10);
    }
    // A failure to set up names is reported at the non-default data line.
    if (!track->SetUpNames()) return fail(10);
  }
  planner.UpdateTrackedIcons();
  return true;
}

void TPlannerFileParts::WriteTracks(const TPlanner& planner, QStringList& out) {
  const QString& d = FieldDivider;
  out.append(QString::number(planner.TrackCount()));
  for (const auto& t : planner.tracks_) {
    QString title = t->Title();
    // CR and LF in a title become blanks, so the title stays on one line and each track keeps
    // exactly conTrackLines lines.
    title.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.append(title);
    QStringList codes;
    for (int i = 0; i < t->SymbolCount(); ++i) codes.append(TKVToolbar::CleanFieldText(t->Symbol(i)));
    out.append(codes.join(d));
    out.append(t->SelectionCriteria());
    // "0" stands for a date that follows the planner. ReadTracks reads it back that way.
    out.append(t->IsPlannerStartDate() ? QStringLiteral("0") : DateToFileText(false, t->StartDate()));
    out.append(t->IsPlannerEndDate() ? QStringLiteral("0") : DateToFileText(false, t->EndDate()));
    out.append(TTrack::AmountToText(t->Allowance()) + d + TTrack::AmountToText(t->BroughtForward()));
    out.append(QString::number(static_cast<int>(t->ApplyBy())));
    out.append(QString::number(static_cast<int>(t->ApplyTo())));
    out.append(QString::number(static_cast<int>(t->ActionIfExceeded())));
    out.append(QString::number(static_cast<int>(t->ShowResourceData())));
    out.append(t->NonDefaultData());
  }
}

void TPlannerFileParts::CheckNames(TPlanner& planner) { planner.CheckNamesList(); }

// errorNamesList_ becomes true only when CheckNamesList reports false.
void TPlannerFileParts::CheckNamesAndReport(TPlanner& planner) { planner.errorNamesList_ = !planner.CheckNamesList(); }

void TPlannerFileParts::SetUpAfterRead(TPlanner& planner, bool statusesSet) {
  planner.SetUpPersonalViews();
  planner.CheckMemorisedReports();
  // Neither step changes what the statuses follow (cells, tracks and their
  // entries), so statuses the reader set are those SetUpTracks would set.
  if (!statusesSet) planner.SetUpTracks();
}

void TPlannerFileParts::RemoveUnusedValues(TPlanner& planner) { planner.RemoveUnusedCategoryValues(); }
