// The preferences dialog: loading, the change groups, the previews, the
// recent files and reminders, and applying group by group.
#include "FormPreferences.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>

#include "ColourBox.h"
#include "DatePicker.h"
#include "FormOpenFile.h"
#include "ModDates.h"
#include "ModFileRecent.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSelection.h"
#include "ModSettings.h"
#include "ModSysTray.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormPreferences.h"

namespace {

// Serves as the row count of both previews and also the column count of the grid preview.
constexpr int conPreviewRows = 10;
// The colours "Reset to default" gives, as red, green, blue.
const QColor conResetNamesBack(255, 255, 128);
const QColor conResetNamesFore(0, 0, 0);
const QColor conResetNamesHighlight(255, 0, 0);
const QColor conResetHorizontal(255, 255, 255);
const QColor conResetVertical(192, 255, 255);
const QColor conResetSelection(128, 128, 128);

}  // namespace

// LoadPreferences runs before ConnectChanges, so filling the controls cannot mark any group.
// loading_ also guards later calls to LoadPreferences.
TfrmPreferences::TfrmPreferences(TPlanner* planner, TPreferencesHost host, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmPreferences>()), planner_(planner), host_(std::move(host)) {
  ui->setupUi(this);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Preferences)"));
  setProperty(conHelpContextProperty, conHelpContext);
  // All three tables are read-only and have no row numbers.
  for (QTableWidget* t : {ui->grdNamesPreview, ui->grdGridPreview, ui->grdReminders}) {
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
  }
  ui->grdNamesPreview->horizontalHeader()->hide();
  ui->grdNamesPreview->setColumnCount(1);
  ui->grdNamesPreview->setRowCount(conPreviewRows);
  ui->grdNamesPreview->horizontalHeader()->setStretchLastSection(true);
  ui->grdNamesPreview->setSelectionMode(QAbstractItemView::NoSelection);
  ui->grdNamesPreview->setFixedWidth(140);
  ui->grdGridPreview->horizontalHeader()->hide();
  ui->grdGridPreview->setColumnCount(conPreviewRows);
  ui->grdGridPreview->setRowCount(conPreviewRows);
  ui->grdGridPreview->setSelectionMode(QAbstractItemView::NoSelection);
  for (QTableWidget* t : {ui->grdNamesPreview, ui->grdGridPreview}) {
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  }
  // Every row of both previews in view.
  const int line = QFontMetrics(ui->grdNamesPreview->font()).height() + 2;
  ui->grdNamesPreview->verticalHeader()->setDefaultSectionSize(line);
  // Example: a font height of 13 gives 15-pixel rows. Ten rows plus a frame width of 1 on each
  // side give 152 pixels, with no scroll bar.
  ui->grdNamesPreview->setFixedHeight(line * conPreviewRows + 2 * ui->grdNamesPreview->frameWidth());
  ui->grdGridPreview->verticalHeader()->setDefaultSectionSize(12);
  ui->grdGridPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ui->grdGridPreview->horizontalHeader()->setDefaultSectionSize(14);
  ui->grdGridPreview->setShowGrid(true);
  // Cells are 14 wide by 12 high. With a frame width of 1 the preview is fixed at 142 by 122, so
  // all ten by ten cells are visible.
  ui->grdGridPreview->setFixedSize(14 * conPreviewRows + 2 * ui->grdGridPreview->frameWidth(),
                                   12 * conPreviewRows + 2 * ui->grdGridPreview->frameWidth());
  ui->grdReminders->setColumnCount(2);
  ui->grdReminders->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Reminder")});
  ui->grdReminders->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui->grdReminders->setSelectionMode(QAbstractItemView::SingleSelection);
  // Limits the reminder text to 250 characters.
  ui->txtReminder->setMaxLength(250);
  ui->datReminder->SetDateName(QStringLiteral("reminder date"));

  connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmPreferences::cmdOKClick);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->cmdApply, &QPushButton::clicked, this, &TfrmPreferences::cmdApplyClick);
  connect(ui->cmdReset, &QPushButton::clicked, this, &TfrmPreferences::cmdResetClick);
  connect(ui->cmdHelp, &QPushButton::clicked, this, &TfrmPreferences::cmdHelpClick);
  connect(ui->cmdFilesRemove, &QPushButton::clicked, this, &TfrmPreferences::cmdFilesRemoveClick);
  connect(ui->cmdReminderAdd, &QPushButton::clicked, this, &TfrmPreferences::cmdReminderAddClick);
  connect(ui->cmdReminderDelete, &QPushButton::clicked, this, &TfrmPreferences::cmdReminderDeleteClick);
  connect(ui->cmdReminderChange, &QPushButton::clicked, this, &TfrmPreferences::cmdReminderChangeClick);
  connect(ui->pgcPreferences, &QTabWidget::currentChanged, this, &TfrmPreferences::TabChanged);
  connect(ui->lstFiles, &QListWidget::currentRowChanged, this, [this] { UpdateFilesButtons(); });
  connect(ui->txtReminder, &QLineEdit::textChanged, this, [this] { UpdateReminderButtons(); });
  // The names preview draws the current row in the highlight colour, so it is redrawn whenever the
  // current cell moves.
  connect(ui->grdNamesPreview, &QTableWidget::currentCellChanged, this, [this] { DrawNamesPreview(); });
  // Closing the calendar puts the focus into the reminder's text.
  if (QCalendarWidget* calendar = ui->datReminder->calendarWidget())
    connect(calendar, &QCalendarWidget::clicked, this,
            [this] { QTimer::singleShot(0, this, [this] { ui->txtReminder->setFocus(); }); });
  LoadPreferences();
  ConnectChanges();
}

