/*
 * Tests the autostart service that records, for each planner file, whether and how the program
 * starts at login. ConfigHome points XDG_CONFIG_HOME at a temporary folder, so XdgEntries writes
 * its numbered desktop entries there, and each test can read or plant entry files by number. The
 * tests drive Write and Read on XdgEntries and check the files' exact bytes. Others cover quoting
 * the Exec value and splitting it back, choosing the autostart folder, replacing the service
 * through Install, and mapping modes to switches.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../common/FullDisk.h"
#include "AutoStart.h"

using AutoStart::Mode;

namespace {

// Points XDG_CONFIG_HOME at a fresh folder for one test.
class ConfigHome {
 public:
  // The old value and whether the variable was set at all are both kept, because an empty value
  // alone cannot tell "unset" from "set to empty"; the destructor needs that to restore the
  // variable or unset it.
  ConfigHome() : old_(qgetenv("XDG_CONFIG_HOME")), had_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
  }
  ~ConfigHome() {
    if (had_)
      qputenv("XDG_CONFIG_HOME", old_);
    else
      qunsetenv("XDG_CONFIG_HOME");
  }
  QString Autostart() const { return dir_.path() + "/autostart"; }
  // The file name comes from XdgEntries::FileName, so the test follows the library's own numbering
  // instead of spelling names out.
  QString Entry(int n) const { return Autostart() + "/" + AutoStart::XdgEntries::FileName(n); }
  // A missing or unreadable file reads as an empty array, so tests that need absence check
  // QFile::exists instead.
  QByteArray Read(int n) const {
    QFile f(Entry(n));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The autostart folder is created first, since no entry may exist yet; a failed ASSERT_TRUE here
  // only leaves Put, not the calling test.
  void Put(int n, const QByteArray& text) const {
    QDir().mkpath(Autostart());
    QFile f(Entry(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

 private:
  // The temporary folder and every entry in it are removed when the object goes.
  QTemporaryDir dir_;
  QByteArray old_;
  bool had_;
};

const QString kProgram = "/opt/Corvalen/bin/Corvalen40";

}  // namespace

// Mode::Tray gives the "/s" switch, and the program and the path are each quoted with the blank in
// the path kept. Read matches the whole path exactly and with its letter case, never a prefix or a
// part.
TEST(AutoStart, EntryKeepsThePathExactlyAndReadsBack) {
  ConfigHome home;
  AutoStart::XdgEntries entries(QString(), kProgram);
  const QString path = "/home/Anna/Planners/Ward A.kvf";
  QString error;
  ASSERT_TRUE(entries.Write(path, Mode::Tray, &error)) << error.toStdString();
  // The expected text shows entry number 1 written into the Name as two digits.
  EXPECT_EQ(home.Read(1),
            "[Desktop Entry]\nType=Application\nName=Corvalen(01)\n"
            "Exec=\"/opt/Corvalen/bin/Corvalen40\" \"/s\" \"/home/Anna/Planners/Ward A.kvf\"\n"
            "Terminal=false\n");
  EXPECT_EQ(entries.Read(path), Mode::Tray);
  // Another letter case is another file here.
  EXPECT_EQ(entries.Read(path.toLower()), Mode::None);
  // A path that only contains, or is contained in, the entry's path is not it.
  EXPECT_EQ(entries.Read("/home/Anna/Planners/Ward A.kv"), Mode::None);
  EXPECT_EQ(entries.Read("Ward A.kvf"), Mode::None);
  EXPECT_EQ(entries.Read(path + ".bak"), Mode::None);
}

// Writing a, then b (which contains a's path), then a again updates entry 1 in place rather than
// taking a third number. A later Mode::None deletes file 1 and leaves b in entry 2.
TEST(AutoStart, WritingAgainUpdatesTheSameEntryAndNoneRemovesIt) {
  ConfigHome home;
  AutoStart::XdgEntries entries(QString(), kProgram);
  const QString a = "/srv/plans/A.kvf";
  const QString b = "/srv/plans/A.kvf.old";  // contains a's path
  ASSERT_TRUE(entries.Write(a, Mode::Normal));
  ASSERT_TRUE(entries.Write(b, Mode::Tray));
  ASSERT_TRUE(entries.Write(a, Mode::Minimised));
  EXPECT_TRUE(home.Read(1).contains("\"/m\" \"/srv/plans/A.kvf\"\n"));
  EXPECT_TRUE(home.Read(2).contains("\"/s\" \"/srv/plans/A.kvf.old\"\n"));
  EXPECT_FALSE(QFile::exists(home.Entry(3)));
  EXPECT_EQ(entries.Read(a), Mode::Minimised);
  EXPECT_EQ(entries.Read(b), Mode::Tray);

  ASSERT_TRUE(entries.Write(a, Mode::None));
  EXPECT_FALSE(QFile::exists(home.Entry(1)));
  EXPECT_EQ(entries.Read(a), Mode::None);
  EXPECT_EQ(entries.Read(b), Mode::Tray);  // the longer path was not taken for a
  // Writing Mode::None for a path with no entry still succeeds.
  EXPECT_TRUE(entries.Write(a, Mode::None));  // nothing left to remove

  // The first free number is reused.
  ASSERT_TRUE(entries.Write("/srv/plans/C.kvf", Mode::Normal));
  EXPECT_TRUE(home.Read(1).contains("\"/n\" \"/srv/plans/C.kvf\""));
}

// TRoomLimit caps the room left for writing. With room 0 and with one byte less than the old entry
// (the Tray entry is as long as the Normal one, since "/s" and "/n" are the same length), neither
// the update of a nor the new entry for B fits. Afterwards entry 1 holds its old bytes, and the
// folder lists only that file, so a failed write leaves nothing else behind.
TEST(AutoStart, AnEntryThatDoesNotFitOnTheDiskIsReportedAndTheOldOneKept) {
  ConfigHome home;
  AutoStart::XdgEntries entries(QString(), kProgram);
  const QString a = "/srv/plans/A.kvf";
  ASSERT_TRUE(entries.Write(a, Mode::Normal));
  const QByteArray before = home.Read(1);
  for (qint64 room : {qint64(0), qint64(before.size() - 1)}) {
    TRoomLimit full(room);
    QString error;
    EXPECT_FALSE(entries.Write(a, Mode::Tray, &error)) << room;
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(entries.Write("/srv/plans/B.kvf", Mode::Tray)) << room;
  }
  EXPECT_EQ(home.Read(1), before);
  EXPECT_FALSE(QFile::exists(home.Entry(2)));
  EXPECT_EQ(FolderEntries(home.Autostart()), QStringList{AutoStart::XdgEntries::FileName(1)});
  EXPECT_EQ(entries.Read(a), Mode::Normal);
}

// Once all kMaxEntries numbers are taken, a new planner is refused with a message and no further
// numbered file appears. Planners that already have an entry can still change theirs, and removing
// a planner that has none succeeds.
TEST(AutoStart, FullSetOfEntriesRefusesANewPlannerAndChangesNothing) {
  ConfigHome home;
  AutoStart::XdgEntries entries(QString(), kProgram);
  for (int n = 1; n <= AutoStart::NumberedEntries::kMaxEntries; ++n)
    ASSERT_TRUE(entries.Write(QString("/p/%1.kvf").arg(n), Mode::Normal));
  QString error;
  EXPECT_FALSE(entries.Write("/p/new.kvf", Mode::Tray, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(entries.Read("/p/new.kvf"), Mode::None);
  EXPECT_FALSE(QFile::exists(home.Autostart() + "/Corvalen-100.desktop"));
  // Planners that have an entry can still change or remove it.
  EXPECT_TRUE(entries.Write("/p/50.kvf", Mode::Tray));
  EXPECT_EQ(entries.Read("/p/50.kvf"), Mode::Tray);
  EXPECT_TRUE(entries.Write("/p/new.kvf", Mode::None));
}

// Entry 1 is read despite a comment before the group, CRLF endings, blanks around "=", an unquoted
// Exec and an upper-case "/S", giving Tray. Entry 2's unterminated quote makes it unreadable: Read
// gives None, but the file still counts as taken and is never overwritten. Entry 3 has no Exec in
// the [Desktop Entry] group, so it counts as free and receives e. Entry 4 has no switch and reads
// as Normal.
TEST(AutoStart, EntriesWrittenByHandAreReadAndUnreadableOnesKept) {
  ConfigHome home;
  AutoStart::XdgEntries entries(QString(), kProgram);
  home.Put(1, "# by hand\n[Desktop Entry]\r\nName=x\r\nExec = /usr/bin/corvalen /S /srv/a.kvf\r\n");
  home.Put(2, "[Desktop Entry]\nExec=\"unterminated /n /srv/b.kvf\n");
  home.Put(3, "[Other Group]\nExec=\"x\" \"/s\" \"/srv/c.kvf\"\n");  // no Exec in the entry group: free
  home.Put(4, "[Desktop Entry]\nExec=\"x\" \"/srv/d.kvf\"\n");
  EXPECT_EQ(entries.Read("/srv/a.kvf"), Mode::Tray);
  EXPECT_EQ(entries.Read("/srv/b.kvf"), Mode::None);
  EXPECT_EQ(entries.Read("/srv/c.kvf"), Mode::None);
  EXPECT_EQ(entries.Read("/srv/d.kvf"), Mode::Normal);
  ASSERT_TRUE(entries.Write("/srv/e.kvf", Mode::Normal));
  EXPECT_TRUE(home.Read(3).contains("/srv/e.kvf"));
  EXPECT_TRUE(home.Read(2).contains("unterminated"));
}

// Each argument is put in double quotes. A percent sign is doubled. Each of $, ", ` and backslash
// gets an escaping backslash, and, as for any string value in a desktop entry, that backslash is
// then doubled again in the file. A line break and a tab become the two-character escapes, an
// empty argument becomes an empty pair of quotes, and other characters are left as they are.
TEST(AutoStart, ExecValueFollowsTheDesktopEntryQuotingRules) {
  struct Case {
    QString arg;
    QString exec;
  } cases[] = {
      {"/home/u/My Plan.kvf", R"("/home/u/My Plan.kvf")"},
      {"100%.kvf", R"("100%%.kvf")"},
      {"$HOME", R"("\\$HOME")"},
      {"a\"b", R"("a\\"b")"},
      {"a`b", R"("a\\`b")"},
      {"C:\\x", R"("C:\\\\x")"},
      {"two\nlines\ttab", R"("two\nlines\ttab")"},
      {"", R"("")"},
      {QString::fromUtf8("Stra\u00dfe \u20ac \u0416"), QString::fromUtf8("\"Stra\u00dfe \u20ac \u0416\"")},
  };
  // Each argument also goes round trip inside a three-word command line, so splitting has to undo
  // exactly what quoting did.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg.toStdString());
    EXPECT_EQ(AutoStart::DesktopExecValue({c.arg}), c.exec);
    QStringList back;
    ASSERT_TRUE(AutoStart::SplitDesktopExec(AutoStart::DesktopExecValue({"prog", "/s", c.arg}), back));
    EXPECT_EQ(back, QStringList({"prog", "/s", c.arg}));
  }
  QStringList args;
  // An unterminated quote is refused, as is a quoted backslash before a character that takes no
  // escape. Unquoted words are split on runs of blanks.
  EXPECT_FALSE(AutoStart::SplitDesktopExec(R"("open)", args));
  EXPECT_FALSE(AutoStart::SplitDesktopExec(R"("a\\x")", args));
  ASSERT_TRUE(AutoStart::SplitDesktopExec(R"(  plain   "two words"  )", args));
  EXPECT_EQ(args, QStringList({"plain", "two words"}));
}

// Both the program path (blanks and a $) and the planner path (quotes, backticks, $, a backslash,
// %, accented letters and a line break) survive a write and a read. The file never holds the raw
// line break.
TEST(AutoStart, PathWithEveryAwkwardCharacterSurvivesAFile) {
  ConfigHome home;
  AutoStart::XdgEntries entries(QString(), "/opt/My Apps/Corvalen $1/Corvalen40");
  const QString path = QString::fromUtf8("/home/U/\"Ward\" `B` $X \\ 50% \u00c9t\u00e9\n2.kvf");
  ASSERT_TRUE(entries.Write(path, Mode::Minimised));
  EXPECT_EQ(entries.Read(path), Mode::Minimised);
  EXPECT_FALSE(home.Read(1).contains("\n2.kvf"));  // the line break is escaped
}

// Only an absolute XDG_CONFIG_HOME is used; a relative or empty one falls back to .config under
// the home folder. ConfigHome puts the variable back at the end.
TEST(AutoStart, FolderComesFromXdgConfigHomeWhenAbsolute) {
  ConfigHome home;
  EXPECT_EQ(AutoStart::XdgAutostartFolder(), home.Autostart());
  qputenv("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(AutoStart::XdgAutostartFolder(), QDir::homePath() + "/.config/autostart");
  qputenv("XDG_CONFIG_HOME", "");
  EXPECT_EQ(AutoStart::XdgAutostartFolder(), QDir::homePath() + "/.config/autostart");
}

// The free functions Read and Write go to whatever service is installed. The fake has to be
// uninstalled before it leaves scope, and Install(nullptr) brings back the system service.
TEST(AutoStart, InstalledServiceReplacesTheSystemOne) {
  struct Fake : AutoStart::Service {
    QString last;
    Mode Read(const QString& p) const override { return p == "x" ? Mode::Tray : Mode::None; }
    bool Write(const QString& p, Mode, QString*) override {
      last = p;
      return true;
    }
  } fake;
  AutoStart::Install(&fake);
  EXPECT_EQ(AutoStart::Read("x"), Mode::Tray);
  EXPECT_TRUE(AutoStart::Write("y", Mode::Normal));
  EXPECT_EQ(fake.last, "y");
  AutoStart::Install(nullptr);
  EXPECT_NE(&AutoStart::Current(), &fake);
}

// Mode::None has no switch. ModeForSwitch ignores letter case ("/S" is Tray) and takes any unknown
// switch as Normal.
TEST(AutoStart, SwitchesAndModes) {
  EXPECT_EQ(AutoStart::SwitchFor(Mode::Tray), "/s");
  EXPECT_EQ(AutoStart::SwitchFor(Mode::Minimised), "/m");
  EXPECT_EQ(AutoStart::SwitchFor(Mode::Normal), "/n");
  EXPECT_EQ(AutoStart::SwitchFor(Mode::None), "");
  EXPECT_EQ(AutoStart::ModeForSwitch("/S"), Mode::Tray);
  EXPECT_EQ(AutoStart::ModeForSwitch("/m"), Mode::Minimised);
  EXPECT_EQ(AutoStart::ModeForSwitch("/x"), Mode::Normal);
}
