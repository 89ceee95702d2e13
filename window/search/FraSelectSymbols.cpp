/*
 * Offers the planner's icons and two fixed entries in two lists, those still to add and those
 * selected, and keeps one selected flag per item. LoadItems builds the items and their pictures
 * from the planner the stored source gives. Refill rebuilds both lists from the flags and the four
 * include filters, then fires OnSelectionChanged. The buttons, the double-clicks and the public
 * selectors change flags and then refill. Each row carries its item index as user data, so a row
 * always maps back to items_ and selected_.
 */
#include "FraSelectSymbols.h"

#include <QListWidget>

#include "ModDates.h"
#include "ModIcon.h"
#include "ModPlanner.h"
#include "ModToolbar.h"
#include "ui_FraSelectSymbols.h"

// Defined by the main window: the planner it shows.
TPlanner* CurrentPlannerOfWindow();

TFrameSelectSymbols::TFrameSelectSymbols(QWidget* parent)
    : TFrameSelectSymbols(static_cast<const TPlanner*>(nullptr), parent) {
  // Each refill asks the main window for its planner, never keeping one.
  planner_ = []() -> const TPlanner* { return CurrentPlannerOfWindow(); };
  // The delegated constructor already ran Repair with a null planner, which left only the two
  // fixed items; this call loads the icons of the main window's planner.
  Repair();
}

TFrameSelectSymbols::TFrameSelectSymbols(const TPlanner* planner, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TFrameSelectSymbols>()), planner_([planner]() { return planner; }) {
  ui->setupUi(this);
  for (QListWidget* list : {ui->lvwIconsToAdd, ui->lvwIcons}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(pictures_.Size);
    connect(list, &QListWidget::itemClicked, this, &TFrameSelectSymbols::lvwIconsClick);
    // Both a click and a keyboard move of the current row update the buttons, since Add and Remove
    // depend on there being a current row.
    connect(list, &QListWidget::currentItemChanged, this, &TFrameSelectSymbols::lvwIconsClick);
  }
  // A double-click moves the row to the other list, as the Add or Remove button would.
  connect(ui->lvwIconsToAdd, &QListWidget::itemDoubleClicked, this, &TFrameSelectSymbols::cmdIconAddClick);
  connect(ui->lvwIcons, &QListWidget::itemDoubleClicked, this, &TFrameSelectSymbols::cmdIconRemoveClick);
  connect(ui->cmdIconAdd, &QPushButton::clicked, this, &TFrameSelectSymbols::cmdIconAddClick);
  connect(ui->cmdIconAddAll, &QPushButton::clicked, this, &TFrameSelectSymbols::cmdIconAddAllClick);
  connect(ui->cmdIconRemove, &QPushButton::clicked, this, &TFrameSelectSymbols::cmdIconRemoveClick);
  connect(ui->cmdIconRemoveAll, &QPushButton::clicked, this, &TFrameSelectSymbols::cmdIconRemoveAllClick);
  Repair();
}

TFrameSelectSymbols::~TFrameSelectSymbols() = default;

void TFrameSelectSymbols::LoadItems() {
  // The two last items keep their flags when the set changes its size.
  const std::size_t oldCount = selected_.size();
  // The flags are read before any resize; with fewer than two flags, as on the first load, both
  // start false.
  const bool notAvailable = oldCount >= 2 && selected_[oldCount - 2];
  const bool none = oldCount >= 2 && selected_[oldCount - 1];
  if (oldCount >= 2) selected_.resize(oldCount - 2);
  items_.clear();
  pictures_.Clear();
  // With no source or a null planner, only the two fixed items are offered.
  const TPlanner* planner = planner_ ? planner_() : nullptr;
  if (planner) {
    const TKVToolbar& set = planner->Toolbar();
    TIconImageList toolbar(conToolbarIconSize);
    TIconImageList grid(conGridIconSize);
    // The set fills both image lists, but only the toolbar pictures are kept for the rows, at the
    // same index as the icon.
    set.CreateImageLists(grid, toolbar);
    // Every icon but the last one, the eraser.
    for (int i = 0; i + 1 < set.Count(); ++i) {
      const TKVIcon icon = set.GetIcon(i);
      items_.push_back({icon.Description, icon.Code, icon.Tracked, icon.ColumnIcon});
      pictures_.Add(toolbar.Image(i));
    }
  }
  // The fixed items always come last, not-available at n-1 and none at n; Refill and
  // SelectSymbolCode find them by those positions.
  items_.push_back({QStringLiteral("[Not available]"), conNotAvailableCode, false, false});
  pictures_.Add(IconArt::OddsAndEnds(IconArt::conOddsNotAvailable));
  items_.push_back({QStringLiteral("[None]"), conEmptyCode, false, false});
  pictures_.Add(IconArt::OddsAndEnds(IconArt::conOddsNone));
  // A set that shrank drops the flags of icons it no longer has.
  selected_.resize(items_.size() - 2, false);
  selected_.push_back(notAvailable);
  selected_.push_back(none);
}

