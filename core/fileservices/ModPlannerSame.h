#pragma once
// Whether a command that builds a new planner changed anything: the planner
// before and the one built compared by the planner's own parts.

class TPlanner;

// a and b hold the same planner: the same lines of the planner file (the
// active start and end dates compared by the dates they hold, not by the
// random filler every write hides them in), and the same personal views,
// widths of the shown columns, memorised reports' view names and flags, and
// icon set origin, which an undo copy keeps beside the file.
bool SamePlannerParts(const TPlanner& a, const TPlanner& b);
