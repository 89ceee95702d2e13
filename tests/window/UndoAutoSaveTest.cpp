// The main window's undo ring and AutoSave.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>

#include "../common/FullDisk.h"
#include "../common/QStringPrinter.h"
#include "FileCommandsFixture.h"
#include "ModFileAbort.h"
#include "ModToolbar.h"

namespace {

// Undo is available only once the window has started.
class UndoRing : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    prog->Started = true;
  }
};

TEST_F(UndoRing, WithoutEntriesNoCopyIsTakenAndUndoStaysOff) {
  settings->SetUndoMax(0);
  Open();
  Edit("GB");
  EXPECT_EQ(window->UndoRing().Size(), 0);
  EXPECT_FALSE(Action("actUndo")->isEnabled());
  EXPECT_FALSE(QFile::exists(env.Temp));
}

TEST_F(UndoRing, TwoEntriesUndoTheLastTwoOfThreeEdits) {
  settings->SetUndoMax(2);
  Open("GA");
  EXPECT_FALSE(Action("actUndo")->isEnabled());
  Edit("GB");
  Edit("GC");
  Edit("GD");
  EXPECT_TRUE(Action("actUndo")->isEnabled());
  Action("actUndo")->trigger();
  EXPECT_EQ(Code(), "GC");
  EXPECT_TRUE(Action("actUndo")->isEnabled());
  Action("actUndo")->trigger();
  EXPECT_EQ(Code(), "GB");
  EXPECT_FALSE(Action("actUndo")->isEnabled());
  Action("actUndo")->trigger();
  EXPECT_EQ(Code(), "GB");
  EXPECT_EQ(window->UndoRing().Size(), 2);
  // The grid paints the restored planner.
  EXPECT_EQ(window->GridModel()->rowCount(), 10);
  EXPECT_TRUE(window->Planner()->HasChanged());
  EXPECT_FALSE(window->Planner()->IsUndo());
}

TEST_F(UndoRing, UndoRestoresContentOnlyNotTheFileTheLockOrTheReadTime) {
  Open("GA");
  Edit("GB");
  TPlanner* p = window->Planner();
  // Since the copy: the file was saved elsewhere (Save as) and read again.
  WritePlanner(Path("b.kvf"), "GB");
  p->SetFilePath(Path("b.kvf"));
  p->SetTimeLastRead(46000.25);
  p->SetUserKey(12);
  p->SetUpUpdateable(false);
  ASSERT_TRUE(IsReadOnly(Path("b.kvf")));
  window->Undo();
  TPlanner* q = window->Planner();
  EXPECT_NE(q, p);
  EXPECT_EQ(Code(), "GA");
  EXPECT_EQ(q->FilePath(), Path("b.kvf"));
  EXPECT_TRUE(q->Updateable());
  EXPECT_EQ(q->TimeLastRead(), 46000.25);
  EXPECT_EQ(q->UserKey(), 12);
  EXPECT_FALSE(q->IsOnNetwork());
  EXPECT_TRUE(IsReadOnly(Path("b.kvf")));
  EXPECT_EQ(q->UndoType(), conUTNONE);
}

TEST_F(UndoRing, UndoOfFileSettingsLaysTheWholeGridOutAgain) {
  Open();
  script.NewPlanner = [this] {
    // The wizard's planner: the same file with five weeks.
    auto p = MakePlanner();
    p->SetFilePath(Path("a.kvf"));
    p->SetActiveEndDate(D(2024, 2, 4));
    p->SetUpPlannerDates();
    return p;
  };
  ASSERT_TRUE(Action("mnuFileDetails")->isEnabled());
  Action("mnuFileDetails")->trigger();
  EXPECT_EQ(script.Runs, QStringList{"FileDetails 1"});
  EXPECT_EQ(window->GridModel()->columnCount(), 35);
  EXPECT_TRUE(window->Planner()->HasChanged());
  EXPECT_TRUE(Action("actUndo")->isEnabled());
  Action("actUndo")->trigger();
  EXPECT_EQ(window->GridModel()->columnCount(), 28);
  EXPECT_EQ(window->GridTop1()->model()->columnCount(), 4);
}

