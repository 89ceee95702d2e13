// Editing cells from the main window: placing icons and the eraser, the
// overwrite warning, tracked icons, Clear row and Clear column, cut, copy
// and paste through the cell clipboard, and what is repainted.
#include <QPaintEvent>
#include <QRegion>
#include <QSignalSpy>

#include "ModToolbar.h"
#include "ModTrack.h"
#include "NavigationFixture.h"

namespace {

class EditCells : public NavigationFixture {
 protected:
  // Six weeks, five resources of two periods: the whole grid is shown.
  TfrmCorvalen& ShowSmall() {
    TfrmCorvalen& w = ShowBig(MakeBig(6, 5));
    w.ClearUndo();
    return w;
  }
  TPlanner& P() { return *window->Planner(); }
  // The number of code's icon, counted from the end of the icon set.
  int K(const char* code) { return P().Toolbar().Count() - 1 - P().Toolbar().IndexOfCode(code); }
  QString At(int column, int row) { return P().ViewCell(row / 2, column) ? Cell(column, row).Symbol.ToString() : "?"; }
  TCell& Cell(int column, int row) { return P().Cell(P().MasterIndex(row / 2) * 2 + row % 2, column)[0]; }
  void Place(const char* code, const QRect& area) {
    window->SetGridSelection(area);
    window->actSymbolExecute(K(code));
  }
  // Makes code a whole-column icon of the set.
  void MakeColumnIcon(const char* code) {
    const int i = P().Toolbar().IndexOfCode(code);
    TKVIcon icon = P().Toolbar().GetIcon(i);
    icon.ColumnIcon = true;
    P().Toolbar().SetIcon(i, icon);
  }
  TTrack& Track(const char* code, float allowance, EnumTrackWarning action) {
    TTrack& t = P().CreateNewTrack();
    t.SetIsStatistics(false);
    t.SetTitle("Leave track");
    t.AddSymbol(code);
    t.SetAllowance(allowance);
    t.SetApplyBy(conTRACKBYTOTAL);
    t.SetApplyTo(conTRACKTOEACH);
    t.SetActionIfExceeded(action);
    t.ClearResources();
    for (int r = 0; r < P().ResourceCount(); ++r) {
      t.AddResource(P().Resource(r)->Name());
      t.SetResourceTracked(r, true);
    }
    P().UpdateTrackedIcons();
    P().SetUpTracks();
    window->EnableMenuToolbar();
    return t;
  }
};

}  // namespace

TEST_F(EditCells, PlacingLeavesNotAvailableAndColumnIconCells) {
  TfrmCorvalen& w = ShowSmall();
  Cell(1, 0).Symbol = "--";
  Cell(2, 1).Symbol = "GA";  // the bank holiday, a whole-column icon
  Place("GB", QRect(0, 0, 4, 2));
  EXPECT_EQ(At(0, 0), "GB");
  EXPECT_EQ(At(1, 0), "--");
  EXPECT_EQ(At(2, 1), "GA");
  EXPECT_EQ(At(3, 1), "GB");
  EXPECT_EQ(At(0, 2), "  ");  // outside the selection
  EXPECT_TRUE(P().HasChanged());
  EXPECT_EQ(w.UndoRing().UndoType(0), conUTSYMBOLS);
  // The eraser leaves the bank holiday and the not-available cell.
  Place("**", QRect(0, 0, 4, 2));
  EXPECT_EQ(At(0, 0), "  ");
  EXPECT_EQ(At(1, 0), "--");
  EXPECT_EQ(At(2, 1), "GA");
}

TEST_F(EditCells, WholeColumnIconsFillTheVisibleRowsAndBecomeTheColumnsCode) {
  TfrmCorvalen& w = ShowSmall();
  MakeColumnIcon("GB");
  Cell(4, 3).Symbol = "GA";
  Cell(4, 5).Symbol = "--";
  // One cell selected: the whole column is filled, another column icon
  // replaced, the not-available cell kept.
  Place("GB", QRect(4, 2, 1, 1));
  for (int r = 0; r < 10; ++r) EXPECT_EQ(At(4, r), r == 5 ? "--" : "GB") << r;
  EXPECT_EQ(P().ColumnSymbol(4).Symbol.ToString(), "GB");
  // A resource added afterwards gets the column's code.
  TResource extra;
  extra.SetName("New");
  P().AddResource(extra, P().ResourceCount());
  EXPECT_EQ(P().Cell(10, 4)->Symbol.ToString(), "GB");
  EXPECT_EQ(w.GridVisibleRowCount(), 10);
}

