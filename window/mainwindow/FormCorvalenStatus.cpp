// Main window: the status bar, the caption, the cell hint, the names
// column's selection and the resource data box.
#include <QAction>
#include <QFontMetrics>
#include <QStatusBar>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include "FormCorvalen.h"
#include "MainActions.h"
#include "ModDates.h"
#include "ModEditLockHolder.h"
#include "ModPlannerLockFile.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "WindowCommon.h"

namespace {

// Uses the program's short date format when the program object exists, else the locale's short
// format.
QString ShortDate(TDateTime date) {
  return Prog ? Prog->FormatDateShort(date) : QLocale().toString(DateTimeToDate(date), QLocale::ShortFormat);
}

}  // namespace

// Builds "date: shift", then a description, a status star, the note in parentheses and the date's
// reminder in brackets. The shift is the row modulo the shift count; with 2 shifts, row 5 is shift
// 1. With fewer than one shift it returns empty before the modulo is reached.
QString TfrmCorvalen::CellHintText(int column, int row) const {
  if (!planner_ || planner_->Shifts() < 1) return QString();
  QString text = ShortDate(planner_->DateForCol(column)) + QStringLiteral(": ") +
                 planner_->GetShiftName(row % planner_->Shifts());
  const TCell* cell = gridModel_->CellAt(column, row);
  // Without a cell, the hint has only the date and the shift.
  if (!cell) return text;
  const QString code = Trim(cell->Symbol.ToString());
  if (!code.isEmpty()) {
    // The not-available code gets fixed text, with no toolbar lookup and no status star.
    if (code == conNotAvailableCode) {
      text += QStringLiteral(" - Not available");
    } else {
      // A code the toolbar does not know adds no description.
      if (planner_->Toolbar().IndexOfCode(code) >= 0) text += QStringLiteral(" - ") + planner_->Toolbar().DescOfCode(code);
      // The star marks any status other than 0 or 255.
      if (cell->Status != 0 && cell->Status != 255) text += QLatin1Char('*');
    }
  }
  const QString note = Trim(cell->Note);
  if (!note.isEmpty()) text += QStringLiteral(" (") + note + QLatin1Char(')');
  const QString reminder = planner_->GetReminderText(planner_->DateForCol(column));
  if (!reminder.isEmpty()) text += QStringLiteral(" [") + reminder + QLatin1Char(']');
  return text;
}

void TfrmCorvalen::GridMouseMove(int column, int row, const QPoint& globalPos) {
  if (!planner_ || planner_->ResourceCountInView() == 0) return;
  // Work is done only when the pointer enters a new cell.
  if (column == lastHintColumn_ && row == lastHintRow_) return;
  lastHintColumn_ = column;
  lastHintRow_ = row;
  const QString text = CellHintText(column, row);
  // Panel 3 always gets the hint, even when no tooltip is shown.
  panels_[3]->setText(text);
  const TCell* cell = gridModel_->CellAt(column, row);
  // A tooltip appears for a cell with a symbol or a note, a date with a reminder, or any cell
  // while empty-cell tooltips are switched on.
  const bool worthShowing = (cell && (!cell->Symbol.IsEmpty() || !Trim(cell->Note).isEmpty())) ||
                            !planner_->GetReminderText(planner_->DateForCol(column)).isEmpty() ||
                            (Prog && Prog->ShowEmptyCellTooltip);
  if (worthShowing) {
    grid_->setToolTip(text);
    QToolTip::showText(globalPos, text, grid_->viewport());
  } else {
    grid_->setToolTip(QString());
    QToolTip::hideText();
  }
}

