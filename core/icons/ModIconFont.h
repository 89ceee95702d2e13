#pragma once
// A 5 x 7 pixel font (capital letters, digits and a few signs) for the drawn
// icon pictures.
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace IconFont {

inline constexpr int conGlyphWidth = 5;
inline constexpr int conGlyphHeight = 7;

// Width in pixels of a text drawn at the scale (one pixel gap per glyph).
int TextWidth(const QString& text, int scale = 1);
void DrawText(QPainter& p, int x, int y, const QString& text, const QColor& colour, int scale = 1);
void DrawTextCentred(QPainter& p, const QRect& r, const QString& text, const QColor& colour, int scale = 1);
bool HasGlyph(QChar c);

}  // namespace IconFont
