#pragma once
// One planner in memory: its settings, its date range and the day columns
// derived from it, daily time periods, categories, the column slots of the
// names area, resources with their cells, reminders, personal views, report
// definitions, icon icon tracks, and the run-time state the main
// window keeps with it.
//
// Grid addressing: day column c is day c mod DaysInWeek of week
// c div DaysInWeek; grid row r is resource index x Shifts + time period.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "Allocator.h"

#include "ModCategory.h"
#include "ModCellJournal.h"
#include "ModGlobal.h"
#include "ModResource.h"

class TKVToolbar;
class TReport;
class TTrack;
class TPlannerLines;
namespace TextCodec {
class TLineSink;
}

// One column slot of the names area.
struct TColumnSlot {
  bool Visible = false;
  int CategoryIndex = -1;        // -1: shows no category
  std::int8_t FieldIndex = -1;   // resource field 0..7, -1 none
  int Width = 0;                 // pixels
};

// The run-time state that survives copying a planner through its file.
struct TPlannerDataList {
  QString VersionOutput;
  QString VersionInput;
  bool Updateable = true;
  QString ViewSelection;
  int DefaultViewIndex = 0;
  int CurrentViewIndex = 0;
  bool ErrorPersonalViews = false;
  bool HasChanged = false;
  bool IsLoaded = false;
  TDateTime TimeLastRead = 0;
  int UserKey = 0;
  int SelectedResourceInView = 0;
  int ErrorFileRead = 0;
  int ErrorFileSave = 0;
  bool ErrorMemorisedReports = false;
  bool IsUndo = false;
  EnumUndoType UndoType = conUTNONE;
};

class TPlanner {
 public:
  TPlanner();
  virtual ~TPlanner();
  TPlanner(const TPlanner&) = delete;
  TPlanner& operator=(const TPlanner&) = delete;

  // ---- Run-time state list -------------------------------------------
  TPlannerDataList DataList() const;
  void SetDataList(const TPlannerDataList& list);

  // ---- Dates (ModPlannerDates.cpp) -------------------------------------
  TDateTime ActiveStartDate() const { return activeStartDate_; }
  void SetActiveStartDate(TDateTime value) { activeStartDate_ = value; }
  TDateTime ActiveEndDate() const { return activeEndDate_; }
  void SetActiveEndDate(TDateTime value) { activeEndDate_ = value; }
  // First and last displayed date.
  TDateTime StartDate() const { return startDate_; }
  TDateTime EndDate() const { return endDate_; }
  int StartDay() const { return startDay_; }
  void SetStartDay(int value);  // outside 1..7 becomes 1
  int DaysInWeek() const { return daysInWeek_; }
  void SetDaysInWeek(int value);  // clamped to 4..7
  TWorkingDays WorkingDays() const { return workingDays_; }
  void SetWorkingDays(TWorkingDays value) { workingDays_ = value; }
  int Weeks() const { return weeks_; }
  void SetWeeks(int value);  // clamped to 4..150
  EnumPlannerStyle Style() const { return style_; }
  void SetStyle(int value);  // outside the styles becomes standard
  int DayColumnCount() const { return weeks_ * daysInWeek_; }
  bool ShadeNonWorkingDays() const { return shadeNonWorkingDays_; }

  // Derives the displayed dates, Weeks, the week starts, the shading and
  // the whole-column codes from the active dates and the week settings.
  void SetUpPlannerDates();
  TDateTime DateForCol(int column) const;
  TDateTime DateForWeek(int week) const;
  // Never past the last day column.
  int ColumnForDate(TDateTime date) const;
  TDateTime FirstDayOfWeek(TDateTime date) const;
  bool DateIsOnPlanner(TDateTime date) const;
  bool IsWorkingDay(int day) const;
  // Moves the planner forward by whole weeks until today is in its first
  // week; resources' dates follow, cells keep their columns.
  void ResetDates();

