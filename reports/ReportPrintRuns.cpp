// The two print runs, one copy each: text reports, with rules, column lines,
// icons and sample pages, and the planner printout with its cell grid.
#include <algorithm>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModSettings.h"
#include "PrintTarget.h"
#include "ReportPrintSupport.h"

using namespace corvprint;

namespace {

// The icon reference of a cell: the place of its first "#" when three
// characters follow it and the third is "#"; -1 when the cell has none.
qsizetype IconReference(const QString& cell) {
  const qsizetype at = cell.indexOf(u'#');
  if (at < 0 || cell.size() - at - 1 < 3 || cell[at + 3] != u'#') return -1;
  return at;
}

// The page state of one print run: which pages are begun, closed, left out
// of the sample, and whether the run has ended.
class TPageRun {
 public:
  explicit TPageRun(TReport& report) : r_(report) {}

  bool Begin() {
    if (!r_.Canvas->BeginJob(r_.HeaderTitle)) return false;
    r_.CurrentPage = 1;
    r_.PagesPrinted.clear();
    StartPage();
    return PagePoll(r_) || Abort();
  }
  // Closes the page after its footer. False when the sample is complete
  // and the run ends here.
  bool ClosePage() {
    if (!r_.PageSelection.empty() && r_.PageSelection.count(r_.CurrentPage) == 0) {
      sameSheet_ = true;  // nothing was drawn: the next page uses this sheet
      return true;
    }
    r_.PagesPrinted.insert(r_.CurrentPage);
    return r_.PageSelection.empty() || r_.PagesPrinted != r_.PageSelection;
  }
  // The next page: a new sheet unless the closed page was left out.
  bool NextPage() {
    if (!sameSheet_ && !r_.Canvas->NewPage()) return Abort();
    sameSheet_ = false;
    ++r_.CurrentPage;
    StartPage();
    return PagePoll(r_) || Abort();
  }
  bool End() {
    r_.PageDrawn = true;
    return r_.Canvas->EndJob();
  }
  bool Abort() {
    r_.PageDrawn = true;
    r_.Canvas->AbortJob();
    return false;
  }

 private:
  void StartPage() {
    r_.PageDrawn = true;
    if (!r_.PageSelection.empty() && r_.PageSelection.count(r_.CurrentPage) == 0) r_.ClearPrinterPage();
  }
  TReport& r_;
  bool sameSheet_ = false;
};

}  // namespace

bool TReport::PrintTextPages() {
  Canvas->SetFont(Font);
  TPageRun run(*this);
  if (!run.Begin()) return false;
  qsizetype first = 0, last = Lines.size();
  if (last > 0 && IsPageBreakLine(Lines[0])) first = 1;
  while (last > first && Trim(Lines[last - 1]).isEmpty()) --last;
  const int perPage = std::max(1, LinesPerPage);

  PrintPageHeader();
  CurrentY = BodyTop;
  int rows = 0;
  bool open = true;
  const auto closePage = [&](bool columnLines) {
    if (DrawGridLines && columnLines) {
      if (rows == perPage) CurrentY += LineSpacing;
      DrawColumnLines();
    }
    PrintPageFooter();
    open = false;
    return run.ClosePage();
  };

  for (qsizetype i = first; i < last; ++i) {
    const QString& line = Lines[i];
    if (IsPageBreakLine(line)) {
      if (open && rows > 0 && !closePage(true)) return run.End();
      continue;
    }
    if (!open) {
      if (!run.NextPage()) return false;
      PrintPageHeader();
      CurrentY = BodyTop;
      rows = 0;
      open = true;
    }
    // A row: its rule marker, then its cells at their tab stops.
    QString row = line;
    bool rule = false;
    int ruleColumn = 0;
    if (!row.isEmpty()) {
      const QChar c = row[0];
      if (c == u'+' || c == u'-' || c == u'0' || c == u'1' || c == u'2') {
        rule = c != u'-';
        if (c.isDigit()) ruleColumn = c.digitValue();
        row.remove(0, 1);
      }
    }
    if (DrawGridLines && rule && rows > 0) DrawRowLine(ruleColumn);
    const QStringList cells = row.split(FieldDivider);
    int x = Margin;
    for (qsizetype k = 0; k < cells.size() && k < 10; ++k) {
      const QString& cell = cells[k];
      const int tab = TabStops[static_cast<std::size_t>(k)];
      const qsizetype at = IconReference(cell);
      if (at < 0) {
        DrawText(*this, tab + x, CurrentY, cell);
        continue;
      }
      const QString before = cell.left(at);
      if (!before.isEmpty()) {
        DrawText(*this, tab + x, CurrentY, before);
        x += Canvas->TextWidth(before) + CharWidth;
      }
      DrawLineIcons(cell.mid(at + 1, 2), tab + x, CurrentY);
      x += IconWidth + CharWidth;
      DrawText(*this, tab + x, CurrentY, cell.mid(at + 4));
    }
    if (++rows == perPage) {
      if (!closePage(true)) return run.End();
    } else {
      CurrentY += LineSpacing;
    }
  }
  if (open) closePage(!Lines.isEmpty());
  return run.End();
}

