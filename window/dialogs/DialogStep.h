#pragma once
// Small helpers of the dialogs' handlers.
//
// RunDialogStep runs one step of a handler. An undo copy that could not be taken
// aborts silently (EAbort): the step ends there and false is returned, so
// nothing crosses the event loop and the dialog stays as it was.
#include <QString>
#include <utility>

#include "ModFileAbort.h"
#include "ModGlobal.h"

template <typename F>
bool RunDialogStep(F&& step) {
  try {
    std::forward<F>(step)();
    return true;
  } catch (const EAbort&) {
    return false;
  }
}

// WithoutDivider: a text as the user typed it, without the field divider
// (a planner file cannot hold the divider inside a field).
inline QString WithoutDivider(QString text) {
  text.remove(FieldDivider.isEmpty() ? QString(QChar(conDefaultDivider)) : FieldDivider);
  return text;
}

// OneLineText: the same without line breaks either, for one-line fields.
inline QString OneLineText(QString text) {
  text = WithoutDivider(std::move(text));
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\n'));
  return text;
}
