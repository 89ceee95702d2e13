// Editing from the main window beyond the cells: the notes commands and the
// grid's popup menu, reminders, the resource commands with their dialogs
// (scripted doubles), and sending e-mail to resources.
#include <functional>
#include <QMenu>
#include <QUrl>

#include "NavigationFixture.h"

namespace {

// What the scripted editing dialogs were asked and answer.
struct TEditScript {
  // Each scripted dialog's Run adds one line naming its kind and what the window set on it, so a
  // test can check both the order of dialogs and their modes by comparing this whole list.
  QStringList Runs;
  // Returned by the note dialog's NotesToShow; the read-all-notes test sets it to 0 to get message
  // 301 and no dialog run.
  int NotesToShow = 1;
  // What the move dialog's Run returns; setting conDialogCancel checks that a cancelled move
  // leaves the order alone.
  int MoveResult = conDialogOK;
  // Returned as PositionToMoveTo; the move tests count it in the list without the resource being
  // moved.
  int Position = 0;
  bool FromFull = false;
  std::function<void()> OnRun;  // what the dialog does to the planner
};

// Dialog factory double over TScriptedDialogs: each creator returns a small local dialog that
// writes into the shared TEditScript by reference, so that script must outlive the factory; in the
// fixture it is the member edit.
class TEditDialogs : public TScriptedDialogs {
 public:
  TEditDialogs(TDialogScript& s, TEditScript& e) : TScriptedDialogs(s), e_(e) {}
  // Every kind of dialog reports itself available, so no command in these tests is turned away for
  // want of a dialog.
  bool Available(EnumDialog) const override { return true; }
  std::unique_ptr<TResourceDetailsDialog> CreateResourceDetails(QWidget*) override {
    // Keeps the mode and view row the window sets before Run; a value never set stays -1 and shows
    // up so in Runs.
    struct D : TResourceDetailsDialog {
      TEditScript& e;
      int mode = -1, row = -1;
      explicit D(TEditScript& s) : e(s) {}
      void SetMode(int m) override { mode = m; }
      void SetSelectedResourceInView(int r) override { row = r; }
      int Run() override {
        e.Runs << QString("Resource %1 row %2").arg(mode).arg(row);
        // Optional hook through which a test can change the planner as the real dialog would,
        // after the run is recorded.
        if (e.OnRun) e.OnRun();
        return conDialogOK;
      }
    };
    return std::make_unique<D>(e_);
  }
  std::unique_ptr<TNoteDialog> CreateNote(QWidget*) override {
    struct D : TNoteDialog {
      TEditScript& e;
      int mode = -1, row = -1, column = -1;
      explicit D(TEditScript& s) : e(s) {}
      void SetCurrentRowInView(int r) override { row = r; }
      void SetCurrentCol(int c) override { column = c; }
      void SetMode(int m) override { mode = m; }
      int NotesToShow() const override { return e.NotesToShow; }
      int Run() override {
        // Reading all notes records "Note 4 at -1,-1": mode 4 with column and row still at -1.
        e.Runs << QString("Note %1 at %2,%3").arg(mode).arg(column).arg(row);
        if (e.OnRun) e.OnRun();
        return conDialogOK;
      }
    };
    return std::make_unique<D>(e_);
  }
  std::unique_ptr<TMoveDialog> CreateMove(QWidget*) override {
    struct D : TMoveDialog {
      TEditScript& e;
      int row = -1;
      bool inView = true;
      explicit D(TEditScript& s) : e(s) {}
      void SetResourceToMove(int r) override { row = r; }
      void SetIsInView(bool v) override { inView = v; }
      int Run() override {
        // The bool prints as 1 or 0, so "Move 1 0" is view row 1 moved from the full planner and
        // "Move 2 1" is view row 2 moved within a view.
        e.Runs << QString("Move %1 %2").arg(row).arg(inView);
        // The move itself is not done here: the window carries it out from PositionToMoveTo and
        // FromFullPlanner once this returns conDialogOK.
        return e.MoveResult;
      }
      int PositionToMoveTo() const override { return e.Position; }
      bool FromFullPlanner() const override { return e.FromFull; }
    };
    return std::make_unique<D>(e_);
  }
  // Opening the icon list editor is only recorded; the planner is left as it was.
  std::unique_ptr<TToolbarDialog> CreateToolbar(TfrmCorvalen&) override {
    struct D : TToolbarDialog {
      TEditScript& e;
      explicit D(TEditScript& s) : e(s) {}
      int Run() override {
        e.Runs << "Toolbar";
        return conDialogOK;
      }
    };
    return std::make_unique<D>(e_);
  }

