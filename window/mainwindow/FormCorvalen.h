#pragma once
// The planner program's main window: the current planner as a wall-planner
// grid with its names column, week and day headings, the status bar, the
// cell hint and the resource data box.
//
// The window is built in two steps: the constructor makes the controls;
// Initialise() opens the start-up planner and lays it out, and may fail
// (the caller then never shows the window).
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <new>

#include "DialogFactory.h"
#include "MainCommandServices.h"
#include "ModIconArt.h"
#include "ModUndoRing.h"
#include "ModGlobal.h"
#include "PlannerGridModels.h"
#include "TextPictureCache.h"
#include "WindowCommand.h"

class QAction;
class QCloseEvent;
class QMenu;
class TSysTray;
class TfrmSplash;
class TStartupRead;
class TfrmSearch;
class QLabel;
class QMenu;
class QToolButton;
class TToolbarHost;
class TViewComboBox;
struct TPreferencesHost;
struct TWindowPosition;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class QTimer;
class TPlanner;
class TReport;
class TSymbol;
struct TCell;

class TfrmCorvalen : public QMainWindow, public TGridCellPainter {
  Q_OBJECT
 public:
  explicit TfrmCorvalen(QWidget* parent = nullptr);
  ~TfrmCorvalen() override;

  // The creation sequence: reads Prog->PlannerFile (asking for another file
  // while it cannot be read), builds the default view and shows the planner.
  // False when no planner could be opened: nothing is shown.
  bool Initialise();

  // The current planner (owned by the window).
  TPlanner* Planner() const { return planner_.get(); }
  // Replaces the current planner; the caller then runs DisplayPlanner.
  void SetPlanner(std::unique_ptr<TPlanner> planner);
  // The same, handing the planner it replaced back to the caller.
  std::unique_ptr<TPlanner> ReplacePlanner(std::unique_ptr<TPlanner> planner);

  // ---- Commands (the action table) and dialogs.
  // The action of the table with that name; null when there is none.
  QAction* Action(const char* name) const;
  // Where the window's dialogs come from (the program's forms by default).
  void SetDialogFactory(std::unique_ptr<TDialogFactory> factory);
  TDialogFactory& Dialogs() const { return *dialogs_; }

  // ---- Undo ring and AutoSave (FormCorvalenUndo.cpp).
  // Pushes a copy of the current planner. A failing copy throws EAbort, the
  // silent abort of the command that asked for it.
  void SaveForUndo(EnumUndoType type);
  // Makes target an exact copy of source; throws EAbort when it cannot.
  void CopyPlanner(TPlanner& source, TPlanner& target, bool withCells = true);
  // The command that took the newest level is over: a level of a command
  // that changed nothing is withdrawn and Undo is as it was before (true).
  bool SettleUndo();
  // The cell command that began when the ring had made levels pushes took a
  // level and changed no cell: the level is withdrawn (true), and the caller
  // marks nothing changed.
  bool CellCommandChangedNothing(quint64 levels);
  // Replaces the current planner by the newest copy.
  void Undo();
  void ClearUndo();
  TUndoRing& UndoRing() { return undo_; }
  // Runs one of the window's commands as RunCommand (WindowCommand.h) does;
  // besides, a command that runs out of memory is undone from the undo
  // levels it took, the user is told, and the program goes on. Inside the
  // window's own code this is the RunCommand that is found.
  template <typename F>
  void RunCommand(F&& command) {
    const quint64 pushes = undo_.Pushes();
    ::RunCommand([&] {
      try {
        command();
      } catch (const std::bad_alloc&) {
        CommandOutOfMemory(pushes);
      }
    });
  }
  // Marks the planner changed, or saves it at once (AutoSave on change).
  void SetPlannerHasChanged();
  void SetUpAutoSave();
  void timAutoSaveTimer();
  QTimer* timAutoSave() const { return timAutoSave_; }

  // ---- File commands and closing (FormCorvalenFile*.cpp).
  void OpenAnotherPlanner(const QString& path, bool restore);
  bool OKToCloseCurrentPlanner();
  bool SetUpOutputVersionOK();
  void ShowPlannerVersionWarning();
  void actNewExecute();
  void actOpenExecute();
  void actRecentFileExecute(int tag);
  void actSaveExecute();
  void mnuSaveAsClick();
  void mnuSaveAsVersion3Click();
  void mnuSavePersonalSettingsClick();
  void mnuSaveToolbarClick();
  void mnuImportPersonalSettingsClick();
  void mnuImportToolbarClick();
  // fromMenu: the Backup menu item fired it (it always opens the dialog).
  void actBackupExecute(bool fromMenu);
  void actRestoreExecute();
  // Tag 4 file settings, 5 preferences.
  void actOptionsExecute(int tag);
  // The close question: false keeps the window open.
  bool FormCloseQuery();
  // Releases what the window holds, in order (run by the destructor).
  void FormDestroy();

