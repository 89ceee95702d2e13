/*
 * Adds, changes or shows one planner resource at a time. The constructor wires the date pickers,
 * icon combo, category list and navigation buttons to handlers. SetMode picks the add or
 * change/view set-up. Change and view load the resource at masterIndex_ into working_ and keep a
 * copy in loaded_, so later steps can tell whether anything differs. Edits stay in the widgets and
 * working_ until SaveResource, which OK, Another and each change-mode navigation step run through
 * RunDialogStep. It writes to the planner only when details or categories differ from loaded_, and
 * only after an undo copy.
 */
#include "FormResourceDetails.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QTableView>

#include "DatePicker.h"
#include "DialogStep.h"
#include "FormCorvalen.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormResourceDetails.h"

namespace {

// The details of a resource without its cells.
TResourceData DetailsOf(const TResourceData& d) {
  // Built field by field, so loaded_ holds only these details, and SaveResource's comparison
  // against it sees nothing else.
  TResourceData out;
  out.Name = d.Name;
  out.Inits = d.Inits;
  out.Phone = d.Phone;
  out.Email = d.Email;
  out.Comments = d.Comments;
  out.IconCode = d.IconCode;
  out.Start = d.Start;
  out.Finish = d.Finish;
  out.Birthday = d.Birthday;
  out.CategoryValues = d.CategoryValues;
  out.IsInView = d.IsInView;
  return out;
}

}  // namespace