  // Scroll limits and home position. The main window gives the number of
  // fully visible day columns and rows of its grid; without a grid nothing
  // is computed.
  void SetGridVisibleSize(int columns, int rows);
  void SetUpMaxColAndRow();
  int CurrentDateCol() const { return currentDateCol_; }
  void SetCurrentDateCol(int value) { currentDateCol_ = value; }
  int HomeCol() const { return homeCol_; }
  int MaxCol() const { return maxCol_; }
  int MaxRow() const { return maxRow_; }

  // Background colour of a grid cell.
  QColor CellColour(int column, int row) const;

  // Whole-column code of each day column.
  const TCell& ColumnSymbol(int column) const;

  // ---- Titles, file and options (ModPlannerOptions.cpp) ---------------
  const QString& Title1() const { return title1_; }
  void SetTitle1(const QString& value) { title1_ = value; }
  const QString& Title2() const { return title2_; }
  void SetTitle2(const QString& value) { title2_ = value; }
  EnumTitleBar TitleBar() const;
  void SetTitleBar(EnumTitleBar value);
  QString TitleToDisplay() const;
  const QString& FilePath() const { return filePath_; }
  void SetFilePath(const QString& value);
  bool IsOnNetwork() const { return isOnNetwork_; }
  bool CanSendEmailsNow() const;
  bool IsVersion4() const;
  // The planner is the program's temporary planner file.
  bool IsTempFile() const;

  bool ShowBirthdayMessages() const { return showBirthdayMessages_; }
  void SetShowBirthdayMessages(bool v) { showBirthdayMessages_ = v; }
  bool ShowStartEndMessages() const { return showStartEndMessages_; }
  void SetShowStartEndMessages(bool v) { showStartEndMessages_ = v; }
  bool ShowReminders() const { return showReminders_; }
  void SetShowReminders(bool v) { showReminders_ = v; }
  bool AllowEmail() const { return allowEmail_; }
  void SetAllowEmail(bool v) { allowEmail_ = v; }
  bool AllowEmailOnlyWhenEditing() const { return allowEmailOnlyWhenEditing_; }
  void SetAllowEmailOnlyWhenEditing(bool v) { allowEmailOnlyWhenEditing_ = v; }
  bool CategoryValueAutoMaintain() const { return categoryValueAutoMaintain_; }
  void SetCategoryValueAutoMaintain(bool v) { categoryValueAutoMaintain_ = v; }
  bool AutoBackupOnCloseDown() const { return autoBackupOnCloseDown_; }
  void SetAutoBackupOnCloseDown(bool v) { autoBackupOnCloseDown_ = v; }
  bool AutoBackupOnDateRange() const { return autoBackupOnDateRange_; }
  void SetAutoBackupOnDateRange(bool v) { autoBackupOnDateRange_ = v; }
  bool AutoBackupNumberDay() const { return autoBackupNumberDay_; }
  void SetAutoBackupNumberDay(bool v) { autoBackupNumberDay_ = v; }
  bool AutoBackupNumberDateTime() const { return autoBackupNumberDateTime_; }
  void SetAutoBackupNumberDateTime(bool v) { autoBackupNumberDateTime_ = v; }
  bool QuickBackupOn() const { return quickBackupOn_; }
  void SetQuickBackupOn(bool v) { quickBackupOn_ = v; }
  const QString& QuickBackupFilePath() const { return quickBackupFilePath_; }
  void SetQuickBackupFilePath(const QString& v) { quickBackupFilePath_ = v; }

  // Start at login for this planner (ModPlannerAutoRun.cpp).
  EnumRunFrom AutoRun() const;
  void SetAutoRun(EnumRunFrom value);

