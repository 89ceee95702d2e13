/*
 * Builds a tree of tickable nodes, either categories with their values or resource names, from a
 * planner, and keeps the selection as stored criteria in two forms. The short form is the body
 * alone. The long form also carries the kind, by category or by name. Ticks, criteria and the
 * description memo are kept in step in a fixed order. Refresh runs FillTree, then
 * TicksFromCriteria, ShowDescription and SetUpOptions. A click runs CriteriaFromTicks, then
 * ShowDescription and SelectionChanged. While IsLoading is set, property writes only store their
 * values, and clearing it runs Refresh.
 */
#include "FraSelectResources.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>

#include "ModDates.h"
#include "ModGlobal.h"
#include "ModIconArt.h"
#include "ModPlanner.h"
#include "ModSelection.h"
#include "ui_FraSelectResources.h"

// Defined by the main window: the planner it shows.
TPlanner* CurrentPlannerOfWindow();

namespace {

// Set when a node is expanded or collapsed, so that the click which did it
// changes no tick. Qt sends no click for a branch arrow, so the flag is
// cleared again when the next mouse button goes down: it only ever swallows
// a click of the gesture that expanded (a double-click on a node). One flag
// for every frame, as only one tree is clicked at a time.
bool ignoreNextClick = false;

// The tick state lives in the node's data, and the resource's index in the planner lives under a
// second role on by-name nodes.
constexpr int conTickedRole = Qt::UserRole;
constexpr int conResourceRole = Qt::UserRole + 1;

// A memo of this many lines or more gets a vertical scroll bar.
constexpr int conScrollLines = 5;

// A node that has no tick data reads as unticked.
bool Ticked(const QTreeWidgetItem* item) { return item->data(0, conTickedRole).toBool(); }

void SetTick(QTreeWidgetItem* item, bool ticked) {
  // Built once, at the first call, and then shared by every frame. Index 0 is the unticked picture
  // and 1 the ticked one.
  static const QIcon pictures[2] = {QIcon(IconArt::Tick(0)), QIcon(IconArt::Tick(1))};
  item->setData(0, conTickedRole, ticked);
  item->setIcon(0, pictures[ticked ? 1 : 0]);
}

}  // namespace

// Delegating with nullptr first builds the tree with no planner. The fixed-planner source is then
// replaced by one that asks the main window each time, and the tree is filled again.
TFrameSelectResources::TFrameSelectResources(QWidget* parent)
    : TFrameSelectResources(static_cast<TPlanner*>(nullptr), parent) {
  currentPlanner_ = []() { return CurrentPlannerOfWindow(); };
  PlannerToUse = currentPlanner_();
  FillTree(false);
  SetUpOptions();
}

TFrameSelectResources::TFrameSelectResources(TPlanner* planner, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TFrameSelectResources>()), currentPlanner_([planner]() { return planner; }) {
  ui->setupUi(this);
  ui->treSelection->setIconSize(IconArt::conTickSize);
  connect(ui->treSelection, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { treSelectionClick(item); });
  connect(ui->treSelection, &QTreeWidget::itemExpanded, this, &TFrameSelectResources::treSelectionCollapsing);
  connect(ui->treSelection, &QTreeWidget::itemCollapsed, this, &TFrameSelectResources::treSelectionCollapsing);
  // The viewport receives the mouse presses and the tree receives the key presses. eventFilter
  // handles both.
  ui->treSelection->viewport()->installEventFilter(this);
  ui->treSelection->installEventFilter(this);
  connect(ui->cmdExpandAll, &QPushButton::clicked, this, &TFrameSelectResources::cmdExpandAllClick);
  connect(ui->cmdCollapseAll, &QPushButton::clicked, this, &TFrameSelectResources::cmdCollapseAllClick);
  connect(ui->cmdSelectAll, &QPushButton::clicked, this, &TFrameSelectResources::cmdSelectAllClick);
  connect(ui->cmdClearAll, &QPushButton::clicked, this, &TFrameSelectResources::cmdClearAllClick);
  connect(ui->cmdSave, &QPushButton::clicked, this, &TFrameSelectResources::cmdSaveClick);
  connect(ui->optByCategory, &QRadioButton::clicked, this, &TFrameSelectResources::optByCategoryClick);
  connect(ui->optByName, &QRadioButton::clicked, this, &TFrameSelectResources::optByCategoryClick);
  connect(ui->chkShowAllOnPlanner, &QCheckBox::clicked, this, &TFrameSelectResources::chkShowAllOnPlannerClick);
  // The flag is shared by every frame, so a new frame starts it cleared.
  ignoreNextClick = false;
  PlannerToUse = planner;
  FillTree(false);
  SetUpOptions();
}

