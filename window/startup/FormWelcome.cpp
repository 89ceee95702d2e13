/*
 * Runs the welcome window as a modal choice whose result code tells the start-up what to do. The
 * new and sample buttons end it at once with their codes. Browse ends it only after a file was
 * chosen and stored as the planner file. FormCreate sets the help context, the texts and the
 * centred position.
 */
#include "FormWelcome.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "ModFileDialogs.h"
#include "ModMain.h"
#include "ModProg.h"
#include "WindowCommon.h"
#include "WindowHelpers.h"
#include "ui_FormWelcome.h"

TfrmWelcome::TfrmWelcome(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TfrmWelcome>()) {
  ui->setupUi(this);
  // The size is fixed before FormCreate runs, so size() is final when the form is centred.
  setFixedSize(305, 193);
  connect(ui->cmdWelcomeNew, &QPushButton::clicked, this, [this] { done(conWelcomeNew); });
  connect(ui->cmdWelcomeSample, &QPushButton::clicked, this, [this] { done(conWelcomeSample); });
  connect(ui->cmdWelcomeBrowse, &QPushButton::clicked, this, &TfrmWelcome::cmdWelcomeBrowseClick);
  connect(ui->cmdWelcomeHelp, &QPushButton::clicked, this, &TfrmWelcome::cmdWelcomeHelpClick);
  FormCreate();
}

TfrmWelcome::~TfrmWelcome() = default;

void TfrmWelcome::FormCreate() {
  SetHelpFile();
  setProperty(conHelpContextProperty, conHelpContext);
  QFont heading = ui->lblWelcome->font();
  heading.setPixelSize(21);
  ui->lblWelcome->setFont(heading);
  ui->lblWelcome->setText(QStringLiteral("Welcome to Corvalen!"));
  ui->lblWhatToDo->setText(QStringLiteral("There is no planner file specified to open. ") +
                           QStringLiteral("What would you like to do?"));
  setWindowTitle(ApplicationTitle());
  // Closing the window without a choice gives none of the three codes, which ShowWelcome takes as
  // the end of the run.
  setResult(0);
  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TfrmWelcome::SetNewPlannerAvailable(bool available) { ui->cmdWelcomeNew->setEnabled(available); }

void TfrmWelcome::cmdWelcomeBrowseClick() {
  const QString path = BrowseForFileToOpen(true, false, false, false, false);
  if (path.isEmpty()) return;  // the window stays open
  // The path goes to the program object, where ShowWelcome finds it after conWelcomeBrowse.
  if (Prog) Prog->PlannerFile = path;
  done(conWelcomeBrowse);
}

void TfrmWelcome::cmdWelcomeHelpClick() { ShowContextHelp(this); }
