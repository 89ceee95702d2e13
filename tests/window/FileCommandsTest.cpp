// The main window's file commands: opening another planner, the version
// questions, Save as and the exports, the imports, backup, and closing.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QTimer>

#include "../common/QStringPrinter.h"
#include "../core/PlannerFileTestSupport.h"
#include "FileCommandsFixture.h"
#include "ModFileRecent.h"
#include "ModFileStatus.h"
#include "ModNetworkUser.h"
#include "ModToolbar.h"

namespace {

using OpenPlanner = FileCommandsFixture;

// Each refused file must leave the window exactly as it was: the same planner object, code "GA",
// the planner still updateable, the lock on a.kvf kept and no status window left open. Only the
// message code changes with the kind of file: 2 for a missing file, 3 for plain text or a folder,
// and 5 for a planner whose contents are damaged.
TEST_F(OpenPlanner, FilesThatCannotBeOpenedGiveTheirMessageAndKeepTheOldPlanner) {
  Open("GA");
  // A file of every kind the open refuses, and damaged planner files.
  WritePlanner(Path("whole.kvf"));
  // The lines of a well-formed planner are the source of both damaged copies. The truncated copy
  // keeps the first half, so a 40-line file gives 20 lines.
  QStringList lines = FileLines(Path("whole.kvf"));
  // A folder with a planner's name is expected to fail with the same code as a text file.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.kvf"));
  WriteFile(Path("text.kvf"), {"Just a text file", "nothing more"});
  WriteFile(Path("truncated.kvf"), lines.mid(0, lines.size() / 2));
  QStringList badCount = lines;
  // Every line that reads exactly "5" is replaced, not just the first one, so count.kvf must still
  // be reported with code 5.
  for (QString& l : badCount)
    if (l == "5") l = "999999";  // the number of names
  WriteFile(Path("count.kvf"), badCount);
  struct TCase {
    const char* File;
    int Code;
    const char* Routine;
  };
  for (const TCase& c : {TCase{"missing.kvf", 2, "OpenAnotherPlannner"}, TCase{"text.kvf", 3, "OpenAnotherPlanner"},
                         TCase{"folder.kvf", 3, "OpenAnotherPlanner"},
                         TCase{"truncated.kvf", 5, "OpenAnotherPlanner"},
                         TCase{"count.kvf", 5, "OpenAnotherPlanner"}}) {
    SCOPED_TRACE(c.File);
    TPlanner* before = window->Planner();
    recorder->Shown.clear();
    // The guard is built inside the loop, so each case gets a fresh one, and it is destroyed at
    // the end of its iteration.
    TStatusFactoryGuard status(0);
    window->OpenAnotherPlanner(Path(c.File), false);
    // ASSERT ends the case before Shown[0] is read, so an empty list of codes can never be
    // indexed.
    ASSERT_EQ(Codes(), std::vector<int>{c.Code});
    EXPECT_EQ(recorder->Shown[0].Routine, c.Routine);
    EXPECT_EQ(window->Planner(), before);
    EXPECT_EQ(Code(), "GA");
    EXPECT_TRUE(window->Planner()->Updateable());
    EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
    EXPECT_EQ(StatusForm(), nullptr);
    // A refused file must not keep a lock. The missing file and the folder pass this check because
    // isFile() is false for them.
    EXPECT_FALSE(IsReadOnly(Path(c.File)) && QFileInfo(Path(c.File)).isFile());
  }
}

// With the status guard at 1, the open ends without any message, the planner stays on "GA", and
// b.kvf is neither locked nor left with a status window.
TEST_F(OpenPlanner, CancelInTheStatusWindowIsSilent) {
  Open("GA");
  WritePlanner(Path("b.kvf"), "GB");
  TStatusFactoryGuard status(1);
  window->OpenAnotherPlanner(Path("b.kvf"), false);
  EXPECT_TRUE(recorder->Shown.empty());
  EXPECT_EQ(Code(), "GA");
  EXPECT_FALSE(IsReadOnly(Path("b.kvf")));
  EXPECT_EQ(StatusForm(), nullptr);
}

TEST_F(OpenPlanner, AnOpenMovesTheLockAndTheRecentFiles) {
  Open("GA");
  WritePlanner(Path("b.kvf"), "GB");
  // a.kvf is added to the recent files before the open, so opening b.kvf pushes it down to entry 2
  // and b.kvf becomes entry 1.
  AddPlannerToRecentFiles(*window->Planner());
  script.OpenPath = Path("b.kvf");
  // The Open command runs the scripted open-file dialog, which returns script.OpenPath. That is
  // why exactly one "OpenFile" run is expected.
  Action("actOpen")->trigger();
  EXPECT_EQ(script.Runs, QStringList{"OpenFile"});
  EXPECT_EQ(Code(), "GB");
  EXPECT_EQ(window->Planner()->FilePath(), Path("b.kvf"));
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_TRUE(IsReadOnly(Path("b.kvf")));
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));
  EXPECT_EQ(RecentFileEntry(1).FilePath, Path("b.kvf"));
  // The recent-file item of Tag 2 opens the first file again.
  ASSERT_EQ(RecentFileEntry(2).FilePath, Path("a.kvf"));
  // Going back through the recent list moves the lock again: a.kvf is loaded and b.kvf is
  // released.
  window->actRecentFileExecute(2);
  EXPECT_EQ(Code(), "GA");
  EXPECT_FALSE(IsReadOnly(Path("b.kvf")));
}