TfrmPreferences::~TfrmPreferences() = default;

// ---- Radio groups by item index.

int TfrmPreferences::ItemIndex(const QGroupBox* group) {
  // Radio buttons are named after their group plus an index. For example, optDateFormat1 in
  // optDateFormat reads as 1. The result is -1 when no button is checked, and 0 when the suffix is
  // not a number.
  const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
  for (QRadioButton* b : items)
    if (b->isChecked()) return b->objectName().mid(group->objectName().size()).toInt();
  return -1;
}

void TfrmPreferences::SetItemIndex(QGroupBox* group, int index) {
  // If no button has that index, the group is left as it was; nothing is unchecked.
  if (auto* b = group->findChild<QRadioButton*>(group->objectName() + QString::number(index))) b->setChecked(true);
}

// ---- Loading.

void TfrmPreferences::LoadPreferences() {
  // groups_ is reset after loading, so reloading drops any changes that were pending and disables
  // Apply.
  loading_ = true;
  LoadDates();
  LoadColours();
  LoadStartup();
  LoadFiles();
  LoadGlobal();
  LoadReminders();
  ui->pgcPreferences->setCurrentIndex(0);
  ui->cmdReset->setVisible(true);
  groups_ = 0;
  ui->cmdApply->setEnabled(false);
  loading_ = false;
}

void TfrmPreferences::LoadDates() {
  // Index 1 means week numbers are shown; index 0 means they are not.
  SetItemIndex(ui->optDateFormat, KVIni->GetShowWeekNo() ? 1 : 0);
  SetItemIndex(ui->optDateHeading, KVIni->GetShowDayHeadings());
}

