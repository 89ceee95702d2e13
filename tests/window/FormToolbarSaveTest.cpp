// The icon list editor: saving into the planner and a toolbar file, undo,
// AutoSave, importing a toolbar file, and the main window's command.
#include "FormToolbarFixture.h"
#include "ModTrack.h"

namespace {

// Adds helpers that write and read toolbar files, read the planner's codes and replace the first
// icon of the edited set.
class IconEditorSave : public ToolbarEditorFixture {
 protected:
  // A toolbar file with these icons (built-in codes take their own
  // descriptions, others "Icon n").
  QString ToolbarFile(const QString& name, const QStringList& codes) {
    // Each line given to AddIconFromFile is code, "M", description and "F" joined by FieldDivider;
    // BuiltInIcon returns a negative value for a code it does not know, and only then is the next
    // "Icon n" number taken, so for {"GB", x, y} with x and y unknown, x gets "Icon 1" and y "Icon
    // 2".
    TKVToolbar set;
    const QString d = FieldDivider;
    int n = 0;
    for (const QString& code : codes) {
      QString c = code, description;
      int mask = 1;
      if (TKVToolbar::BuiltInIcon(-1, c, description, mask) < 0) description = QString("Icon %1").arg(++n);
      set.AddIconFromFile(code + d + "M" + d + description + d + "F", -1);
    }
    const QString path = Path(name);
    set.SaveToolbar(path, QString());
    return path;
  }
  static QStringList ReadToolbarFile(const QString& path) {
    TKVToolbar set;
    set.TlbFile = path;
    // Any exception while reading becomes a single "<unreadable>" entry, so the comparison with
    // the expected codes fails instead of the test stopping.
    try {
      set.ReadExternalToolbarFile();
    } catch (...) {
      return {"<unreadable>"};
    }
    // Reading adds the eraser after the file's icons.
    QStringList codes = CodesOf(set);
    if (!codes.isEmpty() && codes.last() == conEraserCode) codes.removeLast();
    return codes;
  }
  QStringList PlannerCodes() const { return CodesOf(window->Planner()->Toolbar()); }
  // Replaces the icon on row 1 by the available built-in icon code.
  void ReplaceFirstBy(const QString& code) {
    // Row 1 is made current and the Standard page shown before the selection, so cmdReplace
    // replaces row 1 by the chosen built-in icon.
    form->SetCurrentRow(1);
    ShowPage("pagStandard");
    SelectAvailable(code);
    Click("cmdReplace");
  }
};

// ---- The saving table: the two boxes, changed or not, replacement pairs or
// not, and the answers to 213 and 210.
struct TSaveCase {
  const char* what;
  // external clicks chkSaveExternal, which opens unchecked; overwrite false clicks chkOverwrite,
  // which opens checked.
  bool external, overwrite;
  char change;  // 'n' nothing, 'a' an icon added, 'r' GA replaced by GM
  // Answers are queued for the recorder's message boxes in order; messages are the codes those
  // boxes are expected to show.
  std::vector<int> answers;
  std::vector<int> messages;
  bool fileWritten;
  int result;  // -1 still open, 1 saved and closed, 0 closed without saving
  bool plannerReplaced;
  const char* cell;      // the cell 0/3 in memory afterwards
  const char* fileCell;  // the same cell in the planner file afterwards
};

TEST_F(IconEditorSave, SavingTable) {
  // Reading one row: "both, replaced, 213 Yes" ticks both boxes, replaces GA by GM, answers Yes to
  // 213 and expects new.tlb written, the window closed with 1, the planner's set replaced and cell
  // 0/3 reading GM in memory and in a.kvf. It is the only case where a.kvf changes; "planner only,
  // replaced, Yes" recodes the cell in memory alone.
  const TSaveCase cases[] = {
      {"planner only, unchanged", false, true, 'n', {}, {}, false, 1, true, "GA", "GA"},
      {"planner only, changed, Yes", false, true, 'a', {mrYes}, {210}, false, 1, true, "GA", "GA"},
      {"planner only, changed, No", false, true, 'a', {mrNo}, {210}, false, 0, false, "GA", "GA"},
      {"planner only, changed, Cancel", false, true, 'a', {mrCancel}, {210}, false, -1, false, "GA", "GA"},
      {"planner only, replaced, Yes", false, true, 'r', {mrYes}, {210}, false, 1, true, "GM", "GA"},
      {"file only, changed", true, false, 'a', {}, {307}, true, -1, false, "GA", "GA"},
      {"file only, replaced", true, false, 'r', {}, {307}, true, -1, false, "GA", "GA"},
      {"both, changed, Yes", true, true, 'a', {mrYes}, {210}, true, 1, true, "GA", "GA"},
      {"both, unchanged", true, true, 'n', {}, {}, true, 1, true, "GA", "GA"},
      {"both, replaced, 213 Yes", true, true, 'r', {mrYes}, {213}, true, 1, true, "GM", "GM"},
      {"both, replaced, 213 No", true, true, 'r', {mrNo}, {213}, false, 0, false, "GA", "GA"},
      {"both, replaced, 213 Cancel", true, true, 'r', {mrCancel}, {213}, false, -1, false, "GA", "GA"},
  };
  // Each case reopens the planner on GA and deletes new.tlb first, so fileWritten speaks only of
  // this case.
  for (const TSaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    recorder->Shown.clear();
    Open("GA");
    const QStringList before = PlannerCodes();
    const QString tlb = Path("new.tlb");
    QFile::remove(tlb);
    Editor();
    if (c.change == 'a') {
      SelectAvailable("MA");
      Click("cmdAdd");
    } else if (c.change == 'r') {
      ReplaceFirstBy("GM");
    }
    // The edited codes are taken before OK so they can be compared with the written file and with
    // the planner afterwards.
    const QStringList edited = Codes();
    if (c.external) Box("chkSaveExternal")->click();
    if (!c.overwrite) Box("chkOverwrite")->click();
    // The scripted chooser answers the toolbar path dialog that a ticked chkSaveExternal brings
    // up.
    chooser.Paths = {tlb};
    recorder->Answers = std::deque<int>(c.answers.begin(), c.answers.end());
    Click("cmdOK");

    EXPECT_EQ(FileCommandsFixture::Codes(), c.messages);
    for (const auto& box : recorder->Shown) EXPECT_EQ(box.Routine, "cmdOKClick");
    EXPECT_EQ(Result(), c.result);
    EXPECT_EQ(QFile::exists(tlb), c.fileWritten);
    if (c.fileWritten) {
      EXPECT_EQ(ReadToolbarFile(tlb), edited);
    }
    // When replaced, the planner holds the edited set followed by the "**" entry the editor does
    // not show; otherwise its codes are as before.
    EXPECT_EQ(PlannerCodes(), c.plannerReplaced ? edited + QStringList{"**"} : before);
    EXPECT_EQ(Code(), c.cell);
    EXPECT_EQ(CodeInFile(Path("a.kvf")), c.fileCell);
    if (c.plannerReplaced) {
      const TKVToolbar& icons = window->Planner()->Toolbar();
      // A planner using a separate file names it and switches to conISTLBFILE; otherwise it holds
      // its own icons as conISSPECIFIED.
      EXPECT_EQ(icons.TlbFile, c.external ? tlb : QString());
      EXPECT_EQ(icons.IconSetMode, c.external ? TKVToolbar::conISTLBFILE : TKVToolbar::conISSPECIFIED);
      // The planner file now names the toolbar file or holds the icons.
      if (c.messages == std::vector<int>{213}) {
        EXPECT_FALSE(window->Planner()->HasChanged());
        EXPECT_FALSE(window->UndoRing().CanUndo());  // emptied after the save
      } else {
        EXPECT_TRUE(window->Planner()->HasChanged());
        EXPECT_TRUE(window->UndoRing().CanUndo());
      }
    } else {
      EXPECT_FALSE(window->Planner()->HasChanged());
    }
    if (c.change == 'r' && c.plannerReplaced) {
      // The new icon took over the replaced icon's description.
      const TKVToolbar& icons = window->Planner()->Toolbar();
      EXPECT_EQ(icons.GetIcon(icons.IndexOfCode("GM")).Description, "Bank holiday");
    }
    // Both are dropped so that the next case's Open builds a fresh window.
    form.reset();
    window.reset();
  }
}

// A single undo after the save restores both the old icon set and the cell code GA.
TEST_F(IconEditorSave, UndoAfterSavingBringsTheOldSetBack) {
  Open("GA");
  const QStringList before = PlannerCodes();
  Editor();
  ReplaceFirstBy("GM");
  recorder->Answers = {mrYes};
  Click("cmdOK");
  ASSERT_EQ(Result(), 1);
  ASSERT_EQ(Code(), "GM");
  window->Undo();
  EXPECT_EQ(PlannerCodes(), before);
  EXPECT_EQ(Code(), "GA");
}

TEST_F(IconEditorSave, AutoSaveOnChangeWritesTheRecodedCells) {
  Open("GA");
  prog->AutoSave = 2;
  Editor();
  ReplaceFirstBy("GM");
  recorder->Answers = {mrYes};
  Click("cmdOK");
  ASSERT_EQ(Result(), 1);
  // The file was saved once, with the new set and the new codes together.
  EXPECT_FALSE(window->Planner()->HasChanged());
  EXPECT_EQ(CodeInFile(Path("a.kvf")), "GM");
  // The file is read back into a separate planner to check that the stored set lost GA and gained
  // GM, matching the recoded cell.
  TPlanner saved;
  saved.SetFilePath(Path("a.kvf"));
  saved.ReadPlanner();
  EXPECT_GE(saved.Toolbar().IndexOfCode("GM"), 0);
  EXPECT_EQ(saved.Toolbar().IndexOfCode("GA"), -1);
}

TEST_F(IconEditorSave, TwoReplacementsInARowRecodeToTheLast) {
  Open("GA");
  Editor();
  // Each replacement records an old/new pair, and the second pair starts from GM, so on OK the
  // cell goes from GA to GM to MA and MA ends with GA's description.
  ReplaceFirstBy("GM");
  ReplaceFirstBy("MA");
  EXPECT_EQ(form->ReplacementPairs(),
            (std::vector<std::pair<QString, QString>>{{"GA", "GM"}, {"GM", "MA"}}));
  recorder->Answers = {mrYes};
  Click("cmdOK");
  EXPECT_EQ(Code(), "MA");
  const TKVToolbar& icons = window->Planner()->Toolbar();
  EXPECT_EQ(icons.GetIcon(icons.IndexOfCode("MA")).Description, "Bank holiday");
}

TEST_F(IconEditorSave, AReplacedTrackedIconIsStillCounted) {
  Open("GA");
  TPlanner& planner = *window->Planner();
  // A total-based track on GA over every resource with an allowance of 5; once tracks are set up,
  // the GA cell's status is no longer 255.
  TTrack& track = planner.CreateNewTrack();
  track.SetIsStatistics(false);
  track.AddSymbol("GA");
  track.SetAllowance(5);
  track.SetApplyBy(conTRACKBYTOTAL);
  track.SetApplyTo(conTRACKTOALL);
  track.ClearResources();
  for (int r = 0; r < planner.ResourceCount(); ++r) {
    track.AddResource(planner.Resource(r)->Name());
    track.SetResourceTracked(r, true);
  }
  planner.UpdateTrackedIcons();
  planner.SetUpTracks();
  ASSERT_NE(planner.Cell(0, 3)->Status, 255);
  TfrmToolbar& f = Editor();
  // The edited copy carries the Tracked flag, and the replacing icon takes it over.
  EXPECT_TRUE(f.EditedSet().GetIcon(0).Tracked);
  ReplaceFirstBy("GM");
  EXPECT_TRUE(f.EditedSet().GetIcon(0).Tracked);
  recorder->Answers = {mrYes};
  Click("cmdOK");
  ASSERT_EQ(Result(), 1);
  TPlanner& after = *window->Planner();
  ASSERT_EQ(after.TrackCount(), 1);
  // After saving, the track names GM in place of GA and still finds the one recoded cell: totals
  // up to the last day column give Legal 1.
  EXPECT_EQ(after.Track(0)->Symbol(0), "GM");
  const TKVToolbar& icons = after.Toolbar();
  EXPECT_TRUE(icons.GetIcon(icons.IndexOfCode("GM")).Tracked);
  EXPECT_NE(after.Cell(0, 3)->Status, 255);
  after.CalculateTrackTotals(*after.Track(0), after.DayColumnCount() - 1);
  EXPECT_EQ(after.Track(0)->TrackTotals().Legal, 1);
}

TEST_F(IconEditorSave, AToolbarFileThatCannotBeWrittenKeepsTheWindowOpen) {
  Open("GA");
  const QStringList before = PlannerCodes();
  Editor();
  SelectAvailable("MA");
  Click("cmdAdd");
  Box("chkSaveExternal")->click();
  // Cancelling the path dialog stops the save.
  chooser.Paths = {QString()};
  Click("cmdOK");
  EXPECT_TRUE(recorder->Shown.empty());
  EXPECT_EQ(Result(), -1);
  // A folder that does not exist: message 18.
  const QString bad = Path("no/such/folder/x.tlb");
  chooser.Paths = {bad};
  Click("cmdOK");
  EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{18}));
  EXPECT_EQ(Routine(18), "cmdOKClick");
  EXPECT_EQ(Result(), -1);
  // Neither attempt touched the planner's set or marked it changed.
  EXPECT_EQ(PlannerCodes(), before);
  EXPECT_FALSE(window->Planner()->HasChanged());
}

