#pragma once
// The sample hotel and property planners shipped beside the program, built
// in code like the sample office planner:
// - a fictitious small hotel of fourteen staff in four departments over the
//   second quarter of 2027, with early, late and night shifts as the
//   planner's daily time periods, a weekly rota, leave, training and notes;
// - a fictitious property company of twelve staff working on three sites
//   over the same quarter, with viewings, inspections, refurbishment work,
//   travelling between sites, leave and notes.
// Each has one icon track (annual leave) and a reminder. The test of the same
// name writes them with the planner's own writer when CORV_WRITE_SAMPLE is set.
#include <QStringList>

#include "MainSamplePlanner.h"

namespace SamplePlanners {

struct TPerson {
  const char *Name, *Inits, *Category0, *Category1;
};

// Resources with e-mail addresses on a reserved example domain.
inline void AddPeople(TPlanner& p, const TPerson* people, int count, const char* domain) {
  for (int n = 0; n < count; ++n) {
    const TPerson& person = people[n];
    TResource r;
    r.SetName(person.Name);
    r.SetInits(person.Inits);
    r.SetPhone(QStringLiteral("01632 961%1").arg(100 + n));
    r.SetEmail(QString(person.Name).toLower().replace(' ', '.') + "@" + domain);
    r.CreateResourceCategoryValues(2);
    r.SetCategoryValue(0, p.CategoryValueIndex(0, person.Category0));
    r.SetCategoryValue(1, p.CategoryValueIndex(1, person.Category1));
    if (n % 4 == 1) r.SetBirthday(SampleDate(1980 + n, 4 + n % 3, 3 + n));
    p.AddResource(r, p.ResourceCount());
  }
}

// An annual leave track granted each calendar year, per person.
inline void AddLeaveTrack(TPlanner& p, float allowance) {
  TTrack& track = p.CreateNewTrack();
  track.SetIsStatistics(false);
  track.SetTitle("Annual leave");
  track.AddSymbol("GC");
  track.AddSymbol("GB");
  track.SetIsPlannerStartDate(true);
  track.SetStartDate(p.ActiveStartDate());
  track.SetIsPlannerEndDate(true);
  track.SetEndDate(p.ActiveEndDate());
  track.SetAllowance(allowance);
  track.SetBroughtForward(allowance * 3 / 4);
  track.SetApplyBy(conTRACKBYYEAR);
  track.SetApplyTo(conTRACKTOEACH);
  track.SetShowResourceData(conTRACKSHOWALWAYS);
  track.SetUpNames();
  p.UpdateTrackedIcons();
}

// The names column: name and the first category.
inline void NamesColumn(TPlanner& p, int categoryWidth) {
  TColumnSlot name;
  name.Visible = true;
  name.FieldIndex = 0;
  name.Width = 130;
  p.SetColumnSlot(0, name);
  TColumnSlot first;
  first.Visible = true;
  first.CategoryIndex = 0;
  first.Width = categoryWidth;
  p.SetColumnSlot(1, first);
}

// Gives the icon of code (taken over from the icon of code from when given)
// the description the sample uses for it.
inline void NameIcon(TPlanner& p, const char* code, const char* description, const char* from = nullptr) {
  TKVToolbar& set = p.Toolbar();
  // The planner keeps its own list of icons, not the default set.
  set.IconSetMode = TKVToolbar::conISSPECIFIED;
  const int i = set.IndexOfCode(from ? from : code);
  if (i < 0) return;
  TKVIcon icon = set.GetIcon(i);
  icon.Code = code;
  icon.Mask = TKVToolbar::MaskOfCode(code);
  icon.Description = description;
  set.SetIcon(i, icon);
}

// Common dates: 5 April to 2 July 2027, weeks from Monday, every day a
// working day for the hotel, Monday to Friday for the property company.
inline void QuarterDates(TPlanner& p, std::uint8_t workingDays) {
  p.SetActiveStartDate(SampleDate(2027, 4, 5));
  p.SetActiveEndDate(SampleDate(2027, 7, 2));
  p.SetStartDay(1);
  p.SetDaysInWeek(7);
  TWorkingDays w;
  w.Bits = workingDays;
  p.SetWorkingDays(w);
  p.SetUpPlannerDates();
}

}  // namespace SamplePlanners

