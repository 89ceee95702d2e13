// Printing through the recording target: page header and footer, the text
// print run with rules, icons and sample pages, copies, the planner
// printout's grid, and failed or cancelled jobs.
#include <QPrinter>
#include <QPrinterInfo>

#include "Clock.h"
#include "ModFileStatus.h"
#include "ModIconArt.h"
#include "PainterTarget.h"
#include "PrintFixture.h"
#include "ReportPrintSupport.h"

namespace {

class ReportPrintTest : public PrintFixture {
 protected:
  // A text report set up on the recorder, with the given lines.
  TReport& TextReport(const QStringList& lines, int linesPerPage = 38) {
    TReport& r = NewReport(conRTNOTES);
    r.SetUpPage(recorder);
    r.Lines = lines;
    r.LinesPerPage = linesPerPage;
    r.CountTextPages();
    return r;
  }
  // Notes in the cells of Ann's first time period, one a day from 3 January.
  void AddNotes(int count) {
    // Day i after 3 January, so each note falls on its own date.
    for (int i = 0; i < count; ++i) CellOf(0, 0, D(2024, 1, 3) + i).Note = QString("Note %1").arg(i + 1);
  }
  // Each row has its own text, so a test can tell which rows reached which page.
  static QStringList Numbered(int n) {
    QStringList rows;
    for (int i = 1; i <= n; ++i) rows << QString("r%1").arg(i);
    return rows;
  }
  // The match is exact, endpoints and direction both, so a line drawn from the other end does not
  // match.
  static bool HasLine(const TRecordedPage& page, int x1, int y1, int x2, int y2) {
    for (const TRecordedCall& c : page.Calls)
      if (c.Kind == TRecordedCall::Line && c.X1 == x1 && c.Y1 == y1 && c.X2 == x2 && c.Y2 == y2) return true;
    return false;
  }
};

// The header is centred in the 4600-unit usable width at 40 units a character. "Corvalen Report"
// has 15 characters, so x = (4600 - 600) / 2 = 2000; with " - Staff" added it has 23, so x = 1840.
// The same text is used as the job title.
TEST_F(ReportPrintTest, HeaderShowsTheTitleCentred) {
  const struct {
    QString title, header;
    int x;
  } cases[] = {{"", "Corvalen Report", (4600 - 15 * 40) / 2}, {"Staff", "Corvalen Report - Staff", (4600 - 23 * 40) / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header.toStdString());
    // Cleared each time so that Jobs[0] is the job of this case.
    recorder.Jobs.clear();
    TReport& r = NewReport(conRTSYMBOLSKEY);
    r.Title = c.title;
    ASSERT_TRUE(r.PrintReport(recorder));
    ASSERT_EQ(recorder.Jobs.size(), 1u);
    EXPECT_EQ(recorder.Jobs[0].Title, c.header);
    const TRecordedCall* header = recorder.Jobs[0].Pages[0].FindText(c.header);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->X1, c.x);
    EXPECT_EQ(header->Y1, 100);
    const TRecordedCall* sub = recorder.Jobs[0].Pages[0].FindText("Symbols Key");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Y1, 250);
  }
}

// Only portrait prints upright; conPONONE falls to landscape. The usable width follows: 6400 in
// landscape, 4600 in portrait.
TEST_F(ReportPrintTest, OnlyPortraitPrintsUpright) {
  const struct {
    EnumPrintOrientation orientation;
    bool landscape;
    int usableWidth;
  } cases[] = {{conPONONE, true, 6400}, {conPOLANDSCAPE, true, 6400}, {conPOPORTRAIT, false, 4600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    recorder.Jobs.clear();
    TReport& r = NewReport(conRTSYMBOLSKEY);
    r.Orientation = c.orientation;
    ASSERT_TRUE(r.PrintReport(recorder));
    EXPECT_EQ(recorder.Jobs.at(0).Landscape, c.landscape);
    EXPECT_EQ(r.UsableWidth, c.usableWidth);
  }
}

TEST_F(ReportPrintTest, FooterShowsDatePageAndPlannerFile) {
  const Clock::Fixed clock(QDateTime(QDate(2024, 2, 5), QTime(14, 7)));
  env.Temp = "/tmp/kv4temp.tmp";
  const struct {
    QString path, shown;
  } cases[] = {{"/data/plans/office.kvf", "/data/plans/office.kvf"},
               {"", "New planner"},
               {"/tmp/kv4temp.tmp", "New planner"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    planner->SetFilePath(c.path);
    recorder.Jobs.clear();
    TReport& r = NewReport(conRTNOTES);
    ASSERT_TRUE(r.PrintReport(recorder));
    const TRecordedPage& page = recorder.Jobs.at(0).Pages.at(0);
    const TRecordedCall* path = page.FindText(c.shown);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->X1, 100);
    EXPECT_EQ(path->Y1, 6600 - 100 - 20);
    const TRecordedCall* number = page.FindText("Page 1 of 1");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->X1, 4800 - 200 - 11 * 40);
    EXPECT_EQ(number->Y1, 6600 - 100 - 150 - 20);
    const TRecordedCall* when = page.FindText("Monday, 5 February 2024, 2:07 pm");
    ASSERT_NE(when, nullptr);
    EXPECT_EQ(when->X1, 100);
    EXPECT_EQ(when->Y1, number->Y1);
  }
}

