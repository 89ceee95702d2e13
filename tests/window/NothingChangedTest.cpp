// A command that changes nothing marks nothing changed and takes no undo
// level, so that AutoSave on every change writes nothing for it: the Delete
// key on an empty cell, Cut and Paste of empty cells, Options > File settings
// confirmed with OK (also on planners read from files of the older
// versions), the resource dialog confirmed with OK, and the note dialog
// confirmed unchanged or deleting where there is no note, each as the user
// gives it; the resource dialog's category buttons answered so that nothing
// changes, then OK.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <functional>

#include "../common/QStringPrinter.h"
#include "FileCommandsFixture.h"

namespace {

class NothingChanged : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    prog->Started = true;
  }

  // The window over a.kvf with the program's own dialogs, shown and active,
  // AutoSave on every change when autoSave says so.
  void OpenShown(bool autoSave) {
    settings->SetAutoSave(autoSave ? 2 : 0);
    Open();
    // The symbols toolbar, whose eraser the Delete key uses, as the start-up
    // makes it for a planner.
    window->SetUpPlannerToolbar();
    // An icon the Delete key erases in cell 3 of the first row.
    for (const TKVIcon& icon : P().Toolbar().GetIcons())
      if (!icon.ColumnIcon && !icon.Tracked && icon.Code != QLatin1String("**") && plain.isEmpty()) plain = icon.Code;
    P().Cell(0, 3)->Symbol = plain;
    window->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
    window->SetUpAutoSave();
    ASSERT_EQ(prog->AutoSave, autoSave ? 2 : 0);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  TPlanner& P() { return *window->Planner(); }
  QString plain;

  QByteArray FileBytes() const {
    QFile f(Path("a.kvf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  void Select(int column, int row) {
    window->SetGridSelection(QRect(column, row, 1, 1));
    window->GridMouseMove(column, row, QPoint());
  }
  void PressDelete(int column, int row) {
    Select(column, row);
    QTest::keyClick(window->Grid(), Qt::Key_Delete);
    QApplication::processEvents();
  }

  // A double click on the grid's cell.
  void DoubleClickCell(int column, int row) {
    Select(column, row);
    QTableView* grid = window->Grid();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    ASSERT_TRUE(cell.isValid());
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  // The grid's pop-up menu over the selected area, and its item.
  void ClickGridPopupItem(const QRect& area, const char* item) {
    window->SetGridSelection(area);
    window->GridMouseMove(area.left(), area.top(), QPoint());
    QTableView* grid = window->Grid();
    const QPoint at = grid->visualRect(grid->model()->index(area.top(), area.left())).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &rightClick);
    auto* menu = window->findChild<QMenu*>("popGrid");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* action = menu->findChild<QAction*>(QLatin1String(item));
    if (!action)
      for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(item)) action = a;
    ASSERT_TRUE(action && action->isVisible() && action->isEnabled()) << item;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }
  // Runs open, which shows a modal dialog, and once it shows lets work
  // click its way out of it. False when no dialog showed or it stayed open.
  bool Drive(const std::function<void()>& open, const std::function<void(QDialog&)>& work) {
    bool shown = false;
    QDialog* left = nullptr;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
      auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!form) return;
      driver.stop();
      shown = true;
      work(*form);
      if (form->isVisible()) {
        left = form;
        form->reject();
      }
    });
    driver.start();
    open();
    driver.stop();
    QApplication::processEvents();
    EXPECT_TRUE(shown) << "no dialog showed";
    EXPECT_FALSE(left) << "the dialog stayed open";
    return shown && !left;
  }
  static void Click(QDialog& form, const char* button) {
    auto* b = form.findChild<QPushButton*>(button);
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // The state after a command that changed nothing: the command before
  // (the Delete key's level) still the newest, nothing marked, the file as
  // it was.
  void ExpectNothingChanged(const QByteArray& saved) {
    for (const auto& shown : recorder->Shown) ADD_FAILURE() << shown.Code << " " << shown.Text.toStdString();
    EXPECT_FALSE(P().HasChanged());
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_NE(Panel3(), "Planner AutoSaved");
    EXPECT_EQ(window->UndoRing().UndoType(0), conUTSYMBOLS);
    EXPECT_FALSE(window->UndoRing().IsUndo(1));
  }
  // The Delete key on an icon, saved at once by AutoSave: the command before.
  QByteArray CommandBefore() {
    PressDelete(3, 0);
    EXPECT_FALSE(P().HasChanged());
    EXPECT_EQ(window->UndoRing().UndoType(0), conUTSYMBOLS);
    recorder->Shown.clear();
    SetPanel3Text(QString());
    return FileBytes();
  }
  void SetPanel3Text(const QString& text) { window->StatusPanel(3)->setText(text); }

  // A double click on the second resource's name.
  void OpenResource() {
    QTableView* names = window->GridLeft();
    const QRect cell = names->visualRect(names->model()->index(1, 0));
    ASSERT_TRUE(cell.isValid());
    QTest::mousePress(names->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(names->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

// The Delete key on a cell that holds nothing changes nothing: the planner is
// not marked changed, AutoSave on every change does not write the file, and
// Undo stays off. On a cell that holds an icon it does all three.
TEST_F(NothingChanged, TheDeleteKeyOnAnEmptyCellMarksNothingAndSavesNothing) {
  for (const bool autoSave : {false, true}) {
    SCOPED_TRACE(autoSave ? "AutoSave on every change" : "AutoSave off");
    ASSERT_NO_FATAL_FAILURE(OpenShown(autoSave));
    ASSERT_TRUE(P().Cell(0, 10)->Symbol.IsEmpty() && P().Cell(0, 10)->Note.isEmpty());
    ASSERT_FALSE(P().HasChanged());
    const QByteArray saved = FileBytes();
    PressDelete(10, 0);
    EXPECT_FALSE(P().HasChanged());
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_NE(Panel3(), "Planner AutoSaved");
    EXPECT_FALSE(Action("actUndo")->isEnabled());

    // The same key on the cell that holds an icon.
    PressDelete(3, 0);
    EXPECT_TRUE(P().Cell(0, 3)->Symbol.IsEmpty());
    EXPECT_EQ(P().HasChanged(), !autoSave);
    EXPECT_EQ(FileBytes() != saved, autoSave);
    EXPECT_TRUE(Action("actUndo")->isEnabled());
  }
}

// Cut (Ctrl+X) of a cell that holds nothing and Paste (Ctrl+V) of it over
// another cell that holds nothing change nothing: nothing marked, nothing
// saved, Undo off. The same paste over the cell that holds an icon erases it,
// and does all three.
TEST_F(NothingChanged, CutAndPasteOverEmptyCellsMarkNothingAndSaveNothing) {
  const auto press = [this](int column, Qt::Key key) {
    Select(column, 0);
    QTest::keyClick(window->Grid(), key, Qt::ControlModifier);
    QApplication::processEvents();
  };
  for (const bool autoSave : {false, true}) {
    SCOPED_TRACE(autoSave ? "AutoSave on every change" : "AutoSave off");
    ASSERT_NO_FATAL_FAILURE(OpenShown(autoSave));
    ASSERT_TRUE(P().Cell(0, 10)->Symbol.IsEmpty() && P().Cell(0, 10)->Note.isEmpty());
    ASSERT_TRUE(P().Cell(0, 11)->Symbol.IsEmpty() && P().Cell(0, 11)->Note.isEmpty());
    const QByteArray saved = FileBytes();
    press(10, Qt::Key_X);
    ASSERT_FALSE(window->CellClipboardEmpty());
    press(11, Qt::Key_V);
    EXPECT_FALSE(P().HasChanged());
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_NE(Panel3(), "Planner AutoSaved");
    EXPECT_FALSE(Action("actUndo")->isEnabled());

    // The empty cell pasted over the icon.
    press(3, Qt::Key_V);
    EXPECT_TRUE(P().Cell(0, 3)->Symbol.IsEmpty());
    EXPECT_EQ(P().HasChanged(), !autoSave);
    EXPECT_EQ(FileBytes() != saved, autoSave);
    EXPECT_TRUE(Action("actUndo")->isEnabled());
  }
}

// Options > File settings and the resource dialog confirmed with OK and
// nothing changed: no undo level (Undo still takes back the command before),
// nothing marked, nothing saved by AutoSave on every change.
TEST_F(NothingChanged, ADialogConfirmedWithoutAChangeTakesNoLevelAndSavesNothing) {
  // A click on the first category's row opens its value for editing; OK
  // closes it with the value it had.
  const auto openValue = [](QDialog& form) {
    auto* categories = form.findChild<QTreeWidget*>("lstCategories");
    ASSERT_TRUE(categories && categories->topLevelItemCount() > 0);
    const QRect row = categories->visualItemRect(categories->topLevelItem(0));
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, row.center());
    auto* editor = form.findChild<QComboBox*>("cmbCategoryValue");
    ASSERT_TRUE(editor && editor->isVisible());
  };
  const struct {
    const char* Name;
    std::function<void()> Open;
    std::function<void(QDialog&)> Work;
  } dialogs[] = {{"Options > File settings", [this] { OpenFileSettings(); }, nullptr},
                 {"the resource dialog", [this] { OpenResource(); }, nullptr},
                 {"the resource dialog with a category's value opened", [this] { OpenResource(); }, openValue}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.Name);
    ASSERT_NO_FATAL_FAILURE(OpenShown(true));
    // The command before: the Delete key on an icon, saved at once.
    PressDelete(3, 0);
    ASSERT_FALSE(P().HasChanged());
    ASSERT_EQ(window->UndoRing().UndoType(0), conUTSYMBOLS);
    const QByteArray saved = FileBytes();
    recorder->Shown.clear();

    ASSERT_TRUE(ConfirmWithOK(d.Open, d.Work));
    for (const auto& shown : recorder->Shown) ADD_FAILURE() << shown.Code << " " << shown.Text.toStdString();
    EXPECT_FALSE(P().HasChanged());
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_EQ(window->UndoRing().UndoType(0), conUTSYMBOLS);
    EXPECT_FALSE(window->UndoRing().IsUndo(1));
    // Undo takes back the Delete key.
    ASSERT_TRUE(Action("actUndo")->isEnabled());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Code(), plain);
  }
}

// Options > File settings confirmed with OK and nothing changed, on planners
// read from files of every version: no level, nothing marked, nothing
// written by AutoSave on every change. The older versions hold no width for
// the columns they do not show.
TEST_F(NothingChanged, FileSettingsUnchangedOnAPlannerOfAnyFileVersionTakesNoLevel) {
  for (const char* name : {"v21-old.kvf", "v30-clinic.kvf", "v31-default.kvf", "v32-ward.kvf", "v4-small.kvf"}) {
    SCOPED_TRACE(name);
    const QString path = Path(name);
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QDir(QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../data"))).filePath(name), path));
    MakeWritable(path);
    settings->SetAutoSave(2);
    window.reset();
    Show(ReadHeld(path));
    window->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
    window->SetUpAutoSave();
    ASSERT_EQ(prog->AutoSave, 2);
    window->ClearUndo();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    recorder->Shown.clear();

    ASSERT_TRUE(ConfirmWithOK([this] { OpenFileSettings(); }, nullptr));
    for (const auto& shown : recorder->Shown) ADD_FAILURE() << shown.Code << " " << shown.Text.toStdString();
    EXPECT_FALSE(P().HasChanged());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    file.close();
    EXPECT_NE(Panel3(), "Planner AutoSaved");
    EXPECT_FALSE(Action("actUndo")->isEnabled());
  }
}

// The note dialog confirmed as it was (a cell without a note and OK with
// nothing typed, a note and OK without an edit) and its Delete over an
// area without notes: no level, nothing marked, nothing written. A note
// typed does all three.
TEST_F(NothingChanged, TheNoteDialogWithoutAChangeTakesNoLevel) {
  const auto typeNote = [](QDialog& form) {
    auto* memo = form.findChild<QPlainTextEdit*>("memNote");
    ASSERT_TRUE(memo);
    QTest::keyClicks(memo, "Away");
  };
  const struct {
    const char* Name;
    std::function<void()> Open;
    std::function<void(QDialog&)> Work;
    bool Changes;
  } cases[] = {
      {"OK on a cell without a note", [this] { DoubleClickCell(10, 0); }, [](QDialog& form) { Click(form, "cmdOK"); },
       false},
      {"OK on a note left as it was", [this] { DoubleClickCell(12, 0); }, [](QDialog& form) { Click(form, "cmdOK"); },
       false},
      {"Delete over an area without notes", [this] { ClickGridPopupItem(QRect(14, 0, 2, 2), "popGridAddNoteToArea"); },
       [](QDialog& form) { Click(form, "cmdDelete"); }, false},
      {"OK with a note typed on a cell without one", [this] { DoubleClickCell(10, 0); },
       [typeNote](QDialog& form) { typeNote(form), Click(form, "cmdOK"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NO_FATAL_FAILURE(OpenShown(true));
    P().Cell(0, 12)->Note = QStringLiteral("Dentist");
    const QByteArray saved = CommandBefore();

    ASSERT_TRUE(Drive(c.Open, c.Work));
    if (!c.Changes) {
      ExpectNothingChanged(saved);
      EXPECT_EQ(P().Cell(0, 12)->Note.Text(), "Dentist");
      continue;
    }
    EXPECT_EQ(P().Cell(0, 10)->Note.Text(), "Away");
    EXPECT_EQ(window->UndoRing().UndoType(0), conUTSYMBOLS);
    EXPECT_TRUE(window->UndoRing().IsUndo(1));
    EXPECT_NE(FileBytes(), saved);
  }
}


// The resource dialog's category buttons answered so that nothing changes
// (Change given the same name or cancelled, Add cancelled, Delete answered
// No), then OK: no level, nothing marked, nothing written. A new name does
// all three.
TEST_F(NothingChanged, CategoryButtonsThatChangeNothingTakeNoLevel) {
  const struct {
    const char* Name;
    int Row;
    const char* Button;
    QString Answer;  // the input box's answer; "<cancel>" cancels it
    int Message;     // the answer to message 200, 0 when none is asked
    bool Changes;
  } cases[] = {
      {"Change answered with the same name", 0, "cmdChangeCategory", "Department", 0, false},
      {"Change cancelled", 0, "cmdChangeCategory", "<cancel>", 0, false},
      {"Add cancelled", 0, "cmdAddCategory", "<cancel>", 0, false},
      {"Delete answered No", 1, "cmdDeleteCategory", QString(), mrNo, false},
      {"Change answered with a new name", 0, "cmdChangeCategory", "Section", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NO_FATAL_FAILURE(OpenShown(true));
    const QByteArray saved = CommandBefore();
    env.InputAnswers.clear();
    if (!c.Answer.isEmpty()) env.InputAnswers.push_back(c.Answer);
    env.Answers.clear();
    if (c.Message) env.Answers.push_back(c.Message);
    env.Messages.clear();

    ASSERT_TRUE(ConfirmWithOK([this] { OpenResource(); }, [&c](QDialog& form) {
      auto* categories = form.findChild<QTreeWidget*>("lstCategories");
      ASSERT_TRUE(categories && categories->topLevelItemCount() > c.Row);
      categories->setCurrentItem(categories->topLevelItem(c.Row));
      categories->topLevelItem(c.Row)->setSelected(true);
      Click(form, c.Button);
    }));
    EXPECT_TRUE(env.InputAnswers.empty());
    EXPECT_EQ(env.CountCode(200), c.Message ? 1 : 0);
    if (!c.Changes) {
      ExpectNothingChanged(saved);
      continue;
    }
    EXPECT_EQ(P().GetCategory(0), "Section");
    EXPECT_EQ(window->UndoRing().UndoType(0), conUTRESOURCES);
    EXPECT_NE(FileBytes(), saved);
  }
}

}  // namespace