void TfrmCorvalen::UpdateStatusBar() {
  // Nothing is updated until the planner is loaded.
  if (!planner_ || !planner_->IsLoaded()) return;
  const bool empty = planner_->ResourceCountInView() == 0;
  const int selected = planner_->SelectedResourceInView();
  // The master index is -1 for an empty view, which the resource lookup below relies on.
  const int master = empty ? -1 : planner_->MasterIndex(selected);
  // Panel 0: the selected resource.
  QString line;
  if (empty || master < 0) {
    line = QStringLiteral("Empty planner");
  } else {
    line = QStringLiteral("Line %1 of %2:").arg(selected + 1).arg(planner_->ResourceCountInView());
    for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) {
      if (!planner_->ColumnIsVisible(slot)) continue;
      line += QLatin1Char('[') + planner_->ColumnData(slot, master) + QLatin1Char(']');
    }
  }
  panels_[0]->setText(line);
  // Panel 1: the first visible week.
  const int week = std::max(gridTop1_->columnAt(0), 0);
  panels_[1]->setText(QStringLiteral("Week %1 of %2: ").arg(week + 1).arg(planner_->Weeks()) +
                      ShortDate(planner_->DateForWeek(week)));
  // Panel 2: the size of the selection.
  int cells = 0;
  const QItemSelection selection = grid_->selectionModel() ? grid_->selectionModel()->selection() : QItemSelection();
  if (!selection.isEmpty()) {
    // The count uses the bounding box of all ranges. Columns 2 to 4 on row 1 plus column 3 on row
    // 5 count as 3 by 5, that is 15 cells.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (const QItemSelectionRange& range : selection) {
      left = std::min(left, range.left());
      top = std::min(top, range.top());
      right = std::max(right, range.right());
      bottom = std::max(bottom, range.bottom());
    }
    cells = (right - left + 1) * (bottom - top + 1);
  } else if (!empty) {
    // With no selection in a view that has resources, the current cell counts as one.
    cells = 1;
  }
  panels_[2]->setText(cells == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(cells));
  // Each panel is as wide as its text; a text is measured again only when
  // it or the font changed (this runs several times in each view change).
  const QFont font = statusBar()->font();
  if (font != panelFont_) {
    panelFont_ = font;
    for (QString& measured : panelMeasured_) measured.clear();
  }
  for (int i = 0; i < 3; ++i) {
    // A cleared entry is null, so after a font change every panel is measured again.
    if (!panelMeasured_[i].isNull() && panelMeasured_[i] == panels_[i]->text()) continue;
    panelMeasured_[i] = panels_[i]->text();
    // The width is the text plus one 'X' of spare room, plus the frame on both sides.
    panels_[i]->setMinimumWidth(QFontMetrics(font).horizontalAdvance(panelMeasured_[i] + QLatin1Char('X')) +
                                2 * panels_[i]->frameWidth());
  }
  // Commands that follow the selected resource.
  const TResource* resource = master >= 0 ? planner_->Resource(master) : nullptr;
  // Without a resource, printing its schedule is disabled. The resource statistics item gets the
  // plain caption.
  if (!resource) {
    actPrintSchedule_->setText(QStringLiteral("Print schedule"));
    actPrintSchedule_->setEnabled(false);
    popStatsByResource_->setText(QStringLiteral("S&tatistics..."));
    // No resource to count for: the item says so by being unavailable, as
    // Options > Statistics is with an empty view.
    popStatsByResource_->setEnabled(false);
  } else {
    actPrintSchedule_->setText(QStringLiteral("Print schedule for ") + resource->Name());
    mnuPrintScheduleFor_->setText(actPrintSchedule_->text());
    // Each command here stays disabled while IsPendingCommand reports it.
    actPrintSchedule_->setEnabled(!IsPendingCommand(actPrintSchedule_));
    popStatsByResource_->setText(QStringLiteral("S&tatistics for ") + resource->Name() + QStringLiteral("..."));
    popStatsByResource_->setEnabled(!IsPendingCommand(popStatsByResource_));
  }
  // Every mail command, wherever it stands, follows the planner's rule.
  const bool mail = resource && planner_->CanSendEmailsNow();
  for (QAction* a : {actSendMail_, mnuSendMail_, mnuSendMailToAll_, popSendMail_}) a->setVisible(mail);
  if (mail) {
    mnuSendMailToAll_->setEnabled(!IsPendingCommand(mnuSendMailToAll_));
    // A resource without an email address disables the per-resource items and shows the generic
    // caption. Sending to all stays available.
    const bool hasMail = !Trim(resource->Email()).isEmpty();
    mnuSendMail_->setEnabled(hasMail && !IsPendingCommand(mnuSendMail_));
    popSendMail_->setEnabled(hasMail && !IsPendingCommand(popSendMail_));
    const QString caption =
        hasMail ? QStringLiteral("Send mail to ") + resource->Name() + QStringLiteral("...") : QStringLiteral("Send mail...");
    actSendMail_->setText(caption);
    mnuSendMail_->setText(caption);
    popSendMail_->setText(caption);
  }
  // Moving needs an editable planner. Down needs a resource below the selected one; up needs one
  // above it.
  actMoveDown_->setEnabled(!IsPendingCommand(actMoveDown_) && planner_->Updateable() && !empty &&
                           selected + 1 < planner_->ResourceCountInView());
  actMoveUp_->setEnabled(!IsPendingCommand(actMoveUp_) && planner_->Updateable() && !empty && selected > 0);
}