bool TReport::PrintPlannerPages() {
  Canvas->SetFont(Font);
  TPageRun run(*this);
  if (!run.Begin()) return false;
  TPlanner* planner = Planner();
  const int diw = planner ? std::max(1, planner->DaysInWeek()) : 1;
  const bool dayHeadings = KVIni && KVIni->GetShowDayHeadings() != 0;
  const QString separator = QStringLiteral("###");
  qsizetype i = 0;
  if (!Lines.isEmpty() && Lines[0] == separator) i = 1;
  if (BreaksInUse && i < Lines.size()) SubHeading2 = Lines[i];
  PrintPageHeader();
  PlannerColumns = PlannerWeeksPerPage() * diw;
  int k = 0;
  const auto row = [&](int n) { return GridY.empty() ? 0 : GridY[static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(GridY.size()) - 1))]; };
  for (; i < Lines.size(); ++i) {
    const QString& line = Lines[i];
    if (line == separator) {
      PlannerRow = k - 2;
      DrawPlannerGridLines();
      PrintPageFooter();
      if (!run.ClosePage()) return run.End();
      if (!run.NextPage()) return false;
      if (BreaksInUse && i + 1 < Lines.size()) SubHeading2 = Lines[i + 1];
      PrintPageHeader();
      CurrentY = BodyTop;
      k = 0;
      continue;
    }
    const QStringList cells = line.split(FieldDivider);
    if (k == 1) {
      CurrentY = BodyTop;
      PlannerColumns = static_cast<int>(cells.size() - 1) * diw;
      for (qsizetype j = 0; j < cells.size() && j < 9; ++j) {
        const int left = TabStops[static_cast<std::size_t>(j)], right = TabStops[static_cast<std::size_t>(j) + 1];
        DrawText(*this, Margin + left + (right - left - Canvas->TextWidth(cells[j])) / 2, BodyTop, cells[j]);
      }
    } else if (k == 2) {
      if (dayHeadings) {
        for (qsizetype j = 0; j < cells.size() && j < static_cast<qsizetype>(GridX.size()); ++j) {
          const int x = GridX[static_cast<std::size_t>(j)] - CellWidth + (CellWidth - Canvas->TextWidth(cells[j])) / 2;
          DrawText(*this, x, row(0) + (row(1) - row(0) - Canvas->TextHeight(cells[j])) / 2, cells[j]);
        }
      }
    } else if (k >= 3) {
      DrawText(*this, Margin + TabStops[0], row(k - 2), cells[0]);
      PlannerRow = k - 2;
      if (cells.size() > 1) DrawPlannerIcons(cells[1]);
    }
    ++k;
  }
  PlannerRow = k - 2;
  DrawPlannerGridLines();
  PrintPageFooter();
  run.ClosePage();
  return run.End();
}
