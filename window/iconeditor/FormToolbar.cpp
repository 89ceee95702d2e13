// The icon list editor: opening, the buttons' availability, adding,
// removing and moving icons, and the mouse and keys over the window.
#include "FormToolbar.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTableView>

#include "FormCorvalen.h"
#include "FormToolbarGrid.h"
#include "GroupListView.h"
#include "ModFileDialogs.h"
#include "ModGlobal.h"
#include "ModMessages.h"
#include "ModPlanner.h"
#include "ModPlannerCopy.h"
#include "ModProg.h"
#include "ModShortenPath.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormToolbar.h"

namespace {

// The six groups of built-in icons as the editor shows them.
const QStringList& GroupCaptions() {
  // Built once on the first call and shared after that. A caption's position in this list is the
  // order SetGroups receives, and FillAvailableIcons fills GroupItems(g) from builtInCodes_[g], so
  // the order here has to match the group index that BuiltInIconGroupIndex gives.
  static const QStringList captions = {QStringLiteral("General"),  QStringLiteral("Alternatives"),
                                       QStringLiteral("Colours"),  QStringLiteral("Meetings"),
                                       QStringLiteral("Hotel/catering"), QStringLiteral("Shifts")};
  return captions;
}

// An item of the available icons carries its code.
constexpr int conCodeRole = Qt::UserRole;

}  // namespace

// The steps run in a fixed order. The grid model has to exist before LoadIconSet, because that
// ends in RefreshGrid and so in gridModel_->Reset(). The icon groups have to exist before
// FillAvailableIcons.
TfrmToolbar::TfrmToolbar(TfrmCorvalen& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmToolbar>()),
      main_(main) {
  ui->setupUi(this);
  // The two picture labels show their captions whole; a chosen file's path
  // is shortened to the room they have.
  for (QLabel* label : {ui->lblCustomFilePathLarge, ui->lblCustomFilePathSmall})
    label->setMinimumWidth(label->sizeHint().width());
  DrawTicks();
  // Rows of the editor are 1-based, and 0 means no row. Row 1 is taken as current until
  // LoadIconSet syncs the grid to it.
  currentRow_ = 1;
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Edit planner icons list)"));
  // The window starts at the larger of its laid-out size and its minimum hint, and cannot be made
  // smaller than that.
  setMinimumSize(size().expandedTo(minimumSizeHint()));
  resize(minimumSize());
  setAcceptDrops(true);
  setProperty(conHelpContextProperty, conHelpStandard);

  QTableView* grid = ui->grdNewToolbar;
  gridModel_ = new TToolbarGridModel(*this, this);
  grid->setModel(gridModel_);
  grid->setItemDelegate(new TToolbarGridDelegate(*this, grid));
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Every row is 4 pixels taller than a toolbar icon, and the user cannot resize it.
  grid->verticalHeader()->setDefaultSectionSize(conToolbarIconSize.height() + 4);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->horizontalHeader()->setMinimumSectionSize(8);
  // A single click is not an edit trigger: clicks on cells are handled by GridRowClicked, which
  // toggles or browses instead.
  grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::DoubleClicked);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  WatchToolbarGrid(grid, *this);
  // The model's 0-based row becomes the editor's 1-based row. The syncing_ guard stops
  // SyncGridCurrent's own setCurrentIndex from coming back here as if the user had moved.
  connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!syncing_ && current.isValid()) GridCurrentChanged(current.row() + 1);
          });

  connect(ui->cmdAdd, &QPushButton::clicked, this, &TfrmToolbar::cmdAddClick);
  connect(ui->cmdRemove, &QPushButton::clicked, this, &TfrmToolbar::cmdRemoveClick);
  connect(ui->cmdUp, &QToolButton::clicked, this, &TfrmToolbar::cmdUpClick);
  connect(ui->cmdDown, &QToolButton::clicked, this, &TfrmToolbar::cmdDownClick);
  connect(ui->cmdCustomAdd, &QPushButton::clicked, this, &TfrmToolbar::cmdCustomAddClick);
  connect(ui->cmdCustomClear, &QPushButton::clicked, this, &TfrmToolbar::cmdCustomClearClick);
  connect(ui->cmdCustomBrowseLarge, &QPushButton::clicked, this, &TfrmToolbar::cmdCustomBrowseLargeClick);
  connect(ui->cmdCustomBrowseSmall, &QPushButton::clicked, this, &TfrmToolbar::cmdCustomBrowseSmallClick);
  connect(ui->cmdReplace, &QPushButton::clicked, this, &TfrmToolbar::cmdReplaceClick);
  connect(ui->cmdImport, &QPushButton::clicked, this, &TfrmToolbar::cmdImportClick);
  connect(ui->cmdBrowse, &QPushButton::clicked, this, &TfrmToolbar::cmdBrowseClick);
  connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmToolbar::cmdOKClick);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmToolbar::reject);
  connect(ui->cmdHelp, &QPushButton::clicked, this, &TfrmToolbar::cmdHelpClick);
  // Both save check boxes share one handler.
  connect(ui->chkOverwrite, &QCheckBox::clicked, this, &TfrmToolbar::chkSaveClick);
  connect(ui->chkSaveExternal, &QCheckBox::clicked, this, &TfrmToolbar::chkSaveClick);
  connect(ui->tabAvailable, &QTabWidget::currentChanged, this, &TfrmToolbar::tabAvailableChange);
  for (QRadioButton* option : {ui->optCustomFlashLight, ui->optCustomFlashMedium, ui->optCustomFlashDark})
    connect(option, &QRadioButton::clicked, this, &TfrmToolbar::optCustomFlashClick);
  // textEdited fires only on the user's typing, not on the setText in ShowIconOfRow, so loading an
  // icon does not count as an edit.
  connect(ui->txtCustomDesc, &QLineEdit::textEdited, this, &TfrmToolbar::txtCustomDescChange);

  // LoadIconSet fills set_ and the grid. SetUpIconGroups creates lvwAvailable_ and builtInCodes_.
  // FillAvailableIcons needs all three to list only the built-in icons not yet in the set.
  LoadIconSet();
  SetUpIconGroups();
  FillAvailableIcons();
  // With no planner the file check is skipped. Detaching unticks and disables Overwrite, so OK
  // then needs Save externally.
  if (const TPlanner* planner = main_.Planner(); planner && !ToolbarFileIsAvailable(*planner)) DetachToolbarFile();
  EnableButtons();
}

