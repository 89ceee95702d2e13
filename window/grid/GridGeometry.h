#pragma once
// Sizes of the main window's grids, as pure functions of the cell size, the
// grid line width and the planner's shape. A "height" or "width" here is
// the size of the cell itself; the view's section is that plus the grid
// line drawn after it.
#include <algorithm>

namespace GridGeometry {

// Base cell at 100 %.
inline constexpr int conBaseCellWidth = 19;
inline constexpr int conBaseCellHeight = 11;
// Names columns: limits of one column and the default width.
inline constexpr int conMinNamesColumn = 40;
inline constexpr int conMaxNamesColumn = 250;

// Cell size at a zoom percent: round(percent x base / 100), half to even.
int CellWidthAt(int percent);
int CellHeightAt(int percent);

// A planner grid row: double height for a single daily time period.
inline int GridRowHeight(int cellHeight, int shifts) { return shifts == 1 ? 2 * cellHeight : cellHeight; }

// A names row is exactly as high as the resource's rows in the planner grid
// with the lines between them.
inline int NamesRowHeight(int cellHeight, int shifts, int line) {
  return shifts <= 1 ? 2 * cellHeight : shifts * cellHeight + (shifts - 1) * line;
}

// A week heading spans its days and the lines between them.
inline int WeekHeadingWidth(int cellWidth, int daysInWeek, int line) {
  return daysInWeek * cellWidth + (daysInWeek - 1) * line;
}
inline int DayHeadingWidth(int cellWidth, int daysInWeek, int line) {
  return WeekHeadingWidth(cellWidth, daysInWeek, line) / daysInWeek;
}

// The names heading row: the week heading's height + 1, plus the day
// heading's height when day headings are shown.
inline int NamesHeadingHeight(int weekHeadingHeight, int dayHeadingHeight, bool dayHeadings) {
  return weekHeadingHeight + 1 + (dayHeadings ? dayHeadingHeight : 0);
}
// The dates panel: one or two heading rows.
inline int DatesPanelHeight(int weekHeadingHeight, bool dayHeadings) {
  return dayHeadings ? 2 * weekHeadingHeight : weekHeadingHeight;
}

struct TNamesPanelLimits {
  int Min = 0, Max = 0, Width = 0;
};
// Limits and width of the names panel for n visible columns whose stored
// widths add up to sum, in a window whose client area is clientWidth wide.
TNamesPanelLimits NamesPanelLimits(int columns, int sum, int clientWidth);

// Whole planner grid rows (rowSection pixels each, line included) that fit
// a grid panel of panelHeight pixels above a horizontal scroll bar of
// scrollBarHeight: a multiple of shifts, at least one resource's rows.
int FittingRows(int panelHeight, int scrollBarHeight, int rowSection, int shifts);

}  // namespace GridGeometry
