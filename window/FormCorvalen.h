#pragma once
// The planner program's main window: the current planner as a wall-planner
// grid with its names column, week and day headings, the status bar, the
// cell hint and the resource data box.
//
// The window is built in two steps: the constructor makes the controls;
// Initialise() opens the start-up planner and lays it out, and may fail
// (the caller then never shows the window).
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "DialogFactory.h"
#include "ModIconArt.h"
#include "ModUndoRing.h"
#include "PlannerGridModels.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class QTimer;
class TPlanner;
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
  void CopyPlanner(TPlanner& source, TPlanner& target);
  // Replaces the current planner by the newest copy.
  void Undo();
  void ClearUndo();
  TUndoRing& UndoRing() { return undo_; }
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
  // Availability of the commands of the file and edit-lock work.
  void EnableFileCommands();

  // ---- The icon list editor (FormCorvalenIcons.cpp).
  // Opens the editor on the current planner, modal and without owner.
  void actEditIconsExecute();
  // The editor replaced the planner's icons: the symbols toolbar, the
  // pictures the grid draws for each code, and the grid follow the new set.
  void IconSetSaved();

  // ---- Network edit lock and timers (FormCorvalenNetwork.cpp).
  void SetNetworkStatus(int status);
  int NetworkStatus() const { return networkStatus_; }
  void SetUpNetworkTimers(bool fromFile);
  void actTrafficLightExecute();
  void timNetworkFileUpdatedTimer();
  void timNetworkUserUpdateTimer();
  // Reads the current planner's file again into a new planner that replaces
  // it only when the read succeeded; false (with the read's message) leaves
  // the planner as it was.
  bool RereadPlanner();
  QTimer* timNetworkFileUpdated() const { return timNetworkFileUpdated_; }
  QTimer* timNetworkUserUpdate() const { return timNetworkUserUpdate_; }

  // Lays the grids out afresh for the current planner at its home column.
  void DisplayPlanner(bool askForResources);
  void RefreshGrids();
  void RefreshView();
  void RedrawResourceRow(int row);
  void SetUpGrid();
  void SetUpDateGrids();
  void SetUpResourceGrid();
  void FitGridHeight();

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
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateImageLists();
  void ConnectScrolling();
  void FormActivate();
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

  // Steps that belong to parts of the window built later: menus and
  // toolbars, undo ring, search window, network timers, AutoSave, splash.
  void FindBasicToolbarButtons() {}
  void ShowSplash(const QString&) {}
  void CloseSplash() {}
  void SetUpWindowState() {}
  void SetUpPlannerToolbar() {}
  void ShowAllToolbars() {}
  void CreateSearchWindow() {}
  void SetUpMenu() {}
  void CheckCurrentView() {}
  void CheckStartupFile() {}
  void ClearCellClipboard() {}
  void ShowEmptyPlannerDialog() {}
  // Menus and toolbars: the window's and toolbars' positions, the symbols
  // toolbar shown from its stored place, rebuilt after the icon set changed.
  void SaveWindowPositions() {}
  void DisplayToolbar(int, bool) {}
  void UpdateToolbar() {}
  // Command availability: the file and edit-lock commands are decided by
  // EnableFileCommands until the whole of it is built.
  void EnableMenuToolbar() { EnableFileCommands(); }
  void DisableMenuToolbar();
  // The search window: emptied for a new planner, and whether it is in use.
  void SearchWindowClear() {}
  // The notification-area icon: made when missing and made active or not;
  // its picture and hint.
  void SetUpSysTray() {}
  void SetSysTrayActive(bool) {}
  void SetSysTrayIcon(int, const QString&) {}

  // Creates the undo ring with UndoMax entries and the window's timers.
  void CreateUndoRing();
  void CreateTimers();
  // Saves the planner to path (its own file when empty) with the window
  // disabled while a network save is checked.
  void SavePlannerFromWindow(TPlanner& planner, const QString& path, bool showError);
  void SetPanel3(const QString& text);
  // Save and Save as; true when the planner was written to its file.
  bool SaveCommand();
  bool SaveAsCommand();
  // Releases the edit lock and network user entry of a planner about to be
  // replaced (never those of the file the new planner holds).
  void ReleasePlannerLock(TPlanner& old, const QString& keepPath);

  std::unique_ptr<TPlanner> planner_;
  std::vector<QAction*> actions_;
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
  std::vector<int> iconMasks_;     // note mark of each icon

  // Window state.
  int lastHintColumn_ = -1, lastHintRow_ = -1;
  bool firstPaint_ = true;
  bool startupFailed_ = false;
  bool dayHeadings_ = true;
  int weekHeadingHeight_ = 20;
};

// The main window of the run, while it exists.
extern TfrmCorvalen* frmCorvalen;
