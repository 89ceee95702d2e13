// The main window's action table.
#include "MainActions.h"

#include <QAction>
#include <QKeySequence>
#include <QSet>
#include <QWidget>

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
      {"actUndo", "&Undo", "Ctrl+Z", 0, 2},
      {"actTrafficLight", "Open this planner for editing", "", 0, 14},
      // The Edit menu's item of the network status (the button has the action).
      {"mnuTrafficLight", "Open this planner for editing", "", 0, 14},
      // Edit menu: icons, clearing, cut, copy and paste (Tag: the parts,
      // 1 icons, 2 notes, 3 both; for clearing 0 columns, 1 rows).
      {"actSymbol", "Symbol", "", 0, -1},
      {"actClear", "Clear", "", 0, -1},
      {"mnuClearColumn", "Clear &column...", "Alt+C", 0, -1},
      {"mnuClearRow", "Clear &row...", "Alt+R", 1, -1},
      {"actCutCopyPaste", "Cut, copy and paste", "", 0, -1},
      {"mnuCutIcons", "Cu&t symbols", "Ctrl+X", 1, -1},
      {"mnuCopyIcons", "&Copy symbols", "Ctrl+C", 1, -1},
      {"mnuPasteIcons", "&Paste symbols", "Ctrl+V", 1, -1},
      {"mnuCutNotes", "Cut notes", "Shift+X", 2, -1},
      {"mnuCopyNotes", "Copy notes", "Shift+C", 2, -1},
      {"mnuPasteNotes", "Paste notes", "Shift+V", 2, -1},
      {"mnuCutIconsandNotes", "Cut symbols and notes", "Ctrl+Shift+X", 3, -1},
      {"mnuCopyIconsandNotes", "Copy symbols and notes", "Ctrl+Shift+C", 3, -1},
      {"mnuPasteIconsandNotes", "Paste symbols and notes", "Ctrl+Shift+V", 3, -1},
      // Navigate menu: scrolling (the shortcuts are the same in both keyboard
      // schemes) and the selection keys of the new scheme.
      {"actMoveToHome", "&Home position", "Home", 0, 8},
      {"actMoveToCurrentDate", "&Current date", "", 1, -1},
      {"actMoveToStartDate", "&Start date", "", 2, 6},
      {"actMoveMonthBackwards", "&Month backwards", "Shift+Ctrl+Left", 3, -1},
      {"actMoveLeftWeek", "Week backwards", "Ctrl+Left", 4, -1},
      {"actMoveMonthForwards", "Month &forwards", "Shift+Ctrl+Right", 5, -1},
      {"actMoveRightWeek", "Week forwards", "Ctrl+Right", 6, -1},
      {"actMoveToLastDate", "&End date", "", 7, 10},
      {"actMoveUpLine", "Up one resource", "Ctrl+Up", 8, -1},
      {"actMoveUpScreen", "Up one screen", "PgUp", 9, -1},
      {"actMoveToTop", "&Top resource", "", 10, 7},
      {"actMoveDownLine", "Down one resource", "Ctrl+Down", 11, -1},
      {"actMoveDownScreen", "Down one screen", "PgDown", 12, -1},
      {"actMoveToBottom", "&Last resource", "End", 13, 9},
      {"actSelectUpLine", "Select up", "", 0, -1},
      {"actSelectDownLine", "Select down", "", 1, -1},
      {"actSelectLeftCol", "Select left", "", 2, -1},
      {"actSelectRightCol", "Select right", "", 3, -1},
      {"actSelectRemoveLine", "Select one row less", "", 4, -1},
      {"actSelectAddLine", "Select one row more", "", 5, -1},
      {"actSelectRemoveCol", "Select one column less", "", 6, -1},
      {"actSelectAddCol", "Select one column more", "", 7, -1},
      // Options menu.
      {"mnuFileDetails", "&File settings...", "", 4, -1},
      {"mnuPreferences", "User &preferences...", "", 5, -1},
      // Menus, views and toolbars.
      {"mnuFullPlanner", "&Full planner", "", 0, -1},
      {"mnuSearch", "&Search...", "", 0, 33},
      {"mnuEditPersonalViews", "&Edit personal views...", "", 0, -1},
      {"btnSearch", "Search", "", 0, 33},
      {"mnuToolbarBasic", "&Main", "", 0, -1},
      {"mnuToolbarPlanner", "&Symbols", "", 1, -1},
      {"mnuToolbarEditing", "&Editing", "", 2, -1},
      {"mnuToolbarView", "Search and &view", "", 3, -1},
      {"mnuToolbarReset", "&Reset toolbar positions", "", 4, -1},
      {"btnBasic12", "Hide symbols toolbar", "", 1, 12},
      {"btnBasic13", "Hide editing toolbar", "", 2, 13},
      {"btnBasic14", "Hide search and view toolbar", "", 3, 11},
      // Editing: icons and resources.
      {"actAdd", "&Add resource...", "", 0, 17},
      {"actDelete", "&Delete resource...", "", 0, 18},
      {"actChange", "&Change resource...", "", 0, 19},
      {"actMove", "Mo&ve resource...", "", 0, 20},
      {"actViewResource", "&View resource...", "", 0, -1},
      {"actEditIcons", "Edit &icon list...", "", 0, 21},
      {"actReadNotes", "Read all &notes...", "", 0, -1},
      // Printing and statistics.
      {"actPrint", "&Print...", "Ctrl+P", 0, 5},
      {"actPrintKey", "Symbols &key", "", 0, -1},
      {"actPrintNotes", "&All notes", "", 0, -1},
      {"mnuToday", "Notes for &today", "", 0, -1},
      {"mnuLastWeek", "&Last week", "", 1, -1},
      {"mnuThisWeek", "This &week", "", 2, -1},
      {"mnuNextWeek", "&Next week", "", 3, -1},
      {"mnuLastMonth", "Last &month", "", 4, -1},
      {"mnuThisMonth", "This m&onth", "", 5, -1},
      {"mnuNextMonth", "Ne&xt month", "", 6, -1},
      {"mnuAllPast", "All &past notes", "", 7, -1},
      {"mnuAllFuture", "All &future notes", "", 8, -1},
      {"mnuPrintScheduleThisWeek", "&This week", "", 0, -1},
      {"mnuPrintScheduleNextWeek", "&Next week", "", 0, -1},
      {"mnuReprintLastReport", "&Reprint last report printed", "", 0, -1},
      {"mnuStatistics", "&Statistics...", "", 0, -1},
      {"mnuIconTrackingNew", "&New icon track...", "", 6, -1},
      // Closing and help.
      {"actExit", "E&xit", "", 0, -1},
      {"mnuContents", "&Contents", "", 0, -1},
      {"mnuThisscreen", "&This screen", "", 0, 36},
      {"mnuGettingStarted", "&Getting started", "", 0, -1},
      {"mnuHowtouseCorvalen", "How to use &Corvalen", "", 0, -1},
      {"mnuHowdoI", "&How do I?", "", 0, -1},
      {"mnuOpensampleofficeplanner", "Open sample &office planner", "", 0, -1},
      {"mnuOpensamplehotelplanner", "Open sample hotel &planner", "", 0, -1},
      {"mnuOpensamplepropertyplanner", "Open &sample property planner", "", 0, -1},
      {"mnuContact", "Contact Brenlock...", "", 0, -1},
      {"mnuAboutCorvalen", "&About Corvalen", "", 0, -1},
  };
  return rows;
}

