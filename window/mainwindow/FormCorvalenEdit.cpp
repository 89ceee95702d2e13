// Main window: placing icons on the selected cells, clearing cells, rows and
// columns, and cut, copy and paste of icons and notes through the window's
// own cell clipboard.
#include <QAction>
#include <QTableView>
#include <array>
#include <cstdint>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "ModMessages.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "WindowCommand.h"

namespace {

// The cell of grid row r (of the planner's current view) and day column c:
// writable (recorded for undo) or for reading. A command reads a cell first
// and takes it for writing only when it changes it, so that its undo level
// records only the cells it changes.
TCell* GridCell(TPlanner& planner, int row, int column) { return planner.ViewCell(row, column); }
const TCell* GridCell(const TPlanner& planner, int row, int column) { return planner.ViewCell(row, column); }

// Whether a cell's code is a whole-column icon, the icon set asked once for
// each code met: a whole-grid command meets millions of cells and a handful
// of codes. The answers are kept in a small table by code.
class TColumnIconCodes {
 public:
  explicit TColumnIconCodes(const TKVToolbar& icons) : icons_(icons) {}
  bool Contains(const TSymbol& code) {
    const std::uint32_t key = (std::uint32_t(code.First()) << 16) | code.Second();
    TSlot& slot = slots_[(key ^ (key >> 11)) % slots_.size()];
    if (!slot.Known || slot.Key != key) slot = {key, true, icons_.IsColumnIcon(code.View())};
    return slot.ColumnIcon;
  }

 private:
  struct TSlot {
    std::uint32_t Key = 0;
    bool Known = false;
    bool ColumnIcon = false;
  };
  const TKVToolbar& icons_;
  std::array<TSlot, 64> slots_{};
};

// The nine cut, copy and paste items: each knows its kind and parts.
struct TClipItem {
  const char* Name;
  char Kind;
  int Parts;
};
constexpr TClipItem conClipItems[9] = {
    {"mnuCutIcons", 'X', TfrmCorvalen::conCPIcons},         {"mnuCopyIcons", 'C', TfrmCorvalen::conCPIcons},
    {"mnuPasteIcons", 'V', TfrmCorvalen::conCPIcons},       {"mnuCutNotes", 'X', TfrmCorvalen::conCPNotes},
    {"mnuCopyNotes", 'C', TfrmCorvalen::conCPNotes},        {"mnuPasteNotes", 'V', TfrmCorvalen::conCPNotes},
    {"mnuCutIconsandNotes", 'X', TfrmCorvalen::conCPBoth},  {"mnuCopyIconsandNotes", 'C', TfrmCorvalen::conCPBoth},
    {"mnuPasteIconsandNotes", 'V', TfrmCorvalen::conCPBoth}};

}  // namespace

void TfrmCorvalen::CreateEditing() {
  for (const TClipItem& item : conClipItems) {
    const char kind = item.Kind;
    const int parts = item.Parts;
    if (QAction* a = Action(item.Name))
      connect(a, &QAction::triggered, this, [this, kind, parts] { RunCommand([&] { actCutCopyPasteExecute(kind, parts); }); });
  }
  CreateGridPopup();
  CreateResourceCommands();
  for (const char* name : {"mnuClearColumn", "mnuClearRow"}) {
    if (QAction* a = Action(name))
      connect(a, &QAction::triggered, this, [this, a] { RunCommand([&] { actClearExecute(TagOf(a)); }); });
  }
}

void TfrmCorvalen::CellsChanged(const QRect& area) {
  if (!area.isEmpty()) gridModel_->CellsChanged(area.left(), area.top(), area.right(), area.bottom());
}

// ---- Placing icons ---------------------------------------------------------

void TfrmCorvalen::actSymbolExecuteFrom(const QObject* component) {
  if (!component) return;
  const QString name = component->objectName();
  bool ok = false;
  const int k = name.mid(1).toInt(&ok);
  if (ok && (name.startsWith(QLatin1Char('X')) || name.startsWith(QLatin1Char('Y')))) actSymbolExecute(k);
}

