// Categories and their sorted value lists. A resource's value is an index
// into its category's list (-1 for none); every change of a list renumbers
// the resources so that each keeps its value text.
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModSelection.h"

QString TPlanner::GetCategory(int k) const { return categoryNames_.value(k); }

// Compares case-insensitively and without trimming; the first match wins, and -1 means no category
// has that name.
int TPlanner::CategoryIndexByDesc(const QString& name) const {
  for (int k = 0; k < CategoryCount(); ++k)
    if (categoryNames_[k].compare(name, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

// An out-of-range k gives 0, an empty value, an empty list or -1 instead of touching the lists.
int TPlanner::GetCategoryValueCount(int k) const {
  if (k < 0 || k >= static_cast<int>(categoryValueLists_.size())) return 0;
  return categoryValueLists_[k].Count();
}

QString TPlanner::GetCategoryValue(int k, int v) const {
  if (k < 0 || k >= static_cast<int>(categoryValueLists_.size())) return QString();
  return categoryValueLists_[k].Value(v);
}

QStringList TPlanner::GetCategoryValues(int k) const {
  if (k < 0 || k >= static_cast<int>(categoryValueLists_.size())) return {};
  return categoryValueLists_[k].Values();
}

int TPlanner::CategoryValueIndex(int k, const QString& text) const {
  if (k < 0 || k >= static_cast<int>(categoryValueLists_.size())) return -1;
  return categoryValueLists_[k].IndexOf(text);
}

// map[old] is the new index for each old value index. Values of -1, or values past the end of map,
// stay as they are. A mapped value of -1 leaves the resource with no value.
void TPlanner::RemapCategoryValues(int k, const std::vector<int>& map) {
  for (auto& r : resources_) {
    const int v = r->GetCategoryValue(k);
    if (v >= 0 && v < static_cast<int>(map.size())) r->SetCategoryValue(k, map[v]);
  }
}

// Duplicates are found by comparing trimmed names case-sensitively, but the name is stored
// untrimmed. Each new list starts with the empty value at index 0, and every resource is resized
// to the new category count.
void TPlanner::AddCategory(const QString& name) {
  if (name.isEmpty()) return;
  const QString trimmed = Trim(name);
  for (const QString& existing : categoryNames_)
    if (Trim(existing) == trimmed) return;
  categoryNames_.append(name);
  categoryValueLists_.emplace_back();
  categoryValueLists_.back().Add(QString());
  for (auto& r : resources_) r->UpdateResourceCategoryValues(CategoryCount());
}

int TPlanner::AddCategoryValue(int k, const QString& text) {
  if (k < 0 || k >= static_cast<int>(categoryValueLists_.size())) return -1;
  TCategoryValueList& list = categoryValueLists_[k];
  bool added = false;
  // Add puts the trimmed text in sorted place and reports through added whether it was new. A
  // duplicate gives the existing index and no renumbering.
  const int at = list.Add(Trim(text), &added);
  if (added) {
    std::vector<int> map(list.Count() - 1);
    // Old indices below the insertion point keep their place and the rest move up one. Example:
    // for "", "A", "C", adding "B" gives at = 2 and the map 0→0, 1→1, 2→3.
    for (int v = 0; v < static_cast<int>(map.size()); ++v) map[v] = v < at ? v : v + 1;
    RemapCategoryValues(k, map);
  }
  return at;
}

void TPlanner::SetCategoryValue(int k, int v, const QString& text) {
  // The empty value stands for "no value": it is never renamed.
  if (k < 0 || k >= static_cast<int>(categoryValueLists_.size())) return;
  TCategoryValueList& list = categoryValueLists_[k];
  if (v <= 0 || v >= list.Count()) return;
  // The old texts are kept so that each old index can be matched to its text's place in the
  // re-sorted list.
  const QStringList before = list.Values();
  list.RemoveAt(v);
  // The renamed text is added again rather than edited in place, so it takes its sorted position.
  const int renamed = list.Add(text);
  std::vector<int> map(before.size());
  // Example: for "", "A", "B", "C", renaming "A" (v = 1) to "D" gives the list "", "B", "C", "D".
  // The map is then 0→0, 1→3, 2→1, 3→2.
  for (int j = 0; j < static_cast<int>(before.size()); ++j) map[j] = j == v ? renamed : list.IndexOf(before[j]);
  RemapCategoryValues(k, map);
}

void TPlanner::DeleteCategoryValue(int k, int v) {
  // The empty value stands for "no value": it is never deleted.
  if (k < 0 || k >= static_cast<int>(categoryValueLists_.size())) return;
  TCategoryValueList& list = categoryValueLists_[k];
  if (v <= 0 || v >= list.Count()) return;
  // The map is built before RemoveAt, while Count still covers the removed value.
  std::vector<int> map(list.Count());
  // Example: with 4 values and v = 2 the map is 0, 1, -1, 2. Resources that held the deleted value
  // end with no value.
  for (int j = 0; j < list.Count(); ++j) map[j] = j < v ? j : (j == v ? -1 : j - 1);
  list.RemoveAt(v);
  RemapCategoryValues(k, map);
}

void TPlanner::CreateCategories(const QStringList& names) {
  categoryNames_ = names;
  // Unlike AddCategory, each list starts fully empty, with no empty value at index 0. Every
  // resource's values are rebuilt for the new count.
  categoryValueLists_.assign(names.size(), TCategoryValueList());
  for (auto& r : resources_) r->CreateResourceCategoryValues(CategoryCount());
}

void TPlanner::CreateCategoryValues(int k, const QStringList& values) {
  if (k < 0 || k >= static_cast<int>(categoryValueLists_.size())) return;
  // Resources are not renumbered, so their indices are read against the new list as it is.
  categoryValueLists_[k].Clear();
  categoryValueLists_[k].AddAll(values);
}

// Appended after any existing categories, with no check for a name already present.
void TPlanner::CreateDefaultCategories() {
  for (const QString& name : {QStringLiteral("Department"), QStringLiteral("Employee type")}) {
    categoryNames_.append(name);
    categoryValueLists_.emplace_back();
    categoryValueLists_.back().Add(QString());
  }
  for (auto& r : resources_) r->UpdateResourceCategoryValues(CategoryCount());
}

void TPlanner::DeleteCategory(int k) {
  if (k < 0 || k >= CategoryCount()) return;
  categoryNames_.removeAt(k);
  categoryValueLists_.erase(categoryValueLists_.begin() + k);
  for (auto& r : resources_) {
    // Each resource's values are copied first, because CreateResourceCategoryValues rebuilds them.
    // The entry for k is dropped, any shortfall is padded with -1, and the rest are written back
    // one place lower.
    TResourceData data = r->ResourceData();
    std::vector<int> values = data.CategoryValues;
    if (k < static_cast<int>(values.size())) values.erase(values.begin() + k);
    values.resize(CategoryCount(), -1);
    r->CreateResourceCategoryValues(CategoryCount());
    for (int j = 0; j < CategoryCount(); ++j) r->SetCategoryValue(j, values[j]);
  }
  // The column slots follow: a slot showing the category goes (the slots
  // after it move up, so the shown slots stay without gaps), and slots of
  // later categories keep showing the same category.
  for (int slot = 0; slot < conColumnSlots;) {
    TColumnSlot& s = columnSlots_[slot];
    if (s.CategoryIndex == k) {
      for (int j = slot; j + 1 < conColumnSlots; ++j) columnSlots_[j] = columnSlots_[j + 1];
      columnSlots_[conColumnSlots - 1] = TColumnSlot();
      // On the last slot the shift has left only a blank slot, so there is nothing further to
      // check.
      if (slot == conColumnSlots - 1) break;
      // The slot is not advanced: it now holds the next slot's contents, which need the same
      // check.
      continue;
    }
    // Example: slots showing categories 2, 1, 3 with k = 1 end as 1, 2 followed by a blank slot.
    if (s.CategoryIndex > k) --s.CategoryIndex;
    ++slot;
  }
}

// k is the category being renamed, so its own name still counts as free. Matching is on the
// trimmed name, case-insensitively.
bool TPlanner::IsCategoryNameAllowed(const QString& name, int k) const {
  const QString t = Trim(name);
  if (t.isEmpty() || IsReservedSelectionWord(t) || t.contains(FieldDivider)) return false;
  const int other = CategoryIndexByDesc(t);
  return other < 0 || other == k;
}

bool TPlanner::IsCategoryValueAllowed(const QString& text) {
  // The text is not trimmed, and empty text passes.
  return !IsReservedSelectionWord(text) && !text.contains(FieldDivider);
}

void TPlanner::CategoryListUpdate(int mode, const QString& name, bool confirm,
                                  const std::function<void()>& beforeChange) {
  TPlannerEnvironment& env = PlannerEnvironment();
  const auto changing = [&beforeChange] {
    if (beforeChange) beforeChange();
  };
  // An exact, case-sensitive lookup, unlike CategoryIndexByDesc.
  const int k = name.isEmpty() ? -1 : static_cast<int>(categoryNames_.indexOf(name));
  // Mode 0 adds a category, mode 1 renames one and mode 2 deletes one. beforeChange runs only once
  // every check and prompt has passed, right before the change.
  switch (mode) {
    case 0: {
      QString answer;
      if (!env.InputQuery(QStringLiteral("Add a new category"), QStringLiteral("Enter the name of the new category"),
                          answer))
        return;
      // A blank answer cancels without a message.
      if (Trim(answer).isEmpty()) return;
      if (!IsCategoryNameAllowed(answer)) {
        env.Error(conMsgCategoryNameRefused, QStringLiteral("CategoryListUpdate"), QString(), Trim(answer));
        return;
      }
      changing();
      AddCategory(Trim(answer));
      return;
    }
    case 1: {
      if (k < 0) return;
      QString answer = name;
      if (!env.InputQuery(QStringLiteral("Change category"), QStringLiteral("Change category [") + name +
                                                                 QStringLiteral("] to"),
                          answer))
        return;
      if (Trim(answer).isEmpty()) return;
      if (!IsCategoryNameAllowed(answer, k)) {
        env.Error(conMsgCategoryNameRefused, QStringLiteral("CategoryListUpdate"), QString(), Trim(answer));
        return;
      }
      // The same name again renames nothing.
      if (Trim(answer) == categoryNames_[k]) return;
      changing();
      // Use is measured before the name changes. Only a category in use has its stored selections
      // rewritten from the old name to the new one.
      const bool inUse = IsCategoryInUse(k);
      categoryNames_[k] = Trim(answer);
      if (inUse) UpdateSelectionsForCategoryChange(name, categoryNames_[k]);
      return;
    }
    case 2:
      if (k < 0) return;
      // Any answer other than mrYes cancels the deletion.
      if (confirm && env.Error(200, QStringLiteral("CategoryListUpdate")) != mrYes) return;
      changing();
      DeleteCategory(k);
      return;
    default:
      return;
  }
}

bool TPlanner::IsCategoryAColumn(int k) const {
  // Only the unbroken run of visible slots from slot 0 counts, so a visible slot after a hidden
  // one is ignored.
  const int last = LastVisibleColumn();
  for (int slot = 0; slot <= last; ++slot)
    if (columnSlots_[slot].CategoryIndex == k) return true;
  return false;
}

bool TPlanner::IsCategoryInUse(int k) const {
  if (k < 0 || k >= CategoryCount()) return false;
  if (IsCategoryAColumn(k)) return true;
  // Checked in order: columns, the current view's selection, each non-empty personal view, and
  // finally reports and tracks.
  if (!viewSelection_.isEmpty() && IsCategoryInView(k, viewSelection_)) return true;
  for (const QString& view : personalViews_)
    if (!view.isEmpty() && IsCategoryInView(k, view)) return true;
  return ReportsOrTracksUseCategory(k);
}
