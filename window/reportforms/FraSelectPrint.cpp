/*
 * Builds the print options frame and keeps each option in a field of its own, mirrored in its
 * control. The host's setters write both the field and the control. SetOrientation and
 * SetPrintInColour also fire their change event, while SetCopies hides the event the up-down
 * raises through settingCopies_. User clicks on the radio buttons or the colour box go through
 * those same setters, so host and user changes fire alike. The font button and the up-down fire
 * their events directly, and the printer button hands the dialog to the current report forms host.
 */
#include "FraSelectPrint.h"

#include <QFontDialog>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include "ReportFormsHost.h"
#include "ui_FraSelectPrint.h"

namespace {

// A sheet of paper with a few lines of text, in the given orientation.
QPixmap PagePicture(bool landscape) {
  // Landscape is wider than high, 46 by 34 pixels; portrait swaps the two.
  const QSize size = landscape ? QSize(46, 34) : QSize(34, 46);
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  // The outline runs one pixel inside the right and bottom edges so those lines stay on the
  // pixmap.
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  p.setPen(QColor(128, 128, 128));
  // Lines every 5 pixels from y 6 while y is below height minus 5, inset 5 pixels at each side:
  // landscape (height 34) gets y 6, 11, 16, 21 and 26, five lines; portrait (height 46) gets
  // seven, up to y 36.
  for (int y = 6; y < size.height() - 5; y += 5) p.drawLine(5, y, size.width() - 6, y);
  return picture;
}

}  // namespace

// Empty unless a test installs one, so cmdFontClick falls back to QFontDialog.
TFrameSelectPrint::TFontChooser TFrameSelectPrint::FontChooser;

TFrameSelectPrint::TFrameSelectPrint(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TFrameSelectPrint>()) {
  ui->setupUi(this);
  // The font button shows its caption whole, its right edge kept in place.
  {
    QPushButton* font = ui->cmdFont;
    // The button is widened to at least its size hint, and its new x is the old right edge plus
    // one minus the width: right 299 and width 90 give x 210.
    const int width = std::max(font->width(), font->sizeHint().width());
    font->setGeometry(font->geometry().right() + 1 - width, font->y(), width, font->height());
  }
  // The copies box is the up-down's own edit: it changes only with the
  // up-down (or the arrow keys), never by typing.
  if (auto* edit = ui->spnCopies->findChild<QLineEdit*>()) {
    edit->setObjectName(QStringLiteral("txtCopies"));
    edit->setReadOnly(true);
  }
  ui->lblCopies->setBuddy(ui->spnCopies);
  ui->lblFontSample->setAutoFillBackground(true);
  QPalette white = ui->lblFontSample->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  ui->lblFontSample->setPalette(white);
  ui->imgLandscape->setPixmap(PagePicture(true));
  ui->imgPortrait->setPixmap(PagePicture(false));
  // Only the landscape picture shows until the host sets an orientation.
  ui->imgPortrait->setVisible(false);
  connect(ui->cmdFont, &QPushButton::clicked, this, &TFrameSelectPrint::cmdFontClick);
  connect(ui->cmdPrintSetup, &QPushButton::clicked, this, &TFrameSelectPrint::cmdPrintSetupClick);
  connect(ui->optLandscape, &QRadioButton::clicked, this, &TFrameSelectPrint::optLandscapeClick);
  connect(ui->optPortrait, &QRadioButton::clicked, this, &TFrameSelectPrint::optPortraitClick);
  connect(ui->chkColour, &QCheckBox::clicked, this, &TFrameSelectPrint::chkColourClick);
  connect(ui->spnCopies, &QSpinBox::valueChanged, this, &TFrameSelectPrint::txtCopiesChange);
}

TFrameSelectPrint::~TFrameSelectPrint() = default;

void TFrameSelectPrint::SetFont(const QFont& font) {
  font_ = font;
  ShowFontSample();
}

void TFrameSelectPrint::ShowFontSample() {
  ui->lblFontSample->setFont(font_);
  const qreal size = font_.pointSizeF() > 0 ? font_.pointSizeF() : font_.pointSize();
  ui->lblFontSample->setText(font_.family() + QStringLiteral(" size ") + QString::number(size));
}

void TFrameSelectPrint::SetOrientation(EnumPrintOrientation value) {
  orientation_ = value;
  const bool portrait = value == conPOPORTRAIT;
  ui->optPortrait->setChecked(portrait);
  ui->optLandscape->setChecked(!portrait);
  ui->imgPortrait->setVisible(portrait);
  ui->imgLandscape->setVisible(!portrait);
  // Fires on every call, even with an unchanged value, and for user clicks too, since both radio
  // handlers call this setter.
  Fire(OnOrientationChanged);
}

void TFrameSelectPrint::SetCopies(int value) {
  copies_ = value;
  // The flag makes txtCopiesChange ignore the valueChanged that setValue emits. Copies keeps the
  // host's number while CopiesShown reads the box.
  settingCopies_ = true;
  ui->spnCopies->setValue(value);
  settingCopies_ = false;
}

int TFrameSelectPrint::CopiesShown() const { return ui->spnCopies->value(); }

void TFrameSelectPrint::SetPrintInColour(bool value) {
  printInColour_ = value;
  const QSignalBlocker quiet(ui->chkColour);
  ui->chkColour->setChecked(value);
  // Fires whether the host or the box's click handler made the call.
  Fire(OnPrintInColourChanged);
}

void TFrameSelectPrint::SetSetAsDefault(bool value) {
  setAsDefault_ = value;
  // chkDefault has no handler, so setAsDefault_ keeps the host's value and DefaultChecked reads
  // the box as the user left it.
  ui->chkDefault->setChecked(value);
}

bool TFrameSelectPrint::DefaultChecked() const { return ui->chkDefault->isChecked(); }

void TFrameSelectPrint::SetAllProperties(EnumPrintOrientation orientation, int copies, bool printInColour,
                                         bool setAsDefault) {
  // Orientation goes first, so its event fires before the colour event; the copies step fires
  // nothing.
  SetOrientation(orientation);
  SetCopies(copies);
  SetPrintInColour(printInColour);
  SetSetAsDefault(setAsDefault);
}

void TFrameSelectPrint::cmdFontClick() {
  QFont chosen = font_;
  bool ok = false;
  // An installed chooser edits chosen in place, starting from the current font.
  if (FontChooser) {
    ok = FontChooser(chosen, this);
  } else {
    chosen = QFontDialog::getFont(&ok, font_, this);
  }
  // Cancelling leaves the font and the sample as they were and fires nothing.
  if (!ok) return;
  font_ = chosen;
  ShowFontSample();
  Fire(OnFontChanged);
}

void TFrameSelectPrint::cmdPrintSetupClick() { ReportFormsHost().ShowPrinterSetup(this); }

void TFrameSelectPrint::optLandscapeClick() { SetOrientation(conPOLANDSCAPE); }

void TFrameSelectPrint::optPortraitClick() { SetOrientation(conPOPORTRAIT); }

void TFrameSelectPrint::chkColourClick() { SetPrintInColour(ui->chkColour->isChecked()); }

void TFrameSelectPrint::txtCopiesChange() {
  // Skips the change the frame made itself in SetCopies; only up-down or arrow-key changes reach
  // the host.
  if (settingCopies_) return;
  Fire(OnCopiesChanged);
}