// The AM/PM text comes from the default locale, so "2:07 PM" and "9:30 am" differ by locale alone.
TEST_F(ReportPrintTest, FooterTimeUsesTheLocalesOwnDesignators) {
  const struct {
    QLocale locale;
    QTime time;
    QString shown;
  } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), QTime(14, 7), ", 2:07 PM"},
               {QLocale(QLocale::English, QLocale::UnitedStates), QTime(0, 5), ", 12:05 AM"},
               {QLocale(QLocale::English, QLocale::UnitedKingdom), QTime(9, 30), ", 9:30 am"},
               {QLocale(QLocale::Korean, QLocale::SouthKorea), QTime(12, 0), QStringLiteral(", 12:00 \uC624\uD6C4")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    QLocale::setDefault(c.locale);
    const Clock::Fixed clock(QDateTime(QDate(2024, 2, 5), c.time));
    recorder.Jobs.clear();
    TReport& r = NewReport(conRTNOTES);
    const bool printed = r.PrintReport(recorder);
    // The locale is restored before the assertion, so a failed print cannot leave the changed
    // locale for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ASSERT_TRUE(printed);
    const QStringList texts = recorder.Jobs.at(0).Pages.at(0).Texts();
    EXPECT_EQ(texts.filter(c.shown).size(), 1) << texts.join(" | ").toStdString();
  }
}