// main is held by reference, so the main window must outlive the dialog.
TfrmResourceDetails::TfrmResourceDetails(TfrmCorvalen& main, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmResourceDetails>()), main_(main) {
  ui->setupUi(this);
  // Index 0 is start, 1 is finish and 2 is birthday. The same k indexes cleared_, the names below,
  // and the values arrays in ShowResourceData and SaveResource.
  dates_[0] = ui->datStart;
  dates_[1] = ui->datFinish;
  dates_[2] = ui->datBirthday;
  QPushButton* clears[3] = {ui->cmdClearStart, ui->cmdClearFinish, ui->cmdClearBirthday};
  const QString longFormat = QtDatePattern(QStringLiteral("dddd, d mmmm yyyy"));
  static const char* const names[3] = {"start date", "finish date", "birthday"};
  for (int k = 0; k < 3; ++k) {
    dates_[k]->setDisplayFormat(longFormat);
    dates_[k]->SetDateName(QLatin1String(names[k]), true);
    dates_[k]->setMinimumDate(QDate(1900, 1, 1));
    // setDate from code also emits dateChanged, which is why ShowResourceData and ClearDate set
    // loading_ around it and DateChange returns early while it is set.
    connect(dates_[k], &QDateEdit::dateChanged, this, [this, k] { DateChange(k); });
    connect(dates_[k], &TDatePicker::userChanged, this, [this, k] { DateChange(k); });
    connect(clears[k], &QPushButton::clicked, this, [this, k] { ClearDate(k); });
    // A box the user emptied is cleared as Clear clears it.
    connect(dates_[k], &TDatePicker::userCleared, this, [this, k] { ClearDate(k); });
  }
  // Gives working_ one category value entry per planner category before any mode is set up.
  working_.CreateResourceCategoryValues(Planner().CategoryCount());

  // The icons a resource may have: none, or any of the set but the eraser.
  const TKVToolbar& icons = Planner().Toolbar();
  TIconImageList grid(conGridIconSize), toolbar(conToolbarIconSize);
  icons.CreateImageLists(grid, toolbar);
  // The none item carries an empty string as its data; SaveResource reads empty data as no icon
  // chosen.
  ui->cmbIcon->addItem(QStringLiteral("[None]"), QString());
  for (int i = 0; i < icons.Count(); ++i) {
    const TKVIcon icon = icons.GetIcon(i);
    // An icon is skipped when its code is the eraser code, or when it is the last icon and
    // described as the eraser. Skipped icons leave no item, so combo indexes need not match icon
    // indexes, and ShowResourceData finds icons by code through findData.
    if (icon.Code == conEraserCode || (i == icons.Count() - 1 && icon.Description == conEraserDescription)) continue;
    ui->cmbIcon->addItem(QIcon(grid.Image(i)), icon.Description, icon.Code);
  }
  ui->cmbIcon->setIconSize(conGridIconSize);
  ui->cmbIcon->setCurrentIndex(0);

  // The in-place value editor of the category list.
  cmbCategoryValue_ = new QComboBox(ui->lstCategories->viewport());
  cmbCategoryValue_->setObjectName(QStringLiteral("cmbCategoryValue"));
  cmbCategoryValue_->setEditable(true);
  // Typed text never becomes an item by itself; StoreCategoryValue adds a new value as an item
  // once the planner has taken it.
  cmbCategoryValue_->setInsertPolicy(QComboBox::NoInsert);
  cmbCategoryValue_->setToolTip(QStringLiteral("Select category values"));
  cmbCategoryValue_->hide();
  // Filtering both the combo and its line edit lets eventFilter catch Enter, Return, Escape and
  // focus loss from whichever of them has focus.
  cmbCategoryValue_->installEventFilter(this);
  cmbCategoryValue_->lineEdit()->installEventFilter(this);

  // The category list's pop-up items do what its buttons do.
  const struct {
    const char* name;
    const char* caption;
    void (TfrmResourceDetails::*handler)();
    QPushButton* button;
  } items[] = {{"popAddCategory", "Add", &TfrmResourceDetails::cmdAddCategoryClick, ui->cmdAddCategory},
               {"popChangeCategory", "Change", &TfrmResourceDetails::cmdChangeCategoryClick, ui->cmdChangeCategory},
               {"popDeleteCategory", "Delete", &TfrmResourceDetails::cmdDeleteCategoryClick, ui->cmdDeleteCategory}};
  for (const auto& item : items) {
    auto* action = new QAction(QString::fromLatin1(item.caption), ui->lstCategories);
    action->setObjectName(QLatin1String(item.name));
    ui->lstCategories->addAction(action);
    connect(action, &QAction::triggered, this, item.handler);
    connect(item.button, &QPushButton::clicked, this, item.handler);
  }
  // A click or activation opens the value editor over that row. OpenCategoryEditor ignores it in
  // view mode and when that row's editor is already open.
  connect(ui->lstCategories, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { OpenCategoryEditor(ui->lstCategories->indexOfTopLevelItem(item)); });
  connect(ui->lstCategories, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { OpenCategoryEditor(ui->lstCategories->indexOfTopLevelItem(item)); });
  connect(ui->lstCategories, &QTreeWidget::itemSelectionChanged, this, &TfrmResourceDetails::UpdateCategoryButtons);

  connect(ui->txtName, &QLineEdit::textEdited, this, &TfrmResourceDetails::txtNameChange);
  // Editing the initials by hand reruns only the name check, not the proper-casing in
  // txtNameChange.
  connect(ui->txtInits, &QLineEdit::textEdited, this, [this] { ValidateName(); });
  connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmResourceDetails::cmdOKClick);
  // Cancel goes to reject, which closes an open value editor first and otherwise accepts without
  // saving.
  connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmResourceDetails::reject);
  connect(ui->cmdAnother, &QPushButton::clicked, this, &TfrmResourceDetails::cmdAnotherClick);
  connect(ui->cmdReset, &QPushButton::clicked, this, &TfrmResourceDetails::cmdResetClick);
  connect(ui->cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
  connect(ui->chkAllOnPlanner, &QCheckBox::clicked, this, &TfrmResourceDetails::chkAllOnPlannerClick);
  connect(ui->btnFirst, &QToolButton::clicked, this, [this] { GoBy(conGoFirst); });
  connect(ui->btnPrior, &QToolButton::clicked, this, [this] { GoBy(conGoPrior); });
  connect(ui->btnNext, &QToolButton::clicked, this, [this] { GoBy(conGoNext); });
  connect(ui->btnLast, &QToolButton::clicked, this, [this] { GoBy(conGoLast); });
}

TfrmResourceDetails::~TfrmResourceDetails() = default;

// Read on each call, so every method works on whatever planner the main window holds at that
// moment.
TPlanner& TfrmResourceDetails::Planner() const { return *main_.Planner(); }

void TfrmResourceDetails::SetSelectedResourceInView(int viewRow) {
  viewRow_ = viewRow;
  // -1 stands for no row and no resource; otherwise the master index is looked up for the view
  // row.
  masterIndex_ = viewRow >= 0 ? Planner().MasterIndex(viewRow) : -1;
}

void TfrmResourceDetails::SetHelpContext() {
  setProperty(conHelpContextProperty, mode_ == conModeAdd ? conHelpAdd : conHelpChange);
}

void TfrmResourceDetails::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The help context is set again each time the dialog becomes the active window, as well as by
  // SetMode.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) SetHelpContext();
}

