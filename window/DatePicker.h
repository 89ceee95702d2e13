#pragma once
// A long-date picker that can show no date: while blank it keeps a date
// (today, as the dialogs give it) but shows nothing. The first change the
// user makes (a key, a step, a day clicked in the calendar) shows the date
// again and is told by userChanged, even when the date stays the same.
#include <QDateEdit>

class TDatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit TDatePicker(QWidget* parent = nullptr);

  bool IsBlank() const { return blank_; }
  void SetBlank(bool blank);
  void stepBy(int steps) override;

 signals:
  void userChanged();

 protected:
  QString textFromDateTime(const QDateTime& dateTime) const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowDateAgain();
  bool blank_ = false;
};
