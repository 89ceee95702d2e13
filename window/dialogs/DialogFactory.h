#pragma once
// The one place the main window creates its dialogs. Each dialog is seen
// through a small interface: the program's factory makes the real forms,
// tests install a factory of scripted doubles. A dialog the factory cannot
// make (null) leaves its command unavailable.
#include <QString>
#include <memory>

class QWidget;
class TPlanner;
class TfrmCorvalen;

// Modal results the main window tells apart.
inline constexpr int conDialogOK = 1;
inline constexpr int conDialogCancel = 2;

// The planner settings wizard: mode 0 a new planner, 1 the settings of the
// open planner. After OK the caller takes NewPlanner.
class TFileDetailsDialog {
 public:
  virtual ~TFileDetailsDialog() = default;
  virtual void SetMode(int mode) = 0;
  virtual int Run() = 0;
  virtual std::unique_ptr<TPlanner> TakeNewPlanner() = 0;
};

// The backup dialog: mode 7 backup, 8 restore. Its result is not used.
class TBackupDialog {
 public:
  virtual ~TBackupDialog() = default;
  virtual void SetMode(int mode) = 0;
  virtual int Run() = 0;
};

// The preferences dialog; it applies its changes itself.
class TPreferencesDialog {
 public:
  virtual ~TPreferencesDialog() = default;
  virtual int Run() = 0;
};

// The open-file window: the chosen path, empty for none.
class TOpenFileDialog {
 public:
  virtual ~TOpenFileDialog() = default;
  virtual QString Run() = 0;
};

// The resource details dialog: SetSelectedResourceInView (a row of the
// current view, -1 none) before SetMode (0 add, 1 change, 3 view). It works
// on the current planner itself; its result is always OK.
class TResourceDetailsDialog {
 public:
  virtual ~TResourceDetailsDialog() = default;
  virtual void SetSelectedResourceInView(int viewRow) = 0;
  virtual void SetMode(int mode) = 0;
  virtual int Run() = 0;
};

// The notes dialog: SetCurrentRowInView (a row of the main grid) and
// SetCurrentCol before SetMode (1 current cell, 2 selected area, 4 all
// notes); NotesToShow then says whether there is anything to show. Result
// OK after OK, Cancel after Cancel or a Delete that closed it.
class TNoteDialog {
 public:
  virtual ~TNoteDialog() = default;
  virtual void SetCurrentRowInView(int row) = 0;
  virtual void SetCurrentCol(int column) = 0;
  virtual void SetMode(int mode) = 0;
  virtual int NotesToShow() const = 0;
  virtual int Run() = 0;
};

// The move dialog: the resource to move, a view row when IsInView (else a
// master index). After OK (conDialogOK) PositionToMoveTo is an index of the
// position list ("[Start]" 0, its last index the bottom, else after that
// item's resource), over all resources when FromFullPlanner.
class TMoveDialog {
 public:
  virtual ~TMoveDialog() = default;
  virtual void SetResourceToMove(int resource) = 0;
  virtual void SetIsInView(bool inView) = 0;
  virtual int Run() = 0;
  virtual int PositionToMoveTo() const = 0;
  virtual bool FromFullPlanner() const = 0;
};

// The empty-planner dialog: Run returns 206 add resources, 207 leave empty
// or 208 copy the resources of FileToCopy.
inline constexpr int conEmptyAdd = 206;
inline constexpr int conEmptyLeave = 207;
inline constexpr int conEmptyCopy = 208;
class TEmptyPlannerDialog {
 public:
  virtual ~TEmptyPlannerDialog() = default;
  virtual int Run() = 0;
  virtual QString FileToCopy() const = 0;
};

// The icon tracking screen: statistics with optional presets, or an icon
// tracking specification of the current planner (-1 a new one).
class TTrackDialog {
 public:
  virtual ~TTrackDialog() = default;
  virtual void SetShowingStats(bool value) = 0;
  virtual void SetStatsIcon(const QString& value) = 0;
  virtual void SetStatsResource(const QString& value) = 0;
  virtual void SetStatsStartCol(int value) = 0;
  virtual void SetStatsEndCol(int value) = 0;
  virtual void SetTrackIndex(int value) = 0;
  virtual int Run() = 0;
};

// The icon list editor over the main window's planner: conDialogOK when it
// saved its icons into the planner, conDialogCancel otherwise.
class TToolbarDialog {
 public:
  virtual ~TToolbarDialog() = default;
  virtual int Run() = 0;
};

