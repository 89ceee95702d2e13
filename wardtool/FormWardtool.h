#pragma once
// The administrator's utility: one window with six tabs (directories,
// automated client installation, update program files, review update logs,
// installations list, monitor users), a help panel for the tab shown and a
// Close button.
#include <QStringList>
#include <QWidget>
#include <memory>
#include <set>

#include "ModWardtoolINI.h"

class QListWidget;

namespace Ui {
class TfrmWardtool;
}

class TfrmWardtool : public QWidget {
  Q_OBJECT
 public:
  enum TTab { conTabDirectories, conTabAutoClient, conTabProgramUpdate, conTabLogs, conTabInstallations, conTabUsers };
  static constexpr int conAllTabs = -1;

  // iniFile: the settings file; empty for "wardtool.ini" beside the program.
  explicit TfrmWardtool(const QString& iniFile = QString(), QWidget* parent = nullptr);
  ~TfrmWardtool() override;

  TWardtoolINI& Ini() { return *FIni; }

  // Reloads the data of one tab, or of every tab (conAllTabs).
  void LoadPages(int which);
  // Refits the shortened paths of one tab to the controls' widths.
  void ShowPage(int tab);
  // The tab's help text in the help panel.
  void ShowOptionHelp(int tab);
  // Adds directory + separator + name of every file matching "*." + extension.
  static void ListFiles(const QString& directory, const QString& extension, QStringList& list);
  // The folder picker starting at initial; the chosen folder, or initial when
  // nothing was chosen.
  QString BrowseForDirectory(const QString& initial);
  // The help text of a tab, without "About this option : ".
  static QString OptionHelpText(int tab);

  // The full paths behind the lists.
  const QStringList& PlannerDirList() const { return FPlannerDirs; }
  const QStringList& LogFileList() const { return FLogFiles; }
  const QStringList& UserFileList() const { return FUserFiles; }
  const std::set<int>& SelectedLogRows() const { return FSelectedLogRows; }
  const QString& CurrentUserFile() const { return FCurrentUserFile; }

  // The merged log shown in ricLog and the user file shown.
  void ShowUpdateLogs();
  // How long a review runs before its progress is shown, in milliseconds;
  // less than 0 sets it back.
  static void SetLogProgressDelayForTests(int ms);
  void ShowUserFile(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private slots:
  void tabWardtoolChange(int tab);
  void cmdAppDirBrowseClick();
  void cmdSetupDirBrowseClick();
  void cmdAutoClientSetupDirBrowseClick();
  void cmdDirAddClick();
  void cmdDirDeleteClick();
  void lstDirClick();
  void cmdConfigClick();
  void optProgramUpdateTodayClick();
  void cmdSaveProgramUpdateClick();
  void cmdSaveInstallationsClick();
  void lstLogFilesClick();
  void cmdBrowseLogFileClick();
  void cmdPrintLogClick();
  void lstUserFilesClick();
  void cmdBrowseUserFileClick();
  void cmdRefreshUserFilesListClick();
  void cmdRefreshUserListClick();
  void cmdDeleteUserFileClick();

 private:
  // The files of that extension in the program directory, then in each
  // planner directory that exists.
  QStringList ServerFiles(const QString& extension) const;
  void ShowUpdateHistory();
  void LoadLogFiles();
  void LoadUserFiles();
  void ShowPath(QWidget* edit, const QString& path);
  void FillRows(QListWidget* list, const QStringList& paths);
  void ReportIniFailure();

  std::unique_ptr<Ui::TfrmWardtool> ui;
  std::unique_ptr<TWardtoolINI> FIni;
  QStringList FPlannerDirs, FLogFiles, FUserFiles;
  std::set<int> FSelectedLogRows;
  QString FCurrentUserFile;
};