// The filter is installed by showEvent. It is removed here too, because hideEvent need not have
// run before the window goes.
TfrmToolbar::~TfrmToolbar() {
  qApp->removeEventFilter(this);
  // The parts that call back into this window go while it still exists.
  if (lvwAvailable_) {
    lvwAvailable_->OnClick = nullptr;
    lvwAvailable_->OnDblClick = nullptr;
    lvwAvailable_->OnSelectionChanged = nullptr;
    lvwAvailable_->OnDragOver = nullptr;
    lvwAvailable_->OnDragDrop = nullptr;
    // The callbacks are cleared first, so nothing the list does while it is deleted reaches
    // EnableButtons or the drag handlers.
    delete lvwAvailable_;
  }
  // The view goes before gridModel_, which it still refers to while it is destroyed.
  delete ui->grdNewToolbar;
  delete gridModel_;
}

QTableView* TfrmToolbar::Grid() const { return ui->grdNewToolbar; }

int TfrmToolbar::HelpContext() const {
  return ui->tabAvailable->currentWidget() == ui->pagCustom ? conHelpCustom : conHelpStandard;
}

// The picture column is always 22 wide and the description column 120, neither scaled. The columns
// from Column to Flash are 55 percent of scale, and the others 120 percent, with integer division:
// at scale 150 that is 55*150/100 = 82 and 120*150/100 = 180.
int TfrmToolbar::ColumnWidth(int col, int scale) {
  if (col == conColPicture) return 22;
  if (col == conColDescription) return 120;
  if (col >= conColColumn && col <= conColFlash) return 55 * scale / 100;
  return 120 * scale / 100;
}

// Builds four pictures, ticks_[ticked][grey]. A grey picture has no State_Enabled and paints with
// the palette's Disabled colour group.
void TfrmToolbar::DrawTicks() {
  // The platform's check boxes, drawn once at the size of one box.
  QStyle* style = this->style();
  const QSize box(style->pixelMetric(QStyle::PM_IndicatorWidth), style->pixelMetric(QStyle::PM_IndicatorHeight));
  for (int ticked = 0; ticked < 2; ++ticked)
    for (int grey = 0; grey < 2; ++grey) {
      QPixmap picture(box);
      picture.fill(Qt::transparent);
      QPainter painter(&picture);
      QStyleOptionButton option;
      option.rect = QRect(QPoint(0, 0), box);
      option.state = (ticked ? QStyle::State_On : QStyle::State_Off) | (grey ? QStyle::State_None : QStyle::State_Enabled);
      option.palette = palette();
      if (grey) option.palette.setCurrentColorGroup(QPalette::Disabled);
      style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
      painter.end();
      ticks_[ticked][grey] = picture;
    }
}

