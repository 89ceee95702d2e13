#pragma once
// The view combo of the search-and-view toolbar: rows that carry an indent
// and, except for the headings, the name of the menu item of their view.
#include <QComboBox>

class TViewComboBox : public QComboBox {
  Q_OBJECT
 public:
  static constexpr int conItemRole = Qt::UserRole + 1;    // menu item name; empty for a heading
  static constexpr int conIndentRole = Qt::UserRole + 2;  // 0, 1 or 2
  static constexpr int conIndentStep = 10;                // pixels per indent step

  explicit TViewComboBox(QWidget* parent = nullptr);

  void AddRow(const QString& text, int indent, const QString& itemName);
  QString ItemName(int row) const;
  int Indent(int row) const;
  bool IsHeading(int row) const { return row >= 0 && row < count() && ItemName(row).isEmpty(); }

  void showPopup() override;

  // The width that shows the widest row whole (full) and the least width it
  // may take. The combo takes the full width when the window has room for it
  // beside the other docked toolbars, else the room (never below the least);
  // the drop-down list shows every row whole within the window.
  void SetWidths(int full, int least);

 signals:
  // The list is about to drop down.
  void DropDown();

 protected:
  // The shown row's text, cut with an ellipsis when the combo is narrower.
  void paintEvent(QPaintEvent* event) override;

 private:
  void Fit();

  int full_ = 0;
  int least_ = 0;
};
