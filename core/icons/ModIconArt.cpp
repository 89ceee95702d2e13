// Drawing and keeping the icon pictures.
#include "ModIconArt.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "ModIconFont.h"
#include "ModIconPictures.h"
#include "ModToolbar.h"

namespace {

// Drawn pictures, by kind and code. Emptied when the application ends, as
// pixmaps must not outlive it.
QHash<QString, QPixmap>* gCache = nullptr;

// Cache registers this through qAddPostRoutine, so it runs while the application object shuts
// down. Resetting the pointer means a later Cache call builds a fresh table instead of using the
// deleted one.
void DropCache() {
  delete gCache;
  gCache = nullptr;
}

// The table is created on first use, and DropCache is registered only at that moment, so the
// routine is added once for each table.
QHash<QString, QPixmap>& Cache() {
  if (!gCache) {
    gCache = new QHash<QString, QPixmap>();
    qAddPostRoutine(DropCache);
  }
  return *gCache;
}

// Returns the kept picture for key, or draws a new one: draw paints on a transparent image of the
// given size, and the result is stored under key and returned. Only the key decides a hit, so
// callers put the kind into it with a prefix ("g:", "t:", "o:", "k:", "n:", "v:"). That keeps, for
// example, the grid and toolbar pictures of one code apart.
template <typename Draw>
QPixmap Cached(const QString& key, QSize size, Draw draw) {
  auto it = Cache().constFind(key);
  if (it != Cache().constEnd()) return *it;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    draw(p);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  Cache().insert(key, pixmap);
  return pixmap;
}

// code is the two-character icon code, and text is the short label drawn in fore on a
// back-coloured ground.
struct Label {
  const char* code;
  const char* text;
  QColor back;
  QColor fore;
};

const QColor kWhite(255, 255, 255);
const QColor kDark(30, 30, 30);

// Icons shown as a short text on a colour.
const Label kLabels[] = {
    {"GA", "BH", QColor(200, 0, 0), kWhite},
    {"GB", "L?", QColor(185, 235, 185), QColor(0, 90, 0)},
    {"GC", "L\u2713", QColor(0, 150, 0), kWhite},
    {"GD", "LO", QColor(150, 170, 60), kWhite},
    {"GE", "SK", QColor(255, 200, 120), kDark},
    {"GF", "ML", QColor(255, 182, 210), QColor(120, 0, 60)},
    {"GG", "CF", QColor(128, 0, 128), kWhite},
    {"GH", "SM", QColor(175, 95, 205), kWhite},
    {"GI", "TR", QColor(90, 60, 160), kWhite},
    {"GJ", "EN", QColor(230, 80, 160), kWhite},
    {"GK", "TV", QColor(0, 130, 180), kWhite},
    {"GL", "FI", QColor(230, 200, 0), kDark},
    {"GM", "MT", QColor(0, 90, 160), kWhite},
    {"GN", "PP", QColor(150, 180, 225), kDark},
    {"GO", "PW", QColor(90, 130, 200), kWhite},
    {"GP", "PR", QColor(45, 80, 150), kWhite},
    {"GQ", "PS", QColor(20, 35, 90), kWhite},
    {"GR", "B?", QColor(255, 215, 160), QColor(140, 70, 0)},
    {"GS", "B\u2713", QColor(240, 140, 0), kWhite},
    {"GT", "BX", QColor(120, 120, 120), kWhite},
    {"SA", "SPL", QColor(255, 240, 200), kDark},
    {"SB", "1", QColor(255, 235, 235), QColor(150, 0, 0)},
    {"SC", "2", QColor(255, 245, 220), QColor(150, 80, 0)},
    {"SD", "3", QColor(250, 250, 205), QColor(110, 100, 0)},
    {"SE", "4", QColor(230, 250, 220), QColor(0, 110, 0)},
    {"SF", "5", QColor(220, 250, 245), QColor(0, 110, 100)},
    {"SG", "6", QColor(225, 235, 255), QColor(0, 50, 160)},
    {"SH", "7", QColor(240, 225, 255), QColor(90, 0, 150)},
    {"SI", "8", QColor(255, 225, 245), QColor(150, 0, 100)},
    {"SJ", "9", QColor(235, 235, 235), QColor(60, 60, 60)},
    {"SK", "10", QColor(210, 210, 210), kDark},
    {"SL", "AM", QColor(255, 250, 190), QColor(150, 90, 0)},
    {"SM", "PM", QColor(200, 205, 240), QColor(30, 30, 110)},
};

// Colours CA..CN; stripes CO..CX use the first ten.
const QColor kColours[14] = {
    QColor(220, 0, 0),     QColor(255, 230, 0),   QColor(0, 176, 0),     QColor(0, 0, 220),
    QColor(215, 70, 200),  QColor(0, 200, 200),   QColor(0, 0, 0),       QColor(140, 80, 20),
    QColor(255, 140, 0),   QColor(0, 100, 0),     QColor(255, 150, 150), QColor(255, 255, 170),
    QColor(170, 255, 170), QColor(170, 205, 255)};

// A linear search of kLabels; returns nullptr when the code has no label entry.
const Label* FindLabel(const QString& code) {
  for (const Label& l : kLabels)
    if (code == QLatin1String(l.code)) return &l;
  return nullptr;
}

// Fills the area white, then draws lines from lower left to upper right, five pixels apart.
// Starting at minus the height lets the first lines reach the left corners; for an 18 x 10 cell, x
// runs from -10 up to 27.
void DrawStripes(QPainter& p, QSize size, const QColor& colour) {
  p.fillRect(QRect(QPoint(0, 0), size), kWhite);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(colour, 2.2));
  for (int x = -size.height(); x < size.width() + size.height(); x += 5)
    p.drawLine(QPointF(x, size.height()), QPointF(x + size.height(), 0));
}

