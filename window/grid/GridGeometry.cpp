/*
 * Rounds zoomed cell sizes and fits the names panel and the grid rows to the window.
 */
#include "GridGeometry.h"

#include <cmath>

namespace GridGeometry {

int CellWidthAt(int percent) { return static_cast<int>(std::nearbyint(percent * conBaseCellWidth / 100.0)); }
int CellHeightAt(int percent) { return static_cast<int>(std::nearbyint(percent * conBaseCellHeight / 100.0)); }

TNamesPanelLimits NamesPanelLimits(int columns, int sum, int clientWidth) {
  TNamesPanelLimits r;
  r.Max = std::min(columns * conMaxNamesColumn, clientWidth * 3 / 4);
  r.Min = std::min(columns * conMinNamesColumn, r.Max);
  // The width is the sum clamped to the range [Min, Max].
  r.Width = std::max(std::min(sum, r.Max), r.Min);
  return r;
}

int FittingRows(int panelHeight, int scrollBarHeight, int rowSection, int shifts) {
  if (rowSection <= 0) return 0;
  int rows = (panelHeight - scrollBarHeight) / rowSection;
  // Example: (400 - 17) / 12 = 31 rows, which drops to 30 with shifts 3, so no resource is cut
  // off.
  if (shifts > 1) rows -= rows % shifts;
  return std::max(rows, std::max(shifts, 1));
}

}  // namespace GridGeometry
