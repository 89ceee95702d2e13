#pragma once
// The large planner of the benchmarks: 1000 resources x 2 daily time periods
// x 150 weeks of 7 days, three categories of twelve values, an icon in one
// cell in three, a note in one cell in fifty, five icon tracks and ten
// memorised reports. Also its file, written once per benchmark program, a
// planner read from it, and the program's temporary file in a folder of the
// benchmark's own.
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModReport.h"
#include "ModResource.h"
#include "ModSelection.h"
#include "ModToolbar.h"
#include "ModTrack.h"

namespace BenchLargePlanner {

inline constexpr int kResources = 1000;
inline constexpr int kShifts = 2;
inline constexpr int kWeeks = 150;
inline constexpr int kReports = 10;
// The larger planner of the scale benchmarks has this many times the
// resources, made by the same generator.
inline constexpr int kScale = 4;

inline void Build(TPlanner& p, int resources = kResources) {
  const TDateTime start = DateToDateTime(QDate(2024, 1, 1));  // a Monday
  p.SetActiveStartDate(start);
  p.SetActiveEndDate(start + 7 * kWeeks - 1);
  p.SetStartDay(1);
  p.SetDaysInWeek(7);
  TWorkingDays w;
  w.Bits = 0x3E;
  p.SetWorkingDays(w);
  p.SetUpPlannerDates();
  p.CreateDailyTimePeriods({"Early", "Late"});
  p.SetTitle1("Large planner");
  p.SetTitle2("Benchmark");
  const char* categories[] = {"Department", "Grade", "Site"};
  for (int k = 0; k < 3; ++k) {
    p.AddCategory(categories[k]);
    for (int v = 0; v < 12; ++v) p.AddCategoryValue(k, QString("%1 %2").arg(categories[k]).arg(v));
  }
  p.Toolbar().SetUpDefaultIcons();
  const QStringList codes = {"GA", "GE", "GC", "CB", "SB", "GB"};
  for (int i = 0; i < resources; ++i) {
    TResource r;
    r.SetName(QString("Resource %1").arg(i));
    r.SetInits(QString("R%1").arg(i));
    r.SetEmail(QString("staff%1@example.org").arg(i));
    r.SetComments("Works\r\nweekends");
    r.CreateResourceCategoryValues(3);
    for (int k = 0; k < 3; ++k) r.SetCategoryValue(k, 1 + (i + k) % 12);
    p.AddResource(r, p.ResourceCount());
  }
  const int columns = p.DayColumnCount();
  long long n = 0;
  for (int row = 0; row < resources * kShifts; ++row)
    for (int c = 0; c < columns; ++c, ++n) {
      TCell* cell = p.Cell(row, c);
      if (n % 3 == 0) cell->Symbol = codes[(row + c) % codes.size()];
      if (n % 50 == 0) cell->Note = QString("Note for cell %1").arg(n);
    }
  for (int t = 0; t < 5; ++t) {
    TTrack& track = p.CreateNewTrack();
    track.SetTitle(QString("Track %1").arg(t));
    track.AddSymbol(codes[t]);
    track.SetIsPlannerStartDate(true);
    track.SetStartDate(p.ActiveStartDate());
    track.SetIsPlannerEndDate(true);
    track.SetEndDate(p.ActiveEndDate());
    track.SetAllowance(20 + t);
    track.SetApplyBy(conTRACKBYYEAR);
    track.SetApplyTo(conTRACKTOEACH);
  }
  // Ten memorised reports: the default one (so that a read adds none) and
  // nine of several kinds, selecting by name or by category values.
  const QString d = FieldDivider;
  const std::uint8_t kinds[] = {conRTPLANNER, conRTNOTES, conRTSCHEDULE, conRTSUMMARY};
  for (int i = 0; i < kReports; ++i) {
    TReport& report = *p.Report(p.AddReport());
    if (i == 0) {
      report.SetAsDefaultReport(true);
      continue;
    }
    report.Title = QString("Report %1").arg(i);
    report.IsMemorisedReport = true;
    report.ReportType = kinds[i % 4];
    report.ViewName = i % 2 ? QString("Full planner") : QString("Current view");
    if (i % 3 == 0) {
      QStringList names;
      for (int n = 0; n < 20; ++n) names.append(QString("Resource %1").arg(i * 50 + n));
      report.SetSelectionCriteria(QStringList{"N", "X"}.join(d) + d + names.join(d));
    } else {
      report.SetSelectionCriteria(QStringList{"C", "X", "Department", QString("Department %1").arg(i),
                                              QString("Department %1").arg(i + 1), "AND", "Site",
                                              QString("Site %1").arg(i % 12)}
                                      .join(d));
    }
  }

  TColumnSlot name;
  name.Visible = true;
  name.FieldIndex = 0;
  name.Width = 150;
  p.SetColumnSlot(0, name);
  p.CreateViewFullPlanner();
}

// Writes the large planner (of the given number of resources) into path and
// gives back the edit lock its save took, so that the file can be opened for
// editing again and again. False when the file could not be written whole.
inline bool WriteFile(const QString& path, int resources = kResources) {
  TPlanner p;
  Build(p, resources);
  p.SetFilePath(path);
  p.SavePlanner();
  return p.ErrorFileSave() == 0 && QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}

// The large planner's file ("large.kvf") in a temporary folder, written on
// first use; with a resource count, the planner of that many resources.
struct TLargeFile {
  explicit TLargeFile(int resources = kResources) : Written(WriteFile(Path, resources)) {}
  QTemporaryDir Dir;
  QString Path = Dir.filePath(QStringLiteral("large.kvf"));
  bool Written;
};

inline TLargeFile& File() {
  static TLargeFile file;
  return file;
}

// The planner kScale times as large, for the benchmarks of how a cost grows.
inline TLargeFile& ScaledFile() {
  static TLargeFile file(kResources * kScale);
  return file;
}

// A planner read from path, as the program holds one; null when the read
// failed.
inline std::unique_ptr<TPlanner> Read(const QString& path) {
  auto p = std::make_unique<TPlanner>();
  p->SetFilePath(path);
  p->ReadPlanner();
  if (p->ErrorFileRead() != 0) p.reset();
  return p;
}

// The planner environment with the program's temporary file where the
// benchmark says.
class TTempEnvironment : public TPlannerEnvironment {
 public:
  QString Temp;
  QString TempFile() const override { return Temp; }
};

}  // namespace BenchLargePlanner
