// Main window: the search window. It is made once, follows the window's
// zoom, is reset whenever the current planner is replaced, and hides and
// comes back with the window in the notification area.
#include "FormCorvalen.h"
#include "FormSearch.h"
#include "ModProg.h"

void TfrmCorvalen::CreateSearchWindow() {
  if (frmSearch_) return;
  // It takes the current planner from this window each time it uses it, so
  // it never holds a planner that a replacement has freed.
  TSearchHost host;
  host.CurrentPlanner = [this] { return planner_.get(); };
  host.ChangeViewBySearch = [this](const QString& selection) { ChangeViewBySearch(selection); };
  host.RefreshView = [this] { RefreshView(); };
  frmSearch_ = std::make_unique<TfrmSearch>(std::move(host));
  ScaleSearchWindow();
}

void TfrmCorvalen::ShowSearchWindow() {
  if (!planner_) return;
  CreateSearchWindow();
  frmSearch_->SetSearching(true);
  frmSearch_->show();
  frmSearch_->raise();
  frmSearch_->activateWindow();
}

void TfrmCorvalen::SearchWindowClear() {
  if (frmSearch_) frmSearch_->Clear();
}

void TfrmCorvalen::HideSearchWindow() {
  if (frmSearch_ && frmSearch_->isVisible()) frmSearch_->hide();
}

void TfrmCorvalen::ShowSearchWindowIfInUse() {
  if (frmSearch_ && frmSearch_->IsShowing() && !frmSearch_->isVisible()) frmSearch_->ShowAgain();
}

void TfrmCorvalen::ScaleSearchWindow() {
  if (frmSearch_) frmSearch_->SetZoom(Prog ? Prog->Scale : 100);
}

void TfrmCorvalen::ReleaseSearchWindow() { frmSearch_.reset(); }
