// Main window: which commands are available for the current planner, with
// their pictures and hints, the toolbars that go with them, and switching
// everything off while a planner is replaced.
//
// Two conditions decide nearly everything: the planner is held for editing
// by this user (Updateable) and the current view holds a resource.
#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "ModDates.h"
#include "ModFiles.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ToolbarHost.h"
#include "WindowCommon.h"

namespace {

// Command pictures (indexes of the window's command picture list).
enum : int {
  conPicSave = 3,
  conPicBackupOptions = 4,
  conPicPrint = 5,
  conPicSymbolsToggle = 12,
  conPicEditingToggle = 13,
  conPicAdd = 17,
  conPicDelete = 18,
  conPicChange = 19,
  conPicMove = 20,
  conPicEditIcons = 21,
  conPicSaveOff = 22,
  conPicBackupOff = 23,
  conPicPrintOff = 24,
  conPicSymbolsToggleOff = 26,
  conPicEditingToggleOff = 27,
  conPicAddOff = 28,
  conPicDeleteOff = 29,
  conPicChangeOff = 30,
  conPicMoveOff = 31,
  conPicEditIconsOff = 32,
  conPicSearch = 33,
  conPicBackupRemovable = 34,
  conPicBackupNow = 35,
  conPicQuickPrint = 37,
};

// The nine notes items by Tag: today, last, this and next week, last, this
// and next month, all past and all future notes.
constexpr const char* conNotesItems[9] = {"mnuToday",     "mnuLastWeek",  "mnuThisWeek",
                                          "mnuNextWeek",  "mnuLastMonth", "mnuThisMonth",
                                          "mnuNextMonth", "mnuAllPast",   "mnuAllFuture"};

// Cut and copy items, and clearing: available while the cells may change.
constexpr const char* conCellEditItems[] = {"actSymbol",           "actClear",     "mnuClearColumn",
                                            "mnuClearRow",         "actCutCopyPaste", "mnuCutIcons",
                                            "mnuCopyIcons",        "mnuCutNotes",  "mnuCopyNotes",
                                            "mnuCutIconsandNotes", "mnuCopyIconsandNotes"};
constexpr const char* conPasteItems[] = {"mnuPasteIcons", "mnuPasteNotes", "mnuPasteIconsandNotes"};

// The navigation commands that have buttons.
constexpr const char* conNavigationButtons[] = {"actMoveToStartDate", "actMoveToTop", "actMoveToHome",
                                                "actMoveToBottom", "actMoveToLastDate"};

// Picture of an action while it is off ("UnavailableIndex").
constexpr const char* conUnavailableImageProperty = "UnavailableIndex";

// Whether each notes item (by Tag) prints a date that lies on the planner:
// T today, F the first day of T's week, M1 and M2 the first and last days
// of T's month.
void NotesItemsOnPlanner(const TPlanner& planner, TDateTime today, bool items[9]) {
  const TDateTime week = planner.FirstDayOfWeek(today);
  const QDate t = DateTimeToDate(today);
  const QDate m1(t.year(), t.month(), 1);
  auto on = [&planner](TDateTime a, TDateTime b) { return planner.DateIsOnPlanner(a) || planner.DateIsOnPlanner(b); };
  auto day = [](const QDate& d) { return DateToDateTime(d); };
  items[0] = planner.DateIsOnPlanner(today);
  items[1] = on(week - 7, week - 1);
  items[2] = on(week, week + 6);
  items[3] = on(week + 7, week + 13);
  items[4] = on(day(m1) - 1, day(m1.addMonths(-1)));
  items[5] = on(day(m1), day(m1.addMonths(1)) - 1);
  items[6] = on(day(m1.addMonths(1)), day(m1.addMonths(2)) - 1);
  items[7] = DayOf(today) > DayOf(planner.ActiveStartDate());
  items[8] = DayOf(today) < DayOf(planner.ActiveEndDate());
}

// Availability of a command: a command whose work is not part of the
// program yet stays off whatever the planner's state.
void Enable(QAction* action, bool available) {
  if (action) action->setEnabled(available && !IsPendingCommand(action));
}

}  // namespace

void TfrmCorvalen::SetRemovableDriveTest(std::function<bool(const QString&)> test) {
  removableDriveTest_ = std::move(test);
  backupDriveTested_ = false;
}

