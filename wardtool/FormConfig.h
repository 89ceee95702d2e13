#pragma once
// The wizard that creates or edits the client configuration file "client.txt"
// for automated client installations: where the file lives, the shortcuts,
// up to ten planner files with their options, a summary, then the file is
// saved and the summary can be printed.
#include <QDialog>
#include <memory>

#include "ModClientConfig.h"

class TWardtoolINI;

namespace Ui {
class TfrmClientConfig;
}

class TfrmClientConfig : public QDialog {
  Q_OBJECT
 public:
  enum TPage { conPageFile, conPageShortcuts, conPagePlanners, conPageSummary, conPageSaved };

  // Starts from the record kept for the run: the defaults of the settings
  // file, then the configuration file when it exists.
  explicit TfrmClientConfig(TWardtoolINI& ini, QWidget* parent = nullptr);
  ~TfrmClientConfig() override;

  int Page() const;
  // The folder of the utility's executable, where client.txt goes when no
  // automated client setup directory is set.
  static QString ExeFolder();

 protected:
  // A page shown for the first time gets its size then: its paths are
  // fitted when their controls are resized.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void cmdBrowseClientConfigClick();
  void cmdAddClick();
  void cmdDeleteClick();
  void lstPlannerFileClick();
  void lstStartMenuClickCheck();
  void lstDesktopClickCheck();
  void chkAutoRunClick();
  void cmdNextClick();
  void cmdBackClick();
  void cmdPrintClick();

 private:
  void LoadDefaults();
  void ReadConfigFile(const QString& path);
  bool WriteConfigFile();
  void ShowPageText();
  void UpdateButtons();
  void UpdateListButtons();
  void FillPlannerList();
  void ShowPlannerOptions();
  void AddPlannerFile(const QString& path);
  void AddSummaryLine(const QString& text);
  void ShowPath(class QLabel* label, const QString& path);
  // The shortened paths of the file page and the planner list fitted again
  // to the controls' widths.
  void RefitPaths();

  std::unique_ptr<Ui::TfrmClientConfig> ui;
  TWardtoolINI& FIni;
  TClientConfigFile& FConfig;
  bool FUpdating = false;
};
