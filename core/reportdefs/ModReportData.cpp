// The two line forms of a report definition: the version 4.0 definition line
// with its selection line, and the four lines of the version 3.2 format.
#include <QLocale>
#include <cmath>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModReport.h"
#include "ModSelection.h"

namespace {

// Largest day number that is a date (31 December 9999).
constexpr long long conMaxDayNumber = 2958465;

QString Bool(bool value) { return value ? QStringLiteral("T") : QStringLiteral("F"); }

// A free text of the definition line without what the line cannot hold.
QString LineText(const QString& text) {
  QString t = text;
  t.remove(FieldDivider);
  t.remove(QChar(u'\r'));
  t.remove(QChar(u'\n'));
  return t;
}

bool ReadInteger(const QString& field, long long& value) {
  bool ok = false;
  value = Trim(field).toLongLong(&ok);
  return ok;
}

bool ReadReal(const QString& field, double& value) {
  QString t = Trim(field);
  t.replace(u',', u'.');
  bool ok = false;
  value = QLocale::c().toDouble(t, &ok);
  return ok && std::isfinite(value);
}

int WholeDay(TDateTime value) { return DayOf(value); }

// Report types a planner file keeps; every other type is stored as 0.
std::uint8_t StoredReportType(long long type) {
  return (type == 2 || type == 3 || type == 7 || type == 8) ? static_cast<std::uint8_t>(type) : 0;
}

}  // namespace

QString TReport::GetReportData(int index) const {
  if (index == 1) return FSelectionCriteria;
  if (index != 0) return QString();
  QStringList f;
  f << LineText(Title) << QString::number(StoredReportType(ReportType)) << Bool(IsQuickPrint)
    << QString::number(static_cast<int>(DateRangeType)) << LineText(ViewName)
    << QString::number(IsPlannerStartDate ? 0 : WholeDay(FStartDate))
    << QString::number(IsPlannerEndDate ? 0 : WholeDay(FEndDate)) << QString::number(static_cast<int>(DatesToUse))
    << Bool(UseDefaultFont) << QString::number(static_cast<int>(SymbolsKey)) << LineText(Font.family())
    << QString::number(Font.pointSize()) << Bool(Font.bold()) << Bool(Font.italic()) << QString::number(BreakPreset)
    << QString::number(FPlannerLinesPerPage) << QString::number(FPlannerWeeksPerPage)
    << QString::number(static_cast<int>(Orientation)) << Bool(PrintInColour) << QString::number(Copies)
    << LineText(StatsIcons.join(QString())) << LineText(StatsFlags.left(6)) + QString::number(FCategoryToShow)
    << Bool(DrawGridLines);
  for (int k : {FBreak1, FBreak2, FBreak3}) f << LineText(FPlanner && k != -1 ? FPlanner->GetCategory(k) : QString());
  return f.join(FieldDivider);
}

