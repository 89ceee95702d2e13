/*
 * Runs the search window: a resource selection frame whose short criteria become a long selection
 * for the main window, beside a drop-down with "Full planner" and then each personal view of the
 * current planner. Each action asks the host for the planner afresh. SetUp, run on each
 * non-spontaneous show or by Clear while the window is showing, reloads both the frame and the
 * list. Drop-down row 0 is the full planner, row k is personal view k, and -1 means no row;
 * defaultView_ and ShownPersonalView number views the same way. Adding or deleting a view moves
 * the main window's view rows, so FollowShownView corrects its current index before the host
 * refreshes.
 */
#include "FormSearch.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSizeF>

#include "FraSelectDropDown.h"
#include "FraSelectResources.h"
#include "MainActions.h"
#include "ModDates.h"
#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModSelection.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormSearch.h"

namespace {

// Row 0 of the drop-down, and the caption shown when that row is chosen.
const QString conFullPlannerRow = QStringLiteral("Full planner");
const QString conDropDownTitle = QStringLiteral("Saved searches (personal views)");
const QString conSaveCaption = QStringLiteral("Save personal view");
const QString conPromptNew = QStringLiteral("Enter the name of the new personal view");
const QString conPromptChange =
    QStringLiteral("Click OK to save changes to this personal view. Enter a new name to save as a new personal view.");

// The settings keep personal views "01" to "99" of a planner.
constexpr int conMaxPersonalViews = 99;

}  // namespace

TfrmSearch::TfrmSearch(TSearchHost host) : QDialog(nullptr), ui(std::make_unique<Ui::TfrmSearch>()), host_(std::move(host)) {
  ui->setupUi(this);
  setModal(false);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Searches and personal views)"));
  setProperty(conHelpContextProperty, conHelpContext);
  // The designed size is the smallest the window may become, zoomed or not.
  setMinimumSize(size());
  // Each zoom scales from this font, not from the last scaled one, so rounding never builds up.
  designFont_ = font();
  dropDown_ = ui->fraSelectDropDown;
  frame_ = ui->fraSelectResources;
  // The frame asks the window for its planner, so it follows a planner the main window replaces.
  frame_->SetCurrentPlannerSource([this]() { return Planner(); });
  if (auto* button = dropDown_->findChild<QPushButton*>(QStringLiteral("cmdDelete"))) button->setText(QStringLiteral("&Delete"));
  if (auto* button = dropDown_->findChild<QPushButton*>(QStringLiteral("cmdDefault")))
    button->setText(QStringLiteral("Se&t default"));
  frame_->OnSelectionChanged = [this](TFrameSelectResources*) { SelectionChanged(); };
  frame_->OnSelectionSave = [this](TFrameSelectResources*) { SelectionSave(); };
  dropDown_->OnSelectOpen = [this](TFrameSelectDropDown*) { SelectOpen(); };
  dropDown_->OnSelectNew = [this](TFrameSelectDropDown*) { SelectNew(); };
  dropDown_->OnSelectDelete = [this](TFrameSelectDropDown*) { SelectDelete(); };
  dropDown_->OnSelectDefault = [this](TFrameSelectDropDown*) { SelectDefault(); };
  connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmSearch::cmdOKClick);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmSearch::reject);
  connect(ui->cmdHelp, &QPushButton::clicked, this, &TfrmSearch::cmdHelpClick);
}

TfrmSearch::~TfrmSearch() = default;

TPlanner* TfrmSearch::Planner() const { return host_.CurrentPlanner ? host_.CurrentPlanner() : nullptr; }

void TfrmSearch::showEvent(QShowEvent* event) {
  // Spontaneous shows (restored by the window system) and ShowAgain leave the window as the user
  // left it: no centring, no set-up.
  if (!event->spontaneous() && !showingAgain_) {
    // Centred on the screen each time it opens.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect place = frameGeometry();
      place.moveCenter(screen->availableGeometry().center());
      move(place.topLeft());
    }
    SetUp();
    isShowing_ = true;
  }
  QDialog::showEvent(event);
}

