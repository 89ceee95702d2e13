// The backup dialog over the main window of the file commands' fixture: a
// held planner "a.kvf" whose cell (0, 3) holds "GA".
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "DialogTestSupport.h"
#include "FileCommandsFixture.h"
#include "FormBackup.h"
#include "LockFile.h"
#include "ModPlannerLockFile.h"

namespace {

// Each test opens a backup or restore dialog over the fixture's window. TfrmBackup keeps a manual
// path for the whole run, shared by every dialog, so it is cleared before and after each test.
class BackupDialog : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    // Without this, a path chosen in one test would still be there in the next and would enable OK
    // from the start, as TheStoredPathIsTakenOnFirstUse shows a kept path does.
    TfrmBackup::ResetManualPath();
  }
  void TearDown() override {
    // The dialog is destroyed before the fixture tears down, so it never outlives the window it
    // was built over.
    form.reset();
    TfrmBackup::ResetManualPath();
    FileCommandsFixture::TearDown();
  }
  // Each call replaces any earlier dialog. The mode is set before the dialog is shown, and events
  // are processed so layout and button states settle before widgets are read. The title checks
  // show that mode 7 gives the Backup layout and mode 8 the Restore layout.
  TfrmBackup& Form(int mode) {
    form = std::make_unique<TfrmBackup>(*window);
    form->SetMode(mode);
    form->show();
    QCoreApplication::processEvents();
    return *form;
  }
  template <typename T = QWidget>
  T* Child(const char* name) {
    return ChildOf<T>(form.get(), name);
  }
  // Clicks go through QAbstractButton, so push buttons, check boxes and radio buttons all use this
  // helper.
  void Click(const char* name) { Child<QAbstractButton>(name)->click(); }
  // Restores from a backup whose cell (0, 3) holds "GE", answering Yes to 209 and No to 416.
  void RestoreFromBackup() {
    // The backup holds "GE", so a restore that took effect can be told apart from the held
    // planner's "GA".
    WritePlanner(Path("backup.kvf"), "GE");
    Form(8);
    chooser.Paths = {Path("backup.kvf")};
    Click("cmdBrowseBackup");
    // The answers are queued before OK because the recorder hands them out in order, one per
    // question the restore asks.
    recorder->Answers = {mrYes, mrNo};
    Click("cmdOK");
  }

  // The dialog under test. It is reset in TearDown and at the end of each loop pass, so every pass
  // starts with a fresh dialog.
  std::unique_ptr<TfrmBackup> form;
};

TEST_F(BackupDialog, BackupModeLayoutAndOKNeedsAPath) {
  Open();
  TfrmBackup& f = Form(7);
  EXPECT_EQ(f.windowTitle(), "Corvalen (Backup)");
  EXPECT_EQ(Child<QPushButton>("cmdOK")->text(), "&Backup");
  EXPECT_EQ(Child<QGroupBox>("panBackup")->title(), "Backup now to:");
  EXPECT_TRUE(Child<QGroupBox>("panQuickBackup")->isVisible());
  EXPECT_EQ(f.property("HelpContext").toInt(), 130);
  // No manual path this run or in the settings, no QuickBackup path.
  EXPECT_FALSE(Child<QPushButton>("cmdOK")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("cmdApply")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>("chkQuickBackup")->isEnabled());

  // The scripted chooser returns this queued path when the browse button asks for a file.
  chooser.Paths = {Path("copy.kvf")};
  Click("cmdBrowseBackup");
  EXPECT_TRUE(Child<QPushButton>("cmdOK")->isEnabled());
  EXPECT_EQ(Child<QLabel>("lblBackupPath")->toolTip(), Path("copy.kvf"));
  // One finish shows that OK both made the copy and closed the dialog.
  QSignalSpy finished(&f, &QDialog::finished);
  Click("cmdOK");
  ASSERT_EQ(finished.count(), 1);
  // The copy is there, writable, and the planner keeps its own file held.
  EXPECT_EQ(CodeInFile(Path("copy.kvf")), "GA");
  EXPECT_FALSE(IsReadOnly(Path("copy.kvf")));
  EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
  EXPECT_EQ(window->Planner()->FilePath(), Path("a.kvf"));
  // The chosen path is also written to the settings, and TheStoredPathIsTakenOnFirstUse reads it
  // back from there.
  EXPECT_EQ(settings->GetLastManualBackupPath(), Path("copy.kvf"));
  // The path is kept for the rest of the run.
  EXPECT_EQ(TfrmBackup::ManualPath(), Path("copy.kvf"));
}

