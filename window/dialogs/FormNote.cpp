/*
 * Runs the note form for the main window's current planner. SetCurrentRowInView and SetCurrentCol
 * pick the cell before SetMode reads it. SetMode fills notes_ with one entry for a cell or an
 * area, or through CollectNotes with every note in date order, and ShowNote and ShowNavigation
 * display the entry at index_. Rows in notes_ are rows of the whole planner (resource index times
 * shifts plus shift), while the grid and the area use view rows, which MasterRow converts.
 * SaveNote writes into planner cells only after an undo copy, and only when some note actually
 * differs.
 */
#include "FormNote.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <utility>

#include "DialogStep.h"
#include "FormCorvalen.h"
#include "ModDates.h"
#include "ModIconArt.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModToolbar.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormNote.h"

namespace {

// A note as the user typed it, trimmed and without the field divider (its
// line breaks stay: the planner file escapes them).
QString CleanNote(const QString& text) { return Trim(WithoutDivider(text)); }

}  // namespace

TfrmNote::TfrmNote(TfrmCorvalen& main, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmNote>()), main_(main) {
  ui->setupUi(this);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Note)"));
  ui->memNote->installEventFilter(this);
  connect(ui->btnFirst, &QToolButton::clicked, this, [this] { GoTo(0); });
  connect(ui->btnPrior, &QToolButton::clicked, this, [this] { GoTo(index_ - 1); });
  connect(ui->btnNext, &QToolButton::clicked, this, [this] { GoTo(index_ + 1); });
  connect(ui->btnLast, &QToolButton::clicked, this, [this] { GoTo(NotesToShow() - 1); });
  connect(ui->chkShowAllOnPlanner, &QCheckBox::clicked, this, &TfrmNote::chkShowAllOnPlannerClick);
  connect(ui->cmdDelete, &QPushButton::clicked, this, &TfrmNote::cmdDeleteClick);
  connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmNote::accept);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmNote::reject);
  connect(ui->cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
}

TfrmNote::~TfrmNote() = default;

TPlanner& TfrmNote::Planner() const { return *main_.Planner(); }

// The view row splits into a view resource and a shift, and the resource's master index is
// rejoined with the same shift. For example, with 3 shifts, view row 7 is view resource 2, shift
// 1; if that resource is master 5, the result is 16. Shifts below 1 count as 1 so the division is
// defined.
int TfrmNote::MasterRow(int viewRow) const {
  const TPlanner& p = Planner();
  if (p.IsFullPlanner()) return viewRow;
  const int shifts = std::max(p.Shifts(), 1);
  return p.MasterIndex(viewRow / shifts) * shifts + viewRow % shifts;
}

void TfrmNote::SetCurrentRowInView(int row) { masterRow_ = MasterRow(row); }

// A set area wins. Otherwise the result is the bounding rectangle of every grid selection range,
// so cells between two separate ranges fall inside it too; with no grid or no selection the
// rectangle is empty.
QRect TfrmNote::Area() const {
  if (area_.isValid()) return area_;
  QRect area;
  if (const QTableView* grid = main_.Grid(); grid && grid->selectionModel()) {
    for (const QItemSelectionRange& range : grid->selectionModel()->selection())
      area |= QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
  }
  return area;
}

