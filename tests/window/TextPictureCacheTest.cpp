// A text drawn through its kept picture gives the pixels of the text drawn
// afresh, on every kind of target, and a picture never outlives the font,
// colours or size it was drawn for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QtTest/QTest>

#include "MainWindowFixture.h"
#include "TextPictureCache.h"

namespace {

constexpr int conFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

struct TTextCase {
  const char* Name;
  QString Text;
  QRect Rect;
  QColor Fore, Back;
};

// Each case drawn twice into a 160 x 60 image of format and ratio, with the
// cache on or off.
QImage DrawCases(TTextPictureCache& cache, const std::vector<TTextCase>& cases, QImage::Format format, qreal ratio,
                 const QFont& font) {
  QImage image(QSize(160, 60) * ratio, format);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(10, 200, 30));
  QPainter p(&image);
  p.setFont(font);
  for (int pass = 0; pass < 2; ++pass)
    for (const TTextCase& c : cases) cache.Draw(p, c.Rect, QMargins(2, 0, 0, 0), conFlags, c.Text, c.Fore, c.Back);
  return image;
}

std::vector<TTextCase> Cases() {
  return {
      {"plain", "Ann Smith", QRect(0, 0, 80, 11), Qt::black, Qt::white},
      {"highlight", "Ann Smith", QRect(0, 12, 80, 11), Qt::blue, Qt::white},
      {"odd place", "Bob", QRect(83, 7, 41, 13), Qt::black, QColor(250, 240, 200)},
      {"cut at the right", "A name far wider than its cell", QRect(5, 25, 60, 11), Qt::black, Qt::white},
      {"taller than the text", "Cy", QRect(70, 30, 50, 29), QColor(120, 0, 0), Qt::white},
      {"empty", "", QRect(125, 0, 30, 11), Qt::black, Qt::red},
      {"accents", QString::fromUtf8("Zoë Ångström"), QRect(0, 45, 100, 14), Qt::black, Qt::white},
  };
}

}  // namespace

TEST(TextPictureCacheTest, PicturesGiveThePixelsOfTheTextDrawnAfresh) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  QFont large = QApplication::font();
  large.setPointSize(large.pointSize() + 5);
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const qreal ratio : {1.0, 2.0})
      for (const QFont& font : {QApplication::font(), bold, large}) {
        SCOPED_TRACE(testing::Message() << "format " << format << " ratio " << ratio << " font "
                                        << font.toString().toStdString());
        TTextPictureCache cached, fresh;
        fresh.SetEnabled(false);
        const QImage got = DrawCases(cached, Cases(), format, ratio, font);
        const QImage want = DrawCases(fresh, Cases(), format, ratio, font);
        // Every case but the empty text is known, once; all as pictures but
        // perhaps the accented capitals (whose rings may rise above a cell
        // the line fits in).
        EXPECT_EQ(cached.Count(), static_cast<int>(Cases().size()) - 1);
        EXPECT_GE(cached.PictureCount(), cached.Count() - 1);
        EXPECT_EQ(fresh.Count(), 0);
        EXPECT_TRUE(got == want);
      }
}

TEST(TextPictureCacheTest, APictureDrawnForOneFontOrColourIsNotReusedForAnother) {
  // The same text and cell, drawn after another font and another colour:
  // the picture must follow them.
  TTextPictureCache cached, fresh;
  fresh.SetEnabled(false);
  QFont large = QApplication::font();
  large.setPointSize(large.pointSize() + 6);
  const std::vector<TTextCase> black = {{"", "Ann Smith", QRect(0, 0, 100, 20), Qt::black, Qt::white}};
  const std::vector<TTextCase> blue = {{"", "Ann Smith", QRect(0, 0, 100, 20), Qt::blue, Qt::white}};
  DrawCases(cached, black, QImage::Format_RGB32, 1, QApplication::font());
  EXPECT_TRUE(DrawCases(cached, black, QImage::Format_RGB32, 1, large) ==
              DrawCases(fresh, black, QImage::Format_RGB32, 1, large));
  EXPECT_TRUE(DrawCases(cached, blue, QImage::Format_RGB32, 1, large) ==
              DrawCases(fresh, blue, QImage::Format_RGB32, 1, large));
  // And the pictures of the old font are gone.
  EXPECT_EQ(cached.Count(), 2);
}

TEST(TextPictureCacheTest, KeepsNoMoreThanItsBytes) {
  // Room for about four pictures of 100 x 11 pixels.
  TTextPictureCache cached(4 * 100 * 11 * 4 + 100);
  QImage image(100, 11, QImage::Format_RGB32);
  QPainter p(&image);
  for (int i = 0; i < 50; ++i)
    for (int pass = 0; pass < 2; ++pass)
      cached.Draw(p, QRect(0, 0, 100, 11), QMargins(2, 0, 0, 0), conFlags, QString::number(i), Qt::black, Qt::white);
  EXPECT_EQ(cached.Count(), 4);
  EXPECT_EQ(cached.PictureCount(), 4);
}