TEST_F(BackupDialog, ABackupToAMissingFolderIsReportedAndChangesNothing) {
  Open();
  // The stored path is taken on first use, so OK is enabled at once. Its folder does not exist, so
  // the backup fails and is reported as message 16.
  settings->SetLastManualBackupPath(Path("gone/copy.kvf"));
  // The planner is marked unchanged first, so the check below shows that a failed backup does not
  // mark it.
  window->Planner()->SetHasChanged(false);
  Form(7);
  Click("cmdOK");
  ASSERT_FALSE(env.Messages.empty());
  EXPECT_EQ(env.Messages.back().Code, 16);
  EXPECT_FALSE(QFile::exists(Path("gone/copy.kvf")));
  EXPECT_FALSE(window->Planner()->HasChanged());
  EXPECT_TRUE(IsReadOnly(Path("a.kvf")));
}

TEST_F(BackupDialog, TheStoredPathIsTakenOnFirstUse) {
  Open();
  // There is no manual path for this run, so the form falls back to the settings' path, enables
  // OK, and makes that path the run's path.
  settings->SetLastManualBackupPath(Path("stored.kvf"));
  Form(7);
  EXPECT_TRUE(Child<QPushButton>("cmdOK")->isEnabled());
  EXPECT_EQ(TfrmBackup::ManualPath(), Path("stored.kvf"));
}

TEST_F(BackupDialog, NumberingOptionsAreStoredInThePlanner) {
  struct Case {
    bool numbers;
    const char* option;
    bool day, dateTime;
  };
  // Each case's stored options are set opposite to the case's target. In the DateTime case, for
  // example, NumberDay starts true and DateTime false, so the form opens with the Day option
  // checked and the click is a real change.
  for (const Case& c : {Case{true, "optAutoBackupNumbersDateTime", false, true},
                        Case{true, "optAutoBackupNumbersDay", true, false}, Case{false, nullptr, false, false}}) {
    SCOPED_TRACE(c.option ? c.option : "unchecked");
    // The fixture planner is reopened for each case, so settings applied in one case do not carry
    // into the next.
    Open();
    TPlanner& p = *window->Planner();
    // A QuickBackup path is given first; the layout test shows the QuickBackup check box stays
    // disabled when there is none.
    p.SetQuickBackupFilePath(Path("quick.kvf"));
    p.SetAutoBackupNumberDay(!c.day);
    p.SetAutoBackupNumberDateTime(c.day);
    // The flag is cleared so that HasChanged afterwards shows it was Apply that marked the
    // planner.
    p.SetHasChanged(false);
    Form(7);
    EXPECT_TRUE(Child<QCheckBox>("chkAutoBackupNumbers")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(c.day ? "optAutoBackupNumbersDateTime" : "optAutoBackupNumbersDay")->isChecked());
    // The box starts checked in every case, so only the last case clicks it. Unchecking it
    // disables the radio buttons, and Apply then stores false for both Day and DateTime.
    if (Child<QCheckBox>("chkAutoBackupNumbers")->isChecked() != c.numbers) Click("chkAutoBackupNumbers");
    EXPECT_EQ(Child<QRadioButton>("optAutoBackupNumbersDay")->isEnabled(), c.numbers);
    if (c.option) Click(c.option);
    EXPECT_TRUE(Child<QPushButton>("cmdApply")->isEnabled());
    Click("cmdApply");
    EXPECT_FALSE(Child<QPushButton>("cmdApply")->isEnabled());
    EXPECT_EQ(p.AutoBackupNumberDay(), c.day);
    EXPECT_EQ(p.AutoBackupNumberDateTime(), c.dateTime);
    EXPECT_TRUE(p.HasChanged());
    form.reset();
  }
}