void TfrmCorvalen::CollectActionLists() {
  // Once the buttons exist: a command with a button on one of the toolbars
  // goes into the first list.
  actToolbarsAndMenus_.clear();
  actMenusNoButton_.clear();
  std::vector<QAction*> all = actions_;
  for (QAction* extra : {actPrintSchedule_, popStatsByResource_, actSendMail_, mnuSendMail_, mnuSendMailToAll_,
                         popSendMail_, actMoveUp_, actMoveDown_})
    if (extra) all.push_back(extra);
  // The actions behind the toolbars' buttons, gathered once.
  QSet<const QAction*> withButton;
  for (const auto* buttons : {&basicButtons_, &editButtons_})
    for (const QToolButton* b : *buttons)
      if (b && b->defaultAction()) withButton.insert(b->defaultAction());
  if (const auto* search = findChild<QToolButton*>(QStringLiteral("btnSearch")); search && search->defaultAction())
    withButton.insert(search->defaultAction());
  for (QAction* a : all) (withButton.contains(a) ? actToolbarsAndMenus_ : actMenusNoButton_).push_back(a);
}

void TfrmCorvalen::DisableMenuToolbar() {
  if (timToobarCloseDetect_) timToobarCloseDetect_->stop();
  for (const auto* list : {&actToolbarsAndMenus_, &actMenusNoButton_})
    for (QAction* a : *list) a->setEnabled(false);
  setWindowTitle(ApplicationTitle());
  for (QLabel* panel : panels_)
    if (panel) panel->clear();
  // Closed by the program: each comes back when the planner that follows
  // makes its command available.
  for (int i = 1; i <= 4; ++i) HideToolbar(toolbars_[i]);
  // The status window of the read that follows paints the screen; nothing
  // is pumped here.
}

bool TfrmCorvalen::EnableMenuToolbar() {
  EnableCommands();
  if (!toolbars_[1]) return false;
  const bool held = planner_ && planner_->Updateable();
  const bool inView = planner_ && planner_->ResourceCountInView() > 0;
  ShowAvailableToolbars(held && inView, held);
  if (toolbarsPlaced_) {
    ShowToolbarState();
    timToobarCloseDetect_->start();
  }
  SetFormCaption();
  UpdateStatusBar();
  ShowNetworkStatus();
  return true;
}