inline void BuildSampleHotelPlanner(TPlanner& p) {
  using namespace SamplePlanners;
  p.SetTitle1("Sample hotel planner");
  p.SetTitle2("The Lantern House Hotel (a fictitious hotel)");
  QuarterDates(p, 0x7F);
  p.CreateDailyTimePeriods({"Early", "Late", "Night"});
  p.Toolbar().SetUpDefaultIcons();
  NameIcon(p, "SB", "Early shift, 6 am to 2 pm");
  NameIcon(p, "SC", "Late shift, 2 pm to 10 pm");
  NameIcon(p, "SD", "Night shift, 10 pm to 6 am");
  p.AddCategory("Department");
  p.AddCategory("Employee type");
  for (const char* d : {"Reception", "Housekeeping", "Kitchen", "Maintenance"}) p.AddCategoryValue(0, d);
  p.AddCategoryValue(1, "Full time");
  p.AddCategoryValue(1, "Part time");
  const TPerson people[] = {
      {"Marta Silva", "MS", "Reception", "Full time"},     {"George Okoye", "GO", "Reception", "Full time"},
      {"Hannah Byrne", "HB", "Reception", "Part time"},    {"Ivan Kowalski", "IK", "Reception", "Full time"},
      {"Sofia Rossi", "SR", "Housekeeping", "Full time"},  {"Ahmed Karim", "AK", "Housekeeping", "Part time"},
      {"Lucy Tran", "LT", "Housekeeping", "Full time"},    {"Peter Nyberg", "PN", "Housekeeping", "Part time"},
      {"Chloe Martin", "CM", "Kitchen", "Full time"},      {"Diego Alvarez", "DA", "Kitchen", "Full time"},
      {"Aisha Bello", "AB", "Kitchen", "Part time"},       {"Finn O'Connor", "FO", "Kitchen", "Full time"},
      {"Robert Hale", "RH", "Maintenance", "Full time"},   {"Yuki Tanaka", "YT", "Maintenance", "Part time"},
  };
  AddPeople(p, people, 14, "lanternhouse.example");

  // The rota: five days on and two off, starting on a different day for
  // each person; reception and the kitchen turn from early to late to night
  // week by week, housekeeping and maintenance work early shifts.
  const int shifts = p.Shifts();
  const char* shiftCodes[3] = {"SB", "SC", "SD"};
  for (int r = 0; r < p.ResourceCount(); ++r) {
    const bool turns = r < 4 || (r >= 8 && r < 12);
    for (int c = 0; c < p.DayColumnCount(); ++c) {
      if ((c + r) % 7 >= 5) continue;
      const int period = turns ? (c / 7 + r) % 3 : 0;
      if (TCell* cell = p.Cell(r * shifts + period, c)) cell->Symbol = shiftCodes[period];
    }
  }
  auto column = [&p](int m, int d) { return p.ColumnForDate(SampleDate(2027, m, d)); };
  auto leave = [&p, shifts](int r, int first, int days, const char* code) {
    for (int c = first; c < first + days && c < p.DayColumnCount(); ++c)
      for (int s = 0; s < shifts; ++s)
        if (TCell* cell = p.Cell(r * shifts + s, c)) cell->Symbol = code;
  };
  const struct {
    int r, m, d, days;
    const char* code;
  } away[] = {{0, 5, 10, 7, "GC"}, {2, 4, 19, 3, "GB"}, {4, 6, 7, 7, "GC"},  {6, 4, 26, 2, "GE"},
              {8, 5, 24, 7, "GC"}, {9, 6, 14, 5, "GC"}, {12, 5, 3, 1, "GE"}, {13, 6, 21, 7, "GB"}};
  for (const auto& a : away) leave(a.r, column(a.m, a.d), a.days, a.code);
  // Fire safety training for everyone on duty early on 12 May.
  for (int r = 0; r < p.ResourceCount(); ++r)
    if (TCell* cell = p.Cell(r * shifts, column(5, 12)); cell && cell->Symbol == "SB") cell->Symbol = "GI";
  p.ChangeEntireColumn(column(5, 3), "GA");
  p.ChangeEntireColumn(column(5, 31), "GA");

  auto note = [&p, shifts](int r, int c, int period, const char* text) {
    if (TCell* cell = p.Cell(r * shifts + period, c)) cell->Note = text;
  };
  note(0, column(4, 16), 0, "Wedding party of 40 checks in");
  note(8, column(4, 16), 1, "Wedding dinner: extra covers");
  note(12, column(5, 19), 0, "Boiler service, east wing");
  note(4, column(6, 1), 0, "Deep clean of rooms 1 to 12");
  note(1, column(6, 25), 2, "Late arrivals from the airport coach");
  p.SetReminder("Order summer menus from the printer", SampleDate(2027, 5, 28));

  AddLeaveTrack(p, 28);
  NamesColumn(p, 100);
  p.CreateViewFullPlanner();
  p.SetUpTracks();
}