  // ---- The icon list editor (FormCorvalenIcons.cpp).
  // Opens the editor on the current planner, modal and without owner.
  void actEditIconsExecute();
  // The editor replaced the planner's icons: the symbols toolbar, the
  // pictures the grid draws for each code, and the grid follow the new set.
  void IconSetSaved();

  // ---- Print, statistics and help commands (FormCorvalenPrint.cpp,
  // FormCorvalenReports.cpp, FormCorvalenStats.cpp, FormCorvalenHelp.cpp).
  // Print...: the QuickPrint report from the main toolbar's button when the
  // QuickPrint setting is on, else the report chooser, print wizard and
  // report editor in turn.
  void actPrintExecute(bool fromToolbar);
  // The instant reports of the File menu.
  void actPrintKeyExecute();
  void actPrintNotesExecute();
  // Tag 0 today .. 8 all future notes.
  void actPrintSelectedNotesExecute(int tag);
  void actPrintScheduleExecute(bool nextWeek);
  // A memorised report item ("M" + index) or a tracked-icon report item
  // ("I" + track index), by the item that fired.
  void actPrintMemorisedReportExecute(const QObject* item);
  void actReprintLastReportExecute();
  // Prints report (the symbols key first when it asks for one) and keeps a
  // copy of it as the last report printed; false, with message 508, when
  // the print failed (nothing then counts as printed).
  bool PrintReportAndSave(TReport& report);
  // Asks for a title and stores report in the planner as a memorised report;
  // false when nothing was stored.
  bool SaveReport(TReport& report);
  // The last report printed; null until one has been printed.
  TReport* LastReport() const { return lastReport_.get(); }
  // The icon tracking screen showing statistics; an empty text or -1 sets
  // no preset.
  void ShowStatistics(const QString& icons, const QString& resources, int endCol, int startCol);
  // The grid menu's statistics items (single cell and area alike) and the
  // names menu's statistics for the resource.
  void popGridStatsByIconClick();
  void popGridStatsByDateClick();
  void popGridStatsByResourceClick();
  void popStatsByResourceClick();
  // Help menu items by their help context.
  void actHelpExecute(int context);
  void mnuContactClick();
  // The printer check, print target, link handler and About box in use.
  TMainCommandServices& CommandServices() { return *services_; }

  // ---- Network edit lock and timers (FormCorvalenNetwork.cpp).
  void SetNetworkStatus(int status);
  int NetworkStatus() const { return networkStatus_; }
  void SetUpNetworkTimers(bool fromFile);
  void actTrafficLightExecute();
  void timNetworkFileUpdatedTimer();
  void timNetworkUserUpdateTimer();
  // The planner has lost its lock file to another copy (found by the lock
  // keeper, or before a save) and is read-only now: AutoSave stops, the
  // commands and the caption follow, a network planner offers a refresh.
  void ApplyEditLockTaken();
  // Reads the current planner's file again into a new planner that replaces
  // it only when the read succeeded; false (with the read's message) leaves
  // the planner as it was.
  bool RereadPlanner();
  QTimer* timNetworkFileUpdated() const { return timNetworkFileUpdated_; }
  QTimer* timNetworkUserUpdate() const { return timNetworkUserUpdate_; }