// Group tint behind the pictograms in the grid.
QColor Tint(QChar group) {
  if (group == QLatin1Char('A')) return QColor(255, 248, 215);
  if (group == QLatin1Char('H')) return QColor(228, 245, 230);
  return QColor(235, 240, 255);
}

// Draws the built-in picture of code at grid or toolbar size. It reads code[0] and code[1], so
// code needs at least two characters; second is the offset of the second letter from 'A'. The
// cases are tried in this order: colours (C), letters (M), text labels, grid coins, then
// pictograms.
void DrawBuiltIn(QPainter& p, const QString& code, bool grid) {
  const QSize size = grid ? conGridIconSize : conToolbarIconSize;
  const QRect all(QPoint(0, 0), size);
  const QChar group = code[0];
  const int second = code[1].unicode() - u'A';
  if (group == QLatin1Char('C')) {
    // For CA..CN, second is 0..13 and picks the plain colour. CO..CX give 14..23, and minus 14
    // that is 0..9, so CO is striped in colour 0 and CX in colour 9.
    const QColor colour = kColours[second < 14 ? second : second - 14];
    if (grid) {
      if (second < 14)
        p.fillRect(all, colour);
      else
        DrawStripes(p, size, colour);
      return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath box;
    // The fill is clipped to the rounded box from 1.5 to 18.5 so it follows the box's corners. The
    // outline is drawn once clipping is off, so it is not cut.
    box.addRoundedRect(QRectF(1.5, 1.5, 17, 17), 2.5, 2.5);
    p.setClipPath(box);
    if (second < 14)
      p.fillRect(all, colour);
    else
      DrawStripes(p, size, colour);
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(90, 90, 90), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(box);
    return;
  }
  if (group == QLatin1Char('M')) {
    // The letter drawn is the code's own second character.
    const QString letter(code[1]);
    if (grid) {
      p.fillRect(all, QColor(205, 225, 255));
      IconFont::DrawTextCentred(p, all, letter, QColor(0, 40, 140));
    } else {
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 90, 190));
      p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
      IconFont::DrawTextCentred(p, all, letter, kWhite, 2);
    }
    return;
  }
  if (const Label* l = FindLabel(code)) {
    const QString text = QString::fromUtf8(l->text);
    if (grid) {
      p.fillRect(all, l->back);
      IconFont::DrawTextCentred(p, all, text, l->fore);
    } else {
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(l->back.darker(140), 1.0));
      p.setBrush(l->back);
      p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
      // Double scale is used only when the label fits within 18 of the 20 pixels; a wider text
      // drops to normal scale.
      const int scale = IconFont::TextWidth(text, 2) <= 18 ? 2 : 1;
      IconFont::DrawTextCentred(p, all, text, l->fore, scale);
    }
    return;
  }
  // Coins: in the grid the sign is drawn at full pixel size to stay readable.
  if (grid && group == QLatin1Char('A') && second >= 5 && second <= 8) {
    static const QColor fills[4] = {QColor(255, 215, 90), QColor(150, 220, 140), QColor(255, 190, 190),
                                    QColor(170, 200, 255)};
    static const QColor inks[4] = {QColor(120, 80, 0), QColor(0, 90, 0), QColor(150, 0, 0), QColor(0, 40, 150)};
    static const char16_t signs[4] = {0x00A3, u'$', 0x00A5, 0x20AC};
    p.fillRect(all, Tint(group));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(fills[second - 5]);
    // The coin is 11 wide starting at 3.5, so it centres on x 9, the middle of the 18-pixel cell.
    p.drawEllipse(QRectF(3.5, 0, 11, 10));
    IconFont::DrawTextCentred(p, all, QString(QChar(signs[second - 5])), inks[second - 5]);
    return;
  }
  // Pictograms: drawn on the 20 x 20 square; in the grid, at half size on the
  // group's tint.
  if (grid) {
    p.fillRect(all, Tint(group));
    // Half of the 20-wide design square is 10 wide, and shifting it by 4 centres it in the 18-wide
    // cell: (18 - 10) / 2 = 4. Half of 20 in height fills the 10-high cell exactly.
    p.translate(4, 0);
    p.scale(0.5, 0.5);
  }
  // The result is ignored. A code with no pictogram leaves only the tint in the grid, or a
  // transparent picture at toolbar size.
  IconArtDetail::DrawPictogram(p, code);
}

