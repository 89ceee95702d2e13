// Report lines: the word wrap of a column, AddLine, the page count of a text
// report and the page selection of a sample print.
#include "PrintFixture.h"

namespace {

// Text reports of the notes type, each already set up on the recorder, for testing line wrapping
// and page counts.
class ReportLinesTest : public PrintFixture {
 protected:
  TReport& Notes() {
    TReport& r = NewReport(conRTNOTES);
    r.SetUpPage(recorder);
    return r;
  }
};

struct WrapCase {
  const char* name;
  int width;  // of column 0, in units (a character is 40)
  QString text;
  QStringList pieces;
};

// With a character 40 units wide, 400 units holds ten characters. A cut falls after the last blank
// that fits and keeps that blank. A word with no blank is cut with a hyphen, as "Abcd-" in five
// characters. CR, LF and either pair become one cut that ends in a blank. A width under one
// character still gives one character a piece. At two or three characters wide, each piece but the
// last holds one character less and a hyphen.
TEST_F(ReportLinesTest, WrapColumnCutsAtBlanksHyphensAndLineBreaks) {
  const WrapCase cases[] = {
      {"fits whole", 400, "abcdefghij", {"abcdefghij"}},
      {"trailing blank kept", 400, "Hello worldwide", {"Hello ", "worldwide"}},
      {"two blanks: the last that fits", 400, "ab cd efgh ijkl", {"ab cd ", "efgh ijkl"}},
      {"four letters and a hyphen", 200, "Abcdefgh", {"Abcd-", "efgh"}},
      {"CR LF cut though it fits", 400, "ab\r\ncd", {"ab ", "cd"}},
      {"LF CR cut the same", 400, "ab\n\rcd", {"ab ", "cd"}},
      {"CR alone", 400, "ab\rcd", {"ab ", "cd"}},
      {"empty text", 400, "", {}},
      {"one character wide", 40, "abc", {"a", "b", "c"}},
      {"narrower than a character", 30, "abc", {"a", "b", "c"}},
      {"no width at all", 0, "ab", {"a", "b"}},
      {"negative width", -80, "ab", {"a", "b"}},
      {"two characters wide", 80, "abcd", {"a-", "b-", "cd"}},
      {"three characters wide", 120, "abcdefg", {"ab-", "cd-", "efg"}},
  };
  // One report serves every case; only TabStops[1], the width of column 0 here, changes between
  // cases.
  TReport& r = Notes();
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    r.TabStops[1] = c.width;
    // The stale entry checks that WrapColumn replaces the list instead of appending to it.
    QStringList pieces{"left over"};
    r.WrapColumn(c.text, 0, pieces);
    EXPECT_EQ(pieces, c.pieces);
  }
}

// Column 9 runs to UsableWidth + Margin: 1100 / 40 = 27.5, so 27 characters. The 30 characters
// split into 26 x and a hyphen, then the remaining "xyyy". A leading "*" indents each piece by ten
// blanks, leaving 115 - 10 = 105 characters: 104 letters and a hyphen, then 6.
TEST_F(ReportLinesTest, WrapWidthOfLastColumnAndOfWholeLine) {
  TReport& r = Notes();
  QStringList pieces;
  // Column 9: UsableWidth + Margin - TabStops[9] = 4600 + 100 - 3600 = 1100,
  // 27 characters.
  r.WrapColumn(QString(27, u'x') + QString(3, u'y'), 9, pieces);
  EXPECT_EQ(pieces, (QStringList{QString(26, u'x') + "-", "xyyy"}));
  // Column -1: the usable width, 115 characters.
  r.WrapColumn(QString(115, u'z'), -1, pieces);
  EXPECT_EQ(pieces, QStringList{QString(115, u'z')});
  // An indented line: ten blanks before each piece, 105 characters a piece.
  r.WrapColumn("*" + QString(110, u'z'), -1, pieces);
  EXPECT_EQ(pieces, (QStringList{QString(10, u' ') + QString(104, u'z') + "-", QString(10, u' ') + QString(6, u'z')}));
}