  // ---- Run-time state --------------------------------------------------
  bool Updateable() const { return updateable_; }
  void SetUpdateable(bool v) { updateable_ = v; }
  // Why SetUpUpdateable left a local planner read-only, and the login name of
  // the copy that holds it when that is the reason.
  enum class TReadOnlyReason {
    None,
    HeldByOther,
    FolderRefusesLock,  // its lock file cannot be made: the folder takes no new file
    DiskFull,           // its lock file cannot be made: the disk is full
    PathTooLong,        // its lock file cannot be made: the file system takes no path that long
    FileReadOnly,
    LockTaken  // it was held, and another copy took its lock file: nothing more is saved over the file
  };
  TReadOnlyReason ReadOnlyReason() const { return readOnlyReason_; }
  const QString& ReadOnlyHolder() const { return readOnlyHolder_; }
  // When the lock file of a holder that nothing can check was written, as
  // judged when the lock was tried; invalid otherwise. Kept, so that the
  // caption never reads the lock file (or a network user file) again.
  const QDateTime& UnjudgedLockWritten() const { return unjudgedLockWritten_; }
  // A planner that takes over another's hold on the same file (a restore) takes its reason too.
  void SetReadOnlyReason(TReadOnlyReason reason, const QString& holder, const QDateTime& unjudgedWritten = {}) {
    readOnlyReason_ = reason;
    readOnlyHolder_ = holder;
    unjudgedLockWritten_ = unjudgedWritten;
  }
  int UserKey() const { return userKey_; }
  void SetUserKey(int v) { userKey_ = v; }
  bool HasChanged() const { return hasChanged_; }
  void SetHasChanged(bool v) { hasChanged_ = v; }
  bool IsLoaded() const { return isLoaded_; }
  void SetIsLoaded(bool v) { isLoaded_ = v; }
  TDateTime TimeLastRead() const { return timeLastRead_; }
  void SetTimeLastRead(TDateTime v) { timeLastRead_ = v; }
  bool IsUndo() const { return isUndo_; }
  void SetIsUndo(bool v) { isUndo_ = v; }
  EnumUndoType UndoType() const { return undoType_; }
  void SetUndoType(EnumUndoType v) { undoType_ = v; }
  const QString& VersionInput() const { return versionInput_; }
  void SetVersionInput(const QString& v) { versionInput_ = v; }  // set by the file readers
  const QString& VersionOutput() const { return versionOutput_; }
  void SetVersionOutput(const QString& v) { versionOutput_ = v; }
  int ErrorFileRead() const { return errorFileRead_; }
  void SetErrorFileRead(int v) { errorFileRead_ = v; }
  int ErrorFileSave() const { return errorFileSave_; }
  void SetErrorFileSave(int v) { errorFileSave_ = v; }
  bool ErrorMemorisedReports() const { return errorMemorisedReports_; }
  bool ErrorNamesList() const { return errorNamesList_; }
  bool ErrorPersonalViews() const { return errorPersonalViews_; }
  const QStringList& StartupMessages() const { return startupMessages_; }
  int StartupMessagesCount() const { return static_cast<int>(startupMessages_.size()); }

  // ---- Edit lock (ModPlannerLock.cpp) ----------------------------------
  void SetUpUpdateable(bool ask);
  void OpenForEditing();
  void CloseForEditing();
  // Whether the planner, held for editing, has lost its lock file to another
  // copy (ModPlannerLockFile): looked at now. A planner that loses it turns
  // read-only and tells the user once; its changes stay for Save as.
  bool EditLockLost();

  // ---- Resources and view (counts) -------------------------------------
  int Shifts() const { return shifts_; }
  int CategoryCount() const { return static_cast<int>(categoryNames_.size()); }
  int ResourceCount() const { return static_cast<int>(resources_.size()); }
  int ResourceCountInView() const { return resourceCountInView_; }
  int SelectedResourceInView() const { return selectedResourceInView_; }
  void SetSelectedResourceInView(int v) { selectedResourceInView_ = v; }
  bool IsFullPlanner() const { return resourceCountInView_ == ResourceCount(); }
  const QString& ViewSelection() const { return viewSelection_; }
  int CurrentViewIndex() const { return currentViewIndex_; }
  void SetCurrentViewIndex(int v) { currentViewIndex_ = v; }
  int PersonalViewCount() const { return static_cast<int>(personalViews_.size()); }
  int DefaultViewIndex() const { return defaultViewIndex_; }
  int ReportCount() const { return static_cast<int>(reports_.size()); }
  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  int IconTracksCount() const { return TrackCount(); }

