// The report editor: creation, loading a report into the controls, the
// page count, the print options and the buttons. The Dates tab is in
// FormPrintDates.cpp, the other change handlers in FormPrintHandlers.cpp.
#include "FormPrint.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "DatePicker.h"
#include "FraOptionsDisplay.h"
#include "FraSelectDates.h"
#include "FraSelectDropDown.h"
#include "FraSelectPrint.h"
#include "FraSelectResources.h"
#include "FraSelectSymbols.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ModSelection.h"
#include "ModSettings.h"
#include "PrintTarget.h"
#include "ReportFormsHost.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormPrint.h"

namespace {

// ViewName is compared with the first two texts in cmdMemoriseClick, so they must stay the same as
// the view list rows.
const QString conFullPlanner = QStringLiteral("Full planner");
const QString conCurrentView = QStringLiteral("Current view");
const QString conNoneRow = QStringLiteral("[None]");
const QString conLastReportRow = QStringLiteral("Last report printed");

// Form widths: the tabs, and the Options tab of a memorised report with a
// title (its name is shown in full).
constexpr int conFormWidth = 700;
// 80 pixels wider than the plain form. FitWidthToTab moves the options frame from 346 to 426 and
// widens the name box from 258 to 338, each by the same 80.
constexpr int conFormWidthNamed = 780;
constexpr int conFormHeight = 500;
// The gap between the dates frame and the range choices on the Dates tab.
constexpr int conDatesGap = 22;

}  // namespace

// Built once on the first call and shared by every form.
const QStringList& TfrmPrint::PresetTexts() {
  static const QStringList texts{QStringLiteral("All dates on planner"), QStringLiteral("All future dates"),
                                 QStringLiteral("All past dates"), QStringLiteral("Today")};
  return texts;
}

const QStringList& TfrmPrint::RangeTexts() {
  static const QStringList texts{QStringLiteral("Days"), QStringLiteral("Weeks"), QStringLiteral("Months"),
                                 QStringLiteral("Years")};
  return texts;
}

TfrmPrint::TfrmPrint(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmPrint>()) {
  ui->setupUi(this);
  // Stays true until FormShow ends, so UpdateButtons, ShowPageCount and the tab change handler do
  // nothing while the constructor sets controls.
  loading_ = true;
  reportIndex_ = conRILAST;
  QPalette yellow = ui->lblPageCount->palette();
  yellow.setColor(QPalette::Base, QColor(255, 255, 192));
  ui->lblPageCount->setPalette(yellow);
  ui->lblPages->setBuddy(ui->lblPageCount);
  // Renames each up-down's inner edit to "txt" plus the name without its first three letters;
  // spnDateCount's edit becomes txtDateCount.
  for (QSpinBox* spin : {ui->spnDateCount, ui->spnWeeksPerPage, ui->spnLinesPerPage}) {
    // Each up-down's own edit carries the edit's name.
    if (auto* edit = spin->findChild<QLineEdit*>()) {
      const QString name = spin->objectName();
      edit->setObjectName(QStringLiteral("txt") + name.mid(3));
    }
  }
  // A zero-interval single shot: several ShowPageCount calls in one event pass build the count
  // only once, after they return.
  pageCountTimer_ = new QTimer(this);
  pageCountTimer_->setSingleShot(true);
  pageCountTimer_->setInterval(0);
  connect(pageCountTimer_, &QTimer::timeout, this, &TfrmPrint::BuildPageCount);

  // The editor works on a copy of the current planner.
  // Without a copy the editor has no planner to work on and closes when
  // shown.
  TReportFormsHost& host = ReportFormsHost();
  // Every frame and the edited report work on this copy, not on the shown planner.
  editPlanner_ = CopyCurrentPlannerForReports();
  editReport_ = std::make_unique<TReport>(editPlanner_.get());
  // The frames must exist before ConnectHandlers and FillReportDropDown use them.
  CreateFrames();
  ConnectHandlers();

  fraPrintOptions_->SetFont(editReport_->Font);
  FillReportDropDown();
  ui->lstViews->addItem(conFullPlanner);
  // View rows: row 0 is the full planner, then each personal view, and last the current view.
  for (int i = 0; i < editPlanner_->PersonalViewCount(); ++i)
    ui->lstViews->addItem(editPlanner_->PersonalViewTitle(i));
  QString currentView = conCurrentView;
  // The current view row carries its selection's description only when the shown planner is not
  // the full planner.
  if (const TPlanner* current = host.CurrentPlanner(); current && !current->IsFullPlanner())
    currentView += QStringLiteral(" ") +
                   SelectionDescription(current->ViewSelection(), current->ResourceCount(), *current);
  ui->lstViews->addItem(currentView);
  ui->lstViews->setCurrentRow(0);

  // Without settings, the up-downs keep their design values.
  if (KVIni) {
    ui->spnWeeksPerPage->setValue(KVIni->GetPrintNumberOfWeeks());
    ui->spnLinesPerPage->setValue(KVIni->GetPrintNumberOfLines());
  }
  ui->chkBreak->setChecked(false);
  // Both combos start with [None] at row 0, followed by the edit planner's category names.
  for (QComboBox* combo : {ui->cmbBreak1, ui->cmbInits}) {
    combo->addItem(conNoneRow);
    combo->addItems(editPlanner_->CategoryNames());
    combo->setCurrentIndex(0);
  }
  FillBreakCombos(1);
  FillQuickPrintCombo();
  // Loads the default print options from the settings into the report and the controls.
  ApplyDefaultPrintOptions(*editReport_, true, true);
  OpenTab(conTabOptions);
  resize(conFormWidth, conFormHeight);
}

