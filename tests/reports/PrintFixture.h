#pragma once
// The report fixture with what building and printing need: the program
// object for dates, the default icon set, two daily time periods and a
// recording print target with fixed text metrics (every character 40 units
// wide, 100 high), so that a layout is worked out by hand:
//   CharWidth 40, CharHeight 100, LineSpacing 150, RuleOffset 20,
//   IconWidth 180, IconHeight 100, Margin 100, TabStops[i] = 400 x i;
//   portrait 4800 x 6600: UsableWidth 4600, BodyTop 420, LinesPerPage 38.
#include <memory>

#include "ModProg.h"
#include "../common/QStringPrinter.h"
#include "PrintRecorder.h"
#include "ReportFixture.h"

inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{';
  for (const QString& s : list) *os << " \"" << s.toStdString() << '"';
  *os << " }";
}

class PrintFixture : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    prog = std::make_unique<TProg>(*settings);
    Prog = prog.get();
    planner->Toolbar().SetUpDefaultIcons();
    planner->CreateDailyTimePeriods({"AM", "PM"});
    for (int i = 0; i < planner->ResourceCount(); ++i)
      planner->Resource(i)->CreateShifts(2, static_cast<std::uint16_t>(planner->DaysInWeek()),
                                         static_cast<std::uint16_t>(planner->Weeks()));
  }
  void TearDown() override {
    Prog = nullptr;
    prog.reset();
    ReportFixture::TearDown();
  }

  // A report of the type on the fixture planner, for every resource.
  TReport& NewReport(std::uint8_t type) {
    reports.push_back(std::make_unique<TReport>(planner.get()));
    TReport& r = *reports.back();
    r.SetReportType(type);
    r.UseDefaultFont = false;
    r.Orientation = conPOPORTRAIT;
    r.SetSelectedName(QStringLiteral("All"));
    return r;
  }

  TCell& CellOf(int resource, int shift, TDateTime date) {
    return planner->Resource(resource)->GetShift(shift).Cells[static_cast<std::size_t>(planner->ColumnForDate(date))];
  }

  // A line from its cells.
  static QString L(const QStringList& cells) { return cells.join(FieldDivider); }

  std::unique_ptr<TProg> prog;
  TPrintRecorder recorder;
  std::vector<std::unique_ptr<TReport>> reports;
};
