#include "DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace {

// A date in the locale's short form with a four-digit year (a two-digit one
// would be read as of the 1900s), the day and month with or without a
// leading zero.
QDate ReadShortDate(const QString& text) {
  const QLocale locale;
  const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
  QString longYear = shortFormat;
  if (!longYear.contains(QLatin1String("yyyy"))) longYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  QString loose = longYear;
  loose.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
  for (const QString& format : {loose, longYear}) {
    const QDate date = locale.toDate(text.trimmed(), format);
    if (date.isValid()) return date;
  }
  return QDate();
}

bool IsPrintable(const QKeyEvent* event) {
  const QString text = event->text();
  return !text.isEmpty() && text.at(0).isPrint() &&
         !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

}  // namespace

TDatePicker::TDatePicker(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] {
    StopTyping();
    if (blank_) ShowDateAgain();
  });
}

void TDatePicker::SetBlank(bool blank) {
  StopTyping();
  blank_ = blank;
  lineEdit()->setText(textFromDateTime(dateTime()));
}

QString TDatePicker::textFromDateTime(const QDateTime& dateTime) const {
  return blank_ ? QString() : QDateEdit::textFromDateTime(dateTime);
}

QValidator::State TDatePicker::validate(QString& input, int& pos) const {
  const QValidator::State state = QDateEdit::validate(input, pos);
  // A text of the user's own is kept while it is typed; it is read or
  // refused when the picker is left.
  return typing_ && state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void TDatePicker::ShowDateAgain() {
  SetBlank(false);
  emit userChanged();
}

void TDatePicker::StopTyping() {
  typing_ = false;
  typed_.clear();
}

void TDatePicker::stepBy(int steps) {
  if (typing_) {
    // A step goes from the date held, not from the text typed.
    StopTyping();
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(textFromDateTime(dateTime()));
  }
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
      QDateEdit::keyPressEvent(event);
      return;
    default:
      if (blank_ && !(event->modifiers() & Qt::AltModifier)) ShowDateAgain();
  }
  QLineEdit* edit = lineEdit();
  if (typing_) {
    // Plain editing of the user's own text, past the format's sections (the
    // date edit, told of the change, would put its own text back).
    const QSignalBlocker quiet(edit);
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
      case Qt::Key_Backspace: edit->backspace(); return;
      case Qt::Key_Delete: edit->del(); return;
      case Qt::Key_Left: edit->cursorBackward(mark); return;
      case Qt::Key_Right: edit->cursorForward(mark); return;
      case Qt::Key_Home: edit->home(mark); return;
      case Qt::Key_End: edit->end(mark); return;
      default:
        if (IsPrintable(event)) {
          edit->insert(event->text());
          return;
        }
    }
    QDateEdit::keyPressEvent(event);
    return;
  }
  const QString before = edit->text();
  QDateEdit::keyPressEvent(event);
  if (!IsPrintable(event)) {
    typed_.clear();
    return;
  }
  typed_ += event->text();
  // A key the format refused (nothing changed, and it is no separator that
  // moves on to the next part): what is being typed is a date of the user's
  // own, and it is kept as typed.
  if (edit->text() == before && !IsFormatSeparator(event->text().at(0))) {
    typing_ = true;
    const QSignalBlocker quiet(edit);
    edit->setText(typed_);
  }
}

bool TDatePicker::IsFormatSeparator(QChar c) const {
  return !c.isLetterOrNumber() && displayFormat().contains(c);
}

void TDatePicker::focusInEvent(QFocusEvent* event) {
  const QString text = lineEdit()->text();
  QDateEdit::focusInEvent(event);
  typed_.clear();
  if (!typing_) return;
  // Back to a text that was no date: it is there to be typed again.
  const QSignalBlocker quiet(lineEdit());
  lineEdit()->setText(text);
  lineEdit()->selectAll();
  typed_ = text;
}

void TDatePicker::focusOutEvent(QFocusEvent* event) {
  const QString text = lineEdit()->text();
  QDateEdit::focusOutEvent(event);
  if (!typing_) return;
  // Leaving would put the last date back over what was typed: it is read
  // now, and stays as typed when it is no date.
  {
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
  }
  TakeTypedDate();
}

QString TDatePicker::TakeTypedDate() {
  if (blank_ || !typing_) return QString();
  const QString text = lineEdit()->text();
  QString check = text;
  int pos = 0;
  QDate date;
  if (QDateEdit::validate(check, pos) == QValidator::Acceptable)
    date = QDateEdit::dateTimeFromText(text).date();
  else
    date = ReadShortDate(text);
  if (!date.isValid() || date < minimumDate() || date > maximumDate()) return text;
  StopTyping();
  setDate(date);
  lineEdit()->setText(textFromDateTime(dateTime()));
  emit userChanged();
  return QString();
}

QSize TDatePicker::sizeHint() const {
  QSize hint = QDateEdit::sizeHint();
  hint.setWidth(std::max(hint.width(), DateBoxWidth(*this)));
  return hint;
}

QSize TDatePicker::minimumSizeHint() const { return sizeHint(); }

int DateBoxWidth(const QDateEdit& box) {
  const QFontMetrics metrics(box.fontMetrics());
  const QLocale locale = box.locale();
  int widest = 0;
  for (int month = 1; month <= 12; ++month)
    for (int day = 22; day <= 28; ++day)
      widest = std::max(widest, metrics.horizontalAdvance(locale.toString(QDate(2000, month, day), box.displayFormat()) +
                                                          QLatin1Char(' ')));
  QStyleOptionComboBox option;
  option.initFrom(&box);
  return box.style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest + 2, box.fontMetrics().height()), &box)
      .width();
}
