// The client configuration file: defaults, reading (current and older form,
// damaged lines), the exact lines written, planner titles and the summary.
#include "ModClientConfig.h"
#include "ModWardtoolINI.h"
#include "TextCodec.h"
#include "WardtoolTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fixture giving each test an empty temporary folder for the settings file and the client file.
class ClientConfigFile : public ::testing::Test {
 protected:
  QString IniPath() const { return root.filePath("wardtool.ini"); }
  QString Path(const QString& name) const { return root.filePath(name); }
  // Writes the lines as client.txt and reads them into a fresh record. A failed write or read
  // fails the test, but the record is still returned.
  TClientConfigFile Read(const QStringList& lines) {
    TClientConfigFile config;
    EXPECT_TRUE(TextCodec::WriteLines(Path("client.txt"), lines));
    TWardtoolINI ini(IniPath());
    EXPECT_TRUE(Wardtool::ReadClientConfigFile(Path("client.txt"), config, ini));
    return config;
  }
  QTemporaryDir root;
};

// Width measure for CutToWidth that counts characters.
int CharCount(const QString& text) { return static_cast<int>(text.size()); }

}  // namespace

TEST_F(ClientConfigFile, DefaultsTakeTheSettingsFile) {
  TWardtoolINI ini(IniPath());
  TClientConfigFile config;
  config.StartMenuUninstall = true;
  config.PlannerFiles.resize(2);
  config.DesktopProgram = true;
  // LoadDefaults turns the install and three start menu switches on and the desktop switch off. It
  // leaves StartMenuUninstall and the planner list as they were. With no setup folder, the file
  // path is the given folder plus client.txt.
  Wardtool::LoadDefaults(config, ini, "/opt/wardtool");
  EXPECT_EQ(config.ConfigFile, "/opt/wardtool/client.txt");  // no automated client setup directory
  EXPECT_EQ(config.ApplicationDirectory, "");
  EXPECT_TRUE(config.InstallAutomatically && config.StartMenuProgram && config.StartMenuHelp && config.StartMenuSamples);
  EXPECT_FALSE(config.DesktopProgram);
  EXPECT_TRUE(config.StartMenuUninstall);
  EXPECT_EQ(config.PlannerFiles.size(), 2u);

  const QString app = MakeDir(root, "app"), setup = MakeDir(root, "auto");
  // Once the settings name both folders, the file path comes from the setup folder and the
  // application folder from the settings.
  ini.SetAppDir(app);
  ini.SetAutoClientSetupDir(setup);
  Wardtool::LoadDefaults(config, ini, "/opt/wardtool");
  EXPECT_EQ(config.ConfigFile, setup + "/client.txt");
  EXPECT_EQ(config.ApplicationDirectory, app);
  EXPECT_EQ(config.AutoClientSetupDir, setup);
}

TEST_F(ClientConfigFile, WrittenBytesAreExact) {
  const QString second = Path("Second.kvf");
  // The planner file holds a comment line starting with three char 254, the format line, three
  // more lines, two title lines and a last line that is never read.
  ASSERT_TRUE(TextCodec::WriteLines(second, {QString(3, QChar(254)) + "comment", "4.0", "a", "b", "c", " North / South ",
                                             "Rota\\2026", "never read"}));
  TClientConfigFile config;
  config.ConfigFile = Path("client.txt");
  config.ApplicationDirectory = "\\\\server\\corvalen";
  config.StartMenuProgram = config.StartMenuSamples = config.StartMenuUninstall = true;
  config.PlannerFiles = {{Path("missing.kvf"), 0, false, false, false}, {second, 2, false, true, true}};
  QString error;
  ASSERT_TRUE(Wardtool::WriteClientConfigFile(config, &error)) << error.toStdString();
  // Lines end in CR LF. Start menu letters A, C and D stand for program, samples and uninstall.
  // The bare PlannerFile= line is written even with planner files set. The missing planner gets
  // the default title. The second joins its two title lines with one blank, turns slash and
  // backslash into blanks and trims only the ends, giving "North   South  Rota 2026".
  EXPECT_EQ(QString::fromLatin1(FileBytes(config.ConfigFile)),
            QString::fromLatin1("InstallAutomatically=Y\r\nApplicationDirectory=\\\\server\\corvalen\r\nStartMenuOptions=ACD\r\n"
            "DesktopOptions=X\r\nAutoRunOptions=X\r\nPlannerFile=\r\n"
            "PlannerFile00=" + Path("missing.kvf").toUtf8() + "\r\nTitles00=Planner file\r\nOptions00=XXXX\r\n"
            "PlannerFile01=" + second.toUtf8() + "\r\nTitles01=North   South  Rota 2026\r\nOptions01=DMTX\r\n"));
  config.StartMenuProgram = config.StartMenuSamples = config.StartMenuUninstall = false;
  config.DesktopProgram = true;
  config.PlannerFiles = {{"a", 3, true, false, false}, {"b", 1, false, false, false}};
  // Entries 2 and 3 are the start menu and desktop options; X means none is chosen.
  EXPECT_EQ(Wardtool::ClientConfigLines(config).mid(2, 2), (QStringList{"StartMenuOptions=X", "DesktopOptions=A"}));
  // Auto-run values 3, 2 and 1 give S, M and N, and 0 gives X; every other letter is X when its
  // flag is off.
  EXPECT_EQ(Wardtool::PlannerOptions(config.PlannerFiles[0]), "XSXP");
  EXPECT_EQ(Wardtool::PlannerOptions(config.PlannerFiles[1]), "XNXX");
}

