// Icon track: the resource selection and the entries it
// marks as tracked.
#include <QSet>

#include "ModPlanner.h"
#include "ModResource.h"
#include "ModSelection.h"
#include "ModTrack.h"
#include "ModTrackInternal.h"

namespace {

// A view named as the full planner, or a current view that is the full planner, leaves the
// selection unrestricted.
const QString conFullPlanner = QStringLiteral("Full planner");
const QString conCurrentView = QStringLiteral("Current view");

}  // namespace

// --- Selection ----------------------------------------------------------------

void TTrack::SetSelectionCriteria(const QString& value) {
  // Non-empty criteria rebuild the selection, keeping whether the old one began with 'N'; empty
  // criteria keep only its first four characters.
  if (!value.isEmpty())
    selection_ = BuildSelection(value, selection_.startsWith(u'N'));
  else
    selection_ = selection_.left(4);
}

bool TTrack::IsAllNames() const {
  // Accepts either the built "All" selection or the bare text "All".
  return selection_ == BuildSelection(QStringLiteral("All"), true) || selection_ == QStringLiteral("All");
}

void TTrack::SetIsAllNames(bool value) {
  // Nothing in the program clears it; clearing leaves the selection as it is.
  if (value) selection_ = BuildSelection(QStringLiteral("All"), true);
}

// --- Category counted by the statistics ----------------------------------------

void TTrack::SetCategory(int value) {
  category_ = value;
  // Keeps one use counter per value of the category; no planner or an out-of-range category still
  // leaves one slot.
  int n = 0;
  if (planner_ && value >= 0 && value < planner_->CategoryCount()) n = planner_->GetCategoryValueCount(value);
  categoryUses_.assign(static_cast<std::size_t>(n > 0 ? n : 1), 0);
}

// --- Entries ----------------------------------------------------------------------

bool TTrack::SetUpNames() {
  // Rebuilds the entries, one per planner resource in planner order. A failed AddResource makes
  // the result false but does not stop the loop.
  ClearResources();
  if (!planner_) return true;
  bool ok = true;
  const int count = planner_->ResourceCount();
  entries_.reserve(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    const TResource* res = planner_->Resource(r);
    if (!AddResource(res ? res->Name() : QString())) ok = false;
  }

  QStringList selected;
  planner_->CreateViewResourceList(selection_, selected);

  if (!viewName_.isEmpty() && viewName_ != conFullPlanner &&
      !(viewName_ == conCurrentView && planner_->IsFullPlanner())) {
    QString view;
    if (viewName_ == conCurrentView) {
      view = planner_->ViewSelection();
    } else {
      // If several personal views share the title, the last one wins; if no title matches, the
      // view stays empty and the selection is left whole.
      for (int i = 0; i < planner_->PersonalViewCount(); ++i)
        if (planner_->PersonalViewTitle(i) == viewName_) view = planner_->PersonalView(i);
    }
    if (!view.isEmpty()) {
      QStringList inView;
      planner_->CreateViewResourceList(view, inView);
      QSet<QString> keep;
      for (const QString& n : inView) keep.insert(CaseFolded(n));
      QStringList restricted;
      for (const QString& n : selected)
        if (keep.contains(CaseFolded(n))) restricted.append(n);
      selected = restricted;
    }
  }

  // Every resource selected, in master order (the usual "All"): every entry
  // is tracked, without comparing names.
  bool everyone = selected.size() == static_cast<qsizetype>(entries_.size());
  // Fast path: exact, position-by-position comparison with the entries; any difference falls
  // through to the case-folded match below.
  for (std::size_t i = 0; everyone && i < entries_.size(); ++i)
    everyone = selected[static_cast<qsizetype>(i)] == entries_[i].ResourceName;
  if (everyone) {
    for (TTrackData& e : entries_) e.IsTracked = true;
    return ok;
  }
  // Matching ignores letter case, so every entry whose name folds to a selected name is tracked,
  // duplicates included.
  QSet<QString> chosen;
  for (const QString& n : selected) chosen.insert(CaseFolded(n));
  for (TTrackData& e : entries_)
    if (chosen.contains(CaseFolded(e.ResourceName))) e.IsTracked = true;
  return ok;
}
