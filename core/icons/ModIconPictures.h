#pragma once
// Pictograms of the built-in icons that are pictures rather than colours or
// letters, drawn on a 20 x 20 design square.
#include <QString>

class QPainter;

namespace IconArtDetail {

// Draws the pictogram of the code; false when the code has none.
bool DrawPictogram(QPainter& p, const QString& code);

}  // namespace IconArtDetail
