/*
 * Runs the utility's main window: a tab widget whose pages show and change the settings held by
 * FIni, a TWardtoolINI the window owns. LoadPages fills content that depends on stored settings,
 * either for one tab or for conAllTabs. ShowPage fits stored paths into their controls and runs
 * again on every resize, show and tab change. Buttons that change a setting write it through FIni,
 * then call ShowPage or LoadPages so the controls reread it, and ReportIniFailure reports any
 * failed write. The client configuration wizard opens modally on the same FIni.
 */
#include "FormWardtool.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QResizeEvent>

#include "Clock.h"
#include "FormConfig.h"
#include "ModUpdateFile.h"
#include "ModWardtoolServices.h"
#include "WidgetServices.h"
#include "ui_FormWardtool.h"

namespace {

// Shown when no installation lines are stored. Save writes the editor text as it is, so an
// unchanged placeholder is saved as a line.
const QString kPlaceholder = QStringLiteral("<Add computer name and installation details here...>");

}  // namespace

TfrmWardtool::TfrmWardtool(const QString& iniFile, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmWardtool>()) {
  ui->setupUi(this);
  Wardtool::ShowLabelsAsPlainText(this);
  // The size from the form layout becomes the smallest size the window can shrink to.
  setMinimumSize(size());
  setWindowTitle(QStringLiteral("Corvalen 4 - Network Administrator's Utility"));
  // An empty name gives a default-constructed settings object.
  FIni = iniFile.isEmpty() ? std::make_unique<TWardtoolINI>() : std::make_unique<TWardtoolINI>(iniFile);
  FSelectedLogRows.clear();
  FCurrentUserFile.clear();
  ui->datProgramUpdate->setDate(Clock::Now().date());
  ui->datProgramUpdate->SetDateName(QStringLiteral("update date"));
  // The toggled signal is connected later, so the slot is called by hand to disable the date box
  // for the today option.
  ui->optProgramUpdateToday->setChecked(true);
  optProgramUpdateTodayClick();
  // Tab moves focus instead of typing a tab into the help text.
  ui->memOption->setTabChangesFocus(true);

  connect(ui->tabWardtool, &QTabWidget::currentChanged, this, &TfrmWardtool::tabWardtoolChange);
  connect(ui->cmdDone, &QPushButton::clicked, this, &QWidget::close);
  connect(ui->cmdAppDirBrowse, &QPushButton::clicked, this, &TfrmWardtool::cmdAppDirBrowseClick);
  connect(ui->cmdSetupDirBrowse, &QPushButton::clicked, this, &TfrmWardtool::cmdSetupDirBrowseClick);
  connect(ui->cmdAutoClientSetupDirBrowse, &QPushButton::clicked, this, &TfrmWardtool::cmdAutoClientSetupDirBrowseClick);
  connect(ui->cmdDirAdd, &QPushButton::clicked, this, &TfrmWardtool::cmdDirAddClick);
  connect(ui->cmdDirDelete, &QPushButton::clicked, this, &TfrmWardtool::cmdDirDeleteClick);
  connect(ui->lstDir, &QListWidget::itemSelectionChanged, this, &TfrmWardtool::lstDirClick);
  connect(ui->cmdConfig, &QPushButton::clicked, this, &TfrmWardtool::cmdConfigClick);
  connect(ui->optProgramUpdateToday, &QRadioButton::toggled, this, &TfrmWardtool::optProgramUpdateTodayClick);
  connect(ui->cmdSaveProgramUpdate, &QPushButton::clicked, this, &TfrmWardtool::cmdSaveProgramUpdateClick);
  connect(ui->cmdSaveInstallations, &QPushButton::clicked, this, &TfrmWardtool::cmdSaveInstallationsClick);
  connect(ui->lstLogFiles, &QListWidget::itemSelectionChanged, this, &TfrmWardtool::lstLogFilesClick);
  connect(ui->cmdBrowseLogFile, &QPushButton::clicked, this, &TfrmWardtool::cmdBrowseLogFileClick);
  connect(ui->cmdPrintLog, &QPushButton::clicked, this, &TfrmWardtool::cmdPrintLogClick);
  connect(ui->lstUserFiles, &QListWidget::itemSelectionChanged, this, &TfrmWardtool::lstUserFilesClick);
  connect(ui->cmdBrowseUserFile, &QPushButton::clicked, this, &TfrmWardtool::cmdBrowseUserFileClick);
  connect(ui->cmdRefreshUserFilesList, &QPushButton::clicked, this, &TfrmWardtool::cmdRefreshUserFilesListClick);
  connect(ui->cmdRefreshUserList, &QPushButton::clicked, this, &TfrmWardtool::cmdRefreshUserListClick);
  connect(ui->cmdDeleteUserFile, &QPushButton::clicked, this, &TfrmWardtool::cmdDeleteUserFileClick);

  // The tab, help text and page are set explicitly because setCurrentIndex emits currentChanged
  // only when the index actually changes.
  LoadPages(conAllTabs);
  ui->tabWardtool->setCurrentIndex(conTabDirectories);
  ShowOptionHelp(conTabDirectories);
  ShowPage(conTabDirectories);
  // The read error is reported after the pages are built, so the window already shows what could
  // be loaded.
  if (!FIni->StartReadError().isEmpty())
    Wardtool::Messages().Error(
        QStringLiteral("The settings file <%1> could not be read: %2.\r\n\r\nThe utility starts without the settings "
                       "that file holds, and leaves the file as it is: a change you save is written into it only once "
                       "it can be read.")
            .arg(QDir::toNativeSeparators(FIni->FileName()), FIni->StartReadError()));
}

