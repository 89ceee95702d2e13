/*
 * Joins the list on Divider and splits text by scanning each occurrence from left to right.
 */
#include "StringListExt.h"

QString TStringListExt::GetText() const { return join(Divider); }

void TStringListExt::SetText(const QString& value) {
  clear();
  // An empty divider would match at every position, so the whole value becomes one item.
  if (Divider.isEmpty()) {
    append(value);
    return;
  }
  qsizetype start = 0;
  for (;;) {
    const qsizetype at = value.indexOf(Divider, start);
    if (at < 0) break;
    append(value.mid(start, at - start));
    start = at + Divider.size();
  }
  append(value.mid(start));
}
