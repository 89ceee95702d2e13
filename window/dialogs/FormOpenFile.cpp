/*
 * Shows the recently used planner files as a list and returns the path the user picks, either from
 * that list or from a browse dialog. FillRecentFilesList builds each row from a source of entries
 * and stores the entry number on the row. PathOfCurrentRow later reads that number back and looks
 * the entry up again through RecentFileEntry, which is the same source the one-argument fill uses.
 * The list is rebuilt on construction, on the first show before sizing, and on every resize,
 * because the shortened paths depend on the viewport width. filePathToOpen_ holds the result: a
 * click, double click or browse sets it, and reject clears it.
 */
#include "FormOpenFile.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>

#include "ModDates.h"
#include "ModFileDialogs.h"
#include "ModFileRecent.h"
#include "WindowHelpers.h"
#include "WindowCommon.h"
#include "ui_FormOpenFile.h"

void FillRecentFilesList(QListWidget* list) { FillRecentFilesList(list, RecentFileEntry); }

// Entries 1 to conRecentFileCount are asked for in order. A row keeps n rather than its own index
// because skipped entries make the two differ. For example, if entry 2 has no caption, entry 3
// lands in row 1.
void FillRecentFilesList(QListWidget* list, const std::function<TRecentFile(int)>& entryOf) {
  list->clear();
  const QFontMetrics fm(list->font());
  const int width = list->viewport()->width();
  for (int n = 1; n <= conRecentFileCount; ++n) {
    const TRecentFile entry = entryOf(n);
    const QString caption = RecentFileCaption(entry);
    if (caption.isEmpty()) continue;
    // room is the viewport width left for the path after the caption and a fixed sample text are
    // measured. On a narrow list it can be zero or negative; the result is then whatever
    // ShortenPath makes of that width.
    const int room = width - fm.horizontalAdvance(caption + QStringLiteral("(xx)"));
    const QString path = ShortenPath(Trim(entry.FilePath), room,
                                     [&fm](const QString& text) { return fm.horizontalAdvance(text); });
    auto* item = new QListWidgetItem(caption + QStringLiteral(" (") + path + QStringLiteral(")"), list);
    // The entry number lets PathOfCurrentRow and resizeEvent map a row back to its recent-file
    // entry.
    item->setData(Qt::UserRole, n);
  }
}

TfrmOpenFile::TfrmOpenFile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TfrmOpenFile>()) {
  ui->setupUi(this);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Open planner file)"));
  ui->lstPlanners->setMouseTracking(true);
  connect(ui->lstPlanners, &QListWidget::itemClicked, this, &TfrmOpenFile::lstPlannersClick);
  connect(ui->lstPlanners, &QListWidget::itemDoubleClicked, this, &TfrmOpenFile::lstPlannersDblClick);
  connect(ui->cmdBrowse, &QPushButton::clicked, this, &TfrmOpenFile::cmdBrowseClick);
  connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmOpenFile::reject);
  // Help shows the page of the dialog's own help context.
  setProperty(conHelpContextProperty, conHelpContext);
  connect(ui->cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
  // The viewport width may not be final yet; showEvent and resizeEvent fill the list again with
  // the real width.
  FillList();
}

TfrmOpenFile::~TfrmOpenFile() = default;

void TfrmOpenFile::FillList() {
  FillRecentFilesList(ui->lstPlanners);
}

void TfrmOpenFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // sized_ limits the sizing to the first show, so a later show does not undo the user's own
  // resizing.
  if (sized_) return;
  sized_ = true;
  // The list is exactly one row per entry high; the dialog is never smaller
  // than it was designed.
  FillList();
  const int designHeight = height();
  setMinimumHeight(designHeight);
  const QFontMetrics fm(ui->lstPlanners->font());
  const int rowHeight = fm.height() + 2;
  const int frame = 2 * ui->lstPlanners->frameWidth();
  // Example: font height 14 gives rowHeight 16; with 4 entries and a frame width of 1 the list
  // wants 4*16+2 = 66. If the list is 50 high now, the dialog grows by 16.
  const int listHeight = ui->lstPlanners->count() * rowHeight + frame;
  const int grow = listHeight - ui->lstPlanners->height();
  // A negative grow (few entries) cannot take the dialog below its designed height.
  resize(width(), std::max(designHeight, height() + grow));
  setMinimumWidth(width());
  // Centres the dialog over the owner's frame; without a parent it stays where Qt placed it.
  if (QWidget* owner = parentWidget()) move(owner->frameGeometry().center() - rect().center());
}

void TfrmOpenFile::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) setProperty(conHelpContextProperty, conHelpContext);
}

void TfrmOpenFile::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The shortened paths fit the new width.
  const int row = ui->lstPlanners->currentRow();
  FillList();
  // The same row index is selected again, because refilling keeps the same order of entries.
  if (row >= 0 && row < ui->lstPlanners->count()) ui->lstPlanners->setCurrentRow(row);
}

QString TfrmOpenFile::PathOfCurrentRow() const {
  const QListWidgetItem* item = ui->lstPlanners->currentItem();
  if (!item) return QString();
  return RecentFileEntry(item->data(Qt::UserRole).toInt()).FilePath;
}

void TfrmOpenFile::lstPlannersClick() {
  filePathToOpen_ = PathOfCurrentRow();
  ui->lstPlanners->setToolTip(filePathToOpen_);
  ui->cmdOK->setEnabled(true);
}

void TfrmOpenFile::lstPlannersDblClick() {
  filePathToOpen_ = PathOfCurrentRow();
  accept();
}

void TfrmOpenFile::cmdBrowseClick() {
  // This overwrites any path set by an earlier list click. An empty result from a cancelled browse
  // leaves the dialog open.
  filePathToOpen_ = BrowseForFileToOpen(true, false, false, false, false);
  if (!filePathToOpen_.isEmpty()) accept();
}

void TfrmOpenFile::reject() {
  // The path is cleared so a caller reading FilePathToOpen after Cancel sees nothing, even after a
  // list click set it.
  filePathToOpen_.clear();
  QDialog::reject();
}