void TfrmNote::SetMode(int mode) {
  mode_ = mode;
  TPlanner& p = Planner();
  // The cell is read through the const overload, as in SaveNote's checks. A missing cell counts as
  // having no note and no symbol.
  const TCell* cell = std::as_const(p).Cell(masterRow_, currentCol_);
  const QString note = cell ? Trim(cell->Note.Text()) : QString();
  const QString code = cell ? cell->Symbol.ToString() : QString();
  // Cell mode on a cell without a note becomes new-note mode, which hides Delete.
  if (mode_ == conModeCell && note.isEmpty()) mode_ = conModeNewNote;
  ui->chkShowAllOnPlanner->setVisible(mode_ == conModeAllNotes && !p.IsFullPlanner());
  ui->cmdDelete->setVisible(mode_ != conModeNewNote);
  notes_.clear();
  index_ = 0;
  if (mode_ == conModeNewNote || mode_ == conModeCell) {
    ui->panNavigation->hide();
    notes_.push_back({masterRow_, currentCol_, note, code});
    ShowNote();
  } else if (mode_ == conModeArea) {
    ui->panNavigation->hide();
    // In area mode the entry only gives the text box its empty starting state; SaveNote walks the
    // area itself.
    notes_.push_back({masterRow_, currentCol_, QString(), QString()});
    ShowNote();
  } else if (mode_ == conModeAllNotes) {
    showAll_ = false;
    CollectNotes();
    // If no view resource has a note, the whole planner is searched and the box is disabled, since
    // it cannot narrow anything. With no notes at all, the text and the navigation panel are left
    // as they were.
    if (notes_.empty()) {
      // Nothing in the view: every resource's notes.
      showAll_ = true;
      ui->chkShowAllOnPlanner->setEnabled(false);
      CollectNotes();
    }
    if (!notes_.empty()) {
      ShowNote();
      ShowNavigation();
      ui->panNavigation->show();
    }
  }
}

void TfrmNote::CollectNotes() {
  notes_.clear();
  index_ = 0;
  TPlanner& p = Planner();
  const int shifts = std::max(p.Shifts(), 1);
  // Only columns of the planner's date range are read, and no more than each row's cells hold.
  const int columns = p.DaysInWeek() * p.Weeks();
  // The cells are walked resource by resource, as they lie in memory, and
  // the notes found are then put in date order: by column first, then by
  // resource and period.
  struct TFound {
    int Column;
    int Row;
    const TCell* Cell;
  };
  std::vector<TFound> found;
  for (int r = 0; r < p.ResourceCount(); ++r) {
    TResource* resource = p.Resource(r);
    if (!showAll_ && !resource->IsInView()) continue;
    for (int s = 0; s < shifts; ++s) {
      const TCellRow& cells = resource->GetShift(s).Cells;
      const int count = std::min(columns, static_cast<int>(cells.size()));
      for (int c = 0; c < count; ++c) {
        const TCell& cell = cells[static_cast<size_t>(c)];
        // Rows are planner rows, resource times shifts plus shift, the same form MasterRow gives.
        if (!cell.Note.isEmpty()) found.push_back({c, r * shifts + s, &cell});
      }
    }
  }
  // Column and row together are unique per cell, so the order is fully set: (column 2, row 5)
  // comes before (column 3, row 0).
  std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) {
    return a.Column != b.Column ? a.Column < b.Column : a.Row < b.Row;
  });
  notes_.reserve(found.size());
  for (const TFound& f : found) {
    const QString note = Trim(f.Cell->Note.Text());
    // Whitespace-only notes are dropped here. index_ is taken from notes_ as filled so far, so it
    // points at the current cell's note when there is one and stays 0 otherwise.
    if (note.isEmpty()) continue;
    if (f.Row == masterRow_ && f.Column == currentCol_) index_ = static_cast<int>(notes_.size());
    notes_.push_back({f.Row, f.Column, note, f.Cell->Symbol.ToString()});
  }
}