TEST_F(OpenPlanner, ReopeningTheHeldFileKeepsItsLockWithoutAQuestion) {
  Open("GA");
  // Key 5 is set before the reopen so the check below can show that reopening the held file keeps
  // the user key rather than replacing it.
  window->Planner()->SetUserKey(5);
  window->OpenAnotherPlanner(Path("a.kvf"), false);
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
  EXPECT_EQ(window->Planner()->UserKey(), 5);
  // The reopen must produce no message 409 through the environment and no message through the
  // recorder.
  EXPECT_EQ(env.CountCode(409), 0);
  EXPECT_TRUE(recorder->Shown.empty());
}

// Both answers to message 416 are tried. Each pass calls Open, which rewrites a.kvf with "GA" and
// gives a fresh window. A restore loads the backup's contents but keeps the path and lock of
// a.kvf.
TEST_F(OpenPlanner, RestoreKeepsTheFileAndAsksAboutAutoSave) {
  for (int answer : {mrYes, mrNo}) {
    SCOPED_TRACE(answer);
    settings->SetAutoSave(3);
    Open("GA");
    // The autosave timer is started before the restore, so the No answer can be seen to stop it
    // and to set AutoSave to 0.
    window->SetUpAutoSave();
    WritePlanner(Path("backup.kvf"), "GE");
    recorder->Shown.clear();
    recorder->Answers = {answer};
    window->OpenAnotherPlanner(Path("backup.kvf"), true);
    EXPECT_EQ(Codes(), std::vector<int>{416});
    EXPECT_EQ(Code(), "GE");
    EXPECT_EQ(window->Planner()->FilePath(), Path("a.kvf"));
    EXPECT_TRUE(window->Planner()->Updateable());
    EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
    EXPECT_FALSE(IsReadOnly(Path("backup.kvf")));
    EXPECT_EQ(prog->AutoSave, answer == mrYes ? 3 : 0);
    EXPECT_EQ(window->timAutoSave()->isActive(), answer == mrYes);
    // The restore changes only the planner in memory; the file on disk still holds "GA".
    EXPECT_EQ(CodeInFile(Path("a.kvf")), "GA");
  }
}

