// Snapping of the planner grid's scroll position to weeks and resources.
#include "GridSnapping.h"

#include <algorithm>

QPoint SnapGridPosition(const TGridSnapInput& in) {
  const int k = std::max(in.Days, 1);
  const int s = std::max(in.Shifts, 1);
  int left = std::max(in.Left, 0);
  int top = std::max(in.Top, 0);
  // Each step moves the position once; the next round sees the new one.
  // Every round either stops or moves left or top toward a multiple of its
  // unit, doubling a small offset, so the loop ends within a few rounds.
  for (int round = 0; round < 64; ++round) {
    const int dl = left - in.PrevLeft;
    if (dl > 0 && dl < k && in.Columns - left - (left % k) >= in.VisibleColumns) {
      left += left % k;
      continue;
    }
    const int dt = top - in.PrevTop;
    if (dt > 0 && dt < s && in.Rows - top - (top % s) >= in.VisibleRows) {
      top += top % s;
      continue;
    }
    if (left % k != 0) {
      left -= left % k;
      continue;
    }
    if (top % s != 0) {
      top -= top % s;
      continue;
    }
    break;
  }
  return QPoint(left, top);
}
