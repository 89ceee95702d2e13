#include "MessageBoxPresenter.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>
#include <memory>

#include "DialogOwner.h"

QMessageBox* TMessageBoxPresenter::Build(const TMessageBox& box, QWidget* parent) {
  auto* dialog = new QMessageBox(parent);
  KeepDialogInFront(dialog);
  dialog->setWindowTitle(box.Caption);
  dialog->setTextFormat(Qt::PlainText);
  QString text = box.Text;
  dialog->setText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
  switch (box.Type) {
    case TMsgDlgType::Warning: dialog->setIcon(QMessageBox::Warning); break;
    case TMsgDlgType::Error: dialog->setIcon(QMessageBox::Critical); break;
    case TMsgDlgType::Information: dialog->setIcon(QMessageBox::Information); break;
    case TMsgDlgType::Confirmation: dialog->setIcon(QMessageBox::Question); break;
    case TMsgDlgType::Custom: dialog->setIcon(QMessageBox::NoIcon); break;
  }
  QMessageBox::StandardButton first = QMessageBox::Ok, escape = QMessageBox::Ok;
  switch (box.Buttons) {
    case TMsgDlgButtons::OK:
      dialog->setStandardButtons(QMessageBox::Ok);
      break;
    case TMsgDlgButtons::YesNo:
      dialog->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      first = QMessageBox::Yes;
      escape = QMessageBox::No;
      break;
    case TMsgDlgButtons::YesNoCancel:
      dialog->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      first = QMessageBox::Yes;
      escape = QMessageBox::Cancel;
      break;
    case TMsgDlgButtons::OKCancel:
      dialog->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      escape = QMessageBox::Cancel;
      break;
  }
  dialog->setDefaultButton(first);
  dialog->setEscapeButton(escape);
  KeepCaptionWhole(dialog);
  return dialog;
}

int TMessageBoxPresenter::CaptionWidth(const QWidget* dialog) {
  // The caption as a title bar shows it (bold), and beside it the window's
  // icon and its three buttons, each about a title bar's height across, and
  // as much again for the frame's margins.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const int titleBar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
  return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 5 * titleBar;
}

void TMessageBoxPresenter::KeepCaptionWhole(QMessageBox* dialog) {
  // A box with a short text is only as wide as its text; a row of the
  // caption's width keeps the caption whole in the title bar.
  auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(CaptionWidth(dialog), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(),
                0, 1, grid->columnCount());
}

int TMessageBoxPresenter::ResultOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Ok: return mrOK;
    default: return mrNone;
  }
}

int TMessageBoxPresenter::Show(const TMessageBox& box) {
  if (box.Beep) QApplication::beep();
  std::unique_ptr<QMessageBox> dialog(Build(box, DialogOwner()));
  dialog->exec();
  QAbstractButton* clicked = dialog->clickedButton();
  const auto button = clicked ? dialog->standardButton(clicked) : dialog->standardButton(dialog->escapeButton());
  return ResultOf(button);
}
