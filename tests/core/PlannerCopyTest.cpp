/*
 * Tests copying between planners: categories and icon tracks copied in memory, resources and icon
 * sets read from other planner files, and toolbar files exported and imported. A scripted chooser
 * answers each file dialog from a queue of paths and records every request. A recording
 * environment keeps the messages shown and hands out queued answers to questions. The fixture sets
 * the field divider and installs the chooser in SetUp, and TearDown removes the chooser so no
 * later test reaches a destroyed object.
 */
#include <gtest/gtest.h>

#include <QDir>
#include "../common/QStringPrinter.h"
#include "../common/UnprivilegedRerun.h"
#include <QFile>
#include <QTemporaryDir>

#include "ModFileDialogs.h"
#include "ModFiles.h"
#include "ModPlannerCopy.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "PlannerTestSupport.h"

namespace {

// Each Choose call records its request and takes the next queued path. Once the queue is empty it
// returns an empty string, which the tests treat as the user cancelling.
class ScriptedChooser : public TFileChooser {
 public:
  QStringList paths;
  QList<TFileDialogRequest> requests;
  QString Choose(const TFileDialogRequest& r) override {
    requests << r;
    return paths.isEmpty() ? QString() : paths.takeFirst();
  }
};

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A valid toolbar file header: the title line, then the comment marker of three bytes 254 followed
// by the do-not-modify text.
const QByteArray kTlbHeader = "Corvalen v4.0 Icon Toolbar File\r\n\xFE\xFE\xFE" "DO NOT MODIFY THIS FILE\r\n";

// One icon line of a toolbar file: code, mask and description, each followed by byte 254, ended by
// CR LF.
QByteArray IconLine(const char* code, const char* mask, const char* desc) {
  return QByteArray(code) + "\xFE" + mask + "\xFE" + desc + "\xFE\r\n";
}

// The icon codes in set order, so a whole set is compared in one expectation.
QStringList Codes(const TKVToolbar& t) {
  QStringList out;
  for (const TKVIcon& icon : t.GetIcons()) out << icon.Code;
  return out;
}

class PlannerCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SetFieldDivider(QString(QChar(conDefaultDivider)), true);
    SetFileChooser(&chooser);
  }
  void TearDown() override { SetFileChooser(nullptr); }
  QString Path(const QString& name) const { return dir.filePath(name); }

  // An icon set of four icons and the eraser: AA (in use), BB (tracked),
  // CC (neither), DD (in use).
  static void FillIconSet(TKVToolbar& t) {
    // Starts from an empty set, so indexes 0 to 3 are GA to GD and the eraser is index 4.
    t.SetCount(0);
    for (const char* code : {"GA", "GB", "GC", "GD"}) {
      // Each line is joined with the current FieldDivider, so this must run after SetUp has set
      // the divider.
      t.AddIconFromFile(QString(code) + FieldDivider + "M" + FieldDivider + "Old " + code + FieldDivider, -1);
    }
    t.AddIconFromFile(conEraserDescription, -1);
    // The flags are set on local copies and written back with SetIcon.
    TKVIcon a = t.GetIcon(0), b = t.GetIcon(1), d = t.GetIcon(3);
    a.InUse = true;
    b.Tracked = true;
    d.InUse = true;
    t.SetIcon(0, a);
    t.SetIcon(1, b);
    t.SetIcon(3, d);
  }

  QTemporaryDir dir;
  TRecordingEnvironment env;
  ScriptedChooser chooser;
};

}  // namespace

// The target's own "Site" category and its "North" value do not survive: names and each index's
// value list end up equal to the source's.
TEST_F(PlannerCopy, CopyCategoriesGivesNamesAndValueListsByIndex) {
  TPlanner source, target;
  BuildFixturePlanner(source);
  target.AddCategory("Site");
  target.AddCategoryValue(0, "North");
  CopyCategories(source, target);
  EXPECT_EQ(target.CategoryNames(), source.CategoryNames());
  for (int k = 0; k < source.CategoryCount(); ++k) EXPECT_EQ(target.GetCategoryValues(k), source.GetCategoryValues(k));
}

