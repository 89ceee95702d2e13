// Filling the image lists of the windows with the pictures of an icon set.
#include "ModIconArt.h"
#include "ModToolbar.h"

namespace {

bool IsCustomCode(const QString& code) {
  return !code.isEmpty() && code[0] >= QLatin1Char('U') && code[0] <= QLatin1Char('Z');
}

// Both code and description must match, so an icon whose unknown code was turned into the eraser
// code keeps the description from its line and is drawn as the eraser only if that text is the
// eraser description.
bool IsEraser(const TKVIcon& icon) {
  return icon.Code == conEraserCode && icon.Description == conEraserDescription;
}

QPixmap ToolbarPicture(const TKVIcon& icon) {
  QPixmap picture;
  // Built-in codes come first, then custom codes U to Z from their bitmap file, then the eraser;
  // anything else, or a picture that fails to load, gets the no-picture image.
  if (TKVToolbar::IsBuiltInCode(icon.Code))
    picture = IconArt::BuiltInToolbar(icon.Code);
  else if (IsCustomCode(icon.Code))
    picture = IconArt::LoadCustomToolbar(icon.ToolbarBitmapFile);
  else if (IsEraser(icon))
    picture = IconArt::OddsAndEnds(IconArt::conOddsEraser);
  if (picture.isNull()) picture = IconArt::OddsAndEnds(IconArt::conOddsNoPicture);
  return picture;
}

}  // namespace

void TKVToolbar::CreateImageLists(TIconImageList& grid, TIconImageList& toolbar) const {
  grid.Clear();
  toolbar.Clear();
  for (const TKVIcon& icon : Icons) {
    QPixmap picture;
    if (IsBuiltInCode(icon.Code))
      picture = IconArt::BuiltInGrid(icon.Code);
    else if (IsCustomCode(icon.Code))
      picture = IconArt::LoadCustomGrid(icon.GridBitmapFile);
    // Every icon has a grid picture, so later icons keep their indexes.
    if (picture.isNull()) picture = IconArt::GridNotAvailable(IconArt::conGridMissing);
    grid.Add(picture);
    toolbar.Add(ToolbarPicture(icon));
  }
}

void TKVToolbar::CreateImageLists(TIconImageList& target) const {
  target.Clear();
  for (int i = 0; i < Count(); ++i) {
    const TKVIcon& icon = Icons[static_cast<size_t>(i)];
    // Only an eraser in the last slot is left out; one elsewhere in the set is still added.
    if (i == Count() - 1 && IsEraser(icon)) break;
    target.Add(ToolbarPicture(icon));
  }
}
