// Undo levels of every kind of command: what Undo brings back, across the
// ring's whole depth, with AutoSave on every change, after a command on the
// planner's structure that follows commands on cells, with the ring's level
// setting, when the temporary folder cannot take a copy, within the memory
// the levels may hold, and when a command runs out of memory.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <utility>

#include "../common/ComparableLines.h"
#include "../common/FullDisk.h"
#include "../common/JournalLimit.h"
#include "../common/QStringPrinter.h"
#include "../common/ResidentMemory.h"
#include "Allocator.h"
#include "Clock.h"
#include "FileCommandsFixture.h"
#include "MemoryRoom.h"
#include "ModCellJournal.h"
#include "ModToolbar.h"
#include "ModTrack.h"

namespace {

// The address space of the large buffers this process took straight from
// the system (Allocator::MapPages), in bytes: its mappings marked for large
// pages ("hg" among the flags of /proc/self/smaps).
long long MappedBufferBytes() {
  QFile smaps(QStringLiteral("/proc/self/smaps"));
  if (!smaps.open(QIODevice::ReadOnly)) return 0;
  long long total = 0, size = 0;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    const QList<QByteArray> range = fields.value(0).split('-');
    if (range.size() == 2 && !line.startsWith("VmFlags"))
      size = range[1].toLongLong(nullptr, 16) - range[0].toLongLong(nullptr, 16);
    else if (line.startsWith("VmFlags:") && fields.contains("hg"))
      total += size;
  }
  return total;
}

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

// The memory the program has room for, as a test sets it, for as long as
// this lives; it counts how often the program reads it.
class TRoom : public MemoryRoom::Service {
 public:
  explicit TRoom(qint64 bytes) : bytes_(bytes) { MemoryRoom::Install(this); }
  ~TRoom() override { MemoryRoom::Install(nullptr); }
  TRoom(const TRoom&) = delete;
  TRoom& operator=(const TRoom&) = delete;
  qint64 Room() const override {
    ++readings_;
    return bytes_;
  }
  int Readings() const { return readings_; }