TEST_F(OpenPlanner, ANetworkPlannerOpensReadOnlyAndLoggedOn) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("net"));
  // Paths under this folder count as network paths for the rest of the test.
  env.NetworkPrefix = Path("net");
  Open("GA");
  WritePlanner(Path("net/b.kvf"), "GB");
  // A network planner is opened without a read-only lock on its file. Instead the user is logged
  // on: the user file exists, the key is positive, the status is 14 and both network timers run.
  // Autosave and Save are off, and a.kvf is released.
  window->OpenAnotherPlanner(Path("net/b.kvf"), false);
  EXPECT_EQ(Code(), "GB");
  EXPECT_TRUE(window->Planner()->IsOnNetwork());
  EXPECT_FALSE(window->Planner()->Updateable());
  EXPECT_FALSE(IsReadOnly(Path("net/b.kvf")));
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));
  EXPECT_TRUE(QFile::exists(GetNetworkUserFilePath(Path("net/b.kvf"))));
  EXPECT_GT(window->Planner()->UserKey(), 0);
  EXPECT_EQ(window->NetworkStatus(), 14);
  EXPECT_TRUE(window->timNetworkFileUpdated()->isActive());
  EXPECT_TRUE(window->timNetworkUserUpdate()->isActive());
  EXPECT_EQ(prog->AutoSave, 0);
  EXPECT_FALSE(Action("actSave")->isEnabled());
  EXPECT_TRUE(Action("actTrafficLight")->isVisible());
}

using Versions = FileCommandsFixture;

TEST_F(Versions, TheOutputVersionIsAskedByTheInputVersion) {
  Open();
  struct TCase {
    int Input;  // index of the version headers; -1: output already set
    int Code;   // 0: nothing asked
    int Answer;
    bool Result;
    int Output;  // index of the header written; -1: none
    const char* Info2;
  };
  // Input index 0 is asked with 401: OK gives header 4 and Cancel gives no output. Indexes 1 to 3
  // are asked with 402: Yes gives 4, No keeps the old header 3, and Cancel fails. Index 4 asks
  // nothing. Input -1 starts with header 1 but an output of 3 already set, so nothing is asked.
  for (const TCase& c : {TCase{0, 401, mrOK, true, 4, ""}, TCase{0, 401, mrCancel, false, -1, ""},
                         TCase{1, 402, mrYes, true, 4, "3.0"}, TCase{2, 402, mrNo, true, 3, "3.1"},
                         TCase{3, 402, mrCancel, false, -1, "3.2"}, TCase{4, 0, 0, true, 4, ""},
                         TCase{-1, 0, 0, true, 3, ""}}) {
    SCOPED_TRACE(c.Input);
    TPlanner* p = window->Planner();
    // In the -1 case the input is header 1, which alone would ask 402. The output preset on the
    // next line is what keeps the question away.
    p->SetVersionInput(QLatin1String(VersionHeaders[c.Input < 0 ? 1 : c.Input]));
    p->SetVersionOutput(c.Input < 0 ? QLatin1String(VersionHeaders[3]) : QString());
    recorder->Shown.clear();
    // One answer is queued in every case, even when no question is expected. In those cases it
    // goes unused.
    recorder->Answers = {c.Answer};
    EXPECT_EQ(window->SetUpOutputVersionOK(), c.Result);
    if (c.Code) {
      ASSERT_EQ(Codes(), std::vector<int>{c.Code});
      // Only the text of 402 names the input version. For example, input 2 must contain "version
      // 3.1.", while a 401 text must not contain "version .".
      EXPECT_EQ(recorder->Shown[0].Text.contains(QString("version %1.").arg(c.Info2)), c.Code == 402);
    } else {
      EXPECT_TRUE(recorder->Shown.empty());
    }
    EXPECT_EQ(p->VersionOutput(), c.Output < 0 ? QString() : QLatin1String(VersionHeaders[c.Output]));
  }
}

// Header 2 raises the warning and header 4 does not, so exactly one message 314 is recorded, from
// FormCreate.
TEST_F(Versions, AnOlderFileWarnsAfterItWasOpened) {
  Open();
  window->Planner()->SetVersionInput(QLatin1String(VersionHeaders[2]));
  window->ShowPlannerVersionWarning();
  window->Planner()->SetVersionInput(QLatin1String(VersionHeaders[4]));
  window->ShowPlannerVersionWarning();
  EXPECT_EQ(Codes(), std::vector<int>{314});
  EXPECT_EQ(Routine(314), "FormCreate");
}

