// Undo levels of every kind of command: what Undo brings back, across the
// ring's whole depth, with AutoSave on every change, after a command on the
// planner's structure that follows commands on cells, with the ring's level
// setting, and when the temporary folder cannot take a copy.
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <utility>

#include "../common/ComparableLines.h"
#include "../common/QStringPrinter.h"
#include "Clock.h"
#include "FileCommandsFixture.h"
#include "ModToolbar.h"

namespace {

// Everything an undo brings back: the planner's file, its whole-column codes,
// the column widths, the view and whether it holds unsaved changes.
QStringList State(const TPlanner& p) {
  QStringList s = ComparableLines(p);
  for (int c = 0; c < p.DayColumnCount(); ++c) s << QStringLiteral("column %1 %2").arg(c).arg(p.ColumnSymbol(c).Symbol.ToString());
  for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot)
    s << QStringLiteral("width %1 %2").arg(slot).arg(p.ColumnSlot(slot).Width);
  s << QStringLiteral("view %1 of %2").arg(p.ResourceCountInView()).arg(p.ViewSelection());
  return s;
}

// The file lines of the planner saved at path.
QStringList FileState(const QString& path) {
  TPlanner p;
  p.SetFilePath(path);
  p.ReadPlanner();
  return p.ErrorFileRead() == 0 ? ComparableLines(p) : QStringList{QStringLiteral("<unreadable>")};
}

struct TCommand {
  const char* Name;
  EnumUndoType Type;
  std::function<void()> Run;
};

