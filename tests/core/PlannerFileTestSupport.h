#pragma once
// Support for the planner file tests: an environment that also keeps column
// widths and the divider setting, a planner with every section filled, a
// text dump of everything a file keeps, and file helpers.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "Clock.h"
#include "ModDates.h"
#include "ModFileStatus.h"
#include "ModPlannerFileSupport.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "../common/QStringPrinter.h"
#include "PlannerTestSupport.h"
#include "TextCodec.h"

class TFileEnvironment : public TRecordingEnvironment {
 public:
  int GetColumnWidth(const QString& path, int slot) const override {
    const auto it = Widths.find(path);
    if (it == Widths.end()) return 100;
    const auto w = it->second.find(slot);
    return w == it->second.end() ? 100 : w->second;
  }
  void SetColumnWidth(const QString& path, int slot, int width) override { Widths[path][slot] = width; }
  void SetFileDivider(const QString& divider) override { StoredDividers.append(divider); }

  // Internal error lines logged (code 0).
  QStringList InternalErrors() const {
    QStringList out;
    for (const auto& m : Messages)
      if (m.Code == 0) out.append(m.Routine);
    return out;
  }

  std::map<QString, std::map<int, int>> Widths;
  QStringList StoredDividers;
};

// The program's divider and markers back to character 254 at the end of a
// test, whatever it did.
class TDividerGuard {
 public:
  TDividerGuard() { SetFieldDivider(QString(QChar(conDefaultDivider)), true); }
  ~TDividerGuard() { SetFieldDivider(QString(QChar(conDefaultDivider)), true); }
};

// A test planner that can hold icon tracks.
class TFilePlanner : public TTestPlanner {
 public:
  TTrack& NewTrack() {
    tracks_.push_back(std::make_shared<TTrack>(this));
    return *tracks_.back();
  }
  TTrack& Track(int i) { return *tracks_[static_cast<std::size_t>(i)]; }
  const TTrack& Track(int i) const { return *tracks_[static_cast<std::size_t>(i)]; }
};

