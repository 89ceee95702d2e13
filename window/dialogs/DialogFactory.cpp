// The program's dialog factory: the open-file window, the planner settings
// wizard, the backup dialog, the editing dialogs, the icon tracking screen,
// the icon list editor and the preferences.
#include "DialogFactory.h"

#include "DialogOwner.h"
#include "FormBackup.h"
#include "FormCorvalen.h"
#include "FormEmpty.h"
#include "FormFileDetails.h"
#include "FormMove.h"
#include "FormNote.h"
#include "FormOpenFile.h"
#include "FormPreferences.h"
#include "FormResourceDetails.h"
#include "FormToolbar.h"

namespace {

// Each wrapper owns its form as a member, so the form lives exactly as long as the interface
// object the caller holds.
class TOpenFileForm : public TOpenFileDialog {
 public:
  explicit TOpenFileForm(QWidget* owner) : form_(owner) { KeepDialogInFront(&form_); }
  // The exec result is not checked; the path the form holds after closing is the answer.
  QString Run() override {
    form_.exec();
    return form_.FilePathToOpen();
  }

 private:
  TfrmOpenFile form_;
};

// The backup form is tied to the main window rather than to an owner widget.
class TBackupForm : public TBackupDialog {
 public:
  explicit TBackupForm(TfrmCorvalen& main) : form_(main) { KeepDialogInFront(&form_); }
  void SetMode(int mode) override { form_.SetMode(mode); }
  int Run() override { return form_.exec(); }

 private:
  TfrmBackup form_;
};

class TMoveForm : public TMoveDialog {
 public:
  TMoveForm(TPlanner& planner, QWidget* owner) : form_(planner, owner) { KeepDialogInFront(&form_); }
  void SetResourceToMove(int resource) override { form_.SetResourceToMove(resource); }
  void SetIsInView(bool inView) override { form_.SetIsInView(inView); }
  // Passes exec's value through: Accepted is 1, the same as conDialogOK, while a rejected form
  // gives 0.
  int Run() override { return form_.exec(); }
  int PositionToMoveTo() const override { return form_.PositionToMoveTo(); }
  bool FromFullPlanner() const override { return form_.FromFullPlanner(); }

 private:
  TfrmMove form_;
};

class TEmptyForm : public TEmptyPlannerDialog {
 public:
  explicit TEmptyForm(QWidget* owner) : form_(owner) { KeepDialogInFront(&form_); }
  // The caller's codes come straight from the form's exec, unchanged.
  int Run() override { return form_.exec(); }
  QString FileToCopy() const override { return form_.FileToCopy(); }

 private:
  TfrmEmpty form_;
};

class TNoteForm : public TNoteDialog {
 public:
  explicit TNoteForm(TfrmCorvalen& main) : form_(main) { KeepDialogInFront(&form_); }
  void SetCurrentRowInView(int row) override { form_.SetCurrentRowInView(row); }
  void SetCurrentCol(int column) override { form_.SetCurrentCol(column); }
  void SetMode(int mode) override { form_.SetMode(mode); }
  int NotesToShow() const override { return form_.NotesToShow(); }
  // Accepted maps to conDialogOK and any other result to conDialogCancel.
  int Run() override { return form_.exec() == QDialog::Accepted ? conDialogOK : conDialogCancel; }

 private:
  TfrmNote form_;
};

class TResourceDetailsForm : public TResourceDetailsDialog {
 public:
  TResourceDetailsForm(TfrmCorvalen& main, QWidget* owner) : form_(main, owner) { KeepDialogInFront(&form_); }
  void SetSelectedResourceInView(int viewRow) override { form_.SetSelectedResourceInView(viewRow); }
  void SetMode(int mode) override { form_.SetMode(mode); }
  // The form edits the planner itself, so how it closed is dropped and OK is always reported.
  int Run() override {
    form_.exec();
    return conDialogOK;
  }

 private:
  TfrmResourceDetails form_;
};

// The planner settings form over the main window's current planner (none
// when the owner is no main window, as at start-up), copied through the
// window's CopyPlanner.
class TFileDetailsForm : public TFileDetailsDialog {
 public:
  // main_ is declared before form_, so it is set before form_'s initializer reads it; swapping the
  // two members would hand the form an unset pointer.
  explicit TFileDetailsForm(QWidget* owner)
      : main_(qobject_cast<TfrmCorvalen*>(owner)),
        form_(owner, main_ ? main_->Planner() : nullptr, CopierOf(main_)) {
    KeepDialogInFront(&form_);
  }
  void SetMode(int mode) override { form_.SetMode(mode); }
  int Run() override { return form_.exec() == QDialog::Accepted ? conDialogOK : conDialogCancel; }
  std::unique_ptr<TPlanner> TakeNewPlanner() override { return form_.TakeNewPlanner(); }

