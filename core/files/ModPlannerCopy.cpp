// Copies between planners and the toolbar file import. Every planner file
// read here goes into a planner of its own, freed when the routine ends.
#include "ModPlannerCopy.h"

#include <QFile>
#include <memory>

#include "ModFileAbort.h"
#include "ModFileDialogs.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModToolbar.h"
#include "ModTrack.h"

namespace {

// The planner file at path read into a planner of its own; nullptr when the
// read failed.
std::unique_ptr<TPlanner> ReadOtherPlanner(const QString& path) {
  // Each read uses a fresh planner, so a failed read never touches the caller's planner. Both an
  // exception and a nonzero ErrorFileRead count as failure, and the unique_ptr frees the partly
  // read planner.
  auto source = std::make_unique<TPlanner>();
  try {
    source->SetFilePath(path);
    source->ReadPlanner();
  } catch (...) {
    return nullptr;
  }
  if (source->ErrorFileRead() != 0) return nullptr;
  return source;
}

}  // namespace

void CopyCategories(const TPlanner& source, TPlanner& target) {
  target.CreateCategories(source.CategoryNames());
  // Loops over the target's category count as CreateCategories just set it, passing the source's
  // value list at the same index.
  for (int k = 0; k < target.CategoryCount(); ++k) target.CreateCategoryValues(k, source.GetCategoryValues(k));
}

void CopyResources(const QString& path, TPlanner& target, bool withCategories) {
  QString file = path;
  // Repeats until a read succeeds or the open dialog is cancelled. Each failure shows message 8
  // naming the file that failed, then retries with the file the user chose.
  for (;;) {
    const std::unique_ptr<TPlanner> source = ReadOtherPlanner(file);
    if (!source) {
      PlannerEnvironment().Error(conMsgCopyResourcesRead, QStringLiteral("CopyResources"), file);
      file = BrowseForFileToOpen(true, false, false, false, false);
      if (file.isEmpty()) return;
      continue;
    }
    // The copies go after the resources the target already has, and it is
    // those copies that take the source's category values.
    const int first = target.ResourceCount();
    // Inserting at the current ResourceCount appends. Example: a target with 3 resources and a
    // source with 2 puts the copies at 3 and 4, which is first + i.
    for (int i = 0; i < source->ResourceCount(); ++i) target.AddResource(*source->Resource(i), target.ResourceCount());
    if (withCategories) {
      // Categories are created before any value is set, so the category indices used by
      // SetCategoryValue exist on the copies.
      CopyCategories(*source, target);
      for (int i = 0; i < source->ResourceCount(); ++i) {
        TResource* copy = target.Resource(first + i);
        if (copy == nullptr) continue;
        for (int j = 0; j < source->CategoryCount(); ++j)
          copy->SetCategoryValue(j, source->Resource(i)->GetCategoryValue(j));
      }
    }
    return;
  }
}

void ImportToolbarFromPlanner(const QString& path, TPlanner& target) {
  TKVToolbar& iconSet = target.Toolbar();
  // The try also covers exceptions raised while copying icons. Any failure, and a null source,
  // falls through to the default set.
  try {
    const std::unique_ptr<TPlanner> source = ReadOtherPlanner(path);
    if (source) {
      const TKVToolbar& from = source->Toolbar();
      // SetCount sizes the set to the source's count first, so SetIcon can overwrite each index in
      // place.
      iconSet.SetCount(from.Count());
      for (int i = 0; i < from.Count(); ++i) iconSet.SetIcon(i, from.GetIcon(i));
      return;
    }
  } catch (...) {
  }
  iconSet.SetUpIconSet(QStringLiteral("Default"));
}

void CopyTrack(const TTrack& source, TTrack& target) {
  target.SetTitle(source.Title());
  // Symbols are cleared before adding, so the target holds exactly the source's symbols in the
  // same order.
  target.ClearSymbols();
  for (int i = 0; i < source.SymbolCount(); ++i) target.AddSymbol(source.Symbol(i));
  target.SetSelectionCriteria(source.SelectionCriteria());
  target.SetStartDate(source.StartDate());
  target.SetIsPlannerStartDate(source.IsPlannerStartDate());
  target.SetEndDate(source.EndDate());
  target.SetIsPlannerEndDate(source.IsPlannerEndDate());
  target.SetAllowance(source.Allowance());
  target.SetBroughtForward(source.BroughtForward());
  target.SetApplyBy(source.ApplyBy());
  target.SetApplyTo(source.ApplyTo());
  target.SetActionIfExceeded(source.ActionIfExceeded());
  target.SetShowResourceData(source.ShowResourceData());
  target.SetNonDefaultData(source.NonDefaultData());
  // SetUpNames runs after every setting is copied. HasChanged is cleared last, after all the
  // setters have run.
  target.SetUpNames();
  target.SetHasChanged(false);
}