  // Resource by master index; nullptr outside the planner.
  TResource* Resource(int index);
  const TResource* Resource(int index) const;
  // The cell of a grid row (master resource index x Shifts + period) and a
  // day column; nullptr outside the planner. The writable cell is recorded
  // in the cell journal when the planner holds one; readers take the const
  // one.
  TCell* Cell(int row, int column);
  const TCell* Cell(int row, int column) const;
  // The same for a row of the current view.
  TCell* ViewCell(int viewRow, int column);
  const TCell* ViewCell(int viewRow, int column) const;
  // The cells of a grid row, one per day column, for reading many of them
  // with one look-up; empty outside the planner.
  std::span<const TCell> RowCells(int row) const;
  // A row of the current view for a command over many of its cells, found
  // once: its cells are read through At and taken for writing through Write,
  // which records the cell in the cell journal first, as ViewCell does.
  // Count 0 outside the view.
  class TViewRow {
   public:
    int Count() const { return static_cast<int>(cells_.size()); }
    const TCell& At(int column) const { return cells_[static_cast<std::size_t>(column)]; }
    TCell& Write(int column) {
      TCell& cell = cells_[static_cast<std::size_t>(column)];
      if (journal_) journal_->Record(row_, column, cell);
      return cell;
    }

   private:
    friend class TPlanner;
    std::span<TCell> cells_;
    int row_ = 0;
    std::shared_ptr<TCellJournal> journal_;
  };
  TViewRow WritableViewRow(int viewRow);

  // ---- Cell journal and content moves (ModCellJournal.cpp) -------------
  // The journal that records the cells handed out for writing; the planner
  // holds it weakly (its undo level owns it), null for none.
  void SetCellJournal(const std::shared_ptr<TCellJournal>& journal);
  // The planner records the cells it hands out for writing into journal.
  bool RecordsInto(const TCellJournal* journal) const;
  TCellJournal::TShape CellShape() const;
  // Puts back the cells a journal recorded, newest first, moving their
  // contents out of the journal (it is spent); redo, when given, records
  // what they held before and must have room for every entry. False,
  // nothing changed, when the planner's shape is no longer the journal's.
  bool RestoreCells(TCellJournal& journal, TCellJournal* redo = nullptr);
  // Puts back the cells of a journal that records each cell once by
  // exchanging each cell's contents with its entry: the journal then
  // records what the cells held, and exchanging again puts them back. Takes
  // no memory. False, nothing changed, when the planner's shape is no
  // longer the journal's or a cell is recorded more than once.
  bool SwapCells(TCellJournal& journal);
  // Everything this planner holds moved into a new planner object (its
  // reports and tracks follow it); this one is left an empty planner.
  std::unique_ptr<TPlanner> TakeContent();
  // Everything other holds moved into this planner; other is left empty.
  void TakeContentFrom(TPlanner& other);
  int MasterIndex(int viewRow) const;