void TfrmNote::ShowSymbol(const QString& code) {
  const TKVToolbar& icons = Planner().Toolbar();
  QPixmap picture;
  ui->lblSymbol->setText(QStringLiteral("Empty cell"));
  // The label starts as an empty cell with no picture; the not-available code and any non-blank
  // code replace both.
  if (code == conNotAvailableCode) {
    picture = IconArt::OddsAndEnds(IconArt::conOddsNotAvailable);
    ui->lblSymbol->setText(QStringLiteral("Not available on this date"));
  } else if (!Trim(code).isEmpty()) {
    const int index = icons.IndexOfCode(code);
    if (index >= 0) {
      TIconImageList list(conToolbarIconSize);
      // Builds the image list of the planner's symbols at toolbar size, only to take the one
      // picture at index.
      icons.CreateImageLists(list);
      picture = list.Image(index);
      ui->lblSymbol->setText(icons.GetIcon(index).Description);
    } else {
      // A code the icon set no longer holds.
      picture = QPixmap(conToolbarIconSize);
      picture.fill(palette().color(QPalette::Button));
      QPainter painter(&picture);
      const QPixmap missing = IconArt::GridNotAvailable(IconArt::conGridMissing);
      // The missing mark is centred on the button-coloured square; for example, a 16-pixel mark on
      // a 24-pixel square is drawn 4 pixels in.
      painter.drawPixmap((picture.width() - missing.width()) / 2, (picture.height() - missing.height()) / 2, missing);
      QString builtInCode = code, description;
      int mask = 0;
      // BuiltInIcon is asked for the code with index -1. A result of 0 or more is taken as a
      // built-in symbol, whose description then fills the label.
      const QString what = TKVToolbar::BuiltInIcon(-1, builtInCode, description, mask) >= 0
                               ? QStringLiteral("(") + description + QStringLiteral(")")
                               : QStringLiteral("(unknown user code ") + code + QStringLiteral(")");
      ui->lblSymbol->setText(QStringLiteral("Icon not on planner symbols list ") + what);
    }
  }
  ui->imgSymbol->setPixmap(picture);
}

void TfrmNote::ShowNote() {
  if (index_ < 0 || index_ >= NotesToShow()) return;
  const TNoteStructure& entry = notes_[static_cast<size_t>(index_)];
  ui->memNote->setPlainText(entry.Note);
  // The whole text is selected so typing replaces it.
  ui->memNote->selectAll();
  ui->imgSymbol->clear();
  if (mode_ == conModeArea) {
    const QRect area = Area();
    // Counts the area's rectangle: columns 2 to 4 and rows 1 to 2 give 3 times 2, so 6 cells.
    ui->lblSymbol->setText(QStringLiteral("[") + QString::number(area.width() * area.height()) +
                           QStringLiteral(" cells selected]"));
    ui->lblDesc1->hide();
    ui->lblDesc2->hide();
    ui->chkOverwrite->show();
    return;
  }
  ui->chkOverwrite->hide();
  ShowSymbol(entry.Symbol);
  const TPlanner& p = Planner();
  const int shifts = std::max(p.Shifts(), 1);
  // The planner row splits back into resource and shift for the description.
  const TResource* resource = p.Resource(entry.Row / shifts);
  ui->lblDesc1->setText(QStringLiteral("Note on ") + (resource ? resource->Name() : QString()) +
                        QStringLiteral(" for "));
  const QString date = Prog ? Prog->FormatDateLong(p.DateForCol(entry.Column)) : QString();
  ui->lblDesc2->setText(date + QStringLiteral(", ") + p.GetShiftName(entry.Row % shifts));
  ui->lblDesc1->show();
  ui->lblDesc2->show();
}

void TfrmNote::ShowNavigation() {
  const int last = NotesToShow() - 1;
  // The back buttons are off on the first note and the forward buttons on the last; with one note
  // all four are off.
  ui->btnFirst->setEnabled(index_ != 0);
  ui->btnPrior->setEnabled(index_ != 0);
  ui->btnNext->setEnabled(index_ != last);
  ui->btnLast->setEnabled(index_ != last);
  ui->lblRecNo->setText(QStringLiteral("Note ") + QString::number(index_ + 1) + QStringLiteral(" of ") +
                        QString::number(NotesToShow()));
}

void TfrmNote::GoTo(int index) {
  // The text being edited is not kept.
  if (index < 0 || index >= NotesToShow()) return;
  index_ = index;
  ShowNote();
  ShowNavigation();
}

void TfrmNote::chkShowAllOnPlannerClick() {
  showAll_ = ui->chkShowAllOnPlanner->isChecked();
  // Recollecting moves index_ to the current cell's note if the new set holds it, else to the
  // first note.
  CollectNotes();
  ShowNote();
  ShowNavigation();
}

