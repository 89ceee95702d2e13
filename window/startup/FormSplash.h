#pragma once
// The splash window: the borderless start-up splash the main window shows
// while it loads the planner (mode 5), and the About box (mode 6). It frees
// itself when closed: by a click, by OK, or by its load timer.
#include <QDialog>
#include <memory>

class QLabel;
class QTimer;

namespace Ui {
class TfrmSplash;
}

class TfrmSplash : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conModeSplash = 5;
  static constexpr int conModeAbout = 6;
  static constexpr int conLoadInterval = 2000;

  explicit TfrmSplash(QWidget* parent = nullptr);
  ~TfrmSplash() override;

  // Mode 5 the start-up splash, 6 the About box; hides the form.
  void SetDisplayMode(int mode);
  int DisplayMode() const { return mode_; }

  QLabel* lblLoading() const;
  QLabel* lblName1() const;
  QLabel* lblName2() const;
  QLabel* lblVersion() const;
  QTimer* timLoad() const { return timLoad_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void cmdOKClick();
  void timLoadTimer();

 private:
  void FormCreate();
  void FormClick();

  std::unique_ptr<Ui::TfrmSplash> ui;
  QTimer* timLoad_ = nullptr;
  int mode_ = conModeSplash;
};

// The About box: the splash in mode 6 over owner, shown modally.
void ShowAboutBox(QWidget* owner);

// The program's picture at a size (drawn by the main window's icon code).
QPixmap ProgramLogo(int size);
