#pragma once
// The sample office planner shipped beside the program, built in code: a
// fictitious small office of twenty people in four departments over the
// first quarter of 2027, with leave, support shifts, meetings and notes,
// two icon tracks and a reminder. The test of the same
// name writes it with the planner's own writer when CORV_WRITE_SAMPLE is set.
#include <QDate>
#include <QStringList>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModResource.h"
#include "ModToolbar.h"
#include "ModTrack.h"

inline TDateTime SampleDate(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

inline void BuildSampleOfficePlanner(TPlanner& p) {
  p.SetTitle1("Sample office planner");
  p.SetTitle2("Harbourside Supplies Ltd (a fictitious company)");
  p.SetActiveStartDate(SampleDate(2027, 1, 4));
  p.SetActiveEndDate(SampleDate(2027, 4, 2));
  p.SetStartDay(1);
  p.SetDaysInWeek(7);
  TWorkingDays w;
  w.Bits = 0x3E;  // Monday to Friday
  p.SetWorkingDays(w);
  p.SetUpPlannerDates();
  p.CreateDailyTimePeriods({"AM", "PM"});
  p.Toolbar().SetUpDefaultIcons();
  p.AddCategory("Department");
  p.AddCategory("Employee type");
  for (const char* d : {"Management", "Sales", "Support", "Accounts"}) p.AddCategoryValue(0, d);
  p.AddCategoryValue(1, "Full time");
  p.AddCategoryValue(1, "Part time");

  const struct {
    const char *name, *inits, *dept, *type, *icon;
  } people[] = {
      {"Helen Okafor", "HO", "Management", "Full time", "CD"},
      {"Martin Price", "MP", "Management", "Full time", "CD"},
      {"Amira Haddad", "AH", "Sales", "Full time", ""},
      {"Tom Brennan", "TB", "Sales", "Full time", ""},
      {"Julia Novak", "JN", "Sales", "Part time", ""},
      {"Rahul Mehta", "RM", "Sales", "Full time", ""},
      {"Claire Dubois", "CDu", "Sales", "Full time", ""},
      {"Owen Hughes", "OH", "Sales", "Part time", ""},
      {"Grace Lindqvist", "GL", "Support", "Full time", "CC"},
      {"Samuel Adeyemi", "SA", "Support", "Full time", ""},
      {"Nina Petrova", "NP", "Support", "Full time", ""},
      {"Liam Gallagher", "LG", "Support", "Part time", ""},
      {"Priya Raman", "PR", "Support", "Full time", ""},
      {"Daniel Costa", "DC", "Support", "Full time", ""},
      {"Erin Walsh", "EW", "Support", "Full time", ""},
      {"Yusuf Demir", "YD", "Accounts", "Full time", "CI"},
      {"Beatrice Moreau", "BM", "Accounts", "Part time", ""},
      {"Kenji Sato", "KS", "Accounts", "Full time", ""},
      {"Fiona McLeod", "FM", "Accounts", "Full time", ""},
      {"Leo Fischer", "LF", "Accounts", "Full time", ""},
  };
  int n = 0;
  for (const auto& person : people) {
    TResource r;
    r.SetName(person.name);
    r.SetInits(person.inits);
    r.SetPhone(QStringLiteral("01632 960%1").arg(100 + n));
    r.SetEmail(QString(person.name).toLower().replace(' ', '.') + "@example.com");
    r.SetIconCode(person.icon);
    r.CreateResourceCategoryValues(2);
    r.SetCategoryValue(0, p.CategoryValueIndex(0, person.dept));
    r.SetCategoryValue(1, p.CategoryValueIndex(1, person.type));
    if (n == 14) r.SetStart(SampleDate(2027, 2, 1));  // a new starter
    if (n == 7) r.SetFinish(SampleDate(2027, 3, 12));  // leaves the company
    if (n % 5 == 2) r.SetBirthday(SampleDate(1985 + n, 1 + n % 3, 10 + n));
    p.AddResource(r, p.ResourceCount());
    ++n;
  }
  for (int i = 0; i < p.ResourceCount(); ++i) p.UpdateNotAvailable(i);

  const int shifts = p.Shifts();
  auto column = [&p](int y, int m, int d) { return p.ColumnForDate(SampleDate(y, m, d)); };
  auto put = [&p, shifts](int resource, int firstColumn, int days, const char* code, bool workingDaysOnly = true) {
    for (int c = firstColumn; c < firstColumn + days && c < p.DayColumnCount(); ++c) {
      if (workingDaysOnly && c % 7 >= 5) continue;
      for (int s = 0; s < shifts; ++s) {
        TCell* cell = p.Cell(resource * shifts + s, c);
        if (cell && cell->Symbol != "--") cell->Symbol = code;
      }
    }
  };
  auto note = [&p, shifts](int resource, int col, int period, const char* text) {
    if (TCell* cell = p.Cell(resource * shifts + period, col)) cell->Note = text;
  };

  // Leave: approved, requested, sick.
  const struct {
    int resource, m, d, days;
    const char* code;
  } leave[] = {{0, 2, 15, 5, "GC"},  {1, 3, 22, 3, "GC"},  {2, 1, 18, 5, "GC"},  {3, 2, 8, 10, "GC"},
               {4, 3, 1, 5, "GB"},   {5, 1, 25, 3, "GE"},  {6, 2, 22, 5, "GC"},  {8, 1, 11, 2, "GE"},
               {9, 3, 15, 5, "GB"},  {10, 2, 1, 5, "GC"},  {12, 1, 6, 3, "GC"},  {13, 3, 8, 4, "GD"},
               {15, 2, 15, 5, "GC"}, {16, 1, 20, 2, "GE"}, {17, 3, 29, 4, "GB"}, {18, 2, 22, 3, "GC"},
               {19, 1, 27, 3, "GC"}, {11, 2, 10, 2, "GE"}, {2, 3, 10, 1, "GE"},  {14, 3, 17, 5, "GF"}};
  for (const auto& l : leave) put(l.resource, column(2027, l.m, l.d), l.days, l.code);

  // Support rota: alternating early and late shifts by week.
  for (int r = 8; r <= 14; ++r)
    for (int week = 0; week < p.Weeks(); ++week)
      for (int day = 0; day < 5; ++day) {
        const int c = week * 7 + day;
        for (int s = 0; s < shifts; ++s) {
          TCell* cell = p.Cell(r * shifts + s, c);
          if (cell && cell->Symbol.IsEmpty()) cell->Symbol = (week + r) % 2 == 0 ? "SB" : "SC";
        }
      }

  // Meetings, training and travel.
  for (int r = 2; r <= 7; ++r) put(r, column(2027, 1, 5), 1, "GH");  // sales kick-off
  for (int r = 0; r < p.ResourceCount(); r += 4) put(r, column(2027, 2, 24), 1, "GI");
  put(3, column(2027, 3, 3), 2, "GK");
  put(5, column(2027, 3, 3), 2, "GK");
  put(0, column(2027, 3, 16), 2, "GG");
  put(15, column(2027, 3, 30), 2, "GL");
  put(18, column(2027, 3, 30), 2, "GL");
  put(1, column(2027, 1, 12), 3, "GO");
  put(1, column(2027, 1, 19), 1, "GQ");

  // Bank holidays: Good Friday and Easter Monday.
  p.ChangeEntireColumn(column(2027, 3, 26), "GA");
  p.ChangeEntireColumn(column(2027, 3, 29), "GA");

  note(2, column(2027, 1, 5), 0, "Sales kick-off, boardroom");
  note(3, column(2027, 3, 3), 0, "Client visit: Northgate Foods");
  note(9, column(2027, 1, 14), 1, "Covering the help line until 6 pm");
  note(15, column(2027, 3, 30), 0, "Quarter-end figures");
  note(0, column(2027, 2, 3), 0, "Interviews for the support post");
  note(12, column(2027, 2, 17), 1, "Dentist 3 pm");

  p.SetReminder("Submit the quarterly figures", SampleDate(2027, 3, 31));

  // Icon tracking: annual leave and sick leave per person, granted each
  // calendar year. The planner starts on 4 January, after this year's grant
  // on 1 January: everybody brings the whole of it into the planner's first
  // day, and the next year's comes on 1 January 2028.
  const struct {
    const char* title;
    QStringList codes;
    float allowance;
  } tracks[] = {{"Annual leave", {"GC", "GB"}, 25}, {"Sick leave", {"GE"}, 8}};
  for (const auto& t : tracks) {
    TTrack& track = p.CreateNewTrack();
    track.SetIsStatistics(false);
    track.SetTitle(t.title);
    for (const QString& code : t.codes) track.AddSymbol(code);
    track.SetIsPlannerStartDate(true);
    track.SetStartDate(p.ActiveStartDate());
    track.SetIsPlannerEndDate(true);
    track.SetEndDate(p.ActiveEndDate());
    track.SetAllowance(t.allowance);
    track.SetBroughtForward(t.allowance);
    track.SetApplyBy(conTRACKBYYEAR);
    track.SetApplyTo(conTRACKTOEACH);
    track.SetShowResourceData(conTRACKSHOWALWAYS);
    track.SetUpNames();
  }
  p.UpdateTrackedIcons();

  // Names column: name and department.
  TColumnSlot name;
  name.Visible = true;
  name.FieldIndex = 0;
  name.Width = 130;
  p.SetColumnSlot(0, name);
  TColumnSlot dept;
  dept.Visible = true;
  dept.CategoryIndex = 0;
  dept.Width = 90;
  p.SetColumnSlot(1, dept);
  p.CreateViewFullPlanner();
  p.SetUpTracks();
}