class UndoLevels : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    prog->Started = true;
  }
  // Reminders of days gone are not kept in the file: today is in the planner.
  Clock::Fixed today_{QDateTime(QDate(2024, 1, 3), QTime(9, 0))};

  TPlanner& P() { return *window->Planner(); }

  // The window over a.kvf with notes in a few cells, the ring empty.
  void OpenWithNotes() {
    Open();
    // The symbols toolbar's buttons, as the start-up makes them for a planner.
    window->SetUpPlannerToolbar();
    for (int row : {1, 2, 5})
      for (int column : {3, 4, 12}) P().Cell(row, column)->Note = QStringLiteral("note %1 %2").arg(row).arg(column);
    P().Cell(1, 4)->Symbol = "GB";
    window->ClearUndo();
  }

  void Select(int column, int row, int width = 1, int height = 1) {
    window->SetGridSelection(QRect(column, row, width, height));
    window->GridMouseMove(column, row, QPoint());
  }

  // The action that places the icon of code, as its toolbar button does.
  QAction* IconAction(const QString& code) {
    const TKVToolbar& icons = P().Toolbar();
    const int k = icons.Count() - 1 - icons.IndexOfCode(code);
    return window->findChild<QAction*>(QStringLiteral("X%1").arg(k));
  }
  // The first icon that is neither a whole-column icon, tracked, nor "**".
  QString PlainCode() {
    for (const TKVIcon& icon : P().Toolbar().GetIcons())
      if (!icon.ColumnIcon && !icon.Tracked && icon.Code != QLatin1String("**") && icon.Code != QLatin1String("GB"))
        return icon.Code;
    return QString();
  }
  QString ColumnCode() {
    for (const TKVIcon& icon : P().Toolbar().GetIcons())
      if (icon.ColumnIcon) return icon.Code;
    return QString();
  }
  void Place(const QString& code) {
    QAction* a = IconAction(code);
    ASSERT_TRUE(a) << code.toStdString();
    a->trigger();
  }
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(window->Grid(), &press);
    QApplication::sendEvent(window->Grid(), &release);
  }

  // One command of every kind, each as the user gives it.
  std::vector<TCommand> EveryKind() {
    return {
        {"place an icon", conUTSYMBOLS, [this] { Select(3, 1, 3, 2), Place(PlainCode()); }},
        {"place a whole-column icon", conUTSYMBOLS, [this] { Select(6, 0), Place(ColumnCode()); }},
        {"erase with the Delete key", conUTSYMBOLS, [this] { Select(3, 1, 2, 1), Key(Qt::Key_Delete); }},
        {"cut icons and notes", conUTSYMBOLS,
         [this] { Select(3, 2, 2, 1), Action("mnuCutIconsandNotes")->trigger(); }},
        {"paste icons and notes", conUTSYMBOLS,
         [this] { Select(12, 4), Action("mnuPasteIconsandNotes")->trigger(); }},
        {"delete a note", conUTSYMBOLS, [this] { Select(12, 5), window->popGridDeleteNoteClick(); }},
        {"clear a row", conUTSYMBOLS,
         [this] { Select(4, 1), recorder->Answers = {mrYes}, Action("mnuClearRow")->trigger(); }},
        {"add a reminder", conUTNONE,
         [this] { Select(11, 0), env.InputAnswers = {"Stocktake"}, window->popGridReminderAddClick(); }},
        {"delete a resource", conUTRESOURCES,
         [this] { P().SetSelectedResourceInView(3), recorder->Answers = {mrYes}, Action("actDelete")->trigger(); }},
        {"place an icon after a resource change", conUTSYMBOLS, [this] { Select(8, 6, 2, 2), Place(PlainCode()); }},
        {"move a resource down", conUTRESOURCES,
         [this] { P().SetSelectedResourceInView(0), window->actMoveDownExecute(); }},
        {"import an icon set", conUTTOOLBAR, [this] { ImportSmallToolbar(); }},
        {"place an icon after the icon set changed", conUTSYMBOLS, [this] { Select(9, 2), Place("GC"); }},
        {"file settings", conUTPLANNER, [this] { FileSettings(); }},
        {"place an icon after the file settings", conUTSYMBOLS, [this] { Select(2, 0, 2, 3), Place(PlainCode()); }},
    };
  }

  void FileSettings() {
    // The wizard's planner: the planner shown, one week longer.
    script.NewPlanner = [this] {
      auto p = MakePlanner();
      p->SetFilePath(P().FilePath());
      p->SetActiveEndDate(P().ActiveEndDate() + 7);
      p->SetUpPlannerDates();
      p->Cell(0, 0)->Symbol = "GA";
      // Its default report, as the file settings' build and every read make one.
      p->CheckMemorisedReports();
      return p;
    };
    Action("mnuFileDetails")->trigger();
  }

  // Runs the commands, then undoes them all: each undo brings back the state
  // before its command, and the file too when AutoSave saves every change.
  void RunAndUndoAll(const std::vector<TCommand>& commands, bool autoSaved) {
    std::vector<QStringList> before;
    for (const TCommand& c : commands) {
      SCOPED_TRACE(c.Name);
      before.push_back(State(P()));
      c.Run();
      QApplication::processEvents();
      ASSERT_TRUE(window->UndoRing().CanUndo());
      EXPECT_EQ(window->UndoRing().UndoType(0), c.Type);
      ASSERT_NE(State(P()), before.back()) << "the command changed nothing";
      if (autoSaved) {
        EXPECT_EQ(FileState(Path("a.kvf")), ComparableLines(P()));
      }
    }
    for (std::size_t i = commands.size(); i-- > 0;) {
      SCOPED_TRACE(commands[i].Name);
      ASSERT_TRUE(Action("actUndo")->isEnabled());
      Action("actUndo")->trigger();
      QApplication::processEvents();
      EXPECT_EQ(State(P()), before[i]);
      EXPECT_TRUE(P().HasChanged() != autoSaved);
      if (autoSaved) {
        EXPECT_EQ(FileState(Path("a.kvf")), ComparableLines(P()));
      }
      // The grid shows the restored planner.
      EXPECT_EQ(window->GridModel()->rowCount(), P().ResourceCountInView() * P().Shifts());
      EXPECT_EQ(window->GridModel()->columnCount(), P().DayColumnCount());
    }
    EXPECT_FALSE(Action("actUndo")->isEnabled());
  }
};

TEST_F(UndoLevels, EveryKindOfCommandIsUndoneToTheStateBeforeItAcrossTheRingsDepth) {
  const std::vector<TCommand> commands = EveryKind();
  settings->SetUndoMax(static_cast<int>(commands.size()));
  OpenWithNotes();
  ASSERT_EQ(window->UndoRing().Size(), static_cast<int>(commands.size()));
  RunAndUndoAll(commands, false);
}

TEST_F(UndoLevels, WithAutoSaveOnEveryChangeEachCommandAndEachUndoIsSaved) {
  const std::vector<TCommand> commands = EveryKind();
  settings->SetUndoMax(static_cast<int>(commands.size()));
  settings->SetAutoSave(2);
  OpenWithNotes();
  window->SetUpAutoSave();
  ASSERT_EQ(prog->AutoSave, 2);
  RunAndUndoAll(commands, true);
}

