// Main window: the menu bar and the four toolbars, and the run-time menu
// items rebuilt from the current planner (views, recent files, icon tracks,
// reports) with the view combo and the shortcuts.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "MenuColumnStyle.h"
#include "ModCommandArt.h"
#include "ModDates.h"
#include "ModFileRecent.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModShortenPath.h"
#include "ToolbarHost.h"
#include "ViewCombo.h"
#include "WindowCommand.h"
#include "WindowHelpers.h"

namespace {

// Position of the first recent-file item in the File menu.
constexpr int conRecentFilePosition = 15;

}  // namespace

// A name that was never registered through the menu helper in CreateMenus gives nullptr, so
// callers such as SetUpMenu depend on CreateMenus having run first.
QMenu* TfrmCorvalen::Menu(const QString& name) const { return menus_.value(name, nullptr); }

void TfrmCorvalen::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("mnuMain"));
  // A menu named name with caption under parent (the menu bar when null).
  auto menu = [this, bar](const char* name, const char* caption, QMenu* parent) {
    // The new menu is parented to its parent menu, or to the menu bar at top level, so Qt deletes
    // it along with that owner.
    auto* m = new QMenu(QString::fromLatin1(caption), parent ? static_cast<QWidget*>(parent) : bar);
    m->setObjectName(QLatin1String(name));
    // The menu's own action carries the same name, so code that walks a menu's actions by name,
    // like the Z-prefix sweep in SetUpMenu, also sees submenus.
    m->menuAction()->setObjectName(QLatin1String(name));
    if (parent)
      parent->addMenu(m);
    else
      bar->addMenu(m);
    // A second menu with the same name replaces the earlier entry in the lookup, though both stay
    // in the menu bar.
    menus_.insert(QLatin1String(name), m);
    return m;
  };
  // Table actions by name; a name the table does not hold is left out.
  auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
    for (const char* n : names) {
      // Any name starting with a dash becomes a separator, so "-" in the lists below never reaches
      // the action table.
      if (n[0] == '-') {
        m->addSeparator();
      } else if (QAction* a = Action(n)) {
        m->addAction(a);
      }
    }
  };

  // File: exactly fifteen items above the recent files, then Exit.
  QMenu* file = menu("mnuFile", "&File", nullptr);
  add(file, {"actNew", "actOpen", "actSave", "mnuSaveAs", "-"});
  QMenu* exportMenu = menu("mnuExport", "&Export", file);
  add(exportMenu, {"mnuSaveAsVersion3", "mnuSavePersonalSettings", "mnuSaveToolbar"});
  QMenu* importMenu = menu("mnuImport", "&Import", file);
  add(importMenu, {"mnuImportPersonalSettings", "mnuImportToolbar"});
  add(file, {"mnuBackup", "actRestore", "-", "actPrint"});
  QMenu* instant = menu("mnuPrintInstant", "Print &instant report", file);
  add(instant, {"actPrintKey"});
  // This action gets its week-choice submenu a few steps later, once that submenu has been filled.
  instant->addAction(mnuPrintScheduleFor_);
  auto* schedule = new QMenu(instant);
  schedule->setObjectName(QStringLiteral("mnuPrintScheduleForMenu"));
  add(schedule, {"mnuPrintScheduleThisWeek", "mnuPrintScheduleNextWeek"});
  mnuPrintScheduleFor_->setMenu(schedule);
  QMenu* notes = menu("mnuPrintNotes", "&Notes", instant);
  add(notes, {"actPrintNotes", "-", "mnuToday", "mnuLastWeek", "mnuThisWeek", "mnuNextWeek", "mnuLastMonth",
              "mnuThisMonth", "mnuNextMonth", "mnuAllPast", "mnuAllFuture"});
  menu("mnuPrintMemorisedReport", "&Memorised reports", instant);
  menu("mnuPrintTrackReport", "&Tracked icon reports", instant);
  instant->addSeparator();
  add(instant, {"mnuReprintLastReport"});
  file->addAction(mnuSendMail_);
  file->addAction(mnuSendMailToAll_);
  file->addSeparator();
  add(file, {"actExit"});
  // Counts 16 entries: the fifteen above the recent files plus Exit. It holds only when every
  // named action exists, because add silently skips unknown names.
  Q_ASSERT(file->actions().size() == conRecentFilePosition + 1);

  // Edit.
  QMenu* edit = menu("mnuEdit", "&Edit", nullptr);
  add(edit, {"actUndo", "-", "mnuCutIcons", "mnuCopyIcons", "mnuPasteIcons", "-", "mnuCutNotes", "mnuCopyNotes",
             "mnuPasteNotes", "-", "mnuCutIconsandNotes", "mnuCopyIconsandNotes", "mnuPasteIconsandNotes", "-",
             "mnuClearRow", "mnuClearColumn", "-"});
  QMenu* resources = menu("mnuEditResource", "&Resources", edit);
  add(resources, {"actAdd", "actChange", "actDelete", "actMove", "-", "actViewResource"});
  resources->addAction(actMoveUp_);
  resources->addAction(actMoveDown_);
  add(edit, {"actReadNotes", "actEditIcons", "-", "mnuTrafficLight"});

  // Navigate.
  QMenu* move = menu("mnuMove", "&Navigate", nullptr);
  add(move, {"actMoveToHome", "actMoveToCurrentDate", "-", "actMoveToStartDate", "actMoveToLastDate", "-",
             "actMoveMonthBackwards", "actMoveMonthForwards", "-", "actMoveToTop", "actMoveToBottom"});

  // Views: Full planner, the categories (inserted after it), the rest.
  QMenu* views = menu("mnuViews", "&Views", nullptr);
  // Category submenus are later inserted just after this item, ahead of the separator that follows
  // it.
  add(views, {"mnuFullPlanner", "-"});
  menu("mnuPersonalViews", "&Personal views", views);
  add(views, {"mnuSearch", "mnuEditPersonalViews"});
  Action("mnuFullPlanner")->setCheckable(true);

  // Symbols: filled from the icon set, a new column every so many items.
  QMenu* symbols = menu("mnuSymbols", "&Symbols", nullptr);
  // Without a Prog object the menu still breaks into columns, at 20 items each.
  TMenuColumnStyle::Install(symbols, Prog ? Prog->SymbolsPerColumn : 20);

  // Options.
  QMenu* options = menu("mnuOptions", "&Options", nullptr);
  add(options, {"mnuStatistics"});
  QMenu* tracking = menu("mnuIconTracking", "&Icon tracking", options);
  add(tracking, {"mnuIconTrackingNew"});
  options->addSeparator();
  QMenu* toolbars = menu("mnuToolbars", "&Toolbars", options);
  add(toolbars, {"mnuToolbarBasic", "mnuToolbarPlanner", "mnuToolbarEditing", "mnuToolbarView", "-",
                 "mnuToolbarReset"});
  for (const char* n : {"mnuToolbarBasic", "mnuToolbarPlanner", "mnuToolbarEditing", "mnuToolbarView"})
    Action(n)->setCheckable(true);
  add(options, {"-", "mnuFileDetails", "mnuPreferences"});

  // Help.
  QMenu* help = menu("mnuHelp", "&Help", nullptr);
  add(help, {"mnuContents", "mnuThisscreen", "-", "mnuGettingStarted", "mnuHowtouseCorvalen", "mnuHowdoI", "-",
             "mnuOpensampleofficeplanner", "mnuOpensamplehotelplanner", "mnuOpensamplepropertyplanner", "-",
             "mnuContact", "mnuAboutCorvalen"});
  struct THelpItem {
    const char* Name;
    int Context;
  };
  // Contexts follow the rules of actHelpExecute: 0 shows the contents, positive values pick a help
  // page, -1 opens About, and -3 to -5 open a sample; for example -4 gives samples[4 - 3], the
  // hotel planner. Contact has no context because its own click handler serves it.
  for (const THelpItem& h : {THelpItem{"mnuContents", 0}, THelpItem{"mnuThisscreen", 40},
                             THelpItem{"mnuGettingStarted", 20}, THelpItem{"mnuHowtouseCorvalen", 30},
                             THelpItem{"mnuHowdoI", 160}, THelpItem{"mnuOpensampleofficeplanner", -3},
                             THelpItem{"mnuOpensamplehotelplanner", -4}, THelpItem{"mnuOpensamplepropertyplanner", -5},
                             THelpItem{"mnuAboutCorvalen", -1}})
    if (QAction* a = Action(h.Name)) a->setProperty(conHelpContextProperty, h.Context);

  // This must come before the connections below, because it creates cmbView_ and the btnBasic
  // toggle actions they use.
  CreateToolbars();
  // Icons go on the actions themselves, so the toolbar buttons, which show their default action,
  // get them too.
  SetUpCommandPictures();

  // The commands of the views and toolbars.
  for (const char* n : {"mnuFullPlanner", "btnSearch"}) {
    QAction* a = Action(n);
    // The action is captured so actViewsExecute can tell which view item was chosen.
    connect(a, &QAction::triggered, this, [this, a] { actViewsExecute(a); });
  }
  connect(Action("mnuSearch"), &QAction::triggered, this, [this] { mnuSearchClick(); });
  connect(Action("mnuEditPersonalViews"), &QAction::triggered, this, [this] { mnuSearchClick(); });
  for (const char* n : {"mnuToolbarBasic", "mnuToolbarPlanner", "mnuToolbarEditing", "mnuToolbarView",
                        "mnuToolbarReset", "btnBasic12", "btnBasic13", "btnBasic14"}) {
    QAction* a = Action(n);
    connect(a, &QAction::triggered, this, [this, a] { actToolbarExecute(a); });
  }
  // The symbol buttons and items are available while actSymbol is.
  if (QAction* symbol = Action("actSymbol"))
    connect(symbol, &QAction::changed, this, [this, symbol] {
      // A button with no default action is left as it is; such placeholders are already disabled
      // by AddToolButton.
      for (QToolButton* b : symbolButtons_)
        if (b->defaultAction()) b->defaultAction()->setEnabled(symbol->isEnabled());
      for (QAction* a : Menu(QStringLiteral("mnuSymbols"))->actions()) a->setEnabled(symbol->isEnabled());
    });
  connect(cmbView_, &QComboBox::activated, this, [this](int row) { cmbViewSelect(row); });
  connect(cmbView_, &TViewComboBox::DropDown, this, [this] { cmbViewDropDown(); });

  // Only created and wired up here; nothing in this function starts it. On each 250 ms tick it
  // refreshes the toolbar state shown to the user.
  timToobarCloseDetect_ = new QTimer(this);
  timToobarCloseDetect_->setObjectName(QStringLiteral("timToobarCloseDetect"));
  timToobarCloseDetect_->setInterval(250);
  connect(timToobarCloseDetect_, &QTimer::timeout, this, [this] { ShowToolbarState(); });
  // When a default position is asked for a toolbar index 1 to 4 before the window is visible, the
  // window notes that this toolbar was placed early.
  if (KVIni) KVIni->DefaultWindowPosition = [this](int index) {
    TWindowPosition record;
    SetUpWindowDefaultPosition(index, record);
    if (index >= 1 && index <= 4 && !isVisible()) defaultPlaceEarly_[index] = true;
    return record;
  };
}

