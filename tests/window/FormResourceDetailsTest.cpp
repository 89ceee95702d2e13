// The resource details dialog over the file commands' main window: the
// fixture planner of Ann, Bob, Cy, Dee and Eve (Department: Ann and Dee
// Sales, Bob Admin; Employee type: Ann and Cy Full time, Bob and Eve Part
// time), four weeks from Monday 1 January 2024, periods AM and PM.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "../core/PlannerTestSupport.h"
#include "DatePicker.h"
#include "DialogTestSupport.h"
#include "FileCommandsFixture.h"
#include "FormResourceDetails.h"

namespace {

class ResourceDialog : public FileCommandsFixture {
 protected:
  void TearDown() override {
    form.reset();
    FileCommandsFixture::TearDown();
  }
  TPlanner& P() { return *window->Planner(); }
  // The dialog as the commands open it for a view row.
  TfrmResourceDetails& Form(int mode, int viewRow) {
    form = std::make_unique<TfrmResourceDetails>(*window, window.get());
    if (viewRow >= 0) form->SetSelectedResourceInView(viewRow);
    form->SetMode(mode);
    form->show();
    QCoreApplication::processEvents();
    return *form;
  }
  template <typename T = QAbstractButton>
  T* Child(const char* name) {
    return ChildOf<T>(form.get(), name);
  }
  void Click(const char* name) { Child(name)->click(); }
  QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
  void TypeName(const QString& text) {
    Edit("txtName")->clear();
    QTest::keyClicks(Edit("txtName"), text);
  }
  // Sets category row k to text through the value editor.
  void SetValue(int k, const QString& text) {
    form->OpenCategoryEditor(k);
    auto* editor = Child<QComboBox>("cmbCategoryValue");
    ASSERT_TRUE(editor->isVisible());
    editor->setEditText(text);
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
  }
  QStringList Names() {
    QStringList names;
    for (int i = 0; i < P().ResourceCount(); ++i) names << P().Resource(i)->Name();
    return names;
  }
  void View(const char* category, const char* value) {
    P().CreateView(Sel({"C", "X", category, value}));
  }

