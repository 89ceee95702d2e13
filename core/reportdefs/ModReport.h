#pragma once
// One report definition: what to print, for which resources and period, with
// which font and page options; the two line forms in which a planner file
// keeps it; and its completion against the planner and the user's settings
// (print options, breaks, period, names and their order).
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "ModGlobal.h"
#include "StringListExt.h"

class TPlanner;
class TPrintTarget;
class TTrack;

// One selected name in the order of a planner printout.
struct TSortStructure {
  int MasterIndex = -1;  // -1: no resource has the name
  QString GroupKey;      // the three break values joined by the divider
  QString Break1Value, Break2Value, Break3Value;
  QString DisplayName;
  QString ResourceName;
};

// Report types (4 to 6 are no report).
inline constexpr std::uint8_t conRTPLANNER = 0;
inline constexpr std::uint8_t conRTSYMBOLSKEY = 1;
inline constexpr std::uint8_t conRTNOTES = 2;
inline constexpr std::uint8_t conRTSCHEDULE = 3;
inline constexpr std::uint8_t conRTSTATISTICS = 7;
inline constexpr std::uint8_t conRTSUMMARY = 8;

class TReport {
 public:
  // The report belongs to Planner; without one it has no planner, its dates
  // stay 0 and an internal error is logged.
  explicit TReport(TPlanner* Planner);
  virtual ~TReport();
  TReport(const TReport&) = delete;
  TReport& operator=(const TReport&) = delete;

  TPlanner* Planner() const { return FPlanner; }
  // The planner that now holds this one (its content was moved).
  void SetPlanner(TPlanner* planner) { FPlanner = planner; }

  // ---- Published properties that are plain fields ----
  QString Title;
  QString ViewName = QStringLiteral("Current view");
  EnumPrintDateRangeType DateRangeType = conDRBYWEEKS;
  EnumPrintDatesToUse DatesToUse = conDUFIXEDDATE;
  bool IsPlannerStartDate = false;
  bool IsPlannerEndDate = false;
  QFont Font;
  bool UseDefaultFont = false;
  EnumPrintOrientation Orientation = conPONONE;
  bool PrintInColour = true;
  int Copies = 1;
  EnumPrintSymbolsKey SymbolsKey = conSKNONE;
  bool DrawGridLines = true;
  bool IsMemorisedReport = false;
  bool IsQuickPrint = false;
  bool IsInvalid = false;

  // ---- Further members of the definition ----
  std::uint8_t ReportType = conRTPLANNER;
  std::uint8_t BreakPreset = 255;
  QString StatsFlags = QStringLiteral("YNYNNN");
  TStringListExt SelectedNames;
  QStringList StatsIcons;
  bool BreaksInUse = false;
  std::vector<TSortStructure> SortedNames;

  // ---- Published properties with their own read or write ----
  const QString& SelectionCriteria() const { return FSelectionCriteria; }
  void SetSelectionCriteria(const QString& value) { FSelectionCriteria = value; }
  // "All" gives every resource of the planner in master order; any other
  // text is split at the field divider.
  void SetSelectedName(const QString& text);
  void SetSelectedNameList(const QString& text) { SetSelectedName(text); }

  TDateTime StartDate() const { return FStartDate; }
  TDateTime EndDate() const { return FEndDate; }
  // Writing 0 stores the planner's active start (end) instead.
  void SetStartDate(TDateTime value);
  void SetEndDate(TDateTime value);
  int Intervals() const { return FIntervals; }

  int PlannerLinesPerPage() const { return FPlannerLinesPerPage; }
  void SetPlannerLinesPerPage(int value);  // 3..20
  int PlannerWeeksPerPage() const { return FPlannerWeeksPerPage; }
  void SetPlannerWeeksPerPage(int value);  // 1..8

  bool ShowInits() const { return FShowInits; }
  void SetShowInits(bool value) { FShowInits = value; }

  int Break1() const { return FBreak1; }
  int Break2() const { return FBreak2; }
  int Break3() const { return FBreak3; }
  void SetBreak1(int value);
  void SetBreak2(int value);
  void SetBreak3(int value);