TEST_F(ClientConfigFile, WriteThatFailsKeepsTheOldFileAndSaysWhy) {
  TClientConfigFile config;
  config.ConfigFile = Path("gone/client.txt");
  QString error;
  // A folder that does not exist makes the write fail with a message.
  EXPECT_FALSE(Wardtool::WriteClientConfigFile(config, &error));
  EXPECT_FALSE(error.isEmpty());
  config.ConfigFile = Path("client.txt");
  ASSERT_TRUE(PutBytes(config.ConfigFile, "old"));
  config.ApplicationDirectory = QString(QChar(0x4E2D));  // not in the file's code page
  EXPECT_FALSE(Wardtool::WriteClientConfigFile(config, &error));
  // A failed write leaves the earlier contents in place.
  EXPECT_EQ(FileBytes(config.ConfigFile), "old");
}

TEST_F(ClientConfigFile, CurrentFormReadsBackWhatWasWritten) {
  TClientConfigFile config;
  config.ConfigFile = Path("client.txt");
  config.ApplicationDirectory = "/srv/app";
  config.StartMenuHelp = config.DesktopProgram = true;
  config.PlannerFiles = {{"/srv/a=b.kvf", 1, true, false, false}, {"/srv/c.kvf", 3, false, true, true}};
  ASSERT_TRUE(Wardtool::WriteClientConfigFile(config));
  TClientConfigFile back;
  // A known application folder is not replaced by the one in the file.
  back.ApplicationDirectory = "/known";
  TWardtoolINI ini(IniPath());
  ASSERT_TRUE(Wardtool::ReadClientConfigFile(config.ConfigFile, back, ini));
  EXPECT_EQ(back.ApplicationDirectory, "/known");
  EXPECT_FALSE(back.StartMenuProgram || back.StartMenuSamples || back.StartMenuUninstall);
  EXPECT_TRUE(back.StartMenuHelp && back.DesktopProgram);
  ASSERT_EQ(back.PlannerFiles.size(), 2u);
  // The first entry is selected after reading.
  EXPECT_EQ(back.SelectedPlanner, 0);
  for (size_t i = 0; i < 2; ++i) {
    const TPlannerFile &a = config.PlannerFiles[i], &b = back.PlannerFiles[i];
    // An equals sign inside a value survives, since only the first one splits key from value.
    EXPECT_EQ(b.FileName, a.FileName);
    EXPECT_EQ(b.AutoRun, a.AutoRun);
    EXPECT_EQ(b.StartMenuShortcut, a.StartMenuShortcut);
    EXPECT_EQ(b.DesktopShortcut, a.DesktopShortcut);
    EXPECT_EQ(b.DefaultFile, a.DefaultFile);
  }
}

