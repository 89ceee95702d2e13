// The report builders: BuildReport and the symbols key, notes, individual
// schedules, summary schedule and planner printout. Each sets the column
// widths it needs and adds its lines with AddLine.
#include <algorithm>
#include <cmath>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModResource.h"
#include "ModResourceNames.h"
#include "ModSettings.h"
#include "ModToolbar.h"
#include "PrintTarget.h"

namespace {

// Empty text when there is no Prog.
QString MediumDate(TDateTime date) { return Prog ? Prog->FormatDateMedium(date) : QString(); }

// Empty text when the code is not on the planner's toolbar.
QString Description(const TPlanner& planner, const QString& code) {
  const int i = planner.Toolbar().IndexOfCode(code);
  return i < 0 ? QString() : planner.Toolbar().GetIcon(i).Description;
}

// The cell of a resource's time period on a date; null when the grid shows
// no such day (a weekend of a shorter week, a date outside the planner), so
// that a date never shows another day's icon or note.
const TCell* CellOnDate(const TPlanner& planner, int resource, int shift, int date) {
  const int column = planner.ColumnForDate(date);
  // ColumnForDate can give a column whose own date differs from the one asked for; comparing that
  // column's day with the date rejects such a column.
  if (column < 0 || DayOf(planner.DateForCol(column)) != date) return nullptr;
  const TResource* r = planner.Resource(resource);
  if (!r || shift < 0 || shift >= r->ShiftCount()) return nullptr;
  const TCellRow& cells = r->GetShift(shift).Cells;
  // A time period whose row holds fewer cells than the column number has no cell there.
  return column < static_cast<int>(cells.size()) ? &cells[static_cast<std::size_t>(column)] : nullptr;
}

// Writes the code of a cell as its text (TSymbol::ToString) at out.
QChar* AppendCode(QChar* out, const TSymbol& code) {
  // A zero first character is an empty code and writes nothing; otherwise one or two characters
  // are written and the pointer past them is returned.
  if (code.First() == 0) return out;
  *out++ = QChar(code.First());
  if (code.Second() != 0) *out++ = QChar(code.Second());
  return out;
}

}  // namespace

void TReport::BuildReport() {
  // Both lists are cleared so that a rebuild does not add to the lines of the last build.
  Lines.clear();
  TrackLines.clear();
  // A planner printout prints its key per copy as a report of its own
  // (PrintReport): its lines are planner lines only.
  if (SymbolsKey == conSKPERCOPY && ReportType != conRTPLANNER) BuildSymbolsKey();
  switch (ReportType) {
    case conRTPLANNER:
      BuildPlannerPrintout();
      break;
    case conRTSYMBOLSKEY:
      BuildSymbolsKey();
      break;
    case conRTNOTES:
      BuildNotes();
      break;
    case conRTSCHEDULE:
      BuildSchedule();
      break;
    case conRTSTATISTICS:
      BuildStatistics();
      break;
    case conRTSUMMARY:
      BuildSummarySchedule();
      break;
    default:
      break;
  }
  // Only text reports are counted here; BuildPlannerPrintout counts its own pages in FPageCount.
  if (ReportType != conRTPLANNER) CountTextPages();
}

void TReport::BuildSymbolsKey() {
  DrawGridLines = false;
  // The second field starts past the icon and two characters.
  TabStops[1] = 2 * CharWidth + IconWidth;
  AddLine(BreakMarker + QStringLiteral("Symbols Key"));
  if (Planner()) {
    const TKVToolbar& icons = Planner()->Toolbar();
    for (int i = 0; i < icons.Count() - 1; ++i) {
      const TKVIcon icon = icons.GetIcon(i);
      AddLine(u'#' + icon.Code + u'#' + FieldDivider + icon.Description);
    }
  }
  // The two fixed entries always follow the toolbar's icons.
  AddLine(QStringLiteral("#--#") + FieldDivider + QStringLiteral("Resource not available"));
  AddLine(QStringLiteral("#@@#") + FieldDivider + QStringLiteral("Unknown symbol"));
}