using SaveAs = FileCommandsFixture;

TEST_F(SaveAs, AReadOnlyTargetIsRefusedAndAskedAgain) {
  Open("GA");
  WritePlanner(Path("locked.kvf"), "GC");
  // Read-only permissions for owner and group make the target refused as read-only.
  QFile::setPermissions(Path("locked.kvf"), QFile::ReadOwner | QFile::ReadGroup);
  // Three paths are queued: the read-only file and a.kvf, which the open window holds, are each
  // refused with 22, and c.kvf is accepted. That is why three chooser requests are expected.
  chooser.Paths = {Path("locked.kvf"), Path("a.kvf"), Path("c.kvf")};
  window->Planner()->Cell(0, 3)->Symbol = "GB";
  window->SetPlannerHasChanged();
  Action("mnuSaveAs")->trigger();
  EXPECT_EQ(Codes(), (std::vector<int>{22, 22}));
  EXPECT_EQ(Routine(22), "mnuSaveAsClick");
  EXPECT_EQ(chooser.Requests.size(), 3u);
  EXPECT_EQ(CodeInFile(Path("locked.kvf")), "GC");
  EXPECT_EQ(CodeInFile(Path("c.kvf")), "GB");
  EXPECT_EQ(window->Planner()->FilePath(), Path("c.kvf"));
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_FALSE(window->Planner()->HasChanged());
  EXPECT_TRUE(IsReadOnly(Path("c.kvf")));
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));
  EXPECT_EQ(RecentFileEntry(1).FilePath, Path("c.kvf"));
}

// Neither a path in a missing folder nor a folder with a planner's name can be written. Each gives
// code 7 in the environment and leaves the path, the lock and the changed flag as they were.
TEST_F(SaveAs, AFailedSaveKeepsThePathAndTheLock) {
  Open("GA");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.kvf"));
  for (const QString& target : {Path("missing/c.kvf"), Path("folder.kvf")}) {
    SCOPED_TRACE(target.toStdString());
    // Clearing the messages on each pass makes the count of 7 per target, not cumulative.
    env.Messages.clear();
    chooser.Paths = {target};
    window->Planner()->SetHasChanged(true);
    Action("mnuSaveAs")->trigger();
    EXPECT_EQ(env.CountCode(7), 1);
    EXPECT_EQ(window->Planner()->FilePath(), Path("a.kvf"));
    EXPECT_TRUE(window->Planner()->Updateable());
    EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
    EXPECT_TRUE(window->Planner()->HasChanged());
  }
}

TEST_F(SaveAs, ASecondCopyOfTheProgramKeepsTheNewFile) {
  // With env.Another set, Save as must still lock the new file and release a.kvf.
  env.Another = true;
  Open("GA");
  chooser.Paths = {Path("c.kvf")};
  Action("mnuSaveAs")->trigger();
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_TRUE(IsReadOnly(Path("c.kvf")));
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));
}

TEST_F(SaveAs, BetweenNetworkAndLocalFolders) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("net"));
  env.NetworkPrefix = Path("net");
  Open("GA");
  // Local to network: the local lock goes, the network file is taken and
  // the user logged on.
  chooser.Paths = {Path("net/c.kvf")};
  // After a Save as from local to network, the network status is 16, not the 14 that an open
  // gives.
  Action("mnuSaveAs")->trigger();
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));
  EXPECT_TRUE(window->Planner()->IsOnNetwork());
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_TRUE(IsReadOnly(Path("net/c.kvf")));
  EXPECT_TRUE(QFile::exists(GetNetworkUserFilePath(Path("net/c.kvf"))));
  EXPECT_EQ(window->NetworkStatus(), 16);
  // Network to local: the network file is given back and logged off.
  chooser.Paths = {Path("d.kvf")};
  Action("mnuSaveAs")->trigger();
  EXPECT_FALSE(IsReadOnly(Path("net/c.kvf")));
  // Logging off is recorded in env.NotEditing for the network file that was left.
  EXPECT_TRUE(env.NotEditing.contains(Path("net/c.kvf")));
  EXPECT_TRUE(IsReadOnly(Path("d.kvf")));
  EXPECT_FALSE(window->Planner()->IsOnNetwork());
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_FALSE(window->timNetworkFileUpdated()->isActive());
}

