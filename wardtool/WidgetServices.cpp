/*
 * Implements the widget services: plain-text message boxes, file and folder choosers, a printer
 * target, plain-text printing and width-fitted paths. InstallWidgetServices registers
 * function-static instances through the service setters, so they live until the program ends.
 * Printing starts in PrintWithMessage: it asks the installed target for a printer, lays the text
 * out with PrintPlainText, and turns a failure into an error message. Until SetPrintTarget is
 * called, the target is null and PrintWithMessage does nothing.
 */
#include "WidgetServices.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "FormDirectory.h"
#include "ModShortenPath.h"

namespace Wardtool {

void ShowLabelsAsPlainText(QWidget* window) {
  // This covers every QLabel below the window at the time of the call; labels created later keep
  // their own text format.
  for (QLabel* label : window->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

namespace {

void Box(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, UtilityTitle, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

TPrintTarget* gPrintTarget = nullptr;

}  // namespace

void TWidgetMessagePresenter::Information(const QString& text) { Box(QMessageBox::Information, text); }

void TWidgetMessagePresenter::Error(const QString& text) { Box(QMessageBox::Warning, text); }

bool TWidgetMessagePresenter::Confirm(const QString& text) {
  QMessageBox box(QMessageBox::Question, UtilityTitle, text, QMessageBox::Yes | QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QString TWidgetChooser::DialogFilter(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  // Entries are read as description and pattern pairs, and an unpaired last entry is ignored. For
  // example, "Logs (*.log)|*.log;*.txt|All files|*.*" becomes "Logs (*.log *.txt);;All files (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const qsizetype open = description.lastIndexOf(QLatin1String(" ("));
    // The pattern list in the description is cut off and rebuilt from the pattern entry. Requiring
    // open > 0 keeps a description that begins with " (".
    if (open > 0 && description.endsWith(QLatin1Char(')'))) description.truncate(open);
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1String("*.*"), QLatin1String("*")).replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

QString TWidgetChooser::ChooseFile(const TFileRequest& request) {
  QFileDialog dialog(nullptr, request.Title, request.Folder, DialogFilter(request.Filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.DefaultName.isEmpty()) dialog.selectFile(request.DefaultName);
  // Cancelling the dialog, or accepting it with no selection, gives an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

QString TWidgetChooser::ChooseFolder(const QString& initial) {
  TfrmDirectory picker;
  picker.SetDirectory(initial);
  if (picker.exec() != QDialog::Accepted) return QString();
  return QDir::toNativeSeparators(picker.Directory());
}

// The object holds one printer for all calls to Printer, so settings chosen in the print dialog
// carry over to the next print.
TDialogPrintTarget::TDialogPrintTarget() : FPrinter(new QPrinter(QPrinter::HighResolution)) {}

TDialogPrintTarget::~TDialogPrintTarget() { delete FPrinter; }

QPrinter* TDialogPrintTarget::Printer(const QString& documentTitle, QWidget* parent) {
  FPrinter->setDocName(documentTitle);
  QPrintDialog dialog(FPrinter, parent);
  dialog.setWindowTitle(documentTitle);
  // A cancelled dialog gives null, which callers treat as not printed.
  return dialog.exec() == QDialog::Accepted ? FPrinter : nullptr;
}

void SetPrintTarget(TPrintTarget* target) { gPrintTarget = target; }

TPrintTarget* PrintTarget() { return gPrintTarget; }

void InstallWidgetServices() {
  // Calling this again registers the same objects again.
  static TWidgetMessagePresenter presenter;
  static TWidgetChooser chooser;
  static TDialogPrintTarget printTarget;
  SetMessagePresenter(&presenter);
  SetChooser(&chooser);
  SetPrintTarget(&printTarget);
}

bool PrintPlainText(const QString& text, const QString& documentTitle, QPrinter& printer, QString* error) {
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  printer.setDocName(documentTitle);
  QTextDocument document;
  QFont font = document.defaultFont();
  font.setPointSize(10);
  document.setDefaultFont(font);
  document.setPlainText(text);
  QPainter painter;
  if (!painter.begin(&printer)) return fail(QStringLiteral("The printer could not be started."));
  // The layout uses the printer's resolution, and the page size is in device pixels, so the
  // document's page breaks match the printer's pages.
  document.documentLayout()->setPaintDevice(&printer);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  document.setPageSize(page.size());
  const int pages = document.pageCount();
  for (int i = 0; i < pages; ++i) {
    // A new page is requested only between pages. On failure the painter is ended first so the
    // print job is closed.
    if (i > 0 && !printer.newPage()) {
      painter.end();
      return fail(QStringLiteral("A new page could not be started."));
    }
    painter.save();
    // Page i is drawn by shifting up i page heights and clipping to that page's band. With a page
    // height of 1000, the second page draws document rows 1000 to 2000 at the top of the sheet.
    painter.translate(0, -i * page.height());
    document.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
    painter.restore();
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return fail(QStringLiteral("The printer reported an error."));
  return true;
}

void PrintWithMessage(const QString& text, const QString& documentTitle, QWidget* parent) {
  TPrintTarget* target = PrintTarget();
  // With no target installed, or a cancelled dialog, nothing is printed and no message is shown.
  QPrinter* printer = target ? target->Printer(documentTitle, parent) : nullptr;
  if (!printer) return;
  QString error;
  if (!PrintPlainText(text, documentTitle, *printer, &error))
    Messages().Error(QStringLiteral("\"%1\" could not be printed: %2").arg(documentTitle, error));
}

QString FitPath(const QString& path, const QWidget* widget) {
  const QFontMetrics fm(widget->font());
  int width = widget->width();
  if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) width = area->viewport()->width();
  // For a scroll area the viewport width is used, which leaves out its frame and scroll bar.
  return ShortenPath(path, width - 4, [&fm](const QString& text) { return fm.horizontalAdvance(text); });
}

}  // namespace Wardtool
