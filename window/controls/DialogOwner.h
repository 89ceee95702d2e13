#pragma once
// The window a dialog that the program shows of itself belongs to.
class QWidget;

// The active window of the program; null when none is active, as while the
// start-up reads its planner with only the splash on screen.
QWidget* DialogOwner();

// A dialog without an owner, or whose owner is not on screen, is kept on top
// of other windows. The splash stays on top itself, and would otherwise hide
// what the start-up asks while it is on screen: a question, the open-file
// dialog, or the empty planner's dialog over the window not yet shown. A
// dialog whose owner is on screen stays in front of it as usual and is left
// as it is. Called before the dialog is shown.
void KeepDialogInFront(QWidget* dialog);
