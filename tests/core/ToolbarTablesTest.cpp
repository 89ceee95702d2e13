/*
 * Tests TKVToolbar's static tables and its lookups. These cover built-in icons found by index or
 * by code or description, group letters, the mask of a code, and how one-character codes map to
 * two-letter ones. They also cover the default set and the per-toolbar queries: description and
 * index of a code, tracking, the next free custom code and the icon-set text. Code and Desc each
 * call BuiltInIcon with an index and return one of its outputs.
 */
#include <gtest/gtest.h>

#include "ModGlobal.h"
#include "ModToolbar.h"

namespace {

QString Code(int index) {
  QString code, description;
  int mask = 0;
  // Given an index of 0 or more, BuiltInIcon fills code, description and mask from that table row.
  TKVToolbar::BuiltInIcon(index, code, description, mask);
  return code;
}

QString Desc(int index) {
  QString code, description;
  int mask = 0;
  TKVToolbar::BuiltInIcon(index, code, description, mask);
  return description;
}

}  // namespace

TEST(ToolbarTables, BuiltInGroupsHaveTheirSizesAndOrder) {
  struct Group {
    char letter;
    int first, count;
  } groups[] = {{'A', 0, 21}, {'C', 21, 24}, {'G', 45, 20}, {'H', 65, 19}, {'M', 84, 26}, {'S', 110, 17}};
  int total = 0;
  for (const Group& g : groups) {
    for (int i = 0; i < g.count; ++i) {
      // No group has more than 26 icons, so 'A'+i never goes past 'Z'.
      const QString expected = QString(QChar(g.letter)) + QChar(char16_t(u'A' + i));
      EXPECT_EQ(Code(g.first + i), expected) << "index " << g.first + i;
    }
    total += g.count;
  }
  EXPECT_EQ(total, TKVToolbar::conBuiltInIconCount);
  QString code, description;
  int mask = 0;
  // Index 127 is one past the table's end, so BuiltInIcon gives -1.
  EXPECT_EQ(TKVToolbar::BuiltInIcon(127, code, description, mask), -1);
}

TEST(ToolbarTables, DescriptionsAsTheTableGivesThem) {
  struct Case {
    int index;
    const char* description;
  } cases[] = {{0, "Island"},          {5, "Pound"},
               {20, "Calculator"},     {21, "Red"},
               {25, "Pink"},           {34, "Light blue"},
               {44, "Dark green stripe"}, {45, "Bank holiday"},
               {56, "Financial"},      {57, "Meeting"},
               {64, "Booking not available"}, {65, "Chef"},
               {68, "Knife/fork/wineglass"}, {73, "Car"},
               {83, "Champagne glass"}, {84, "Meeting A"},
               {109, "Meeting Z"},     {110, "Split shift"},
               {120, "Shift 10"},      {121, "Shift AM"},
               {126, "Night"}};
  for (const Case& c : cases) EXPECT_EQ(Desc(c.index), QString::fromLatin1(c.description)) << c.index;
}

TEST(ToolbarTables, BuiltInIconLooksUpByCodeThenDescriptionIgnoringCase) {
  QString code = "hh", description;
  int mask = -1;
  // An index of -1 makes BuiltInIcon search instead. "hh" matches HH at 65+7=72 without regard to
  // case, and code, description and mask are then overwritten from that row.
  EXPECT_EQ(TKVToolbar::BuiltInIcon(-1, code, description, mask), 72);
  EXPECT_EQ(code, "HH");
  EXPECT_EQ(description, "Luggage");
  EXPECT_EQ(mask, 2);

  // With an empty code the search falls back to the description, again ignoring case: "Shift PM"
  // is SM at 110+12=122.
  code = "";
  description = "SHIFT pm";
  EXPECT_EQ(TKVToolbar::BuiltInIcon(-1, code, description, mask), 122);
  EXPECT_EQ(code, "SM");

  code = "QQ";
  description = "Nothing like it";
  // Neither the code nor the description matches, so the result is -1.
  EXPECT_EQ(TKVToolbar::BuiltInIcon(-1, code, description, mask), -1);
}