// Browsing for a QuickBackup path enables the QuickBackup check box. Apply then writes both checks
// and the path into the planner, and leaves date-range backup off.
TEST_F(BackupDialog, QuickBackupPathEnablesTheOptionsAndIsSaved) {
  Open();
  TPlanner& p = *window->Planner();
  Form(7);
  chooser.Paths = {Path("quick.kvf")};
  Click("cmdBrowseQuickBackup");
  EXPECT_TRUE(Child<QCheckBox>("chkQuickBackup")->isEnabled());
  Click("chkQuickBackup");
  Click("chkAutoBackupClosedown");
  Click("cmdApply");
  EXPECT_TRUE(p.QuickBackupOn());
  EXPECT_TRUE(p.AutoBackupOnCloseDown());
  EXPECT_FALSE(p.AutoBackupOnDateRange());
  EXPECT_EQ(p.QuickBackupFilePath(), Path("quick.kvf"));
}

TEST_F(BackupDialog, ResizingTheDialogLeavesApplyDisabled) {
  Open();
  window->Planner()->SetQuickBackupFilePath(Path("quick.kvf"));
  TfrmBackup& f = Form(7);
  ASSERT_FALSE(Child<QPushButton>("cmdApply")->isEnabled());
  // The user drags the dialog's edge: nothing is changed, so there is nothing to apply.
  f.resize(f.width() + 60, f.height() + 20);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Child<QPushButton>("cmdApply")->isEnabled());
  Click("chkAutoBackupClosedown");
  EXPECT_TRUE(Child<QPushButton>("cmdApply")->isEnabled());
}

TEST_F(BackupDialog, BothBrowseButtonsRefuseTheOwnFileAndAReadOnlyFile) {
  Open();
  WritePlanner(Path("locked.kvf"));
  // With read permissions only, the file is read-only, so browse must refuse it.
  QFile::setPermissions(Path("locked.kvf"), QFile::ReadOwner | QFile::ReadUser);
  for (const char* button : {"cmdBrowseBackup", "cmdBrowseQuickBackup"}) {
    SCOPED_TRACE(button);
    // The shown messages are cleared for each button, so Codes() holds only that button's
    // messages.
    recorder->Shown.clear();
    Form(7);
    // The first two paths are refused one after another, the planner's own held file and then the
    // read-only file, each with message 22. The chooser is asked again each time until the third
    // path is accepted.
    chooser.Paths = {Path("a.kvf"), Path("locked.kvf"), Path("good.kvf")};
    Click(button);
    EXPECT_EQ(Codes(), (std::vector<int>{22, 22}));
    // An empty queue shows the chooser was asked exactly three times.
    EXPECT_TRUE(chooser.Paths.empty());
    const char* label = button == std::string("cmdBrowseBackup") ? "lblBackupPath" : "lblQuickBackupPath";
    EXPECT_EQ(Child<QLabel>(label)->toolTip(), Path("good.kvf"));
    form.reset();
  }
}

TEST_F(BackupDialog, RestoreModeHidesTheAutomaticOptionsAndKeepsTheStoredPath) {
  Open();
  settings->SetLastManualBackupPath(Path("stored.kvf"));
  // A dialog built without SetMode, destroyed at the end of this statement, gives the reference
  // height.
  const int backupHeight = TfrmBackup(*window).height();
  TfrmBackup& f = Form(8);
  // Shorter by the automatic options' group.
  EXPECT_LT(f.height(), backupHeight - 100);
  EXPECT_EQ(f.windowTitle(), "Corvalen (Restore)");
  EXPECT_EQ(Child<QGroupBox>("panBackup")->title(), "Restore from:");
  EXPECT_EQ(Child<QPushButton>("cmdOK")->text(), "&Restore");
  EXPECT_FALSE(Child<QGroupBox>("panQuickBackup")->isVisible());
  EXPECT_FALSE(Child<QPushButton>("cmdApply")->isVisible());
  // OK and Cancel keep to the right edge where Cancel and Apply were.
  EXPECT_LT(Child<QPushButton>("cmdOK")->x(), Child<QPushButton>("cmdCancel")->x());

  WritePlanner(Path("backup.kvf"), "GE");
  chooser.Paths = {Path("backup.kvf")};
  Click("cmdBrowseBackup");
  // The restore browse makes an open request, not a save request.
  EXPECT_FALSE(chooser.Requests.back().Save);
  // Answering No to question 209 cancels the restore. The dialog still finishes, but the planner
  // keeps "GA" and stays unchanged, and the stored path is not overwritten by the restore's path.
  recorder->Answers = {mrNo};
  QSignalSpy finished(&f, &QDialog::finished);
  Click("cmdOK");
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(Codes(), std::vector<int>{209});
  EXPECT_EQ(Routine(209), "RestorePlanner");
  EXPECT_EQ(Code(), "GA");
  EXPECT_FALSE(window->Planner()->HasChanged());
  EXPECT_EQ(settings->GetLastManualBackupPath(), Path("stored.kvf"));
}

