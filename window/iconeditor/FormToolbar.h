#pragma once
// The icon list editor: edits a copy of the current planner's icon set (add
// built-in and custom icons, remove, reorder, describe, replace one icon by
// another, import a toolbar file) and saves it into the planner, into a
// separate toolbar file, or both.
#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "ModIconArt.h"
#include "ModToolbar.h"

class QListWidgetItem;
class QMimeData;
class QTableView;
class TfrmCorvalen;
class TGroupListView;
class TToolbarGridModel;

namespace Ui {
class TfrmToolbar;
}

class TfrmToolbar : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conMaxIcons = 100;
  static constexpr int conHelpStandard = 105;
  static constexpr int conHelpCustom = 107;
  static constexpr int conGroupPictures = 26;
  // Grid columns.
  enum EnumColumn {
    conColPicture,
    conColDescription,
    conColColumn,
    conColInUse,
    conColTracked,
    conColCustom,
    conColFlash,
    conColToolbarPath,
    conColGridPath,
    conColCount
  };
  // The drag of a grid row carries its row under this format.
  static constexpr const char* conRowMimeType = "application/x-corvalen-icon-row";

  explicit TfrmToolbar(TfrmCorvalen& main, QWidget* parent = nullptr);
  ~TfrmToolbar() override;

  // ---- Operations (row r of the grid shows icon r - 1 of the edited set).
  bool OKToAddToToolbar();
  // group -1 adds a custom icon from the chosen bitmaps under code; group
  // 0..5 the built-in item of that group. False when nothing was added.
  bool AddIconToToolbar(int group, int position, const QString& code, QListWidgetItem* item);
  bool OKToRemoveFromToolbar(int icon);
  void RemoveIcon(int icon);
  void MoveIcon(int from, int to);
  // Shows the chosen bitmap paths with their previews; a file that cannot be
  // shown loses its path, with a message when it was just chosen.
  void ShowCustomIcons(bool toolbarJustChosen = false, bool gridJustChosen = false);
  bool CellIsEditable(int col, int row) const;
  void DetachToolbarFile();
  void FillAvailableIcons();
  void LoadIconSet();
  void SetUpIconGroups();

  // ---- State, for the grid and for tests.
  const TKVToolbar& EditedSet() const { return set_; }
  int IconCount() const { return set_.Count(); }
  // 1-based; 0 when the grid has no icon rows.
  int CurrentRow() const { return currentRow_; }
  void SetCurrentRow(int row);
  int DragStartRow() const { return dragStartRow_; }
  bool Dragging() const { return dragging_; }
  const std::vector<std::pair<QString, QString>>& ReplacementPairs() const { return pairs_; }
  bool Changed() const { return changed_; }
  const QList<QPixmap>& Pictures() const { return pictures_; }
  const TIconImageList& BuiltInPictures() const { return builtInPictures_; }
  const QStringList& BuiltInCodes(int group) const { return builtInCodes_[group]; }
  QString ToolbarBitmapPath() const { return customToolbarPath_; }
  QString GridBitmapPath() const { return customGridPath_; }
  bool CustomUpdateMode() const { return updateMode_; }
  TGroupListView* AvailableList() const { return lvwAvailable_; }
  QTableView* Grid() const;
  int HelpContext() const;
  // The check-box pictures: ticked or not, changeable or greyed.
  const QPixmap& TickPicture(bool ticked, bool changeable) const { return ticks_[ticked ? 1 : 0][changeable ? 0 : 1]; }
  // The grid's column widths when shown.
  static int ColumnWidth(int col, int scale);

  // Grid handlers.
  void GridRowClicked(int row, int col, bool rowWasCurrent);
  void GridDescriptionTyped(int row, const QString& text);
  // A drop of data on grid row (1-based; past the last row for the end).
  bool GridCanTake(const QMimeData* data) const;
  void GridDrop(const QMimeData* data, int row);
  // The rows the mouse is over while a button is held in the grid.
  void GridMousePressed(int row);
  void GridMouseMovedTo(int row);
  void GridMouseReleased(int row);
  void GridMouseLeft();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private slots:
  void cmdAddClick();
  void cmdRemoveClick();
  void cmdUpClick();
  void cmdDownClick();
  void cmdCustomAddClick();
  void cmdCustomClearClick();
  void cmdCustomBrowseLargeClick();
  void cmdCustomBrowseSmallClick();
  void cmdReplaceClick();
  void cmdImportClick();
  void cmdBrowseClick();
  void cmdOKClick();
  void cmdHelpClick();
  void chkSaveClick();
  void tabAvailableChange();
  void optCustomFlashClick();
  void txtCustomDescChange(const QString& text);

 private:
  void EnableButtons();
  void RefreshGrid();
  void ClearCustomControls();
  void ShowIconOfRow();
  int FlashMask() const;
  void SetFlashMask(int mask);
  QString ChosenDescription() const;
  void ShowToolbarPath(const QString& path);
  void RemoveCurrentIcon();
  void RemoveDraggedIcon(int row);
  QListWidgetItem* SelectedBuiltInItem(int* group = nullptr) const;
  // The toolbar bitmap of a custom icon: exactly 20 x 20 pixels, the colour
  // of the pixel at (x, y) transparent. Null when it is not such a bitmap.
  static QPixmap CustomPicture(const QString& path, int x, int y);
  // Saves the edited icons into the planner; false when that was stopped.
  bool ReplacePlannerIcons(bool saveNow);
  void StartRowDrag();
  void ResetDrag();
  void DrawTicks();
  // The form's own change of the grid's current row (no page is brought
  // forward for it).
  void SyncGridCurrent();
  void GridCurrentChanged(int row);

  std::unique_ptr<Ui::TfrmToolbar> ui;
  TfrmCorvalen& main_;
  TGroupListView* lvwAvailable_ = nullptr;
  TToolbarGridModel* gridModel_ = nullptr;

  TKVToolbar set_;
  QList<QPixmap> pictures_;
  TIconImageList builtInPictures_{conToolbarIconSize};
  QStringList builtInCodes_[TKVToolbar::conGroupCount];
  std::vector<std::pair<QString, QString>> pairs_;
  QString customToolbarPath_;
  QString customGridPath_;
  bool updateMode_ = false;
  int currentRow_ = 1;
  int dragStartRow_ = -1;
  bool dragging_ = false;
  bool changed_ = false;
  bool firstClick_ = true;
  bool shown_ = false;
  bool syncing_ = false;
  bool rowDragRunning_ = false;
  QPixmap ticks_[2][2];
};
