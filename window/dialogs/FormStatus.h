#pragma once
// The wait window shown while a planner is opened or a network save is
// verified. After a while it lets the user cancel; Cancel only sets a flag
// that the waiting operation reads.
#include <QDialog>
#include <QTimer>
#include <memory>

#include "ModFileStatus.h"

namespace Ui {
class TfrmStatus;
}

class TfrmStatus : public QDialog, public TStatusDisplay {
  Q_OBJECT
 public:
  explicit TfrmStatus(QWidget* parent = nullptr);
  ~TfrmStatus() override;

  // TStatusDisplay
  void SetStatusKind(int kind) override;
  void SetFilePath(const QString& path) override;
  void ShowStatus() override;
  bool Cancelled() const override { return Cancel; }

  bool Cancel = false;
  int StatusKind() const { return kind_; }
  QString FilePath() const { return filePath_; }
  bool LongWait() const { return longWait_; }
  QTimer* timStatus() const { return timer_; }

 public slots:
  void timStatusTimer();

 protected:
  // The window has no close box: Escape and closing do nothing.
  void reject() override {}

 private slots:
  void cmdCancelClick();

 private:
  void ShowTexts();

  std::unique_ptr<Ui::TfrmStatus> ui;
  QTimer* timer_;
  int kind_ = 0;
  QString filePath_;
  bool longWait_ = false;
};

// Makes the status window of the file services a TfrmStatus, centred on the
// active window.
void InstallStatusWindow();