 private:
  // Bound to the fixture's edit script, which the tests set before each command.
  TEditScript& e_;
};

// Receives the links the desktop would open.
class TLinkCatcher : public QObject {
  Q_OBJECT
 public:
  QStringList Links;
  bool Accept = true;
 public slots:
  // Kept in fully encoded form, so the mail test compares the exact percent-escaped link.
  void Open(const QUrl& url) { Links << url.toString(QUrl::FullyEncoded); }
};

class EditItems : public NavigationFixture {
 protected:
  // Six weeks and five resources of two periods; the editing dialog factory is set after the
  // window is shown, and undo is cleared so the first undo level is the test's own.
  TfrmCorvalen& ShowFive() {
    auto p = MakeBig(6, 5);
    TfrmCorvalen& w = ShowBig(std::move(p));
    w.SetDialogFactory(std::make_unique<TEditDialogs>(script, edit));
    w.ClearUndo();
    return w;
  }
  TPlanner& P() { return *window->Planner(); }
  // Names in view order, each view row mapped to the planner through MasterIndex, so moves and
  // views both show in the result.
  QStringList Names() {
    QStringList n;
    for (int i = 0; i < P().ResourceCountInView(); ++i) n << P().Resource(P().MasterIndex(i))->Name();
    return n;
  }
  // Popup actions are found by object name; null when there is none.
  QAction* Pop(const char* name) { return window->findChild<QAction*>(name); }
  TEditScript edit;
};

}  // namespace

// One selected cell opens the note in mode 1, an area in mode 2; both report the area's top-left
// cell, column 3 row 2.
TEST_F(EditItems, DoubleClickOpensTheNoteForOneCellOrTheArea) {
  TfrmCorvalen& w = ShowFive();
  w.SetGridSelection(QRect(3, 2, 1, 1));
  w.GridDblClick();
  w.SetGridSelection(QRect(3, 2, 3, 2));
  w.GridDblClick();
  EXPECT_EQ(edit.Runs, (QStringList{"Note 1 at 3,2", "Note 2 at 3,2"}));
}

TEST_F(EditItems, ReadAllNotesWithNoneShows301) {
  TfrmCorvalen& w = ShowFive();
  edit.NotesToShow = 0;
  w.Action("actReadNotes")->trigger();
  EXPECT_EQ(Codes(), std::vector<int>{301});
  EXPECT_TRUE(edit.Runs.isEmpty());
  edit.NotesToShow = 2;
  w.actReadNotesExecute();
  EXPECT_EQ(edit.Runs, QStringList{"Note 4 at -1,-1"});
}