void TfrmSearch::closeEvent(QCloseEvent* event) {
  // Closing by the title bar ends the window's use, like accept and reject through done.
  isShowing_ = false;
  QDialog::closeEvent(event);
}

void TfrmSearch::done(int result) {
  isShowing_ = false;
  QDialog::done(result);
}

void TfrmSearch::SetSearching(bool value) {
  searching_ = value;
  ShowGroupCaption();
}

void TfrmSearch::Clear() {
  // A window not in use is set up when it is next shown; setting it up now
  // as well (its lists filled and laid out for a planner that is only being
  // put in) would be undone unseen.
  if (isShowing_) SetUp();
  frame_->Clear();
}

void TfrmSearch::ShowAgain() {
  showingAgain_ = true;
  show();
  showingAgain_ = false;
}

void TfrmSearch::SetZoom(int percent) {
  // A non-positive or unchanged percent changes nothing; this also keeps zoom_ above zero for the
  // division below.
  if (percent <= 0 || percent == zoom_) return;
  QFont scaled = designFont_;
  // A font sized in points scales its point size. A font sized in pixels scales its pixel size,
  // with integer division and never below 1: 9 px at 50% gives 4.
  if (designFont_.pointSizeF() > 0)
    scaled.setPointSizeF(designFont_.pointSizeF() * percent / 100.0);
  else
    scaled.setPixelSize(std::max(1, designFont_.pixelSize() * percent / 100));
  setFont(scaled);
  // Scales the current size by new zoom over old, so the user's resizing survives: 400 wide at
  // 100% becomes 600 at 150% and 400 again at 100%. It never goes below the minimum size.
  resize((QSizeF(size()) * percent / zoom_).toSize().expandedTo(minimumSize()));
  zoom_ = percent;
}

void TfrmSearch::SetUp() {
  TPlanner* planner = Planner();
  frame_->SetIsLoading(true);
  frame_->PlannerToUse = planner;
  frame_->SetIsByCategory(true);
  frame_->SetShowSaveButton(true);
  frame_->SetSelectionCriteriaShort(QString());
  frame_->SetIsLoading(false);
  dropDown_->SetTitle(conDropDownTitle);
  // With no planner the default is 0, the full planner.
  defaultView_ = planner ? PlannerEnvironment().GetDefaultView(planner->FilePath()) : 0;
  FillViewList();
  // FillViewList has just picked row 0; no row is chosen afterwards, so the caption reads "Create
  // new".
  dropDown_->SetCurrentIndex(-1);
  SelectionChanged();
  ShowGroupCaption();
}

void TfrmSearch::FillViewList() {
  // The row chosen before the refill is restored when it still exists.
  const int remembered = dropDown_->CurrentIndex();
  dropDown_->Clear();
  dropDown_->AddItem(conFullPlannerRow, false);
  const TPlanner* planner = Planner();
  const int views = planner ? planner->PersonalViewCount() : 0;
  for (int i = 0; i < views; ++i)
    dropDown_->AddItem(planner->PersonalViewTitle(i), !planner->IsCurrentSelection(planner->PersonalView(i)));
  dropDown_->SetDefaultIndex(defaultView_);
  // A row beyond the views left falls back to Full planner: row 3 after a delete leaves 2 views
  // becomes row 0.
  if (remembered == -1 || remembered > views)
    dropDown_->SetCurrentIndex(0);
  else
    dropDown_->SetCurrentIndex(remembered);
}

void TfrmSearch::ShowGroupCaption() {
  const int row = dropDown_->CurrentIndex();
  QString what;
  // A new, unsaved search takes priority over the chosen row. With no planner and a personal-view
  // row, the brackets stay empty.
  if (searching_)
    what = QStringLiteral("New");
  else if (row == 0)
    what = conFullPlannerRow;
  else if (row == -1)
    what = QStringLiteral("Create new");
  else if (const TPlanner* planner = Planner())
    what = PlainCaption(planner->PersonalViewTitle(row - 1));
  ui->fraSearch->setTitle(QStringLiteral("Search selection [") + what + u']');
}