void TfrmCorvalen::EnableCommands() {
  const bool held = planner_ && planner_->Updateable();
  const bool inView = planner_ && planner_->ResourceCountInView() > 0;
  // Every command's availability is decided first and set once, so that a
  // command (and each button and item that shows it) changes only when its
  // state does: this runs after every view change and edit.
  QHash<QAction*, bool> available;
  // Everything back to normal (the table's commands alone while the toolbars
  // are still being made), then the commands by condition.
  for (const auto* list : {&actToolbarsAndMenus_, &actMenusNoButton_})
    for (QAction* a : *list) available.insert(a, true);
  if (available.isEmpty())
    for (QAction* a : actions_) available.insert(a, true);
  auto set = [this, &available](const char* name, bool on) {
    if (QAction* a = Action(name)) available.insert(a, on);
  };
  auto setMenu = [this](const char* name, bool on) {
    if (QMenu* m = Menu(QLatin1String(name))) m->menuAction()->setEnabled(on);
  };
  for (const char* menu : {"mnuFile", "mnuEdit", "mnuOptions", "mnuHelp", "mnuPrintInstant"}) setMenu(menu, true);

  // Files: the dialogs each command opens must exist.
  const bool wizard = dialogs_ && dialogs_->Available(TDialogFactory::conDlgFileDetails);
  const bool backup = dialogs_ && dialogs_->Available(TDialogFactory::conDlgBackup);
  set("actNew", wizard);
  set("actOpen", dialogs_ && dialogs_->Available(TDialogFactory::conDlgOpenFile));
  set("mnuPreferences", dialogs_ && dialogs_->Available(TDialogFactory::conDlgPreferences));
  set("actSave", held);
  set("actBackup", held && (backup || (planner_ && planner_->QuickBackupOn())));
  set("mnuBackup", held && backup);
  set("actRestore", held && backup);
  set("mnuFileDetails", held && wizard);
  set("actUndo", Prog && Prog->Started && undo_.CanUndo());

  // Printing.
  set("actPrint", inView);
  for (const char* name : {"actPrintNotes", "actPrintSelectedNotes", "actPrintMemorisedReport"}) set(name, inView);
  if (actPrintSchedule_) available.insert(actPrintSchedule_, inView);
  if (popStatsByResource_) available.insert(popStatsByResource_, inView);
  setMenu("mnuPrintNotes", inView);
  setMenu("mnuPrintMemorisedReport", inView && planner_->ReportCount() > 0);
  setMenu("mnuPrintTrackReport", inView && planner_->TrackCount() > 0);
  bool notes[9] = {};
  if (inView) NotesItemsOnPlanner(*planner_, Today(), notes);
  for (int tag = 0; tag < 9; ++tag) set(conNotesItems[tag], notes[tag]);
  // Reprint once a report has been printed and kept.
  set("mnuReprintLastReport", lastReport_ != nullptr);
  if (mnuPrintScheduleFor_) {
    mnuPrintScheduleFor_->setEnabled(inView);
    // With no resource in view there is nobody to name.
    if (!inView) mnuPrintScheduleFor_->setText(QStringLiteral("Print personal &schedule"));
  }

  // Resources and cells.
  set("actAdd", held);
  set("actChange", held && inView);
  set("actDelete", held && inView);
  set("actMove", held && inView);
  set("actViewResource", inView);
  set("actEditIcons", held);
  set("actReadNotes", inView);
  setMenu("mnuEditResource", held);
  for (const char* name : conCellEditItems) set(name, held && inView);
  setMenu("mnuSymbols", held && inView);
  // A Paste item only while the cells may change and the clipboard holds
  // what it pastes (decided with the clipboard): never on a planner that is
  // not held for editing.
  for (const char* name : conPasteItems)
    if (held && inView)
      available.remove(Action(name));
    else
      set(name, false);

  // Navigation, views, statistics and the toggles.
  setMenu("mnuMove", inView);
  for (const char* name : conNavigationButtons) set(name, inView);
  const bool anyResource = planner_ && planner_->ResourceCount() > 0;
  setMenu("mnuViews", anyResource);
  set("btnSearch", anyResource);
  set("mnuFullPlanner", anyResource);
  setMenu("mnuPersonalViews", planner_ && planner_->PersonalViewCount() > 0);
  set("mnuStatistics", inView);
  setMenu("mnuStats", inView);
  setMenu("mnuIconTracking", held && inView);
  set("btnBasic12", held && inView);
  set("mnuToolbarPlanner", held && inView);
  set("btnBasic13", held);
  set("mnuToolbarEditing", held);

  for (auto it = available.cbegin(); it != available.cend(); ++it) Enable(it.key(), it.value());
  if (held && inView) EnablePasteItems();

  // Pictures: explicit unavailable forms where the command has one.
  struct TPicture {
    const char* Name;
    bool Available;
    int On, Off;
  };
  const TPicture pictures[] = {
      {"actSave", held, conPicSave, conPicSaveOff},
      {"actPrint", inView, conPicPrint, conPicPrintOff},
      {"actAdd", held, conPicAdd, conPicAddOff},
      {"actChange", held && inView, conPicChange, conPicChangeOff},
      {"actDelete", held && inView, conPicDelete, conPicDeleteOff},
      {"actMove", held && inView, conPicMove, conPicMoveOff},
      {"actEditIcons", held, conPicEditIcons, conPicEditIconsOff},
      {"btnBasic12", held && inView, conPicSymbolsToggle, conPicSymbolsToggleOff},
      {"btnBasic13", held, conPicEditingToggle, conPicEditingToggleOff},
      {"btnSearch", true, conPicSearch, conPicSearch},
  };
  for (const TPicture& p : pictures) SetCommandPicture(Action(p.Name), p.Available ? p.On : p.Off, p.Off);
  if (QMenu* instant = Menu(QStringLiteral("mnuPrintInstant")))
    if (instant->menuAction()->icon().isNull())
      instant->menuAction()->setIcon(QIcon(imlBasicToolbar_.Image(conPicQuickPrint)));
  SetBackupPicture(held);
  SetPrintPicture(inView);
}

void TfrmCorvalen::SetCommandPicture(QAction* action, int picture, int unavailable) {
  // Not before the pictures exist; not again when they stay the same.
  if (!action || imlBasicToolbar_.Count() == 0) return;
  if (action->property(conImageIndexProperty).toInt() == picture &&
      action->property(conUnavailableImageProperty).toInt() == unavailable &&
      action->property(conUnavailableImageProperty).isValid())
    return;
  // The disabled look is the unavailable picture itself, whatever the
  // reason the command is off.
  QIcon icon;
  icon.addPixmap(imlBasicToolbar_.Image(picture), QIcon::Normal);
  icon.addPixmap(imlBasicToolbar_.Image(unavailable), QIcon::Disabled);
  action->setIcon(icon);
  action->setProperty(conImageIndexProperty, picture);
  action->setProperty(conUnavailableImageProperty, unavailable);
}