TfrmPrint::~TfrmPrint() {
  // The frames look at the editor's planner: they go first.
  pageCountTimer_->stop();
  delete fraPrintSymbols_;
  delete fraPrintResources_;
  delete fraPrintDates_;
  delete fraStatisticsSettings_;
  // The report is left holding no canvas.
  if (editReport_) editReport_->Canvas = nullptr;
}

void TfrmPrint::CreateFrames() {
  // Parented to the form itself, not to a tab page.
  fraSelectDropDown_ = new TFrameSelectDropDown(this);
  fraSelectDropDown_->setObjectName(QStringLiteral("fraSelectDropDown"));
  fraSelectDropDown_->SetTitle(QStringLiteral("Memorised reports"));
  fraSelectDropDown_->SetShowDefaultButton(false);
  fraSelectDropDown_->setGeometry(8, 8, 520, 28);

  fraPrintSymbols_ = new TFrameSelectSymbols(editPlanner_.get(), ui->Page1);
  fraPrintSymbols_->setObjectName(QStringLiteral("fraPrintSymbols"));
  fraPrintSymbols_->move(8, 8);

  // By name over the editor's planner, only the resources of its view.
  fraPrintResources_ = new TFrameSelectResources(editPlanner_.get(), ui->Page2);
  fraPrintResources_->setObjectName(QStringLiteral("fraPrintResources"));
  fraPrintResources_->setGeometry(8, 8, 420, 330);
  // The resource frame's settings are made between SetIsLoading(true) and SetIsLoading(false).
  fraPrintResources_->SetIsLoading(true);
  fraPrintResources_->PlannerToUse = editPlanner_.get();
  fraPrintResources_->SetIsByCategory(false);
  fraPrintResources_->SetShowAllOnPlanner(false);
  fraPrintResources_->HideShowAll = true;
  fraPrintResources_->SetIsLoading(false);

  fraPrintDates_ = new TFrameSelectDates(editPlanner_.get(), ui->Page3);
  fraPrintDates_->setObjectName(QStringLiteral("fraPrintDates"));
  fraPrintDates_->move(8, 8);
  // The dates frame is as wide as its dates need: the memorised-dates group
  // matches it, and the range choices beside it keep their gap to it.
  ui->grpDatesMemorised->resize(fraPrintDates_->width(), ui->grpDatesMemorised->height());
  // Example: a frame right edge at 300 with the preset choice at x 310 gives 301 + 22 - 310 = 13,
  // so all six controls move 13 to the right. Nothing moves when the shift is zero or less.
  if (const int shift = fraPrintDates_->geometry().right() + 1 + conDatesGap - ui->optDatePreset->x(); shift > 0)
    for (QWidget* w : std::initializer_list<QWidget*>{ui->optDatePreset, ui->cmbDatePreset, ui->optDateRange,
                                                      ui->spnDateCount, ui->cmbDateRange, ui->optDateExact})
      w->move(w->x() + shift, w->y());

  fraStatisticsSettings_ = new TFrameOptionsDisplay(editPlanner_.get(), ui->Page4);
  fraStatisticsSettings_->setObjectName(QStringLiteral("fraStatisticsSettings"));
  fraStatisticsSettings_->SetTitle(QStringLiteral("Statistics report settings:"));
  fraStatisticsSettings_->move(8, 8);

  fraPrintOptions_ = new TFrameSelectPrint(ui->Page5);
  fraPrintOptions_->setObjectName(QStringLiteral("fraPrintOptions"));
  // The plain position. FitWidthToTab and SetDefaultsLayout move the frame later.
  fraPrintOptions_->move(346, 8);
}

