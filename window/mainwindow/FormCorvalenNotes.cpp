// Main window: notes and reminders from the planner grid, and the grid's
// popup menu.
#include <QAction>
#include <QMenu>
#include <QTableView>

#include "FormCorvalen.h"
#include "ModDates.h"
#include "ModMessages.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "WindowCommand.h"

namespace {

// The item is added at the end of the menu with the given text and object name. QMenu takes
// ownership of the action.
QAction* MenuAction(QMenu* menu, const char* name, const QString& text) {
  auto* a = menu->addAction(text);
  a->setObjectName(QLatin1String(name));
  return a;
}

}  // namespace

// For example, with divider "|", the text " a|b\r\nc " becomes " ab c " before Trim.
QString CleanReminderText(const QString& text, const QString& divider) {
  // A reminder is one field of one line of the planner file: the field
  // divider cannot stand in it, and line breaks become blanks.
  QString clean = text;
  if (!divider.isEmpty()) clean.remove(divider);
  // The "\r\n" pair is replaced first, so a Windows line break becomes one blank rather than two.
  clean.replace(QLatin1String("\r\n"), QLatin1String(" "));
  clean.replace(QLatin1Char('\r'), QLatin1Char(' '));
  clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return Trim(clean);
}

void TfrmCorvalen::CreateGridPopup() {
  popGrid_ = new QMenu(this);
  popGrid_->setObjectName(QStringLiteral("popGrid"));
  popGridAddNote_ = MenuAction(popGrid_, "popGridAddNote", QStringLiteral("&Add note..."));
  popGridAddNoteToArea_ = MenuAction(popGrid_, "popGridAddNoteToArea", QStringLiteral("Add note to &selected area..."));
  popGridDeleteNote_ = MenuAction(popGrid_, "popGridDeleteNote", QStringLiteral("&Delete note"));
  popGridClear_ = MenuAction(popGrid_, "popGridClear", QStringLiteral("C&lear"));
  popGrid_->addSeparator();
  // The statistics items, connected with the statistics commands.
  popGridStats_[0] = MenuAction(popGrid_, "popGridStatsByResource", QStringLiteral("Statistics for this &resource..."));
  // Entries 0–2 are the single-cell statistics and 3–5 the area ones. popGridPopup relies on that
  // order.
  popGridStats_[1] = MenuAction(popGrid_, "popGridStatsByIcon", QStringLiteral("Statistics for this &icon..."));
  popGridStats_[2] = MenuAction(popGrid_, "popGridStatsByDate", QStringLiteral("Statistics for this &date..."));
  popGridStats_[3] = MenuAction(popGrid_, "popGridStatsByResourceArea", QStringLiteral("Statistics for selected &resources..."));
  popGridStats_[4] = MenuAction(popGrid_, "popGridStatsByIconArea", QStringLiteral("Statistics for selected &icons..."));
  popGridStats_[5] = MenuAction(popGrid_, "popGridStatsByDateArea", QStringLiteral("Statistics for selected &dates..."));
  popGridReminderSeparator_ = popGrid_->addSeparator();
  popGridReminderAdd_ = MenuAction(popGrid_, "popGridReminderAdd", QStringLiteral("Add &reminder..."));
  popGridReminderChange_ = MenuAction(popGrid_, "popGridReminderChange", QStringLiteral("C&hange reminder..."));
  popGridReminderDelete_ = MenuAction(popGrid_, "popGridReminderDelete", QStringLiteral("Delete re&minder"));

  // Each handler runs inside RunCommand. Both add-note items use GridDblClick, which picks single
  // or area mode from the selection.
  auto bind = [this](QAction* a, void (TfrmCorvalen::*handler)()) {
    connect(a, &QAction::triggered, this, [this, handler] { RunCommand([&] { (this->*handler)(); }); });
  };
  bind(popGridAddNote_, &TfrmCorvalen::GridDblClick);
  bind(popGridAddNoteToArea_, &TfrmCorvalen::GridDblClick);
  bind(popGridDeleteNote_, &TfrmCorvalen::popGridDeleteNoteClick);
  bind(popGridClear_, &TfrmCorvalen::popGridClearClick);
  bind(popGridReminderAdd_, &TfrmCorvalen::popGridReminderAddClick);
  bind(popGridReminderChange_, &TfrmCorvalen::popGridReminderChangeClick);
  bind(popGridReminderDelete_, &TfrmCorvalen::popGridReminderDeleteClick);
  // The notes command is bound only when the action exists.
  if (QAction* a = Action("actReadNotes")) bind(a, &TfrmCorvalen::actReadNotesExecute);

  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // The items are shown, hidden and worded for the current selection before the menu opens at
    // the click, mapped from the viewport to the screen.
    RunCommand([&] { popGridPopup(); });
    popGrid_->popup(grid_->viewport()->mapToGlobal(pos));
  });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { RunCommand([&] { GridDblClick(); }); });
}