// ---- Opening.

void TfrmToolbar::LoadIconSet() {
  TPlanner* planner = main_.Planner();
  // With no planner, set_ and the grid are left as they were.
  if (!planner) return;
  // Runs before the toolbar is read, so the icons read carry the InUse flags that CellIsEditable
  // and OKToRemoveFromToolbar test.
  planner->SetUpInUseFlags();
  set_ = planner->Toolbar();
  // A trailing eraser icon is left out of the list the editor shows.
  if (set_.Count() > 0 && set_.GetIcon(set_.Count() - 1).Code == conEraserCode) set_.DeleteIcon(set_.Count() - 1);
  TIconImageList pictures(conToolbarIconSize);
  set_.CreateImageLists(pictures);
  pictures_.clear();
  // pictures_ runs parallel to set_: entry i is the picture of icon i. AddIconToToolbar,
  // RemoveIcon and MoveIcon each keep that pairing.
  for (int i = 0; i < pictures.Count(); ++i) pictures_.append(pictures.Image(i));
  ShowToolbarPath(set_.TlbFile);
  // Save externally starts ticked when the planner's toolbar already names a file.
  ui->chkSaveExternal->setChecked(!planner->Toolbar().TlbFile.isEmpty());
  ui->chkOverwrite->setChecked(true);
  RefreshGrid();
}

void TfrmToolbar::SetUpIconGroups() {
  lvwAvailable_ = new TGroupListView(ui->pagStandard);
  lvwAvailable_->setObjectName(QStringLiteral("lvwAvailable"));
  ui->layStandard->addWidget(lvwAvailable_);
  lvwAvailable_->SetDragMode(TDragMode::dmAutomatic);
  lvwAvailable_->SetGroups(GroupCaptions());
  ui->tabAvailable->show();
  ui->cmdImport->show();
  ClearCustomControls();

  for (QStringList& codes : builtInCodes_) codes.clear();
  // Codes are grouped by the group index of their first letter. At most conGroupPictures codes are
  // kept per group, and a code that fails to load or has no valid group is skipped.
  for (int i = 0; i < TKVToolbar::conBuiltInIconCount; ++i) {
    QString code, description;
    int mask = 0;
    if (TKVToolbar::BuiltInIcon(i, code, description, mask) < 0) continue;
    const int g = TKVToolbar::BuiltInIconGroupIndex(code.left(1));
    if (g >= 0 && g < TKVToolbar::conGroupCount && builtInCodes_[g].size() < conGroupPictures)
      builtInCodes_[g].append(code);
  }
  builtInPictures_.Clear();
  // Every group gets exactly conGroupPictures slots, so the picture of group g, slot j is always
  // at g * conGroupPictures + j. Slots past a group's codes repeat its first picture, or a null
  // one when the group is empty, only to keep that stride.
  for (int g = 0; g < TKVToolbar::conGroupCount; ++g) {
    const QStringList& codes = builtInCodes_[g];
    const QPixmap first = codes.isEmpty() ? QPixmap() : IconArt::BuiltInToolbar(codes.first());
    for (int j = 0; j < conGroupPictures; ++j)
      builtInPictures_.Add(j < codes.size() ? IconArt::BuiltInToolbar(codes[j]) : first);
  }
  lvwAvailable_->SetSmallImages(&builtInPictures_);

  lvwAvailable_->OnClick = [this](TGroupListView*) { EnableButtons(); };
  lvwAvailable_->OnSelectionChanged = [this](TGroupListView*, QListWidgetItem*, QListWidgetItem*) {
    EnableButtons();
  };
  lvwAvailable_->OnDblClick = [this](TGroupListView*) { cmdAddClick(); };
  // A grid row dragged onto the available icons is removed from the set.
  lvwAvailable_->OnDragOver = [this](TGroupListView*, QObject* source, int, int, TDragState, bool& accept) {
    // Only rows dragged from the editor's grid are accepted here.
    accept = source == ui->grdNewToolbar;
  };
  lvwAvailable_->OnDragDrop = [this](TGroupListView*, QObject* source, int, int) {
    // dragStartRow_ is used, so the icon removed is the row where the drag began.
    if (source == ui->grdNewToolbar) RemoveDraggedIcon(dragStartRow_);
  };
}

