// The statistics report: how often chosen icons are used (by resource, icon,
// date and category value), or the state of an icon track against its
// allowances. The counting is the track's; this builds the lines.
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <memory>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModToolbar.h"
#include "ModTrack.h"

namespace {

// Each list entry starts with a sort key of exactly this many characters, and AddSortedLines
// removes it.
constexpr int conKeyLength = 30;

QString ShortDate(TDateTime date) { return Prog ? Prog->FormatDateShort(date) : QString(); }

// "0.00" with the user's decimal separator.
QString TwoDecimals(double value) {
  // For example, 1.5 gives "1.50", and "1,50" where the locale uses a comma.
  QString s = QString::number(value, 'f', 2);
  s.replace(u'.', QLocale().decimalPoint());
  return s;
}

// The pattern "0000000.00": seven digits before the point at least, and an
// exact tie rounded away from zero as Qt's fixed-point conversion does
// (printf would round it to even).
QString ZeroPadded(float value) {
  // For example, 12.5 gives "0000012.50" and -3.25 gives "-000003.25", both ten characters long.
  // Equal widths make non-negative counts sort by value as text.
  const double v = static_cast<double>(value);
  const QString digits = QString::number(std::fabs(v), 'f', 2);
  return v < 0 ? QStringLiteral("-") + digits.rightJustified(9, u'0') : digits.rightJustified(10, u'0');
}

// Pads or cuts the text to exactly conKeyLength characters.
QString FitKey(const QString& text) { return text.leftJustified(conKeyLength, u' ', true); }

}  // namespace

// Resource order sorts by name, and frequency order by the padded count and then the name. Any
// other order gets a blank key, which leaves the stable sort's order unchanged. The date detail
// passes a zero-padded day number as the name, so resource order puts dates in sequence.
QString TReport::StatsSortKey(const QString& name, float value) const {
  switch (StatsSortOrder()) {
    case conSORESOURCE:
      return FitKey(name);
    case conSOFREQUENCY:
      return FitKey(ZeroPadded(value) + name);
    default:
      return QString(conKeyLength, u' ');
  }
}

// Sorting is stable and case-insensitive on the key alone. Frequency order is added in reverse, so
// the largest counts come first, and equal counts appear in reverse name order. Each added line
// starts with "*", which AddLine turns into a ten-character indent in a statistics report.
void TReport::AddSortedLines(QStringList& list) {
  const EnumSortOrder order = StatsSortOrder();
  if (order != conSONONE)
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
      return QStringView(a).left(conKeyLength).compare(QStringView(b).left(conKeyLength), Qt::CaseInsensitive) < 0;
    });
  if (order == conSOFREQUENCY) {
    for (qsizetype i = list.size() - 1; i >= 0; --i) AddLine(list[i].mid(conKeyLength));
  } else {
    for (const QString& entry : list) AddLine(entry.mid(conKeyLength));
  }
}

// Sets the track to the report's dates, icons, selection, view and category. It then runs the cell
// status pass and computes the totals up to the end date's column, which is also the report date.
void TReport::RunTrackForStatistics() {
  TPlanner* planner = Planner();
  TTrack* t = TrackToUse();
  if (!planner || !t) return;
  t->SetStartDate(StartDate());
  t->SetEndDate(EndDate());
  t->SetReportDate(EndDate());
  for (const QString& code : StatsIcons) t->AddSymbol(code);
  t->SetSelectionCriteria(SelectionCriteria());
  t->SetViewName(ViewName);
  t->SetUpNames();
  t->SetCategory(CategoryToShow());
  if (!StatsIcons.isEmpty()) {
    planner->CalculateTrackCellStatus(*t);
  } else {
    // Without icons every empty cell gets a status, and the totals then
    // count nothing.
    t->AddSymbol(conEmptyCode);
    planner->CalculateTrackCellStatus(*t);
    // The empty code is removed after the status pass, so the totals count no symbol.
    t->ClearSymbols();
  }
  planner->CalculateTrackTotals(*t, planner->ColumnForDate(EndDate()));
}

