// Readers of the planner files of versions 3.0 to 3.2 and of version 2.1.
// Both build a whole planner in the current model and supply what the older
// formats do not hold: the start day and working days, the two categories
// "Department" and "Employee type", the column slots and the selections of
// the memorised reports. Every count, index and date is checked against what
// the file and the planner can hold; a line that cannot be interpreted ends
// the read with code 5 and an internal error naming the line.
#include <QSet>
#include <algorithm>
#include <cstdint>

#include "ModDates.h"
#include "ModFileAbort.h"
#include "ModFileStatus.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerFileParts.h"
#include "ModPlannerFileSupport.h"
#include "ModPlannerLineReader.h"
#include "ModReport.h"
#include "ModScramble.h"
#include "ModSelection.h"
#include "ModToolbar.h"

class TPlannerFileReaderOld : public TPlannerLineReader {
 public:
  TPlannerFileReaderOld(TPlanner& planner, const TPlannerLines& lines)
      : TPlannerLineReader(lines, planner.errorFileRead_), p_(planner) {}

  void ReadVersion3() {
    ReadWeekShiftsAndTitles();
    p_.SetStyle(TakeInt());
    p_.activeStartDate_ = DateField(Take());
    p_.activeEndDate_ = DateField(Line());
    if (p_.activeEndDate_ < p_.activeStartDate_) Fail();
    SetUpDates();
    ++n_;
    ReadQuickBackup();
    ResetCategoriesAndColumns();
    ReadReports3();
    ReadFlags3();
    Poll();
    ReadResources3();
    ReadIcons3();
    Poll();
    ReadNotes3();
    p_.reminders_.clear();
    Poll();
    ReadGrid(2);
    TPlannerFileParts::CheckNamesAndReport(p_);
  }

  void ReadVersion21() {
    ReadWeekShiftsAndTitles();
    p_.SetStyle(0);
    p_.activeStartDate_ = DateField(Take());
    if (p_.activeStartDate_ == 0) Fail();
    ReadQuickBackup();
    ResetCategoriesAndColumns();

    // The QuickPrint report of the file: employee types as positions in the
    // list of types, and departments.
    const int positionsLine = n_;
    const QString positions = Take();
    const QString departments = Take();
    const QStringList types = TakeFields();
    for (const QString& type : types) p_.categoryValueLists_[1].Add(type);
    QStringList chosen;
    for (const QChar c : positions) {
      const int at = c.digitValue();
      if (at < 1 || at > types.size()) {
        n_ = positionsLine;
        Fail();
      }
      chosen.append(types[at - 1]);
    }
    const QString quickPrint = QStringList{QStringLiteral("QuickPrint"), QStringLiteral("0"), QStringLiteral("T"),
                                           QStringLiteral("0"), QStringLiteral("Full planner"), QStringLiteral("0"),
                                           QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("T"),
                                           QStringLiteral("0")}
                                   .join(d_);
    const QString byCategory = QStringList{p_.GetCategory(0), departments, QStringLiteral("AND"), p_.GetCategory(1),
                                           chosen.join(d_)}
                                   .join(d_);
    p_.reports_.clear();
    auto report = std::make_shared<TReport>(&p_);
    report->SetReportNumber(0);
    p_.reports_.push_back(report);
    if (!report->SetReportData(0, quickPrint)) Fail();
    report->SetReportData(1, BuildSelection(byCategory, false));

    ClearFlags();
    p_.showBirthdayMessages_ = true;
    p_.showStartEndMessages_ = true;
    Poll();
    ReadResources21();

    // The default set, with the file's colour descriptions and meeting icons.
    // A set that they change is the planner's own from then on, so that it
    // is saved with the planner: "Default" would bring back the default set
    // while the grid holds the meeting codes.
    TKVToolbar& icons = *p_.toolbar_;
    icons.SetUpIconSet(QStringLiteral("Default"));
    bool changed = false;
    const int colours = TakeCount(1);
    for (int i = 0; i < colours; ++i) {
      const int at = 26 + i;
      if (at >= TKVToolbar::conDefaultIconCount) Fail();
      TKVIcon icon = icons.GetIcon(at);
      const QString description = Take();
      changed = changed || description != icon.Description;
      icon.Description = description;
      icons.SetIcon(at, icon);
    }
    const int meetings = TakeCount(1);
    for (int i = 1; i <= meetings; ++i) {
      const QStringList f = Fields(Line());
      QString line;
      if (f[0] == QLatin1String("="))
        line = QStringList{QStringLiteral("GM"), QStringLiteral("M"), QStringLiteral("Meeting"), QString()}.join(d_);
      else if (f.size() >= 2)
        line = QStringList{QStringLiteral("M") + f[0].toUpper(), QStringLiteral("M"), f[1], QString()}.join(d_);
      else
        Fail();
      if (!icons.AddIconFromFile(line, 25 + i)) Fail();
      changed = true;
      ++n_;
    }
    if (changed) icons.IconSetMode = TKVToolbar::conISSPECIFIED;
    Poll();

    // Notes are held until the grid's size is known from its first line.
    const int noteCount = TakeCount(1);
    const int notesAt = n_;
    n_ += noteCount;
    const int days = p_.DaysInWeek();
    if (n_ >= lines_.size()) Fail();
    const int weeks = static_cast<int>(lines_.Untrimmed(n_).size() / days);
    if (weeks < 1 || weeks > PlannerFile::conMaxWeeks) Fail();
    p_.activeEndDate_ = p_.activeStartDate_ + 7.0 * weeks - 1 - (days == 5 ? 2 : 0);
    SetUpDates();
    for (auto& r : p_.resources_)
      r->CreateShifts(static_cast<std::uint16_t>(p_.Shifts()), static_cast<std::uint16_t>(days),
                      static_cast<std::uint16_t>(p_.Weeks()));
    const int gridAt = n_;
    n_ = notesAt;
    for (int i = 0; i < noteCount; ++i) ReadNote(false);
    n_ = gridAt;
    p_.reminders_.clear();
    Poll();
    ReadGrid(1);
    TPlannerFileParts::CheckNamesAndReport(p_);
  }

