#pragma once
// The pictures of the icons: every built-in icon drawn by the program at the
// grid size (18 x 10) and the toolbar size (20 x 20), the eraser and the other
// small pictures, the not-available pictures, the note marks, and custom
// icons loaded from bitmap files. Built-in pictures are drawn once per code
// and size and then kept, so painting a grid never draws them again.
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

inline constexpr QSize conGridIconSize(18, 10);
inline constexpr QSize conToolbarIconSize(20, 20);

// An ordered list of pictures of one size (the image lists of the windows).
class TIconImageList {
 public:
  explicit TIconImageList(QSize size) : Size(size) {}
  QSize Size;
  void Clear() { images_.clear(); }
  int Add(const QPixmap& picture);  // scaled to Size when it differs
  int Count() const { return static_cast<int>(images_.size()); }
  QPixmap Image(int index) const;   // a null pixmap when out of range

 private:
  QList<QPixmap> images_;
};

namespace IconArt {

// Pictures of a built-in code ("AA" .. "SQ"); a null pixmap for any other code.
QPixmap BuiltInGrid(const QString& code);
QPixmap BuiltInToolbar(const QString& code);

// Small pictures, toolbar size: 0 the eraser, 2 an icon without a picture,
// 3 "[None]", 4 "[Not available]" (1 is the same as 2).
inline constexpr int conOddsEraser = 0;
inline constexpr int conOddsNoPicture = 2;
inline constexpr int conOddsNone = 3;
inline constexpr int conOddsNotAvailable = 4;
inline constexpr int conOddsCount = 5;
QPixmap OddsAndEnds(int index);

// Grid size: 0 a not-available cell ("--"), 1 a code missing from the icon set.
inline constexpr int conGridNotAvailable = 0;
inline constexpr int conGridMissing = 1;
QPixmap GridNotAvailable(int index);

// The two tick pictures of the resource trees (16 x 16): 0 a box not ticked,
// 1 a ticked box.
inline constexpr QSize conTickSize(16, 16);
QPixmap Tick(int index);

// The note mark laid over a cell, by mask: 0 light, 1 medium, 2 dark.
QPixmap GridOverlay(int mask);

// A custom icon's toolbar picture: the bitmap, brought to 20 x 20 when it has
// another size, with the colour of its pixel at (19, 18) made transparent.
// A null pixmap when the file cannot be read as a picture.
QPixmap LoadCustomToolbar(const QString& path);
// A custom icon's grid picture, brought to 18 x 10. Null when unreadable.
QPixmap LoadCustomGrid(const QString& path);

// Every built-in picture at both sizes and the small pictures, laid out in
// labelled rows, for looking at the artwork.
QImage ContactSheet();

}  // namespace IconArt