TEST_F(EditItems, GridMenuCaptionsAndVisibilityForOneCellAndForAnArea) {
  TfrmCorvalen& w = ShowFive();
  P().SetShowReminders(true);
  P().ViewCell(2, 10)->Note = QString("  a note ");
  // Sets the cell under the mouse, which the popup reads for the note caption and the delete-note
  // item.
  w.GridMouseMove(10, 2, QPoint());
  w.SetGridSelection(QRect(10, 2, 1, 1));
  w.popGridPopup();
  EXPECT_EQ(Pop("popGridAddNote")->text(), "&Change note...");
  EXPECT_TRUE(Pop("popGridAddNote")->isVisible());
  EXPECT_TRUE(Pop("popGridDeleteNote")->isEnabled());
  EXPECT_FALSE(Pop("popGridAddNoteToArea")->isVisible());
  EXPECT_TRUE(Pop("popGridStatsByResource")->isVisible());
  EXPECT_FALSE(Pop("popGridStatsByResourceArea")->isVisible());
  // Today is 6 March 2024, column 10 is 11 January: no reminder items.
  EXPECT_FALSE(Pop("popGridReminderAdd")->isVisible());
  // A cell without a note, in the future.
  Clock::Fixed earlier(QDateTime(QDate(2024, 1, 3), QTime(9, 0)));
  // Today is now 3 January, so column 11 lies in the future and the reminder items appear.
  w.GridMouseMove(11, 2, QPoint());
  w.SetGridSelection(QRect(11, 2, 1, 1));
  w.popGridPopup();
  EXPECT_EQ(Pop("popGridAddNote")->text(), "&Add note...");
  EXPECT_FALSE(Pop("popGridDeleteNote")->isEnabled());
  EXPECT_TRUE(Pop("popGridReminderAdd")->isVisible());
  EXPECT_TRUE(Pop("popGridReminderAdd")->isEnabled());
  EXPECT_FALSE(Pop("popGridReminderChange")->isEnabled());
  // Once the day has a reminder, Add is disabled and Delete enabled.
  P().SetReminder("Stocktake", P().DateForCol(11));
  w.popGridPopup();
  EXPECT_FALSE(Pop("popGridReminderAdd")->isEnabled());
  EXPECT_TRUE(Pop("popGridReminderDelete")->isEnabled());
  // Not held: no reminder items.
  P().SetUpdateable(false);
  // The popup is built again on each call, so the not-updateable state is taken into account.
  w.popGridPopup();
  EXPECT_FALSE(Pop("popGridReminderAdd")->isVisible());
  P().SetUpdateable(true);
  // An area: the area items only, the reminders by the same rule as for
  // one cell (held, reminders on, a future date).
  w.SetGridSelection(QRect(11, 2, 2, 2));
  // The reminder item is visible for the two-by-two area too, since the planner is held again,
  // reminders are on and the date is still to come.
  w.popGridPopup();
  EXPECT_FALSE(Pop("popGridAddNote")->isVisible());
  EXPECT_FALSE(Pop("popGridDeleteNote")->isVisible());
  EXPECT_TRUE(Pop("popGridAddNoteToArea")->isVisible());
  EXPECT_TRUE(Pop("popGridStatsByDateArea")->isVisible());
  EXPECT_FALSE(Pop("popGridStatsByDate")->isVisible());
  EXPECT_TRUE(Pop("popGridReminderAdd")->isVisible());
}

TEST_F(EditItems, DeleteNoteTakesTheCellUnderTheMouseOnlyWhenHeld) {
  TfrmCorvalen& w = ShowFive();
  P().ViewCell(2, 10)->Note = QString("gone");
  // Delete note works on the cell under the mouse, not on the selection.
  w.GridMouseMove(10, 2, QPoint());
  P().SetUpdateable(false);
  w.popGridDeleteNoteClick();
  EXPECT_EQ(QString(P().ViewCell(2, 10)->Note), "gone");
  P().SetUpdateable(true);
  w.popGridDeleteNoteClick();
  EXPECT_EQ(QString(P().ViewCell(2, 10)->Note), "");
  EXPECT_TRUE(P().HasChanged());
  EXPECT_EQ(w.UndoRing().UndoType(0), conUTSYMBOLS);
}