void TfrmSearch::SelectionChanged() {
  searchCriteria_ = frame_->SelectionCriteriaShort();
  // OK needs a selection with a non-empty description.
  ui->cmdOK->setEnabled(!frame_->SelectionDesc().isEmpty());
}

void TfrmSearch::cmdOKClick() {
  // The criteria are a short form: never taken for a long one.
  const QString selection = BuildSelectionFromShort(searchCriteria_, !frame_->IsByCategory());
  if (host_.ChangeViewBySearch) host_.ChangeViewBySearch(selection);
}

void TfrmSearch::cmdHelpClick() { ShowHelpContext(conHelpContext); }

void TfrmSearch::SelectOpen() {
  TPlanner* planner = Planner();
  if (!planner) return;
  searching_ = false;
  ShowGroupCaption();
  const int row = dropDown_->CurrentIndex();
  // Row 0 opens everything. Row k opens stored view k-1, whose leading "C" marks a selection by
  // category.
  const QString criteria = row == 0 ? BuildSelection(conSelAll, true) : planner->PersonalView(row - 1);
  frame_->SetIsLoading(true);
  frame_->PlannerToUse = planner;
  frame_->SetShowAllOnPlanner(!planner->IsFullPlanner());
  frame_->SetIsByCategory(criteria.startsWith(u'C'));
  frame_->SetSelectionCriteriaLong(criteria);
  frame_->SetIsLoading(false);
  SelectionChanged();
}

void TfrmSearch::SelectNew() {
  frame_->ClearSearch();
  searching_ = true;
  const TPlanner* planner = Planner();
  // The default is read again from the planner's settings.
  defaultView_ = planner ? PlannerEnvironment().GetDefaultView(planner->FilePath()) : 0;
  ShowGroupCaption();
}

int TfrmSearch::ShownPersonalView() const {
  const TPlanner* planner = Planner();
  // The main window's list holds Full planner at row 0 and the heading at row 1, so view k sits at
  // row k+1; subtracting 1 gives its 1-based number.
  return planner && planner->CurrentViewIsPersonalView() ? planner->CurrentViewIndex() - 1 : 0;
}

namespace {

// The main window's view rows before its categories: "Full planner", then
// with personal views their heading and one row per view.
int RowsBeforeCategories(int views) { return 1 + (views > 0 ? views + 1 : 0); }

}  // namespace

void TfrmSearch::FollowShownView(TPlanner& planner, int viewsBefore, int shownBefore, int deletedView) {
  // The main window's current view is a row number of its view list, which
  // a personal view added or deleted moves: a personal view shown after the
  // deleted one moves up a row, and a category value or the search results
  // move with the rows before them. So the main window keeps marking (and a
  // later save keeps taking) the view it shows.
  int index = planner.CurrentViewIndex();
  // A shown view after the deleted one moves up: view 3 shown and view 2 deleted lowers the index
  // by 1. A shown view before the deleted one, or the deleted one itself, keeps its row.
  if (shownBefore > 0) {
    if (deletedView > 0 && shownBefore > deletedView) --index;
  } else if (index >= RowsBeforeCategories(viewsBefore)) {
    // Rows past the personal views shift by the change in rows before categories. Going from 2
    // views (4 rows) to 3 (5 rows) adds 1. Deleting the only view (3 rows down to 1) takes 2,
    // since the heading goes as well.
    index += RowsBeforeCategories(planner.PersonalViewCount()) - RowsBeforeCategories(viewsBefore);
  }
  // Written only when the row actually moved.
  if (index != planner.CurrentViewIndex()) planner.SetCurrentViewIndex(index);
}