TEST_F(UndoRing, UndoOfAToolbarImportBringsTheIconSetBack) {
  Open();
  const int before = window->Planner()->Toolbar().Count();
  // A toolbar file of two icons, neither in use.
  ImportSmallToolbar();
  const int imported = window->Planner()->Toolbar().Count();
  EXPECT_LT(imported, before);
  EXPECT_EQ(window->Planner()->Toolbar().TlbFile, QString());  // "GA" in use was kept
  Action("actUndo")->trigger();
  EXPECT_EQ(window->Planner()->Toolbar().Count(), before);
}

TEST_F(UndoRing, AFailingCopyStopsTheCommandAndChangesNothing) {
  Open();
  Edit("GB");
  env.Temp = Path("no-folder/kv4temp.tmp");
  prog->TempFile = env.Temp;
  const int icons = window->Planner()->Toolbar().Count();
  chooser.Paths = {Path("small.tlb")};
  Action("mnuImportToolbar")->trigger();  // its copy fails: the command stops
  EXPECT_EQ(window->Planner()->Toolbar().Count(), icons);
  // The user is told why, in the undo copy's own message naming the
  // temporary file.
  EXPECT_EQ(Codes(), std::vector<int>{511});
  EXPECT_THROW(window->SaveForUndo(conUTRESOURCES), EAbort);
  // The edit before is still the one Undo takes back.
  ASSERT_TRUE(Action("actUndo")->isEnabled());
  Action("actUndo")->trigger();
  EXPECT_EQ(Code(), "GA");
}

// A whole copy that cannot go back to a full temporary disk: Undo (its key)
// changes nothing and says why in words of its own (message 510, naming the
// temporary file: nothing was being saved and nothing is lost), and stays on;
// each press tries again, and once the disk has room the same copy is undone
// without another command.
TEST_F(UndoRing, ACopyThatCannotBeWrittenBackSaysWhyAndUndoWorksAgainOnceThereIsRoom) {
  Open();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const int before = window->Planner()->Toolbar().Count();
  ImportSmallToolbar();
  const int imported = window->Planner()->Toolbar().Count();
  ASSERT_NE(imported, before);
  ASSERT_TRUE(Action("actUndo")->isEnabled());
  recorder->Shown.clear();
  const auto pressUndo = [this] {
    QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
  };
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    {
      const TRoomLimit full(0);
      pressUndo();
    }
    EXPECT_EQ(window->Planner()->Toolbar().Count(), imported);
    EXPECT_EQ(Codes(), std::vector<int>(static_cast<std::size_t>(press), 510));
    EXPECT_EQ(env.CountCode(7), 0);
    ASSERT_FALSE(recorder->Shown.empty());
    EXPECT_TRUE(recorder->Shown.back().Text.contains("[" + env.Temp + "]")) << recorder->Shown.back().Text.toStdString();
    EXPECT_TRUE(recorder->Shown.back().Text.contains("nothing has been lost")) << recorder->Shown.back().Text.toStdString();
    EXPECT_TRUE(Action("actUndo")->isEnabled());
  }

  // The disk has room again: the same Undo brings the icon set back.
  pressUndo();
  EXPECT_EQ(window->Planner()->Toolbar().Count(), before);
  EXPECT_EQ(Codes().size(), 2u);
  EXPECT_FALSE(Action("actUndo")->isEnabled());
}

TEST_F(UndoRing, OpeningAnotherPlannerClearsTheRing) {
  Open();
  Edit("GB");
  WritePlanner(Path("b.kvf"), "GC");
  window->OpenAnotherPlanner(Path("b.kvf"), false);
  EXPECT_EQ(Code(), "GC");
  EXPECT_FALSE(Action("actUndo")->isEnabled());
  EXPECT_FALSE(window->UndoRing().CanUndo());
}

using AutoSave = FileCommandsFixture;

