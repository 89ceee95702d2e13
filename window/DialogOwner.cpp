/*
 * Picks the active window as a dialog's owner, or keeps an ownerless dialog on top.
 */
#include "DialogOwner.h"

#include <QApplication>
#include <QWidget>

QWidget* DialogOwner() { return QApplication::activeWindow(); }

void KeepUnownedDialogInFront(QWidget* dialog) {
  if (dialog && !dialog->parentWidget()) dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}