  int CategoryToShow() const { return FCategoryToShow; }
  // Accepts only -1 .. the planner's category count - 1.
  void SetCategoryToShow(int value);

  const QString& StatsIconsList() const { return FStatsIconsList; }
  void SetStatsIconsList(const QString& value);
  int StatsIconsCount() const { return static_cast<int>(StatsIcons.size()); }

  bool StatsShowDays() const { return StatsFlag(0); }
  bool StatsShowZero() const { return StatsFlag(1); }
  bool StatsShowResource() const { return StatsFlag(2); }
  bool StatsShowIcon() const { return StatsFlag(3); }
  bool StatsShowDate() const { return StatsFlag(4); }
  void SetStatsShowDays(bool value) { SetStatsFlag(0, value ? u'Y' : u'N'); }
  void SetStatsShowZero(bool value) { SetStatsFlag(1, value ? u'Y' : u'N'); }
  void SetStatsShowResource(bool value) { SetStatsFlag(2, value ? u'Y' : u'N'); }
  void SetStatsShowIcon(bool value) { SetStatsFlag(3, value ? u'Y' : u'N'); }
  void SetStatsShowDate(bool value) { SetStatsFlag(4, value ? u'Y' : u'N'); }
  EnumSortOrder StatsSortOrder() const;
  void SetStatsSortOrder(EnumSortOrder value);

  TTrack* TrackToUse() const { return FTrackToUse; }
  void SetTrackToUse(TTrack* value) { FTrackToUse = value; }

  int ReportNumber() const { return FReportNumber; }
  // Also sets IsMemorisedReport := (value != -1).
  void SetReportNumber(int value);

  bool IsDefaultReport() const;

  // ---- Operations of the definition ----
  void SetReportType(std::uint8_t type) { ReportType = type; }
  // -1 when the planner lacks "Department" or "Employee type", else BreakPreset.
  int GetBreakPreset() const;
  void SetBreakPreset(int preset);

  // Text + ": " + start + " - " + end, the dates in the program object's
  // medium form.
  QString DateRangeText(const QString& text) const;

  // Index 0: the definition line; 1: the selection line (version 4.0 file).
  QString GetReportData(int index) const;
  // Index 0 reads a definition line, 1 stores the selection line. False when
  // a definition line has fewer than 10 fields or a number field is not a
  // number; the report is then left as it was.
  bool SetReportData(int index, const QString& line);
  // The four lines of the report in the version 3.2 file (index 0..3).
  QString GetReportDataOldFormat(int index) const;

  // The day column to take as the grid's left edge, for tests. Without it
  // the planner's current week is taken (CurrentDateCol), which the main
  // window keeps at the week its grid shows and the report forms' planner
  // copies carry.
  static std::function<int()> GridLeftColumn;

  // ---- Set-up against the planner and the settings ----
  void SetAsDefaultReport(bool quickPrint);
  bool OKToOverwrite() const;
  void SetDefaultPrintOptions();
  void SetDefaultBreaks();
  void UpdateBreakPreset();
  void SetUpDates(EnumPrintDateRangeType rangeType, EnumPrintDatesToUse datesToUse, int count);
  void SetUpNames();
  void SortNames();
  QString CategoryValuesText(const QString& groupKey) const;
  void ParseStatsIconsList();
  QString StatsIconCode(int index) const;
  void NormaliseStatsFlags();
  // Department and employee-type value lists of a category selection.
  void SplitSelectionCriteria(QString& departments, QString& employeeTypes) const;

