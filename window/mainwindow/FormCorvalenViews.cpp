// Main window: choosing a view (menu items and the view combo), and the
// symbols toolbar and Symbols menu built from the icon set.
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSelection.h"
#include "ModSettings.h"
#include "ModToolbar.h"
#include "ToolbarHost.h"
#include "ViewCombo.h"
#include "WindowHelpers.h"

void TfrmCorvalen::actViewsExecute(QObject* component) {
  if (!component) return;
  const QString name = component->objectName();
  if (name == QLatin1String("btnSearch")) {
    mnuSearchClick();
    return;
  }
  // A category heading item ("Z" + c) shows no view of its own.
  if (name.startsWith(QLatin1Char('Z')) && name.size() < 3) return;
  ChangeView(name);
  activateWindow();
}

void TfrmCorvalen::mnuSearchClick() { ShowSearchWindow(); }

void TfrmCorvalen::cmbViewDropDown() {
  if (cmbView_->currentIndex() < 0) RepairViewList();
  comboShownRow_ = cmbView_->currentIndex();
}

void TfrmCorvalen::cmbViewSelect(int row) {
  if (row < 0 || row >= cmbView_->count()) return;
  if (cmbView_->IsHeading(row)) {
    // A heading is no view: back to the row shown before.
    const QSignalBlocker block(cmbView_);
    cmbView_->setCurrentIndex(comboShownRow_);
    Beep();
  } else {
    ChangeView(cmbView_->ItemName(row));
    comboShownRow_ = cmbView_->currentIndex();
  }
  activateWindow();
}

void TfrmCorvalen::ChangeView(const QString& itemName) {
  if (!planner_) return;
  // The item among the Views menu's items and their direct sub-items, and
  // the item that carries the check mark so far.
  QMenu* views = Menu(QStringLiteral("mnuViews"));
  QAction* chosen = nullptr;
  QAction* checked = nullptr;
  for (QAction* a : views->actions()) {
    if (a->objectName() == itemName) chosen = a;
    if (a->isChecked()) checked = a;
    if (QMenu* sub = a->menu())
      for (QAction* b : sub->actions()) {
        if (b->objectName() == itemName) chosen = b;
        if (b->isChecked()) checked = b;
      }
  }
  if (!chosen) return;
  if (!itemName.startsWith(QLatin1Char('Z')) && itemName != QLatin1String("mnuFullPlanner")) return;

  // The selected resource, by its master index.
  int master = -1;
  if (planner_->ResourceCountInView() > 0) {
    master = planner_->MasterIndex(planner_->SelectedResourceInView());
    planner_->SetSelectedResourceInView(0);
  }

  if (itemName == QLatin1String("mnuFullPlanner")) {
    planner_->SetCurrentViewIndex(0);
    planner_->CreateViewFullPlanner();
  } else if (itemName.startsWith(QLatin1String("ZZZ"))) {
    bool ok = false;
    const int n = itemName.mid(3).toInt(&ok);
    if (!ok || n < 1 || n > planner_->PersonalViewCount()) return;
    const QString selection = planner_->PersonalView(n - 1);
    if (selection == CommentMarker) return;
    planner_->SetCurrentViewIndex(n + 1);
    planner_->CreateView(selection);
  } else {
    // "Z" + c + "Z" + v.
    const qsizetype second = itemName.indexOf(QLatin1Char('Z'), 1);
    if (second < 0) return;
    bool okC = false, okV = false;
    const int c = itemName.mid(1, second - 1).toInt(&okC);
    const int v = itemName.mid(second + 1).toInt(&okV);
    if (!okC || !okV || c < 0 || c >= planner_->CategoryCount() || v < 0 ||
        v >= planner_->GetCategoryValueCount(c))
      return;
    int row = planner_->PersonalViewCount() > 0 ? planner_->PersonalViewCount() + 2 : 1;
    for (int k = 0; k < c; ++k) row += planner_->GetCategoryValueCount(k) + 1;
    row += v + 1;
    const QStringList fields = {QStringLiteral("C"), QStringLiteral("X"), planner_->GetCategory(c),
                                planner_->GetCategoryValue(c, v)};
    planner_->SetCurrentViewIndex(row);
    planner_->CreateView(fields.join(FieldDivider));
  }
  RefreshGridsForView();

  // The selected resource again when it is still in view.
  if (planner_->ResourceCountInView() > 0) {
    int row = 0;
    for (int r = 0; r < planner_->ResourceCountInView(); ++r)
      if (planner_->MasterIndex(r) == master) {
        row = r;
        break;
      }
    gridLeft_->setCurrentIndex(gridLeft_->model()->index(row, 0));
    planner_->SetSelectedResourceInView(row);
    // The planner grid starts at the names grid's top resource.
    const int namesTop = gridLeft_->rowAt(0);
    const int shifts = std::max(planner_->Shifts(), 1);
    const int gridTop = grid_->rowAt(0);
    if (namesTop >= 0 && gridTop >= 0 && gridTop / shifts != namesTop) {
      const int target = namesTop * shifts;
      if (target < grid_->model()->rowCount())
        grid_->verticalScrollBar()->setValue(grid_->verticalHeader()->sectionPosition(target));
    }
  }
  planner_->SetUpMaxColAndRow();
  if (checked) checked->setChecked(false);
  chosen->setChecked(true);
  CheckCurrentView();
}

