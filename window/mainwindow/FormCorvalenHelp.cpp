// Main window: the Help menu (help pages, the sample planners, About) and
// Contact; the program's own printer check, print target, link handler and
// About box.
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include "DesktopLink.h"
#include "DialogOwner.h"
#include "FormCorvalen.h"
#include "FormSplash.h"
#include "ModFiles.h"
#include "ModGlobal.h"
#include "ModProg.h"
#include "PainterTarget.h"
#include "ReportFormsHost.h"
#include "WindowHelpers.h"

bool PrinterIsOKOrChooseFile(bool showError, const std::function<bool()>& showPrinterDialog) {
  if (PrinterIsOK(false)) return true;
  if (showError && showPrinterDialog) {
    // The user's Cancel ends the command: no printer was asked for, and
    // none is missing.
    if (!showPrinterDialog()) return false;
    if (PrinterIsOK(false)) return true;
  }
  return PrinterIsOK(showError);
}

TMainCommandServices ProgramCommandServices() {
  TMainCommandServices s;
  s.PrinterIsOK = [](bool showError) {
    return PrinterIsOKOrChooseFile(showError, [] { return ReportFormsHost().ShowPrinterSetup(DialogOwner()); });
  };
  s.CreatePrintTarget = []() -> std::unique_ptr<TPrintTarget> {
    return std::make_unique<TPrinterTarget>(SessionPrinter());
  };
  s.OpenUrl = [](const QUrl& url, const std::function<void()>& failed) { OpenWithDesktop(url, failed); };
  s.ShowAbout = [](QWidget* owner) { ShowAboutBox(owner); };
  return s;
}

QUrl ContactMailLink(const QString& address) {
  // One plain address: a local part and a domain, nothing that could add
  // headers, recipients or another scheme to the link.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
  if (!plain.match(address).hasMatch()) return QUrl();
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address, QUrl::DecodedMode);
  return url;
}

QString CleanReportTitle(const QString& title) {
  QString s = title;
  if (!FieldDivider.isEmpty()) s.remove(FieldDivider);
  s.remove(QLatin1Char('\r'));
  s.remove(QLatin1Char('\n'));
  return s;
}

void TfrmCorvalen::actHelpExecute(int context) {
  const char* samples[3] = {"SampleOfficePlanner.kvf", "SampleHotelPlanner.kvf", "SamplePropertyPlanner.kvf"};
  if (context == 0) {
    ShowHelpContents();
  } else if (context > 0) {
    setProperty(conHelpContextProperty, context);
    ShowContextHelp(this);
  } else if (context >= -5 && context <= -3) {
    OpenAnotherPlanner(QDir(ProgramFolder()).filePath(QLatin1String(samples[-context - 3])), false);
  } else if (context == -1) {
    if (services_->ShowAbout) services_->ShowAbout(this);
  }
}

void TfrmCorvalen::mnuContactClick() {
  const QUrl link = ContactMailLink(QLatin1String(conContactAddress));
  const auto failed = [] {
    if (Prog) Prog->Error(13, QStringLiteral("mnuContactClick"));
  };
  if (link.scheme() == QLatin1String("mailto") && services_->OpenUrl)
    services_->OpenUrl(link, failed);
  else
    failed();
}