// A restore replaces the planner's contents but keeps its file path, and marks it changed. The
// file on disk still holds "GA" because nothing has been saved.
TEST_F(BackupDialog, RestoreReplacesThePlannerAndMarksIt) {
  Open();
  RestoreFromBackup();
  EXPECT_EQ(Code(), "GE");
  EXPECT_EQ(window->Planner()->FilePath(), Path("a.kvf"));
  EXPECT_TRUE(window->Planner()->HasChanged());
  EXPECT_EQ(CodeInFile(Path("a.kvf")), "GA");
}

// A copy that shows its planner read-only (another copy holds it) stays read-only after a restore, and its caption
// keeps saying why.
TEST_F(BackupDialog, ARestoreInAReadOnlyCopyKeepsTheCaptionsReadOnlyNote) {
  WritePlanner(Path("a.kvf"), "GA");
  // The holder starts as this process's identity, then takes another process number, no start time
  // and another user, so the lock reads as held by someone else.
  LockFile::Holder other = LockFile::ThisProcess();
  other.Process = 1;
  other.ProcessStart.clear();
  other.User = "rita";
  ASSERT_TRUE(LockFile::Create(EditLockFilePath(Path("a.kvf")), LockFile::Encode(other)) ==
              LockFile::CreateResult::Created);
  // The planner is shown while the other holder's edit lock exists, so it opens not updateable.
  Show(ReadHeld(Path("a.kvf")));
  // Scripted dialogs are installed so the restore's questions get the recorder's answers.
  window->SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
  window->EnableMenuToolbar();
  ASSERT_FALSE(window->Planner()->Updateable());
  // The caption is captured before the restore, so the final check compares the exact text,
  // including the read-only note.
  const QString caption = window->windowTitle();
  ASSERT_TRUE(caption.endsWith(" [read-only: being edited by rita]")) << caption.toStdString();
  RestoreFromBackup();
  ASSERT_EQ(Code(), "GE");
  EXPECT_FALSE(window->Planner()->Updateable());
  // Save stays disabled because the restored planner is still not updateable.
  EXPECT_FALSE(Action("actSave")->isEnabled());
  EXPECT_EQ(window->windowTitle(), caption);
}

TEST_F(BackupDialog, ARestoreThatFailsLeavesThePlannerUnmarked) {
  Open();
  QFile bad(Path("notes.txt"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("hello\r\n");
  bad.close();
  // The two paths fail in different ways: one file does not exist, and the other is plain text,
  // not a planner.
  for (const QString& path : {Path("missing.kvf"), Path("notes.txt")}) {
    SCOPED_TRACE(path.toStdString());
    // Auto-save is set to 3 and its timer started, so the checks below show that a failed restore
    // leaves both as they were.
    settings->SetAutoSave(3);
    window->SetUpAutoSave();
    // The pointer is kept so the check after OK shows the planner object was not replaced.
    const TPlanner* before = window->Planner();
    recorder->Shown.clear();
    Form(8);
    chooser.Paths = {path};
    Click("cmdBrowseBackup");
    recorder->Answers = {mrYes};
    Click("cmdOK");
    EXPECT_EQ(window->Planner(), before);
    EXPECT_FALSE(window->Planner()->HasChanged());
    EXPECT_EQ(prog->AutoSave, 3);
    EXPECT_TRUE(window->timAutoSave()->isActive());
    // Question 209 is answered Yes, and exactly one more message follows it.
    ASSERT_EQ(Codes().size(), 2u);
    EXPECT_EQ(Codes()[0], 209);
    form.reset();
  }
}

TEST_F(BackupDialog, TheProgramsCommandsOpenTheDialog) {
  Open();
  // With the program's own dialog factory, both menu actions are enabled and the factory builds a
  // backup dialog.
  window->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
  EXPECT_TRUE(Action("mnuBackup")->isEnabled());
  EXPECT_TRUE(Action("actRestore")->isEnabled());
  std::unique_ptr<TBackupDialog> dialog = window->Dialogs().CreateBackup(window.get());
  ASSERT_NE(dialog, nullptr);
}

}  // namespace
