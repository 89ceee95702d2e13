// Saving a planner: the edit lock on the file written, which saves clear the
// changed mark, failures that keep the old file, and the network check.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "../common/UnprivilegedRerun.h"
#include "FileAttributes.h"
#include "ModPlannerSave.h"
#include "PlannerFileTestSupport.h"
#include "SafeSave.h"

namespace {

class PlannerSaveTest : public TPlannerFileTestBase {
 protected:
  PlannerSaveTest() {
    BuildFullPlanner(p_);
    p_.SetFilePath(Path("ward7.kvf"));
    env_.Temp = Path("kv4temp.tmp");
  }
  ~PlannerSaveTest() override { PlannerSave::SetCompareCopies(nullptr); }

  TFilePlanner p_;
};

}  // namespace

TEST_F(PlannerSaveTest, OwnReadOnlyFileIsSavedAndStaysReadOnly) {
  p_.SavePlanner();
  ASSERT_EQ(p_.ErrorFileSave(), 0);
  ASSERT_TRUE(FileAttributes::IsReadOnly(Path("ward7.kvf"))) << "the edit lock";
  p_.SetTitle1("Changed");
  p_.SetHasChanged(true);
  p_.SavePlanner(QString(), true);
  EXPECT_EQ(p_.ErrorFileSave(), 0);
  EXPECT_FALSE(p_.HasChanged());
  EXPECT_TRUE(p_.Updateable());
  EXPECT_TRUE(FileAttributes::IsReadOnly(Path("ward7.kvf")));
  EXPECT_EQ(FileLines(Path("ward7.kvf"))[8], "Changed");
  EXPECT_TRUE(env_.Messages.empty());
}

TEST_F(PlannerSaveTest, SaveAsKeepsTheChangedMarkAndTheHeldState) {
  p_.SetHasChanged(true);
  p_.SetUpdateable(false);
  p_.SavePlanner(Path("copy.kvf"));
  EXPECT_EQ(p_.ErrorFileSave(), 0);
  EXPECT_TRUE(p_.HasChanged()) << "only a save to the planner's own file clears it";
  EXPECT_FALSE(p_.Updateable()) << "a copy elsewhere does not take the planner for editing";
  EXPECT_TRUE(FileAttributes::IsReadOnly(Path("copy.kvf")));
  EXPECT_FALSE(QFile::exists(Path("ward7.kvf")));
}

TEST_F(PlannerSaveTest, TempFileGetsNoCommentsAndChangesNoState) {
  p_.SetHasChanged(true);
  p_.SetUpdateable(false);
  p_.SetCategoryValueAutoMaintain(true);
  p_.SavePlanner(env_.Temp);
  EXPECT_EQ(p_.ErrorFileSave(), 0);
  EXPECT_TRUE(p_.HasChanged());
  EXPECT_FALSE(p_.Updateable());
  EXPECT_FALSE(FileAttributes::IsReadOnly(env_.Temp));
  const QStringList lines = FileLines(env_.Temp);
  EXPECT_FALSE(lines.contains(QString(3, QChar(254)) + "Grid data"));
  EXPECT_EQ(p_.GetCategoryValueCount(2), 1);
}

TEST_F(PlannerSaveTest, FailedSavesGiveSevenAndLoseNothing) {
  // The folder is gone.
  p_.SetHasChanged(true);
  p_.SetUpdateable(false);
  p_.SetFilePath(Path("gone/ward7.kvf"));
  p_.SavePlanner(QString(), true);
  EXPECT_EQ(p_.ErrorFileSave(), 7);
  EXPECT_TRUE(p_.HasChanged());
  EXPECT_FALSE(p_.Updateable()) << "a failed save does not take the planner for editing";
  ASSERT_EQ(env_.Messages.size(), 1u);
  EXPECT_EQ(env_.Messages[0].Code, 7);
  EXPECT_EQ(env_.Messages[0].Routine, "SavePlanner");
  EXPECT_EQ(env_.Messages[0].Info1, Path("gone/ward7.kvf"));

  // A text the file cannot hold: the old file stays whole and locked.
  p_.SetFilePath(Path("ward7.kvf"));
  p_.SetUpdateable(true);
  p_.SavePlanner();
  ASSERT_EQ(p_.ErrorFileSave(), 0);
  const QByteArray before = FileBytes(Path("ward7.kvf"));
  p_.SetTitle1(QString::fromUtf8("Ward \u0141\u00f3d\u017a"));
  p_.SetHasChanged(true);
  p_.SavePlanner(QString(), false);
  EXPECT_EQ(p_.ErrorFileSave(), 7);
  EXPECT_TRUE(p_.HasChanged());
  EXPECT_EQ(FileBytes(Path("ward7.kvf")), before);
  EXPECT_TRUE(FileAttributes::IsReadOnly(Path("ward7.kvf"))) << "the lock this program holds comes back";
  EXPECT_EQ(env_.Messages.size(), 1u) << "without ShowError nothing is shown";
  // Shown, the message names the characters rather than the drive.
  p_.SavePlanner(QString(), true);
  EXPECT_EQ(p_.ErrorFileSave(), 7);
  ASSERT_EQ(env_.Messages.size(), 2u);
  EXPECT_EQ(env_.Messages[1].Code, 24);
  EXPECT_EQ(env_.Messages[1].Routine, "SavePlanner");
  EXPECT_EQ(env_.Messages[1].Info1, Path("ward7.kvf"));
  EXPECT_EQ(env_.Messages[1].Info2, QString::fromUtf8("\u0141 \u017a"));
  EXPECT_EQ(FileBytes(Path("ward7.kvf")), before);
}