TfrmWardtool::~TfrmWardtool() = default;

// An unknown tab gives an empty text, leaving only the prefix that ShowOptionHelp adds.
QString TfrmWardtool::OptionHelpText(int tab) {
  switch (tab) {
    case conTabDirectories:
      return QStringLiteral(
          "Specify the server directories for the Corvalen program, the standard setup and the automated client "
          "setup, and maintain a list of directories where planner files may be held on the server. Many of the "
          "other options in this program use this information.");
    case conTabAutoClient:
      return QStringLiteral(
          "Set options for automated client installations. This will allow you to run a quick, silent install to a "
          "client machine using standard settings, which will save you time if you have many Corvalen users. If all "
          "users run the program directly from the server, or have stand-alone installations, you do not need to do "
          "this. Read the Corvalen manual or help file for full details on automated client installation.");
    case conTabProgramUpdate:
      return QStringLiteral(
          "If a new version of Corvalen is released, record here when you update the Corvalen program and other "
          "files on the server. This will trigger automatic updates for any users who have a stand-alone "
          "installation, when they next access the program or planner files held on the server. You can check "
          "which machines have been updated on the <Review update logs> tab. You can also update stand-alone "
          "installations manually by running the setup program directly.");
    case conTabLogs:
      return QStringLiteral(
          "Review the logs created by automated updates. This will enable you to see which machines have been "
          "updated with new files, which will assist you with upgrade management. There will be a log file "
          "(corvbase.kvk.log) in the Corvalen program directory, and in every directory known to contain planner "
          "files. Add directories to the list on the <Directories> tab.");
    case conTabInstallations:
      return QStringLiteral(
          "Maintain a list of computers on your system, showing which have stand-alone installations of Corvalen, "
          "which have client installations, and which have both. You can add any other notes you wish. This is for "
          "your reference only.");
    case conTabUsers:
      return QStringLiteral(
          "Monitor current Corvalen users on the network. There is a user file for the application, which shows the "
          "users currently running Corvalen from the network. There is also a user file for each planner file, "
          "which shows which users are currently viewing it and which user, if any, has the file open for editing. "
          "Active users update the user file every 5 minutes; inactive users may indicate a computer or network "
          "crash. Most inactive users will be removed from the user file automatically, unless they are flagged as "
          "editing the file; in this case you should ensure that they restart Corvalen, reopen the planner file and "
          "close it for editing, as no other user can open the file for editing until this is done. If this is not "
          "possible, delete the entire user file, which will be recreated by active users, and manually reset the "
          "read-only flag on the planner file.");
    default:
      return QString();
  }
}

