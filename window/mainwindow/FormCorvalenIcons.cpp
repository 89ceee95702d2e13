// Main window: the icon list editor and what follows its saving.
#include <QTableView>

#include "FormCorvalen.h"
#include "ModPlanner.h"

void TfrmCorvalen::actEditIconsExecute() {
  if (!planner_) return;
  std::unique_ptr<TToolbarDialog> editor = dialogs_->CreateToolbar(*this);
  if (!editor) return;
  editor->Run();
}

void TfrmCorvalen::IconSetSaved() {
  UpdateToolbar();
  // The grid finds each code's picture through tables built from the set.
  CreateImageLists();
  RefreshGrids();
}