TEST_F(ReportPrintTest, RowRuleFromItsColumnExceptOnAPageFirstRow) {
  // Rows sit 150 apart, starting at y 420. The leading "1" is a marker and is not printed. Judging
  // by the rule's start at x 480, 20 units before column 1's tab stop at 500, it names the column
  // the rule starts from. The first row on a page gets no rule.
  TReport& r = TextReport({"1" + L({"x", "y"}), "1" + L({"a", "b"})});
  r.DrawGridLines = true;
  ASSERT_TRUE(r.PrintTextPages());
  const TRecordedPage& page = recorder.Jobs.at(0).Pages.at(0);
  // Rows at y 420 and 570; the rule of the second row from column 1.
  EXPECT_TRUE(HasLine(page, 100 + 400 - 20, 570 - 20, 4700, 570 - 20));
  EXPECT_FALSE(HasLine(page, 100 + 400 - 20, 420 - 20, 4700, 420 - 20));
  const TRecordedCall* a = page.FindText("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->X1, 100);
  EXPECT_EQ(a->Y1, 570);
  EXPECT_EQ(page.FindText("b")->X1, 500);
  EXPECT_EQ(page.FindText("1"), nullptr);  // the marker is not printed
  // Without grid lines no rule and no column box.
  recorder.Jobs.clear();
  r.DrawGridLines = false;
  ASSERT_TRUE(r.PrintTextPages());
  EXPECT_EQ(recorder.Jobs.at(0).Pages.at(0).Count(TRecordedCall::Line), 0);
}

TEST_F(ReportPrintTest, ColumnBoxClosesEveryPage) {
  // Three rows at two a page give two pages; the second page's box ends at 570, one row below its
  // only row at 420.
  TReport& r = TextReport(Numbered(3), 2);
  r.DrawGridLines = true;
  ASSERT_TRUE(r.PrintTextPages());
  const auto& pages = recorder.Jobs.at(0).Pages;
  ASSERT_EQ(pages.size(), 2u);
  // A full page: the box ends one row below the last (420 + 150 + 150).
  EXPECT_TRUE(HasLine(pages[0], 80, 720, 4700, 720));
  EXPECT_TRUE(HasLine(pages[0], 80, 400, 4700, 400));
  EXPECT_TRUE(HasLine(pages[0], 80, 400, 80, 720));
  // Ten column lines whatever the columns used: 2 + 10 lines.
  EXPECT_EQ(pages[0].Count(TRecordedCall::Line), 12);
  EXPECT_TRUE(HasLine(pages[1], 80, 570, 4700, 570));
}

// Three rows fill exactly one page of three, while a fourth row starts a second page.
TEST_F(ReportPrintTest, ExactlyAPageOfRowsIsOnePage) {
  for (const int rows : {3, 4}) {
    recorder.Jobs.clear();
    TReport& r = TextReport(Numbered(rows), 3);
    ASSERT_TRUE(r.PrintTextPages());
    EXPECT_EQ(recorder.Jobs.at(0).Pages.size(), rows == 3 ? 1u : 2u);
    EXPECT_EQ(r.PageCount(), rows == 3 ? 1 : 2);
  }
}

// Only page 2 is printed, rows r3 and r4, yet the footer still counts all three pages and
// PagesPrinted records page 2 alone.
TEST_F(ReportPrintTest, SamplePageTwoOfThreePrintsNothingOfTheOthers) {
  TReport& r = TextReport(Numbered(6), 2);
  ASSERT_EQ(r.PageCount(), 3);
  ASSERT_TRUE(r.AddPageRangeToPrintOK("2"));
  ASSERT_TRUE(r.PrintTextPages());
  ASSERT_EQ(recorder.Jobs.at(0).Pages.size(), 1u);
  const QStringList texts = recorder.Jobs[0].Pages[0].Texts();
  EXPECT_TRUE(texts.contains("r3"));
  EXPECT_TRUE(texts.contains("r4"));
  EXPECT_TRUE(texts.contains("Page 2 of 3"));
  for (const char* absent : {"r1", "r2", "r5", "r6", "Page 1 of 3", "Page 3 of 3"})
    EXPECT_FALSE(texts.contains(QString(absent))) << absent;
  EXPECT_EQ(r.PagesPrinted, (std::set<int>{2}));
}

// Pages past 255 are printed with their own numbers against the full count.
TEST_F(ReportPrintTest, SamplePagesAboveTwoHundredFiftyFiveArePrinted) {
  TReport& r = TextReport(Numbered(300), 1);
  ASSERT_EQ(r.PageCount(), 300);
  ASSERT_TRUE(r.AddPageRangeToPrintOK("1,299"));
  ASSERT_TRUE(r.PrintTextPages());
  const auto& pages = recorder.Jobs.at(0).Pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[1].Texts().contains("r299"));
  EXPECT_TRUE(pages[1].Texts().contains("Page 299 of 300"));
}

TEST_F(ReportPrintTest, EveryCopyPrintsTheChosenPages) {
  recorder.Portrait = QSize(4800, 1200);  // two rows a page: one note a page
  AddNotes(3);
  TReport& r = NewReport(conRTNOTES);
  r.Copies = 2;
  // Setting up first counts the pages, so that the range "2" can be checked against three pages.
  r.PrintReportSetUp(recorder);
  ASSERT_EQ(r.PageCount(), 3);
  ASSERT_TRUE(r.AddPageRangeToPrintOK("2"));
  ASSERT_TRUE(r.PrintReport(recorder));
  ASSERT_EQ(recorder.Jobs.size(), 2u);
  for (const TRecordedJob& job : recorder.Jobs) {
    ASSERT_EQ(job.Pages.size(), 1u);
    EXPECT_TRUE(job.Pages[0].Texts().contains("Note 2"));
    EXPECT_FALSE(job.Pages[0].Texts().contains("Note 1"));
    EXPECT_TRUE(job.Ended);
  }
  // Each copy is its own job with the same chosen page. The selection is cleared after printing,
  // and the recorder finishes once for the whole run.
  EXPECT_TRUE(r.PageSelection.empty());
  EXPECT_EQ(recorder.Finished, 1);
}