  // ---- Start-up, the splash and the notification area
  // (FormCorvalenStartup.cpp, FormCorvalenTray.cpp).
  // Shows the window as the run mode asks: normal, minimised, or in the
  // notification area (minimised where there is none).
  void ShowAtStart();
  // The splash while the start-up planner loads; null once it has gone.
  QWidget* Splash() const;
  // The notification-area icon: made when missing and made active; its
  // active state; its picture (of imlProgIcons) and hint.
  void SetUpSysTray();
  void SetSysTrayActive(bool active);
  void SetSysTrayIcon(int image, const QString& hint);
  TSysTray* SysTray() const { return sysTray_.get(); }
  QMenu* popSysTray() const { return popSysTray_; }
  // A mouse event on the icon (double click shows, right press opens
  // popSysTray); a later copy's request to come forward.
  void SysTrayMessage(int event);
  void WMUser();
  void actShowExecute();
  void AppEventsRestore();
  void MinimiseToTray();
  // The user's Close and Minimise of the window.
  void WMSysCommandClose();
  void WMSysCommandMinimise();
  // Exit: from the notification-area menu (closing method 2) or elsewhere (1).
  void actExitExecute(bool fromTrayMenu);
  // Called when the window has agreed to close (the program block ends the
  // run then).
  std::function<void()> OnClosed;
  // ---- Menus, views and toolbars (FormCorvalenMenus.cpp,
  // FormCorvalenViews.cpp, FormCorvalenToolbars.cpp).
  // Rebuilds the run-time menu items, the view combo and the shortcuts.
  void SetUpMenu();
  // Shows the view of a menu item ("mnuFullPlanner", "ZZZ"+n, "Z"+c+"Z"+v).
  void ChangeView(const QString& itemName);
  // Shows the resources of a search (the combo's "Search results").
  void ChangeViewBySearch(const QString& selection);
  void RepairViewList();
  void CheckCurrentView();
  // A view item, or btnSearch, fired.
  void actViewsExecute(QObject* component);
  void mnuSearchClick();
  void cmbViewSelect(int row);
  void cmbViewDropDown();
  // The symbols toolbar's buttons "X"+k and the Symbols menu's items "Y"+k.
  void SetUpPlannerToolbar();
  // SetUpPlannerToolbar without making the image lists again: for a planner
  // that ReplacePlanner has just put in, with its image lists.
  void FillPlannerToolbar();
  void UpdateToolbar();
  // Toolbars by index: 1 symbols, 2 editing, 3 main, 4 search and view.
  TToolbarHost* Toolbar(int index) const;
  void DisplayToolbar(const TWindowPosition& record, TToolbarHost* toolbar, bool show);
  // The same from the toolbar's stored record.
  void DisplayToolbar(int index, bool show);
  void SaveWindowPositions();
  // setUpMenu false: the menus were just built for the planner shown.
  void ShowAllToolbars(bool setUpMenu = true);
  void ResetToolbarPositions();
  // Puts the docked toolbars of records (index 1 to 4) back into the
  // control bar from left to right in the order of their places, top then
  // left, so that each takes its own place in the row again.
  void DockInOrderOfPlace(const TWindowPosition (&records)[5]);
  void HideToolbar(TToolbarHost* toolbar);
  void HideAllToolbars();
  // A toolbar the user has shown and that is not closed: on the screen, or
  // floating and waiting for the window to come on the screen first.
  bool ToolbarShown(int index) const;
  // Shows the floating toolbars that wait for the window, once it is on the
  // screen.
  void ShowWaitingToolbars();
  void ShowToolbarState();
  bool ToolbarIsShowing(int index) const;
  bool ToolbarsMayShow() const;
  void SetUpBasicToolbarSeparators(TToolbarHost* toolbar);
  void SetUpWindowDefaultPosition(int index, TWindowPosition& record) const;
  void DefaultToolbarPosition(TToolbarHost* toolbar, TWindowPosition& record) const;
  // Floating toolbars whose default place was worked out before the window
  // was laid out take it again from the window as it now stands.
  void PlaceDefaultToolbarsAgain();
  // The toggle buttons and the Toolbars menu, by the component's Tag.
  void actToolbarExecute(QObject* component);
  void tlbBasicEndDock(TToolbarHost* toolbar);
  // The run mode and the window's stored place.
  void SetUpWindowState();
  void SetUpMainWindowPosition();
  // A menu of the menu bar (or below it) by name; null when there is none.
  QMenu* Menu(const QString& name) const;
  TViewComboBox* ViewCombo() const { return cmbView_; }
  QTimer* timToobarCloseDetect() const { return timToobarCloseDetect_; }
  // The command pictures.
  const TIconImageList& BasicToolbarImages() const { return imlBasicToolbar_; }
  // ---- The search window (FormCorvalenSearch.cpp): null until created.
  TfrmSearch* SearchWindow() const { return frmSearch_.get(); }
  // ---- Navigation and keyboard (FormCorvalenNavigate.cpp).
  // Scrolls the planner grid: kind 0 home position, 1 current date, 2 start
  // date, 3 month back, 4 week back, 5 month on, 6 week on, 7 end date,
  // 8 one resource up, 9 a screen up, 10 top, 11 one resource down, 12 a
  // screen down, 13 last resource.
  void MoveGrid(int kind);
  // Moves or resizes the grid's selection: kind 0 up, 1 down, 2 left,
  // 3 right (a single cell), 4 one row less, 5 one row more, 6 one column
  // less, 7 one column more.
  void MoveSelection(int kind);
  // The grid scrolled: snaps it to whole weeks and whole resources, then
  // the names, the headings, the current week and the status bar follow.
  void GridTopLeftChanged();
  // The window's own keys (they reach it before the grids); true when the
  // key was used.
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
  // The navigation shortcuts, and in the new keyboard scheme the
  // selection keys (kept until the program ends once given).
  void SetUpKeyboardShortcuts();
  // The grid's scroll position in whole cells, and the columns and rows
  // that it shows whole.
  int GridLeftCol() const;
  int GridTopRow() const;
  void SetGridLeftCol(int column);
  void SetGridTopRow(int row);
  int GridVisibleColCount() const;
  int GridVisibleRowCount() const;
  // The selection as left, top, right and bottom cells (the current cell
  // when nothing is selected); setting it makes its top-left cell current.
  QRect GridSelection() const;
  void SetGridSelection(const QRect& cells);
  // The item F6 chooses: the personal view after the current one, or the
  // full planner after the last (empty with no personal views).
  static QString NextViewItem(int currentViewIndex, int personalViews);

