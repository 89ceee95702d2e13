/*
 * Holds one report definition and keeps its derived fields in step with the planner it belongs to.
 * The constructor takes breaks, print options, the active dates and the initials column from the
 * planner. The setters clamp their values or recompute the dependent state: BreakPreset and
 * BreaksInUse from the three breaks, IsMemorisedReport from the report number, StatsIcons from the
 * icon list. The break preset only has meaning when the planner has both the "Department" and
 * "Employee type" categories.
 */
#include "ModReport.h"

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"

namespace {
// These are field numbers as passed to TPlanner::IsFieldAColumn.
constexpr int conFieldName = 0;
constexpr int conFieldInits = 2;
}  // namespace

TReport::TReport(TPlanner* Planner) : SelectedNames(FieldDivider), FPlanner(Planner) {
  if (!FPlanner) {
    PlannerEnvironment().Error(0, QStringLiteral("No planner exists in TReport.Create"));
    return;
  }
  SetDefaultBreaks();
  SetDefaultPrintOptions();
  FStartDate = FPlanner->ActiveStartDate();
  FEndDate = FPlanner->ActiveEndDate();
  // Initials are shown only when the name field is not a column but the initials field is. The
  // category shown is then the first visible column that has a category.
  FShowInits = !FPlanner->IsFieldAColumn(conFieldName) && FPlanner->IsFieldAColumn(conFieldInits);
  FCategoryToShow = -1;
  if (FShowInits) {
    for (int slot = 0; slot <= FPlanner->LastVisibleColumn(); ++slot) {
      const int k = FPlanner->ColumnCategory(slot);
      if (k != -1) {
        FCategoryToShow = k;
        break;
      }
    }
  }
}

TReport::~TReport() = default;

void TReport::SetSelectedName(const QString& text) {
  SelectedNames.clear();
  // "All" takes the planner's resources at the time of the call; resources added later are not
  // included.
  if (text == QLatin1String("All")) {
    if (!FPlanner) return;
    for (int i = 0; i < FPlanner->ResourceCount(); ++i) SelectedNames.append(FPlanner->Resource(i)->Name());
    return;
  }
  SelectedNames.Divider = FieldDivider;
  SelectedNames.SetText(text);
}

void TReport::SetStartDate(TDateTime value) {
  // A value of 0 means the planner's active start date (for SetEndDate, its active end date).
  if (value == 0 && FPlanner) value = FPlanner->ActiveStartDate();
  FStartDate = value;
}

void TReport::SetEndDate(TDateTime value) {
  if (value == 0 && FPlanner) value = FPlanner->ActiveEndDate();
  FEndDate = value;
}

// Out-of-range values are clamped, so 25 lines become 20 and 1 becomes 3.
void TReport::SetPlannerLinesPerPage(int value) { FPlannerLinesPerPage = value < 3 ? 3 : (value > 20 ? 20 : value); }

void TReport::SetPlannerWeeksPerPage(int value) { FPlannerWeeksPerPage = value <= 0 ? 1 : (value > 8 ? 8 : value); }

void TReport::SetBreak1(int value) {
  FBreak1 = value;
  UpdateBreakPreset();
}

void TReport::SetBreak2(int value) {
  FBreak2 = value;
  UpdateBreakPreset();
}

void TReport::SetBreak3(int value) {
  FBreak3 = value;
  UpdateBreakPreset();
}

void TReport::SetCategoryToShow(int value) {
  const int count = FPlanner ? FPlanner->CategoryCount() : 0;
  if (value >= -1 && value < count) FCategoryToShow = value;
}

void TReport::SetStatsIconsList(const QString& value) {
  FStatsIconsList = value;
  ParseStatsIconsList();
}

void TReport::ParseStatsIconsList() {
  StatsIcons.clear();
  // The list is read two characters at a time, and an odd last character is dropped: "ABCDE" gives
  // AB and CD.
  for (qsizetype i = 0; i + 1 < FStatsIconsList.size(); i += 2) StatsIcons.append(FStatsIconsList.mid(i, 2));
}

QString TReport::StatsIconCode(int index) const {
  return index >= 0 && index < StatsIcons.size() ? StatsIcons[index] : QString();
}

