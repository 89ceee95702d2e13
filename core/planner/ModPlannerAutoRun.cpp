// Start at login for a planner: an entry that starts this program with the
// planner file and a switch telling how to show itself.
#include "AutoStart.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

EnumRunFrom TPlanner::AutoRun() const {
  if (filePath_.isEmpty()) return conRFNONE;
  switch (AutoStart::Read(filePath_)) {
    case AutoStart::Mode::Tray: return conRFSYSTRAY;
    case AutoStart::Mode::Minimised: return conRFMIN;
    case AutoStart::Mode::Normal: return conRFNORMAL;
    default: return conRFNONE;
  }
}

void TPlanner::SetAutoRun(EnumRunFrom value) {
  // An unsaved planner has no file to start with.
  if (filePath_.isEmpty()) return;
  AutoStart::Mode mode;
  switch (value) {
    case conRFNONE: mode = AutoStart::Mode::None; break;
    case conRFSYSTRAY: mode = AutoStart::Mode::Tray; break;
    case conRFMIN: mode = AutoStart::Mode::Minimised; break;
    default: mode = AutoStart::Mode::Normal; break;
  }
  if (!AutoStart::Write(filePath_, mode)) PlannerEnvironment().Error(15, QStringLiteral("SetAutoRun"));
}
