// Printing a built report: page set-up, header and footer, the print run of
// text reports and of the planner printout, and PrintReport, which sets up,
// builds and prints every copy as a job of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <memory>

#include "ModDates.h"
#include "ModFileStatus.h"
#include "ModIconArt.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModToolbar.h"
#include "PrintTarget.h"
#include "ReportPrintSupport.h"

using namespace corvprint;

void TReport::PrintReportSetUp(TPrintTarget& target) {
  if (!IsPrintableType(ReportType)) return;
  SetUpPage(target);
  BuildReport();
}

// Canvas keeps the address of target, so the target must outlive every later measuring, building
// and drawing step of this report. The font is set before any measuring because every metric below
// depends on it.
void TReport::SetUpPage(TPrintTarget& target) {
  Canvas = &target;
  if (UseDefaultFont) SetDefaultPrintOptions();
  target.SetLandscape(Orientation != conPOPORTRAIT);
  target.SetFont(Font);
  // All page metrics follow from the height and width of one "X". For example, CharHeight 40 and
  // CharWidth 24 give LineSpacing 60, RuleOffset 12, IconHeight 40 and IconWidth 72.
  CharHeight = target.TextHeight(QStringLiteral("X"));
  CharWidth = target.TextWidth(QStringLiteral("X"));
  Margin = 100;
  LineSpacing = 3 * CharHeight / 2;
  RuleOffset = CharWidth / 2;
  IconHeight = CharHeight;
  IconWidth = 18 * CharHeight / 10;
  CellWidth = 0;
  CellHeight = 0;
  // A new set-up starts with no page count and on page 1. The cell sizes stay zero until
  // SetUpPlannerColumns sets them.
  FPageCount = 0;
  CurrentPage = 1;
  const QSize page = target.PageSize();
  UsableWidth = page.width() - 2 * Margin;
  // The planner printout with breaks keeps one line more at the top for SubHeading2. For example,
  // page height 3300, Margin 100 and LineSpacing 60 give UsableHeight 3300 - 200 - 300 = 2800 and
  // BodyTop 100 + 180 + RuleOffset. Otherwise UsableHeight is 2860, and LinesPerPage is 2860 / 60
  // = 47.
  if (ReportType == conRTPLANNER && BreaksInUse) {
    UsableHeight = page.height() - 2 * Margin - 5 * LineSpacing;
    BodyTop = Margin + 3 * LineSpacing + RuleOffset;
  } else {
    UsableHeight = page.height() - 2 * Margin - 4 * LineSpacing;
    BodyTop = Margin + 2 * LineSpacing + RuleOffset;
  }
  // A page always holds a row, whatever the font and paper.
  LinesPerPage = std::max(1, LineSpacing > 0 ? UsableHeight / LineSpacing : 1);
  SubHeading1.clear();
  SubHeading2.clear();
  // The ten tab stops are columns ten characters wide. For example, a width of 300 for
  // "XXXXXXXXXX" gives 0, 300, 600 and so on up to 2700. WrapColumn takes the gap between two
  // stops as a column's width, and the last column runs to the right edge.
  TabStops[0] = 0;
  TabStops[1] = target.TextWidth(QStringLiteral("XXXXXXXXXX"));
  for (int i = 2; i <= 9; ++i) TabStops[static_cast<std::size_t>(i)] = i * TabStops[1];
  HeaderTitle = QStringLiteral("Corvalen Report");
  if (!Title.isEmpty()) HeaderTitle += QStringLiteral(" - ") + Title;
  // The pictures are rebuilt on each set-up, so they match the planner's toolbar at print time.
  GridPictures.clear();
  GridPictureIndex.clear();
  if (Planner()) {
    const TKVToolbar& icons = Planner()->Toolbar();
    TIconImageList grid(conGridIconSize), toolbar(conToolbarIconSize);
    icons.CreateImageLists(grid, toolbar);
    // Picture i belongs to the toolbar's icon i. Only the first icon with a given two-character
    // code goes into the index. Codes of any other length are not indexed, so PictureOf draws them
    // as missing.
    for (int i = 0; i < grid.Count(); ++i) {
      GridPictures.push_back(grid.Image(i));
      const QString& code = icons.GetIcons()[static_cast<std::size_t>(i)].Code;
      if (code.size() == 2 && !GridPictureIndex.contains(CodeKey(code[0].unicode(), code[1].unicode())))
        GridPictureIndex.insert(CodeKey(code[0].unicode(), code[1].unicode()), i);
    }
  }
}

