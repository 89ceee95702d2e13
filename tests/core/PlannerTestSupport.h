#pragma once
// Test doubles for the services the planner model asks of the program: a
// recording environment with scripted answers, an in-memory start-at-login
// store, and a planner that tests can fill directly.
#include <QColor>
#include <QDate>
#include <deque>
#include <map>
#include <vector>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

struct TRecordedMessage {
  int Code;
  QString Routine, Info1, Info2, Info3;
};

class TRecordingEnvironment : public TPlannerEnvironment {
 public:
  TRecordingEnvironment() { SetPlannerEnvironment(this); }
  ~TRecordingEnvironment() override { SetPlannerEnvironment(nullptr); }

  int Error(int code, const QString& routine, const QString& info1, const QString& info2,
            const QString& info3) override {
    Messages.push_back({code, routine, info1, info2, info3});
    if (Answers.empty()) return code < 1 ? mrNone : mrOK;
    const int a = Answers.front();
    Answers.pop_front();
    return a;
  }
  bool InputQuery(const QString& caption, const QString& prompt, QString& value) override {
    Prompts.push_back(caption + "|" + prompt + "|" + value);
    if (InputAnswers.empty()) return false;
    const QString a = InputAnswers.front();
    InputAnswers.pop_front();
    if (a == QStringLiteral("<cancel>")) return false;
    value = a;
    return true;
  }
  QColor VerticalColour() const override { return Vertical; }
  QColor HorizontalColour() const override { return Horizontal; }
  QString TempFile() const override { return Temp; }
  bool AnotherInstance() const override { return Another; }
  bool IsNetworkPath(const QString& path) const override {
    return !NetworkPrefix.isEmpty() && path.startsWith(NetworkPrefix);
  }
  void SetView(const QString& path, int number, const QString& text) override {
    Views[path][number] = text;
  }
  void ClearViews(const QString& path) override { Views[path].clear(); }
  void SetDefaultView(const QString& path, int number) override { DefaultViews[path] = number; }
  QString GetQuickPrintReport(const QString& path) const override {
    const auto it = QuickPrint.find(path);
    return it == QuickPrint.end() ? QString() : it->second;
  }
  void SetQuickPrintReport(const QString& path, const QString& title) override { QuickPrint[path] = title; }
  QString EditingUser(const QString&) const override { return Editor; }
  void MarkNotEditing(const QString& path) override { NotEditing.push_back(path); }

  int CountCode(int code) const {
    int n = 0;
    for (const auto& m : Messages) n += m.Code == code;
    return n;
  }

  std::vector<TRecordedMessage> Messages;
  std::deque<int> Answers;
  std::deque<QString> InputAnswers;
  QStringList Prompts;
  QColor Vertical = Qt::white, Horizontal = Qt::white;
  QString Temp, NetworkPrefix, Editor;
  bool Another = false;
  std::map<QString, std::map<int, QString>> Views;
  std::map<QString, int> DefaultViews;
  std::map<QString, QString> QuickPrint;
  QStringList NotEditing;
};

inline TDateTime D(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

// The dates of p laid out: active from first to last, weeks of daysInWeek
// days from startDay (1 Monday), working on the days of workingBits.
inline void SetWeekDates(TPlanner& p, TDateTime first, TDateTime last, int startDay = 1, int daysInWeek = 7,
                         std::uint8_t workingBits = 0x3E /* Monday..Friday */) {
  p.SetActiveStartDate(first);
  p.SetActiveEndDate(last);
  p.SetStartDay(startDay);
  p.SetDaysInWeek(daysInWeek);
  TWorkingDays w;
  w.Bits = workingBits;
  p.SetWorkingDays(w);
  p.SetUpPlannerDates();
}

// A planner that tests fill directly: resources with cells, time periods
// and a full view.
class TTestPlanner : public TPlanner {
 public:
  void SetDates(TDateTime first, TDateTime last, int startDay, int daysInWeek, EnumPlannerStyle style,
                std::uint8_t workingBits = 0x3E /* Monday..Friday */) {
    SetStyle(style);
    SetWeekDates(*this, first, last, startDay, daysInWeek, workingBits);
  }
  void SetShiftCount(int n) { shifts_ = n; }
  TResource& AddPlain(const QString& name, TDateTime start = 0, TDateTime finish = 0) {
    if (shifts_ < 1) shifts_ = 1;
    auto r = std::make_unique<TResource>();
    r->SetName(name);
    r->SetStart(start);
    r->SetFinish(finish);
    r->SetIsInView(true);
    r->CreateShifts(static_cast<std::uint16_t>(shifts_ < 1 ? 1 : shifts_), static_cast<std::uint16_t>(daysInWeek_),
                    static_cast<std::uint16_t>(weeks_));
    resources_.push_back(std::move(r));
    viewRows_.push_back(ResourceCount() - 1);
    resourceCountInView_ = ResourceCount();
    return *resources_.back();
  }
};

// A selection string from its fields.
inline QString Sel(const QStringList& fields) { return fields.join(FieldDivider); }

// A small planner: four weeks from Monday 1 January 2024, two time periods,
// categories Department (Admin, Sales) and Employee type (Full time, Part
// time), and five resources:
//   Ann (Sales, Full time), Bob (Admin, Part time), Cy (no department, Full
//   time), Dee (Sales, no type), Eve (the empty department, Part time).
inline void BuildFixturePlanner(TPlanner& p) {
  SetWeekDates(p, D(2024, 1, 1), D(2024, 1, 28));
  p.CreateDailyTimePeriods({"AM", "PM"});
  p.AddCategory("Department");
  p.AddCategory("Employee type");
  p.AddCategoryValue(0, "Sales");
  p.AddCategoryValue(0, "Admin");
  p.AddCategoryValue(1, "Full time");
  p.AddCategoryValue(1, "Part time");
  const struct {
    const char* name;
    const char* dept;  // nullptr: no value
    const char* type;
  } people[] = {{"Ann", "Sales", "Full time"},
                {"Bob", "Admin", "Part time"},
                {"Cy", nullptr, "Full time"},
                {"Dee", "Sales", nullptr},
                {"Eve", "", "Part time"}};
  for (const auto& person : people) {
    TResource r;
    r.SetName(person.name);
    r.CreateResourceCategoryValues(2);
    if (person.dept) r.SetCategoryValue(0, p.CategoryValueIndex(0, person.dept));
    if (person.type) r.SetCategoryValue(1, p.CategoryValueIndex(1, person.type));
    p.AddResource(r, p.ResourceCount());
  }
}

// Each resource's value text of category k ("<none>" for no value).
inline QStringList ValueTexts(const TPlanner& p, int k) {
  QStringList texts;
  for (int i = 0; i < p.ResourceCount(); ++i) {
    const int v = p.Resource(i)->GetCategoryValue(k);
    texts.append(v < 0 ? QStringLiteral("<none>") : p.GetCategoryValue(k, v));
  }
  return texts;
}

// The names of the resources in the current view, in view order.
inline QStringList ViewNames(const TPlanner& p) {
  QStringList names;
  for (int row = 0; row < p.ResourceCountInView(); ++row) names.append(p.Resource(p.MasterIndex(row))->Name());
  return names;
}
