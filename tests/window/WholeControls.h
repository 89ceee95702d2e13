#pragma once
// Whether every control of a shown window is seen whole: its text is not
// cut, it lies inside its parent, and it covers no other control beside it.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace WholeControls {

inline QString NameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// One line per fault found among the visible controls under root: "cut NAME",
// "outside NAME" or "NAME over NAME".
inline QStringList Faults(const QWidget* root) {
  QStringList faults;
  const QList<QWidget*> all = root->findChildren<QWidget*>();
  for (const QWidget* w : all) {
    if (!w->isVisibleTo(root) || w->isWindow()) continue;
    bool cut = false;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      cut = !label->text().isEmpty() && !label->wordWrap() && label->width() < label->sizeHint().width();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      cut = !button->text().isEmpty() && button->width() < button->sizeHint().width();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
      cut = group->width() < group->fontMetrics().horizontalAdvance(group->title()) + 16;
    }
    if (cut) faults << QStringLiteral("cut ") + NameOf(w);
    const QWidget* parent = w->parentWidget();
    if (!parent) continue;
    if (!parent->rect().contains(w->geometry())) faults << QStringLiteral("outside ") + NameOf(w);
    // Controls placed side by side by hand must not cover each other.
    for (const QObject* o : parent->children()) {
      const auto* other = qobject_cast<const QWidget*>(o);
      if (!other || other == w || other->isWindow() || !other->isVisibleTo(root)) continue;
      if (all.indexOf(const_cast<QWidget*>(other)) <= all.indexOf(const_cast<QWidget*>(w))) continue;
      if (w->geometry().intersects(other->geometry())) faults << NameOf(w) + QStringLiteral(" over ") + NameOf(other);
    }
  }
  return faults;
}

}  // namespace WholeControls
