#pragma once
// The window a dialog that the program shows of itself belongs to.
class QWidget;

// The active window of the program; null when none is active, as while the
// start-up reads its planner with only the splash on screen.
QWidget* DialogOwner();

// A dialog made without an owner is kept on top of other windows: the splash
// stays on top itself, and would otherwise hide a question or the open-file
// dialog that the start-up shows while it is on screen. A dialog with an
// owner is kept in front of that window as usual and is left as it is.
void KeepUnownedDialogInFront(QWidget* dialog);