// The target's symbol GA is replaced by the source's two symbols, and the HasChanged flag set true
// beforehand is cleared by the copy.
TEST_F(PlannerCopy, CopyTrackCopiesTheDefinitionAndClearsHasChanged) {
  TPlanner planner;
  BuildFixturePlanner(planner);
  TTrack source(&planner), target(&planner);
  source.SetTitle("Nights");
  source.AddSymbol("SN");
  source.AddSymbol("SQ");
  source.SetSelectionCriteria("All");
  source.SetStartDate(D(2024, 1, 8));
  source.SetIsPlannerStartDate(false);
  source.SetEndDate(D(2024, 1, 21));
  source.SetIsPlannerEndDate(true);
  source.SetAllowance(4.5f);
  source.SetBroughtForward(1);
  source.SetApplyBy(conTRACKBYWEEK);
  source.SetApplyTo(conTRACKTODEFAULT);
  source.SetActionIfExceeded(conTRACKREFUSE);
  source.SetShowResourceData(source.ShowResourceData());
  source.SetUpNames();
  target.AddSymbol("GA");
  target.SetHasChanged(true);

  CopyTrack(source, target);
  EXPECT_EQ(target.Title(), "Nights");
  ASSERT_EQ(target.SymbolCount(), 2);
  EXPECT_EQ(target.Symbol(0), "SN");
  EXPECT_EQ(target.Symbol(1), "SQ");
  EXPECT_EQ(target.SelectionCriteria(), source.SelectionCriteria());
  EXPECT_EQ(target.StartDate(), source.StartDate());
  EXPECT_EQ(target.EndDate(), source.EndDate());
  EXPECT_FALSE(target.IsPlannerStartDate());
  EXPECT_TRUE(target.IsPlannerEndDate());
  EXPECT_FLOAT_EQ(target.Allowance(), 4.5f);
  EXPECT_FLOAT_EQ(target.BroughtForward(), 1.0f);
  EXPECT_EQ(target.ApplyBy(), conTRACKBYWEEK);
  EXPECT_EQ(target.ApplyTo(), conTRACKTODEFAULT);
  EXPECT_EQ(target.ActionIfExceeded(), conTRACKREFUSE);
  EXPECT_EQ(target.NonDefaultData(), source.NonDefaultData());
  EXPECT_EQ(target.ResourcesTotalCount(), source.ResourcesTotalCount());
  EXPECT_FALSE(target.HasChanged());
}

// Choosing the planner's own toolbar file records the same-file message and the dialog opens
// again, so the second path is returned. Both requests are recorded and the first is a save
// dialog. With no queued paths the result is empty.
TEST_F(PlannerCopy, ToolbarExportPathRefusesThePlannersOwnToolbarFile) {
  const QString own = Path("team.tlb");
  chooser.paths = {own, Path("other.tlb")};
  EXPECT_EQ(GetToolbarExportPath(own), Path("other.tlb"));
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, conMsgToolbarExportSame);
  EXPECT_EQ(chooser.requests.size(), 2);
  EXPECT_TRUE(chooser.requests[0].Save);

  chooser.paths.clear();
  EXPECT_TRUE(GetToolbarExportPath(own).isEmpty());
}

// An empty TlbFile counts as available, a named file that does not exist does not, and a readable
// file with a valid header does.
TEST_F(PlannerCopy, ToolbarFileAvailability) {
  TPlanner planner;
  planner.Toolbar().TlbFile.clear();
  EXPECT_TRUE(ToolbarFileIsAvailable(planner));
  planner.Toolbar().TlbFile = Path("missing.tlb");
  EXPECT_FALSE(ToolbarFileIsAvailable(planner));
  EXPECT_FALSE(QFile::exists(Path("missing.tlb")));  // the test never creates it
  WriteBytes(Path("team.tlb"), kTlbHeader);
  planner.Toolbar().TlbFile = Path("team.tlb");
  EXPECT_TRUE(ToolbarFileIsAvailable(planner));
  SetFileReadOnlyMode(Path("team.tlb"), 0);
  // After the mode change the file is expected to be unavailable. If it still opens for writing,
  // the test is handed to a rerun without those rights instead of failing.
  if (QFile(Path("team.tlb")).open(QIODevice::ReadWrite)) {
    // This process may write any file (as root may): the whole test runs
    // again as a user who may not.
    return TakeRerunWithoutRights();
  }
  EXPECT_FALSE(ToolbarFileIsAvailable(planner));
}