 private:
  qint64 bytes_;
  mutable int readings_ = 0;
};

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
  // A second plain icon, other than PlainCode().
  QString OtherPlainCode() {
    for (const TKVIcon& icon : P().Toolbar().GetIcons())
      if (!icon.ColumnIcon && !icon.Tracked && icon.Code != QLatin1String("**") && icon.Code != QLatin1String("GB") &&
          icon.Code != PlainCode())
        return icon.Code;
    return QString();
  }
  int Columns() { return window->GridModel()->columnCount(); }
  int Rows() { return window->GridModel()->rowCount(); }
  void SelectAll() { Select(0, 0, Columns(), Rows()); }
  // The toolbar button of the icon of code, clicked.
  void ClickIcon(const QString& code) {
    QAction* a = IconAction(code);
    ASSERT_TRUE(a) << code.toStdString();
    auto* button = window->findChild<QToolButton*>(a->objectName());
    ASSERT_TRUE(button) << code.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // The user's commands over the whole grid: the Edit menu's Clear column
  // (answered Yes), the Delete key, and the toolbar button of code's icon.
  std::vector<TCommand> WholeGridCommands(const QString& code) {
    return {
        {"Clear column over every column", conUTSYMBOLS,
         [this] { Select(0, 0, Columns(), 1), recorder->Answers = {mrYes}, Action("mnuClearColumn")->trigger(); }},
        {"the Delete key on the whole grid", conUTSYMBOLS,
         [this] { SelectAll(), QTest::keyClick(window->Grid(), Qt::Key_Delete); }},
        {"an icon's toolbar button on the whole grid", conUTSYMBOLS, [this, code] { SelectAll(), ClickIcon(code); }},
    };
  }
  // The window shown and active, so that its keys reach it.
  void Activate() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Clicks through the menu bar's menus as the user does: the menu, each
  // sub-menu named on the way, then the item.
  void ClickMenu(const QStringList& path, const char* item) {
    QMenu* menu = nullptr;
    for (const QString& name : path) {
      QMenu* next = window->Menu(name);
      ASSERT_TRUE(next) << name.toStdString();
      if (menu) {
        ClickMenuItem(menu, next->menuAction());
        QTRY_VERIFY(next->isVisible());
      }
      menu = next;
    }
    // Commands that follow the selected resource are not in the action
    // table; they are found by their name among the window's actions.
    QAction* action = Action(item);
    if (!action) action = window->findChild<QAction*>(QLatin1String(item));
    ClickMenuItem(menu, action);
  }
  void ClickMenuItem(QMenu* menu, QAction* item) {
    if (!menu->isVisible()) menu->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_TRUE(menu->actions().contains(item));
    ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }
  // The window over a planner of people, two periods a day and a year of
  // days, shown and active, the ring empty.
  void OpenLarge(int people) {
    {
      QStringList names;
      for (int i = 0; i < people; ++i) names << QStringLiteral("Person %1").arg(i);
      auto p = MakePlainPlanner(D(2024, 12, 29), {"AM", "PM"}, names);
      p->Toolbar().SetUpDefaultIcons();
      p->SetFilePath(Path("large.kvf"));
      p->SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
      p->SavePlanner();
      ASSERT_EQ(p->ErrorFileSave(), 0);
      MakeWritable(Path("large.kvf"));
    }
    Show(ReadHeld(Path("large.kvf")));
    window->SetUpPlannerToolbar();
    window->ClearUndo();
    Activate();
  }
  // Bytes of the record of every cell of the grid.
  qint64 WholeGridRecord() {
    return static_cast<qint64>(
        Allocator::MappedBytes(static_cast<std::size_t>(Rows()) * Columns() * sizeof(TCellJournal::TEntry)));
  }
  // The user was told once, last, that memory ran out, in words that
  // contain text, and nothing went to the error log.
  void ExpectToldOutOfMemory(const char* text) {
    const std::vector<int> codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 509), 1);
    ASSERT_FALSE(recorder->Shown.empty());
    EXPECT_EQ(recorder->Shown.back().Code, 509);
    EXPECT_TRUE(recorder->Shown.back().Text.contains(QLatin1String(text))) << recorder->Shown.back().Text.toStdString();
    EXPECT_TRUE(prog->ErrorLog.isEmpty()) << prog->ErrorLog.toStdString();
  }
  // The levels the ring keeps.
  int KeptLevels() {
    int kept = 0;
    while (window->UndoRing().IsUndo(kept)) ++kept;
    return kept;
  }
  // Undo (its key) brings back, newest first, the state before each of the
  // last kept commands, and then there is nothing more to undo.
  void UndoEachKept(const std::vector<QStringList>& before, int kept) {
    const int commands = static_cast<int>(before.size());
    for (int i = commands - 1; i >= commands - kept; --i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(Action("actUndo")->isEnabled());
      PressUndo();
      EXPECT_EQ(State(P()), before[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(Action("actUndo")->isEnabled());
  }
  void PressUndo() {
    QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
  }
  // The code and note of every cell, and every whole-column code.
  static QStringList Cells(const TPlanner& p) {
    QStringList cells;
    for (int c = 0; c < p.DayColumnCount(); ++c) {
      cells << p.ColumnSymbol(c).Symbol.ToString();
      for (int r = 0; r < p.ResourceCount() * p.Shifts(); ++r)
        cells << p.Cell(r, c)->Symbol.ToString() + QLatin1Char('|') + p.Cell(r, c)->Note.Text();
    }
    return cells;
  }
  // How many of them differ.
  static int Changed(const QStringList& a, const QStringList& b) {
    int n = 0;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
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

  // A track of one day's use of GC for each resource, asked about when over.
  void TrackLeave() {
    TTrack& track = P().CreateNewTrack();
    track.SetIsStatistics(false);
    track.SetTitle("Leave track");
    track.AddSymbol("GC");
    track.SetAllowance(1);
    track.SetApplyBy(conTRACKBYTOTAL);
    track.SetApplyTo(conTRACKTOEACH);
    track.SetActionIfExceeded(conTRACKACCEPT);
    track.ClearResources();
    for (int r = 0; r < P().ResourceCount(); ++r) {
      track.AddResource(P().Resource(r)->Name());
      track.SetResourceTracked(r, true);
    }
    P().UpdateTrackedIcons();
    P().SetUpTracks();
    window->EnableMenuToolbar();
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
// naming the temporary file, and does not happen; the levels before it stay.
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
  // The question, then the undo copy's own message naming the temporary
  // file, once.
  const std::vector<int> codes = Codes();
  ASSERT_EQ(std::count(codes.begin(), codes.end(), 511), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 7), 0);
  EXPECT_TRUE(recorder->Shown.back().Text.contains(env.Temp)) << recorder->Shown.back().Text.toStdString();
  // The icons placed before can still be undone.
  ASSERT_TRUE(Action("actUndo")->isEnabled());
  Action("actUndo")->trigger();
  EXPECT_EQ(State(P()), start);
  EXPECT_FALSE(Action("actUndo")->isEnabled());
}

// A command whose whole undo copy the temporary drive cannot take is not
// carried out, and says so in words of its own: message 511 names the
// temporary file and says that nothing was changed or lost (nothing was
// being saved, so the save's message 7 would say the wrong thing). The ring
// is as it was: Undo (its key) still brings back the command before. Each
// command from its menu, as the user gives it.
TEST_F(UndoLevels, ACommandWhoseCopyTheTemporaryDriveCannotTakeSaysItWasNotCarriedOut) {
  OpenWithNotes();
  Activate();
  const std::vector<TCommand> commands = {
      {"Edit > Resources > Delete, answered Yes", conUTRESOURCES,
       [this] {
         P().SetSelectedResourceInView(2);
         recorder->Answers = {mrYes};
         ClickMenu({"mnuEdit", "mnuEditResource"}, "actDelete");
       }},
      {"Edit > Resources > Move down", conUTRESOURCES,
       [this] {
         P().SetSelectedResourceInView(1);
         ClickMenu({"mnuEdit", "mnuEditResource"}, "actMoveDown");
       }},
      {"Options > File settings", conUTPLANNER,
       [this] {
         script.NewPlanner = [this] {
           auto p = MakePlanner();
           p->SetFilePath(P().FilePath());
           p->SetActiveEndDate(P().ActiveEndDate() + 7);
           p->SetUpPlannerDates();
           return p;
         };
         ClickMenu({"mnuOptions"}, "mnuFileDetails");
       }},
  };
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  int round = 0;
  for (const TCommand& c : commands) {
    SCOPED_TRACE(c.Name);
    // The command before: an icon on every cell.
    const QStringList start = State(P());
    SelectAll();
    ClickIcon(codes[round++ % 2]);
    const QStringList filled = State(P());
    ASSERT_NE(filled, start);
    recorder->Shown.clear();
    {
      const TRoomLimit full(0);
      c.Run();
      QApplication::processEvents();
    }
    EXPECT_EQ(State(P()), filled);
    ASSERT_FALSE(recorder->Shown.empty());
    EXPECT_EQ(recorder->Shown.back().Code, 511);
    const std::vector<int> shown = Codes();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 511), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 7), 0);
    EXPECT_EQ(env.CountCode(7), 0);
    const QString text = recorder->Shown.back().Text;
    EXPECT_TRUE(text.contains("This change has not been made")) << text.toStdString();
    EXPECT_TRUE(text.contains("[" + env.Temp + "]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Nothing has been changed and nothing has been lost")) << text.toStdString();
    // The ring as it was: Undo takes back the icons placed before.
    ASSERT_TRUE(Action("actUndo")->isEnabled());
    PressUndo();
    EXPECT_EQ(State(P()), start);
    // With room again the same command is carried out and can be undone.
    recorder->Shown.clear();
    c.Run();
    QApplication::processEvents();
    EXPECT_TRUE(recorder->Shown.empty() || recorder->Shown.back().Code == 201);
    EXPECT_NE(State(P()), start);
    EXPECT_EQ(window->UndoRing().UndoType(0), c.Type);
    PressUndo();
    EXPECT_EQ(State(P()), start);
  }
}