// Requires SetUpPage first, because it needs Canvas, UsableWidth and BodyTop. GridX holds the
// diw*w+1 vertical cell boundaries. GridY holds the top of the day heading row at 0, then the
// s*l+1 horizontal boundaries.
void TReport::SetUpPlannerColumns() {
  TPlanner* planner = Planner();
  if (!planner || !Canvas) return;
  const int diw = std::max(1, planner->DaysInWeek());
  const int w = PlannerWeeksPerPage();
  const int s = std::max(1, planner->Shifts());
  const int l = PlannerLinesPerPage();
  GridX.assign(static_cast<std::size_t>(diw * w + 1), 0);
  GridY.assign(static_cast<std::size_t>(s * l + 2), 0);
  int nameWidth = 0;
  // The name column is as wide as the widest sorted display name, plus two characters.
  for (const TSortStructure& e : SortedNames) nameWidth = std::max(nameWidth, Canvas->TextWidth(e.DisplayName));
  nameWidth += 2 * CharWidth;
  const bool dayHeadings = KVIni && KVIni->GetShowDayHeadings() != 0;
  // One line of the usable height goes to the week heading row, and one more when day headings are
  // shown.
  int height = UsableHeight - LineSpacing;
  if (dayHeadings) height -= LineSpacing;
  // A cell is at least one unit, whatever the paper and the font.
  CellHeight = std::max(1, height / (s * l));
  CellWidth = std::max(1, (UsableWidth - nameWidth) / (diw * w));
  // The tab stops are redefined for the printout. Stop 1 ends the name column, and each stop after
  // it adds one week of diw cells. Stops past the weeks on the page are set to UsableWidth. For
  // example, nameWidth 400, diw 7, CellWidth 30 and w 2 give 0, 400, 610, then UsableWidth.
  TabStops[1] = nameWidth;
  for (int i = 2; i <= 9; ++i)
    TabStops[static_cast<std::size_t>(i)] =
        i > w ? UsableWidth : TabStops[static_cast<std::size_t>(i) - 1] + diw * CellWidth;
  // GridX values are absolute x positions, with Margin included.
  for (std::size_t i = 0; i < GridX.size(); ++i) GridX[i] = Margin + nameWidth + static_cast<int>(i) * CellWidth;
  // Row 0 is the day heading row: as high as the room kept for it (one line),
  // so that every resource row stays on the page; without day headings it
  // has no height.
  const int firstRow = BodyTop + LineSpacing + (dayHeadings ? LineSpacing : 0);
  for (std::size_t i = 1; i < GridY.size(); ++i) GridY[i] = firstRow + (static_cast<int>(i) - 1) * CellHeight;
  GridY[0] = BodyTop + LineSpacing;
}

// The title is centred in UsableWidth but never starts left of Margin. The subheadings use the
// same centring without that limit. DrawText draws nothing for empty text or on a page left out of
// a sample.
void TReport::PrintPageHeader() {
  const int titleX = std::max(Margin, (UsableWidth - Canvas->TextWidth(HeaderTitle)) / 2);
  DrawText(*this, titleX, Margin, HeaderTitle);
  DrawText(*this, (UsableWidth - Canvas->TextWidth(SubHeading1)) / 2, Margin + LineSpacing, SubHeading1);
  if (!SubHeading2.isEmpty())
    DrawText(*this, (UsableWidth - Canvas->TextWidth(SubHeading2)) / 2, Margin + 2 * LineSpacing, SubHeading2);
}