void TfrmToolbar::FillAvailableIcons() {
  if (!lvwAvailable_) return;
  for (int g = 0; g < TKVToolbar::conGroupCount; ++g) {
    QListWidget* items = lvwAvailable_->GroupItems(g);
    if (!items) continue;
    items->clear();
    // The image index is the code's position in its group. AddIconToToolbar and RemoveIcon take
    // the code's second letter less 'A' instead, and the two agree while a group's codes run from
    // A without gaps.
    for (int j = 0; j < builtInCodes_[g].size(); ++j) {
      QString code = builtInCodes_[g][j], description;
      if (set_.IndexOfCode(code) >= 0) continue;
      int mask = 0;
      // Index -1 looks the icon up by the code passed in, and fills in description.
      TKVToolbar::BuiltInIcon(-1, code, description, mask);
      auto* item = new QListWidgetItem(description, items);
      item->setData(conCodeRole, code);
      item->setData(TGLVListView::conImageIndexRole, g * conGroupPictures + j);
    }
  }
}

// Once Overwrite is disabled, OKToRemoveFromToolbar no longer asks, and OK is enabled only through
// Save externally.
void TfrmToolbar::DetachToolbarFile() {
  ui->chkOverwrite->setChecked(false);
  ui->chkOverwrite->setEnabled(false);
  set_.TlbFile.clear();
  ShowToolbarPath(QString());
  EnableButtons();
}

void TfrmToolbar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window sees every key first, so Delete works wherever the focus is.
  qApp->installEventFilter(this);
  // Column widths and the first custom icon are set only on the first show. Later shows keep what
  // the user changed.
  if (shown_) return;
  shown_ = true;
  // Scale 100 applies when Prog is null.
  const int scale = Prog ? Prog->Scale : 100;
  for (int col = 0; col < conColCount; ++col) ui->grdNewToolbar->setColumnWidth(col, ColumnWidth(col, scale));
  // A set that starts with a custom icon opens with that icon on the custom page.
  if (set_.Count() > 0 && IsCustomIconCode(set_.GetIcon(0).Code)) {
    currentRow_ = 1;
    ShowIconOfRow();
  }
  SyncGridCurrent();
  EnableButtons();
}

void TfrmToolbar::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QDialog::hideEvent(event);
}

// ---- The buttons' availability.

QListWidgetItem* TfrmToolbar::SelectedBuiltInItem(int* group) const {
  if (!lvwAvailable_) return nullptr;
  for (int g = 0; g < lvwAvailable_->GroupCount(); ++g) {
    const QList<QListWidgetItem*> selected = lvwAvailable_->GroupItems(g)->selectedItems();
    if (selected.isEmpty()) continue;
    if (group) *group = g;
    return selected.first();
  }
  return nullptr;
}

// Example: with 3 icons and row 3 current, Down is off and Up is on. With row 0 (an empty set),
// Remove, Up and Down are all off.
void TfrmToolbar::EnableButtons() {
  const bool standard = ui->tabAvailable->currentWidget() == ui->pagStandard;
  const bool custom = !standard;
  const bool hasRow = currentRow_ >= 1 && currentRow_ <= set_.Count();
  const bool bothPaths = !customToolbarPath_.isEmpty() && !customGridPath_.isEmpty();
  ui->cmdAdd->setEnabled(standard && SelectedBuiltInItem() != nullptr);
  ui->cmdRemove->setEnabled(hasRow);
  ui->cmdDown->setEnabled(hasRow && currentRow_ < set_.Count());
  ui->cmdUp->setEnabled(hasRow && currentRow_ >= 2);
  ui->cmdCustomAdd->setEnabled(bothPaths && !ui->txtCustomDesc->text().isEmpty());
  // On the standard tab, Replace follows Add and also needs a row. On the custom tab it also needs
  // both picture paths, and is off while an existing custom icon is being updated.
  ui->cmdReplace->setEnabled(standard ? ui->cmdAdd->isEnabled() && hasRow
                                      : custom && hasRow && bothPaths && !updateMode_);
  // OK needs at least one way to save: an external file or overwriting.
  ui->cmdOK->setEnabled(ui->chkSaveExternal->isChecked() || ui->chkOverwrite->isChecked());
  ui->cmdBrowse->setEnabled(ui->chkSaveExternal->isChecked());
}

