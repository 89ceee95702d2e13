// The planner settings form: creation, the two modes, loading the controls
// from the working planner, the page update and navigation.
#include "FormFileDetails.h"

#include <QKeyEvent>
#include <QLocale>
#include <QTabBar>

#include "DatePicker.h"
#include "ModDates.h"
#include "ModPlanner.h"
#include "ModUndoRing.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormFileDetails.h"

namespace {

// The headings the wizard panel shows for each page.
constexpr const char* PageHeadings[TfrmFileDetails::conPageCount] = {
    "Planner titles:",  "Planner style:", "Planner settings:", "Symbol set:",
    "Resources:",       "Categories and values:", "Columns to show:", "Options:"};

}  // namespace

// current may be null when no planner is open. The working planner is always a fresh one owned by
// the form, and the copier fills it from current only in the settings mode.
TfrmFileDetails::TfrmFileDetails(QWidget* parent, TPlanner* current, TPlannerCopier copier)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmFileDetails>()), current_(current), copier_(std::move(copier)),
      working_(std::make_unique<TPlanner>()) {
  ui->setupUi(this);
  // The working copy never reads the cells (the build takes them from the
  // current planner): they are left out of it.
  if (!copier_) copier_ = [](TPlanner& source, TPlanner& target) { ::CopyPlanner(source, target, false); };
  // The order matters: a button's index equals the title-bar value it stands for, and
  // LoadFromPlanner checks the button at index TitleBar().
  titleBarOptions_ = {ui->optTitleBar0, ui->optTitleBar1, ui->optTitleBar2, ui->optTitleBar3, ui->optTitleBar4};
  // These lists carry their own help context. keyPressEvent reads the property from the focused
  // widget, so F1 on them shows their topic instead of the page's.
  ui->lstCategories->setProperty(conHelpContextProperty, conHelpCategories);
  ui->lstCategoryValues->setProperty(conHelpContextProperty, conHelpCategoryValues);
  // Day 0 means "no date" in a planner file: the pickers stay within the
  // dates a planner can hold.
  for (QDateEdit* picker : {ui->datFrom, ui->datTo}) {
    picker->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    // The locale's short date format is used only when it already shows a four-digit year. For
    // example, a short format of "M/d/yy" lacks "yyyy", so the pickers show dd/MM/yyyy instead.
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy"))
                                 ? QLocale().dateFormat(QLocale::ShortFormat)
                                 : QStringLiteral("dd/MM/yyyy"));
  }
  ui->datFrom->SetDateName(QStringLiteral("start date"));
  ui->datTo->SetDateName(QStringLiteral("end date"));
  ui->pnlWizardButtons->lower();
  // The widths are taken once, from the current planner as the form opens, before any mode is set.
  // They stay empty when there is no current planner.
  BuildColumnWidthMap();
  ConnectControls();
  // eventFilter turns the Delete key on these four lists into their delete commands.
  for (QWidget* list : {static_cast<QWidget*>(ui->lstDailyTimePeriods), static_cast<QWidget*>(ui->lstCategories),
                        static_cast<QWidget*>(ui->lstCategoryValues), static_cast<QWidget*>(ui->lstColumnsSelected)})
    list->installEventFilter(this);
}

TfrmFileDetails::~TfrmFileDetails() = default;

// Only visible slots are recorded, each width stored as text. A field index within the resource
// fields gives the field name, and otherwise a category index of zero or more gives the category
// name. A slot with neither, or with an empty name, is left out. For example, slot FieldIndex 0,
// Width 100 becomes {ResourceFieldNames[0], "100"}.
void TfrmFileDetails::BuildColumnWidthMap() {
  columnWidths_.clear();
  if (!current_) return;
  for (int slot = 0; slot < TPlanner::conColumnSlots; ++slot) {
    const TColumnSlot& s = current_->ColumnSlot(slot);
    if (!s.Visible) continue;
    // Keyed by the long field name or the category name, the names the
    // build looks the widths up by.
    QString key;
    if (s.FieldIndex >= 0 && s.FieldIndex < conResourceFieldCount)
      key = QLatin1String(ResourceFieldNames[s.FieldIndex]);
    else if (s.CategoryIndex >= 0)
      key = current_->GetCategory(s.CategoryIndex);
    if (!key.isEmpty()) columnWidths_.append({key, QString::number(s.Width)});
  }
}

