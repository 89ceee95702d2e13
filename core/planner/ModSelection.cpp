/*
 * Takes selection strings apart and puts them back together through TStringListExt split on the
 * field divider, with SplitSelection and JoinSelection as the pair every rewrite goes through.
 * Short texts are turned into long forms, and bodies by categories are grouped at each AND.
 * Descriptions and renames walk the body field by field, asking the planner for category and value
 * names where needed.
 */
#include "ModSelection.h"

#include "ModDates.h"
#include "ModPlanner.h"
#include "StringListExt.h"

TSelectionParts SplitSelection(const QString& selection) {
  TStringListExt fields(FieldDivider);
  fields.SetText(selection);
  TSelectionParts p;
  p.Kind = fields.value(0);
  p.Title = fields.value(1);
  // Every field from the third on belongs to the body. Missing first or second fields come back
  // empty from value().
  if (fields.size() > 2) p.Body = fields.mid(2);
  return p;
}

QString JoinSelection(const TSelectionParts& parts) {
  TStringListExt fields(FieldDivider);
  fields << parts.Kind << parts.Title << parts.Body;
  return fields.GetText();
}

QString BuildSelection(const QString& text, bool byName) {
  // A long form is recognised by a kind letter N or C, then the divider, then at least two more
  // characters. Any other text is treated as a bare body.
  if (text.size() > 3 && text.mid(1, 1) == FieldDivider && (text[0] == u'N' || text[0] == u'C')) return text;
  return BuildSelectionFromShort(text, byName);
}

QString BuildSelectionFromShort(const QString& text, bool byName) {
  QString body;
  // A blank text means every resource, so the body becomes the single field All.
  if (Trim(text).isEmpty()) {
    body = conSelAll;
  } else {
    body = text;
    const qsizetype at = body.indexOf(conSelNone);
    if (at >= 0) body.remove(at, conSelNone.size());
  }
  return QString(byName ? u'N' : u'C') + FieldDivider + u'X' + FieldDivider + body;
}

bool IsCategorySelection(const QString& text) { return !text.isEmpty() && text[0] == u'C'; }

QList<QStringList> SelectionGroups(const QStringList& body) {
  QList<QStringList> groups;
  // open marks that the next field starts a new group: it is true at the start and after each AND.
  // Two ANDs in a row therefore create no empty group. For example, {Dept, Sales, AND, Type, All}
  // gives {{Dept, Sales}, {Type, All}}.
  bool open = true;
  for (const QString& field : body) {
    if (field == conSelAnd) {
      open = true;
      continue;
    }
    if (open) {
      groups.append(QStringList{field});
      open = false;
    } else {
      groups.last().append(field);
    }
  }
  return groups;
}

bool IsReservedSelectionWord(const QString& text) {
  const QString t = Trim(text);
  return t.compare(conSelAnd, Qt::CaseInsensitive) == 0 || t.compare(conSelAll, Qt::CaseInsensitive) == 0 ||
         t.compare(conSelNone, Qt::CaseInsensitive) == 0;
}

QString SelectionDescription(const QString& text, int nameCount, const TPlanner& planner) {
  if (text.isEmpty()) return QString();
  const TSelectionParts p = SplitSelection(text);
  QString result;
  if (p.ByName()) {
    // Only the count is compared, not the names. A by-name body with exactly nameCount fields, or
    // the single field All, is shown as [All].
    if (p.Body.size() == nameCount || (p.Body.size() == 1 && p.Body[0] == conSelAll)) return QStringLiteral("[All]");
    for (const QString& f : p.Body) result += u'[' + f + u']';
    return result;
  }
  // Groups begin at a field that names a category of the planner.
  int category = -1;
  QStringList values;
  std::vector<bool> named;
  bool all = false;
  // Writes the group collected so far. A category shows as All when an All field was seen or when
  // every one of its values was named. A category with no values never counts as fully named,
  // because an empty named list starts out false.
  const auto flush = [&]() {
    if (category < 0) return;
    bool every = all;
    if (!every) {
      every = !named.empty();
      for (const bool n : named) every = every && n;
    }
    result += u'[' + planner.GetCategory(category) + u'=' + (every ? conSelAll : values.join(u',')) + u']';
  };
  for (const QString& f : p.Body) {
    if (f == conSelAnd) continue;
    const int k = planner.CategoryIndexByDesc(f);
    if (k >= 0) {
      flush();
      category = k;
      values.clear();
      named.assign(planner.GetCategoryValueCount(k), false);
      all = false;
      continue;
    }
    // Fields before the first recognised category name are skipped.
    if (category < 0) continue;
    if (f == conSelAll) {
      all = true;
      values.append(f);
      continue;
    }
    const bool none = Trim(f).isEmpty() || f == conSelNone;
    values.append(none ? conSelNone : f);
    // A none field marks index 0. A value whose index falls outside the category's range is still
    // listed by its text but marks nothing.
    const int v = none ? 0 : planner.CategoryValueIndex(category, f);
    if (v >= 0 && v < static_cast<int>(named.size())) named[v] = true;
  }
  flush();
  return result;
}

QString RenameCategoryInSelection(const QString& selection, const QString& oldName, const QString& newName) {
  if (!IsCategorySelection(selection)) return selection;
  TSelectionParts p = SplitSelection(selection);
  // head is true only for the first field of each group. Only the first matching group head is
  // renamed, and the rebuilt string is returned at once.
  bool head = true;
  for (QString& f : p.Body) {
    if (f == conSelAnd) {
      head = true;
      continue;
    }
    if (head && f.compare(oldName, Qt::CaseInsensitive) == 0) {
      f = newName;
      return JoinSelection(p);
    }
    head = false;
  }
  return selection;
}

QString RenameResourceInSelection(const QString& selection, const QString& oldName, const QString& newName) {
  TSelectionParts p = SplitSelection(selection);
  if (!p.ByName()) return selection;
  QStringList body;
  bool changed = false;
  for (const QString& f : p.Body) {
    // Every matching field is replaced, or dropped when the new name is empty. When nothing
    // matched, the selection is returned as given, not rebuilt.
    if (f.compare(oldName, Qt::CaseInsensitive) == 0) {
      changed = true;
      if (!newName.isEmpty()) body.append(newName);
    } else {
      body.append(f);
    }
  }
  if (!changed) return selection;
  p.Body = body;
  return JoinSelection(p);
}