TEST_F(IconEditorSave, AFailedImmediateSaveIsReportedAndKeepsThePlannerChanged) {
  Open("GA");
  Editor();
  ReplaceFirstBy("GM");
  Box("chkSaveExternal")->click();
  // The planner's file can no longer be written where it was.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  // The path is pointed into a folder that is then deleted, so the immediate save after 213 Yes
  // cannot write a.kvf.
  window->Planner()->SetFilePath(Path("sub/a.kvf"));
  ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
  chooser.Paths = {Path("new.tlb")};
  recorder->Answers = {mrYes};
  Click("cmdOK");
  EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{213}));
  // The save's own report of the file it could not write.
  ASSERT_FALSE(env.Messages.empty());
  EXPECT_EQ(env.Messages.back().Code, 7);
  // Although the save failed, the replacement stays applied in memory and the planner is left
  // marked changed.
  EXPECT_TRUE(window->Planner()->HasChanged());
  EXPECT_EQ(Code(), "GM");
}

TEST_F(IconEditorSave, ANewToolbarPathMarksThePlannerChanged) {
  Open("GA");
  Editor();
  Box("chkSaveExternal")->click();
  chooser.Paths = {Path("new.tlb")};
  Click("cmdOK");  // nothing changed: no 210
  ASSERT_EQ(Result(), 1);
  // Choosing a separate file alone still changes the planner's set, as a change that can be
  // undone.
  EXPECT_TRUE(window->Planner()->HasChanged());
  EXPECT_TRUE(window->UndoRing().CanUndo());
  // Saved, the planner file names the toolbar file.
  window->actSaveExecute();
  TPlanner saved;
  saved.SetFilePath(Path("a.kvf"));
  saved.ReadPlanner();
  EXPECT_EQ(saved.Toolbar().TlbFile, Path("new.tlb"));
}

