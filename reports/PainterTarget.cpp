// Printing with QPainter on a PDF file or the session printer.
#include "PainterTarget.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "ModPlannerEnvironment.h"

namespace {
// Rules and grid lines: a third of a point, thin but clear on paper.
constexpr int conLineWidth = 2;
}  // namespace

void TPainterTarget::SetFont(const QFont& font) {
  font_ = font;
  metrics_.reset();
  if (painter_.isActive()) painter_.setFont(font_);
}

const QFontMetrics& TPainterTarget::Metrics() const {
  if (!metrics_) metrics_.emplace(font_, &Device());
  return *metrics_;
}

QSize TPainterTarget::PageSize() const { return QSize(Device().width(), Device().height()); }

int TPainterTarget::TextWidth(const QString& text) const { return Metrics().horizontalAdvance(text); }

int TPainterTarget::TextHeight(const QString&) const { return Metrics().height(); }

bool TPainterTarget::BeginJob(const QString& title) {
  if (failed_) return false;
  if (painter_.isActive()) {
    // A later job of the same document.
    if (!NewPage()) return false;
  } else {
    SetJobTitle(title);
    if (!painter_.begin(&Device())) {
      failed_ = true;
      return false;
    }
  }
  metrics_.reset();
  painter_.setFont(font_);
  ascent_ = Metrics().ascent();
  painter_.setPen(QPen(Qt::black, conLineWidth));
  painter_.setBrush(Qt::NoBrush);
  return true;
}

void TPainterTarget::Text(int x, int y, const QString& text) { painter_.drawText(x, y + ascent_, text); }

void TPainterTarget::Picture(const QRect& rect, const QPixmap& picture) {
  if (!picture.isNull()) painter_.drawPixmap(rect, picture);
}

void TPainterTarget::Line(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }

void TPainterTarget::Frame(const QRect& rect) {
  const QPen pen = painter_.pen();
  painter_.setPen(QPen(Qt::black, 1));
  painter_.drawRect(rect.adjusted(0, 0, -1, -1));
  painter_.setPen(pen);
}

void TPainterTarget::FillRect(const QRect& rect, const QColor& colour) { painter_.fillRect(rect, colour); }

bool TPainterTarget::NewPage() {
  if (Device().newPage()) return true;
  failed_ = true;
  return false;
}

bool TPainterTarget::EndJob() {
  if (failed_) return false;
  if (OneDocument()) return true;
  return painter_.end();
}

void TPainterTarget::AbortJob() {
  failed_ = true;
  DiscardDocument(painter_);
}

bool TPainterTarget::Finish() {
  bool ok = !failed_;
  if (painter_.isActive()) ok = painter_.end() && ok;
  return ok;
}

// ---- A PDF file -------------------------------------------------------------

TPdfTarget::TPdfTarget(const QString& path) : path_(path), writer_(std::make_unique<QPdfWriter>(path)) {
  writer_->setResolution(conPrintUnitsPerInch);
  writer_->setCreator(QStringLiteral("Corvalen"));
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
}

TPdfTarget::~TPdfTarget() { Finish(); }

void TPdfTarget::SetLandscape(bool landscape) {
  writer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QPagedPaintDevice& TPdfTarget::Device() const { return *writer_; }

void TPdfTarget::SetJobTitle(const QString& title) { writer_->setTitle(title); }

void TPdfTarget::DiscardDocument(QPainter& painter) {
  // An aborted print leaves no half-written file behind: the painter closes
  // the file, which is then removed.
  if (painter.isActive()) painter.end();
  QFile::remove(path_);
}

// ---- The session printer ----------------------------------------------------

TPrinterTarget::TPrinterTarget(QPrinter& printer) : printer_(printer) {}

void TPrinterTarget::SetLandscape(bool landscape) {
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QPagedPaintDevice& TPrinterTarget::Device() const { return printer_; }

void TPrinterTarget::SetJobTitle(const QString& title) { printer_.setDocName(title); }

bool TPrinterTarget::OneDocument() const { return printer_.outputFormat() == QPrinter::PdfFormat; }

void TPrinterTarget::DiscardDocument(QPainter& painter) {
  // The spooler is told while the job is still open; a PDF file is removed.
  if (painter.isActive() && printer_.outputFormat() == QPrinter::NativeFormat) printer_.abort();
  if (painter.isActive()) painter.end();
  if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
    QFile::remove(printer_.outputFileName());
}

QPrinter& SessionPrinter() {
  // Made once and kept to the end of the program: a printer object must not
  // be freed after the application object is gone.
  static QPrinter* printer = [] {
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setResolution(conPrintUnitsPerInch);
    return p;
  }();
  return *printer;
}

bool PrinterIsOK(bool showError) {
  if (!QPrinterInfo::defaultPrinter().isNull()) return true;
  const QPrinter& printer = SessionPrinter();
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) return true;
  if (showError) PlannerEnvironment().Error(506, QStringLiteral("PrinterIsOK"));
  return false;
}