bool TReport::SetReportData(int index, const QString& line) {
  if (index == 1) {
    FSelectionCriteria = line;
    return true;
  }
  if (index != 0) return false;

  TStringListExt f(FieldDivider);
  f.SetText(line);
  const int n = static_cast<int>(f.size());
  if (n < 10) return false;

  // Every number is read before anything changes, so a line that cannot be
  // read leaves the report as it was.
  long long type = 0, range = 0, start = 0, end = 0, dates = 0, key = 0;
  if (!ReadInteger(f[1], type) || !ReadInteger(f[3], range) || !ReadInteger(f[5], start) ||
      !ReadInteger(f[6], end) || !ReadInteger(f[7], dates) || !ReadInteger(f[9], key))
    return false;
  const bool hasPage = n >= 20;
  const bool hasStats = n >= 22;
  double size = 0;
  long long preset = 0, lines = 0, weeks = 0, orientation = 0, copies = 0;
  if (hasPage && (!ReadReal(f[11], size) || !ReadInteger(f[14], preset) || !ReadInteger(f[15], lines) ||
                  !ReadInteger(f[16], weeks) || !ReadInteger(f[17], orientation) || !ReadInteger(f[19], copies)))
    return false;

  // Title, type, QuickPrint, period, view.
  Title = f[0];
  ReportType = StoredReportType(type);
  IsQuickPrint = f[2] == QLatin1String("T");
  if (range >= conDRBYWEEKS && range <= conDRDAY) DateRangeType = static_cast<EnumPrintDateRangeType>(range);
  ViewName = f[4].isEmpty() ? QStringLiteral("Current view") : f[4];

  // Dates; 0 (or a number that is no date) follows the planner.
  if (start < 0 || start > conMaxDayNumber) start = 0;
  if (end < 0 || end > conMaxDayNumber) end = 0;
  if (dates >= conDUFIXEDDATE && dates <= conDUPLANNERPOSITION) DatesToUse = static_cast<EnumPrintDatesToUse>(dates);
  IsPlannerStartDate = start == 0;
  IsPlannerEndDate = end == 0;
  FStartDate = static_cast<TDateTime>(start);
  FEndDate = static_cast<TDateTime>(end);
  if (FPlanner) {
    if (start == 0) FStartDate = ReportType == conRTPLANNER ? FPlanner->StartDate() : FPlanner->ActiveStartDate();
    if (end == 0) FEndDate = ReportType == conRTPLANNER ? FPlanner->EndDate() : FPlanner->ActiveEndDate();
  }

  // Font choice and symbols key.
  UseDefaultFont = f[8] == QLatin1String("T");
  if (key >= conSKNONE && key <= conSKPERCOPY) SymbolsKey = static_cast<EnumPrintSymbolsKey>(key);

  // Font and page options, in a line long enough to hold them.
  int next = 10;
  if (hasPage) {
    Font.setFamily(f[10]);
    const double whole = std::trunc(size);
    if (whole >= 1 && whole <= 1000) Font.setPointSize(static_cast<int>(whole));
    Font.setBold(f[12] == QLatin1String("T"));
    Font.setItalic(f[13] == QLatin1String("T"));
    // The preset is a signed byte: 255 reads as -1 (no preset).
    SetBreakPreset(preset >= 0 && preset <= 255 ? static_cast<std::int8_t>(preset) : -1);
    SetPlannerLinesPerPage(static_cast<int>(std::clamp<long long>(lines, -1, 1000)));
    SetPlannerWeeksPerPage(static_cast<int>(std::clamp<long long>(weeks, -1, 1000)));
    if (orientation >= conPONONE && orientation <= conPOLANDSCAPE)
      Orientation = static_cast<EnumPrintOrientation>(orientation);
    PrintInColour = f[18] == QLatin1String("T");
    if (copies >= 1 && copies <= 999) Copies = static_cast<int>(copies);
    next = 20;
  }

  // The statistics icons and flags, in a line long enough to hold them.
  if (hasStats) {
    FStatsIconsList = f[20];
    if (ReportType == conRTSTATISTICS) ParseStatsIconsList();
    StatsFlags = f[21];
    if (ReportType == conRTSTATISTICS) NormaliseStatsFlags();
    next = 22;
  }

  // Grid lines and break categories, as far as the line holds them.
  if (n > next) {
    DrawGridLines = f[next] == QLatin1String("T");
    const auto category = [this, &f, n](int i) {
      return i < n && FPlanner && !f[i].isEmpty() ? FPlanner->CategoryIndexByDesc(f[i]) : -1;
    };
    if (next + 1 < n) SetBreak1(category(next + 1));
    if (next + 2 < n) SetBreak2(category(next + 2));
    if (next + 3 < n) SetBreak3(category(next + 3));
  }

  // The report's period is set up again against the planner's dates.
  SetUpDates(DateRangeType, DatesToUse, -1);
  return true;
}

QString TReport::GetReportDataOldFormat(int index) const {
  const TDateTime activeStart = FPlanner ? FPlanner->ActiveStartDate() : 0;
  const TDateTime activeEnd = FPlanner ? FPlanner->ActiveEndDate() : 0;
  switch (index) {
    case 0: {
      const TDateTime s = (DatesToUse == conDUFIXEDDATE || FStartDate > activeStart) ? FStartDate : 0;
      const TDateTime e = (DatesToUse != conDUFIXEDDATE && FEndDate >= activeEnd) ? 0 : FEndDate;
      QStringList f;
      f << LineText(Title) << QString::number(StoredReportType(ReportType)) << Bool(IsQuickPrint)
        << QString::number(static_cast<int>(DateRangeType)) << LineText(ViewName) << QString::number(WholeDay(s))
        << QString::number(WholeDay(e)) << QString::number(static_cast<int>(DatesToUse)) << Bool(UseDefaultFont)
        << QString::number(static_cast<int>(SymbolsKey));
      if (!UseDefaultFont) {
        f << LineText(Font.family()) << QString::number(Font.pointSize()) << Bool(Font.bold()) << Bool(Font.italic())
          << QString::number(BreakPreset) << QString::number(FPlannerLinesPerPage)
          << QString::number(FPlannerWeeksPerPage) << QString::number(static_cast<int>(Orientation))
          << Bool(PrintInColour) << QString::number(Copies) << LineText(FStatsIconsList.left(2))
          << LineText(StatsFlags.left(3)) + QStringLiteral("NN");
      }
      return f.join(FieldDivider);
    }
    case 1:
      if (IsCategorySelection(FSelectionCriteria)) return QString();
      return SelectedNames.join(FieldDivider);
    case 2:
    case 3: {
      QString departments, employeeTypes;
      SplitSelectionCriteria(departments, employeeTypes);
      return index == 2 ? departments : employeeTypes;
    }
    default:
      return QString();
  }
}