void TFrameSelectSymbols::Refill() {
  ui->lvwIconsToAdd->clear();
  ui->lvwIcons->clear();
  // The code and caption lists are rebuilt in item order, so SymbolCode(k) matches the k-th row of
  // the selected list.
  selectedCodes_.clear();
  selectedCaptions_.clear();
  const int n = static_cast<int>(items_.size()) - 1;
  for (int i = 0; i <= n; ++i) {
    const TItem& item = items_[static_cast<std::size_t>(i)];
    // An item is offered unless a filter that is off excludes it: the tracked icons, the column
    // icons, the not-available item at n-1 or the none item at n.
    const bool offered = !(!includeTrackedIcons_ && item.Tracked) && !(!includeColumnIcons_ && item.Column) &&
                         !(!includeNotAvailable_ && i == n - 1) && !(!includeNone_ && i == n);
    const bool selected = selected_[static_cast<std::size_t>(i)];
    // A selected item always stands in the selected list, whatever the filters.
    if (!offered && !selected) continue;
    auto* row = new QListWidgetItem(QIcon(pictures_.Image(i)), item.Caption);
    row->setData(Qt::UserRole, i);
    (selected ? ui->lvwIcons : ui->lvwIconsToAdd)->addItem(row);
    if (selected) {
      selectedCodes_ << item.Code;
      selectedCaptions_ << item.Caption;
    }
  }
  EnableButtons();
  // Every refill fires OnSelectionChanged, so filter writes, Clear and Repair notify the host as
  // well.
  SelectionChanged();
}

void TFrameSelectSymbols::EnableButtons() {
  ui->cmdIconAdd->setEnabled(ui->lvwIconsToAdd->currentItem() != nullptr);
  ui->cmdIconRemove->setEnabled(ui->lvwIcons->currentItem() != nullptr);
  ui->cmdIconAddAll->setEnabled(ui->lvwIconsToAdd->count() > 0);
  ui->cmdIconRemoveAll->setEnabled(ui->lvwIcons->count() > 0);
}

int TFrameSelectSymbols::ChosenItem(const QListWidget* list) const {
  const QListWidgetItem* row = list->currentItem();
  // Gives -1 when the list has no current row; SelectSymbolIndex ignores it and the remove handler
  // returns.
  return row ? row->data(Qt::UserRole).toInt() : -1;
}

void TFrameSelectSymbols::SetIncludeColumnIcons(bool value) {
  includeColumnIcons_ = value;
  Refill();
}
void TFrameSelectSymbols::SetIncludeTrackedIcons(bool value) {
  includeTrackedIcons_ = value;
  Refill();
}
void TFrameSelectSymbols::SetIncludeNotAvailable(bool value) {
  includeNotAvailable_ = value;
  Refill();
}
void TFrameSelectSymbols::SetIncludeNone(bool value) {
  includeNone_ = value;
  Refill();
}

int TFrameSelectSymbols::SymbolsSelectedCount() const {
  return ui->lvwIcons->count();
}

QString TFrameSelectSymbols::SymbolCode(int n) const {
  // QStringList::value gives an empty string for an n out of range.
  return selectedCodes_.value(n);
}

QString TFrameSelectSymbols::SymbolCaption(int n) const {
  return selectedCaptions_.value(n);
}

void TFrameSelectSymbols::Clear() {
  std::fill(selected_.begin(), selected_.end(), false);
  Refill();
}

void TFrameSelectSymbols::Repair() {
  LoadItems();
  Refill();
}

void TFrameSelectSymbols::SelectSymbolIndex(int i) {
  if (i < 0 || i >= static_cast<int>(selected_.size())) return;
  selected_[static_cast<std::size_t>(i)] = true;
  Refill();
}

void TFrameSelectSymbols::SelectSymbolCode(const QString& code) {
  const int n = static_cast<int>(items_.size()) - 1;
  if (code == conNotAvailableCode) {
    SelectSymbolIndex(n - 1);
  } else if (Trim(code).isEmpty()) {
    SelectSymbolIndex(n);
  } else {
    // Only icon items 0..n-2 are searched, and the first one with the code wins.
    for (int i = 0; i + 1 < n; ++i)
      if (items_[static_cast<std::size_t>(i)].Code == code) {
        SelectSymbolIndex(i);
        return;
      }
  }
}

void TFrameSelectSymbols::SelectionChanged() {
  if (OnSelectionChanged) OnSelectionChanged(this);
}

void TFrameSelectSymbols::lvwIconsClick() {
  EnableButtons();
}

void TFrameSelectSymbols::cmdIconAddClick() {
  // The double-click reaches here too; the button state stops it when the to-add list has no
  // current row.
  if (!ui->cmdIconAdd->isEnabled()) return;
  SelectSymbolIndex(ChosenItem(ui->lvwIconsToAdd));
}

void TFrameSelectSymbols::cmdIconRemoveClick() {
  const int i = ChosenItem(ui->lvwIcons);
  if (i < 0) return;
  selected_[static_cast<std::size_t>(i)] = false;
  Refill();
}

void TFrameSelectSymbols::cmdIconAddAllClick() {
  // Only rows shown in the to-add list are selected; items that the filters hide stay unselected.
  for (int r = 0; r < ui->lvwIconsToAdd->count(); ++r)
    selected_[static_cast<std::size_t>(ui->lvwIconsToAdd->item(r)->data(Qt::UserRole).toInt())] = true;
  Refill();
}

void TFrameSelectSymbols::cmdIconRemoveAllClick() {
  Clear();
}