TEST_F(EditItems, RemindersUseTheExactBoxesAndUndoBringsThemBack) {
  // Reminders of days gone are not kept in the file (nor in an undo copy).
  Clock::Fixed early(QDateTime(QDate(2024, 1, 3), QTime(9, 0)));
  TfrmCorvalen& w = ShowFive();
  w.SetGridSelection(QRect(11, 0, 1, 1));  // Friday 12 January 2024
  const TDateTime date = P().DateForCol(11);
  // The newline turns into a space and the field divider is dropped: the stored text is "Line one
  // line two!".
  env.InputAnswers = {"Line one\nline two" + FieldDivider + "!"};
  w.popGridReminderAddClick();
  ASSERT_EQ(env.Prompts.size(), 1u);
  // Each prompt is recorded as title, text and default joined by bars; Add offers an empty
  // default.
  EXPECT_EQ(env.Prompts[0], "Reminder for all users|Type a brief message; this will be displayed to all users when they "
                            "open Corvalen on " + prog->FormatDateLong(date) + ":|");
  EXPECT_EQ(P().GetReminderText(date), "Line one line two!");
  // A reminder change takes an undo level of type conUTNONE; the Undo below still brings a deleted
  // reminder back.
  EXPECT_EQ(w.UndoRing().UndoType(0), conUTNONE);
  // Cancel changes nothing.
  P().SetHasChanged(false);
  // The answer "<cancel>" makes the input box report a cancel.
  env.InputAnswers = {"<cancel>"};
  w.popGridReminderChangeClick();
  EXPECT_EQ(P().GetReminderText(date), "Line one line two!");
  EXPECT_FALSE(P().HasChanged());
  EXPECT_TRUE(env.Prompts[1].startsWith("Reminder for all users|Change the reminder message or blank out to delete; "
                                        "this will be displayed to all users when they open Corvalen on "));
  EXPECT_TRUE(env.Prompts[1].endsWith(":|Line one line two!"));
  // Blanked out: deleted, and Undo brings it back.
  env.InputAnswers = {""};
  w.popGridReminderChangeClick();
  EXPECT_EQ(P().GetReminderText(date), "");
  EXPECT_TRUE(P().HasChanged());
  w.Undo();
  EXPECT_EQ(window->Planner()->GetReminderText(date), "Line one line two!");
  // Delete asks 211.
  recorder->Answers = {mrNo, mrYes};
  w.popGridReminderDeleteClick();
  EXPECT_EQ(window->Planner()->GetReminderText(date), "Line one line two!");
  w.popGridReminderDeleteClick();
  EXPECT_EQ(window->Planner()->GetReminderText(date), "");
  EXPECT_EQ(Codes(), (std::vector<int>{211, 211}));
  // An empty answer to Add adds nothing.
  env.InputAnswers = {"   "};
  w.popGridReminderAddClick();
  EXPECT_TRUE(window->Planner()->Reminders().empty());
}