  // ---- Editing the cells (FormCorvalenEdit.cpp).
  // Places icon number k on the selection: k counts from the end of the
  // icon set, so 0 is the eraser.
  void actSymbolExecute(int k);
  // The same for the component that fired: a symbols button "X"+k or a
  // Symbols menu item "Y"+k.
  void actSymbolExecuteFrom(const QObject* component);
  // With the overwrite warning on, asks before icons in the selection are
  // replaced; false when the user said no.
  bool OKToOverwrite();
  // Writes icon index icon of the planner's set into the cells of area
  // (columns x grid rows of the current view); whole-column icons also
  // become their columns' code. Gives the cells written (grid coordinates).
  QRect PlaceSymbolInSelection(TPlanner& planner, int icon, const QRect& area);
  // Clear row (Tag 1) or Clear column (Tag 0), after the user's yes.
  void actClearExecute(int tag);
  void popGridClearClick();
  // Cut, copy and paste: kind 'X', 'C' or 'V'; parts icons, notes or both.
  enum EnumCellParts { conCPIcons = 1, conCPNotes = 2, conCPBoth = 3 };
  void actCutCopyPasteExecute(char kind, int parts);
  void ClearCellClipboard();
  bool CellClipboardEmpty() const { return clipboard_.empty(); }
  // Bytes the cell clipboard holds: its cells and their notes.
  qint64 CellClipboardBytes() const;
  // Repaints the cells of area (grid coordinates) only.
  void CellsChanged(const QRect& area);
  // What the preferences dialog's Apply does to this window
  // (FormCorvalenPreferences.cpp).
  TPreferencesHost PreferencesHost();

  // ---- Notes, reminders and the grid's popup menu (FormCorvalenNotes.cpp).
  // The notes dialog for the current cell (mode 1) or the selected area (2).
  void GridDblClick();
  // Empties the note of the cell last under the mouse.
  void popGridDeleteNoteClick();
  void actReadNotesExecute();
  // Captions, visibility and availability of the grid menu's items.
  void popGridPopup();
  void popGridReminderAddClick();
  void popGridReminderChangeClick();
  void popGridReminderDeleteClick();
  QMenu* GridPopup() const { return popGrid_; }
  // The names column's popup menu (FormCorvalenNames.cpp).
  QMenu* ResourcePopup() const { return popResource_; }

  // ---- Resources and e-mail (FormCorvalenResources.cpp).
  void actAddExecute();
  void actChangeExecute();
  void actViewResourceExecute();
  void GridLeftDblClick();
  void actDeleteExecute();
  void actMoveExecute();
  void actMoveUpExecute();
  void actMoveDownExecute();
  // To the selected resource, or to every resource in view (toAll).
  void actSendMailExecute(bool toAll);

  // Lays the grids out afresh for the current planner at its home column.
  void DisplayPlanner(bool askForResources);
  void RefreshGrids();
  // The grids after a change of view: the dates stay as they are.
  void RefreshGridsForView();
  void RefreshView();
  void RedrawResourceRow(int row);
  void SetUpGrid();
  void SetUpDateGrids();
  void SetUpResourceGrid();
  void FitGridHeight();
  // The planner grid took the focus: with an empty view it has no cell to
  // act on, and the names take the focus (with the same reason).
  void GridEnter(Qt::FocusReason reason);