void TfrmSearch::SelectDelete() {
  TPlanner* planner = Planner();
  if (!planner) return;
  const int row = dropDown_->CurrentIndex();
  // Row 0, the full planner, can never be deleted; message 203 must be answered yes.
  if (row >= 1 && PlannerEnvironment().Error(203, QStringLiteral("SelectDelete")) == mrYes) {
    // Both numbers are taken before the delete, since FollowShownView needs the list as it was.
    const int shown = ShownPersonalView();
    const int viewsBefore = planner->PersonalViewCount();
    planner->DeletePersonalView(row - 1);
    FollowShownView(*planner, viewsBefore, shown, row);
    // The planner moves its default with the views; take its number.
    defaultView_ = planner->DefaultViewIndex();
    FillViewList();
    dropDown_->SetCurrentIndex(-1);
    if (!searching_) frame_->ClearSearch();
    ShowGroupCaption();
  }
  // The main window is refreshed and this window reactivated even when nothing was deleted.
  if (host_.RefreshView) host_.RefreshView();
  activateWindow();
}

void TfrmSearch::SelectDefault() {
  TPlanner* planner = Planner();
  if (!planner) return;
  // The drop-down's default row is the view number, with 0 for the full planner.
  defaultView_ = dropDown_->DefaultIndex();
  planner->ChangePersonalViewDefault(defaultView_);
}

void TfrmSearch::SelectionSave() {
  TPlanner* planner = Planner();
  if (!planner) return;
  const int row = dropDown_->CurrentIndex();
  int viewIndex = row - 1;
  QString oldName;
  QString prompt = conPromptNew;
  // Only an existing view chosen outside a new search is offered for change; otherwise the name
  // starts empty.
  if (!searching_ && row >= 1) {
    oldName = planner->PersonalViewTitle(viewIndex);
    prompt = conPromptChange;
  }
  QString name = oldName;
  if (!PlannerEnvironment().InputQuery(conSaveCaption, prompt, name)) return;
  // The field divider and line breaks would break the stored view apart.
  name.remove(FieldDivider);
  name.remove(u'\r');
  name.remove(u'\n');
  // A name that is empty or only spaces after trimming ends the save without a message.
  if (Trim(name).isEmpty()) return;
  // When the name matches an existing view and message 405 is answered yes, that view is
  // overwritten rather than a new one added; any other answer ends the save.
  for (int i = 0; i < planner->PersonalViewCount(); ++i) {
    if (planner->PersonalViewTitle(i) != name) continue;
    if (PlannerEnvironment().Error(405, QStringLiteral("SelectionSave")) != mrYes) return;
    oldName = name;
    viewIndex = i;
    break;
  }
  // The name differs from the view being changed, so renaming an existing view saves a new view
  // and keeps the old one.
  const bool adding = name != oldName;
  // A 100th view is refused, since the settings hold views 01 to 99 only.
  if (adding && planner->PersonalViewCount() >= conMaxPersonalViews) {
    PlannerEnvironment().Error(conMsgPersonalViewsFull, QStringLiteral("SelectionSave"));
    return;
  }
  // Shown in the main window is decided for the view actually written.
  const bool shown = !adding && ShownPersonalView() == viewIndex + 1;
  // Stored as "C" or "N", then the name and the short criteria, split by FieldDivider. SelectOpen
  // reads the leading letter back.
  const QString view = (frame_->IsByCategory() ? QStringLiteral("C") : QStringLiteral("N")) + FieldDivider + name +
                       FieldDivider + frame_->SelectionCriteriaShort();
  if (adding) {
    const int viewsBefore = planner->PersonalViewCount();
    const int shownBefore = ShownPersonalView();
    planner->AddPersonalView(view);
    FollowShownView(*planner, viewsBefore, shownBefore, 0);
    // The new view is last in the list.
    viewIndex = planner->PersonalViewCount() - 1;
  } else {
    planner->ChangePersonalView(viewIndex, view);
  }
  FillViewList();
  // Selects the saved view's row, its index plus 1.
  dropDown_->SetCurrentIndex(viewIndex + 1);
  searching_ = false;
  ShowGroupCaption();
  // A changed view the main window shows is rebuilt so the main window displays the new criteria.
  if (shown) planner->CreateView(view);
  if (host_.RefreshView) host_.RefreshView();
  activateWindow();
}