TEST_F(IconEditorSave, OnlyTheSeparateFileWhenTheSetNoLongerFits) {
  Open("GA");
  TfrmToolbar& f = Editor();
  recorder->Answers = {mrYes};
  Click("cmdRemove");  // GA is in use: 406, Yes detaches
  // Once an icon in use is removed, the set is detached from the planner, so chkOverwrite is
  // disabled and only the separate file can be written.
  ASSERT_FALSE(Box("chkOverwrite")->isEnabled());
  Box("chkSaveExternal")->click();
  chooser.Paths = {Path("new.tlb")};
  Click("cmdOK");
  // 307 is shown after new.tlb is written; the window stays open and the planner keeps GA, as in
  // the table's file-only rows.
  EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{406, 307}));
  EXPECT_EQ(Result(), -1);
  EXPECT_EQ(ReadToolbarFile(Path("new.tlb")), Codes());
  EXPECT_GE(window->Planner()->Toolbar().IndexOfCode("GA"), 0);
  (void)f;
}

// ---- Importing.

TEST_F(IconEditorSave, ImportKeptDroppedAndCancelled) {
  // Message 407 decides the import: Cancel leaves the set alone; Yes keeps GA, which the file
  // lacks and a cell uses, ahead of the file's icons; No takes only the file's icons and ties the
  // editor to that file, with chkOverwrite cleared and disabled and the path in the label's
  // tooltip.
  const struct {
    const char* what;
    int answer;
    QStringList codes;
    bool changed, external, overwrite, overwriteEnabled, pathShown;
  } cases[] = {
      {"cancelled", mrCancel, {}, false, false, true, true, false},
      {"kept", mrYes, {"GA", "GB", "GC", "MA"}, true, false, true, true, false},
      {"dropped", mrNo, {"GB", "GC", "MA"}, true, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    recorder->Shown.clear();
    Open("GA");
    const QString file = ToolbarFile("in.tlb", {"GB", "GC", "MA"});
    TfrmToolbar& f = Editor();
    const QStringList before = Codes();
    chooser.Paths = {file};
    // 407 arrives through env rather than the recorder, so env's messages and answers are reset
    // for each case.
    env.Messages.clear();
    env.Answers = {c.answer};
    Click("cmdImport");
    ASSERT_EQ(env.Messages.size(), 1u);
    EXPECT_EQ(env.Messages[0].Code, 407);
    EXPECT_EQ(Codes(), c.codes.isEmpty() ? before : c.codes);
    EXPECT_EQ(f.Changed(), c.changed);
    EXPECT_EQ(Box("chkSaveExternal")->isChecked(), c.external);
    EXPECT_EQ(Box("chkOverwrite")->isChecked(), c.overwrite);
    EXPECT_EQ(Box("chkOverwrite")->isEnabled(), c.overwriteEnabled);
    EXPECT_EQ(Child<QLabel>("lblToolbarPath")->toolTip(), c.pathShown ? file : QString());
    EXPECT_EQ(f.Pictures().size(), f.IconCount());
    if (c.changed) {
      EXPECT_EQ(f.CurrentRow(), 1);
      // Meetings start with all 26 icons available; MA entering the set leaves 25.
      EXPECT_TRUE(Available(3).size() == 25);  // MA is in the set now
    }
    form.reset();
    window.reset();
  }
}

TEST_F(IconEditorSave, ImportWithoutMissingIconsTakesTheFilesPath) {
  Open("GA");
  // Every icon in use, here GA, is in the file, so no 407 is asked: the file's set and path are
  // taken, GA stays in use, SQ leaves the Shifts group, and SA, no longer in the set, returns to
  // it.
  const QString file = ToolbarFile("in.tlb", {"GA", "SQ"});
  TfrmToolbar& f = Editor();
  chooser.Paths = {file};
  Click("cmdImport");
  EXPECT_TRUE(env.Messages.empty());
  EXPECT_EQ(Codes(), (QStringList{"GA", "SQ"}));
  EXPECT_EQ(f.EditedSet().TlbFile, file);
  EXPECT_TRUE(f.EditedSet().GetIcon(0).InUse);
  EXPECT_TRUE(Available(5).contains("SA"));
  EXPECT_FALSE(Available(5).contains("SQ"));
}

TEST_F(IconEditorSave, DamagedToolbarFilesAreRefusedWithMessage19) {
  Open("GA");
  TfrmToolbar& f = Editor();
  const QStringList before = Codes();
  // Writes raw bytes into the test folder and returns the path; the files below fail in different
  // ways: a wrong first line, no content at all, a valid header followed by an icon line of only
  // two fields, and a path with no file.
  const auto write = [this](const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Path(name);
  };
  const QByteArray divider("\xfe");
  const QByteArray header = QByteArray(VersionHeaders[conCurrentVersion]) + " Icon Toolbar File\r\n";
  const QString files[] = {
      write("header.tlb", "Not a toolbar file\r\nGA" + divider + "M" + divider + "Bank holiday\r\n"),
      write("empty.tlb", ""),
      write("short.tlb", header + divider + divider + divider + "DO NOT MODIFY THIS FILE\r\nGA" + divider + "M\r\n"),
      Path("missing.tlb")};
  for (const QString& file : files) {
    env.Messages.clear();
    chooser.Paths = {file};
    Click("cmdImport");
    ASSERT_EQ(env.Messages.size(), 1u) << file.toStdString();
    // Every case gives exactly one message 19 and leaves the edited set and Changed as they were.
    EXPECT_EQ(env.Messages[0].Code, 19);
    EXPECT_EQ(Codes(), before);
    EXPECT_FALSE(f.Changed());
  }
}

TEST_F(IconEditorSave, AFileOfAHundredAndFiftyIconsIsTakenAndFurtherAddsRefused) {
  Open("GA");
  QStringList codes = {"GA"};
  // GA plus 149 custom codes: UA to YZ give 130 and ZA to ZS the last 19, for 1 + 130 + 19 = 150.
  for (QChar first = u'U'; codes.size() < 150; first = QChar(first.unicode() + 1))
    for (int i = 0; i < 26 && codes.size() < 150; ++i) codes << QString(first) + QChar(u'A' + i);
  const QString file = ToolbarFile("big.tlb", codes);
  TfrmToolbar& f = Editor();
  chooser.Paths = {file};
  Click("cmdImport");
  // The import takes all 150 even though adds are refused at 100 elsewhere; a further add is
  // refused with 503, and saving gives the planner 151 entries, including the one the editor
  // hides.
  ASSERT_EQ(f.IconCount(), 150);
  recorder->Shown.clear();
  SelectAvailable("MA");
  Click("cmdAdd");
  EXPECT_EQ(FileCommandsFixture::Codes(), (std::vector<int>{503}));
  EXPECT_EQ(f.IconCount(), 150);
  recorder->Answers = {mrYes};
  Click("cmdOK");
  EXPECT_EQ(window->Planner()->Toolbar().Count(), 151);
}

// ---- The available icons and the main window.

TEST_F(IconEditorSave, AnAddedItemIsNeverReportedAfterItWasDeleted) {
  // Adding moves the selected item out of the available list, so the list must forget it, and no
  // selection callback after the add may receive its pointer.
  Open();
  TfrmToolbar& f = Editor();
  QListWidgetItem* item = SelectAvailable("MC");
  ASSERT_EQ(f.AvailableList()->LastSelectedItem(), item);
  std::vector<QListWidgetItem*> reported;
  f.AvailableList()->OnSelectionChanged = [&](TGroupListView*, QListWidgetItem* old, QListWidgetItem* now) {
    reported.push_back(old);
    reported.push_back(now);
  };
  Click("cmdAdd");
  QCoreApplication::processEvents();
  EXPECT_EQ(f.AvailableList()->LastSelectedItem(), nullptr);
  for (QListWidgetItem* i : reported) EXPECT_NE(i, item);
}

TEST_F(IconEditorSave, TheMainWindowOpensTheEditorThroughItsDialogFactory) {
  // The recording factory's dialog only counts Run calls and returns conDialogCancel, so the test
  // can see that actEditIconsExecute goes through the window's factory without the real editor
  // opening.
  struct TRecordingFactory : TScriptedDialogs {
    using TScriptedDialogs::TScriptedDialogs;
    std::unique_ptr<TToolbarDialog> CreateToolbar(TfrmCorvalen& main) override {
      struct D : TToolbarDialog {
        TfrmCorvalen& main;
        int* runs;
        D(TfrmCorvalen& m, int* r) : main(m), runs(r) {}
        int Run() override {
          ++*runs;
          return conDialogCancel;
        }
      };
      return std::make_unique<D>(main, &Runs);
    }
    int Runs = 0;
  };
  Open();
  auto factory = std::make_unique<TRecordingFactory>(script);
  TRecordingFactory* recording = factory.get();
  window->SetDialogFactory(std::move(factory));
  window->actEditIconsExecute();
  EXPECT_EQ(recording->Runs, 1);
  // The program's own factory makes the editor.
  TProgramDialogFactory program;
  EXPECT_TRUE(program.Available(TDialogFactory::conDlgToolbar));
  EXPECT_NE(program.CreateToolbar(*window), nullptr);
}

}  // namespace
