/*
 * Checks the pictures IconArt supplies: the built-in picture for each icon code that
 * TKVToolbar::BuiltInIcon lists, in an 18 x 10 grid size and a 20 x 20 toolbar size, the small odd
 * pictures and grid overlays, custom bitmaps read from disk, and the image lists a toolbar builds
 * from its icons. Pictures are converted to one ARGB32 format before they are compared, so two
 * pictures count as equal only when their pixels match. Bitmap files are written into a
 * QTemporaryDir per test, which removes them when the test ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include "ModGlobal.h"
#include "ModIconArt.h"
#include "ModToolbar.h"

namespace {

// Brings every picture to one pixel format, so QImage equality and the raw-byte comparisons below
// compare pixels rather than whatever format a pixmap happens to hold.
QImage Img(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

// Only the code of built-in icon i is kept; the description and mask that BuiltInIcon fills are
// discarded.
QString AllCode(int i) {
  QString code, desc;
  int mask = 0;
  TKVToolbar::BuiltInIcon(i, code, desc, mask);
  return code;
}

// A 24-bit bitmap of the given size: blue background, a red square in the
// middle; the pixel at (19, 18) of a 20 x 20 picture is the background.
QString WriteBmp(const QString& path, QSize size) {
  // RGB888 has no alpha channel, so the saved file is a plain 24-bit bitmap and any transparency
  // must come from the loader.
  QImage image(size, QImage::Format_RGB888);
  image.fill(QColor(0, 0, 255));
  // The square spans width/4 up to 3*width/4: on 20 x 20 that is 5..14, so (10, 10) is red and the
  // edges stay blue. On 1 x 1 both ranges are empty and the picture is all blue.
  for (int y = size.height() / 4; y < size.height() * 3 / 4; ++y)
    for (int x = size.width() / 4; x < size.width() * 3 / 4; ++x) image.setPixelColor(x, y, QColor(255, 0, 0));
  // A failed save is reported as a test failure, but the path is still returned, so the caller's
  // own checks also fail later.
  EXPECT_TRUE(image.save(path, "BMP"));
  return path;
}

}  // namespace

// Sizes are asserted before the bytes are compared because the byte comparison only makes sense
// for equal layouts; each picture's bytes are checked against every earlier code's through the two
// sets, so any two codes sharing a picture fail.
TEST(IconArt, EveryBuiltInIconHasDistinctPicturesAtBothSizes) {
  QSet<QByteArray> grids, toolbars;
  for (int i = 0; i < TKVToolbar::conBuiltInIconCount; ++i) {
    const QString code = AllCode(i);
    const QImage g = Img(IconArt::BuiltInGrid(code));
    const QImage t = Img(IconArt::BuiltInToolbar(code));
    ASSERT_EQ(g.size(), QSize(18, 10)) << code.toStdString();
    ASSERT_EQ(t.size(), QSize(20, 20)) << code.toStdString();
    // The raw pixel bytes of each converted picture serve as its identity in the sets.
    const QByteArray gb(reinterpret_cast<const char*>(g.constBits()), g.sizeInBytes());
    const QByteArray tb(reinterpret_cast<const char*>(t.constBits()), t.sizeInBytes());
    EXPECT_FALSE(grids.contains(gb)) << code.toStdString() << " grid picture repeats another";
    EXPECT_FALSE(toolbars.contains(tb)) << code.toStdString() << " toolbar picture repeats another";
    grids.insert(gb);
    toolbars.insert(tb);
    // Something is drawn: not one flat colour.
    QSet<QRgb> colours;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) colours.insert(t.pixel(x, y));
    EXPECT_GT(colours.size(), 1) << code.toStdString();
  }
  // Codes that are not built in give a null pixmap rather than a placeholder; UA is later used as
  // a custom code.
  EXPECT_TRUE(IconArt::BuiltInGrid("UA").isNull());
  EXPECT_TRUE(IconArt::BuiltInToolbar("AZ").isNull());
}

// Equal cacheKey values show the pixmap is handed back from a cache rather than redrawn; the grid
// and toolbar pictures of one code are cached apart.
TEST(IconArt, PicturesAreDrawnOnceAndKept) {
  const QPixmap a = IconArt::BuiltInGrid("GE");
  const QPixmap b = IconArt::BuiltInGrid("GE");
  EXPECT_EQ(a.cacheKey(), b.cacheKey());
  EXPECT_NE(IconArt::BuiltInToolbar("GE").cacheKey(), a.cacheKey());
  EXPECT_EQ(IconArt::GridOverlay(2).cacheKey(), IconArt::GridOverlay(2).cacheKey());
}

TEST(IconArt, SmallPicturesHaveTheirSizesAndDiffer) {
  QSet<QByteArray> seen;
  // Indexes 0, 2, 3 and 4 must each be 20 x 20, and the set of their bytes must end with four
  // entries, so no two are alike.
  for (int i : {0, 2, 3, 4}) {
    const QImage img = Img(IconArt::OddsAndEnds(i));
    EXPECT_EQ(img.size(), QSize(20, 20));
    seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
  }
  EXPECT_EQ(seen.size(), 4);
  EXPECT_EQ(Img(IconArt::GridNotAvailable(0)).size(), QSize(18, 10));
  EXPECT_NE(Img(IconArt::GridNotAvailable(0)), Img(IconArt::GridNotAvailable(1)));
  EXPECT_NE(Img(IconArt::GridOverlay(0)), Img(IconArt::GridOverlay(2)));
  // The note mark leaves most of the cell clear.
  EXPECT_EQ(qAlpha(Img(IconArt::GridOverlay(1)).pixel(2, 8)), 0);
}

TEST(IconArt, CustomBitmapTransparentColourAndWrongSizes) {
  QTemporaryDir dir;
  const QString ok = WriteBmp(dir.filePath("ok20.bmp"), QSize(20, 20));
  // The test expects the colour at (19, 18) to become transparent throughout, so the blue corner
  // (0, 0) has alpha 0 while the red centre stays opaque red.
  const QImage t = Img(IconArt::LoadCustomToolbar(ok));
  ASSERT_EQ(t.size(), QSize(20, 20));
  EXPECT_EQ(qAlpha(t.pixel(0, 0)), 0);        // the background colour of (19, 18)
  EXPECT_EQ(t.pixelColor(10, 10), QColor(255, 0, 0));

  // Too small and too large pictures are brought to the size, never read
  // outside their pixels.
  for (QSize size : {QSize(5, 3), QSize(64, 40), QSize(1, 1)}) {
    // Each size gets its own file name, such as s5x3.bmp, so earlier files are not overwritten.
    const QString path = WriteBmp(dir.filePath(QString("s%1x%2.bmp").arg(size.width()).arg(size.height())), size);
    EXPECT_EQ(IconArt::LoadCustomToolbar(path).size(), QSize(20, 20));
    EXPECT_EQ(IconArt::LoadCustomGrid(path).size(), QSize(18, 10));
  }
  // A file that begins with the bitmap signature but holds no bitmap must load as null, as must a
  // path that does not exist.
  QFile junk(dir.filePath("junk.bmp"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("BM not really a bitmap");
  junk.close();
  EXPECT_TRUE(IconArt::LoadCustomToolbar(junk.fileName()).isNull());
  EXPECT_TRUE(IconArt::LoadCustomGrid(dir.filePath("missing.bmp")).isNull());
}

TEST(IconArt, ImageListsLineUpWithIconIndexes) {
  QTemporaryDir dir;
  const QString t20 = WriteBmp(dir.filePath("c20.bmp"), QSize(20, 20));
  const QString g18 = WriteBmp(dir.filePath("c18.bmp"), QSize(18, 10));
  const QString odd = WriteBmp(dir.filePath("odd.bmp"), QSize(7, 7));
  // FieldDivider separates the fields of each icon definition line given to AddIconFromFile.
  const QString d = FieldDivider;
  TKVToolbar t;
  t.SetCount(7);
  ASSERT_TRUE(t.AddIconFromFile("GA" + d + "M" + d + "Bank holiday" + d + "Y", -1));
  // QX is not a built-in code; the check on GetIcon(1) shows such an icon is stored with the code
  // **.
  ASSERT_TRUE(t.AddIconFromFile("QX" + d + "M" + d + "Unknown in the middle" + d, -1));
  ASSERT_TRUE(t.AddIconFromFile("UA" + d + "M" + d + "Custom" + d + d + t20 + d + g18, -1));
  // A custom icon whose bitmap paths do not exist, so both of its pictures must fall back to the
  // not-available and no-picture pictures.
  ASSERT_TRUE(t.AddIconFromFile("UB" + d + "M" + d + "Moved away" + d + d + "C:\\x\\gone20.bmp" + d + "gone18.bmp", -1));
  // The same 7 x 7 bitmap serves for both sizes; the grid picture must still come out 18 x 10.
  ASSERT_TRUE(t.AddIconFromFile("UC" + d + "M" + d + "Odd size" + d + d + odd + d + odd, -1));
  ASSERT_TRUE(t.AddIconFromFile("SQ" + d + "L" + d + "Night" + d, -1));
  // A bare Clear line becomes the eraser, which gets a toolbar picture but nothing in the
  // single-list form.
  ASSERT_TRUE(t.AddIconFromFile("Clear", -1));
  ASSERT_EQ(t.Count(), 7);
  ASSERT_EQ(t.GetIcon(1).Code, "**");

  TIconImageList grid(QSize(18, 10)), toolbar(QSize(20, 20));
  // The entry put in beforehand shows CreateImageLists empties the lists: the counts must still
  // equal the icon count afterwards.
  grid.Add(IconArt::BuiltInGrid("CA"));  // cleared first
  t.CreateImageLists(grid, toolbar);
  ASSERT_EQ(grid.Count(), t.Count());
  ASSERT_EQ(toolbar.Count(), t.Count());
  EXPECT_EQ(Img(grid.Image(0)), Img(IconArt::BuiltInGrid("GA")));
  EXPECT_EQ(Img(grid.Image(1)), Img(IconArt::GridNotAvailable(IconArt::conGridMissing)));
  EXPECT_EQ(Img(grid.Image(2)), Img(IconArt::LoadCustomGrid(g18)));
  EXPECT_EQ(Img(grid.Image(3)), Img(IconArt::GridNotAvailable(IconArt::conGridMissing)));
  EXPECT_EQ(grid.Image(4).size(), QSize(18, 10));
  EXPECT_EQ(Img(grid.Image(5)), Img(IconArt::BuiltInGrid("SQ")));  // not shifted by the unknown icon
  EXPECT_EQ(Img(toolbar.Image(1)), Img(IconArt::OddsAndEnds(IconArt::conOddsNoPicture)));
  EXPECT_EQ(Img(toolbar.Image(2)), Img(IconArt::LoadCustomToolbar(t20)));
  EXPECT_EQ(Img(toolbar.Image(3)), Img(IconArt::OddsAndEnds(IconArt::conOddsNoPicture)));
  EXPECT_EQ(Img(toolbar.Image(5)), Img(IconArt::BuiltInToolbar("SQ")));
  EXPECT_EQ(Img(toolbar.Image(6)), Img(IconArt::OddsAndEnds(IconArt::conOddsEraser)));

  // Every slot, including the unknown and missing icons, must hold a real picture so indexes never
  // point at nothing.
  for (int i = 0; i < t.Count(); ++i) {
    EXPECT_FALSE(grid.Image(i).isNull()) << i;
    EXPECT_FALSE(toolbar.Image(i).isNull()) << i;
  }

  // The single-list overload fills only a toolbar-sized list; entry i must match entry i of the
  // two-list toolbar output.
  TIconImageList target(QSize(20, 20));
  t.CreateImageLists(target);
  ASSERT_EQ(target.Count(), t.Count() - 1);  // the eraser at the end has none
  for (int i = 0; i < target.Count(); ++i) EXPECT_EQ(Img(target.Image(i)), Img(toolbar.Image(i))) << i;
}

TEST(IconArt, ContactSheetShowsEveryPicture) {
  const QImage sheet = IconArt::ContactSheet();
  // 127 built-in icons, 4 small pictures and 3 note marks, 8 to a row.
  EXPECT_EQ(sheet.width(), 8 * 136);
  // 134 pictures at 8 to a row need 17 rows (16 full rows hold 128), and each cell is 136 x 84
  // pixels.
  EXPECT_EQ(sheet.height(), 17 * 84);
  // When CORV_CONTACT_SHEET holds a file path the sheet is saved there as PNG for viewing;
  // otherwise nothing is written.
  const QByteArray out = qgetenv("CORV_CONTACT_SHEET");
  if (!out.isEmpty()) {
    EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(out), "PNG"));
  }
}