void TfrmFileDetails::ConnectControls() {
  connect(ui->cmdNext, &QPushButton::clicked, this, [this]() {
    // On the wizard's last page Next acts as Finish. In the settings mode Next is hidden.
    if (mode_ == 0 && CurrentPage() == conPageCount - 1)
      actOKExecute();
    else
      actNextExecute();
  });
  connect(ui->cmdBack, &QPushButton::clicked, this, &TfrmFileDetails::actBackExecute);
  connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmFileDetails::actOKExecute);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmFileDetails::reject);
  connect(ui->cmdWizardCancel, &QPushButton::clicked, this, &TfrmFileDetails::reject);
  connect(ui->cmdHelp, &QPushButton::clicked, this, &TfrmFileDetails::actHelpExecute);
  connect(ui->cmdWizardHelp, &QPushButton::clicked, this, &TfrmFileDetails::actHelpExecute);
  connect(ui->pgcPages, &QTabWidget::currentChanged, this, [this]() {
    // ShowPage and SetMode raise updating_, so their own page changes stop here and call
    // UpdatePage themselves. A tab clicked in the settings mode is updated on this line.
    if (Updating()) return;
    if (mode_ == 1) UpdatePage();
    setProperty(conHelpContextProperty, HelpContext());
  });

  // Titles.
  connect(ui->txtTitle1, &QLineEdit::textEdited, this, &TfrmFileDetails::TitleEdited);
  connect(ui->txtTitle2, &QLineEdit::textEdited, this, &TfrmFileDetails::TitleEdited);

  // Style page.
  for (QRadioButton* o : {ui->optStandard, ui->optCalendar, ui->optFixedDate})
    connect(o, &QRadioButton::clicked, this, &TfrmFileDetails::StyleClick);
  connect(ui->spnWeeks, &QSpinBox::valueChanged, this, &TfrmFileDetails::spnWeeksChanged);
  connect(ui->spnStandardFrom, &QSpinBox::valueChanged, this, &TfrmFileDetails::spnStandardFromChanged);
  connect(ui->spnYear, &QSpinBox::valueChanged, this, &TfrmFileDetails::spnYearChanged);
  connect(ui->datFrom, &QDateEdit::dateChanged, this, &TfrmFileDetails::datFromToChanged);
  connect(ui->datTo, &QDateEdit::dateChanged, this, &TfrmFileDetails::datFromToChanged);
  // Both start-day lists share one handler; the flag says whether the second list sent the change.
  connect(ui->cmbStartDay, &QComboBox::currentIndexChanged, this, [this](int i) { StartDayChanged(i, false); });
  connect(ui->cmbStartDay2, &QComboBox::currentIndexChanged, this, [this](int i) { StartDayChanged(i, true); });

  // Settings page.
  connect(ui->spnDays, &QSpinBox::valueChanged, this, &TfrmFileDetails::spnDaysChanged);
  // A change to the working days only revalidates the page and refreshes the buttons.
  connect(ui->spnWorkingDays, &QSpinBox::valueChanged, this, [this]() { UpdatePage(); });
  connect(ui->cmdAdd, &QPushButton::clicked, this, &TfrmFileDetails::cmdAddClick);
  connect(ui->cmdChange, &QPushButton::clicked, this, &TfrmFileDetails::cmdChangeClick);
  connect(ui->lstDailyTimePeriods, &QListWidget::itemDoubleClicked, this, &TfrmFileDetails::cmdChangeClick);
  connect(ui->cmdCopy, &QPushButton::clicked, this, &TfrmFileDetails::cmdCopyClick);
  connect(ui->cmdDelete, &QPushButton::clicked, this, &TfrmFileDetails::cmdDeleteClick);
  connect(ui->cmdMoveUp, &QPushButton::clicked, this, [this]() { cmdMoveClick(-1); });
  connect(ui->cmdMoveDown, &QPushButton::clicked, this, [this]() { cmdMoveClick(1); });
  connect(ui->lstDailyTimePeriods, &QListWidget::currentRowChanged, this, &TfrmFileDetails::EnablePeriodActions);

  // Symbol-set and resources pages.
  for (QRadioButton* o : {ui->optIcon0, ui->optIcon2, ui->optIcon3})
    connect(o, &QRadioButton::clicked, this, [this]() { UpdatePage(); });
  // The copy-categories box shares the handler of the three resource choices, since it also
  // changes what the resources page takes.
  for (QAbstractButton* o : std::initializer_list<QAbstractButton*>{ui->optResources0, ui->optResources1,
                                                                    ui->optResources2, ui->chkCopyCategories})
    connect(o, &QAbstractButton::clicked, this, &TfrmFileDetails::ResourceOptionClick);
  connect(ui->cmdBrowseIcons, &QPushButton::clicked, this, [this]() { cmdBrowseClick(false); });
  connect(ui->cmdBrowseResources, &QPushButton::clicked, this, [this]() { cmdBrowseClick(true); });

  // Categories page.
  connect(ui->lstCategories, &QListWidget::currentRowChanged, this, [this]() {
    // The values list shows the selected category's values, so it is refilled on each category
    // change made by the user.
    if (Updating()) return;
    FillCategoryValues();
    EnableCategoryActions();
  });
  connect(ui->lstCategoryValues, &QListWidget::currentRowChanged, this, [this]() {
    if (!Updating()) EnableCategoryActions();
  });
  connect(ui->cmdCategoryAdd, &QPushButton::clicked, this, &TfrmFileDetails::cmdCategoryAddClick);
  connect(ui->cmdCategoryDelete, &QPushButton::clicked, this, &TfrmFileDetails::cmdCategoryDeleteClick);
  connect(ui->cmdCategoryChange, &QPushButton::clicked, this, &TfrmFileDetails::cmdCategoryChangeClick);
  connect(ui->cmdValueAdd, &QPushButton::clicked, this, &TfrmFileDetails::cmdValueAddClick);
  connect(ui->cmdValueDelete, &QPushButton::clicked, this, &TfrmFileDetails::cmdValueDeleteClick);
  connect(ui->cmdValueChange, &QPushButton::clicked, this, &TfrmFileDetails::cmdValueChangeClick);
  // While values are maintained automatically, the panel for editing them is hidden.
  connect(ui->chkCategoryValuesAutoMaintain, &QCheckBox::toggled, this,
          [this](bool on) { ui->pnlCategoryValues->setVisible(!on); });

  // Columns page.
  connect(ui->cmdColumnAdd, &QPushButton::clicked, this,
          [this]() { MoveColumn(ui->lstColumns, ui->lstColumnsSelected); });
  // A double-click moves an item just as the Add and Remove buttons do.
  connect(ui->lstColumns, &QListWidget::itemDoubleClicked, this,
          [this]() { MoveColumn(ui->lstColumns, ui->lstColumnsSelected); });
  connect(ui->cmdColumnRemove, &QPushButton::clicked, this,
          [this]() { MoveColumn(ui->lstColumnsSelected, ui->lstColumns); });
  connect(ui->lstColumnsSelected, &QListWidget::itemDoubleClicked, this,
          [this]() { MoveColumn(ui->lstColumnsSelected, ui->lstColumns); });
  connect(ui->cmdColumnUp, &QPushButton::clicked, this, [this]() { cmdColumnUpDownClick(-1); });
  connect(ui->cmdColumnDown, &QPushButton::clicked, this, [this]() { cmdColumnUpDownClick(1); });
  connect(ui->lstColumns, &QListWidget::currentRowChanged, this, &TfrmFileDetails::EnableColumnActions);
  connect(ui->lstColumnsSelected, &QListWidget::currentRowChanged, this, &TfrmFileDetails::EnableColumnActions);
}

