#pragma once
// The question asked when the planner shown has no resources: add some now,
// leave it empty, or copy the resources of another planner. The answer is
// the form's result code whatever closes it.
#include <QDialog>
#include <memory>

#include "DialogFactory.h"

namespace Ui {
class TfrmEmpty;
}

class TfrmEmpty : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContext = 60;

  explicit TfrmEmpty(QWidget* parent = nullptr);
  ~TfrmEmpty() override;

  // The planner file to copy resources from; empty for none.
  QString FileToCopy() const { return fileToCopy_; }
  void SetFileToCopy(const QString& path);
  // 206 add, 207 leave empty, 208 copy.
  int ResultCode() const { return resultCode_; }

 public slots:
  // Every way of closing gives the result code.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void OptionClick();
  void lstRecentFilesClick();
  void cmdBrowseClick();

 private:
  void FillList();
  void UpdateControls();

  std::unique_ptr<Ui::TfrmEmpty> ui;
  QString fileToCopy_;
  int resultCode_ = conEmptyAdd;
};