void TfrmPreferences::LoadColours() {
  struct TBox {
    TColourBox* Box;
    TColor Value;
    QColor Reset;
  };
  for (const TBox& b : {TBox{ui->cbxNamesBack, KVIni->GetNamesBackColour(), conResetNamesBack},
                        TBox{ui->cbxNamesFore, KVIni->GetNamesForeColour(), conResetNamesFore},
                        TBox{ui->cbxNamesHighlight, KVIni->GetNamesHighlightColour(), conResetNamesHighlight},
                        TBox{ui->cbxHorizontal, KVIni->GetHorizontalColour(), conResetHorizontal},
                        TBox{ui->cbxVertical, KVIni->GetVerticalColour(), conResetVertical},
                        TBox{ui->cbxSelection, KVIni->GetSelectionColour(), conResetSelection}}) {
    // Each box gets the stored colour and also the colour that Reset gives it.
    b.Box->SetColour(TColorToColor(b.Value));
    b.Box->SetDefaultColour(b.Reset);
  }
  for (int row = 0; row < conPreviewRows; ++row) {
    QString name;
    // The preview shows the names of up to the first ten resources. A blank or missing name is
    // replaced by a sample name, so every row has text.
    if (planner_ && row < planner_->ResourceCount()) name = planner_->Resource(row)->Name();
    if (Trim(name).isEmpty()) name = QStringLiteral("Corvalen");
    ui->grdNamesPreview->setItem(row, 0, new QTableWidgetItem(name));
  }
  // Row 0 is made current so the highlight colour shows at once.
  ui->grdNamesPreview->setCurrentCell(0, 0);
  DrawNamesPreview();
  DrawGridPreview();
}

void TfrmPreferences::LoadStartup() {
  const QString path = planner_ ? planner_->FilePath() : QString();
  // A planner without a file of its own can neither be the default file
  // nor start at login.
  const bool ownFile = !path.isEmpty() && (!Prog || path != Prog->TempFile);
  const bool isDefault = !path.isEmpty() && KVIni->GetDefaultFile() == path;
  ui->chkStartupDefault->setChecked(isDefault);
  // The box is disabled once the planner is already the default, so this dialog cannot clear the
  // default file. Apply only ever sets it.
  ui->chkStartupDefault->setEnabled(!isDefault && ownFile);
  const int autoRun = planner_ ? static_cast<int>(planner_->AutoRun()) : 0;
  // A stored auto-run value outside 0..3 shows as option 0.
  SetItemIndex(ui->optStartupAutoRun, autoRun >= 0 && autoRun <= 3 ? autoRun : 0);
  ui->optStartupAutoRun->setEnabled(ownFile);
  ui->cmbStartupView->clear();
  ui->cmbStartupView->addItem(QStringLiteral("Full planner"));
  if (planner_)
    for (int i = 0; i < planner_->PersonalViewCount(); ++i)
      ui->cmbStartupView->addItem(SplitSelection(planner_->PersonalView(i)).Title);
  // Index 0 is the full planner and personal views follow from 1. A stored view outside the
  // combo's range falls back to 0.
  const int view = path.isEmpty() ? 0 : KVIni->GetDefaultView(path);
  ui->cmbStartupView->setCurrentIndex(view >= 0 && view < ui->cmbStartupView->count() ? view : 0);
}

void TfrmPreferences::LoadFiles() {
  // recent_ is a working copy of the ten records. Removing a file changes only the copy until
  // Apply writes it back.
  for (int n = 1; n <= 10; ++n) recent_[n - 1] = KVIni->GetRecentFile(n);
  FillFilesList(0);
  const int rows = ui->lstFiles->count();
  const int line = QFontMetrics(ui->lstFiles->font()).height();
  // Example: 3 rows with a row hint of 18, a font line of 15 and a frame width of 1 give 3*18+15+2
  // = 71. An empty list is still sized for one row.
  ui->lstFiles->setFixedHeight(std::max(rows, 1) * std::max(ui->lstFiles->sizeHintForRow(0), line) + line +
                               2 * ui->lstFiles->frameWidth());
}

void TfrmPreferences::FillFilesList(int row) {
  // Each row carries the number of its record in the copy.
  FillRecentFilesList(ui->lstFiles, [this](int n) { return n >= 1 && n <= 10 ? recent_[n - 1] : TRecentFile(); });
  // The requested row is clamped to the list. For example, row 5 in a list of 4 rows selects row
  // 3.
  if (ui->lstFiles->count() > 0) ui->lstFiles->setCurrentRow(std::clamp(row, 0, ui->lstFiles->count() - 1));
  UpdateFilesButtons();
}