// Each copy starts again at Ann's schedule heading on its first page, with Bea's on the second,
// and the stored lines stay unchanged.
TEST_F(ReportPrintTest, EveryCopyOfSchedulesStartsWithTheFirstHeading) {
  TReport& r = NewReport(conRTSCHEDULE);
  r.SetSelectedName(L({"Ann", "Bea"}));
  r.SetStartDate(D(2024, 1, 3));
  r.SetEndDate(D(2024, 1, 4));
  r.Copies = 2;
  ASSERT_TRUE(r.PrintReport(recorder));
  const QString ann = r.DateRangeText("Schedule for Ann"), bea = r.DateRangeText("Schedule for Bea");
  ASSERT_EQ(recorder.Jobs.size(), 2u);
  for (const TRecordedJob& job : recorder.Jobs) {
    ASSERT_EQ(job.Pages.size(), 2u);
    EXPECT_NE(job.Pages[0].FindText(ann), nullptr);
    EXPECT_EQ(job.Pages[0].FindText(bea), nullptr);
    EXPECT_NE(job.Pages[1].FindText(bea), nullptr);
  }
  EXPECT_EQ(r.Lines.first(), "###" + ann);  // printing never changes the lines
}

// An icon is referenced as "#code#". It is drawn 180 by 100 one character after the text before
// it, inside a frame one unit larger all round, and the text after it follows one character after
// the icon. In row 2 "#--#" and "#@@#" draw substitute pictures, while a blank code draws only a
// frame. Each icon advances 180 + 40 = 220 units, which sets the x of the fourth frame.
TEST_F(ReportPrintTest, IconReferencesInARow) {
  const QString code = planner->Toolbar().GetIcon(1).Code;
  TReport& r = TextReport({L({"x#" + code + "#rest", "next"}), L({"#--#", "#@@#", "#  #"}), L({"#AB", "a#b#"})});
  ASSERT_TRUE(r.PrintTextPages());
  const TRecordedPage& page = recorder.Jobs.at(0).Pages.at(0);
  std::vector<const TRecordedCall*> pictures, frames;
  for (const TRecordedCall& c : page.Calls) {
    if (c.Kind == TRecordedCall::Picture) pictures.push_back(&c);
    if (c.Kind == TRecordedCall::Frame) frames.push_back(&c);
  }
  // Row 1: "x" at 100, the icon after it and a character's gap, the rest
  // after the icon; the next cell moves on by as much.
  EXPECT_EQ(page.FindText("x")->X1, 100);
  ASSERT_EQ(pictures.size(), 3u);  // the blank code draws a frame only
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(pictures[0]->Rect, QRect(180, 420, 180, 100));
  EXPECT_EQ(frames[0]->Rect, QRect(179, 419, 182, 102));
  EXPECT_EQ(pictures[0]->Image, r.GridPictures.at(1).toImage());
  EXPECT_EQ(page.FindText("rest")->X1, 400);
  EXPECT_EQ(page.FindText("next")->X1, 400 + 400);
  // Row 2: the not-available picture, the picture of a code outside the set.
  EXPECT_EQ(pictures[1]->Image, IconArt::GridNotAvailable(IconArt::conGridNotAvailable).toImage());
  EXPECT_EQ(pictures[2]->Image, IconArt::GridNotAvailable(IconArt::conGridMissing).toImage());
  EXPECT_EQ(frames[3]->Rect.topLeft(), QPoint(100 + 800 + 2 * 220 - 1, 569));
  // Row 3: "#" with fewer than three characters after it is text.
  EXPECT_NE(page.FindText("#AB"), nullptr);
  EXPECT_NE(page.FindText("a#b#"), nullptr);
}

