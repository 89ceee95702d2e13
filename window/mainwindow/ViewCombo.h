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

 signals:
  // The list is about to drop down.
  void DropDown();
};
