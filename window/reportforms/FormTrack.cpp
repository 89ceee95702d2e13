// The icon tracking screen: creation, the published properties, filling the
// controls from the working track and report, the layout of each mode and
// the controls' state.
#include "FormTrack.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "FraSelectPrint.h"
#include "FraSelectResources.h"
#include "FraOptionsDisplay.h"
#include "FraSelectDates.h"
#include "FraSelectDropDown.h"
#include "FraSelectSymbols.h"
#include "ModDates.h"
#include "ModIcon.h"
#include "ModPlanner.h"
#include "ModPlannerCopy.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModSettings.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormTrack.h"

namespace {

// Indexed by page number: ShowPage, SetControlsState and FillControls look up the wizard caption
// as conHeadings[page]. The third entry is empty because that page is hidden whenever the wizard
// runs, so its text is never shown.
const char* const conHeadings[] = {"Descriptive name for icon tracking specification",
                                   "Icons to track",
                                   "",
                                   "Resources to track icons for",
                                   "Date range to track icons within",
                                   "Set the icon allowance and constraints",
                                   "Set allowances individually by resource",
                                   "Set required actions",
                                   "Current tracking status"};

// The wizard shrinks the dialog to conWizardWidth. The other layouts start at, or are widened back
// to, conFullWidth so that the report fits beside the pages.
constexpr int conWizardWidth = 600;
constexpr int conFullWidth = 1040;

// The icons each quick start tracks (presets 1 to 4).
QStringList PresetIcons(int preset) {
  // Presets 1 and 2 track the same icons and differ only in the period FillControls gives them (a
  // year or a month). Preset 0, and any number above 4, gets an empty list, which PresetEnabled
  // treats as always available.
  switch (preset) {
    case 1:
    case 2:
      return {QStringLiteral("GB"), QStringLiteral("GC")};
    case 3:
      return {QStringLiteral("GI")};
    case 4:
      return {QStringLiteral("GN"), QStringLiteral("GO"), QStringLiteral("GP"), QStringLiteral("GQ")};
    default:
      return {};
  }
}

// Puts a widget into an empty container of the form.
void Host(QWidget* container, QWidget* child) {
  // Zero margins let the hosted frame fill its container exactly, so the size set in the form is
  // the size of the frame.
  auto* layout = new QVBoxLayout(container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
}

// The allowance grid's editor takes the same keys as the number fields.
class TNumberDelegate : public QStyledItemDelegate {
 public:
  // filter_ is the dialog. Its eventFilter recognises these editors because their parent's parent
  // is the grid (editor, then viewport, then grid), and it filters their keys like the number
  // fields.
  TNumberDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), filter_(filter) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // An editor is created afresh for each cell edit, so the filter has to be installed every
    // time.
    if (editor) editor->installEventFilter(filter_);
    return editor;
  }

 private:
  QObject* filter_;
};

}  // namespace

// Amounts are shown with two decimals, both in the allowance and brought-forward fields and in the
// number cells of the allowance grid.
QString TrackAmountText(float value) { return FormatTwoDecimals(value); }