TEST(ToolbarTables, GroupLettersInInterfaceOrder) {
  // The interface order G, A, C, M, H, S differs from the table order; an index outside 0..5 gives
  // a null string and an unknown letter gives 255.
  const char* letters[] = {"G", "A", "C", "M", "H", "S"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(TKVToolbar::BuiltInIconGroupLetter(i), QString::fromLatin1(letters[i]));
    EXPECT_EQ(TKVToolbar::BuiltInIconGroupIndex(QString::fromLatin1(letters[i])), i);
  }
  EXPECT_EQ(TKVToolbar::BuiltInIconGroupLetter(6), QString());
  EXPECT_EQ(TKVToolbar::BuiltInIconGroupLetter(-1), QString());
  EXPECT_EQ(TKVToolbar::BuiltInIconGroupIndex("U"), 255);
}

TEST(ToolbarTables, MaskOfCode) {
  struct Case {
    const char* code;
    int mask;
  } cases[] = {{"CD", 2}, {"CR", 2}, {"HH", 2}, {"hh", 2}, {"cd", 2}, {"AQ", 0}, {"SN", 0}, {"SP", 0},
               {"sq", 0}, {"MA", 1}, {"UA", 1}, {"**", 1}, {"--", 1}, {"  ", 1}, {"CA", 1}};
  for (const Case& c : cases) EXPECT_EQ(TKVToolbar::MaskOfCode(c.code), c.mask) << c.code;
  // Any value other than 0 or 2 maps to "M", as 7 shows.
  EXPECT_EQ(TKVToolbar::MaskLetter(0), "L");
  EXPECT_EQ(TKVToolbar::MaskLetter(1), "M");
  EXPECT_EQ(TKVToolbar::MaskLetter(2), "D");
  EXPECT_EQ(TKVToolbar::MaskLetter(7), "M");
}

TEST(ToolbarTables, NewCodeForOld) {
  struct Case {
    const char* old;
    const char* code;
  } cases[] = {{" ", "  "},  {"*", "GA"},  {"-", "--"},  {"=", "GM"},  {"A", "GB"},  {"B", "GC"},
               {"H", "GE"},  {"I", "GF"},  {"L", "GN"},  {"P", "SB"},  {"U", "SG"},  {"V", "SA"},
               {"W", "GR"},  {"Y", "GT"},  {"Z", "**"},  {"a", "MA"},  {"z", "MZ"},  {"0", "CA"},
               {"9", "CJ"},  {"#", "**"},  {"", "**"},   {"AB", "**"}};
  for (const Case& c : cases) EXPECT_EQ(TKVToolbar::NewCodeForOld(c.old), QString::fromLatin1(c.code)) << c.old;
}

TEST(ToolbarTables, DefaultSetOrderDescriptionsAndColumnIcon) {
  TKVToolbar t;
  // A code already in ColumnIcons is dropped: the default set leaves only "GA" there.
  t.ColumnIcons << "XX";
  t.SetUpDefaultIcons();
  // The 36 listed codes are followed at slot 36 by the eraser, making 37; GM is not in the set.
  const char* codes[] = {"GA", "GB", "GC", "GD", "GE", "GF", "GG", "GH", "GI", "GJ", "GK", "GL", "GN",
                         "GO", "GP", "GQ", "SB", "SC", "SD", "SE", "SF", "SG", "SA", "GR", "GS", "GT",
                         "CA", "CB", "CC", "CD", "CE", "CF", "CG", "CH", "CI", "CJ"};
  ASSERT_EQ(t.Count(), 37);
  for (int i = 0; i < 36; ++i) {
    const TKVIcon icon = t.GetIcon(i);
    EXPECT_EQ(icon.Code, QString::fromLatin1(codes[i])) << i;
    EXPECT_EQ(icon.ColumnIcon, i == 0) << i;
    EXPECT_EQ(icon.Mask, TKVToolbar::MaskOfCode(icon.Code)) << i;
    EXPECT_TRUE(icon.ToolbarBitmapFile.isEmpty());
  }
  EXPECT_EQ(t.GetIcon(30).Description, "Purple");  // the table calls CE "Pink"
  EXPECT_EQ(t.GetIcon(12).Description, "Project planning");
  EXPECT_EQ(t.GetIcon(22).Description, "Split shift");
  EXPECT_EQ(t.GetIcon(29).Mask, 2);
  EXPECT_EQ(t.GetIcon(36).Code, "**");
  EXPECT_EQ(t.GetIcon(36).Description, "Clear");
  EXPECT_EQ(t.ColumnIcons, QStringList{"GA"});
  // IsColumnIcon ignores case.
  EXPECT_TRUE(t.IsColumnIcon("ga"));
  EXPECT_FALSE(t.IsColumnIcon("GB"));
}