  // Status bar, caption, cell hint and resource data box.
  void UpdateStatusBar();
  void SetFormCaption();
  void ShowResourceData(int viewRow);
  void HideResourceData();
  // The hint text of a planner cell.
  QString CellHintText(int column, int row) const;
  // The mouse is over cell (column, row) of the planner grid.
  void GridMouseMove(int column, int row, const QPoint& globalPos);

  // Controls by their given names, for the other parts of the window.
  QTableView* Grid() const { return grid_; }
  QTableView* GridLeft() const { return gridLeft_; }
  QTableView* GridTop1() const { return gridTop1_; }
  QTableView* GridTop2() const { return gridTop2_; }
  TTextPictureCache& NamesTextCache() { return namesText_; }
  QLabel* StatusPanel(int index) const;
  TPlannerGridModel* GridModel() const { return gridModel_; }
  // Grid line width of the planner grid (0 with an empty view).
  int GridLineWidth() const;
  int LastHintColumn() const { return lastHintColumn_; }
  int LastHintRow() const { return lastHintRow_; }

  // The draw handlers of the four grids.
  void DrawGridCell(EnumGrid grid, QPainter& painter, const QRect& rect, int column, int row,
                    bool selected) override;
  bool BeginGridPaint(EnumGrid grid, const QColor& lineColour, int lineWidth) override;
  void EndGridPaint(EnumGrid grid) override;
  void GridDrawCell(QPainter& p, const QRect& rect, int column, int row, bool selected);
  void GridLeftDrawCell(QPainter& p, const QRect& rect, int column, int row);
  void GridTop1DrawCell(EnumGrid grid, QPainter& p, const QRect& rect, int column);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateImageLists();
  void ConnectScrolling();
  void FormActivate();
  // Today's messages of the planner (message 309), when it has any and the
  // window is on the screen; the planner's list is emptied by showing it.
  void ShowDateMessagesIfAny();
  void GridLeftSelectCell(int row);
  void SelectionChanged();
  void SplitterMoved();
  int VisibleNamesColumnsSum(int excludeLast) const;
  void RebuildScaledImages();
  // Grid pictures by number: the icons of the icon set, then the
  // not-available picture and the picture of a code missing from the set;
  // -1 for an empty code.
  int PictureOfCode(const TSymbol& code) const;
  int PictureNotAvailable() const { return static_cast<int>(scaledGrid_.size()); }
  int PictureMissing() const { return static_cast<int>(scaledGrid_.size()) + 1; }
  int PicturePlain() const { return static_cast<int>(scaledGrid_.size()) + 2; }
  // A cell's tile: its picture (or none, -1) multiplied onto the cell
  // colour, with the grid line of width line right of and below it.
  const QPixmap& CellTile(int picture, const QColor& background, int line, QRgb lineColour);

  // Navigation state: the scroll position accepted last by the snapping
  // (-1: none since the grids were laid out), and the key preview.
  void CreateNavigation();
  void ResetSnapping() { prevLeft_ = prevTop_ = -1; }
  // The planner learns how many columns and rows the grid shows whole.
  void UpdateGridVisibleSize();
  void Zoom(int step);
  void StepResource(int step);
  int prevLeft_ = -1, prevTop_ = -1;
  bool snapping_ = false;
  QObject* keyPreview_ = nullptr;

  // Editing state: the cell clipboard ([column][row] of the copied area),
  // which parts it holds, and the flag that lets the eraser clear
  // whole-column icons while Clear column runs.
  void CreateEditing();
  void EraseSelection(const QRect& area);
  // The tracked-icon test on a scratch copy: false when the change is
  // refused (502) or the user said no (412).
  bool TrackedIconAccepted(int icon, const QRect& area);
  void EnablePasteItems();
  struct TClipCell {
    TSymbol Symbol;
    TCellNote Note;
  };
  std::vector<std::vector<TClipCell>> clipboard_;
  int clipboardParts_ = 0;
  bool clearColumns_ = false;

  void CreateGridPopup();
  // The names column (FormCorvalenNames.cpp): its popup menu prepared for
  // the row right-clicked; the current row kept among the rows in sight;
  // the names panel sized after a heading was dragged; the events of the
  // names grid and its heading (true when the event was used).
  void CreateNamesColumn();
  void popResourcePopup(int row);
  void GridLeftTopLeftChanged();
  void GridLeftHeadingReleased();
  bool NamesColumnEvent(QObject* watched, QEvent* event);
  QMenu* popResource_ = nullptr;
  void CreateResourceCommands();
  // The day of the grid's current column, without time.
  TDateTime CurrentColumnDate() const;
  void RunResourceDialog(int mode);
  void MoveSelectedResource(int step);
  // Makes view row row the selected resource, in sight in both grids.
  void ShowResourceRow(int row);
  QMenu* popGrid_ = nullptr;
  QAction* popGridAddNote_ = nullptr;
  QAction* popGridAddNoteToArea_ = nullptr;
  QAction* popGridDeleteNote_ = nullptr;
  QAction* popGridClear_ = nullptr;
  QAction* popGridStats_[6] = {};
  QAction* popGridReminderSeparator_ = nullptr;
  QAction* popGridReminderAdd_ = nullptr;
  QAction* popGridReminderChange_ = nullptr;
  QAction* popGridReminderDelete_ = nullptr;

