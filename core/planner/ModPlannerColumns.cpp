// The eight column slots of the names area: what each shows and how wide.
#include <QDate>
#include <QLocale>
#include <algorithm>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < TPlanner::conColumnSlots; }

QString ShortDate(TDateTime date) {
  const QDate d = DateTimeToDate(date);
  return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString();
}

}  // namespace

const TColumnSlot& TPlanner::ColumnSlot(int slot) const {
  // An out-of-range slot gets a shared default slot, so a reference can always be returned.
  static const TColumnSlot none;
  return IsSlot(slot) ? columnSlots_[slot] : none;
}

void TPlanner::SetColumnSlot(int slot, const TColumnSlot& value) {
  if (IsSlot(slot)) columnSlots_[slot] = value;
}

bool TPlanner::ColumnIsVisible(int slot) const {
  if (!IsSlot(slot)) {
    // Error 0 reports the bad slot number, and the caller gets a neutral value.
    PlannerEnvironment().Error(0, QStringLiteral("ColumnIsVisible"), QString(), QString::number(slot));
    return false;
  }
  return columnSlots_[slot].Visible;
}

int TPlanner::ColumnCategory(int slot) const {
  if (!IsSlot(slot)) {
    PlannerEnvironment().Error(0, QStringLiteral("ColumnCategory"), QString(), QString::number(slot));
    return -1;
  }
  return columnSlots_[slot].CategoryIndex;
}

std::int8_t TPlanner::ColumnField(int slot) const {
  if (!IsSlot(slot)) {
    PlannerEnvironment().Error(0, QStringLiteral("ColumnField"), QString(), QString::number(slot));
    return -1;
  }
  return columnSlots_[slot].FieldIndex;
}

// An out-of-range slot reads as the default width of 100.
int TPlanner::GetColumnWidth(int slot) const { return IsSlot(slot) ? columnSlots_[slot].Width : 100; }

void TPlanner::SetColumnWidth(int slot, int width) {
  // Example: 300 is stored as 250 and 10 as 40.
  if (IsSlot(slot)) columnSlots_[slot].Width = std::clamp(width, 40, 250);
}

int TPlanner::LastVisibleColumn() const {
  // Counts leading visible slots only. Example: visibility true, true, false, true gives 1, and a
  // hidden slot 0 gives -1.
  int last = -1;
  while (last + 1 < conColumnSlots && columnSlots_[last + 1].Visible) ++last;
  return last;
}

bool TPlanner::IsFieldAColumn(int field) const {
  const int last = LastVisibleColumn();
  for (int slot = 0; slot <= last; ++slot)
    if (columnSlots_[slot].FieldIndex == field) return true;
  return false;
}

QString TPlanner::ColumnHeading(int slot) const {
  const TColumnSlot& s = ColumnSlot(slot);
  // A category takes precedence over a field, and "?" is shown when neither index is in range.
  if (s.CategoryIndex >= 0 && s.CategoryIndex < CategoryCount()) return categoryNames_[s.CategoryIndex];
  if (s.FieldIndex >= 0 && s.FieldIndex < conResourceFieldCount)
    return QLatin1String(ResourceFieldHeadings[s.FieldIndex]);
  return QStringLiteral("?");
}

QString TPlanner::ColumnData(int slot, int i) const {
  const TColumnSlot& s = ColumnSlot(slot);
  const TResource* r = Resource(i);
  if (s.CategoryIndex >= 0) {
    const int v = r ? r->GetCategoryValue(s.CategoryIndex) : -1;
    // A value past the end of its category's list is reported as an error, while -1 shows as
    // blank.
    if (!r || s.CategoryIndex >= CategoryCount() || v >= GetCategoryValueCount(s.CategoryIndex)) {
      PlannerEnvironment().Error(0, QStringLiteral("ColumnData (category)"), QString(), QString::number(i));
      return QString();
    }
    return v < 0 ? QString() : GetCategoryValue(s.CategoryIndex, v);
  }
  if (!r || s.FieldIndex < 0 || s.FieldIndex >= conResourceFieldCount) {
    PlannerEnvironment().Error(0, QStringLiteral("ColumnData (field)"), QString(), QString::number(i));
    return QString();
  }
  // Field 1 and any unlisted field fall to default and give empty text.
  switch (s.FieldIndex) {
    case 0: return r->Name();
    case 2: return r->Inits();
    case 3: return r->Phone();
    case 4: return r->Email();
    case 5: return ShortDate(r->Start());
    case 6: return ShortDate(r->Finish());
    case 7: return ShortDate(r->Birthday());
    default: return QString();  // the icon is drawn, not written
  }
}

void TPlanner::ChangeColumnsToShow(const QStringList& names, const QList<QPair<QString, QString>>& widths) {
  // The first row whose key matches case-insensitively decides the width. A number that fails to
  // parse leaves the width at 100, and a parsed width is taken as given.
  const auto widthOf = [&widths](const QString& key, int& width) {
    for (const auto& row : widths)
      if (row.first.compare(key, Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int w = row.second.trimmed().toInt(&ok);
        if (ok) width = w;
        return;
      }
  };
  // Every slot is rebuilt. Only the first names.size() slots are visible, and names beyond
  // conColumnSlots are ignored.
  for (int i = 0; i < conColumnSlots; ++i) {
    TColumnSlot s;
    s.Visible = i < names.size();
    s.Width = 100;
    if (s.Visible) {
      const QString& name = names[i];
      // Field names are tried before category names, so a category named like a field shows the
      // field.
      for (int f = 0; f < conResourceFieldCount; ++f)
        if (name.compare(QLatin1String(ResourceFieldNames[f]), Qt::CaseInsensitive) == 0) {
          s.FieldIndex = static_cast<std::int8_t>(f);
          widthOf(QLatin1String(ResourceFieldNames[f]), s.Width);
          break;
        }
      if (s.FieldIndex < 0) {
        const int k = CategoryIndexByDesc(name);
        if (k >= 0) {
          s.CategoryIndex = k;
          widthOf(categoryNames_[k], s.Width);
        }
      }
    }
    columnSlots_[i] = s;
  }
}