// The date, the time and "Page n of m" share the line above the last one, and the file path takes
// the last line. y1 lies one LineSpacing above the path line.
void TReport::PrintPageFooter() {
  const QSize page = Canvas->PageSize();
  const int y1 = page.height() - Margin - LineSpacing - RuleOffset;
  const QDateTime now = DateTimeToQt(::Now());
  // The time on the twelve-hour clock with the locale's own designators,
  // as they are written (not lower-cased).
  const QTime time = now.time();
  // Hour 0 prints as 12 and hour 13 as 1. Minutes are padded to two digits, so 9:05 stays 9:05.
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  const QString when = (Prog ? Prog->FormatDateLong(::Now()) : QString()) + QStringLiteral(", ") +
                       QStringLiteral("%1:%2 ").arg(hour).arg(time.minute(), 2, 10, QLatin1Char('0')) +
                       (time.hour() < 12 ? QLocale().amText() : QLocale().pmText());
  DrawText(*this, Margin, y1, when);
  const QString pages = QStringLiteral("Page ") + QString::number(CurrentPage) + QStringLiteral(" of ") +
                        QString::number(FPageCount);
  // "Page n of m" ends at page.width - 2*Margin.
  DrawText(*this, page.width() - 2 * Margin - Canvas->TextWidth(pages), y1, pages);
  QString path = Planner() ? Planner()->FilePath() : QString();
  // A planner with no path, or one held in a temporary file, prints as "New planner".
  if (path.isEmpty() || (Planner() && Planner()->IsTempFile())) path = QStringLiteral("New planner");
  DrawText(*this, Margin, page.height() - Margin - RuleOffset, path);
}

namespace {

// The picture of a two-character code: not available, none for a blank
// code, the icon set's picture, or the picture of a code outside the set.
QPixmap PictureOf(const TReport& report, char16_t first, char16_t second) {
  // PictureOf returns a null pixmap for a blank code, and callers draw nothing for a null pixmap.
  if (first == u'-' && second == u'-') return IconArt::GridNotAvailable(IconArt::conGridNotAvailable);
  if (first == u' ' && second == u' ') return QPixmap();
  const auto it = report.GridPictureIndex.constFind(CodeKey(first, second));
  if (it != report.GridPictureIndex.cend()) return report.GridPictures[static_cast<std::size_t>(*it)];
  return IconArt::GridNotAvailable(IconArt::conGridMissing);
}

}  // namespace

// The picture fills an IconWidth by IconHeight box, and its frame sits one unit outside the box.
// The frame is drawn even for a blank code, and any code that is not two characters long draws as
// missing.
void TReport::DrawLineIcons(const QString& code, int x, int y) {
  if (!PageDrawn) return;
  const QPixmap picture = code.size() == 2 ? PictureOf(*this, code[0].unicode(), code[1].unicode())
                                           : IconArt::GridNotAvailable(IconArt::conGridMissing);
  const QRect rect(x, y, IconWidth, IconHeight);
  if (!picture.isNull()) Canvas->Picture(rect, picture);
  Canvas->Frame(rect.adjusted(-1, -1, 1, 1));
}

// groups is read in fours, and characters 1 and 2 of each group are the code for cell column g.
// For example, "#AB##CD#" puts AB in column 0 and CD in column 1. The row comes from PlannerRow,
// which the caller sets. Pictures are inset by 2 units on each side of the cell.
void TReport::DrawPlannerIcons(const QString& groups) {
  if (!PageDrawn || PlannerRow < 0 || PlannerRow >= static_cast<int>(GridY.size())) return;
  const int y = GridY[static_cast<std::size_t>(PlannerRow)];
  for (qsizetype g = 0; 4 * g + 4 <= groups.size() && g < static_cast<qsizetype>(GridX.size()); ++g) {
    const QPixmap picture = PictureOf(*this, groups[4 * g + 1].unicode(), groups[4 * g + 2].unicode());
    if (picture.isNull()) continue;
    const int x = GridX[static_cast<std::size_t>(g)];
    Canvas->Picture(QRect(x + 2, y + 2, CellWidth - 4, CellHeight - 4), picture);
  }
}

// Draws a rule RuleOffset above the current row, from the given column's tab stop to the right
// edge.
void TReport::DrawRowLine(int column) {
  const int y = CurrentY - RuleOffset;
  DrawLine(*this, Margin + TabStops[static_cast<std::size_t>(column)] - RuleOffset, y, Margin + UsableWidth, y);
}

