/*
 * Tests how TKVToolbar takes icon lines into its slots: how each field is read, how malformed
 * lines are rejected, how icons are inserted at a position or into blank slots, and how delete,
 * move and set check their ranges. Line joins the fields with FieldDivider, and Codes lists the
 * codes in slot order so that whole sets can be compared. Each test builds its own toolbar, most
 * of them from the 37-icon default set.
 */
#include <gtest/gtest.h>

#include "ModGlobal.h"
#include "ModToolbar.h"

namespace {

// A fourth field is added only when more is non-null, so passing "" still writes a trailing
// divider and an empty fourth field, as the "CB" line does.
QString Line(const QString& code, const QString& mask, const QString& desc, const QString& more = QString()) {
  QString line = code + FieldDivider + mask + FieldDivider + desc;
  if (!more.isNull()) line += FieldDivider + more;
  return line;
}

QStringList Codes(const TKVToolbar& t) {
  QStringList codes;
  for (const TKVIcon& icon : t.GetIcons()) codes << icon.Code;
  return codes;
}

}  // namespace

TEST(ToolbarIconSlots, FieldsOfAnIconLine) {
  TKVToolbar t;
  // Mask letter D gives 2, L gives 0 and any other letter, such as "x", gives 1; a fourth field of
  // "Y" marks the icon ColumnIcon and records its code in ColumnIcons.
  ASSERT_TRUE(t.AddIconFromFile(Line("GA", "D", "Holiday", "Y"), -1));
  ASSERT_TRUE(t.AddIconFromFile(Line("CB", "L", "Sun", ""), -1));
  ASSERT_TRUE(t.AddIconFromFile(Line("SC", "x", "Late"), -1));
  // A code outside every group, an empty code and a three-letter code are all still accepted: the
  // first two become "**" and "MAX" is cut to "MA".
  ASSERT_TRUE(t.AddIconFromFile(Line("QZ", "M", "Odd one"), -1));
  ASSERT_TRUE(t.AddIconFromFile(Line("", "M", "No code"), -1));
  ASSERT_TRUE(t.AddIconFromFile(Line("MAX", "M", "Long code"), -1));
  ASSERT_EQ(t.Count(), 6);
  EXPECT_EQ(t.GetIcon(0).Mask, 2);
  EXPECT_TRUE(t.GetIcon(0).ColumnIcon);
  EXPECT_EQ(t.GetIcon(1).Mask, 0);
  EXPECT_FALSE(t.GetIcon(1).ColumnIcon);
  EXPECT_EQ(t.GetIcon(2).Mask, 1);
  EXPECT_EQ(t.GetIcon(3).Code, "**");  // a letter outside every group
  EXPECT_EQ(t.GetIcon(3).Description, "Odd one");
  EXPECT_EQ(t.GetIcon(4).Code, "**");
  EXPECT_EQ(t.GetIcon(5).Code, "MA");
  EXPECT_EQ(t.ColumnIcons, QStringList{"GA"});
}

TEST(ToolbarIconSlots, MalformedLinesFailAndChangeNothing) {
  const QString d = FieldDivider;
  // These are rejected: an empty line, one field, two fields, five fields, and a line whose fields
  // are split by another character.
  const QString lines[] = {"", "GA", "GA" + d + "M", "GA" + d + "M" + d + "Bank" + d + "Y" + d + "a.bmp",
                           "GA|M|Bank holiday|Y"};
  for (const QString& line : lines) {
    TKVToolbar t;
    t.SetUpDefaultIcons();
    EXPECT_FALSE(t.AddIconFromFile(line, 3)) << line.toStdString();
    EXPECT_EQ(t.Count(), 37);
    EXPECT_EQ(t.GetIcon(3).Code, "GD");
  }
}

TEST(ToolbarIconSlots, InsertAtPositionWithoutBlankSlotKeepsEveryIcon) {
  TKVToolbar t;
  t.SetUpDefaultIcons();
  QStringList expected = Codes(t);
  // No slot is blank, so inserting at 2 pushes every later icon up one place and nothing is
  // dropped.
  ASSERT_TRUE(t.AddIconFromFile(Line("UA", "M", "Custom"), 2));
  expected.insert(2, "UA");
  EXPECT_EQ(Codes(t), expected);
  EXPECT_EQ(t.GetIcon(2).Description, "Custom");
}