bool CommandIsPending(const char* name) {
  // The commands whose work is not part of the program yet: every command of
  // the table has its work now, so none waits.
  static const QSet<QString> pending;
  return pending.contains(QLatin1String(name));
}

std::vector<QAction*> CreateMainActions(QObject* owner) {
  std::vector<QAction*> actions;
  auto* widget = qobject_cast<QWidget*>(owner);
  for (const TActionRow& row : MainActionRows()) {
    auto* a = new QAction(QString::fromLatin1(row.Caption), owner);
    a->setObjectName(QLatin1String(row.Name));
    if (*row.Shortcut)
      a->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText));
    a->setShortcutContext(Qt::WindowShortcut);
    a->setProperty(conTagProperty, row.Tag);
    a->setProperty(conImageIndexProperty, row.Picture);
    if (CommandIsPending(row.Name)) a->setProperty(conPendingProperty, true);
    if (widget) widget->addAction(a);
    actions.push_back(a);
  }
  return actions;
}

int TagOf(const QObject* object) { return object ? object->property(conTagProperty).toInt() : 0; }

bool IsPendingCommand(const QObject* action) {
  // Looked for among the object's own properties first: asking for a name
  // that is not there searches every declared property of the class, and
  // this runs for every command after every view change and edit.
  return action && action->dynamicPropertyNames().contains(conPendingProperty) &&
         action->property(conPendingProperty).toBool();
}

QString PlainCaption(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return s;
}