TDateTime TfrmCorvalen::CurrentColumnDate() const {
  const QModelIndex current = grid_->currentIndex();
  // With no current cell and nothing selected, the empty rectangle's left is 0, so the date of
  // column 0 is used. Without a planner the result is 0.
  const int column = current.isValid() ? current.column() : GridSelection().left();
  return planner_ ? DayOf(planner_->DateForCol(std::max(column, 0))) : 0;
}

// ---- Notes -----------------------------------------------------------------

void TfrmCorvalen::GridDblClick() {
  if (!planner_ || planner_->ResourceCountInView() == 0) return;
  std::unique_ptr<TNoteDialog> dialog = dialogs_->CreateNote(this);
  if (!dialog) return;
  const QRect sel = GridSelection();
  const QModelIndex current = grid_->currentIndex();
  dialog->SetCurrentRowInView(current.isValid() ? current.row() : sel.top());
  dialog->SetCurrentCol(current.isValid() ? current.column() : sel.left());
  // Mode 2 is used for an area of more than one cell, mode 1 otherwise.
  dialog->SetMode(sel.width() * sel.height() > 1 ? 2 : 1);
  dialog->Run();
  // The dialog wrote the notes of the selection (or of the current cell).
  CellsChanged(sel.united(current.isValid() ? QRect(current.column(), current.row(), 1, 1) : QRect()));
}

void TfrmCorvalen::popGridDeleteNoteClick() {
  // Nothing changes while the planner is not held for editing.
  if (!planner_ || !planner_->Updateable()) return;
  // The cell is the last one hinted, not the current cell. gridModel_->CellAt takes the column
  // first, while planner_->ViewCell below takes the row first.
  const TCell* hinted = gridModel_->CellAt(lastHintColumn_, lastHintRow_);
  // A cell without a note changes nothing: no undo level, nothing marked.
  if (!hinted || hinted->Note.isEmpty()) return;
  // The undo level is saved before the note is cleared, so an undo brings the note back.
  SaveForUndo(conUTSYMBOLS);
  TCell* cell = planner_->ViewCell(lastHintRow_, lastHintColumn_);
  if (!cell) return;
  cell->Note = TCellNote();
  SetPlannerHasChanged();
  CellsChanged(QRect(lastHintColumn_, lastHintRow_, 1, 1));
}

void TfrmCorvalen::actReadNotesExecute() {
  if (!planner_) return;
  std::unique_ptr<TNoteDialog> dialog = dialogs_->CreateNote(this);
  if (!dialog) return;
  dialog->SetMode(4);
  // With no notes to show, message 301 appears instead of an empty dialog. The grid is repainted
  // in both cases.
  if (dialog->NotesToShow() == 0) {
    if (Prog) Prog->Error(301, QStringLiteral("actReadNotesExecute"));
  } else {
    dialog->Run();
  }
  grid_->viewport()->update();
}