TfrmTrack::TfrmTrack(TTrackHost& host, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmTrack>()), host_(host), planner_(host.Planner()) {
  ui->setupUi(this);
  // loading_ stays true until the end of construction, so the print option and grid handlers do
  // not treat the initial filling as user edits.
  loading_ = true;
  fraSelectSymbols_ = new TFrameSelectSymbols(planner_, ui->panSymbols);
  fraSelectSymbols_->setObjectName(QStringLiteral("fraSelectSymbols"));
  Host(ui->panSymbols, fraSelectSymbols_);
  fraSelectDates_ = new TFrameSelectDates(planner_, ui->panDates);
  fraSelectDates_->setObjectName(QStringLiteral("fraSelectDates"));
  Host(ui->panDates, fraSelectDates_);
  fraSelectDropDown_ = new TFrameSelectDropDown(ui->panDropDown);
  fraSelectDropDown_->setObjectName(QStringLiteral("fraSelectDropDown"));
  Host(ui->panDropDown, fraSelectDropDown_);
  fraOptionsDisplay_ = new TFrameOptionsDisplay(planner_, ui->panOptionsDisplay);
  fraOptionsDisplay_->setObjectName(QStringLiteral("fraOptionsDisplay"));
  Host(ui->panOptionsDisplay, fraOptionsDisplay_);
  // The resources frame waits, loading, over the planner until the
  // controls are filled.
  fraSelectResources_ = new TFrameSelectResources(planner_, ui->panResources);
  fraSelectResources_->setObjectName(QStringLiteral("fraSelectResources"));
  // The frame stays loading until LoadResources gives it criteria and clears the flag.
  fraSelectResources_->SetIsLoading(true);
  fraSelectResources_->PlannerToUse = planner_;
  Host(ui->panResources, fraSelectResources_);
  fraOptionsPrint_ = new TFrameSelectPrint(ui->panOptionsPrint);
  fraOptionsPrint_->setObjectName(QStringLiteral("fraOptionsPrint"));
  // Its controls are placed by hand: the page keeps room for all of them.
  fraOptionsPrint_->setMinimumSize(fraOptionsPrint_->size());
  Host(ui->panOptionsPrint, fraOptionsPrint_);

  track_ = std::make_unique<TTrack>(planner_);
  track_->Clear();
  report_ = std::make_unique<TReport>(planner_);
  // The working report is a statistics report with number -1 and reads the working track. The
  // setters below therefore keep the two in step.
  report_->SetReportNumber(-1);
  report_->SetReportType(conRTSTATISTICS);
  report_->SetTrackToUse(track_.get());

  // A single-shot timer with zero interval runs BuildReportIfPending once control returns to the
  // event loop. Calling start again while it is pending only restarts it, so several requests made
  // in one pass produce one build.
  rebuild_ = new QTimer(this);
  rebuild_->setSingleShot(true);
  rebuild_->setInterval(0);
  connect(rebuild_, &QTimer::timeout, this, [this] { BuildReportIfPending(); });

  // Radio groups read as numbers.
  auto group = [this](std::initializer_list<QRadioButton*> buttons) {
    auto* g = new QButtonGroup(this);
    int id = 0;
    for (QRadioButton* b : buttons) g->addButton(b, id++);
    return g;
  };
  QButtonGroup* quick = group({ui->optQuickStart1, ui->optQuickStart2, ui->optQuickStart3, ui->optQuickStart4,
                               ui->optQuickStart5});
  // FillControls and SetControlsState find these groups by their object names through findChild
  // and use the result at once. Renaming a group breaks those lookups.
  quick->setObjectName(QStringLiteral("grpQuickStartButtons"));
  QButtonGroup* period = group({ui->optApplyPeriod0, ui->optApplyPeriod1, ui->optApplyPeriod2, ui->optApplyPeriod3,
                                ui->optApplyPeriod4});
  period->setObjectName(QStringLiteral("optApplyPeriodButtons"));
  QButtonGroup* applyTo = group({ui->optApplyToAll, ui->optApplyToEach, ui->optApplyDefault});
  applyTo->setObjectName(QStringLiteral("optApplyToButtons"));
  QButtonGroup* exceeded = group({ui->optActionExceeded0, ui->optActionExceeded1});
  exceeded->setObjectName(QStringLiteral("optActionExceededButtons"));
  QButtonGroup* show = group({ui->optActionShowResource0, ui->optActionShowResource1, ui->optActionShowResource2});
  show->setObjectName(QStringLiteral("optActionShowResourceButtons"));

  // Change handlers.
  connect(quick, &QButtonGroup::idClicked, this, [this](int id) { QuickStartClick(id); });
  // textEdited fires only on user typing, not on the setText in FillQuickStart, so filling the
  // name does not count as a change.
  connect(ui->txtTrackName, &QLineEdit::textEdited, this, [this] { PageChanged(conPageName, false, true); });
  fraSelectSymbols_->OnSelectionChanged = [this](TFrameSelectSymbols*) { PageChanged(conPageIcons, true, true); };
  // currentRowChanged also fires when FillViews sets the row, which happens during FormShow while
  // loading_ is true.
  connect(ui->lstViews, &QListWidget::currentRowChanged, this, [this] { PageChanged(conPageView, true, true); });
  fraSelectResources_->OnSelectionChanged = [this](TFrameSelectResources*) {
    PageChanged(conPageResources, true, true);
  };
  fraSelectDates_->OnSelectionChanged = [this](TFrameSelectDates*) { PageChanged(conPageDates, true, true); };
  connect(ui->txtAllowance, &QLineEdit::textEdited, this, [this] { PageChanged(conPageConstraints, true, true); });
  connect(ui->txtBroughtForward, &QLineEdit::textEdited, this,
          [this] { PageChanged(conPageConstraints, true, true); });
  for (QButtonGroup* g : {period, applyTo})
    connect(g, &QButtonGroup::idClicked, this, [this] { PageChanged(conPageConstraints, true, true); });
  for (QButtonGroup* g : {exceeded, show})
    connect(g, &QButtonGroup::idClicked, this, [this] { PageChanged(conPageActions, true, true); });
  fraOptionsDisplay_->OnOptionsChanged = [this](TFrameOptionsDisplay*) { PageChanged(conPagePrint, true, false); };
  // Each print option the user changes goes into the working report, which
  // then no longer follows the default options.
  auto printOption = [this](const std::function<void(TReport&)>& copy) {
    copy(*report_);
    if (!loading_) report_->UseDefaultFont = false;
  };
  fraOptionsPrint_->OnFontChanged = [this, printOption](TFrameSelectPrint* f) {
    printOption([f](TReport& r) { r.Font = f->Font(); });
  };
  fraOptionsPrint_->OnOrientationChanged = [this, printOption](TFrameSelectPrint* f) {
    printOption([f](TReport& r) { r.Orientation = f->Orientation(); });
  };
  fraOptionsPrint_->OnCopiesChanged = [this, printOption](TFrameSelectPrint* f) {
    printOption([f](TReport& r) { r.Copies = f->CopiesShown(); });
  };
  fraOptionsPrint_->OnPrintInColourChanged = [this, printOption](TFrameSelectPrint* f) {
    printOption([f](TReport& r) { r.PrintInColour = f->PrintInColour(); });
  };
  fraSelectDropDown_->OnSelectOpen = [this](TFrameSelectDropDown*) { SelectOpen(); };
  fraSelectDropDown_->OnSelectNew = [this](TFrameSelectDropDown*) { SelectNew(); };
  fraSelectDropDown_->OnSelectDelete = [this](TFrameSelectDropDown*) { SelectDelete(); };
  // SetShowingStats hides the default button again every time the mode is set.
  fraSelectDropDown_->SetShowDefaultButton(false);

  // The allowances grid.
  ui->grdAllowances->setColumnCount(3);
  ui->grdAllowances->verticalHeader()->hide();
  ui->grdAllowances->setItemDelegate(new TNumberDelegate(this, ui->grdAllowances));
  // The grid itself is filtered for focus-out, show and resize events; see eventFilter.
  ui->grdAllowances->installEventFilter(this);
  // The previous cell is passed so that a value is handled as soon as the user moves off the cell
  // it was typed in.
  connect(ui->grdAllowances, &QTableWidget::currentCellChanged, this,
          [this](int, int, int previousRow, int previousColumn) { AllowanceCellLeft(previousRow, previousColumn); });
  connect(ui->grdAllowances, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
    // RefillAllowances sets loading_ while it inserts items, so rebuilding the grid does not mark
    // the allowances page as changed.
    if (!loading_) PageChanged(conPageAllowances, true, true);
  });
  ui->txtAllowance->installEventFilter(this);
  ui->txtBroughtForward->installEventFilter(this);

  // Buttons.
  connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
  connect(ui->cmdBack, &QPushButton::clicked, this, [this] { cmdBackClick(); });
  connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(ui->cmdMemorise, &QPushButton::clicked, this, [this] { cmdMemoriseClick(); });
  connect(ui->cmdRestart, &QPushButton::clicked, this, [this] { cmdRestartClick(); });
  connect(ui->cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
  connect(ui->cmdReset, &QPushButton::clicked, this, [this] { cmdResetClick(); });
  connect(ui->cmdReportOnToday, &QPushButton::clicked, this, [this] { cmdReportOnTodayClick(); });
  connect(ui->cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
  ui->datReportSpecifiedDate->SetDateName(QStringLiteral("date to report on"));
  connect(ui->datReportSpecifiedDate, &QDateEdit::editingFinished, this, [this] { ReportDateChosen(); });
  connect(ui->tabTrack, &QTabWidget::currentChanged, this, [this](int page) {
    // In the wizard ShowPage sets shownPage_ itself. Only for an existing track does a tab the
    // user clicks become the shown page, and the help context then follows it.
    if (!IsNewTrack()) {
      shownPage_ = page;
      SetHelpContext();
    }
  });

  // The report beside the pages takes as much room as they do.
  ui->layTrack->setColumnStretch(0, 1);
  ui->layTrack->setColumnStretch(1, 1);
  resize(conFullWidth, 580);
  ui->wizWizard->hide();
  // This runs while loading_ is still true and puts the dialog into tracking mode with its
  // quick-start defaults. Callers switch to statistics afterwards through the same setter.
  SetShowingStats(false);
  loading_ = false;
}

TfrmTrack::~TfrmTrack() = default;

// ---- Published properties -------------------------------------------------

void TfrmTrack::SetShowingStats(bool value) {
  showingStats_ = value;
  fraSelectDropDown_->SetTitle(value ? QStringLiteral("Memorised statistics reports")
                                     : QStringLiteral("Saved icon tracking specifications"));
  fraSelectDropDown_->SetShowDefaultButton(false);
  setProperty(conHelpContextProperty, 0);
  if (!value) {
    // The quick-start allowance is 10 days when Prog->DateOrder is 1 and 20 otherwise, including
    // when there is no Prog.
    quickAllowance_ = Prog && Prog->DateOrder == 1 ? 10 : 20;
    ui->memReport->clear();
    // Every page starts incomplete. FormShow runs CheckPage on each page before the buttons are
    // enabled.
    pageComplete_.fill(false);
    preset_ = 0;
    ui->optQuickStart1->setChecked(true);
  }
  FillDropDown();
  fraSelectDropDown_->SetCurrentIndex(-1);
}

void TfrmTrack::SetTrackIndex(int value) {
  track_->Clear();
  // A negative, too large or planner-less index leaves an empty working track with trackIndex_ -1.
  // Otherwise the track at that index is copied into the working track, and SetCaption and
  // SetHelpContext treat it as a saved track.
  if (planner_ && value >= 0 && value < planner_->TrackCount()) {
    trackIndex_ = value;
    CopyTrack(*planner_->Track(value), *track_);
  } else {
    trackIndex_ = -1;
  }
}

void TfrmTrack::SetStatsIcon(const QString& value) {
  statsIcon_ = value;
  // The empty code only records the value and leaves the track's and the report's icons untouched.
  if (value == conEmptyCode || !planner_) return;
  QStringList codes;
  if (value == conSelAll) {
    const TKVToolbar& icons = planner_->Toolbar();
    // For all icons, every toolbar icon except the last is taken, and "--" is appended in its
    // place.
    for (int i = 0; i < icons.Count() - 1; ++i) codes << icons.GetIcon(i).Code;
    codes << QStringLiteral("--");
  } else {
    codes = value.split(FieldDivider);
  }
  track_->ClearSymbols();
  for (const QString& code : codes) track_->AddSymbol(code);
  // The codes are joined with no separator, so "GB" and "GC" give the report "GBGC".
  report_->SetStatsIconsList(codes.join(QString()));
}

void TfrmTrack::SetStatsResource(const QString& value) {
  statsResource_ = value;
  // The same criteria string goes to both track and report, so resources are selected identically
  // in each.
  const QString criteria = BuildSelection(value, true);
  track_->SetSelectionCriteria(criteria);
  report_->SetSelectionCriteria(criteria);
}

void TfrmTrack::SetStatsStartCol(int value) {
  statsStartCol_ = value;
  // The track turns the column into a date first, and the report then copies that date, so this
  // order is required.
  track_->SetStartDateCol(value);
  report_->SetStartDate(track_->StartDate());
}

void TfrmTrack::SetStatsEndCol(int value) {
  statsEndCol_ = value;
  track_->SetEndDateCol(value);
  report_->SetEndDate(track_->EndDate());
}

// ---- Showing and filling ---------------------------------------------------

void TfrmTrack::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The first show fills and lays out the dialog. Later shows only restart a build that is still
  // pending.
  if (!shownOnce_) {
    shownOnce_ = true;
    FormShow();
  }
  if (reportPending_) rebuild_->start();
}