void TReport::SetStatsFlag(int i, char16_t c) {
  while (StatsFlags.size() < 6) StatsFlags.append(u'N');
  StatsFlags[i] = QChar(c);
}

EnumSortOrder TReport::StatsSortOrder() const {
  if (StatsFlags.size() < 6) return conSONONE;
  // The sixth flag holds the sort order: 'R' for resource, 'F' for frequency, anything else for
  // none.
  if (StatsFlags[5] == u'R') return conSORESOURCE;
  if (StatsFlags[5] == u'F') return conSOFREQUENCY;
  return conSONONE;
}

void TReport::SetStatsSortOrder(EnumSortOrder value) {
  SetStatsFlag(5, value == conSORESOURCE ? u'R' : (value == conSOFREQUENCY ? u'F' : u'N'));
}

void TReport::SetReportNumber(int value) {
  FReportNumber = value;
  IsMemorisedReport = value != -1;
}

bool TReport::IsDefaultReport() const {
  return ReportType == conRTPLANNER && IsMemorisedReport && ViewName == QLatin1String("Current view") &&
         Title == QLatin1String("Instant planner print") && DateRangeType == conDRBYWEEKS &&
         DatesToUse == conDUPLANNERPOSITION;
}

int TReport::GetBreakPreset() const {
  if (!FPlanner || FPlanner->CategoryIndexByDesc(QStringLiteral("Department")) == -1 ||
      FPlanner->CategoryIndexByDesc(QStringLiteral("Employee type")) == -1)
    return -1;
  return BreakPreset;
}

void TReport::SetBreakPreset(int preset) {
  // 255 is kept when either category is missing or the preset is below -1. In every case
  // UpdateBreakPreset then derives BreakPreset again from the breaks, so preset -1 ends as 0.
  BreakPreset = 255;
  const int d = FPlanner ? FPlanner->CategoryIndexByDesc(QStringLiteral("Department")) : -1;
  const int e = FPlanner ? FPlanner->CategoryIndexByDesc(QStringLiteral("Employee type")) : -1;
  if (d != -1 && e != -1 && preset >= -1) {
    BreakPreset = static_cast<std::uint8_t>(preset);
    switch (preset) {
      case 1:
        FBreak1 = e, FBreak2 = -1, FBreak3 = -1;
        break;
      case 2:
        FBreak1 = d, FBreak2 = -1, FBreak3 = -1;
        break;
      case 3:
        FBreak1 = d, FBreak2 = e, FBreak3 = -1;
        break;
      default:
        FBreak1 = -1, FBreak2 = -1, FBreak3 = -1;
        break;
    }
  }
  UpdateBreakPreset();
}

void TReport::UpdateBreakPreset() {
  // BreaksInUse is updated even when the planner lacks the two categories.
  BreaksInUse = FBreak1 != -1 || FBreak2 != -1 || FBreak3 != -1;
  const int e = FPlanner ? FPlanner->CategoryIndexByDesc(QStringLiteral("Employee type")) : -1;
  const int d = FPlanner ? FPlanner->CategoryIndexByDesc(QStringLiteral("Department")) : -1;
  if (e == -1 || d == -1) {
    BreakPreset = 255;
    return;
  }
  // Department and employee type in either order give preset 3; any other mix gives 0.
  if (FBreak1 == e && FBreak2 == -1 && FBreak3 == -1)
    BreakPreset = 1;
  else if (FBreak1 == e && FBreak2 == d && FBreak3 == -1)
    BreakPreset = 3;
  else if (FBreak1 == d && FBreak2 == e && FBreak3 == -1)
    BreakPreset = 3;
  else if (FBreak1 == d && FBreak2 == -1 && FBreak3 == -1)
    BreakPreset = 2;
  else
    BreakPreset = 0;
}

QString TReport::DateRangeText(const QString& text) const {
  // Without a program object the dates are empty, so "Period" gives "Period:  - ".
  const auto medium = [](TDateTime date) { return Prog ? Prog->FormatDateMedium(date) : QString(); };
  return text + QStringLiteral(": ") + medium(FStartDate) + QStringLiteral(" - ") + medium(FEndDate);
}