TEST_F(AutoSave, OnEveryChangeAnEditAndItsUndoAreSavedAtOnce) {
  settings->SetAutoSave(2);
  Open("GA");
  window->SetUpAutoSave();
  EXPECT_EQ(prog->AutoSave, 2);
  EXPECT_FALSE(window->timAutoSave()->isActive());
  Edit("GB");
  EXPECT_EQ(CodeInFile(Path("a.kvf")), "GB");
  EXPECT_FALSE(window->Planner()->HasChanged());
  EXPECT_EQ(Panel3(), "Planner AutoSaved");
  window->StatusPanel(3)->clear();
  Action("actUndo")->trigger();
  EXPECT_EQ(CodeInFile(Path("a.kvf")), "GA");
  EXPECT_EQ(Panel3(), "Planner AutoSaved");
  EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
}

TEST_F(AutoSave, AFailingSaveShowsItsTextAndKeepsThePlannerChanged) {
  settings->SetAutoSave(2);
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  WritePlanner(Path("sub/a.kvf"));
  Show(ReadHeld(Path("sub/a.kvf")));
  window->SetUpAutoSave();
  MakeWritable(Path("sub/a.kvf"));
  ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
  Edit("GB");
  EXPECT_EQ(Panel3(), "Error AutoSaving planner");
  EXPECT_TRUE(window->Planner()->HasChanged());
  // The save reported its own failure.
  EXPECT_EQ(env.CountCode(7), 1);
}

// A failure that is over is not shown: once the user's own Save (Ctrl+S) has written the planner, status panel 3
// no longer says the last AutoSave failed.
TEST_F(AutoSave, ASaveThatSucceedsTakesBackTheAutoSaveFailure) {
  settings->SetAutoSave(2);
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  WritePlanner(Path("sub/a.kvf"));
  Show(ReadHeld(Path("sub/a.kvf")));
  window->SetUpAutoSave();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->Grid()->setFocus();
  // The selected cell holds an icon the eraser takes away (an eraser that
  // changes nothing saves nothing).
  QString plain;
  for (const TKVIcon& icon : window->Planner()->Toolbar().GetIcons())
    if (!icon.ColumnIcon && !icon.Tracked && icon.Code != QLatin1String("**") && plain.isEmpty()) plain = icon.Code;
  window->Planner()->Cell(0, 5)->Symbol = plain;
  window->SetGridSelection(QRect(5, 0, 1, 1));
  // The folder goes away: the eraser on the selected cell (the Delete key) cannot be saved.
  MakeWritable(Path("sub/a.kvf"));
  ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
  QTest::keyClick(window->Grid(), Qt::Key_Delete);
  ASSERT_EQ(Panel3(), "Error AutoSaving planner");
  ASSERT_TRUE(window->Planner()->HasChanged());
  // The folder is back; the user saves.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  QTest::keyClick(window->Grid(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(window->Planner()->HasChanged());
  ASSERT_TRUE(QFileInfo::exists(Path("sub/a.kvf")));
  EXPECT_EQ(Panel3(), "");
}

TEST_F(AutoSave, OnEveryChangeAPlannerWithoutAFileAsksForOne) {
  settings->SetAutoSave(2);
  auto p = MakePlanner();
  p->SetFilePath(env.Temp);
  Show(std::move(p));
  window->SetUpAutoSave();
  chooser.Paths = {Path("new.kvf")};
  Edit("GB");
  ASSERT_EQ(chooser.Requests.size(), 1u);
  EXPECT_TRUE(chooser.Requests[0].Save);
  EXPECT_EQ(window->Planner()->FilePath(), Path("new.kvf"));
  EXPECT_EQ(CodeInFile(Path("new.kvf")), "GB");
  EXPECT_EQ(Panel3(), "Planner AutoSaved");
  // Cancelled the next time: no AutoSave, the change kept.
  window->Planner()->SetFilePath(env.Temp);
  Edit("GC");
  EXPECT_EQ(Panel3(), "Error AutoSaving planner");
  EXPECT_TRUE(window->Planner()->HasChanged());
}