void TfrmTrack::FormShow() {
  // loading_ guards the filling and layout so that handlers fired by setting controls do not alter
  // the report's options or mark pages as changed.
  loading_ = true;
  FillControls();
  SetLayout();
  loading_ = false;
  // Statistics and an existing track both need a report. A new track clears the drop-down
  // selection and builds nothing.
  if (showingStats_) {
    reportPending_ = true;
  } else if (trackIndex_ < 0) {
    fraSelectDropDown_->SetCurrentIndex(-1);
  } else {
    reportPending_ = true;
    fraSelectDropDown_->SetCurrentIndex(trackIndex_);
  }
  // Completion is recomputed for every page, including hidden ones, before SetControlsState reads
  // it.
  for (int page = 0; page < conPageCount; ++page) CheckPage(page);
  SetCaption();
  SetControlsState();
  // When called from showEvent this can start the timer a second time, but the restart still
  // yields a single build.
  if (reportPending_ && isVisible()) rebuild_->start();
}

void TfrmTrack::FillControls() {
  TTrack& t = *track_;
  TReport& r = *report_;
  // Track and report brought together.
  if (showingStats_) {
    t.Clear();
    t.SetTitle(r.Title);
    t.SetStartDate(r.StartDate());
    t.SetEndDate(r.EndDate());
    t.SetIsPlannerStartDate(r.IsPlannerStartDate);
    t.SetIsPlannerEndDate(r.IsPlannerEndDate);
    t.SetSelectionCriteria(r.SelectionCriteria());
    t.SetCategory(r.CategoryToShow());
    t.SetViewName(r.ViewName);
    r.ParseStatsIconsList();
    for (const QString& code : r.StatsIcons) t.AddSymbol(code);
  } else {
    // Only a new track without a preset and without a title gets the default name.
    if (IsNewTrack() && preset_ == 0 && t.Title().isEmpty()) t.SetTitle(QStringLiteral("New icon track"));
    r.Title = t.Title();
    r.SetStartDate(t.StartDate());
    r.SetEndDate(t.EndDate());
    r.IsPlannerStartDate = t.IsPlannerStartDate();
    r.IsPlannerEndDate = t.IsPlannerEndDate();
    r.SetSelectionCriteria(t.SelectionCriteria());
    r.SetCategoryToShow(t.Category());
    r.ViewName = t.ViewName();
    QString codes;
    for (int i = 0; i < t.SymbolCount(); ++i) codes += t.Symbol(i);
    r.SetStatsIconsList(codes);
  }
  // Refilled here for both modes. In tracking mode it runs again below, once the constraint
  // controls have been set.
  RefillAllowances();

  // Views and the name page.
  if (showingStats_) {
    FillViews();
    ui->tabTrack->setTabVisible(conPageView, ui->lstViews->count() > 1);
    ui->tabTrack->setTabVisible(conPageName, false);
  } else {
    FillQuickStart();
    ui->tabTrack->setTabVisible(conPageView, false);
  }

  // Icons.
  fraSelectSymbols_->Clear();
  fraSelectSymbols_->SetIncludeColumnIcons(showingStats_);
  fraSelectSymbols_->SetIncludeTrackedIcons(showingStats_);
  fraSelectSymbols_->SetIncludeNotAvailable(showingStats_);
  fraSelectSymbols_->SetIncludeNone(showingStats_);
  // A preset replaces whatever icons the new track had with its own list.
  if (IsNewTrack() && preset_ > 0) {
    t.ClearSymbols();
    for (const QString& code : PresetIcons(preset_)) t.AddSymbol(code);
  }
  for (int i = 0; i < t.SymbolCount(); ++i) fraSelectSymbols_->SelectSymbolCode(t.Symbol(i));

  // Resources.
  LoadResources(t.SelectionCriteria());

  // Dates.
  fraSelectDates_->SetInitialising(true);
  if (planner_) {
    fraSelectDates_->SetPlannerStartDate(planner_->StartDate());
    fraSelectDates_->SetPlannerEndDate(planner_->EndDate());
    fraSelectDates_->SetPlannerActiveStartDate(planner_->ActiveStartDate());
    fraSelectDates_->SetPlannerActiveEndDate(planner_->ActiveEndDate());
  }
  // A date tied to the planner's start or end is set by flag, so it follows the planner rather
  // than a fixed day.
  if (t.IsPlannerStartDate()) fraSelectDates_->SetStartOfPlanner(true);
  else fraSelectDates_->SetStartDate(t.StartDate());
  if (t.IsPlannerEndDate()) fraSelectDates_->SetEndOfPlanner(true);
  else fraSelectDates_->SetEndDate(t.EndDate());
  fraSelectDates_->SetInitialising(false);

  // Constraints and actions.
  if (!showingStats_) {
    if (IsNewTrack()) {
      // Preset 1 gives the quick allowance each year to each resource, and preset 2 the same each
      // month. Preset 3 gives one day a year per planner resource, or 0 without a planner. Preset
      // 4 gives 100 days in total. Presets 3 and 4 keep the track's existing apply-to setting.
      switch (preset_) {
        case 1:
          t.SetAllowance(quickAllowance_);
          t.SetApplyBy(conTRACKBYYEAR);
          t.SetApplyTo(conTRACKTOEACH);
          break;
        case 2:
          t.SetAllowance(quickAllowance_);
          t.SetApplyBy(conTRACKBYMONTH);
          t.SetApplyTo(conTRACKTOEACH);
          break;
        case 3:
          t.SetAllowance(planner_ ? static_cast<float>(planner_->ResourceCount()) : 0);
          t.SetApplyBy(conTRACKBYYEAR);
          break;
        case 4:
          t.SetAllowance(100);
          t.SetApplyBy(conTRACKBYTOTAL);
          break;
        default:
          break;
      }
    }
    // The ids line up with the track's values; see the group helper in the constructor.
    findChild<QButtonGroup*>(QStringLiteral("optApplyPeriodButtons"))->button(t.ApplyBy())->setChecked(true);
    findChild<QButtonGroup*>(QStringLiteral("optApplyToButtons"))->button(t.ApplyTo())->setChecked(true);
    ui->txtAllowance->setText(TrackAmountText(t.Allowance()));
    ui->txtBroughtForward->setText(TrackAmountText(t.BroughtForward()));
    ui->grdAllowances->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Allowance in days"), QStringLiteral("Brought forward in days")});
    findChild<QButtonGroup*>(QStringLiteral("optActionExceededButtons"))->button(t.ActionIfExceeded())->setChecked(true);
    findChild<QButtonGroup*>(QStringLiteral("optActionShowResourceButtons"))
        ->button(t.ShowResourceData())
        ->setChecked(true);
    RefillAllowances();
  }
  FillPrintPage();
  // Setting the controls and applying presets above change the track, so the flag is cleared. Save
  // is then enabled only after a real user edit.
  t.SetHasChanged(false);
  ui->wizWizard->SetCaption(QLatin1String(conHeadings[0]));
}

