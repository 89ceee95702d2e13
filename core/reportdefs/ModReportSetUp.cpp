// Completing a report against its planner and the user's settings: print
// options and breaks, the default report, the period, and the names with
// their printout order.
#include <QSet>
#include <algorithm>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModResourceNames.h"
#include "ModSelection.h"
#include "ModSettings.h"

namespace {

// Category titles that the break presets look up with CategoryIndexByDesc and that
// SplitSelectionCriteria matches against the fields of a category selection.
const QString conDepartment = QStringLiteral("Department");
const QString conEmployeeType = QStringLiteral("Employee type");

// The preset byte as the signed value the preset operations take.
int SignedPreset(long long value) { return value >= 0 && value <= 255 ? static_cast<std::int8_t>(value) : -1; }

}  // namespace

// When set, PlannerPositionDate takes the grid column from this function instead of working it out
// from the planner's current date column.
std::function<int()> TReport::GridLeftColumn;

// Makes a planner report over whole weeks from the planner's active start, ending after
// FPlannerWeeksPerPage weeks: with 4 weeks per page the end is the start plus 27 days. Without a
// planner the start is 0.
void TReport::SetAsDefaultReport(bool quickPrint) {
  ReportType = conRTPLANNER;
  IsMemorisedReport = true;
  DrawGridLines = true;
  ViewName = QStringLiteral("Current view");
  FSelectionCriteria = BuildSelection(QStringLiteral("All"), true);
  IsQuickPrint = quickPrint;
  Title = QStringLiteral("Instant planner print");
  DateRangeType = conDRBYWEEKS;
  DatesToUse = conDUPLANNERPOSITION;
  FStartDate = FPlanner ? FPlanner->ActiveStartDate() : 0;
  FEndDate = FStartDate + 7 * FPlannerWeeksPerPage - 1;
  UseDefaultFont = true;
}

// A report may be overwritten when it has a report number or is the default report; an unnumbered
// report that is not the default gives false.
bool TReport::OKToOverwrite() const { return FReportNumber != 0 || IsDefaultReport(); }

// Without settings nothing changes. An orientation setting of 1 gives portrait and any other value
// gives landscape. The breaks and break preset are left to SetDefaultBreaks.
void TReport::SetDefaultPrintOptions() {
  const TKVIniFile* settings = KVIni;
  if (!settings) return;
  Font.setFamily(settings->GetPrintFontName());
  Font.setPointSize(static_cast<int>(settings->GetPrintFontSize()));
  Font.setBold(settings->GetPrintFontBold());
  Font.setItalic(settings->GetPrintFontItalic());
  Copies = settings->GetPrintCopies();
  Orientation = settings->GetPrintOrientation() == 1 ? conPOPORTRAIT : conPOLANDSCAPE;
  PrintInColour = settings->GetPrintInColour();
  SetPlannerLinesPerPage(settings->GetPrintNumberOfLines());
  SetPlannerWeeksPerPage(settings->GetPrintNumberOfWeeks());
}

void TReport::SetDefaultBreaks() {
  // All three breaks are cleared first, so a preset that sets fewer of them leaves the rest at -1.
  SetBreak1(-1);
  SetBreak2(-1);
  SetBreak3(-1);
  const TKVIniFile* settings = KVIni;
  // Without settings the preset is 0, which sets no break; a stored 255 becomes -1, as does any
  // value outside 0 to 255.
  SetBreakPreset(SignedPreset(settings ? settings->GetPrintStyle() : 0));
  if (!FPlanner) return;
  switch (BreakPreset) {
    case 1:
      SetBreak1(FPlanner->CategoryIndexByDesc(conEmployeeType));
      break;
    case 2:
      SetBreak1(FPlanner->CategoryIndexByDesc(conDepartment));
      break;
    case 3:
      SetBreak1(FPlanner->CategoryIndexByDesc(conDepartment));
      // The employee type becomes the second break only when a department category was found, so
      // it never moves up to be the first break.
      if (FBreak1 != -1) SetBreak2(FPlanner->CategoryIndexByDesc(conEmployeeType));
      break;
    default:
      break;
  }
}

// Needs a planner, which is used without a check. Example: 10 weeks of 7 days gives 70 columns; a
// current date column of 3 gives column 21, and a grid column of 90 is clamped to 69.
TDateTime TReport::PlannerPositionDate() const {
  const int columns = FPlanner->Weeks() * FPlanner->DaysInWeek();
  if (columns <= 0) return FPlanner->StartDate();
  int column = GridLeftColumn ? GridLeftColumn() : FPlanner->CurrentDateCol() * FPlanner->DaysInWeek();
  column = std::clamp(column, 0, columns - 1);
  return FPlanner->DateForCol(column);
}

