/*
 * Runs the backup dialog for the main window's current planner. In backup mode it copies the
 * planner to a chosen file and edits the quick and automatic backup options; in restore mode it
 * opens a chosen backup in place of the planner. LoadSettings copies the planner's options into
 * the controls at construction. The first activation then shows the paths, sets which controls are
 * enabled and counts that state as unchanged. Browsing and box clicks set settingsChanged_, and
 * SaveSettings writes the controls back only while it is set. The manual path is one string shared
 * by every instance for the whole run.
 */
#include "FormBackup.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>

#include "DialogStep.h"
#include "FormCorvalen.h"
#include "ModDates.h"
#include "ModFileDialogs.h"
#include "ModPlanner.h"
#include "ModPlannerBackup.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModShortenPath.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormBackup.h"

bool SameFilePath(const QString& a, const QString& b);

namespace {

// The manual path lives for the whole run, not for one form.
QString& ManualPathRef() {
  static QString path;
  return path;
}

// A save dialog for a backup target; the planner's own file and a read-only
// file are refused (message 22) and the dialog is shown again. Empty when
// the user cancelled.
QString ChooseBackupTarget(const TPlanner* planner) {
  // Loops until a path passes both checks or the dialog is cancelled. A file that does not exist
  // yet is refused only when it names the planner's own file.
  for (;;) {
    const QString path = BrowseForFileToSave(true, false, false, false);
    if (path.isEmpty()) return path;
    const bool own = planner && SameFilePath(path, planner->FilePath());
    const bool readOnly = QFileInfo::exists(path) && PlannerEnvironment().IsReadOnly(path);
    if (!own && !readOnly) return path;
    if (Prog) Prog->Error(22, QStringLiteral("mnuSaveAsClick"), path);
  }
}

void ShowPath(QLabel* label, const QString& path) {
  const QFontMetrics fm(label->font());
  // The label's width less 4 pixels is the room for the text, measured in the label's own font;
  // the tooltip keeps the full path readable.
  label->setText(ShortenPath(path, label->width() - 4, [&fm](const QString& t) { return fm.horizontalAdvance(t); }));
  label->setToolTip(path);
}

}  // namespace

QString TfrmBackup::ManualPath() { return ManualPathRef(); }
void TfrmBackup::ResetManualPath() { ManualPathRef().clear(); }

TfrmBackup::TfrmBackup(TfrmCorvalen& main, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmBackup>()), main_(main) {
  ui->setupUi(this);
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Backup)"));
  ui->cmdOK->setText(QStringLiteral("&Backup"));
  connect(ui->cmdBrowseBackup, &QPushButton::clicked, this, &TfrmBackup::cmdBrowseBackupClick);
  connect(ui->cmdBrowseQuickBackup, &QPushButton::clicked, this, &TfrmBackup::cmdBrowseQuickBackupClick);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           ui->chkQuickBackup, ui->chkAutoBackupClosedown, ui->chkAutoBackupDateRange, ui->chkAutoBackupNumbers,
           ui->optAutoBackupNumbersDay, ui->optAutoBackupNumbersDateTime})
    connect(b, &QAbstractButton::clicked, this, &TfrmBackup::CheckBoxClick);
  connect(ui->cmdApply, &QPushButton::clicked, this, &TfrmBackup::cmdApplyClick);
  connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmBackup::cmdOKClick);
  connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
  LoadSettings();
}

TfrmBackup::~TfrmBackup() = default;

void TfrmBackup::SetMode(int mode) {
  // Only the restore value changes anything: backup is already mode_ from construction, and any
  // other value leaves the form as it is.
  if (mode != conModeRestore) return;
  mode_ = mode;
  setWindowTitle(ApplicationTitle() + QStringLiteral(" (Restore)"));
  ui->panBackup->setTitle(QStringLiteral("Restore from:"));
  ui->cmdOK->setText(QStringLiteral("&Restore"));
  // Without the automatic options the form is shorter by their group; the
  // buttons keep to the right, so OK and Cancel move one place along.
  const int groupHeight = ui->panQuickBackup->sizeHint().height() + layout()->spacing();
  ui->panQuickBackup->hide();
  ui->cmdApply->hide();
  resize(width(), std::max(height() - groupHeight, minimumSizeHint().height()));
}

void TfrmBackup::LoadSettings() {
  TPlanner* planner = main_.Planner();
  if (!planner) return;
  quickBackupPath_ = planner->QuickBackupFilePath();
  ui->chkQuickBackup->setChecked(planner->QuickBackupOn());
  // The saved path is read from the settings file only while this run has none, so a path chosen
  // earlier in the run wins over it.
  if (ManualPathRef().isEmpty() && KVIni) ManualPathRef() = KVIni->GetLastManualBackupPath();
  ui->chkAutoBackupClosedown->setChecked(planner->AutoBackupOnCloseDown());
  ui->chkAutoBackupDateRange->setChecked(planner->AutoBackupOnDateRange());
  // One box stands for both numbering flags. The day option is chosen unless only the
  // date-and-time flag is set, so an option is selected even when neither flag is on.
  ui->chkAutoBackupNumbers->setChecked(planner->AutoBackupNumberDay() || planner->AutoBackupNumberDateTime());
  ui->optAutoBackupNumbersDateTime->setChecked(planner->AutoBackupNumberDateTime());
  if (planner->AutoBackupNumberDay() || !ui->optAutoBackupNumbersDateTime->isChecked())
    ui->optAutoBackupNumbersDay->setChecked(true);
}