// The report chooser: Run gives its action (0 none, 1 create with the
// print wizard, 2 edit in the report editor) and ReportIndex the report.
class TPrintSelectDialog {
 public:
  virtual ~TPrintSelectDialog() = default;
  virtual int Run() = 0;
  virtual int ReportIndex() const = 0;
};

// The print wizard: after OK, ReportToEdit (-1 none).
class TPrintWizardDialog {
 public:
  virtual ~TPrintWizardDialog() = default;
  virtual int Run() = 0;
  virtual int ReportToEdit() const = 0;
};

// The report editor: ReportIndex before and after the run (-5: a new
// report was asked for).
class TPrintEditorDialog {
 public:
  virtual ~TPrintEditorDialog() = default;
  virtual void SetReportIndex(int index) = 0;
  virtual int Run() = 0;
  virtual int ReportIndex() const = 0;
};

class TDialogFactory {
 public:
  enum EnumDialog {
    conDlgFileDetails,
    conDlgBackup,
    conDlgPreferences,
    conDlgOpenFile,
    conDlgResourceDetails,
    conDlgNote,
    conDlgMove,
    conDlgEmptyPlanner,
    conDlgTrack,
    conDlgToolbar
  };
  virtual ~TDialogFactory() = default;
  // The factory can make the dialog (its command can be offered).
  virtual bool Available(EnumDialog dialog) const = 0;
  virtual std::unique_ptr<TFileDetailsDialog> CreateFileDetails(QWidget* owner) = 0;
  virtual std::unique_ptr<TBackupDialog> CreateBackup(QWidget* owner) = 0;
  virtual std::unique_ptr<TPreferencesDialog> CreatePreferences(QWidget* owner) = 0;
  virtual std::unique_ptr<TOpenFileDialog> CreateOpenFile(QWidget* owner) = 0;
  // The editing dialogs; a factory that does not make them returns null.
  virtual std::unique_ptr<TResourceDetailsDialog> CreateResourceDetails(QWidget*) { return nullptr; }
  virtual std::unique_ptr<TNoteDialog> CreateNote(QWidget*) { return nullptr; }
  virtual std::unique_ptr<TMoveDialog> CreateMove(QWidget*) { return nullptr; }
  virtual std::unique_ptr<TEmptyPlannerDialog> CreateEmptyPlanner(QWidget*) { return nullptr; }
  virtual std::unique_ptr<TTrackDialog> CreateTrack(QWidget*) { return nullptr; }
  // The icon list editor; a factory without one leaves its command unavailable.
  virtual std::unique_ptr<TToolbarDialog> CreateToolbar(TfrmCorvalen&) { return nullptr; }
  // The report forms; none unless the factory makes them.
  virtual std::unique_ptr<TPrintSelectDialog> CreatePrintSelect(QWidget*) { return nullptr; }
  virtual std::unique_ptr<TPrintWizardDialog> CreatePrintWizard(QWidget*) { return nullptr; }
  virtual std::unique_ptr<TPrintEditorDialog> CreatePrintEditor(QWidget*) { return nullptr; }
};

// The program's factory: the forms that exist; the others are null.
class TProgramDialogFactory : public TDialogFactory {
 public:
  bool Available(EnumDialog dialog) const override;
  std::unique_ptr<TFileDetailsDialog> CreateFileDetails(QWidget* owner) override;
  std::unique_ptr<TBackupDialog> CreateBackup(QWidget* owner) override;
  std::unique_ptr<TPreferencesDialog> CreatePreferences(QWidget* owner) override;
  std::unique_ptr<TOpenFileDialog> CreateOpenFile(QWidget* owner) override;
  std::unique_ptr<TResourceDetailsDialog> CreateResourceDetails(QWidget* owner) override;
  std::unique_ptr<TNoteDialog> CreateNote(QWidget* owner) override;
  std::unique_ptr<TMoveDialog> CreateMove(QWidget* owner) override;
  std::unique_ptr<TEmptyPlannerDialog> CreateEmptyPlanner(QWidget* owner) override;
  // The icon tracking screen over the current planner of owner, the main
  // window (FormCorvalenTrack.cpp).
  std::unique_ptr<TTrackDialog> CreateTrack(QWidget* owner) override;
  std::unique_ptr<TToolbarDialog> CreateToolbar(TfrmCorvalen& main) override;
  std::unique_ptr<TPrintSelectDialog> CreatePrintSelect(QWidget* owner) override;
  std::unique_ptr<TPrintWizardDialog> CreatePrintWizard(QWidget* owner) override;
  std::unique_ptr<TPrintEditorDialog> CreatePrintEditor(QWidget* owner) override;
};