void TReport::SetUpDates(EnumPrintDateRangeType rangeType, EnumPrintDatesToUse datesToUse, int count) {
  // Does nothing until a planner is present and loaded.
  if (!FPlanner || !FPlanner->IsLoaded()) return;
  const int plannerStart = DayOf(FPlanner->StartDate());
  const int plannerEnd = DayOf(FPlanner->EndDate());
  const int storedStart = DayOf(FPlanner->ActiveStartDate());
  const int today = DayOf(Today());

  // The number of periods: that of the present range when none is given.
  if (count < 1) count = PeriodsInDateRange(rangeType, FStartDate, FEndDate);
  // When no count is given, it comes from the report's present start and end dates; any result
  // below 1 is raised to 1.
  count = std::clamp(count, 1, 100000);

  // The date the range is built from: the planner's position, today (kept
  // within the planner) or the stored start.
  int a = 0;
  switch (datesToUse) {
    case conDUPLANNERPOSITION:
      a = DayOf(PlannerPositionDate());
      break;
    case conDUCURRENTDATE:
      a = today;
      // When today is past the planner's end, the anchor moves back by the periods to print. With
      // weeks and a count of 2, it is the end minus 14 days; with days and a count of 3, it is the
      // end minus 2, so the three days finish on the planner's last day.
      if (a > plannerEnd) {
        const QDate end = DateTimeToDate(plannerEnd);
        switch (rangeType) {
          case conDRBYWEEKS:
          case conDRWEEK:
            a = plannerEnd - 7 * count;
            break;
          case conDRMONTH:
            a = DayOf(DateToDateTime(end.addMonths(-count)));
            break;
          case conDRYEAR:
            a = DayOf(DateToDateTime(end.addYears(-count)));
            break;
          case conDRDAY:
            a = plannerEnd - count + 1;
            break;
          default:
            a = plannerEnd;
            break;
        }
      }
      // For a planner report, an anchor before the planner's start moves to that start, and one
      // between the planner's start and the active start moves to the active start. Other reports
      // only move up to the active start.
      if (ReportType == conRTPLANNER) {
        if (a < plannerStart)
          a = plannerStart;
        else if (a < storedStart)
          a = storedStart;
      } else if (a < storedStart) {
        a = storedStart;
      }
      break;
    case conDUFIXEDDATE:
    default:
      // A fixed date, or an unknown choice, builds from the stored start date.
      a = DayOf(FStartDate);
      break;
  }

  // Start and end by the range type.
  const QDate anchor = DateTimeToDate(a);
  // A start or end left at 0 stands for the planner's own bound when the range is clamped below.
  int s = 0, e = 0;
  switch (rangeType) {
    case conDRBYWEEKS:
    case conDRWEEK:
      // The week containing the anchor is moved forward a whole week at a time until it starts
      // inside the planner. With a count of 2, the range is s to s + 13.
      s = DayOf(FPlanner->FirstDayOfWeek(a));
      while (s < plannerStart) s += 7;
      e = s + 7 * count - 1;
      break;
    case conDRTODAY:
      s = e = a;
      break;
    case conDRMONTH:
      // An invalid anchor leaves both dates at 0, which the clamp below turns into the whole
      // planner.
      if (anchor.isValid()) {
        const QDate first(anchor.year(), anchor.month(), 1);
        s = DayOf(DateToDateTime(first));
        // From the first day of the anchor's month to the day before the first day of the month
        // count months later; a count of 2 covers that month and the next.
        e = DayOf(DateToDateTime(first.addMonths(count).addDays(-1)));
      }
      break;
    case conDRALLPAST:
      s = plannerStart;
      if (datesToUse == conDUPLANNERPOSITION)
        e = DayOf(PlannerPositionDate());
      else if (datesToUse == conDUCURRENTDATE)
        e = today;
      else
        e = DayOf(FEndDate);
      break;
    case conDRALLFUTURE:
      s = a;
      e = plannerEnd;
      break;
    case conDRALL:
      s = plannerStart;
      e = plannerEnd;
      break;
    case conDRYEAR:
      if (anchor.isValid()) {
        s = DayOf(DateToDateTime(QDate(anchor.year(), 1, 1)));
        // A count of 1 covers the anchor's calendar year; a count of 2 runs on to the end of the
        // following year.
        e = DayOf(DateToDateTime(QDate(anchor.year() + count - 1, 12, 31)));
      }
      break;
    case conDRFIXED:
      s = a;
      // With fixed dates the anchor is the stored start, so the stored range is kept apart from
      // the clamp.
      e = DayOf(FEndDate);
      break;
    case conDRDAY:
      s = a;
      e = a + count - 1;
      break;
  }

  // The range is kept within the planner's dates and never ends before it
  // starts.
  if (s == 0 || s < plannerStart) s = plannerStart;
  // A range that ends before it starts becomes the single day s.
  if (e == 0 || e > plannerEnd) e = plannerEnd;
  if (e < s) e = s;

  // The range becomes the report's, with its number of periods.
  FIntervals = PeriodsInDateRange(rangeType, s, e);
  FStartDate = s;
  FEndDate = e;
  // The choices passed in become the report's own, so a later call with -1 rebuilds the same kind
  // of range.
  DatesToUse = datesToUse;
  DateRangeType = rangeType;
}

