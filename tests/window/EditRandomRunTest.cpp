// A seeded random run of editing commands on a small planner, as a user
// might try them in any order: after every step nothing has crashed, every
// cell holds a known code, the planner saved and read back is the planner
// in memory, and every Undo gives back the planner as it was before the
// step whose copy it takes.
#include <QRandomGenerator>

#include "ModToolbar.h"
#include "NavigationFixture.h"

namespace {

class EditRandomRun : public NavigationFixture {
 protected:
  // The planner's file lines but the two dates, which are written scrambled
  // with random filling.
  static QStringList Content(QStringList lines) {
    if (lines.size() > 10) lines.remove(9, 2);
    return lines;
  }
  QStringList Lines() { return Content(window->Planner()->PlannerLinesVersion4(false)); }
  // Every cell holds blanks, "--" or a code of the icon set.
  bool CellsInRange() {
    TPlanner& p = *window->Planner();
    for (int row = 0; row < p.ResourceCount() * p.Shifts(); ++row)
      for (int c = 0; c < p.DayColumnCount(); ++c) {
        const TCell* cell = p.Cell(row, c);
        if (!cell) return false;
        if (cell->Symbol.IsEmpty() || cell->Symbol == "--") continue;
        if (p.Toolbar().IndexOfCode(cell->Symbol) < 0) return false;
      }
    return true;
  }
  int saves = 0;
  bool SavedEqualsMemory() {
    TPlanner& p = *window->Planner();
    const QString path = Path(QString("round%1.kvf").arg(saves++));
    p.SavePlanner(path);
    if (p.ErrorFileSave() != 0) return false;
    TPlanner back;
    back.SetFilePath(path);
    back.ReadPlanner();
    if (back.ErrorFileRead() != 0) return false;
    const QStringList a = Content(back.PlannerLinesVersion4(false)), b = Content(p.PlannerLinesVersion4(false));
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i]) ADD_FAILURE() << "line " << i << ": " << a[i].toStdString() << " | " << b[i].toStdString();
    return a == b;
  }
};

}  // namespace

TEST_F(EditRandomRun, ThousandCommands) {
  prog->OverwriteWarning = false;
  // Reminders are kept only from today on: today before the planner.
  Clock::Fixed early(QDateTime(QDate(2023, 12, 1), QTime(9, 0)));
  // The planner as a file gives it (a read adds what a planner file always
  // holds, such as the default report).
  {
    auto made = MakeBig(6, 6, 2, 7);
    made->SetFilePath(Path("big.kvf"));
    made->SetVersionOutput(QLatin1String(VersionHeaders[conCurrentVersion]));
    made->SavePlanner();
    ASSERT_EQ(made->ErrorFileSave(), 0);
    MakeWritable(Path("big.kvf"));
  }
  TfrmCorvalen& w = ShowBig(ReadHeld(Path("big.kvf")));
  w.ClearUndo();
  const int ringSize = w.UndoRing().Size();
  ASSERT_GT(ringSize, 0);
  QRandomGenerator random(20261214);
  const int iconCount = w.Planner()->Toolbar().Count();
  std::vector<QStringList> shadow;  // the planner before each step that took a copy
  auto pushed = [&](const QStringList& before) {
    shadow.push_back(before);
    if (static_cast<int>(shadow.size()) > ringSize) shadow.erase(shadow.begin());
  };
  // A command on cells keeps a level only when it changed a cell.
  auto pushedIfChanged = [&](const QStringList& before) {
    if (Lines() != before) pushed(before);
  };
  for (int step = 0; step < 1000; ++step) {
    TPlanner& p = *w.Planner();
    const int columns = w.GridModel()->columnCount(), rows = w.GridModel()->rowCount();
    // A selection anywhere, often touching the last row or column.
    const int left = random.bounded(4) == 0 ? columns - 1 : random.bounded(columns);
    const int top = random.bounded(4) == 0 ? rows - 1 : random.bounded(rows);
    const QRect sel(left, top, 1 + random.bounded(std::min(4, columns - left)), 1 + random.bounded(std::min(3, rows - top)));
    w.SetGridSelection(sel);
    const QStringList before = Lines();
    const int command = random.bounded(13);
    std::string what;
    switch (command) {
      case 0: {  // an icon, or the eraser
        const int k = random.bounded(iconCount);
        what = "place " + std::to_string(k);
        w.actSymbolExecute(k);
        pushedIfChanged(before);
        break;
      }
      case 1:
      case 2:
        what = command == 1 ? "clear row" : "clear column";
        recorder->Answers = {mrYes};
        w.actClearExecute(command == 1 ? 1 : 0);
        pushedIfChanged(before);
        break;
      case 3: {
        const int parts = 1 + random.bounded(3);
        const char kind = "XCV"[random.bounded(3)];
        what = std::string("clipboard ") + kind + std::to_string(parts);
        const bool pastes = kind != 'V' || !w.CellClipboardEmpty();
        w.actCutCopyPasteExecute(kind, parts);
        if (kind != 'C' && pastes) pushedIfChanged(before);
        break;
      }
      case 4:
        what = "note";
        p.ViewCell(top, left)->Note = QString("note %1").arg(step);
        w.SetPlannerHasChanged();
        w.ClearUndo();
        shadow.clear();
        break;
      case 5:
        what = "delete note";
        w.GridMouseMove(left, top, QPoint());
        w.popGridDeleteNoteClick();
        pushedIfChanged(before);
        break;
      case 6: {
        what = "reminder";
        const int kind = random.bounded(3);
        if (kind == 0) {
          env.InputAnswers = {random.bounded(2) ? QString("Rem\n%1").arg(step) : QString("")};
          const bool adds = !env.InputAnswers.front().isEmpty();
          w.popGridReminderAddClick();
          if (adds) pushed(before);
        } else if (kind == 1) {
          env.InputAnswers = {random.bounded(3) == 0 ? QString("<cancel>") : QString("Changed %1").arg(step)};
          const bool cancels = env.InputAnswers.front() == "<cancel>";
          w.popGridReminderChangeClick();
          if (!cancels) pushed(before);
        } else {
          recorder->Answers = {mrYes};
          w.popGridReminderDeleteClick();
          pushed(before);
        }
        break;
      }
      case 7:
      case 8: {
        what = command == 7 ? "move up" : "move down";
        const int selected = p.SelectedResourceInView(), step1 = command == 7 ? -1 : 1;
        const bool moves = selected + step1 >= 0 && selected + step1 < p.ResourceCountInView();
        if (command == 7)
          w.actMoveUpExecute();
        else
          w.actMoveDownExecute();
        if (moves) pushed(before);
        break;
      }
      case 9:
      case 10: {
        what = "undo";
        w.Undo();
        if (shadow.empty()) {
          ASSERT_EQ(Lines(), before) << "step " << step << ": undo beyond the ring changed the planner";
        } else {
          ASSERT_EQ(Lines(), shadow.back()) << "step " << step;
          shadow.pop_back();
        }
        break;
      }
      case 11:
        what = "zoom";
        w.FormKeyDown(random.bounded(2) ? Qt::Key_F2 : Qt::Key_F3, Qt::NoModifier);
        break;
      case 12:
        what = "select resource";
        w.FormKeyDown(random.bounded(2) ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        break;
    }
    ASSERT_TRUE(CellsInRange()) << "step " << step << " " << what;
    if (step % 10 == 0 || command == 9 || command == 10) {
      ASSERT_TRUE(SavedEqualsMemory()) << "step " << step << " " << what;
    }
  }
}