// Mode values other than 0, 1 and 3 set nothing up; only the help context is set.
void TfrmResourceDetails::SetMode(int mode) {
  mode_ = mode;
  if (mode_ == conModeAdd)
    SetUpAdd();
  else if (mode_ == conModeChange || mode_ == conModeView)
    SetUpChange();
  SetHelpContext();
}

void TfrmResourceDetails::SetUpAdd() {
  ui->cmdAnother->show();
  ui->cmdAnother->setEnabled(true);
  ui->navResource->hide();
  ui->lblRecNo->hide();
  ui->cmbAddAfter->show();
  ui->lblInfo->setText(QStringLiteral("Add resource after:"));
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Add resource)"));
  ShowResourceData();
  FillAddAfter();
  working_.CreateResourceCategoryValues(Planner().CategoryCount());
  FillCategoryList();
  editorOpen_ = false;
  editorRow_ = -1;
  cmbCategoryValue_->hide();
  ValidateName();
  // The box that lists every resource is hidden when the planner is full.
  ui->chkAllOnPlanner->setVisible(!Planner().IsFullPlanner());
}

void TfrmResourceDetails::FillAddAfter() {
  const bool all = ui->chkAllOnPlanner->isChecked();
  // The starting item follows the master index when all resources are listed, and the view row
  // otherwise. InsertionIndex reads the choice back in the same two ways.
  FillResourceCombo(ui->cmbAddAfter, all ? masterIndex_ : viewRow_, !all);
}

void TfrmResourceDetails::SetUpChange() {
  ui->cmdAnother->hide();
  ui->cmbAddAfter->hide();
  ui->chkAllOnPlanner->setVisible(!Planner().IsFullPlanner());
  ui->navResource->show();
  ui->lblRecNo->show();
  // ValidateName turns navigation off again while the name is invalid.
  navigationAllowed_ = true;
  ui->lblInfo->setText(QStringLiteral("Change resource:"));
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Change resource)"));
  if (mode_ == conModeView) {
    // View mode hides every button that changes data, and disables the data panel and the pop-up
    // actions.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cmdReset, ui->cmdClearStart, ui->cmdClearFinish,
                                                      ui->cmdClearBirthday, ui->cmdAddCategory,
                                                      ui->cmdChangeCategory, ui->cmdDeleteCategory})
      w->hide();
    for (QAction* a : ui->lstCategories->actions()) a->setEnabled(false);
    ui->panData->setEnabled(false);
    ui->memComments->setReadOnly(true);
    ui->memComments->setFocusPolicy(Qt::NoFocus);
    ui->lblInfo->setText(QStringLiteral("View resource:"));
    setWindowTitle(ApplicationTitle() + QStringLiteral(" (View resource)"));
  }
  LoadResource();
  ValidateName();
}

void TfrmResourceDetails::LoadResource() {
  // With no resource at masterIndex_, nothing is loaded and the form keeps what it showed.
  const TResource* r = Planner().Resource(masterIndex_);
  if (!r) return;
  working_.SetResourceData(DetailsOf(r->ResourceData()));
  // The category values are brought to the planner's count before loaded_ is copied, so a count
  // difference alone never counts as a change.
  working_.UpdateResourceCategoryValues(Planner().CategoryCount());
  // loaded_ is the baseline: ValidateName compares the name against it, and SaveResource compares
  // every detail against it.
  loaded_ = DetailsOf(working_.ResourceData());
  datesChanged_ = false;
  categoriesChanged_ = false;
  FillCategoryList();
  ShowResourceData();
  editorOpen_ = false;
  editorRow_ = -1;
  cmbCategoryValue_->hide();
}

void TfrmResourceDetails::ShowResourceData() {
  // Loading never runs the name rules: a resource keeps its name and
  // initials exactly as stored.
  loading_ = true;
  ui->txtName->setText(working_.Name());
  ui->txtInits->setText(working_.Inits());
  ui->txtPhone->setText(working_.Phone());
  ui->txtEmail->setText(working_.Email());
  ui->memComments->setPlainText(working_.Comments());
  const TDateTime values[3] = {working_.Start(), working_.Finish(), working_.Birthday()};
  for (int k = 0; k < 3; ++k) {
    // A stored 0 means no date. The picker holds today underneath and shows blank, and cleared_
    // remembers this so that SaveResource writes 0 back.
    cleared_[k] = values[k] == 0;
    dates_[k]->setDate(cleared_[k] ? DateTimeToDate(Today()) : DateTimeToDate(values[k]));
    dates_[k]->SetBlank(cleared_[k]);
  }
  // A blank code gives -1, and so does a code the combo lacks. Both show the none item at index 0.
  const int icon = Trim(working_.IconCode()).isEmpty() ? -1 : ui->cmbIcon->findData(working_.IconCode());
  ui->cmbIcon->setCurrentIndex(std::max(icon, 0));
  ShowCategoryValues();
  loading_ = false;
}