bool TfrmCorvalen::OKToOverwrite() {
  if (!planner_ || !Prog || !Prog->OverwriteWarning) return true;
  const QRect area = GridSelection();
  const TKVToolbar& icons = planner_->Toolbar();
  for (int r = area.top(); r <= area.bottom(); ++r)
    for (int c = area.left(); c <= area.right(); ++c) {
      const TCell* cell = GridCell(std::as_const(*planner_), r, c);
      if (!cell || cell->Symbol.IsEmpty() || cell->Symbol == "--" || icons.IsColumnIcon(cell->Symbol)) continue;
      return Prog->Error(206, QStringLiteral("OKToOverwrite")) == mrYes;
    }
  return true;
}

QRect TfrmCorvalen::PlaceSymbolInSelection(TPlanner& planner, int icon, const QRect& area) {
  const TKVToolbar& icons = planner.Toolbar();
  if (icon < 0 || icon >= icons.Count()) return QRect();
  const TKVIcon& placed = icons.GetIcons()[static_cast<std::size_t>(icon)];
  const TSymbol code(placed.Code);
  const QRect grid(0, 0, planner.DayColumnCount(), planner.ResourceCountInView() * std::max(planner.Shifts(), 1));
  const QRect target = area.intersected(grid);
  if (target.isEmpty()) return QRect();
  TColumnIconCodes columnIcons(icons);
  for (int r = target.top(); r <= target.bottom(); ++r) {
    // Each row is found once; a cell is taken for writing (and recorded)
    // only when it changes.
    TPlanner::TViewRow row = planner.WritableViewRow(r);
    const int last = std::min(target.right(), row.Count() - 1);
    for (int c = target.left(); c <= last; ++c) {
      const TSymbol now = row.At(c).Symbol;
      if (now == "--" || now == code) continue;
      if (!placed.ColumnIcon && columnIcons.Contains(now)) continue;
      row.Write(c).Symbol = code;
    }
  }
  if (!placed.ColumnIcon) return target;
  // A whole-column icon becomes its columns' code: every resource's cells.
  for (int c = target.left(); c <= target.right(); ++c) planner.ChangeEntireColumn(c, placed.Code);
  return QRect(target.left(), 0, target.width(), grid.height());
}

void TfrmCorvalen::EraseSelection(const QRect& area) {
  const TKVToolbar& icons = planner_->Toolbar();
  const QRect grid(0, 0, gridModel_->columnCount(), gridModel_->rowCount());
  const QRect target = area.intersected(grid);
  if (target.isEmpty()) return;
  for (int r = target.top(); r <= target.bottom(); ++r)
    for (int c = target.left(); c <= target.right(); ++c) {
      const TCell* cell = GridCell(std::as_const(*planner_), r, c);
      if (!cell || cell->Symbol.IsEmpty() || cell->Symbol == "--") continue;
      const int index = icons.IndexOfCode(cell->Symbol);
      const bool columnIcon = index >= 0 && icons.GetIcons()[static_cast<std::size_t>(index)].ColumnIcon;
      if (!columnIcon || clearColumns_) GridCell(*planner_, r, c)->Symbol = TSymbol();
    }
  // Clearing whole columns also takes their whole-column icon away, so a
  // resource added later does not get it back.
  if (clearColumns_)
    for (int c = target.left(); c <= target.right(); ++c) planner_->ClearEntireColumn(c);
  CellsChanged(target);
}

void TfrmCorvalen::actSymbolExecute(int k) {
  if (!planner_) return;
  const TKVToolbar& icons = planner_->Toolbar();
  const int index = icons.Count() - 1 - k;
  // A number outside the icon set places nothing.
  if (k < 0 || index < 0) return;
  if (k > 0 && !OKToOverwrite()) return;
  const quint64 levels = undo_.Pushes();
  SaveForUndo(conUTSYMBOLS);
  const bool levelTaken = undo_.LevelsSince(levels) > 0;
  QRect area = GridSelection();
  if (k == 0) {
    EraseSelection(area);
  } else {
    const TKVIcon& icon = icons.GetIcons()[static_cast<std::size_t>(index)];
    if (icon.ColumnIcon) {
      // A whole-column icon fills the visible rows of the selected columns.
      const int top = GridTopRow();
      const int bottom = std::min(top + GridVisibleRowCount(), gridModel_->rowCount()) - 1;
      area = QRect(QPoint(area.left(), top), QPoint(area.right(), bottom));
    }
    if (icon.Tracked && !TrackedIconAccepted(index, area)) {
      // Refused: nothing changed, so the command keeps no undo level.
      SettleUndo();
      activateWindow();
      return;
    }
    CellsChanged(PlaceSymbolInSelection(*planner_, index, area));
  }
  if (CellCommandChangedNothing(levels)) {
    activateWindow();
    return;
  }
  SetPlannerHasChanged();
  // A command whose level was withdrawn changed no cell: the tracking
  // status stands.
  const bool changedNothing = levelTaken && undo_.LevelsSince(levels) == 0;
  if (planner_ && !changedNothing) {
    // Only the resources whose cells the command changed are run again.
    const TCellJournal* changed = undo_.NewestJournal();
    if (changed && changed->Shape() == planner_->CellShape())
      planner_->SetUpTracksOfResources(changed->Resources(planner_->Shifts()));
    else
      planner_->SetUpTracks();
  }
  activateWindow();
}