namespace {

// The widths the text builders share: the widest time period name, and the
// width of a date in the medium form (today's).
struct TTextWidths {
  int Shift = 0, Date = 0;
};

// Both widths are measured on the canvas in its current font, so the tab stops built from them fit
// the text as it is drawn.
TTextWidths CommonWidths(const TPlanner& planner, const TPrintTarget& canvas) {
  TTextWidths w;
  for (int s = 0; s < planner.Shifts(); ++s) w.Shift = std::max(w.Shift, canvas.TextWidth(planner.GetShiftName(s)));
  w.Date = canvas.TextWidth(MediumDate(Today()));
  return w;
}

}  // namespace

void TReport::BuildNotes() {
  TPlanner* planner = Planner();
  if (!planner || !Canvas) return;
  const TTextWidths w = CommonWidths(*planner, *Canvas);
  int names = 0;
  for (int r = 0; r < planner->ResourceCount(); ++r) names = std::max(names, Canvas->TextWidth(planner->Resource(r)->Name()));
  // Worked example: a date 600 wide, a CharWidth of 40 and a widest time period of 300 give stops
  // at 760 and 760 + 300 + 80 = 1140.
  TabStops[1] = w.Date + 4 * CharWidth;
  TabStops[2] = TabStops[1] + w.Shift + 2 * CharWidth;
  TabStops[3] = TabStops[2] + names + 2 * CharWidth;
  for (std::size_t i = 4; i <= 9; ++i) TabStops[i] = UsableWidth;
  SubHeading1 = DateRangeText(QStringLiteral("Notes"));
  const QString& d = FieldDivider;
  // Notes come ordered by date, then time period, then resource.
  for (int date = DayOf(StartDate()); date <= DayOf(EndDate()); ++date) {
    for (int s = 0; s < planner->Shifts(); ++s) {
      for (int r = 0; r < planner->ResourceCount(); ++r) {
        const TCell* cell = CellOnDate(*planner, r, s, date);
        // A note of spaces only is left out.
        if (!cell || Trim(cell->Note.Text()).isEmpty()) continue;
        const QString code = cell->Symbol.ToString();
        // A blank code still shows an empty icon field, so the description column stays in line.
        const QString icon = Trim(code).isEmpty() ? QStringLiteral("#  #") : u'#' + code + u'#' + Description(*planner, code);
        AddLine(u'+' + MediumDate(date) + d + planner->GetShiftName(s) + d + planner->Resource(r)->Name() + d + icon);
        // The three dividers put the note in the fourth field, under the icon of the line above.
        AddLine(u'-' + d + d + d + cell->Note.Text());
      }
    }
  }
}

void TReport::BuildSchedule() {
  TPlanner* planner = Planner();
  if (!planner || !Canvas) return;
  const TTextWidths w = CommonWidths(*planner, *Canvas);
  TabStops[1] = w.Date + 4 * CharWidth;
  TabStops[2] = TabStops[1] + w.Shift + 2 * CharWidth;
  for (std::size_t i = 3; i <= 9; ++i) TabStops[i] = UsableWidth;
  const QString& d = FieldDivider;
  // One index for each selected name, negative when no resource has that name; such a name still
  // gets its heading but no lines.
  const std::vector<int> indexes = MasterIndexesByName(*planner, SelectedNames);
  for (qsizetype n = 0; n < SelectedNames.size(); ++n) {
    AddLine(BreakMarker + DateRangeText(QStringLiteral("Schedule for ") + SelectedNames[n]));
    const int r = indexes[static_cast<std::size_t>(n)];
    if (r < 0) continue;
    for (int date = DayOf(StartDate()); date <= DayOf(EndDate()); ++date) {
      for (int s = 0; s < planner->Shifts(); ++s) {
        // The date is written only on the line of the first time period of each day.
        QString line = (s == 0 ? u'+' + MediumDate(date) : QString()) + d + planner->GetShiftName(s);
        const TCell* cell = CellOnDate(*planner, r, s, date);
        // A missing cell counts as the empty code, so the line ends with the time period name.
        const QString code = cell ? cell->Symbol.ToString() : conEmptyCode;
        if (code == QLatin1String("--"))
          line += d + QStringLiteral("#--#[Not available]");
        else if (code != conEmptyCode)
          line += d + u'#' + code + u'#' + Description(*planner, code);
        AddLine(line);
        // The note goes in the third field, under the code.
        if (cell && !Trim(cell->Note.Text()).isEmpty()) AddLine(u'-' + d + d + cell->Note.Text());
      }
    }
  }
}