// Export as version 3 refuses the window's own file with 22, then writes old.kvf with header 3.
// The planner's path, changed flag, lock and output header 4 stay unchanged, and a.kvf on disk is
// not rewritten.
TEST_F(SaveAs, ExportAsVersion3KeepsTheLockAndRefusesTheOwnFile) {
  Open("GA");
  window->Planner()->SetHasChanged(true);
  chooser.Paths = {Path("a.kvf"), Path("old.kvf")};
  Action("mnuSaveAsVersion3")->trigger();
  EXPECT_EQ(Codes(), std::vector<int>{22});
  EXPECT_EQ(FileLines(Path("old.kvf")).value(0), QLatin1String(VersionHeaders[3]));
  EXPECT_EQ(window->Planner()->FilePath(), Path("a.kvf"));
  EXPECT_TRUE(window->Planner()->HasChanged());
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
  EXPECT_EQ(window->Planner()->VersionOutput(), QLatin1String(VersionHeaders[4]));
  EXPECT_EQ(FileLines(Path("a.kvf")).value(0), QLatin1String(VersionHeaders[4]));
}

using Exports = FileCommandsFixture;

TEST_F(Exports, PersonalSettingsAndToolbarExportAndImport) {
  Open();
  // Export: 306 or 14, 307 or 18.
  chooser.Paths = {Path("me.ini"), Path("missing/me.ini"), Path("icons.tlb"), Path("missing/icons.tlb")};
  Action("mnuSavePersonalSettings")->trigger();
  Action("mnuSavePersonalSettings")->trigger();
  Action("mnuSaveToolbar")->trigger();
  Action("mnuSaveToolbar")->trigger();
  EXPECT_EQ(Codes(), (std::vector<int>{306, 14, 307, 18}));
  EXPECT_TRUE(QFile::exists(Path("icons.tlb")));

  // Import of settings: No changes nothing; Yes takes the file and the tray
  // switch; a damaged file changes nothing.
  settings->SetRunFromSysTray(true);
  settings->SetAutoSave(3);
  // tray.ini is saved with the tray switch on and autosave 3, and then both are reset. An import
  // that takes the file can then be seen to bring them back.
  ASSERT_TRUE(settings->ExportIniFileOK(Path("tray.ini")));
  settings->SetRunFromSysTray(false);
  settings->SetAutoSave(0);
  WriteFile(Path("damaged.ini"), {"no sections here"});
  recorder->Shown.clear();
  chooser.Paths = {Path("tray.ini"), Path("tray.ini"), Path("damaged.ini")};
  // The three imports use these answers in order. Each import asks 208, including the one that
  // reads the damaged file.
  recorder->Answers = {mrNo, mrYes, mrYes};
  Action("mnuImportPersonalSettings")->trigger();
  EXPECT_FALSE(settings->GetRunFromSysTray());
  Action("mnuImportPersonalSettings")->trigger();
  EXPECT_TRUE(settings->GetRunFromSysTray());
  EXPECT_EQ(prog->RunFrom, conRFSYSTRAY);
  EXPECT_EQ(prog->AutoSave, 3);
  EXPECT_TRUE(window->timAutoSave()->isActive());
  // Autosave is set to 1 before the damaged import, so the check below shows that a failed read
  // leaves the setting alone.
  settings->SetAutoSave(1);
  Action("mnuImportPersonalSettings")->trigger();
  EXPECT_EQ(settings->GetAutoSave(), 1);
  EXPECT_EQ(Codes(), (std::vector<int>{208, 208, 208}));
}

