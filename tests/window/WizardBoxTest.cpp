/*
 * Tests for TWizardBox, a widget that shows a white header strip holding a bold caption and a
 * plain sub-caption, with sunken lines under the header and along its bottom. The box follows its
 * host's resizes on its anchored sides, places other controls against itself through BoundTo by
 * position code, and sets its host's size through SizeTo. Tests either build the box from the
 * Designer form in the WizardHost fixture or construct it directly on a plain QWidget. Geometry
 * after a resize is polled with ExpectGeometrySoon, and pixel checks grab an image and test it
 * with IsWhite.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "WizardBox.h"
#include "ui_WizardHostForm.h"

namespace {

// The host form of the tests: a Designer form with a box promoted from
// QWidget at (10, 20, 400 x 250), anchored on all four sides, a page control
// and four buttons of unequal widths (Cancel 75, Next 80, Back 90, Help 60).
class WizardHost : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so every test starts from an untouched form.
  void SetUp() override { ui.setupUi(&form); }
  TWizardBox* Box() { return ui.wizWizard; }
  QDialog form;
  Ui::WizardHostForm ui;
};

// Waits a while for the window system to deliver a resize, then checks.
void ExpectGeometrySoon(const QWidget& w, const QRect& expected) {
  (void)QTest::qWaitFor([&]() { return w.geometry() == expected; }, 2000);
  // The wait's result is ignored so that a timeout still reports the actual geometry through
  // EXPECT_EQ.
  EXPECT_EQ(w.geometry(), expected);
}

// Alpha is ignored; only the three colour channels must be 255.
bool IsWhite(QRgb pixel) { return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255; }

}  // namespace

TEST_F(WizardHost, DesignerFormCreatesTheBoxWithItsProperties) {
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->geometry(), QRect(10, 20, 400, 250));
  EXPECT_EQ(Box()->Anchors(), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  EXPECT_EQ(Box()->Caption(), "Planner style");
  EXPECT_EQ(Box()->CaptionLabel()->text(), "Planner style");
  EXPECT_EQ(Box()->SubCaption(), "");
}

TEST(WizardBox, ConstructionPlacesHeaderLinesAndLabels) {
  QWidget host;
  host.resize(500, 400);
  QFont hostFont(QStringLiteral("DejaVu Sans"), 11);
  host.setFont(hostFont);
  TWizardBox box(&host);
  box.setGeometry(0, 0, 300, 200);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

  EXPECT_TRUE(box.Caption().isEmpty());
  EXPECT_TRUE(box.CaptionLabel()->text().isEmpty());
  // The header is 48 high, with the 2-high upper line just below it; the lower line takes the
  // box's last two rows, 200 - 2 = 198.
  EXPECT_EQ(box.HeaderPanel()->geometry(), QRect(0, 0, 300, 48));
  EXPECT_EQ(box.UpperLine()->geometry(), QRect(0, 48, 300, 2));
  EXPECT_EQ(box.LowerLine()->geometry(), QRect(0, 198, 300, 2));
  for (QFrame* line : {box.UpperLine(), box.LowerLine()}) {
    EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
    EXPECT_NE(line->frameShape(), QFrame::NoFrame);
  }
  // Caption 16, 8 and 128 short of the header's right edge; sub-caption
  // 32, 24 and 136 short; both 16 high, on the header.
  EXPECT_EQ(box.CaptionLabel()->parentWidget(), box.HeaderPanel());
  EXPECT_EQ(box.CaptionLabel()->geometry(), QRect(16, 8, 300 - 16 - 128, 16));
  EXPECT_EQ(box.SubCaptionLabel()->parentWidget(), box.HeaderPanel());
  EXPECT_EQ(box.SubCaptionLabel()->geometry(), QRect(32, 24, 300 - 32 - 136, 16));
  EXPECT_TRUE(box.CaptionLabel()->font().bold());
  EXPECT_FALSE(box.SubCaptionLabel()->font().bold());
  for (QLabel* label : {box.CaptionLabel(), box.SubCaptionLabel()}) {
    // Both labels take the host's font family and size, here 11 points.
    EXPECT_EQ(label->font().family(), hostFont.family());
    EXPECT_EQ(label->font().pointSize(), 11);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  }
  // The white strip and the sunken line drawn under it; nothing drawn by the
  // box itself in the middle.
  const QImage picture = box.grab().toImage();
  // (5, 2) and (295, 47) are corners of the white header, rows 0 to 47; row 48 is the upper line,
  // so it is not white.
  EXPECT_TRUE(IsWhite(picture.pixel(5, 2)));
  EXPECT_TRUE(IsWhite(picture.pixel(295, 47)));
  EXPECT_FALSE(IsWhite(picture.pixel(150, 48)));
  // Two points in the middle must match because the box paints nothing there, and both show the
  // host's background.
  EXPECT_EQ(picture.pixel(150, 120), picture.pixel(150, 140));
}

TEST(WizardBox, CaptionsReachTheirLabelsAndLongTextIsCut) {
  QWidget host;
  host.resize(400, 200);
  TWizardBox box(&host);
  box.setGeometry(0, 0, 300, 150);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  box.SetSubCaption(QStringLiteral("Choose the style of the planner"));
  EXPECT_EQ(box.SubCaptionLabel()->text(), "Choose the style of the planner");
  // Two hundred W glyphs are far wider than the 156-pixel label (300 - 16 - 128), so the text must
  // be cut.
  box.SetCaption(QString(200, QChar(u'W')));
  // The caption is cut at the label's right edge (300 - 128): the header
  // stays white to its right, on both caption rows.
  QImage header = box.HeaderPanel()->grab().toImage();
  bool inked = false;
  // Row 14 lies inside the caption label's rows 8 to 23; any non-white pixel there shows the
  // caption was drawn.
  for (int x = 16; x < 172; ++x) inked = inked || !IsWhite(header.pixel(x, 14));
  EXPECT_TRUE(inked);
  // Column 172 is the label's right edge (300 - 128); from there to the header's end, the caption
  // rows must stay white.
  for (int x = 172; x < 300; ++x)
    for (int y = 8; y < 24; ++y) ASSERT_TRUE(IsWhite(header.pixel(x, y))) << x << "," << y;

  box.SetCaption(QString());
  EXPECT_EQ(box.Caption(), "");
  EXPECT_EQ(box.CaptionLabel()->text(), "");
  // Clearing the caption leaves the header at its full 48 rows.
  EXPECT_EQ(box.HeaderPanel()->height(), 48);
  header = box.HeaderPanel()->grab().toImage();
  for (int x = 0; x < 300; x += 7) ASSERT_TRUE(IsWhite(header.pixel(x, 12))) << x;
}

TEST_F(WizardHost, BoundToPlacesEachPositionWithTheControlsOwnWidth) {
  // In the cases below, position 0 fills the box below its header with an 8 margin: (18, 76) down
  // to 262. Position 5 starts 8 inside the box top, at y 28. Buttons stand 8 below the box bottom,
  // at y 278. Their x subtracts the slot number times the control's own width plus the gaps:
  // Cancel 75 + 8, Next 2 * 80 + 16, Back 3 * 90 + 16, Help 4 * 60 + 24.
  struct Case {
    const char* control;
    int position;
    QRect expected;
  };
  // Box (10, 20, 400 x 250): right edge 410, bottom 270, buttons at 278.
  const Case cases[] = {
      {"pgcPages", 0, QRect(18, 76, 300, 186)},
      {"pgcPages", 5, QRect(18, 28, 300, 242)},
      {"cmdCancel", 1, QRect(410 - 75 - 8, 278, 75, 25)},
      {"cmdNext", 3, QRect(410 - 160 - 16, 278, 80, 25)},
      {"cmdBack", 2, QRect(410 - 270 - 16, 278, 90, 25)},
      {"cmdHelp", 4, QRect(410 - 240 - 24, 278, 60, 25)},
      {"cmdHelp", 6, QRect(0, 0, 60, 25)},
      {"cmdHelp", 255, QRect(0, 0, 60, 25)},
      {"pgcPages", -1, QRect(5, 5, 300, 100)},
  };
  // Each case builds its own form, so an earlier placement cannot move a control for a later case.
  for (const Case& c : cases) {
    QDialog host;
    Ui::WizardHostForm form;
    form.setupUi(&host);
    auto* control = host.findChild<QWidget*>(c.control);
    ASSERT_NE(control, nullptr) << c.control;
    form.wizWizard->BoundTo(control, c.position);
    EXPECT_EQ(control->geometry(), c.expected) << c.control << " at " << c.position;
  }
}

TEST_F(WizardHost, EqualButtonsMakeTheWizardRow) {
  const QList<QPushButton*> row{ui.cmdHelp, ui.cmdBack, ui.cmdNext, ui.cmdCancel};
  for (QPushButton* b : row) b->resize(75, 23);
  Box()->BoundTo(ui.cmdCancel, 1);
  Box()->BoundTo(ui.cmdNext, 3);
  Box()->BoundTo(ui.cmdBack, 2);
  Box()->BoundTo(ui.cmdHelp, 4);
  // With the box at (10, 20, 400 x 250), its right edge is 410.
  const int boxRight = Box()->geometry().left() + Box()->width();
  EXPECT_EQ(boxRight - (ui.cmdCancel->x() + 75), 8);
  EXPECT_EQ(ui.cmdCancel->x() - (ui.cmdNext->x() + 75), 8);
  // Back sits flush against Next, while the other gaps are 8.
  EXPECT_EQ(ui.cmdNext->x() - (ui.cmdBack->x() + 75), 0);
  EXPECT_EQ(ui.cmdBack->x() - (ui.cmdHelp->x() + 75), 8);
  // Every button sits at 20 + 250 + 8 = 278.
  for (QPushButton* b : row) EXPECT_EQ(b->y(), Box()->y() + Box()->height() + 8);
}

TEST_F(WizardHost, BoxFollowsTheHostOnAllSidesAndPlacedControlsStay) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  Box()->BoundTo(ui.pgcPages, 0);
  Box()->BoundTo(ui.cmdCancel, 1);
  const QRect page = ui.pgcPages->geometry();
  const QRect cancel = ui.cmdCancel->geometry();

  // The box is anchored on all four sides, so it grows by the same 100 x 50, to 500 x 300.
  form.resize(520, 360);  // 100 wider, 50 taller
  ExpectGeometrySoon(*Box(), QRect(10, 20, 500, 300));
  EXPECT_EQ(Box()->HeaderPanel()->geometry(), QRect(0, 0, 500, 48));
  EXPECT_EQ(Box()->UpperLine()->geometry(), QRect(0, 48, 500, 2));
  EXPECT_EQ(Box()->LowerLine()->geometry(), QRect(0, 298, 500, 2));
  EXPECT_EQ(Box()->CaptionLabel()->width(), 500 - 16 - 128);
  EXPECT_EQ(Box()->SubCaptionLabel()->width(), 500 - 32 - 136);
  // A BoundTo placement is taken once, and placed controls do not follow later resizes.
  EXPECT_EQ(ui.pgcPages->geometry(), page);
  EXPECT_EQ(ui.cmdCancel->geometry(), cancel);

  // Placed again, they take the new box into account.
  Box()->BoundTo(ui.cmdCancel, 1);
  // Placed against the new box: right edge 10 + 500 = 510, and y = 20 + 300 + 8 = 328.
  EXPECT_EQ(ui.cmdCancel->geometry(), QRect(510 - 75 - 8, 328, 75, 25));
  form.resize(420, 310);
  ExpectGeometrySoon(*Box(), QRect(10, 20, 400, 250));
}

TEST(WizardBox, AnchorsDecideWhichSidesFollow) {
  struct Case {
    Qt::Edges anchors;
    QRect expected;  // after the host grows by 40 x 30
  };
  // An anchored right or bottom edge keeps its distance to the host. With only Right and Bottom,
  // the box moves by 40 x 30 without growing; with Left, Top and Right, only its width grows.
  const Case cases[] = {
      {Qt::LeftEdge | Qt::TopEdge, QRect(10, 20, 100, 80)},
      {Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge, QRect(10, 20, 140, 80)},
      {Qt::RightEdge | Qt::BottomEdge, QRect(50, 50, 100, 80)},
      {Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge, QRect(10, 20, 140, 110)},
  };
  for (const Case& c : cases) {
    QWidget host;
    host.resize(200, 150);
    TWizardBox box(&host);
    box.setGeometry(10, 20, 100, 80);
    box.SetAnchors(c.anchors);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.resize(240, 180);
    ExpectGeometrySoon(box, c.expected);
  }
}

TEST_F(WizardHost, HiddenHostResizedBeforeBoundToIsFollowed) {
  // A host scaled before it is shown: BoundTo already sees the box that
  // follows the new size.
  form.resize(520, 360);
  Box()->BoundTo(ui.cmdCancel, 1);
  // Before the form is shown, BoundTo finds the box already fitted to 520 x 360, less margins of
  // 20 across and 60 down.
  EXPECT_EQ(Box()->geometry(), QRect(10, 20, 500, 300));
  EXPECT_EQ(ui.cmdCancel->geometry(), QRect(510 - 75 - 8, 328, 75, 25));
  EXPECT_EQ(Box()->HeaderPanel()->width(), 500);
}

TEST_F(WizardHost, SizeToMakesTheBox580By320UnlessKept) {
  struct Case {
    QSize boxSize;
    bool keep;
    QSize formAfter;
  };
  // With keep set, the form fits the box as it is, plus margins: 420 x 310. Without it, the box
  // becomes 580 x 320 and the form 600 x 380.
  const Case cases[] = {
      {QSize(400, 250), true, QSize(420, 310)},
      {QSize(400, 250), false, QSize(600, 380)},
      {QSize(580, 320), false, QSize(600, 380)},
  };
  for (const Case& c : cases) {
    QDialog host;
    Ui::WizardHostForm f;
    f.setupUi(&host);
    // The form keeps the box's margins: 20 across, 60 down.
    host.resize(c.boxSize.width() + 20, c.boxSize.height() + 60);
    // FollowHost fits the box to the hidden host now, so the assertion below sees the size the
    // case asks for.
    f.wizWizard->FollowHost();
    ASSERT_EQ(f.wizWizard->size(), c.boxSize);
    f.wizWizard->SizeTo(&host, c.keep);
    EXPECT_EQ(host.size(), c.formAfter) << c.boxSize.width() << " keep " << c.keep;
    EXPECT_EQ(f.wizWizard->size(), c.keep ? c.boxSize : QSize(580, 320));
  }
}