void TfrmCorvalen::AddToolButton(TToolbarHost* bar, const QString& name, QAction* action, int tag) {
  auto* b = new QToolButton(bar->Bar());
  b->setObjectName(name);
  // Every button has the same fixed size, so toolbar widths depend only on how many buttons and
  // separators they hold.
  b->setFixedSize(27, 26);
  b->setIconSize(QSize(16, 16));
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  if (action) b->setDefaultAction(action);
  else b->setEnabled(false);
  b->setProperty(conTagProperty, tag);
  bar->AddItem(b);
}

void TfrmCorvalen::CreateToolbars() {
  setDockNestingEnabled(false);
  toolbars_[1] = new TToolbarHost(QStringLiteral("tlbPlanner"), QStringLiteral("Symbols"), 1, this);
  toolbars_[2] = new TToolbarHost(QStringLiteral("tlbEdit"), QStringLiteral("Editing"), 2, this);
  toolbars_[3] = new TToolbarHost(QStringLiteral("tlbBasic"), QStringLiteral("Main"), 3, this);
  toolbars_[4] = new TToolbarHost(QStringLiteral("tlbView"), QStringLiteral("Search and view"), 4, this);
  // Each toolbar is laid out once, with all its items in.
  const TToolbarHost::TBatch basicBatch(toolbars_[3]), editBatch(toolbars_[2]), viewBatch(toolbars_[4]);

  // The main toolbar: files, printing, navigation, the three toggles, the
  // network status and help.
  TToolbarHost* basic = toolbars_[3];
  struct TButton {
    const char* Action;
    int Separator;  // separator number placed before the button, 0 for none
  };
  const TButton buttons[16] = {{"actNew", 0},          {"actOpen", 0},           {"actUndo", 0},
                               {"actSave", 1},         {"actBackup", 0},         {"actPrint", 5},
                               {"actMoveToStartDate", 2}, {"actMoveToTop", 0},   {"actMoveToHome", 0},
                               {"actMoveToBottom", 0}, {"actMoveToLastDate", 0}, {"btnBasic12", 3},
                               {"btnBasic13", 0},      {"btnBasic14", 0},        {"actTrafficLight", 6},
                               {"mnuThisscreen", 4}};
  for (int i = 0; i < 16; ++i) {
    // Separator numbers record their own identity, not their order, so the names run 1, 5, 2, 3,
    // 6, 4 from left to right.
    if (buttons[i].Separator) basic->AddSeparator(QStringLiteral("tlbBasicSep%1").arg(buttons[i].Separator));
    // Buttons are named by position, so the button for entry 12 is btnBasic12, matching the name
    // of its own toggle action.
    AddToolButton(basic, QStringLiteral("btnBasic%1").arg(i + 1), Action(buttons[i].Action), 0);
  }
  for (const char* n : {"btnBasic12", "btnBasic13", "btnBasic14"}) Action(n)->setCheckable(true);

  // The editing toolbar.
  const char* editing[5] = {"actAdd", "actDelete", "actChange", "actMove", "actEditIcons"};
  for (int i = 0; i < 5; ++i)
    AddToolButton(toolbars_[2], QStringLiteral("btnEdit%1").arg(i + 1), Action(editing[i]), 0);

  // The search-and-view toolbar: the search button and the view combo.
  AddToolButton(toolbars_[4], QStringLiteral("btnSearch"), Action("btnSearch"), 0);
  // Parented to the view toolbar's bar widget, so it lives and docks along with that toolbar.
  cmbView_ = new TViewComboBox(toolbars_[4]->Bar());
  toolbars_[4]->AddItem(cmbView_);

  // Toolbars start hidden and docked at the top; whether each one is shown is decided later.
  for (int i = 1; i <= 4; ++i) {
    TToolbarHost* t = toolbars_[i];
    t->hide();
    addDockWidget(Qt::TopDockWidgetArea, t, Qt::Horizontal);
    connect(t, &TToolbarHost::EndDock, this, [this, t] { tlbBasicEndDock(t); });
  }
  FindBasicToolbarButtons();
}