// Fills SelectedNames from the selection text, then narrows them to the chosen view. Without a
// planner the names stay as they were.
void TReport::SetUpNames() {
  if (!FPlanner) return;
  // The names the selection chooses. A selection without its kind and
  // title selects everyone, as an empty text does when a selection is built.
  TStringListExt fields(FieldDivider);
  fields.SetText(FSelectionCriteria);
  if (FSelectionCriteria.isEmpty() || fields.size() < 3) {
    SetSelectedName(QStringLiteral("All"));
  } else if (fields[0] == QLatin1String("N")) {
    // A name selection keeps its names from the third field on.
    SetSelectedName(fields.mid(2).join(FieldDivider));
  } else {
    // Any other kind of selection has the planner list the resources it matches.
    FPlanner->CreateViewResourceList(FSelectionCriteria, SelectedNames);
  }

  // The whole planner: nothing to narrow.
  if (ViewName == QLatin1String("Full planner") ||
      (ViewName == QLatin1String("Current view") && FPlanner->IsFullPlanner()))
    return;

  // Only the names that the view shows.
  QString view;
  if (ViewName == QLatin1String("Current view")) {
    view = FPlanner->ViewSelection();
  } else {
    // The loop does not stop at a match, so when titles repeat, the last personal view with the
    // title is used.
    for (int i = 0; i < FPlanner->PersonalViewCount(); ++i)
      if (FPlanner->PersonalViewTitle(i) == ViewName) view = FPlanner->PersonalView(i);
  }
  // An empty view text, or a view title that matches none, leaves the selection as it is.
  if (view.isEmpty()) return;
  QStringList inView;
  FPlanner->CreateViewResourceList(view, inView);
  const QSet<QString> shown(inView.cbegin(), inView.cend());
  // Selection order is kept; only names the view does not list are dropped.
  SelectedNames.removeIf([&shown](const QString& name) { return !shown.contains(name); });
}

// Rebuilds SortedNames from SelectedNames; without a planner it stays empty.
void TReport::SortNames() {
  SortedNames.clear();
  if (!FPlanner) return;
  // Gives an empty value for a name with no master index or a break that is not set.
  const auto valueText = [this](int master, int category) -> QString {
    if (master < 0 || category < 0) return QString();
    return FPlanner->GetCategoryValue(category, FPlanner->Resource(master)->GetCategoryValue(category));
  };

  // One entry per selected name, with what the printout shows.
  SortedNames.reserve(SelectedNames.size());
  const std::vector<int> masters = MasterIndexesByName(*FPlanner, SelectedNames);
  for (qsizetype n = 0; n < SelectedNames.size(); ++n) {
    const QString& name = SelectedNames[n];
    TSortStructure entry;
    entry.ResourceName = name;
    entry.MasterIndex = masters[static_cast<std::size_t>(n)];
    // The full name is shown unless initials are asked for and the resource was found. With a
    // category to show, the text is that category's value, " - " and the initials.
    if (!FShowInits || entry.MasterIndex == -1) {
      entry.DisplayName = name;
    } else {
      const QString inits = FPlanner->Resource(entry.MasterIndex)->Inits();
      entry.DisplayName = FCategoryToShow == -1
                              ? inits
                              : valueText(entry.MasterIndex, FCategoryToShow) + QStringLiteral(" - ") + inits;
    }
    SortedNames.push_back(entry);
  }

  // Without breaks the order stays that of the selection.
  if (!BreaksInUse) return;

  // Grouped by the break values, planner order within a group.
  std::vector<std::pair<QString, TSortStructure>> keyed;
  keyed.reserve(SortedNames.size());
  for (TSortStructure& entry : SortedNames) {
    entry.Break1Value = valueText(entry.MasterIndex, FBreak1);
    entry.Break2Value = valueText(entry.MasterIndex, FBreak2);
    entry.Break3Value = valueText(entry.MasterIndex, FBreak3);
    // The group key holds the three break values joined by the divider; CategoryValuesText splits
    // it again by position.
    entry.GroupKey = entry.Break1Value + FieldDivider + entry.Break2Value + FieldDivider + entry.Break3Value;
    // The master index is zero-padded to five digits so that text order follows planner order: 42
    // gives "00042", which sorts before "00100", whereas "42" would sort after "100". The
    // comparison ignores case, and the stable sort keeps selection order for equal keys.
    const QString key = entry.GroupKey + FieldDivider + QString::asprintf("%5.5d", entry.MasterIndex) + FieldDivider +
                        entry.ResourceName + FieldDivider + entry.DisplayName;
    keyed.emplace_back(key, entry);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    return QString::compare(x.first, y.first, Qt::CaseInsensitive) < 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) SortedNames[i] = keyed[i].second;
}