 private:
  static TDateTime ResourceDate(const QString& text) {
    if (Trim(text).isEmpty()) return 0;
    const TDateTime date = FileTextToDate(Trim(text), true);
    if (date == 0) Fail();
    return date;
  }

  void SetUpDates() {
    p_.SetUpPlannerDates();
    if (p_.Weeks() > PlannerFile::conMaxWeeks) Fail();
  }

  void ReadWeekShiftsAndTitles() {
    p_.SetDaysInWeek(TakeInt());
    p_.SetStartDay(1);
    TWorkingDays working;
    for (int day = 1; day <= 5; ++day) working.Include(day);
    p_.SetWorkingDays(working);
    const int n = TakeInt();
    const int shifts = (n >= 1 && n <= 12) ? n : 2;
    const QStringList f = Fields(Line());
    if (f.size() < shifts) Fail();
    QStringList names;
    for (int s = 0; s < shifts; ++s) names.append(Trim(f[s]));
    p_.CreateDailyTimePeriods(names);
    ++n_;
    p_.title1_ = Trim(Take());
    p_.title2_ = Trim(Take());
    p_.titleBarCode_ = Trim(Take()).left(1);
  }

  void ReadQuickBackup() {
    const QString line = Take();
    p_.quickBackupOn_ = line != QLatin1String("Off");
    p_.quickBackupFilePath_ = p_.quickBackupOn_ ? line : QString();
  }

  // The two categories of the older formats, and the column slots the
  // columns line asks for.
  void ResetCategoriesAndColumns() {
    p_.categoryNames_.clear();
    p_.categoryValueLists_.clear();
    p_.CreateDefaultCategories();
    const bool groupAndInits = Take() == QLatin1String("True");
    TPlannerEnvironment& env = PlannerEnvironment();
    for (int i = 0; i < TPlanner::conColumnSlots; ++i) p_.columnSlots_[i] = TColumnSlot();
    TColumnSlot& first = p_.columnSlots_[0];
    first.Visible = true;
    if (groupAndInits) {
      first.CategoryIndex = 0;
      first.Width = env.GetColumnWidth(p_.filePath_, 0);
      TColumnSlot& second = p_.columnSlots_[1];
      second.Visible = true;
      second.FieldIndex = 2;
      second.Width = env.GetColumnWidth(p_.filePath_, 1);
    } else {
      first.FieldIndex = 0;
      first.Width = 160;
    }
  }

  void ReadReports3() {
    const int count = TakeCount(4);
    p_.reports_.clear();
    for (int i = 0; i < count; ++i) {
      auto report = std::make_shared<TReport>(&p_);
      report->SetReportNumber(i);
      p_.reports_.push_back(report);
      if (!report->SetReportData(0, Line())) Fail();
      ++n_;
      const QString b = Take();
      QString c = Take();
      QString d = Take();
      QString selection;
      if ((b.isEmpty() && c.isEmpty() && d.isEmpty()) || report->ViewName != QLatin1String("Full planner")) {
        selection = BuildSelection(QStringLiteral("All"), true);
      } else if (!b.isEmpty()) {
        selection = BuildSelection(b, true);
      } else {
        if (c.isEmpty()) c = QStringLiteral("All");
        if (d.isEmpty()) d = QStringLiteral("All");
        selection = BuildSelection(
            QStringList{p_.GetCategory(0), c, QStringLiteral("AND"), p_.GetCategory(1), d}.join(d_), false);
      }
      report->SetReportData(1, selection);
    }
  }