void TfrmCorvalen::FindBasicToolbarButtons() {
  // One walk over the window's buttons, each kept by its name.
  QHash<QString, QToolButton*> byName;
  for (QToolButton* b : findChildren<QToolButton*>())
    if (!b->objectName().isEmpty() && !byName.contains(b->objectName())) byName.insert(b->objectName(), b);
  basicButtons_.assign(17, nullptr);
  // A name that is not found leaves a null slot. CreateToolbars makes only btnBasic1 to
  // btnBasic16, so slot 17 stays null unless some other button carries that name.
  for (int i = 1; i <= 17; ++i) basicButtons_[i - 1] = byName.value(QStringLiteral("btnBasic%1").arg(i));
  editButtons_.assign(5, nullptr);
  for (int i = 1; i <= 5; ++i) editButtons_[i - 1] = byName.value(QStringLiteral("btnEdit%1").arg(i));
  CollectActionLists();
}

void TfrmCorvalen::SetUpCommandPictures() {
  imlBasicToolbar_.Clear();
  // The picture list is rebuilt from scratch, so running this again does not pile up duplicate
  // images.
  for (int i = 0; i < CommandArt::conCommandPictureCount; ++i) imlBasicToolbar_.Add(CommandArt::CommandPicture(i));
  for (QAction* a : actions_) {
    const int picture = a->property(conImageIndexProperty).toInt();
    // Actions whose image index is negative or past the end of the list keep whatever icon they
    // already have.
    if (picture >= 0 && picture < imlBasicToolbar_.Count()) a->setIcon(QIcon(imlBasicToolbar_.Image(picture)));
  }
}

