/*
 * Builds a small planner and environment for the report tests, with no real user settings touched.
 * SetUp points the Qt user settings path at a temporary directory, creates a TKVIniFile with fixed
 * print options and makes it the global KVIni before the planner is built. SetUp then gives the
 * planner its dates, two categories and five resources, and shows two columns. ReportPlanner lets
 * tests set its protected state directly: categories, values, column slots, views, reminders,
 * reports and tracks. RecordingEnvironment answers view, default view and reminder queries from
 * maps the tests fill. TearDown releases the planner, then KVIni, then the settings, in reverse of
 * their setup.
 */
#pragma once
// A small planner for the report and check tests: two categories
// (Department, Employee type), five resources, a recording environment and
// a settings store of its own with known print options.
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "../core/PlannerTestSupport.h"
#include "ModReport.h"
#include "ModSettings.h"
#include "ModToolbar.h"
#include "ModTrack.h"

// The recording environment with the user's reminders and stored views.
class RecordingEnvironment : public TRecordingEnvironment {
 public:
  // Two lookups, by path and then by number; a miss at either level gives CommentMarker rather
  // than an empty string.
  QString GetView(const QString& path, int number) const override {
    const auto p = Views.find(path);
    if (p == Views.end()) return CommentMarker;
    const auto v = p->second.find(number);
    return v == p->second.end() ? CommentMarker : v->second;
  }
  // A path with no entry gives view 0.
  int GetDefaultView(const QString& path) const override {
    const auto it = DefaultViews.find(path);
    return it == DefaultViews.end() ? 0 : it->second;
  }
  // Reminders are keyed by DayOf(date), so any time on the same day finds the same text; a day
  // without one gives an empty QString.
  QString GetReminder(TDateTime date) const override {
    const auto it = Reminders.find(DayOf(date));
    return it == Reminders.end() ? QString() : it->second;
  }
  bool GetReminderShowOld() const override { return ShowOld; }

  std::map<int, QString> Reminders;
  bool ShowOld = false;
};

// A planner that tests fill directly.
class ReportPlanner : public TTestPlanner {
 public:
  // Each category's value list starts with one empty text, so a resource left unset in
  // AddWithValues refers to that blank entry. Existing resources are then asked to recreate their
  // category values for the new count, so categories should be set before resources are added.
  void SetCategories(const QStringList& names) {
    categoryNames_ = names;
    categoryValueLists_.assign(static_cast<std::size_t>(names.size()), TCategoryValueList());
    for (auto& list : categoryValueLists_) list.Add(QString());
    for (auto& r : resources_) r->CreateResourceCategoryValues(static_cast<int>(names.size()));
  }
  // Adds a resource with the value texts of its categories ("" for none).
  TResource& AddWithValues(const QString& name, const QString& inits, const QStringList& values) {
    TResource& r = AddPlain(name);
    r.SetInits(inits);
    r.CreateResourceCategoryValues(CategoryCount());
    // Only the first min(CategoryCount(), values.size()) texts are used; extra texts are ignored
    // and "" leaves that category as created.
    for (int k = 0; k < CategoryCount() && k < values.size(); ++k)
      if (!values[k].isEmpty()) r.SetCategoryValue(k, ValueIndex(k, values[k]));
    return r;
  }
  // Index of a value, added when missing; the resources keep their texts.
  int ValueIndex(int k, const QString& text) {
    auto& list = categoryValueLists_[static_cast<std::size_t>(k)];
    const int existing = list.IndexOf(text);
    if (existing != -1) return existing;
    const int at = list.Add(text);
    for (auto& r : resources_) {
      const int v = r->GetCategoryValue(k);
      if (v >= at) r->SetCategoryValue(k, v + 1);
    }
    return at;
  }
  const TCategoryValueList& Values(int k) const { return categoryValueLists_[static_cast<std::size_t>(k)]; }
  // Every existing slot is overwritten: slots past the given columns become default TColumnSlot
  // values, and columns beyond the slot count are dropped.
  void SetSlots(const std::vector<TColumnSlot>& columns) {
    for (std::size_t i = 0; i < columnSlots_.size(); ++i) columnSlots_[i] = i < columns.size() ? columns[i] : TColumnSlot{};
  }
  void AddView(const QString& selection) { personalViews_.append(selection); }
  void AddReminder(TDateTime date, const QString& text) { reminders_.push_back({date, text, false, false}); }
  // The report gets its number from ReportCount() only after it has been appended.
  TReport& AddReportObject() {
    reports_.push_back(std::make_shared<TReport>(this));
    reports_.back()->SetReportNumber(ReportCount() - 1);
    return *reports_.back();
  }
  TTrack& AddTrackObject(const QString& title) {
    tracks_.push_back(std::make_shared<TTrack>(this));
    tracks_.back()->SetTitle(title);
    return *tracks_.back();
  }
  TKVToolbar& IconSet() { return *toolbar_; }
  TReport& ReportAt(int i) { return *reports_[static_cast<std::size_t>(i)]; }
  void LimitView(const QString& selection) { CreateView(selection); }
};