// Any mode other than 1 means the wizard (0). updating_ is raised while the planner and controls
// are set up, so the signals this raises run no handlers. One UpdatePage afterwards sets the
// buttons for the first page.
void TfrmFileDetails::SetMode(int mode) {
  mode_ = mode == 1 ? 1 : 0;
  ++updating_;
  if (mode_ == 0) {
    helpBase_ = conHelpWizard;
    SetUpNewPlanner();
  } else {
    helpBase_ = conHelpSettings;
    SetUpFileSettings();
  }
  --updating_;
  setProperty(conHelpContextProperty, HelpContext());
  UpdatePage();
}

void TfrmFileDetails::SetUpNewPlanner() {
  TPlanner& w = *working_;
  w.SetTitle1(QStringLiteral("New planner"));
  w.SetTitleBar(conTBNAME1);
  w.SetStyle(conPSSTANDARD);
  // The Monday after the last Sunday on or before today, to that Sunday
  // plus 210 days: thirty whole weeks.
  const int today = DayOf(Today());
  // Qt numbers days 1 (Monday) to 7 (Sunday), so % 7 gives 0 on a Sunday. For example, on a
  // Wednesday (3) sunday = today − 3; the start is today − 2 (Monday) and the end is sunday + 210,
  // a Sunday 30 weeks on.
  const int sunday = today - (DateTimeToDate(today).dayOfWeek() % 7);
  w.SetActiveStartDate(sunday + 1);
  w.SetActiveEndDate(sunday + 210);
  w.SetStartDay(1);
  w.SetDaysInWeek(7);
  TWorkingDays days;
  for (int d = 1; d <= 5; ++d) days.Include(d);
  w.SetWorkingDays(days);
  w.SetWeeks(30);
  w.SetUpPlannerDates();
  // A new planner starts with two daily periods, and each of its two categories gets a single
  // empty value.
  w.CreateDailyTimePeriods({QStringLiteral("AM"), QStringLiteral("PM")});
  w.CreateCategories({QStringLiteral("Department"), QStringLiteral("Employee type")});
  for (int k = 0; k < w.CategoryCount(); ++k) w.CreateCategoryValues(k, {QString()});
  w.SetShowBirthdayMessages(true);
  w.SetShowStartEndMessages(true);
  w.SetShowReminders(true);
  w.SetVersionOutput(QStringLiteral("Corvalen v4.0"));
  // Slot 0, the first resource field at width 100, is the one column a new planner shows.
  TColumnSlot name;
  name.Visible = true;
  name.FieldIndex = 0;
  name.Width = 100;
  w.SetColumnSlot(0, name);

  // The wizard hides the tab bar, so pages change only through Back and Next. Back starts disabled
  // on the first page.
  for (int i = 0; i < conPageCount; ++i) ui->pgcPages->setTabVisible(i, true);
  ui->pgcPages->tabBar()->hide();
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (New planner)"));
  ui->pnlOKCancel->hide();
  ui->pnlWizardButtons->show();
  ui->cmdBack->setEnabled(false);
  ui->pgcPages->setCurrentIndex(0);
  // Copying a period is offered only in the settings mode.
  ui->cmdCopy->setEnabled(false);
  ui->cmdCopy->hide();
  ui->cmdOK->setText(QStringLiteral("Finish"));
  LoadFromPlanner();
  // The wizard button panel is stretched over the whole form and kept beneath the pages and
  // buttons.
  ui->pnlWizardButtons->setGeometry(rect());
  ui->pnlWizardButtons->lower();
  ui->wizWizard->show();
  ui->wizWizard->BoundTo(ui->pgcPages, TWizardBox::conBTPAGE);
  ui->wizWizard->BoundTo(ui->cmdWizardHelp, TWizardBox::conBTHELP);
  ui->wizWizard->BoundTo(ui->cmdBack, TWizardBox::conBTBACK);
  ui->wizWizard->BoundTo(ui->cmdNext, TWizardBox::conBTNEXT);
  ui->wizWizard->BoundTo(ui->cmdWizardCancel, TWizardBox::conBTCANCEL);
  ui->cmdNext->setDefault(true);
}

