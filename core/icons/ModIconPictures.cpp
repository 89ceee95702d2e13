// The pictograms of the built-in icons (groups A and H, and the sun and moon
// of group S), each drawn with simple shapes on a 20 x 20 design square.
#include "ModIconPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "ModIconFont.h"

namespace {

using P = QPainter;

// The dark colour used for outlines, wheels and details in many pictograms.
const QColor kInk(40, 40, 40);

// Round caps and joins stop the short, thick strokes of these small pictures from ending in square
// corners.
void Pen(P& p, const QColor& c, double w = 1.0) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}
void Brush(P& p, const QColor& c) { p.setBrush(c); }
void NoPen(P& p) { p.setPen(Qt::NoPen); }

// Draws a closed polygon from a brace list of points with the current pen and brush; with an empty
// brush only the outline shows.
void Poly(P& p, std::initializer_list<QPointF> pts) { p.drawPolygon(QPolygonF(QList<QPointF>(pts))); }

// A coin that fills the design square, with its sign drawn in ink at double scale. The pen is
// removed before the text so the glyph is not outlined.
void Coin(P& p, QChar sign, const QColor& fill, const QColor& ink) {
  Pen(p, ink.darker(130), 1.2);
  Brush(p, fill);
  p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
  NoPen(p);
  IconFont::DrawTextCentred(p, QRect(0, 0, 20, 20), QString(sign), ink, 2);
}

// A side view of a car in the body colour: the outline path, two light windows, then dark wheels
// with grey hubs. Later shapes cover earlier ones, so the wheels must come after the body.
void Car(P& p, const QColor& body) {
  NoPen(p);
  Brush(p, body);
  QPainterPath path;
  path.moveTo(1, 14);
  path.lineTo(1, 10);
  path.lineTo(5, 9.5);
  path.lineTo(7.5, 5.5);
  path.lineTo(14, 5.5);
  path.lineTo(16.5, 9.5);
  path.lineTo(19, 10.5);
  path.lineTo(19, 14);
  path.closeSubpath();
  p.drawPath(path);
  Brush(p, QColor(200, 230, 255));
  Poly(p, {{6.5, 9.5}, {8.3, 6.7}, {10.3, 6.7}, {10.3, 9.5}});
  Poly(p, {{11.3, 9.5}, {11.3, 6.7}, {13.5, 6.7}, {15.3, 9.5}});
  Brush(p, kInk);
  p.drawEllipse(QPointF(5.5, 14.5), 2.6, 2.6);
  p.drawEllipse(QPointF(14.5, 14.5), 2.6, 2.6);
  Brush(p, QColor(190, 190, 190));
  p.drawEllipse(QPointF(5.5, 14.5), 1.1, 1.1);
  p.drawEllipse(QPointF(14.5, 14.5), 1.1, 1.1);
}

// Draws a fork with its handle at forkX and three tines at forkX - 1.6, forkX and forkX + 1.6, and
// a knife whose flat back lies at knifeX - 0.8. Callers narrow the pair with a horizontal scale,
// which scales these x values too.
void KnifeAndFork(P& p, double forkX, double knifeX) {
  Pen(p, QColor(110, 110, 120), 1.2);
  p.drawLine(QPointF(forkX, 9), QPointF(forkX, 18.5));
  p.drawLine(QPointF(forkX - 1.6, 2), QPointF(forkX - 1.6, 7.5));
  p.drawLine(QPointF(forkX, 2), QPointF(forkX, 7.5));
  p.drawLine(QPointF(forkX + 1.6, 2), QPointF(forkX + 1.6, 7.5));
  // Angles are in sixteenths of a degree. Starting at 180 degrees and sweeping 180 more passes
  // through the bottom, giving a lower half circle that joins the tines to the handle.
  p.drawArc(QRectF(forkX - 1.6, 5.5, 3.2, 4), 180 * 16, 180 * 16);
  NoPen(p);
  Brush(p, QColor(110, 110, 120));
  QPainterPath blade;
  blade.moveTo(knifeX - 0.8, 18.5);
  blade.lineTo(knifeX - 0.8, 2);
  // The cutting edge bulges out towards knifeX + 2.2 near the top, narrows to knifeX + 0.9 at y
  // 10.5, then runs straight down to the end of the handle.
  blade.cubicTo(knifeX + 2.2, 3, knifeX + 2.2, 8, knifeX + 0.9, 10.5);
  blade.lineTo(knifeX + 0.9, 18.5);
  blade.closeSubpath();
  p.drawPath(blade);
}

