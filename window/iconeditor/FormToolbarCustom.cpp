// The icon list editor: custom icons made from bitmap files, and replacing
// an icon of the set by another one.
#include <QImageReader>
#include <QListWidgetItem>
#include <QPainter>
#include <QTableView>

#include "FormToolbar.h"
#include "FormToolbarGrid.h"
#include "GroupListView.h"
#include "ModFileDialogs.h"
#include "ModGlobal.h"
#include "ModMessages.h"
#include "ModProg.h"
#include "ModShortenPath.h"
#include "ui_FormToolbar.h"

namespace {

// A path the toolbar file can hold: without the field divider and line breaks.
bool StorablePath(const QString& path) {
  // Only line breaks bar a path when FieldDivider is empty. Otherwise any occurrence of the
  // divider also bars it, so a path containing it can never reach the toolbar file.
  return !(!FieldDivider.isEmpty() && path.contains(FieldDivider)) && !path.contains(QLatin1Char('\r')) &&
         !path.contains(QLatin1Char('\n'));
}

const QString conToolbarCaption = QStringLiteral("Toolbar icon (20x20 pixels)");
const QString conGridCaption = QStringLiteral("Grid icon (18x10 pixels)");

}  // namespace

// The header size is checked first so a wrongly sized file is refused before decoding. The size is
// checked again after reading because the read can fail or disagree with the header. The colour at
// (x, y) becomes transparent wherever it occurs; black is used when (x, y) lies outside the image.
// For example, (0, 0) clears every pixel with the top-left pixel's colour.
QPixmap TfrmToolbar::CustomPicture(const QString& path, int x, int y) {
  if (path.isEmpty() || !StorablePath(path)) return QPixmap();
  QImageReader reader(path);
  if (reader.size() != conToolbarIconSize) return QPixmap();
  const QImage image = reader.read();
  if (image.isNull() || image.size() != conToolbarIconSize) return QPixmap();
  const QColor transparent = image.valid(x, y) ? image.pixelColor(x, y) : QColor(Qt::black);
  QPixmap picture = QPixmap::fromImage(image);
  picture.setMask(picture.createMaskFromColor(transparent));
  return picture;
}

// Maps the three shade buttons to 0 light, 2 dark and 1 for medium or for no button checked.
// SetFlashMask below is its inverse, and the grid's FlashText uses the same numbers.
int TfrmToolbar::FlashMask() const {
  if (ui->optCustomFlashLight->isChecked()) return 0;
  if (ui->optCustomFlashDark->isChecked()) return 2;
  return 1;
}

void TfrmToolbar::SetFlashMask(int mask) {
  (mask == 0 ? ui->optCustomFlashLight : mask == 2 ? ui->optCustomFlashDark : ui->optCustomFlashMedium)
      ->setChecked(true);
}

QString TfrmToolbar::ChosenDescription() const { return CleanDescription(ui->txtCustomDesc->text()); }

// Goes back to add mode. ShowCustomIcons runs after the paths are cleared, so both labels fall
// back to their captions and the previews empty.
void TfrmToolbar::ClearCustomControls() {
  customToolbarPath_.clear();
  customGridPath_.clear();
  ui->txtCustomDesc->clear();
  SetFlashMask(1);
  updateMode_ = false;
  ui->cmdCustomAdd->setText(QStringLiteral("&Add"));
  ShowCustomIcons();
  EnableButtons();
}

// The lambda takes the path by reference, so a file that cannot be shown clears the member path
// itself. A message comes only when the file was just chosen; later redraws drop it silently. A
// shown path is shortened to the label width less 4 pixels, with the full path kept as the
// tooltip.
void TfrmToolbar::ShowCustomIcons(bool toolbarJustChosen, bool gridJustChosen) {
  const auto show = [](QLabel* label, QLabel* preview, QString& path, const QString& caption, const QPixmap& picture,
                       bool justChosen) {
    if (!path.isEmpty() && picture.isNull()) {
      if (justChosen) ToolbarMessage(20, "ShowCustomIcons", path);
      path.clear();
    }
    if (path.isEmpty()) {
      label->setText(caption);
      label->setToolTip(QString());
      preview->clear();
      return;
    }
    const QFontMetrics fm(label->font());
    label->setText(ShortenPath(path, label->width() - 4, [&fm](const QString& t) { return fm.horizontalAdvance(t); }));
    label->setToolTip(path);
    preview->setPixmap(picture);
  };
  // A path the toolbar file could not hold is never loaded. The null picture that results then
  // makes the lambda clear it.
  const bool toolbarOK = !customToolbarPath_.isEmpty() && StorablePath(customToolbarPath_);
  show(ui->lblCustomFilePathLarge, ui->imgCustomIconLarge, customToolbarPath_, conToolbarCaption,
       toolbarOK ? IconArt::LoadCustomToolbar(customToolbarPath_) : QPixmap(), toolbarJustChosen);

  // The overlay for the current shade is painted onto the loaded grid picture. That is why
  // choosing another shade only needs this method to run again.
  QPixmap grid;
  if (!customGridPath_.isEmpty() && StorablePath(customGridPath_)) grid = IconArt::LoadCustomGrid(customGridPath_);
  if (!grid.isNull()) {
    // The note's flash of the chosen shade over the grid picture.
    QPainter painter(&grid);
    painter.drawPixmap(0, 0, IconArt::GridOverlay(FlashMask()));
  }
  show(ui->lblCustomFilePathSmall, ui->imgCustomIconSmall, customGridPath_, conGridCaption, grid, gridJustChosen);
}