  // ---- Print side: the built lines and the page state ----
  // The lines and the printing are built by the reports library; nothing of
  // this is stored in the planner file.
  QStringList Lines;       // the built report lines
  QStringList TrackLines;  // statistics: every line as added, indent marker removed
  QString BreakMarker = QStringLiteral("###");
  std::array<int, 10> TabStops{};  // left edge of each column, from the left margin
  int Margin = 100;
  int CharHeight = 0, CharWidth = 0;
  int LineSpacing = 0;
  int RuleOffset = 0;
  int IconHeight = 0, IconWidth = 0;
  int UsableWidth = 0, UsableHeight = 0;
  int BodyTop = 0;
  int LinesPerPage = 1;
  QString HeaderTitle, SubHeading1, SubHeading2;
  int CurrentPage = 1;
  int CurrentX = 0, CurrentY = 0;
  // Pages chosen for a sample print (empty: every page) and the chosen
  // pages already printed in the current copy. Any page number is held.
  std::set<int> PageSelection;
  std::set<int> PagesPrinted;
  int CellWidth = 1, CellHeight = 1;
  std::vector<int> GridX, GridY;
  int PlannerRow = 0, PlannerColumns = 0;
  // The canvas the lines are measured and printed on (not owned); set by
  // the page set-up.
  TPrintTarget* Canvas = nullptr;
  // The icon set's grid pictures, one per icon in icon-set order, and the
  // picture of each two-character code (the first icon of a code).
  std::vector<QPixmap> GridPictures;
  QHash<std::uint32_t, int> GridPictureIndex;
  // False while the page being laid out is one the sample print leaves out:
  // nothing of it is drawn (ClearPrinterPage).
  bool PageDrawn = true;

  int PageCount() const { return FPageCount; }
  void SetPageCount(int value) { FPageCount = value; }
  int TrackLinesInReport() const { return static_cast<int>(TrackLines.size()); }

  // Report lines and pages.
  void AddLine(const QString& line);
  // A line of at least four characters starting with BreakMarker; a longer
  // one makes its text after the marker SubHeading1.
  bool IsPageBreakLine(const QString& line);
  // Column -1: the whole usable width (statistics lines); 0..9: a column.
  void WrapColumn(QString text, int column, QStringList& pieces) const;
  void CountTextPages();
  // False only for a page that cannot be held; pages outside 1..PageCount
  // are ignored.
  bool AddPageToPrint(int page);
  bool AddPageRangeToPrintOK(const QString& text);

  // Builders.
  void BuildReport();
  void BuildSymbolsKey();
  void BuildNotes();
  void BuildSchedule();
  void BuildSummarySchedule();
  void BuildPlannerPrintout();
  void BuildStatistics();
  void RunTrackForStatistics();
  QString StatsSortKey(const QString& name, float value) const;
  void AddSortedLines(QStringList& list);

  // Printing on a target (the session printer, a PDF file or a recorder).
  // PrintReport is false when a job failed or was cancelled: the copies
  // after it are not printed and nothing may count it as printed.
  bool PrintReport(TPrintTarget& target);
  void PrintReportSetUp(TPrintTarget& target);
  void SetUpPage(TPrintTarget& target);
  void SetUpPlannerColumns();
  void PrintPageHeader();
  void PrintPageFooter();
  bool PrintTextPages();
  bool PrintPlannerPages();
  void DrawLineIcons(const QString& code, int x, int y);
  void DrawPlannerIcons(const QString& groups);
  void DrawRowLine(int column);
  void DrawColumnLines();
  void DrawPlannerGridLines();
  void ClearPrinterPage();

 private:
  bool StatsFlag(int i) const { return i < StatsFlags.size() && StatsFlags[i] == u'Y'; }
  void SetStatsFlag(int i, char16_t c);
  // The left-most day shown by the main window's grid, or the planner start.
  TDateTime PlannerPositionDate() const;

  TPlanner* FPlanner = nullptr;
  QString FSelectionCriteria;
  TDateTime FStartDate = 0;
  TDateTime FEndDate = 0;
  int FIntervals = 0;
  int FPlannerLinesPerPage = 8;
  int FPlannerWeeksPerPage = 4;
  bool FShowInits = false;
  int FBreak1 = -1, FBreak2 = -1, FBreak3 = -1;
  int FCategoryToShow = -1;
  QString FStatsIconsList;
  TTrack* FTrackToUse = nullptr;
  int FReportNumber = -1;
  int FPageCount = 0;
};

// The proposed title of a new memorised report: the kind name of the
// report's type and one more than the highest number that a memorised report
// of that kind carries after the kind name.
QString NextReportName(const TReport& report);