void TfrmCorvalen::popGridPopup() {
  if (!planner_) return;
  const QRect sel = GridSelection();
  // An empty selection counts as a single cell.
  const bool single = sel.width() * sel.height() <= 1;
  popGridAddNote_->setVisible(single);
  popGridDeleteNote_->setVisible(single);
  popGridAddNoteToArea_->setVisible(!single);
  // Statistics items 0–2 show for a single cell, and items 3–5 for an area.
  for (int i = 0; i < 6; ++i) popGridStats_[i]->setVisible(single == (i < 3));
  if (single) {
    const TCell* cell = gridModel_->CellAt(lastHintColumn_, lastHintRow_);
    const bool hasNote = cell && !Trim(cell->Note).isEmpty();
    popGridAddNote_->setText(hasNote ? QStringLiteral("&Change note...") : QStringLiteral("&Add note..."));
    popGridDeleteNote_->setEnabled(hasNote);
  }
  // The reminder items follow the same rule for one cell and for an area.
  const bool reminders = planner_->Updateable() && planner_->ShowReminders() &&
                         DayOf(planner_->DateForCol(std::max(sel.left(), 0))) > DayOf(Today());
  for (QAction* a : {popGridReminderSeparator_, popGridReminderAdd_, popGridReminderChange_, popGridReminderDelete_})
    a->setVisible(reminders);
  if (!reminders) return;
  // Add is enabled only when the date has no reminder yet. Change and Delete are enabled only when
  // it has one.
  const bool hasReminder = !planner_->GetReminderText(CurrentColumnDate()).isEmpty();
  popGridReminderAdd_->setEnabled(!hasReminder);
  popGridReminderChange_->setEnabled(hasReminder);
  popGridReminderDelete_->setEnabled(hasReminder);
}

// ---- Reminders -------------------------------------------------------------

namespace {

const QString conReminderCaption = QStringLiteral("Reminder for all users");

}  // namespace

void TfrmCorvalen::popGridReminderAddClick() {
  if (!planner_ || !Prog) return;
  const TDateTime date = CurrentColumnDate();
  QString text;
  const QString prompt =
      QStringLiteral("Type a brief message; this will be displayed to all users when they open Corvalen on ") +
      Prog->FormatDateLong(date) + QStringLiteral(":");
  // Cancel returns before any undo level is saved.
  if (!PlannerEnvironment().InputQuery(conReminderCaption, prompt, text)) return;
  text = CleanReminderText(text, planner_->Divider());
  // A message that is empty after cleaning saves nothing and adds no undo level.
  if (text.isEmpty()) return;
  SaveForUndo(conUTNONE);
  planner_->SetReminder(text, date);
  SetPlannerHasChanged();
}

void TfrmCorvalen::popGridReminderChangeClick() {
  if (!planner_ || !Prog) return;
  const TDateTime date = CurrentColumnDate();
  QString text = planner_->GetReminderText(date);
  const QString prompt = QStringLiteral(
                             "Change the reminder message or blank out to delete; this will be displayed to all users "
                             "when they open Corvalen on ") +
                         Prog->FormatDateLong(date) + QStringLiteral(":");
  // Cancel changes nothing.
  if (!PlannerEnvironment().InputQuery(conReminderCaption, prompt, text)) return;
  text = CleanReminderText(text, planner_->Divider());
  SaveForUndo(conUTNONE);
  // Clearing first means a blanked message leaves the date with no reminder.
  planner_->SetReminder(QString(), date);
  if (!text.isEmpty()) planner_->SetReminder(text, date);
  SetPlannerHasChanged();
}

void TfrmCorvalen::popGridReminderDeleteClick() {
  if (!planner_ || !Prog) return;
  // Only a Yes answer to message 211 deletes the reminder.
  if (Prog->Error(211, QStringLiteral("popGridReminderDeleteClick")) != mrYes) return;
  SaveForUndo(conUTNONE);
  planner_->SetReminder(QString(), CurrentColumnDate());
  SetPlannerHasChanged();
}
