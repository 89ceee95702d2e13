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

// The icon list editor over the main window's planner: conDialogOK when it
// saved its icons into the planner, conDialogCancel otherwise.
class TToolbarDialog {
 public:
  virtual ~TToolbarDialog() = default;
  virtual int Run() = 0;
};

class TDialogFactory {
 public:
  enum EnumDialog { conDlgFileDetails, conDlgBackup, conDlgPreferences, conDlgOpenFile,
                    conDlgToolbar };
  virtual ~TDialogFactory() = default;
  // The factory can make the dialog (its command can be offered).
  virtual bool Available(EnumDialog dialog) const = 0;
  virtual std::unique_ptr<TFileDetailsDialog> CreateFileDetails(QWidget* owner) = 0;
  virtual std::unique_ptr<TBackupDialog> CreateBackup(QWidget* owner) = 0;
  virtual std::unique_ptr<TPreferencesDialog> CreatePreferences(QWidget* owner) = 0;
  virtual std::unique_ptr<TOpenFileDialog> CreateOpenFile(QWidget* owner) = 0;
  // The icon list editor; a factory without one leaves its command unavailable.
  virtual std::unique_ptr<TToolbarDialog> CreateToolbar(TfrmCorvalen&) { return nullptr; }
};

// The program's factory: the forms that exist; the others are null.
class TProgramDialogFactory : public TDialogFactory {
 public:
  bool Available(EnumDialog dialog) const override;
  std::unique_ptr<TFileDetailsDialog> CreateFileDetails(QWidget* owner) override;
  std::unique_ptr<TBackupDialog> CreateBackup(QWidget* owner) override;
  std::unique_ptr<TPreferencesDialog> CreatePreferences(QWidget* owner) override;
  std::unique_ptr<TOpenFileDialog> CreateOpenFile(QWidget* owner) override;
  std::unique_ptr<TToolbarDialog> CreateToolbar(TfrmCorvalen& main) override;
};
