/*
 * Checks shared routines: the two file date forms, counting report periods, case folding,
 * line-break escapes, proper case and letter indexes, day-count texts and their rounding, the
 * Updating save stack and its guard, array edits and path keys. The Updating test sets the global
 * Updating and leaves it false with an empty stack when it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../common/QStringPrinter.h"
#include "ModDates.h"
#include "ModGlobal.h"
#include "PlannerTestSupport.h"

TEST(GlobalDates, FileTextRoundTripsAndMalformedTextGivesNoDate) {
  for (const TDateTime d : {D(2024, 2, 29), D(1999, 12, 31), D(2000, 1, 1), D(2031, 7, 5)}) {
    // Both forms must give back the same day.
    EXPECT_EQ(FileTextToDate(DateToFileText(false, d), false), d);
    EXPECT_EQ(FileTextToDate(DateToFileText(true, d), true), d);
  }
  // Without slashes the text is year, month, day as eight digits; with slashes it is
  // day/month/year.
  EXPECT_EQ(DateToFileText(false, D(2024, 2, 29)), "20240229");
  EXPECT_EQ(DateToFileText(true, D(2024, 3, 5)), "05/03/2024");  // English (UK) separator
  // A zero date gives an empty text in either form.
  EXPECT_EQ(DateToFileText(false, 0), "");
  EXPECT_EQ(DateToFileText(true, 0), "");
  // The time of day is dropped.
  EXPECT_EQ(DateToFileText(false, D(2024, 3, 5) + 0.75), "20240305");

  const struct {
    const char* text;
    bool slashes;
  } bad[] = {{"20230229", false}, {"13/13/2024", true}, {"", false}, {"   ", true},     {"2024013", false},
             {"2024x101", false}, {"01-0a-2024", true}, {"00/01/2024", true}, {"20240100", false},
             {"+1/01/2024", true}, {"00000101", false}};
  // Each gives 0: 29 February 2023 does not exist, month 13, blank, seven digits, non-digits, a
  // zero day or month, a sign, and year zero.
  for (const auto& b : bad) EXPECT_EQ(FileTextToDate(b.text, b.slashes), 0) << b.text;
  // Separators are never looked at.
  EXPECT_EQ(FileTextToDate("05.03.2024", true), D(2024, 3, 5));
  // Characters after the eight digits are ignored.
  EXPECT_EQ(FileTextToDate("20240305 trailing", false), D(2024, 3, 5));
}

// Both ends count: 1 to 7 January is one week, 1 to 8 two. Months and years count each calendar
// one touched, so 31 January to 1 March is three months. conDRALL and conDRTODAY give 1, and
// swapped ends give the same count.
TEST(GlobalDates, PeriodsInDateRange) {
  const struct {
    EnumPrintDateRangeType type;
    TDateTime a, b;
    int periods;
  } cases[] = {
      {conDRBYWEEKS, D(2024, 1, 1), D(2024, 1, 7), 1},   {conDRBYWEEKS, D(2024, 1, 1), D(2024, 1, 8), 2},
      {conDRBYWEEKS, D(2024, 1, 1), D(2024, 1, 1), 1},   {conDRBYWEEKS, D(2024, 1, 1), D(2024, 1, 14), 2},
      {conDRMONTH, D(2024, 1, 31), D(2024, 3, 1), 3},    {conDRMONTH, D(2024, 5, 1), D(2024, 5, 31), 1},
      {conDRMONTH, D(2023, 12, 31), D(2024, 1, 1), 2},   {conDRYEAR, D(2023, 12, 31), D(2025, 1, 1), 3},
      {conDRDAY, D(2024, 1, 1), D(2024, 1, 10), 10},     {conDRALL, D(2020, 1, 1), D(2024, 1, 1), 1},
      {conDRTODAY, D(2020, 1, 1), D(2024, 1, 1), 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PeriodsInDateRange(c.type, c.a, c.b), c.periods) << c.type;
    EXPECT_EQ(PeriodsInDateRange(c.type, c.b, c.a), c.periods) << c.type << " reversed";
  }
}

// Folding letter case gives what Qt's folding gives, ASCII or not.
TEST(GlobalTexts, CaseFoldedIsQtsFolding) {
  QString everyAscii;
  // Every ASCII character except NUL, folded as one text.
  for (char16_t c = 1; c < 128; ++c) everyAscii.append(QChar(c));
  const QStringList texts = {"", "Ann Lee", "ann lee", "ANN-LEE 42", everyAscii, QString::fromUtf8("Ärzte ÖZ"),
                             QString::fromUtf8("STRASSE ß"), QString::fromUtf8("ΣΊΣΥΦΟΣ"), "Mixed" + QString(QChar(0x0130))};
  for (const QString& t : texts) EXPECT_EQ(CaseFolded(t), t.toCaseFolded()) << t.toStdString();
}

// Carriage return becomes character 14 and line feed character 11, so a CR LF pair becomes two
// characters and escaped text never holds 13 or 10.
TEST(GlobalLines, LineBreakEscapesRoundTrip) {
  const struct {
    QString text, escaped;
  } cases[] = {
      {"a\r\nb", QString("a") + QChar(14) + QChar(11) + "b"},
      {"a\rb", QString("a") + QChar(14) + "b"},
      {"a\nb", QString("a") + QChar(11) + "b"},
      {"\n\n", QString(QChar(11)) + QChar(11)},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeLineBreaks(c.text), c.escaped);
    EXPECT_EQ(UnescapeLineBreaks(c.escaped), c.text);
    EXPECT_FALSE(EscapeLineBreaks(c.text).contains(QChar(10)));
    EXPECT_FALSE(EscapeLineBreaks(c.text).contains(QChar(13)));
  }
}

TEST(GlobalTexts, ProperCaseAndLetterIndex) {
  // A capital follows the start, a space, an apostrophe or a hyphen and the rest is lowercased,
  // for accented letters too; the double space is kept.
  EXPECT_EQ(ProperCase("o'brien-SMITH jr"), "O'Brien-Smith Jr");
  EXPECT_EQ(ProperCase(""), "");
  EXPECT_EQ(ProperCase(QString::fromUtf8("éLODIE  ÅSA")), QString::fromUtf8("Élodie  Åsa"));
  // A single letter a..z in either case gives 0..25; AB, a digit and empty text all give 0.
  EXPECT_EQ(LetterIndex("a"), 0);
  EXPECT_EQ(LetterIndex("Z"), 25);
  EXPECT_EQ(LetterIndex("u"), 20);
  EXPECT_EQ(LetterIndex("AB"), 0);
  EXPECT_EQ(LetterIndex("1"), 0);
  EXPECT_EQ(LetterIndex(""), 0);
}

TEST(GlobalTexts, DayCountsAndTwoDecimals) {
  // With asDays the count is divided by shifts, so 3 at 2 shifts is 1.50 days and exactly 1.00
  // takes the singular; without it the count is shown as is. FormatDayValue multiplies back: 2.5
  // days at 2 shifts is 5.
  EXPECT_EQ(FormatDayCount(3, true, 2), "1.50 days");
  EXPECT_EQ(FormatDayCount(2, true, 2), "1.00 day");
  EXPECT_EQ(FormatDayCount(3, false, 2), "3");
  EXPECT_EQ(FormatDayCount(0, true, 1), "0.00 days");
  EXPECT_EQ(FormatDayValue(true, 2, 1.0f), "1.00 day");
  EXPECT_EQ(FormatDayValue(true, 2, 2.5f), "2.50 days");
  EXPECT_EQ(FormatDayValue(false, 2, 2.5f), "5");
  EXPECT_EQ(FormatTwoDecimals(3.14159f), "3.14");
  EXPECT_EQ(FormatTwoDecimals(0.0f), "0.00");
  EXPECT_EQ(FormatTwoDecimals(-2.5f), "-2.50");
  EXPECT_EQ(FormatTwoDecimals(123456.78f), "123456.80");  // seven significant digits
  // Negative values that round to zero lose their sign.
  for (const float zero : {-0.0f, -0.004f, -0.001f}) EXPECT_EQ(FormatTwoDecimals(zero), "0.00") << zero;
}

// Values that round to zero are written without a sign, and values exactly
// halfway are rounded away from zero, as number patterns round wherever a
// user meets them, in both forms of the two day texts.
TEST(GlobalTexts, DayTextsRoundHalfAwayFromZeroAndZeroHasNoSign) {
  const struct {
    bool asDays;
    int shifts;
    float days;
    const char* text;
  } values[] = {
      {true, 2, -0.004f, "0.00 days"},  {true, 2, -0.0f, "0.00 days"},    {true, 2, 0.004f, "0.00 days"},
      {true, 1, -0.005f, "0.00 days"},  // just above -0.005 as a float
      {true, 1, 0.125f, "0.13 days"},   {true, 1, 0.375f, "0.38 days"},   {true, 1, 2.625f, "2.63 days"},
      {true, 1, 0.875f, "0.88 days"},   {true, 1, -0.125f, "-0.13 days"}, {true, 1, -0.375f, "-0.38 days"},
      {true, 1, 0.015f, "0.01 days"},   {true, 1, 0.016f, "0.02 days"},   {true, 1, -1.0f, "-1.00 days"},
      {false, 2, -0.004f, "0"},         {false, 2, -0.0f, "0"},           {false, 2, 0.004f, "0"},
      {false, 1, -0.5f, "-1"},          {false, 1, 0.5f, "1"},            {false, 1, 1.5f, "2"},
      {false, 1, 2.5f, "3"},            {false, 1, -1.5f, "-2"},          {false, 1, -2.5f, "-3"},
      {false, 2, 1.25f, "3"},           {false, 2, 1.75f, "4"},           {false, 2, -0.2f, "0"},
      {false, 3, 0.5f, "2"},            {false, 1, 2.51f, "3"},           {false, 1, -2.49f, "-2"},
      {false, 1, 0.49f, "0"},
  };
  // 0.125 and 2.625 are exact floats, so they sit exactly halfway and go up to 0.13 and 2.63,
  // negatives to -0.13; 0.015 is just under half as a float and goes down to 0.01. As counts the
  // value is multiplied by shifts: 1.25 at 2 shifts is 2.5, giving 3, and -0.2 at 2 is -0.4,
  // giving 0 with no sign.
  for (const auto& v : values)
    EXPECT_EQ(FormatDayValue(v.asDays, v.shifts, v.days), v.text) << v.asDays << " " << v.shifts << " " << v.days;

  const struct {
    int count, shifts;
    const char* text;
  } counts[] = {{1, 8, "0.13 days"},   {3, 8, "0.38 days"},   {5, 8, "0.63 days"},  {7, 8, "0.88 days"},
                {9, 8, "1.13 days"},   {-1, 8, "-0.13 days"}, {-3, 8, "-0.38 days"}, {0, 8, "0.00 days"},
                {1, 12, "0.08 days"},  {-1, 12, "-0.08 days"}, {8, 8, "1.00 day"},   {-8, 8, "-1.00 days"}};
  // 1/8 is exactly 0.125, giving 0.13; 1/12 is 0.083, giving 0.08. 8/8 takes the singular but -8/8
  // stays plural.
  for (const auto& c : counts) EXPECT_EQ(FormatDayCount(c.count, true, c.shifts), c.text) << c.count << "/" << c.shifts;

  // The other two-decimal texts round the same way.
  const struct {
    float value;
    const char* text;
  } twoDecimals[] = {{0.125f, "0.13"}, {-0.125f, "-0.13"}, {2.625f, "2.63"}, {0.375f, "0.38"}, {0.5f, "0.50"}};
  for (const auto& t : twoDecimals) EXPECT_EQ(FormatTwoDecimals(t.value), t.text) << t.value;
}

TEST(GlobalUpdating, SaveStackHasNoFixedDepth) {
  Updating = false;
  // Each push saves the current value and sets Updating true; 25 levels show no fixed limit.
  for (int i = 0; i < 25; ++i) PushUpdating();
  EXPECT_TRUE(Updating);
  for (int i = 0; i < 25; ++i) {
    EXPECT_TRUE(Updating);
    PopUpdating();
  }
  // The value from before the first push comes back, however deep the nesting.
  EXPECT_FALSE(Updating);

  Updating = true;
  {
    // The guard pushes when built and pops when it goes out of scope, so the inner one brings back
    // the false set inside the outer one, and the outer one the true from before.
    TUpdatingGuard outer;
    Updating = false;
    { TUpdatingGuard inner; EXPECT_TRUE(Updating); }
    EXPECT_FALSE(Updating);
  }
  EXPECT_TRUE(Updating);
  Updating = false;
  // Every push was popped, so the stack is empty again.
  EXPECT_TRUE(UpdatingStack.empty());
}

TEST(GlobalArrays, EditsStayInsideTheArray) {
  TArray a;
  AddToArray(a, 1);
  AddToArray(a, 2);
  AddToArray(a, 3);
  // Up moves item 2 in front of item 1.
  MoveArrayItemUp(a, 2);
  EXPECT_EQ(a, (TArray{1, 3, 2}));
  MoveArrayItemDown(a, 0);
  EXPECT_EQ(a, (TArray{3, 1, 2}));
  // Moving the first item up, the last down, or deleting at 3 or -1 on a three-item array leaves
  // it unchanged.
  MoveArrayItemUp(a, 0);
  MoveArrayItemDown(a, 2);
  DeleteFromArray(a, 3);
  DeleteFromArray(a, -1);
  EXPECT_EQ(a, (TArray{3, 1, 2}));
  DeleteFromArray(a, 1);
  EXPECT_EQ(a, (TArray{3, 2}));
}

TEST(GlobalKeys, PathToKeyHasNoSeparatorsAndKeepsCaseWhereFilesDo) {
  // Each slash or backslash becomes FieldDivider; letter case is lowered only where paths ignore
  // case, and KeyToPath gives forward slashes back.
  const QString key = PathToKey("/home/Ann/Plans/Office.kvf");
  EXPECT_FALSE(key.contains(u'/'));
  EXPECT_FALSE(key.contains(u'\\'));
  EXPECT_EQ(KeyToPath(key), PathsAreCaseSensitive() ? "/home/Ann/Plans/Office.kvf" : "/home/ann/plans/office.kvf");
  EXPECT_EQ(PathToKey("c:\\A\\b.kvf"),
            QString("c:") + FieldDivider + (PathsAreCaseSensitive() ? "A" : "a") + FieldDivider + "b.kvf");
}