void TfrmCorvalen::ChangeViewBySearch(const QString& selection) {
  if (!planner_) return;
  planner_->SetCurrentViewIndex(cmbView_->count() - 1);
  planner_->CreateView(selection);
  RefreshGridsForView();
  CheckCurrentView();
}

void TfrmCorvalen::RefreshGridsForView() {
  // A view changes the resources shown, never the dates.
  const QScopedValueRollback viewOnly(viewOnly_, true);
  RefreshGrids();
}

void TfrmCorvalen::RepairViewList() {
  SetUpMenu();
  CheckCurrentView();
}

void TfrmCorvalen::CheckCurrentView() {
  const int row = planner_ ? planner_->CurrentViewIndex() : 0;
  {
    const QSignalBlocker block(cmbView_);
    cmbView_->setCurrentIndex(row >= 0 && row < cmbView_->count() ? row : -1);
  }
  comboShownRow_ = cmbView_->currentIndex();
  const QString current = cmbView_->ItemName(cmbView_->currentIndex());
  for (QAction* a : Menu(QStringLiteral("mnuViews"))->actions()) {
    if (a->menu()) {
      // A category's item carries the mark of its chosen value.
      bool inside = false;
      for (QAction* b : a->menu()->actions()) {
        b->setChecked(b->objectName() == current);
        inside = inside || b->objectName() == current;
      }
      if (a->isCheckable()) a->setChecked(inside);
    } else if (a->isCheckable()) {
      a->setChecked(!current.isEmpty() && a->objectName() == current);
    }
  }
  for (QAction* b : Menu(QStringLiteral("mnuPersonalViews"))->actions()) b->setChecked(b->objectName() == current);
}

// ---- The symbols toolbar and the Symbols menu.

void TfrmCorvalen::SetUpPlannerToolbar() {
  CreateImageLists();
  FillPlannerToolbar();
}

void TfrmCorvalen::FillPlannerToolbar() {
  TToolbarHost* bar = toolbars_[1];
  // The old buttons out and the new ones in, then one layout.
  const TToolbarHost::TBatch batch(bar);
  for (QToolButton* b : symbolButtons_) {
    bar->RemoveItem(b);
    // Off the toolbar at once: it may stay on screen while it is rebuilt.
    b->hide();
    if (QAction* a = b->defaultAction()) a->deleteLater();
    b->deleteLater();
  }
  symbolButtons_.clear();
  QMenu* symbols = Menu(QStringLiteral("mnuSymbols"));
  for (QAction* a : symbols->actions()) {
    symbols->removeAction(a);
    a->deleteLater();
  }
  if (!planner_) return;
  const TKVToolbar& icons = planner_->Toolbar();
  const int count = icons.Count();
  QAction* actSymbol = Action("actSymbol");
  const bool enabled = actSymbol && actSymbol->isEnabled();
  // A component's own action: it places the icon of that component.
  auto component = [this, enabled](const QString& name, int number, int icon, QObject* parent) {
    auto* a = new QAction(parent);
    a->setObjectName(name);
    a->setProperty(conTagProperty, number);
    a->setProperty(conImageIndexProperty, icon);
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, [this, a] { RunCommand([&] { actSymbolExecute(a); }); });
    return a;
  };
  for (int k = 0; k < count; ++k) {
    const int icon = count - 1 - k;
    const QString hint = PlainCaption(icons.GetIcon(icon).Description);
    auto* b = new QToolButton(bar->Bar());
    b->setObjectName(QStringLiteral("X%1").arg(k));
    QAction* a = component(b->objectName(), k, icon, b);
    a->setText(hint);
    a->setToolTip(icons.GetIcon(icon).Description);
    a->setIcon(QIcon(imlPlannerToolbar_.Image(icon)));
    b->setDefaultAction(a);
    b->setFixedSize(27, 26);
    b->setIconSize(QSize(20, 20));
    // Shown also on a toolbar that stays on screen while it is rebuilt.
    b->show();
    // Each new button goes before the earlier ones: icon-set order.
    bar->InsertItem(0, b);
    symbolButtons_.push_back(b);
  }
  for (int i = 0; i < count; ++i) {
    QAction* a = component(QStringLiteral("Y%1").arg(count - 1 - i), count - 1 - i, i, symbols);
    a->setText(PlainCaption(icons.GetIcon(i).Description));
    a->setIcon(QIcon(imlPlannerToolbar_.Image(i)));
    symbols->addAction(a);
  }
  toolbars_[1]->SetFlat(KVIni && KVIni->GetToolbarStyle() == 2);
}

void TfrmCorvalen::UpdateToolbar() {
  // Rebuilt where it stands: a floating toolbar hidden and shown again at
  // once may be left off the screen by the window manager while it counts
  // as shown, its toggle down and its record saying shown.
  SaveWindowPositions();
  SetUpPlannerToolbar();
  DisplayToolbar(1, true);
}
