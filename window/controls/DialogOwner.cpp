/*
 * Owns dialogs by the active window, and keeps a dialog on top when it has no visible owner.
 */
#include "DialogOwner.h"

#include <QApplication>
#include <QWidget>

QWidget* DialogOwner() { return QApplication::activeWindow(); }

void KeepDialogInFront(QWidget* dialog) {
  if (!dialog) return;
  const QWidget* owner = dialog->parentWidget();
  if (!owner || !owner->isVisible()) dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}