// A text met once is drawn afresh and only noted: a first paint makes no
// pictures. Met again, it is drawn from its picture, with the same pixels.
TEST(TextPictureCacheTest, ATextGetsItsPictureTheSecondTimeItIsDrawn) {
  TTextPictureCache cached, fresh;
  fresh.SetEnabled(false);
  QImage once(160, 60, QImage::Format_RGB32), want(160, 60, QImage::Format_RGB32);
  for (QImage* image : {&once, &want}) image->fill(QColor(10, 200, 30));
  {
    QPainter p(&once), q(&want);
    for (const TTextCase& c : Cases()) {
      cached.Draw(p, c.Rect, QMargins(2, 0, 0, 0), conFlags, c.Text, c.Fore, c.Back);
      fresh.Draw(q, c.Rect, QMargins(2, 0, 0, 0), conFlags, c.Text, c.Fore, c.Back);
    }
  }
  EXPECT_EQ(cached.Count(), static_cast<int>(Cases().size()) - 1);
  EXPECT_EQ(cached.PictureCount(), 0);
  EXPECT_TRUE(once == want);
  const QImage twice = DrawCases(cached, Cases(), QImage::Format_RGB32, 1, QApplication::font());
  EXPECT_GE(cached.PictureCount(), cached.Count() - 1);
  EXPECT_TRUE(twice == DrawCases(fresh, Cases(), QImage::Format_RGB32, 1, QApplication::font()));
}

// The names grid of the main window, grabbed in the ways it is painted: to
// the screen's kind of image and to a pixmap.
class NamesTextPicturesTest : public MainWindowFixture {
 protected:
  // Each kind painted twice in a row, as a grid is painted again on the
  // same screen: the second paint is kept, the one drawn from pictures.
  static std::vector<QImage> Pictures(QWidget* viewport) {
    std::vector<QImage> out;
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      QImage image(viewport->size(), format);
      for (int pass = 0; pass < 2; ++pass) {
        image.fill(Qt::magenta);
        viewport->render(&image);
      }
      out.push_back(image);
    }
    viewport->grab();
    out.push_back(viewport->grab().toImage().convertToFormat(QImage::Format_RGB32));
    return out;
  }
  // What the names grid paints with its pictures (kept from an earlier
  // paint) is what it paints with every text drawn afresh.
  void ExpectSameAsDrawnAfresh(const char* step) {
    SCOPED_TRACE(step);
    QCoreApplication::processEvents();
    QWidget* viewport = window->GridLeft()->viewport();
    TTextPictureCache& cache = window->NamesTextCache();
    const std::vector<QImage> kept = Pictures(viewport);
    EXPECT_GT(cache.PictureCount(), 0);
    cache.SetEnabled(false);
    const std::vector<QImage> fresh = Pictures(viewport);
    cache.SetEnabled(true);
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i] == fresh[i]) << "picture " << i;
  }
};

TEST_F(NamesTextPicturesTest, TheNamesGridPaintsWhatItPaintsWithoutPictures) {
  TfrmCorvalen& w = Show(MakePlanner());
  w.SetUpMenu();
  ExpectSameAsDrawnAfresh("shown");

  // Another current row: its text in the highlight colour, the old one not.
  QTableView* names = w.GridLeft();
  names->selectionModel()->setCurrentIndex(names->model()->index(2, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ExpectSameAsDrawnAfresh("another current row");

  const int all = w.Planner()->ResourceCountInView();
  w.ChangeView(QStringLiteral("Z0Z%1").arg(w.Planner()->CategoryValueIndex(0, "Sales")));
  ASSERT_LT(w.Planner()->ResourceCountInView(), all);
  ExpectSameAsDrawnAfresh("another view");
  w.ChangeView(QStringLiteral("mnuFullPlanner"));
  ExpectSameAsDrawnAfresh("the full planner again");

  // A larger scale: a larger font and taller rows.
  const QFont before = w.font();
  // F3 zooms in.
  ASSERT_TRUE(w.FormKeyDown(Qt::Key_F3, Qt::NoModifier));
  ASSERT_TRUE(w.FormKeyDown(Qt::Key_F3, Qt::NoModifier));
  ASSERT_GT(w.font().pointSizeF(), before.pointSizeF());
  ExpectSameAsDrawnAfresh("a larger scale");

  // Another font of the same size.
  QFont bold = w.font();
  bold.setBold(true);
  w.setFont(bold);
  ExpectSameAsDrawnAfresh("a bold font");

  // Other colours of the names.
  prog->NamesForeColour = ColorToTColor(QColor(90, 20, 20));
  prog->NamesBackColour = ColorToTColor(QColor(230, 240, 255));
  prog->NamesHighlightColour = ColorToTColor(QColor(0, 120, 0));
  ExpectSameAsDrawnAfresh("other colours");
}