// A command that changes no cell takes no undo level: Undo stays as it was,
// off when it was off, and otherwise the level before is still the one it
// takes (the ring's oldest level kept too). An icon's toolbar button on cells
// that already hold the icon, the Delete key on empty cells, and a tracked
// icon whose question (message 412) is answered No.
TEST_F(UndoLevels, ACommandThatChangesNoCellTakesNoLevel) {
  settings->SetUndoMax(2);
  OpenWithNotes();
  TrackLeave();
  Activate();
  const QString code = PlainCode();
  ASSERT_NE(code, "GC");
  // Cells 3 to 5 of the first two rows hold code; 20 to 22 are empty.
  Select(3, 0, 3, 2);
  ClickIcon(code);
  for (int c = 20; c <= 22; ++c)
    for (int r = 0; r < 2; ++r) ASSERT_TRUE(P().Cell(r, c)->Symbol.IsEmpty() && P().Cell(r, c)->Note.isEmpty());
  const std::vector<TCommand> nothing = {
      {"the icon's toolbar button on cells that hold it", conUTSYMBOLS,
       [this, code] { Select(3, 0, 3, 2), ClickIcon(code); }},
      {"the Delete key on empty cells", conUTSYMBOLS,
       [this] { Select(20, 0, 3, 2), QTest::keyClick(window->Grid(), Qt::Key_Delete); }},
      {"a tracked icon over its limit, the question answered No", conUTSYMBOLS,
       [this] { Select(20, 0, 3, 2), recorder->Answers = {mrNo}, ClickIcon("GC"); }},
  };
  int before = 8;
  for (const TCommand& c : nothing) {
    SCOPED_TRACE(c.Name);
    // Undo off: it stays off.
    window->ClearUndo();
    const QStringList start = State(P());
    recorder->Shown.clear();
    c.Run();
    QApplication::processEvents();
    EXPECT_EQ(State(P()), start);
    EXPECT_FALSE(Action("actUndo")->isEnabled());
    EXPECT_FALSE(window->UndoRing().CanUndo());
    for (int shown : Codes()) EXPECT_EQ(shown, 412);

    // Two levels before it, the ring full: both still come back, in turn.
    Select(before, 0, 2, 1);
    ClickIcon(code);
    const QStringList one = State(P());
    Select(before, 1, 2, 1);
    ClickIcon(code);
    const QStringList two = State(P());
    before += 3;
    c.Run();
    QApplication::processEvents();
    EXPECT_EQ(State(P()), two);
    ASSERT_TRUE(Action("actUndo")->isEnabled());
    PressUndo();
    EXPECT_EQ(State(P()), one);
    ASSERT_TRUE(Action("actUndo")->isEnabled());
    PressUndo();
    EXPECT_EQ(State(P()), start);
    EXPECT_FALSE(Action("actUndo")->isEnabled());
  }
}