void TfrmCorvalen::SetUpMenu() {
  // Every view item goes; the combo is emptied.
  QMenu* views = Menu(QStringLiteral("mnuViews"));
  QMenu* personal = Menu(QStringLiteral("mnuPersonalViews"));
  // Only run-time items have names starting with Z; the fixed items start with mnu and survive the
  // rebuild.
  auto removeZ = [](QMenu* m) {
    for (QAction* a : m->actions())
      if (a->objectName().startsWith(QLatin1Char('Z'))) {
        m->removeAction(a);
        if (a->menu()) a->menu()->deleteLater();
        // Deletion waits for the event loop, so an action whose triggered signal is still being
        // handled is not destroyed while in use.
        a->deleteLater();
      }
  };
  removeZ(views);
  removeZ(personal);
  // Stops the combo's signals while it is cleared and refilled; the blocker lifts when this
  // function returns.
  const QSignalBlocker blockCombo(cmbView_);
  cmbView_->clear();

  auto viewItem = [this](QMenu* parent, const QString& name, const QString& caption, QAction* before) {
    auto* a = new QAction(PlainCaption(caption), parent);
    a->setObjectName(name);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, a] { actViewsExecute(a); });
    parent->insertAction(before, a);
    return a;
  };

  // Full planner, then the personal views.
  cmbView_->AddRow(QStringLiteral("Full planner"), 0, QStringLiteral("mnuFullPlanner"));
  if (planner_ && planner_->PersonalViewCount() > 0) {
    // A row with an empty name stands for no menu item and acts as a heading in the combo.
    cmbView_->AddRow(QStringLiteral("Personal views"), 1, QString());
    for (int n = 1; n <= planner_->PersonalViewCount(); ++n) {
      const QString view = planner_->PersonalView(n - 1);
      // The comment marker ends the list, and no personal view after it is shown.
      if (view == CommentMarker) break;
      const QString title = SplitSelection(view).Title;
      // Personal view items are numbered from 1 as ZZZ1, ZZZ2 and so on; the Z prefix lets the
      // next rebuild sweep them away.
      const QString name = QStringLiteral("ZZZ%1").arg(n);
      viewItem(personal, name, title, nullptr);
      cmbView_->AddRow(title, 2, name);
    }
  }

  // The categories after Full planner, each with its values.
  if (planner_) {
    for (int c = 0; c < planner_->CategoryCount(); ++c) {
      const QList<QAction*> items = views->actions();
      // Each category goes just before items[c + 1]. For c = 0 that is the separator after Full
      // planner; for c = 1 it is the same separator, now at index 2, so Z1 lands after Z0 and the
      // categories keep their order.
      QAction* before = c + 1 < items.size() ? items[c + 1] : nullptr;
      auto* sub = new QMenu(PlainCaption(planner_->GetCategory(c)), views);
      const QString name = QStringLiteral("Z%1").arg(c);
      sub->setObjectName(name);
      sub->menuAction()->setObjectName(name);
      views->insertMenu(before, sub);
      for (int v = 0; v < planner_->GetCategoryValueCount(c); ++v) {
        const QString value = planner_->GetCategoryValue(c, v);
        const QString itemName = QStringLiteral("Z%1Z%2").arg(c).arg(v);
        // Only a blank value adds the category's heading row to the combo, followed by the none
        // row; other values add a single row.
        const bool none = Trim(value).isEmpty();
        viewItem(sub, itemName, none ? conSelNone : value, nullptr);
        if (none) {
          cmbView_->AddRow(planner_->GetCategory(c), 1, QString());
          cmbView_->AddRow(conSelNone, 2, itemName);
        } else {
          cmbView_->AddRow(value, 2, itemName);
        }
      }
    }
  }

  // Search results; the combo as wide as its widest row, within the window.
  cmbView_->AddRow(QStringLiteral("Search results"), 1, QString());
  const QFontMetrics fm(font());
  // Room is left for two scroll bars so that neither the text nor the drop-down list is crowded by
  // them.
  const int scrollBars = 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  int widest = 0;
  for (int row = 0; row < cmbView_->count(); ++row)
    widest = std::max(widest, fm.horizontalAdvance(cmbView_->itemText(row) + QStringLiteral("XXXX")));
  // A name of ordinary length is never cut.
  cmbView_->SetWidths(widest + scrollBars, fm.horizontalAdvance(QString(24, QLatin1Char('X'))) + scrollBars);
  toolbars_[4]->Relayout();
  cmbView_->setCurrentIndex(0);
  comboShownRow_ = 0;
  // Only the direct items of Views are unchecked here; items inside the category submenus were
  // just created and start unchecked.
  for (QAction* a : views->actions()) a->setChecked(false);
  Action("mnuFullPlanner")->setChecked(true);

  // Recent files, just above Exit.
  QMenu* file = Menu(QStringLiteral("mnuFile"));
  for (QAction* a : file->actions())
    if (a->objectName().startsWith(QLatin1Char('R'))) {
      file->removeAction(a);
      a->deleteLater();
    }
  // Missing entries are skipped, so the R numbers can have gaps while each tag stays n + 1, the
  // index RecentFileEntry was given.
  for (int n = 0; n < conRecentFileCount; ++n) {
    const TRecentFile entry = RecentFileEntry(n + 1);
    if (entry.FilePath.isEmpty()) continue;
    const QFontMetrics menuFm(file->font());
    const QString shown =
        ShortenPath(entry.FilePath, 300, [&menuFm](const QString& t) { return menuFm.horizontalAdvance(t); });
    auto* a = new QAction(PlainCaption(shown), file);
    a->setObjectName(QStringLiteral("R%1").arg(n));
    a->setProperty(conTagProperty, n + 1);
    a->setToolTip(entry.FilePath);
    connect(a, &QAction::triggered, this, [this, a] { actRecentFileExecute(TagOf(a)); });
    const QList<QAction*> items = file->actions();
    // The min keeps the index in range when earlier entries were skipped. With entry 1 empty,
    // entry 2 asks for index 16 in a 16-item menu, gets 15 (Exit), and still goes right above
    // Exit.
    const int at = std::min<int>(conRecentFilePosition + n, static_cast<int>(items.size()) - 1);
    file->insertAction(items[at], a);
  }

  // Icon tracks, memorised reports and tracked-icon reports.
  QMenu* tracking = Menu(QStringLiteral("mnuIconTracking"));
  for (QAction* a : tracking->actions())
    if (a->objectName().startsWith(QLatin1Char('T'))) {
      tracking->removeAction(a);
      a->deleteLater();
    }
  QMenu* memorised = Menu(QStringLiteral("mnuPrintMemorisedReport"));
  QMenu* trackReports = Menu(QStringLiteral("mnuPrintTrackReport"));
  // These two submenus hold only run-time items, so every action in them is removed.
  for (QMenu* m : {memorised, trackReports})
    for (QAction* a : m->actions()) {
      m->removeAction(a);
      a->deleteLater();
    }
  auto runTime = [this](QMenu* parent, const QString& name, const QString& caption, int tag, const char* command) {
    auto* a = new QAction(PlainCaption(caption), parent);
    a->setObjectName(name);
    a->setProperty(conTagProperty, tag);
    // Stores the name of the command the item runs, alongside its tag.
    a->setProperty("Command", QLatin1String(command));
    // Icon track items open the tracking screen; report items print.
    if (name.startsWith(QLatin1Char('T')))
      connect(a, &QAction::triggered, this, [this, a] { RunCommand([&] { actOptionsExecute(TagOf(a)); }); });
    else
      connect(a, &QAction::triggered, this, [this, a] { RunCommand([&] { actPrintMemorisedReportExecute(a); }); });
    parent->addAction(a);
  };
  if (planner_) {
    for (int t = 0; t < planner_->TrackCount(); ++t) {
      const QString name = planner_->GetTrackName(t);
      // A blank track name is skipped but its index is not reused, so numbers and tags can have
      // gaps; a track's tracking item gets tag t + 7, while its report item gets tag t.
      if (Trim(name).isEmpty()) continue;
      runTime(tracking, QStringLiteral("T%1").arg(t), name, t + 7, "actOptions");
      runTime(trackReports, QStringLiteral("I%1").arg(t), name, t, "actPrintMemorisedReport");
    }
    for (int r = 0; r < planner_->ReportCount(); ++r) {
      const TReport* report = planner_->Report(r);
      if (!report || Trim(report->Title).isEmpty()) continue;
      runTime(memorised, QStringLiteral("M%1").arg(r), report->Title, r, "actPrintMemorisedReport");
    }
  }

  // Shortcuts are reapplied on every rebuild, after all the menu items are in place.
  SetUpShortcuts();
}

