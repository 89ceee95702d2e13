// The print options frame: properties show in the controls, the events fire
// as the host expects (and only then).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "FraSelectPrint.h"

namespace {

// Each of the four frame events appends one tag to events and checks that the sender is this
// frame, so a test can compare the list to see which events fired, how often and in what order.
class PrintFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    frame.OnFontChanged = [this](TFrameSelectPrint* s) { Record(s, "font"); };
    frame.OnOrientationChanged = [this](TFrameSelectPrint* s) { Record(s, "orientation"); };
    frame.OnCopiesChanged = [this](TFrameSelectPrint* s) { Record(s, "copies"); };
    frame.OnPrintInColourChanged = [this](TFrameSelectPrint* s) { Record(s, "colour"); };
  }
  // FontChooser is static and outlives the frame, so a chooser set by one test would still be in
  // place in the next one unless it is cleared here.
  void TearDown() override { TFrameSelectPrint::FontChooser = nullptr; }
  void Record(TFrameSelectPrint* sender, const char* what) {
    EXPECT_EQ(sender, &frame);
    events << QString::fromLatin1(what);
  }
  template <class T>
  T* Find(const char* name) {
    // A missing control is a non-fatal failure that names the object, so the rest of the test
    // still runs.
    T* w = frame.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  TFrameSelectPrint frame;
  QStringList events;
};

}  // namespace

TEST_F(PrintFrame, ControlsAndCaptions) {
  const struct {
    const char* name;
    const char* caption;
  } controls[] = {{"cmdFont", "Change..."}, {"cmdPrintSetup", "Printer..."}};
  for (const auto& c : controls) EXPECT_EQ(Find<QPushButton>(c.name)->text(), c.caption);
  EXPECT_EQ(Find<QGroupBox>("grpPrintOptions")->title(), "Print options:");
  EXPECT_EQ(Find<QGroupBox>("grpPrintFont")->title(), "Font sample");
  EXPECT_EQ(Find<QGroupBox>("grpOrientation")->title(), "Orientation:");
  EXPECT_EQ(Find<QLabel>("lblFontSample")->text(), "Font sample");
  EXPECT_EQ(Find<QRadioButton>("optLandscape")->text(), "Landscape");
  EXPECT_EQ(Find<QRadioButton>("optPortrait")->text(), "Portrait");
  EXPECT_EQ(Find<QLabel>("lblCopies")->text(), "Copies: ");
  EXPECT_EQ(Find<QLineEdit>("txtCopies")->text(), "1");
  // The copies text box is read-only; the count changes only through the spin box, whose range of
  // 1 to 999 is checked next.
  EXPECT_TRUE(Find<QLineEdit>("txtCopies")->isReadOnly());
  EXPECT_EQ(Find<QSpinBox>("spnCopies")->minimum(), 1);
  EXPECT_EQ(Find<QSpinBox>("spnCopies")->maximum(), 999);
  EXPECT_EQ(Find<QCheckBox>("chkColour")->text(), "Print in colour");
  // The colour box starts hidden, though it already carries its caption.
  EXPECT_TRUE(Find<QCheckBox>("chkColour")->isHidden());
  EXPECT_EQ(Find<QCheckBox>("chkDefault")->text(), "Set these options as the default for all reports");
  EXPECT_NE(Find<QLabel>("imgLandscape"), nullptr);
}

TEST_F(PrintFrame, OrientationChecksItsButtonAndShowsOnlyItsPicture) {
  const struct {
    EnumPrintOrientation value;
    bool portrait;
  } cases[] = {{conPOPORTRAIT, true}, {conPONONE, false}, {conPOLANDSCAPE, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.value));
    // Cleared for each case, so every SetOrientation must fire exactly one orientation event, even
    // when the value does not change which button is checked, as from none to landscape.
    events.clear();
    frame.SetOrientation(c.value);
    EXPECT_EQ(frame.Orientation(), c.value);
    EXPECT_EQ(Find<QRadioButton>("optPortrait")->isChecked(), c.portrait);
    EXPECT_EQ(Find<QRadioButton>("optLandscape")->isChecked(), !c.portrait);
    EXPECT_EQ(Find<QLabel>("imgPortrait")->isHidden(), !c.portrait);
    EXPECT_EQ(Find<QLabel>("imgLandscape")->isHidden(), c.portrait);
    EXPECT_EQ(events, QStringList{"orientation"});
  }
  // A click on a radio sets the property with its event.
  events.clear();
  frame.show();
  // The loop ends on landscape, so this click on Portrait is a real change and must set the
  // property and fire one event.
  QTest::mouseClick(Find<QRadioButton>("optPortrait"), Qt::LeftButton);
  EXPECT_EQ(frame.Orientation(), conPOPORTRAIT);
  EXPECT_EQ(events, QStringList{"orientation"});
}