inline void BuildSamplePropertyPlanner(TPlanner& p) {
  using namespace SamplePlanners;
  p.SetTitle1("Sample property planner");
  p.SetTitle2("Northbridge Estates (a fictitious property company)");
  QuarterDates(p, 0x3E);
  p.CreateDailyTimePeriods({"AM", "PM"});
  p.Toolbar().SetUpDefaultIcons();
  NameIcon(p, "GM", "Site inspection", "GN");
  NameIcon(p, "GS", "Viewing");
  NameIcon(p, "GO", "Refurbishment");
  NameIcon(p, "GK", "Travelling between sites");
  p.AddCategory("Site");
  p.AddCategory("Department");
  for (const char* s : {"Harbour View Apartments", "Mill Lane Offices", "Riverside Retail Park"})
    p.AddCategoryValue(0, s);
  for (const char* d : {"Lettings", "Maintenance", "Management"}) p.AddCategoryValue(1, d);
  const TPerson people[] = {
      {"Olivia Grant", "OG", "Harbour View Apartments", "Management"},
      {"Tariq Rahman", "TR", "Harbour View Apartments", "Lettings"},
      {"Emma Lewis", "EL", "Harbour View Apartments", "Lettings"},
      {"Jack Turner", "JT", "Harbour View Apartments", "Maintenance"},
      {"Nadia Ivanova", "NI", "Mill Lane Offices", "Management"},
      {"Ben Carter", "BC", "Mill Lane Offices", "Lettings"},
      {"Ruth Mensah", "RM", "Mill Lane Offices", "Maintenance"},
      {"Carlos Mendes", "CMe", "Mill Lane Offices", "Maintenance"},
      {"Isla Fraser", "IF", "Riverside Retail Park", "Management"},
      {"Omar Haddad", "OH", "Riverside Retail Park", "Lettings"},
      {"Kate Summers", "KS", "Riverside Retail Park", "Maintenance"},
      {"Victor Lang", "VL", "Riverside Retail Park", "Maintenance"},
  };
  AddPeople(p, people, 12, "northbridge.example");

  const int shifts = p.Shifts();
  auto column = [&p](int m, int d) { return p.ColumnForDate(SampleDate(2027, m, d)); };
  auto put = [&p, shifts](int r, int c, int period, const char* code) {
    if (c % 7 >= 5) return;
    if (TCell* cell = p.Cell(r * shifts + period, c); cell && cell->Symbol.IsEmpty()) cell->Symbol = code;
  };
  auto days = [&p, shifts](int r, int first, int count, const char* code) {
    for (int c = first; c < first + count && c < p.DayColumnCount(); ++c)
      for (int s = 0; s < shifts; ++s)
        if (TCell* cell = p.Cell(r * shifts + s, c); cell && c % 7 < 5) cell->Symbol = code;
  };
  // Leave first, so the regular work below leaves it alone.
  const struct {
    int r, m, d, count;
    const char* code;
  } away[] = {{0, 5, 24, 5, "GC"}, {2, 4, 12, 5, "GC"}, {5, 6, 14, 3, "GB"},
              {6, 5, 5, 2, "GE"},  {9, 6, 28, 5, "GC"}, {11, 4, 26, 5, "GC"}};
  for (const auto& a : away) days(a.r, column(a.m, a.d), a.count, a.code);
  for (int c = 0; c < p.DayColumnCount(); ++c) {
    // Lettings staff hold viewings every afternoon but Friday's.
    for (int r : {1, 2, 5, 9})
      if (c % 7 < 4) put(r, c, 1, "GS");
    // Maintenance inspects its site on Monday and Thursday mornings and
    // travels to another site on Wednesdays.
    for (int r : {3, 6, 7, 10, 11}) {
      if (c % 7 == 0 || c % 7 == 3) put(r, c, 0, "GM");
      if (c % 7 == 2) put(r, c, 0, "GK");
    }
    // The site managers walk their sites on Tuesday mornings.
    for (int r : {0, 4, 8})
      if (c % 7 == 1) put(r, c, 0, "GM");
  }
  // Refurbishment of Mill Lane's second floor in May.
  for (int r : {6, 7}) days(r, column(5, 10), 12, "GO");
  p.ChangeEntireColumn(column(5, 3), "GA");
  p.ChangeEntireColumn(column(5, 31), "GA");

  auto note = [&p, shifts](int r, int c, int period, const char* text) {
    if (TCell* cell = p.Cell(r * shifts + period, c)) cell->Note = text;
  };
  note(1, column(4, 14), 1, "Viewing: flat 12, two bedrooms");
  note(6, column(5, 10), 0, "Refurbishment starts: second floor");
  note(8, column(6, 8), 0, "Fire inspection at the retail park");
  note(4, column(6, 22), 1, "New tenant signs for unit 4");
  p.SetReminder("Renew the buildings insurance", SampleDate(2027, 6, 30));

  AddLeaveTrack(p, 25);
  NamesColumn(p, 160);
  p.CreateViewFullPlanner();
  p.SetUpTracks();
}