  // ---- Categories and values (ModPlannerCategories.cpp) -----------------
  const QStringList& CategoryNames() const { return categoryNames_; }
  // Empty when k is not a category.
  QString GetCategory(int k) const;
  // Category whose name equals name ignoring case; -1 when none.
  int CategoryIndexByDesc(const QString& name) const;
  // Values of category k with the empty value; 0 when k is not a category.
  int GetCategoryValueCount(int k) const;
  QString GetCategoryValue(int k, int v) const;
  QStringList GetCategoryValues(int k) const;
  // Index of the value of category k equal to text ignoring case; -1.
  int CategoryValueIndex(int k, const QString& text) const;
  // Appends a category with only the empty value (nothing for an empty name
  // or one already held, outer blanks ignored).
  void AddCategory(const QString& name);
  // Adds a value (outer blanks removed) in its sorted place; every resource
  // keeps its value text. Gives the index of the value; -1 for no category.
  int AddCategoryValue(int k, const QString& text);
  // Renames value v (never the empty value 0); equal texts merge.
  void SetCategoryValue(int k, int v, const QString& text);
  // Removes value v (never the empty value 0); its resources get no value.
  void DeleteCategoryValue(int k, int v);
  void CreateCategories(const QStringList& names);
  void CreateCategoryValues(int k, const QStringList& values);
  void CreateDefaultCategories();
  // Removes category k; column slots showing later categories follow, a slot
  // showing it is removed.
  void DeleteCategory(int k);
  // The category step of the dialogs: mode 0 add, 1 rename, 2 delete.
  // beforeChange runs once the user's answer changes the categories, just
  // before the planner changes (an answer that changes nothing, a cancel
  // or a refusal runs it not); an exception from it leaves the planner as
  // it was.
  void CategoryListUpdate(int mode, const QString& name, bool confirm,
                          const std::function<void()>& beforeChange = {});
  // A name the user may give a new or renamed category (k: the category
  // being renamed, -1 for a new one): not blank, not a reserved word of the
  // selection grammar, not another category's name (letter case ignored).
  bool IsCategoryNameAllowed(const QString& name, int k = -1) const;
  // A value text the user may type: not a reserved word of the grammar.
  static bool IsCategoryValueAllowed(const QString& text);
  bool IsCategoryAColumn(int k) const;
  bool IsCategoryInUse(int k) const;

  // ---- Daily time periods and resources (ModPlannerResources.cpp) -----
  // 1..12 names give that many periods, any other count 2; missing names
  // are empty.
  void CreateDailyTimePeriods(const QStringList& names);
  QString GetShiftName(int s) const;
  // Inserts a copy of resource's data at master index (0..ResourceCount),
  // with fresh cells taking their column codes, and rebuilds the view.
  void AddResource(const TResource& resource, int index);
  void DeleteResource(int row, bool inView);
  void MoveResource(int from, int lines, bool inView);
  // First resource whose name equals name exactly; -1 when none.
  int MasterIndexByName(const QString& name) const;
  void ChangeEntireColumn(int column, const QString& code);
  // The day column no longer has a whole-column icon (a column outside the
  // active dates keeps "--"); its cells are left as they are.
  void ClearEntireColumn(int column);

  // ---- Column slots (ModPlannerColumns.cpp) ----------------------------
  static constexpr int conColumnSlots = 8;
  // Resources per chunk when a large planner's cells are made or freed on
  // several threads.
  static constexpr int conCellChunk = 16;
  const TColumnSlot& ColumnSlot(int slot) const;
  void SetColumnSlot(int slot, const TColumnSlot& value);
  bool ColumnIsVisible(int slot) const;
  int ColumnCategory(int slot) const;
  std::int8_t ColumnField(int slot) const;
  int GetColumnWidth(int slot) const;
  void SetColumnWidth(int slot, int width);
  int LastVisibleColumn() const;
  bool IsFieldAColumn(int field) const;
  QString ColumnHeading(int slot) const;
  QString ColumnData(int slot, int i) const;
  // Sets all slots from the wizard's column choice; widths maps a long field
  // name or a category name to a width.
  void ChangeColumnsToShow(const QStringList& names, const QList<QPair<QString, QString>>& widths);

  // ---- Views and selections (ModPlannerViews.cpp) ---------------------
  void CreateView(const QString& selection);
  void RefreshView();
  void CreateViewFullPlanner();
  void CreateViewDefault();
  void CreateViewResourceList(const QString& selection, QStringList& names) const;
  bool IsCurrentSelection(const QString& selection) const;
  bool IsCategoryInView(int k, const QString& selection) const;
  // Removes what no longer fits the planner; False when anything went.
  bool CheckSelections(QStringList& list) const;
  void UpdateSelectionsForCategoryChange(const QString& oldName, const QString& newName);
  void UpdateStoredNameData(const QString& oldName, const QString& newName);
  bool CurrentViewIsPersonalView() const;