void TfrmFileDetails::SetUpFileSettings() {
  if (current_) {
    // When there is no current planner, the working planner stays the empty one made by the
    // constructor.
    copier_(*current_, *working_);
    // The working planner belongs to no file: what the form changes in it
    // (a renamed category in a personal view) never reaches the user's
    // settings while the form is open.
    working_->SetFilePath(QString());
  }
  for (int i = 0; i < conPageCount; ++i) ui->pgcPages->setTabVisible(i, true);
  ui->pgcPages->tabBar()->show();
  // The symbol-set and resources pages (3 and 4) exist only in the wizard.
  ui->pgcPages->setTabVisible(3, false);
  ui->pgcPages->setTabVisible(4, false);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (File settings)"));
  ui->cmdNext->hide();
  ui->cmdBack->hide();
  ui->cmdWizardHelp->hide();
  ui->cmdWizardCancel->hide();
  ui->pnlOKCancel->show();
  ui->cmdOK->setDefault(true);
  ui->pgcPages->setCurrentIndex(0);
  ui->wizWizard->hide();
  ui->wizWizard->BoundTo(ui->pgcPages, TWizardBox::conBTPAGEWHOLE);
  LoadFromPlanner();
}

void TfrmFileDetails::LoadFromPlanner() {
  TPlanner& w = *working_;
  // updating_ stays raised while every control is filled, so no handler runs on a half-loaded
  // form.
  ++updating_;
  rangeMoved_ = false;
  // Titles and the file path.
  // Typing is limited to 30 characters; a longer title the planner already
  // has is shown whole, so confirming without a change never shortens it.
  ui->txtTitle1->setMaxLength(std::max(30, static_cast<int>(w.Title1().size())));
  ui->txtTitle2->setMaxLength(std::max(30, static_cast<int>(w.Title2().size())));
  ui->txtTitle1->setText(w.Title1());
  ui->txtTitle2->setText(w.Title2());
  // The file path shows only in the settings mode with a current planner. It is shortened to fit
  // the label, and the whole path is in the tooltip.
  if (mode_ == 1 && current_) {
    ui->lblFilePath->setText(ShortenedForLabel(current_->FilePath(), ui->lblFilePath, 8));
    ui->lblFilePath->setToolTip(current_->FilePath());
    ui->lblFilePath->show();
  } else {
    ui->lblFilePath->hide();
  }

  // Spinner ranges and the dates. The weeks are the whole weeks from the
  // week's first day on or before the active start to the active end, so
  // the spinner never shows fewer weeks than the planner covers; nothing
  // here moves the working dates.
  ui->spnYear->setRange(1998, 2100);
  ui->spnWeeks->setRange(4, 150);
  ui->spnDays->setRange(4, 7);
  ui->spnWorkingDays->setRange(1, 7);
  ui->datFrom->setDate(DateTimeToDate(w.ActiveStartDate()));
  ui->datTo->setDate(DateTimeToDate(w.ActiveEndDate()));
  int weekStart = DayOf(w.ActiveStartDate());
  // Steps back from the active start, at most seven days, to the planner's start day. For example,
  // with a Wednesday start and a Monday start day, weekStart is two days earlier. An end 209 days
  // after that Monday gives (209 + 7) / 7 = 30 weeks.
  for (int i = 0; i < 7 && DateTimeToDate(weekStart).dayOfWeek() != w.StartDay(); ++i) --weekStart;
  const int weeks = (DayOf(w.ActiveEndDate()) - weekStart + 7) / 7;
  ui->spnWeeks->setValue(std::clamp(weeks, 4, 150));
  weeksValue_ = ui->spnWeeks->value();
  ui->spnStandardFrom->setValue(0);
  fromValue_ = 0;
  const int year = DateTimeToDate(w.ActiveStartDate()).year();
  // A start year outside 1998–2100 is shown clamped, and the label shows the clamped year.
  ui->spnYear->setValue(std::clamp(year, 1998, 2100));
  ui->lblYear->setText(QString::number(ui->spnYear->value()));
  // Any style other than calendar or fixed date is shown as standard.
  switch (w.Style()) {
    case conPSCALENDAR:
      ui->optCalendar->setChecked(true);
      break;
    case conPSFIXEDDATE:
      ui->optFixedDate->setChecked(true);
      break;
    default:
      ui->optStandard->setChecked(true);
      break;
  }
  shownStyle_ = ChosenStyle();
  ApplyStyle(true);

  // Start day, days in week, working days.
  for (QComboBox* list : {ui->cmbStartDay, ui->cmbStartDay2}) {
    list->clear();
    // The lists begin with Sunday (Qt day 7), so index StartDay % 7 selects the day: Sunday 7
    // gives 0 and Monday 1 gives 1.
    for (int d : {7, 1, 2, 3, 4, 5, 6}) list->addItem(QLocale().dayName(d, QLocale::LongFormat));
    list->setCurrentIndex(w.StartDay() % 7);
  }
  ui->spnDays->setValue(w.DaysInWeek());
  int working = 0;
  for (int d = 1; d <= 7; ++d) working += w.WorkingDays().Contains(d) ? 1 : 0;
  // The maximum is set before the value, so the count can never exceed the days in the week. A
  // planner with no working days shows 1.
  ui->spnWorkingDays->setMaximum(w.DaysInWeek());
  ui->spnWorkingDays->setValue(std::clamp(working, 1, w.DaysInWeek()));
  ApplyStartDay(false);

  // Daily time periods.
  ui->lstDailyTimePeriods->clear();
  // periodOrigins_ keeps each row's original period index. The rows start in the planner's order,
  // 0, 1, 2 and so on.
  periodOrigins_.clear();
  for (int s = 0; s < w.Shifts(); ++s) {
    ui->lstDailyTimePeriods->addItem(w.GetShiftName(s));
    periodOrigins_.push_back(s);
  }
  if (ui->lstDailyTimePeriods->count() > 0) ui->lstDailyTimePeriods->setCurrentRow(0);
  ShowDateRange();

  // Symbol set and resources.
  ui->optIcon3->setText(QStringLiteral("Use the symbol set from another planner, toolbar or symbol data file"));
  // Each load resets the symbol and resource choices to their first option. The choices that take
  // from the current planner need one to exist.
  ui->optIcon0->setChecked(true);
  ui->optResources0->setChecked(true);
  ui->optIcon2->setEnabled(current_ != nullptr);
  ui->optResources1->setEnabled(current_ != nullptr);

  // Categories, columns, title bar.
  ui->chkCategoryValuesAutoMaintain->setChecked(mode_ == 0 ? true : w.CategoryValueAutoMaintain());
  ui->pnlCategoryValues->setVisible(!ui->chkCategoryValuesAutoMaintain->isChecked());
  FillCategoryLists();
  FillColumnLists();
  FillTitleBarOptions();
  const int bar = static_cast<int>(w.TitleBar());
  // A title-bar value outside the five buttons checks none of them.
  if (bar >= 0 && bar < static_cast<int>(titleBarOptions_.size())) titleBarOptions_[bar]->setChecked(true);
  ui->chkBirthdays->setChecked(w.ShowBirthdayMessages());
  ui->chkStartFinishDates->setChecked(w.ShowStartEndMessages());
  ui->chkReminders->setChecked(w.ShowReminders());

  // E-mail: the third choice only for a planner on the network.
  const bool network = mode_ == 1 && current_ && current_->IsOnNetwork();
  ui->optEmail2->setVisible(network);
  if (network && w.AllowEmailOnlyWhenEditing())
    ui->optEmail2->setChecked(true);
  else if (w.AllowEmail())
    ui->optEmail1->setChecked(true);
  else
    ui->optEmail0->setChecked(true);
  --updating_;
  ui->txtTitle1->setFocus();
}