void TfrmCorvalen::SetBackupPicture(bool held) {
  int picture = conPicBackupOptions;
  QString hint = QStringLiteral("Backup options");
  if (planner_ && planner_->QuickBackupOn()) {
    // The drive test is taken again only when the option or the path
    // changed: this runs after every view change and edit.
    const QString path = planner_->QuickBackupFilePath();
    if (!backupDriveTested_ || !backupDriveOn_ || backupDrivePath_ != path) {
      backupDriveRemovable_ = removableDriveTest_ ? removableDriveTest_(path) : IsRemovableDrive(path);
      backupDrivePath_ = path;
      backupDriveTested_ = true;
    }
    picture = backupDriveRemovable_ ? conPicBackupRemovable : conPicBackupNow;
    hint = QStringLiteral("Backup planner now");
  }
  backupDriveOn_ = planner_ && planner_->QuickBackupOn();
  const int shown = held ? picture : conPicBackupOff;
  for (const char* name : {"actBackup", "mnuBackup"}) SetCommandPicture(Action(name), shown, conPicBackupOff);
  if (QAction* a = Action("actBackup")) a->setToolTip(hint);
}

void TfrmCorvalen::SetPrintPicture(bool inView) {
  // The print button's own action (the menu item keeps the print picture
  // when the button has an action of its own).
  QToolButton* button = basicButtons_.size() > 5 ? basicButtons_[5] : nullptr;
  QAction* action = button ? button->defaultAction() : nullptr;
  if (!action) return;
  const bool quick = KVIni && KVIni->GetQuickPrint();
  const int picture = quick ? conPicQuickPrint : conPicPrint;
  SetCommandPicture(action, inView ? picture : conPicPrintOff, conPicPrintOff);
  action->setToolTip(quick ? QStringLiteral("Print my QuickPrint report now")
                           : QStringLiteral("Create or modify reports, or change print settings"));
}

bool TfrmCorvalen::ToolbarsOnScreen() const {
  // Once the window has placed its toolbars, and while it is shown: before
  // the start the window shows them itself, and in the notification area or
  // minimised they stay away.
  return toolbarsPlaced_ && ToolbarsMayShow() && isVisible() && !isMinimized();
}

void TfrmCorvalen::ShowAvailableToolbars(bool symbolsToggle, bool editingToggle) {
  if (!KVIni) return;
  // A toggle that is not available closes its toolbar: marked closed by the
  // program, it comes back when the toggle does.
  if (!symbolsToggle) HideToolbar(toolbars_[1]);
  if (!editingToggle) HideToolbar(toolbars_[2]);
  if (!ToolbarsOnScreen()) return;
  // Only toolbars the program closed come back; one the user hid stays
  // hidden.
  bool shown = false;
  for (int i = 1; i <= 4; ++i) {
    if ((i == 1 && !symbolsToggle) || (i == 2 && !editingToggle)) continue;
    TWindowPosition r = KVIni->GetWindowPosition(i);
    if (r.State != 9 && r.State != 10) continue;
    // Back where it was, and stored as shown, so that a later close by the
    // user counts as the user's.
    r.State -= 4;
    DisplayToolbar(r, toolbars_[i], true);
    KVIni->SetWindowPosition(i, r);
    shown = true;
  }
  if (shown) FitGridHeight();
}

void TfrmCorvalen::ShowNetworkStatus() {
  const bool network = planner_ && planner_->IsOnNetwork();
  for (const char* name : {"actTrafficLight", "mnuTrafficLight"})
    if (QAction* a = Action(name)) a->setVisible(network);
  // The button and separator 6 of the main toolbar (laid out again only
  // when they change).
  TToolbarHost* basic = toolbars_[3];
  const QWidget* button = basicButtons_.size() > 14 ? basicButtons_[14] : nullptr;
  const QWidget* separator = basic->Bar()->findChild<QWidget*>(QStringLiteral("tlbBasicSep6"));
  if (button && separator && button->isHidden() == !network &&
      separator->isHidden() == !(network && basic->IsDocked()))
    return;
  SetUpBasicToolbarSeparators(basic);
}
