#pragma once
// Icon tracking: one icon track (which icons are rationed, for
// whom, between which dates and how much use is allowed), the per-resource
// entries and totals, the allowance arithmetic and the status of one cell.
// A statistics track uses the same class to count icon uses.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "ModGlobal.h"
#include "StringListExt.h"

class TPlanner;

// Allowance, days left and use counts of one resource (or of a whole
// track) at a report date.
struct TTrackTotals {
  float Allowance = 0;  // days allowed up to the report date
  float Available = 0;  // days left after every counted use, past and future
  int Legal = 0;          // status 0 up to and including the report column
  int Illegal = 0;        // status 1, 2 or 3 up to and including the report column
  int FutureLegal = 0;    // status 0 after the report column
  int FutureIllegal = 0;  // status 1, 2 or 3 after the report column
};

// One resource's tracking entry.
struct TTrackData {
  bool IsTracked = false;
  QString ResourceName;
  float Allowance = 0;
  float BroughtForward = 0;
  TTrackTotals Totals;
};

class TTrack {
 public:
  // The tracking status byte of a cell.
  static constexpr std::uint8_t conStatusNone = 255;     // icon not tracked / not evaluated
  static constexpr std::uint8_t conStatusLegal = 0;      // within the allowance
  static constexpr std::uint8_t conStatusOutside = 1;    // outside the tracked day columns
  static constexpr std::uint8_t conStatusNotTracked = 2; // resource not tracked
  static constexpr std::uint8_t conStatusOver = 3;       // over the allowance

  // With no planner the track logs an internal error and must not be used.
  explicit TTrack(TPlanner* planner);
  ~TTrack();
  TTrack(const TTrack&) = delete;
  TTrack& operator=(const TTrack&) = delete;

  TPlanner* Planner() const { return planner_; }
  // The planner that now holds this one (its content was moved).
  void SetPlanner(TPlanner* planner) { planner_ = planner; }

  // --- Properties -------------------------------------------------------
  QString Title() const { return title_; }
  void SetTitle(const QString& value) { title_ = value; }

  // Setting a non-empty value stores its long form (a bare list takes the
  // current kind); an empty value keeps the kind and title only.
  QString SelectionCriteria() const { return selection_; }
  void SetSelectionCriteria(const QString& value);
  bool IsByCategory() const;
  void SetIsByCategory(bool value);
  bool IsAllNames() const;
  void SetIsAllNames(bool value);

  // Empty or "Full planner": no restriction; "Current view"; or the title
  // of a personal view.
  QString ViewName() const { return viewName_; }
  void SetViewName(const QString& value) { viewName_ = value; }

  TDateTime StartDate() const { return startDate_; }
  void SetStartDate(TDateTime value);
  TDateTime EndDate() const { return endDate_; }
  void SetEndDate(TDateTime value);
  int StartDateCol() const { return startDateCol_; }
  void SetStartDateCol(int value);
  int EndDateCol() const { return endDateCol_; }
  void SetEndDateCol(int value);
  bool IsPlannerStartDate() const { return isPlannerStartDate_; }
  void SetIsPlannerStartDate(bool value) { isPlannerStartDate_ = value; }
  bool IsPlannerEndDate() const { return isPlannerEndDate_; }
  void SetIsPlannerEndDate(bool value) { isPlannerEndDate_ = value; }

  float Allowance() const { return allowance_; }
  void SetAllowance(float value) { allowance_ = value; }
  float BroughtForward() const { return broughtForward_; }
  void SetBroughtForward(float value) { broughtForward_ = value; }

  // The enumerated properties take the stored number: a value outside the
  // enumeration (a damaged file) is logged and replaced by the first member.
  EnumTrackApplyBy ApplyBy() const { return applyBy_; }
  void SetApplyBy(int value);
  EnumTrackApplyTo ApplyTo() const { return applyTo_; }
  void SetApplyTo(int value);
  EnumTrackWarning ActionIfExceeded() const { return actionIfExceeded_; }
  void SetActionIfExceeded(int value);
  EnumTrackShow ShowResourceData() const { return showResourceData_; }
  void SetShowResourceData(int value);
  static bool IsValidApplyBy(int value) { return value >= conTRACKBYTOTAL && value <= conTRACKBYWEEK; }
  static bool IsValidApplyTo(int value) { return value >= conTRACKTOALL && value <= conTRACKTODEFAULT; }
  static bool IsValidActionIfExceeded(int value) { return value >= conTRACKACCEPT && value <= conTRACKREFUSE; }
  static bool IsValidShowResourceData(int value) {
    return value >= conTRACKSHOWALWAYS && value <= conTRACKSHOWNEVER;
  }

  QString AllowanceDesc() const;
  static QString AllowanceDescFor(int applyBy);

  // Individual allowances: groups of "Res=" + name, allowance, brought
  // forward and (in the four-item form) "0", joined by the divider.
  QString NonDefaultData() const;
  void SetNonDefaultData(const QString& value);
  // Every "Res=" group holds two amounts that read as numbers (whether or not
  // a resource of that name exists now).
  bool NonDefaultDataIsValid() const;

  // Category whose values get separate use counts; -1 none.
  int Category() const { return category_; }
  // Also sizes the category counters: one per value (at least one).
  void SetCategory(int value);

  TDateTime ReportDate() const { return reportDate_; }
  void SetReportDate(TDateTime value);
  int ReportCol() const { return reportCol_; }
  void SetReportCol(int value);

  int ResourcesTotalCount() const { return static_cast<int>(entries_.size()); }
  int ResourcesTrackedCount() const;
  int SymbolCount() const { return static_cast<int>(symbols_.size()); }

