#pragma once
// Helpers the windows of the planner program share: the zoom of a window,
// the resource position box, and the help pages.
#include <QString>
#include <functional>

class QComboBox;
class QUrl;
class QWidget;

// Scales a window from the program's zoom (Prog->Scale) by step percent
// points: step 0 applies the zoom itself (the main window only), another
// step moves from the current zoom to zoom + step. A zoom outside 70..150
// beeps and changes nothing (false). For the main window (object name
// "frmCorvalen") the grid cell size follows. The caller stores the zoom.
bool ScaleForm(QWidget* form, int step);

// "[Start]" and the names of the current planner's resources (only those
// in view when onlyInView); selects item index + 1, or 0 for a short list.
void FillResourceCombo(QComboBox* combo, int index, bool onlyInView);

// The system's beep. Tests install a hook that sees every beep instead
// (nullptr restores the system's).
void Beep();
void SetBeepHook(std::function<void()> hook);

// ---- Help. Our help pages are HTML files in the "help" folder beside the
// program: "index.html" holds the contents, "context-N.html" context N.
// Every window carries its context in the property "HelpContext".
inline constexpr const char* conHelpContextProperty = "HelpContext";

// Sets the help folder (the running program's folder + "help").
void SetHelpFile();
QString HelpFolder();
// Points the help at another folder (tests).
void SetHelpFolder(const QString& folder);
// The page of a context; contents for 0 or below.
QString HelpPagePath(int context);
// Opens the page of the active window's help context (or of form's when
// given); a missing page, or one that no program on the desktop opens,
// gives a plain message. Records that help was shown when it opened.
void ShowContextHelp(QWidget* form = nullptr);
void ShowHelpContext(int context);
void ShowHelpContents();

// Where help goes: opening a page, telling of a missing one and of one that
// nothing could open. Tests install their own; nullptr restores the
// desktop's browser and a box for each.
struct THelpViewer {
  std::function<bool(const QUrl&)> Open;
  std::function<void(const QString& path)> Missing;
  std::function<void(const QString& path)> NotOpened;
};
void SetHelpViewer(const THelpViewer* viewer);

// Makes F1 open the help page of the active window's help context (or of the
// focused control's own, where it has one, and the help contents in a window
// without one) in every window of the program. Installed by the start-up
// before its first window and by the main window; a second call does nothing.
void InstallHelpKey();
// Takes the key away again (tests).
void RemoveHelpKey();
