#include <gtest/gtest.h>

#include "GridGeometry.h"

using namespace GridGeometry;

TEST(GridGeometry, CellSizeFollowsTheZoomRoundingHalfToEven) {
  const struct {
    int percent, width, height;
  } cases[] = {{100, 19, 11}, {80, 15, 9}, {150, 28, 16}, {70, 13, 8}, {110, 21, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(CellWidthAt(c.percent), c.width) << c.percent;
    EXPECT_EQ(CellHeightAt(c.percent), c.height) << c.percent;
  }
}

TEST(GridGeometry, RowHeightsForOneAndFourDailyPeriods) {
  // One period: double-height rows in both grids.
  EXPECT_EQ(GridRowHeight(11, 1), 22);
  EXPECT_EQ(NamesRowHeight(11, 1, 1), 22);
  // Four periods: a names row spans four grid rows and the three lines
  // between them; with its own line it is four grid sections.
  EXPECT_EQ(GridRowHeight(11, 4), 11);
  EXPECT_EQ(NamesRowHeight(11, 4, 1), 47);
  EXPECT_EQ(NamesRowHeight(11, 4, 1) + 1, 4 * (GridRowHeight(11, 4) + 1));
  EXPECT_EQ(NamesRowHeight(11, 2, 0), 22);
}

TEST(GridGeometry, HeadingsSpanTheirDays) {
  EXPECT_EQ(WeekHeadingWidth(19, 7, 1), 139);
  EXPECT_EQ(WeekHeadingWidth(19, 7, 1) + 1, 7 * (19 + 1));
  EXPECT_EQ(DayHeadingWidth(19, 7, 1), 19);
  EXPECT_EQ(WeekHeadingWidth(19, 5, 0), 95);
  EXPECT_EQ(NamesHeadingHeight(20, 20, true), 41);
  EXPECT_EQ(NamesHeadingHeight(20, 20, false), 21);
  EXPECT_EQ(DatesPanelHeight(20, true), 40);
  EXPECT_EQ(DatesPanelHeight(20, false), 20);
}

TEST(GridGeometry, NamesPanelLimits) {
  // Five columns: never narrower than 200 nor wider than 1250 pixels.
  const struct {
    int sum, client, min, max, width;
  } cases[] = {{600, 4000, 200, 1250, 600},
               {100, 4000, 200, 1250, 200},
               {5000, 4000, 200, 1250, 1250},
               // Or three quarters of the window.
               {1000, 1000, 200, 750, 750},
               // A tiny window: the minimum gives way to the maximum.
               {300, 200, 150, 150, 150}};
  for (const auto& c : cases) {
    const TNamesPanelLimits l = NamesPanelLimits(5, c.sum, c.client);
    EXPECT_EQ(l.Min, c.min) << c.sum << " " << c.client;
    EXPECT_EQ(l.Max, c.max) << c.sum << " " << c.client;
    EXPECT_EQ(l.Width, c.width) << c.sum << " " << c.client;
  }
}

TEST(GridGeometry, FittingRowsAreWholeResources) {
  EXPECT_EQ(FittingRows(200, 16, 12, 4), 12);  // 15 rows fit, 3 whole resources
  EXPECT_EQ(FittingRows(200, 16, 12, 1), 15);
  EXPECT_EQ(FittingRows(20, 16, 12, 4), 4);  // at least one resource
  EXPECT_EQ(FittingRows(200, 16, 0, 2), 0);
}