// A cancelled browse returns an empty path and keeps the earlier choice. The true flag makes an
// unusable file give a message before its path is cleared.
void TfrmToolbar::cmdCustomBrowseLargeClick() {
  const QString path = BrowseForFileToOpen(false, false, false, true, false);
  if (path.isEmpty()) return;
  customToolbarPath_ = path;
  ShowCustomIcons(true, false);
  EnableButtons();
}

void TfrmToolbar::cmdCustomBrowseSmallClick() {
  const QString path = BrowseForFileToOpen(false, false, false, true, false);
  if (path.isEmpty()) return;
  customGridPath_ = path;
  ShowCustomIcons(false, true);
  EnableButtons();
}

void TfrmToolbar::optCustomFlashClick() { ShowCustomIcons(); }

// When characters are removed, the cursor moves back by their count and never below 0. For
// example, one removed character with the cursor at 6 leaves it at 5, which assumes the removed
// text lay before the cursor.
void TfrmToolbar::txtCustomDescChange(const QString& text) {
  const QString clean = CleanDescription(text);
  if (clean != text) {
    const int at = ui->txtCustomDesc->cursorPosition() - static_cast<int>(text.size() - clean.size());
    ui->txtCustomDesc->setText(clean);
    ui->txtCustomDesc->setCursorPosition(std::max(0, at));
  }
  EnableButtons();
}

// In update mode the current icon (index currentRow_ - 1) is rewritten in place and its cached
// picture replaced. If the picture fails to load, the no-picture image from the odds-and-ends set
// is used instead. The row count does not change, so repainting the viewport is enough. Otherwise
// a new custom icon goes at currentRow_ - 1, or at 0 when no row is current.
void TfrmToolbar::cmdCustomAddClick() {
  if (updateMode_) {
    // The current icon takes the chosen bitmaps, description and shade.
    if (currentRow_ < 1 || currentRow_ > set_.Count()) return;
    TKVIcon icon = set_.GetIcon(currentRow_ - 1);
    icon.ToolbarBitmapFile = customToolbarPath_;
    icon.GridBitmapFile = customGridPath_;
    icon.Description = ChosenDescription();
    icon.Mask = FlashMask();
    set_.SetIcon(currentRow_ - 1, icon);
    const QPixmap picture = IconArt::LoadCustomToolbar(customToolbarPath_);
    if (currentRow_ - 1 < pictures_.size())
      pictures_[currentRow_ - 1] = picture.isNull() ? IconArt::OddsAndEnds(IconArt::conOddsNoPicture) : picture;
    ui->grdNewToolbar->viewport()->update();
    return;
  }
  const QString code = set_.GetNextCustomCode();
  if (code == conEmptyCode) {
    ToolbarMessage(503, "cmdCustomAddClick");
    return;
  }
  if (!OKToAddToToolbar()) return;
  AddIconToToolbar(-1, currentRow_ >= 1 ? currentRow_ - 1 : 0, code, nullptr);
  EnableButtons();
}

void TfrmToolbar::cmdCustomClearClick() { ClearCustomControls(); }

// ---- Replacing.

void TfrmToolbar::cmdReplaceClick() {
  // The new icon is added at index r - 1, one place before the replaced one. RemoveIcon(r) is then
  // given the index one past it. For example, replacing row 3 adds at index 2 and removes index 3.
  const int r = currentRow_;
  if (r < 1 || r > set_.Count()) return;
  const TKVIcon replaced = set_.GetIcon(r - 1);
  // The page on show decides between a custom icon built from the chosen bitmaps and the selected
  // built-in item.
  const bool custom = ui->tabAvailable->currentWidget() == ui->pagCustom;
  QString newCode;
  if (custom) {
    newCode = set_.GetNextCustomCode();
    if (newCode == conEmptyCode) {
      ToolbarMessage(503, "cmdReplaceClick");
      return;
    }
    if (!OKToAddToToolbar()) return;
    if (!AddIconToToolbar(-1, r - 1, newCode, nullptr)) return;
  } else {
    int group = -1;
    QListWidgetItem* item = SelectedBuiltInItem(&group);
    if (!item) return;
    newCode = item->data(Qt::UserRole).toString();
    // No limit: the replaced icon goes again at once.
    if (!AddIconToToolbar(group, r - 1, newCode, item)) return;
  }
  // The pair is recorded only after the add succeeded; each failure above returns first.
  pairs_.emplace_back(replaced.Code, newCode);

  // The new icon keeps the replaced one's description and its column, in-use and tracked settings.
  // Its bitmap files come from the custom controls, or are empty for a built-in icon.
  TKVIcon added = set_.GetIcon(r - 1);
  added.Description = replaced.Description;
  added.ColumnIcon = replaced.ColumnIcon;
  added.InUse = replaced.InUse;
  added.Tracked = replaced.Tracked;
  added.ToolbarBitmapFile = custom ? customToolbarPath_ : QString();
  added.GridBitmapFile = custom ? customGridPath_ : QString();
  set_.SetIcon(r - 1, added);
  // Reached only when a built-in icon replaced a custom one; the custom controls are then emptied
  // and left in add mode.
  if (!custom && IsCustomIconCode(replaced.Code)) ClearCustomControls();

  RemoveIcon(r);
  EnableButtons();
}