// A planner whose name is as long as the file system takes (counted in the
// bytes of its UTF-8 form: 75 three-byte characters and ".kvf" are 229)
// opens, takes its lock, and is saved again and again: every name made
// beside it fits, and no temporary file is left.
TEST_F(PlannerSaveTest, APlannerWithALongNameIsHeldAndSavedAgainAndAgain) {
  p_.SavePlanner();
  ASSERT_EQ(p_.ErrorFileSave(), 0);
  for (const QString& name : {QString(75, QChar(0x8A08)) + ".kvf", QString(251, QLatin1Char('w')) + ".kvf"}) {
    SCOPED_TRACE(name.toUtf8().size());
    const QString path = Path(name);
    ASSERT_TRUE(QFile::copy(Path("ward7.kvf"), path));
    ASSERT_TRUE(FileAttributes::SetReadOnly(path, false));
    p_.SetFilePath(path);
    p_.SetUpdateable(false);
    p_.SetUpUpdateable(true);
    ASSERT_TRUE(p_.Updateable());
    for (const char* title : {"Saved once", "Saved twice"}) {
      p_.SetTitle1(title);
      p_.SetHasChanged(true);
      p_.SavePlanner(QString(), true);
      EXPECT_EQ(p_.ErrorFileSave(), 0);
      EXPECT_FALSE(p_.HasChanged());
      EXPECT_TRUE(p_.Updateable());
      EXPECT_TRUE(FileAttributes::IsReadOnly(path));
      EXPECT_EQ(FileLines(path)[8], title);
    }
    EXPECT_TRUE(env_.Messages.empty()) << env_.Messages.front().Code;
    for (const QString& entry : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
      EXPECT_FALSE(entry.startsWith('.')) << "left: " << entry.toStdString();
    p_.CloseForEditing();
    ASSERT_TRUE(QFile::remove(path));
  }
}

TEST_F(PlannerSaveTest, AFileSomeoneElseHoldsIsNeitherClearedNorOverwritten) {
  WriteFile(Path("held.kvf"), {"theirs"});
  ASSERT_TRUE(FileAttributes::SetReadOnly(Path("held.kvf"), true));
  p_.SetUpdateable(false);
  p_.SetFilePath(Path("held.kvf"));
  p_.SetHasChanged(true);
  p_.SavePlanner();
  EXPECT_EQ(p_.ErrorFileSave(), 7);
  EXPECT_TRUE(FileAttributes::IsReadOnly(Path("held.kvf")));
  EXPECT_EQ(FileLines(Path("held.kvf")), QStringList{"theirs"});
  EXPECT_TRUE(p_.HasChanged());
  EXPECT_FALSE(p_.Updateable());
}

#ifndef Q_OS_WIN
// Another user's planners in a folder every user may write (a share with
// no sticky bit): one writable only by its owner, one read-only. A save
// that believes it holds the read-only one, a Save As over either, and the
// save routine itself asked to leave them read-only are all refused with
// error 7, and the files stay their owner's. Root writes any file, so the
// checks run again as a user without rights, over files root made.
TEST_F(PlannerSaveTest, AnotherUsersFileIsNeverReplaced) {
  const char* const kShared = "CORV_TEST_OTHER_USERS_FOLDER";
  const QString shared = qEnvironmentVariable(kShared);
  if (shared.isEmpty()) {
    if (::geteuid() != 0) GTEST_SKIP() << "no other user's files to try";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    using P = QFileDevice::Permission;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup |
                                                         P::WriteGroup | P::ExeGroup | P::ReadOther | P::WriteOther |
                                                         P::ExeOther));
    const QString open = folder.filePath("theirs.kvf"), locked = folder.filePath("locked.kvf");
    WriteFile(open, {"theirs"});
    WriteFile(locked, {"held"});
    ASSERT_TRUE(QFile::setPermissions(open, P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(locked, P::ReadOwner | P::ReadGroup | P::ReadOther));
    qputenv(kShared, folder.path().toLocal8Bit());
    QString output;
    const TRerun rerun = RerunWithoutRights(&output);
    qunsetenv(kShared);
    if (rerun == TRerun::Unavailable) GTEST_SKIP() << "no other user to run as";
    ASSERT_EQ(rerun, TRerun::Passed) << output.toStdString();
    for (const QString& path : {open, locked}) EXPECT_EQ(QFileInfo(path).ownerId(), 0u) << path.toStdString();
    EXPECT_EQ(FileLines(open), QStringList{"theirs"});
    EXPECT_EQ(FileLines(locked), QStringList{"held"});
    EXPECT_FALSE(FileAttributes::IsReadOnly(open));
    return;
  }

  const QString open = shared + "/theirs.kvf", locked = shared + "/locked.kvf";
  // The planner believes it holds its file.
  for (const QString& own : {locked, open}) {
    p_.SetFilePath(own);
    p_.SetUpdateable(true);
    p_.SavePlanner(QString(), true);
    EXPECT_EQ(p_.ErrorFileSave(), 7) << own.toStdString();
  }
  // Save As over either.
  p_.SetFilePath(Path("ward7.kvf"));
  for (const QString& other : {locked, open}) {
    p_.SavePlanner(other, true);
    EXPECT_EQ(p_.ErrorFileSave(), 7) << other.toStdString();
  }
  EXPECT_EQ(env_.Messages.size(), 4u);
  for (const QString& other : {locked, open})
    for (const auto attribute : {SafeSave::Attribute::Keep, SafeSave::Attribute::ReadOnly})
      EXPECT_FALSE(SafeSave::Replace(other, "mine", nullptr, attribute)) << other.toStdString();
  // The folder takes new files: the refusals are the files' owner's.
  p_.SavePlanner(shared + "/mine.kvf");
  EXPECT_EQ(p_.ErrorFileSave(), 0);
  QFile::setPermissions(shared + "/mine.kvf", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile::remove(shared + "/mine.kvf");
}
#endif

TEST_F(PlannerSaveTest, NetworkSaveWritesTheCopyAndWaitsUntilTheFileHasArrived) {
  env_.NetworkPrefix = dir_.path();
  int compared = 0;
  PlannerSave::SetCompareCopies([&compared](const QString& target, const QString& copy) {
    ++compared;
    return compared >= 3 && FileBytes(target) == FileBytes(copy);
  });
  TStatusFactoryGuard status(0);
  p_.SetHasChanged(true);
  p_.SavePlanner();
  EXPECT_EQ(p_.ErrorFileSave(), 0);
  EXPECT_EQ(compared, 3);
  EXPECT_EQ(status.Shown, 1);
  EXPECT_EQ(status.Kind, conStatusSaving);
  EXPECT_FALSE(p_.HasChanged());
  EXPECT_EQ(FileBytes(env_.Temp), FileBytes(Path("ward7.kvf"))) << "the same lines go to the temporary file";
}

TEST_F(PlannerSaveTest, CancelDuringTheNetworkCheckIsAFailedSave) {
  env_.NetworkPrefix = dir_.path();
  PlannerSave::SetCompareCopies([](const QString&, const QString&) { return false; });
  TStatusFactoryGuard status(2);
  p_.SetHasChanged(true);
  p_.SetUpdateable(false);
  p_.SavePlanner(QString(), true);
  EXPECT_EQ(p_.ErrorFileSave(), 7);
  EXPECT_TRUE(p_.HasChanged());
  EXPECT_FALSE(p_.Updateable());
  EXPECT_EQ(env_.CountCode(7), 1);
}

TEST_F(PlannerSaveTest, ACopyForTheNetworkCheckThatCannotBeWrittenStopsTheSave) {
  env_.NetworkPrefix = dir_.path();
  env_.Temp = Path("no-folder/kv4temp.tmp");
  p_.SavePlanner();
  EXPECT_EQ(p_.ErrorFileSave(), 7);
  EXPECT_FALSE(QFile::exists(Path("ward7.kvf"))) << "the target is not written";
}

TEST_F(PlannerSaveTest, PersonalViewsAndColumnWidthsGoToTheSettings) {
  p_.AddPersonalView("V40" + QString(QChar(254)) + "Ward");
  p_.SavePlanner(Path("other.kvf"));
  ASSERT_EQ(env_.Views[Path("other.kvf")].size(), 1u);

  p_.SetColumnWidth(0, 120);
  p_.SetColumnWidth(5, 60);
  p_.SaveColumnWidths();
  EXPECT_EQ(env_.Widths[Path("ward7.kvf")].size(), 6u) << "slots 0 to the last shown";
  EXPECT_EQ(env_.Widths[Path("ward7.kvf")][0], 120);
  EXPECT_EQ(env_.Widths[Path("ward7.kvf")][5], 60);

  p_.SetFilePath(env_.Temp);
  p_.SaveColumnWidths();
  EXPECT_EQ(env_.Widths.count(env_.Temp), 0u) << "nothing for an unsaved planner";

  // Reading takes the widths stored for the file.
  TFilePlanner source;
  BuildFullPlanner(source);
  source.SetFilePath(Path("ward7.kvf"));
  source.SavePlanner();
  TFilePlanner copy;
  copy.SetFilePath(Path("ward7.kvf"));
  copy.ReadPlanner();
  ASSERT_EQ(copy.ErrorFileRead(), 0);
  EXPECT_EQ(copy.GetColumnWidth(0), 120);
  EXPECT_EQ(copy.GetColumnWidth(5), 60);
  EXPECT_EQ(copy.GetColumnWidth(7), 100);
}
