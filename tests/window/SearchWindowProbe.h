#pragma once
// Drives the search window's drop-down of saved searches as a user does.
#include <QComboBox>
#include <QStringList>

#include "FormSearch.h"

inline QComboBox* SearchCombo(TfrmSearch* window) { return window->findChild<QComboBox*>("cmbDropDown"); }

// The drop-down's rows as shown.
inline QStringList SearchRows(TfrmSearch* window) {
  QStringList rows;
  QComboBox* combo = SearchCombo(window);
  for (int i = 0; i < combo->count(); ++i) rows << combo->itemText(i);
  return rows;
}

// Chooses a row as a click in the list does.
inline void PickSearchRow(TfrmSearch* window, int row) {
  QComboBox* combo = SearchCombo(window);
  combo->setCurrentIndex(row);
  emit combo->activated(row);
}