TEST_F(UndoLevels, TheLevelSettingKeepsThatManyOfTheNewestCommands) {
  settings->SetUndoMax(3);
  OpenWithNotes();
  const std::vector<TCommand> all = EveryKind();
  // Cells, a resource, cells, cells: the last three come back.
  const std::vector<TCommand> commands = {all[0], all[8], all[3], all[4]};
  std::vector<QStringList> before;
  for (const TCommand& c : commands) {
    before.push_back(State(P()));
    c.Run();
  }
  for (std::size_t i = commands.size(); i-- > 1;) {
    SCOPED_TRACE(commands[i].Name);
    ASSERT_TRUE(Action("actUndo")->isEnabled());
    Action("actUndo")->trigger();
    EXPECT_EQ(State(P()), before[i]);
  }
  EXPECT_FALSE(Action("actUndo")->isEnabled());
  Action("actUndo")->trigger();
  EXPECT_EQ(State(P()), before[1]);
}

TEST_F(UndoLevels, AnUndoneCommandCanBeFollowedByOthersAndUndoneAgain) {
  settings->SetUndoMax(4);
  OpenWithNotes();
  const QStringList start = State(P());
  Select(3, 1, 3, 2);
  Place(PlainCode());
  const QStringList placed = State(P());
  Select(2, 1, 3, 2);
  Key(Qt::Key_Delete);
  Action("actUndo")->trigger();
  EXPECT_EQ(State(P()), placed);
  // A new command after an undo starts a level of its own.
  P().SetSelectedResourceInView(1);
  recorder->Answers = {mrYes};
  Action("actDelete")->trigger();
  Select(0, 0, 4, 4);
  Place(ColumnCode());
  Action("actUndo")->trigger();
  Action("actUndo")->trigger();
  EXPECT_EQ(State(P()), placed);
  Action("actUndo")->trigger();
  EXPECT_EQ(State(P()), start);
  EXPECT_FALSE(Action("actUndo")->isEnabled());
}

// A personal view saved after a command goes again with the command's undo,
// whether the command kept the cells it changed or a whole copy.
TEST_F(UndoLevels, PersonalViewsSavedAfterACommandGoWithItsUndo) {
  OpenWithNotes();
  P().AddPersonalView(QStringList{"N", "Kept", "Ann"}.join(FieldDivider));
  const QStringList views = P().PersonalViews();
  const std::vector<TCommand> all = EveryKind();
  for (const TCommand& c : {all[0], all[8]}) {
    SCOPED_TRACE(c.Name);
    c.Run();
    P().AddPersonalView(QStringList{"N", "Later", "Bob"}.join(FieldDivider));
    P().DeletePersonalView(0);
    ASSERT_NE(P().PersonalViews(), views);
    Action("actUndo")->trigger();
    EXPECT_EQ(P().PersonalViews(), views);
  }
}

// A temporary folder that cannot take a file: commands on cells need no copy
// and stay undoable; a command that needs a whole copy tells the user, once,
// naming the temporary file, and does not happen.
TEST_F(UndoLevels, ATemporaryFolderThatTakesNoCopyIsToldAndNeverLeavesAChangeThatCannotBeUndone) {
  OpenWithNotes();
  env.Temp = Path("no-folder/kv4temp.tmp");
  prog->TempFile = env.Temp;
  const QStringList start = State(P());
  Select(3, 1, 3, 2);
  Place(PlainCode());
  EXPECT_NE(State(P()), start);
  EXPECT_TRUE(recorder->Shown.empty());
  ASSERT_TRUE(Action("actUndo")->isEnabled());

  const QStringList placed = State(P());
  P().SetSelectedResourceInView(2);
  recorder->Answers = {mrYes, mrYes};
  Action("actDelete")->trigger();
  EXPECT_EQ(State(P()), placed);
  // The question, then the save error naming the temporary file, once.
  const std::vector<int> codes = Codes();
  ASSERT_EQ(std::count(codes.begin(), codes.end(), 7), 1);
  EXPECT_TRUE(recorder->Shown.back().Text.contains(env.Temp)) << recorder->Shown.back().Text.toStdString();
  EXPECT_FALSE(Action("actUndo")->isEnabled());
  EXPECT_FALSE(window->UndoRing().CanUndo());
}

}  // namespace