void TReport::BuildSummarySchedule() {
  TPlanner* planner = Planner();
  if (!planner || !Canvas) return;
  const TTextWidths w = CommonWidths(*planner, *Canvas);
  int names = 0;
  for (const QString& name : SelectedNames) names = std::max(names, Canvas->TextWidth(name));
  TabStops[1] = w.Date + 4 * CharWidth;
  TabStops[2] = TabStops[1] + w.Shift + 2 * CharWidth;
  TabStops[3] = TabStops[2] + names + 2 * CharWidth;
  for (std::size_t i = 4; i <= 9; ++i) TabStops[i] = UsableWidth;
  SubHeading1 = DateRangeText(QStringLiteral("Summary schedule"));
  // With no names selected, only the tab stops and the heading are set.
  if (SelectedNames.isEmpty()) return;
  const QString& d = FieldDivider;
  const std::vector<int> indexes = MasterIndexesByName(*planner, SelectedNames);
  for (int date = DayOf(StartDate()); date <= DayOf(EndDate()); ++date) {
    // The date and then the time period name ride along in pending into the first line made for
    // them; after each name pending is cleared, so a later name starts a line with '-' and an
    // empty time period field.
    QString pending = u'+' + MediumDate(date);
    for (int s = 0; s < planner->Shifts(); ++s) {
      pending += d + planner->GetShiftName(s);
      for (qsizetype n = 0; n < SelectedNames.size(); ++n) {
        if (pending.isEmpty()) pending = u'-' + d;
        pending += d + SelectedNames[n];
        const int r = indexes[static_cast<std::size_t>(n)];
        // A name with no resource adds no line, and its pending text is cleared with the rest.
        if (r >= 0) {
          const TCell* cell = CellOnDate(*planner, r, s, date);
          const QString code = cell ? cell->Symbol.ToString() : conEmptyCode;
          if (code != conEmptyCode) pending += d + u'#' + code + u'#' + Description(*planner, code);
          AddLine(pending);
          if (cell && !Trim(cell->Note.Text()).isEmpty()) AddLine(u'-' + d + d + d + cell->Note.Text());
        }
        pending.clear();
      }
    }
  }
}