void TfrmWardtool::ShowOptionHelp(int tab) {
  ui->memOption->setPlainText(QStringLiteral("About this option : ") + OptionHelpText(tab));
}

// Appends to list without clearing it. For example, extension log matches *.log. Hidden and system
// files are included, names are sorted, and each is turned into a native full path.
void TfrmWardtool::ListFiles(const QString& directory, const QString& extension, QStringList& list) {
  const QDir dir(directory);
  const QStringList names =
      dir.entryList({QStringLiteral("*.") + extension}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : names) list.append(QDir::toNativeSeparators(dir.filePath(name)));
}

// Lists the program directory first when it is set, then each planner directory in stored order; a
// folder listed twice contributes its files twice.
QStringList TfrmWardtool::ServerFiles(const QString& extension) const {
  QStringList files;
  const QString appDir = FIni->GetAppDir();
  if (!appDir.isEmpty()) ListFiles(appDir, extension, files);
  for (const QString& dir : FIni->PlannerDirs()) ListFiles(dir, extension, files);
  return files;
}

// Cancel gives back initial, so callers detect a change by comparing the result with the old
// value. With an empty initial, cancel gives an empty string.
QString TfrmWardtool::BrowseForDirectory(const QString& initial) {
  const QString chosen = Wardtool::Chooser().ChooseFolder(initial);
  return chosen.isEmpty() ? initial : chosen;
}

void TfrmWardtool::ReportIniFailure() {
  Wardtool::Messages().Error(QStringLiteral("The settings could not be saved.\r\n\r\n") + FIni->LastError());
}

void TfrmWardtool::LoadPages(int which) {
  const bool all = which == conAllTabs;
  // The configuration button is enabled only once a program directory is stored, and the
  // instruction text differs to match.
  if (all || which == conTabAutoClient) {
    if (!FIni->GetAppDir().isEmpty()) {
      ui->lblAutoClient->setText(QStringLiteral(
          "To run automated client installations, take the following steps:\r\n\r\n"
          "- install Corvalen on the server;\r\n\r\n"
          "- create or edit the configuration file by clicking the button below;\r\n\r\n"
          "- store the configuration file and a copy of the setup program in a special directory, such as "
          "<AutoSetup>;\r\n\r\n"
          "- on each client machine, run the setup program."));
      ui->cmdConfig->setEnabled(true);
    } else {
      ui->lblAutoClient->setText(QStringLiteral(
          "To run automated client installations, take the following steps: \r\n\r\n"
          "- install Corvalen on the server by running the setup program and selecting <Network options>;\r\n\r\n"
          "- run the Network Administrator's Utility Program again, and on the <Directories> tab, enter the "
          "directory where Corvalen was installed;\r\n\r\n"
          "- after this, the <Create or edit configuration file> button, below, will be enabled, allowing you to "
          "set options for running automated client installations."));
      ui->cmdConfig->setEnabled(false);
    }
  }
  if (all || which == conTabProgramUpdate) ShowUpdateHistory();
  if (all || which == conTabLogs) LoadLogFiles();
  if (all || which == conTabInstallations) {
    ui->memInstallations->clear();
    // One row per stored line, never one per number up to a damaged Max.
    QStringList lines = FIni->Installations();
    // An empty store shows the placeholder line.
    if (lines.isEmpty()) lines.append(kPlaceholder);
    ui->memInstallations->setPlainText(lines.join(QLatin1Char('\n')));
  }
  if (all || which == conTabUsers) LoadUserFiles();
}

// Only line edits are filled. The full path goes into the tooltip because the shown text may be
// shortened.
void TfrmWardtool::ShowPath(QWidget* edit, const QString& path) {
  auto* line = qobject_cast<QLineEdit*>(edit);
  if (!line) return;
  line->setText(Wardtool::FitPath(path, line));
  line->setToolTip(path);
}

