// Main window: the undo ring and AutoSave.
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTimer>

#include "FormCorvalen.h"
#include "ModFileAbort.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSettings.h"

namespace {

// AutoSave intervals of modes 3 and 4.
constexpr int conAutoSaveFiveMinutes = 300000;
constexpr int conAutoSaveOneMinute = 60000;
constexpr const char* conAutoSaveError = "Error AutoSaving planner";

}  // namespace

void TfrmCorvalen::CreateUndoRing() {
  undo_ = TUndoRing(KVIni ? KVIni->GetUndoMax() : 10);
  undo_.SetMemoryBudget(qint64(KVIni ? KVIni->GetUndoMemoryKB() : TKVIniFile::conDefaultUndoMemoryKB) * 1024);
  ClearUndo();
}

void TfrmCorvalen::SaveForUndo(EnumUndoType type) {
  if (!planner_ || undo_.Size() == 0) return;
  // Commands on icons and notes change only cells: their level records the
  // cells they change. Every other command keeps a whole copy.
  ++busy_;
  try {
    if (type == conUTSYMBOLS) {
      // The command works on the selected cells: their record must fit the
      // memory there is before it starts.
      const QRect area = GridSelection();
      undo_.PushCells(*planner_, type, static_cast<qint64>(area.width()) * area.height());
    } else {
      undo_.Push(*planner_, type);
    }
  } catch (const std::bad_alloc&) {
    --busy_;
    if (QAction* a = Action("actUndo")) a->setEnabled(undo_.CanUndo());
    // No memory for the level: the command does not happen, and says why.
    if (Prog) Prog->Error(509, QStringLiteral("SaveForUndo"), QString(), QStringLiteral("refused"));
    throw EAbort();
  } catch (...) {
    --busy_;
    // The ring is as it was: the levels before the command can still be
    // undone.
    if (QAction* a = Action("actUndo")) a->setEnabled(undo_.CanUndo());
    // The command does not happen, and the user is told why: its copy could
    // not be written to the temporary file, which the message names. Nothing
    // was being saved, so the save's own message would say the wrong thing.
    if (Prog) Prog->Error(511, QStringLiteral("SaveForUndo"), PlannerEnvironment().TempFile());
    throw EAbort();
  }
  --busy_;
  if (QAction* a = Action("actUndo")) a->setEnabled(true);
}

void TfrmCorvalen::CopyPlanner(TPlanner& source, TPlanner& target, bool withCells) {
  ++busy_;
  try {
    ::CopyPlanner(source, target, withCells);
  } catch (...) {
    --busy_;
    throw EAbort();
  }
  --busy_;
}

bool TfrmCorvalen::SettleUndo() {
  if (!planner_ || !undo_.Settle(*planner_)) return false;
  // The command changed nothing and took no level: Undo is as it was.
  if (QAction* a = Action("actUndo")) a->setEnabled(undo_.CanUndo());
  return true;
}

void TfrmCorvalen::Undo() {
  // A command that ended without a change has left no level to undo.
  SettleUndo();
  if (!planner_ || !undo_.CanUndo()) return;
  // The names row selected now is drawn again afterwards.
  int namesRow = 0;
  const QModelIndexList rows = gridLeft_->selectionModel()->selectedRows();
  if (!rows.isEmpty()) {
    namesRow = rows.first().row();
    for (const QModelIndex& i : rows) namesRow = std::min(namesRow, i.row());
    ++namesRow;
  }

  // Only the content comes back: the file, its edit lock, the network state
  // and the time of the last read stay those of the planner now shown.
  const QString filePath = planner_->FilePath();
  const bool updateable = planner_->Updateable();
  const TDateTime timeLastRead = planner_->TimeLastRead();
  const int userKey = planner_->UserKey();
  const QString versionInput = planner_->VersionInput();
  const QString versionOutput = planner_->VersionOutput();

  int readError = 0;
  // A cell level moves the content of the planner shown into the restored
  // one; what the restore overwrote is kept to go back on a failure.
  const bool cellLevel = undo_.IsCellLevel(0);
  TCellJournal redo(planner_->CellShape());
  TPlannerCopyState shown;
  std::unique_ptr<TPlanner> restored;
  ++busy_;
  try {
    if (cellLevel) CaptureCopyState(*planner_, shown);
    restored = undo_.TakeNewest(*planner_, &readError, &redo);
  } catch (...) {
    // Without memory for the undo nothing has changed; the command's
    // runner tells the user.
    --busy_;
    throw;
  }
  --busy_;
  if (!restored) {
    if (readError == 7) {
      // The kept copy could not be written to the temporary file, which the
      // message names: nothing changed and nothing is lost, and Undo stays
      // on to try again once the drive has room.
      if (Prog) Prog->Error(510, QStringLiteral("Undo"), PlannerEnvironment().TempFile());
    } else {
      if (Prog) Prog->Error(0, QStringLiteral("Undo: the copy could not be read back"), QString(),
                            QString::number(readError));
      // A copy that was written back and still does not read, or cells
      // recorded in another shape of the planner, never come back; the
      // older levels build on it, so none of them can be undone either.
      if (!cellLevel && Prog) Prog->Error(readError > 0 ? readError : 4, QStringLiteral("Undo"),
                                          PlannerEnvironment().TempFile());
      ClearUndo();
    }
    EnableMenuToolbar();
    return;
  }
  restored->SetFilePath(filePath);
  restored->SetUpdateable(updateable);
  restored->SetTimeLastRead(timeLastRead);
  restored->SetUserKey(userKey);
  restored->SetVersionInput(versionInput);
  restored->SetVersionOutput(versionOutput);
  restored->SetIsUndo(false);
  const EnumUndoType type = restored->UndoType();

  std::unique_ptr<TPlanner> old = ReplacePlanner(std::move(restored));
  try {
    SetPlannerHasChanged();
    switch (type) {
      case conUTTOOLBAR:
        UpdateToolbar();
        RefreshView();
        break;
      case conUTPLANNER:
        RefreshView();
        DisplayPlanner(false);
        break;
      default:
        RefreshView();
        break;
    }
    // After a cell level only the resources whose cells came back.
    if (cellLevel)
      planner_->SetUpTracksOfResources(redo.Resources(planner_->Shifts()));
    else
      planner_->SetUpTracks();
    if (type == conUTSYMBOLS || type == conUTRESOURCES || type == conUTPLANNER) {
      const int last = namesModel_->rowCount();
      RedrawResourceRow(namesRow > last ? last : (namesRow > 0 ? namesRow : 1));
    }
    planner_->SetUndoType(conUTNONE);
  } catch (...) {
    // The planner it replaced comes back; after a cell level, with the
    // content and cells it had.
    if (cellLevel) {
      planner_->RestoreCells(redo);
      old->TakeContentFrom(*planner_);
      ApplyCopyState(shown, *old);
    }
    ReplacePlanner(std::move(old));
    DisplayPlanner(false);
    EnableMenuToolbar();
    return;
  }
  try {
    old.reset();
  } catch (...) {
    if (Prog) Prog->Error(0, QStringLiteral("Error freeing old planner in <Undo>"));
  }
  EnableMenuToolbar();
}