// A command on cells takes for writing, and keeps for its undo, only the
// cells whose contents it changes: run where it changes nothing, it needs no
// memory for its record at all and keeps no level; where it changes cells,
// its level holds exactly those.
TEST_F(UndoLevels, ACommandOnCellsRecordsOnlyTheCellsWhoseContentsChange) {
  OpenWithNotes();
  Activate();
  std::vector<TCommand> ways = WholeGridCommands(PlainCode());
  ways.insert(ways.end(),
              {{"a whole-column icon on its columns", conUTSYMBOLS, [this] { Select(5, 0, 3, 1), Place(ColumnCode()); }},
               {"Cut icons", conUTSYMBOLS, [this] { Select(2, 0, 4, Rows()), Action("mnuCutIcons")->trigger(); }},
               {"Copy then Paste icons on the same cells", conUTSYMBOLS, [this] {
                  Select(2, 0, 4, Rows()), Action("mnuCopyIcons")->trigger(), Action("mnuPasteIcons")->trigger();
                }}});
  for (const TCommand& way : ways) {
    SCOPED_TRACE(way.Name);
    // The first time it changes cells: its level holds those cells.
    // (A way that finds the grid as the one before left it may change
    // nothing even the first time; then it keeps no level of its own.)
    const QStringList before = Cells(P());
    const TCellJournal* earlier = window->UndoRing().NewestJournal();
    way.Run();
    QApplication::processEvents();
    const int changed = Changed(before, Cells(P()));
    const TCellJournal* level = window->UndoRing().NewestJournal();
    if (changed == 0) {
      EXPECT_EQ(level, earlier);
    } else {
      ASSERT_TRUE(level);
      EXPECT_NE(level, earlier);
      EXPECT_EQ(static_cast<int>(level->Entries().size()), changed);
    }
    // The second time it changes nothing, and takes no memory to record.
    const QStringList now = State(P());
    recorder->Shown.clear();
    {
      const TJournalLimit none(0);
      way.Run();
      QApplication::processEvents();
    }
    EXPECT_EQ(State(P()), now);
    for (int shown : Codes()) EXPECT_EQ(shown, 215);
    EXPECT_TRUE(prog->ErrorLog.isEmpty()) << prog->ErrorLog.toStdString();
    // It takes no level: the first run's is still the newest.
    EXPECT_EQ(window->UndoRing().NewestJournal(), level);
  }
}

// The user's whole-grid command repeated with a small memory for undo: the
// oldest levels are dropped so that the levels kept fit, and Undo (its key)
// brings each kept level back in turn.
TEST_F(UndoLevels, AWholeGridCommandRepeatedKeepsItsLevelsWithinTheMemoryForUndo) {
  constexpr int kBudgetKB = 16;
  constexpr int kCommands = 6;
  settings->SetUndoMax(10);
  settings->SetUndoMemoryKB(kBudgetKB);
  OpenWithNotes();
  Activate();
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  ASSERT_FALSE(codes[1].isEmpty());
  std::vector<QStringList> before;
  for (int i = 0; i < kCommands; ++i) {
    before.push_back(State(P()));
    SelectAll();
    ClickIcon(codes[i % 2]);
    ASSERT_NE(State(P()), before.back());
    EXPECT_LE(window->UndoRing().MemoryBytes(), kBudgetKB * 1024) << "after command " << i;
  }
  const int kept = KeptLevels();
  // Each level holds every cell the command changed; one more level would
  // not have fitted.
  EXPECT_GE(kept, 2);
  EXPECT_LT(kept, kCommands);
  const qint64 level = window->UndoRing().MemoryBytes() / std::max(kept, 1);
  EXPECT_GT((kept + 1) * level, kBudgetKB * 1024);
  UndoEachKept(before, kept);
  PressUndo();
  EXPECT_EQ(State(P()), before[static_cast<std::size_t>(kCommands - kept)]);
}

