/*
 * Drives a five-page wizard that edits FConfig, the client configuration record bound by reference
 * for the run, and writes it to its file. The constructor fills FConfig from defaults and then
 * from an existing file. Page changes go through cmdNextClick and cmdBackClick, which call
 * UpdateButtons and then ShowPageText for the new page. The planner list, its option boxes and
 * FConfig.PlannerFiles are kept in step by row index, and FConfig.SelectedPlanner holds the row
 * being edited or -1. While code changes controls it raises FUpdating, so the slots that copy
 * controls back into FConfig return early.
 */
#include "FormConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QEvent>

#include "ModWardtoolINI.h"
#include "ModWardtoolServices.h"
#include "WidgetServices.h"
#include "ui_FormConfig.h"

namespace {

// A row past the end has no item and is skipped, so setting row 3 of a two-row list does nothing.
void SetChecked(QListWidget* list, int row, bool checked) {
  if (QListWidgetItem* item = list->item(row)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// A missing row reads as unchecked.
bool Checked(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  return item && item->checkState() == Qt::Checked;
}

// Each item is created with the list as parent, which adds it to the list. The flags make its box
// user-checkable, and every box starts unchecked.
void AddCheckItems(QListWidget* list, const QStringList& captions) {
  for (const QString& caption : captions) {
    auto* item = new QListWidgetItem(caption, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

}  // namespace

QString TfrmClientConfig::ExeFolder() { return QCoreApplication::applicationDirPath(); }

TfrmClientConfig::TfrmClientConfig(TWardtoolINI& ini, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmClientConfig>()), FIni(ini), FConfig(Wardtool::ClientConfig()) {
  ui->setupUi(this);
  Wardtool::ShowLabelsAsPlainText(this);
  setWindowTitle(QStringLiteral("Automated Client Installation - Configuration Wizard "));
  FUpdating = false;
  // The rows are in a fixed order: 0 Program, 1 Help file, 2 Sample files, 3 Uninstall.
  // ShowPageText and lstStartMenuClickCheck use these indexes, so the captions and those indexes
  // must change together.
  AddCheckItems(ui->lstStartMenu, {QStringLiteral("Program"), QStringLiteral("Help file"),
                                   QStringLiteral("Sample files"), QStringLiteral("Uninstall")});
  AddCheckItems(ui->lstDesktop, {QStringLiteral("Program")});
  // The page is set before any text is shown because ShowPageText and UpdateButtons choose their
  // content from Page().
  ui->pgcConfig->setCurrentIndex(conPageFile);
  // Defaults come first and the file second, so values read from the file replace the defaults.
  LoadDefaults();
  if (QFileInfo::exists(FConfig.ConfigFile)) ReadConfigFile(FConfig.ConfigFile);

  // Slots are connected only after the check items and first page are set up, so those setup
  // changes reach no slot.
  connect(ui->cmdBrowseClientConfig, &QPushButton::clicked, this, &TfrmClientConfig::cmdBrowseClientConfigClick);
  connect(ui->cmdAdd, &QPushButton::clicked, this, &TfrmClientConfig::cmdAddClick);
  connect(ui->cmdDelete, &QPushButton::clicked, this, &TfrmClientConfig::cmdDeleteClick);
  connect(ui->lstPlannerFile, &QListWidget::itemSelectionChanged, this, &TfrmClientConfig::lstPlannerFileClick);
  connect(ui->lstStartMenu, &QListWidget::itemChanged, this, &TfrmClientConfig::lstStartMenuClickCheck);
  connect(ui->lstDesktop, &QListWidget::itemChanged, this, &TfrmClientConfig::lstDesktopClickCheck);
  // Every option box and radio goes to the same slot, which rereads all of them and stores the
  // whole state of the selected planner.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           ui->chkDefault, ui->chkAutoRun, ui->optAutoRunNormal, ui->optAutoRunMinimised, ui->optAutoRunSysTray,
           ui->chkShortcut, ui->chkShortcutStartMenu, ui->chkShortcutDesktop})
    connect(b, &QAbstractButton::clicked, this, &TfrmClientConfig::chkAutoRunClick);
  connect(ui->cmdNext, &QPushButton::clicked, this, &TfrmClientConfig::cmdNextClick);
  connect(ui->cmdBack, &QPushButton::clicked, this, &TfrmClientConfig::cmdBackClick);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->cmdPrint, &QPushButton::clicked, this, &TfrmClientConfig::cmdPrintClick);

  // These calls fill the controls from FConfig; ShowPlannerOptions ends by calling
  // chkAutoRunClick, which sets which boxes are enabled.
  FillPlannerList();
  ShowPageText();
  UpdateButtons();
  ShowPlannerOptions();
  // Resizing the two path labels or the planner list's viewport reaches RefitPaths through
  // eventFilter, so shortened paths follow the controls' widths.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->lblSheet1FilePath, ui->lblSheet2FilePath, ui->lstPlannerFile->viewport()})
    w->installEventFilter(this);
}

TfrmClientConfig::~TfrmClientConfig() = default;

int TfrmClientConfig::Page() const { return ui->pgcConfig->currentIndex(); }

void TfrmClientConfig::LoadDefaults() { Wardtool::LoadDefaults(FConfig, FIni, ExeFolder()); }

// On failure only a message is shown, and the wizard carries on with whatever FConfig then holds.
void TfrmClientConfig::ReadConfigFile(const QString& path) {
  QString error;
  if (!Wardtool::ReadClientConfigFile(path, FConfig, FIni, &error))
    Wardtool::Messages().Error(QStringLiteral("The client configuration file <") + path +
                               QStringLiteral("> could not be read: ") + error);
}

// Returns false after showing the reason, which lets cmdNextClick keep the summary page open.
bool TfrmClientConfig::WriteConfigFile() {
  QString error;
  if (Wardtool::WriteClientConfigFile(FConfig, &error)) return true;
  Wardtool::Messages().Error(QStringLiteral("The client configuration file <") + FConfig.ConfigFile +
                             QStringLiteral("> could not be saved: ") + error);
  return false;
}

// The label may show a shortened path, so the full path is kept in the tooltip.
void TfrmClientConfig::ShowPath(QLabel* label, const QString& path) {
  label->setText(Wardtool::FitPath(path, label));
  label->setToolTip(path);
}

void TfrmClientConfig::RefitPaths() {
  ShowPath(ui->lblSheet1FilePath, FConfig.ConfigFile);
  ShowPath(ui->lblSheet2FilePath, FConfig.ApplicationDirectory);
  // The loop is bounded by both the row count and the vector size, so neither is indexed past its
  // end when the two differ.
  for (int i = 0; i < ui->lstPlannerFile->count() && i < static_cast<int>(FConfig.PlannerFiles.size()); ++i)
    ui->lstPlannerFile->item(i)->setText(
        Wardtool::FitPath(FConfig.PlannerFiles[static_cast<size_t>(i)].FileName, ui->lstPlannerFile));
}

bool TfrmClientConfig::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on to the base class; the filter only refits and never consumes a resize.
  if (event->type() == QEvent::Resize) RefitPaths();
  return QDialog::eventFilter(watched, event);
}

void TfrmClientConfig::FillPlannerList() {
  // std::exchange keeps the previous guard value, which is restored at the end, so a caller that
  // already raised FUpdating stays guarded.
  const bool updating = std::exchange(FUpdating, true);
  // Clearing and re-adding rows under the guard keeps lstPlannerFileClick from reacting to the
  // selection changes.
  ui->lstPlannerFile->clear();
  for (const TPlannerFile& f : FConfig.PlannerFiles)
    ui->lstPlannerFile->addItem(Wardtool::FitPath(f.FileName, ui->lstPlannerFile));
  // The first planner becomes selected. With no planners the selection is -1, and the option boxes
  // are reset and disabled.
  if (!FConfig.PlannerFiles.empty()) {
    FConfig.SelectedPlanner = 0;
    ui->lstPlannerFile->setCurrentRow(0);
    ui->lstPlannerFile->setToolTip(FConfig.PlannerFiles.front().FileName);
  } else {
    FConfig.SelectedPlanner = -1;
  }
  FUpdating = updating;
  // Called after the guard is restored so that chkAutoRunClick, which it calls, can run.
  ShowPlannerOptions();
  UpdateListButtons();
}

void TfrmClientConfig::ShowPageText() {
  switch (Page()) {
    case conPageFile:
      ui->lblDesc->setText(
          QStringLiteral("This is the Corvalen configuration program for automated client installation."));
      ui->lblSheet1Desc1->setText(QStringLiteral(
          "In this part of the Network Administrator's Utility program, you can set options enabling client "
          "installations to run without user input. You can:\r\n"
          "     - set start menu and desktop shortcut options;\r\n"
          "     - set a default planner file;\r\n"
          "     - set a planner file to open automatically when Windows starts;"));
      // The text depends on whether the file exists when the page is shown, for example after
      // Browse picks a new path.
      ui->lblSheet1Desc2->setText(
          QFileInfo::exists(FConfig.ConfigFile)
              ? QStringLiteral("An existing client configuration file has been found. To view or update this file, "
                               "click Next. To create a new file or modify a different file, click Browse.")
              : QStringLiteral("A client configuration file could not be found. To create one at the location "
                               "shown, click Next. To create one at a different location, or to search for an "
                               "existing file, click Browse."));
      ui->lblSheet2Desc1->setText(QStringLiteral(
          "The Corvalen program files have been installed on the server in this directory. Change this setting on "
          "the <Directories> tab of the main screen."));
      ShowPath(ui->lblSheet1FilePath, FConfig.ConfigFile);
      ShowPath(ui->lblSheet2FilePath, FConfig.ApplicationDirectory);
      break;
    case conPageShortcuts: {
      ui->lblDesc->setText(QStringLiteral(
          "Select shortcuts to be added to the start menu and desktop for Corvalen client installations."));
      // Setting row 0 would otherwise fire itemChanged. lstStartMenuClickCheck would then store
      // rows 1 to 3 while they still show old states, overwriting the values about to be shown.
      const bool updating = std::exchange(FUpdating, true);
      SetChecked(ui->lstStartMenu, 0, FConfig.StartMenuProgram);
      SetChecked(ui->lstStartMenu, 1, FConfig.StartMenuHelp);
      SetChecked(ui->lstStartMenu, 2, FConfig.StartMenuSamples);
      SetChecked(ui->lstStartMenu, 3, FConfig.StartMenuUninstall);
      SetChecked(ui->lstDesktop, 0, FConfig.DesktopProgram);
      FUpdating = updating;
      break;
    }
    case conPagePlanners:
      ui->lblDesc->setText(QStringLiteral(
          "Select up to 10 existing Corvalen files to run by default, from shortcuts or when Windows starts on "
          "client machines."));
      // Refreshes Add and Delete for the current row count and selection.
      UpdateListButtons();
      break;
    case conPageSummary:
      ui->lblDesc->setText(QStringLiteral(
          "You have chosen the following settings and options for automated client installation. Click the Back "
          "button to make changes. Click Finish to save these settings."));
      // The summary is rebuilt on every visit, so it reflects changes made on earlier pages.
      ui->lstSummary->clear();
      for (const QString& line : Wardtool::SummaryLines(FConfig)) AddSummaryLine(line);
      break;
    case conPageSaved:
      ui->lblDesc->setText(QStringLiteral(
          "Configuration is complete. Click the Print button to to print a summary of settings and instructions."));
      ui->lblSheet7->setText(Wardtool::SavedPageText(FConfig));
      ui->cmdCancel->setFocus();
      break;
    default:
      break;
  }
}

void TfrmClientConfig::AddSummaryLine(const QString& text) {
  const QFontMetrics fm(ui->lstSummary->font());
  // 24 pixels are taken off the viewport width as a margin. A line wider than the rest is cut by
  // CutToWidth into several rows, measured with the list's font.
  const int width = ui->lstSummary->viewport()->width() - 24;
  ui->lstSummary->addItems(
      Wardtool::CutToWidth(text, width, [&fm](const QString& t) { return fm.horizontalAdvance(t); }));
}

void TfrmClientConfig::UpdateButtons() {
  const int page = Page();
  // On the saved page only Print and Close remain, and Next reads Finish on the summary page,
  // where it saves.
  ui->cmdPrint->setVisible(page == conPageSaved);
  ui->cmdBack->setVisible(page != conPageSaved);
  ui->cmdNext->setVisible(page != conPageSaved);
  ui->cmdBack->setEnabled(page != conPageFile);
  ui->cmdNext->setEnabled(true);
  ui->cmdNext->setText(page == conPageSummary ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
  ui->cmdCancel->setText(page == conPageSaved ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
}

void TfrmClientConfig::UpdateListButtons() {
  // Delete needs both a selected planner and a current row.
  ui->cmdDelete->setEnabled(FConfig.SelectedPlanner >= 0 && ui->lstPlannerFile->currentRow() >= 0);
  // Add turns off once the list holds conMaxPlannerFiles rows.
  ui->cmdAdd->setEnabled(ui->lstPlannerFile->count() < conMaxPlannerFiles);
}

void TfrmClientConfig::ShowPlannerOptions() {
  const bool updating = std::exchange(FUpdating, true);
  const int i = FConfig.SelectedPlanner;
  // With no valid selection, the controls are set from a default-constructed entry.
  const TPlannerFile none;
  const TPlannerFile& f = i >= 0 && i < static_cast<int>(FConfig.PlannerFiles.size())
                              ? FConfig.PlannerFiles[static_cast<size_t>(i)]
                              : none;
  QRadioButton* radios[] = {ui->optAutoRunNormal, ui->optAutoRunMinimised, ui->optAutoRunSysTray};
  // Auto-exclusive radios cannot all be unchecked, so exclusivity is switched off while each one
  // is cleared and switched back on afterwards.
  for (QRadioButton* r : radios) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  // AutoRun 1, 2 and 3 pick the normal, minimised and tray radio; for example, 2 checks
  // optAutoRunMinimised. Any other value leaves all three clear and chkAutoRun unticked.
  if (f.AutoRun >= 1 && f.AutoRun <= 3) radios[f.AutoRun - 1]->setChecked(true);
  ui->chkAutoRun->setChecked(f.AutoRun >= 1 && f.AutoRun <= 3);
  ui->chkDefault->setChecked(f.DefaultFile);
  ui->chkShortcut->setChecked(f.StartMenuShortcut || f.DesktopShortcut);
  ui->chkShortcutStartMenu->setChecked(f.StartMenuShortcut);
  ui->chkShortcutDesktop->setChecked(f.DesktopShortcut);
  FUpdating = updating;
  // Runs once all controls are set, to update the enabled states and, for a selected planner,
  // store the controls back.
  chkAutoRunClick();
}

void TfrmClientConfig::chkAutoRunClick() {
  // Skipped while code is changing the controls, so half-set controls are not written into
  // FConfig.
  if (FUpdating) return;
  const int i = FConfig.SelectedPlanner;
  // chosen is true only for a selected row within the vector. Otherwise the boxes are disabled and
  // nothing is stored.
  const bool chosen = ui->lstPlannerFile->count() > 0 && i >= 0 && i < static_cast<int>(FConfig.PlannerFiles.size());
  ui->chkAutoRun->setEnabled(chosen);
  ui->chkShortcut->setEnabled(chosen);
  ui->chkDefault->setEnabled(chosen);
  // A sub-option is enabled only when its parent box is both ticked and enabled.
  const bool autoRun = ui->chkAutoRun->isChecked() && ui->chkAutoRun->isEnabled();
  ui->optAutoRunNormal->setEnabled(autoRun);
  ui->optAutoRunMinimised->setEnabled(autoRun);
  ui->optAutoRunSysTray->setEnabled(autoRun);
  const bool shortcut = ui->chkShortcut->isChecked() && ui->chkShortcut->isEnabled();
  ui->chkShortcutStartMenu->setEnabled(shortcut);
  ui->chkShortcutDesktop->setEnabled(shortcut);
  if (!chosen) return;
  TPlannerFile& f = FConfig.PlannerFiles[static_cast<size_t>(i)];
  // Ticking Default on this planner first clears Default on every planner in the vector.
  if (ui->chkDefault->isChecked())
    for (TPlannerFile& other : FConfig.PlannerFiles) other.DefaultFile = false;
  f.DefaultFile = ui->chkDefault->isChecked();
  // A shortcut flag is stored only when chkShortcut is ticked too. Unticking chkShortcut therefore
  // clears both flags, while the sub-boxes keep their ticks.
  f.StartMenuShortcut = ui->chkShortcut->isChecked() && ui->chkShortcutStartMenu->isChecked();
  f.DesktopShortcut = ui->chkShortcut->isChecked() && ui->chkShortcutDesktop->isChecked();
  // If chkAutoRun is ticked but no radio is checked, no branch matches and AutoRun keeps its
  // earlier value.
  if (!ui->chkAutoRun->isChecked())
    f.AutoRun = 0;
  else if (ui->optAutoRunNormal->isChecked())
    f.AutoRun = 1;
  else if (ui->optAutoRunMinimised->isChecked())
    f.AutoRun = 2;
  else if (ui->optAutoRunSysTray->isChecked())
    f.AutoRun = 3;
}

void TfrmClientConfig::lstPlannerFileClick() {
  // Ignored while the guard is up, and for rows with no entry in PlannerFiles.
  if (FUpdating) return;
  const int row = ui->lstPlannerFile->currentRow();
  if (row < 0 || row >= static_cast<int>(FConfig.PlannerFiles.size())) return;
  FConfig.SelectedPlanner = row;
  ui->lstPlannerFile->setToolTip(FConfig.PlannerFiles[static_cast<size_t>(row)].FileName);
  ShowPlannerOptions();
  UpdateListButtons();
}

void TfrmClientConfig::lstStartMenuClickCheck() {
  if (FUpdating) return;
  // The row indexes follow the caption order given in the constructor.
  FConfig.StartMenuProgram = Checked(ui->lstStartMenu, 0);
  FConfig.StartMenuHelp = Checked(ui->lstStartMenu, 1);
  FConfig.StartMenuSamples = Checked(ui->lstStartMenu, 2);
  FConfig.StartMenuUninstall = Checked(ui->lstStartMenu, 3);
}

void TfrmClientConfig::lstDesktopClickCheck() {
  if (FUpdating) return;
  FConfig.DesktopProgram = Checked(ui->lstDesktop, 0);
}

// The new entry is appended and selected as the last row, so vector and list indexes stay aligned.
void TfrmClientConfig::AddPlannerFile(const QString& path) {
  TPlannerFile entry;
  entry.FileName = path;
  FConfig.PlannerFiles.push_back(entry);
  FConfig.SelectedPlanner = static_cast<int>(FConfig.PlannerFiles.size()) - 1;
  {
    // The guard keeps the selection change from reaching lstPlannerFileClick, which would redo
    // this work.
    const bool updating = std::exchange(FUpdating, true);
    ui->lstPlannerFile->addItem(Wardtool::FitPath(path, ui->lstPlannerFile));
    ui->lstPlannerFile->setCurrentRow(FConfig.SelectedPlanner);
    ui->lstPlannerFile->setToolTip(path);
    FUpdating = updating;
  }
  // Shows the new entry's default options, which chkAutoRunClick then stores back from the
  // controls.
  ShowPlannerOptions();
}

void TfrmClientConfig::cmdAddClick() {
  // Checked here as well, because the button state only changes when UpdateListButtons runs.
  if (ui->lstPlannerFile->count() >= conMaxPlannerFiles) return;
  Wardtool::TFileRequest request;
  request.Title = QStringLiteral("Corvalen file");
  request.Filter = QStringLiteral("Corvalen files (*.kvf)|*.kvf|All files|*.*");
  request.MustExist = true;
  const QString chosen = Wardtool::Chooser().ChooseFile(request);
  // An empty result adds nothing.
  if (chosen.isEmpty()) return;
  if (chosen.contains(QLatin1Char('\n')) || chosen.contains(QLatin1Char('\r'))) {
    // One line of the configuration file holds the path: it cannot hold a break.
    Wardtool::Messages().Error(QStringLiteral("The name of the planner file <") + chosen +
                               QStringLiteral("> holds a line break and cannot be written to the configuration file."));
    return;
  }
  AddPlannerFile(chosen);
  UpdateListButtons();
}

void TfrmClientConfig::cmdDeleteClick() {
  const int row = ui->lstPlannerFile->currentRow();
  if (row < 0 || row >= static_cast<int>(FConfig.PlannerFiles.size())) return;
  // The entry and the row are removed at the same index, which keeps the two in step.
  FConfig.PlannerFiles.erase(FConfig.PlannerFiles.begin() + row);
  // No planner stays selected after a delete, so the option boxes are cleared and disabled.
  FConfig.SelectedPlanner = -1;
  {
    const bool updating = std::exchange(FUpdating, true);
    // takeItem hands the item over without deleting it, so it is deleted here.
    delete ui->lstPlannerFile->takeItem(row);
    ui->lstPlannerFile->setCurrentRow(-1);
    ui->lstPlannerFile->clearSelection();
    ui->lstPlannerFile->setToolTip(QString());
    FUpdating = updating;
  }
  ShowPlannerOptions();
  UpdateListButtons();
}

void TfrmClientConfig::cmdBrowseClientConfigClick() {
  Wardtool::TFileRequest request;
  request.Title = QStringLiteral("Client installation configuration file");
  request.DefaultName = Wardtool::ClientConfigFileName;
  request.Filter = QStringLiteral("Text files (*.txt)|*.txt|All files|*.*");
  // The file dialog opens in the folder of the current configuration file.
  request.Folder = QFileInfo(FConfig.ConfigFile).path();
  request.MustExist = false;
  const QString chosen = Wardtool::Chooser().ChooseFile(request);
  if (chosen.isEmpty()) return;
  FConfig.ConfigFile = chosen;
  // An existing file is read into FConfig. A new path starts from defaults and is written at once,
  // which creates the file.
  if (QFileInfo::exists(chosen)) {
    ReadConfigFile(chosen);
  } else {
    LoadDefaults();
    // ConfigFile is set again after LoadDefaults, so the chosen path, and not whatever
    // LoadDefaults leaves, is the file written.
    FConfig.ConfigFile = chosen;
    WriteConfigFile();
  }
  // The planner list and the page text are rebuilt from the new FConfig.
  FillPlannerList();
  ShowPageText();
  ui->cmdNext->setFocus();
}

void TfrmClientConfig::cmdNextClick() {
  const int page = Page();
  if (page == conPageSaved) return;
  if (page == conPageSummary && !WriteConfigFile()) return;  // the summary stays for another try
  // Pages advance one at a time, and the saved page is the last.
  ui->pgcConfig->setCurrentIndex(page + 1);
  UpdateButtons();
  ShowPageText();
}

void TfrmClientConfig::cmdBackClick() {
  const int page = Page();
  // The first page has nothing before it, but the buttons and text are still refreshed.
  if (page > conPageFile) ui->pgcConfig->setCurrentIndex(page - 1);
  UpdateButtons();
  ShowPageText();
}

void TfrmClientConfig::cmdPrintClick() {
  QStringList rows;
  // The printout holds the wrapped rows as shown in the summary list, followed by the saved-page
  // text.
  for (int i = 0; i < ui->lstSummary->count(); ++i) rows.append(ui->lstSummary->item(i)->text());
  Wardtool::PrintWithMessage(Wardtool::SummaryPrintText(rows, ui->lblSheet7->text()), Wardtool::SummaryPrintTitle,
                             this);
  ui->cmdCancel->setFocus();
}
