#pragma once
// The input box of the planner program: a one-line question with OK and
// Cancel, its caption and prompt shown exactly as given (plain text). The
// program installs it as the planner model's InputQuery.
#include <QString>

#include "ModNetworkUserEnvironment.h"

class QInputDialog;
class QWidget;

// Fills dialog with caption, prompt and the starting value (the prompt as
// plain text, never markup).
void SetUpInputBox(QInputDialog& dialog, const QString& caption, const QString& prompt, const QString& value);
// Shows the box modally: false when the user cancelled (an empty answer
// with OK is true); value holds the default on entry and the answer on return.
bool InputBoxQuery(const QString& caption, const QString& prompt, QString& value);

// The running program's planner environment with the input box.
class TWindowPlannerEnvironment : public TNetworkPlannerEnvironment {
 public:
  using TNetworkPlannerEnvironment::TNetworkPlannerEnvironment;
  bool InputQuery(const QString& caption, const QString& prompt, QString& value) override {
    return InputBoxQuery(caption, prompt, value);
  }
};