  bool HasChanged() const { return hasChanged_; }
  void SetHasChanged(bool value) { hasChanged_ = value; }
  bool IsStatistics() const { return isStatistics_; }
  void SetIsStatistics(bool value) { isStatistics_ = value; }
  bool IsInvalid() const { return isInvalid_; }
  void SetIsInvalid(bool value) { isInvalid_ = value; }
  int Error() const { return error_; }

  // --- Operations -------------------------------------------------------
  void Clear();

  void AddSymbol(const QString& code);
  void DeleteSymbol(const QString& code);
  void ClearSymbols();
  bool CodeIsTracked(const QString& code) const;
  QString Symbol(int index) const;

  void ClearResources();
  // Appends an entry for a resource. False when its individual allowance
  // is not a number (the entry then holds the track's figures).
  bool AddResource(const QString& name);
  TTrackData GetResourceData(int index) const;
  // Rebuilds the entries from the planner's resources and marks those the
  // selection and the view choose. False when an individual allowance is
  // not a number.
  bool SetUpNames();
  void SetResourceData(int index, const TTrackData& data);
  void SetResourceTracked(int index, bool value);
  void UpdateResource(const QString& name, float allowance, float broughtForward);

  TDateTime FirstAllowanceDate() const;
  // Days allowed up to and including date; resource is a master index, or
  // -1 for the shared allowance.
  float AllowanceAtDate(int resource, TDateTime date) const;
  std::uint8_t StatusForCell(int resource, int column, int usesBefore, const QString& code) const;

  void AddStatsUse(const QString& code, int resource, int categoryValue, int column);
  void ClearUses();
  static void ClearTrackTotalsRecord(TTrackTotals& totals) { totals = TTrackTotals(); }
  void SetTrackTotals(const TTrackTotals& totals) { trackTotals_ = totals; }
  TTrackTotals TrackTotals() const { return trackTotals_; }

  // Use counters; an index outside a counter array is logged as an internal
  // error and reads 0.
  int SymbolUses(int index) const;
  int DateUses(int index) const;
  int ResourceUses(int index) const;
  int CategoryUses(int index) const;
  int DateUsesCount() const { return static_cast<int>(dateUses_.size()); }
  int CategoryUsesCount() const { return static_cast<int>(categoryUses_.size()); }

  // --- Allowance arithmetic without a planner ----------------------------
  // First instalment date for a kind of allowance granted from start, with
  // weeks beginning on startDay (1 Monday .. 7 Sunday).
  static TDateTime FirstInstalmentDate(int applyBy, TDateTime start, int startDay);
  // The date after instalment date t; t itself when there is none (the
  // overall total, or a date outside the calendar).
  static TDateTime NextInstalmentDate(int applyBy, TDateTime t);
  // Brought-forward days plus one share of allowance for every instalment
  // from first up to and including date, in single precision.
  static float InstalmentSum(int applyBy, TDateTime first, float allowance, float broughtForward,
                             TDateTime date);
  static int InstalmentDivisor(int applyBy);
  // More instalments than any calendar holds (weekly over ten thousand
  // years): a sum that reaches it stops there.
  static constexpr int conMaxInstalments = 600000;

  // Amounts in files: written with "." whatever the locale, read with "."
  // or "," as decimal separator.
  static QString AmountToText(float value);
  static bool TextToAmount(const QString& text, float* value);

  // Internal hooks for the planner's runs: the status of a cell whose
  // allowance at its column is already known.
  std::uint8_t StatusForCellWithAllowance(const TTrackData& entry, int column, int usesBefore,
                                          float allowanceAtColumn) const;
  // The number of daily time periods a cell's use is a share of (1 without
  // a planner).
  int StatusShifts() const { return PlannerShifts(); }
  // The entry itself (DefaultEntry outside Entries), without a copy.
  const TTrackData& Entry(int index) const;
  // The allowance figures AllowanceAtDate uses for a resource.
  void AllowanceFigures(int resource, float* allowance, float* broughtForward) const;

 private:
  // What the track asks of its planner (neutral values without one).
  int PlannerColumnCount() const;
  int PlannerShifts() const;
  int PlannerStartDay() const;
  TDateTime PlannerDateForCol(int column) const;
  int PlannerColumnForDate(TDateTime date) const;

  // 1 found, 0 no individual allowance, -1 one that is not a number.
  int ReadIndividualAllowance(const QString& name, float* allowance, float* broughtForward) const;

  TPlanner* planner_ = nullptr;
  QString title_;
  QString selection_;
  QString viewName_;
  TDateTime startDate_ = 0, endDate_ = 0, reportDate_ = 0;
  int startDateCol_ = 0, endDateCol_ = 0, reportCol_ = 0;
  bool isPlannerStartDate_ = false, isPlannerEndDate_ = false;
  float allowance_ = 0, broughtForward_ = 0;
  EnumTrackApplyBy applyBy_ = conTRACKBYTOTAL;
  EnumTrackApplyTo applyTo_ = conTRACKTOALL;
  EnumTrackWarning actionIfExceeded_ = conTRACKACCEPT;
  EnumTrackShow showResourceData_ = conTRACKSHOWALWAYS;
  int category_ = -1;
  bool hasChanged_ = false, isStatistics_ = true, isInvalid_ = false;
  int error_ = 0;

  QStringList symbols_;
  std::vector<TTrackData> entries_;
  TTrackData defaultEntry_;
  TStringListExt nonDefaultList_;
  TArray symbolUses_, dateUses_, resourceUses_, categoryUses_;
  TTrackTotals trackTotals_;
};