  std::unique_ptr<TfrmResourceDetails> form;
};

TEST_F(ResourceDialog, TypingANameGivesProperCaseAndInitials) {
  Open();
  TfrmResourceDetails& f = Form(0, 0);
  EXPECT_EQ(f.windowTitle(), "Corvalen (Add resource)");
  EXPECT_EQ(f.property("HelpContext").toInt(), 65);
  EXPECT_FALSE(Child("cmdOK")->isEnabled());
  EXPECT_FALSE(Child("cmdAnother")->isEnabled());
  // "[None]" and the icons of the set, without the eraser.
  auto* icons = Child<QComboBox>("cmbIcon");
  EXPECT_EQ(icons->count(), P().Toolbar().Count());
  EXPECT_EQ(icons->itemText(0), "[None]");
  EXPECT_EQ(icons->findText("Clear"), -1);
  EXPECT_EQ(icons->currentIndex(), 0);
  TypeName("ann smith");
  EXPECT_EQ(Edit("txtName")->text(), "Ann Smith");
  EXPECT_EQ(Edit("txtInits")->text(), "AS");
  EXPECT_EQ(Edit("txtName")->cursorPosition(), 9);
  TypeName("mary o'neil-smith");
  EXPECT_EQ(Edit("txtInits")->text(), "MO'N-S");
  EXPECT_TRUE(Child("cmdOK")->isEnabled());
  // The divider cannot be typed into a name.
  Edit("txtName")->setText("x" + FieldDivider + "y");
  emit Edit("txtName")->textEdited(Edit("txtName")->text());
  EXPECT_EQ(Edit("txtName")->text(), "Xy");
}

TEST_F(ResourceDialog, DuplicateNamesInAnyLetterCase) {
  Open();
  Form(0, 0);
  for (const char* name : {"Bob", "bob", " BOB "}) {
    Edit("txtName")->setText(name);
    emit Edit("txtName")->textEdited(name);
    EXPECT_FALSE(Child("cmdOK")->isEnabled()) << name;
    EXPECT_FALSE(Child("cmdAnother")->isEnabled()) << name;
  }
  TypeName("   ");
  EXPECT_FALSE(Child("cmdOK")->isEnabled());
  // A name that is too long is compared as it would be stored.
  P().Resource(4)->SetName(QString(60, 'e'));
  TypeName(QString(200, 'e'));
  EXPECT_FALSE(Child("cmdOK")->isEnabled());

  // Change mode: another resource's name is refused, the own name in
  // another letter case is taken and keeps what refers to it.
  P().Resource(1)->SetName("bob");
  P().AddPersonalView(Sel({"N", "X", "bob"}));
  form.reset();
  Form(1, 1);
  EXPECT_EQ(form->windowTitle(), "Corvalen (Change resource)");
  EXPECT_EQ(form->property("HelpContext").toInt(), 70);
  Edit("txtName")->setText("Ann");
  emit Edit("txtName")->textEdited("Ann");
  EXPECT_FALSE(Child("cmdOK")->isEnabled());
  EXPECT_FALSE(Child("btnNext")->isEnabled());
  Edit("txtName")->setText("bob");
  emit Edit("txtName")->textEdited("bob");
  EXPECT_EQ(Edit("txtName")->text(), "Bob");
  EXPECT_TRUE(Child("cmdOK")->isEnabled());
  EXPECT_TRUE(Child("btnNext")->isEnabled());
  Click("cmdOK");
  EXPECT_EQ(P().Resource(1)->Name(), "Bob");
  EXPECT_EQ(P().PersonalView(0), Sel({"N", "X", "bob"}));
  // Renamed for real, the references follow.
  Form(1, 1);
  TypeName("robert");
  Click("cmdOK");
  EXPECT_EQ(P().Resource(1)->Name(), "Robert");
  EXPECT_EQ(P().PersonalView(0), Sel({"N", "X", "Robert"}));
}

TEST_F(ResourceDialog, LoadingNeverRenamesAndClearedDatesShowBlank) {
  Open();
  P().Resource(2)->SetName("mary o'neil");
  P().Resource(2)->SetInits("mo");
  P().Resource(2)->SetStart(D(2024, 1, 2));
  P().SetHasChanged(false);
  Form(1, 2);
  EXPECT_EQ(Edit("txtName")->text(), "mary o'neil");
  EXPECT_EQ(Edit("txtInits")->text(), "mo");
  auto* birthday = Child<TDatePicker>("datBirthday");
  EXPECT_TRUE(birthday->IsBlank());
  EXPECT_EQ(birthday->text(), "");
  EXPECT_EQ(DateToDateTime(birthday->date()), Today());
  auto* start = Child<TDatePicker>("datStart");
  EXPECT_FALSE(start->IsBlank());
  EXPECT_EQ(start->date(), QDate(2024, 1, 2));
  // OK and navigation store nothing that was not changed.
  Click("btnNext");
  Click("btnPrior");
  Click("cmdOK");
  EXPECT_EQ(P().Resource(2)->Name(), "mary o'neil");
  EXPECT_EQ(P().Resource(2)->Inits(), "mo");
  EXPECT_FALSE(P().HasChanged());
  EXPECT_FALSE(window->UndoRing().CanUndo());
  // Clear stores no date.
  Form(1, 2);
  Click("cmdClearStart");
  EXPECT_TRUE(Child<TDatePicker>("datStart")->IsBlank());
  Click("cmdOK");
  EXPECT_EQ(P().Resource(2)->Start(), 0);
  EXPECT_TRUE(P().HasChanged());
  // A key in a blank picker gives it a date again, from today on.
  Form(1, 2);
  auto* picker = Child<TDatePicker>("datStart");
  ASSERT_TRUE(picker->IsBlank());
  picker->setFocus();
  QTest::keyClick(picker, Qt::Key_Up);
  EXPECT_FALSE(picker->IsBlank());
  EXPECT_FALSE(picker->text().isEmpty());
  Click("cmdOK");
  EXPECT_GE(P().Resource(2)->Start(), Today());
}

TEST_F(ResourceDialog, AFinishDateRewritesTheCellsAndUndoBringsThemBack) {
  Open();
  // Without categories the save still takes its undo copy.
  P().DeleteCategory(1);
  P().DeleteCategory(0);
  ASSERT_EQ(P().CategoryCount(), 0);
  P().Cell(0, 20)->Symbol = "GE";
  P().Cell(1, 21)->Symbol = "GB";
  Form(1, 0);
  Edit("txtPhone")->setText("555");
  Click("cmdOK");
  EXPECT_EQ(P().Resource(0)->Phone(), "555");
  EXPECT_EQ(P().Cell(0, 20)->Symbol, "GE");
  Form(1, 0);
  Child<QDateEdit>("datFinish")->setDate(QDate(2024, 1, 10));
  Click("cmdOK");
  EXPECT_EQ(P().Resource(0)->Finish(), D(2024, 1, 10));
  EXPECT_EQ(P().Cell(0, 20)->Symbol, "--");
  EXPECT_EQ(P().Cell(1, 21)->Symbol, "--");
  EXPECT_EQ(P().Cell(0, 5)->Symbol, "  ");
  window->Undo();
  EXPECT_EQ(P().Cell(0, 20)->Symbol, "GE");
  EXPECT_EQ(P().Cell(1, 21)->Symbol, "GB");
  EXPECT_EQ(P().Resource(0)->Finish(), 0);
}

// A finish date typed as "31/02/2027" and OK clicked: refused with a message that names it, the picker keeps
// the text and the focus, nothing changes. Typed as "31/03/2027" it is read and saved.
TEST_F(ResourceDialog, ATypedDateThatIsNoDateIsRefusedAndAShortDateIsRead) {
  Open();
  ASSERT_EQ(P().Resource(0)->Finish(), 0);
  P().SetHasChanged(false);
  TfrmResourceDetails& f = Form(1, 0);
  QSignalSpy finished(&f, &QDialog::finished);
  auto* finish = Child<TDatePicker>("datFinish");
  auto* text = finish->findChild<QLineEdit*>();
  finish->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(finish, "31/02/2027");
  QTest::mouseClick(Child("cmdOK"), Qt::LeftButton);
  EXPECT_EQ(finished.count(), 0);
  ASSERT_EQ(recorder->Shown.size(), 1u);
  EXPECT_TRUE(recorder->Shown[0].Text.contains("The finish date \"31/02/2027\" is not a date"))
      << recorder->Shown[0].Text.toStdString();
  EXPECT_EQ(text->text(), "31/02/2027");
  EXPECT_TRUE(finish->hasFocus() || text->hasFocus());
  EXPECT_EQ(P().Resource(0)->Finish(), 0);
  EXPECT_FALSE(P().HasChanged());

  for (int i = 0; i < 10; ++i) QTest::keyClick(finish, Qt::Key_Backspace);
  QTest::keyClicks(finish, "31/03/2027");
  QTest::mouseClick(Child("cmdOK"), Qt::LeftButton);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(recorder->Shown.size(), 1u);
  EXPECT_EQ(P().Resource(0)->Finish(), D(2027, 3, 31));
}

// The date pickers are wide enough for the longest date they show.
TEST_F(ResourceDialog, DatePickersShowTheLongestDateWhole) {
  Open();
  Form(1, 0);
  for (const char* name : {"datStart", "datFinish", "datBirthday"}) {
    SCOPED_TRACE(name);
    auto* picker = Child<TDatePicker>(name);
    picker->setDate(QDate(2027, 9, 22));  // Wednesday, 22 September 2027
    auto* text = picker->findChild<QLineEdit*>();
    EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << text->text().toStdString();
  }
}

TEST_F(ResourceDialog, ATypedValueIsAddedToThePlannerEvenAfterCancel) {
  Open();
  P().SetHasChanged(false);
  TfrmResourceDetails& f = Form(1, 1);  // Bob, Admin
  auto* list = Child<QTreeWidget>("lstCategories");
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(1), "Admin");
  f.OpenCategoryEditor(0);
  auto* editor = Child<QComboBox>("cmbCategoryValue");
  EXPECT_EQ(editor->count(), 3);  // " ", Admin, Sales
  EXPECT_EQ(editor->currentText(), "Admin");
  EXPECT_FALSE(Child<QPushButton>("cmdOK")->isDefault());
  editor->setEditText(" Finance ");
  QSignalSpy finished(&f, &QDialog::finished);
  QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(finished.count(), 0);  // the Enter stored the value only
  EXPECT_TRUE(Child<QPushButton>("cmdOK")->isDefault());
  EXPECT_EQ(list->topLevelItem(0)->text(1), "Finance");
  EXPECT_EQ(P().GetCategoryValues(0), (QStringList{"", "Admin", "Finance", "Sales"}));
  EXPECT_TRUE(P().HasChanged());
  // A reserved word is no value.
  SetValue(1, "AND");
  EXPECT_EQ(P().CategoryValueIndex(1, "AND"), -1);
  EXPECT_EQ(list->topLevelItem(1)->text(1), "Part time");
  Click("cmdCancel");
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
  // Bob keeps his value; the new one stays in the planner.
  EXPECT_EQ(P().GetCategoryValue(0, P().Resource(1)->GetCategoryValue(0)), "Admin");
  EXPECT_EQ(P().CategoryValueIndex(0, "Finance"), 2);
  // Ann and Dee still point at Sales after the renumbering.
  EXPECT_EQ(ValueTexts(P(), 0), (QStringList{"Sales", "Admin", "<none>", "Sales", ""}));
}