TFrameSelectResources::~TFrameSelectResources() = default;

// Property writes ---------------------------------------------------------

void TFrameSelectResources::SetIsByCategory(bool value) {
  isByCategory_ = value;
  // While loading, the rebuild waits until SetIsLoading(false).
  if (!isLoading_) Refresh();
}

void TFrameSelectResources::SetShowAllOnPlanner(bool value) {
  showAllOnPlanner_ = value;
  if (!isLoading_) Refresh();
}

void TFrameSelectResources::SetShowSaveButton(bool value) {
  showSaveButton_ = value;
  SetUpOptions();
}

void TFrameSelectResources::SetSelectionDesc(const QString& value) {
  selectionDesc_ = value;
  SetUpOptions();
}

void TFrameSelectResources::SetIsLoading(bool value) {
  isLoading_ = value;
  if (!value) Refresh();
}

void TFrameSelectResources::StoreShort(const QString& value) {
  storedShort_ = value;
  // The short form is read as by name unless the frame is by category. An empty short form leaves
  // the long form empty as well.
  storedLong_ = value.isEmpty() ? QString() : LongFromShort(value, !isByCategory_);
}

void TFrameSelectResources::StoreLong(const QString& value) {
  storedLong_ = value;
  // An empty long form means every resource, by name.
  if (value.isEmpty()) {
    isByCategory_ = false;
    storedShort_ = conSelAll;
    return;
  }
  QStringList fields = value.split(FieldDivider);
  // The split always gives at least one field, because the value is not empty here.
  isByCategory_ = fields[0] == QStringLiteral("C");
  // Drops the kind and the field after it, but never more fields than there are. If nothing
  // remains, the criteria mean every resource.
  fields.remove(0, std::min<qsizetype>(2, fields.size()));
  storedShort_ = fields.isEmpty() ? conSelAll : fields.join(FieldDivider);
}

void TFrameSelectResources::SetSelectionCriteriaShort(const QString& value) {
  StoreShort(value);
  // While loading, only the stored criteria change, and the tree waits for Refresh.
  if (isLoading_) return;
  TicksFromCriteria();
  ShowDescription();
  SetUpOptions();
}

void TFrameSelectResources::SetSelectionCriteriaLong(const QString& value) {
  StoreLong(value);
  if (isLoading_) return;
  TicksFromCriteria();
  ShowDescription();
  SetUpOptions();
}

// Property reads ----------------------------------------------------------

QStringList TFrameSelectResources::AllNames() const {
  QStringList names;
  if (!PlannerToUse) return names;
  names.reserve(PlannerToUse->ResourceCount());
  for (int i = 0; i < PlannerToUse->ResourceCount(); ++i) names << PlannerToUse->Resource(i)->Name();
  return names;
}

QString TFrameSelectResources::LongFromShort(const QString& body, bool byName) const {
  return BuildSelectionFromShort(body, byName);
}

QString TFrameSelectResources::SelectionCriteriaShort() const {
  // The stored "all" marker is expanded into every resource name in the planner, so the host reads
  // actual names.
  return storedShort_ == conSelAll ? AllNames().join(FieldDivider) : storedShort_;
}

QString TFrameSelectResources::SelectionCriteriaLong() const {
  if (storedShort_ == conSelAll) return LongFromShort(AllNames().join(FieldDivider), true);
  return LongFromShort(storedShort_, !isByCategory_);
}

// Both tests read the description memo, so they reflect the last ShowDescription.
bool TFrameSelectResources::IsNoSelection() const { return ui->memSelection->toPlainText().isEmpty(); }

bool TFrameSelectResources::IsAllSelection() const { return ui->memSelection->toPlainText() == conSelAll; }

// Methods for the hosts ---------------------------------------------------

void TFrameSelectResources::Clear() {
  // Chooses the planner again through currentPlanner_, so a frame made for the main window picks
  // up whichever planner it shows now.
  PlannerToUse = currentPlanner_();
  ignoreNextClick = false;
  isByCategory_ = true;
  showAllOnPlanner_ = true;
  // Empties both forms of the stored criteria.
  StoreShort(QString());
  FillTree(false);
  ui->memSelection->clear();
  // Clears loading without running Refresh, because the tree was just filled.
  isLoading_ = false;
  SetUpOptions();
}