void TfrmPrint::ConnectHandlers() {
  // Symbol, resource and statistics changes all go through one handler, while date changes have
  // their own.
  fraPrintSymbols_->OnSelectionChanged = [this](TFrameSelectSymbols*) { SelectionChanged(); };
  fraPrintResources_->OnSelectionChanged = [this](TFrameSelectResources*) { SelectionChanged(); };
  fraStatisticsSettings_->OnOptionsChanged = [this](TFrameOptionsDisplay*) { SelectionChanged(); };
  fraPrintDates_->OnSelectionChanged = [this](TFrameSelectDates*) { DatesSelectionChanged(); };
  fraPrintOptions_->OnFontChanged = [this](TFrameSelectPrint*) { FontChanged(); };
  fraPrintOptions_->OnOrientationChanged = [this](TFrameSelectPrint*) { OrientationChanged(); };
  fraPrintOptions_->OnCopiesChanged = [this](TFrameSelectPrint*) { CopiesChanged(); };
  fraPrintOptions_->OnPrintInColourChanged = [this](TFrameSelectPrint*) { ColourChanged(); };
  // Opens whatever row the drop-down shows now.
  fraSelectDropDown_->OnSelectOpen = [this](TFrameSelectDropDown* s) { SelectOpen(s->CurrentIndex()); };
  fraSelectDropDown_->OnSelectDelete = [this](TFrameSelectDropDown*) { SelectDelete(); };
  fraSelectDropDown_->OnSelectNew = [this](TFrameSelectDropDown*) { SelectNew(); };

  connect(ui->lstViews, &QListWidget::itemClicked, this, &TfrmPrint::lstViewsClick);
  connect(ui->chkBreak, &QCheckBox::clicked, this, &TfrmPrint::chkBreakClick);
  connect(ui->cmbBreak1, &QComboBox::activated, this, &TfrmPrint::cmbBreak1Change);
  connect(ui->cmbBreak2, &QComboBox::activated, this, &TfrmPrint::cmbBreak2Change);
  connect(ui->cmbBreak3, &QComboBox::activated, this, &TfrmPrint::cmbBreak3Change);
  connect(ui->chkInits, &QCheckBox::clicked, this, &TfrmPrint::chkInitsClick);
  connect(ui->cmbInits, &QComboBox::activated, this, &TfrmPrint::cmbInitsClick);
  // valueChanged fires on every step or typed digit, not only on a click.
  connect(ui->spnWeeksPerPage, &QSpinBox::valueChanged, this, &TfrmPrint::spnWeeksPerPageClick);
  connect(ui->spnLinesPerPage, &QSpinBox::valueChanged, this, &TfrmPrint::spnLinesPerPageClick);
  connect(ui->chkGridLines, &QCheckBox::clicked, this, &TfrmPrint::chkGridLinesClick);
  connect(ui->chkSymbolsKey, &QCheckBox::clicked, this, &TfrmPrint::chkSymbolsKeyClick);
  // Both key placement choices share the symbols key handler.
  connect(ui->optKeyOnce, &QRadioButton::clicked, this, &TfrmPrint::chkSymbolsKeyClick);
  connect(ui->optKeyPerCopy, &QRadioButton::clicked, this, &TfrmPrint::chkSymbolsKeyClick);
  connect(ui->chkMemDefault, &QCheckBox::clicked, this, &TfrmPrint::chkMemDefaultClick);
  connect(ui->chkQuickPrint, &QCheckBox::clicked, this, &TfrmPrint::QuickPrintChanged);
  connect(ui->cmbQuickPrint, &QComboBox::activated, this, &TfrmPrint::QuickPrintChanged);
  // The choice and its combo pass the same SetUpDateControls argument, so either one selects that
  // date mode.
  connect(ui->optDatePreset, &QRadioButton::clicked, this, [this]() { SetUpDateControls(4); });
  connect(ui->cmbDatePreset, &QComboBox::activated, this, [this]() { SetUpDateControls(4); });
  connect(ui->optDateRange, &QRadioButton::clicked, this, [this]() { SetUpDateControls(5); });
  connect(ui->cmbDateRange, &QComboBox::activated, this, [this]() { SetUpDateControls(5); });
  connect(ui->spnDateCount, &QSpinBox::valueChanged, this, [this]() { SetUpDateControls(5); });
  connect(ui->optDateExact, &QRadioButton::clicked, this, [this]() { SetUpDateControls(6); });
  for (QRadioButton* radio : {ui->optDatesToUse0, ui->optDatesToUse1, ui->optDatesToUse2})
    connect(radio, &QRadioButton::clicked, this, [this]() { SetUpDateControls(7); });
  connect(ui->tabPrint, &QTabWidget::currentChanged, this, &TfrmPrint::tabPrintChange);
  connect(ui->cmdPrint, &QPushButton::clicked, this, &TfrmPrint::cmdPrintClick);
  connect(ui->cmdSample, &QPushButton::clicked, this, &TfrmPrint::cmdSampleClick);
  connect(ui->cmdMemorise, &QPushButton::clicked, this, &TfrmPrint::cmdMemoriseClick);
  connect(ui->cmdRestart, &QPushButton::clicked, this, &TfrmPrint::cmdRestartClick);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->cmdHelp, &QPushButton::clicked, this, &TfrmPrint::cmdHelpClick);
}

// Rows come from the shown planner. A report can be deleted only if it is not the default report
// and the edit planner can be updated. Example: with 3 reports and a last report, rows 0 to 2 are
// reports, row 3 is "Last report printed" and row 3 is selected. With no last report, row 2 is
// selected; with neither, -1.
void TfrmPrint::FillReportDropDown() {
  fraSelectDropDown_->Clear();
  const TPlanner* current = ReportFormsHost().CurrentPlanner();
  const int count = current ? current->ReportCount() : 0;
  for (int i = 0; i < count; ++i) {
    const TReport* r = current->Report(i);
    fraSelectDropDown_->AddItem(r->Title, !r->IsDefaultReport() && editPlanner_->Updateable());
  }
  int last = count - 1;
  if (ReportFormsHost().LastReport()) {
    fraSelectDropDown_->AddItem(conLastReportRow, false);
    last = count;
  }
  fraSelectDropDown_->SetCurrentIndex(last);
}