TEST_F(EditItems, ResourceDialogModes) {
  TfrmCorvalen& w = ShowFive();
  // Row 2 of the left grid becomes the selected resource that every resource dialog receives.
  w.GridLeft()->selectionModel()->setCurrentIndex(w.GridLeft()->model()->index(2, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  w.Action("actAdd")->trigger();
  w.Action("actChange")->trigger();
  w.Action("actViewResource")->trigger();
  // While the planner is held, a double click on the left grid opens mode 1, as Change does; after
  // it is released and the toolbar updated, mode 3, as View does.
  w.GridLeftDblClick();
  P().SetUpdateable(false);
  w.EnableMenuToolbar();
  w.GridLeftDblClick();
  EXPECT_EQ(edit.Runs, (QStringList{"Resource 0 row 2", "Resource 1 row 2", "Resource 3 row 2", "Resource 1 row 2",
                                    "Resource 3 row 2"}));
}

TEST_F(EditItems, DeleteResourceAsks201AndTheGridsLoseItsRows) {
  TfrmCorvalen& w = ShowFive();
  w.GridLeft()->selectionModel()->setCurrentIndex(w.GridLeft()->model()->index(4, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // No to the first 201 keeps all five resources; Yes to the second deletes R004.
  recorder->Answers = {mrNo, mrYes};
  w.actDeleteExecute();
  EXPECT_EQ(P().ResourceCount(), 5);
  w.actDeleteExecute();
  EXPECT_EQ(Names(), (QStringList{"R000", "R001", "R002", "R003"}));
  ASSERT_EQ(recorder->Shown.size(), 2u);
  EXPECT_TRUE(recorder->Shown[1].Text.contains("[R004]"));
  // Four resources of two periods each leave eight grid rows.
  EXPECT_EQ(w.GridModel()->rowCount(), 8);
  EXPECT_EQ(w.GridLeft()->model()->rowCount(), 4);
  // The selection moves to the new last row.
  EXPECT_EQ(P().SelectedResourceInView(), 3);
  EXPECT_EQ(w.UndoRing().UndoType(0), conUTRESOURCES);
  EXPECT_TRUE(P().HasChanged());
  // The last resource gone: no rows, no grid lines, only Add left.
  recorder->Answers = {mrYes, mrYes, mrYes, mrYes};
  for (int i = 0; i < 4; ++i) w.actDeleteExecute();
  EXPECT_EQ(P().ResourceCount(), 0);
  EXPECT_EQ(w.GridModel()->rowCount(), 0);
  EXPECT_FALSE(w.Grid()->showGrid());
  EXPECT_TRUE(w.Action("actAdd")->isEnabled());
  for (const char* name : {"actDelete", "actChange", "actMove", "actViewResource", "actReadNotes"})
    EXPECT_FALSE(w.Action(name)->isEnabled()) << name;
}

TEST_F(EditItems, EveryCommandTakesItsUndoTypeAndMarksThePlannerChanged) {
  // Reminders of days gone are not kept in an undo copy.
  Clock::Fixed early(QDateTime(QDate(2024, 1, 3), QTime(9, 0)));
  TfrmCorvalen& w = ShowFive();
  // A plain icon (no whole-column icon, not the eraser) by its number.
  const auto& icons = P().Toolbar().GetIcons();
  // The first plain icon from the start of the set, turned into its number counted from the end;
  // number 0 is the eraser that the erase command uses, so a plain icon must be 1 or more.
  int plain = -1;
  for (int i = 0; i < static_cast<int>(icons.size()) && plain < 0; ++i)
    if (!icons[i].ColumnIcon && !icons[i].Tracked && icons[i].Code != QLatin1String("**"))
      plain = static_cast<int>(icons.size()) - 1 - i;
  ASSERT_GE(plain, 1);
  // Turns the number back into the icon's code.
  const TSymbol code(icons[icons.size() - 1 - static_cast<std::size_t>(plain)].Code);
  // Selects a two-by-two area and puts the mouse on its top-left cell, which the note and reminder
  // commands read.
  auto select = [&](int column, int row) {
    w.SetGridSelection(QRect(column, row, 2, 2));
    w.GridMouseMove(column, row, QPoint());
  };
  // Gives the cell a note and the plain icon, so erase, cut and clear have something to change;
  // takes row before column.
  auto noteAt = [&](int row, int column) {
    P().ViewCell(row, column)->Note = QString("n");
    P().ViewCell(row, column)->Symbol = code;
  };
  const struct {
    const char* Name;
    EnumUndoType Type;
    std::function<void()> Prepare;
    std::function<void()> Run;
  } commands[] = {
      {"place", conUTSYMBOLS, [&] { select(3, 1); }, [&] { w.actSymbolExecute(plain); }},
      {"erase", conUTSYMBOLS, [&] { select(3, 1), noteAt(1, 3); }, [&] { w.actSymbolExecute(0); }},
      {"clear row", conUTSYMBOLS, [&] { select(3, 1), noteAt(1, 3), recorder->Answers = {mrYes}; },
       [&] { w.actClearExecute(1); }},
      {"cut", conUTSYMBOLS, [&] { select(3, 1), noteAt(1, 3); },
       [&] { w.actCutCopyPasteExecute('X', TfrmCorvalen::conCPBoth); }},
      {"paste", conUTSYMBOLS, [&] { select(3, 1), noteAt(1, 3), w.actCutCopyPasteExecute('C', TfrmCorvalen::conCPBoth), select(7, 3); },
       [&] { w.actCutCopyPasteExecute('V', TfrmCorvalen::conCPBoth); }},
      {"delete note", conUTSYMBOLS, [&] { noteAt(1, 3), select(3, 1); }, [&] { w.popGridDeleteNoteClick(); }},
      {"add reminder", conUTNONE, [&] { select(11, 0), env.InputAnswers = {"Stocktake"}; },
       [&] { w.popGridReminderAddClick(); }},
      {"change reminder", conUTNONE, [&] { select(11, 0), env.InputAnswers = {"Inventory"}; },
       [&] { w.popGridReminderChangeClick(); }},
      {"delete reminder", conUTNONE, [&] { select(11, 0), recorder->Answers = {mrYes}; },
       [&] { w.popGridReminderDeleteClick(); }},
      {"delete resource", conUTRESOURCES, [&] { P().SetSelectedResourceInView(4), recorder->Answers = {mrYes}; },
       [&] { w.actDeleteExecute(); }},
      {"move", conUTRESOURCES, [&] { P().SetSelectedResourceInView(0), edit.Position = 2; }, [&] { w.actMoveExecute(); }},
      {"move down", conUTRESOURCES, [&] { P().SetSelectedResourceInView(0); }, [&] { w.actMoveDownExecute(); }},
      {"move up", conUTRESOURCES, [&] { P().SetSelectedResourceInView(2); }, [&] { w.actMoveUpExecute(); }},
  };
  // Commands run in table order on one planner and their changes carry over: the reminder is added
  // before it is changed and deleted, and the resource deletion leaves four for the moves.
  for (const auto& c : commands) {
    SCOPED_TRACE(c.Name);
    c.Prepare();
    // Undo is cleared and the changed flag reset after Prepare, so only Run's own effect is
    // checked.
    w.ClearUndo();
    P().SetHasChanged(false);
    c.Run();
    ASSERT_TRUE(w.UndoRing().CanUndo());
    EXPECT_EQ(w.UndoRing().UndoType(0), c.Type);
    EXPECT_TRUE(P().HasChanged());
  }
  // Copy changes nothing and takes no undo copy.
  select(3, 1);
  w.ClearUndo();
  P().SetHasChanged(false);
  w.actCutCopyPasteExecute('C', TfrmCorvalen::conCPBoth);
  EXPECT_FALSE(w.UndoRing().CanUndo());
  EXPECT_FALSE(P().HasChanged());
}

TEST_F(EditItems, MoveInItsThreeCases) {
  TfrmCorvalen& w = ShowFive();
  // Full planner: R001 to the bottom (the list without it: Start + 4).
  P().SetSelectedResourceInView(1);
  edit.Position = 4;
  // "Move 1 0" shows the full planner counts as not in a view.
  w.actMoveExecute();
  EXPECT_EQ(Names(), (QStringList{"R000", "R002", "R003", "R004", "R001"}));
  EXPECT_EQ(P().SelectedResourceInView(), 4);
  EXPECT_EQ(edit.Runs.last(), "Move 1 0");
  // A view of R000, R003 and R001 (in planner order R000, R003, R001).
  P().CreateView(QStringList{"N", "X", "R000", "R003", "R001"}.join(FieldDivider));
  w.RefreshGrids();
  ASSERT_EQ(Names(), (QStringList{"R000", "R003", "R001"}));
  // Within the view: R001 (view row 2) to the top.
  P().SetSelectedResourceInView(2);
  edit.Position = 0;
  w.actMoveExecute();
  EXPECT_EQ(edit.Runs.last(), "Move 2 1");
  EXPECT_EQ(Names(), (QStringList{"R001", "R000", "R003"}));
  EXPECT_EQ(P().SelectedResourceInView(), 0);
  // From the whole planner's list: R000 (master 1 now) after R004.
  P().SetSelectedResourceInView(1);
  edit.Position = 4;  // Start, R001, R002, R003, R004 without R000: after R004
  edit.FromFull = true;
  w.actMoveExecute();
  QStringList all;
  for (int m = 0; m < P().ResourceCount(); ++m) all << P().Resource(m)->Name();
  EXPECT_EQ(all, (QStringList{"R001", "R002", "R003", "R004", "R000"}));
  // The view keeps its members but follows the new planner order, and the selection stays on R000
  // at view row 2.
  EXPECT_EQ(Names(), (QStringList{"R001", "R003", "R000"}));
  EXPECT_EQ(P().SelectedResourceInView(), 2);
  // Cancel changes nothing.
  edit.MoveResult = conDialogCancel;
  w.actMoveExecute();
  EXPECT_EQ(Names(), (QStringList{"R001", "R003", "R000"}));
}

TEST_F(EditItems, MoveUpAndDownKeepTheSelectionOnTheResource) {
  TfrmCorvalen& w = ShowFive();
  P().SetSelectedResourceInView(0);
  // Moving the first resource up changes nothing and does not mark the planner changed.
  w.actMoveUpExecute();  // the first cannot go up
  EXPECT_EQ(Names().first(), "R000");
  EXPECT_FALSE(P().HasChanged());
  w.actMoveDownExecute();
  EXPECT_EQ(Names(), (QStringList{"R001", "R000", "R002", "R003", "R004"}));
  EXPECT_EQ(P().SelectedResourceInView(), 1);
  EXPECT_EQ(w.GridLeft()->currentIndex().row(), 1);
  // Alt with the Down arrow moves the selected resource down, as the command does.
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(Names(), (QStringList{"R001", "R002", "R000", "R003", "R004"}));
  Key(Qt::Key_Up, Qt::AltModifier);
  Key(Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(Names(), (QStringList{"R000", "R001", "R002", "R003", "R004"}));
  EXPECT_EQ(P().SelectedResourceInView(), 0);
  EXPECT_EQ(w.UndoRing().UndoType(0), conUTRESOURCES);
  P().SetSelectedResourceInView(4);
  w.actMoveDownExecute();  // nor the last down
  EXPECT_EQ(Names().last(), "R004");
}

TEST_F(EditItems, IconListEditorIsOpenedWithoutChangingAnything) {
  TfrmCorvalen& w = ShowFive();
  w.Action("actEditIcons")->trigger();
  EXPECT_EQ(edit.Runs, QStringList{"Toolbar"});
}

TEST_F(EditItems, SendMailBuildsACheckedEncodedLink) {
  TfrmCorvalen& w = ShowFive();
  P().SetAllowEmail(true);
  TLinkCatcher catcher;
  // Links go to the catcher instead of the desktop; the second argument is ignored.
  w.CommandServices().OpenUrl = [&catcher](const QUrl& url, const std::function<void()>&) { catcher.Open(url); };
  // No addresses: 303.
  w.actSendMailExecute(true);
  EXPECT_EQ(Codes(), std::vector<int>{303});
  P().Resource(0)->SetEmail("ann@example.com");
  // In the expected link this address is trimmed with its apostrophe and plus encoded; R003's
  // address with a space is left out, so three people get mail; R004's query signs are encoded so
  // they stay part of its address, and its % becomes %25.
  P().Resource(2)->SetEmail(" o'neil+x@example.org ");
  P().Resource(3)->SetEmail("bad address@example.org");
  P().Resource(4)->SetEmail("eve@example.com?subject=hi&body=x%20");
  // The first 205 answered No opens no link; the second, Yes, opens one.
  recorder->Answers = {mrNo, mrYes};
  w.actSendMailExecute(true);
  EXPECT_TRUE(catcher.Links.isEmpty());
  w.actSendMailExecute(true);
  ASSERT_EQ(Codes(), (std::vector<int>{303, 205, 205}));
  EXPECT_TRUE(recorder->Shown[1].Text.contains("send mail to 3 people"));
  ASSERT_EQ(catcher.Links.size(), 1);
  EXPECT_EQ(catcher.Links[0], "mailto:ann@example.com,o%27neil%2Bx@example.org,eve@example.com%3Fsubject%3Dhi%26body%3Dx%2520");
  // One recipient.
  P().SetSelectedResourceInView(0);
  w.actSendMailExecute(false);
  EXPECT_EQ(catcher.Links.last(), "mailto:ann@example.com");
  // Addresses that would smuggle in other recipients or schemes are refused.
  for (const char* bad : {"javascript:alert(1)", "a@b.com, c@d.com", "a@b.com\nBcc: c@d.com", "", "x@y@z"}) {
    P().Resource(0)->SetEmail(bad);
    w.actSendMailExecute(false);
    EXPECT_EQ(recorder->Shown.back().Code, 13) << bad;
  }
  EXPECT_EQ(catcher.Links.size(), 2);
}

#include "EditItemsTest.moc"
