#pragma once
// Finding a dialog's controls by their given names in tests.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>

// The child of form with that object name; a failure when there is none.
template <typename T = QAbstractButton>
T* ChildOf(const QWidget* form, const char* name) {
  T* w = form ? form->findChild<T*>(name) : nullptr;
  EXPECT_NE(w, nullptr) << name;
  return w;
}
