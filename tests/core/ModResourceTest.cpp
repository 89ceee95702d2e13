#include <gtest/gtest.h>

#include <utility>
#include <vector>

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
  r.GetShift(1).Cells[3].Status = 0;
  r.CreateShifts(2, 5, 4);
  EXPECT_TRUE(r.GetShift(1).Cells[3].Symbol == "  ");
  EXPECT_TRUE(r.GetShift(1).Cells[3].Note.isEmpty());
  EXPECT_EQ(r.GetShift(1).Cells[3].Status, 255);
  // A time period that does not exist gives no cells, never another's.
  EXPECT_TRUE(r.GetShift(2).Cells.empty());
  EXPECT_TRUE(r.GetShift(-1).Cells.empty());
}

// A cell's note is held apart from the cell; cells still copy, compare and
// clear it as a text of their own.
TEST(Resource, CellNotesBehaveAsTexts) {
  TCell a;
  EXPECT_TRUE(a.Note.isEmpty());
  EXPECT_TRUE(a.Note.Text().isEmpty());
  a.Note = QString("Dentist\r\nat ten");
  TCell b = a;  // a copy owns its own note
  a.Note = QString("Changed");
  EXPECT_EQ(b.Note, QString("Dentist\r\nat ten"));
  EXPECT_EQ(a.Note, "Changed");
  EXPECT_FALSE(a.Note == b.Note);
  b = a;
  EXPECT_TRUE(a.Note == b.Note);
  const TCell& same = b;
  b = same;  // assigning a cell to itself keeps its note
  EXPECT_EQ(b.Note, "Changed");

  // An empty text is no note, whether assigned or cleared.
  a.Note = QString();
  EXPECT_TRUE(a.Note.isEmpty());
  b.Note.clear();
  EXPECT_TRUE(b.Note.isEmpty());
  EXPECT_TRUE(a.Note == b.Note);

  // Moving hands the note over; the cell moved from has none.
  TCell c;
  c.Note = QString("Moved");
  TCell d = std::move(c);
  EXPECT_EQ(d.Note, "Moved");
  EXPECT_TRUE(c.Note.isEmpty());  // NOLINT: moved-from state is defined
  c = std::move(d);
  EXPECT_EQ(c.Note, "Moved");
  const QString read = c.Note;
  EXPECT_EQ(read, "Moved");

  std::vector<TCell> row(3);
  row[1].Note = QString("Kept");
  std::vector<TCell> copy = row;
  row.clear();
  EXPECT_EQ(copy[1].Note, "Kept");
  EXPECT_TRUE(copy[0].Note.isEmpty());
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