void TfrmPreferences::UpdateFilesButtons() {
  QListWidgetItem* item = ui->lstFiles->currentItem();
  const int record = item ? item->data(Qt::UserRole).toInt() : 0;
  // Record 1 can never be removed; only records 2 to 10 enable the button.
  ui->cmdFilesRemove->setEnabled(record > 1);
  ui->lstFiles->setToolTip(record >= 1 && record <= 10 ? recent_[record - 1].FilePath : QString());
}

void TfrmPreferences::LoadGlobal() {
  ui->chkGlobalSysTray->setChecked(KVIni->GetRunFromSysTray());
  // Without a notification area the option cannot put the window there.
  ui->lblGlobalSysTrayNone->setVisible(!SysTrayBackend().Available());
  ui->chkGlobalIconWarning->setChecked(KVIni->GetOverwriteWarning());
  // The loaded value is kept so that ApplyPreferences can tell whether the auto-save choice
  // changed.
  loadedAutoSave_ = KVIni->GetAutoSave();
  SetItemIndex(ui->optGlobalAutosave, loadedAutoSave_);
  // The stored toolbar style counts from 1 and the radio indexes count from 0; ApplyPreferences
  // adds the 1 back.
  SetItemIndex(ui->optGlobalToolbarStyle, KVIni->GetToolbarStyle() - 1);
  SetItemIndex(ui->optGlobalShortcuts, KVIni->GetUseNewKeyboardShortcuts() ? 1 : 0);
  ui->spnScale->setValue(Prog ? Prog->Scale : 100);
  ui->spnUndo->setValue(KVIni->GetUndoMax());
}

void TfrmPreferences::LoadReminders() {
  reminders_.clear();
  const TDateTime today = Today();
  // Only days inside the planner's active date range are read. With no planner, or a start date of
  // 0 or less, the list stays empty.
  if (planner_ && planner_->ActiveStartDate() > 0) {
    for (int day = DayOf(planner_->ActiveStartDate()); day <= DayOf(planner_->ActiveEndDate()); ++day) {
      const QString text = KVIni->GetReminder(day);
      // The loop runs in ascending day order, so reminders_ starts sorted by day, and
      // cmdReminderAddClick keeps it sorted. Days before today are flagged as old.
      if (!text.isEmpty()) reminders_.append({static_cast<TDateTime>(day), text, day < DayOf(today), false});
    }
  }
  ui->datReminder->setDate(DateTimeToDate(today));
  ui->chkRemindersOld->setChecked(KVIni->GetReminderShowOld());
  // Day 0 matches no reminder, so the first row is selected.
  DrawReminders(0);
}

// The table is rebuilt from reminders_, skipping deleted entries. Column 0 stores the day number,
// which Delete and Change use to find the reminder.
void TfrmPreferences::DrawReminders(int selectDate) {
  QTableWidget* g = ui->grdReminders;
  g->setRowCount(0);
  const QFontMetrics fm(g->font());
  int dateWidth = 0, textWidth = 0;
  int selectRow = -1;
  for (const TReminder& r : reminders_) {
    if (r.Deleted) continue;
    const int row = g->rowCount();
    g->insertRow(row);
    const QString date = Prog ? Prog->FormatDateMedium(r.Date) : DateTimeToDate(r.Date).toString();
    auto* dateItem = new QTableWidgetItem(date);
    dateItem->setData(Qt::UserRole, DayOf(r.Date));
    g->setItem(row, 0, dateItem);
    g->setItem(row, 1, new QTableWidgetItem(r.Text));
    dateWidth = std::max(dateWidth, fm.horizontalAdvance(date));
    textWidth = std::max(textWidth, fm.horizontalAdvance(r.Text));
    if (DayOf(r.Date) == selectDate) selectRow = row;
  }
  // A column narrower than its threshold takes a fixed width. Example: date text 50 wide gives 70,
  // which is below 80, so the column becomes 100. Date text 70 wide gives 90.
  g->setColumnWidth(0, dateWidth + 20 >= 80 ? dateWidth + 20 : 100);
  g->setColumnWidth(1, textWidth + 20 >= 244 ? textWidth + 20 : 264);
  if (selectRow >= 0)
    g->selectRow(selectRow);
  else if (g->rowCount() > 0)
    g->selectRow(0);
  UpdateReminderButtons();
}

