// Printing with QPainter on a PDF file or the session printer.
#include "PainterTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStorageInfo>
#include <algorithm>

#include "ModFileDialogs.h"
#include "ModPlannerEnvironment.h"

namespace {
// Rules and grid lines: a third of a point, thin but clear on paper.
constexpr int conLineWidth = 2;
// Below this much free room, a PDF file cut short was cut by a full disk.
constexpr qint64 conFullDiskRoom = 1024 * 1024;
// A whole PDF file ends with its end-of-file mark within its last bytes.
constexpr qint64 conTrailerBytes = 1024;

// The printer whose PDF file the printer dialog has just chosen.
const QPrinter* justChosen = nullptr;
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
    if (!PrepareDocument(title)) {
      failed_ = true;
      return false;
    }
    if (!painter_.begin(&Device())) {
      failed_ = true;
      NoteFileNotOpened();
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
  // The page before could not be written: the file and why are noted while
  // the file is still there to be looked at.
  NoteFileNotWritten();
  return false;
}

bool TPainterTarget::EndJob() {
  if (failed_) return false;
  if (OneDocument()) return true;
  if (painter_.end()) return true;
  NoteFileNotWritten();
  return false;
}

void TPainterTarget::AbortJob() {
  failed_ = true;
  DiscardDocument(painter_);
}

bool TPainterTarget::Finish() {
  bool ok = !failed_;
  if (painter_.isActive()) {
    ok = painter_.end() && ok;
    if (ok && !OutputFile().isEmpty() && !FileIsWhole()) {
      failed_ = true;
      ok = false;
    }
  }
  if (!ok) DocumentFailed();
  return ok;
}

void TPainterTarget::NoteFileNotOpened() {
  const QString file = OutputFile();
  if (file.isEmpty()) return;
  failedFile_ = QDir::toNativeSeparators(file);
  const QFileInfo info(file);
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir()) {
    failureReason_ = QStringLiteral("the folder does not exist");
  } else if (!folder.isWritable()) {
    failureReason_ = QStringLiteral("the folder cannot be written to");
  } else if (info.exists() && !info.isWritable()) {
    failureReason_ = QStringLiteral("the file cannot be written to");
  } else {
    failureReason_ = QStringLiteral("the file could not be created");
  }
}

bool TPainterTarget::FileIsWhole() {
  const QString path = OutputFile();
  QFile file(path);
  bool whole = false;
  if (file.open(QIODevice::ReadOnly)) {
    const qint64 size = file.size();
    whole = size > 0 && file.seek(std::max<qint64>(0, size - conTrailerBytes)) &&
            file.read(conTrailerBytes).contains("%%EOF");
    file.close();
  }
  if (whole) return true;
  NoteFileNotWritten();
  // A file that no reader can open is no print: it goes, and frees its room.
  QFile::remove(path);
  return false;
}

void TPainterTarget::NoteFileNotWritten() {
  const QString path = OutputFile();
  if (path.isEmpty() || !failedFile_.isEmpty()) return;
  failedFile_ = QDir::toNativeSeparators(path);
  const QStorageInfo storage(QFileInfo(path).absolutePath());
  failureReason_ = storage.isValid() && storage.bytesAvailable() < conFullDiskRoom
                       ? QStringLiteral("the disk is full")
                       : QStringLiteral("the file was cut short");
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

QString TPrinterTarget::OutputFile() const {
  return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : QString();
}

bool TPrinterTarget::PrepareDocument(const QString& title) {
  if (printer_.outputFormat() != QPrinter::PdfFormat) return true;
  if (justChosen == &printer_) {
    justChosen = nullptr;
    if (!printer_.outputFileName().isEmpty()) return true;
  }
  TFileDialogRequest request;
  request.Save = true;
  request.Title = QStringLiteral("Print to PDF file");
  const QString last = printer_.outputFileName();
  request.Folder = last.isEmpty() ? LastFolder() : QFileInfo(last).absolutePath();
  request.Filters = {QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All files (*.*)")};
  request.DefaultExtension = QStringLiteral("pdf");
  request.FileName = PdfFileNameFor(title);
  request.ConfirmOverwrite = true;
  TFileChooser* chooser = FileChooser();
  const QString path = chooser ? chooser->Choose(request) : QString();
  if (path.isEmpty()) {
    cancelled_ = true;
    return false;
  }
  printer_.setOutputFileName(path);
  return true;
}

void PdfFileJustChosen(const QPrinter& printer) { justChosen = &printer; }

QString PdfFileNameFor(const QString& title) {
  QString name;
  for (const QChar c : title)
    if (c.unicode() >= 32 && !QStringLiteral("/\\:*?\"<>|").contains(c)) name += c;
  // No hidden file and no empty name.
  while (name.startsWith(u'.')) name.remove(0, 1);
  name = name.trimmed();
  if (name.isEmpty()) name = QStringLiteral("Corvalen Report");
  return name + QStringLiteral(".pdf");
}

void TPrinterTarget::DocumentFailed() {
  // A PDF engine that once failed to write drops everything it is given
  // later: the session printer gets a fresh one (its settings are kept), so
  // the next print, once the file can be written, is whole. Changing the
  // PDF version is what makes the printer make its engine anew.
  if (printer_.outputFormat() != QPrinter::PdfFormat || printer_.printerState() == QPrinter::Active) return;
  const QPrinter::PdfVersion version = printer_.pdfVersion();
  printer_.setPdfVersion(version == QPrinter::PdfVersion_1_4 ? QPrinter::PdfVersion_A1b : QPrinter::PdfVersion_1_4);
  printer_.setPdfVersion(version);
}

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