// Uses the track already set on the report for icon tracking. Otherwise it creates, runs and
// finally removes a statistics track of its own. The report prints without rules.
void TReport::BuildStatistics() {
  TPlanner* planner = Planner();
  if (!planner) return;
  DrawGridLines = false;
  std::unique_ptr<TTrack> own;
  // own owns the track, and the report holds only a raw pointer to it until the end.
  if (!TrackToUse()) {
    own = std::make_unique<TTrack>(planner);
    own->SetIsStatistics(true);
    SetTrackToUse(own.get());
    RunTrackForStatistics();
  }
  const TTrack& t = *TrackToUse();
  const bool days = StatsShowDays();
  const bool zero = StatsShowZero();
  const int shifts = planner->Shifts();
  const auto count = [&](int n) { return FormatDayCount(n, days, shifts); };
  const auto value = [&](float v) { return FormatDayValue(days, shifts, v); };
  const TKVToolbar& icons = planner->Toolbar();

  // The first line starts with BreakMarker, so it is a page break line, and its remaining text
  // becomes SubHeading1.
  AddLine(BreakMarker + DateRangeText(t.IsStatistics() ? QStringLiteral("Statistics ") : QStringLiteral("Icon tracking")));

  // For example, the empty code plus one other icon gives "Icons: [2 selected][None] [description]
  // ".
  QString line = QStringLiteral("Icons: [") + QString::number(StatsIcons.size()) + QStringLiteral(" selected]");
  for (const QString& code : StatsIcons) {
    if (code == conEmptyCode)
      line += QStringLiteral("[None] ");
    else if (code == QLatin1String("--"))
      line += QStringLiteral("[Not available] ");
    else
      line += u'[' + icons.DescOfCode(code) + QStringLiteral("] ");
  }
  AddLine(line);

  if (!ViewName.isEmpty()) {
    QString view = ViewName;
    // "Current view" is replaced by "Full planner" or a description of the planner's view
    // selection.
    if (ViewName == QLatin1String("Current view"))
      view = planner->IsFullPlanner() ? QStringLiteral("Full planner")
                                      : SelectionDescription(planner->ViewSelection(), planner->ResourceCount(), *planner);
    AddLine(QStringLiteral("View: [") + view + u']');
  }
  AddLine(QStringLiteral("Resources: [") + QString::number(t.ResourcesTrackedCount()) + QStringLiteral(" selected]") +
          SelectionDescription(SelectionCriteria(), planner->ResourceCount(), *planner));

  const int dayCount = PeriodsInDateRange(conDRDAY, StartDate(), EndDate());
  line = QStringLiteral("Date range: ") +
         (dayCount == 1 ? QStringLiteral("[1 day]") : u'[' + QString::number(dayCount) + QStringLiteral(" days]"));
  // A single day shows just its date. Otherwise the range shows dates, with the planner's own
  // start or end in words.
  if (DayOf(StartDate()) == DayOf(EndDate()) && StartDate() != 0) {
    line += u'[' + ShortDate(StartDate()) + u']';
  } else {
    line += t.IsPlannerStartDate() ? QStringLiteral("[Start of planner - ") : u'[' + ShortDate(StartDate()) + QStringLiteral(" - ");
    line += t.IsPlannerEndDate() ? QStringLiteral("end of planner]") : ShortDate(EndDate()) + u']';
  }
  AddLine(line);

  // each is true when the allowance is per resource. It adds the allowance parts to the resource
  // detail and shows every tracked resource, even one with no uses.
  const bool each = t.ApplyTo() == conTRACKTOEACH || t.ApplyTo() == conTRACKTODEFAULT;
  if (!t.IsStatistics()) {
    const QString who = t.ApplyTo() == conTRACKTODEFAULT ? QStringLiteral("default ")
                        : t.ApplyTo() == conTRACKTOEACH  ? QStringLiteral("for each resource ")
                                                         : QString();
    AddLine(QStringLiteral("Symbol allowance: ") + who + TwoDecimals(t.Allowance()) + t.AllowanceDesc());
    if (t.BroughtForward() > 0)
      AddLine(QStringLiteral("Brought forward: ") + who + TwoDecimals(t.BroughtForward()) + QStringLiteral(" days"));
    AddLine(QStringLiteral("Data reported as at ") + ShortDate(t.ReportDate()));
  }
  AddLine(QString());
  AddLine(QStringLiteral("Summary:"));
  AddLine(QString());

  const TTrackTotals totals = t.TrackTotals();
  // Statistics count only legal uses. Icon tracking counts legal and illegal uses, current and
  // future.
  if (t.IsStatistics()) {
    AddLine(QStringLiteral("*Total uses: ") + count(totals.Legal));
    AddLine(QString());
    // A category of -1 means no category summary. Values with no uses are skipped unless zero
    // values are shown, and a blank value prints as "[None]".
    if (CategoryToShow() != -1) {
      const int k = t.Category();
      AddLine(QStringLiteral("Summary by ") + planner->GetCategory(k));
      AddLine(QString());
      for (int i = 0; i < planner->GetCategoryValueCount(k); ++i) {
        if (t.CategoryUses(i) <= 0 && !zero) continue;
        QString text = Trim(planner->GetCategoryValue(k, i));
        if (text.isEmpty()) text = QStringLiteral("[None]");
        AddLine(u'*' + text + QStringLiteral(": ") + count(t.CategoryUses(i)));
      }
      AddLine(QString());
    }
  } else {
    const int l = totals.Legal, i = totals.Illegal, fl = totals.FutureLegal, fi = totals.FutureIllegal;
    if (t.ApplyTo() == conTRACKTOALL) {
      AddLine(QStringLiteral("*Total allowance at date: ") + value(totals.Allowance));
      AddLine(QString());
      AddLine(QStringLiteral("*Total available at date: ") + value(totals.Available));
      AddLine(QString());
    }
    AddLine(QStringLiteral("*Total use: ") + count(l + fl + i + fi));
    // A legal or illegal total is shown only when it is above zero, or when zero values are shown.
    if (l > 0 || fl > 0 || zero) AddLine(QStringLiteral("*Total legal use: ") + count(l + fl));
    if (i > 0 || fi > 0 || zero) AddLine(QStringLiteral("*Total illegal use: ") + count(i + fi));
    AddLine(QString());
  }

  if (StatsShowResource() || StatsShowIcon() || StatsShowDate()) {
    QStringList list;
    // An entry is a key, "*" and the text. section sorts and adds the entries, empties the list
    // for the next section, and ends with a blank line.
    const auto entry = [&](const QString& key, const QString& text) { list.append(key + u'*' + text); };
    const auto section = [&] {
      AddSortedLines(list);
      list.clear();
      AddLine(QString());
    };
    // Statistics print only the chosen sections. Icon tracking prints every resource section once
    // any detail is chosen.
    if (t.IsStatistics()) {
      if (StatsShowResource()) {
        AddLine(QStringLiteral("Detail by resource:"));
        AddLine(QString());
        for (int r = 0; r < t.ResourcesTotalCount(); ++r) {
          const TTrackData& e = t.Entry(r);
          const int uses = t.ResourceUses(r);
          if (!e.IsTracked || (uses <= 0 && !zero)) continue;
          entry(StatsSortKey(e.ResourceName, static_cast<float>(uses)), e.ResourceName + QStringLiteral(": ") + count(uses) + u';');
        }
        section();
      }
      if (StatsShowIcon()) {
        AddLine(QStringLiteral("Detail by icon:"));
        AddLine(QString());
        for (int k = 0; k < t.SymbolCount(); ++k) {
          const int uses = t.SymbolUses(k);
          if (uses <= 0 && !zero) continue;
          const QString desc = icons.DescOfCode(t.Symbol(k));
          entry(StatsSortKey(desc, static_cast<float>(uses)), desc + QStringLiteral(": ") + count(uses));
        }
        section();
      }
      if (StatsShowDate()) {
        AddLine(QStringLiteral("Detail by date:"));
        AddLine(QString());
        // The columns the status run counted: its start to its end column.
        const int last = std::min(t.EndDateCol(), t.DateUsesCount() - 1);
        // The start column is kept at 0 or above, and the end at the last counted column.
        for (int col = std::max(0, t.StartDateCol()); col <= last; ++col) {
          const int uses = t.DateUses(col);
          if (uses <= 0 && !zero) continue;
          const TDateTime date = planner->DateForCol(col);
          // The day number is padded to five digits, so 123 becomes "00123" and sorts before
          // "45000".
          const QString serial = QStringLiteral("%1").arg(DayOf(date), 5, 10, QLatin1Char('0'));
          entry(StatsSortKey(serial, static_cast<float>(uses)),
                (Prog ? Prog->FormatDateLong(date) : QString()) + QStringLiteral(": ") + count(uses));
        }
        section();
      }
    } else {
      AddLine(QStringLiteral("Detail by resource:"));
      AddLine(QString());
      AddLine(QStringLiteral("Overall by resource (tracked resources only): "));
      AddLine(QString());
      for (int r = 0; r < t.ResourcesTotalCount(); ++r) {
        const TTrackData& e = t.Entry(r);
        const TTrackTotals& et = e.Totals;
        const int l = et.Legal, i = et.Illegal, fl = et.FutureLegal, fi = et.FutureIllegal;
        // Only tracked resources are listed. A resource is shown when it has any use, when zero
        // values are shown, or when the allowance is per resource.
        if (!e.IsTracked || !(l > 0 || i > 0 || fl > 0 || fi > 0 || zero || each)) continue;
        QString text = e.ResourceName + u':';
        if (each) {
          text += QStringLiteral(" allowance per year ") + value(e.Allowance) + u';';
          // The brought forward amount counts as zero when its size is within 0.0001.
          if (std::abs(e.BroughtForward) > 0.0001f || zero)
            text += QStringLiteral(" brought forward ") + value(e.BroughtForward) + u';';
          text += QStringLiteral(" allowance at date ") + value(et.Allowance) + u';';
        }
        if (l > 0 || fl > 0 || zero) text += QStringLiteral(" legal uses ") + count(l + fl) + u';';
        if (i > 0 || fi > 0 || zero) text += QStringLiteral(" illegal uses ") + count(i + fi) + u';';
        if (each) text += QStringLiteral(" available at date ") + value(et.Available);
        // Frequency order uses the sum of all four kinds of use.
        entry(StatsSortKey(e.ResourceName, static_cast<float>(l + i + fl + fi)), text);
      }
      section();
      // sum gives the number printed, and shown decides whether a resource has any use. Only the
      // legal section is limited to tracked resources, while the total and illegal sections list
      // every resource.
      const auto byResource = [&](const QString& heading, bool trackedOnly, auto sum, auto shown) {
        AddLine(heading);
        AddLine(QString());
        for (int r = 0; r < t.ResourcesTotalCount(); ++r) {
          const TTrackData& e = t.Entry(r);
          if (trackedOnly && !e.IsTracked) continue;
          if (!shown(e.Totals) && !zero) continue;
          const int n = sum(e.Totals);
          entry(StatsSortKey(e.ResourceName, static_cast<float>(n)), e.ResourceName + QStringLiteral(": ") + count(n));
        }
        section();
      };
      byResource(QStringLiteral("Total use by resource: "), false,
                 [](const TTrackTotals& x) { return x.Legal + x.Illegal + x.FutureLegal + x.FutureIllegal; },
                 [](const TTrackTotals& x) { return x.Legal + x.Illegal + x.FutureLegal + x.FutureIllegal > 0; });
      byResource(QStringLiteral("Legal use by resource: "), true,
                 [](const TTrackTotals& x) { return x.Legal + x.FutureLegal; },
                 [](const TTrackTotals& x) { return x.Legal > 0 || x.FutureLegal > 0; });
      byResource(QStringLiteral("Illegal use by resource: "), false,
                 [](const TTrackTotals& x) { return x.Illegal + x.FutureIllegal; },
                 [](const TTrackTotals& x) { return x.Illegal > 0 || x.FutureIllegal > 0; });
    }
  }

  if (own) {
    // The report's own run marked the planner's cells: the planner's own
    // tracks mark them again, and the report's track goes.
    SetTrackToUse(nullptr);
    // The report lets go of the pointer before its own track is destroyed, so the report never
    // holds a pointer to a deleted track.
    own.reset();
    planner->SetUpTracks();
  }
}
