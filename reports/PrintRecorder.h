#pragma once
// A print target for tests: it keeps every job, page and drawing call, and
// measures text with fixed metrics (every character 40 units wide, every
// text 100 units high) so that positions can be worked out by hand.
#include <QImage>
#include <vector>

#include "PrintTarget.h"

struct TRecordedCall {
  enum EnumKind { Text, Picture, Line, Frame, Fill } Kind = Text;
  QString Value;  // the text
  QRect Rect;     // picture, frame and fill
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // text position (X1, Y1) and lines
  QImage Image;   // the picture drawn
  QColor Colour;  // fill
};

struct TRecordedPage {
  std::vector<TRecordedCall> Calls;
  // The texts of the page in drawing order.
  QStringList Texts() const;
  // The first text call with this value; null when none.
  const TRecordedCall* FindText(const QString& value) const;
  int Count(TRecordedCall::EnumKind kind) const;
};

struct TRecordedJob {
  QString Title;
  bool Landscape = false;
  std::vector<TRecordedPage> Pages;
  bool Ended = false;
  bool Aborted = false;
};

class TPrintRecorder : public TPrintTarget {
 public:
  static constexpr int conCharWidth = 40;
  static constexpr int conTextHeight = 100;

  // The printable page in portrait; landscape swaps the sides.
  QSize Portrait{4800, 6600};
  // Faults to play: a job that cannot begin, the n-th new page (from 1,
  // counted over all jobs) failing, the job's end failing.
  bool FailBegin = false;
  int FailNewPage = 0;
  bool FailEnd = false;

  std::vector<TRecordedJob> Jobs;
  int Finished = 0;

  void SetLandscape(bool landscape) override { landscape_ = landscape; }
  void SetFont(const QFont& font) override { Font = font; }
  QSize PageSize() const override { return landscape_ ? Portrait.transposed() : Portrait; }
  int TextWidth(const QString& text) const override { return conCharWidth * static_cast<int>(text.size()); }
  int TextHeight(const QString&) const override { return conTextHeight; }
  bool BeginJob(const QString& title) override;
  void Text(int x, int y, const QString& text) override;
  void Picture(const QRect& rect, const QPixmap& picture) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Frame(const QRect& rect) override;
  void FillRect(const QRect& rect, const QColor& colour) override;
  bool NewPage() override;
  bool EndJob() override;
  void AbortJob() override;
  bool Finish() override {
    ++Finished;
    return true;
  }

  QFont Font;

 private:
  TRecordedPage& Page();
  bool landscape_ = false;
  int newPages_ = 0;
};