void TfrmTrack::FillViews() {
  // The rows are "Full planner", then each personal view, then the current view. With two personal
  // views there are four rows.
  ui->lstViews->clear();
  ui->lstViews->addItem(QStringLiteral("Full planner"));
  for (int i = 0; planner_ && i < planner_->PersonalViewCount(); ++i) ui->lstViews->addItem(planner_->PersonalViewTitle(i));
  ui->lstViews->addItem(QStringLiteral("Current view [") + host_.CurrentViewName() + u']');
  int row = 0;
  const QString view = track_->ViewName();
  // A stored "Current view" selects the last row, and a matching personal view title selects its
  // row. If several titles match, the last one wins. If nothing matches, "Full planner" at row 0
  // is selected.
  if (view == QLatin1String("Current view")) {
    row = ui->lstViews->count() - 1;
  } else {
    for (int i = 0; planner_ && i < planner_->PersonalViewCount(); ++i)
      if (planner_->PersonalViewTitle(i) == view) row = i + 1;
  }
  ui->lstViews->setCurrentRow(row);
}

bool TfrmTrack::PresetEnabled(int preset) const {
  // Without a planner no preset is offered. Otherwise every icon of the preset must be on the
  // toolbar and not already tracked.
  if (!planner_) return false;
  const TKVToolbar& icons = planner_->Toolbar();
  const QStringList codes = PresetIcons(preset);
  if (codes.isEmpty()) return true;
  for (const QString& code : codes) {
    const int i = icons.IndexOfCode(code);
    if (i < 0 || icons.GetIcon(i).Tracked) return false;
  }
  return true;
}

