// The view combo: indented rows, headings in bold.
#include "ViewCombo.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class TIndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(TViewComboBox::conItemRole).toString().isEmpty()) option->font.setBold(true);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    o.rect.adjust(index.data(TViewComboBox::conIndentRole).toInt() * TViewComboBox::conIndentStep, 0, 0, 0);
    QStyledItemDelegate::paint(painter, o, index);
  }
};

}  // namespace

TViewComboBox::TViewComboBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("cmbView"));
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setItemDelegate(new TIndentDelegate(this));
  setFocusPolicy(Qt::StrongFocus);
}

void TViewComboBox::AddRow(const QString& text, int indent, const QString& itemName) {
  addItem(text);
  const int row = count() - 1;
  setItemData(row, itemName, conItemRole);
  setItemData(row, indent, conIndentRole);
}

QString TViewComboBox::ItemName(int row) const { return itemData(row, conItemRole).toString(); }

int TViewComboBox::Indent(int row) const { return itemData(row, conIndentRole).toInt(); }

void TViewComboBox::showPopup() {
  emit DropDown();
  QComboBox::showPopup();
}