TEST_F(Exports, ToolbarImportKeepsIconsInUseAndReportsThem) {
  Open("GA");
  // A file without "GA", which the grid uses.
  TKVToolbar other;
  other.SetCount(0);
  other.AddIconFromFile("GB" + FieldDivider + "M" + FieldDivider + "Two" + FieldDivider, -1);
  other.SaveToolbar(Path("other.tlb"), QString());
  WriteFile(Path("bad.tlb"), {"not a toolbar"});
  // other.tlb lacks "GA", which the grid uses. The import keeps GA and reports the one kept icon
  // with 308. The eraser stays last, the icon set becomes specified and the planner counts as
  // changed.
  chooser.Paths = {Path("other.tlb"), Path("bad.tlb")};
  Action("mnuImportToolbar")->trigger();
  // ASSERT guarantees there is a Shown[0] before its text is read.
  ASSERT_EQ(Codes(), std::vector<int>{308});
  EXPECT_TRUE(recorder->Shown[0].Text.contains("There were 1 icons"));
  const TKVToolbar& icons = window->Planner()->Toolbar();
  EXPECT_GE(icons.IndexOfCode("GA"), 0);
  EXPECT_GE(icons.IndexOfCode("GB"), 0);
  EXPECT_EQ(icons.GetIcon(icons.Count() - 1).Code, conEraserCode);
  EXPECT_EQ(icons.IconSetMode, TKVToolbar::conISSPECIFIED);
  EXPECT_TRUE(window->Planner()->HasChanged());
  const int count = icons.Count();
  // The unreadable toolbar gives code 19 through the environment, adds no recorder message and
  // leaves the icon count unchanged.
  Action("mnuImportToolbar")->trigger();
  EXPECT_EQ(Codes(), std::vector<int>{308});
  EXPECT_EQ(env.CountCode(19), 1);
  EXPECT_EQ(window->Planner()->Toolbar().Count(), count);
}

TEST_F(Exports, ToolbarImportOfTheExportedSetKeepsOneEraser) {
  Open("GA");
  const int count = window->Planner()->Toolbar().Count();
  // The same path is used for the export and the import, so the set is read back into itself. Its
  // count must not grow, and it must end with a single eraser.
  chooser.Paths = {Path("icons.tlb"), Path("icons.tlb")};
  Action("mnuSaveToolbar")->trigger();
  Action("mnuImportToolbar")->trigger();
  const TKVToolbar& icons = window->Planner()->Toolbar();
  EXPECT_EQ(icons.Count(), count);
  int erasers = 0;
  for (const TKVIcon& icon : icons.GetIcons()) erasers += icon.Code == conEraserCode;
  EXPECT_EQ(erasers, 1);
  EXPECT_EQ(icons.GetIcon(icons.Count() - 1).Code, conEraserCode);
  // The Symbols menu offers "Clear" once.
  int clears = 0;
  for (QAction* item : window->Menu("mnuSymbols")->actions()) clears += item->text() == conEraserDescription;
  EXPECT_EQ(clears, 1);
  // The saved planner holds no eraser code.
  Action("actSave")->trigger();
  EXPECT_FALSE(FileLines(Path("a.kvf")).join("\n").contains(conEraserCode));
}

using Backup = FileCommandsFixture;

TEST_F(Backup, TheButtonBacksUpAtOnceWithQuickBackupAndTheMenuOpensTheDialog) {
  Open();
  // With quick backup on, actBackup writes quick.kvf at once and runs no dialog.
  window->Planner()->SetQuickBackupOn(true);
  window->Planner()->SetQuickBackupFilePath(Path("quick.kvf"));
  Action("actBackup")->trigger();
  EXPECT_TRUE(QFile::exists(Path("quick.kvf")));
  EXPECT_TRUE(script.Runs.isEmpty());
  // The menu backup runs the dialog in mode 7 and the restore in mode 8. Once quick backup is off,
  // actBackup also runs mode 7.
  Action("mnuBackup")->trigger();
  Action("actRestore")->trigger();
  window->Planner()->SetQuickBackupOn(false);
  Action("actBackup")->trigger();
  EXPECT_EQ(script.Runs, (QStringList{"Backup 7", "Backup 8", "Backup 7"}));
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
}

