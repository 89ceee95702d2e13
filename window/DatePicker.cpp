/*
 * Blanks only the shown text, through textFromDateTime, while the underlying date stays set. Each
 * user entry point (a calendar click, a step, a key) first calls ShowDateAgain. That clears the
 * blank state and emits userChanged before the base class handles the input.
 */
#include "DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

TDatePicker::TDatePicker(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] {
    if (blank_) ShowDateAgain();
  });
}

void TDatePicker::SetBlank(bool blank) {
  blank_ = blank;
  // The text is set directly so a change of blank state shows at once, with the date left
  // unchanged.
  lineEdit()->setText(textFromDateTime(dateTime()));
}

QString TDatePicker::textFromDateTime(const QDateTime& dateTime) const {
  return blank_ ? QString() : QDateEdit::textFromDateTime(dateTime);
}

void TDatePicker::ShowDateAgain() {
  SetBlank(false);
  emit userChanged();
}

void TDatePicker::stepBy(int steps) {
  if (blank_) ShowDateAgain();
  QDateEdit::stepBy(steps);
}

void TDatePicker::keyPressEvent(QKeyEvent* event) {
  // Moving on, or the dialog's own keys, leave a blank date blank.
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
      break;
    default:
      if (blank_ && !(event->modifiers() & Qt::AltModifier)) ShowDateAgain();
  }
  QDateEdit::keyPressEvent(event);
}