TEST_F(ResourceDialog, StartInAPartialViewInsertsBeforeTheViewsFirstResource) {
  Open();
  View("Employee type", "Part time");  // Bob, Eve
  TfrmResourceDetails& f = Form(0, 1);
  EXPECT_TRUE(Child<QCheckBox>("chkAllOnPlanner")->isVisible());
  auto* after = Child<QComboBox>("cmbAddAfter");
  EXPECT_EQ(after->currentText(), "Eve");
  after->setCurrentIndex(0);
  TypeName("zed");
  Click("cmdOK");
  EXPECT_EQ(Names(), (QStringList{"Ann", "Zed", "Bob", "Cy", "Dee", "Eve"}));
  (void)f;
}

TEST_F(ResourceDialog, AnotherGoesOnAfterTheResourceJustAdded) {
  Open();
  View("Employee type", "Part time");  // Bob, Eve
  TfrmResourceDetails& f = Form(0, 0);
  EXPECT_EQ(Child<QComboBox>("cmbAddAfter")->currentText(), "Bob");
  TypeName("pat");
  SetValue(1, "Part time");
  Click("cmdAnother");
  EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Pat", "Cy", "Dee", "Eve"}));
  // Pat is row 1 of the view; the next one goes after Pat.
  EXPECT_EQ(f.ViewRow(), 1);
  EXPECT_EQ(Edit("txtName")->text(), "");
  EXPECT_EQ(Child<QComboBox>("cmbAddAfter")->currentText(), "Pat");
  TypeName("quin");
  SetValue(1, "Part time");
  Click("cmdOK");
  EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Pat", "Quin", "Cy", "Dee", "Eve"}));
  EXPECT_EQ(P().GetCategoryValue(1, P().Resource(3)->GetCategoryValue(1)), "Part time");
  // With every resource listed the position is the planner's.
  Form(0, 0);
  Click("chkAllOnPlanner");
  Child<QComboBox>("cmbAddAfter")->setCurrentIndex(5);  // after Cy
  TypeName("ray");
  Click("cmdOK");
  EXPECT_EQ(P().Resource(5)->Name(), "Ray");
}

