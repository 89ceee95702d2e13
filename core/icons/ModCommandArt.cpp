// Drawing of the command pictures.
#include "ModCommandArt.h"

#include <QPainter>
#include <QPainterPath>

namespace CommandArt {

namespace {

// A sheet with its top-right corner folded: the outline cuts the corner from (10,1) to (13,4), and
// the polyline draws the fold inside it.
void Page(QPainter& p) {
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
  p.drawPolyline(QPolygon({{10, 1}, {10, 4}, {13, 4}}));
}

void Folder(QPainter& p) {
  p.setPen(QColor(120, 90, 20));
  p.setBrush(QColor(240, 200, 80));
  p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}}));
}

// A diskette in the given body colour, with a white label at the top and a dark shutter at the
// bottom; the shared pen keeps the outline the same in every colour.
void Disk(QPainter& p, const QColor& colour) {
  p.setPen(QColor(20, 20, 80));
  p.setBrush(colour);
  p.drawRect(2, 2, 11, 11);
  p.setBrush(Qt::white);
  p.drawRect(4, 2, 7, 4);
  p.setBrush(QColor(20, 20, 80));
  p.drawRect(5, 9, 5, 4);
}

void Printer(QPainter& p) {
  p.setPen(QColor(50, 50, 50));
  p.setBrush(Qt::white);
  p.drawRect(4, 1, 7, 5);
  p.setBrush(QColor(180, 180, 180));
  p.drawRect(1, 6, 13, 6);
  p.setBrush(Qt::white);
  p.drawRect(4, 10, 7, 4);
}

// The arrow is drawn around the origin after moving it to (8,8), so a rotation turns it about the
// picture's centre. At angle 0 its tip is at (-5,0), pointing left, and the bar sits just beyond
// the tip. Qt rotates clockwise with y downwards, so 90 turns the tip to (0,-5), pointing up. save
// and restore keep the translation and rotation from reaching later drawing.
void Arrow(QPainter& p, int angle, bool bar) {
  p.save();
  p.translate(8, 8);
  p.rotate(angle);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 100, 30));
  p.drawPolygon(QPolygon({{-5, 0}, {1, -6}, {1, -2}, {5, -2}, {5, 2}, {1, 2}, {1, 6}}));
  if (bar) p.drawRect(-7, -6, 2, 13);
  p.restore();
}

void Person(QPainter& p) {
  p.setPen(QColor(40, 40, 90));
  p.setBrush(QColor(120, 150, 220));
  p.drawEllipse(4, 1, 6, 6);
  p.drawRoundedRect(2, 8, 10, 7, 3, 3);
}

void Pencil(QPainter& p) {
  p.setPen(QColor(80, 50, 10));
  p.setBrush(QColor(250, 190, 60));
  p.drawPolygon(QPolygon({{11, 2}, {14, 5}, {6, 13}, {2, 14}, {3, 10}}));
}

// Three lamps stacked at y 1, 6 and 11; only lamp lit gets its colour, and a lit outside 0 .. 2
// leaves all three grey.
void Lights(QPainter& p, int lit) {
  p.setPen(Qt::black);
  p.setBrush(QColor(50, 50, 50));
  p.drawRoundedRect(4, 0, 8, 16, 2, 2);
  const QColor on[3] = {QColor(230, 30, 30), QColor(250, 180, 0), QColor(30, 200, 40)};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(i == lit ? on[i] : QColor(90, 90, 90));
    p.drawEllipse(6, 1 + 5 * i, 4, 4);
  }
}

void Magnifier(QPainter& p) {
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(2, 2, 8, 8);
  p.drawLine(9, 9, 14, 14);
}

// A two-by-two grid: i % 2 picks the column and i / 2 the row, so the squares start at (1,1),
// (8,1), (1,8) and (8,8).
void Squares(QPainter& p) {
  p.setPen(QColor(40, 40, 40));
  const QColor colours[4] = {QColor(230, 60, 60), QColor(60, 160, 60), QColor(60, 90, 220), QColor(240, 200, 40)};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colours[i]);
    p.drawRect(1 + 7 * (i % 2), 1 + 7 * (i / 2), 6, 6);
  }
}