// A wine glass centred on x. scale widens only the bowl; the stem is a single line and the foot
// stays 5 wide.
void Glass(P& p, double x, double scale) {
  Pen(p, QColor(120, 120, 140), 1.0);
  Brush(p, QColor(190, 30, 60));
  QPainterPath bowl;
  bowl.moveTo(x - 3 * scale, 3);
  bowl.lineTo(x + 3 * scale, 3);
  bowl.cubicTo(x + 3 * scale, 9, x + 1, 10.5, x, 10.5);
  bowl.cubicTo(x - 1, 10.5, x - 3 * scale, 9, x - 3 * scale, 3);
  p.drawPath(bowl);
  p.drawLine(QPointF(x, 10.5), QPointF(x, 16.5));
  p.drawLine(QPointF(x - 2.5, 17), QPointF(x + 2.5, 17));
}

// A disc of radius r centred at c. With rays, eight short strokes at 45-degree steps run from r +
// 1.5 to r + 3.5 out from the centre, in a darker shade of fill.
void Sun(P& p, QPointF c, double r, const QColor& fill, bool rays) {
  if (rays) {
    Pen(p, fill.darker(120), 1.3);
    for (int i = 0; i < 8; ++i) {
      const double a = i * std::numbers::pi / 4;
      p.drawLine(QPointF(c.x() + std::cos(a) * (r + 1.5), c.y() + std::sin(a) * (r + 1.5)),
                 QPointF(c.x() + std::cos(a) * (r + 3.5), c.y() + std::sin(a) * (r + 3.5)));
    }
  }
  NoPen(p);
  Brush(p, fill);
  p.drawEllipse(c, r, r);
}

void Horizon(P& p, bool rising) {
  // Sky, a half sun on the horizon and an arrow up (rising) or down (setting).
  NoPen(p);
  Brush(p, rising ? QColor(255, 225, 150) : QColor(250, 170, 120));
  p.drawRect(QRectF(0, 0, 20, 14));
  // The state is saved and restored so the clip applies only to the sun. Centred on the horizon at
  // y 14, the sun shows just its upper half, and the water and arrow drawn next are not clipped.
  p.save();
  p.setClipRect(QRectF(0, 0, 20, 14));
  Sun(p, QPointF(10, 14), 5.5, rising ? QColor(255, 170, 0) : QColor(220, 60, 30), true);
  p.restore();
  Brush(p, QColor(70, 90, 160));
  p.drawRect(QRectF(0, 14, 20, 6));
  Brush(p, kInk);
  // The arrow points up with its tip at y 0.5 when rising, and down with its tip at y 4.5 when
  // setting.
  if (rising)
    Poly(p, {{10, 0.5}, {13, 4}, {7, 4}});
  else
    Poly(p, {{10, 4.5}, {13, 1}, {7, 1}});
}

}  // namespace