// Builds "category=value" pairs joined by "; " for the breaks that are set. Each value is taken
// from the same position in the key as its break, so with breaks 2, -1 and 5 and the key "A||B",
// the text is category 2 "=A; " then category 5 "=B".
QString TReport::CategoryValuesText(const QString& groupKey) const {
  if (groupKey.isEmpty() || !BreaksInUse || !FPlanner) return QString();
  const QStringList values = groupKey.split(FieldDivider);
  QString text;
  const int breaks[3] = {FBreak1, FBreak2, FBreak3};
  for (int b = 0; b < 3; ++b) {
    if (breaks[b] == -1) continue;
    if (!text.isEmpty()) text += QStringLiteral("; ");
    text += FPlanner->GetCategory(breaks[b]) + QStringLiteral("=") + values.value(b);
  }
  return text;
}

// A six-character text keeps its first three flags, and a Y in the fourth or fifth place chooses
// category 0 or 1. A longer text keeps six flags and reads the rest as the category number, which
// is the form GetReportData writes. Any other length gives "NNNNNN" and no category.
void TReport::NormaliseStatsFlags() {
  const QString old = StatsFlags;
  FCategoryToShow = -1;
  StatsFlags = QStringLiteral("NNNNNN");
  if (old.size() == 6) {
    StatsFlags = old.left(3) + QStringLiteral("NNN");
    if (old[3] == u'Y')
      SetCategoryToShow(0);
    else if (old[4] == u'Y')
      SetCategoryToShow(1);
  } else if (old.size() > 6) {
    StatsFlags = old.left(6);
    bool ok = false;
    const int k = Trim(old.mid(6)).toInt(&ok);
    if (ok) SetCategoryToShow(k);
  }
}

// Only a category selection whose third field is the department title is split. Later fields
// before "AND" are departments and those after it are employee types, with the employee type title
// skipped. Both lists must have entries, and a list that is just "All" gives an empty text.
void TReport::SplitSelectionCriteria(QString& departments, QString& employeeTypes) const {
  departments.clear();
  employeeTypes.clear();
  if (FSelectionCriteria.isEmpty() || !IsCategorySelection(FSelectionCriteria)) return;
  TStringListExt fields(FieldDivider);
  fields.SetText(FSelectionCriteria);
  if (fields.size() < 3 || fields[2] != conDepartment) return;
  QStringList dept, emp;
  bool inEmployeeTypes = false;
  for (qsizetype i = 3; i < fields.size(); ++i) {
    const QString& f = fields[i];
    if (f == QLatin1String("AND")) {
      inEmployeeTypes = true;
    } else if (f == conEmployeeType) {
      continue;
    } else {
      (inEmployeeTypes ? emp : dept).append(f);
    }
  }
  if (dept.isEmpty() || emp.isEmpty()) return;
  const auto joined = [](const QStringList& list) {
    return list.size() == 1 && list[0] == QLatin1String("All") ? QString() : list.join(FieldDivider);
  };
  departments = joined(dept);
  employeeTypes = joined(emp);
}

// Titles longer than the kind's name and containing it count; their last characters, as many as
// the title has beyond that name's length, are read as a number. With titles ending in 3 and 12
// the result is the kind, a space and 13. A type with no name gives an empty kind, so the result
// is " 1".
QString NextReportName(const TReport& report) {
  const QString kind = report.ReportType < conReportTypeCount ? QString::fromLatin1(ReportTypeNames[report.ReportType])
                                                              : QString();
  long long highest = 0;
  const TPlanner* planner = report.Planner();
  for (int i = 0; planner && !kind.isEmpty() && i < planner->ReportCount(); ++i) {
    const QString& title = planner->Report(i)->Title;
    if (title.size() <= kind.size() || !title.contains(kind)) continue;
    // The characters after the kind's length, read as a whole number; a
    // title whose end is no number counts for nothing.
    const QString tail = title.right(title.size() - kind.size());
    qsizetype b = 0;
    while (b < tail.size() && tail[b] == u' ') ++b;
    // Up to nine ASCII digits are accepted after any leading spaces, which keeps toLongLong well
    // within range.
    bool digits = b < tail.size() && tail.size() - b <= 9;
    for (qsizetype i2 = b; digits && i2 < tail.size(); ++i2) digits = tail[i2].isDigit() && tail[i2].unicode() < 128;
    if (digits) highest = std::max(highest, tail.mid(b).toLongLong());
  }
  return kind + QStringLiteral(" ") + QString::number(highest + 1);
}
