/*
 * Tests for TWardtoolINI: reading a missing, damaged or unreadable file, writing every kind of
 * value, and the file bytes that result. Each write goes straight to disk, so a test can compare
 * FileBytes right after a call, and a second TWardtoolINI on the same path reads back what the
 * first one wrote. Reads of a missing or damaged file give defaults: empty texts, zero maxima, and
 * -1 for the last update. A failed write keeps the old file and leaves a reason in LastError,
 * which the next successful write clears.
 */
#include <gtest/gtest.h>

#include "ModDates.h"
#include "ModWardtoolINI.h"
#include "WardtoolTestSupport.h"

namespace {

// Turns a calendar date into a TDateTime, so expected dates compare directly with the Date read
// back from an update section.
TDateTime Day(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

// Every test gets a new temporary directory, so the ini file does not exist until a test writes
// it.
class WardtoolIni : public ::testing::Test {
 protected:
  QString IniPath() const { return root.filePath("wardtool.ini"); }
  QTemporaryDir root;
};

}  // namespace

// Constructing and reading must not create the file; -1 means not even Update000000 exists.
TEST_F(WardtoolIni, NoFileReadsAsEmpty) {
  const TWardtoolINI ini(IniPath());
  EXPECT_EQ(ini.FileName(), IniPath());
  EXPECT_EQ(ini.GetLastUpdate(), -1);
  EXPECT_EQ(ini.GetAppDir(), "");
  EXPECT_EQ(ini.GetSetupDir(), "");
  EXPECT_EQ(ini.GetAutoClientSetupDir(), "");
  EXPECT_EQ(ini.GetPlannerDirMax(), 0);
  EXPECT_EQ(ini.GetInstallationMax(), 0);
  EXPECT_EQ(ini.GetPlannerDir(1), "");
  EXPECT_TRUE(ini.PlannerDirs().isEmpty());
  EXPECT_TRUE(ini.Installations().isEmpty());
  EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(WardtoolIni, EveryValueRoundTripsWithBackslashesAndCommas) {
  // Directory names with a backslash, a comma and a quote are ordinary names here.
  const QString app = MakeDir(root, "prog\\corvalen,4");
  const QString setup = MakeDir(root, "setup \"new\"");
  const QString client = MakeDir(root, "auto,client");
  const QString plan1 = MakeDir(root, "plans\\north");
  const QString plan2 = MakeDir(root, "plans,south");
  {
    TWardtoolINI ini(IniPath());
    EXPECT_TRUE(ini.SetAppDir(app));
    // Blanks around the value are trimmed before it is stored, so GetSetupDir gives setup alone.
    EXPECT_TRUE(ini.SetSetupDir("  " + setup + " \t"));
    EXPECT_TRUE(ini.SetAutoClientSetupDir(client));
    EXPECT_TRUE(ini.AddPlannerDir(1, plan1));
    EXPECT_TRUE(ini.AddPlannerDir(2, plan2));
    EXPECT_TRUE(ini.SetInstallation(1, "PC-01, stand-alone, C:\\Program Files\\Corvalen"));
    // An empty installation is still written and still raises Max, to 2 here and then 3.
    EXPECT_TRUE(ini.SetInstallation(2, ""));
    EXPECT_TRUE(ini.SetInstallation(3, "  \"quoted\" = client  "));
    EXPECT_TRUE(ini.WriteUpdate(0, {Day(2026, 3, 1), setup + "/"}));
    // A RunSetup of blanks only is left out, so only Date is written for Update000001.
    EXPECT_TRUE(ini.WriteUpdate(1, {Day(2026, 12, 14), "   "}));
    EXPECT_TRUE(ini.WriteValue("Other", "Free", "\\\\srv\\a,b"));
    EXPECT_EQ(ini.GetLastUpdate(), 1);
  }
  // A new reader on the same path, so every value below comes from the file and not from memory.
  const TWardtoolINI ini(IniPath());
  EXPECT_EQ(ini.GetAppDir(), app);
  EXPECT_EQ(ini.GetSetupDir(), setup);
  EXPECT_EQ(ini.GetAutoClientSetupDir(), client);
  EXPECT_EQ(ini.GetPlannerDirMax(), 2);
  EXPECT_EQ(ini.GetPlannerDir(1), plan1);
  EXPECT_EQ(ini.GetPlannerDir(2), plan2);
  EXPECT_EQ(ini.PlannerDirs(), QStringList({plan1, plan2}));
  EXPECT_EQ(ini.GetInstallationMax(), 3);
  EXPECT_EQ(ini.Installations(),
            QStringList({"PC-01, stand-alone, C:\\Program Files\\Corvalen", "", "\"quoted\" = client"}));
  EXPECT_EQ(ini.GetLastUpdate(), 1);
  const TUpdateStructure u0 = ini.ReadUpdate(0);
  EXPECT_EQ(u0.Date, Day(2026, 3, 1));
  EXPECT_EQ(u0.RunSetup, setup + "/");
  const TUpdateStructure u1 = ini.ReadUpdate(1);
  EXPECT_EQ(u1.Date, Day(2026, 12, 14));
  EXPECT_EQ(u1.RunSetup, "");  // blanks only: not written
  // Section and key names are matched without regard to case: "other"/"free" finds [Other] Free.
  EXPECT_EQ(ini.ReadValue("other", "free"), "\\\\srv\\a,b");

  // The file itself, in the order the values were first written.
  const QByteArray expected =
      "[Directories]\r\nAppDir=" + app.toLatin1() + "\r\nSetupDir=" + setup.toLatin1() +
      "\r\nAutoClientSetupDir=" + client.toLatin1() +
      "\r\n\r\n[PlannerDirectories]\r\n000001=" + plan1.toLatin1() + "\r\nMax=2\r\n000002=" + plan2.toLatin1() +
      "\r\n\r\n[Installations]\r\n000001=PC-01, stand-alone, C:\\Program Files\\Corvalen\r\nMax=3\r\n000002=\r\n"
      "000003=\"quoted\" = client\r\n"
      "\r\n[Update000000]\r\nDate=01/03/2026\r\nRunSetup=" + setup.toLatin1() + "/\r\n"
      "\r\n[Update000001]\r\nDate=14/12/2026\r\n"
      "\r\n[Other]\r\nFree=\\\\srv\\a,b\r\n";
  // Lines end in CRLF, sections are split by an empty line, dates are written as dd/MM/yyyy, and
  // Max sits after the first numbered key because it was first written with that key.
  EXPECT_EQ(FileBytes(IniPath()), expected) << FileBytes(IniPath()).toStdString();
}

TEST_F(WardtoolIni, DamagedFileReadsAsDefaultsAndKeepsWhatItHolds) {
  const QString plan = MakeDir(root, "plan");
  const QByteArray damaged =
      QByteArray("\x01\xff garbage line\r\n") +
      "[Directories\r\n"            // header without its bracket still names the section
      "AppDir=" + plan.toLatin1() + "\r\n"
      "SetupDir\r\n"                // no "="
      "[PlannerDirectories]\r\n"
      "Max=lots\r\n"
      "1=" + plan.toLatin1() + "\r\n"  // not a six-digit key
      "[Installations]\r\n"
      "Max=999999999\r\n"
      "000002=second\r\n"
      "[Update000000]\r\n"
      "Date=not a date\r\n"
      "RunSetup=" + plan.toLatin1() + "\r\n"
      "[Update000001]\r\n"
      "Date=02/01/2026\r\n";
  ASSERT_TRUE(PutBytes(IniPath(), damaged));
  TWardtoolINI ini(IniPath());
  EXPECT_EQ(ini.GetAppDir(), plan);
  EXPECT_EQ(ini.GetSetupDir(), "");
  // "Max=lots" reads as 0, and the key "1" is not a six-digit number, so no planner directory is
  // found.
  EXPECT_EQ(ini.GetPlannerDirMax(), 0);
  EXPECT_TRUE(ini.PlannerDirs().isEmpty());
  EXPECT_EQ(ini.GetInstallationMax(), 999999999);
  // The list stops at the highest key present (000002), not at Max, so a huge Max does not yield a
  // huge list.
  EXPECT_EQ(ini.Installations(), QStringList({"", "second"}));  // no endless list of empty lines
  EXPECT_EQ(ini.GetLastUpdate(), 1);
  TUpdateStructure u;
  QString text;
  // This ReadUpdate overload returns false when Date cannot be parsed and hands back the raw text;
  // Date is then 0, but RunSetup is still read.
  EXPECT_FALSE(ini.ReadUpdate(0, u, &text));
  EXPECT_EQ(text, "not a date");
  EXPECT_EQ(u.Date, 0);
  EXPECT_EQ(u.RunSetup, plan);
  EXPECT_TRUE(ini.ReadUpdate(1, u, &text));
  EXPECT_EQ(u.Date, Day(2026, 1, 2));

  // A write changes its own line and nothing else.
  EXPECT_TRUE(ini.SetInstallation(1, "first"));
  QByteArray after = damaged;
  // A new key goes at the end of its section, and the garbage and broken lines around it stay byte
  // for byte.
  after.replace("000002=second", "000002=second\r\n000001=first");
  EXPECT_EQ(FileBytes(IniPath()), after);
}

TEST_F(WardtoolIni, UpdateNumberingFollowsTheUnbrokenRun) {
  ASSERT_TRUE(PutBytes(IniPath(),
                       "[Update000000]\r\nDate=01/01/2026\r\n[Update000001]\r\nDate=02/01/2026\r\n"
                       "[Update000003]\r\nDate=04/01/2026\r\nRunSetup=/old/setup\r\nExtra=1\r\n"));
  TWardtoolINI ini(IniPath());
  // GetLastUpdate counts sections from Update000000 upward and stops at the first number that is
  // missing.
  EXPECT_EQ(ini.GetLastUpdate(), 1);  // number 3 comes after a gap
  EXPECT_TRUE(ini.WriteUpdate(ini.GetLastUpdate() + 1, {Day(2026, 1, 3), ""}));
  EXPECT_EQ(ini.GetLastUpdate(), 2);
  // The next update lands on the old section 3, which keeps none of its values.
  EXPECT_TRUE(ini.WriteUpdate(ini.GetLastUpdate() + 1, {Day(2026, 1, 5), ""}));
  EXPECT_EQ(ini.GetLastUpdate(), 3);
  const TUpdateStructure u = ini.ReadUpdate(3);
  EXPECT_EQ(u.Date, Day(2026, 1, 5));
  EXPECT_EQ(u.RunSetup, "");
  // Writing an update replaces its whole section, so keys that were not written are dropped.
  EXPECT_EQ(ini.ReadValue("Update000003", "Extra"), "");
  // A fresh reader counts the same run from the file alone.
  EXPECT_EQ(TWardtoolINI(IniPath()).GetLastUpdate(), 3);
}

TEST_F(WardtoolIni, PlannerDirectoriesListedOnceByTheFileSystemCaseRule) {
  const QString a = MakeDir(root, "Plans");
  const QString b = MakeDir(root, "gone");
  TWardtoolINI ini(IniPath());
  EXPECT_TRUE(ini.AddPlannerDir(1, a));
  // The text is trimmed before it is compared, and a duplicate is refused quietly: the call
  // returns true and Max stays 1.
  EXPECT_TRUE(ini.AddPlannerDir(ini.GetPlannerDirMax() + 1, " " + a + " "));  // same text: not again
  EXPECT_EQ(ini.GetPlannerDirMax(), 1);
  // The same path spelled in lower case, which names the same directory only where the file system
  // ignores case.
  const QString lower = QDir(root.path()).filePath("plans");
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  EXPECT_TRUE(ini.AddPlannerDir(2, lower));
  EXPECT_EQ(ini.GetPlannerDirMax(), 1);
#else
  // Another directory on a case-sensitive file system.
  MakeDir(root, "plans");
  EXPECT_TRUE(ini.AddPlannerDir(2, lower));
  EXPECT_EQ(ini.GetPlannerDirMax(), 2);
  EXPECT_EQ(ini.PlannerDirs(), QStringList({a, lower}));
#endif
  // A listed directory that vanished reads as empty and is no duplicate.
  EXPECT_TRUE(ini.AddPlannerDir(3, b));
  ASSERT_TRUE(QDir(b).removeRecursively());
  // GetPlannerDir gives "" for a directory that no longer exists, while ReadValue shows the stored
  // text.
  EXPECT_EQ(ini.GetPlannerDir(3), "");
  EXPECT_EQ(ini.ReadValue("PlannerDirectories", "000003"), b);  // the stored text stays
  QDir().mkpath(b);
  EXPECT_EQ(ini.GetPlannerDir(3), b);
  QDir(b).removeRecursively();
  // Key 3 still holds b, yet b can be added again at 5 because a vanished entry is no duplicate;
  // Max jumps to 5 and leaves 4 unused.
  EXPECT_TRUE(ini.AddPlannerDir(5, b));
  EXPECT_EQ(ini.GetPlannerDirMax(), 5);
  EXPECT_EQ(ini.ReadValue("PlannerDirectories", "000005"), b);
  // A lower number does not lower Max.
  EXPECT_TRUE(ini.AddPlannerDir(4, MakeDir(root, "four")));
  EXPECT_EQ(ini.GetPlannerDirMax(), 5);
}

TEST_F(WardtoolIni, DirectoriesThatVanishReadEmptyAndClearsTakeOnlyZero) {
  const QString app = MakeDir(root, "app");
  TWardtoolINI ini(IniPath());
  ASSERT_TRUE(ini.SetAppDir(app));
  ASSERT_TRUE(ini.SetInstallation(2, "two"));
  ASSERT_TRUE(ini.AddPlannerDir(1, app));
  EXPECT_EQ(ini.GetInstallationMax(), 2);
  EXPECT_EQ(ini.Installations(), QStringList({"", "two"}));
  ASSERT_TRUE(QDir(app).removeRecursively());
  // GetAppDir checks that the directory exists; the raw value remains in the file.
  EXPECT_EQ(ini.GetAppDir(), "");
  EXPECT_EQ(ini.ReadValue("directories", "appdir"), app);

  // A nonzero argument clears nothing but still returns true; only 0 empties the list below.
  EXPECT_TRUE(ini.ClearInstallations(1));
  EXPECT_TRUE(ini.ClearPlannerDirs(-1));
  EXPECT_EQ(ini.GetInstallation(2), "two");
  EXPECT_EQ(ini.ReadValue("PlannerDirectories", "000001"), app);
  EXPECT_TRUE(ini.ClearInstallations(0));
  EXPECT_TRUE(ini.ClearPlannerDirs(0));
  EXPECT_EQ(ini.GetInstallationMax(), 0);
  EXPECT_EQ(ini.GetPlannerDirMax(), 0);
  // Clearing the planner directories removes their keys and resets Max; the Directories section is
  // left as it was.
  EXPECT_EQ(ini.ReadValue("PlannerDirectories", "000001"), "");
  EXPECT_EQ(ini.ReadValue("Directories", "AppDir"), app);
}

TEST_F(WardtoolIni, AFileThatCannotBeReadIsNeverOverwritten) {
  // A folder in the place of the file: it can be neither read nor replaced.
  ASSERT_TRUE(QDir(root.path()).mkdir("wardtool.ini"));
  TWardtoolINI ini(IniPath());
  EXPECT_EQ(ini.GetLastUpdate(), -1);
  // A path that cannot be opened as a file makes every write fail with a reason, and nothing is
  // put in place of the folder.
  EXPECT_FALSE(ini.SetAppDir(root.path()));
  EXPECT_FALSE(ini.LastError().isEmpty());
  EXPECT_FALSE(ini.WriteUpdate(0, {Day(2026, 1, 1), ""}));
  EXPECT_EQ(ini.GetLastUpdate(), -1);
  EXPECT_TRUE(QFileInfo(IniPath()).isDir());
}

TEST_F(WardtoolIni, AFailedSaveLeavesTheOldFile) {
  TWardtoolINI ini(IniPath());
  ASSERT_TRUE(ini.SetInstallation(1, "kept"));
  const QByteArray before = FileBytes(IniPath());
  // A character the file's code page cannot hold.
  EXPECT_FALSE(ini.SetInstallation(1, QString::fromUtf8("\u0416")));
  EXPECT_FALSE(ini.LastError().isEmpty());
  EXPECT_EQ(FileBytes(IniPath()), before);
  // A line break cannot be held by one value.
  EXPECT_FALSE(ini.SetInstallation(2, "a\nb"));
  EXPECT_FALSE(ini.WriteValue("Directories", "AppDir", "x\r\ny"));
  EXPECT_EQ(FileBytes(IniPath()), before);
  // A successful write after failures clears LastError.
  EXPECT_TRUE(ini.SetInstallation(2, "ok"));
  EXPECT_TRUE(ini.LastError().isEmpty());
}