TEST_F(ReportLinesTest, AddLineWrapsEachCellIntoRowsOfTenCells) {
  TReport& r = Notes();
  // Five characters across: "aaaa bbbb cccc" wraps into three pieces at the blanks.
  r.TabStops[2] = r.TabStops[1] + 200;  // column 1: five characters
  r.AddLine(L({"Ann", "aaaa bbbb cccc"}));
  ASSERT_EQ(r.Lines.size(), 3);
  EXPECT_EQ(r.Lines[0], L({"Ann", "aaaa ", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(r.Lines[1], L({"", "bbbb ", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(r.Lines[2], L({"", "cccc", "", "", "", "", "", "", "", ""}));
  // Every row is padded to ten cells, nine dividers, and column 0 is filled only on the first row.
  for (const QString& line : r.Lines) EXPECT_EQ(line.count(FieldDivider), 9);
}

// An empty line is stored as it is, without padding, while a row of empty cells is padded to ten.
// A "###" line is a break. It is never wrapped, and here only the first break after "before" sets
// SubHeading1 to the text after the marker.
TEST_F(ReportLinesTest, AddLineKeepsBreakLinesAndBlankRows) {
  TReport& r = Notes();
  r.SubHeading1 = "before";
  r.AddLine("");
  EXPECT_EQ(r.Lines, QStringList{""});
  r.AddLine(L({"", "", ""}));
  EXPECT_EQ(r.Lines.last(), L({"", "", "", "", "", "", "", "", "", ""}));

  const QString longTitle = "###" + QString(300, u'T');
  r.AddLine(longTitle);
  EXPECT_EQ(r.Lines.last(), longTitle);  // not wrapped
  EXPECT_EQ(r.SubHeading1, QString(300, u'T'));
  r.AddLine("###x");
  EXPECT_EQ(r.Lines.last(), "###x");
  EXPECT_EQ(r.SubHeading1, QString(300, u'T'));
  // "###" alone is no break in a text report: it is wrapped as text.
  r.TabStops[1] = 80;
  r.AddLine("###");
  EXPECT_EQ(r.Lines.mid(r.Lines.size() - 2), (QStringList{"#-", "##"}));
}

// Statistics lines are stored twice: in TrackLines without the "*", and in Lines with the "*"
// turned into a ten-blank indent. Break and empty lines are the same in both.
TEST_F(ReportLinesTest, StatisticsLinesAreKeptWithoutTheirIndentMarker) {
  TReport& r = NewReport(conRTSTATISTICS);
  r.SetUpPage(recorder);
  r.AddLine("");
  r.AddLine("*Total uses: 4");
  r.AddLine("###Statistics : x");
  EXPECT_EQ(r.TrackLines, (QStringList{"", "Total uses: 4", "###Statistics : x"}));
  EXPECT_EQ(r.TrackLinesInReport(), 3);
  EXPECT_EQ(r.Lines, (QStringList{"", QString(10, u' ') + "Total uses: 4", "###Statistics : x"}));
}

// Cells past the tenth are joined to it with blanks, so 12 cells still make one row of ten, and a
// message with code 0 is logged.
TEST_F(ReportLinesTest, MoreThanTenCellsJoinTheRestToTheTenthAndLogIt) {
  TReport& r = Notes();
  QStringList cells;
  for (int i = 0; i < 12; ++i) cells << QString::number(i);
  r.AddLine(L(cells));
  ASSERT_EQ(r.Lines.size(), 1);
  EXPECT_EQ(r.Lines[0], L({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9 10 11"}));
  ASSERT_FALSE(env.Messages.empty());
  EXPECT_EQ(env.Messages.back().Code, 0);
}

// A planner printout row is neither wrapped nor padded, and a bare "###" stays as it is.
TEST_F(ReportLinesTest, PlannerPrintoutLinesAreNeverWrapped) {
  TReport& r = NewReport(conRTPLANNER);
  r.SetUpPage(recorder);
  const QString row = "Ann" + FieldDivider + QString(200, u'#');
  r.AddLine(row);
  r.AddLine("###");
  EXPECT_EQ(r.Lines, (QStringList{row, "###"}));
}

struct PageCountCase {
  const char* name;
  QStringList lines;
  int pages;
};

// With two rows a page, five rows need 3 pages. A break starts a new page only if the current one
// already has rows and is not full. Blank or space-only rows at the end are not counted, while
// blank rows between others are. No lines at all still make one page.
TEST_F(ReportLinesTest, PageCountFollowsRowsAndBreakLines) {
  const QString b = "###Next";
  const PageCountCase cases[] = {
      {"five rows", {"1", "2", "3", "4", "5"}, 3},
      {"four rows", {"1", "2", "3", "4"}, 2},
      {"a break after a full page adds no page", {"1", "2", b, "3"}, 2},
      {"a break after one row", {"1", b, "2"}, 2},
      {"a leading break", {b, "1", "2"}, 1},
      {"two breaks in a row", {"1", b, b, "2"}, 2},
      {"blank rows at the end are not printed", {"1", "2", " ", ""}, 1},
      {"blank rows in the middle are rows", {"1", "", "2"}, 2},
      {"nothing", {}, 1},
      {"only a break", {b}, 1},
  };
  TReport& r = Notes();
  for (const PageCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case because the same report is reused throughout.
    r.LinesPerPage = 2;
    r.Lines = c.lines;
    r.CountTextPages();
    EXPECT_EQ(r.PageCount(), c.pages);
  }
}

struct RangeCase {
  QString text;
  bool ok;
  std::set<int> pages;
};

// Against 12 pages, a range is accepted with a leading blank or dash and with empty entries
// between commas. A trailing blank, a blank before a comma, an open or doubled range, or any other
// separator rejects the text. A rejected text leaves the selection empty. Accepted pages beyond
// 12, page 0, a reversed range or an overflowing single number select nothing. An overflowing
// range end runs to the last page, and "10-14" is cut at 12.
TEST_F(ReportLinesTest, PageRangeTextSelectsPages) {
  const std::set<int> fiveToTwelve{1, 3, 5, 6, 7, 8, 9, 10, 11, 12};
  const RangeCase cases[] = {
      {"1,3,5-12", true, fiveToTwelve},
      {"-5", true, {5}},
      {" 3", true, {3}},
      {"3 ", false, {}},
      {"3-", false, {}},
      {"-", false, {}},
      {";", false, {}},
      {"1;2", false, {}},
      {"7-4", true, {}},
      {"13", true, {}},
      {"10-14", true, {10, 11, 12}},
      {"0", true, {}},
      {"", true, {}},
      {",,2,", true, {2}},
      {"1, 2", true, {1, 2}},
      {"1,2 ,3", false, {}},
      {"1-2-3", false, {}},
      {"99999999999999999999", true, {}},
      {"1-99999999999999999999", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  TReport& r = Notes();
  r.SetPageCount(12);
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // {4} is put in first to show that every call replaces the selection.
    r.PageSelection = {4};  // replaced, never added to
    EXPECT_EQ(r.AddPageRangeToPrintOK(c.text), c.ok);
    EXPECT_EQ(r.PageSelection, c.pages);
  }
}

// Pages beyond 255 can be selected, while 951 lies past the 950 counted and is dropped.
TEST_F(ReportLinesTest, PagesAboveTwoHundredFiftyFiveCanBeChosen) {
  TReport& r = Notes();
  r.SetPageCount(950);
  EXPECT_TRUE(r.AddPageRangeToPrintOK("300,949-951"));
  EXPECT_EQ(r.PageSelection, (std::set<int>{300, 949, 950}));
}

}  // namespace