  // Steps that belong to parts of the window built later: menus and
  // toolbars, undo ring, search window, network timers, AutoSave, splash.
  void FindBasicToolbarButtons();
  void CreateSearchWindow();
  // The empty-planner question of DisplayPlanner (FormCorvalenDialogs.cpp).
  void ShowEmptyPlannerDialog();
  // The search window: shown with its in-use flag set (mnuSearchClick).
  void ShowSearchWindow();
  // Placing the icon of a symbol button or item: the component that fired.
  void actSymbolExecute(QObject* component) { actSymbolExecuteFrom(component); }

 public:
  // ---- Command availability (FormCorvalenEnable.cpp).
  // Every command, its picture and hint, the toolbars, the caption and the
  // status bar follow the current planner: held for editing or not, and
  // whether the view holds resources. False when the toolbars do not exist
  // yet: then only the commands follow.
  bool EnableMenuToolbar();
  // Every command off, the caption bare, the status panels empty and the
  // toolbars closed, while the planner is being replaced.
  void DisableMenuToolbar();
  // The commands with a toolbar button, and the others (made with the
  // toolbars' buttons).
  const std::vector<QAction*>& actToolbarsAndMenus() const { return actToolbarsAndMenus_; }
  const std::vector<QAction*>& actMenusNoButton() const { return actMenusNoButton_; }
  // The test whether a path lies on a removable drive (the backup button's
  // picture); tests replace it. An empty function restores the real test.
  void SetRemovableDriveTest(std::function<bool(const QString&)> test);

 private:
  // The commands' availability and pictures alone (no toolbars, caption or
  // status bar): also while a planner is swapped and before the toolbars
  // exist.
  void EnableCommands();
  void CollectActionLists();
  void SetBackupPicture(bool held);
  void SetPrintPicture(bool inView);
  // Shows picture, and the unavailable picture while the command is off.
  void SetCommandPicture(QAction* action, int picture, int unavailable);
  // Shows and closes the toolbars by their stored states and toggles.
  void ShowAvailableToolbars(bool symbolsToggle, bool editingToggle);
  // The toolbars are on the screen: placed, and the window is shown.
  bool ToolbarsOnScreen() const;
  void ShowNetworkStatus();
  std::vector<QAction*> actToolbarsAndMenus_;
  std::vector<QAction*> actMenusNoButton_;
  std::function<bool(const QString&)> removableDriveTest_;
  // The backup option and path the drive test was last taken for.
  bool backupDriveTested_ = false;
  bool backupDriveOn_ = false;
  QString backupDrivePath_;
  bool backupDriveRemovable_ = false;
  // The toolbars have been placed from their stored states (the poll of
  // closed toolbars may run).
  bool toolbarsPlaced_ = false;
  // Per toolbar (1 to 4): its default place was given before the window was
  // on screen, from a layout not yet made.
  bool defaultPlaceEarly_[5] = {};
  // Per toolbar (1 to 4): floating and to be shown, it waits until the window
  // is on the screen. A window manager keeps a toolbar above the window it
  // belongs to only when it knows that window when the toolbar comes, as it
  // does for one the user switches on later.
  bool toolbarWaits_[5] = {};
  // The stored normal place and size (the frame's top left) of a window that
  // has not been seen in its normal state since they were restored: what a
  // maximised window stores then. Seen normal, Qt's normalGeometry holds it.
  QRect normalPlace_;
  void NormalStateSeen();
  // The search window: emptied for a new planner, and whether it is in use.
  void SearchWindowClear();
  // Toolbars hidden while the window waits in the notification area; the
  // search window hidden with it and shown again when it was in use.
  void HideSearchWindow();
  void ShowSearchWindowIfInUse();
  // The search window follows the program's zoom.
  void ScaleSearchWindow();
  // Releases the search window (first of what the window frees).
  void ReleaseSearchWindow();

