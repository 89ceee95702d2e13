#pragma once
// The welcome window: shown at start-up when no planner file is to be
// opened, it offers a new planner, the sample planner or a file to browse for.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmWelcome;
}

class TfrmWelcome : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContext = 10;

  explicit TfrmWelcome(QWidget* parent = nullptr);
  ~TfrmWelcome() override;

  // Whether "Start a new planner" can be chosen (the planner settings
  // wizard is part of the program).
  void SetNewPlannerAvailable(bool available);

 private slots:
  void cmdWelcomeBrowseClick();
  void cmdWelcomeHelpClick();

 private:
  void FormCreate();

  std::unique_ptr<Ui::TfrmWelcome> ui;
};
