#pragma once
// A long-date picker that can show no date: while blank it keeps a date
// (today, as the dialogs give it) but shows nothing. The first change the
// user makes (a key, a step, a day clicked in the calendar) shows the date
// again and is told by userChanged, even when the date stays the same.
//
// A date typed as text (a key the long format refuses starts it, and so does
// a whole date typed over the format's parts, which would change it) is
// kept as typed instead of being dropped key by key. Leaving the picker, or
// Enter, reads it in the picker's own form, the locale's short form
// ("31/03/2027") or with its month's name ("1 Jan 1990"); a text that is no
// date stays for the window to refuse, and Enter refuses it at once. The
// picker is as wide as its longest date.
//
// A box the user has emptied holds no date: where the window offers Clear it
// goes blank and says so by userCleared, as Clear would; elsewhere a date is
// needed, and the box is refused as a text that is no date is. Typing into a
// blank box begins a text of the user's own: the date held behind the blank
// is never shown to be edited, and the keys that delete or move the caret
// leave the box blank.
#include <QDateEdit>
#include <functional>
#include <optional>

class TDatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit TDatePicker(QWidget* parent = nullptr);

  bool IsBlank() const { return blank_; }
  void SetBlank(bool blank);
  void stepBy(int steps) override;
  // What the picker's date is called in a message ("finish date"), and
  // whether its window offers a Clear button for no date.
  void SetDateName(const QString& name, bool clearable = false);
  // Reads a date typed as text; when it is no date, or the box was emptied
  // where a date is needed, the user is told so, the picker's page is
  // brought forward and the caret put back into the text, all of it
  // selected, and the result is false.
  bool ReadTypedDate();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void userChanged();
  // The user emptied a box whose window offers Clear: it now shows no date.
  void userCleared();

 protected:
  QString textFromDateTime(const QDateTime& dateTime) const override;
  QValidator::State validate(QString& input, int& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tab leaves a text of the user's own at once, instead of stepping
  // through the format's parts.
  bool focusNextPrevChild(bool next) override;

 private:
  // Reads a date typed as text into the picker; returns the text refused
  // when it is no date in the picker's range, or empty when the box was
  // emptied where a date is needed (the picker keeps it); nothing when there
  // is nothing to refuse.
  std::optional<QString> TakeTypedDate();
  // Whether the user left nothing of a date in the box (at most the
  // format's separators).
  bool IsEmptied() const;
  void ShowDateAgain();
  // Runs a handler of the date edit that reads or rewrites the text, with a
  // text typed that is no date kept out of its way.
  void WithHeldDateText(const std::function<void()>& handler);
  // The text typed so far becomes the user's own, to be read as a whole.
  void StartTyping();
  void StopTyping();
  // A character that stands between the sections of the display format.
  bool IsFormatSeparator(QChar c) const;
  // Whether what was typed is a whole date of its own: as many words and
  // numbers as the text the picker shows.
  bool TypedAWholeDate() const;
  bool blank_ = false;
  bool typing_ = false;  // the text is the user's own, not the format's
  QString typed_;        // the characters typed since the picker took the focus
  QDate dateBeforeTyping_;  // the date held when those began
  QString dateName_ = QStringLiteral("date");
  bool clearable_ = false;
};

// Reads the dates typed as text into the enabled pickers of window, in
// order; false after refusing the first one that holds no date (as
// TDatePicker::ReadTypedDate does).
bool ReadTypedDates(QWidget* window);

// The width a date box needs to show the widest date of its display format
// whole with its arrow: measured over every month and every day of the week
// (Qt measures only the earliest and the latest date of the range).
int DateBoxWidth(const QDateEdit& box);