TEST_F(ResourceDialog, NavigationPastAResourceThatLeftTheView) {
  Open();
  TResource fay;
  fay.SetName("Fay");
  fay.CreateResourceCategoryValues(2);
  fay.SetCategoryValue(1, P().CategoryValueIndex(1, "Full time"));
  P().AddResource(fay, P().ResourceCount());
  View("Employee type", "Full time");  // Ann, Cy, Fay
  TfrmResourceDetails& f = Form(1, 0);
  EXPECT_EQ(Child<QLabel>("lblRecNo")->text(), "Resource 1 of 3");
  EXPECT_FALSE(Child("btnFirst")->isEnabled());
  EXPECT_TRUE(Child("btnLast")->isEnabled());
  SetValue(1, "Part time");  // Ann leaves the view
  Click("btnNext");
  EXPECT_EQ(Edit("txtName")->text(), "Cy");
  EXPECT_EQ(f.ViewRow(), 0);
  EXPECT_EQ(Child<QLabel>("lblRecNo")->text(), "Resource 1 of 2");
  Click("btnLast");
  EXPECT_EQ(Edit("txtName")->text(), "Fay");
  EXPECT_FALSE(Child("btnNext")->isEnabled());
  // Over every resource the planner's order counts.
  Click("chkAllOnPlanner");
  EXPECT_EQ(Child<QLabel>("lblRecNo")->text(), "Resource 6 of 6");
  Click("btnPrior");
  EXPECT_EQ(Edit("txtName")->text(), "Eve");
  EXPECT_EQ(f.ViewRow(), -1);
  // Back to the view: its first resource.
  Click("chkAllOnPlanner");
  EXPECT_EQ(Edit("txtName")->text(), "Cy");
  EXPECT_EQ(Child<QLabel>("lblRecNo")->text(), "Resource 1 of 2");
}