void TfrmPreferences::UpdateReminderButtons() {
  ui->cmdReminderAdd->setEnabled(!ui->txtReminder->text().isEmpty());
  // Delete and Change depend only on the table having rows, not on a row being selected.
  const bool any = ui->grdReminders->rowCount() > 0;
  ui->cmdReminderDelete->setEnabled(any);
  ui->cmdReminderChange->setEnabled(any);
}

// ---- Editing.

void TfrmPreferences::Mark(int group) {
  // groups_ is a set of bit flags. For example, Mark(conGrpDisplay) then Mark(conGrpStartup) gives
  // 1|32 = 33.
  if (loading_) return;
  groups_ |= group;
  ui->cmdApply->setEnabled(groups_ != 0);
}

void TfrmPreferences::ConnectChanges() {
  auto radios = [this](QGroupBox* group, int mark) {
    for (QRadioButton* b : group->findChildren<QRadioButton*>())
      connect(b, &QRadioButton::toggled, this, [this, mark](bool on) {
        if (on) Mark(mark);
      });
  };
  radios(ui->optDateFormat, conGrpDisplay);
  radios(ui->optDateHeading, conGrpDisplay);
  radios(ui->optStartupAutoRun, conGrpStartup);
  // Auto-save belongs to the start-up group, so it is written in that block of ApplyPreferences.
  radios(ui->optGlobalAutosave, conGrpStartup);
  radios(ui->optGlobalToolbarStyle, conGrpToolbar);
  radios(ui->optGlobalShortcuts, conGrpShortcuts);
  for (TColourBox* b : {ui->cbxNamesBack, ui->cbxNamesFore, ui->cbxNamesHighlight, ui->cbxHorizontal, ui->cbxVertical,
                        ui->cbxSelection})
    connect(b, &TColourBox::ColourChanged, this, [this] {
      Mark(conGrpDisplay);
      DrawNamesPreview();
      DrawGridPreview();
    });
  connect(ui->chkStartupDefault, &QCheckBox::toggled, this, [this] { Mark(conGrpStartup); });
  connect(ui->chkGlobalIconWarning, &QCheckBox::toggled, this, [this] { Mark(conGrpStartup); });
  connect(ui->chkRemindersOld, &QCheckBox::toggled, this, [this] { Mark(conGrpStartup); });
  connect(ui->chkGlobalSysTray, &QCheckBox::toggled, this, [this] { Mark(conGrpTray); });
  connect(ui->cmbStartupView, &QComboBox::currentIndexChanged, this, [this] { Mark(conGrpStartup); });
  // Scale marks the display group because it is applied together with the colours.
  connect(ui->spnScale, &QSpinBox::valueChanged, this, [this] { Mark(conGrpDisplay); });
  connect(ui->spnUndo, &QSpinBox::valueChanged, this, [this] { Mark(conGrpStartup); });
}

void TfrmPreferences::DrawNamesPreview() {
  const QColor back = ui->cbxNamesBack->Colour();
  const QColor fore = ui->cbxNamesFore->Colour();
  const QColor highlight = ui->cbxNamesHighlight->Colour();
  const int selected = ui->grdNamesPreview->currentRow();
  for (int row = 0; row < conPreviewRows; ++row) {
    QTableWidgetItem* item = ui->grdNamesPreview->item(row, 0);
    if (!item) continue;
    item->setBackground(back);
    // Every row gets the background colour; only the current row uses the highlight colour as its
    // foreground.
    item->setForeground(row == selected ? highlight : fore);
  }
}