  // Personal views (ModPlannerViews.cpp)
  const QStringList& PersonalViews() const { return personalViews_; }
  void AddPersonalView(const QString& selection);
  void ChangePersonalView(int i, const QString& selection);
  void DeletePersonalView(int i);
  QString PersonalView(int i) const;
  QString PersonalViewTitle(int i) const;
  void ChangePersonalViewDefault(int n);
  QString DefaultPersonalView() const;
  // Stores every personal view for the planner file (FilePath when empty).
  void SavePersonalViews(const QString& path = QString()) const;

  // Every cell's tracking status back to "not evaluated", then every
  // icon track marks its cells.
  void SetUpTracks();
  // The same for the cells of some resources only (master indexes, in
  // order, each once), after only their cells changed: each resource's
  // statuses depend on its own cells, unless a track's allowance is shared
  // by every resource, when the whole planner is run again.
  void SetUpTracksOfResources(const std::vector<int>& resources);
  void ClearTrackCellStatus();

  // Reminders (ModPlannerResources.cpp)
  const std::vector<TReminder>& Reminders() const { return reminders_; }
  std::vector<TReminder>& Reminders() { return reminders_; }
  QString GetReminderText(TDateTime date) const;
  void SetReminder(const QString& text, TDateTime date);

  // The planner's icon set.
  TKVToolbar& Toolbar() { return *toolbar_; }
  const TKVToolbar& Toolbar() const { return *toolbar_; }
  // Sets the in-use flag of every icon of iconSet (the planner's own when
  // none is given) whose code a resource or a cell uses.
  void SetUpInUseFlags(TKVToolbar* iconSet = nullptr);

  // Resources' availability and the codes cells get from their column.
  static bool IsAvailable(TDateTime start, TDateTime finish, TDateTime date);
  QString EntireColumnSymbol(int column, int row) const;
  void UpdateNotAvailable(int index);

  // Gives every use of an icon code another code, by pairs (old code, new
  // code) applied in the order given, so that X to Y then Y to Z takes X to
  // Z: the cells, the resources' own icons, the whole-column codes, the icons
  // of the icon tracks and the statistics icons of the memorised reports
  // (ModPlannerRecode.cpp). Then the tracked icons and the cells' tracking
  // statuses are worked out again. The cells are walked once.
  void RecodeIcons(const std::vector<std::pair<QString, QString>>& pairs);

  // ---- Memorised reports as members (ModPlannerMembers.cpp) -------------
  // Appends a new report of this planner and gives its index.
  int AddReport();
  // Removes report i (an invalid i is ignored); the later ones are renumbered.
  void DeleteReport(int i);
  // The memorised report QuickPrint uses: the last report whose title is the
  // one kept in the settings for this planner, 0 when none. Setting it marks
  // report n (report 0 for an n outside the list) and stores its title.
  int QuickPrintReportNumber() const;
  void SetQuickPrintReportNumber(int n);

  // ---- Icon tracks as members (ModPlannerMembers.cpp) -------
  // Appends a new track of this planner.
  TTrack& CreateNewTrack();
  // Removes track i (an invalid i is ignored) and recomputes which
  // icons are tracked.
  void DeleteTrack(int i);
  // Title of track i; empty when i is invalid.
  QString GetTrackName(int i) const;
  // Track i; nullptr when i is invalid.
  TTrack* Track(int i);
  const TTrack* Track(int i) const;

  // ---- Icon tracking runs (ModPlannerTrack.cpp) -------------------------
  // The status of every cell of an icon the track follows.
  void CalculateTrackCellStatus(TTrack& track);
  // Uses counted against the statuses as they stand, at a report column.
  void CalculateTrackTotals(TTrack& track, int reportColumn);
  void CalculateTrackTotalsForResource(TTrack& track, int column, int resource);
  // Marks the icons of the icon set that some track follows.
  void UpdateTrackedIcons();

  // Memorised report i; nullptr outside the list.
  TReport* Report(int i) const;

