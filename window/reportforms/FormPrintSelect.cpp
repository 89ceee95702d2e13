/*
 * Runs a modal chooser for what to print or edit, built from the host's current planner. The
 * constructor lists that planner's memorised reports, enables only the choices that can be used,
 * and selects the first enabled one. Each radio handler writes the code the caller later reads
 * from ReportIndex(). Create, Edit, Defaults and Cancel set action_ and close the dialog. Print
 * acts at once without closing, then checks again whether a last report exists.
 */
#include "FormPrintSelect.h"

#include "MainActions.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "PrintTarget.h"
#include "ReportFormsHost.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormPrintSelect.h"

TfrmPrintSelect::TfrmPrintSelect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmPrintSelect>()) {
  ui->setupUi(this);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Select a report)"));
  setProperty(conHelpContextProperty, conHelpContext);
  for (QLabel* label : {ui->lblWhat, ui->lblCreate, ui->lblExisting, ui->lblSettings}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  connect(ui->cmdCreate, &QPushButton::clicked, this, &TfrmPrintSelect::cmdCreateClick);
  connect(ui->cmdEdit, &QPushButton::clicked, this, &TfrmPrintSelect::cmdEditClick);
  connect(ui->cmdDefaults, &QPushButton::clicked, this, &TfrmPrintSelect::cmdDefaultsClick);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmPrintSelect::cmdCancelClick);
  connect(ui->cmdHelp, &QPushButton::clicked, this, &TfrmPrintSelect::cmdHelpClick);
  connect(ui->cmdPrint, &QPushButton::clicked, this, &TfrmPrintSelect::cmdPrintClick);
  connect(ui->optReportMemorised, &QRadioButton::clicked, this, &TfrmPrintSelect::optReportMemorisedClick);
  connect(ui->optReportLast, &QRadioButton::clicked, this, &TfrmPrintSelect::optReportLastClick);
  connect(ui->optReportQuickPrint, &QRadioButton::clicked, this, &TfrmPrintSelect::optReportQuickPrintClick);
  connect(ui->optReportKey, &QRadioButton::clicked, this, &TfrmPrintSelect::optReportKeyClick);
  connect(ui->cmbMemReports, &QComboBox::activated, this, &TfrmPrintSelect::cmbMemReportsChange);

  // This must run before the default choice below, which tests whether optReportLast is enabled.
  EnableLastReport();
  const TPlanner* planner = ReportFormsHost().CurrentPlanner();
  const int reports = planner ? planner->ReportCount() : 0;
  if (reports > 0) {
    for (int i = 0; i < reports; ++i) ui->cmbMemReports->addItem(planner->Report(i)->Title);
    ui->cmbMemReports->setCurrentIndex(0);
    // Read only when there are reports. Otherwise quickPrintIndex_ stays 0, but the QuickPrint
    // option is then disabled and cannot be chosen.
    quickPrintIndex_ = planner->QuickPrintReportNumber();
    // Report() may give null here: the caption then shows an empty title.
    const TReport* quick = planner->Report(quickPrintIndex_);
    // The title is shown as it is: an "&" in it is no shortcut letter.
    ui->optReportQuickPrint->setText(QStringLiteral("QuickPrint report [") + PlainCaption(quick ? quick->Title : QString()) +
                                     QStringLiteral("]"));
  }
  // With no planner or no memorised reports, the list, the memorised option and the QuickPrint
  // option are all off, so the default falls to the last report or the symbols key.
  ui->cmbMemReports->setEnabled(reports > 0);
  ui->optReportMemorised->setEnabled(reports > 0);
  ui->optReportQuickPrint->setEnabled(reports > 0);

  // The first choice that can be made is selected.
  if (ui->optReportMemorised->isEnabled()) {
    ui->optReportMemorised->setChecked(true);
    optReportMemorisedClick();
  } else if (ui->optReportLast->isEnabled()) {
    ui->optReportLast->setChecked(true);
    optReportLastClick();
  } else {
    ui->optReportKey->setChecked(true);
    optReportKeyClick();
  }
  // Creating a report needs a planner with at least one resource.
  ui->cmdCreate->setEnabled(planner && planner->ResourceCount() > 0);
}

TfrmPrintSelect::~TfrmPrintSelect() = default;

void TfrmPrintSelect::EnableLastReport() { ui->optReportLast->setEnabled(ReportFormsHost().LastReport() != nullptr); }

void TfrmPrintSelect::optReportMemorisedClick() {
  // The combo is enabled only when it has items, so the index is 0 or more here.
  reportIndex_ = ui->cmbMemReports->currentIndex();
  ui->cmdEdit->setEnabled(true);
}

void TfrmPrintSelect::optReportLastClick() {
  reportIndex_ = -1;
  ui->cmdEdit->setEnabled(true);
}

void TfrmPrintSelect::optReportQuickPrintClick() {
  reportIndex_ = quickPrintIndex_;
  ui->cmdEdit->setEnabled(true);
}

void TfrmPrintSelect::optReportKeyClick() {
  // Edit is not offered for the symbols key.
  reportIndex_ = -2;
  ui->cmdEdit->setEnabled(false);
}

// Picking from the list also selects the memorised option, so reportIndex_ follows the list.
void TfrmPrintSelect::cmbMemReportsChange() {
  ui->optReportMemorised->setChecked(true);
  optReportMemorisedClick();
}

void TfrmPrintSelect::cmdCreateClick() {
  action_ = conPSCREATE;
  accept();
}

void TfrmPrintSelect::cmdEditClick() {
  action_ = conPSEDIT;
  accept();
}

// Defaults is an edit of the default print settings, told apart from other edits by index -3.
void TfrmPrintSelect::cmdDefaultsClick() {
  action_ = conPSEDIT;
  reportIndex_ = -3;
  accept();
}

void TfrmPrintSelect::cmdCancelClick() {
  action_ = conPSNONE;
  reject();
}

void TfrmPrintSelect::cmdHelpClick() { ShowContextHelp(this); }

// Printing reads the radio buttons and the list directly, not reportIndex_, and leaves the dialog
// open.
void TfrmPrintSelect::cmdPrintClick() {
  TReportFormsHost& host = ReportFormsHost();
  TPlanner* planner = host.CurrentPlanner();
  if (ui->optReportKey->isChecked()) {
    // The symbols key is printed as a report of its own that is not kept.
    if (!planner) return;
    TReport key(planner);
    key.SetReportType(conRTSYMBOLSKEY);
    const std::unique_ptr<TPrintTarget> target = host.CreatePrintTarget();
    const bool printed = key.PrintReport(*target);
    // The report's canvas is cleared while the target still exists, so nothing refers to it once
    // the target goes at the end of this block.
    key.Canvas = nullptr;
    if (!printed) ShowPrintFailure(target.get(), QStringLiteral("cmdPrintClick"), key.Title);
  } else {
    TReport* report = nullptr;
    if (ui->optReportLast->isChecked()) {
      report = host.LastReport();
    } else if (planner) {
      report = planner->Report(ui->optReportQuickPrint->isChecked() ? quickPrintIndex_
                                                                    : ui->cmbMemReports->currentIndex());
      if (report) {
        // A memorised or QuickPrint report gets its names and dates set up again from its own
        // range type, date basis and intervals before it prints.
        report->SetUpNames();
        report->SetUpDates(report->DateRangeType, report->DatesToUse, report->Intervals());
      }
    }
    // The last report prints as it stands. With no planner or no last report, nothing prints.
    if (report) host.PrintReportAndSave(*report);
  }
  // A print may have made a last report available, so the option is checked again.
  EnableLastReport();
}
