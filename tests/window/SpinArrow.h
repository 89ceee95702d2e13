#pragma once
// A click on a spin box's up or down arrow, where its style draws it, as the
// user makes it.
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTest>

inline QPoint SpinArrow(QSpinBox* spin, bool up) {
  QStyleOptionSpinBox arrows;
  arrows.initFrom(spin);
  arrows.rect = spin->rect();
  arrows.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
  arrows.buttonSymbols = spin->buttonSymbols();
  arrows.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  arrows.frame = spin->hasFrame();
  const QStyle::SubControl arrow = up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
  return spin->style()->subControlRect(QStyle::CC_SpinBox, &arrows, arrow, spin).center();
}

inline void ClickSpinArrow(QSpinBox* spin, bool up) {
  QTest::mouseClick(spin, Qt::LeftButton, {}, SpinArrow(spin, up));
}