void TfrmPrint::FillQuickPrintCombo() {
  ui->cmbQuickPrint->clear();
  // The planner's QuickPrint report is selected only when QuickPrint is on in the settings;
  // otherwise row 0 is.
  const bool quickPrint = KVIni && KVIni->GetQuickPrint();
  const bool any = editPlanner_->ReportCount() > 0;
  if (any) {
    for (int i = 0; i < editPlanner_->ReportCount(); ++i) ui->cmbQuickPrint->addItem(editPlanner_->Report(i)->Title);
    ui->cmbQuickPrint->setCurrentIndex(quickPrint ? editPlanner_->QuickPrintReportNumber() : 0);
  }
  // With no reports, both are disabled, but the check box still shows the setting.
  ui->cmbQuickPrint->setEnabled(any);
  ui->chkQuickPrint->setEnabled(any);
  ui->chkQuickPrint->setChecked(quickPrint);
}

void TfrmPrint::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The report is loaded on the first show only.
  if (activated_) return;
  activated_ = true;
  if (!editPlanner_->IsLoaded()) {
    // Deferred, so the dialog can finish showing before it closes.
    QTimer::singleShot(0, this, &QDialog::reject);
    return;
  }
  FormShow();
  if (editReport_->IsInvalid) ShowInvalidReport();
}

void TfrmPrint::ShowInvalidReport() {
  if (Prog) Prog->Error(316, QStringLiteral("FormShow"));
  // Opens the Dates tab, where an invalid report's dates can be put right.
  OpenTab(conTabDates);
}

void TfrmPrint::FormShow() {
  loading_ = true;
  // "Start of planner" and "End of planner" are the planner's displayed
  // weeks for every report type, as the report's own date set-up takes them,
  // so the editor shows and prints the period every other way in prints.
  fraPrintDates_->SetDatesAllowed(conDAPLANNER);
  fraPrintDates_->SetCorrectOnError(true);
  LoadReport();
  // The defaults layout keeps the fixed size it gave itself.
  if (!defaultsMode_) FitWidthToTab();
  optionsChanged_ = false;
  canPrint_ = true;
  // Buttons and page count are brought up to date once, after the whole report is in the controls.
  loading_ = false;
  UpdateButtons();
  ShowPageCount();
}

// Maps reportIndex_ to a report: the wizard's, the last one printed, or a memorised one. Any other
// negative index gives nullptr.
TReport* TfrmPrint::SourceReport() const {
  TReportFormsHost& host = ReportFormsHost();
  switch (reportIndex_) {
    case conRIWIZARD: {
      // Only a report made for the planner shown now.
      TReport* r = host.ReportForEditor();
      return r && r->Planner() == host.CurrentPlanner() ? r : nullptr;
    }
    case conRILAST:
      return host.LastReport();
    default:
      // Memorised reports are read from the edit copy, whose numbering matches the shown
      // planner's.
      return reportIndex_ >= 0 ? editPlanner_->Report(reportIndex_) : nullptr;
  }
}

void TfrmPrint::LoadReport() {
  // The defaults layout is applied once, on the first load with the defaults index.
  if (reportIndex_ == conRIDEFAULTS && !defaultsMode_) SetDefaultsLayout();
  TReport* source = SourceReport();
  if (source) {
    editReport_->SetReportData(0, source->GetReportData(0));
    editReport_->SetReportData(1, source->GetReportData(1));
    editReport_->SetReportNumber(source->ReportNumber());
    // Only a numbered memorised report counts as memorised; the last report and the wizard's do
    // not.
    editReport_->IsMemorisedReport = reportIndex_ >= 0;
    editReport_->IsInvalid = source->IsInvalid;
    editReport_->IsQuickPrint = source->IsQuickPrint;
    editReport_->SetUpNames();
    SetReportTypeAndTabs(editReport_->ReportType);
    ReportToControls();
  } else {
    // With no source, the editor starts an untyped report on the Options tab.
    editReport_->SetReportNumber(-1);
    editReport_->IsMemorisedReport = false;
    editReport_->IsInvalid = false;
    SetReportTypeAndTabs(conRTNONE);
  }
  // The last report row sits at the index equal to the memorised count, as FillReportDropDown
  // placed it.
  const int memorised = ReportFormsHost().CurrentPlanner() ? ReportFormsHost().CurrentPlanner()->ReportCount() : 0;
  if (reportIndex_ == conRILAST && ReportFormsHost().LastReport()) {
    fraSelectDropDown_->SetCurrentIndex(memorised);
  } else if (reportIndex_ >= 0 && source) {
    fraSelectDropDown_->SetCurrentIndex(reportIndex_);
  } else {
    // -1 leaves the drop-down with no row chosen.
    fraSelectDropDown_->SetCurrentIndex(-1);
  }
  SetCaption();
}

void TfrmPrint::SetCaption() {
  QString what;
  if (defaultsMode_) {
    what = QStringLiteral("Default print options for my reports");
  } else if (editReport_->ReportType < conReportTypeCount) {
    what = QString::fromLatin1(ReportTypeNames[editReport_->ReportType]);
  }
  // Example: type name "Planner" and title "Week 1" give the caption "<application title> (Planner
  // : Week 1)".
  if (editReport_->IsMemorisedReport && !editReport_->Title.isEmpty()) what += QStringLiteral(" : ") + editReport_->Title;
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (") + what + QStringLiteral(")"));
}

