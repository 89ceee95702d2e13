// Links between the planner and the parts it owns that live in their own
// units: the icon set, the memorised reports and the tracking specifications.
#include "ModPlanner.h"

void TPlanner::SetUpReportDates() {}

void TPlanner::ToolbarPlannerPathChanged() {}

void TPlanner::TakeOverToolbarFileError() {}
