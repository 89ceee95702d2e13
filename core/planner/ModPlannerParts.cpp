// Links between the planner and the parts it owns that live in their own
// units: the icon set, the memorised reports and the icon tracks.
#include <unordered_set>

#include "ModPlanner.h"
#include "ModReport.h"
#include "ModToolbar.h"

void TPlanner::SetUpReportDates() {
  for (auto& report : reports_) report->SetUpDates(report->DateRangeType, report->DatesToUse, -1);
}

TReport* TPlanner::Report(int i) const {
  return i >= 0 && i < ReportCount() ? reports_[static_cast<std::size_t>(i)].get() : nullptr;
}

void TPlanner::ToolbarPlannerPathChanged() { toolbar_->PlannerFile = filePath_; }

void TPlanner::TakeOverToolbarFileError() {
  if (!toolbar_->FileError) return;
  hasChanged_ = true;
  toolbar_->FileError = false;
}

bool TPlanner::IsColumnIconCode(const QString& code) const { return toolbar_->IsColumnIcon(code); }

void TPlanner::SetUpInUseFlags(TKVToolbar* iconSet) {
  TKVToolbar& set = iconSet ? *iconSet : *toolbar_;
  set.ClearInUseFlags();
  // The codes in use, gathered once: a planner holds millions of cells.
  std::unordered_set<std::uint32_t> used;
  const auto key = [](char16_t a, char16_t b) { return (std::uint32_t(a) << 16) | b; };
  for (const auto& r : resources_) {
    const TSymbol code(r->IconCode());
    used.insert(key(code.First(), code.Second()));
    for (int s = 0; s < r->ShiftCount(); ++s)
      for (const TCell& c : r->GetShift(s).Cells) used.insert(key(c.Symbol.First(), c.Symbol.Second()));
  }
  for (int i = 0; i < set.Count(); ++i) {
    TKVIcon icon = set.GetIcon(i);
    if (icon.Code == conEmptyCode || icon.Code == conNotAvailableCode || icon.Code.size() != 2) continue;
    if (used.count(key(icon.Code[0].unicode(), icon.Code[1].unicode())) == 0) continue;
    icon.InUse = true;
    set.SetIcon(i, icon);
  }
}