  // Start-up and the notification area.
  void CreateSplash();
  void ShowSplash(const QString& text);
  void ShowSplashTitles(const QString& title1, const QString& title2);
  void CloseSplash();
  void ReleaseSplash();
  void ConnectRunningInstance();
  // The splash and the start-up planner's read on a thread of its own, begun
  // while the window is built; the planner read so, once the read is over
  // (null when there was none for the file to open).
  void BeginStartupRead();
  std::unique_ptr<TPlanner> FinishStartupRead();
  // ReplacePlanner, setting the commands for the new planner or not (the
  // caller then sets them before the window is next seen).
  std::unique_ptr<TPlanner> PutPlannerIn(std::unique_ptr<TPlanner> planner, bool enableCommands);
  void CreateProgIcons();
  void CreateTrayMenu();
  bool TrayAvailable() const;
  void HideToTray();
  void WindowStateChanged(Qt::WindowStates old);
  void CloseRequested(QCloseEvent* event);
  // Close refused by the closing method in the notification-area mode
  // (the window hides instead).
  bool CloseAllowedByMethod();

  // The menu bar, the four toolbars and the view combo (at creation).
  void CreateMenus();
  void CreateToolbars();
  void AddToolButton(TToolbarHost* bar, const QString& name, QAction* action, int tag);
  void SetUpCommandPictures();
  void SetUpShortcuts();
  // The toolbar of a record index and the index of a toolbar.
  int ToolbarIndex(const TToolbarHost* toolbar) const;

  // The print, statistics and help commands: their wiring, and what the
  // report forms and the icon tracking screen call back.
  void CreatePrintCommands();
  void ReleasePrintCommands();
  // The last report printed follows a planner that replaces its own, by its
  // definition lines.
  void RehomeLastReport();
  // The options of the Options menu by Tag: 0 statistics, 6 a new icon
  // track, 7 onwards icon track Tag - 7.
  void OptionsStatisticsExecute(int tag);
  bool PrinterOK();
  void QuickPrint();
  // A temporary report of type for the current planner with the given
  // selection, its names set up.
  std::unique_ptr<TReport> InstantReport(std::uint8_t type, const QString& selection);
  std::unique_ptr<TReport> lastReport_;
  std::unique_ptr<TMainCommandServices> services_;
  bool printFromButton_ = false;

  // Creates the undo ring with UndoMax entries and the window's timers.
  void CreateUndoRing();
  // A command ran out of memory: the undo levels it took (those pushed since
  // the ring's count of pushes was pushes) are undone, and the user is told.
  void CommandOutOfMemory(quint64 pushes);
  void CreateTimers();
  // Saves the planner to path (its own file when empty) with the window
  // disabled while a network save is checked.
  void SavePlannerFromWindow(TPlanner& planner, const QString& path, bool showError);
  void SetPanel3(const QString& text);
  // Status panel 3 stops saying that an AutoSave failed (after a save that
  // wrote the planner).
  void ClearAutoSaveFailure();
  // Save and Save as; true when the planner was written to its file.
  bool SaveCommand();
  bool SaveAsCommand();
  // Releases the edit lock and network user entry of a planner about to be
  // replaced (never those of the file the new planner holds).
  void ReleasePlannerLock(TPlanner& old, const QString& keepPath);

  std::unique_ptr<TPlanner> planner_;
  QPointer<TfrmSplash> splash_;
  std::unique_ptr<TStartupRead> startupRead_;
  std::unique_ptr<TfrmSearch> frmSearch_;
  std::unique_ptr<TSysTray> sysTray_;
  std::vector<QIcon> imlProgIcons_;
  QMenu* popSysTray_ = nullptr;
  QAction* popRestore_ = nullptr;
  QAction* popExit_ = nullptr;
  bool trayHiding_ = false;
  bool restoring_ = false;
  std::vector<QAction*> actions_;
  QHash<QString, QAction*> actionByName_;
  std::unique_ptr<TDialogFactory> dialogs_;
  TUndoRing undo_;
  QTimer* timAutoSave_ = nullptr;
  QTimer* timNetworkFileUpdated_ = nullptr;
  QTimer* timNetworkUserUpdate_ = nullptr;
  int networkStatus_ = 14;
  TDateTime lastNetworkNotice_ = 0;
  // A save or read is under way: the timed AutoSave waits.
  int busy_ = 0;
  bool destroyed_ = false;
  bool closeQueryRunning_ = false;