void TfrmTrack::FillQuickStart() {
  QRadioButton* buttons[] = {ui->optQuickStart1, ui->optQuickStart2, ui->optQuickStart3, ui->optQuickStart4,
                             ui->optQuickStart5};
  bool any = false;
  // Button 0, the plain new track, is never disabled here. The group is shown only if at least one
  // preset is available.
  for (int preset = 1; preset <= 4; ++preset) {
    const bool enabled = PresetEnabled(preset);
    buttons[preset]->setEnabled(enabled);
    any = any || enabled;
  }
  buttons[preset_]->setChecked(true);
  ui->grpQuickStart->setVisible(IsNewTrack() && any);
  if (IsNewTrack()) {
    static const char* const names[] = {"New icon track", "Annual leave", "Annual leave", "Training", "Project"};
    // A preset always takes its own title. The plain choice only fills in a title when it is
    // empty, so a name the user typed is kept.
    if (preset_ > 0 || track_->Title().isEmpty()) track_->SetTitle(QLatin1String(names[preset_]));
  }
  ui->txtTrackName->setText(track_->Title());
}

void TfrmTrack::FillPrintPage() {
  TTrack& t = *track_;
  TReport& r = *report_;
  ui->datReportSpecifiedDate->setVisible(!showingStats_);
  ui->lblReportSpecifiedDate->setVisible(!showingStats_);
  ui->cmdReportOnToday->setVisible(!showingStats_);
  if (!showingStats_) {
    TDateTime date = t.ReportDate();
    // A report date outside the track's range is replaced by today, held within the range. With
    // start day 100 and end day 200, today at 250 gives 200 and today at 50 gives 100. The max
    // keeps the upper bound at or above the start, so an end of 90 gives 100.
    if (DayOf(date) < DayOf(t.StartDate()) || DayOf(date) > DayOf(t.EndDate())) {
      date = std::clamp(DayOf(Today()), DayOf(t.StartDate()), std::max(DayOf(t.StartDate()), DayOf(t.EndDate())));
      t.SetReportDate(date);
    }
    ui->datReportSpecifiedDate->setDate(DateTimeToDate(t.ReportDate()));
  }
  fraOptionsDisplay_->SetDisplayDays(r.StatsShowDays());
  fraOptionsDisplay_->SetDisplayZero(r.StatsShowZero());
  fraOptionsDisplay_->SetDetailByResource(r.StatsShowResource());
  fraOptionsDisplay_->SetDetailByDate(r.StatsShowDate());
  fraOptionsDisplay_->SetDetailByIcon(r.StatsShowIcon());
  fraOptionsDisplay_->SetCategory(r.CategoryToShow());
  fraOptionsDisplay_->SetSortOrder(r.StatsSortOrder());
  fraOptionsDisplay_->DisableDetailOptions(showingStats_, showingStats_, showingStats_, true);
  // A report that follows the defaults shows the stored print settings, with "set as default"
  // unticked. Otherwise it shows its own font, copies, orientation and colour choice.
  if (r.UseDefaultFont && KVIni) {
    QFont font(KVIni->GetPrintFontName());
    font.setPointSizeF(KVIni->GetPrintFontSize());
    font.setBold(KVIni->GetPrintFontBold());
    font.setItalic(KVIni->GetPrintFontItalic());
    fraOptionsPrint_->SetFont(font);
    fraOptionsPrint_->SetCopies(KVIni->GetPrintCopies());
    fraOptionsPrint_->SetOrientation(static_cast<EnumPrintOrientation>(KVIni->GetPrintOrientation()));
    fraOptionsPrint_->SetPrintInColour(KVIni->GetPrintInColour());
    fraOptionsPrint_->SetSetAsDefault(false);
  } else {
    fraOptionsPrint_->SetFont(r.Font);
    fraOptionsPrint_->SetCopies(r.Copies);
    fraOptionsPrint_->SetOrientation(r.Orientation);
    fraOptionsPrint_->SetPrintInColour(r.PrintInColour);
  }
}