TEST(ToolbarIconSlots, InsertAtPositionWhileABlankSlotExistsLosesNoIcon) {
  TKVToolbar t;
  // SetCount(5) leaves five blank slots, each read as code "  ", and the bare "Clear" line fills
  // one of them as the eraser "**".
  t.SetCount(5);
  ASSERT_TRUE(t.AddIconFromFile(Line("GA", "M", "a"), -1));
  ASSERT_TRUE(t.AddIconFromFile(Line("GB", "M", "b"), -1));
  ASSERT_TRUE(t.AddIconFromFile(Line("GC", "M", "c"), -1));
  ASSERT_TRUE(t.AddIconFromFile("Clear", -1));
  // One blank slot is left at the end; move the eraser behind it so the
  // blank slot stands inside the set.
  t.Move(3, 4);
  ASSERT_EQ(Codes(t), (QStringList{"GA", "GB", "GC", "  ", "**"}));
  // The icons from slot 1 onward shift into the blank slot at 3, so the count stays 5 and the
  // eraser keeps slot 4.
  ASSERT_TRUE(t.AddIconFromFile(Line("SA", "M", "new"), 1));
  EXPECT_EQ(Codes(t), (QStringList{"GA", "SA", "GB", "GC", "**"}));
}

TEST(ToolbarIconSlots, BlankSlotsFillInOrderAndEraserTakesTheLast) {
  TKVToolbar t;
  t.SetCount(3);
  ASSERT_TRUE(t.AddIconFromFile(Line("GA", "M", "a"), -1));
  ASSERT_TRUE(t.AddIconFromFile(Line("GB", "M", "b"), -1));
  ASSERT_TRUE(t.AddIconFromFile("Clear", -1));
  EXPECT_EQ(Codes(t), (QStringList{"GA", "GB", "**"}));
  EXPECT_EQ(t.GetIcon(2).Description, "Clear");
}

TEST(ToolbarIconSlots, DeleteMoveAndSetIconRangeChecks) {
  TKVToolbar t;
  t.SetUpDefaultIcons();
  // Index 37 is one past the last of the 37 icons, and like -1 it is ignored.
  t.DeleteIcon(37);
  t.DeleteIcon(-1);
  EXPECT_EQ(t.Count(), 37);
  t.DeleteIcon(0);
  EXPECT_EQ(t.Count(), 36);
  EXPECT_EQ(t.GetIcon(0).Code, "GB");
  // Move takes GB out of slot 0 and puts it at slot 2, so GC and GD each move down one slot.
  t.Move(0, 2);
  EXPECT_EQ(Codes(t).mid(0, 3), (QStringList{"GC", "GD", "GB"}));
  t.Move(0, 99);
  EXPECT_EQ(t.GetIcon(0).Code, "GC");

  TKVIcon icon;
  icon.Code = "UA";
  icon.ColumnIcon = true;
  icon.ToolbarBitmapFile = "/nowhere/at/all.bmp";
  // Index 99 is out of range, so nothing is set.
  t.SetIcon(99, icon);
  EXPECT_EQ(t.IndexOfCode("UA"), -1);
  t.SetIcon(1, icon);
  EXPECT_EQ(t.GetIcon(1).Code, "UA");
  EXPECT_EQ(t.GetIcon(1).ToolbarBitmapFile, QString());  // not found anywhere
  EXPECT_TRUE(t.IsColumnIcon("UA"));
  // Registered column icons stay when the icon goes.
  t.DeleteIcon(1);
  EXPECT_TRUE(t.IsColumnIcon("UA"));
}

TEST(ToolbarIconSlots, IconLineForMerging) {
  TKVToolbar t;
  t.SetUpDefaultIcons();
  EXPECT_EQ(t.GetIconLine(0), Line("GA", "M", "Bank holiday", "Y"));
  EXPECT_EQ(t.GetIconLine(29), Line("CD", "D", "Blue", "N"));
  TKVIcon icon;
  icon.Code = "UB";
  icon.Description = "Two\r\nlines" + FieldDivider + "x";
  t.SetIcon(1, icon);
  // The CR LF pair turns into one space and the divider inside the description is dropped, so the
  // line still has four fields.
  EXPECT_EQ(t.GetIconLine(1), Line("UB", "M", "Two linesx", "N"));
}