int TfrmFileDetails::CurrentPage() const { return ui->pgcPages->currentIndex(); }

void TfrmFileDetails::ShowPage(int page) {
  // An out-of-range page is ignored. updating_ silences the tab-change handler, and UpdatePage
  // then runs once.
  if (page < 0 || page >= conPageCount) return;
  ++updating_;
  ui->pgcPages->setCurrentIndex(page);
  --updating_;
  UpdatePage();
}

// Counts weeks from the chosen start to the active end, inclusive. For example, a start on day 100
// and an end on day 309 give 209 / 7 + 1 = 30.
int TfrmFileDetails::WeeksShown() const {
  // A standard planner's weeks are counted from the first day of the week
  // of its start, as the weeks spinner counts them.
  const int start = DayOf(ChosenStyle() == conPSSTANDARD ? StandardStartDate() : working_->ActiveStartDate());
  return (DayOf(working_->ActiveEndDate()) - start) / 7 + 1;
}

// Page 0 needs one non-blank title. Pages 1 and 2 need a start before the end and 4 to 150 weeks.
// Pages 3 and 4 need a file once their browse choice is on. Page 6 needs one selected column, and
// every other page passes.
bool TfrmFileDetails::PageIsValid(int page) const {
  switch (page) {
    case 0:
      return !Trim(ui->txtTitle1->text()).isEmpty() || !Trim(ui->txtTitle2->text()).isEmpty();
    case 1:
    case 2: {
      const int weeks = WeeksShown();
      return DayOf(working_->ActiveStartDate()) < DayOf(working_->ActiveEndDate()) && weeks >= 4 && weeks <= 150;
    }
    case 3:
      return !(ui->optIcon3->isChecked() && iconFilePath_.isEmpty());
    case 4:
      return !(ui->optResources2->isChecked() && resourcesFilePath_.isEmpty());
    case 6:
      return ui->lstColumnsSelected->count() > 0;
    default:
      return true;
  }
}