  // ---- Checks and date messages (ModPlannerChecks.cpp) -----------------
  bool CheckNamesList();
  void SetUpPersonalViews();
  bool CheckPersonalViews();
  void CheckMemorisedReports();
  void GetDateMessages();
  void ShowDateMessages();
  void ShowErrorMessages();
  void RemoveUnusedCategoryValues();
  // The icon set's mode after its toolbar file changed.
  void UpdateToolbarType();

  // ---- Planner file (ModPlannerFile*.cpp, ModPlannerSave.cpp) -----------
  // Reads the file FilePath names into this planner, whatever its version;
  // the outcome is left in ErrorFileRead (0 read, 2 missing, 3 unknown
  // version, 4 other failure, 5 damaged, -1 cancelled).
  void ReadPlanner();
  // Writes the planner to path (FilePath when empty); the outcome is left in
  // ErrorFileSave (0 or 7). With showError a failure is reported here.
  // Without cells, the file holds the planner with its cells empty (for a
  // copy that has no use for them).
  void SavePlanner(const QString& path = QString(), bool showError = false, bool withCells = true);
  // Stores the widths of the shown column slots for the planner file.
  void SaveColumnWidths(const QString& path = QString()) const;
  // The lines of a version 4.0 file, with or without its comment lines;
  // without cells, every grid row is blank and there are no notes, so that
  // the lines read back as the planner with its cells empty.
  QStringList PlannerLinesVersion4(bool withComments, bool withCells = true) const;
  // The same lines handed to sink one after another as they are made (a
  // save writes them as it goes), never all held at once.
  void WritePlannerVersion4(TextCodec::TLineSink& sink, bool withComments, bool withCells = true) const;
  // Whether this planner's grid and note lines are those of other, compared
  // a row at a time rather than as whole lists of lines.
  bool SameCellLinesVersion4(const TPlanner& other) const;
  // Writes the planner as a version 3.2 file to path (FilePath when empty);
  // the outcome is left in ErrorFileSave (0 or 7).
  void SavePlannerVersion3(const QString& path = QString());
  // The field divider of this planner's file: the one its file declared,
  // else the program's.
  QString Divider() const { return divider_.isEmpty() ? FieldDivider : divider_; }
  void SetDivider(const QString& divider) { divider_ = divider; }

 protected:
  // Every memorised report recomputes its own dates.
  void SetUpReportDates();
  // The icon set learns the planner's path; a failed read of its toolbar
  // file is taken over as an unsaved change once the planner is editable.
  void ToolbarPlannerPathChanged();
  void TakeOverToolbarFileError();
  // The edit lock of FilePath has a lock file beside it (ModPlannerLockFile).
  bool UsesEditLockFile() const;
  // One attempt of OpenForEditing to take the lock: sets Updateable, and
  // gives back what kept the lock (and in holder the lock file's holder).
  // freshLook takes the read-only attribute from a fresh open of the file.
  QString TryOpenForEditing(QString& holder, bool freshLook);
  // Selections held by the memorised reports and icon tracks.
  bool ReportsOrTracksUseCategory(int k) const;
  void RewriteReportAndTrackSelections(const std::function<QString(const QString&)>& rewrite);
  // The icon set lists code as a column icon.
  bool IsColumnIconCode(const QString& code) const;
  // Renumbers every resource's value of category k through the value texts
  // it had before a change of the list.
  // Gives every resource's value of category k the index map[old index]
  // (values outside the map are kept).
  void RemapCategoryValues(int k, const std::vector<int>& map);

  // Moves of the whole content, for TakeContent.
  TPlanner(TPlanner&&) = default;
  TPlanner& operator=(TPlanner&&) = default;
  // The reports and tracks point at this planner.
  void RehomeParts();
  // Records a cell about to be written (row -1: a whole-column code).
  void RecordCell(int row, int column, const TCell& cell);
  // The cell a journal entry addresses (row -1: a whole-column code), null
  // when the planner has no such cell.
  TCell* JournalCell(int row, int column);
  // The grid row of a row of the current view; -1 outside the view.
  int GridRowOfViewRow(int viewRow) const;

