#include "TextPictureCache.h"

#include <QFontMetrics>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace {

// Resolution in dots per metre that a QImage reports back as dpi.
int DotsPerMetre(int dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

bool Integral(qreal v) { return v == std::floor(v); }

// What a text met once, or one without a picture, counts against the cache.
constexpr qsizetype conNoteBytes = 64;

}  // namespace

size_t qHash(const TTextPictureCache::TKey& key, size_t seed) noexcept {
  return qHashMulti(seed, key.Text, key.Size.width(), key.Size.height(), key.Fore, key.Back, key.Flags,
                    key.Margins.left(), key.Margins.top(), key.Margins.right(), key.Margins.bottom());
}

TTextPictureCache::TTextPictureCache(int maxBytes) : pictures_(std::max(maxBytes, 1)) {}

int TTextPictureCache::PictureCount() const {
  int n = 0;
  for (const TKey& key : pictures_.keys())
    if (const TEntry* entry = pictures_.object(key); entry && !entry->Picture.isNull()) ++n;
  return n;
}

void TTextPictureCache::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_) pictures_.clear();
}

void TTextPictureCache::DrawDirect(QPainter& p, const QRect& rect, const QMargins& margins, int flags,
                                   const QString& text, const QColor& fore, const QColor& back) {
  p.fillRect(rect, back);
  if (text.isEmpty()) return;
  p.setPen(fore);
  p.drawText(rect.marginsRemoved(margins), flags, text);
}

bool TTextPictureCache::InkStaysInside(const TTarget& target, const TKey& key) {
  // The text alone on a clear image with room all round the cell: a glyph
  // may reach past the line's height (an accent above a capital) without
  // being cut, and the grid then shows that ink over its neighbours.
  const int room = 2 * QFontMetrics(target.Font).height() + 4;
  const QRect cell(QPoint(room, room), key.Size);
  QImage probe((key.Size + QSize(2 * room, 2 * room)) * target.Ratio, QImage::Format_ARGB32_Premultiplied);
  probe.setDevicePixelRatio(target.Ratio);
  probe.setDotsPerMeterX(DotsPerMetre(target.DpiX));
  probe.setDotsPerMeterY(DotsPerMetre(target.DpiY));
  probe.fill(Qt::transparent);
  QPainter painter(&probe);
  painter.setFont(target.Font);
  painter.setPen(QColor::fromRgba(key.Fore));
  painter.drawText(cell.marginsRemoved(key.Margins), key.Flags, key.Text);
  painter.end();
  const int r = static_cast<int>(target.Ratio);
  const QRect inside(cell.topLeft() * r, key.Size * r);
  for (int y = 0; y < probe.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    const bool rowInside = y >= inside.top() && y <= inside.bottom();
    for (int x = 0; x < probe.width(); ++x) {
      if (rowInside && x == inside.left()) x = inside.right() + 1;
      if (x < probe.width() && qAlpha(line[x]) != 0) return false;
    }
  }
  return true;
}

QPixmap TTextPictureCache::Picture(const TTarget& target, const TKey& key) const {
  QImage image(key.Size * target.Ratio, target.Format);
  image.setDevicePixelRatio(target.Ratio);
  // The font takes its pixel size from the resolution of the device it is
  // used on: the picture has the painter's.
  image.setDotsPerMeterX(DotsPerMetre(target.DpiX));
  image.setDotsPerMeterY(DotsPerMetre(target.DpiY));
  QPainter painter(&image);
  painter.setFont(target.Font);
  DrawDirect(painter, QRect(QPoint(0, 0), key.Size), key.Margins, key.Flags, key.Text, QColor::fromRgba(key.Fore),
             QColor::fromRgba(key.Back));
  painter.end();
  return QPixmap::fromImage(std::move(image));
}

void TTextPictureCache::Draw(QPainter& p, const QRect& rect, const QMargins& margins, int flags, const QString& text,
                             const QColor& fore, const QColor& back) {
  // A picture copies only where it lands on whole device pixels, opaque,
  // on a raster image of a format it can be made in; elsewhere the text is
  // drawn as it stands.
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  TTarget target;
  if (device && engine->type() == QPaintEngine::Raster) {
    if (device->devType() == QInternal::Image) {
      target.Format = static_cast<const QImage*>(device)->format();
    } else if (device->devType() == QInternal::Pixmap) {
      target.Format = static_cast<const QPixmap*>(device)->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                               : QImage::Format_RGB32;
    }
  }
  const QTransform& world = p.worldTransform();
  const bool usable = enabled_ && !text.isEmpty() && !rect.isEmpty() && back.alpha() == 255 &&
                      (target.Format == QImage::Format_RGB32 ||
                       target.Format == QImage::Format_ARGB32_Premultiplied) &&
                      world.type() <= QTransform::TxTranslate && Integral(world.dx()) && Integral(world.dy()) &&
                      p.opacity() == 1.0 && p.compositionMode() == QPainter::CompositionMode_SourceOver &&
                      !p.hasClipping() && Integral(device->devicePixelRatio());
  if (!usable) {
    DrawDirect(p, rect, margins, flags, text, fore, back);
    return;
  }
  target.Font = p.font();
  target.Ratio = device->devicePixelRatio();
  target.DpiX = p.device()->logicalDpiX();
  target.DpiY = p.device()->logicalDpiY();
  if (!(target == target_)) {
    pictures_.clear();
    target_ = target;
  }
  TKey key{text, rect.size(), margins, flags, fore.rgba(), back.rgba()};
  const TEntry* entry = pictures_.object(key);
  if (!entry) {
    // Met for the first time: drawn afresh, and noted.
    pictures_.insert(key, new TEntry, conNoteBytes);
    DrawDirect(p, rect, margins, flags, text, fore, back);
    return;
  }
  if (!entry->Made) {
    // Met again: its picture is made now. A text whose ink leaves its cell
    // keeps a null picture: it is drawn afresh each time, as the cell's
    // picture would cut it.
    auto* made = new TEntry{InkStaysInside(target_, key) ? Picture(target_, key) : QPixmap(), true};
    const qsizetype bytes = std::max<qsizetype>(
        static_cast<qsizetype>(made->Picture.width()) * made->Picture.height() * 4, conNoteBytes);
    if (!pictures_.insert(key, made, bytes)) {
      // Larger than the whole cache: drawn without keeping it.
      DrawDirect(p, rect, margins, flags, text, fore, back);
      return;
    }
    entry = pictures_.object(key);
  }
  if (entry->Picture.isNull()) {
    DrawDirect(p, rect, margins, flags, text, fore, back);
  } else {
    p.drawPixmap(rect.topLeft(), entry->Picture);
  }
}
