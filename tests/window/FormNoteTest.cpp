// The notes dialog over the file commands' main window: the fixture planner
// of five resources (Ann, Bob, Cy, Dee, Eve; Ann and Dee in Sales), periods
// AM and PM, four weeks from Monday 1 January 2024.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "../core/PlannerTestSupport.h"
#include "DialogTestSupport.h"
#include "FileCommandsFixture.h"
#include "FormNote.h"
#include "ModToolbar.h"

namespace {

class NoteDialog : public FileCommandsFixture {
 protected:
  void TearDown() override {
    form.reset();
    FileCommandsFixture::TearDown();
  }
  // The dialog as the grid opens it on grid row and column.
  TfrmNote& Form(int mode, int row = 0, int column = 0) {
    form = std::make_unique<TfrmNote>(*window);
    form->SetCurrentRowInView(row);
    form->SetCurrentCol(column);
    form->SetMode(mode);
    form->show();
    return *form;
  }
  template <typename T = QAbstractButton>
  T* Child(const char* name) {
    return ChildOf<T>(form.get(), name);
  }
  QString Text(const char* label) { return Child<QLabel>(label)->text(); }
  QString Memo() { return Child<QPlainTextEdit>("memNote")->toPlainText(); }
  void Type(const QString& text) { Child<QPlainTextEdit>("memNote")->setPlainText(text); }
  TCell& Cell(int masterRow, int column) { return *window->Planner()->Cell(masterRow, column); }
  void SalesView() { window->Planner()->CreateView(Sel({"C", "X", "Department", "Sales"})); }

