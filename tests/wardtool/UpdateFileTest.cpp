/*
 * Tests that recording a program update stores it in the wardtool ini and rewrites the whole
 * update file in the program folder and in each planner folder. They also check that a folder that
 * cannot be written, or a stored date that cannot be read, is reported without stopping the rest.
 * Each test builds folders under a temporary root and points a TWardtoolINI at them. It then calls
 * Wardtool::RecordProgramUpdate and compares three things: the bytes written, the sections as
 * ReadAsPlanner finds them, and the UpdateHistory lines.
 */
#include <gtest/gtest.h>

#include "Clock.h"
#include "IniFile.h"
#include "ModDates.h"
#include "ModUpdateFile.h"
#include "ModWardtoolINI.h"
#include "WardtoolTestSupport.h"

namespace {

// Turns a calendar date into the TDateTime that ReadUpdate returns, so stored dates can be
// compared directly.
TDateTime Day(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

// One section as the planner reads it; the defaulted == lets EXPECT_EQ compare whole vectors of
// them.
struct PublishedUpdate {
  QString Date;  // "yyyymmdd"
  QString RunSetup;
  bool operator==(const PublishedUpdate&) const = default;
};

// Reads an update file the way the planner program does: sections from 0
// until the first one without a date, "Date" and "RunSetup" of each.
std::vector<PublishedUpdate> ReadAsPlanner(const QString& path) {
  IniFile f;
  std::vector<PublishedUpdate> out;
  // A target that fails to load gives an empty list, so a missing file shows as a mismatch in the
  // expectation.
  if (f.Load(path) != TextCodec::ReadResult::Ok) return out;
  for (int n = 0; n < 1000000; ++n) {
    // Sections are numbered from 0 with no gaps expected: Update000000, Update000001, and so on.
    const QString section = QStringLiteral("Update") + Wardtool::SixDigits(n);
    const QString date = f.ReadString(section, "Date");
    // An empty Date ends the scan, so every section after a dateless one is invisible to the
    // planner.
    if (date.isEmpty()) break;
    out.push_back({date, f.ReadString(section, "RunSetup")});
  }
  return out;
}

// The ini file and every folder a test makes live under root, which QTemporaryDir deletes when the
// fixture ends.
class UpdateFile : public ::testing::Test {
 protected:
  QString IniPath() const { return root.filePath("wardtool.ini"); }
  QTemporaryDir root;
};

}  // namespace

TEST_F(UpdateFile, OneUpdateExactBytesInEveryTarget) {
  const QString app = MakeDir(root, "app");
  const QString setup = MakeDir(root, "setup");
  // A comma and a space in a planner folder name must not stop the file being written there.
  const QString plan = MakeDir(root, "plan, north");
  TWardtoolINI ini(IniPath());
  ASSERT_TRUE(ini.SetAppDir(app));
  ASSERT_TRUE(ini.SetSetupDir(setup + "/"));
  ASSERT_TRUE(ini.AddPlannerDir(1, plan));

  const Wardtool::TRecordResult r = Wardtool::RecordProgramUpdate(ini, QDate(2026, 3, 1));
  ASSERT_TRUE(r.Recorded);
  EXPECT_TRUE(r.Publish.Ok());
  EXPECT_EQ(r.Publish.Report(ini.FileName()), "");
  EXPECT_EQ(ini.GetLastUpdate(), 0);
  // Lines end in CR LF, and RunSetup holds the setup folder without the trailing "/" it was set
  // with on the line above.
  const QByteArray expected = "[Update000000]\r\nDate=20260301\r\nRunSetup=" + setup.toLatin1() + "\r\n";
  const QStringList targets{QDir(app).filePath("corvbase.kvk"), QDir(plan).filePath("corvbase.kvk")};
  // Written lists the program folder's file first, then the planner folders' files in the order
  // they were added.
  EXPECT_EQ(r.Publish.Written, targets);
  for (const QString& t : targets) EXPECT_EQ(FileBytes(t), expected) << t.toStdString();
  EXPECT_EQ(ReadAsPlanner(targets[0]), (std::vector<PublishedUpdate>{{"20260301", setup}}));
  // The history gives a date line per update, plus "     - Program update" for an update that has
  // a setup folder.
  EXPECT_EQ(Wardtool::UpdateHistory(ini), QStringList({"Sunday, 1 March 2026", "     - Program update"}));
}

TEST_F(UpdateFile, ThreeUpdatesRewriteTheWholeFile) {
  const QString app = MakeDir(root, "app");
  const QString setup = MakeDir(root, "setup");
  const QString target = QDir(app).filePath("corvbase.kvk");
  // Old content is replaced, not appended to: the expected bytes hold only the three sections.
  ASSERT_TRUE(PutBytes(target, "old content that is replaced whole\r\n"));
  TWardtoolINI ini(IniPath());
  ASSERT_TRUE(ini.SetAppDir(app));
  // With no setup folder yet, section 0 gets no RunSetup line and its history entry is the date
  // alone.
  ASSERT_TRUE(Wardtool::RecordProgramUpdate(ini, QDate(2025, 11, 2)).Recorded);  // no setup folder set
  ASSERT_TRUE(ini.SetSetupDir(setup));
  ASSERT_TRUE(Wardtool::RecordProgramUpdate(ini, QDate(2026, 1, 31)).Recorded);
  const Wardtool::TRecordResult r = Wardtool::RecordProgramUpdate(ini, QDate(2026, 12, 14));
  ASSERT_TRUE(r.Recorded);
  EXPECT_TRUE(r.Publish.Ok());
  // GetLastUpdate gives the number of the newest section: three updates make it 2.
  EXPECT_EQ(ini.GetLastUpdate(), 2);
  EXPECT_EQ(FileBytes(target), "[Update000000]\r\nDate=20251102\r\n"
                               "[Update000001]\r\nDate=20260131\r\nRunSetup=" + setup.toLatin1() + "\r\n"
                               "[Update000002]\r\nDate=20261214\r\nRunSetup=" + setup.toLatin1() + "\r\n");
  EXPECT_EQ(ReadAsPlanner(target),
            (std::vector<PublishedUpdate>{{"20251102", ""}, {"20260131", setup}, {"20261214", setup}}));
  EXPECT_EQ(Wardtool::UpdateHistory(ini),
            QStringList({"Sunday, 2 November 2025", "Saturday, 31 January 2026", "     - Program update",
                         "Monday, 14 December 2026", "     - Program update"}));
}

TEST_F(UpdateFile, NothingRecordedOrNowhereToWrite) {
  TWardtoolINI ini(IniPath());
  EXPECT_TRUE(Wardtool::UpdateFileTargets(ini).isEmpty());
  const Wardtool::TPublishResult none = Wardtool::WriteUpdateFiles(ini);
  EXPECT_TRUE(none.Ok());
  EXPECT_TRUE(none.Written.isEmpty());
  EXPECT_TRUE(Wardtool::UpdateHistory(ini).isEmpty());

  // No program directory and no planner directories: recorded, written nowhere.
  const Wardtool::TRecordResult r = Wardtool::RecordProgramUpdate(ini, QDate(2026, 3, 1));
  EXPECT_TRUE(r.Recorded);
  EXPECT_TRUE(r.Publish.Written.isEmpty());
  EXPECT_TRUE(r.Publish.Ok());
  // A fresh TWardtoolINI reads the file back, which shows the update was saved to disk and not
  // only held in memory.
  EXPECT_EQ(TWardtoolINI(IniPath()).GetLastUpdate(), 0);
  EXPECT_EQ(TWardtoolINI(IniPath()).ReadUpdate(0).Date, Day(2026, 3, 1));
  EXPECT_EQ(Wardtool::UpdateHistory(ini), QStringList({"Sunday, 1 March 2026"}));
}

TEST_F(UpdateFile, AFolderThatCannotBeWrittenDoesNotStopTheOthers) {
  const QString app = MakeDir(root, "app");
  const QString bad = MakeDir(root, "bad");
  const QString good = MakeDir(root, "good");
  const QString gone = MakeDir(root, "gone");
  // A folder in the place of the file: the file cannot be replaced there.
  ASSERT_TRUE(QDir(bad).mkdir("corvbase.kvk"));
  TWardtoolINI ini(IniPath());
  ASSERT_TRUE(ini.SetAppDir(app));
  ASSERT_TRUE(ini.AddPlannerDir(1, bad));
  ASSERT_TRUE(ini.AddPlannerDir(2, gone));
  ASSERT_TRUE(ini.AddPlannerDir(3, good));
  // The "gone" folder is removed after it was listed; it appears in neither Written nor Failed,
  // and no file is created there.
  ASSERT_TRUE(QDir(gone).removeRecursively());

  const Wardtool::TRecordResult r = Wardtool::RecordProgramUpdate(ini, QDate(2026, 3, 1));
  ASSERT_TRUE(r.Recorded);
  // Ok is false as soon as one folder fails, even though the other two were written.
  EXPECT_FALSE(r.Publish.Ok());
  EXPECT_EQ(r.Publish.Written,
            QStringList({QDir(app).filePath("corvbase.kvk"), QDir(good).filePath("corvbase.kvk")}));
  ASSERT_EQ(r.Publish.Failed.size(), 1u);
  EXPECT_EQ(r.Publish.Failed[0].first, bad);
  EXPECT_FALSE(r.Publish.Failed[0].second.isEmpty());
  EXPECT_EQ(FileBytes(QDir(good).filePath("corvbase.kvk")), "[Update000000]\r\nDate=20260301\r\n");
  EXPECT_FALSE(QFile::exists(QDir(gone).filePath("corvbase.kvk")));
  const QString report = r.Publish.Report(ini.FileName());
  EXPECT_TRUE(report.startsWith("The update file could not be written to these directories:\n" +
                                QDir::toNativeSeparators(bad) + ": "))
      << report.toStdString();
}

TEST_F(UpdateFile, AnUnreadableDateIsReportedAndNeverPublished) {
  const QString app = MakeDir(root, "app");
  const QString target = QDir(app).filePath("corvbase.kvk");
  TWardtoolINI ini(IniPath());
  ASSERT_TRUE(ini.SetAppDir(app));
  ASSERT_TRUE(Wardtool::RecordProgramUpdate(ini, QDate(2026, 12, 14)).Recorded);
  const QByteArray published = FileBytes(target);
  ASSERT_EQ(published, "[Update000000]\r\nDate=20261214\r\n");
  {
    // The same file under another date order: 14/12/2026 is no American date.
    LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));
    // Under the US date order the stored "14/12/2026" cannot be read. The new update is still
    // recorded, but no file is written and the old bytes stay.
    const Wardtool::TRecordResult r = Wardtool::RecordProgramUpdate(ini, QDate(2026, 12, 20));
    EXPECT_TRUE(r.Recorded);
    EXPECT_FALSE(r.Publish.Ok());
    EXPECT_TRUE(r.Publish.Written.isEmpty());
    ASSERT_EQ(r.Publish.BadDates.size(), 1u);
    EXPECT_EQ(r.Publish.BadDates[0].Number, 0);
    EXPECT_EQ(r.Publish.BadDates[0].Text, "14/12/2026");
    EXPECT_EQ(FileBytes(target), published);  // the old list stays, no zero date
    EXPECT_EQ(r.Publish.Report(ini.FileName()),
              "The update file has not been written, because these update dates in " +
                  QDir::toNativeSeparators(ini.FileName()) + " cannot be read:\nUpdate 000000: \"14/12/2026\"\n"
                  "Correct these dates and save the update again.");
    // An unreadable date is shown quoted in the history in place of its date line.
    EXPECT_EQ(Wardtool::UpdateHistory(ini),
              QStringList({"Date cannot be read: \"14/12/2026\"", "Sunday, 20 December 2026"}));
  }
  // A section without a date is not published as the zero date either.
  ASSERT_TRUE(ini.WriteValue("Update000001", "Date", ""));
  QStringList lines;
  std::vector<Wardtool::TBadUpdateDate> bad;
  // UpdateFileLines refuses to build any lines while a date is bad, and it lists each bad date
  // through the pointer.
  EXPECT_FALSE(Wardtool::UpdateFileLines(ini, lines, &bad));
  EXPECT_TRUE(lines.isEmpty());
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].Number, 1);
  EXPECT_EQ(bad[0].Text, "");
}