void TFrameSelectResources::ClearSearch() {
  // Clearing the ticks already sends OnSelectionChanged once before the switch to categories sends
  // it again.
  cmdClearAllClick();
  ui->optByCategory->setChecked(true);
  optByCategoryClick();
  ui->treSelection->collapseAll();
}

void TFrameSelectResources::SetUpOptions() {
  // No planner counts as a full planner, which hides the Show All checkbox.
  const bool fullPlanner = !PlannerToUse || PlannerToUse->IsFullPlanner();
  ui->chkShowAllOnPlanner->setVisible(!fullPlanner && !HideShowAll);
  // The checkbox filters names only, so it is disabled by category.
  ui->chkShowAllOnPlanner->setEnabled(!isByCategory_ && !HideShowAll);
  ui->chkShowAllOnPlanner->setChecked(showAllOnPlanner_);
  // setChecked runs no click handler.
  ui->optByCategory->setChecked(isByCategory_);
  ui->optByName->setChecked(!isByCategory_);
  ui->cmdSave->setVisible(showSaveButton_);
}

void TFrameSelectResources::SetByCategoryEnabled(bool enabled) { ui->optByCategory->setEnabled(enabled); }

void TFrameSelectResources::SelectionChanged() {
  selectionDesc_ = ui->memSelection->toPlainText();
  // Expanding and collapsing only apply to a category tree.
  ui->cmdExpandAll->setEnabled(isByCategory_);
  ui->cmdCollapseAll->setEnabled(isByCategory_);
  if (OnSelectionChanged) OnSelectionChanged(this);
}

// The tree ----------------------------------------------------------------

void TFrameSelectResources::Refresh() {
  // FillTree may rewrite the stored criteria before the ticks are set from them.
  FillTree(true);
  TicksFromCriteria();
  ShowDescription();
  SetUpOptions();
}

void TFrameSelectResources::FillTree(bool carryOver) {
  // Names ticked by name are carried over into the new list, as far as they
  // are still listed; going from categories to names starts empty.
  const bool carry = carryOver && !isByCategory_ && !isLoading_;
  QStringList noted;
  // Names are carried over only when the stored criteria are by name.
  if (carry && !storedLong_.isEmpty() && SplitSelection(storedLong_).ByName()) noted = storedShort_.split(FieldDivider);

  QTreeWidget* tree = ui->treSelection;
  // Repainting stays off while the tree is cleared and refilled, and is turned back on after.
  tree->setUpdatesEnabled(false);
  tree->clear();
  QList<QTreeWidgetItem*> tops;
  QSet<QString> listed;
  if (PlannerToUse && isByCategory_) {
    for (int k = 0; k < PlannerToUse->CategoryCount(); ++k) {
      auto* top = new QTreeWidgetItem(QStringList{Trim(PlannerToUse->GetCategory(k))});
      SetTick(top, false);
      for (int v = 0; v < PlannerToUse->GetCategoryValueCount(k); ++v) {
        const QString value = Trim(PlannerToUse->GetCategoryValue(k, v));
        // A blank value is shown as conSelNone. TicksFromCriteria matches an empty criterion value
        // against that text.
        auto* child = new QTreeWidgetItem(top, QStringList{value.isEmpty() ? conSelNone : value});
        SetTick(child, false);
      }
      tops << top;
    }
  } else if (PlannerToUse) {
    for (int i = 0; i < PlannerToUse->ResourceCount(); ++i) {
      const TResource* r = PlannerToUse->Resource(i);
      // Without Show All, resources outside the planner's view are left out. Resources with blank
      // names are always left out.
      if (!showAllOnPlanner_ && !r->IsInView()) continue;
      const QString name = Trim(r->Name());
      if (name.isEmpty()) continue;
      auto* node = new QTreeWidgetItem(QStringList{name});
      // Stores the planner index, so TicksFromCriteria can find the resource without relying on
      // the node text.
      node->setData(0, conResourceRole, i);
      SetTick(node, false);
      tops << node;
      listed.insert(name);
    }
  }
  tree->addTopLevelItems(tops);
  tree->setUpdatesEnabled(true);
  // Records the kind of tree that was built, which TicksFromCriteria and CriteriaFromTicks follow
  // rather than isByCategory_.
  treeByCategory_ = isByCategory_;

  // A selection of everyone stays everyone whatever is listed.
  if (!carry || storedShort_ == conSelAll) return;
  QStringList kept;
  for (const QString& name : std::as_const(noted))
    if (listed.contains(name)) kept << name;
  // Example: noted names A, B and C with only A and C listed store A and C by name. If none are
  // still listed, the criteria become empty.
  if (kept.isEmpty())
    StoreShort(QString());
  else
    StoreLong(LongFromShort(kept.join(FieldDivider), true));
}

