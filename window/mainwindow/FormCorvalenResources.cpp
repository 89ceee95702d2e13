// Main window: the resource commands (add, change, view, delete, move, move
// up and down), the icon list editor and sending e-mail to resources.
#include <QAction>
#include <QScrollBar>
#include <QTableView>
#include <QUrl>

#include "FormCorvalen.h"
#include "ModDates.h"
#include "ModMessages.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "WindowCommand.h"

QString MailAddressForLink(const QString& address) {
  // One plain address: something before and after a single "@", no blanks,
  // no control characters and none of the characters that would start
  // another recipient, a header or a quoted name.
  const QString a = Trim(address);
  // Exactly one '@', and not as the first or last character; "a@b@c" and "@b" give an empty
  // result.
  if (a.count(QLatin1Char('@')) != 1 || a.startsWith(QLatin1Char('@')) || a.endsWith(QLatin1Char('@'))) return {};
  for (const QChar ch : a)
    if (ch.isSpace() || ch.category() == QChar::Other_Control || QStringLiteral(",;<>\"()[]\\:").contains(ch))
      return {};
  // Everything except unreserved characters and '@' is percent-encoded, so a '+' in the local part
  // reaches the link as %2B. An empty result means the address was refused.
  return QString::fromLatin1(QUrl::toPercentEncoding(a, "@"));
}

void TfrmCorvalen::CreateResourceCommands() {
  using W = TfrmCorvalen;
  const struct {
    const char* Name;
    void (W::*Handler)();
  } commands[] = {{"actAdd", &W::actAddExecute},           {"actChange", &W::actChangeExecute},
                  {"actViewResource", &W::actViewResourceExecute}, {"actDelete", &W::actDeleteExecute},
                  {"actMove", &W::actMoveExecute},         {"actEditIcons", &W::actEditIconsExecute}};
  for (const auto& c : commands) {
    const auto handler = c.Handler;
    if (QAction* a = Action(c.Name))
      connect(a, &QAction::triggered, this, [this, handler] { RunCommand([&] { (this->*handler)(); }); });
  }
  // Adding the actions to the window makes their shortcuts work in it.
  addAction(actMoveUp_);
  addAction(actMoveDown_);
  connect(actMoveUp_, &QAction::triggered, this, [this] { RunCommand([&] { actMoveUpExecute(); }); });
  connect(actMoveDown_, &QAction::triggered, this, [this] { RunCommand([&] { actMoveDownExecute(); }); });
  for (QAction* a : {actSendMail_, mnuSendMail_, popSendMail_})
    connect(a, &QAction::triggered, this, [this] { RunCommand([&] { actSendMailExecute(false); }); });
  connect(mnuSendMailToAll_, &QAction::triggered, this, [this] { RunCommand([&] { actSendMailExecute(true); }); });
  connect(gridLeft_, &QAbstractItemView::doubleClicked, this, [this] { RunCommand([&] { GridLeftDblClick(); }); });
}

// ---- Resource dialog ------------------------------------------------------

void TfrmCorvalen::RunResourceDialog(int mode) {
  if (!planner_) return;
  std::unique_ptr<TResourceDetailsDialog> dialog = dialogs_->CreateResourceDetails(this);
  if (!dialog) return;
  // The dialog reads its resource when its mode is set.
  if (mode != 0 || planner_->ResourceCount() > 0) dialog->SetSelectedResourceInView(planner_->SelectedResourceInView());
  dialog->SetMode(mode);
  dialog->Run();
  // Every mode except 3 (view only) refreshes the view afterwards.
  if (mode != 3) RefreshView();
}

void TfrmCorvalen::actAddExecute() { RunResourceDialog(0); }

void TfrmCorvalen::actChangeExecute() {
  if (planner_ && planner_->ResourceCountInView() > 0) RunResourceDialog(1);
}

void TfrmCorvalen::actViewResourceExecute() {
  if (planner_ && planner_->ResourceCountInView() > 0) RunResourceDialog(3);
}

void TfrmCorvalen::GridLeftDblClick() {
  // A double-click changes the resource when Change is enabled, else views it, and does nothing
  // when both are disabled.
  QAction* change = Action("actChange");
  if (change && change->isEnabled())
    actChangeExecute();
  else if (QAction* view = Action("actViewResource"); view && view->isEnabled())
    actViewResourceExecute();
}

// ---- Delete and move ------------------------------------------------------

