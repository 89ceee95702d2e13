// The open and save dialogs with their filters and the last folder used.
#include "ModFileDialogs.h"

#include "ModFiles.h"

namespace {

// The installed chooser, not owned; while it is null, Run returns an empty path.
TFileChooser* gChooser = nullptr;

QString& Folder() {
  static QString folder;
  return folder;
}

const QString kPlannerFilter = QStringLiteral("Planner files (*.kvf)");
const QString kToolbarFilter = QStringLiteral("Toolbar symbols files (*.tlb)");
const QString kCustomDataFilter = QStringLiteral("Custom symbols data files (*.dat)");
const QString kIniFilter = QStringLiteral("Configuration settings (INI) files (*.ini)");
const QString kBitmapFilter = QStringLiteral("Bitmap files (*.bmp)");
const QString kAllFilter = QStringLiteral("All files (*.*)");

// The first run starts in the program's folder. A chosen path moves the start to that file's
// folder for the next dialog; a cancel (empty path) leaves it where it was.
QString Run(TFileDialogRequest& request) {
  if (Folder().isEmpty()) Folder() = ProgramFolder();
  request.Folder = Folder();
  if (!gChooser) return QString();
  const QString path = gChooser->Choose(request);
  if (!path.isEmpty()) Folder() = FolderWithoutDelimiter(path);
  return path;
}

}  // namespace

void SetFileChooser(TFileChooser* chooser) { gChooser = chooser; }
TFileChooser* FileChooser() { return gChooser; }

QString LastFolder() { return Folder(); }
void ResetLastFolder() { Folder().clear(); }

// Filters follow a fixed order with the first one selected and All files always last; with no flag
// set, it is the only one.
QString BrowseForFileToOpen(bool planner, bool toolbar, bool customData, bool bitmap, bool ini) {
  TFileDialogRequest r;
  r.Title = QStringLiteral("Open Corvalen file");
  if (planner) r.Filters << kPlannerFilter;
  if (toolbar) r.Filters << kToolbarFilter;
  if (customData) r.Filters << kCustomDataFilter;
  if (ini) r.Filters << kIniFilter;
  if (bitmap) r.Filters << kBitmapFilter;
  r.Filters << kAllFilter;
  r.SelectedFilter = 0;
  return Run(r);
}

QString BrowseForFileToSave(bool planner, bool toolbar, bool customData, bool ini) {
  TFileDialogRequest r;
  r.Save = true;
  r.Title = QStringLiteral("Save Corvalen file");
  r.ConfirmOverwrite = true;
  r.SelectedFilter = 0;
  r.DefaultExtension = QStringLiteral("kvf");
  // Each added filter becomes the selected one with its extension, so the last flag that is set
  // wins: planner and ini together select the INI filter, extension ini and a proposed file name.
  // With none set, All files is selected and the extension stays kvf.
  auto add = [&r](const QString& filter, const char* ext) {
    r.Filters << filter;
    r.SelectedFilter = static_cast<int>(r.Filters.size()) - 1;
    r.DefaultExtension = QLatin1String(ext);
  };
  if (customData) add(kCustomDataFilter, "dat");
  if (toolbar) add(kToolbarFilter, "tlb");
  if (planner) add(kPlannerFilter, "kvf");
  if (ini) {
    add(kIniFilter, "ini");
    r.FileName = QStringLiteral("corvbase.ini");
  }
  r.Filters << kAllFilter;
  return Run(r);
}
