// Whether a planner built by a command is the one it replaces: compared by
// the lines its file would hold, the cells a row at a time.
#include <gtest/gtest.h>

#include <functional>

#include "../common/QStringPrinter.h"
#include "ModPlannerSame.h"
#include "PlannerTestSupport.h"

namespace {

class PlannerSame : public ::testing::Test {
 protected:
  void SetUp() override { SetFieldDivider(QString(QChar(conDefaultDivider)), true); }
  TRecordingEnvironment env;
};

// Two planners built alike, with a code and a note in cells; then one part
// of the second changed. Parts the file does not hold, or writes alike,
// leave the two the same.
TEST_F(PlannerSame, APlannerIsTheSameWhenItsFileLinesAre) {
  const auto fill = [](TPlanner& p) {
    BuildFixturePlanner(p);
    p.Cell(0, 3)->Symbol = "GA";
    p.Cell(5, 10)->Note = QStringLiteral("Dentist");
    TColumnSlot name;
    name.Visible = true;
    name.FieldIndex = 0;
    name.Width = 120;
    p.SetColumnSlot(0, name);
  };
  const auto width = [](int slot, int pixels) {
    return [slot, pixels](TPlanner& p) {
      TColumnSlot s = p.ColumnSlot(slot);
      s.Width = pixels;
      p.SetColumnSlot(slot, s);
    };
  };
  const struct {
    const char* Name;
    std::function<void(TPlanner&)> Change;
    bool Same;
  } cases[] = {
      {"nothing changed", [](TPlanner&) {}, true},
      {"a code in a cell", [](TPlanner& p) { p.Cell(0, 3)->Symbol = "GB"; }, false},
      {"a code in the last row's last cell",
       [](TPlanner& p) { p.Cell(p.ResourceCount() * p.Shifts() - 1, p.DayColumnCount() - 1)->Symbol = "GC"; }, false},
      {"a note's text", [](TPlanner& p) { p.Cell(5, 10)->Note = QStringLiteral("Doctor"); }, false},
      {"a note in another cell", [](TPlanner& p) { p.Cell(6, 2)->Note = QStringLiteral("Away"); }, false},
      {"a note of blanks only, which the file leaves out", [](TPlanner& p) { p.Cell(6, 2)->Note = QStringLiteral("   "); },
       true},
      {"blanks around a note, which the file trims",
       [](TPlanner& p) { p.Cell(5, 10)->Note = QStringLiteral(" Dentist "); }, true},
      {"the second title", [](TPlanner& p) { p.SetTitle2(QStringLiteral("Other")); }, false},
      {"the width of a shown column", width(0, 130), false},
      {"the width of a column not shown, which is neither shown nor stored", width(7, 100), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPlanner a, b;
    fill(a);
    fill(b);
    c.Change(b);
    EXPECT_EQ(SamePlannerParts(a, b), c.Same);
    EXPECT_EQ(SamePlannerParts(b, a), c.Same);
  }
}

}  // namespace