TEST(ToolbarTables, CodesDescriptionsAndIndexes) {
  TKVToolbar t;
  t.SetUpDefaultIcons();
  // The special codes "--" and "  " have fixed descriptions, and a code missing from the set, such
  // as "MA", gives a null string.
  EXPECT_EQ(t.DescOfCode("--"), "[Not available]");
  EXPECT_EQ(t.DescOfCode("  "), "[None]");
  EXPECT_EQ(t.DescOfCode("GE"), "Sick leave");
  EXPECT_EQ(t.DescOfCode("MA"), QString());
  EXPECT_EQ(t.IndexOfCode("SA"), 22);
  // IndexOfCode is case sensitive, unlike IsColumnIcon.
  EXPECT_EQ(t.IndexOfCode("sa"), -1);
  // An out-of-range GetIcon returns a blank icon with code "  " and mask 1.
  EXPECT_EQ(t.GetIcon(99).Code, "  ");
  EXPECT_EQ(t.GetIcon(-1).Mask, 1);

  t.AddTrackData("GC");
  EXPECT_TRUE(t.GetIcon(2).Tracked);
  t.ClearTrackData();
  EXPECT_FALSE(t.GetIcon(2).Tracked);
}

TEST(ToolbarTables, NextCustomCode) {
  TKVToolbar t;
  t.SetUpDefaultIcons();
  // Custom codes run UA–UZ, then VA and on through ZZ, 6×26=156 in all, and the first unused one
  // is returned; when none is free the result is "  ".
  EXPECT_EQ(t.GetNextCustomCode(), "UA");
  ASSERT_TRUE(t.AddIconFromFile("UA" + FieldDivider + "M" + FieldDivider + "One", -1));
  ASSERT_TRUE(t.AddIconFromFile("UB" + FieldDivider + "M" + FieldDivider + "Two", -1));
  EXPECT_EQ(t.GetNextCustomCode(), "UC");

  TKVToolbar full;
  for (char16_t a = u'U'; a <= u'Z'; ++a)
    for (char16_t b = u'A'; b <= u'Z'; ++b)
      ASSERT_TRUE(full.AddIconFromFile(QString(QChar(a)) + QChar(b) + FieldDivider + "L" + FieldDivider + "x", -1));
  EXPECT_EQ(full.Count(), 156);
  EXPECT_EQ(full.GetNextCustomCode(), "  ");
  // Slot 40 is V's group (26) plus 14, that is "VO".
  full.DeleteIcon(40);  // frees "VO"
  EXPECT_EQ(full.GetNextCustomCode(), "VO");
}

TEST(ToolbarTables, IconSetTextForTheFile) {
  TKVToolbar t;
  EXPECT_EQ(t.GetIconSetForFile(), "Default");
  t.IconSetMode = TKVToolbar::conISSPECIFIED;
  EXPECT_EQ(t.GetIconSetForFile(), "Specified");
  t.IconSetMode = TKVToolbar::conISTLBFILE;
  EXPECT_EQ(t.GetIconSetForFile(), "TlbFile");
  t.TlbFile = "C:\\Shared\\team.tlb";
  // In TlbFile mode a set TlbFile is appended after "=".
  EXPECT_EQ(t.GetIconSetForFile(), "TlbFile=C:\\Shared\\team.tlb");
}