void TfrmPreferences::DrawGridPreview() {
  const QColor horizontal = ui->cbxHorizontal->Colour();
  const QColor vertical = ui->cbxVertical->Colour();
  const QColor selection = ui->cbxSelection->Colour();
  for (int row = 0; row < conPreviewRows; ++row)
    for (int column = 0; column < conPreviewRows; ++column) {
      QTableWidgetItem* item = ui->grdGridPreview->item(row, column);
      if (!item) {
        item = new QTableWidgetItem;
        ui->grdGridPreview->setItem(row, column, item);
      }
      // A block of selected cells, the shaded row and the shaded column.
      const bool selected = row >= 4 && row <= 6 && column >= 5 && column <= 8;
      QColor colour = Qt::white;
      if (selected)
        colour = selection;
      else if (row == 1 && horizontal != QColor(Qt::white))
        colour = horizontal;
      else if (column == 2)
        colour = vertical;
      item->setBackground(colour);
    }
}

void TfrmPreferences::cmdResetClick() {
  // Reset applies only on the dates and colours tabs. On any other tab it returns without marking
  // a change.
  if (ui->pgcPreferences->currentWidget() == ui->tabDates) {
    SetItemIndex(ui->optDateFormat, 0);
    SetItemIndex(ui->optDateHeading, 0);
  } else if (ui->pgcPreferences->currentWidget() == ui->tabColours) {
    for (TColourBox* b : {ui->cbxNamesBack, ui->cbxNamesFore, ui->cbxNamesHighlight, ui->cbxHorizontal,
                          ui->cbxVertical, ui->cbxSelection})
      b->SetColour(b->DefaultColour());
    DrawNamesPreview();
    DrawGridPreview();
  } else {
    return;
  }
  // Both tabs belong to the display group.
  Mark(conGrpDisplay);
}

void TfrmPreferences::TabChanged(int) {
  QWidget* tab = ui->pgcPreferences->currentWidget();
  ui->cmdReset->setVisible(tab == ui->tabDates || tab == ui->tabColours);
  if (tab == ui->tabReminders) ui->txtReminder->setFocus();
}

// Each tab has its own help context. For example, the tab at index 2 opens context 173.
void TfrmPreferences::cmdHelpClick() { ShowHelpContext(conHelpContext + ui->pgcPreferences->currentIndex()); }

void TfrmPreferences::cmdFilesRemoveClick() {
  QListWidgetItem* item = ui->lstFiles->currentItem();
  const int record = item ? item->data(Qt::UserRole).toInt() : 0;
  // This matches UpdateFilesButtons: record 1 and invalid records cannot be removed.
  if (record <= 1 || record > 10) return;
  const int row = ui->lstFiles->currentRow();
  // Later records shift down one place. Removing record 3 moves records 4 to 10 into places 3 to 9
  // and empties place 10. Keeping the same row then selects the entry that followed.
  for (int n = record; n < 10; ++n) recent_[n - 1] = recent_[n];
  recent_[9] = TRecentFile();
  FillFilesList(row);
  Mark(conGrpRecentFiles);
}

void TfrmPreferences::cmdReminderAddClick() {
  const QString text = ui->txtReminder->text();
  if (text.isEmpty() || !ui->datReminder->ReadTypedDate()) return;
  const int day = DayOf(DateToDateTime(ui->datReminder->date()));
  // A date outside the planner's active range, or no planner at all, reports error 505 and adds
  // nothing. This matches the range that LoadReminders and ApplyPreferences cover.
  if (!planner_ || day < DayOf(planner_->ActiveStartDate()) || day > DayOf(planner_->ActiveEndDate())) {
    if (Prog) Prog->Error(505, QStringLiteral("cmdReminderAddClick"));
    return;
  }
  int at = -1;
  for (int i = 0; i < reminders_.size(); ++i)
    if (DayOf(reminders_[i].Date) == day) at = i;
  if (at >= 0) {
    TReminder& r = reminders_[at];
    // A day deleted earlier in this session is simply revived with the new text, with no prompt.
    if (r.Deleted) {
      r.Text = text;
      r.Deleted = false;
    } else if (Prog && Prog->Error(408, QStringLiteral("cmdReminderAddClick")) == mrOK) {
      r.Text = r.Text.isEmpty() ? text : r.Text + QStringLiteral("/") + text;
    }
  } else {
    int pos = 0;
    while (pos < reminders_.size() && DayOf(reminders_[pos].Date) < day) ++pos;
    reminders_.insert(pos, {static_cast<TDateTime>(day), text, day < DayOf(Today()), false});
  }
  Mark(conGrpStartup);
  DrawReminders(day);
  ui->txtReminder->clear();
  ui->txtReminder->setFocus();
}

