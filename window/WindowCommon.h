#pragma once
// Small things every window of the planner program shares.
#include <QString>

// The application title that begins every window caption.
inline QString ApplicationTitle() { return QStringLiteral("Corvalen"); }

// A caption built from data (a name typed by a user): its "&" doubled so it
// never becomes a shortcut letter.
inline QString PlainCaption(const QString& text) {
  QString caption = text;
  return caption.replace(u'&', QStringLiteral("&&"));
}