// Whole-grid commands repeated with little memory to spare (an icon's
// toolbar button): the levels kept hold no more than half of the memory the
// program has room for together with what they hold, fewer than the memory
// for undo would allow, and Undo (its key) brings back each level kept.
TEST_F(UndoLevels, TheLevelsKeptFitTheMemoryTheProgramHasRoomFor) {
  constexpr int kCommands = 6;
  settings->SetUndoMax(10);
  OpenWithNotes();
  Activate();
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  ASSERT_FALSE(codes[1].isEmpty());
  const TRoom room(3 * WholeGridRecord());
  std::vector<QStringList> before;
  for (int i = 0; i < kCommands; ++i) {
    before.push_back(State(P()));
    SelectAll();
    ClickIcon(codes[i % 2]);
    ASSERT_NE(State(P()), before.back()) << "command " << i;
    // Held <= (room + held) / 2.
    EXPECT_LE(window->UndoRing().MemoryBytes(), room.Room()) << "after command " << i;
  }
  const std::vector<int> shown = Codes();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 509), 0);
  const int kept = KeptLevels();
  EXPECT_GE(kept, 2);
  EXPECT_LT(kept, kCommands);
  UndoEachKept(before, kept);
}

// A command whose record will not fit the memory the program has room for
// is refused before it starts, and the user told (an icon's toolbar button
// on the whole grid): nothing changes and the level kept stays. A command
// whose record fits still runs, and Undo brings back both levels.
TEST_F(UndoLevels, ACommandWhoseRecordWillNotFitTheRoomIsRefusedBeforeItStarts) {
  OpenWithNotes();
  Activate();
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  ASSERT_FALSE(codes[1].isEmpty());
  ASSERT_GE(Rows(), 4);
  const QStringList start = State(P());
  Select(0, 0, Columns(), 1);
  ClickIcon(codes[0]);
  const QStringList oneRow = State(P());
  ASSERT_NE(oneRow, start);
  // Room for a row's record, not for the whole grid's even with the level
  // kept gone.
  const TRoom room(WholeGridRecord());
  recorder->Shown.clear();
  SelectAll();
  ClickIcon(codes[1]);
  QApplication::processEvents();
  EXPECT_EQ(State(P()), oneRow);
  ExpectToldOutOfMemory("has not been carried out: nothing has been changed");

  Select(0, 1, Columns(), 1);
  ClickIcon(codes[1]);
  EXPECT_NE(State(P()), oneRow);
  PressUndo();
  EXPECT_EQ(State(P()), oneRow);
  PressUndo();
  EXPECT_EQ(State(P()), start);
  EXPECT_FALSE(Action("actUndo")->isEnabled());
}

