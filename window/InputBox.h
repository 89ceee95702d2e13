#pragma once
// The program's planner environment with its input boxes: a question with
// one line of answer, caption and prompt shown as plain text, Cancel told
// apart from an empty answer.
#include "ModNetworkUserEnvironment.h"

class TWindowPlannerEnvironment : public TNetworkPlannerEnvironment {
 public:
  using TNetworkPlannerEnvironment::TNetworkPlannerEnvironment;
  bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
};

// The input box itself: false when cancelled; value holds the default on
// entry and the answer on return.
bool ShowInputBox(const QString& caption, const QString& prompt, QString& value);
