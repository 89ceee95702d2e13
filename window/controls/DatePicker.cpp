#include "DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <algorithm>

#include "DatePickerMessage.h"

namespace {

// A date typed in a form other than the picker's own: the locale's short
// form with a four-digit year (a two-digit one would be read as of the
// 1900s), the day and month with or without a leading zero; or written with
// its month's name in any of the three orders ("1 Jan 1990", "January 1,
// 1990", "1990 Jan 1"), which the name leaves no doubt about.
QDate ReadOtherForms(const QString& typed, const QLocale& locale) {
  const QString text = typed.simplified();
  const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
  QString longYear = shortFormat;
  if (!longYear.contains(QLatin1String("yyyy"))) longYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  QString loose = longYear;
  loose.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
  QStringList formats = {loose, longYear};
  for (const char* named : {"d MMM yyyy", "d MMMM yyyy", "MMM d, yyyy", "MMMM d, yyyy", "MMM d yyyy", "MMMM d yyyy",
                            "yyyy MMM d", "yyyy MMMM d"})
    formats << QLatin1String(named);
  for (const QString& format : formats) {
    const QDate date = locale.toDate(text, format);
    if (date.isValid()) return date;
  }
  return QDate();
}

// The number of words and numbers in a date's text.
int PartsOf(const QString& text) {
  int parts = 0;
  bool inPart = false;
  for (const QChar c : text) {
    const bool part = c.isLetterOrNumber();
    if (part && !inPart) ++parts;
    inPart = part;
  }
  return parts;
}

// Brings forward the tab pages that hold w, so that it can take the focus.
void ShowPagesOf(QWidget* w) {
  for (QWidget* child = w; child; child = child->parentWidget()) {
    QWidget* stack = child->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs && tabs->indexOf(child) >= 0 && tabs->currentWidget() != child) tabs->setCurrentWidget(child);
  }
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
  if (!typing_) return QDateEdit::validate(input, pos);
  // A text of the user's own is kept as typed while it is typed (the date
  // edit would mend it, "31/02/2027" into the 28th); it is read or refused
  // when the picker is left.
  QString text = input;
  int at = pos;
  const QValidator::State state = QDateEdit::validate(text, at);
  return state == QValidator::Acceptable && text == input ? state : QValidator::Intermediate;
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
  // A step goes from the date held, not from the text typed.
  if (typing_) {
    StopTyping();
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(textFromDateTime(dateTime()));
  }
  typed_.clear();
  if (blank_) ShowDateAgain();
  QDateEdit::stepBy(steps);
}

void TDatePicker::keyPressEvent(QKeyEvent* event) {
  // Moving on, or the dialog's own keys, leave a blank date blank.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter (the window's default button) reads a date typed as text, as
      // leaving the picker does; a text that is no date is refused here and
      // the key goes no further. A blank date has nothing to read: the date
      // edit would tell its held date as chosen, so the key goes straight on,
      // and so it does from a box just emptied into a blank.
      if (blank_ && !typing_) {
        event->ignore();
        return;
      }
      if (!ReadTypedDate()) {
        event->accept();
        return;
      }
      if (blank_) {
        event->ignore();
        return;
      }
      QDateEdit::keyPressEvent(event);
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
      QDateEdit::keyPressEvent(event);
      return;
    default:
      if (blank_ && !typing_ && !(event->modifiers() & Qt::AltModifier)) {
        // A blank box has no date to edit: deleting, selecting or moving the
        // caret leaves it blank, and a character typed begins a text of the
        // user's own (the date held behind the blank is no date of theirs).
        // A step (the arrow keys) shows the date again as it steps.
        if (IsPrintable(event)) {
          dateBeforeTyping_ = date();
          typed_.clear();
          StartTyping();
        } else if (event == QKeySequence::SelectAll || event->key() == Qt::Key_Backspace ||
                   event->key() == Qt::Key_Delete || event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                   event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
          event->accept();
          return;
        }
      }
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
  if (typed_.isEmpty()) dateBeforeTyping_ = date();
  const bool erasing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
  const int selectionStart = edit->selectionStart();
  const int selectionLength = edit->selectedText().size();
  QDateEdit::keyPressEvent(event);
  if (erasing && selectionLength > 0 && edit->text() == before) {
    // A selection over more than one of the format's parts (Ctrl+A, then
    // Delete) is refused by the date edit: it is erased all the same, and
    // what is left is a text of the user's own, read or refused when the
    // box is left (nothing left is a box emptied).
    typed_ = QString(before).remove(selectionStart, selectionLength);
    StartTyping();
    edit->setCursorPosition(selectionStart);
    return;
  }
  if (!IsPrintable(event)) {
    typed_.clear();
    return;
  }
  typed_ += event->text();
  // A key the format refused (nothing changed, and it is no separator that
  // moves on to the next part): what is being typed is a date of the user's
  // own, and it is kept as typed.
  if (edit->text() == before && !IsFormatSeparator(event->text().at(0))) StartTyping();
}