void TfrmCorvalen::SetUpShortcuts() {
  struct TShortcut {
    const char* Action;
    const char* Keys;
  };
  static const TShortcut always[] = {
      {"actMoveToHome", "Home"},          {"actMoveToBottom", "End"},
      {"actMoveUpScreen", "PgUp"},        {"actMoveDownScreen", "PgDown"},
      {"actMoveUp", "Alt+Up"},            {"actMoveDown", "Alt+Down"},
      {"actMoveUpLine", "Ctrl+Up"},       {"actMoveDownLine", "Ctrl+Down"},
      {"actMoveLeftWeek", "Ctrl+Left"},   {"actMoveRightWeek", "Ctrl+Right"},
      {"actMoveMonthBackwards", "Shift+Ctrl+Left"}, {"actMoveMonthForwards", "Shift+Ctrl+Right"}};
  static const TShortcut selection[] = {
      {"actSelectUpLine", "Up"},           {"actSelectDownLine", "Down"},
      {"actSelectLeftCol", "Left"},        {"actSelectRightCol", "Right"},
      {"actSelectRemoveLine", "Shift+Up"}, {"actSelectAddLine", "Shift+Down"},
      {"actSelectRemoveCol", "Shift+Left"}, {"actSelectAddCol", "Shift+Right"}};
  auto set = [this](const TShortcut& s) {
    QAction* a = Action(s.Action);
    // Looks through the window's child actions when the table does not know the name.
    if (!a) a = findChild<QAction*>(QLatin1String(s.Action));
    // PortableText reads key names like PgUp in their fixed English form, whatever the locale.
    if (a) a->setShortcut(QKeySequence(QString::fromLatin1(s.Keys), QKeySequence::PortableText));
  };
  for (const TShortcut& s : always) set(s);
  // The new scheme's keys stay once given, until the program ends.
  if (Prog && Prog->UseNewKeyboardShortcuts) newShortcutsSet_ = true;
  if (newShortcutsSet_)
    for (const TShortcut& s : selection) set(s);
}