void TfrmPreferences::cmdReminderDeleteClick() {
  const int row = ui->grdReminders->currentRow();
  if (row < 0 || !ui->grdReminders->item(row, 0)) return;
  const int day = ui->grdReminders->item(row, 0)->data(Qt::UserRole).toInt();
  // The entry stays in reminders_ with Deleted set. Because ApplyPreferences deletes every stored
  // key in the range before rewriting, the day's key is still removed.
  for (TReminder& r : reminders_)
    if (DayOf(r.Date) == day) {
      r.Deleted = true;
      r.Text.clear();
    }
  Mark(conGrpStartup);
  DrawReminders(0);
  ui->txtReminder->clear();
}

void TfrmPreferences::cmdReminderChangeClick() {
  const int row = ui->grdReminders->currentRow();
  if (row < 0 || !ui->grdReminders->item(row, 0)) return;
  const int day = ui->grdReminders->item(row, 0)->data(Qt::UserRole).toInt();
  for (TReminder& r : reminders_) {
    // Only the first live reminder for the day is edited. Cancel or an empty answer keeps the old
    // text. The grid cell is updated in place, with no redraw.
    if (DayOf(r.Date) != day || r.Deleted) continue;
    QString value = r.Text;
    if (PlannerEnvironment().InputQuery(QStringLiteral("Change reminder"),
                                        QStringLiteral("Enter the new reminder for this date:"), value)) {
      if (!value.isEmpty()) {
        r.Text = value;
        ui->grdReminders->item(row, 1)->setText(value);
      }
    }
    break;
  }
  // The group is marked even when the change was cancelled.
  Mark(conGrpStartup);
  ui->txtReminder->clear();
}

// ---- Applying.

void TfrmPreferences::cmdOKClick() {
  ApplyPreferences();
  reject();  // OK and Cancel both end the dialog the same way
}

void TfrmPreferences::cmdApplyClick() { ApplyPreferences(); }

