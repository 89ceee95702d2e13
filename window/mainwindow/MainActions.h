#pragma once
// The main window's commands: one table of rows (name, caption, shortcut,
// Tag, picture), from which the actions are made and, later, the menus and
// toolbars are built. Every action keeps its given name as its objectName,
// its Tag in the dynamic property "Tag" and its picture (an index of the
// command pictures, -1 for none) in "ImageIndex".
#include <QString>
#include <vector>

class QAction;
class QObject;

inline constexpr const char* conTagProperty = "Tag";
inline constexpr const char* conImageIndexProperty = "ImageIndex";
// Set on the actions of commands whose work is not part of the program yet:
// they are shown in the menus and toolbars but stay disabled. Remove a name
// from the list in MainActions.cpp when its command is connected.
inline constexpr const char* conPendingProperty = "Pending";

struct TActionRow {
  const char* Name;
  const char* Caption;
  const char* Shortcut;  // portable text; empty for none
  int Tag;
  int Picture;
};

// The rows of the table, in menu order.
const std::vector<TActionRow>& MainActionRows();

// Makes one action per row, owned by owner; the actions are also added to
// owner when it is a widget, so that their shortcuts work without a menu.
std::vector<QAction*> CreateMainActions(QObject* owner);

// The Tag of an action or widget ("Tag" property; 0 when it has none).
int TagOf(const QObject* object);

// The command's work is not part of the program yet (the table's list, and
// the property on its action).
bool CommandIsPending(const char* name);
bool IsPendingCommand(const QObject* action);

// A caption taken from data with its "&" doubled, so it never makes a
// shortcut letter.
QString PlainCaption(const QString& text);