// A command whose record needs the room the oldest levels hold drops just
// as many of them as make that room, judged by what each holds, and runs;
// one that would not fit even with every level gone is refused and drops
// none (an icon's toolbar button on the whole grid, the room given).
TEST_F(UndoLevels, ACommandDropsOnlyTheOldestLevelsItsRecordNeedsAndARefusedOneDropsNone) {
  constexpr int kLevels = 4;
  ASSERT_NO_FATAL_FAILURE(OpenLarge(40));
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  ASSERT_FALSE(codes[1].isEmpty());
  SelectAll();
  ClickIcon(codes[0]);
  window->ClearUndo();
  const qint64 record = WholeGridRecord();
  struct TCase {
    const char* Name;
    int Dropped;  // -1: refused
  };
  for (const TCase& c : {TCase{"room once two levels are dropped", 2}, TCase{"room once one is dropped", 1},
                         TCase{"not room enough with every level dropped", -1}}) {
    SCOPED_TRACE(c.Name);
    // Small levels: the other icon on one row each; the bytes each holds.
    std::vector<QStringList> before;
    std::vector<qint64> sizes;
    for (int i = 0; i < kLevels; ++i) {
      before.push_back(State(P()));
      const qint64 held = window->UndoRing().MemoryBytes();
      Select(0, i, Columns(), 1);
      ClickIcon(codes[1]);
      sizes.push_back(window->UndoRing().MemoryBytes() - held);
      ASSERT_GT(sizes.back(), 0);
    }
    ASSERT_EQ(KeptLevels(), kLevels);
    // The room the record needs (half of it) less what the levels dropped
    // give back: a byte short of it when the command must be refused.
    qint64 freed = 0;
    for (int i = 0; i < (c.Dropped < 0 ? kLevels : c.Dropped); ++i) freed += sizes[static_cast<std::size_t>(i)];
    const qint64 bytes = 2 * record - freed - (c.Dropped < 0 ? 2 : 0);
    ASSERT_GT(bytes, 0);
    const QStringList levels = State(P());
    recorder->Shown.clear();
    {
      const TRoom room(bytes);
      // The whole grid back to the first icon: only the rows of the levels
      // change, so the command's own level is small.
      SelectAll();
      ClickIcon(codes[0]);
      QApplication::processEvents();
    }
    if (c.Dropped < 0) {
      EXPECT_EQ(State(P()), levels);
      ExpectToldOutOfMemory("has not been carried out: nothing has been changed");
      EXPECT_EQ(KeptLevels(), kLevels);
      UndoEachKept(before, kLevels);
    } else {
      EXPECT_NE(State(P()), levels);
      EXPECT_TRUE(Codes().empty());
      EXPECT_EQ(KeptLevels(), kLevels - c.Dropped + 1);
      before.push_back(levels);
      UndoEachKept(before, kLevels - c.Dropped + 1);
      // The rows of the levels undone hold the other icon again: back to
      // the first, outside the ring.
      SelectAll();
      ClickIcon(codes[0]);
    }
    window->ClearUndo();
  }
}

// A command reads the memory room once, at its start, however many times
// its level is looked at, and Undo, which records nothing, never reads it
// (an icon's toolbar button, the Delete key, Undo's key).
TEST_F(UndoLevels, ACommandReadsTheMemoryRoomOnceAndUndoNever) {
  OpenWithNotes();
  Activate();
  const QString code = PlainCode();
  struct TWay {
    const char* Name;
    std::function<void()> Run;
    int Readings;
  };
  const std::vector<TWay> ways = {
      {"an icon's toolbar button", [this, code] { Select(2, 0, 7, 2), ClickIcon(code); }, 1},
      {"the Delete key", [this] { Select(2, 0, 7, 2), QTest::keyClick(window->Grid(), Qt::Key_Delete); }, 1},
      {"Undo's key", [this] { PressUndo(); }, 0},
      {"Undo's key again", [this] { PressUndo(); }, 0},
  };
  for (const TWay& way : ways) {
    SCOPED_TRACE(way.Name);
    const QStringList start = State(P());
    const TRoom room(qint64(1) << 40);
    way.Run();
    QApplication::processEvents();
    EXPECT_NE(State(P()), start);
    EXPECT_EQ(room.Readings(), way.Readings);
  }
}

// A command on cells that cannot get the memory for its record is undone
// from that record, the user is told, and the program goes on: the command
// before it is still the one Undo brings back. Through the Edit menu, the
// Delete key and an icon's toolbar button.
TEST_F(UndoLevels, ACommandThatRunsOutOfMemoryIsPutBackAndTheUserTold) {
  OpenWithNotes();
  Activate();
  const QString code = PlainCode();
  for (const TCommand& way : WholeGridCommands(OtherPlainCode())) {
    SCOPED_TRACE(way.Name);
    const QStringList start = State(P());
    // The command before: an icon on every cell.
    SelectAll();
    ClickIcon(code);
    const QStringList filled = State(P());
    ASSERT_NE(filled, start);
    recorder->Shown.clear();
    {
      const TJournalLimit limit(20);
      way.Run();
      QApplication::processEvents();
    }
    EXPECT_EQ(State(P()), filled);
    ExpectToldOutOfMemory("Everything it had changed has been put back");
    ASSERT_TRUE(Action("actUndo")->isEnabled());
    PressUndo();
    EXPECT_EQ(State(P()), start);
  }
}

// Undo of a command on cells puts the cells back by exchange and takes no
// memory for its record: with none to be had, Undo (its key) still brings
// the planner back, and nothing is said.
TEST_F(UndoLevels, AnUndoOfACommandOnCellsNeedsNoMemoryForItsRecord) {
  OpenWithNotes();
  Activate();
  const QStringList start = State(P());
  SelectAll();
  ClickIcon(PlainCode());
  ASSERT_NE(State(P()), start);
  {
    const TJournalLimit none(0);
    PressUndo();
  }
  EXPECT_EQ(State(P()), start);
  EXPECT_TRUE(Codes().empty());
  EXPECT_TRUE(prog->ErrorLog.isEmpty()) << prog->ErrorLog.toStdString();
  EXPECT_FALSE(Action("actUndo")->isEnabled());
}

