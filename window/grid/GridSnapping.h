#pragma once
// Where the planner grid may come to rest after a scroll: the view always
// starts at a week's first column and at a resource's first row. A scroll
// to the right by less than a week moves on to the next week when the
// columns from there still fill the view, and likewise downwards.
#include <QPoint>

struct TGridSnapInput {
  int Left = 0, Top = 0;          // the position scrolled to
  int PrevLeft = 0, PrevTop = 0;  // the position accepted last
  int Days = 7, Shifts = 1;       // columns per week, rows per resource
  int Columns = 0, Rows = 0;      // the grid's counts
  int VisibleColumns = 0, VisibleRows = 0;  // shown whole
};

// The accepted position (x: left column, y: top row).
QPoint SnapGridPosition(const TGridSnapInput& in);