// Why a local planner was opened read-only, as the caption says it; empty while it is held for editing.
static QString ReadOnlyNote(const TPlanner& planner) {
  // An editable planner gets no note, whatever reason was stored.
  if (planner.Updateable()) return QString();
  switch (planner.ReadOnlyReason()) {
    case TPlanner::TReadOnlyReason::HeldByOther: {
      // An empty holder name gives the generic wording.
      const QString holder = LockHolderNameShown(planner.ReadOnlyHolder());
      const QString held = holder.isEmpty() ? QStringLiteral(" [read-only: being edited in another copy of the program")
                                            : QStringLiteral(" [read-only: being edited by ") + holder;
      // Nothing tells whether the copy its lock file names still runs, and
      // the name may be the user's own (a copy that crashed): the file and
      // when it was written are named, so that the user can judge it, and
      // what the user can do. This was judged when the planner was opened:
      // the caption, set after every command, reads no file.
      const QDateTime& written = planner.UnjudgedLockWritten();
      // Without a valid lock file time, only the holder part is shown, closed with a bracket.
      if (written.isValid())
        return held + QStringLiteral(", as its lock file ") + EditLockFilePath(planner.FilePath()) +
               QStringLiteral(" written ") + QLocale().toString(written.toLocalTime(), QLocale::ShortFormat) +
               QStringLiteral(" says; once that copy no longer runs, remove that file and open the planner again]");
      return held + QStringLiteral("]");
    }
    case TPlanner::TReadOnlyReason::LockTaken: {
      const QString holder = LockHolderNameShown(planner.ReadOnlyHolder());
      return (holder.isEmpty() ? QStringLiteral(" [read-only: another copy of the program took it for editing")
                               : QStringLiteral(" [read-only: taken for editing by ") + holder) +
             QStringLiteral("; use Save as to keep your changes]");
    }
    case TPlanner::TReadOnlyReason::FolderRefusesLock:
      return QStringLiteral(" [read-only: its folder takes no new files]");
    case TPlanner::TReadOnlyReason::DiskFull:
      return QStringLiteral(" [read-only: its disk is full]");
    case TPlanner::TReadOnlyReason::PathTooLong:
      return QStringLiteral(" [read-only: its path is too long for a lock file]");
    case TPlanner::TReadOnlyReason::FileReadOnly:
      return QStringLiteral(" [read-only: the file is read-only]");
    // Reason None on a read-only planner gives an empty note.
    case TPlanner::TReadOnlyReason::None:
      break;
  }
  return QString();
}

void TfrmCorvalen::SetFormCaption() {
  const QString title = planner_ ? planner_->TitleToDisplay() : QString();
  const QString note = planner_ ? ReadOnlyNote(*planner_) : QString();
  // The application title, then " - " and the planner's title when there is one, then the
  // read-only note.
  setWindowTitle((title.isEmpty() ? ApplicationTitle() : ApplicationTitle() + QStringLiteral(" - ") + title) + note);
}

void TfrmCorvalen::SelectionChanged() {
  // Skipped while Updating is set, so a batch of changes does not rebuild the status bar each
  // time.
  if (planner_ && planner_->IsLoaded() && !Updating) UpdateStatusBar();
}

void TfrmCorvalen::GridLeftSelectCell(int row) {
  // Rows are one-based: row 1 is view resource 0. Rows outside 1 to the resource count are
  // ignored.
  if (!planner_ || row < 1 || row > planner_->ResourceCountInView()) return;
  // The old selected row is redrawn before the selection moves and the new row after, so both lose
  // or gain the highlight.
  RedrawResourceRow(planner_->SelectedResourceInView() + 1);
  planner_->SetSelectedResourceInView(row - 1);
  RedrawResourceRow(row);
  UpdateStatusBar();
}

void TfrmCorvalen::HideResourceData() {
  // Stopping the timer keeps a pending run of it from firing on the box shown next.
  timResourceDataOff_->stop();
  lblResource_->hide();
  panResourceIcon_->hide();
}