// GC, neither in use nor tracked, is dropped. GB keeps its Tracked flag while taking the file's
// description and mask, read as 2. SX, which the set did not have, is added before the eraser.
TEST_F(PlannerCopy, ImportKeepsTheLastIconOfTheFile) {
  WriteBytes(Path("in.tlb"), kTlbHeader + IconLine("GB", "D", "New B") + IconLine("SX", "L", "Last one"));
  TKVToolbar set;
  FillIconSet(set);
  bool keep = false;
  EXPECT_EQ(ImportToolbarOK(set, Path("in.tlb"), keep, true, false), 2);  // GA and GD in use, missing
  EXPECT_TRUE(keep);
  // Kept: the in-use or tracked icons; then the file's icons (GB replaced in
  // place, SX appended); the eraser last.
  EXPECT_EQ(Codes(set), (QStringList{"GA", "GB", "GD", "SX", "**"}));
  EXPECT_EQ(set.GetIcon(1).Description, "New B");
  EXPECT_EQ(set.GetIcon(1).Mask, 2);
  EXPECT_TRUE(set.GetIcon(1).Tracked);
  EXPECT_EQ(set.GetIcon(3).Description, "Last one");
}

// Cancel returns -1, leaves the set as filled and sets keep true. No returns 2 and drops the
// in-use icons the file lacks. Yes returns 2 and keeps them. Each case records one missing-icons
// message whose first info is the count "2".
TEST_F(PlannerCopy, ImportAnswersDecideAboutMissingIcons) {
  WriteBytes(Path("in.tlb"), kTlbHeader + IconLine("GB", "D", "New B") + IconLine("SX", "L", "Last one"));
  const struct {
    int answer;
    int result;
    bool keep;
    QStringList codes;
  } cases[] = {
      {mrCancel, -1, true, {"GA", "GB", "GC", "GD", "**"}},
      {mrNo, 2, false, {"GB", "SX", "**"}},
      {mrYes, 2, true, {"GA", "GB", "GD", "SX", "**"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TKVToolbar set;
    FillIconSet(set);
    env.Messages.clear();
    env.Answers = {c.answer};
    // keep starts as the opposite of the expected value, so each case proves the import writes it.
    bool keep = !c.keep;
    EXPECT_EQ(ImportToolbarOK(set, Path("in.tlb"), keep, true, true), c.result);
    EXPECT_EQ(keep, c.keep);
    EXPECT_EQ(Codes(set), c.codes);
    ASSERT_EQ(env.Messages.size(), 1u);
    EXPECT_EQ(env.Messages[0].Code, conMsgImportMissingIcons);
    EXPECT_EQ(env.Messages[0].Info1, "2");
  }
}

// A file without the toolbar header returns -1, leaves the set unchanged and records one bad-file
// message naming the path. With the fourth argument false, a missing file also returns -1 but
// records nothing.
TEST_F(PlannerCopy, ImportOfABadFileGivesMessage19AndChangesNothing) {
  WriteBytes(Path("bad.tlb"), "not a toolbar file\r\n");
  TKVToolbar set;
  FillIconSet(set);
  const QStringList before = Codes(set);
  bool keep = false;
  EXPECT_EQ(ImportToolbarOK(set, Path("bad.tlb"), keep, true, true), -1);
  EXPECT_EQ(Codes(set), before);
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, conMsgToolbarFileBad);
  EXPECT_EQ(env.Messages[0].Info1, Path("bad.tlb"));

  env.Messages.clear();
  EXPECT_EQ(ImportToolbarOK(set, Path("none.tlb"), keep, false, true), -1);
  EXPECT_TRUE(env.Messages.empty());
}

namespace {

// Paths of the test data files under CORV_TEST_DATA.
QString Fixture(const QString& name) { return QDir(QStringLiteral(CORV_TEST_DATA)).filePath(name); }

}  // namespace

// The file's three resources are appended after the target's. The target takes the file's two
// category names, and each new resource gets its own values by index; the third has no department.
TEST_F(PlannerCopy, CopiedResourcesWithCategoriesFillTheNewResources) {
  TPlanner target;
  BuildFixturePlanner(target);
  const int before = target.ResourceCount();
  CopyResources(Fixture("v32-ward.kvf"), target, true);
  ASSERT_EQ(target.ResourceCount(), before + 3);
  EXPECT_EQ(target.CategoryNames(), (QStringList{"Department", "Employee type"}));
  const QStringList departments = ValueTexts(target, 0), types = ValueTexts(target, 1);
  EXPECT_EQ(target.Resource(before)->Name(), "Ann");
  EXPECT_EQ(departments.mid(before), (QStringList{"Sales", "Admin", ""}));
  EXPECT_EQ(types.mid(before), (QStringList{"Full time", "Part time", "Full time"}));
  EXPECT_TRUE(env.Messages.empty());
}

// Without categories, the target keeps its own category names, Site among them, while the
// resources are still added.
TEST_F(PlannerCopy, CopiedResourcesWithoutCategoriesKeepTheTargetsCategories) {
  TPlanner target;
  BuildFixturePlanner(target);
  target.AddCategory("Site");
  CopyResources(Fixture("v32-ward.kvf"), target, false);
  EXPECT_EQ(target.ResourceCount(), 8);
  EXPECT_EQ(target.CategoryCount(), 3);
  EXPECT_EQ(ValueTexts(target, 0).mid(0, 2), (QStringList{"Sales", "Admin"}));
}

// Each failed read records a read message naming the path and asks the chooser for another file.
// The target keeps its seven resources. In the second call the chooser has no paths left, so after
// one message the empty choice ends the copy.
TEST_F(PlannerCopy, AnUnreadableFileAsksForAnotherUntilCancelled) {
  TPlanner target;
  BuildFixturePlanner(target);
  chooser.paths = {Path("none.kvf"), Fixture("v30-clinic.kvf")};
  CopyResources(Path("missing.kvf"), target, false);
  EXPECT_EQ(target.ResourceCount(), 7);
  ASSERT_EQ(env.CountCode(conMsgCopyResourcesRead), 2);
  EXPECT_EQ(env.Messages[0].Info1, Path("missing.kvf"));
  EXPECT_EQ(env.Messages[1].Info1, Path("none.kvf"));

  env.Messages.clear();
  CopyResources(Path("missing.kvf"), target, true);
  EXPECT_EQ(target.ResourceCount(), 7);
  EXPECT_EQ(env.CountCode(conMsgCopyResourcesRead), 1);
}

// The icon set comes from the file with the eraser last. A missing file gives the default set, the
// default count plus the eraser in default mode, and records no message.
TEST_F(PlannerCopy, IconSetFromAnotherPlannerFile) {
  TPlanner target;
  ImportToolbarFromPlanner(Fixture("v32-ward.kvf"), target);
  EXPECT_EQ(Codes(target.Toolbar()), (QStringList{"SN", "GA", "MB", "**"}));
  EXPECT_EQ(target.Toolbar().GetIcon(0).Description, "Night shift");

  ImportToolbarFromPlanner(Path("missing.kvf"), target);
  EXPECT_EQ(target.Toolbar().Count(), TKVToolbar::conDefaultIconCount + 1);
  EXPECT_EQ(target.Toolbar().IconSetMode, TKVToolbar::conISDEFAULT);
  EXPECT_TRUE(env.Messages.empty());
}