void TFrameSelectResources::TicksFromCriteria() {
  QTreeWidget* tree = ui->treSelection;
  for (int t = 0; t < tree->topLevelItemCount(); ++t) {
    QTreeWidgetItem* top = tree->topLevelItem(t);
    // Every tick is cleared first, so only the criteria decide what is ticked.
    SetTick(top, false);
    for (int c = 0; c < top->childCount(); ++c) SetTick(top->child(c), false);
  }
  if (storedLong_.isEmpty()) return;
  const TSelectionParts parts = SplitSelection(storedLong_);
  const bool byCategory = parts.Kind == QStringLiteral("C");
  // Criteria of the other kind than the tree tick nothing.
  if (byCategory != treeByCategory_) return;
  if (!byCategory) {
    // Selecting everyone ticks every listed name, hidden resources aside.
    const bool everyone = storedLong_ == BuildSelection(conSelAll, true);
    const QSet<QString> names(parts.Body.cbegin(), parts.Body.cend());
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
      QTreeWidgetItem* node = tree->topLevelItem(t);
      // Matched by the resource's planner name under the stored index.
      const TResource* r = PlannerToUse ? PlannerToUse->Resource(node->data(0, conResourceRole).toInt()) : nullptr;
      if (everyone || (r && names.contains(r->Name()))) SetTick(node, true);
    }
    return;
  }
  for (const QStringList& group : SelectionGroups(parts.Body)) {
    // The category is matched among the top nodes, letter case ignored, as views match it.
    QTreeWidgetItem* top = nullptr;
    for (int t = 0; t < tree->topLevelItemCount() && !top; ++t)
      if (tree->topLevelItem(t)->text(0).compare(group[0], Qt::CaseInsensitive) == 0) top = tree->topLevelItem(t);
    if (!top) continue;
    SetTick(top, true);
    // A group holding only conSelAll after the category ticks every value.
    const bool every = group.size() == 2 && group[1] == conSelAll;
    const QSet<QString> values(group.cbegin() + 1, group.cend());
    // An empty value in the criteria stands for the blank value shown as conSelNone.
    const bool none = values.contains(QString());
    for (int c = 0; c < top->childCount(); ++c) {
      QTreeWidgetItem* child = top->child(c);
      if (every || values.contains(child->text(0)) || (none && child->text(0) == conSelNone)) SetTick(child, true);
    }
  }
}

void TFrameSelectResources::CriteriaFromTicks() {
  QTreeWidget* tree = ui->treSelection;
  QStringList parts;
  for (int t = 0; t < tree->topLevelItemCount(); ++t) {
    const QTreeWidgetItem* top = tree->topLevelItem(t);
    if (!Ticked(top)) continue;
    // A name tree gives one field per ticked name.
    if (!treeByCategory_) {
      parts << top->text(0);
      continue;
    }
    QStringList group{top->text(0)};
    for (int c = 0; c < top->childCount(); ++c)
      if (Ticked(top->child(c))) group << top->child(c)->text(0);
    // Each ticked category gives its name followed by its ticked values. A category whose node is
    // unticked is left out, whatever its children show.
    parts << group.join(FieldDivider);
  }
  // Category groups are joined by conSelAnd set between dividers, and names by the divider alone.
  StoreShort(parts.join(treeByCategory_ ? FieldDivider + conSelAnd + FieldDivider : FieldDivider));
}