  bool* const* Flags() {
    flags_[0] = &p_.showBirthdayMessages_;
    flags_[1] = &p_.showStartEndMessages_;
    flags_[2] = &p_.showReminders_;
    flags_[3] = &p_.allowEmail_;
    flags_[4] = &p_.allowEmailOnlyWhenEditing_;
    flags_[5] = &p_.categoryValueAutoMaintain_;
    flags_[6] = &p_.autoBackupOnCloseDown_;
    flags_[7] = &p_.autoBackupOnDateRange_;
    flags_[8] = &p_.autoBackupNumberDay_;
    flags_[9] = &p_.autoBackupNumberDateTime_;
    return flags_;
  }
  void ClearFlags() {
    bool* const* flags = Flags();
    for (int i = 0; i < 10; ++i) *flags[i] = false;
  }
  // "T" is a set flag, as the version 3.2 writer writes it.
  void ReadFlags3() {
    const QStringList f = TakeFields();
    ClearFlags();
    bool* const* flags = Flags();
    for (int i = 0; i < 10 && i < f.size(); ++i) *flags[i] = f[i] == QLatin1String("T");
  }

  // count resources, each with its own line and shifts grid lines.
  int TakeResourceCount() {
    const int count = Int(Line());
    const int shifts = p_.Shifts();
    if (count < 0 || static_cast<long long>(count) * (1 + shifts) > Remaining() - 1) Fail();
    ++n_;
    p_.resources_.clear();
    p_.resources_.reserve(count);
    return count;
  }

  // Each resource's remembered texts become indexes into the value lists.
  void SetCategoryValues(const QStringList& departments, const QStringList& types) {
    for (std::size_t i = 0; i < p_.resources_.size(); ++i) {
      TResource& r = *p_.resources_[i];
      r.CreateResourceCategoryValues(p_.CategoryCount());
      for (int k = 0; k < p_.CategoryCount(); ++k) r.SetCategoryValue(k, -1);
      r.SetCategoryValue(0, p_.CategoryValueIndex(0, departments[static_cast<qsizetype>(i)]));
      r.SetCategoryValue(1, p_.CategoryValueIndex(1, types[static_cast<qsizetype>(i)]));
    }
  }

  void ReadResources3() {
    const int count = TakeResourceCount();
    QStringList departments, types;
    for (int i = 0; i < count; ++i) {
      auto r = std::make_unique<TResource>();
      r->CreateShifts(static_cast<std::uint16_t>(p_.Shifts()), static_cast<std::uint16_t>(p_.DaysInWeek()),
                      static_cast<std::uint16_t>(p_.Weeks()));
      const QStringList f = Fields(Line());
      if (f.size() < 7 || f.size() == 8) Fail();
      p_.categoryValueLists_[0].Add(Trim(f[0]));
      departments << Trim(f[0]);
      r->SetName(f[1]);
      r->SetInits(f[2]);
      p_.categoryValueLists_[1].Add(Trim(f[3]));
      types << Trim(f[3]);
      r->SetStart(ResourceDate(f[4]));
      r->SetFinish(ResourceDate(f[5]));
      r->SetBirthday(ResourceDate(f[6]));
      if (f.size() > 7) {
        r->SetPhone(f[7]);
        r->SetEmail(f[8]);
      }
      r->SetIconCode(QString());
      p_.resources_.push_back(std::move(r));
      ++n_;
    }
    SetCategoryValues(departments, types);
  }

  void ReadResources21() {
    const int count = TakeResourceCount();
    QStringList departments, types;
    for (int i = 0; i < count; ++i) {
      auto r = std::make_unique<TResource>();
      const QStringList f = Fields(Line());
      if (f.size() < 7) Fail();
      p_.categoryValueLists_[0].Add(Trim(f[0]));
      departments << Trim(f[0]);
      r->SetName(f[1]);
      r->SetInits(f[2]);
      const int type = Int(f[3]);
      if (type < 0 || type >= p_.GetCategoryValueCount(1)) Fail();
      types << p_.GetCategoryValue(1, type);
      r->SetStart(ResourceDate(f[4]));
      r->SetFinish(ResourceDate(f[5]));
      r->SetBirthday(ResourceDate(f[6]));
      r->SetIconCode(QString());
      p_.resources_.push_back(std::move(r));
      ++n_;
    }
    SetCategoryValues(departments, types);
  }

