#include <gtest/gtest.h>

#include "ModResource.h"

TEST(Resource, SettersCutTextsToTheirLimits) {
  TResource r;
  r.SetName(QString(61, u'n'));
  r.SetInits(QString(31, u'i'));
  r.SetPhone(QString(70, u'p'));
  r.SetEmail(QString(60, u'e'));
  r.SetComments(QString(500, u'c'));
  EXPECT_EQ(r.Name(), QString(60, u'n'));
  EXPECT_EQ(r.Inits(), QString(30, u'i'));
  EXPECT_EQ(r.Phone(), QString(60, u'p'));
  EXPECT_EQ(r.Email(), QString(60, u'e'));
  EXPECT_EQ(r.Comments().size(), 500);

  TResourceData data;
  data.Name = QString(65, u'x');
  data.Inits = QString(40, u'y');
  data.Start = 100;
  data.CategoryValues = {2, 0};
  r.SetResourceData(data);
  EXPECT_EQ(r.Name(), QString(60, u'x'));
  EXPECT_EQ(r.Inits(), QString(30, u'y'));
  EXPECT_EQ(r.Start(), 100);
  EXPECT_EQ(r.GetCategoryValue(0), 2);
  EXPECT_TRUE(r.Comments().isEmpty());
}

TEST(Resource, CategoryValuesResizeAndGuardTheirRange) {
  TResource r;
  r.CreateResourceCategoryValues(2);
  EXPECT_EQ(r.GetCategoryValue(0), -1);
  r.SetCategoryValue(0, 2);
  r.SetCategoryValue(1, 0);
  r.SetCategoryValue(2, 9);  // outside: ignored
  EXPECT_EQ(r.GetCategoryValue(-1), -1);
  EXPECT_EQ(r.GetCategoryValue(2), -1);
  r.UpdateResourceCategoryValues(3);
  EXPECT_EQ(r.ResourceData().CategoryValues, (std::vector<int>{2, 0, -1}));
  r.UpdateResourceCategoryValues(1);
  EXPECT_EQ(r.ResourceData().CategoryValues, (std::vector<int>{2}));
}

TEST(Resource, ShiftsAreReachedByReference) {
  TResource r;
  r.CreateShifts(2, 5, 4);
  ASSERT_EQ(r.ShiftCount(), 2);
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(r.GetShift(s).Cells.size(), 20u);
    for (const TCell& c : r.GetShift(s).Cells) {
      EXPECT_TRUE(c.Symbol == "  ");
      EXPECT_TRUE(c.Note.isEmpty());
      EXPECT_EQ(c.Status, 255);
    }
  }
  TShift& shift = r.GetShift(1);
  shift.Cells[3].Symbol = "HO";
  shift.Cells[3].Note = "away";
  EXPECT_EQ(QString(r.GetShift(1).Cells[3].Symbol), "HO");
  EXPECT_EQ(r.GetShift(1).Cells[3].Note, "away");
  EXPECT_TRUE(r.GetShift(0).Cells[3].Symbol == "  ");

  // Making the shifts again resets every cell.
  r.CreateShifts(2, 5, 4);
  EXPECT_TRUE(r.GetShift(1).Cells[3].Symbol == "  ");
  // A time period that does not exist gives no cells, never another's.
  EXPECT_TRUE(r.GetShift(2).Cells.empty());
  EXPECT_TRUE(r.GetShift(-1).Cells.empty());
}

TEST(Resource, IdenticalIgnoresShiftsButNotLetterCase) {
  TResourceData a;
  a.Name = "Ann Smith";
  a.CategoryValues = {1, -1};
  TResourceData b = a;
  b.Shifts.resize(3);
  EXPECT_TRUE(TResource::ResourceDataIsIdentical(a, b));
  b.Name = "Ann smith";
  EXPECT_FALSE(TResource::ResourceDataIsIdentical(a, b));
  b = a;
  b.CategoryValues[1] = 0;
  EXPECT_FALSE(TResource::ResourceDataIsIdentical(a, b));
  b = a;
  b.Birthday = 1;
  EXPECT_FALSE(TResource::ResourceDataIsIdentical(a, b));
}
