#pragma once
// A long-date picker that can show no date: while blank it keeps a date
// (today, as the dialogs give it) but shows nothing. The first change the
// user makes (a key, a step, a day clicked in the calendar) shows the date
// again and is told by userChanged, even when the date stays the same.
//
// A date typed as text (a key the long format refuses starts it) is kept as
// typed instead of being dropped key by key; leaving the picker reads it in
// the locale's short form ("31/03/2027"), and a text that is no date stays
// for the dialog to refuse. The picker is as wide as its longest date.
#include <QDateEdit>

class TDatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit TDatePicker(QWidget* parent = nullptr);

  bool IsBlank() const { return blank_; }
  void SetBlank(bool blank);
  void stepBy(int steps) override;
  // Reads a date typed as text into the picker; returns the text when it is
  // no date in the picker's range (the picker keeps it), else empty.
  QString TakeTypedDate();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void userChanged();

 protected:
  QString textFromDateTime(const QDateTime& dateTime) const override;
  QValidator::State validate(QString& input, int& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ShowDateAgain();
  void StopTyping();
  // A character that stands between the sections of the display format.
  bool IsFormatSeparator(QChar c) const;
  bool blank_ = false;
  bool typing_ = false;  // the text is the user's own, not the format's
  QString typed_;        // the characters typed since the picker took the focus
};

// The width a date box needs to show the widest date of its display format
// whole with its arrow: measured over every month and every day of the week
// (Qt measures only the earliest and the latest date of the range).
int DateBoxWidth(const QDateEdit& box);
