#pragma once
// The backup dialog: backs the current planner up to a chosen file now, or
// (restore mode) replaces it by a chosen backup, and edits the planner's
// automatic backup options.
#include <QDialog>
#include <memory>

class TfrmCorvalen;

namespace Ui {
class TfrmBackup;
}

class TfrmBackup : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContext = 130;
  static constexpr int conModeBackup = 7;
  static constexpr int conModeRestore = 8;

  // Works on main's current planner.
  explicit TfrmBackup(TfrmCorvalen& main, QWidget* parent = nullptr);
  ~TfrmBackup() override;

  // 7 backup, 8 restore; any other value is ignored.
  void SetMode(int mode);
  int Mode() const { return mode_; }

  // The file of the last manual backup or restore of this run.
  static QString ManualPath();
  // Forgets it (tests start each case afresh).
  static void ResetManualPath();

  void LoadSettings();
  void UpdateControls();
  void SaveSettings();
  void RestorePlanner();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void cmdBrowseBackupClick();
  void cmdBrowseQuickBackupClick();
  void CheckBoxClick();
  void cmdApplyClick();
  void cmdOKClick();

 private:
  void FormActivate();
  // The two path labels, shortened to their width.
  void ShowPaths();

  std::unique_ptr<Ui::TfrmBackup> ui;
  TfrmCorvalen& main_;
  int mode_ = conModeBackup;
  QString quickBackupPath_;
  bool settingsChanged_ = false;
  bool formActive_ = false;
};