// A planner with every section of the file filled:
// 10 June 2024 to 7 July 2024, Monday weeks of 7 days, 5 working days, two
// time periods, three categories (one without values), six columns, all
// flags but two set, four resources (one without a name), a specified icon
// set with a custom icon and a column icon, notes, reminders and cells.
inline void BuildFullPlanner(TFilePlanner& p) {
  p.SetDates(D(2024, 6, 10), D(2024, 7, 7), 1, 7, conPSCALENDAR, 0x3E);
  p.CreateDailyTimePeriods({"Early", "Late"});
  p.SetTitle1("Ward 7 rota");
  p.SetTitle2("Nursing staff");
  p.SetTitleBar(conTBNAME2);
  p.SetQuickBackupOn(true);
  p.SetQuickBackupFilePath("/backup/ward7.kvf");
  p.AddCategory("Department");
  p.AddCategory("Grade");
  p.AddCategory("Empty one");
  p.AddCategoryValue(0, "Surgery");
  p.AddCategoryValue(0, "Medicine");
  p.AddCategoryValue(1, "Band 5");
  p.AddCategoryValue(1, "Band 6");
  p.SetShowBirthdayMessages(true);
  p.SetShowStartEndMessages(true);
  p.SetShowReminders(true);
  p.SetAllowEmail(true);
  p.SetCategoryValueAutoMaintain(false);
  p.SetAutoBackupOnCloseDown(true);
  p.SetAutoBackupOnDateRange(true);
  p.SetAutoBackupNumberDay(true);

  TKVToolbar& icons = p.Toolbar();
  icons.IconSetMode = TKVToolbar::conISSPECIFIED;
  icons.SetCount(0);
  icons.AddIconFromFile(Sel({"HL", "L", "Holiday", ""}), -1);
  icons.AddIconFromFile(Sel({"SE", "M", "Early shift", ""}), -1);
  icons.AddIconFromFile(Sel({"GB", "D", "Bank holiday", "Y"}), -1);
  icons.AddIconFromFile(Sel({"UA", "L", "Training day", ""}), -1);
  icons.AddIconFromFile("Clear", -1);

  struct Person {
    const char* name;
    const char* inits;
    TDateTime start, finish, birthday;
    const char* phone;
    const char* email;
    const char* icon;
    int dept, grade;  // value texts by index below; -1 none
    const char* comments;
  };
  const Person people[] = {
      {"Ann Lee", "AL", D(2020, 3, 1), 0, D(1980, 6, 20), "01234 567", "ann@example.org", "HL", 1, 0,
       "Line one\r\nLine two"},
      {"Bob Roe", "BR", 0, D(2024, 12, 31), 0, "", "", "", 0, -1, ""},
      {"", "", 0, 0, 0, "", "", "", -1, 1, "No name"},
      {"Cy Day", "CD", D(2024, 6, 17), 0, 0, "", "cy@example.org", "SE", -1, -1, ""},
  };
  const char* depts[] = {"Medicine", "Surgery"};
  const char* grades[] = {"Band 5", "Band 6"};
  for (const Person& person : people) {
    TResource r;
    r.SetName(person.name);
    r.SetInits(person.inits);
    r.SetStart(person.start);
    r.SetFinish(person.finish);
    r.SetBirthday(person.birthday);
    r.SetPhone(person.phone);
    r.SetEmail(person.email);
    r.SetIconCode(person.icon);
    r.SetComments(person.comments);
    r.CreateResourceCategoryValues(3);
    if (person.dept >= 0) r.SetCategoryValue(0, p.CategoryValueIndex(0, depts[person.dept]));
    if (person.grade >= 0) r.SetCategoryValue(1, p.CategoryValueIndex(1, grades[person.grade]));
    p.AddResource(r, p.ResourceCount());
  }
  TColumnSlot slot;
  const int fields[] = {0, 2, -1, 5, 1, -1};
  const int cats[] = {-1, -1, 0, -1, -1, 1};
  for (int i = 0; i < 8; ++i) {
    slot = TColumnSlot();
    slot.Width = 100;
    if (i < 6) {
      slot.Visible = true;
      slot.FieldIndex = static_cast<std::int8_t>(fields[i]);
      slot.CategoryIndex = cats[i];
    }
    p.SetColumnSlot(i, slot);
  }

  p.Cell(0, 0)->Symbol = "HL";
  p.Cell(0, 1)->Symbol = "HL";
  p.Cell(1, 3)->Symbol = "SE";
  p.Cell(3, 27)->Symbol = "UA";
  p.Cell(0, 2)->Note = "  Leading blanks\nand a second line ";
  p.Cell(5, 27)->Note = "Last cell";
  p.Cell(2, 4)->Note = "   ";  // blank: not written
  p.ChangeEntireColumn(14, "GB");

  TTrack& holiday = p.NewTrack();
  holiday.SetTitle("Holiday");
  holiday.AddSymbol("HL");
  holiday.AddSymbol("UA");
  holiday.SetSelectionCriteria(Sel({"V40", "Everyone", "N", "All"}));
  holiday.SetIsPlannerStartDate(true);
  holiday.SetStartDate(p.ActiveStartDate());
  holiday.SetIsPlannerEndDate(true);
  holiday.SetEndDate(p.ActiveEndDate());
  holiday.SetAllowance(25);
  holiday.SetApplyBy(conTRACKBYYEAR);
  holiday.SetApplyTo(conTRACKTOEACH);
  TTrack& early = p.NewTrack();
  early.SetTitle("Early shifts");
  early.AddSymbol("SE");
  early.SetStartDate(D(2024, 6, 17));
  early.SetEndDate(D(2024, 6, 30));
  early.SetAllowance(0.1f);
  early.SetBroughtForward(2.5f);
  early.SetApplyBy(conTRACKBYWEEK);
  early.SetApplyTo(conTRACKTODEFAULT);
  early.SetActionIfExceeded(conTRACKREFUSE);
  early.SetShowResourceData(conTRACKSHOWNEVER);
  early.SetNonDefaultData(Sel({"Res=Ann Lee", "3", "0.5", "0"}));
  p.SetUpTracks();

  p.SetReminder("Staff meeting\nbring notes", D(2024, 6, 20));
  p.SetReminder("Before the planner", D(2024, 6, 1));
  p.SetReminder("Long past", D(2024, 1, 2));
}

