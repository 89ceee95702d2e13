#pragma once
// The outside services the main window's print, statistics and help commands
// use: the printer check, the print target reports go to, opening a link and
// the About box. The window starts with the program's own; tests replace any
// of them to drive both answers without a printer, a browser or a modal box.
#include <QStringList>
#include <functional>
#include <memory>

class QRect;
class QUrl;
class QWidget;
class TPlanner;
class TPrintTarget;

struct TMainCommandServices {
  // True when a printer (or the session's PDF file) can take a report;
  // otherwise false, with message 506 when showError is set. The program's
  // own offers the printer dialog before that message (its Cancel gives
  // false without it).
  std::function<bool(bool showError)> PrinterIsOK;
  // Where a print command's reports go (the session printer).
  std::function<std::unique_ptr<TPrintTarget>()> CreatePrintTarget;
  // Hands a link to the desktop; failed runs when nothing could open it, at
  // once or when the desktop answers later.
  std::function<void(const QUrl& url, const std::function<void()>& failed)> OpenUrl;
  // The About box over owner, modal.
  std::function<void(QWidget* owner)> ShowAbout;
};

// The program's services: PrinterIsOK and the session printer, the
// desktop's link handler and the splash in its About mode.
TMainCommandServices ProgramCommandServices();

// The program's printer check. A printer queue or the session printer's PDF
// file answers at once. Without either, and when showError is set, the
// printer dialog is offered first: printing into a PDF file needs no queue,
// and the dialog is the only place to choose it. showPrinterDialog is false
// when the user cancelled it: the answer is then false, quietly. Message 506
// follows only when the dialog, confirmed, leaves the session printer still
// unable to print.
bool PrinterIsOKOrChooseFile(bool showError, const std::function<bool()>& showPrinterDialog);

// The maker's customer-service address that Contact writes to.
inline constexpr const char* conContactAddress = "support@brenlock.example";

// The "mailto:" link to address, percent-encoded; an empty link for an
// address that is not a plain mail address.
QUrl ContactMailLink(const QString& address);

// The distinct icon codes of the cells of area (columns x grid rows of the
// planner's current view) whose row belongs to a resource, sorted; the empty
// code (two blanks) is left out when there is any other code.
QStringList SelectedIconCodes(TPlanner& planner, const QRect& area);

// The names of the resources of the view rows from top to bottom (grid rows
// of the current view), in order, each once.
QStringList SelectedResourceNames(const TPlanner& planner, int topRow, int bottomRow);

// A report title as it may be stored: without the field divider and without
// line breaks, which the planner file cannot hold in a title.
QString CleanReportTitle(const QString& title);