TEST_F(ClientConfigFile, OlderSingleFileForm) {
  // Older form: one PlannerFile line and no numbered keys.
  const TClientConfigFile c = Read({"InstallAutomatically=Y", "PlannerFile=C:\\Plans\\Rota.kvf",
                                    "AutoRunOptions=C", "StartMenuOptions=ABE", "DesktopOptions=X"});
  // A and B set program and help, and the unknown E is skipped. In this form the start menu
  // letters also set the single file's start menu shortcut.
  EXPECT_TRUE(c.StartMenuProgram && c.StartMenuHelp);
  EXPECT_FALSE(c.StartMenuSamples || c.StartMenuUninstall || c.DesktopProgram);
  ASSERT_EQ(c.PlannerFiles.size(), 1u);
  EXPECT_EQ(c.PlannerFiles[0].FileName, "C:\\Plans\\Rota.kvf");
  // Auto-run letter C gives 2; with the letters DCB the result is 1.
  EXPECT_EQ(c.PlannerFiles[0].AutoRun, 2);
  EXPECT_TRUE(c.PlannerFiles[0].StartMenuShortcut);
  EXPECT_FALSE(c.PlannerFiles[0].DesktopShortcut || c.PlannerFiles[0].DefaultFile);
  EXPECT_EQ(Read({"PlannerFile=x", "AutoRunOptions=DCB", "DesktopOptions=B"}).PlannerFiles[0].AutoRun, 1);
  EXPECT_TRUE(Read({"PlannerFile=x", "DesktopOptions=B"}).PlannerFiles[0].DesktopShortcut);
  // A file name made only of blanks gives no entry.
  EXPECT_TRUE(Read({"PlannerFile=   ", "AutoRunOptions=D"}).PlannerFiles.empty());
}

TEST_F(ClientConfigFile, ApplicationDirectoryTakenOnlyWhenNoneIsKnown) {
  const QString app = MakeDir(root, "server app");
  // The value is taken with the blanks around it removed.
  ASSERT_TRUE(TextCodec::WriteLines(Path("client.txt"), {"ApplicationDirectory=  " + app + "  "}));
  TWardtoolINI ini(IniPath());
  TClientConfigFile known;
  known.ApplicationDirectory = "/elsewhere";
  ASSERT_TRUE(Wardtool::ReadClientConfigFile(Path("client.txt"), known, ini));
  EXPECT_EQ(known.ApplicationDirectory, "/elsewhere");
  // When a folder is known, the settings file is not written either.
  EXPECT_EQ(ini.ReadValue("Directories", "AppDir"), "");
  TClientConfigFile none;
  ASSERT_TRUE(Wardtool::ReadClientConfigFile(Path("client.txt"), none, ini));
  EXPECT_EQ(none.ApplicationDirectory, app);
  // A fresh settings object sees the folder, so reading stored it in the settings file.
  EXPECT_EQ(TWardtoolINI(IniPath()).GetAppDir(), app);
}

TEST_F(ClientConfigFile, DamagedLinesAreIgnored) {
  // Only keys with the exact stem and a two-digit index count. Lines without an equals sign or
  // with an empty key, unknown keys, other stems, indexes such as 99, -1, 7 or 0x, and the
  // oversize line are skipped without failing the read.
  const TClientConfigFile c =
      Read({"no equals sign at all", "PlannerFile99=/far.kvf", "PlannerFile-1=/minus.kvf", "Options7=DSTP",
            "PlannerFile0x=/hex.kvf", "=value without key", "Unknown=1", "Options01=", "PlannerFile00=/a.kvf",
            "plannerfile02=/lower.kvf", "PlannerFile03=/d.kvf=with=equals", "Titles04=Only a title",
            "Options03=DQ", QString(5000, 'x') + "=" + QString(5000, 'y'), "PlannerFile05"});
  ASSERT_EQ(c.PlannerFiles.size(), 5u);  // 00 to 04: "Titles04" counts, as the setup program writes it
  EXPECT_EQ(c.PlannerFiles[0].FileName, "/a.kvf");
  // Index 01 has only an empty Options line, so it keeps default values.
  EXPECT_EQ(c.PlannerFiles[1].FileName, "");
  EXPECT_EQ(c.PlannerFiles[1].AutoRun, 0);
  EXPECT_EQ(c.PlannerFiles[2].FileName, "");  // the stem is compared exactly
  // An unknown option letter such as Q is ignored, while D still sets the default file.
  EXPECT_EQ(c.PlannerFiles[3].FileName, "/d.kvf=with=equals");
  EXPECT_TRUE(c.PlannerFiles[3].DefaultFile);
  EXPECT_EQ(c.PlannerFiles[3].AutoRun, 0);
  EXPECT_FALSE(c.PlannerFiles[3].DesktopShortcut || c.PlannerFiles[3].StartMenuShortcut);
}

