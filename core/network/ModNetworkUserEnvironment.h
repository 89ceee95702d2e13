#pragma once
// The planner model's environment of the running program with the network
// user file wired in: the edit lock asks the planner's user file who holds a
// planner (message 21) and clears this run's editing mark when the lock is
// given back. The start-up routine installs it in place of the plain one.
#include "ModProgEnvironment.h"

class TNetworkPlannerEnvironment : public TProgPlannerEnvironment {
 public:
  using TProgPlannerEnvironment::TProgPlannerEnvironment;
  // Who is editing (mode 5); empty when nobody is marked or the file cannot be read.
  QString EditingUser(const QString& plannerPath) const override;
  // Stop editing (mode 4) for the main window's current planner; raises
  // EAbort after message 9 or 10 when the user file cannot be read or written.
  void MarkNotEditing(const QString& plannerPath) override;
};
