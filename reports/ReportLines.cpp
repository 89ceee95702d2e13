// Report lines: adding a line with its word wrap per column, the page count
// of a text report and the pages chosen for a sample print.
#include <algorithm>
#include <climits>

#include "ModDates.h"
#include "ModPlannerEnvironment.h"
#include "ModReport.h"
#include "PrintTarget.h"

namespace {

constexpr int conMaxCells = 10;

int Width(const TPrintTarget* canvas, const QString& text) { return canvas ? canvas->TextWidth(text) : 0; }

// A page number of a range text: leading blanks, then decimal digits only.
// Numbers too large for an int read as INT_MAX (a page no report has).
bool ReadPageNumber(const QString& text, int* value) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i == text.size()) return false;
  long long n = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c < u'0' || c > u'9') return false;
    n = std::min<long long>(n * 10 + (c.unicode() - u'0'), INT_MAX);
  }
  *value = static_cast<int>(n);
  return true;
}

}  // namespace

bool TReport::IsPageBreakLine(const QString& line) {
  if (line.size() < 4 || !line.startsWith(BreakMarker) || BreakMarker.isEmpty()) return false;
  if (line.size() > 4) SubHeading1 = line.mid(BreakMarker.size());
  return true;
}

void TReport::AddLine(const QString& line) {
  if (ReportType == conRTSTATISTICS) TrackLines.append(line.startsWith(u'*') ? line.mid(1) : line);
  if (IsPageBreakLine(line) || ReportType == conRTPLANNER) {
    Lines.append(line);
    return;
  }
  QStringList cells = line.split(FieldDivider);
  if (cells.size() > conMaxCells) {
    // A builder gave more cells than a line holds: the rest is kept in the
    // last cell rather than lost.
    PlannerEnvironment().Error(0, QStringLiteral("TReport.AddLine: more than ten cells in a report line"));
    const QString rest = cells.mid(conMaxCells - 1).join(u' ');
    cells.resize(conMaxCells - 1);
    cells.append(rest);
  }
  std::array<QStringList, conMaxCells> pieces;
  if (ReportType == conRTSTATISTICS) {
    WrapColumn(line, -1, pieces[0]);
  } else {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) WrapColumn(cells[i], i, pieces[static_cast<std::size_t>(i)]);
  }
  if (cells.size() == 1) {
    // An empty line is a blank row of its own.
    if (pieces[0].isEmpty()) pieces[0].append(QString());
    Lines.append(pieces[0]);
    return;
  }
  qsizetype rows = 1;  // a line of empty cells is still a row
  for (const QStringList& p : pieces) rows = std::max(rows, p.size());
  for (qsizetype r = 0; r < rows; ++r) {
    QString out;
    for (int i = 0; i < conMaxCells; ++i) {
      const QStringList& p = pieces[static_cast<std::size_t>(i)];
      if (r < p.size()) out += p[r];
      if (i < conMaxCells - 1) out += FieldDivider;
    }
    Lines.append(out);
  }
}

void TReport::WrapColumn(QString text, int column, QStringList& pieces) const {
  pieces.clear();
  QString indent;
  int w = 0;
  if (column >= 0 && column <= 8) {
    w = TabStops[static_cast<std::size_t>(column) + 1] - TabStops[static_cast<std::size_t>(column)];
  } else if (column == 9) {
    w = UsableWidth + Margin - TabStops[9];
  } else {
    w = UsableWidth;
    if (text.startsWith(u'*')) {
      text.remove(0, 1);
      indent = QString(10, u' ');
      w -= 10 * CharWidth;
    }
  }
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(QStringLiteral("\n\r"), QStringLiteral("\r"));
  while (!text.isEmpty()) {
    const qsizetype cr = text.indexOf(u'\r');
    if (cr < 0 && Width(Canvas, text) <= w) {
      pieces.append(indent + text);
      break;
    }
    // The first prefix wider than the column, up to the first carriage
    // return. Prefix widths grow with their length, so it is found by
    // doubling and then halving rather than by measuring every prefix: the
    // cost follows the length of the piece, not of the whole text.
    const qsizetype limit = cr < 0 ? text.size() : cr + 1;
    qsizetype fits = 0, hi = limit + 1;  // hi: the first wider prefix known, limit + 1 for none
    for (qsizetype step = 1; fits + step <= limit; step *= 2) {
      if (Width(Canvas, text.left(fits + step)) > w) {
        hi = fits + step;
        break;
      }
      fits += step;
    }
    qsizetype lo = fits + 1;
    while (lo < hi) {
      const qsizetype mid = lo + (hi - lo) / 2;
      if (Width(Canvas, text.left(mid)) > w)
        hi = mid;
      else
        lo = mid + 1;
    }
    const qsizetype wider = lo;  // limit + 1 when none
    qsizetype keep = 0, brk = 0;
    if (wider <= limit) {
      keep = wider - 2;
      const qsizetype blank = text.lastIndexOf(u' ', wider - 2);
      brk = blank < 0 || wider < 2 ? 0 : blank + 1;
    } else if (cr >= 0) {
      text[cr] = u' ';
      brk = cr + 1;
    } else {
      keep = text.size() - 2;
      const qsizetype blank = text.lastIndexOf(u' ');
      brk = blank < 0 ? 0 : blank + 1;
    }
    qsizetype used = 0;
    if (brk > 0) {
      pieces.append(indent + text.left(brk));
      used = brk;
    } else if (keep > 0) {
      pieces.append(indent + text.left(keep) + u'-');
      used = keep;
    } else {
      // Not even two characters fit: one character a piece, so the wrap
      // always moves on.
      pieces.append(indent + text.left(1));
      used = 1;
    }
    text.remove(0, used);
  }
}

void TReport::CountTextPages() {
  qsizetype first = 0, last = Lines.size();
  if (last > 0 && IsPageBreakLine(Lines[0])) first = 1;
  while (last > first && Trim(Lines[last - 1]).isEmpty()) --last;
  const int perPage = std::max(1, LinesPerPage);
  int pages = 0, rows = 0;
  bool open = false;
  for (qsizetype i = first; i < last; ++i) {
    if (IsPageBreakLine(Lines[i])) {
      if (open && rows > 0) open = false;
      continue;
    }
    if (!open) {
      ++pages;
      open = true;
      rows = 0;
    }
    if (++rows == perPage) open = false;
  }
  FPageCount = std::max(1, pages);
}

bool TReport::AddPageToPrint(int page) {
  if (page >= 1 && page <= FPageCount) PageSelection.insert(page);
  return true;
}

bool TReport::AddPageRangeToPrintOK(const QString& text) {
  PageSelection.clear();
  for (const QChar c : text)
    if (c != u' ' && c != u',' && c != u'-' && (c < u'0' || c > u'9')) return false;
  const auto invalid = [this] {
    PageSelection.clear();
    return false;
  };
  for (QString item : text.split(u',')) {
    if (item.isEmpty()) continue;
    int from = 0, to = 0;
    const qsizetype dash = item.indexOf(u'-');
    if (dash == 0 || dash < 0) {
      if (dash == 0) item.remove(0, 1);
      if (!ReadPageNumber(item, &from)) return invalid();
      if (!AddPageToPrint(from)) return invalid();
      continue;
    }
    if (!ReadPageNumber(item.left(dash), &from) || !ReadPageNumber(item.mid(dash + 1), &to)) return invalid();
    // Pages outside 1..PageCount are ignored, so only those are visited.
    for (int page = std::max(from, 1); page <= std::min(to, FPageCount); ++page)
      if (!AddPageToPrint(page)) return invalid();
  }
  return true;
}