void TfrmBackup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TfrmBackup::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TfrmBackup::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Only the shortened paths depend on the width: a resize changes no setting, so Apply stays as it was.
  ShowPaths();
}

// The help context is set on every activation, the rest only on the first. UpdateControls enables
// Apply whenever a quick path exists, so Apply is switched off again and the loaded state counts
// as unchanged until the user edits something.
void TfrmBackup::FormActivate() {
  setProperty(conHelpContextProperty, conHelpContext);
  if (formActive_) return;
  formActive_ = true;
  UpdateControls();
  ui->cmdApply->setEnabled(false);
  settingsChanged_ = false;
}

void TfrmBackup::ShowPaths() {
  // Does nothing before the first activation, so the constructor's LoadSettings draws no path; the
  // labels are filled once the form is shown at its real width.
  if (!formActive_) return;
  ShowPath(ui->lblBackupPath, ManualPathRef());
  ShowPath(ui->lblQuickBackupPath, quickBackupPath_);
}

void TfrmBackup::UpdateControls() {
  if (!formActive_) return;
  ShowPaths();
  // OK needs a manual path to back up to or restore from. The four quick and automatic boxes and
  // Apply need a quick backup path.
  ui->cmdOK->setEnabled(!ManualPathRef().isEmpty());
  const bool quick = !quickBackupPath_.isEmpty();
  for (QWidget* w : std::initializer_list<QWidget*>{ui->chkQuickBackup, ui->chkAutoBackupClosedown,
                                                    ui->chkAutoBackupDateRange, ui->chkAutoBackupNumbers})
    w->setEnabled(quick);
  ui->cmdApply->setEnabled(quick);
  // The two numbering options follow the numbering box, whether or not a quick path is set.
  const bool numbers = ui->chkAutoBackupNumbers->isChecked();
  ui->optAutoBackupNumbersDay->setEnabled(numbers);
  ui->optAutoBackupNumbersDateTime->setEnabled(numbers);
}

void TfrmBackup::cmdBrowseBackupClick() {
  // Restore picks an existing file with no target checks, while backup goes through
  // ChooseBackupTarget. A cancelled dialog leaves the path and the changed flag as they were.
  const QString path = mode_ == conModeRestore ? BrowseForFileToOpen(true, false, false, false, false)
                                               : ChooseBackupTarget(main_.Planner());
  if (path.isEmpty()) return;
  ManualPathRef() = path;
  settingsChanged_ = true;
  UpdateControls();
}

void TfrmBackup::cmdBrowseQuickBackupClick() {
  const QString path = ChooseBackupTarget(main_.Planner());
  if (path.isEmpty()) return;
  quickBackupPath_ = path;
  settingsChanged_ = true;
  UpdateControls();
}

void TfrmBackup::CheckBoxClick() {
  settingsChanged_ = true;
  UpdateControls();
}

void TfrmBackup::cmdApplyClick() {
  // Apply is greyed only when the step reports success. settingsChanged_ stays set, so a later OK
  // writes the settings again.
  if (RunDialogStep([this] { SaveSettings(); })) ui->cmdApply->setEnabled(false);
}

void TfrmBackup::SaveSettings() {
  TPlanner* planner = main_.Planner();
  // Nothing is written unless a browse or box click set settingsChanged_. The manual path goes to
  // the settings file and everything else to the planner.
  if (!settingsChanged_ || !planner) return;
  if (KVIni) KVIni->SetLastManualBackupPath(ManualPathRef());
  planner->SetQuickBackupOn(ui->chkQuickBackup->isChecked());
  planner->SetQuickBackupFilePath(quickBackupPath_);
  planner->SetAutoBackupOnCloseDown(ui->chkAutoBackupClosedown->isChecked());
  planner->SetAutoBackupOnDateRange(ui->chkAutoBackupDateRange->isChecked());
  // Both numbering flags are cleared before one is set, so the planner never holds both. With the
  // box ticked, the day option wins if checked; otherwise date and time is set.
  planner->SetAutoBackupNumberDay(false);
  planner->SetAutoBackupNumberDateTime(false);
  if (ui->chkAutoBackupNumbers->isChecked()) {
    if (ui->optAutoBackupNumbersDay->isChecked())
      planner->SetAutoBackupNumberDay(true);
    else
      planner->SetAutoBackupNumberDateTime(true);
  }
  // The planner is marked changed and the menus and toolbar are refreshed even when only the
  // manual path changed.
  main_.SetPlannerHasChanged();
  main_.EnableMenuToolbar();
}

void TfrmBackup::cmdOKClick() {
  // Backup first saves any changed settings, then copies the planner to the manual path. The form
  // is accepted whatever the step returns.
  RunDialogStep([this] {
    if (mode_ == conModeRestore) {
      RestorePlanner();
    } else {
      SaveSettings();
      if (TPlanner* planner = main_.Planner()) BackupPlanner(*planner, ManualPathRef(), true, false);
    }
  });
  accept();
}

void TfrmBackup::RestorePlanner() {
  // Message 209 is asked as a question, and only a yes answer goes on; with no Prog the restore
  // does nothing.
  if (!Prog || Prog->Error(209, QStringLiteral("RestorePlanner")) != mrYes) return;
  const TPlanner* before = main_.Planner();
  main_.OpenAnotherPlanner(ManualPathRef(), true);
  // A restore that failed or was declined leaves the planner as it was,
  // unmarked.
  if (main_.Planner() != before) main_.SetPlannerHasChanged();
}