void TfrmPrint::ShowTabs(std::uint8_t type) {
  const auto shownFor = [type](std::initializer_list<int> types) {
    for (int t : types)
      if (t == type) return true;
    return false;
  };
  QTabWidget* tabs = ui->tabPrint;
  // Each tab lists the report types it applies to. Options is shown for every type.
  tabs->setTabVisible(conTabView, shownFor({0, 2, 3, 7, 8}));
  tabs->setTabVisible(conTabIcons, shownFor({7}));
  tabs->setTabVisible(conTabResources, shownFor({0, 3, 7, 8}));
  tabs->setTabVisible(conTabDates, shownFor({0, 2, 3, 7, 8}));
  tabs->setTabVisible(conTabSettings, shownFor({0, 7}));
  tabs->setTabVisible(conTabOptions, true);
}

void TfrmPrint::SetReportTypeAndTabs(std::uint8_t type) {
  editReport_->SetReportType(type);
  FillDateCombos();
  if (defaultsMode_) return;
  ShowTabs(type);
  // On restart, the open tab stays open if the type still shows it.
  if (restarting_ && ui->tabPrint->isTabVisible(ui->tabPrint->currentIndex())) return;
  if (type == conRTSYMBOLSKEY || type == conRTNONE) {
    OpenTab(conTabOptions);
    return;
  }
  // Any other type opens its first visible tab.
  for (int i = 0; i < ui->tabPrint->count(); ++i) {
    if (ui->tabPrint->isTabVisible(i)) {
      OpenTab(i);
      return;
    }
  }
}

void TfrmPrint::OpenTab(int index) {
  // currentChanged fires only on a real change, so an unchanged index calls the handler directly
  // to refit the width and help context.
  if (ui->tabPrint->currentIndex() != index) {
    ui->tabPrint->setCurrentIndex(index);
  } else {
    tabPrintChange(index);
  }
}

void TfrmPrint::FitWidthToTab() {
  // The wider form is used only on the Options tab of a memorised report with a title.
  const bool named = currentTab_ == conTabOptions && editReport_->IsMemorisedReport && !editReport_->Title.isEmpty();
  const int width = named ? conFormWidthNamed : conFormWidth;
  resize(width, conFormHeight);
  ui->tabPrint->resize(width - 16, ui->tabPrint->height());
  // Buttons are laid from the right edge, 8 in, 6 apart. Example: width 700 and 90-pixel buttons
  // put Help at 602, Cancel at 506 and Print at 410.
  int x = width - 8;
  for (QPushButton* button : {ui->cmdHelp, ui->cmdCancel, ui->cmdPrint}) {
    x -= button->width();
    button->move(x, button->y());
    x -= 6;
  }
  // These grow by the same 80 pixels as the form.
  ui->grpMemorised->resize(named ? 410 : 330, ui->grpMemorised->height());
  ui->txtMemName->resize(named ? 338 : 258, ui->txtMemName->height());
  fraPrintOptions_->move(named ? 426 : 346, fraPrintOptions_->y());
}

void TfrmPrint::SetHelpContext() {
  // Each tab has its own help context, but the Settings tab of a statistics report has its own
  // one.
  int context = conHelpContextBase + ui->tabPrint->currentIndex();
  if (ui->tabPrint->currentIndex() == conTabSettings && editReport_->ReportType == conRTSTATISTICS)
    context = conHelpContextStatisticsSettings;
  setProperty(conHelpContextProperty, context);
}

void TfrmPrint::tabPrintChange(int index) {
  // The controls of the tab being left go to the report first.
  if (currentTab_ >= 0 && currentTab_ != index && !loading_) TabToReport(currentTab_);
  currentTab_ = index;
  if (!defaultsMode_) FitWidthToTab();
  SetHelpContext();
}

