// The view combo: indented rows, headings in bold, as wide as its widest row
// within the window.
#include "ViewCombo.h"

#include <QAbstractItemView>
#include <QDockWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <algorithm>

namespace {

// Draws the drop-down rows. Headings are bold, and each row is shifted right by its indent.
class TIndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Rows with an empty item name are headings.
    if (index.data(TViewComboBox::conItemRole).toString().isEmpty()) option->font.setBold(true);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    // Moves the row's left edge by indent times the step; indent 2 starts the text 20 pixels in.
    o.rect.adjust(index.data(TViewComboBox::conIndentRole).toInt() * TViewComboBox::conIndentStep, 0, 0, 0);
    QStyledItemDelegate::paint(painter, o, index);
  }
};

}  // namespace

TViewComboBox::TViewComboBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("cmbView"));
  // The size comes from a minimum contents length, not from the widest row; Fit sets the real
  // width.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setItemDelegate(new TIndentDelegate(this));
  setFocusPolicy(Qt::StrongFocus);
}

// After addItem the new row is the last one, and its item name and indent go into their roles.
void TViewComboBox::AddRow(const QString& text, int indent, const QString& itemName) {
  addItem(text);
  const int row = count() - 1;
  setItemData(row, itemName, conItemRole);
  setItemData(row, indent, conIndentRole);
}

QString TViewComboBox::ItemName(int row) const { return itemData(row, conItemRole).toString(); }

int TViewComboBox::Indent(int row) const { return itemData(row, conIndentRole).toInt(); }

void TViewComboBox::showPopup() {
  // Emitted before the list opens, so a listener can change the rows before they are shown.
  emit DropDown();
  QComboBox::showPopup();
}

void TViewComboBox::SetWidths(int full, int least) {
  full_ = full;
  // least is capped at full; SetWidths(150, 200) gives a least width of 150.
  least_ = std::min(least, full);
  Fit();
}

void TViewComboBox::Fit() {
  // Nothing to fit until SetWidths has given a positive full width.
  if (full_ <= 0) return;
  // The dock widget of the toolbar and the window it docks in.
  QDockWidget* dock = nullptr;
  // Walks up to the nearest dock widget ancestor, which is the toolbar's dock.
  for (QWidget* w = parentWidget(); w && !dock; w = w->parentWidget()) dock = qobject_cast<QDockWidget*>(w);
  const QWidget* main = dock ? dock->parentWidget() : nullptr;
  int width = full_;
  // When the combo is floating or outside a window, it takes the full width.
  if (main && !dock->isFloating()) {
    // What the docked row needs besides the combo: the toolbar's other
    // items and the other docked toolbars, with the separators between them.
    const int separator = main->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, main);
    // The combo's own share of the dock's minimum width, kept within its current fixed range.
    const int mine = std::clamp(sizeHint().width(), minimumWidth(), maximumWidth());
    // The dock's width without the combo, plus a separator on each side.
    int others = dock->minimumSizeHint().width() - mine + 2 * separator;
    for (QDockWidget* d : main->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (d != dock && !d->isFloating() && !d->isHidden()) others += d->minimumSizeHint().width() + separator;
    // Example: full 300, least 120, window width 1000 and others 800 give min(300, 200) = 200. If
    // others were 950, the room of 50 is raised to 120.
    width = std::max(least_, std::min(full_, main->width() - others));
  }
  // Sets the width only when it differs from the current fixed width.
  if (minimumWidth() != width || maximumWidth() != width) setFixedWidth(width);
  // The list is at least the full width so every row shows whole, but never wider than the window.
  view()->setMinimumWidth(main ? std::min(full_, main->width()) : full_);
}

void TViewComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // The label is elided to the edit field's width; the frame and arrow were drawn above with the
  // full text.
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
