#pragma once
// A menu that starts a new column every N items. Qt lays a menu out in
// columns only when it does not fit the screen's height; this proxy style
// tells the menu it owns a screen just high enough for N items, so the
// column break falls after every N-th item. One style per menu.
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

 private:
  TMenuColumnStyle(QMenu* menu, int perColumn);
  // Height of one item of the menu (an item with a picture).
  int ItemHeight() const;

  QPointer<QMenu> menu_;
  int perColumn_;
};