void TfrmToolbar::tabAvailableChange() {
  setProperty(conHelpContextProperty, HelpContext());
  EnableButtons();
}

void TfrmToolbar::cmdHelpClick() { ShowHelpContext(HelpContext()); }

// ---- The grid and the current row.

void TfrmToolbar::RefreshGrid() {
  // A reset loses the view's current index, so it is set again from currentRow_.
  gridModel_->Reset();
  SyncGridCurrent();
}

void TfrmToolbar::SetCurrentRow(int row) {
  // Clamped to 1..count, or 0 when the set is empty. With 5 icons, row 7 becomes 5 and row 0
  // becomes 1.
  currentRow_ = set_.Count() == 0 ? 0 : std::clamp(row, 1, set_.Count());
  SyncGridCurrent();
  EnableButtons();
}

void TfrmToolbar::SyncGridCurrent() {
  QTableView* grid = ui->grdNewToolbar;
  syncing_ = true;
  if (currentRow_ >= 1 && currentRow_ <= set_.Count()) {
    // The column of the current cell is kept. With no current cell, column 0 is used.
    const int col = std::max(grid->currentIndex().column(), 0);
    grid->selectionModel()->setCurrentIndex(gridModel_->index(currentRow_ - 1, col),
                                            QItemSelectionModel::ClearAndSelect |
                                                (firstClick_ ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    grid->scrollTo(gridModel_->index(currentRow_ - 1, col));
  } else {
    grid->selectionModel()->clearCurrentIndex();
  }
  syncing_ = false;
  grid->viewport()->update();
}

void TfrmToolbar::GridCurrentChanged(int row) {
  // A row that is already current is ignored, so re-syncing the same row changes nothing.
  if (row == currentRow_) return;
  currentRow_ = row;
  // While rows are dragged the row under the mouse is current, and nothing
  // more.
  if (!dragging_) ShowIconOfRow();
  ui->grdNewToolbar->viewport()->update();
  EnableButtons();
}

void TfrmToolbar::ShowIconOfRow() {
  if (currentRow_ < 1 || currentRow_ > set_.Count()) return;
  const TKVIcon icon = set_.GetIcon(currentRow_ - 1);
  // A custom icon loads its files, description and flash mask into the custom page, and that page
  // then updates this icon rather than adding one.
  if (IsCustomIconCode(icon.Code)) {
    ClearCustomControls();
    customToolbarPath_ = icon.ToolbarBitmapFile;
    customGridPath_ = icon.GridBitmapFile;
    ui->txtCustomDesc->setText(icon.Description);
    SetFlashMask(icon.Mask);
    updateMode_ = true;
    ui->cmdCustomAdd->setText(QStringLiteral("Update"));
    ShowCustomIcons();
    ui->tabAvailable->setCurrentWidget(ui->pagCustom);
  } else {
    // The custom page no longer shows an icon of this row.
    if (updateMode_) ClearCustomControls();
    ui->tabAvailable->setCurrentWidget(ui->pagStandard);
  }
  EnableButtons();
}

void TfrmToolbar::GridRowClicked(int row, int col, bool rowWasCurrent) {
  if (dragging_) return;
  ResetDrag();
  QTableView* grid = ui->grdNewToolbar;
  // The first click ever switches the grid from row selection to cell selection for good.
  if (firstClick_) {
    firstClick_ = false;
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  }
  // A click edits only a cell of the row that was already current. The first click on a row only
  // selects it.
  if (!rowWasCurrent || row != currentRow_ || !CellIsEditable(col, row)) return;
  TKVIcon icon = set_.GetIcon(row - 1);
  switch (col) {
    case conColColumn:
      icon.ColumnIcon = !icon.ColumnIcon;
      break;
    case conColFlash:
      // Flash cycles 0, 1, 2 and back to 0.
      icon.Mask = (icon.Mask + 1) % 3;
      break;
    case conColToolbarPath:
    case conColGridPath: {
      const QString path = BrowseForFileToOpen(false, false, false, true, false);
      if (path.isEmpty()) return;
      // A set line joins its fields with FieldDivider, as AddIconToToolbar builds it. A path
      // holding the divider or a line break would split that line, so it is refused with message
      // 20.
      if (path.contains(FieldDivider) || path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n'))) {
        ToolbarMessage(20, "ShowCustomIcons", path);
        return;
      }
      (col == conColToolbarPath ? icon.ToolbarBitmapFile : icon.GridBitmapFile) = path;
      break;
    }
    default:
      return;
  }
  set_.SetIcon(row - 1, icon);
  // Only the toolbar path changes the grid's picture. All pictures are rebuilt, but only this
  // row's is kept.
  if (col == conColToolbarPath) {
    TIconImageList pictures(conToolbarIconSize);
    set_.CreateImageLists(pictures);
    if (row - 1 < pictures.Count()) pictures_[row - 1] = pictures.Image(row - 1);
  }
  grid->viewport()->update();
}

void TfrmToolbar::GridDescriptionTyped(int row, const QString& text) {
  if (!CellIsEditable(conColDescription, row)) return;
  TKVIcon icon = set_.GetIcon(row - 1);
  // The text is stored only after CleanDescription has processed it.
  icon.Description = CleanDescription(text);
  set_.SetIcon(row - 1, icon);
}

bool TfrmToolbar::CellIsEditable(int col, int row) const {
  if (row <= 0 || row > set_.Count()) return false;
  // These columns are never editable. Column is editable only while the icon is not in use, and
  // the columns from Flash to the grid path only on custom icons.
  if (col == conColPicture || col == conColInUse || col == conColTracked || col == conColCustom) return false;
  const TKVIcon icon = set_.GetIcon(row - 1);
  if (col == conColColumn) return !icon.InUse;
  if (col >= conColFlash && col <= conColGridPath) return IsCustomIconCode(icon.Code);
  return true;
}

// ---- Adding.

bool TfrmToolbar::OKToAddToToolbar() {
  // At conMaxIcons icons, message 503 is shown and nothing is added.
  if (set_.Count() < conMaxIcons) return true;
  ToolbarMessage(503, "OKToAddToToolbar");
  return false;
}

bool TfrmToolbar::AddIconToToolbar(int group, int position, const QString& code, QListWidgetItem* item) {
  // position is 0-based and clamped to 0..count, so count appends.
  position = std::clamp(position, 0, set_.Count());
  const QString d = FieldDivider;
  QString line;
  QPixmap picture;
  // A negative group means a custom icon from the custom page. There is then no list item.
  if (group < 0) {
    picture = CustomPicture(customToolbarPath_, 18, 19);
    // A custom picture that fails to load shows message 104, and nothing is added.
    if (picture.isNull()) {
      ToolbarMessage(104, "AddIconToToolbar", customToolbarPath_);
      return false;
    }
    line = code + d + TKVToolbar::MaskLetter(FlashMask()) + d + ChosenDescription() + d + QStringLiteral("F") + d +
           customToolbarPath_ + d + customGridPath_;
  } else {
    if (!item) return false;
    // The item's own code: two built-in icons share the description "Car".
    QString builtIn = item->data(conCodeRole).toString(), description = item->text();
    int mask = 1;
    if (TKVToolbar::BuiltInIcon(-1, builtIn, description, mask) < 0) return false;
    line = builtIn + d + TKVToolbar::MaskLetter(mask) + d + description + d + QStringLiteral("F");
    // The picture slot is the code's second letter less 'A', so a code whose second letter is C
    // takes slot 2. It is clamped to the group's slots.
    const int j = builtIn.size() > 1 ? builtIn[1].unicode() - u'A' : 0;
    picture = builtInPictures_.Image(group * conGroupPictures + std::clamp(j, 0, conGroupPictures - 1));
  }
  if (!set_.AddIconFromFile(line, position)) return false;
  pictures_.insert(position, picture);
  // A built-in icon leaves the available list once it is in the set.
  if (group >= 0) delete item;
  changed_ = true;
  gridModel_->Reset();
  // The new icon's row becomes current.
  SetCurrentRow(position + 1);
  return true;
}

void TfrmToolbar::cmdAddClick() {
  int group = -1;
  QListWidgetItem* item = SelectedBuiltInItem(&group);
  if (!item || ui->tabAvailable->currentWidget() != ui->pagStandard) return;
  if (!OKToAddToToolbar()) return;
  // The new icon goes in at the current row and pushes that row down. With no row it goes first.
  const int position = currentRow_ >= 1 ? currentRow_ - 1 : 0;
  AddIconToToolbar(group, position, item->data(conCodeRole).toString(), item);
  EnableButtons();
}

// ---- Removing.

bool TfrmToolbar::OKToRemoveFromToolbar(int icon) {
  const TKVIcon i = set_.GetIcon(icon);
  if (!ui->chkOverwrite->isEnabled() || !(i.InUse || i.Tracked)) return true;
  if (ToolbarMessage(406, "OKToRemoveFromToolbar") != mrYes) return false;
  DetachToolbarFile();
  return true;
}

void TfrmToolbar::RemoveIcon(int icon) {
  if (icon < 0 || icon >= set_.Count()) return;
  const TKVIcon removed = set_.GetIcon(icon);
  // An empty code gets group 255, which fails the range test below.
  const int g = removed.Code.isEmpty() ? 255 : TKVToolbar::BuiltInIconGroupIndex(removed.Code.left(1));
  if (removed.ToolbarBitmapFile.isEmpty() && g < TKVToolbar::conGroupCount && lvwAvailable_ &&
      TKVToolbar::IsBuiltInCode(removed.Code)) {
    // Back into its group, in code order.
    QListWidget* items = lvwAvailable_->GroupItems(g);
    int at = items->count();
    // The item goes before the first item whose second code letter is greater. If the list holds
    // A, C and D, removing B inserts at position 1, before C.
    for (int k = 0; k < items->count(); ++k) {
      const QString other = items->item(k)->data(conCodeRole).toString();
      if (other.size() > 1 && other[1] > removed.Code[1]) {
        at = k;
        break;
      }
    }
    QString code = removed.Code, description;
    int mask = 0;
    TKVToolbar::BuiltInIcon(-1, code, description, mask);
    auto* item = new QListWidgetItem(description);
    item->setData(conCodeRole, code);
    item->setData(TGLVListView::conImageIndexRole, g * conGroupPictures + (code[1].unicode() - u'A'));
    items->insertItem(at, item);
  }
  set_.DeleteIcon(icon);
  if (icon < pictures_.size()) pictures_.removeAt(icon);
  changed_ = true;
  gridModel_->Reset();
  // The next icon moves up into the removed row. Removing the last of 5 (index 4) asks for row 5,
  // which is clamped to 4.
  SetCurrentRow(icon + 1);
}

void TfrmToolbar::RemoveCurrentIcon() {
  if (currentRow_ < 1 || currentRow_ > set_.Count()) return;
  if (!OKToRemoveFromToolbar(currentRow_ - 1)) return;
  RemoveIcon(currentRow_ - 1);
  EnableButtons();
}

void TfrmToolbar::cmdRemoveClick() { RemoveCurrentIcon(); }

// ---- Moving.

void TfrmToolbar::MoveIcon(int from, int to) {
  if (set_.Count() == 0) return;
  // The set's order changes, so every picture is rebuilt from it rather than moved.
  to = std::clamp(to, 0, set_.Count() - 1);
  set_.Move(from, to);
  TIconImageList pictures(conToolbarIconSize);
  set_.CreateImageLists(pictures);
  pictures_.clear();
  for (int i = 0; i < pictures.Count(); ++i) pictures_.append(pictures.Image(i));
  gridModel_->Reset();
  SetCurrentRow(to + 1);
}

void TfrmToolbar::cmdUpClick() {
  if (currentRow_ >= 2) MoveIcon(currentRow_ - 1, currentRow_ - 2);
}

void TfrmToolbar::cmdDownClick() {
  if (currentRow_ >= 1 && currentRow_ < set_.Count()) MoveIcon(currentRow_ - 1, currentRow_);
}

// ---- Dragging rows and dropping icons.

void TfrmToolbar::ResetDrag() {
  // Repaints only when a press or drag was pending.
  const bool repaint = dragStartRow_ != -1 || dragging_;
  dragStartRow_ = -1;
  dragging_ = false;
  if (repaint) ui->grdNewToolbar->viewport()->update();
}

void TfrmToolbar::GridMousePressed(int row) {
  dragging_ = false;
  // Rows below 1 record no start row (-1).
  dragStartRow_ = row >= 1 ? row : -1;
  ui->grdNewToolbar->viewport()->update();
}

void TfrmToolbar::GridMouseMovedTo(int row) {
  if (dragStartRow_ < 1) return;
  row = std::clamp(row, 1, set_.Count());
  // A drag starts once the mouse reaches a row other than the pressed one. From then on the row
  // under the mouse becomes current, without showing its icon. Example: press on 3, move to 5, and
  // row 5 is current with dragging_ set.
  if (!dragging_ && row != dragStartRow_) dragging_ = true;
  if (dragging_ && row != currentRow_) SetCurrentRow(row);
}

void TfrmToolbar::GridMouseReleased(int row) {
  // Moves the icon from the pressed row to the release row. A release without dragging only
  // resets.
  if (dragging_ && dragStartRow_ >= 1 && row >= 1) MoveIcon(dragStartRow_ - 1, row - 1);
  ResetDrag();
}

void TfrmToolbar::GridMouseLeft() {
  // rowDragRunning_ stops leave events that arrive during exec from starting a second drag.
  if (dragging_ && !rowDragRunning_) StartRowDrag();
}

void TfrmToolbar::StartRowDrag() {
  // Out of the grid the row travels as a drag of its own: dropped on the
  // window or the available icons it is removed, back on the grid it moves.
  auto* data = new QMimeData;
  // The start row travels as decimal text, which the drop handlers read back with toInt.
  data->setData(QLatin1String(conRowMimeType), QByteArray::number(dragStartRow_));
  auto* drag = new QDrag(ui->grdNewToolbar);
  drag->setMimeData(data);
  if (dragStartRow_ - 1 < pictures_.size()) drag->setPixmap(pictures_[dragStartRow_ - 1]);
  rowDragRunning_ = true;
  // exec runs its own event loop until the drop. dropEvent, OnDragDrop or GridDrop has acted by
  // the time it returns.
  drag->exec(Qt::MoveAction);
  rowDragRunning_ = false;
  ResetDrag();
}

bool TfrmToolbar::GridCanTake(const QMimeData* data) const {
  if (!data) return false;
  // Besides rows, the grid takes items dragged from a list view, in Qt's item-model format, while
  // a built-in icon is selected.
  if (data->hasFormat(QLatin1String(conRowMimeType))) return true;
  return data->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")) &&
         SelectedBuiltInItem() != nullptr;
}

void TfrmToolbar::GridDrop(const QMimeData* data, int row) {
  if (!GridCanTake(data)) return;
  if (data->hasFormat(QLatin1String(conRowMimeType))) {
    const int from = data->data(QLatin1String(conRowMimeType)).toInt();
    // A row dropped back on the grid moves from its start row to the drop row.
    if (from >= 1 && row >= 1) MoveIcon(from - 1, row - 1);
    return;
  }
  int group = -1;
  QListWidgetItem* item = SelectedBuiltInItem(&group);
  if (!item || !OKToAddToToolbar()) return;
  // A drop above the first row adds at the top.
  AddIconToToolbar(group, std::max(row, 1) - 1, item->data(conCodeRole).toString(), item);
  EnableButtons();
}

void TfrmToolbar::dragEnterEvent(QDragEnterEvent* event) {
  // The window itself takes only row drags, so dropping a row outside the grid and the list
  // removes it.
  if (event->mimeData()->hasFormat(QLatin1String(conRowMimeType)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TfrmToolbar::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasFormat(QLatin1String(conRowMimeType)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TfrmToolbar::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasFormat(QLatin1String(conRowMimeType))) return;
  event->acceptProposedAction();
  RemoveDraggedIcon(event->mimeData()->data(QLatin1String(conRowMimeType)).toInt());
}

void TfrmToolbar::RemoveDraggedIcon(int row) {
  // The row the drag started from goes, not the row the mouse passed last.
  if (row < 1 || row > set_.Count()) return;
  SetCurrentRow(row);
  RemoveCurrentIcon();
}

// ---- Keys: Delete anywhere in the window removes the current icon.

bool TfrmToolbar::eventFilter(QObject* watched, QEvent* event) {
  // Only an unmodified Delete is taken. Everything else passes through.
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Delete || key->modifiers() != Qt::NoModifier) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Keys in other top-level windows are left alone.
  if (!widget || widget->window() != this) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Taken as a key press by the window, never by the focused editor.
    event->accept();
    return true;
  }
  // An open description editor is closed by the grid's reset.
  RemoveCurrentIcon();
  return true;
}
