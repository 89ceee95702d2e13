#pragma once
// Pictures of single-line texts on a plain background, each drawn once as
// the painter draws it and then copied: laying a text out costs far more than
// copying its picture, and a grid repaints the same texts again and again.
// A text is drawn afresh the first time it is met and gets its picture the
// second time, so a first paint (a window opening) costs no more than the
// plain drawing.
#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

class TTextPictureCache {
 public:
  // Pictures of up to this many bytes are kept; the least used go first.
  explicit TTextPictureCache(int maxBytes = 8 * 1024 * 1024);

  // Fills rect with back and draws text with fore in rect less margins, with
  // the painter's font and the given alignment flags: what fillRect and
  // drawText give, pixel for pixel.
  void Draw(QPainter& p, const QRect& rect, const QMargins& margins, int flags, const QString& text,
            const QColor& fore, const QColor& back);

  // Off, every text is drawn afresh (the drawing the pictures must match).
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  // Texts known, and those of them kept as pictures (the others were met
  // only once so far, or leave ink outside their cells and are always drawn
  // afresh).
  int Count() const { return static_cast<int>(pictures_.count()); }
  int PictureCount() const;
  void Clear() { pictures_.clear(); }

  struct TKey {
    QString Text;
    QSize Size;
    QMargins Margins;
    int Flags = 0;
    QRgb Fore = 0;
    QRgb Back = 0;
    friend bool operator==(const TKey& a, const TKey& b) {
      return a.Size == b.Size && a.Fore == b.Fore && a.Back == b.Back && a.Flags == b.Flags &&
             a.Margins == b.Margins && a.Text == b.Text;
    }
  };

 private:
  // What every picture shares: a painter on another font, device ratio,
  // resolution or pixel format starts the pictures afresh.
  struct TTarget {
    QFont Font;
    qreal Ratio = 1;
    int DpiX = 0, DpiY = 0;
    QImage::Format Format = QImage::Format_Invalid;
    bool operator==(const TTarget& o) const {
      return Ratio == o.Ratio && DpiX == o.DpiX && DpiY == o.DpiY && Format == o.Format && Font == o.Font;
    }
  };
  static void DrawDirect(QPainter& p, const QRect& rect, const QMargins& margins, int flags, const QString& text,
                         const QColor& fore, const QColor& back);
  static bool InkStaysInside(const TTarget& target, const TKey& key);
  QPixmap Picture(const TTarget& target, const TKey& key) const;

  // A text met once has no picture yet; one met again has its picture, or
  // a null one when its ink leaves its cell.
  struct TEntry {
    QPixmap Picture;
    bool Made = false;
  };

  bool enabled_ = true;
  TTarget target_;
  QCache<TKey, TEntry> pictures_;
};

size_t qHash(const TTextPictureCache::TKey& key, size_t seed = 0) noexcept;
