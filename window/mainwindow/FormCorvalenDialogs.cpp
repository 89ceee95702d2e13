// Main window: the empty-planner question asked while a planner without
// resources is displayed.
#include "FormCorvalen.h"
#include "ModPlanner.h"
#include "ModPlannerCopy.h"
#include "ModProg.h"

void TfrmCorvalen::ShowEmptyPlannerDialog() {
  if (!planner_) return;
  std::unique_ptr<TEmptyPlannerDialog> form = dialogs_->CreateEmptyPlanner(this);
  if (!form) return;
  const int answer = form->Run();
  const QString file = form->FileToCopy();
  form.reset();
  if (answer == conEmptyAdd) {
    if (std::unique_ptr<TResourceDetailsDialog> details = dialogs_->CreateResourceDetails(this)) {
      details->SetMode(0);
      details->Run();
    }
  } else if (answer == conEmptyCopy && !file.isEmpty()) {
    // Without a file there is nothing to copy: the planner stays empty.
    const bool withCategories =
        Prog && Prog->Error(415, QStringLiteral("DisplayPlanner")) == mrYes;
    const int before = planner_->ResourceCount();
    CopyResources(file, *planner_, withCategories);
    // The copied resources are kept like any other change.
    if (planner_->ResourceCount() != before) {
      planner_->RefreshView();
      SetPlannerHasChanged();
    }
  }
}