TEST_F(ResourceDialog, ViewModeChangesNothing) {
  Open();
  P().SetHasChanged(false);
  TfrmResourceDetails& f = Form(3, 0);
  EXPECT_EQ(f.windowTitle(), "Corvalen (View resource)");
  EXPECT_EQ(Child<QLabel>("lblInfo")->text(), "View resource:");
  EXPECT_FALSE(Child<QWidget>("panData")->isEnabled());
  EXPECT_TRUE(Child<QPlainTextEdit>("memComments")->isReadOnly());
  for (const char* name : {"cmdReset", "cmdClearStart", "cmdAddCategory", "cmdDeleteCategory", "cmdAnother"})
    EXPECT_FALSE(Child<QWidget>(name)->isVisible()) << name;
  QTest::keyClicks(Edit("txtName"), "xyz");
  f.OpenCategoryEditor(0);
  EXPECT_FALSE(f.EditorOpen());
  for (QAction* a : Child<QTreeWidget>("lstCategories")->actions()) a->trigger();
  Click("btnNext");
  Click("btnLast");
  Click("btnFirst");
  Click("cmdOK");
  EXPECT_EQ(Names(), (QStringList{"Ann", "Bob", "Cy", "Dee", "Eve"}));
  EXPECT_EQ(P().CategoryCount(), 2);
  EXPECT_FALSE(P().HasChanged());
  EXPECT_FALSE(window->UndoRing().CanUndo());
}

// Each category's name shows whole, on a row as high as the value editor
// laid over it.
TEST_F(ResourceDialog, CategoryNamesShowWholeOnRowsAsHighAsTheEditor) {
  Open();
  P().AddCategory("Qualifications and training");
  Form(1, 0);
  auto* list = Child<QTreeWidget>("lstCategories");
  ASSERT_EQ(list->topLevelItemCount(), P().CategoryCount());
  const int editorHeight = Child<QComboBox>("cmbCategoryValue")->sizeHint().height();
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    QTreeWidgetItem* item = list->topLevelItem(k);
    SCOPED_TRACE(item->text(0).toStdString());
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(item->text(0)));
    EXPECT_GE(list->visualItemRect(item).height(), editorHeight);
  }
}

TEST_F(ResourceDialog, CategoryButtons) {
  Open();
  env.InputAnswers = {"Site"};
  Form(1, 0);
  auto* list = Child<QTreeWidget>("lstCategories");
  list->setCurrentItem(list->topLevelItem(0));
  // Department is a column of the names area: in use, not to be deleted.
  EXPECT_FALSE(Child("cmdDeleteCategory")->isEnabled());
  EXPECT_TRUE(Child("cmdChangeCategory")->isEnabled());
  Click("cmdAddCategory");
  ASSERT_EQ(P().CategoryCount(), 3);
  EXPECT_EQ(P().GetCategory(2), "Site");
  EXPECT_TRUE(form->EditorOpen());
  Child<QComboBox>("cmbCategoryValue")->setEditText("North");
  Click("cmdOK");
  EXPECT_EQ(P().GetCategoryValue(2, P().Resource(0)->GetCategoryValue(2)), "North");
  EXPECT_TRUE(window->UndoRing().CanUndo());
  // Deleting asks message 200; No keeps the category.
  Form(1, 0);
  list = Child<QTreeWidget>("lstCategories");
  list->setCurrentItem(list->topLevelItem(1));
  EXPECT_TRUE(Child("cmdDeleteCategory")->isEnabled());
  env.Answers = {mrNo};
  Click("cmdDeleteCategory");
  EXPECT_EQ(P().CategoryCount(), 3);
  ASSERT_FALSE(env.Messages.empty());
  EXPECT_EQ(env.Messages.back().Code, 200);
  list->setCurrentItem(list->topLevelItem(1));
  env.Answers = {mrYes};
  Click("cmdDeleteCategory");
  EXPECT_EQ(P().CategoryNames(), (QStringList{"Department", "Site"}));
  EXPECT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(1)->text(1), "North");
  Click("cmdOK");
  EXPECT_EQ(P().GetCategoryValue(1, P().Resource(0)->GetCategoryValue(1)), "North");
}

}  // namespace
