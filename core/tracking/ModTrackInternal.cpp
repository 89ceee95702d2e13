/*
 * Sends internal errors to the planner environment with code 0.
 */
#include "ModTrackInternal.h"

#include "ModPlannerEnvironment.h"

namespace corvtrack {

void InternalError(const QString& routine) { PlannerEnvironment().Error(0, routine); }

}  // namespace corvtrack
