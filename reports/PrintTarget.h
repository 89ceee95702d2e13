#pragma once
// What a report prints on: a job with pages, measured in 600 units per inch
// whatever the target, so that a margin of 100 is the same on paper, in a
// PDF file and in a test. Three targets: the session printer, a PDF file and
// a recorder for tests.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

inline constexpr int conPrintUnitsPerInch = 600;

class TPrintTarget {
 public:
  virtual ~TPrintTarget() = default;

  // Before a job: the page orientation and the font that text is measured
  // and drawn in.
  virtual void SetLandscape(bool landscape) = 0;
  virtual void SetFont(const QFont& font) = 0;
  // The printable page in units; its top left corner is (0, 0).
  virtual QSize PageSize() const = 0;
  virtual int TextWidth(const QString& text) const = 0;
  virtual int TextHeight(const QString& text) const = 0;

  // A job: false when it cannot begin (no printer, a file that cannot be
  // written). Every drawing call belongs to the current page.
  virtual bool BeginJob(const QString& title) = 0;
  // Text with its top left corner at (x, y).
  virtual void Text(int x, int y, const QString& text) = 0;
  // A picture stretched into the rectangle.
  virtual void Picture(const QRect& rect, const QPixmap& picture) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // The outline of a rectangle, one unit wide.
  virtual void Frame(const QRect& rect) = 0;
  virtual void FillRect(const QRect& rect, const QColor& colour) = 0;
  // False when the new page failed; the job is then lost.
  virtual bool NewPage() = 0;
  // Ends the job: false when it failed.
  virtual bool EndJob() = 0;
  // Drops the job: nothing of it is printed.
  virtual void AbortJob() = 0;
  // After the last job of one print command: false when what the jobs
  // wrote did not reach its destination.
  virtual bool Finish() { return true; }

  // After a failed print: the file it was to write (empty for a printer
  // queue) and why it was not written whole, in words.
  virtual QString FailedFile() const { return QString(); }
  virtual QString FailureReason() const { return QString(); }
  // The user cancelled the choice of the file: nothing was printed, and
  // there is nothing to tell.
  virtual bool Cancelled() const { return false; }
};
