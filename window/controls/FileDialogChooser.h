#pragma once
// The file services' dialogs shown as QFileDialog.
#include "ModFileDialogs.h"

class TFileDialogChooser : public TFileChooser {
 public:
  QString Choose(const TFileDialogRequest& request) override;
};

// Installs one program-wide TFileDialogChooser for the file services.
void InstallFileDialogs();
