#pragma once
// A planner's version 4.0 file lines in a form two writes of the same planner
// share: the two date lines hide their dates among random filler at every
// write, so they are compared by the dates they hold.

#include <QStringList>

#include "ModPlanner.h"
#include "ModScramble.h"

inline QStringList ComparableLines(const TPlanner& p) {
  QStringList lines = p.PlannerLinesVersion4(false);
  // The active start and end dates follow the header's first nine lines.
  for (int i = 9; i <= 10 && i < lines.size(); ++i) lines[i] = QStringLiteral("date ") + DecodeDateField(lines[i]);
  return lines;
}