  void ReadIcons3() {
    TKVToolbar& icons = *p_.toolbar_;
    if (!ReadIconLines(icons)) return;
    // The file's list normally ends with the eraser already.
    if (icons.Count() == 0 || icons.GetIcon(icons.Count() - 1).Code != conEraserCode)
      icons.AddIconFromFile(conEraserDescription, -1);
  }

  void ReadNote(bool unescape) {
    const QString& line = Line();
    const qsizetype first = line.indexOf(d_);
    const qsizetype second = first < 0 ? -1 : line.indexOf(d_, first + d_.size());
    if (second < 0) Fail();
    const int row = Int(QStringView(line).mid(0, first));
    const int column = Int(QStringView(line).mid(first + d_.size(), second - first - d_.size()));
    const int shifts = p_.Shifts();
    if (row < 0 || row >= p_.ResourceCount() * shifts || column < 0 || column >= p_.DayColumnCount()) Fail();
    const QString text = Trim(line.mid(second + d_.size()));
    p_.resources_[row / shifts]->GetShift(row % shifts).Cells[column].Note = unescape ? UnescapeLineBreaks(text) : text;
    ++n_;
  }

  void ReadNotes3() {
    const int count = TakeCount(1);
    for (int i = 0; i < count; ++i) ReadNote(true);
  }

  // Grid lines of width characters per day column (2: current codes, 1: the
  // one-character codes of version 2.1), each taken as the file holds it,
  // never trimmed; lines after the last row are ignored. A short row leaves
  // the cells past its end empty; a row that a lone CR ended was cut in two
  // by it, and is refused rather than read shifted.
  void ReadGrid(int width) {
    QSet<QString> columnIcons;
    for (const QString& code : p_.toolbar_->ColumnIcons) columnIcons.insert(code.toUpper());
    const int columns = p_.DayColumnCount();
    for (auto& resource : p_.resources_) {
      for (int s = 0; s < p_.Shifts(); ++s) {
        if (n_ >= lines_.size() || lines_.EndsAtLoneCr(n_)) Fail();
        const QStringView line = lines_.Untrimmed(n_);
        TCellRow& cells = resource->GetShift(s).Cells;
        const int filled = std::min<int>({columns, static_cast<int>(line.size() / width), static_cast<int>(cells.size())});
        for (int j = 0; j < filled; ++j) {
          const QString code =
              width == 2 ? line.mid(2 * j, 2).toString() : TKVToolbar::NewCodeForOld(line.mid(j, 1).toString());
          if (code == conEmptyCode) continue;
          // A cell never holds the divider: a grid line that does is no grid
          // line (and would be written as one that reads as a comment).
          if (code.contains(d_)) Fail();
          cells[j].Symbol = code;
          if (!columnIcons.isEmpty() && columnIcons.contains(code.toUpper())) p_.columnSymbols_[j].Symbol = code;
        }
        ++n_;
      }
    }
  }

  TPlanner& p_;
  bool* flags_[10] = {};
};

namespace {

template <typename Read>
void ReadOld(TPlanner& planner, const TPlannerLines& lines, const char* version, int& errorFileRead,
             const QString& filePath, Read read) {
  TPlannerFileReaderOld reader(planner, lines);
  try {
    read(reader);
  } catch (...) {
    const int n = reader.LineIndex();
    // The line's text, cut to its start when it is long: the entry stays
    // in the session's log.
    const QString text = n >= 0 && n < lines.size() ? PlannerFile::LoggedLine(lines.View(n)) : QString();
    PlannerEnvironment().Error(0, QStringLiteral("Error reading v") + QLatin1String(version) +
                                      QStringLiteral(" file on line ") + QString::number(n) + QStringLiteral(" [") +
                                      text + QStringLiteral("] in [") + filePath + QStringLiteral("]"));
    if (errorFileRead == 0) errorFileRead = 5;
    throw EAbort();
  }
}

}  // namespace

void TPlanner::ReadPlannerVersion3(const TPlannerLines& lines) {
  ReadOld(*this, lines, "3", errorFileRead_, filePath_, [](TPlannerFileReaderOld& r) { r.ReadVersion3(); });
}

void TPlanner::ReadPlannerVersion21(const TPlannerLines& lines) {
  ReadOld(*this, lines, "2.1", errorFileRead_, filePath_, [](TPlannerFileReaderOld& r) { r.ReadVersion21(); });
}