void TfrmNote::SaveNote(bool deleting) {
  TPlanner& p = Planner();
  const QString text = deleting ? QString() : CleanNote(ui->memNote->toPlainText());
  // Runs visit on each cell the command writes, with the note it gets,
  // until visit returns false.
  const auto eachNote = [&](const std::function<bool(int row, int column, const QString& note)>& visit) {
    const TPlanner& reading = p;
    if (mode_ == conModeArea) {
      const QRect area = Area();
      const bool overwrite = ui->chkOverwrite->isChecked();
      for (int c = area.left(); c <= area.right(); ++c) {
        for (int row = area.top(); row <= area.bottom(); ++row) {
          const int master = MasterRow(row);
          const TCell* cell = reading.Cell(master, c);
          if (!cell) continue;
          const QString old = Trim(cell->Note.Text());
          // Unless overwriting or deleting, the new text goes under the old note: old A and text B
          // give A, CR LF, B. An empty old note gives just the text.
          if (!visit(master, c, !old.isEmpty() && !overwrite && !deleting ? old + QStringLiteral("\r\n") + text : text))
            return;
        }
      }
    } else if (index_ >= 0 && index_ < NotesToShow()) {
      const TNoteStructure& entry = notes_[static_cast<size_t>(index_)];
      if (reading.Cell(entry.Row, entry.Column)) visit(entry.Row, entry.Column, text);
    }
  };
  const auto holds = [&p](int row, int column, const QString& note) {
    // Compares the stored text untrimmed; eachNote has already checked that the cell exists before
    // visit runs.
    return std::as_const(p).Cell(row, column)->Note.Text() == note;
  };
  // A note confirmed as it was, or a deletion where there is no note,
  // changes nothing: no undo level, nothing marked changed or saved.
  bool changes = false;
  // The first pass only looks, and stops at the first cell whose note would differ.
  eachNote([&](int row, int column, const QString& note) {
    changes = !holds(row, column, note);
    return !changes;  // the first change is enough to know
  });
  if (!changes) return;
  // The undo copy is made before any cell is written, so it holds the old notes.
  main_.SaveForUndo(conUTSYMBOLS);
  // Only the cells whose note changes are taken for writing.
  eachNote([&](int row, int column, const QString& note) {
    if (!holds(row, column, note)) p.Cell(row, column)->Note = note;
    return true;
  });
  main_.SetPlannerHasChanged();
}

void TfrmNote::accept() {
  // The form stays open when the step does not succeed.
  if (RunDialogStep([this] { SaveNote(false); })) QDialog::accept();
}

void TfrmNote::cmdDeleteClick() {
  if (!RunDialogStep([this] { SaveNote(true); })) return;
  ui->memNote->clear();
  // When browsing every note with others left, the form stays open at the same position, clamped
  // to the new last note: deleting note 5 of 5 shows note 4 of 4. The grid is repainted so the
  // cell redraws without its note.
  if (mode_ == conModeAllNotes && NotesToShow() > 1) {
    const int index = index_;
    CollectNotes();
    index_ = std::min(index, NotesToShow() - 1);
    ShowNote();
    ShowNavigation();
    if (QTableView* grid = main_.Grid()) grid->viewport()->update();
    return;
  }
  // Otherwise the deletion ends the form through QDialog::reject, so the caller sees a rejected
  // result even though the planner changed.
  QDialog::reject();
}

void TfrmNote::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The box shows showAll_ as SetMode left it, ticked when the view had no notes.
  ui->chkShowAllOnPlanner->setChecked(showAll_);
  setProperty(conHelpContextProperty, conHelpContext);
  ui->memNote->setFocus();
}

void TfrmNote::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    setProperty(conHelpContextProperty, conHelpContext);
}

bool TfrmNote::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+Enter in the memo is OK, not a line break.
  if (watched == ui->memNote && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The filter sees the key before the memo does; returning true keeps the line break out of the
    // text.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmNote::keyPressEvent(QKeyEvent* event) {
  // Covers Ctrl+Enter while focus is on a control other than the memo.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
