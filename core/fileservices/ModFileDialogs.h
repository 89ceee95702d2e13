#pragma once
// The program's open and save dialogs. The dialogs themselves are behind a
// chooser interface: the window layer installs one that shows a file dialog,
// tests install one that returns a scripted path.
#include <QString>
#include <QStringList>

struct TFileDialogRequest {
  bool Save = false;           // a save dialog (else an open dialog)
  QString Title;               // "Open Corvalen file" / "Save Corvalen file"
  QString Folder;              // the folder the dialog starts in
  QStringList Filters;         // "Planner files (*.kvf)", ... "All files (*.*)"
  int SelectedFilter = 0;      // index into Filters
  QString DefaultExtension;    // "kvf", "tlb"... (save dialogs)
  QString FileName;            // proposed file name (save dialogs)
  bool ConfirmOverwrite = false;
};

class TFileChooser {
 public:
  virtual ~TFileChooser() = default;
  // The chosen path, or empty when the user cancelled.
  virtual QString Choose(const TFileDialogRequest& request) = 0;
};

// Installs the chooser (not owned); nullptr makes every dialog "cancelled".
void SetFileChooser(TFileChooser* chooser);
TFileChooser* FileChooser();

// The folder the dialogs start in: the program's folder at first, then the
// folder of the last chosen file.
QString LastFolder();
void ResetLastFolder();

QString BrowseForFileToOpen(bool planner, bool toolbar, bool customData, bool bitmap, bool ini);
QString BrowseForFileToSave(bool planner, bool toolbar, bool customData, bool ini);