void TReport::BuildPlannerPrintout() {
  TPlanner* planner = Planner();
  if (!planner || !Canvas || SelectedNames.isEmpty()) return;
  SortNames();
  SetUpPlannerColumns();
  // At least one, so the week count below never divides by zero.
  const int diw = std::max(1, planner->DaysInWeek());
  const int weeks = PlannerWeeksPerPage();
  const int positions = diw * weeks;
  const int first = planner->ColumnForDate(StartDate());
  const int last = planner->ColumnForDate(EndDate());
  // Worked example: columns 3 to 19 with 7 days a week give (17 + 6) / 7 = 3 weeks, and 2 weeks
  // per page give (3 + 1) / 2 = 2 blocks.
  const int weeksInRange = last < first ? 0 : (last - first + 1 + diw - 1) / diw;
  const int blocks = (weeksInRange + weeks - 1) / weeks;
  const int shifts = std::max(1, planner->Shifts());
  // Rows are counted per time period, so each resource uses shifts rows of a page.
  const int rowsPerPage = shifts * PlannerLinesPerPage();
  const bool dayNumbers = KVIni && KVIni->GetShowDayHeadings() == 1;
  SubHeading1 = DateRangeText(QStringLiteral("Planner printout"));
  FPageCount = 0;
  const QString& d = FieldDivider;
  // Every row of every block is made first, one resource at a time, so that
  // each row's cells are read front to back: going down all the resources
  // once per block would read the planner's cells out of order, which costs
  // more than their share on a large planner.
  const std::size_t rowCount = static_cast<std::size_t>(SortedNames.size()) * static_cast<std::size_t>(shifts);
  // Laid out block by block: the row of name n, time period s in block b is at b * rowCount + n *
  // shifts + s. With 3 names and 2 time periods, block 1, name 2, period 1 is at 6 + 4 + 1 = 11.
  std::vector<QString> rowTexts(rowCount * static_cast<std::size_t>(blocks));
  for (std::size_t n = 0; n < static_cast<std::size_t>(SortedNames.size()); ++n) {
    const TSortStructure& e = SortedNames[static_cast<qsizetype>(n)];
    const TResource* resource = e.MasterIndex < 0 ? nullptr : planner->Resource(e.MasterIndex);
    for (int s = 0; s < shifts; ++s) {
      const TCellRow* cells =
          resource && s < resource->ShiftCount() ? &resource->GetShift(s).Cells : nullptr;
      // The name heads only the first time period's row of a resource.
      const QString name = s == 0 ? e.DisplayName : QString();
      for (int b = 0; b < blocks; ++b) {
        const int base = first + b * positions;
        // The last block may be partial: with columns 3 to 19 and 14 positions, block 1 starts at
        // 17 and shows 3.
        const int shown = std::clamp(last - base + 1, 0, positions);
        // Written in place: a wall chart has millions of these groups.
        QString row(name.size() + d.size() + 4 * shown, Qt::Uninitialized);
        QChar* out = row.data();
        out = std::copy(name.cbegin(), name.cend(), out);
        out = std::copy(d.cbegin(), d.cend(), out);
        for (int p = 0; p < shown; ++p) {
          *out++ = u'#';
          const int column = base + p;
          // A missing resource, or a column beyond the row's cells, shows the empty code.
          if (cells && column >= 0 && column < static_cast<int>(cells->size()))
            out = AppendCode(out, (*cells)[static_cast<std::size_t>(column)].Symbol);
          else
            out = std::copy(conEmptyCode.cbegin(), conEmptyCode.cend(), out);
          *out++ = u'#';
        }
        row.truncate(out - row.constData());
        rowTexts[static_cast<std::size_t>(b) * rowCount + n * static_cast<std::size_t>(shifts) +
                 static_cast<std::size_t>(s)] = std::move(row);
      }
    }
  }
  for (int b = 0; b < blocks; ++b) {
    const int base = first + b * positions;
    int shown = std::clamp(last - base + 1, 0, positions);
    QString weekLine, dayLine;
    for (int wk = 0; wk < weeks; ++wk)
      if (wk * diw < shown) weekLine += d + (Prog ? Prog->FormatDateOrWeek(planner->DateForCol(base + wk * diw)) : QString());
    for (int p = 0; p < shown; ++p) {
      const QDate date = DateTimeToDate(planner->DateForCol(base + p));
      // The day of the month, or the first letter of the weekday's name in the current locale.
      dayLine += d + (dayNumbers ? QString::number(date.day()) : QLocale().toString(date, QStringLiteral("ddd")).left(1));
    }
    QString group = SortedNames.front().GroupKey;
    int rows = 0;
    // Counts the page, writes the four heading lines for the current group and starts the row
    // count again.
    const auto beginPage = [&] {
      ++FPageCount;
      AddLine(QStringLiteral("###"));
      AddLine(CategoryValuesText(group));
      AddLine(weekLine);
      AddLine(dayLine);
      rows = 0;
    };
    beginPage();
    // Steps through this block's rows in the same name, then time period order that they were made
    // in.
    QString* made = rowTexts.data() + static_cast<std::size_t>(b) * rowCount;
    for (const TSortStructure& e : SortedNames) {
      // A new group starts a new page, unless the page has no rows yet.
      if (e.GroupKey != group && rows > 0) {
        group = e.GroupKey;
        beginPage();
      }
      for (int s = 0; s < shifts; ++s) {
        // A full page starts a new page headed with the same group.
        if (rows == rowsPerPage) beginPage();
        AddLine(*made);
        // Each row is cleared once added, so rowTexts gives up its text while the pages are laid
        // out.
        made->clear();
        ++made;
        ++rows;
        group = e.GroupKey;
      }
    }
  }
}
