// The planner's checks after reading and after larger changes (names,
// personal views, memorised reports), the date messages shown when a
// planner opens, the report of invalid reports, and the removal of category
// values that no resource uses.
#include <QLocale>
#include <QSet>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModToolbar.h"
#include "ModTrack.h"

namespace {

constexpr int conMaxNameLength = 60;
const QString conLineBreak = QStringLiteral("\r\n");

// The long day name of a day number in the user's language.
QString DayName(int day) { return QLocale().dayName(DateTimeToDate(day).dayOfWeek(), QLocale::LongFormat); }

// The day has the month and day of date. A date on 29 February falls on
// 28 February in years without that day.
bool IsSameDayOfYear(const QDate& day, const QDate& date) {
  if (!day.isValid() || !date.isValid()) return false;
  if (day.month() == date.month() && day.day() == date.day()) return true;
  return date.month() == 2 && date.day() == 29 && !QDate::isLeapYear(day.year()) && day.month() == 2 &&
         day.day() == 28;
}

// The first day of first..last with the month and day of date; 0 for none.
int FirstDayOfYearIn(int first, int last, TDateTime date) {
  const QDate d = DateTimeToDate(date);
  for (int day = first; day <= last; ++day)
    if (IsSameDayOfYear(DateTimeToDate(day), d)) return day;
  return 0;
}

}  // namespace

bool TPlanner::CheckNamesList() {
  bool unchanged = true;
  // The names kept so far, case-folded: one look-up per name, not a walk
  // over every earlier name.
  QSet<QString> kept;
  kept.reserve(static_cast<qsizetype>(resources_.size()));
  const auto isKept = [&kept](const QString& name) { return kept.contains(CaseFolded(name)); };
  for (auto& resource : resources_) {
    // A resource without a usable name takes its value of the first category.
    const QString name = resource->Name();
    if (Trim(name).isEmpty() || name == QLatin1String("[None]") || name == QLatin1String("<None>")) {
      const int value = CategoryCount() > 0 ? resource->GetCategoryValue(0) : -1;
      resource->SetName(value > 0 ? GetCategoryValue(0, value) : QString());
      unchanged = false;
    }
    // A name already taken gets the first free number after it. A name at
    // the greatest length gives up its last characters to its number.
    if (isKept(resource->Name())) {
      const QString base = resource->Name();
      for (int n = 1;; ++n) {
        const QString suffix = QStringLiteral(" ") + QString::number(n);
        const QString candidate = base.left(conMaxNameLength - suffix.size()) + suffix;
        if (!isKept(candidate)) {
          resource->SetName(candidate);
          break;
        }
      }
      unchanged = false;
    }
    // The name, now unique, is one that later resources must not take.
    kept.insert(CaseFolded(resource->Name()));
  }
  return unchanged;
}

void TPlanner::SetUpPersonalViews() {
  TPlannerEnvironment& env = PlannerEnvironment();
  errorPersonalViews_ = false;
  defaultViewIndex_ = env.GetDefaultView(filePath_);
  personalViews_.clear();
  bool emptyMet = false;
  for (int n = 1; n <= 99; ++n) {
    const QString view = env.GetView(filePath_, n);
    if (view == CommentMarker) break;
    if (view.isEmpty()) {
      emptyMet = true;
      errorPersonalViews_ = true;
      continue;
    }
    personalViews_.append(view);
  }
  if (!emptyMet) errorPersonalViews_ = !CheckPersonalViews();
}

bool TPlanner::CheckPersonalViews() {
  if (personalViews_.isEmpty()) return true;
  const bool unchanged = CheckSelections(personalViews_);
  SavePersonalViews();
  return unchanged;
}

void TPlanner::CheckMemorisedReports() {
  errorMemorisedReports_ = false;

  // Selections checked against the names and categories. Each report's
  // selection is checked on its own so that a selection dropped by the check
  // cannot hand a report the selection of another; a report whose selection
  // is dropped whole selects everyone.
  for (auto& report : reports_) {
    QStringList list{report->SelectionCriteria()};
    if (!CheckSelections(list)) {
      errorMemorisedReports_ = true;
      report->SetSelectionCriteria(list.isEmpty() ? BuildSelection(QStringLiteral("All"), true) : list.first());
    }
  }

  // A report whose personal view no longer exists shows the full planner;
  // one without a view shows the current view.
  for (auto& report : reports_) {
    if (report->ViewName.isEmpty()) report->ViewName = QStringLiteral("Current view");
    const QString& view = report->ViewName;
    if (view == QLatin1String("Current view") || view == QLatin1String("Full planner")) continue;
    bool found = false;
    for (int i = 0; i < PersonalViewCount() && !found; ++i) found = PersonalViewTitle(i) == view;
    if (!found) {
      report->ViewName = QStringLiteral("Full planner");
      errorMemorisedReports_ = true;
    }
  }

  // Without a default report one is made in slot 0 and the others move up.
  bool hasDefault = false;
  for (const auto& report : reports_) hasDefault = hasDefault || report->IsDefaultReport();
  if (!hasDefault) {
    const bool hadNone = reports_.empty();
    auto report = std::make_shared<TReport>(this);
    reports_.insert(reports_.begin(), report);
    for (std::size_t i = 0; i < reports_.size(); ++i) reports_[i]->SetReportNumber(static_cast<int>(i));
    report->SetAsDefaultReport(hadNone);
  }

  // Every report builds its list of resource names from its selection.
  for (auto& report : reports_) report->SetUpNames();
}

