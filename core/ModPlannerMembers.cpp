// The memorised reports and tracking specifications as members of the
// planner: adding, deleting, and keeping their selections in step.
#include "ModPlanner.h"
#include "ModTrack.h"

TTrack& TPlanner::CreateNewTrack() {
  // The new track is given a pointer back to this planner.
  tracks_.push_back(std::make_shared<TTrack>(this));
  return *tracks_.back();
}

void TPlanner::DeleteTrack(int i) {
  if (i < 0 || i >= TrackCount()) return;
  // Out-of-range indexes are ignored. After a deletion the toolbar's tracked icons are rebuilt
  // from the tracks that are left.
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
  for (const auto& t : tracks_)
    if (t && !t->SelectionCriteria().isEmpty() && IsCategoryInView(k, t->SelectionCriteria())) return true;
  return false;
}

void TPlanner::RewriteReportAndTrackSelections(const std::function<QString(const QString&)>& rewrite) {
  for (auto& t : tracks_) {
    if (!t) continue;
    const QString before = t->SelectionCriteria();
    const QString after = rewrite(before);
    // A track's criteria are set only when the rewrite changes them.
    if (after != before) t->SetSelectionCriteria(after);
  }
}