// The memory of a whole-grid command's level on a large planner leaves the
// program when the command is undone (Undo's key), instead of staying in
// the process unused.
TEST_F(UndoLevels, TheMemoryOfAnUndoneWholeGridCommandLeavesTheProgram) {
  ASSERT_NO_FATAL_FAILURE(OpenLarge(400));
  ASSERT_GE(Rows() * Columns(), 250000);
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  ASSERT_FALSE(codes[1].isEmpty());
  // Once first, so that what a command and its undo leave behind once (the
  // grid's buffers) is not counted.
  SelectAll();
  ClickIcon(codes[0]);
  PressUndo();
  const QStringList start = State(P());

  SelectAll();
  ClickIcon(codes[1]);
  ASSERT_TRUE(window->UndoRing().IsCellLevel(0));
  const long long level = window->UndoRing().MemoryBytes();
  ASSERT_GE(level, 250000LL * 24);
  const long long commanded = ResidentBytes();
  PressUndo();
  const long long undone = ResidentBytes();
  EXPECT_EQ(State(P()), start);
  EXPECT_FALSE(window->UndoRing().CanUndo());
  // Most of what the level held has left: the rest of the undo may take a
  // little for itself.
  EXPECT_GE(commanded - undone, level / 2) << "level " << level << " resident " << commanded << " then " << undone;
}

// Cut and Paste over the whole grid of a large planner (Ctrl+X, Ctrl+V)
// leave the program holding their level and the clipboard: the room they
// took to put their record in the order of the cells leaves it.
TEST_F(UndoLevels, AWholeGridCutOrPasteKeepsOnlyItsLevelAndTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(OpenLarge(400));
  ASSERT_GE(Rows() * Columns(), 250000);
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  ASSERT_FALSE(codes[1].isEmpty());
  const auto press = [this](Qt::Key key) {
    SelectAll();
    QTest::keyClick(window->Grid(), key, Qt::ControlModifier);
    QApplication::processEvents();
  };
  for (const Qt::Key key : {Qt::Key_X, Qt::Key_V}) {
    SCOPED_TRACE(key == Qt::Key_X ? "Ctrl+X" : "Ctrl+V");
    // The first icon on every cell, copied; the second over it for the
    // paste to replace.
    SelectAll();
    ClickIcon(codes[0]);
    press(Qt::Key_C);
    ASSERT_FALSE(window->CellClipboardEmpty());
    if (key == Qt::Key_V) {
      SelectAll();
      ClickIcon(codes[1]);
    }
    const QStringList start = State(P());
    // Once first, so that what the command and its undo leave behind once
    // (the grid's buffers) is not counted.
    press(key);
    ASSERT_NE(State(P()), start);
    PressUndo();
    ASSERT_EQ(State(P()), start);

    const long long ring = window->UndoRing().MemoryBytes();
    const long long clipboard = window->CellClipboardBytes();
    const long long before = ResidentBytes();
    press(key);
    const long long after = ResidentBytes();
    ASSERT_TRUE(window->UndoRing().IsCellLevel(0));
    const TCellJournal* level = window->UndoRing().NewestJournal();
    ASSERT_TRUE(level);
    EXPECT_EQ(static_cast<long long>(level->Entries().size()), static_cast<long long>(Rows()) * Columns());
    const long long held = window->UndoRing().MemoryBytes() - ring + window->CellClipboardBytes() - clipboard;
    // Beside what it holds, the command may keep a little for itself: the
    // heap its record grew in before it took pages of its own and its level's
    // copy of the planner's state, together about a third of this record
    // (freed heap stays resident under AddressSanitizer). Room to sort the
    // record, kept in the heap, would be half of the record again on top.
    EXPECT_LT(after - before, held + level->MemoryBytes() * 3 / 4)
        << "held " << held << " resident " << before << " then " << after;
    PressUndo();
    EXPECT_EQ(State(P()), start);
  }
}