void TfrmResourceDetails::txtNameChange() {
  // Guards against re-entry while setText rewrites the two boxes.
  if (inNameChange_) return;
  inNameChange_ = true;
  // Proper case as the user types, the caret where it was; the initials
  // are the letters left as capitals and the marks between the words.
  const int caret = ui->txtName->cursorPosition();
  const QString typed = ui->txtName->text();
  const QString name = ProperCase(OneLineText(typed));
  if (name != typed) {
    ui->txtName->setText(name);
    // The caret moves back by the number of characters lost. For example, a caret at 10 in text
    // that shrank by 2 goes to 8, and never past the new length.
    ui->txtName->setCursorPosition(std::min(caret - static_cast<int>(typed.size() - name.size()),
                                            static_cast<int>(name.size())));
  }
  QString initials;
  // Any character equal to its upper case counts, so "Mary Ann Lee" gives "MAL", "Jean-Paul" gives
  // "J-P", and digits are kept too.
  for (const QChar ch : name)
    if (ch != QLatin1Char(' ') && ch.toUpper() == ch) initials += ch;
  ui->txtInits->setText(initials);
  inNameChange_ = false;
  ValidateName();
}

bool TfrmResourceDetails::ValidateName() {
  // The name as it would be stored.
  const QString name = Trim(Trim(OneLineText(ui->txtName->text())).left(60));
  bool valid = !name.isEmpty();
  // The comparison ignores case. In change mode, re-casing the stored name skips the duplicate
  // search, where the resource would otherwise match itself.
  const bool changed = name.compare(loaded_.Name, Qt::CaseInsensitive) != 0;
  if (valid && (mode_ == conModeAdd || (mode_ == conModeChange && changed))) {
    const TPlanner& p = Planner();
    for (int i = 0; i < p.ResourceCount() && valid; ++i)
      if (p.Resource(i)->Name().compare(name, Qt::CaseInsensitive) == 0) valid = false;
  }
  // View mode always enables OK and navigation, whatever the name.
  if (mode_ == conModeView) valid = true;
  ui->cmdOK->setEnabled(valid);
  if (mode_ == conModeAdd) {
    ui->cmdAnother->setEnabled(valid);
  } else {
    // An invalid name disables navigation, since each step in change mode saves first.
    navigationAllowed_ = valid;
    ShowNavigation();
  }
  return valid;
}

void TfrmResourceDetails::ClearDate(int k) {
  cleared_[k] = true;
  // loading_ keeps this setDate from undoing the clear through DateChange. datesChanged_ then
  // makes a save update the resource's availability.
  loading_ = true;
  dates_[k]->setDate(DateTimeToDate(Today()));
  loading_ = false;
  dates_[k]->SetBlank(true);
  datesChanged_ = true;
}

void TfrmResourceDetails::DateChange(int k) {
  if (loading_) return;
  // Any user change of a date un-clears it and shows the box again.
  cleared_[k] = false;
  if (dates_[k]->IsBlank()) dates_[k]->SetBlank(false);
  datesChanged_ = true;
}

int TfrmResourceDetails::InsertionIndex() const {
  const TPlanner& p = Planner();
  // With all resources listed, item k is master index k. Otherwise item k of 1 or more inserts
  // after view row k-1: view rows at masters 2 and 5, with item 2 chosen, give 5+1 = 6.
  const int k = std::max(ui->cmbAddAfter->currentIndex(), 0);
  if (ui->chkAllOnPlanner->isChecked()) return k;
  if (k >= 1) return p.MasterIndex(k - 1) + 1;
  // Item 0 inserts at master 0 when the combo has at most one item or the planner is full.
  // Otherwise it inserts at the first view resource's master index, and never below 0.
  if (ui->cmbAddAfter->count() <= 1 || p.IsFullPlanner()) return 0;
  return std::max(p.MasterIndex(0), 0);
}