void TFrameSelectResources::ShowDescription() {
  QString text;
  if (PlannerToUse) {
    const int count =
        showAllOnPlanner_ || isByCategory_ ? PlannerToUse->ResourceCount() : PlannerToUse->ResourceCountInView();
    text = SelectionDescription(storedLong_, count, *PlannerToUse);
  }
  // Example: "[A][B]" becomes "[A" and "B]" on two lines, and the outer brackets are then dropped.
  text.replace(QStringLiteral("]["), QStringLiteral("\n"));
  // Without the outer brackets.
  text = text.size() >= 2 ? text.mid(1, text.size() - 2) : QString();
  ui->memSelection->setPlainText(text);
  selectionDesc_ = text;
  // Five or more lines get a scroll bar that is always on. Fewer get none.
  const bool scroll = !text.isEmpty() && text.count(u'\n') + 1 >= conScrollLines;
  ui->memSelection->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Handlers ----------------------------------------------------------------

bool TFrameSelectResources::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->treSelection->viewport() && event->type() == QEvent::MouseButtonPress) {
    // Each new press ends any swallowing left over from the gesture before.
    ignoreNextClick = false;
  } else if (watched == ui->treSelection && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    // Space ticks the current node as a click does, for the keyboard user.
    ignoreNextClick = false;
    treSelectionClick(ui->treSelection->currentItem());
    // Consumed, so the tree's own Space handling does not run as well. A null current item is
    // ignored by treSelectionClick.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

// Connected to both expanding and collapsing.
void TFrameSelectResources::treSelectionCollapsing() { ignoreNextClick = true; }

void TFrameSelectResources::treSelectionClick(QTreeWidgetItem* item) {
  if (ignoreNextClick) {
    ignoreNextClick = false;
    return;
  }
  if (!item) return;
  const bool ticked = !Ticked(item);
  SetTick(item, ticked);
  // Ticking or unticking a category does the same to all of its values.
  for (int c = 0; c < item->childCount(); ++c) SetTick(item->child(c), ticked);
  if (QTreeWidgetItem* parent = item->parent()) {
    bool any = false;
    for (int c = 0; c < parent->childCount() && !any; ++c) any = Ticked(parent->child(c));
    // A category stays ticked while any of its values is ticked.
    SetTick(parent, any);
  }
  CriteriaFromTicks();
  ShowDescription();
  SelectionChanged();
}

void TFrameSelectResources::cmdSelectAllClick() {
  QTreeWidget* tree = ui->treSelection;
  for (int t = 0; t < tree->topLevelItemCount(); ++t) {
    QTreeWidgetItem* top = tree->topLevelItem(t);
    // A category without values stays unticked.
    SetTick(top, !treeByCategory_ || top->childCount() > 0);
    for (int c = 0; c < top->childCount(); ++c) SetTick(top->child(c), true);
  }
  CriteriaFromTicks();
  ShowDescription();
  SelectionChanged();
}

void TFrameSelectResources::cmdClearAllClick() {
  QTreeWidget* tree = ui->treSelection;
  for (int t = 0; t < tree->topLevelItemCount(); ++t) {
    QTreeWidgetItem* top = tree->topLevelItem(t);
    SetTick(top, false);
    for (int c = 0; c < top->childCount(); ++c) SetTick(top->child(c), false);
  }
  CriteriaFromTicks();
  ShowDescription();
  SelectionChanged();
}

void TFrameSelectResources::cmdExpandAllClick() {
  ui->treSelection->setUpdatesEnabled(false);
  ui->treSelection->expandAll();
  ui->treSelection->setUpdatesEnabled(true);
  // expandAll and collapseAll send the item signals that set the flag, so it is cleared here to
  // keep the next click working.
  ignoreNextClick = false;
}

void TFrameSelectResources::cmdCollapseAllClick() {
  ui->treSelection->setUpdatesEnabled(false);
  ui->treSelection->collapseAll();
  ui->treSelection->setUpdatesEnabled(true);
  ignoreNextClick = false;
}

void TFrameSelectResources::cmdSaveClick() {
  if (OnSelectionSave) OnSelectionSave(this);
}

void TFrameSelectResources::optByCategoryClick() {
  // Connected to both radios' clicks. After FillTree, CriteriaFromTicks rebuilds the stored
  // criteria from the new tree's ticks.
  isByCategory_ = !ui->optByName->isChecked();
  ui->chkShowAllOnPlanner->setEnabled(!isByCategory_ && !HideShowAll);
  FillTree(true);
  CriteriaFromTicks();
  ShowDescription();
  ui->cmdExpandAll->setEnabled(isByCategory_);
  ui->cmdCollapseAll->setEnabled(isByCategory_);
  SelectionChanged();
}

void TFrameSelectResources::chkShowAllOnPlannerClick() {
  // A hidden checkbox counts as unticked.
  showAllOnPlanner_ = !ui->chkShowAllOnPlanner->isHidden() && ui->chkShowAllOnPlanner->isChecked();
  Refresh();
}