void TfrmFileDetails::UpdatePage() {
  if (Updating()) return;
  const int page = CurrentPage();
  ui->cmdBack->setEnabled(page != 0);
  ui->pnlBrowseIcons->hide();
  ui->pnlBrowseResources->hide();
  ui->wizWizard->SetCaption(QLatin1String(PageHeadings[page]));
  const bool valid = PageIsValid(page);
  if (page == 3 && ui->optIcon3->isChecked()) {
    ui->pnlBrowseIcons->show();
    ui->lblIconFile->setText(ShortenedForLabel(iconFilePath_, ui->lblIconFile, 4));
  }
  if (page == 4) {
    if (ui->optResources2->isChecked()) {
      ui->pnlBrowseResources->show();
      ui->lblResourcesFile->setText(ShortenedForLabel(resourcesFilePath_, ui->lblResourcesFile, 4));
    }
    ui->chkCopyCategories->setEnabled(ui->optResources1->isChecked() || ui->optResources2->isChecked());
    // The categories are rebuilt only when the page is valid after a change of resource source.
    // Clearing the flag keeps the next update from rebuilding them again.
    if (valid && resourceSourceChanged_) {
      RebuildWorkingCategories();
      resourceSourceChanged_ = false;
    }
  }
  // The settings mode enables OK from the page shown. The wizard's Next becomes Finish on the last
  // page and is disabled while the page is invalid.
  if (mode_ == 1) {
    ui->cmdOK->setEnabled(valid);
  } else {
    ui->cmdNext->setText(page == conPageCount - 1 ? QStringLiteral("Finish") : QStringLiteral("&Next >"));
    ui->cmdNext->setEnabled(valid);
  }
  setProperty(conHelpContextProperty, HelpContext());
}