void TPlanner::GetDateMessages() {
  const int t = DayOf(Today());
  const int activeEnd = DayOf(activeEndDate_);

  // The days the messages cover: today and, on the last working day before
  // days off, those days too.
  int w = t;
  while (w + 1 <= activeEnd && !IsWorkingDay(DateTimeToDate(w + 1).dayOfWeek())) ++w;

  // The messages are built afresh.
  startupMessages_.clear();

  // Birthdays within those days.
  if (showBirthdayMessages_) {
    for (const auto& r : resources_) {
      if (r->Birthday() == 0) continue;
      const int d = FirstDayOfYearIn(t, w, r->Birthday());
      if (d == 0) continue;
      startupMessages_.append(d == t ? QStringLiteral("Happy birthday, ") + r->Name() + QStringLiteral("!")
                                     : QStringLiteral("Happy birthday, ") + r->Name() + QStringLiteral(" on ") +
                                           DayName(d) + QStringLiteral("!"));
    }
  }

  // Starts, finishes and anniversaries: at most one message a resource.
  if (showStartEndMessages_) {
    const auto when = [t](int day) {
      return day == t ? QStringLiteral("today.") : QStringLiteral(" on ") + DayName(day) + QStringLiteral(".");
    };
    for (const auto& r : resources_) {
      const int start = DayOf(r->Start());
      const int finish = DayOf(r->Finish());
      if (start != 0 && start >= t && start <= w) {
        startupMessages_.append(r->Name() + QStringLiteral(" is starting ") + when(start));
      } else if (finish != 0 && finish >= t && finish <= w) {
        startupMessages_.append(r->Name() + QStringLiteral(" is finishing ") + when(finish));
      } else if (start != 0 && start < t) {
        const int d = FirstDayOfYearIn(t, w, start);
        if (d == 0) continue;
        const int n = DateTimeToDate(d).year() - DateTimeToDate(start).year();
        startupMessages_.append(r->Name() + QStringLiteral(" has been here for ") + QString::number(n) +
                                (n == 1 ? QStringLiteral(" year.") : QStringLiteral(" years.")));
      }
    }
  }

  // The planner's reminders dated within those days.
  if (showReminders_) {
    for (const TReminder& reminder : reminders_) {
      const int day = DayOf(reminder.Date);
      if (day >= t && day <= w) startupMessages_.append(reminder.Text);
    }
  }

  // The user's own reminders, whatever the planner's options, with a hint
  // on removing them when some are overdue.
  TPlannerEnvironment& env = PlannerEnvironment();
  const int first = env.GetReminderShowOld() && startDate_ > 0 ? DayOf(startDate_) : t;
  bool listed = false, overdue = false;
  for (int day = first; day <= w; ++day) {
    const QString text = env.GetReminder(day);
    if (text.isEmpty()) continue;
    if (!listed) startupMessages_.append(QStringLiteral("Your personal reminders:"));
    listed = true;
    QString line = QString(10, u' ') + text;
    if (day < t) {
      overdue = true;
      line += t - day == 1 ? QStringLiteral(" (1 day overdue)")
                           : QStringLiteral(" (") + QString::number(t - day) + QStringLiteral(" days overdue)");
    } else if (day > t) {
      line += QStringLiteral("(") + DayName(day) + QStringLiteral(")");
    }
    startupMessages_.append(line);
  }
  if (overdue)
    startupMessages_.append(QStringLiteral(
        "To remove overdue messages, select <User preferences> on the Options menu, and click the Reminders tab."));
}

void TPlanner::ShowDateMessages() {
  const QString text = startupMessages_.join(conLineBreak + conLineBreak);
  PlannerEnvironment().Error(309, QStringLiteral("ShowDateMessages"), QString(), text);
  startupMessages_.clear();
}

void TPlanner::ShowErrorMessages() {
  const QString gap = conLineBreak + conLineBreak;
  QString lines;
  for (const auto& report : reports_)
    if (report->IsInvalid)
      lines += QStringLiteral("Report <") + report->Title +
               QStringLiteral("> is invalid or outside the planner date range.") + gap;
  for (const auto& track : tracks_)
    if (track->IsInvalid())
      lines += QStringLiteral("Icon tracking specification <") + track->Title() +
               QStringLiteral("> is invalid or outside the planner date range.") + gap;
  if (lines.isEmpty()) return;
  const bool tracks = TrackCount() > 0;
  QString text = QStringLiteral("The changes you requested have been made. Your reports have been checked");
  if (tracks) text += QStringLiteral(" and your icon tracking specifications have been adjusted");
  text += QStringLiteral(" and the following errors have been found:") + gap + lines;
  text += QStringLiteral("Check reports by selecting <Print> from the File menu.");
  if (tracks)
    text += QStringLiteral(" Check icon tracking specifications by selecting ") +
            QStringLiteral("<Icon tracking> from the Options menu.");
  text += QStringLiteral(" You can cancel these changes by clicking <Undo> on the Edit menu.");
  PlannerEnvironment().Error(315, QStringLiteral("ShowErrorMessages"), QString(), text);
}

void TPlanner::RemoveUnusedCategoryValues() {
  for (int k = 0; k < CategoryCount(); ++k) {
    TCategoryValueList& values = categoryValueLists_[static_cast<std::size_t>(k)];
    // The values some resource uses, with the empty value at index 0.
    TCategoryValueList used;
    used.Add(QString());
    for (const auto& r : resources_) {
      const int v = r->GetCategoryValue(k);
      if (v > 0) used.Add(values.Value(v));
    }
    // Every resource keeps its value text under the new numbering.
    for (auto& r : resources_) {
      const int v = r->GetCategoryValue(k);
      if (v > 0) r->SetCategoryValue(k, used.IndexOf(values.Value(v)));
    }
    values = used;
  }
}

void TPlanner::UpdateToolbarType() {
  toolbar_->IconSetMode = Trim(toolbar_->TlbFile).isEmpty() ? TKVToolbar::conISSPECIFIED : TKVToolbar::conISTLBFILE;
}