TEST_F(Backup, CommandsWhoseDialogsAreNotThereAreUnavailable) {
  Open();
  script.Available = false;
  // The factory is installed again after Available changes. After that, all six dialog commands
  // are expected to be off while Save stays on.
  window->SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
  for (const char* name : {"actNew", "actOpen", "mnuBackup", "actRestore", "mnuFileDetails", "mnuPreferences"})
    EXPECT_FALSE(Action(name)->isEnabled()) << name;
  EXPECT_TRUE(Action("actSave")->isEnabled());
  // The program's own factory offers the open-file window, the backup
  // dialog and the planner settings form.
  window->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
  EXPECT_TRUE(Action("actOpen")->isEnabled());
  EXPECT_TRUE(Action("mnuBackup")->isEnabled());
  EXPECT_TRUE(Action("actRestore")->isEnabled());
  EXPECT_TRUE(Action("actNew")->isEnabled());
  EXPECT_TRUE(Action("mnuFileDetails")->isEnabled());
  // Quick backup needs no dialog.
  window->SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
  window->Planner()->SetQuickBackupOn(true);
  // After quick backup is switched on, the commands are enabled again. actBackup then needs no
  // dialog, while mnuBackup still depends on the unavailable backup dialog.
  window->EnableMenuToolbar();
  EXPECT_TRUE(Action("actBackup")->isEnabled());
  EXPECT_FALSE(Action("mnuBackup")->isEnabled());
}

using NewPlanner = FileCommandsFixture;

TEST_F(NewPlanner, TheWizardsPlannerReplacesTheCurrentOneOnlyOnOK) {
  Open("GA");
  // The planner the wizard returns carries the program's temporary file as its path and "GF" in
  // the checked cell.
  script.NewPlanner = [this] {
    auto p = MakePlanner();
    p->SetFilePath(env.Temp);
    p->Cell(0, 3)->Symbol = "GF";
    return p;
  };
  // A cancelled wizard still counts as a run of "FileDetails 0", but the planner and the lock on
  // a.kvf stay.
  script.Result = conDialogCancel;
  Action("actNew")->trigger();
  EXPECT_EQ(Code(), "GA");
  EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
  script.Result = conDialogOK;
  Edit("GB");
  // After the edit, OK brings up message 400, answered No. GF replaces the planner, a.kvf is
  // released, the new planner counts as changed and undo is cleared.
  recorder->Answers = {mrNo};
  Action("actNew")->trigger();
  EXPECT_EQ(Codes(), std::vector<int>{400});
  EXPECT_EQ(script.Runs, (QStringList{"FileDetails 0", "FileDetails 0"}));
  EXPECT_EQ(Code(), "GF");
  EXPECT_FALSE(IsReadOnly(Path("a.kvf")));
  EXPECT_TRUE(window->Planner()->HasChanged());
  EXPECT_FALSE(Action("actUndo")->isEnabled());
}

using Closing = FileCommandsFixture;

TEST_F(Closing, UnsavedChangesAreAskedOrSavedAndTheBackupIsAlwaysMade) {
  struct TCase {
    int AutoSave;
    std::deque<int> Answers;
    bool Closes;
    bool Saved;
  };
  // AutoSave 0 asks 400: Cancel keeps the window and saves nothing, No closes without saving, and
  // Yes saves "GB". AutoSave 1 saves without asking. The close-down backup is made in every case,
  // and a.kvf stays locked only while the window stays open.
  for (const TCase& c : {TCase{0, {mrCancel}, false, false}, TCase{0, {mrNo}, true, false},
                         TCase{0, {mrYes}, true, true}, TCase{1, {}, true, true}}) {
    // The trace joins AutoSave and the first answer, so AutoSave 1 with no answers shows 10.
    SCOPED_TRACE(c.AutoSave * 10 + (c.Answers.empty() ? 0 : c.Answers.front()));
    // The default file is already a.kvf, so only message 400 is expected and never 404.
    settings->SetDefaultFile(Path("a.kvf"));
    Open("GA");
    prog->AutoSave = c.AutoSave;
    window->Planner()->SetAutoBackupOnCloseDown(true);
    window->Planner()->SetQuickBackupFilePath(Path("down.kvf"));
    // down.kvf is removed first, so its existence afterwards proves that this close made it.
    QFile::remove(Path("down.kvf"));
    window->Planner()->Cell(0, 3)->Symbol = "GB";
    window->Planner()->SetHasChanged(true);
    recorder->Shown.clear();
    recorder->Answers = c.Answers;
    EXPECT_EQ(window->close(), c.Closes);
    EXPECT_EQ(CodeInFile(Path("a.kvf")), c.Saved ? "GB" : "GA");
    EXPECT_TRUE(QFile::exists(Path("down.kvf")));
    EXPECT_EQ(Codes(), c.AutoSave ? std::vector<int>{} : std::vector<int>{400});
    EXPECT_EQ(IsReadOnly(Path("a.kvf")), !c.Closes);
  }
}