// The name column is 120 + 80 = 200 wide, so the grid starts at x 300 and each day is 4400 / 7 =
// 628 wide after truncation. The week and day headings take 150 each from the 5800-unit height.
// That leaves (5800 - 300) / 6 = 916 for each of the six rows, or 941 without day headings. Five
// resources at three a page need two pages.
TEST_F(ReportPrintTest, PlannerPageGridWithAndWithoutDayHeadings) {
  // A week a page, three resources of two time periods: names 3 characters
  // (120) + 80 wide, cells (4600 - 200) / 7 = 628 wide.
  const struct {
    int headings;
    int cellHeight, firstRow;
  } cases[] = {{1, (5800 - 300) / 6, 420 + 300}, {0, (5800 - 150) / 6, 420 + 150}};
  CellOf(0, 0, D(2024, 1, 2)).Symbol = planner->Toolbar().GetIcon(4).Code;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headings);
    settings->SetShowDayHeadings(c.headings);
    recorder.Jobs.clear();
    TReport& r = NewReport(conRTPLANNER);
    r.SetStartDate(D(2024, 1, 1));
    r.SetEndDate(D(2024, 1, 7));
    r.SetPlannerWeeksPerPage(1);
    r.SetPlannerLinesPerPage(3);
    ASSERT_TRUE(r.PrintReport(recorder));
    EXPECT_EQ(r.CellWidth, 628);
    EXPECT_EQ(r.CellHeight, c.cellHeight);
    // Row i of the grid on the page; two time periods a resource put Cal's first at row 5.
    const auto gridY = [&](int i) { return c.firstRow + (i - 1) * c.cellHeight; };
    ASSERT_EQ(recorder.Jobs.at(0).Pages.size(), 2u);
    const TRecordedPage& page = recorder.Jobs[0].Pages[0];
    // The first resource row right under the headings; every row on the page.
    EXPECT_EQ(page.FindText("Ann")->Y1, gridY(1));
    EXPECT_EQ(page.FindText("Cal")->Y1, gridY(5));
    EXPECT_LE(gridY(7), 420 + 5800);
    EXPECT_EQ(page.FindText("Ann")->X1, 100);
    // The week heading centred between its tab stops: the name column and,
    // with one week a page, the usable width.
    const TRecordedCall* week = page.FindText("1 Jan 2024");
    ASSERT_NE(week, nullptr);
    // "1 Jan 2024" has 10 characters, so it is centred across 300 to 4700 at x 300 + (4400 - 400)
    // / 2 = 2300.
    EXPECT_EQ(week->X1, 100 + 200 + (4400 - 400) / 2);
    EXPECT_EQ(week->Y1, 420);
    // Day numbers centred in their cells, or none.
    const TRecordedCall* day2 = page.FindText("2");
    if (c.headings) {
      ASSERT_NE(day2, nullptr);
      // 2 January is the second day column, so "2" is centred at 928 + (628 - 40) / 2 = 1222, and
      // at y 595 inside its 150-high heading row.
      EXPECT_EQ(day2->X1, 300 + 628 + (628 - 40) / 2);
      EXPECT_EQ(day2->Y1, 570 + (150 - 100) / 2);
    } else {
      EXPECT_EQ(day2, nullptr);
    }
    // Ann's icon of 2 January in its cell, two units inside.
    ASSERT_EQ(page.Count(TRecordedCall::Picture), 1);
    for (const TRecordedCall& call : page.Calls)
      if (call.Kind == TRecordedCall::Picture) {
        EXPECT_EQ(call.Rect, QRect(300 + 628 + 2, gridY(1) + 2, 624, c.cellHeight - 4));
      }
    // Week edges from the top, day edges under the week headings, the first
    // time period of a resource across the name column, the second not.
    const int bottom = gridY(7);
    EXPECT_TRUE(HasLine(page, 300, 400, 300, bottom));
    EXPECT_TRUE(HasLine(page, 300 + 628, 570, 300 + 628, bottom));
    EXPECT_TRUE(HasLine(page, 300 + 7 * 628, 400, 300 + 7 * 628, bottom));
    EXPECT_TRUE(HasLine(page, 80, gridY(1), 300 + 7 * 628, gridY(1)));
    EXPECT_TRUE(HasLine(page, 300, gridY(2), 300 + 7 * 628, gridY(2)));
    EXPECT_TRUE(HasLine(page, 80, 400, 80, bottom));
    // The second page ends under its two resources.
    EXPECT_TRUE(HasLine(recorder.Jobs[0].Pages[1], 80, 400, 80, gridY(5)));
  }
}

// With conSKPERCOPY the symbols key is a separate job before each copy, jobs 0 and 2, and is never
// added to the printout's lines.
TEST_F(ReportPrintTest, PlannerPrintoutKeyPerCopyIsAReportOfItsOwn) {
  TReport& r = NewReport(conRTPLANNER);
  r.SymbolsKey = conSKPERCOPY;
  r.Copies = 2;
  r.SetStartDate(D(2024, 1, 1));
  r.SetEndDate(D(2024, 1, 7));
  ASSERT_TRUE(r.PrintReport(recorder));
  for (const QString& line : r.Lines) EXPECT_FALSE(line.contains("#--#")) << line.toStdString();
  ASSERT_EQ(recorder.Jobs.size(), 4u);
  for (std::size_t j = 0; j < 4; ++j) {
    const bool key = j % 2 == 0;
    const QStringList texts = recorder.Jobs[j].Pages.at(0).Texts();
    EXPECT_EQ(texts.contains("Symbols Key"), key) << j;
    EXPECT_EQ(texts.contains("Ann"), !key) << j;
  }
}