TEST_F(EditCells, OverwriteWarningAsksOnlyOverRealIcons) {
  ShowSmall();
  prog->OverwriteWarning = true;
  Cell(0, 0).Symbol = "--";
  Cell(1, 0).Symbol = "GA";
  Place("GC", QRect(0, 0, 3, 1));
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(At(2, 0), "GC");
  recorder->Answers = {mrNo};
  Place("GD", QRect(2, 0, 1, 1));
  EXPECT_EQ(Codes(), std::vector<int>{206});
  EXPECT_EQ(At(2, 0), "GC");
  recorder->Answers = {mrYes};
  Place("GD", QRect(2, 0, 1, 1));
  EXPECT_EQ(At(2, 0), "GD");
  // The eraser never asks.
  Place("**", QRect(2, 0, 1, 1));
  EXPECT_EQ(Codes().size(), 2u);
}

TEST_F(EditCells, NumbersOutsideTheIconSetPlaceNothing) {
  TfrmCorvalen& w = ShowSmall();
  w.SetGridSelection(QRect(0, 0, 1, 1));
  w.actSymbolExecute(P().Toolbar().Count());
  w.actSymbolExecute(-1);
  EXPECT_EQ(At(0, 0), "  ");
  EXPECT_FALSE(P().HasChanged());
  QObject x9;
  x9.setObjectName("X9x");
  w.actSymbolExecuteFrom(&x9);
  QObject y;
  y.setObjectName(QString("Y%1").arg(K("GC")));
  w.actSymbolExecuteFrom(&y);
  EXPECT_EQ(At(0, 0), "GC");
}

// A refused icon changes nothing, so it takes no undo level either.
TEST_F(EditCells, TrackedIconRefusedNamesTheTrackAndTakesNoUndoLevel) {
  TfrmCorvalen& w = ShowSmall();
  Track("GC", 1, conTRACKREFUSE);
  Place("GC", QRect(0, 0, 1, 1));  // within the allowance of one day
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(At(0, 0), "GC");
  EXPECT_EQ(Cell(0, 0).Status, 0);
  P().SetHasChanged(false);
  w.ClearUndo();
  Place("GC", QRect(1, 0, 2, 1));
  ASSERT_EQ(Codes(), std::vector<int>{502});
  EXPECT_TRUE(recorder->Shown[0].Text.contains("[Leave track]"));
  EXPECT_EQ(prog->LastError.Info1, "Leave track");
  EXPECT_EQ(At(1, 0), "  ");
  EXPECT_FALSE(P().HasChanged());
  EXPECT_FALSE(w.UndoRing().CanUndo());
  EXPECT_FALSE(w.Action("actUndo")->isEnabled());
}

TEST_F(EditCells, TrackedIconAcceptModeAsksAndAcceptsWhatAddsNoIllegalUse) {
  TfrmCorvalen& w = ShowSmall();
  Track("GC", 1, conTRACKACCEPT);
  // One day is two cells of a period each: the third cell is over.
  recorder->Answers = {mrNo};
  Place("GC", QRect(0, 0, 3, 1));
  ASSERT_EQ(Codes(), std::vector<int>{412});
  EXPECT_TRUE(recorder->Shown[0].Text.contains("[Leave track]"));
  EXPECT_EQ(At(0, 0), "  ");
  recorder->Answers = {mrYes};
  Place("GC", QRect(0, 0, 3, 1));
  EXPECT_EQ(At(2, 0), "GC");
  EXPECT_EQ(Cell(2, 0).Status, 3);  // over the allowance
  // Already over the limit: placing where it adds no illegal use asks nothing.
  Place("GC", QRect(2, 0, 1, 1));
  EXPECT_EQ(Codes().size(), 2u);
  (void)w;
}