 private:
  static TPlannerCopier CopierOf(TfrmCorvalen* main) {
    // Without a main window the copier is empty, as is the planner passed to the form.
    if (!main) return {};
    // The form's working copy never reads the cells: they are left out.
    return [main](TPlanner& source, TPlanner& target) { main->CopyPlanner(source, target, false); };
  }
  TfrmCorvalen* main_;
  TfrmFileDetails form_;
};

// The main window a dialog works for: the owner, else the run's window.
TfrmCorvalen* MainOf(QWidget* owner) {
  // A null or non-main owner falls back to the global window, which may itself be null; each
  // caller checks.
  if (auto* main = qobject_cast<TfrmCorvalen*>(owner)) return main;
  return frmCorvalen;
}

class TToolbarForm : public TToolbarDialog {
 public:
  explicit TToolbarForm(TfrmCorvalen& main) : form_(main) { KeepDialogInFront(&form_); }
  int Run() override { return form_.exec() == QDialog::Accepted ? conDialogOK : conDialogCancel; }

 private:
  TfrmToolbar form_;
};

// The preferences of the main window's current planner, applied to it.
class TPreferencesForm : public TPreferencesDialog {
 public:
  // owner must not be null; CreatePreferences only builds this after its cast succeeded.
  explicit TPreferencesForm(TfrmCorvalen* owner) : form_(owner->Planner(), owner->PreferencesHost(), owner) {
    KeepDialogInFront(&form_);
  }
  // The form applies its changes itself; Cancel is returned however it closed.
  int Run() override {
    form_.exec();
    return conDialogCancel;
  }

 private:
  TfrmPreferences form_;
};

}  // namespace

// Every enumerator is listed, so false comes only from a value outside the enum.
bool TProgramDialogFactory::Available(EnumDialog dialog) const {
  switch (dialog) {
    case conDlgOpenFile:
    case conDlgFileDetails:
    case conDlgBackup:
    case conDlgMove:
    case conDlgNote:
    case conDlgResourceDetails:
    case conDlgEmptyPlanner:
    case conDlgTrack:
    case conDlgToolbar:
    case conDlgPreferences:
      return true;
    default:
      return false;
  }
}

// Built even without a main window, so the wizard works at start-up with no planner.
std::unique_ptr<TFileDetailsDialog> TProgramDialogFactory::CreateFileDetails(QWidget* owner) {
  return std::make_unique<TFileDetailsForm>(owner);
}

std::unique_ptr<TBackupDialog> TProgramDialogFactory::CreateBackup(QWidget* owner) {
  TfrmCorvalen* main = MainOf(owner);
  // No main window or no open planner gives null, which leaves the command unavailable.
  if (!main || !main->Planner()) return nullptr;
  return std::make_unique<TBackupForm>(*main);
}

std::unique_ptr<TPreferencesDialog> TProgramDialogFactory::CreatePreferences(QWidget* owner) {
  auto* window = qobject_cast<TfrmCorvalen*>(owner);
  if (!window) return nullptr;
  // Only a main window as owner gets preferences; MainOf's fallback is not used here.
  return std::make_unique<TPreferencesForm>(window);
}

// Needs no planner, so it is always built.
std::unique_ptr<TOpenFileDialog> TProgramDialogFactory::CreateOpenFile(QWidget* owner) {
  return std::make_unique<TOpenFileForm>(owner);
}

std::unique_ptr<TResourceDetailsDialog> TProgramDialogFactory::CreateResourceDetails(QWidget* owner) {
  TfrmCorvalen* main = MainOf(owner);
  if (!main || !main->Planner()) return nullptr;
  // The form gets both the main window, for its planner, and owner.
  return std::make_unique<TResourceDetailsForm>(*main, owner);
}

std::unique_ptr<TNoteDialog> TProgramDialogFactory::CreateNote(QWidget* owner) {
  TfrmCorvalen* main = MainOf(owner);
  if (!main || !main->Planner()) return nullptr;
  return std::make_unique<TNoteForm>(*main);
}

std::unique_ptr<TMoveDialog> TProgramDialogFactory::CreateMove(QWidget* owner) {
  TfrmCorvalen* main = MainOf(owner);
  if (!main || !main->Planner()) return nullptr;
  // The move form gets the open planner itself rather than the window.
  return std::make_unique<TMoveForm>(*main->Planner(), owner);
}

std::unique_ptr<TEmptyPlannerDialog> TProgramDialogFactory::CreateEmptyPlanner(QWidget* owner) {
  // Like the open-file window, built whatever the owner.
  return std::make_unique<TEmptyForm>(owner);
}

std::unique_ptr<TToolbarDialog> TProgramDialogFactory::CreateToolbar(TfrmCorvalen& main) {
  // The caller supplies the main window, so no lookup or planner check happens here.
  return std::make_unique<TToolbarForm>(main);
}
