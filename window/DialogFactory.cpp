// The program's dialog factory: the open-file window; the planner settings
// wizard, the backup dialog and the preferences dialog are not part of the
// program yet, so their commands stay unavailable.
#include "DialogFactory.h"

#include "FormOpenFile.h"
#include "FormToolbar.h"

namespace {

class TOpenFileForm : public TOpenFileDialog {
 public:
  explicit TOpenFileForm(QWidget* owner) : form_(owner) {}
  QString Run() override {
    form_.exec();
    return form_.FilePathToOpen();
  }

 private:
  TfrmOpenFile form_;
};

class TToolbarForm : public TToolbarDialog {
 public:
  explicit TToolbarForm(TfrmCorvalen& main) : form_(main) {}
  int Run() override { return form_.exec() == QDialog::Accepted ? conDialogOK : conDialogCancel; }

 private:
  TfrmToolbar form_;
};

}  // namespace

bool TProgramDialogFactory::Available(EnumDialog dialog) const {
  return dialog == conDlgOpenFile || dialog == conDlgToolbar;
}

std::unique_ptr<TFileDetailsDialog> TProgramDialogFactory::CreateFileDetails(QWidget*) { return nullptr; }

std::unique_ptr<TBackupDialog> TProgramDialogFactory::CreateBackup(QWidget*) { return nullptr; }

std::unique_ptr<TPreferencesDialog> TProgramDialogFactory::CreatePreferences(QWidget*) { return nullptr; }

std::unique_ptr<TOpenFileDialog> TProgramDialogFactory::CreateOpenFile(QWidget* owner) {
  return std::make_unique<TOpenFileForm>(owner);
}

std::unique_ptr<TToolbarDialog> TProgramDialogFactory::CreateToolbar(TfrmCorvalen& main) {
  return std::make_unique<TToolbarForm>(main);
}