void TfrmWardtool::FillRows(QListWidget* list, const QStringList& paths) {
  // Signals are blocked so that rebuilding or relabelling rows does not reach the selection slots.
  const QSignalBlocker block(list);
  // Rows are recreated only when the count differs. For example, three paths on three rows keep
  // their items and selection and only get new text.
  if (list->count() != paths.size()) {
    list->clear();
    for (qsizetype i = 0; i < paths.size(); ++i) list->addItem(QString());
  }
  for (int i = 0; i < list->count(); ++i) list->item(i)->setText(Wardtool::FitPath(paths[i], list));
}

void TfrmWardtool::ShowPage(int tab) {
  switch (tab) {
    case conTabDirectories: {
      ShowPath(ui->txtAppDir, FIni->GetAppDir());
      ShowPath(ui->txtSetupDir, FIni->GetSetupDir());
      ShowPath(ui->txtAutoClientSetupDir, FIni->GetAutoClientSetupDir());
      FPlannerDirs = FIni->PlannerDirs();
      const int row = ui->lstDir->currentRow();
      {
        // The rows are always rebuilt here, which drops the old selection; the remembered row is
        // selected again below if it still exists.
        const QSignalBlocker block(ui->lstDir);
        ui->lstDir->clear();
      }
      FillRows(ui->lstDir, FPlannerDirs);
      if (row >= 0 && row < ui->lstDir->count()) {
        const QSignalBlocker block(ui->lstDir);
        ui->lstDir->setCurrentRow(row);
      }
      // Called by hand because the blocked signals never reached it.
      lstDirClick();
      break;
    }
    case conTabLogs: {
      FillRows(ui->lstLogFiles, FLogFiles);
      const QSignalBlocker block(ui->lstLogFiles);
      // The selection is restored from the row numbers in FSelectedLogRows.
      for (int i = 0; i < ui->lstLogFiles->count(); ++i)
        ui->lstLogFiles->item(i)->setSelected(FSelectedLogRows.count(i) > 0);
      const QList<QListWidgetItem*> chosen = ui->lstLogFiles->selectedItems();
      // The path field is refreshed only when exactly one log is selected.
      if (chosen.size() == 1)
        ShowPath(ui->txtLogFile, FLogFiles.value(ui->lstLogFiles->row(chosen.first())));
      break;
    }
    case conTabUsers:
      ShowPath(ui->txtUserFile, FCurrentUserFile);
      FillRows(ui->lstUserFiles, FUserFiles);
      break;
    default:
      break;
  }
}

void TfrmWardtool::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Widths change on resize and show, so the shortened paths are fitted again.
  ShowPage(ui->tabWardtool->currentIndex());
}

void TfrmWardtool::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowPage(ui->tabWardtool->currentIndex());
}

void TfrmWardtool::tabWardtoolChange(int tab) {
  ShowOptionHelp(tab);
  ShowPage(tab);
}

void TfrmWardtool::cmdAppDirBrowseClick() {
  const QString old = FIni->GetAppDir();
  const QString dir = BrowseForDirectory(old);
  // The setting is written only when the folder changed. The pages refresh even after a failed
  // write and show what FIni then holds.
  if (dir != old && !FIni->SetAppDir(dir)) ReportIniFailure();
  // The automated client tab depends on the program directory, so it is reloaded.
  LoadPages(conTabAutoClient);
  ShowPage(conTabDirectories);
}

void TfrmWardtool::cmdSetupDirBrowseClick() {
  const QString old = FIni->GetSetupDir();
  const QString dir = BrowseForDirectory(old);
  if (dir != old && !FIni->SetSetupDir(dir)) ReportIniFailure();
  ShowPage(conTabDirectories);
}

void TfrmWardtool::cmdAutoClientSetupDirBrowseClick() {
  const QString old = FIni->GetAutoClientSetupDir();
  const QString dir = BrowseForDirectory(old);
  if (dir != old && !FIni->SetAutoClientSetupDir(dir)) ReportIniFailure();
  ShowPage(conTabDirectories);
}

