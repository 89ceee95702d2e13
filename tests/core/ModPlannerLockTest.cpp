/*
 * Checks two ways a planner file is tied to the machine: start-at-login entries, and the editing
 * lock. The entries are numbered desktop files in a temporary folder, which the helper class
 * installs for the test's lifetime. The lock is the read-only attribute for a local file, and for
 * a network file it is taken only through OpenForEditing. A TRecordingEnvironment in each test
 * records the messages shown and supplies the answers, the editor name and the machine state the
 * planner asks for, so a test sets those fields before the call that reads them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AutoStart.h"
#include "PlannerTestSupport.h"

namespace {

// Start-at-login entries in a folder of the test's own.
class TAutoStartFolder {
 public:
  // dir_ is declared before entries_, so it already exists when its path is passed here. The
  // entries stay installed as the ones AutoStart uses until the destructor removes them, which
  // happens before either member is destroyed.
  TAutoStartFolder() : entries_(dir_.path(), "/opt/corvalen/Corvalen40") { AutoStart::Install(&entries_); }
  ~TAutoStartFolder() { AutoStart::Install(nullptr); }
  QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  AutoStart::XdgEntries& Entries() { return entries_; }

 private:
  QTemporaryDir dir_;
  AutoStart::XdgEntries entries_;
};

}  // namespace

TEST(PlannerAutoRun, EntryKeepsThePathExactlyAndIsFoundByTheWholePath) {
  TRecordingEnvironment env;
  TAutoStartFolder folder;
  TPlanner longer;
  longer.SetFilePath("/home/Ann/Plans/Office.kvf.old");
  longer.SetAutoRun(conRFNORMAL);
  // The first planner takes number 01; the second one below takes 02, the lowest number still
  // free.
  ASSERT_EQ(folder.Files(), QStringList{"Corvalen-01.desktop"});

  TPlanner p;
  p.SetFilePath("/home/Ann/Plans/Office.kvf");
  EXPECT_EQ(p.AutoRun(), conRFNONE) << "a path that merely contains this one is another planner's";
  p.SetAutoRun(conRFSYSTRAY);
  ASSERT_EQ(folder.Files(), (QStringList{"Corvalen-01.desktop", "Corvalen-02.desktop"}));
  QFile file(folder.Path("Corvalen-02.desktop"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The entry holds the path as one exact quoted string after the /s argument, so a lookup matches
  // the whole path and not part of it.
  EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("\"/s\" \"/home/Ann/Plans/Office.kvf\""));
  EXPECT_EQ(p.AutoRun(), conRFSYSTRAY);

  p.SetAutoRun(conRFMIN);  // rewrites its own entry
  EXPECT_EQ(folder.Files().size(), 2);
  EXPECT_EQ(p.AutoRun(), conRFMIN);
  p.SetAutoRun(conRFMAX);
  // Asking for maximised reads back as normal.
  EXPECT_EQ(p.AutoRun(), conRFNORMAL);
  EXPECT_EQ(longer.AutoRun(), conRFNORMAL);

  // A path that differs only in case belongs to no entry, but this is checked only where paths are
  // case sensitive.
  if (PathsAreCaseSensitive()) {
    TPlanner other;
    other.SetFilePath("/home/ann/plans/office.kvf");
    EXPECT_EQ(other.AutoRun(), conRFNONE);
  }

  p.SetAutoRun(conRFNONE);
  // Removing this planner's entry leaves the other planner's file and its number in place.
  EXPECT_EQ(folder.Files(), QStringList{"Corvalen-01.desktop"});
  EXPECT_EQ(p.AutoRun(), conRFNONE);
  EXPECT_TRUE(env.Messages.empty());
}

TEST(PlannerAutoRun, NoFreeNumberIsReported) {
  TRecordingEnvironment env;
  TAutoStartFolder folder;
  // Numbers 01 to 99 are all taken, so the next planner has none left.
  for (int n = 1; n <= 99; ++n) {
    TPlanner other;
    other.SetFilePath(QString("/p/%1.kvf").arg(n));
    other.SetAutoRun(conRFNORMAL);
  }
  ASSERT_EQ(folder.Files().size(), 99);
  ASSERT_TRUE(env.Messages.empty());
  TPlanner p;
  p.SetFilePath("/p/new.kvf");
  p.SetAutoRun(conRFNORMAL);
  // The failure is a single message from SetAutoRun, and the planner is left with no entry.
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 15);
  EXPECT_EQ(env.Messages[0].Routine, "SetAutoRun");
  EXPECT_EQ(p.AutoRun(), conRFNONE);
}

namespace {

// Writes a one-line header so the planner finds an existing file to lock.
QString MakeFile(const QTemporaryDir& dir, const char* name) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("Corvalen v4.0\r\n");
  return path;
}

}  // namespace

TEST(PlannerLock, LocalPlannerIsLockedByTheReadOnlyAttribute) {
  TRecordingEnvironment env;
  QTemporaryDir dir;
  const QString path = MakeFile(dir, "Plan.kvf");
  TPlanner p;
  p.SetFilePath(path);
  // A local file is locked by setting its read-only attribute, and no question is asked.
  p.SetUpUpdateable(true);
  EXPECT_TRUE(p.Updateable());
  EXPECT_TRUE(env.IsReadOnly(path));
  EXPECT_TRUE(env.Messages.empty());

  // Found read-only: asked, and a No leaves it read-only and not editable.
  TPlanner q;
  q.SetFilePath(path);
  // Answers are used in order by the questions the planner asks.
  env.Answers = {mrNo};
  q.SetUpUpdateable(true);
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 409);
  EXPECT_EQ(env.Messages[0].Info1, path);
  EXPECT_FALSE(q.Updateable());
  EXPECT_TRUE(env.IsReadOnly(path));

  env.Answers = {mrYes};
  q.SetUpUpdateable(true);
  EXPECT_TRUE(q.Updateable());
  EXPECT_TRUE(env.IsReadOnly(path)) << "the lock is taken again";

  // With another copy running, a read-only file is left alone.
  env.Another = true;
  q.SetUpUpdateable(false);
  EXPECT_FALSE(q.Updateable());

  // Closing clears the attribute and records the path as no longer being edited.
  q.CloseForEditing();
  EXPECT_FALSE(q.Updateable());
  EXPECT_FALSE(env.IsReadOnly(path));
  EXPECT_EQ(env.NotEditing, QStringList{path});
}

TEST(PlannerLock, NetworkPlannerIsTakenOnlyThroughOpenForEditing) {
  TRecordingEnvironment env;
  QTemporaryDir dir;
  const QString path = MakeFile(dir, "Net.kvf");
  // Any path under NetworkPrefix counts as a network file, and Editor is the name reported for
  // whoever holds the lock.
  env.NetworkPrefix = dir.path();
  env.Editor = "ann";
  TPlanner p;
  p.SetFilePath(path);
  ASSERT_TRUE(p.IsOnNetwork());
  // For a network file SetUpUpdateable takes no lock and leaves the file unmarked.
  p.SetUpUpdateable(true);
  EXPECT_FALSE(p.Updateable());
  EXPECT_FALSE(env.IsReadOnly(path));

  p.OpenForEditing();
  EXPECT_TRUE(p.Updateable());
  EXPECT_TRUE(env.IsReadOnly(path));

  TPlanner other;
  other.SetFilePath(path);
  other.SetUpdateable(false);
  // p already holds the lock, so this attempt fails with one message that names the holder in
  // Info2.
  other.OpenForEditing();
  EXPECT_FALSE(other.Updateable());
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 21);
  EXPECT_EQ(env.Messages[0].Info2, "ann");
  // Releases the lock taken by p above.
  p.CloseForEditing();
}