// Draws the box from BodyTop to CurrentY and a vertical line at each of the ten tab stops. A stop
// whose x, Margin included, is below UsableWidth is moved left by RuleOffset.
void TReport::DrawColumnLines() {
  const int top = BodyTop - RuleOffset;
  const int y = CurrentY;
  DrawLine(*this, Margin - RuleOffset, top, Margin + UsableWidth, top);
  DrawLine(*this, Margin - RuleOffset, y, Margin + UsableWidth, y);
  for (const int stop : TabStops) {
    int x = Margin + stop;
    if (x < UsableWidth) x -= RuleOffset;
    DrawLine(*this, x, top, x, y);
  }
}

void TReport::DrawPlannerGridLines() {
  if (GridX.empty() || GridY.empty() || !Planner()) return;
  const int diw = std::max(1, Planner()->DaysInWeek());
  const int s = std::max(1, Planner()->Shifts());
  // Both limits are clamped into the grid. Lines run down only to the boundary of row PlannerRow
  // and across only to column PlannerColumns.
  const int r = std::clamp(PlannerRow, 0, static_cast<int>(GridY.size()) - 1);
  const int c = std::clamp(PlannerColumns, 0, static_cast<int>(GridX.size()) - 1);
  const int top = BodyTop - RuleOffset;
  const int right = GridX[static_cast<std::size_t>(c)];
  const int bottom = GridY[static_cast<std::size_t>(r)];
  DrawLine(*this, Margin - RuleOffset, top, right, top);
  DrawLine(*this, Margin - RuleOffset, top, Margin - RuleOffset, bottom);
  for (int i = 0; i <= c; ++i) {
    const int x = GridX[static_cast<std::size_t>(i)];
    // Week boundaries (every diw-th line) start at the top of the body. Day boundaries start below
    // the week heading line.
    DrawLine(*this, x, i % diw == 0 ? top : BodyTop + LineSpacing, x, bottom);
  }
  for (int i = 0; i <= r; ++i) {
    const int y = GridY[static_cast<std::size_t>(i)];
    const bool withinResource = i == 0 || (s != 1 && i % s != 1);
    DrawLine(*this, withinResource ? GridX[0] : Margin + TabStops[0] - RuleOffset, y, right, y);
  }
}

// With PageDrawn false, every drawing call draws nothing until TPageRun starts the next page. This
// leaves out a page that is not in the sample selection.
void TReport::ClearPrinterPage() { PageDrawn = false; }

// Does nothing and returns true for a type that does not print. progress is created here so that
// its timer and Cancel state cover every copy, including each symbols key.
bool TReport::PrintReport(TPrintTarget& target) {
  if (!IsPrintableType(ReportType)) return true;
  TPrintProgress progress;
  PrintReportSetUp(target);
  // Every copy prints the lines as built, with the headings they had.
  const QString heading1 = SubHeading1, heading2 = SubHeading2;
  // When the symbols key prints per copy, each copy of the planner printout is preceded by a
  // separate key report built on the same target.
  const bool keyPerCopy = ReportType == conRTPLANNER && SymbolsKey == conSKPERCOPY && Planner();
  bool ok = true;
  for (int copy = 1; copy <= Copies && ok; ++copy) {
    if (keyPerCopy) {
      TReport key(Planner());
      key.SetReportType(conRTSYMBOLSKEY);
      key.Title = Title;
      key.Font = Font;
      // With UseDefaultFont false, the key keeps this report's font rather than the defaults.
      key.UseDefaultFont = false;
      key.Orientation = Orientation;
      key.PrintReportSetUp(target);
      key.PagesPrinted.clear();
      ok = key.PrintTextPages();
      // The key's set-up pointed the target at its own settings. Canvas, orientation and font are
      // restored before this report's own run.
      Canvas = &target;
      target.SetLandscape(Orientation != conPOPORTRAIT);
      target.SetFont(Font);
      if (!ok) break;
    }
    // The headings are restored for each copy, because PrintPlannerPages and IsPageBreakLine
    // overwrite them while a copy prints.
    PagesPrinted.clear();
    SubHeading1 = heading1;
    SubHeading2 = heading2;
    ok = ReportType == conRTPLANNER ? PrintPlannerPages() : PrintTextPages();
  }
  // Finish runs even after a failed copy, and the result is false if either the copies or Finish
  // failed. The sample selection is cleared, so a later print prints every page.
  ok = target.Finish() && ok;
  PageSelection.clear();
  return ok;
}