void TfrmCorvalen::CommandOutOfMemory(quint64 pushes) {
  // The levels the command took are undone, newest first: a cell level from
  // the cells it recorded, in place; a whole copy by reading it back.
  bool putBack = undo_.Size() > 0;
  bool cellsBack = false;
  for (int taken = undo_.LevelsSince(pushes); taken > 0 && putBack && planner_ && undo_.IsUndo(0); --taken) {
    if (undo_.PutBackNewest(*planner_)) {
      cellsBack = true;
      continue;
    }
    const TPlanner* before = planner_.get();
    try {
      Undo();
    } catch (...) {
    }
    putBack = planner_.get() != before;
  }
  if (cellsBack && planner_) {
    RefreshView();
    planner_->SetUpTracks();
    SetPlannerHasChanged();
  }
  if (Prog) Prog->Error(509, QStringLiteral("RunCommand"), QString(), QString(), putBack ? QString() : QStringLiteral("1"));
  EnableMenuToolbar();
}

void TfrmCorvalen::ClearUndo() {
  undo_.Clear();
  if (QAction* a = Action("actUndo")) a->setEnabled(false);
}

void TfrmCorvalen::SetPanel3(const QString& text) {
  if (panels_[3]) panels_[3]->setText(text);
}

void TfrmCorvalen::ClearAutoSaveFailure() {
  // The planner is written now: an earlier AutoSave's failure is over.
  if (panels_[3] && panels_[3]->text() == QLatin1String(conAutoSaveError)) panels_[3]->clear();
}

void TfrmCorvalen::SetPlannerHasChanged() {
  if (!planner_) return;
  // The command's change is made: its undo level keeps only what changed,
  // and a command that changed nothing takes none.
  SettleUndo();
  planner_->SetHasChanged(true);
  if (!Prog || Prog->AutoSave != 2) return;
  // Saved at once; a save that did not happen (cancelled, refused) keeps
  // the planner changed and is no AutoSave.
  actSaveExecute();
  if (!planner_) return;
  if (planner_->ErrorFileSave() == 0 && !planner_->HasChanged()) {
    SetPanel3(QStringLiteral("Planner AutoSaved"));
  } else {
    SetPanel3(QLatin1String(conAutoSaveError));
    planner_->SetHasChanged(true);
  }
}

void TfrmCorvalen::SetUpAutoSave() {
  if (!Prog) return;
  Prog->AutoSave = KVIni ? KVIni->GetAutoSave() : 0;
  if (!planner_ || !planner_->Updateable()) Prog->AutoSave = 0;
  timAutoSave_->stop();
  if (Prog->AutoSave == 3 || Prog->AutoSave == 4) {
    timAutoSave_->setInterval(Prog->AutoSave == 3 ? conAutoSaveFiveMinutes : conAutoSaveOneMinute);
    timAutoSave_->start();
  }
}

void TfrmCorvalen::timAutoSaveTimer() {
  if (!planner_ || destroyed_) return;
  // Never inside a modal run, a save or a read; the next tick tries again.
  if (busy_ > 0 || QApplication::activeModalWidget() || !isEnabled()) return;
  // A timed save never asks for a file: a planner without one of its own,
  // or one not held, waits for the user's own Save.
  if (planner_->FilePath().isEmpty() || planner_->IsTempFile() || !planner_->Updateable()) return;
  const bool wasChanged = planner_->HasChanged();
  planner_->SetErrorFileSave(0);
  actSaveExecute();
  if (!planner_) return;
  const bool saved = planner_->ErrorFileSave() == 0 && !planner_->HasChanged();
  if (!saved && wasChanged) planner_->SetHasChanged(true);
  SetPanel3(saved ? QStringLiteral("Planner AutoSaved") : QLatin1String(conAutoSaveError));
}