// Rotates about the centre of the 20 x 20 square, tilting a pink body and a blue sleeve back by 35
// degrees.
void DrawEraser(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.translate(10, 10);
  p.rotate(-35);
  p.setPen(QPen(QColor(120, 60, 80), 0.8));
  p.setBrush(QColor(245, 130, 160));
  p.drawRect(QRectF(-2, -4.5, 10, 9));
  p.setBrush(QColor(60, 110, 200));
  p.drawRect(QRectF(-9, -4.5, 7, 9));
}

void DrawFrameBox(QPainter& p, bool dotted) {
  p.setPen(QPen(QColor(120, 120, 120), 1.0, dotted ? Qt::DotLine : Qt::SolidLine));
  p.setBrush(kWhite);
  p.drawRect(QRectF(2.5, 2.5, 15, 15));
}

// Works like DrawStripes, but with thin lines four pixels apart. Starting at minus the height
// covers the left corner.
void DrawHatch(QPainter& p, QSize size, const QColor& back, const QColor& line) {
  p.fillRect(QRect(QPoint(0, 0), size), back);
  p.setPen(QPen(line, 1.0));
  for (int x = -size.height(); x < size.width(); x += 4)
    p.drawLine(QPointF(x, size.height()), QPointF(x + size.height(), 0));
}

}  // namespace

