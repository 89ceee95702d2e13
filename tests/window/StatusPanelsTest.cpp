// The status bar's panels follow every refresh of the grids, and each is as
// wide as its text in the status bar's font, however often the text and the
// font change.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#include "MainWindowFixture.h"

namespace {

void ExpectPanelsFitTheirTexts(TfrmCorvalen& w, const char* step) {
  SCOPED_TRACE(step);
  const QFontMetrics metrics(w.statusBar()->font());
  for (int i = 0; i < 3; ++i) {
    QLabel* panel = w.StatusPanel(i);
    EXPECT_EQ(panel->minimumWidth(),
              metrics.horizontalAdvance(panel->text() + QLatin1Char('X')) + 2 * panel->frameWidth())
        << "panel " << i << ": " << panel->text().toStdString();
  }
}

}  // namespace

TEST_F(MainWindowFixture, StatusPanelsFollowViewsScaleAndRefreshes) {
  TfrmCorvalen& w = Show(MakePlanner());
  w.SetUpMenu();
  ExpectPanelsFitTheirTexts(w, "shown");
  EXPECT_EQ(w.StatusPanel(0)->text(), "Line 1 of 5:[Ann][Sales]");

  const QString sales = QStringLiteral("Z0Z%1").arg(w.Planner()->CategoryValueIndex(0, "Sales"));
  w.ChangeView(sales);
  const int inView = w.Planner()->ResourceCountInView();
  ASSERT_LT(inView, 5);
  EXPECT_TRUE(w.StatusPanel(0)->text().startsWith(QStringLiteral("Line 1 of %1:").arg(inView)))
      << w.StatusPanel(0)->text().toStdString();
  ExpectPanelsFitTheirTexts(w, "a view");

  w.ChangeView(QStringLiteral("mnuFullPlanner"));
  EXPECT_EQ(w.StatusPanel(0)->text(), "Line 1 of 5:[Ann][Sales]");
  ExpectPanelsFitTheirTexts(w, "the full planner again");

  // The same texts in a larger font (F3 zooms in): wider panels.
  const int before = w.StatusPanel(1)->minimumWidth();
  ASSERT_TRUE(w.FormKeyDown(Qt::Key_F3, Qt::NoModifier));
  ASSERT_TRUE(w.FormKeyDown(Qt::Key_F3, Qt::NoModifier));
  EXPECT_GT(w.StatusPanel(1)->minimumWidth(), before);
  ExpectPanelsFitTheirTexts(w, "a larger scale");

  // A refresh of the grids alone shows the resource now selected.
  w.Planner()->SetSelectedResourceInView(2);
  w.RefreshGrids();
  EXPECT_TRUE(w.StatusPanel(0)->text().startsWith("Line 3 of 5:")) << w.StatusPanel(0)->text().toStdString();
  ExpectPanelsFitTheirTexts(w, "a refresh");
}