void TfrmPrint::SetDefaultsLayout() {
  defaultsMode_ = true;
  QTabWidget* tabs = ui->tabPrint;
  // Every tab from View to Settings is hidden, leaving only Options.
  for (int i = conTabView; i <= conTabSettings; ++i) tabs->setTabVisible(i, false);
  tabs->setTabVisible(conTabOptions, true);
  // With one page, the tab bar is hidden.
  tabs->tabBar()->hide();
  tabs->setCurrentIndex(conTabOptions);
  // The mode edits the default options only: no report is offered to open,
  // so the window keeps its mode and caption.
  for (QWidget* w : std::initializer_list<QWidget*>{
           fraSelectDropDown_, ui->grpReportOptions, ui->cmdMemorise, ui->cmdRestart, ui->lblPageCount, ui->lblPages,
           ui->chkInits, ui->cmbInits, ui->chkBreak, ui->cmbBreak1, ui->cmbBreak2, ui->cmbBreak3, ui->grpMemorised})
    w->hide();
  // The weeks and lines per page sit under the QuickPrint options, in a
  // column as wide as its longest text needs.
  const int label = std::max(ui->lblWeeksPerPage->sizeHint().width(), ui->lblLinesPerPage->sizeHint().width());
  const int spin = ui->spnWeeksPerPage->width();
  // Example: a 100-pixel label and a 60-pixel up-down need 8 + 100 + 6 + 60 + 8 = 182. The column
  // takes the largest of this and the other widths.
  const int column =
      std::max({182, ui->chkQuickPrint->sizeHint().width() + 16, 8 + label + 6 + spin + 8,
                ui->grpQuickPrint->fontMetrics().horizontalAdvance(ui->grpQuickPrint->title()) + 24,
                ui->grpPlannerSettings->fontMetrics().horizontalAdvance(ui->grpPlannerSettings->title()) + 24});
  // The planner settings group moves onto the Options page, under the QuickPrint group.
  ui->grpPlannerSettings->setParent(ui->Page5);
  ui->grpPlannerSettings->setGeometry(4, 96, column, 90);
  ui->lblWeeksPerPage->setGeometry(8, 24, label, 22);
  ui->spnWeeksPerPage->move(8 + label + 6, 22);
  ui->lblLinesPerPage->setGeometry(8, 56, label, 22);
  ui->spnLinesPerPage->move(8 + label + 6, 54);
  ui->grpPlannerSettings->show();
  ui->grpQuickPrint->setGeometry(4, 4, column, 86);
  ui->chkQuickPrint->setGeometry(8, 22, column - 12, 22);
  ui->cmbQuickPrint->setGeometry(8, 50, column - 16, 26);
  fraPrintOptions_->move(4 + column + 4, 0);
  // In this mode the options are always saved as defaults, so the frame's own default check box is
  // hidden.
  fraPrintOptions_->SetSetAsDefault(true);
  if (auto* box = fraPrintOptions_->findChild<QCheckBox*>(QStringLiteral("chkDefault"))) box->hide();
  // At least the design size, wider when the texts need it.
  const int pageWidth = 4 + column + 4 + fraPrintOptions_->width() + 4;
  // Example: column 182 and a 300-pixel options frame give a page width of 494 and a window width
  // of max(538, 518) = 538.
  const int width = std::max(538, 8 + pageWidth + 8 + 8);
  setMinimumSize(width, 300);
  setMaximumSize(width, 300);
  resize(width, 300);
  tabs->setGeometry(8, 8, width - 16, 244);
  // The three buttons sit in 96-pixel slots counted from the right edge.
  ui->cmdPrint->move(width - 8 - 3 * 96, 260);
  ui->cmdCancel->move(width - 8 - 2 * 96, 260);
  ui->cmdHelp->move(width - 8 - 96, 260);
  // Set directly, so later tab changes take the Options tab as the one being left.
  currentTab_ = conTabOptions;
  SetHelpContext();
}

void TfrmPrint::UpdateButtons() {
  if (loading_) return;
  const std::uint8_t type = editReport_->ReportType;
  // Printing needs a resource selection and a start date no later than the end date. A statistics
  // report also needs at least one symbol.
  canPrint_ = !fraPrintResources_->IsNoSelection() && editReport_->StartDate() <= editReport_->EndDate() &&
              (type != conRTSTATISTICS || fraPrintSymbols_->SymbolsSelectedCount() > 0);
  // Only these report types can be memorised, and only into a planner that can be updated.
  ui->cmdMemorise->setEnabled(canPrint_ && editPlanner_->Updateable() &&
                              (type == 0 || type == 2 || type == 3 || type == 7 || type == 8));
  // In defaults mode the button applies the options and is enabled only after they changed.
  if (type == conRTNONE && defaultsMode_) {
    ui->cmdPrint->setText(QStringLiteral("&Apply"));
    ui->cmdPrint->setEnabled(optionsChanged_);
  } else {
    ui->cmdPrint->setText(QStringLiteral("&Print"));
    ui->cmdPrint->setEnabled(canPrint_);
  }
}

void TfrmPrint::ShowPageCount() {
  if (loading_) return;
  // The old count is cleared at once, so no stale number shows while the new count waits.
  ui->lblPageCount->clear();
  if (defaultsMode_) return;
  // During a print, the count is only marked to run once the print ends.
  if (printing_) {
    countAfterPrint_ = true;
    return;
  }
  pageCountTimer_->start();
}

// Runs a waiting count now instead of on the next event pass.
void TfrmPrint::FlushPageCount() {
  if (!pageCountTimer_->isActive()) return;
  pageCountTimer_->stop();
  BuildPageCount();
}

void TfrmPrint::BuildPageCount() {
  if (loading_ || defaultsMode_) return;
  // The count builds the report anew on a target of its own and leaves it
  // with no canvas: never in the middle of the report's print.
  if (printing_) {
    countAfterPrint_ = true;
    return;
  }
  // Each count uses a new target that is freed on return, so the canvas pointer is cleared first.
  const std::unique_ptr<TPrintTarget> target = ReportFormsHost().CreatePrintTarget();
  editReport_->PrintReportSetUp(*target);
  editReport_->Canvas = nullptr;
  ui->lblPageCount->setText(QString::number(editReport_->PageCount()));
  // The grid line box is refreshed from the report after the set-up.
  ShowGridLines();
}

void TfrmPrint::WhilePrinting(const std::function<void()>& print) {
  // A second print asked for during a print is ignored.
  if (printing_) return;
  printing_ = true;
  // A count asked for just before (the date box that Enter or the click on
  // Print has just left) would otherwise run inside the file dialog's or
  // the status window's events, with the report half printed.
  countAfterPrint_ = pageCountTimer_->isActive();
  pageCountTimer_->stop();
  // The destructor clears printing_ however print returns, then runs any count that was held back.
  struct TRelease {
    TfrmPrint& Form;
    ~TRelease() {
      Form.printing_ = false;
      // The flag is cleared before the count is asked for, so the count is started once.
      if (std::exchange(Form.countAfterPrint_, false)) Form.ShowPageCount();
    }
  } release{*this};
  print();
}

