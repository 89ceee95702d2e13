#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "PlannerTestSupport.h"

TEST(PlannerAutoRun, EntryKeepsThePathExactlyAndIsFoundByTheWholePath) {
  TRecordingEnvironment env;
  TMemoryAutoRunStore store;
  // Another planner whose path only starts like this one.
  store.Entries[1] = {"/opt/corvalen/Corvalen40", {"/n", "/home/Ann/Plans/Office.kvf.old"}};
  TPlanner p;
  p.SetFilePath("/home/Ann/Plans/Office.kvf");
  EXPECT_EQ(p.AutoRun(), conRFNONE);

  p.SetAutoRun(conRFSYSTRAY);
  ASSERT_EQ(store.Entries.size(), 2u);
  const TAutoRunEntry& e = store.Entries[2];
  EXPECT_EQ(e.Program, QCoreApplication::applicationFilePath());
  EXPECT_EQ(e.Arguments, (QStringList{"/s", "/home/Ann/Plans/Office.kvf"}));
  EXPECT_EQ(p.AutoRun(), conRFSYSTRAY);

  p.SetAutoRun(conRFMIN);  // rewrites its own entry
  EXPECT_EQ(store.Entries.size(), 2u);
  EXPECT_EQ(store.Entries[2].Arguments.first(), "/m");
  EXPECT_EQ(p.AutoRun(), conRFMIN);
  p.SetAutoRun(conRFMAX);
  EXPECT_EQ(store.Entries[2].Arguments.first(), "/n");
  EXPECT_EQ(p.AutoRun(), conRFNORMAL);

  if (PathsAreCaseSensitive()) {
    TPlanner other;
    other.SetFilePath("/home/ann/plans/office.kvf");
    EXPECT_EQ(other.AutoRun(), conRFNONE);
  }

  p.SetAutoRun(conRFNONE);
  EXPECT_EQ(store.Entries.size(), 1u);
  EXPECT_EQ(store.Entries.count(1), 1u);
  EXPECT_EQ(p.AutoRun(), conRFNONE);
  EXPECT_TRUE(env.Messages.empty());
}

TEST(PlannerAutoRun, NoFreeNumberOrARefusedWriteIsReported) {
  TRecordingEnvironment env;
  TMemoryAutoRunStore store;
  for (int n = 1; n <= 99; ++n) store.Entries[n] = {"/bin/prog", {"/n", QString("/p/%1.kvf").arg(n)}};
  TPlanner p;
  p.SetFilePath("/p/new.kvf");
  p.SetAutoRun(conRFNORMAL);
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 15);
  EXPECT_EQ(env.Messages[0].Routine, "SetAutoRun");
  EXPECT_EQ(store.Entries.size(), 99u);

  store.Entries.erase(40);
  store.RefuseWrites = true;
  p.SetAutoRun(conRFNORMAL);
  EXPECT_EQ(env.CountCode(15), 2);
  store.RefuseWrites = false;
  p.SetAutoRun(conRFNORMAL);
  EXPECT_EQ(store.Entries[40].Arguments.last(), "/p/new.kvf");
  EXPECT_EQ(env.CountCode(15), 2);
}

namespace {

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
  p.SetUpUpdateable(true);
  EXPECT_TRUE(p.Updateable());
  EXPECT_TRUE(env.IsReadOnly(path));
  EXPECT_TRUE(env.Messages.empty());

  // Found read-only: asked, and a No leaves it read-only and not editable.
  TPlanner q;
  q.SetFilePath(path);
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

  q.CloseForEditing();
  EXPECT_FALSE(q.Updateable());
  EXPECT_FALSE(env.IsReadOnly(path));
  EXPECT_EQ(env.NotEditing, QStringList{path});
}

TEST(PlannerLock, NetworkPlannerIsTakenOnlyThroughOpenForEditing) {
  TRecordingEnvironment env;
  QTemporaryDir dir;
  const QString path = MakeFile(dir, "Net.kvf");
  env.NetworkPrefix = dir.path();
  env.Editor = "ann";
  TPlanner p;
  p.SetFilePath(path);
  ASSERT_TRUE(p.IsOnNetwork());
  p.SetUpUpdateable(true);
  EXPECT_FALSE(p.Updateable());
  EXPECT_FALSE(env.IsReadOnly(path));

  p.OpenForEditing();
  EXPECT_TRUE(p.Updateable());
  EXPECT_TRUE(env.IsReadOnly(path));

  TPlanner other;
  other.SetFilePath(path);
  other.SetUpdateable(false);
  other.OpenForEditing();
  EXPECT_FALSE(other.Updateable());
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 21);
  EXPECT_EQ(env.Messages[0].Info2, "ann");
  p.CloseForEditing();
}
