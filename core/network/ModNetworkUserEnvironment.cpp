/*
 * Answers the planner model's editing questions by running UpdateNetworkUserFile for the given
 * path in mode 5 or 4.
 */
#include "ModNetworkUserEnvironment.h"

#include "ModNetworkUser.h"

QString TNetworkPlannerEnvironment::EditingUser(const QString& plannerPath) const {
  QString user;
  UpdateNetworkUserFile(conNUMWhoIsEditing, plannerPath, nullptr, user);
  return user;
}

void TNetworkPlannerEnvironment::MarkNotEditing(const QString& plannerPath) {
  UpdateNetworkUserFile(conNUMStopEditing, plannerPath, nullptr);
}