QString GetToolbarExportPath(const QString& currentToolbarPath) {
  // Asks again until the user chooses a path other than the current toolbar file, or cancels.
  for (;;) {
    const QString chosen = BrowseForFileToSave(false, true, true, false);
    if (chosen.isEmpty()) return QString();
    if (chosen != currentToolbarPath) return chosen;
    PlannerEnvironment().Error(conMsgToolbarExportSame, QStringLiteral("GetToolbarExportPath"), chosen);
  }
}

int ImportToolbarOK(TKVToolbar& iconSet, const QString& path, bool& keepMissing, bool showErrors, bool ask) {
  // Set before anything else, so it has a value on every return, including -1.
  keepMissing = true;
  TKVToolbar imported;
  imported.PlannerFile = iconSet.PlannerFile;
  imported.TlbFile = path;
  try {
    imported.ReadExternalToolbarFile();
  } catch (...) {
    if (showErrors) PlannerEnvironment().Error(conMsgToolbarFileBad, QStringLiteral("ImportToolbarOK"), path);
    return -1;
  }
  // Reading appends the eraser after the file's icons; only that entry goes,
  // the file's own last icon stays.
  if (imported.Count() > 0 && imported.GetIcon(imported.Count() - 1).Code == conEraserCode)
    imported.DeleteIcon(imported.Count() - 1);

  // Counted before asking. Example: the set holds code 5 in use and code 9 tracked, and the file
  // holds only 5, so missing is 1.
  int missing = 0;
  for (const TKVIcon& icon : iconSet.GetIcons())
    if ((icon.InUse || icon.Tracked) && imported.IndexOfCode(icon.Code) < 0) ++missing;

  if (ask && missing > 0) {
    const int answer = PlannerEnvironment().Error(conMsgImportMissingIcons, QStringLiteral("ImportToolbarOK"),
                                                  QString::number(missing));
    // Cancel returns before iconSet is altered.
    if (answer == mrCancel) return -1;
    if (answer == mrNo) keepMissing = false;
  }

  // A toolbar file holds no eraser: the set keeps the one it had, at its end.
  const bool hadEraser = iconSet.IndexOfCode(conEraserCode) >= 0;
  // Walks backwards so a deletion never shifts an icon not yet visited. When keepMissing is false,
  // every icon is deleted.
  for (int i = iconSet.Count() - 1; i >= 0; --i) {
    const TKVIcon icon = iconSet.GetIcon(i);
    if (!keepMissing || !(icon.InUse || icon.Tracked)) iconSet.DeleteIcon(i);
  }
  // An icon whose code is still in the set keeps its other state and takes only the display fields
  // from the file. A new code is appended from its file line.
  for (int i = 0; i < imported.Count(); ++i) {
    const TKVIcon icon = imported.GetIcon(i);
    const int at = iconSet.IndexOfCode(icon.Code);
    if (at < 0) {
      iconSet.AddIconFromFile(imported.GetIconLine(i), -1);
      continue;
    }
    TKVIcon kept = iconSet.GetIcon(at);
    kept.Mask = icon.Mask;
    kept.ColumnIcon = icon.ColumnIcon;
    kept.Description = icon.Description;
    kept.ToolbarBitmapFile = icon.ToolbarBitmapFile;
    kept.GridBitmapFile = icon.GridBitmapFile;
    iconSet.SetIcon(at, kept);
  }
  // hadEraser was taken before the deletion loop, which may have removed the eraser. It is
  // re-added after the imported icons, so it ends up last.
  if (hadEraser) {
    const int at = iconSet.IndexOfCode(conEraserCode);
    if (at >= 0) iconSet.DeleteIcon(at);
    iconSet.AddIconFromFile(conEraserDescription, -1);
  }
  return missing;
}

bool ToolbarFileIsAvailable(const TPlanner& planner) {
  const QString path = planner.Toolbar().TlbFile;
  if (path.isEmpty()) return true;
  if (!QFile::exists(path)) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  file.close();
  return true;
}