// Indices with no case, 22 .. 32 among them, draw nothing; CommandPicture maps those to their base
// index first.
void Draw(QPainter& p, int index) {
  switch (index) {
    case 0: Page(p); break;
    case 1: Folder(p); break;
    case 2: {
      QPainterPath path;
      path.moveTo(4, 7);
      path.cubicTo(6, 1, 14, 2, 13, 10);
      p.setPen(QPen(QColor(30, 60, 160), 2));
      p.drawPath(path);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 60, 160));
      p.drawPolygon(QPolygon({{1, 4}, {7, 4}, {4, 10}}));
      break;
    }
    case 3: Disk(p, QColor(70, 90, 200)); break;
    case 4:
      Disk(p, QColor(70, 160, 90));
      Arrow(p, 90, false);
      break;
    case 5: Printer(p); break;
    case 6: Arrow(p, 0, true); break;
    case 7: Arrow(p, 90, true); break;
    case 8:
      p.setPen(QColor(90, 40, 20));
      p.setBrush(QColor(220, 120, 60));
      p.drawPolygon(QPolygon({{8, 1}, {15, 8}, {13, 8}, {13, 14}, {3, 14}, {3, 8}, {1, 8}}));
      break;
    case 9: Arrow(p, 270, true); break;
    case 10: Arrow(p, 180, true); break;
    case 11: Magnifier(p); break;
    case 12: Squares(p); break;
    case 13: Pencil(p); break;
    case 14: Lights(p, 0); break;
    case 15: Lights(p, 1); break;
    case 16: Lights(p, 2); break;
    case 17:
      Person(p);
      p.setPen(QPen(QColor(0, 140, 0), 2));
      p.drawLine(12, 1, 12, 7);
      p.drawLine(9, 4, 15, 4);
      break;
    case 18:
      Person(p);
      p.setPen(QPen(QColor(200, 0, 0), 2));
      p.drawLine(10, 1, 15, 6);
      p.drawLine(15, 1, 10, 6);
      break;
    case 19:
      Person(p);
      // The translation comes after the scale and so is in scaled units: the pencil is drawn at 60
      // % and moved 6 pixels right. Nothing restores this transform, so it must stay the last
      // drawing in this case.
      p.scale(0.6, 0.6);
      p.translate(10, 0);
      Pencil(p);
      break;
    case 20:
      Person(p);
      p.setPen(QPen(QColor(0, 0, 0), 1));
      p.drawLine(14, 1, 14, 14);
      p.drawLine(12, 3, 14, 1);
      p.drawLine(16, 3, 14, 1);
      break;
    case 21: Squares(p); Pencil(p); break;
    case 33: Magnifier(p); break;
    case 34:
      Disk(p, QColor(200, 140, 40));
      break;
    case 35: Disk(p, QColor(70, 160, 90)); break;
    case 36:
      p.setPen(QColor(20, 40, 140));
      p.setBrush(QColor(80, 130, 230));
      p.drawEllipse(1, 1, 14, 14);
      p.setPen(Qt::white);
      p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
      break;
    case 37:
      Printer(p);
      p.setPen(QPen(QColor(230, 160, 0), 2));
      p.drawLine(12, 0, 9, 5);
      break;
    default: break;
  }
}

// The picture whose unavailable form index 22 .. 32 is; -1 otherwise.
int AvailableForm(int index) {
  // Index 22 maps to forms[0], which is 3, and index 32 maps to forms[10], which is 21.
  static const int forms[11] = {3, 4, 5, 8, 12, 13, 17, 18, 19, 20, 21};
  return index >= 22 && index <= 32 ? forms[index - 22] : -1;
}

}  // namespace

QPixmap CommandPicture(int index) {
  // An index out of range gives a null pixmap rather than an empty picture.
  if (index < 0 || index >= conCommandPictureCount) return QPixmap();
  QImage image(conCommandPictureSize, QImage::Format_ARGB32_Premultiplied);
  // The new image's pixels are not initialised, so it is cleared to transparent before anything is
  // drawn.
  image.fill(Qt::transparent);
  {
    // The painter lives only inside this block, so its drawing is finished before the pixels are
    // read back below.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int form = AvailableForm(index);
    Draw(p, form >= 0 ? form : index);
  }
  if (AvailableForm(index) >= 0) {
    // Unavailable: grey and faint.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The grey is lifted into 128 .. 213 and the alpha is halved. An opaque black pixel
        // becomes grey 128 at alpha 127, and a transparent pixel stays transparent.
        const int g = 128 + qGray(c.rgb()) / 3;
        image.setPixelColor(x, y, QColor(g, g, g, c.alpha() / 2));
      }
  }
  return QPixmap::fromImage(image);
}

}  // namespace CommandArt