void TfrmPrint::ShowGridLines() { ui->chkGridLines->setChecked(editReport_->DrawGridLines); }

// fromSettings loads the saved defaults and marks the report as using them; false marks it as
// using its own options. toControls also copies the options into the controls.
void TfrmPrint::ApplyDefaultPrintOptions(TReport& report, bool fromSettings, bool toControls) {
  if (fromSettings) {
    report.SetDefaultPrintOptions();
    report.UseDefaultFont = true;
  } else {
    report.UseDefaultFont = false;
  }
  if (!toControls) return;
  ui->chkMemDefault->setChecked(report.UseDefaultFont);
  settingOptions_ = true;
  QFont font = fraPrintOptions_->Font();
  font.setFamily(report.Font.family());
  // A point size of zero or less keeps the frame's current size.
  font.setPointSize(report.Font.pointSize() > 0 ? report.Font.pointSize() : font.pointSize());
  font.setBold(report.Font.bold());
  font.setItalic(report.Font.italic());
  fraPrintOptions_->SetFont(font);
  fraPrintOptions_->SetCopies(report.Copies);
  fraPrintOptions_->SetOrientation(report.Orientation);
  fraPrintOptions_->SetPrintInColour(report.PrintInColour);
  fraPrintOptions_->SetSetAsDefault(defaultsMode_);
  ui->spnWeeksPerPage->setValue(report.PlannerWeeksPerPage());
  ui->spnLinesPerPage->setValue(report.PlannerLinesPerPage());
  settingOptions_ = false;
  UpdatePerCopy();
}

void TfrmPrint::CheckMemDefault() {
  // Applies only to memorised reports with a source.
  if (!editReport_->IsMemorisedReport) return;
  TReport* source = SourceReport();
  if (!source) return;
  // A source that uses the defaults is first refreshed from the settings, so it is compared with
  // the current defaults.
  if (source->UseDefaultFont) source->SetDefaultPrintOptions();
  const TReport& e = *editReport_;
  const bool same = e.PlannerLinesPerPage() == source->PlannerLinesPerPage() &&
                    e.PlannerWeeksPerPage() == source->PlannerWeeksPerPage() && e.Copies == source->Copies &&
                    e.Font.family() == source->Font.family() && e.Font.pointSize() == source->Font.pointSize() &&
                    e.Font.bold() == source->Font.bold() && e.Font.italic() == source->Font.italic() &&
                    e.Orientation == source->Orientation && e.PrintInColour == source->PrintInColour;
  // Any difference clears the flag. For example, 2 copies against the source's 1 leaves the box
  // unchecked.
  editReport_->UseDefaultFont = same ? source->UseDefaultFont : false;
  ui->chkMemDefault->setChecked(editReport_->UseDefaultFont);
}

void TfrmPrint::cmdPrintClick() {
  // Typed dates are read first; if they cannot be read, nothing is printed.
  if (printing_ || !ReadTypedDates(this)) return;
  WhilePrinting([this] { PrintEditedReport(); });
}

void TfrmPrint::PrintEditedReport() {
  ControlsToReport();
  const TReport& r = *editReport_;
  // With the frame's default box checked, the printed options also become the saved defaults.
  if (fraPrintOptions_->DefaultChecked() && KVIni) {
    KVIni->SetPrintCopies(r.Copies);
    KVIni->SetPrintFontName(r.Font.family());
    KVIni->SetPrintFontSize(r.Font.pointSize());
    KVIni->SetPrintFontBold(r.Font.bold());
    KVIni->SetPrintFontItalic(r.Font.italic());
    KVIni->SetPrintInColour(r.PrintInColour);
    // Portrait is saved as 1 and every other orientation as 2.
    KVIni->SetPrintOrientation(r.Orientation == conPOPORTRAIT ? 1 : 2);
    KVIni->SetPrintNumberOfLines(r.PlannerLinesPerPage());
    KVIni->SetPrintNumberOfWeeks(r.PlannerWeeksPerPage());
    KVIni->SetPrintStyle(r.GetBreakPreset());
  }
  if (KVIni) KVIni->SetQuickPrint(ui->chkQuickPrint->isChecked());
  TPlanner* current = ReportFormsHost().CurrentPlanner();
  // The QuickPrint choice goes to the shown planner, not the edit copy.
  if (current && ui->cmbQuickPrint->count() > 0) current->SetQuickPrintReportNumber(ui->cmbQuickPrint->currentIndex());
  // The report printed from here becomes the last report printed.
  if (!defaultsMode_) {
    ReportFormsHost().PrintReportAndSave(*editReport_);
    ShowGridLines();
  }
  optionsChanged_ = false;
  UpdateButtons();
}

void TfrmPrint::cmdSampleClick() {
  if (printing_ || !ReadTypedDates(this)) return;
  WhilePrinting([this] { PrintSamplePages(); });
}

