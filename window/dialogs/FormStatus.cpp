/*
 * A wait dialog serving as the file services' status display. SetStatusKind picks saving or
 * opening mode, which sets the progress bar's visibility and the timer's interval. Each change of
 * kind, path or wait state rebuilds the title and message through ShowTexts. The timer, started in
 * the constructor, steps the bar by 5 per tick; once the bar reaches 100 it wraps to 5, marks the
 * wait long and enables Cancel. Cancel only sets a flag that the waiting operation polls through
 * Cancelled.
 */
#include "FormStatus.h"

#include <QApplication>

#include "ModDates.h"
#include "WindowCommon.h"
#include "ui_FormStatus.h"

TfrmStatus::TfrmStatus(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TfrmStatus>()),
      timer_(new QTimer(this)) {
  ui->setupUi(this);
  timer_->setObjectName(QStringLiteral("timStatus"));
  timer_->setInterval(30000);
  connect(timer_, &QTimer::timeout, this, &TfrmStatus::timStatusTimer);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmStatus::cmdCancelClick);
  timer_->start();
}

TfrmStatus::~TfrmStatus() = default;

void TfrmStatus::SetStatusKind(int kind) {
  kind_ = kind;
  if (kind == conStatusSaving) {
    ui->prbStatus->setVisible(false);
    timer_->setInterval(30000);
  } else if (kind == conStatusOpening) {
    ui->prbStatus->setVisible(true);
    ui->prbStatus->setValue(5);
    // Opening starts the bar at 5 and ticks each second: after 19 ticks the bar reads 100, and the
    // 20th tick, about 20 s in, switches to the long-wait text.
    timer_->setInterval(1000);
  }
  ShowTexts();
}

void TfrmStatus::SetFilePath(const QString& path) {
  filePath_ = Trim(path);
  ShowTexts();
}

void TfrmStatus::ShowStatus() {
  QWidget* owner = parentWidget() ? parentWidget() : QApplication::activeWindow();
  // The owner check skips centring when the dialog itself is the active window.
  if (owner && owner != this) {
    adjustSize();
    move(owner->frameGeometry().center() - rect().center());
  }
  show();
  raise();
}

void TfrmStatus::timStatusTimer() {
  // In saving mode the hidden bar counts the same way, so Cancel is enabled only after the bar
  // wraps, at 30 s per tick.
  if (ui->prbStatus->value() >= 100) {
    ui->prbStatus->setValue(5);
    longWait_ = true;
    ui->cmdCancel->setEnabled(true);
  } else {
    ui->prbStatus->setValue(ui->prbStatus->value() + 5);
  }
  ShowTexts();
}

void TfrmStatus::cmdCancelClick() { Cancel = true; }

void TfrmStatus::ShowTexts() {
  if (kind_ == conStatusSaving) {
    setWindowTitle(ApplicationTitle() + QStringLiteral(" (Saving to network)"));
    ui->lblPleaseWait->setText(
        QStringLiteral("Your planner file is being saved to the network, but there has been a delay. Please "
                       "wait while the save process is completed and verified. This may take several minutes "
                       "if you are accessing the network remotely.") +
        QStringLiteral("\n\n") +
        QStringLiteral("WARNING: DO NOT CANCEL this operation unless you are certain that it cannot be "
                       "completed. You should then save the planner locally to avoid any loss of data."));
  } else if (kind_ == conStatusOpening) {
    setWindowTitle(ApplicationTitle() + QStringLiteral(" (Opening planner)"));
    QString text = filePath_.isEmpty()
                       ? QStringLiteral("Please wait, opening planner...")
                       : QStringLiteral("Please wait, opening planner [") + filePath_ + QStringLiteral("]...");
    // The saving text needs no such addition, because it always carries its warning.
    if (longWait_)
      text += QStringLiteral("\n\n") + QStringLiteral("Please be patient - ") +
              QStringLiteral("access to remote files can be slow, so do NOT cancel ") +
              QStringLiteral("this operation unless you are certain that it cannot be completed.");
    ui->lblPleaseWait->setText(text);
  }
}

void InstallStatusWindow() {
  SetStatusDisplayFactory([]() -> std::unique_ptr<TStatusDisplay> {
    // No parent: the file services own the window, and a parent must not
    // delete it behind their back. It is centred on the active window.
    return std::make_unique<TfrmStatus>();
  });
}