namespace IconArtDetail {

// Draws the pictogram of code on the 20 x 20 square, through whatever transform the painter
// already has. Returns true when the code has a pictogram; otherwise nothing is drawn and it
// returns false. The code is upper-cased first, so "aa" draws the same as "AA". Pen and brush are
// left as the last branch set them.
bool DrawPictogram(QPainter& p, const QString& code) {
  p.setRenderHint(QPainter::Antialiasing, true);
  const QString c = code.toUpper();
  // Sea, sand and a curved trunk, then three leaf ellipses drawn last so they sit over the top of
  // the trunk.
  if (c == QLatin1String("AA")) {  // Island
    NoPen(p);
    Brush(p, QColor(60, 140, 220));
    p.drawRect(QRectF(0, 14, 20, 6));
    Brush(p, QColor(240, 210, 120));
    p.drawEllipse(QRectF(2, 12, 16, 6));
    Pen(p, QColor(120, 80, 30), 1.6);
    QPainterPath trunk;
    trunk.moveTo(10, 14);
    trunk.quadTo(9, 9, 11.5, 5);
    p.drawPath(trunk);
    NoPen(p);
    Brush(p, QColor(30, 150, 50));
    p.drawEllipse(QRectF(5, 2.5, 7, 3.5));
    p.drawEllipse(QRectF(11, 2.5, 7, 3.5));
    p.drawEllipse(QRectF(8.5, 1, 6, 3));
  } else if (c == QLatin1String("AB")) {  // Car
    Car(p, QColor(210, 30, 30));
  } else if (c == QLatin1String("AC")) {  // Train
    // A rounded body with a window and two lamps. Below it, two slanting rails are joined by a
    // sleeper at y 17.5.
    NoPen(p);
    Brush(p, QColor(60, 90, 170));
    p.drawRoundedRect(QRectF(3.5, 1, 13, 14.5), 3, 3);
    Brush(p, QColor(200, 230, 255));
    p.drawRect(QRectF(5.5, 3, 9, 5));
    Brush(p, QColor(255, 230, 90));
    p.drawEllipse(QPointF(6.8, 12), 1.3, 1.3);
    p.drawEllipse(QPointF(13.2, 12), 1.3, 1.3);
    Pen(p, kInk, 1.2);
    p.drawLine(QPointF(5, 15.5), QPointF(2, 19.5));
    p.drawLine(QPointF(15, 15.5), QPointF(18, 19.5));
    p.drawLine(QPointF(3.5, 17.5), QPointF(16.5, 17.5));
  } else if (c == QLatin1String("AD")) {  // Boat
    // Water and a brown hull first, then two white sails with thin grey outlines on either side of
    // the mast line.
    NoPen(p);
    Brush(p, QColor(60, 140, 220));
    p.drawRect(QRectF(0, 16, 20, 4));
    Brush(p, QColor(150, 90, 40));
    Poly(p, {{2, 12.5}, {18, 12.5}, {15.5, 16.5}, {4.5, 16.5}});
    Brush(p, QColor(250, 250, 250));
    Pen(p, QColor(120, 120, 120), 0.8);
    Poly(p, {{10.5, 1.5}, {10.5, 11}, {17, 11}});
    Poly(p, {{9.5, 3.5}, {9.5, 11}, {4, 11}});
  } else if (c == QLatin1String("AE")) {  // Bicycle
    Pen(p, kInk, 1.4);
    // The brush stays empty for the rest of this branch, so the wheels and the closed frame
    // polygon are stroked, not filled.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 13.5), 4, 4);
    p.drawEllipse(QPointF(15.5, 13.5), 4, 4);
    Pen(p, QColor(220, 40, 40), 1.4);
    Poly(p, {{4.5, 13.5}, {8.5, 7}, {14, 7}, {10, 13.5}});
    p.drawLine(QPointF(14, 7), QPointF(15.5, 13.5));
    p.drawLine(QPointF(8.5, 7), QPointF(7.5, 5));
    Pen(p, kInk, 1.4);
    p.drawLine(QPointF(6, 5), QPointF(9, 5));
    p.drawLine(QPointF(14, 7), QPointF(13.2, 4));
    p.drawLine(QPointF(12, 4), QPointF(15, 4));
  } else if (c == QLatin1String("AF")) {
    // AF..AI are the coins at toolbar size and inside the contact square. In the grid, DrawBuiltIn
    // draws its own smaller coins instead.
    Coin(p, QChar(0x00A3), QColor(255, 215, 90), QColor(120, 80, 0));
  } else if (c == QLatin1String("AG")) {
    Coin(p, QLatin1Char('$'), QColor(150, 220, 140), QColor(0, 90, 0));
  } else if (c == QLatin1String("AH")) {
    Coin(p, QChar(0x00A5), QColor(255, 190, 190), QColor(150, 0, 0));
  } else if (c == QLatin1String("AI")) {
    Coin(p, QChar(0x20AC), QColor(170, 200, 255), QColor(0, 40, 150));
  } else if (c == QLatin1String("AJ")) {  // Ball (beach ball)
    NoPen(p);
    const QRectF r(2, 2, 16, 16);
    const QColor cols[6] = {QColor(230, 40, 40), QColor(255, 255, 255), QColor(250, 210, 0),
                            QColor(255, 255, 255), QColor(40, 110, 220), QColor(255, 255, 255)};
    // Six 60-degree sectors, in sixteenths of a degree, going round from the 3 o'clock position
    // and alternating a colour with white. The outline is drawn afterwards over all of them.
    for (int i = 0; i < 6; ++i) {
      Brush(p, cols[i]);
      p.drawPie(r, i * 60 * 16, 60 * 16);
    }
    Pen(p, kInk, 0.8);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
  } else if (c == QLatin1String("AK")) {  // Soccer
    Pen(p, kInk, 1.0);
    Brush(p, Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    NoPen(p);
    Brush(p, kInk);
    // A dark pentagon in the middle, with five lines running from its corners out towards the edge
    // of the ball.
    Poly(p, {{10, 6.5}, {13.3, 8.9}, {12, 12.8}, {8, 12.8}, {6.7, 8.9}});
    Pen(p, kInk, 1.0);
    p.drawLine(QPointF(10, 6.5), QPointF(10, 2));
    p.drawLine(QPointF(13.3, 8.9), QPointF(18, 7.5));
    p.drawLine(QPointF(6.7, 8.9), QPointF(2, 7.5));
    p.drawLine(QPointF(12, 12.8), QPointF(14.5, 17));
    p.drawLine(QPointF(8, 12.8), QPointF(5.5, 17));
  } else if (c == QLatin1String("AL")) {  // Champagne bottle
    NoPen(p);
    Brush(p, QColor(20, 100, 40));
    QPainterPath b;
    // The bottle's body path: a neck from 8.5 to 11.5, shoulders curving out to the 6..14 width,
    // then straight sides. The gold foil and the label are painted over it.
    b.moveTo(8.5, 5);
    b.lineTo(11.5, 5);
    b.lineTo(11.5, 8);
    b.quadTo(14, 9, 14, 12);
    b.lineTo(14, 19);
    b.lineTo(6, 19);
    b.lineTo(6, 12);
    b.quadTo(6, 9, 8.5, 8);
    b.closeSubpath();
    p.drawPath(b);
    Brush(p, QColor(230, 190, 40));
    p.drawRect(QRectF(8.2, 1, 3.6, 5));
    Brush(p, QColor(245, 240, 220));
    p.drawRect(QRectF(6.5, 12, 7, 4));
  } else if (c == QLatin1String("AM")) {  // Box
    Pen(p, QColor(110, 70, 20), 0.8);
    Brush(p, QColor(200, 150, 80));
    // The front, top and side faces share edges at (12, 7) and (17, 2), so the three faces meet
    // without gaps.
    Poly(p, {{2, 7}, {12, 7}, {12, 18}, {2, 18}});
    Brush(p, QColor(225, 180, 110));
    Poly(p, {{2, 7}, {7, 2}, {17, 2}, {12, 7}});
    Brush(p, QColor(170, 120, 60));
    Poly(p, {{12, 7}, {17, 2}, {17, 13}, {12, 18}});
  } else if (c == QLatin1String("AN")) {  // Stopwatch
    NoPen(p);
    Brush(p, QColor(120, 120, 130));
    p.drawRect(QRectF(8.5, 0.5, 3, 2.5));
    Pen(p, QColor(90, 90, 100), 1.6);
    Brush(p, Qt::white);
    // The white face, with a red hand pointing up and a dark hand towards the right, both from the
    // centre at (10, 11.5).
    p.drawEllipse(QPointF(10, 11.5), 7.3, 7.3);
    Pen(p, QColor(200, 30, 30), 1.4);
    p.drawLine(QPointF(10, 11.5), QPointF(10, 6));
    Pen(p, kInk, 1.4);
    p.drawLine(QPointF(10, 11.5), QPointF(13.5, 12.5));
  } else if (c == QLatin1String("AO")) {  // Skyscraper
    NoPen(p);
    Brush(p, QColor(110, 120, 140));
    p.drawRect(QRectF(5, 2, 10, 18));
    p.drawRect(QRectF(9.3, 0, 1.4, 2));
    Brush(p, QColor(255, 235, 130));
    // Windows in 6 rows and 3 columns, 3 apart across and 2.7 apart down, starting at (6.3, 3.5).
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 3; ++col) p.drawRect(QRectF(6.3 + col * 3, 3.5 + row * 2.7, 1.6, 1.5));
  } else if (c == QLatin1String("AP")) {  // Crane
    Pen(p, QColor(230, 170, 0), 1.6);
    p.drawLine(QPointF(6, 19.5), QPointF(6, 2));
    p.drawLine(QPointF(2, 3), QPointF(19, 3));
    Pen(p, QColor(230, 170, 0), 0.8);
    p.drawLine(QPointF(6, 2), QPointF(16, 3));
    Pen(p, kInk, 0.8);
    p.drawLine(QPointF(16, 3), QPointF(16, 11));
    // An arc from 180 degrees sweeping 270 more, leaving an open hook at the end of the hanging
    // line.
    p.drawArc(QRectF(14.5, 10, 3, 3), 180 * 16, 270 * 16);
    NoPen(p);
    Brush(p, kInk);
    p.drawRect(QRectF(1, 3, 2.5, 3));
    p.drawRect(QRectF(3, 18, 6, 2));
  } else if (c == QLatin1String("AQ")) {  // Paint (pot and brush)
    NoPen(p);
    Brush(p, QColor(150, 150, 160));
    p.drawRect(QRectF(2, 9, 10, 10));
    Brush(p, QColor(40, 170, 240));
    p.drawRect(QRectF(2, 9, 10, 3));
    p.drawRect(QRectF(4, 12, 2, 3));
    Brush(p, QColor(150, 100, 50));
    // Saved and restored so that the rotation about (14, 9) tilts only the brush handle and
    // bristles, not the pot.
    p.save();
    p.translate(14, 9);
    p.rotate(30);
    p.drawRect(QRectF(-1, -9, 2, 8));
    Brush(p, QColor(40, 170, 240));
    p.drawRect(QRectF(-2, -1, 4, 5));
    p.restore();
  } else if (c == QLatin1String("AR")) {  // Ladder
    Pen(p, QColor(170, 110, 40), 1.6);
    p.drawLine(QPointF(5, 1), QPointF(5, 19.5));
    p.drawLine(QPointF(15, 1), QPointF(15, 19.5));
    // Five rungs 3.8 apart, from y 3 to y 18.2.
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(5, 3 + i * 3.8), QPointF(15, 3 + i * 3.8));
  } else if (c == QLatin1String("AS")) {  // Computer
    NoPen(p);
    Brush(p, QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(1.5, 2, 17, 12), 1.5, 1.5);
    Brush(p, QColor(80, 170, 240));
    p.drawRect(QRectF(3, 3.5, 14, 9));
    Brush(p, QColor(70, 70, 80));
    p.drawRect(QRectF(8.5, 14, 3, 3));
    p.drawRect(QRectF(5, 17, 10, 2));
  } else if (c == QLatin1String("AT")) {  // Network
    // The links are drawn first so the three coloured boxes cover their ends.
    Pen(p, kInk, 1.2);
    p.drawLine(QPointF(10, 5), QPointF(4, 15));
    p.drawLine(QPointF(10, 5), QPointF(16, 15));
    p.drawLine(QPointF(4, 15), QPointF(16, 15));
    NoPen(p);
    Brush(p, QColor(40, 120, 220));
    p.drawRect(QRectF(6.5, 1.5, 7, 6));
    Brush(p, QColor(40, 170, 90));
    p.drawRect(QRectF(0.5, 12, 7, 6));
    Brush(p, QColor(220, 120, 30));
    p.drawRect(QRectF(12.5, 12, 7, 6));
  } else if (c == QLatin1String("AU")) {  // Calculator
    NoPen(p);
    Brush(p, QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(3, 0.5, 14, 19), 2, 2);
    Brush(p, QColor(170, 220, 160));
    p.drawRect(QRectF(4.5, 2, 11, 4.5));
    // A 4 x 3 keypad with keys 3.7 apart across and 2.9 apart down; the bottom-right key (row 3,
    // column 2) is orange.
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 3; ++col) {
        Brush(p, row == 3 && col == 2 ? QColor(240, 120, 30) : QColor(220, 220, 225));
        p.drawRect(QRectF(4.8 + col * 3.7, 8 + row * 2.9, 2.6, 2));
      }
  } else if (c == QLatin1String("HA")) {  // Chef (hat)
    Pen(p, QColor(140, 140, 150), 0.9);
    Brush(p, Qt::white);
    QPainterPath hat;
    // Three puffs and a band are added to one path. simplified() merges them into a single
    // outline, so the overlapping inner edges are not stroked.
    hat.addEllipse(QRectF(2, 2, 7, 7));
    hat.addEllipse(QRectF(6.5, 0.5, 7, 7));
    hat.addEllipse(QRectF(11, 2, 7, 7));
    hat.addRect(QRectF(5, 6, 10, 8));
    p.drawPath(hat.simplified());
    Brush(p, QColor(230, 230, 235));
    p.drawRect(QRectF(5, 14, 10, 4));
  } else if (c == QLatin1String("HB")) {  // Knife/fork
    KnifeAndFork(p, 6, 13.5);
  } else if (c == QLatin1String("HC")) {  // Knife/fork/plate
    Pen(p, QColor(150, 150, 170), 0.9);
    Brush(p, Qt::white);
    p.drawEllipse(QPointF(10, 10.5), 5.5, 5.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 10.5), 3.5, 3.5);
    p.save();
    // The 0.9 horizontal scale moves the fork to about x 2 and the knife to about x 17.6, one on
    // each side of the plate.
    p.scale(0.9, 1.0);
    KnifeAndFork(p, 2.2, 19.5);
    p.restore();
  } else if (c == QLatin1String("HD")) {  // Knife/fork/wineglass
    p.save();
    // At 0.8 the fork lands near x 2.4 and the knife near x 7.2. That leaves the right side free
    // for the glass, which is drawn at full scale after restore.
    p.scale(0.8, 1.0);
    KnifeAndFork(p, 3, 9);
    p.restore();
    Glass(p, 15.5, 1.0);
  } else if (c == QLatin1String("HE")) {  // Key
    Pen(p, QColor(190, 150, 20), 2.0);
    p.setBrush(Qt::NoBrush);
    // A ring, a shaft and two teeth in thick gold strokes, with an empty brush so the ring stays
    // open.
    p.drawEllipse(QPointF(5.5, 10), 3.5, 3.5);
    p.drawLine(QPointF(9, 10), QPointF(19, 10));
    p.drawLine(QPointF(15, 10), QPointF(15, 14));
    p.drawLine(QPointF(18, 10), QPointF(18, 14));
  } else if (c == QLatin1String("HF")) {  // Mop/bucket
    Pen(p, QColor(150, 100, 50), 1.4);
    p.drawLine(QPointF(15, 1), QPointF(11, 13));
    NoPen(p);
    Brush(p, QColor(235, 235, 220));
    Poly(p, {{9, 12}, {13.5, 13.5}, {12, 16}, {8, 14.5}});
    Brush(p, QColor(40, 120, 220));
    Poly(p, {{1.5, 11}, {10.5, 11}, {9.5, 19.5}, {2.5, 19.5}});
    Pen(p, QColor(30, 80, 160), 1.0);
    p.setBrush(Qt::NoBrush);
    // An upper half arc from 0 to 180 degrees above the bucket, forming its handle.
    p.drawArc(QRectF(2, 7, 8, 8), 0, 180 * 16);
  } else if (c == QLatin1String("HG")) {  // Bed
    NoPen(p);
    Brush(p, QColor(130, 80, 40));
    p.drawRect(QRectF(1, 5, 2, 13));
    p.drawRect(QRectF(17, 10, 2, 8));
    Brush(p, QColor(240, 240, 250));
    p.drawRoundedRect(QRectF(3.5, 8, 5, 3), 1, 1);
    Brush(p, QColor(60, 110, 200));
    p.drawRect(QRectF(3, 11, 14, 4));
    Brush(p, QColor(130, 80, 40));
    p.drawRect(QRectF(1, 15, 18, 1.5));
  } else if (c == QLatin1String("HH")) {  // Luggage
    Pen(p, QColor(80, 50, 20), 1.4);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(7, 2, 6, 4), 1, 1);
    NoPen(p);
    Brush(p, QColor(120, 70, 30));
    p.drawRoundedRect(QRectF(1.5, 5, 17, 13), 2, 2);
    Brush(p, QColor(220, 180, 80));
    p.drawRect(QRectF(5, 5, 1.5, 13));
    p.drawRect(QRectF(13.5, 5, 1.5, 13));
  } else if (c == QLatin1String("HI")) {  // Car (hotel car park: a blue car)
    Car(p, QColor(30, 80, 200));
    NoPen(p);
    Brush(p, QColor(255, 220, 0));
    // A small yellow sign on the roof of the blue car.
    p.drawRect(QRectF(8.5, 3.5, 4, 2));
  } else if (c == QLatin1String("HJ")) {  // Trowel
    NoPen(p);
    Brush(p, QColor(160, 165, 175));
    Poly(p, {{3, 3}, {12, 6}, {9, 9}, {6, 12}});
    Pen(p, QColor(100, 100, 110), 1.2);
    p.drawLine(QPointF(9, 9), QPointF(12, 12));
    Pen(p, QColor(180, 50, 40), 2.6);
    p.drawLine(QPointF(12, 12), QPointF(17.5, 17.5));
  } else if (c == QLatin1String("HK")) {  // Carrot
    NoPen(p);
    Brush(p, QColor(245, 130, 20));
    // An orange triangle with its point at the lower left, and three green leaf strokes fanning
    // out from (12, 7.5).
    Poly(p, {{4, 19}, {9.5, 6}, {14.5, 9.5}});
    Pen(p, QColor(40, 150, 40), 1.5);
    p.drawLine(QPointF(12, 7.5), QPointF(12, 1));
    p.drawLine(QPointF(12, 7.5), QPointF(17, 3));
    p.drawLine(QPointF(12, 7.5), QPointF(18.5, 7));
  } else if (c == QLatin1String("HL")) {  // Chop
    NoPen(p);
    Brush(p, QColor(190, 60, 60));
    p.drawEllipse(QRectF(1.5, 4, 12, 11));
    Brush(p, QColor(250, 230, 200));
    p.drawEllipse(QRectF(4.5, 7, 5, 5));
    p.drawRect(QRectF(11, 9, 6, 2.4));
    p.drawEllipse(QPointF(17.5, 9), 1.6, 1.6);
    p.drawEllipse(QPointF(17.5, 11.4), 1.6, 1.6);
  } else if (c == QLatin1String("HM")) {  // Bread
    NoPen(p);
    Brush(p, QColor(210, 150, 70));
    QPainterPath loaf;
    loaf.moveTo(1.5, 16);
    loaf.lineTo(1.5, 10);
    loaf.cubicTo(1.5, 3, 18.5, 3, 18.5, 10);
    loaf.lineTo(18.5, 16);
    loaf.closeSubpath();
    p.drawPath(loaf);
    Pen(p, QColor(245, 215, 160), 1.2);
    p.drawLine(QPointF(5, 10), QPointF(7, 6.5));
    p.drawLine(QPointF(9, 10), QPointF(11, 6.5));
    p.drawLine(QPointF(13, 10), QPointF(15, 6.5));
  } else if (c == QLatin1String("HN")) {  // Burger
    NoPen(p);
    Brush(p, QColor(220, 160, 70));
    // A chord of the top half, 0 to 180 degrees, gives the bun a dome with a flat base at y 8. The
    // lettuce, patty and lower bun are layered below it.
    p.drawChord(QRectF(2, 2, 16, 12), 0, 180 * 16);
    Brush(p, QColor(60, 170, 50));
    p.drawRect(QRectF(1.5, 8, 17, 2));
    Brush(p, QColor(110, 55, 25));
    p.drawRoundedRect(QRectF(2, 10, 16, 3.2), 1.2, 1.2);
    Brush(p, QColor(220, 160, 70));
    p.drawRoundedRect(QRectF(2, 13.5, 16, 4), 1.5, 1.5);
  } else if (c == QLatin1String("HO")) {  // Telephone
    NoPen(p);
    Brush(p, QColor(30, 30, 35));
    p.drawRoundedRect(QRectF(1.5, 3, 17, 4), 2, 2);
    Poly(p, {{5, 6}, {15, 6}, {18, 17}, {2, 17}});
    Brush(p, QColor(230, 230, 230));
    p.drawEllipse(QPointF(10, 12), 3, 3);
    Brush(p, QColor(30, 30, 35));
    p.drawEllipse(QPointF(10, 12), 1.2, 1.2);
  } else if (c == QLatin1String("HP")) {  // Gift
    NoPen(p);
    Brush(p, QColor(220, 40, 90));
    p.drawRect(QRectF(2.5, 8, 15, 11));
    Brush(p, QColor(240, 70, 120));
    p.drawRect(QRectF(1.5, 5.5, 17, 3.5));
    Brush(p, QColor(250, 215, 40));
    p.drawRect(QRectF(9, 5.5, 2, 13.5));
    Pen(p, QColor(250, 215, 40), 1.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5.5, 2, 4.5, 3.5));
    p.drawEllipse(QRectF(10, 2, 4.5, 3.5));
  } else if (c == QLatin1String("HQ")) {  // Golf
    NoPen(p);
    Brush(p, QColor(80, 180, 60));
    p.drawEllipse(QRectF(1, 14, 18, 6));
    Brush(p, kInk);
    p.drawEllipse(QRectF(7.5, 16, 4, 1.8));
    Pen(p, kInk, 1.0);
    p.drawLine(QPointF(9.5, 17), QPointF(9.5, 1.5));
    NoPen(p);
    Brush(p, QColor(230, 30, 30));
    Poly(p, {{9.5, 1.5}, {17, 4.5}, {9.5, 7.5}});
  } else if (c == QLatin1String("HR")) {  // Swimming
    NoPen(p);
    Brush(p, QColor(240, 180, 140));
    p.drawEllipse(QPointF(14.5, 6), 2.3, 2.3);
    Pen(p, QColor(240, 180, 140), 1.8);
    p.drawLine(QPointF(3, 9.5), QPointF(12, 10));
    p.drawLine(QPointF(6, 9.5), QPointF(9, 5));
    Pen(p, QColor(40, 120, 220), 1.6);
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 2; ++row) {
      QPainterPath wave;
      const double y = 13.5 + row * 3.5;
      wave.moveTo(0.5, y);
      for (int i = 0; i < 4; ++i) wave.quadTo(2.9 + i * 4.8, y - 2, 5.3 + i * 4.8, y);
      p.drawPath(wave);
    }
  } else if (c == QLatin1String("HS")) {  // Champagne glass (flute, with bubbles)
    Pen(p, QColor(120, 120, 140), 1.0);
    Brush(p, QColor(250, 225, 110));
    QPainterPath flute;
    // The flute narrows from 6 wide at the rim to a rounded bottom near y 12. The stem and foot
    // use the same pen, and two white bubbles are drawn on top.
    flute.moveTo(7, 1.5);
    flute.lineTo(13, 1.5);
    flute.lineTo(12, 11);
    flute.quadTo(10, 12.5, 8, 11);
    flute.closeSubpath();
    p.drawPath(flute);
    p.drawLine(QPointF(10, 12), QPointF(10, 17.5));
    p.drawLine(QPointF(6.5, 18), QPointF(13.5, 18));
    NoPen(p);
    Brush(p, Qt::white);
    p.drawEllipse(QPointF(9.2, 8), 0.8, 0.8);
    p.drawEllipse(QPointF(10.8, 5), 0.7, 0.7);
  } else if (c == QLatin1String("SN")) {  // Sunrise
    Horizon(p, true);
  } else if (c == QLatin1String("SO")) {  // Midday
    NoPen(p);
    Brush(p, QColor(150, 210, 255));
    p.drawRect(QRectF(0, 0, 20, 20));
    // Midday: the sky fills the whole square, with a rayed sun at the centre.
    Sun(p, QPointF(10, 10), 4.5, QColor(255, 200, 0), true);
  } else if (c == QLatin1String("SP")) {  // Sunset
    Horizon(p, false);
  } else if (c == QLatin1String("SQ")) {  // Night
    NoPen(p);
    Brush(p, QColor(20, 30, 80));
    p.drawRect(QRectF(0, 0, 20, 20));
    Brush(p, QColor(250, 240, 170));
    QPainterPath moon;
    // The crescent is the moon's disc minus a disc offset up and to the right. Two small white
    // stars follow.
    moon.addEllipse(QPointF(9, 10), 6.5, 6.5);
    QPainterPath bite;
    bite.addEllipse(QPointF(12.5, 7.5), 5.5, 5.5);
    p.drawPath(moon.subtracted(bite));
    Brush(p, Qt::white);
    p.drawEllipse(QPointF(16, 14), 0.9, 0.9);
    p.drawEllipse(QPointF(14, 3), 0.7, 0.7);
  } else {
    // Every code without a branch above, whatever its group, ends here without drawing anything.
    return false;
  }
  return true;
}

}  // namespace IconArtDetail