TEST_F(PrintFrame, UpDownFiresCopiesChangedAndLeavesTheProperty) {
  // Unlike SetOrientation, SetCopies fires no event; it only puts the count in the text box.
  frame.SetCopies(3);
  EXPECT_TRUE(events.isEmpty());
  EXPECT_EQ(Find<QLineEdit>("txtCopies")->text(), "3");
  auto* spin = Find<QSpinBox>("spnCopies");
  spin->stepUp();
  spin->stepUp();
  EXPECT_EQ(events, (QStringList{"copies", "copies"}));
  EXPECT_EQ(Find<QLineEdit>("txtCopies")->text(), "5");
  // Two steps from 3 give 5, and each step fires copies. The controls show 5, but Copies keeps the
  // 3 the host wrote.
  EXPECT_EQ(frame.CopiesShown(), 5);
  EXPECT_EQ(frame.Copies(), 3);
}

TEST_F(PrintFrame, FontDialogConfirmedOrCancelled) {
  frame.SetFont(QFont("DejaVu Sans", 10));
  EXPECT_TRUE(events.isEmpty());
  // The sample label reads "<family> size <points>".
  EXPECT_EQ(Find<QLabel>("lblFontSample")->text(), "DejaVu Sans size 10");

  QFont offered;
  // Returning false stands for a cancelled dialog. The chooser still receives the frame's current
  // font, which offered captures, but the frame keeps that font and fires nothing.
  TFrameSelectPrint::FontChooser = [&offered](QFont& font, QWidget*) {
    offered = font;
    return false;
  };
  frame.cmdFontClick();
  EXPECT_EQ(offered.family(), "DejaVu Sans");
  EXPECT_TRUE(events.isEmpty());
  EXPECT_EQ(frame.Font().family(), "DejaVu Sans");
  EXPECT_EQ(Find<QLabel>("lblFontSample")->text(), "DejaVu Sans size 10");

  // Returning true with a new font changes Font, fires one font event and sets both the sample's
  // text and its own font.
  TFrameSelectPrint::FontChooser = [](QFont& font, QWidget*) {
    font = QFont("DejaVu Serif", 12);
    return true;
  };
  frame.cmdFontClick();
  EXPECT_EQ(events, QStringList{"font"});
  EXPECT_EQ(frame.Font().family(), "DejaVu Serif");
  EXPECT_EQ(Find<QLabel>("lblFontSample")->text(), "DejaVu Serif size 12");
  EXPECT_EQ(Find<QLabel>("lblFontSample")->font().family(), "DejaVu Serif");
}

TEST_F(PrintFrame, SetAllPropertiesInOrderAndDefaultBox) {
  // The arguments are orientation, copies, colour and default. Only orientation and colour fire,
  // in that order; the copies and default writes are silent.
  frame.SetAllProperties(conPOPORTRAIT, 4, true, true);
  EXPECT_EQ(events, (QStringList{"orientation", "colour"}));
  EXPECT_EQ(frame.Copies(), 4);
  EXPECT_TRUE(frame.PrintInColour());
  EXPECT_TRUE(Find<QCheckBox>("chkColour")->isChecked());
  EXPECT_TRUE(frame.SetAsDefault());
  EXPECT_TRUE(frame.DefaultChecked());
  // The box is read from the control; the property keeps the host's value.
  Find<QCheckBox>("chkDefault")->setChecked(false);
  EXPECT_FALSE(frame.DefaultChecked());
  EXPECT_TRUE(frame.SetAsDefault());
}