void TfrmPreferences::ApplyPreferences() {
  // Only the marked groups are written; unmarked controls are not read.
  if (groups_ & conGrpDisplay) {
    KVIni->SetShowWeekNo(ItemIndex(ui->optDateFormat) == 1);
    // If no heading option is checked, 0 is stored.
    KVIni->SetShowDayHeadings(std::max(ItemIndex(ui->optDateHeading), 0));
    KVIni->SetNamesBackColour(ColorToTColor(ui->cbxNamesBack->Colour()));
    KVIni->SetNamesForeColour(ColorToTColor(ui->cbxNamesFore->Colour()));
    KVIni->SetNamesHighlightColour(ColorToTColor(ui->cbxNamesHighlight->Colour()));
    KVIni->SetHorizontalColour(ColorToTColor(ui->cbxHorizontal->Colour()));
    KVIni->SetVerticalColour(ColorToTColor(ui->cbxVertical->Colour()));
    KVIni->SetSelectionColour(ColorToTColor(ui->cbxSelection->Colour()));
    if (Prog) {
      Prog->SetUpColours();
      Prog->SetScale(ui->spnScale->value());
    }
    // The start scale is saved even without Prog. The scale of the running program changes only
    // through Prog.
    KVIni->SetStartScale(ui->spnScale->value());
    if (host_.Redisplay) host_.Redisplay();
  }
  if (groups_ & conGrpTray) {
    const bool tray = ui->chkGlobalSysTray->isChecked();
    KVIni->SetRunFromSysTray(tray);
    if (Prog) Prog->RunFrom = tray ? conRFSYSTRAY : conRFNORMAL;
    if (host_.SetTray) host_.SetTray(tray);
  }
  if (groups_ & conGrpToolbar) {
    KVIni->SetToolbarStyle(std::max(ItemIndex(ui->optGlobalToolbarStyle), 0) + 1);
    if (host_.ShowAllToolbars) host_.ShowAllToolbars();
  }
  // Recent files and shortcuts share one block, so marking either group rewrites both the list and
  // the shortcut choice.
  if (groups_ & (conGrpRecentFiles | conGrpShortcuts)) {
    KVIni->ClearRecentFiles();
    // Records are re-added from the last to the first, and empty paths are skipped.
    for (int n = 10; n >= 1; --n)
      if (!recent_[n - 1].FilePath.isEmpty()) KVIni->AddRecentFile(recent_[n - 1]);
    const bool newKeys = ItemIndex(ui->optGlobalShortcuts) == 1;
    if (Prog) Prog->UseNewKeyboardShortcuts = newKeys;
    KVIni->SetUseNewKeyboardShortcuts(newKeys);
    if (host_.SetUpMenu) host_.SetUpMenu();
  }
  if (groups_ & conGrpStartup) {
    // The default file is only ever set here, never cleared.
    if (planner_ && ui->chkStartupDefault->isChecked()) KVIni->SetDefaultFile(planner_->FilePath());
    // The auto-run option is enabled only for a planner with its own file; otherwise the planner's
    // setting is left untouched.
    if (planner_ && ui->optStartupAutoRun->isEnabled())
      planner_->SetAutoRun(static_cast<EnumRunFrom>(std::max(ItemIndex(ui->optStartupAutoRun), 0)));
    if (planner_ && !planner_->FilePath().isEmpty())
      KVIni->SetDefaultView(planner_->FilePath(), ui->cmbStartupView->currentIndex());
    KVIni->SetOverwriteWarning(ui->chkGlobalIconWarning->isChecked());
    if (Prog) Prog->OverwriteWarning = ui->chkGlobalIconWarning->isChecked();
    // AutoSave is set up again only when its choice changed, so a restored
    // planner awaiting the user's look is never saved over its file here.
    const int autoSave = std::max(ItemIndex(ui->optGlobalAutosave), 0);
    if (autoSave != loadedAutoSave_) {
      if (Prog) Prog->AutoSave = autoSave;
      KVIni->SetAutoSave(autoSave);
      loadedAutoSave_ = autoSave;
      if (host_.SetUpAutoSave) host_.SetUpAutoSave();
    }
    KVIni->SetUndoMax(ui->spnUndo->value());
    if (host_.ResizeUndoRing) host_.ResizeUndoRing(ui->spnUndo->value());
    // Every stored reminder key in the active range is deleted first, and then the live reminders
    // are written. This removes reminders deleted in the dialog. The range matches the one
    // LoadReminders read.
    if (planner_ && planner_->ActiveStartDate() > 0) {
      for (int day = DayOf(planner_->ActiveStartDate()); day <= DayOf(planner_->ActiveEndDate()); ++day)
        if (!KVIni->GetReminder(day).isEmpty()) KVIni->DeleteKey(QStringLiteral("Reminders"), QStringLiteral("Rem%1").arg(day));
      for (const TReminder& r : reminders_)
        if (!r.Deleted && !r.Text.isEmpty()) KVIni->SetReminder(r.Date, r.Text);
    }
    KVIni->SetReminderShowOld(ui->chkRemindersOld->isChecked());
  }
  // After Apply nothing is pending, so Apply stays disabled until the next Mark.
  groups_ = 0;
  ui->cmdApply->setEnabled(false);
}

void TfrmPreferences::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The recent files' paths shortened to the new width.
  if (ui && ui->lstFiles->count() > 0) FillFilesList(ui->lstFiles->currentRow());
}

void TfrmPreferences::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The help context is set again each time the dialog is shown.
  setProperty(conHelpContextProperty, conHelpContext);
}