void TfrmTrack::LoadResources(const QString& criteria) {
  TFrameSelectResources* f = fraSelectResources_;
  f->Clear();
  f->SetIsLoading(true);
  f->PlannerToUse = planner_;
  // "Show all on planner" is offered only when tracking a planner shown in
  // a view other than the full planner.
  f->HideShowAll = showingStats_ || !planner_ || planner_->IsFullPlanner();
  // Criteria beginning with 'C' are shown in category mode.
  f->SetIsByCategory(criteria.startsWith(u'C'));
  f->SetSelectionCriteriaLong(criteria);
  f->SetIsLoading(false);
}

void TfrmTrack::RefillAllowances() {
  // The previous loading_ is restored afterwards, so calls made during FormShow keep it true.
  const bool wasLoading = loading_;
  loading_ = true;
  track_->SetUpNames();
  QTableWidget* grid = ui->grdAllowances;
  grid->setRowCount(0);
  for (int i = 0; i < track_->ResourcesTotalCount(); ++i) {
    const TTrackData d = track_->GetResourceData(i);
    // Only tracked resources get rows, so a grid row number need not equal the resource index.
    if (!d.IsTracked) continue;
    const int row = grid->rowCount();
    grid->insertRow(row);
    auto* name = new QTableWidgetItem(d.ResourceName);
    // Without the editable flag the name column can be selected but not edited.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, 0, name);
    grid->setItem(row, 1, new QTableWidgetItem(TrackAmountText(d.Allowance)));
    grid->setItem(row, 2, new QTableWidgetItem(TrackAmountText(d.BroughtForward)));
  }
  loading_ = wasLoading;
}

