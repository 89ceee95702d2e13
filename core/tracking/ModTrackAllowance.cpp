// Allowance arithmetic of a icon track and the status of one
// cell. Amounts are single precision throughout.
#include <QDate>
#include <cmath>

#include "ModDates.h"
#include "ModTrack.h"
#include "ModTrackInternal.h"

namespace {

// Drops the fractional part of the value, so the instalment begins at the start of its day; the
// weekly case then adds whole days to it.
TDateTime WholeDay(TDateTime value) { return std::trunc(value); }

}  // namespace

// Gives the number of instalments a year for each apply-by; by-total and unknown values give 1.
// For example, an allowance of 24 applied by month is shared out as 2 per instalment.
int TTrack::InstalmentDivisor(int applyBy) {
  switch (applyBy) {
    case conTRACKBYYEAR: return 1;
    case conTRACKBYQUARTER: return 4;
    case conTRACKBYMONTH: return 12;
    case conTRACKBYWEEK: return 52;
    default: return 1;
  }
}

// Finds the first instalment boundary on or after start: start itself (time dropped) if it already
// lies on one, else the next boundary. An invalid date returns start unchanged.
TDateTime TTrack::FirstInstalmentDate(int applyBy, TDateTime start, int startDay) {
  const QDate d = DateTimeToDate(start);
  if (!d.isValid()) return start;
  switch (applyBy) {
    case conTRACKBYYEAR:
      if (d.month() == 1 && d.day() == 1) return WholeDay(start);
      return DateToDateTime(QDate(d.year() + 1, 1, 1));
    case conTRACKBYQUARTER: {
      if (d.day() == 1 && (d.month() - 1) % 3 == 0) return WholeDay(start);
      // Gives the first month of the next quarter. For example, May (5) gives (4/3+1)*3+1 = 7, so
      // July 1; November (11) gives 13, which wraps to January of the next year.
      int m = ((d.month() - 1) / 3 + 1) * 3 + 1;
      int y = d.year();
      if (m > 12) {
        m = 1;
        ++y;
      }
      return DateToDateTime(QDate(y, m, 1));
    }
    case conTRACKBYMONTH:
      if (d.day() == 1) return WholeDay(start);
      return DateToDateTime(QDate(d.year(), d.month(), 1).addMonths(1));
    case conTRACKBYWEEK: {
      // A start day outside 1 to 7 is logged and taken as 1.
      if (startDay < 1 || startDay > 7) {
        corvtrack::InternalError(QStringLiteral("TTrack.FirstAllowanceDate: start day ") + QString::number(startDay));
        startDay = 1;
      }
      // Counts the days forward to the week's start day. For example, Wednesday (3) with start day
      // 1 gives (1-3+7)%7 = 5, the next Monday; the same weekday gives 0.
      const int offset = (startDay - d.dayOfWeek() + 7) % 7;
      return WholeDay(start) + offset;
    }
    default: return start;
  }
}

// Steps one period forward. It returns t unchanged if the new date, or its round trip through
// TDateTime, is invalid, and InstalmentSum reads that as the end of the calendar.
TDateTime TTrack::NextInstalmentDate(int applyBy, TDateTime t) {
  const QDate d = DateTimeToDate(t);
  if (!d.isValid()) return t;
  QDate next;
  switch (applyBy) {
    case conTRACKBYYEAR: next = d.addYears(1); break;
    case conTRACKBYQUARTER: next = d.addMonths(3); break;
    case conTRACKBYMONTH: next = d.addMonths(1); break;
    case conTRACKBYWEEK: next = d.addDays(7); break;
    default: return t;
  }
  const TDateTime n = DateToDateTime(next);
  return (next.isValid() && DateTimeToDate(n).isValid()) ? n : t;
}

// Starts from the amount brought forward and adds one share for each instalment date from first up
// to and including date. For example, monthly, allowance 12, brought forward 2, first Jan 1, date
// Mar 15 gives three shares, so 5.
float TTrack::InstalmentSum(int applyBy, TDateTime first, float allowance, float broughtForward, TDateTime date) {
  float sum = broughtForward;
  if (!IsValidApplyBy(applyBy) || applyBy == conTRACKBYTOTAL) return sum;
  const float share = allowance / static_cast<float>(InstalmentDivisor(applyBy));
  TDateTime t = first;
  int count = 0;
  while (t <= date) {
    sum += share;
    const TDateTime next = NextInstalmentDate(applyBy, t);
    if (!(next > t)) break;  // the calendar ends here
    // conMaxInstalments bounds the loop; reaching it logs the error and returns the sum so far.
    if (++count >= conMaxInstalments) {
      corvtrack::InternalError(QStringLiteral("TTrack.AllowanceAtDate: too many instalments"));
      break;
    }
    t = next;
  }
  return sum;
}

TDateTime TTrack::FirstAllowanceDate() const {
  return FirstInstalmentDate(applyBy_, startDate_, PlannerStartDay());
}

// Takes the figures from the resource's own entry unless the track applies to all resources.
void TTrack::AllowanceFigures(int resource, float* allowance, float* broughtForward) const {
  if (applyTo_ == conTRACKTOALL) {
    *allowance = allowance_;
    *broughtForward = broughtForward_;
    return;
  }
  const TTrackData* e = &Entry(resource);
  *allowance = e->Allowance;
  *broughtForward = e->BroughtForward;
}

// For the other apply-by values, sums instalments from the track's first allowance date, using
// that resource's figures or the track's.
float TTrack::AllowanceAtDate(int resource, TDateTime date) const {
  // The overall total is the track's, for every resource.
  if (applyBy_ == conTRACKBYTOTAL) return broughtForward_ + allowance_;
  float a = 0, b = 0;
  AllowanceFigures(resource, &a, &b);
  return InstalmentSum(applyBy_, FirstAllowanceDate(), a, b, date);
}

// The code is ignored. The allowance lambda is evaluated only if CellStatus reaches its last
// check, at the planner date of the cell's column.
std::uint8_t TTrack::StatusForCell(int resource, int column, int usesBefore, const QString& code) const {
  Q_UNUSED(code);
  return corvtrack::CellStatus(Entry(resource), isStatistics_, applyBy_, allowance_, startDateCol_, endDateCol_, column, usesBefore,
                    PlannerShifts(), [&] { return AllowanceAtDate(resource, PlannerDateForCol(column)); });
}

// Runs the same check with an allowance the caller has already worked out for this column.
std::uint8_t TTrack::StatusForCellWithAllowance(const TTrackData& entry, int column, int usesBefore,
                                                float allowanceAtColumn) const {
  return corvtrack::CellStatus(entry, isStatistics_, applyBy_, allowance_, startDateCol_, endDateCol_, column, usesBefore,
                    PlannerShifts(), [&] { return allowanceAtColumn; });
}
