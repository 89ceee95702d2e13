// The memorised reports and icon tracks as members of the
// planner: adding, deleting, and keeping their selections in step.
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModReport.h"
#include "ModTrack.h"

// The new report's number equals its index, e.g. 3 existing reports give number 3.
int TPlanner::AddReport() {
  reports_.push_back(std::make_shared<TReport>(this));
  const int i = ReportCount() - 1;
  reports_.back()->SetReportNumber(i);
  return i;
}

void TPlanner::DeleteReport(int i) {
  if (i < 0 || i >= ReportCount()) return;
  reports_.erase(reports_.begin() + i);
  // Numbers are reassigned after the erase so each still equals its position: deleting report 1 of
  // 0,1,2 renumbers the old 2 as 1.
  for (int j = 0; j < ReportCount(); ++j) reports_[j]->SetReportNumber(j);
}

int TPlanner::QuickPrintReportNumber() const {
  const QString title = PlannerEnvironment().GetQuickPrintReport(filePath_);
  int found = 0;
  // The last report whose title equals the stored one wins; 0 when none matches.
  for (int i = 0; i < ReportCount(); ++i)
    if (reports_[i]->Title == title) found = i;
  return found;
}

void TPlanner::SetQuickPrintReportNumber(int n) {
  // Needed because the old and fallback indices below both address reports_ directly.
  if (reports_.empty()) return;
  const int old = QuickPrintReportNumber();
  reports_[old]->IsQuickPrint = false;
  // An out-of-range number selects the first report.
  if (n < 0 || n >= ReportCount()) n = 0;
  reports_[n]->IsQuickPrint = true;
  // The choice is stored by title, which is how QuickPrintReportNumber finds it again.
  PlannerEnvironment().SetQuickPrintReport(filePath_, reports_[n]->Title);
}

TTrack& TPlanner::CreateNewTrack() {
  tracks_.push_back(std::make_shared<TTrack>(this));
  return *tracks_.back();
}

void TPlanner::DeleteTrack(int i) {
  if (i < 0 || i >= TrackCount()) return;
  tracks_.erase(tracks_.begin() + i);
  UpdateTrackedIcons();
}

QString TPlanner::GetTrackName(int i) const {
  const TTrack* t = Track(i);
  return t ? t->Title() : QString();
}

TTrack* TPlanner::Track(int i) { return i >= 0 && i < TrackCount() ? tracks_[i].get() : nullptr; }

const TTrack* TPlanner::Track(int i) const { return i >= 0 && i < TrackCount() ? tracks_[i].get() : nullptr; }

bool TPlanner::ReportsOrTracksUseCategory(int k) const {
  for (const auto& r : reports_)
    if (r && !r->SelectionCriteria().isEmpty() && IsCategoryInView(k, r->SelectionCriteria())) return true;
  for (const auto& t : tracks_)
    if (t && !t->SelectionCriteria().isEmpty() && IsCategoryInView(k, t->SelectionCriteria())) return true;
  return false;
}

void TPlanner::RewriteReportAndTrackSelections(const std::function<QString(const QString&)>& rewrite) {
  for (auto& r : reports_) {
    if (!r) continue;
    const QString before = r->SelectionCriteria();
    const QString after = rewrite(before);
    // Only selections the rewrite actually changed are written back through the setter.
    if (after != before) r->SetSelectionCriteria(after);
  }
  for (auto& t : tracks_) {
    if (!t) continue;
    const QString before = t->SelectionCriteria();
    const QString after = rewrite(before);
    if (after != before) t->SetSelectionCriteria(after);
  }
}