  std::unique_ptr<TfrmNote> form;
};

TEST_F(NoteDialog, ACellWithoutANoteHasNoDeleteAndOKWithNothingTypedTakesNoUndoLevel) {
  Open();
  Cell(2, 3).Symbol = "GE";
  window->Planner()->SetHasChanged(false);
  TfrmNote& f = Form(1, 2, 3);  // Bob, AM, Thursday 4 January
  EXPECT_EQ(f.windowTitle(), "Corvalen (Note)");
  EXPECT_EQ(f.Mode(), 0);
  EXPECT_FALSE(Child("cmdDelete")->isVisible());
  EXPECT_FALSE(Child<QWidget>("panNavigation")->isVisible());
  EXPECT_FALSE(Child("chkOverwrite")->isVisible());
  EXPECT_EQ(Text("lblSymbol"), "Sick leave");
  EXPECT_FALSE(Child<QLabel>("imgSymbol")->pixmap().isNull());
  EXPECT_EQ(Text("lblDesc1"), "Note on Bob for ");
  EXPECT_EQ(Text("lblDesc2"), prog->FormatDateLong(D(2024, 1, 4)) + ", AM");
  EXPECT_EQ(f.property("HelpContext").toInt(), 100);
  EXPECT_FALSE(window->UndoRing().CanUndo());
  QSignalSpy finished(&f, &QDialog::finished);
  Child("cmdOK")->click();
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
  // No cell changed, so Undo has nothing to take back and nothing is
  // marked changed.
  EXPECT_FALSE(window->UndoRing().CanUndo());
  EXPECT_FALSE(window->Planner()->HasChanged());
  EXPECT_TRUE(Cell(2, 3).Note.isEmpty());
  EXPECT_EQ(Cell(2, 3).Symbol, "GE");
}

TEST_F(NoteDialog, ANoteIsTrimmedLosesTheDividerAndKeepsItsLineBreaks) {
  Open();
  Cell(1, 5).Note = "  old note ";
  TfrmNote& f = Form(1, 1, 5);
  EXPECT_EQ(f.Mode(), 1);
  EXPECT_TRUE(Child("cmdDelete")->isVisible());
  EXPECT_EQ(Memo(), "old note");
  const QString longText = QString(100000, QChar('x'));
  Type("  first" + FieldDivider + " line\r\nsecond\n" + longText + "  ");
  // Ctrl+Enter in the memo is OK.
  QTest::keyClick(Child<QPlainTextEdit>("memNote"), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Cell(1, 5).Note.Text(), "first line\nsecond\n" + longText);
  // Cancel writes nothing.
  Form(1, 1, 5);
  Type("other");
  Child("cmdCancel")->click();
  EXPECT_TRUE(Cell(1, 5).Note.Text().startsWith("first line"));
}

TEST_F(NoteDialog, MissingIconTexts) {
  Open();
  TPlanner& p = *window->Planner();
  p.Toolbar().DeleteIcon(p.Toolbar().IndexOfCode("GE"));
  const struct {
    const char* code;
    const char* label;
  } cases[] = {{"  ", "Empty cell"},
               {"--", "Not available on this date"},
               {"GE", "Icon not on planner symbols list (Sick leave)"},
               {"UQ", "Icon not on planner symbols list (unknown user code UQ)"},
               {"GB", "Leave requested"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Cell(0, 2).Symbol = c.code;
    Cell(0, 2).Note = "n";
    Form(1, 0, 2);
    EXPECT_EQ(Text("lblSymbol"), c.label);
    EXPECT_EQ(Child<QLabel>("imgSymbol")->pixmap().isNull(), QString(c.code) == "  ");
  }
}

TEST_F(NoteDialog, AnAreaOfThreeColumnsByTwoRows) {
  for (bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    Open();
    SalesView();  // grid rows 0, 1 Ann; 2, 3 Dee
    Cell(0, 4).Note = " Ann AM ";
    Cell(7, 5).Note = "Dee PM";
    TfrmNote& f = (form = std::make_unique<TfrmNote>(*window), *form);
    f.SetSelectedArea(QRect(QPoint(4, 1), QPoint(6, 2)));  // Ann PM and Dee AM
    f.SetCurrentRowInView(1);
    f.SetCurrentCol(4);
    f.SetMode(2);
    f.show();
    EXPECT_EQ(Text("lblSymbol"), "[6 cells selected]");
    EXPECT_FALSE(Child<QLabel>("lblDesc1")->isVisible());
    EXPECT_TRUE(Child("chkOverwrite")->isVisible());
    EXPECT_TRUE(Child("cmdDelete")->isVisible());
    EXPECT_EQ(Memo(), "");
    Cell(1, 4).Note = "Ann PM";
    if (overwrite) Child("chkOverwrite")->click();
    Type(" new ");
    Child("cmdOK")->click();
    EXPECT_EQ(Cell(1, 4).Note.Text(), overwrite ? "new" : "Ann PM\r\nnew");
    for (int c = 5; c <= 6; ++c) EXPECT_EQ(Cell(1, c).Note.Text(), "new");
    for (int c = 4; c <= 6; ++c) EXPECT_EQ(Cell(6, c).Note.Text(), "new");
    // Outside the area nothing changed.
    EXPECT_EQ(Cell(0, 4).Note.Text(), " Ann AM ");
    EXPECT_EQ(Cell(7, 5).Note.Text(), "Dee PM");
    EXPECT_TRUE(Cell(2, 4).Note.isEmpty());
    // Delete empties every cell of the area.
    Form(2, 1, 4).SetSelectedArea(QRect(QPoint(4, 1), QPoint(6, 2)));
    Child("cmdDelete")->click();
    for (int c = 4; c <= 6; ++c) {
      EXPECT_TRUE(Cell(1, c).Note.isEmpty());
      EXPECT_TRUE(Cell(6, c).Note.isEmpty());
    }
    form.reset();
  }
}

TEST_F(NoteDialog, ReadingAllNotesGoesByDateAndNextDiscardsAnEdit) {
  Open();
  Cell(4, 9).Note = "Cy";   // Cy AM, column 9
  Cell(1, 2).Note = "Ann";  // Ann PM, column 2
  Cell(9, 2).Note = "Eve";  // Eve PM, column 2
  Cell(3, 9).Note = "   ";  // blank: no note
  TfrmNote& f = Form(4);
  ASSERT_EQ(f.NotesToShow(), 3);
  EXPECT_FALSE(Child("chkShowAllOnPlanner")->isVisible());  // the full planner
  EXPECT_EQ(Memo(), "Ann");
  EXPECT_EQ(Text("lblRecNo"), "Note 1 of 3");
  EXPECT_FALSE(Child("btnFirst")->isEnabled());
  EXPECT_FALSE(Child("btnPrior")->isEnabled());
  EXPECT_TRUE(Child("btnLast")->isEnabled());
  Type("edited");
  Child("btnNext")->click();
  EXPECT_EQ(Memo(), "Eve");
  EXPECT_EQ(Text("lblDesc1"), "Note on Eve for ");
  Child("btnLast")->click();
  EXPECT_EQ(Memo(), "Cy");
  EXPECT_EQ(Text("lblRecNo"), "Note 3 of 3");
  EXPECT_FALSE(Child("btnNext")->isEnabled());
  Child("btnFirst")->click();
  EXPECT_EQ(Memo(), "Ann");
  EXPECT_EQ(Cell(1, 2).Note.Text(), "Ann");
  // Opened on a cell with a note, that note is shown first.
  Form(4, 4, 9);
  EXPECT_EQ(Memo(), "Cy");
}

TEST_F(NoteDialog, AViewWithoutNotesSwitchesToAllResources) {
  Open();
  SalesView();
  Cell(2, 3).Note = "Bob";  // not in the view
  TfrmNote& f = Form(4);
  ASSERT_EQ(f.NotesToShow(), 1);
  EXPECT_EQ(Memo(), "Bob");
  auto* all = Child<QCheckBox>("chkShowAllOnPlanner");
  EXPECT_TRUE(all->isVisible());
  EXPECT_FALSE(all->isEnabled());
  EXPECT_TRUE(all->isChecked());
  // With a note in the view the box switches between the two lists.
  Cell(6, 1).Note = "Dee";
  Form(4);
  EXPECT_EQ(form->NotesToShow(), 1);
  EXPECT_TRUE(Child("chkShowAllOnPlanner")->isEnabled());
  Child("chkShowAllOnPlanner")->click();
  EXPECT_EQ(form->NotesToShow(), 2);
  EXPECT_EQ(Text("lblRecNo"), "Note 1 of 2");
  // No note anywhere: nothing to show.
  Cell(2, 3).Note = "";
  Cell(6, 1).Note = "";
  EXPECT_EQ(Form(4).NotesToShow(), 0);
}

TEST_F(NoteDialog, DeletingTheLastOfSeveralShowsTheNewLast) {
  Open();
  Cell(0, 1).Note = "one";
  Cell(0, 2).Note = "two";
  Cell(0, 3).Note = "three";
  TfrmNote& f = Form(4);
  Child("btnLast")->click();
  QSignalSpy finished(&f, &QDialog::finished);
  Child("cmdDelete")->click();
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(Cell(0, 3).Note.isEmpty());
  EXPECT_EQ(f.NotesToShow(), 2);
  EXPECT_EQ(Memo(), "two");
  EXPECT_EQ(Text("lblRecNo"), "Note 2 of 2");
  Child("cmdDelete")->click();
  EXPECT_EQ(Memo(), "one");
  // The last note: the form closes with Cancel.
  Child("cmdDelete")->click();
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
  EXPECT_TRUE(Cell(0, 1).Note.isEmpty());
  EXPECT_TRUE(window->Planner()->HasChanged());
}

}  // namespace
