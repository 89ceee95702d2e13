#pragma once
// A menu that starts a new column every N items. Qt lays a menu out in
// columns only when it does not fit the screen's height; this proxy style
// tells the menu's layout it owns a screen just high enough for N items, so
// the column break falls after every N-th item. Qt places a menu of several
// columns at the top of the screen; opened from a menu bar, the menu is put
// back under its title. One style per menu.
#include <QPointer>
#include <QProxyStyle>

class QMenu;

class TMenuColumnStyle : public QProxyStyle {
 public:
  // Installs the style on menu (which owns it), breaking every perColumn items.
  static TMenuColumnStyle* Install(QMenu* menu, int perColumn);

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;

  void SetPerColumn(int perColumn) { perColumn_ = perColumn; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TMenuColumnStyle(QMenu* menu, int perColumn);
  // Height of one item of the menu (an item with a picture).
  int ItemHeight() const;
  // Opened from a menu bar, the menu goes under its title there.
  void PlaceUnderMenuBar();

  QPointer<QMenu> menu_;
  int perColumn_;
};