bool TfrmCorvalen::TrackedIconAccepted(int icon, const QRect& area) {
  const QString code = planner_->Toolbar().GetIcons()[static_cast<std::size_t>(icon)].Code;
  int trackIndex = -1;
  for (int i = 0; i < planner_->TrackCount() && trackIndex < 0; ++i)
    if (planner_->Track(i)->CodeIsTracked(code)) trackIndex = i;
  if (trackIndex < 0) return true;
  TTrack& track = *planner_->Track(trackIndex);
  const int lastColumn = planner_->DayColumnCount() - 1;
  planner_->CalculateTrackTotals(track, lastColumn);
  const int before = track.TrackTotals().Illegal;
  // The change is tried on a scratch copy in the same view.
  int after = 0;
  {
    TPlanner scratch;
    CopyPlanner(*planner_, scratch);
    scratch.CreateView(planner_->ViewSelection());
    PlaceSymbolInSelection(scratch, icon, area);
    TTrack* copy = scratch.Track(trackIndex);
    if (!copy) return true;
    scratch.CalculateTrackCellStatus(*copy);
    scratch.CalculateTrackTotals(*copy, lastColumn);
    after = copy->TrackTotals().Illegal;
  }
  const bool accept = track.ActionIfExceeded() == conTRACKACCEPT;
  if (after == 0 || (accept && after <= before)) return true;
  // The message names the track (its title shows where Info3 stands).
  const QString title = track.Title();
  if (!accept) {
    if (Prog) Prog->Error(502, QStringLiteral("actSymbolExecute"), title, QString(), title);
    return false;
  }
  return Prog && Prog->Error(412, QStringLiteral("actSymbolExecute"), title, QString(), title) == mrYes;
}

// ---- Clearing --------------------------------------------------------------

void TfrmCorvalen::popGridClearClick() {
  // Nothing changes while the planner is not held for editing.
  if (!planner_ || !planner_->Updateable()) return;
  actSymbolExecute(0);
}

void TfrmCorvalen::actClearExecute(int tag) {
  if (!planner_ || gridModel_->rowCount() == 0 || gridModel_->columnCount() == 0) return;
  const bool rows = tag == 1;
  const QRect sel = GridSelection();
  if (sel.isEmpty()) return;
  const int n = rows ? sel.height() : sel.width();
  const QString what = n == 1 ? (rows ? QStringLiteral(" the selected row") : QStringLiteral(" the selected column"))
                              : QStringLiteral(" the %1 selected %2").arg(n).arg(rows ? QStringLiteral("rows")
                                                                                       : QStringLiteral("columns"));
  if (!Prog || Prog->Error(215, QStringLiteral("actClearExecute"), QString(), what) != mrYes) return;
  const QRect whole = rows ? QRect(0, sel.top(), gridModel_->columnCount(), sel.height())
                           : QRect(sel.left(), 0, sel.width(), gridModel_->rowCount());
  SetGridSelection(whole);
  clearColumns_ = !rows;
  try {
    actSymbolExecute(0);
  } catch (...) {
    clearColumns_ = false;
    throw;
  }
  clearColumns_ = false;
}

// ---- Cut, copy and paste ---------------------------------------------------

void TfrmCorvalen::ClearCellClipboard() {
  clipboard_.clear();
  clipboardParts_ = 0;
  EnablePasteItems();
}

qint64 TfrmCorvalen::CellClipboardBytes() const {
  qint64 bytes = static_cast<qint64>(clipboard_.capacity() * sizeof(clipboard_[0]));
  for (const std::vector<TClipCell>& column : clipboard_) {
    bytes += static_cast<qint64>(column.capacity() * sizeof(TClipCell));
    for (const TClipCell& cell : column)
      if (!cell.Note.isEmpty()) bytes += static_cast<qint64>(sizeof(QString) + cell.Note.Text().capacity() * 2);
  }
  return bytes;
}