TEST_F(ClientConfigFile, UnreadableFileChangesNothing) {
  TWardtoolINI ini(IniPath());
  TClientConfigFile c;
  c.PlannerFiles.resize(3);
  QString error;
  // Neither a missing file nor a folder can be read. Both return false and leave the record
  // untouched.
  EXPECT_FALSE(Wardtool::ReadClientConfigFile(Path("missing.txt"), c, ini, &error));
  EXPECT_FALSE(Wardtool::ReadClientConfigFile(root.path(), c, ini, &error));  // a folder
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(c.PlannerFiles.size(), 3u);
}

TEST_F(ClientConfigFile, PlannerTitles) {
  // Lines starting with three char 254 are comments and are not counted, whether or not text
  // follows.
  const QString comment = QString(3, QChar(254));
  struct {
    QStringList Lines;
    QString Title;
  } const cases[] = {
      {{"1", "2", "3", "4", "Office", "Rota 2027"}, "Office Rota 2027"},
      {{comment + "x", "1", comment, "2", "3", "4", "A/B", "C\\D", "7"}, "A B C D"},
      {{"1", "2", "3", "4", "  ", "  "}, "Planner file"},
      {{"1", "2", "3", "4", "Only five"}, "Only five"},
      {{"1", "2"}, "Planner file"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(TextCodec::WriteLines(Path("p.kvf"), c.Lines));
    EXPECT_EQ(Wardtool::ReadPlannerTitle(Path("p.kvf")), c.Title) << c.Lines.join('|').toStdString();
  }
  // A missing file and a folder also give the default title.
  EXPECT_EQ(Wardtool::ReadPlannerTitle(Path("none.kvf")), "Planner file");
  EXPECT_EQ(Wardtool::ReadPlannerTitle(root.path()), "Planner file");
}

TEST_F(ClientConfigFile, SummaryLines) {
  TClientConfigFile c;
  c.ConfigFile = "/srv/auto/client.txt";
  c.ApplicationDirectory = "/srv/app";
  // With no shortcuts and no planner options, each group reports none.
  EXPECT_EQ(Wardtool::SummaryLines(c),
            (QStringList{"-Save client configuration file to:", "/srv/auto/client.txt", "-Corvalen directory is:",
                         "/srv/app", "-No shortcuts to be added to Start Menu", "-No shortcuts to be added to desktop",
                         "-No planner files specified to run automatically at Windows startup",
                         "-No planner files specified to open by default when Corvalen starts"}));
  c.StartMenuHelp = c.StartMenuUninstall = c.DesktopProgram = true;
  c.PlannerFiles = {{"/a.kvf", 2, true, true, true}, {"/b.kvf", 0, false, false, false}};
  // Only the first planner file has options, so the second appears in no line. The lines run:
  // start menu items, start menu planner shortcuts, desktop items, auto-run, default.
  EXPECT_EQ(Wardtool::SummaryLines(c).mid(4),
            (QStringList{"-Add shortcut to help file to Start Menu", "-Add shortcut to uninstall program to Start Menu",
                         "-Add shortcut to </a.kvf> to Start Menu", "-Add shortcut to program to desktop",
                         "-Add shortcut to </a.kvf> to desktop",
                         "-The planner file </a.kvf> is specified to run automatically at Windows startup",
                         "-The planner file </a.kvf> is specified to open by default when Corvalen starts"}));
}

TEST(SummaryCutting, EveryRowTakesAtLeastOneCharacter) {
  // Rows take as many characters as fit the width: 8 characters at width 3 give rows of 3, 3 and
  // 2.
  EXPECT_EQ(Wardtool::CutToWidth("abcdefgh", 8, CharCount), QStringList{"abcdefgh"});
  EXPECT_EQ(Wardtool::CutToWidth("abcdefgh", 3, CharCount), (QStringList{"abc", "def", "gh"}));
  // A width of zero or less still puts one character in each row, and empty text gives one empty
  // row.
  EXPECT_EQ(Wardtool::CutToWidth("abc", 0, CharCount), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(Wardtool::CutToWidth("abc", -30, CharCount), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(Wardtool::CutToWidth("", 0, CharCount), QStringList{""});
}
