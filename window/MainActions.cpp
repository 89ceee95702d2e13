// The main window's action table.
#include "MainActions.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

// The table is built once, on the first call, and the same vector is returned after that. Each row
// gives name, caption, shortcut, tag and picture index; actBackup and mnuBackup share tag and
// picture.
const std::vector<TActionRow>& MainActionRows() {
  static const std::vector<TActionRow> rows = {
      // File menu.
      {"actNew", "&New...", "Ctrl+N", 0, 0},
      {"actOpen", "&Open...", "Ctrl+O", 0, 1},
      {"actSave", "&Save", "Ctrl+S", 0, 3},
      {"mnuSaveAs", "Save &as...", "", 0, -1},
      {"mnuSaveAsVersion3", "Export planner as version &3...", "", 0, -1},
      {"mnuSavePersonalSettings", "Export personal &settings...", "", 0, -1},
      {"mnuSaveToolbar", "Export &toolbar...", "", 0, -1},
      {"mnuImportPersonalSettings", "&Import personal settings...", "", 0, -1},
      {"mnuImportToolbar", "Import tool&bar...", "", 0, -1},
      // The Backup toolbar button, and the Backup menu item, which always
      // opens the dialog.
      {"actBackup", "&Backup...", "", 0, 4},
      {"mnuBackup", "&Backup...", "", 0, 4},
      {"actRestore", "&Restore...", "", 0, -1},
      // Edit menu.
      {"actUndo", "&Undo", "Ctrl+Z", 0, -1},
      {"actTrafficLight", "Open this planner for editing", "", 0, 14},
      // Options menu.
      {"mnuFileDetails", "&File settings...", "", 4, -1},
      {"mnuPreferences", "User &preferences...", "", 5, -1},
  };
  return rows;
}

// Creates one QAction per table row, in table order, each owned by owner. When owner is a widget
// the actions are added to it, so their shortcuts work within that window.
std::vector<QAction*> CreateMainActions(QObject* owner) {
  std::vector<QAction*> actions;
  auto* widget = qobject_cast<QWidget*>(owner);
  for (const TActionRow& row : MainActionRows()) {
    auto* a = new QAction(QString::fromLatin1(row.Caption), owner);
    a->setObjectName(QLatin1String(row.Name));
    // An empty shortcut string leaves the action with no shortcut.
    if (*row.Shortcut)
      a->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText));
    a->setShortcutContext(Qt::WindowShortcut);
    a->setProperty(conTagProperty, row.Tag);
    a->setProperty(conImageIndexProperty, row.Picture);
    if (widget) widget->addAction(a);
    actions.push_back(a);
  }
  return actions;
}

// Gives 0 for a null object or for an object without the tag property.
int TagOf(const QObject* object) { return object ? object->property(conTagProperty).toInt() : 0; }