void TfrmCorvalen::ShowResourceData(int viewRow) {
  // The box starts hidden and cleared, so it stays hidden when the row has no resource.
  HideResourceData();
  lblResource_->clear();
  if (!planner_) return;
  const TResource* r = planner_->Resource(planner_->MasterIndex(viewRow));
  if (!r) return;
  QStringList lines;
  lines << QStringLiteral("Name: ") + r->Name() + QStringLiteral(" (") + r->Inits() + QLatin1Char(')');
  // The index is -1 for an empty or unknown code. The icon line needs a non-blank code, and the
  // picture needs both.
  const int iconIndex = r->IconCode().isEmpty() ? -1 : planner_->Toolbar().IndexOfCode(r->IconCode());
  const bool iconLine = !Trim(r->IconCode()).isEmpty();
  if (iconLine)
    lines << QStringLiteral("Icon:          ") + planner_->Toolbar().DescOfCode(r->IconCode());
  for (int k = 0; k < planner_->CategoryCount(); ++k) {
    const int v = r->GetCategoryValue(k);
    // Category values of 0 or less are left out.
    if (v > 0) lines << planner_->GetCategory(k) + QStringLiteral(": ") + planner_->GetCategoryValue(k, v);
  }
  if (!Trim(r->Phone()).isEmpty()) lines << QStringLiteral("Phone: ") + r->Phone();
  if (!Trim(r->Email()).isEmpty()) lines << QStringLiteral("Email: ") + r->Email();
  // Dates of 0 or less are left out.
  if (r->Start() > 0) lines << QStringLiteral("Start: ") + ShortDate(r->Start());
  if (r->Finish() > 0) lines << QStringLiteral("Finish: ") + ShortDate(r->Finish());
  if (r->Birthday() > 0) lines << QStringLiteral("Birthday: ") + ShortDate(r->Birthday());
  // The days the resource has left under each icon track that shows them,
  // counted up to the planner grid's current column.
  const int master = planner_->MasterIndex(viewRow);
  const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
  for (int i = 0; i < planner_->TrackCount(); ++i) {
    TTrack* track = planner_->Track(i);
    // Tracks that apply to all resources are skipped. A track shows either always, or only while
    // the planner is editable, and only for a resource it tracks.
    if (!track || track->ApplyTo() == conTRACKTOALL) continue;
    const EnumTrackShow show = track->ShowResourceData();
    if (show != conTRACKSHOWALWAYS && !(show == conTRACKSHOWEDITING && planner_->Updateable())) continue;
    if (!track->Entry(master).IsTracked) continue;
    // Totals are worked out up to the current column before Available is read.
    planner_->CalculateTrackTotalsForResource(*track, column, master);
    lines << track->Title() + QStringLiteral(" available at ") + ShortDate(planner_->DateForCol(column)) +
                 QStringLiteral(": ") + FormatTwoDecimals(track->Entry(master).Totals.Available) +
                 QStringLiteral(" days");
  }
  lblResource_->setPlainText(lines.join(QLatin1Char('\n')));
  // Size and place: below the resource's row, or above it near the bottom.
  const QFontMetrics metrics(lblResource_->font());
  int width = 0;
  for (const QString& l : lines) width = std::max(width, metrics.horizontalAdvance(l));
  const int lineHeight = metrics.height();
  // Longest line plus 12 pixels wide; lines times line height plus 10 pixels high. Five lines of
  // 15 pixels give 85.
  lblResource_->resize(width + 8 + 4, static_cast<int>(lines.size()) * lineHeight + 6 + 4);
  const QRect rowRect = gridLeft_->visualRect(gridLeft_->model()->index(viewRow, 0));
  const QPoint rowTop = gridLeft_->viewport()->mapTo(lblResource_->parentWidget(), rowRect.topLeft());
  const QPoint gridBottom = gridLeft_->mapTo(lblResource_->parentWidget(), QPoint(0, gridLeft_->height()));
  int top = rowTop.y() + rowRect.height() + 2;
  // When the box would pass the grid's bottom it goes above the row instead, never above the
  // parent's top edge.
  if (top + lblResource_->height() > gridBottom.y()) top = rowTop.y() - lblResource_->height() + 2;
  lblResource_->move(rowTop.x() + 2, std::max(top, 0));
  lblResource_->show();
  lblResource_->raise();
  if (iconLine && iconIndex >= 0) {
    // The picture is at least 1 by 1 pixel. The white fill shows through the icon's transparent
    // parts.
    QPixmap cellPicture(std::max(GridCellWidth, 1), std::max(GridCellHeight, 1));
    cellPicture.fill(Qt::white);
    QPainter p(&cellPicture);
    p.drawPixmap(cellPicture.rect(), imlGrid_.Image(iconIndex));
    p.end();
    panResourceIcon_->setPixmap(cellPicture);
    // The picture sits after the "Icon: " label, one line down, since the name is always the first
    // line.
    panResourceIcon_->setGeometry(metrics.horizontalAdvance(QStringLiteral("Icon: ")) + 5 + 2, lineHeight + 5,
                                  cellPicture.width(), cellPicture.height());
    panResourceIcon_->show();
  }
  // Restarted on each show.
  timResourceDataOff_->start();
}
