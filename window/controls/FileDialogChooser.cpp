/*
 * Shows a modal QFileDialog built from a file-service request and returns the first selected path,
 * or an empty string when the dialog is cancelled or nothing is selected; InstallFileDialogs hands
 * one static chooser to SetFileChooser.
 */
#include "FileDialogChooser.h"

#include <QFileDialog>

#include "DialogOwner.h"

QString TFileDialogChooser::Choose(const TFileDialogRequest& request) {
  QFileDialog dialog(DialogOwner(), request.Title, request.Folder);
  KeepDialogInFront(&dialog);
  dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(request.Filters);
  // An index out of range is ignored, leaving the filter as the dialog sets it.
  if (request.SelectedFilter >= 0 && request.SelectedFilter < request.Filters.size())
    dialog.selectNameFilter(request.Filters[request.SelectedFilter]);
  if (!request.DefaultExtension.isEmpty()) dialog.setDefaultSuffix(request.DefaultExtension);
  if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
  // The option is the inverse of ConfirmOverwrite.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

void InstallFileDialogs() {
  // Static, so the pointer given to SetFileChooser stays valid for the program's whole run.
  static TFileDialogChooser chooser;
  SetFileChooser(&chooser);
}