TEST_F(EditCells, ClearRowKeepsAndClearColumnRemovesTheBankHoliday) {
  TfrmCorvalen& w = ShowSmall();
  w.SetGridSelection(QRect(5, 0, 1, 1));
  w.actSymbolExecute(K("GA"));  // bank holiday on column 5
  Cell(3, 1).Symbol = "GB";
  Cell(3, 2).Symbol = "GB";
  Cell(6, 1).Note = QString("kept");
  w.SetGridSelection(QRect(3, 1, 2, 1));
  recorder->Answers = {mrYes};
  w.actClearExecute(1);
  EXPECT_EQ(recorder->Shown.back().Code, 215);
  EXPECT_TRUE(recorder->Shown.back().Text.contains("all icons from the selected row (but"));
  EXPECT_EQ(At(3, 1), "  ");
  EXPECT_EQ(At(3, 2), "GB");
  EXPECT_EQ(At(5, 1), "GA");
  EXPECT_EQ(QString(Cell(6, 1).Note), "kept");
  EXPECT_EQ(w.GridSelection(), QRect(0, 1, 42, 1));
  // Two columns: the bank holiday and its column code go.
  w.SetGridSelection(QRect(4, 3, 2, 2));
  recorder->Answers = {mrYes};
  w.actClearExecute(0);
  EXPECT_TRUE(recorder->Shown.back().Text.contains("all icons from the 2 selected columns (but"));
  for (int r = 0; r < 10; ++r) EXPECT_EQ(At(5, r), "  ") << r;
  EXPECT_EQ(P().ColumnSymbol(5).Symbol.ToString(), "  ");
  TResource extra;
  extra.SetName("New");
  P().AddResource(extra, P().ResourceCount());
  EXPECT_EQ(P().Cell(10, 5)->Symbol.ToString(), "  ");
  // No: nothing changes.
  Cell(3, 2).Symbol = "GB";
  w.SetGridSelection(QRect(3, 2, 1, 1));
  recorder->Answers = {mrNo};
  w.actClearExecute(1);
  EXPECT_EQ(At(3, 2), "GB");
}

TEST_F(EditCells, PopupClearChangesNothingWhileNotHeld) {
  TfrmCorvalen& w = ShowSmall();
  Cell(0, 0).Symbol = "GB";
  w.SetGridSelection(QRect(0, 0, 1, 1));
  P().SetUpdateable(false);
  w.popGridClearClick();
  EXPECT_EQ(At(0, 0), "GB");
  P().SetUpdateable(true);
  w.popGridClearClick();
  EXPECT_EQ(At(0, 0), "  ");
}

TEST_F(EditCells, CutCopyPasteOfABlockWithBlanksAndClipping) {
  TfrmCorvalen& w = ShowSmall();
  EXPECT_FALSE(w.Action("mnuPasteIcons")->isEnabled());
  // A 3 x 2 block with an empty cell and a note.
  Cell(0, 0).Symbol = "GB";
  Cell(1, 0).Symbol = "GC";
  Cell(0, 1).Symbol = "--";
  Cell(2, 1).Symbol = "GD";
  Cell(1, 1).Note = QString("note");
  w.SetGridSelection(QRect(0, 0, 3, 2));
  w.Action("mnuCopyIcons")->trigger();
  EXPECT_TRUE(w.Action("mnuPasteIcons")->isEnabled());
  EXPECT_FALSE(w.Action("mnuPasteNotes")->isEnabled());
  EXPECT_FALSE(w.Action("mnuPasteIconsandNotes")->isEnabled());
  EXPECT_FALSE(P().HasChanged());
  // Pasted over filled cells from a one-cell selection: blanks written too.
  for (int c = 10; c < 13; ++c)
    for (int r = 4; r < 6; ++r) Cell(c, r).Symbol = "GE";
  w.SetGridSelection(QRect(10, 4, 1, 1));
  QSignalSpy changed(w.GridModel(), &QAbstractItemModel::dataChanged);
  w.Action("mnuPasteIcons")->trigger();
  EXPECT_EQ(w.GridSelection(), QRect(10, 4, 3, 2));
  EXPECT_EQ(At(10, 4), "GB");
  EXPECT_EQ(At(11, 4), "GC");
  EXPECT_EQ(At(12, 4), "  ");
  EXPECT_EQ(At(10, 5), "--");
  EXPECT_EQ(At(11, 5), "  ");
  EXPECT_EQ(At(12, 5), "GD");
  EXPECT_EQ(QString(Cell(11, 5).Note), "");
  EXPECT_TRUE(P().HasChanged());
  EXPECT_EQ(w.UndoRing().UndoType(0), conUTSYMBOLS);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), w.GridModel()->index(4, 10));
  EXPECT_EQ(changed[0][1].toModelIndex(), w.GridModel()->index(5, 12));
  // At the bottom-right corner the block is clipped to the grid.
  w.SetGridSelection(QRect(41, 9, 1, 1));
  w.Action("mnuPasteIcons")->trigger();
  EXPECT_EQ(w.GridSelection(), QRect(41, 9, 1, 1));
  EXPECT_EQ(At(41, 9), "GB");
}

