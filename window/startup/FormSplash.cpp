/*
 * Builds and runs the splash window. The constructor connects the OK button, the load timer and a
 * click filter on every picture part, then FormCreate paints the look and puts the form in splash
 * mode. SetDisplayMode switches the window flags between a frameless splash and a titled dialog,
 * and showEvent sizes and centres the form for the current mode. Each way of closing goes through
 * close(). The host fills the labels and starts the timer through the accessors.
 */
#include "FormSplash.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "ModFiles.h"
#include "WindowCommon.h"
#include "ui_FormSplash.h"

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmSplash>()) {
  ui->setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  // However it ends (a click, OK, Escape, the timer), the form frees itself.
  connect(this, &QDialog::finished, this, &QObject::deleteLater);
  // Put at the bottom of the sibling stack so the other parts draw over the border.
  ui->shpBorder->lower();
  timLoad_ = new QTimer(this);
  timLoad_->setObjectName(QStringLiteral("timLoad"));
  connect(timLoad_, &QTimer::timeout, this, &TfrmSplash::timLoadTimer);
  connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmSplash::cmdOKClick);
  ui->cmdOK->setAutoDefault(true);
  // A click anywhere on the picture closes the form.
  for (QWidget* w : std::initializer_list<QWidget*>{
           ui->shpBorder, ui->shpMargin, ui->shpLogo, ui->shpInset, ui->imgLogo, ui->panHeading, ui->lblHeading2,
           ui->lblHeadingShadow, ui->lblHeading3, ui->lblLoading, ui->lblName1, ui->lblName2, ui->lblVersion})
    w->installEventFilter(this);
  FormCreate();
}

TfrmSplash::~TfrmSplash() = default;

QLabel* TfrmSplash::lblLoading() const { return ui->lblLoading; }
QLabel* TfrmSplash::lblName1() const { return ui->lblName1; }
QLabel* TfrmSplash::lblName2() const { return ui->lblName2; }
QLabel* TfrmSplash::lblVersion() const { return ui->lblVersion; }

void TfrmSplash::FormCreate() {
  hide();
  // The look: a coloured margin, the logo, a white heading panel with the
  // product name over its shadow.
  auto fill = [](QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
  };
  fill(this, QColor(240, 242, 246));
  fill(ui->shpMargin, QColor(40, 90, 170));
  fill(ui->panHeading, Qt::white);
  fill(ui->shpInset, Qt::white);
  ui->imgLogo->setPixmap(ProgramLogo(32));
  QFont heading = ui->lblHeading2->font();
  heading.setFamily(QStringLiteral("Arial"));
  heading.setPixelSize(28);
  heading.setBold(true);
  ui->lblHeading2->setFont(heading);
  // The shadow gets the same font, so it has the same size and shape as the heading.
  ui->lblHeadingShadow->setFont(heading);
  QPalette shadow = ui->lblHeadingShadow->palette();
  shadow.setColor(QPalette::WindowText, QColor(180, 185, 195));
  ui->lblHeadingShadow->setPalette(shadow);
  QPalette title = ui->lblHeading2->palette();
  title.setColor(QPalette::WindowText, QColor(40, 60, 110));
  ui->lblHeading2->setPalette(title);
  QFont names = ui->lblName1->font();
  names.setBold(true);
  ui->lblName1->setFont(names);
  ui->lblName2->setFont(names);
  // The labels start empty; the host sets their text through the accessors.
  ui->lblLoading->clear();
  ui->lblName1->clear();
  ui->lblName2->clear();

  SetDisplayMode(conModeSplash);
  ui->lblVersion->setText(QStringLiteral("Version ") + GetVersionInfo(2));
  timLoad_->setInterval(conLoadInterval);
  // Single-shot and stopped, it runs only when the host starts it, and then closes the form once
  // after conLoadInterval milliseconds.
  timLoad_->setSingleShot(true);
  timLoad_->stop();
}

void TfrmSplash::SetDisplayMode(int mode) {
  mode_ = mode;
  // Changing the window flags hides the widget in Qt, so the form stays hidden until the caller
  // shows or runs it.
  hide();
  if (mode == conModeAbout) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(ApplicationTitle());
  } else {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  }
  hide();
}

void TfrmSplash::showEvent(QShowEvent* event) {
  const int width = ui->shpBorder->width();
  // The About box ends 10 pixels below the OK button; the splash is the size of the border.
  const int height = mode_ == conModeAbout ? ui->cmdOK->geometry().bottom() + 10 : ui->shpBorder->height();
  setFixedSize(width, height);
  // Mode 5 centred on the desktop, mode 6 on the main window.
  QRect area;
  // The splash, and an About box without a parent, centre on the primary screen's free area; with
  // no screen the area stays invalid and the form is not moved.
  if (mode_ == conModeAbout && parentWidget())
    area = parentWidget()->window()->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  if (area.isValid()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(area.center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

void TfrmSplash::FormClick() { close(); }

void TfrmSplash::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    FormClick();
    return;
  }
  QDialog::mousePressEvent(event);
}

bool TfrmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    FormClick();
    // Returning true ends the press here, so the child never receives it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmSplash::cmdOKClick() { close(); }

void TfrmSplash::timLoadTimer() {
  timLoad_->stop();
  close();
}

void ShowAboutBox(QWidget* owner) {
  // The dialog deletes itself once it has finished, and the QPointer follows that; exec blocks
  // until the box is closed.
  QPointer<TfrmSplash> about = new TfrmSplash(owner);
  about->SetDisplayMode(TfrmSplash::conModeAbout);
  about->exec();
}