// A kept level of a large command holds memory and address space in
// proportion to the cells its command changed, not room for every cell of
// the planner: after commands over 150 rows of a large planner (an icon's
// toolbar button), each level's room is the pages its entries fill, and the
// address space of the program's large buffers has grown by their records.
TEST_F(UndoLevels, AKeptLevelHoldsAddressSpaceInProportionToWhatItChanged) {
  constexpr int kCommands = 5;
  constexpr int kRows = 150;
  settings->SetUndoMax(10);
  OpenLarge(800);
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  ASSERT_FALSE(codes[1].isEmpty());
  const long long everyCell = static_cast<long long>(Rows()) * Columns() * sizeof(TCellJournal::TEntry);
  const long long record = static_cast<long long>(kRows) * Columns() * sizeof(TCellJournal::TEntry);
  // Large enough that its record takes pages from the system.
  ASSERT_GE(record, static_cast<long long>(Allocator::kMapBytes));
  ASSERT_GE(everyCell, 8 * record);
  // Once first, so that what the first command leaves behind once (the
  // grid's buffers) is not counted.
  Select(0, 0, Columns(), kRows);
  ClickIcon(codes[1]);
  const long long before = MappedBufferBytes();
  if (before == 0) GTEST_SKIP() << "the system marks no mapping for large pages";
  for (int i = 0; i < kCommands; ++i) {
    SCOPED_TRACE(i);
    Select(0, 0, Columns(), kRows);
    ClickIcon(codes[i % 2]);
    const TCellJournal* level = window->UndoRing().NewestJournal();
    ASSERT_TRUE(level);
    ASSERT_EQ(static_cast<long long>(level->Entries().size() * sizeof(TCellJournal::TEntry)), record);
    EXPECT_LE(level->RoomBytes(), static_cast<qint64>(Allocator::MappedBytes(static_cast<std::size_t>(record))));
  }
  ASSERT_EQ(KeptLevels(), kCommands + 1);
  const long long grown = MappedBufferBytes() - before;
  EXPECT_LE(grown, kCommands * static_cast<long long>(Allocator::MappedBytes(static_cast<std::size_t>(record))))
      << "record " << record << ", every cell " << everyCell;
}

// A command whose level is a whole copy, run out of memory after it changed
// the planner, is undone by reading its copy back, and the user is told.
TEST_F(UndoLevels, ACommandWithAWholeCopyThatRunsOutOfMemoryIsUndoneFromItsCopy) {
  OpenWithNotes();
  const QStringList start = State(P());
  window->RunCommand([this] {
    window->SaveForUndo(conUTRESOURCES);
    P().DeleteResource(1, false);
    throw std::bad_alloc();
  });
  EXPECT_EQ(State(P()), start);
  EXPECT_EQ(Codes(), std::vector<int>{509});
  ASSERT_FALSE(recorder->Shown.empty());
  EXPECT_TRUE(recorder->Shown.back().Text.contains("Everything it had changed has been put back"))
      << recorder->Shown.back().Text.toStdString();
  EXPECT_TRUE(prog->ErrorLog.isEmpty()) << prog->ErrorLog.toStdString();
  EXPECT_FALSE(Action("actUndo")->isEnabled());
}

// A command on cells that stopped before it was over (a tracked icon whose
// trial copy the temporary drive could not take) leaves a level that changed
// nothing, which the next command withdraws. A command that then runs out of
// memory undoes its own levels and no others: the Delete key over the grid
// is put back, and a command that took no level puts nothing back; Undo (its
// key) then brings back the command before, as it would have.
TEST_F(UndoLevels, ACommandOutOfMemoryAfterALevelThatChangedNothingUndoesOnlyItsOwnLevels) {
  OpenWithNotes();
  TrackLeave();
  Activate();
  const std::vector<TCommand> commands = {
      {"the Delete key over the grid", conUTSYMBOLS,
       [this] {
         SelectAll();
         const TJournalLimit limit(20);
         QTest::keyClick(window->Grid(), Qt::Key_Delete);
       }},
      {"a command that settles the levels without one of its own", conUTNONE,
       [this] {
         window->RunCommand([this] {
           window->SettleUndo();
           throw std::bad_alloc();
         });
       }},
  };
  const QString codes[2] = {PlainCode(), OtherPlainCode()};
  int round = 0;
  for (const TCommand& c : commands) {
    SCOPED_TRACE(c.Name);
    const QStringList start = State(P());
    SelectAll();
    ClickIcon(codes[round++ % 2]);
    const QStringList filled = State(P());
    ASSERT_NE(filled, start);
    {
      const TRoomLimit full(0);
      Select(20, 0, 3, 2);
      ClickIcon("GC");
    }
    ASSERT_EQ(State(P()), filled);
    ASSERT_TRUE(window->UndoRing().IsCellLevel(0));
    ASSERT_TRUE(window->UndoRing().NewestJournal()->IsEmpty());
    recorder->Shown.clear();
    c.Run();
    QApplication::processEvents();
    EXPECT_EQ(State(P()), filled);
    EXPECT_EQ(Codes(), std::vector<int>{509});
    ASSERT_TRUE(Action("actUndo")->isEnabled());
    PressUndo();
    EXPECT_EQ(State(P()), start);
  }
}

}  // namespace
