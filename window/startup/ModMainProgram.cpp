/*
 * Supplies the real services behind TStartupServices. Install hands the program object a
 * message-box presenter, then creates a window planner environment that this object owns and
 * publishes, before installing the file dialogs and the status window. Uninstall withdraws and
 * frees that environment, and the destructor runs it too. The welcome window, the wizard check and
 * the abort box are each built anew on every call.
 */
#include "ModMainProgram.h"

#include <QMessageBox>

#include "DialogFactory.h"
#include "FileDialogChooser.h"
#include "FormStatus.h"
#include "FormWelcome.h"
#include "InputBox.h"
#include "MessageBoxPresenter.h"
#include "ModNetworkUserEnvironment.h"
#include "ModPlannerEnvironment.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"

TProgramStartupServices::TProgramStartupServices() = default;

TProgramStartupServices::~TProgramStartupServices() { Uninstall(); }

void TProgramStartupServices::Install(TProg& prog, TKVIniFile& settings) {
  prog.SetPresenter(std::make_shared<TMessageBoxPresenter>());
  environment_ = std::make_unique<TWindowPlannerEnvironment>(prog, settings);
  SetPlannerEnvironment(environment_.get());
  InstallFileDialogs();
  InstallStatusWindow();
}

void TProgramStartupServices::Uninstall() {
  // Only the environment is taken back. A call before Install, or a second call such as the
  // destructor's after an explicit Uninstall, returns here at once.
  if (!environment_) return;
  SetPlannerEnvironment(nullptr);
  environment_.reset();
}

int TProgramStartupServices::RunWelcome(bool newPlanner) {
  TfrmWelcome welcome;
  welcome.SetNewPlannerAvailable(newPlanner);
  ScaleForm(&welcome, 0);
  return welcome.exec();
}

bool TProgramStartupServices::FileDetailsAvailable() const {
  return TProgramDialogFactory().Available(TDialogFactory::conDlgFileDetails);
}

std::unique_ptr<TFileDetailsDialog> TProgramStartupServices::CreateFileDetails() {
  return TProgramDialogFactory().CreateFileDetails(nullptr);
}

void TProgramStartupServices::ShowAbortBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