void TDatePicker::StartTyping() {
  // What the format's parts took of the keys so far is undone (the window
  // is told its date back): the text typed is read as a whole, or refused.
  if (date() != dateBeforeTyping_) setDate(dateBeforeTyping_);
  typing_ = true;
  const QSignalBlocker quiet(lineEdit());
  lineEdit()->setText(typed_);
}

bool TDatePicker::IsFormatSeparator(QChar c) const {
  return !c.isLetterOrNumber() && displayFormat().contains(c);
}

bool TDatePicker::TypedAWholeDate() const {
  return !typed_.isEmpty() && PartsOf(typed_) >= PartsOf(QDateEdit::textFromDateTime(dateTime()));
}

bool TDatePicker::focusNextPrevChild(bool next) {
  if (typing_ || TypedAWholeDate()) return QWidget::focusNextPrevChild(next);
  return QDateEdit::focusNextPrevChild(next);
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
  // A date typed as text is read before the date edit takes its leave (it
  // tells that editing finished); a text that is no date stays as typed.
  TakeTypedDate();
  WithHeldDateText([&] { QDateEdit::focusOutEvent(event); });
}

void TDatePicker::hideEvent(QHideEvent* event) { WithHeldDateText([&] { QDateEdit::hideEvent(event); }); }

void TDatePicker::showEvent(QShowEvent* event) { WithHeldDateText([&] { QDateEdit::showEvent(event); }); }

void TDatePicker::WithHeldDateText(const std::function<void()>& handler) {
  if (!typing_) {
    handler();
    return;
  }
  // The date edit reads its text there and would mend one that is no date
  // ("31/02/2027" into the 28th), or writes the held date over it: it is
  // given the held date's text, and the text typed comes back for the
  // window to refuse.
  const QString typed = lineEdit()->text();
  const QSignalBlocker quiet(lineEdit());
  lineEdit()->setText(QDateEdit::textFromDateTime(dateTime()));
  handler();
  lineEdit()->setText(typed);
}

bool TDatePicker::IsEmptied() const {
  if (blank_ && !typing_) return false;
  const QString text = lineEdit()->text();
  return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

std::optional<QString> TDatePicker::TakeTypedDate() {
  if (blank_ && !typing_) return std::nullopt;
  if (IsEmptied()) {
    // Nothing of a date is left: where the window offers Clear that is no
    // date, as Clear gives; elsewhere the empty box is kept to be refused.
    if (clearable_) {
      SetBlank(true);
      emit userCleared();
      return std::nullopt;
    }
    if (!typing_) {
      typing_ = true;
      typed_.clear();
      const QSignalBlocker quiet(lineEdit());
      lineEdit()->clear();
    }
    return QString();
  }
  // A whole date typed over the format's parts is read as typed: the parts
  // take what they can and would make "31/02/2027" the 28th.
  if (!typing_ && TypedAWholeDate()) StartTyping();
  if (!typing_) return std::nullopt;
  const QString text = lineEdit()->text();
  QString check = text;
  int pos = 0;
  QDate date;
  // The date edit's own reading mends a day past the month's end: only a
  // text it takes as it stands is read there.
  if (QDateEdit::validate(check, pos) == QValidator::Acceptable && check == text)
    date = QDateEdit::dateTimeFromText(text).date();
  else
    date = ReadOtherForms(text, locale());
  if (!date.isValid() || date < minimumDate() || date > maximumDate()) return text;
  StopTyping();
  blank_ = false;
  setDate(date);
  lineEdit()->setText(textFromDateTime(dateTime()));
  emit userChanged();
  return std::nullopt;
}

void TDatePicker::SetDateName(const QString& name, bool clearable) {
  dateName_ = name;
  clearable_ = clearable;
}

bool TDatePicker::ReadTypedDate() {
  const std::optional<QString> typed = TakeTypedDate();
  if (!typed) return true;
  const QString example = locale().toString(date(), displayFormat());
  QString text;
  if (typed->isEmpty())
    text = QStringLiteral("The %1 is empty, and a date is needed here. Type it as %2 or choose it from the calendar.")
               .arg(dateName_, example);
  else
    text = (clearable_ ? QStringLiteral("The %1 \"%2\" is not a date. Type it as %3, choose it from the calendar, "
                                        "or press Clear for no date.")
                       : QStringLiteral("The %1 \"%2\" is not a date. Type it as %3 or choose it from the calendar."))
               .arg(dateName_, *typed, example);
  ShowDateRefused(*this, text);
  ShowPagesOf(this);
  setFocus();
  selectAll();
  return false;
}

bool ReadTypedDates(QWidget* window) {
  for (TDatePicker* picker : window->findChildren<TDatePicker*>())
    if (picker->isEnabled() && !picker->ReadTypedDate()) return false;
  return true;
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