// A null picture is kept as null rather than scaled, so it still takes a slot and later indexes
// stay in step. Returns the new picture's index, Count() - 1.
int TIconImageList::Add(const QPixmap& picture) {
  if (picture.isNull() || picture.size() == Size)
    images_.append(picture.isNull() ? QPixmap() : picture);
  else
    images_.append(picture.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return Count() - 1;
}

QPixmap TIconImageList::Image(int index) const {
  if (index < 0 || index >= Count()) return QPixmap();
  return images_[index];
}

namespace IconArt {

QPixmap BuiltInGrid(const QString& code) {
  // An unknown code gets a null pixmap, and nothing is kept in the cache for it.
  if (!TKVToolbar::IsBuiltInCode(code)) return QPixmap();
  return Cached(QStringLiteral("g:") + code, conGridIconSize, [&](QPainter& p) { DrawBuiltIn(p, code, true); });
}

QPixmap BuiltInToolbar(const QString& code) {
  if (!TKVToolbar::IsBuiltInCode(code)) return QPixmap();
  return Cached(QStringLiteral("t:") + code, conToolbarIconSize,
                [&](QPainter& p) { DrawBuiltIn(p, code, false); });
}

QPixmap OddsAndEnds(int index) {
  // Index 1 and any out-of-range index share the no-picture drawing, and so they share its cache
  // entry "o:2".
  if (index == 1 || index < 0 || index >= conOddsCount) index = conOddsNoPicture;
  return Cached(QStringLiteral("o:") + QString::number(index), conToolbarIconSize, [index](QPainter& p) {
    switch (index) {
      case conOddsEraser:
        DrawEraser(p);
        break;
      case conOddsNone:
        DrawFrameBox(p, true);
        break;
      case conOddsNotAvailable:
        p.setPen(QPen(QColor(100, 100, 100), 1.0));
        p.setBrush(Qt::NoBrush);
        p.setClipRect(QRect(3, 3, 14, 14));
        DrawHatch(p, conToolbarIconSize, QColor(200, 200, 200), QColor(110, 110, 110));
        p.setClipping(false);
        p.setPen(QPen(QColor(100, 100, 100), 1.0));
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        break;
      default:
        DrawFrameBox(p, false);
        IconFont::DrawTextCentred(p, QRect(0, 0, 20, 20), QStringLiteral("?"), QColor(110, 110, 110));
        break;
    }
  });
}

QPixmap Tick(int index) {
  // Only index 1 draws the tick; every other index gives the empty box.
  const bool ticked = index == 1;
  return Cached(ticked ? QStringLiteral("k:1") : QStringLiteral("k:0"), conTickSize, [ticked](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.0));
    p.setBrush(kWhite);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (!ticked) return;
    p.setPen(QPen(QColor(0, 110, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF mark[] = {QPointF(4.5, 8.0), QPointF(7.0, 10.5), QPointF(11.5, 5.0)};
    p.drawPolyline(mark, 3);
  });
}

QPixmap GridNotAvailable(int index) {
  // Every index other than conGridNotAvailable is drawn as the missing-code picture, under key
  // "n:1".
  if (index != conGridNotAvailable) index = conGridMissing;
  return Cached(QStringLiteral("n:") + QString::number(index), conGridIconSize, [index](QPainter& p) {
    if (index == conGridNotAvailable) {
      DrawHatch(p, conGridIconSize, QColor(200, 200, 200), QColor(140, 140, 140));
    } else {
      p.fillRect(QRect(QPoint(0, 0), conGridIconSize), QColor(255, 225, 225));
      IconFont::DrawTextCentred(p, QRect(QPoint(0, 0), conGridIconSize), QStringLiteral("?"), QColor(200, 0, 0));
    }
  });
}

QPixmap GridOverlay(int mask) {
  // A mask outside 0..2 falls back to medium (1), and so to the cache entry "v:1".
  if (mask < 0 || mask > 2) mask = 1;
  return Cached(QStringLiteral("v:") + QString::number(mask), conGridIconSize, [mask](QPainter& p) {
    const QColor fill = mask == 0 ? QColor(255, 255, 255) : mask == 1 ? QColor(230, 0, 0) : QColor(0, 0, 0);
    const QColor edge = mask == 2 ? QColor(255, 255, 255) : QColor(60, 60, 60);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(fill);
    // A small triangle in the top right corner of the cell, spanning x 11 to 17 and y 0 to 6.
    const QPolygon corner({QPoint(11, 0), QPoint(17, 0), QPoint(17, 6)});
    p.drawPolygon(corner);
  });
}

QPixmap LoadCustomToolbar(const QString& path) {
  if (path.isEmpty()) return QPixmap();
  QImage image(path);
  if (image.isNull()) return QPixmap();
  // Nearest-pixel scaling creates no blended colours, so pixels of the key colour stay exactly
  // equal to it after resizing.
  if (image.size() != conToolbarIconSize)
    image = image.scaled(conToolbarIconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // ARGB32 stores one QRgb per pixel, which lets each scan line below be read as a QRgb array.
  image = image.convertToFormat(QImage::Format_ARGB32);
  // The key colour is read after resizing, so (19, 18) always lies inside the 20 x 20 image. Every
  // pixel with exactly that value, alpha included, becomes fully transparent.
  const QRgb transparent = image.pixel(19, 18);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == transparent) line[x] = qRgba(0, 0, 0, 0);
  }
  return QPixmap::fromImage(image);
}

QPixmap LoadCustomGrid(const QString& path) {
  if (path.isEmpty()) return QPixmap();
  QImage image(path);
  if (image.isNull()) return QPixmap();
  if (image.size() != conGridIconSize)
    image = image.scaled(conGridIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return QPixmap::fromImage(image);
}

}  // namespace IconArt
