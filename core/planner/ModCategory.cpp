/*
 * Holds a list of texts sorted without regard to case. Find binary-searches for the first value
 * not below a text, IndexOf and Add build on it, and Add inserts only where no equal value is
 * held.
 */
#include "ModCategory.h"

QString TCategoryValueList::Value(int index) const {
  if (index < 0 || index >= Count()) return QString();
  return values_[index];
}

int TCategoryValueList::Compare(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

int TCategoryValueList::Find(const QString& text, bool* found) const {
  int lo = 0, hi = Count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (Compare(values_[mid], text) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  // lo is where text belongs. For "a","C" and text "b", lo ends at 1, and found is false because
  // "C" differs from "b".
  if (found) *found = lo < Count() && Compare(values_[lo], text) == 0;
  return lo;
}

int TCategoryValueList::IndexOf(const QString& text) const {
  bool found = false;
  const int at = Find(text, &found);
  return found ? at : -1;
}

int TCategoryValueList::Add(const QString& text, bool* added) {
  bool found = false;
  const int at = Find(text, &found);
  if (!found) values_.insert(at, text);
  if (added) *added = !found;
  return at;
}

void TCategoryValueList::AddAll(const QStringList& values) {
  for (const QString& v : values) Add(v);
}

void TCategoryValueList::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  values_.removeAt(index);
}