TEST_F(EditCells, CutIconsKeepsNotesAndCutNotesKeepsIcons) {
  TfrmCorvalen& w = ShowSmall();
  Cell(0, 0).Symbol = "GB";
  Cell(0, 0).Note = QString("first");
  w.SetGridSelection(QRect(0, 0, 1, 1));
  w.Action("mnuCutIcons")->trigger();
  EXPECT_EQ(At(0, 0), "  ");
  EXPECT_EQ(QString(Cell(0, 0).Note), "first");
  EXPECT_TRUE(P().HasChanged());
  Cell(1, 0).Symbol = "GC";
  Cell(1, 0).Note = QString("second");
  w.SetGridSelection(QRect(1, 0, 1, 1));
  w.Action("mnuCutNotes")->trigger();
  EXPECT_EQ(At(1, 0), "GC");
  EXPECT_EQ(QString(Cell(1, 0).Note), "");
  EXPECT_FALSE(w.Action("mnuPasteIcons")->isEnabled());
  EXPECT_TRUE(w.Action("mnuPasteNotes")->isEnabled());
  // Both parts, and the clipboard emptied for a new planner.
  w.Action("mnuCopyIconsandNotes")->trigger();
  EXPECT_TRUE(w.Action("mnuPasteIconsandNotes")->isEnabled());
  w.ClearCellClipboard();
  EXPECT_FALSE(w.Action("mnuPasteIconsandNotes")->isEnabled());
  EXPECT_TRUE(w.CellClipboardEmpty());
}

TEST_F(EditCells, PlacingRepaintsOnlyTheChangedCells) {
  TfrmCorvalen& w = ShowSmall();
  QSignalSpy changed(w.GridModel(), &QAbstractItemModel::dataChanged);
  QSignalSpy reset(w.GridModel(), &QAbstractItemModel::modelReset);
  Place("GB", QRect(3, 2, 2, 3));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), w.GridModel()->index(2, 3));
  EXPECT_EQ(changed[0][1].toModelIndex(), w.GridModel()->index(4, 4));
  EXPECT_EQ(reset.count(), 0);
}

namespace {

// Keeps the region of every paint a widget receives.
class TPaintRegions : public QObject {
 public:
  QRegion Painted;
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      Painted += static_cast<QPaintEvent*>(event)->region();
      ++Paints;
    }
    return false;
  }
};

}  // namespace

TEST_F(EditCells, AnEditRepaintsTheChangedCellsOnly) {
  TfrmCorvalen& w = ShowSmall();
  QCoreApplication::processEvents();
  w.SetGridSelection(QRect(3, 2, 2, 3));
  QCoreApplication::processEvents();
  TPaintRegions regions;
  w.Grid()->viewport()->installEventFilter(&regions);
  w.actSymbolExecute(K("GB"));
  QCoreApplication::processEvents();
  w.Grid()->viewport()->removeEventFilter(&regions);
  ASSERT_GT(regions.Paints, 0);
  const QRect cells = w.Grid()->visualRect(w.GridModel()->index(2, 3)) | w.Grid()->visualRect(w.GridModel()->index(4, 4));
  // The grid lines right of and below the cells are theirs.
  EXPECT_TRUE(cells.adjusted(-1, -1, 2, 2).contains(regions.Painted.boundingRect()))
      << regions.Painted.boundingRect().x() << "," << regions.Painted.boundingRect().y() << " "
      << regions.Painted.boundingRect().width() << "x" << regions.Painted.boundingRect().height();
}