TEST_F(Closing, AnUnaskedSaveThatFailsKeepsTheWindowAndTheLock) {
  settings->SetDefaultFile(Path("a.kvf"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  WritePlanner(Path("sub/a.kvf"));
  Show(ReadHeld(Path("sub/a.kvf")));
  prog->AutoSave = 1;
  window->Planner()->SetHasChanged(true);
  // The held file is read-only; making it writable lets the folder be removed. After that, the
  // unasked save on close cannot write, so the close is refused and the planner stays changed.
  MakeWritable(Path("sub/a.kvf"));
  ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->Planner()->HasChanged());
}

TEST_F(Closing, TheDefaultFileQuestionAndTheLogOffOfANetworkPlanner) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("net"));
  env.NetworkPrefix = Path("net");
  // The default "Welcome" differs from the planner's path, so each close asks 404.
  settings->SetDefaultFile("Welcome");
  Open("GA");
  WritePlanner(Path("net/b.kvf"), "GB");
  window->OpenAnotherPlanner(Path("net/b.kvf"), false);
  const QString users = GetNetworkUserFilePath(Path("net/b.kvf"));
  ASSERT_EQ(NetworkUserEntryLines(FileLines(users)).size(), 1);
  // Cancel keeps the window and the default file. Yes closes, makes net/b.kvf the default and logs
  // the user off, which leaves the user file with no entries.
  recorder->Answers = {mrCancel, mrYes};
  EXPECT_FALSE(window->close());
  EXPECT_EQ(settings->GetDefaultFile(), "Welcome");
  EXPECT_TRUE(window->close());
  EXPECT_EQ(Codes(), (std::vector<int>{404, 404}));
  EXPECT_EQ(settings->GetDefaultFile(), Path("net/b.kvf"));
  // The user's entry is gone from the planner's user file.
  EXPECT_TRUE(NetworkUserEntryLines(FileLines(users)).isEmpty());
}

}  // namespace

namespace {

TEST_F(Closing, ASecondCloseWhileTheQuestionIsOpenIsIgnored) {
  settings->SetDefaultFile("Welcome");
  Open("GA");
  // The second request arrives while message 404 waits for its answer.
  int asked = 0;
  bool innerClosed = true;
  struct TPresenter : TMessagePresenter {
    std::function<int(const TMessageBox&)> Answer;
    int Show(const TMessageBox& box) override { return Answer(box); }
  };
  // The presenter replaces the recorder's answers: it answers every question with Yes. On the
  // first question it also sends a second close event directly to the window.
  auto presenter = std::make_shared<TPresenter>();
  presenter->Answer = [&](const TMessageBox&) {
    if (++asked == 1) {
      // As the window manager sends it: a close event straight to the window.
      QCloseEvent again;
      QApplication::sendEvent(window.get(), &again);
      innerClosed = again.isAccepted();
    }
    return mrYes;
  };
  prog->SetPresenter(presenter);
  // asked stays 1 and the nested event is not accepted, so the inner close neither asks 404 again
  // nor closes the window. The outer close then finishes and sets the default to a.kvf.
  EXPECT_TRUE(window->close());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(innerClosed);
  EXPECT_EQ(settings->GetDefaultFile(), Path("a.kvf"));
}

}  // namespace