  // Panels and grids.
  QWidget* panWholeGrid_ = nullptr;
  QWidget* panNamesLabel_ = nullptr;
  QWidget* panNames_ = nullptr;
  QSplitter* splGrid_ = nullptr;
  QWidget* panDatesGrid_ = nullptr;
  QWidget* panDates_ = nullptr;
  QWidget* panDummyRight_ = nullptr;
  QWidget* panGrid_ = nullptr;
  QTableView* grid_ = nullptr;
  QTableView* gridLeft_ = nullptr;
  QTableView* gridTop1_ = nullptr;
  QTableView* gridTop2_ = nullptr;
  TPlannerGridModel* gridModel_ = nullptr;
  TNamesGridModel* namesModel_ = nullptr;
  TGridShapeModel* top1Model_ = nullptr;
  TGridShapeModel* top2Model_ = nullptr;

  // Status bar panels 0..3.
  QLabel* panels_[4] = {};
  QString panelMeasured_[3];  // the status panels' texts their widths were measured for
  QFont panelFont_;           // and the font they were measured in

  // Resource data box.
  QPlainTextEdit* lblResource_ = nullptr;
  QLabel* panResourceIcon_ = nullptr;
  QTimer* timResourceDataOff_ = nullptr;

  // Commands that follow the selected resource.
  QAction* actPrintSchedule_ = nullptr;
  QAction* mnuPrintScheduleFor_ = nullptr;
  QAction* popStatsByResource_ = nullptr;
  QAction* actSendMail_ = nullptr;
  QAction* mnuSendMail_ = nullptr;
  QAction* mnuSendMailToAll_ = nullptr;
  QAction* popSendMail_ = nullptr;
  QAction* actMoveUp_ = nullptr;
  QAction* actMoveDown_ = nullptr;

  // Image lists: the icon set's grid and toolbar pictures, and the same
  // pictures brought to the current cell size for painting.
  TIconImageList imlGrid_{conGridIconSize};
  TIconImageList imlPlannerToolbar_{conToolbarIconSize};
  std::vector<QPixmap> scaledGrid_;
  QPixmap scaledNotAvailable_[2];
  QPixmap scaledOverlay_[3];
  QSize scaledSize_;
  // Set while the grids are laid out again for the planner they show: their
  // models are reshaped rather than reset.
  bool reshapeGrids_ = false;
  // Set while only the view changes: the date headings and the headings of
  // the names keep their content.
  bool viewOnly_ = false;
  QHash<quint32, int> codeIndex_;  // two-character code -> icon index
  std::vector<int> asciiPictures_;  // picture of each code of two ASCII characters
  struct TCellTiles {
    QRgb Background;
    int Line;
    QRgb LineColour;
    std::vector<QPixmap> Tiles;  // by picture number, then the plain tile; null until painted
  };
  std::vector<TCellTiles> tiles_;
  // What the cells of one paint of the planner grid share.
  struct TGridPaint {
    bool Active = false;
    int Line = 0;
    QRgb LineColour = 0;
    int Shifts = 1;
    QColor Selection;
    std::vector<QColor> Colours;  // by day column and odd or even resource; invalid until asked for
    int Row = -1;                 // the grid row whose cells follow
    TCell* Cells = nullptr;
    int CellCount = 0;
  };
  TGridPaint gridPaint_;
  TTextPictureCache namesText_;  // the pictures of the names grid's texts
  std::vector<int> iconMasks_;     // note mark of each icon

  // Menus, toolbars and the view combo.
  QHash<QString, QMenu*> menus_;
  TToolbarHost* toolbars_[5] = {};  // by record index 1..4
  TViewComboBox* cmbView_ = nullptr;
  QTimer* timToobarCloseDetect_ = nullptr;
  std::vector<QToolButton*> basicButtons_;  // btnBasic1..17 (the 17th empty)
  std::vector<QToolButton*> editButtons_;   // btnEdit1..5
  std::vector<QToolButton*> symbolButtons_;  // "X"+k
  TIconImageList imlBasicToolbar_{QSize(16, 16)};
  int comboShownRow_ = 0;
  bool newShortcutsSet_ = false;

  // Window state.
  int lastHintColumn_ = -1, lastHintRow_ = -1;
  bool firstPaint_ = true;
  bool startupFailed_ = false;
  bool dayHeadings_ = true;
  int weekHeadingHeight_ = 20;
};

// The main window of the run, while it exists.
extern TfrmCorvalen* frmCorvalen;

// A reminder as the planner file can hold it: without the field divider,
// line breaks as blanks, trimmed.
QString CleanReminderText(const QString& text, const QString& divider);
// One e-mail address checked and percent-encoded for a "mailto:" link;
// empty when it is no plain address (blanks, several recipients, headers).
QString MailAddressForLink(const QString& address);