TEST_F(AutoSave, OnEveryChangeAnOlderFileAsksWhichVersionToWrite) {
  settings->SetAutoSave(2);
  struct TCase {
    int Version;
    int Code;
    int Answer;
    bool Saved;
  };
  for (const TCase& c : {TCase{0, 401, mrOK, true}, TCase{0, 401, mrCancel, false}, TCase{2, 402, mrCancel, false},
                         TCase{2, 402, mrYes, true}}) {
    SCOPED_TRACE(c.Code);
    Open();
    window->SetUpAutoSave();
    window->Planner()->SetVersionInput(QLatin1String(VersionHeaders[c.Version]));
    window->Planner()->SetVersionOutput(QString());
    recorder->Shown.clear();
    recorder->Answers = {c.Answer};
    Edit("GB");
    ASSERT_EQ(Codes().size(), 1u);
    EXPECT_EQ(Codes()[0], c.Code);
    EXPECT_EQ(CodeInFile(Path("a.kvf")) == "GB", c.Saved);
    EXPECT_EQ(window->Planner()->HasChanged(), !c.Saved);
  }
}

TEST_F(AutoSave, TimedModesTheirIntervalsAndAPlannerNotHeld) {
  struct TCase {
    int Mode;
    bool Held;
    int AutoSave;
    int Interval;  // 0: timer stopped
  };
  for (const TCase& c : {TCase{0, true, 0, 0}, TCase{1, true, 1, 0}, TCase{2, true, 2, 0}, TCase{3, true, 3, 300000},
                         TCase{4, true, 4, 60000}, TCase{4, false, 0, 0}, TCase{2, false, 0, 0}}) {
    SCOPED_TRACE(c.Mode * 10 + c.Held);
    settings->SetAutoSave(c.Mode);
    Open();
    window->Planner()->SetUpdateable(c.Held);
    window->SetUpAutoSave();
    EXPECT_EQ(prog->AutoSave, c.AutoSave);
    EXPECT_EQ(window->timAutoSave()->isActive(), c.Interval != 0);
    if (c.Interval) {
      EXPECT_EQ(window->timAutoSave()->interval(), c.Interval);
    }
  }
}

TEST_F(AutoSave, ATimedSaveWritesAnUnchangedPlannerButNeverAsksForAFile) {
  settings->SetAutoSave(3);
  Open("GA");
  window->SetUpAutoSave();
  // The file changed behind the window's back; the timed save writes it.
  MakeWritable(Path("a.kvf"));
  WritePlanner(Path("a.kvf"), "GE");
  QFile::setPermissions(Path("a.kvf"), QFile::ReadOwner | QFile::ReadGroup);
  ASSERT_FALSE(window->Planner()->HasChanged());
  window->timAutoSaveTimer();
  EXPECT_EQ(CodeInFile(Path("a.kvf")), "GA");
  EXPECT_EQ(Panel3(), "Planner AutoSaved");

  // A planner without a file of its own waits for the user.
  window->Planner()->SetFilePath(env.Temp);
  window->StatusPanel(3)->clear();
  window->timAutoSaveTimer();
  EXPECT_TRUE(chooser.Requests.empty());
  EXPECT_EQ(Panel3(), "");
}

TEST_F(AutoSave, NoTimedSaveInsideAModalRun) {
  settings->SetAutoSave(4);
  Open("GA");
  window->SetUpAutoSave();
  window->Planner()->Cell(0, 3)->Symbol = "GB";
  window->Planner()->SetHasChanged(true);
  QDialog modal(window.get());
  modal.setModal(true);
  modal.show();
  ASSERT_TRUE(QApplication::activeModalWidget() != nullptr);
  window->timAutoSaveTimer();
  EXPECT_EQ(CodeInFile(Path("a.kvf")), "GA");
  EXPECT_TRUE(window->Planner()->HasChanged());
  modal.hide();
  window->timAutoSaveTimer();
  EXPECT_EQ(CodeInFile(Path("a.kvf")), "GB");
  EXPECT_FALSE(window->Planner()->HasChanged());
}

}  // namespace