struct FailureCase {
  const char* name;
  bool failBegin;
  int failNewPage;
  bool failEnd;
  std::size_t jobs;
};

// Three copies are asked for, but a failure at any step ends the run. A failed begin leaves no
// job, while a failed first new page or a failed end leaves only the first, and a failed new page
// also aborts that job.
TEST_F(ReportPrintTest, AFailedJobIsReportedAndStopsTheCopies) {
  const FailureCase cases[] = {
      {"no job begins", true, 0, false, 0},
      {"a new page fails", false, 1, false, 1},
      {"the end fails", false, 0, true, 1},
  };
  recorder.Portrait = QSize(4800, 1200);
  AddNotes(3);
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh recorder for each case clears the earlier jobs and failure flags, and its page size
    // has to be set again afterwards.
    recorder = TPrintRecorder();
    recorder.Portrait = QSize(4800, 1200);
    recorder.FailBegin = c.failBegin;
    recorder.FailNewPage = c.failNewPage;
    recorder.FailEnd = c.failEnd;
    TReport& r = NewReport(conRTNOTES);
    r.Copies = 3;
    EXPECT_FALSE(r.PrintReport(recorder));
    EXPECT_EQ(recorder.Jobs.size(), c.jobs);
    if (c.failNewPage) {
      EXPECT_TRUE(recorder.Jobs.at(0).Aborted);
    }
  }
}

// Logs each status call in order and reports a cancel at the first check.
class CancellingDisplay : public TStatusDisplay {
 public:
  explicit CancellingDisplay(QStringList* log) : log_(log) {}
  void SetStatusKind(int kind) override { log_->append(QString("kind %1").arg(kind)); }
  void SetFilePath(const QString& path) override { log_->append(path); }
  void ShowStatus() override { log_->append("shown"); }
  bool Cancelled() const override { return true; }

 private:
  QStringList* log_;
};

TEST_F(ReportPrintTest, CancelInTheStatusWindowAbortsTheJob) {
  QStringList log;
  SetStatusDisplayFactory([&log] { return std::make_unique<CancellingDisplay>(&log); });
  // A zero delay lets the status window appear at once; both globals are restored afterwards so
  // that later tests are unaffected.
  corvprint::TPrintProgress::StatusDelayMs = 0;
  AddNotes(3);
  TReport& r = NewReport(conRTNOTES);
  r.Copies = 2;
  const bool printed = r.PrintReport(recorder);
  corvprint::TPrintProgress::StatusDelayMs = 2000;
  SetStatusDisplayFactory(nullptr);
  EXPECT_FALSE(printed);
  ASSERT_EQ(recorder.Jobs.size(), 1u);
  EXPECT_TRUE(recorder.Jobs[0].Aborted);
  EXPECT_FALSE(recorder.Jobs[0].Ended);
  // The cancel aborts the first copy before it ends, and the second copy never starts. The page
  // text is logged through SetFilePath.
  EXPECT_EQ(log, (QStringList{"kind 11", "shown", "Page 1 of 1"}));
}

TEST_F(ReportPrintTest, ReportsOfNoKindPrintNothing) {
  // These type numbers print no job at all, yet the print still counts as a success.
  for (const std::uint8_t type : {4, 5, 6}) {
    TReport& r = NewReport(type);
    EXPECT_TRUE(r.PrintReport(recorder));
  }
  EXPECT_TRUE(recorder.Jobs.empty());
}

TEST_F(ReportPrintTest, PrinterIsOKWithoutAQueueOnlyForAPdfFile) {
  // Runs only where no default printer exists.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  QPrinter& printer = SessionPrinter();
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
  // Without an output file or a queue the printer is refused. Message 506 is logged only when the
  // argument is true, and a PDF output file makes the printer acceptable without adding a message.
  EXPECT_FALSE(PrinterIsOK(false));
  EXPECT_EQ(env.CountCode(506), 0);
  EXPECT_FALSE(PrinterIsOK(true));
  EXPECT_EQ(env.CountCode(506), 1);
  printer.setOutputFileName(store.filePath("out.pdf"));
  EXPECT_TRUE(PrinterIsOK(true));
  EXPECT_EQ(env.CountCode(506), 1);
  // The output file is cleared again, so later tests get the printer back without one.
  printer.setOutputFileName(QString());
}

}  // namespace
