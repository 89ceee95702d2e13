// The column-breaking style of a menu.
#include "MenuColumnStyle.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

TMenuColumnStyle::TMenuColumnStyle(QMenu* menu, int perColumn)
    : QProxyStyle(QApplication::style()->name()), menu_(menu), perColumn_(perColumn) {}

TMenuColumnStyle* TMenuColumnStyle::Install(QMenu* menu, int perColumn) {
  auto* style = new TMenuColumnStyle(menu, perColumn);
  style->setParent(menu);
  menu->setStyle(style);
  menu->installEventFilter(style);
  return style;
}

bool TMenuColumnStyle::eventFilter(QObject* watched, QEvent* event) {
  // The show event comes once Qt has placed the menu and before it is on
  // screen.
  if (watched == menu_ && event->type() == QEvent::Show) PlaceUnderMenuBar();
  return QProxyStyle::eventFilter(watched, event);
}

void TMenuColumnStyle::PlaceUnderMenuBar() {
  QAction* title = menu_->menuAction();
  for (QObject* object : title->associatedObjects()) {
    auto* bar = qobject_cast<QMenuBar*>(object);
    if (!bar || bar->activeAction() != title || !menu_->screen()) continue;
    const QRect item = bar->actionGeometry(title);
    QPoint at = bar->mapToGlobal(QPoint(item.left(), item.bottom() + 1));
    const QRect screen = menu_->screen()->availableGeometry();
    // Without room below the title, the menu stays where Qt put it.
    if (at.y() + menu_->height() > screen.bottom() + 1) return;
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - menu_->width())));
    menu_->move(at);
    return;
  }
}

int TMenuColumnStyle::ItemHeight() const {
  // Measured on a menu of the plain style with the same font: one item
  // with a picture, as the menu's items have.
  QMenu probe;
  probe.setStyle(baseStyle());
  if (menu_) probe.setFont(menu_->font());
  QPixmap picture(20, 20);
  picture.fill(Qt::white);
  QAction* a = probe.addAction(QIcon(picture), QStringLiteral("Xy"));
  return probe.actionGeometry(a).height();
}

int TMenuColumnStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_MenuDesktopFrameWidth && option && widget && widget == menu_ && perColumn_ > 0) {
    // The menu breaks a column where the next item would pass the screen's
    // height less twice this frame; put that limit half an item after the
    // last item of a full column. Only the layout of the items asks with a
    // style option: placing the menu on the screen asks without one and
    // gets the plain frame, so the menu opens where it is called up (the
    // large frame kept it that far from every edge of the screen).
    const QScreen* screen = widget->screen();
    if (!screen) return QProxyStyle::pixelMetric(metric, option, widget);
    const int height = screen->availableGeometry().height();
    const int vmargin = QProxyStyle::pixelMetric(PM_MenuVMargin, nullptr, widget);
    const int frame = QProxyStyle::pixelMetric(PM_MenuPanelWidth, nullptr, widget);
    const int item = ItemHeight();
    const int limit = 2 * (vmargin + frame) + perColumn_ * item + item / 2;
    return std::max(0, (height - limit) / 2);
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int TMenuColumnStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
  // A scrolling menu never makes columns.
  if (hint == SH_Menu_Scrollable && widget == menu_) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