void TfrmResourceDetails::SaveResource() {
  if (mode_ != conModeAdd && mode_ != conModeChange) return;
  // A date that cannot be read changes nothing: the user is told and types it again.
  if (!ReadTypedDates(this)) throw EAbort();
  TPlanner& p = Planner();
  // Closing the editor first stores a value still being typed into working_.
  CloseCategoryEditor();
  working_.SetName(Trim(OneLineText(ui->txtName->text())));
  working_.SetInits(Trim(OneLineText(ui->txtInits->text())));
  working_.SetPhone(Trim(OneLineText(ui->txtPhone->text())));
  working_.SetEmail(Trim(OneLineText(ui->txtEmail->text())));
  QString comments = ui->memComments->toPlainText();
  comments = WithoutDivider(comments);
  working_.SetComments(comments);
  // "[None]" is the blank icon's code; a resource stored without any code
  // keeps that, so that nothing seems changed.
  const QString code = ui->cmbIcon->currentData().toString();
  if (!code.isEmpty())
    working_.SetIconCode(code);
  else if (!Trim(loaded_.IconCode).isEmpty() || mode_ == conModeAdd)
    working_.SetIconCode(p.Toolbar().BlankIcon.Code);
  TDateTime values[3] = {};
  // Cleared boxes store 0, matching how ShowResourceData reads 0 as no date.
  for (int k = 0; k < 3; ++k) values[k] = cleared_[k] ? 0 : DateToDateTime(dates_[k]->date());
  working_.SetStart(values[0]);
  working_.SetFinish(values[1]);
  working_.SetBirthday(values[2]);
  // Copied from loaded_, so membership of the view never counts as a change.
  working_.SetIsInView(loaded_.IsInView);
  if (!categoriesChanged_ && TResource::ResourceDataIsIdentical(working_.ResourceData(), loaded_)) return;

  // One undo copy before the planner changes: a changed date rewrites the
  // resource's cells, and Undo brings them back.
  main_.SaveForUndo(conUTRESOURCES);
  // Stores the last editor row's value again without a second undo copy.
  StoreCategoryValue(false);
  if (mode_ == conModeAdd) {
    // Clamped to 0 through ResourceCount, so the index is at most one past the last resource.
    const int index = std::clamp(InsertionIndex(), 0, p.ResourceCount());
    p.AddResource(working_, index);
    masterIndex_ = index;
    if (p.Resource(index) && p.Resource(index)->IsInView()) {
      // Its row in the view, so that Another goes on after it.
      int row = 0;
      // Counts resources in view before the new one. With masters 0 and 2 in view and the new
      // resource at 3, the row is 2.
      for (int i = 0; i < index; ++i)
        if (p.Resource(i)->IsInView()) ++row;
      viewRow_ = row;
    }
    for (int t = 0; t < p.TrackCount(); ++t) p.Track(t)->SetUpNames();
  } else {
    // Fields are set one by one on the stored resource, which keeps its cells; working_ holds
    // none.
    TResource* r = p.Resource(masterIndex_);
    if (!r) return;
    const QString oldName = r->Name();
    r->SetName(working_.Name());
    r->SetInits(working_.Inits());
    r->SetPhone(working_.Phone());
    r->SetEmail(working_.Email());
    r->SetComments(working_.Comments());
    r->SetIconCode(working_.IconCode());
    r->SetStart(working_.Start());
    r->SetFinish(working_.Finish());
    r->SetBirthday(working_.Birthday());
    r->UpdateResourceCategoryValues(p.CategoryCount());
    for (int k = 0; k < p.CategoryCount(); ++k) r->SetCategoryValue(k, working_.GetCategoryValue(k));
    // Stored name data is renamed only when the name differs beyond case.
    if (oldName.compare(working_.Name(), Qt::CaseInsensitive) != 0) p.UpdateStoredNameData(oldName, working_.Name());
    // Availability is rebuilt only after a date was changed or cleared.
    if (datesChanged_) p.UpdateNotAvailable(masterIndex_);
  }
  // The new baseline, so a later save with no edits returns early.
  loaded_ = DetailsOf(working_.ResourceData());
  datesChanged_ = false;
  categoriesChanged_ = false;
  main_.SetPlannerHasChanged();
}

void TfrmResourceDetails::RepaintMain() {
  main_.RefreshView();
  main_.update();
  if (QTableView* grid = main_.Grid()) grid->viewport()->update();
}

void TfrmResourceDetails::cmdOKClick() {
  // The dialog closes only when the save step reports success.
  if (RunDialogStep([this] { SaveResource(); })) QDialog::accept();
}

// Enter on the default button reaches the same save as a click on OK.
void TfrmResourceDetails::accept() { cmdOKClick(); }

