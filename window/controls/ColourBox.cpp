// The colour box of the preferences.
#include "ColourBox.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPalette>

namespace {

// A one-pixel pen makes drawRect(0, 0, 23, 11) cover columns 0 to 23 and rows 0 to 11, so the
// black outline runs along the pixmap's edge.
QIcon Swatch(const QColor& colour) {
  QPixmap p(24, 12);
  p.fill(colour);
  QPainter painter(&p);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 23, 11);
  return QIcon(p);
}

}  // namespace

TColourBox::TColourBox(QWidget* parent) : QPushButton(parent) {
  auto* menu = new QMenu(this);
  // default_ is read when the action fires, so a later SetDefaultColour changes what Default
  // gives.
  menu->addAction(QStringLiteral("Default"), this, [this] { Choose(default_); });
  menu->addSeparator();
  struct TNamed {
    const char* Name;
    QColor Colour;
  };
  const TNamed standard[] = {
      {"Black", QColor(0, 0, 0)},         {"Maroon", QColor(128, 0, 0)},     {"Green", QColor(0, 128, 0)},
      {"Olive", QColor(128, 128, 0)},     {"Navy", QColor(0, 0, 128)},       {"Purple", QColor(128, 0, 128)},
      {"Teal", QColor(0, 128, 128)},      {"Grey", QColor(128, 128, 128)},   {"Silver", QColor(192, 192, 192)},
      {"Red", QColor(255, 0, 0)},         {"Lime", QColor(0, 255, 0)},       {"Yellow", QColor(255, 255, 0)},
      {"Blue", QColor(0, 0, 255)},        {"Fuchsia", QColor(255, 0, 255)},  {"Aqua", QColor(0, 255, 255)},
      {"White", QColor(255, 255, 255)},   {"Money green", QColor(192, 220, 192)}, {"Sky blue", QColor(166, 202, 240)},
      {"Cream", QColor(255, 251, 240)},   {"Medium grey", QColor(160, 160, 164)}, {"Light yellow", QColor(255, 255, 128)},
      {"Light cyan", QColor(192, 255, 255)}};
  // Each action captures its own colour by value, so the loop variable may go out of scope.
  for (const TNamed& n : standard)
    menu->addAction(Swatch(n.Colour), QLatin1String(n.Name), this, [this, c = n.Colour] { Choose(c); });
  QMenu* system = menu->addMenu(QStringLiteral("System colours"));
  const struct {
    const char* Name;
    QPalette::ColorRole Role;
  } roles[] = {{"Window", QPalette::Window},         {"Window text", QPalette::WindowText},
               {"Base", QPalette::Base},             {"Text", QPalette::Text},
               {"Button", QPalette::Button},         {"Button text", QPalette::ButtonText},
               {"Highlight", QPalette::Highlight},   {"Highlighted text", QPalette::HighlightedText},
               {"Tool tip", QPalette::ToolTipBase}};
  for (const auto& r : roles) {
    // Copied so the lambda captures the role by value; palette() is the box's own palette, and
    // toRgb stores the colour in RGB form.
    const QPalette::ColorRole role = r.Role;
    // The system colour's value at the time it is chosen.
    system->addAction(QLatin1String(r.Name), this, [this, role] { Choose(palette().color(role).toRgb()); });
  }
  menu->addSeparator();
  menu->addAction(QStringLiteral("Custom..."), this, [this] { ChooseCustom(); });
  // The button drops this menu down when pressed, and the menu, parented to the button, is deleted
  // with it.
  setMenu(menu);
  // Shows the initial white swatch before any colour is set.
  UpdateSwatch();
}

void TColourBox::SetColour(const QColor& colour) {
  // Rebuilding from red, green and blue drops alpha and any non-RGB spec: a half-transparent red
  // is stored as opaque red.
  colour_ = QColor(colour.red(), colour.green(), colour.blue());
  UpdateSwatch();
}

void TColourBox::Choose(const QColor& colour) {
  SetColour(colour);
  // Emits the stored, normalised colour rather than the argument, and emits even when the colour
  // did not change.
  emit ColourChanged(colour_);
}

void TColourBox::ChooseCustom() {
  const QColor c = QColorDialog::getColor(colour_, this);
  // A cancelled dialog returns an invalid colour, so cancelling keeps the colour and emits
  // nothing.
  if (c.isValid()) Choose(c);
}

// Called after every change to colour_ so the icon matches it.
void TColourBox::UpdateSwatch() { setIcon(Swatch(colour_)); }
