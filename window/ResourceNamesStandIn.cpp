/*
 * A frame with a checkable list of resource names. selection_ holds the long-form criteria. Refill
 * rebuilds the list from the planner and ticks the names the selection gives; a user tick rebuilds
 * selection_ from all ticks and calls OnSelectionChanged. filling_ mutes that handler while code
 * sets ticks, and loading_ holds off Refill until SetIsLoading(false).
 */
#include "ResourceNamesStandIn.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModResource.h"
#include "ModSelection.h"

TResourceNamesStandIn::TResourceNamesStandIn(QWidget* parent) : QFrame(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  lstNames_ = new QListWidget(this);
  lstNames_->setObjectName(QStringLiteral("lstNames"));
  layout->addWidget(lstNames_);
  // Each user tick rewrites the whole selection from the current ticks, in long form.
  connect(lstNames_, &QListWidget::itemChanged, this, [this]() {
    if (filling_) return;
    selection_ = SelectionCriteriaLong();
    if (OnSelectionChanged) OnSelectionChanged(this);
  });
}

void TResourceNamesStandIn::SetIsLoading(bool value) {
  loading_ = value;
  // Ending the load refills the list once, using whatever criteria were written during the load.
  if (!value) Refill();
}

void TResourceNamesStandIn::SetSelectionCriteriaLong(const QString& selection) {
  selection_ = selection;
  if (!loading_) Refill();
}

void TResourceNamesStandIn::Refill() {
  filling_ = true;
  lstNames_->clear();
  if (planner_) {
    // The names the selection gives: everyone for an empty selection or "All".
    QStringList chosen;
    bool everyone = selection_.isEmpty();
    if (!everyone) {
      const TSelectionParts parts = SplitSelection(selection_);
      if (parts.ByName()) {
        // "All" counts only as the sole entry and is compared case-sensitively here.
        everyone = parts.Body == QStringList{conSelAll};
        chosen = parts.Body;
      } else {
        // For a category selection, the planner lists the names it gives into chosen.
        planner_->CreateViewResourceList(selection_, chosen);
      }
    }
    // Showing all walks every planner resource by index; otherwise each view row is mapped to its
    // resource through MasterIndex.
    const int count = showAll_ ? planner_->ResourceCount() : planner_->ResourceCountInView();
    for (int i = 0; i < count; ++i) {
      const TResource* r = planner_->Resource(showAll_ ? i : planner_->MasterIndex(i));
      if (!r) continue;
      auto* item = new QListWidgetItem(r->Name(), lstNames_);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      // Names are matched exactly, case included.
      item->setCheckState(everyone || chosen.contains(r->Name()) ? Qt::Checked : Qt::Unchecked);
    }
  }
  filling_ = false;
}

QStringList TResourceNamesStandIn::TickedNames() const {
  QStringList names;
  for (int i = 0; i < lstNames_->count(); ++i)
    if (lstNames_->item(i)->checkState() == Qt::Checked) names << lstNames_->item(i)->text();
  return names;
}

QString TResourceNamesStandIn::SelectionCriteriaShort() const { return TickedNames().join(FieldDivider); }

QString TResourceNamesStandIn::SelectionCriteriaLong() const {
  return BuildSelection(SelectionCriteriaShort(), true);
}

bool TResourceNamesStandIn::IsNoSelection() const { return TickedNames().isEmpty(); }

bool TResourceNamesStandIn::IsAllSelection() const {
  // An empty list never counts as all selected.
  return lstNames_->count() > 0 && TickedNames().size() == lstNames_->count();
}

void TResourceNamesStandIn::SelectAll() {
  // Per-item notifications are muted so the host is told once, after every tick is set.
  filling_ = true;
  for (int i = 0; i < lstNames_->count(); ++i) lstNames_->item(i)->setCheckState(Qt::Checked);
  filling_ = false;
  selection_ = SelectionCriteriaLong();
  if (OnSelectionChanged) OnSelectionChanged(this);
}