void TfrmTrack::SizeAllowanceColumns() {
  // The two number columns each take a quarter of the width left after the
  // vertical scroll bar and 5 pixels, less 1; the names take the rest less 3.
  QTableWidget* grid = ui->grdAllowances;
  // With a width of 400 and a 17 pixel scroll bar, 378 remains. Each number column gets 378/4-1 =
  // 93 and the names get 378-186-3 = 189. The max calls stop negative widths on a very narrow
  // grid.
  const int scroll = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  const int left = grid->width() - scroll - 5;
  const int number = std::max(0, left / 4 - 1);
  grid->setColumnWidth(1, number);
  grid->setColumnWidth(2, number);
  grid->setColumnWidth(0, std::max(0, left - 2 * number - 3));
}

// ---- Layout and state ------------------------------------------------------

void TfrmTrack::SetLayout() {
  // A new track is laid out as a wizard: no tab bar, no report, a Back button, and neither Save
  // nor Restart.
  const bool wizard = IsNewTrack();
  QTabWidget* tabs = ui->tabTrack;
  tabs->tabBar()->setVisible(!wizard);
  ui->wizWizard->setVisible(wizard);
  ui->grpReport->setVisible(!wizard);
  ui->cmdBack->setVisible(wizard);
  ui->cmdMemorise->setVisible(!wizard);
  ui->cmdRestart->setVisible(!wizard);
  // The wizard is as wide as its pages; the other layouts widen by the
  // report beside them.
  ui->layTrack->setColumnStretch(1, wizard ? 0 : 1);
  // The non-wizard layouts are widened only when they are too narrow for the pages plus the
  // report's preferred width and 8 pixels, so a wider window the user made is kept.
  if (wizard)
    resize(conWizardWidth, height());
  else if (width() < conWizardWidth + ui->grpReport->sizeHint().width() + 8)
    resize(conFullWidth, height());
  ui->cmdMemorise->setText(showingStats_ ? QStringLiteral("&Memorise") : QStringLiteral("&Save"));
  ui->cmdOK->setText(QStringLiteral("OK"));
  if (showingStats_) {
    // In statistics mode the view tab keeps the visibility FillControls gave it.
    for (int page : {conPageName, conPageConstraints, conPageAllowances, conPageActions}) tabs->setTabVisible(page, false);
    tabs->setTabVisible(conPageIcons, true);
    tabs->setTabVisible(conPageResources, true);
    tabs->setTabVisible(conPageDates, true);
    tabs->setTabVisible(conPagePrint, true);
    ShowPage(conPageIcons);
  } else if (!wizard) {
    for (int page = 0; page < conPageCount; ++page) tabs->setTabVisible(page, page != conPageView);
    // The individual allowances tab appears only when the track applies allowances individually by
    // resource.
    tabs->setTabVisible(conPageAllowances, track_->ApplyTo() == conTRACKTODEFAULT);
  } else {
    ShowPage(conPageName);
    ui->txtTrackName->setFocus();
  }
}

void TfrmTrack::ShowPage(int page) {
  shownPage_ = page;
  if (IsNewTrack()) {
    // The wizard shows one page at a time without tabs.
    for (int p = 0; p < conPageCount; ++p) ui->tabTrack->setTabVisible(p, p == page);
    ui->wizWizard->SetCaption(QLatin1String(conHeadings[page]));
  }
  ui->tabTrack->setCurrentIndex(page);
  SetHelpContext();
}

int TfrmTrack::Page() const { return shownPage_; }

bool TfrmTrack::AllPagesComplete() const {
  for (bool complete : pageComplete_)
    if (!complete) return false;
  return true;
}