void TfrmFileDetails::actNextExecute() {
  // A date typed but not yet accepted is read first. A refused date, or an invalid page, keeps the
  // wizard where it is.
  if (!ReadTypedDates(this) || !PageIsValid(CurrentPage())) return;
  int page = CurrentPage() + 1;
  if (page >= conPageCount) return;
  ShowPage(page);
}

void TfrmFileDetails::actBackExecute() {
  // A date typed on the page is read (or refused) before the page is left.
  const int page = CurrentPage() - 1;
  if (page < 0 || !ReadTypedDates(this)) return;
  ShowPage(page);
}

void TfrmFileDetails::actHelpExecute() { ShowHelpContext(HelpContext()); }

bool TfrmFileDetails::eventFilter(QObject* watched, QEvent* event) {
  // Delete is consumed for these four lists even while their command is disabled, so the list
  // itself never handles the key.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // The Delete key runs the delete command of the list with the focus,
    // while that command is enabled.
    QWidget* focus = focusWidget();
    QPushButton* command = nullptr;
    if (focus == ui->lstDailyTimePeriods)
      command = ui->cmdDelete;
    else if (focus == ui->lstCategories)
      command = ui->cmdCategoryDelete;
    else if (focus == ui->lstCategoryValues)
      command = ui->cmdValueDelete;
    else if (focus == ui->lstColumnsSelected)
      command = ui->cmdColumnRemove;
    if (command) {
      if (command->isEnabled()) command->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmFileDetails::keyPressEvent(QKeyEvent* event) {
  // F1 prefers the help context of the focused widget and falls back to the page's context.
  if (event->key() == Qt::Key_F1) {
    // A list with its own context answers for itself.
    const QVariant own = focusWidget() ? focusWidget()->property(conHelpContextProperty) : QVariant();
    ShowHelpContext(own.isValid() ? own.toInt() : HelpContext());
    return;
  }
  QDialog::keyPressEvent(event);
}
