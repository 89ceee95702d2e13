#pragma once
// The one place the main window creates its dialogs. Each dialog is seen
// through a small interface: the program's factory makes the real forms,
// tests install a factory of scripted doubles. A dialog the factory cannot
// make (null) leaves its command unavailable.
#include <QString>
#include <memory>

class QWidget;
class TPlanner;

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
  enum EnumDialog { conDlgFileDetails, conDlgBackup, conDlgPreferences, conDlgOpenFile };
  virtual ~TDialogFactory() = default;
  // The factory can make the dialog (its command can be offered).
  virtual bool Available(EnumDialog dialog) const = 0;
  virtual std::unique_ptr<TFileDetailsDialog> CreateFileDetails(QWidget* owner) = 0;
  virtual std::unique_ptr<TBackupDialog> CreateBackup(QWidget* owner) = 0;
  virtual std::unique_ptr<TPreferencesDialog> CreatePreferences(QWidget* owner) = 0;
  virtual std::unique_ptr<TOpenFileDialog> CreateOpenFile(QWidget* owner) = 0;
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
  std::unique_ptr<TPrintSelectDialog> CreatePrintSelect(QWidget* owner) override;
  std::unique_ptr<TPrintWizardDialog> CreatePrintWizard(QWidget* owner) override;
  std::unique_ptr<TPrintEditorDialog> CreatePrintEditor(QWidget* owner) override;
};
