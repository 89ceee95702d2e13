#pragma once
// A small planner built in code for the icon tracking tests: a standard
// style, weeks from Monday, seven days a week, named resources and icons
// placed by day.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModResource.h"
#include "ModToolbar.h"
#include "ModTrack.h"

class TTrackTestPlanner : public TPlanner {
 public:
  // Active dates from..to (2024-01-01 is a Monday); shifts daily periods.
  TTrackTestPlanner(const QStringList& names, int shifts, QDate from = QDate(2024, 1, 1),
                    QDate to = QDate(2024, 3, 31)) {
    SetStartDay(1);
    SetDaysInWeek(7);
    SetStyle(conPSSTANDARD);
    SetActiveStartDate(DateToDateTime(from));
    SetActiveEndDate(DateToDateTime(to));
    SetUpPlannerDates();
    shifts_ = shifts;
    for (const QString& n : names) {
      auto r = std::make_unique<TResource>();
      r->SetName(n);
      r->CreateShifts(static_cast<std::uint16_t>(shifts), static_cast<std::uint16_t>(DaysInWeek()),
                      static_cast<std::uint16_t>(Weeks()));
      resources_.push_back(std::move(r));
    }
    for (int i = 0; i < ResourceCount(); ++i) viewRows_.push_back(i);
    resourceCountInView_ = ResourceCount();
  }

  TTrack& TrackAt(int i) { return *tracks_[static_cast<std::size_t>(i)]; }

  // Gives the planner the default icon set.
  TKVToolbar& UseDefaultIcons() {
    toolbar_ = std::make_unique<TKVToolbar>();
    toolbar_->SetUpDefaultIcons();
    return *toolbar_;
  }

  int Col(QDate d) const { return ColumnForDate(DateToDateTime(d)); }

  // Puts code into the cell of resource r, period s, on date d.
  void Put(int r, QDate d, const QString& code, int s = 0) { Resource(r)->GetShift(s).Cells[Col(d)].Symbol = code; }
  std::uint8_t StatusAt(int r, QDate d, int s = 0) { return Resource(r)->GetShift(s).Cells[Col(d)].Status; }

  // A track of this planner, owned by it.
  TTrack& NewTrack() {
    tracks_.push_back(std::make_shared<TTrack>(this));
    return *tracks_.back();
  }
};