void TfrmWardtool::cmdDirAddClick() {
  const QString dir = BrowseForDirectory(QString());
  const int max = FIni->GetPlannerDirMax();
  // The new entry takes number max + 1 while max is below conNumberedMax, otherwise 0; for
  // example, max 4 gives 5. A cancelled browse returns empty and adds nothing.
  if (!dir.isEmpty() && !FIni->AddPlannerDir(max < TWardtoolINI::conNumberedMax ? max + 1 : 0, dir)) ReportIniFailure();
  ShowPage(conTabDirectories);
}

void TfrmWardtool::cmdDirDeleteClick() {
  const int row = ui->lstDir->currentRow();
  // row indexes FPlannerDirs, the copy that ShowPage took.
  if (row < 0 || row >= FPlannerDirs.size()) return;
  QStringList kept = FPlannerDirs;
  kept.removeAt(row);
  // The whole list is rewritten without the removed entry.
  if (!FIni->ReplacePlannerDirs(kept)) ReportIniFailure();
  {
    const QSignalBlocker block(ui->lstDir);
    // The current row is cleared so ShowPage does not select the entry that moved into the removed
    // row's place.
    ui->lstDir->setCurrentRow(-1);
  }
  ShowPage(conTabDirectories);
}

void TfrmWardtool::lstDirClick() {
  // The current row counts only while its item is also selected.
  const int row = ui->lstDir->currentItem() && ui->lstDir->currentItem()->isSelected() ? ui->lstDir->currentRow() : -1;
  ui->cmdDirDelete->setEnabled(row >= 0);
  ui->lstDir->setToolTip(row >= 0 ? FPlannerDirs.value(row) : QString());
}

void TfrmWardtool::cmdConfigClick() {
  // The wizard is modal, lives on the stack and shares FIni, from which it takes its defaults.
  TfrmClientConfig wizard(*FIni, this);
  wizard.exec();
}

void TfrmWardtool::optProgramUpdateTodayClick() {
  const bool today = ui->optProgramUpdateToday->isChecked();
  if (today) {
    // Today shows today again, whatever was typed or erased in the box.
    ui->datProgramUpdate->setDate(Clock::Now().date());
    ui->datProgramUpdate->SetBlank(false);
  }
  ui->datProgramUpdate->setEnabled(!today);
}

void TfrmWardtool::cmdSaveProgramUpdateClick() {
  // A date typed into the box is read as typed; one that is no date, or a
  // box emptied (no date), is refused with its reason and nothing recorded.
  if (ui->optProgramUpdateDate->isChecked() && !ui->datProgramUpdate->ReadTypedDate()) return;
  // For today, the clock is read again at save time instead of using the date shown in the box.
  const QDate date = ui->optProgramUpdateToday->isChecked() ? Clock::Now().date() : ui->datProgramUpdate->date();
  const Wardtool::TRecordResult result = Wardtool::RecordProgramUpdate(*FIni, date);
  // When nothing was recorded, the history is left as it was.
  if (!result.Recorded) {
    Wardtool::Messages().Error(QStringLiteral("The program update could not be recorded.\r\n\r\n") + result.Error);
    return;
  }
  // Recorded but not published: the report is shown and the history is still refreshed.
  if (!result.Publish.Ok()) Wardtool::Messages().Error(result.Publish.Report(FIni->FileName()));
  ShowUpdateHistory();
}

void TfrmWardtool::ShowUpdateHistory() {
  ui->lstProgramUpdate->clear();
  ui->lstProgramUpdate->addItems(Wardtool::UpdateHistory(*FIni));
}

void TfrmWardtool::cmdSaveInstallationsClick() {
  const QString text = ui->memInstallations->toPlainText();
  QStringList lines;
  // Empty text saves no lines, so the next load shows the placeholder.
  if (!text.isEmpty()) lines = text.split(QLatin1Char('\n'));
  // For example, "PC1\nPC2\n" splits into PC1, PC2 and an empty line, which is dropped. Only one
  // trailing empty line is removed.
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();  // the break after the last line
  if (!FIni->ReplaceInstallations(lines)) ReportIniFailure();
}