// Adds count resources, each with a two-line comment, and gives one cell of
// theirs in three an icon and one in noteEvery a note: a planner of any size.
inline void AddResourcesWithNotes(TFilePlanner& p, int count, int noteEvery) {
  const int first = p.ResourceCount();
  for (int i = 0; i < count; ++i) {
    TResource r;
    r.SetName(QString("Person %1").arg(first + i));
    r.SetInits(QString("P%1").arg(first + i));
    r.SetComments("Works\r\nweekends");
    r.CreateResourceCategoryValues(3);
    p.AddResource(r, p.ResourceCount());
  }
  const int columns = p.DayColumnCount();
  for (int row = first * p.Shifts(); row < p.ResourceCount() * p.Shifts(); ++row)
    for (int c = 0; c < columns; ++c) {
      TCell* cell = p.Cell(row, c);
      const long long n = static_cast<long long>(row) * columns + c;
      if (n % 3 == 0) cell->Symbol = "HL";
      if (n % noteEvery == 0) cell->Note = QString("Note for cell %1").arg(n);
    }
}

// Everything a planner file keeps, as text lines (cells only where set).
inline QStringList Describe(const TFilePlanner& p) {
  QStringList out;
  const auto b = [](bool v) { return v ? QStringLiteral("T") : QStringLiteral("F"); };
  out << QString("week %1 %2 %3").arg(p.DaysInWeek()).arg(p.StartDay()).arg(p.WorkingDays().Bits);
  QStringList shifts;
  for (int s = 0; s < p.Shifts(); ++s) shifts << p.GetShiftName(s);
  out << "shifts " + shifts.join("|");
  out << "titles " + p.Title1() + "|" + p.Title2() + "|" + QString::number(p.TitleBar()) + "|" +
             QString::number(p.Style());
  out << QString("dates %1 %2 %3 %4 %5")
             .arg(p.ActiveStartDate())
             .arg(p.ActiveEndDate())
             .arg(p.StartDate())
             .arg(p.EndDate())
             .arg(p.Weeks());
  out << "backup " + b(p.QuickBackupOn()) + p.QuickBackupFilePath();
  for (int k = 0; k < p.CategoryCount(); ++k)
    out << "category " + p.GetCategory(k) + ": " + p.GetCategoryValues(k).join("|");
  for (int i = 0; i < 8; ++i) {
    const TColumnSlot& s = p.ColumnSlot(i);
    out << QString("slot %1 %2 %3 %4 %5").arg(i).arg(s.Visible).arg(s.FieldIndex).arg(s.CategoryIndex).arg(s.Width);
  }
  out << "flags " + b(p.ShowBirthdayMessages()) + b(p.ShowStartEndMessages()) + b(p.ShowReminders()) +
             b(p.AllowEmail()) + b(p.AllowEmailOnlyWhenEditing()) + b(p.CategoryValueAutoMaintain()) +
             b(p.AutoBackupOnCloseDown()) + b(p.AutoBackupOnDateRange()) + b(p.AutoBackupNumberDay()) +
             b(p.AutoBackupNumberDateTime());
  for (int i = 0; i < p.ResourceCount(); ++i) {
    const TResource& r = *p.Resource(i);
    QStringList values;
    for (int k = 0; k < p.CategoryCount(); ++k) {
      const int v = r.GetCategoryValue(k);
      values << (v < 0 ? QStringLiteral("<none>") : p.GetCategoryValue(k, v));
    }
    // A nameless resource is written as "[None]"; the name check after a
    // read gives it its name again.
    const QString name = r.Name() == QLatin1String("[None]") ? QString() : r.Name();
    out << QString("resource %1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
               .arg(name, r.Inits())
               .arg(r.Start())
               .arg(r.Finish())
               .arg(r.Birthday())
               .arg(r.Phone(), r.Email(), r.IconCode(), values.join(","), r.Comments());
  }
  const TKVToolbar& icons = p.Toolbar();
  out << "icons " + icons.GetIconSetForFile();
  for (int i = 0; i < icons.Count(); ++i) {
    const TKVIcon icon = icons.GetIcon(i);
    out << QString("icon %1 %2 %3 %4").arg(icon.Code).arg(icon.Mask).arg(icon.Description).arg(icon.ColumnIcon);
  }
  for (int row = 0; row < p.ResourceCount() * p.Shifts(); ++row) {
    for (int c = 0; c < p.DayColumnCount(); ++c) {
      const TCell* cell = const_cast<TFilePlanner&>(p).Cell(row, c);
      if (!cell->Symbol.IsEmpty() || !cell->Note.isEmpty())
        out << QString("cell %1,%2 [%3] [%4]").arg(row).arg(c).arg(cell->Symbol.ToString(), cell->Note);
    }
  }
  for (int c = 0; c < p.DayColumnCount(); ++c)
    if (!p.ColumnSymbol(c).Symbol.IsEmpty() && p.ColumnSymbol(c).Symbol != "--")
      out << QString("column %1 %2").arg(c).arg(p.ColumnSymbol(c).Symbol.ToString());
  for (int i = 0; i < p.TrackCount(); ++i) {
    const TTrack& t = p.Track(i);
    QStringList codes;
    for (int k = 0; k < t.SymbolCount(); ++k) codes << t.Symbol(k);
    out << QString("track %1 [%2] %3 %4%5 %6 %7 %8 %9 %10 %11 %12 %13 [%14]")
               .arg(t.Title(), codes.join(","), t.SelectionCriteria())
               .arg(t.IsPlannerStartDate())
               .arg(t.IsPlannerEndDate())
               .arg(t.StartDate())
               .arg(t.EndDate())
               .arg(double(t.Allowance()), 0, 'g', 9)
               .arg(double(t.BroughtForward()), 0, 'g', 9)
               .arg(t.ApplyBy())
               .arg(t.ApplyTo())
               .arg(t.ActionIfExceeded())
               .arg(t.ShowResourceData())
               .arg(t.NonDefaultData());
  }
  for (const TReminder& r : p.Reminders())
    out << QString("reminder %1 %2 %3").arg(r.Date).arg(r.Text).arg(r.BeforeStart);
  return out;
}

// The lines of a text file (codec), and writing them.
inline QStringList FileLines(const QString& path) {
  QStringList lines;
  TextCodec::ReadLines(path, lines);
  return lines;
}
inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline void WriteFile(const QString& path, const QStringList& lines) { ASSERT_TRUE(TextCodec::WriteLines(path, lines)); }

// What every planner file test stands on: the default divider, a recording
// environment, a fixed "now" (30 May 2024, 09:00) and a folder of its own.
class TPlannerFileTestBase : public ::testing::Test {
 protected:
  TPlannerFileTestBase() : clock_(QDateTime(QDate(2024, 5, 30), QTime(9, 0))) {}
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Reads a file into a new planner.
  static std::unique_ptr<TFilePlanner> Read(const QString& path) {
    auto p = std::make_unique<TFilePlanner>();
    p->SetFilePath(path);
    p->ReadPlanner();
    return p;
  }

  TDividerGuard divider_;
  TFileEnvironment env_;
  Clock::Fixed clock_;
  QTemporaryDir dir_;
};

// A status window whose Cancel is pressed at its n-th question (0: never).
class TScriptedStatus : public TStatusDisplay {
 public:
  explicit TScriptedStatus(int cancelAt, int* shown, int* kind) : cancelAt_(cancelAt), shown_(shown), kind_(kind) {}
  void SetStatusKind(int kind) override {
    if (kind_) *kind_ = kind;
  }
  void SetFilePath(const QString&) override {}
  void ShowStatus() override {
    if (shown_) ++*shown_;
  }
  bool Cancelled() const override { return cancelAt_ > 0 && ++asked_ >= cancelAt_; }

 private:
  int cancelAt_;
  int* shown_;
  int* kind_;
  mutable int asked_ = 0;
};

// Installs a status window factory for a test.
class TStatusFactoryGuard {
 public:
  explicit TStatusFactoryGuard(int cancelAt) {
    SetStatusDisplayFactory([this, cancelAt] { return std::make_unique<TScriptedStatus>(cancelAt, &Shown, &Kind); });
  }
  ~TStatusFactoryGuard() {
    CloseStatusForm();
    SetStatusDisplayFactory(nullptr);
  }
  int Shown = 0;
  int Kind = 0;
};