void TfrmCorvalen::EnablePasteItems() {
  const bool any = !clipboard_.empty();
  auto set = [this](const char* name, bool enabled) {
    if (QAction* a = Action(name)) a->setEnabled(enabled);
  };
  set("mnuPasteIcons", any && (clipboardParts_ & conCPIcons));
  set("mnuPasteNotes", any && (clipboardParts_ & conCPNotes));
  set("mnuPasteIconsandNotes", any && clipboardParts_ == conCPBoth);
}

void TfrmCorvalen::actCutCopyPasteExecute(char kind, int parts) {
  if (!planner_ || gridModel_->rowCount() == 0 || gridModel_->columnCount() == 0) return;
  const bool icons = parts & conCPIcons, notes = parts & conCPNotes;
  const QRect grid(0, 0, gridModel_->columnCount(), gridModel_->rowCount());
  if (kind == 'C' || kind == 'X') {
    const QRect area = GridSelection().intersected(grid);
    if (area.isEmpty()) return;
    const quint64 levels = undo_.Pushes();
    if (kind == 'X') SaveForUndo(conUTSYMBOLS);
    clipboard_.assign(static_cast<std::size_t>(area.width()),
                      std::vector<TClipCell>(static_cast<std::size_t>(area.height())));
    for (int c = area.left(); c <= area.right(); ++c)
      for (int r = area.top(); r <= area.bottom(); ++r) {
        const TCell* cell = GridCell(std::as_const(*planner_), r, c);
        if (!cell) continue;
        TClipCell& entry = clipboard_[static_cast<std::size_t>(c - area.left())][static_cast<std::size_t>(r - area.top())];
        if (icons) entry.Symbol = cell->Symbol;
        if (notes) entry.Note = cell->Note;
        if (kind == 'X' && ((icons && !cell->Symbol.IsEmpty()) || (notes && !cell->Note.isEmpty()))) {
          TCell* cut = GridCell(*planner_, r, c);
          if (icons) cut->Symbol = TSymbol();
          if (notes) cut->Note = TCellNote();
        }
      }
    clipboardParts_ = parts;
    EnablePasteItems();
    if (kind == 'X' && !CellCommandChangedNothing(levels)) {
      CellsChanged(area);
      SetPlannerHasChanged();
    }
    return;
  }
  // Paste: the clipboard's size from the selection's top-left cell, clipped
  // to the grid.
  if (clipboard_.empty()) return;
  const QRect sel = GridSelection();
  if (sel.isEmpty()) return;
  const QRect area =
      QRect(sel.left(), sel.top(), static_cast<int>(clipboard_.size()), static_cast<int>(clipboard_[0].size()))
          .intersected(grid);
  if (area.isEmpty()) return;
  const quint64 levels = undo_.Pushes();
  SaveForUndo(conUTSYMBOLS);
  SetGridSelection(area);
  if (!OKToOverwrite()) {
    SettleUndo();
    return;
  }
  for (int c = area.left(); c <= area.right(); ++c)
    for (int r = area.top(); r <= area.bottom(); ++r) {
      const TCell* cell = GridCell(std::as_const(*planner_), r, c);
      if (!cell) continue;
      const TClipCell& entry = clipboard_[static_cast<std::size_t>(c - area.left())][static_cast<std::size_t>(r - area.top())];
      if (!(icons && !(cell->Symbol == entry.Symbol)) && !(notes && cell->Note.Text() != entry.Note.Text())) continue;
      TCell* pasted = GridCell(*planner_, r, c);
      if (icons) pasted->Symbol = entry.Symbol;
      if (notes) pasted->Note = entry.Note;
    }
  if (CellCommandChangedNothing(levels)) return;
  CellsChanged(area);
  SetPlannerHasChanged();
}

bool TfrmCorvalen::CellCommandChangedNothing(quint64 levels) {
  // A command that took no cell for writing changed nothing (cells are taken
  // only to be changed): its level is withdrawn, and the planner is neither
  // marked changed nor saved.
  const TCellJournal* own = undo_.LevelsSince(levels) > 0 ? undo_.NewestJournal() : nullptr;
  if (!own || !own->IsEmpty()) return false;
  SettleUndo();
  return true;
}