void TfrmCorvalen::ShowResourceRow(int row) {
  const int count = planner_->ResourceCountInView();
  if (count == 0) return;
  // A row past either end is clamped to the first or last resource in view.
  row = std::clamp(row, 0, count - 1);
  planner_->SetSelectedResourceInView(row);
  gridLeft_->selectionModel()->setCurrentIndex(gridLeft_->model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The planner grid follows the names: the row's resource in sight.
  const int s = std::max(planner_->Shifts(), 1);
  const int shown = std::max(GridVisibleRowCount() / s, 1);
  int first = GridTopRow() / s;
  if (row < first) first = row;
  if (row >= first + shown) first = row - shown + 1;
  SetGridTopRow(std::min(first * s, std::max(planner_->MaxRow(), 0)));
  grid_->viewport()->update();
  gridLeft_->viewport()->update();
}

void TfrmCorvalen::actDeleteExecute() {
  // Prog is needed to ask for confirmation (message 201).
  if (!planner_ || planner_->ResourceCountInView() == 0 || !Prog) return;
  const int row = planner_->SelectedResourceInView();
  const TResource* resource = planner_->Resource(planner_->MasterIndex(row));
  if (!resource) return;
  if (Prog->Error(201, QStringLiteral("actDeleteExecute"), QString(), resource->Name()) != mrYes) return;
  SaveForUndo(conUTRESOURCES);
  // In a view, the view row is deleted. In the full planner, the master index is deleted.
  const bool inView = !planner_->IsFullPlanner();
  planner_->DeleteResource(inView ? row : planner_->MasterIndex(row), inView);
  SetPlannerHasChanged();
  // The names lose one row and the grid the resource's rows.
  RefreshGrids();
  planner_->SetUpMaxColAndRow();
  // The selection stays on the same row, or on the new last row when the last one was deleted.
  if (planner_->ResourceCountInView() > 0) ShowResourceRow(std::min(row, planner_->ResourceCountInView() - 1));
  UpdateStatusBar();
  activateWindow();
}

void TfrmCorvalen::actMoveExecute() {
  if (!planner_ || planner_->ResourceCountInView() == 0) return;
  std::unique_ptr<TMoveDialog> dialog = dialogs_->CreateMove(this);
  if (!dialog) return;
  const int selected = planner_->SelectedResourceInView();
  const bool full = planner_->IsFullPlanner();
  dialog->SetResourceToMove(selected);
  dialog->SetIsInView(!full);
  if (dialog->Run() != conDialogOK) return;
  const int p = dialog->PositionToMoveTo();
  const bool fromFull = dialog->FromFullPlanner();
  int index = selected;
  // Only a move inside a view works on view indices. A move from the full planner while a view is
  // shown works on master indices, so the selection is mapped first.
  bool inView = !full && !fromFull;
  if (!full && fromFull) index = planner_->MasterIndex(selected);
  // Every index is checked before anything changes.
  const int count = inView ? planner_->ResourceCountInView() : planner_->ResourceCount();
  if (index < 0 || index >= count || p < 0 || p >= count) return;
  SaveForUndo(conUTRESOURCES);
  planner_->MoveResource(index, p - index, inView);
  SetPlannerHasChanged();
  int newRow = p;
  if (!full && fromFull) {
    // The row of master index p among the resources in view.
    planner_->RefreshView();
    newRow = 0;
    int inViewCount = 0;
    for (int m = 0; m < planner_->ResourceCount(); ++m) {
      if (planner_->Resource(m)->IsInView()) ++inViewCount;
      if (m == p) {
        newRow = std::max(inViewCount - 1, 0);
        break;
      }
    }
  }
  // Clamped so an empty or shorter view still has a valid selection.
  planner_->SetSelectedResourceInView(std::clamp(newRow, 0, std::max(planner_->ResourceCountInView() - 1, 0)));
  // The view's rows follow the planner's new order.
  RefreshView();
  ShowResourceRow(planner_->SelectedResourceInView());
}

void TfrmCorvalen::MoveSelectedResource(int step) {
  if (!planner_ || planner_->ResourceCountInView() == 0) return;
  const int selected = planner_->SelectedResourceInView();
  // The first resource cannot go up, nor the last one down.
  if (selected + step < 0 || selected + step >= planner_->ResourceCountInView()) return;
  const bool inView = !planner_->IsFullPlanner();
  SaveForUndo(conUTRESOURCES);
  planner_->MoveResource(selected, step, inView);
  SetPlannerHasChanged();
  // The selection moves with the resource.
  planner_->SetSelectedResourceInView(selected + step);
  RefreshView();
  ShowResourceRow(selected + step);
}

void TfrmCorvalen::actMoveUpExecute() { MoveSelectedResource(-1); }
void TfrmCorvalen::actMoveDownExecute() { MoveSelectedResource(1); }

// ---- E-mail ----------------------------------------------------------------

void TfrmCorvalen::actSendMailExecute(bool toAll) {
  if (!planner_ || !Prog) return;
  QStringList recipients;
  if (toAll) {
    // Only resources in view with an address that passes MailAddressForLink are included. Refused
    // addresses are skipped without a message.
    for (int m = 0; m < planner_->ResourceCount(); ++m) {
      const TResource* r = planner_->Resource(m);
      if (!r->IsInView() || Trim(r->Email()).isEmpty()) continue;
      const QString address = MailAddressForLink(r->Email());
      if (!address.isEmpty()) recipients << address;
    }
    if (recipients.isEmpty()) {
      Prog->Error(303, QStringLiteral("actSendMailExecute"));
      return;
    }
    // With more than one recipient, message 205 shows the count and must be answered Yes.
    if (recipients.size() > 1 &&
        Prog->Error(205, QStringLiteral("actSendMailExecute"), QString(), QString::number(recipients.size())) != mrYes)
      return;
  } else {
    const TResource* r = planner_->Resource(planner_->MasterIndex(planner_->SelectedResourceInView()));
    const QString address = r ? MailAddressForLink(r->Email()) : QString();
    // No resource, or an address that is refused, gives message 13.
    if (address.isEmpty()) {
      Prog->Error(13, QStringLiteral("actSendMailExecute"));
      return;
    }
    recipients << address;
  }
  // Recipients are joined with commas into one mailto link, parsed strictly.
  const QUrl link(QStringLiteral("mailto:") + recipients.join(QLatin1Char(',')), QUrl::StrictMode);
  const auto failed = [] {
    if (Prog) Prog->Error(13, QStringLiteral("actSendMailExecute"));
  };
  // The failure callback goes to OpenUrl. When the link is invalid, has another scheme, or there
  // is no OpenUrl service, message 13 is shown at once.
  if (link.isValid() && link.scheme() == QLatin1String("mailto") && services_->OpenUrl)
    services_->OpenUrl(link, failed);
  else
    failed();
}
