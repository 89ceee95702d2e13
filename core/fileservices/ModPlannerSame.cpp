// Two planners compared by their own parts.
#include "ModPlannerSame.h"

#include "ModPlanner.h"
#include "ModReport.h"
#include "ModScramble.h"
#include "ModToolbar.h"

namespace {

// The active start and end dates follow the file's first nine lines (the
// version, the warning, the week, the periods and their names, the two
// titles, the title bar and the style).
constexpr int conDateLine = 9;

// The planner's file lines but its cells' (the grid and the notes), with
// its dates read out of their filler.
QStringList FileLinesByDate(const TPlanner& p) {
  QStringList lines = p.PlannerLinesVersion4(false, false);
  for (int i = conDateLine; i <= conDateLine + 1 && i < lines.size(); ++i) lines[i] = DecodeDateField(lines[i]);
  return lines;
}

bool SameBesideTheFile(const TPlanner& a, const TPlanner& b) {
  if (a.PersonalViews() != b.PersonalViews() || a.VersionOutput() != b.VersionOutput()) return false;
  if (a.Toolbar().IconSetMode != b.Toolbar().IconSetMode || a.Toolbar().TlbFile != b.Toolbar().TlbFile) return false;
  // A hidden slot's width is neither shown nor stored (an older file's
  // planner holds 0 there, a built one 100): only the shown columns count.
  for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) {
    const TColumnSlot& x = a.ColumnSlot(slot);
    const TColumnSlot& y = b.ColumnSlot(slot);
    if (x.Visible != y.Visible || (x.Visible && x.Width != y.Width)) return false;
  }
  if (a.ReportCount() != b.ReportCount()) return false;
  for (int i = 0; i < a.ReportCount(); ++i) {
    const TReport* x = a.Report(i);
    const TReport* y = b.Report(i);
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    if (x->IsInvalid != y->IsInvalid || x->ViewName != y->ViewName) return false;
  }
  return true;
}

}  // namespace

bool SamePlannerParts(const TPlanner& a, const TPlanner& b) {
  // The lines but the cells' first: a planner's whole grid and notes as
  // lines take several times the memory of its cells, and are compared a
  // row at a time once everything else is the same.
  return SameBesideTheFile(a, b) && FileLinesByDate(a) == FileLinesByDate(b) && a.SameCellLinesVersion4(b);
}
