// The edit lock: this program holds a planner for editing by making its file
// read-only.
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

void TPlanner::SetUpUpdateable(bool ask) {
  TPlannerEnvironment& env = PlannerEnvironment();
  // Only OpenForEditing takes a network planner for editing, so here it never becomes updateable.
  if (isOnNetwork_) {
    // A network planner is taken for editing through OpenForEditing only.
    updateable_ = false;
    return;
  }
  updateable_ = true;
  if (!filePath_.isEmpty() && !IsTempFile() && env.IsReadOnly(filePath_)) {
    if (!env.AnotherInstance()) {
      // When ask is false the read-only mark is cleared without asking; otherwise it is cleared
      // only when message 409 is answered Yes. Another running copy is never overruled.
      const bool clear = !ask || env.Error(409, QStringLiteral("SetUpUpdateable"), filePath_) == mrYes;
      if (clear) env.SetReadOnly(filePath_, false);
    }
    updateable_ = !env.IsReadOnly(filePath_);
  }
  if (updateable_) {
    // Marking the file read-only is the lock that shows other copies that this one holds it.
    if (!filePath_.isEmpty()) env.SetReadOnly(filePath_, true);
    TakeOverToolbarFileError();
  }
}

void TPlanner::OpenForEditing() {
  TPlannerEnvironment& env = PlannerEnvironment();
  if (!env.IsReadOnly(filePath_)) {
    // The lock is taken only when the file is writable, accepts appending and ends up read-only.
    // Otherwise updateable_ keeps its earlier value.
    if (env.CanAppend(filePath_) && env.SetReadOnly(filePath_, true)) updateable_ = env.IsReadOnly(filePath_);
  }
  if (!updateable_) {
    env.Error(21, QStringLiteral("OpenForEditing"), filePath_, env.EditingUser(filePath_));
    return;
  }
  TakeOverToolbarFileError();
}

void TPlanner::CloseForEditing() {
  TPlannerEnvironment& env = PlannerEnvironment();
  env.MarkNotEditing(filePath_);
  updateable_ = false;
  // Ends the lock by making the file writable again.
  env.SetReadOnly(filePath_, false);
}
