#pragma once
// The print targets that paint with QPainter on a paged device: a PDF file
// and the session printer (a printer queue or a PDF file). Both work in 600
// units per inch.
#include <QFontMetrics>
#include <QPainter>
#include <memory>
#include <optional>

#include "PrintTarget.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

class TPainterTarget : public TPrintTarget {
 public:
  void SetFont(const QFont& font) override;
  QSize PageSize() const override;
  int TextWidth(const QString& text) const override;
  int TextHeight(const QString& text) const override;
  bool BeginJob(const QString& title) override;
  void Text(int x, int y, const QString& text) override;
  void Picture(const QRect& rect, const QPixmap& picture) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Frame(const QRect& rect) override;
  void FillRect(const QRect& rect, const QColor& colour) override;
  bool NewPage() override;
  bool EndJob() override;
  void AbortJob() override;
  bool Finish() override;
  QString FailedFile() const override { return failedFile_; }
  QString FailureReason() const override { return failureReason_; }
  bool Cancelled() const override { return cancelled_; }

 protected:
  virtual QPagedPaintDevice& Device() const = 0;
  virtual void SetJobTitle(const QString& title) = 0;
  // True when every job goes into one document (a PDF file): the painter
  // stays open from the first job to Finish, and a later job starts on a
  // new page of the same file.
  virtual bool OneDocument() const = 0;
  // Drops what an aborted job wrote and ends the painter.
  virtual void DiscardDocument(QPainter& painter) = 0;
  // The PDF file the document goes to; empty for a printer queue.
  virtual QString OutputFile() const = 0;
  // Before the document's first job (its title given): settles where the
  // document goes; false when it goes nowhere (cancelled_ set when the user
  // chose so).
  virtual bool PrepareDocument(const QString&) { return true; }
  // After a document that failed, its painter ended.
  virtual void DocumentFailed() {}
  // The device cannot be written to (a PDF file that did not open).
  bool failed_ = false;
  bool cancelled_ = false;

 private:
  // Why the PDF file could not be opened: its folder is missing or takes no
  // files, or the file itself cannot be written.
  void NoteFileNotOpened();
  // After the painter ended: false, with the reason, when the PDF file is
  // not whole (a full disk cuts it short without a word from the engine);
  // the broken file is removed.
  bool FileIsWhole();
  // Notes the PDF file and why it was not written whole (a full disk, or a
  // file cut short), unless a failure of the same print was noted first.
  void NoteFileNotWritten();
  QString failedFile_, failureReason_;
  const QFontMetrics& Metrics() const;
  QPainter painter_;
  QFont font_;
  mutable std::optional<QFontMetrics> metrics_;
  int ascent_ = 0;
};

// One PDF file; every job of one print command goes into it in order.
class TPdfTarget : public TPainterTarget {
 public:
  explicit TPdfTarget(const QString& path);
  ~TPdfTarget() override;
  void SetLandscape(bool landscape) override;

 protected:
  QPagedPaintDevice& Device() const override;
  void SetJobTitle(const QString& title) override;
  bool OneDocument() const override { return true; }
  void DiscardDocument(QPainter& painter) override;
  QString OutputFile() const override { return path_; }

 private:
  QString path_;
  std::unique_ptr<QPdfWriter> writer_;
};

// The session printer: the default printer queue, or a PDF file when the
// user chose one. Each job of a queue is a print job of its own.
class TPrinterTarget : public TPainterTarget {
 public:
  explicit TPrinterTarget(QPrinter& printer);
  void SetLandscape(bool landscape) override;

 protected:
  QPagedPaintDevice& Device() const override;
  void SetJobTitle(const QString& title) override;
  bool OneDocument() const override;
  void DiscardDocument(QPainter& painter) override;
  QString OutputFile() const override;
  // A PDF file is asked for at each print (the folder of the last one and
  // a name made from the title offered, an existing file replaced only
  // after the dialog's question), unless the printer dialog has just chosen
  // it; copies of one print go into the one file.
  bool PrepareDocument(const QString& title) override;
  void DocumentFailed() override;

 private:
  QPrinter& printer_;
};

// The printer dialog has just chosen the printer's PDF file: the next print
// goes there without asking again.
void PdfFileJustChosen(const QPrinter& printer);

// The file name a print proposes for its PDF file: the title without the
// characters a file name cannot hold, and ".pdf".
QString PdfFileNameFor(const QString& title);

// The one printer object of the program, made on first use at 600 units per
// inch.
QPrinter& SessionPrinter();

// True when a default printer queue exists or the session printer writes a
// PDF file; otherwise message 506 when showError is set, and false.
bool PrinterIsOK(bool showError);