void TfrmTrack::SetControlsState() {
  const bool all = AllPagesComplete();
  const int page = shownPage_;
  if (IsNewTrack()) {
    // In the wizard Next needs the current page complete. From the actions page on, the button
    // reads Finish and also needs every page complete.
    ui->cmdOK->setEnabled(pageComplete_[static_cast<size_t>(page)] && (page < conPageActions || all));
    ui->cmdOK->setText(page < conPageActions ? QStringLiteral("Next >") : QStringLiteral("Finish"));
    ui->cmdBack->setEnabled(page > conPageName);
  } else {
    ui->cmdOK->setEnabled(true);
    ui->cmdOK->setText(QStringLiteral("OK"));
  }
  // Statistics can be memorised when every page is complete and the host allows saving. A track
  // can be saved only when it has changed and every page is complete.
  if (showingStats_)
    ui->cmdMemorise->setEnabled(all && host_.CanSaveReport());
  else
    ui->cmdMemorise->setEnabled(track_->HasChanged() && all);
  ui->cmdPrint->setEnabled(host_.CanPrintReport());

  // Constraints page.
  const bool individual = ui->optApplyDefault->isChecked();
  ui->grdAllowances->setEnabled(individual);
  ui->cmdReset->setEnabled(individual);
  QPalette palette = ui->grdAllowances->palette();
  // When the grid is disabled, its base colour is the window colour, so it looks inactive as well
  // as being inactive.
  palette.setColor(QPalette::Base, individual ? QColor(Qt::white) : palette.color(QPalette::Window));
  ui->grdAllowances->setPalette(palette);
  // The amount starts at 0, and any text that gives 0 shows plain "days".
  float allowance = 0;
  TTrack::TextToAmount(ui->txtAllowance->text(), &allowance);
  QString text = QStringLiteral("days");
  if (allowance != 0) {
    switch (findChild<QButtonGroup*>(QStringLiteral("optApplyPeriodButtons"))->checkedId()) {
      case conTRACKBYTOTAL:
        text = QStringLiteral("days in total");
        break;
      case conTRACKBYYEAR:
        text = QStringLiteral("days a year");
        break;
      case conTRACKBYQUARTER:
        // For the quarter, month and week choices the yearly figure is split, so 20 by quarter
        // shows 5 a quarter.
        text = QStringLiteral("days a year, ") + FormatTwoDecimals(allowance / 4) + QStringLiteral(" a quarter");
        break;
      case conTRACKBYMONTH:
        text = QStringLiteral("days a year, ") + FormatTwoDecimals(allowance / 12) + QStringLiteral(" a month");
        break;
      case conTRACKBYWEEK:
        text = QStringLiteral("days a year, ") + FormatTwoDecimals(allowance / 52) + QStringLiteral(" a week");
        break;
      default:
        break;
    }
  }
  ui->lblAllowance->setText(text);
  // Showing data for each resource makes no sense when one allowance covers everyone, so it is
  // disabled then.
  ui->optActionShowResource->setEnabled(!ui->optApplyToAll->isChecked());
  if (IsNewTrack()) ui->wizWizard->SetCaption(QLatin1String(conHeadings[page]));
  SetHelpContext();
}

void TfrmTrack::SetHelpContext() {
  // Statistics always use context 90. A new track uses 141 plus the page and a saved track uses
  // 151 plus the page, so page 3 of a saved track gives 154.
  int context = 90;
  if (!showingStats_) context = (trackIndex_ < 0 ? 141 : 151) + shownPage_;
  setProperty(conHelpContextProperty, context);
}

void TfrmTrack::SetCaption() {
  QString caption = ApplicationTitle();
  // The report's title is added only for a memorised report, and the track's title only for a
  // saved track.
  if (showingStats_) {
    caption += QStringLiteral(" (Statistics");
    if (report_->IsMemorisedReport) caption += QStringLiteral(": ") + report_->Title;
  } else {
    caption += QStringLiteral(" (Icon tracking");
    if (trackIndex_ >= 0) caption += QStringLiteral(": ") + track_->Title();
  }
  setWindowTitle(caption + u')');
}

bool TfrmTrack::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Grid cell editors are recognised through their parent's parent, which is the grid.
    const bool numberField = watched == ui->txtAllowance || watched == ui->txtBroughtForward ||
                             (watched->parent() && watched->parent()->parent() == ui->grdAllowances);
    if (numberField) {
      auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      // Keys that produce no text, such as arrows, pass through, as do editing and navigation
      // keys. Only a single digit, comma, minus or dot can be typed. Anything else beeps and is
      // consumed, so the field never sees it.
      const bool control = text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
                           key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Escape;
      const bool accepted = control || (text.size() == 1 && (text[0].isDigit() || text[0] == u',' ||
                                                             text[0] == u'-' || text[0] == u'.'));
      if (!accepted) {
        Beep();
        return true;
      }
    }
  }
  // Leaving the grid by focus handles the current cell just as moving to another cell does.
  if (watched == ui->grdAllowances && event->type() == QEvent::FocusOut)
    AllowanceCellLeft(ui->grdAllowances->currentRow(), ui->grdAllowances->currentColumn());
  // The columns follow the grid's own width: when its page first appears
  // and whenever it is resized.
  if (watched == ui->grdAllowances && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
    SizeAllowanceColumns();
  // Every event, filtered or not, still reaches the base class unless a key was rejected above.
  return QDialog::eventFilter(watched, event);
}