class ReportFixture : public ::testing::Test {
 protected:
  // Redirects native user-scope settings into the temporary store, so anything the settings object
  // writes lands there and is removed with the directory.
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    settings = std::make_unique<TKVIniFile>();
    KVIni = settings.get();
    settings->SetPrintFontName("Arial");
    settings->SetPrintFontSize(10);
    settings->SetPrintFontBold(false);
    settings->SetPrintFontItalic(false);
    settings->SetPrintNumberOfLines(8);
    settings->SetPrintNumberOfWeeks(4);
    settings->SetPrintCopies(1);
    settings->SetPrintOrientation(2);
    settings->SetPrintInColour(true);
    settings->SetPrintStyle(0);

    // The planner is created only after KVIni points at the settings.
    planner = std::make_unique<ReportPlanner>();
    // Wednesday 3 January to Wednesday 27 March 2024, weeks from Monday,
    // Monday to Friday worked: the displayed range starts a week earlier.
    planner->SetDates(D(2024, 1, 3), D(2024, 3, 27), 1, 7, conPSSTANDARD);
    planner->SetIsLoaded(true);
    // Categories come before the resources so that AddWithValues creates values for both of them.
    planner->SetCategories({"Department", "Employee type"});
    planner->AddWithValues("Ann", "AN", {"Sales", "Full time"});
    planner->AddWithValues("Bea", "BE", {"Admin", "Part time"});
    planner->AddWithValues("Cal", "CA", {"Sales", "Part time"});
    // Dan has no department, so he refers to the blank first value of that category.
    planner->AddWithValues("Dan", "DA", {"", "Full time"});
    planner->AddWithValues("Eve", "EV", {"Admin", "Full time"});
    ShowColumns({"Name", "Department"});
  }
  // KVIni is cleared before the settings it points at are destroyed, so the global never refers to
  // a freed object.
  void TearDown() override {
    planner.reset();
    KVIni = nullptr;
    settings.reset();
  }

  // Column slots by long field name or category name.
  void ShowColumns(const QStringList& names) {
    std::vector<TColumnSlot> columns;
    for (const QString& name : names) {
      TColumnSlot slot;
      slot.Visible = true;
      slot.Width = 100;
      for (int f = 0; f < conResourceFieldCount; ++f)
        if (name == ResourceFieldNames[f]) slot.FieldIndex = static_cast<std::int8_t>(f);
      if (slot.FieldIndex == -1) slot.CategoryIndex = planner->CategoryIndexByDesc(name);
      columns.push_back(slot);
    }
    planner->SetSlots(columns);
  }

  // The names come in the planner's resource order.
  QStringList MasterNames() const {
    QStringList names;
    for (int i = 0; i < planner->ResourceCount(); ++i) names << planner->Resource(i)->Name();
    return names;
  }

  RecordingEnvironment env;
  // Declared before settings and planner, so the temporary directory outlives both when the
  // fixture is destroyed.
  QTemporaryDir store;
  std::unique_ptr<TKVIniFile> settings;
  std::unique_ptr<ReportPlanner> planner;
};