void TfrmPrint::PrintSamplePages() {
  const std::unique_ptr<TPrintTarget> target = ReportFormsHost().CreatePrintTarget();
  editReport_->PrintReportSetUp(*target);
  ShowGridLines();
  // A one-page report prints without asking for pages.
  if (editReport_->PageCount() != 1) {
    QString reply;
    if (!PlannerEnvironment().InputQuery(
            QStringLiteral("Print sample pages"),
            QStringLiteral("Enter page numbers and/or page ranges separated by commas, for example, 1,3,5-12"), reply))
      return;
    // A blank reply prints nothing.
    if (Trim(reply).isEmpty()) return;
    if (!editReport_->AddPageRangeToPrintOK(reply)) {
      // A range that cannot be read clears the page selection and prints nothing.
      editReport_->PageSelection.clear();
      if (Prog) Prog->Error(105, QStringLiteral("cmdSampleClick"), QString(), reply);
      return;
    }
  }
  const bool printed = editReport_->PrintReport(*target);
  // The target is freed on return, so the report's canvas is cleared.
  editReport_->Canvas = nullptr;
  ShowGridLines();
  if (!printed) ShowPrintFailure(target.get(), QStringLiteral("cmdSampleClick"), editReport_->Title);
}

void TfrmPrint::cmdMemoriseClick() {
  if (printing_ || !ReadTypedDates(this)) return;
  // A memorised report of a view with only some resources selected needs an answer first. Yes
  // selects every resource, a different answer switches to the full planner, and Cancel saves
  // nothing.
  if (editReport_->ViewName != conFullPlanner && !fraPrintResources_->IsAllSelection()) {
    const QString view = editReport_->ViewName == conCurrentView ? QString() : editReport_->ViewName;
    // Without Prog the answer is Cancel, so nothing is saved.
    const int answer = Prog ? Prog->Error(414, QStringLiteral("cmdMemoriseClick"), QString(), view) : mrCancel;
    if (answer == mrCancel) return;
    if (answer == mrYes) {
      fraPrintResources_->cmdSelectAllClick();
    } else {
      ui->lstViews->setCurrentRow(0);
      lstViewsClick();
    }
  }
  ControlsToReport();
  ReportFormsHost().SaveReport(*editReport_);
  // Brings the saved report into the edit copy under its number.
  TakeMemorisedReport();
  // The name box shows the title the report was kept under, as the caption does.
  ui->txtMemName->setText(editReport_->Title);
  FitWidthToTab();
  SetCaption();
}

void TfrmPrint::TakeMemorisedReport() {
  const TPlanner* current = ReportFormsHost().CurrentPlanner();
  const int n = editReport_->ReportNumber();
  const TReport* stored = current ? current->Report(n) : nullptr;
  // Does nothing unless the shown planner has a report at that number with the same title.
  if (!stored || stored->Title != editReport_->Title) return;
  while (editPlanner_->ReportCount() <= n) editPlanner_->AddReport();
  TReport* copy = editPlanner_->Report(n);
  copy->SetReportData(0, stored->GetReportData(0));
  copy->SetReportData(1, stored->GetReportData(1));
  copy->Title = stored->Title;
  copy->SetReportNumber(n);
  editReport_->IsMemorisedReport = true;
  reportIndex_ = n;
  FillReportDropDown();
  fraSelectDropDown_->SetCurrentIndex(n);
  FillQuickPrintCombo();
}

void TfrmPrint::SelectDelete() {
  const int n = editReport_->ReportNumber();
  // Without Prog the answer is No, so nothing is deleted.
  const int answer = Prog ? Prog->Error(214, QStringLiteral("SelectDelete"), QString(), editReport_->Title,
                                        editReport_->IsQuickPrint ? QStringLiteral("QuickPrint") : QString())
                          : mrNo;
  if (answer != mrYes) {
    // On any answer but Yes, the chosen report is reloaded.
    SelectOpen(fraSelectDropDown_->CurrentIndex());
    return;
  }
  TReportFormsHost& host = ReportFormsHost();
  // The planner is saved for undo before the report goes.
  host.SaveForUndo(conUTNONE);
  if (TPlanner* current = host.CurrentPlanner()) current->DeleteReport(n);
  // Deleted from both planners, so their report numbers stay the same.
  editPlanner_->DeleteReport(n);
  FillReportDropDown();
  fraSelectDropDown_->SetCurrentIndex(0);
  SelectOpen(0);
  FillQuickPrintCombo();
  host.SetPlannerHasChanged();
}

void TfrmPrint::SelectOpen(int row) {
  const TPlanner* current = ReportFormsHost().CurrentPlanner();
  const int memorised = current ? current->ReportCount() : 0;
  // Example: with 3 memorised reports, rows 0 to 2 open those reports. Row 3 opens the last report
  // if there is one, and any other row opens no report.
  if (row >= 0 && row < memorised) {
    reportIndex_ = row;
  } else if (row == memorised && ReportFormsHost().LastReport()) {
    reportIndex_ = conRILAST;
  } else {
    reportIndex_ = conRINONE;
  }
  FormShow();
  if (editReport_->IsInvalid) ShowInvalidReport();
}

void TfrmPrint::SelectNew() {
  // Leaves reportIndex_ as conRINEW and closes the dialog with accept.
  reportIndex_ = conRINEW;
  accept();
}

void TfrmPrint::cmdRestartClick() {
  // While set, SetReportTypeAndTabs keeps the open tab if the report's type still shows it.
  restarting_ = true;
  FormShow();
  restarting_ = false;
}

void TfrmPrint::cmdHelpClick() { ShowContextHelp(this); }