  // The code a cell of resource r gets from day column c.
  TSymbol ColumnSymbolFor(int column, const TResource* r) const;

  // Dates
  TDateTime activeStartDate_ = 0, activeEndDate_ = 0, startDate_ = 0, endDate_ = 0;
  int startDay_ = 0, daysInWeek_ = 0, weeks_ = 0;
  TWorkingDays workingDays_;
  EnumPlannerStyle style_ = conPSSTANDARD;
  bool shadeNonWorkingDays_ = false;
  std::vector<TDateTime> weekStarts_;
  std::vector<TCell> columnSymbols_;
  int currentDateCol_ = 0, homeCol_ = 0, maxCol_ = 0, maxRow_ = 0;
  bool hasGrid_ = false;
  int gridColumns_ = 0, gridRows_ = 0;

  // Titles, file and options
  QString title1_, title2_, titleBarCode_, filePath_;
  bool isOnNetwork_ = false;
  bool showBirthdayMessages_ = false, showStartEndMessages_ = false, showReminders_ = false;
  bool allowEmail_ = false, allowEmailOnlyWhenEditing_ = false, categoryValueAutoMaintain_ = false;
  bool autoBackupOnCloseDown_ = false, autoBackupOnDateRange_ = false, autoBackupNumberDay_ = false,
       autoBackupNumberDateTime_ = false, quickBackupOn_ = false;
  QString quickBackupFilePath_;

  // Run-time state
  bool updateable_ = true;
  TReadOnlyReason readOnlyReason_ = TReadOnlyReason::None;
  QString readOnlyHolder_;
  QDateTime unjudgedLockWritten_;
  int userKey_ = 0;
  bool hasChanged_ = false, isLoaded_ = false, isUndo_ = false;
  TDateTime timeLastRead_ = 0;
  EnumUndoType undoType_ = conUTNONE;
  QString versionInput_, versionOutput_;
  int errorFileRead_ = 0, errorFileSave_ = 0;
  bool errorMemorisedReports_ = false, errorNamesList_ = false, errorPersonalViews_ = false;
  QStringList startupMessages_;

  // Time periods, categories, resources, view
  int shifts_ = 0;
  std::vector<QString> shiftNames_;
  QStringList categoryNames_;
  std::vector<TCategoryValueList> categoryValueLists_;
  std::vector<std::unique_ptr<TResource>> resources_;
  std::vector<int> viewRows_;
  int resourceCountInView_ = 0;
  int selectedResourceInView_ = 0;
  QString viewSelection_;
  int currentViewIndex_ = 0;
  std::array<TColumnSlot, 8> columnSlots_{};
  std::vector<TReminder> reminders_;
  QStringList personalViews_;
  int defaultViewIndex_ = 0;

  // Owned parts built by their own units. Reports and tracks are held by
  // shared pointers only so that they can be held here as declared types;
  // the planner is their one owner.
  std::unique_ptr<TKVToolbar> toolbar_;
  std::vector<std::shared_ptr<TReport>> reports_;
  std::vector<std::shared_ptr<TTrack>> tracks_;

  // Planner file: the version 4.0 reader, and the divider the file declared
  // (empty: the program's). The reader gives the grid's text of the lines
  // back as it reads the rows.
  void ReadPlannerVersion4(TPlannerLines& lines);
  // The readers of the older versions: 3.0 to 3.2, and 2.1.
  void ReadPlannerVersion3(const TPlannerLines& lines);
  void ReadPlannerVersion21(const TPlannerLines& lines);
  friend class TPlannerFileReaderOld;
  friend class TPlannerFileWriter3;
  QString divider_;
  std::weak_ptr<TCellJournal> cellJournal_;
  friend class TPlannerFileReader4;
  friend class TPlannerFileWriter4;
  friend class TPlannerFileParts;
};
