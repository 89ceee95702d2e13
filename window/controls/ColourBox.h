#pragma once
// A colour box: a button showing its colour that drops down the standard
// and system colours, "Default" (the box's own reset colour) and
// "Custom..." (the colour dialog). Every choice is kept as a plain RGB
// colour: a system colour as its current RGB value.
#include <QColor>
#include <QPushButton>

class TColourBox : public QPushButton {
  Q_OBJECT
 public:
  explicit TColourBox(QWidget* parent = nullptr);

  QColor Colour() const { return colour_; }
  // Sets the colour without telling anyone.
  void SetColour(const QColor& colour);
  // The colour "Default" gives.
  void SetDefaultColour(const QColor& colour) { default_ = colour; }
  QColor DefaultColour() const { return default_; }
  // A choice of the drop-down (by the user): sets the colour and emits.
  void Choose(const QColor& colour);

 signals:
  void ColourChanged(const QColor& colour);

 private:
  void UpdateSwatch();
  void ChooseCustom();

  QColor colour_ = Qt::white;
  QColor default_ = Qt::white;
};