void TfrmResourceDetails::reject() {
  // Escape in the open value editor only closes the editor.
  if (editorOpen_) {
    CloseCategoryEditor();
    return;
  }
  // What was not saved yet is left; the form's result is always OK.
  QDialog::accept();
}

void TfrmResourceDetails::cmdAnotherClick() {
  // Another keeps the dialog open and continues only when the save succeeds.
  if (!RunDialogStep([this] { SaveResource(); })) return;
  Planner().SetSelectedResourceInView(viewRow_);
  // The main view is repainted only once the program has started.
  if (Prog && Prog->Started) RepaintMain();
  working_.Clear();
  working_.CreateResourceCategoryValues(Planner().CategoryCount());
  // An empty baseline means ValidateName and the next save compare against nothing stored.
  loaded_ = TResourceData();
  SetUpAdd();
  ui->txtName->setFocus();
}

void TfrmResourceDetails::cmdResetClick() {
  // Change mode reloads from the planner, dropping unsaved edits. Any other mode starts a blank
  // resource again.
  if (mode_ == conModeChange) {
    LoadResource();
    ValidateName();
    return;
  }
  working_.Clear();
  working_.CreateResourceCategoryValues(Planner().CategoryCount());
  loaded_ = TResourceData();
  SetUpAdd();
  ui->txtName->setFocus();
}

void TfrmResourceDetails::GoBy(EnumStep step) {
  if (mode_ != conModeChange && mode_ != conModeView) return;
  TPlanner& p = Planner();
  const bool all = ui->chkAllOnPlanner->isChecked();
  if (mode_ != conModeView) {
    if (!RunDialogStep([this] { SaveResource(); })) return;
    RepaintMain();
    // If the save emptied the view, the dialog closes.
    if (!all && p.ResourceCountInView() == 0) {
      QDialog::accept();
      return;
    }
  }
  if (all) {
    const int last = p.ResourceCount() - 1;
    // The targets follow EnumStep's order: first, prior, next, last.
    const int targets[] = {0, masterIndex_ - 1, masterIndex_ + 1, last};
    masterIndex_ = std::clamp(targets[step], 0, std::max(last, 0));
    // Stepping through all resources clears viewRow_. chkAllOnPlannerClick loads view row 0 when
    // the box is unchecked again.
    viewRow_ = -1;
  } else {
    // A resource that has just left the view: the ones after it moved up.
    const TResource* current = p.Resource(masterIndex_);
    const bool left = viewRow_ < 0 || !current || !current->IsInView();
    const int last = p.ResourceCountInView() - 1;
    const int from = viewRow_ < 0 ? 0 : viewRow_;
    // If the current resource just left the view, Next keeps the same row number, which now holds
    // the following resource. With 5 rows, Next at row 4 clamps to 4.
    const int targets[] = {0, from - 1, left ? from : from + 1, last};
    viewRow_ = std::clamp(targets[step], 0, std::max(last, 0));
    masterIndex_ = p.MasterIndex(viewRow_);
  }
  LoadResource();
  ValidateName();
}

void TfrmResourceDetails::ShowNavigation() {
  const TPlanner& p = Planner();
  const bool all = ui->chkAllOnPlanner->isChecked();
  // For example, 3 resources in view with viewRow_ 0 turn First and Prior off and Next and Last
  // on, with the label "Resource 1 of 3".
  const int count = all ? p.ResourceCount() : p.ResourceCountInView();
  const int current = all ? masterIndex_ : viewRow_;
  const bool some = navigationAllowed_ && count >= 2;
  ui->btnFirst->setEnabled(some && current > 0);
  ui->btnPrior->setEnabled(some && current > 0);
  ui->btnNext->setEnabled(some && current < count - 1);
  ui->btnLast->setEnabled(some && current < count - 1);
  ui->lblRecNo->setText(QStringLiteral("Resource ") + QString::number(current + 1) + QStringLiteral(" of ") +
                        QString::number(count));
}

void TfrmResourceDetails::chkAllOnPlannerClick() {
  if (mode_ == conModeAdd) {
    FillAddAfter();
    return;
  }
  // Unchecking after stepping through all resources saves first in change mode, then jumps to view
  // row 0.
  if (!ui->chkAllOnPlanner->isChecked() && viewRow_ < 0) {
    if (mode_ == conModeChange && !RunDialogStep([this] { SaveResource(); })) return;
    viewRow_ = 0;
    masterIndex_ = Planner().MasterIndex(0);
    LoadResource();
    ValidateName();
  }
  ShowNavigation();
}
