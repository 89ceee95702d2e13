// The recording print target of the tests.
#include "PrintRecorder.h"

// Collects the Value of each Text call in the order the calls were recorded; pictures, lines,
// frames and fills are skipped.
QStringList TRecordedPage::Texts() const {
  QStringList texts;
  for (const TRecordedCall& c : Calls)
    if (c.Kind == TRecordedCall::Text) texts.append(c.Value);
  return texts;
}

const TRecordedCall* TRecordedPage::FindText(const QString& value) const {
  for (const TRecordedCall& c : Calls)
    if (c.Kind == TRecordedCall::Text && c.Value == value) return &c;
  return nullptr;
}

// Adds each comparison as 0 or 1, so the result is the number of calls of that kind on this page.
int TRecordedPage::Count(TRecordedCall::EnumKind kind) const {
  int n = 0;
  for (const TRecordedCall& c : Calls) n += c.Kind == kind;
  return n;
}

// With FailBegin set, nothing is recorded and Jobs stays as it was. A new job starts with one
// empty page, so drawing before any NewPage lands on page one. The orientation is taken at this
// moment, so a later SetLandscape does not change this job.
bool TPrintRecorder::BeginJob(const QString& title) {
  if (FailBegin) return false;
  TRecordedJob job;
  job.Title = title;
  job.Landscape = landscape_;
  job.Pages.emplace_back();
  Jobs.push_back(std::move(job));
  return true;
}

// The last page of the last job, so a job must have begun before any drawing call.
TRecordedPage& TPrintRecorder::Page() { return Jobs.back().Pages.back(); }

void TPrintRecorder::Text(int x, int y, const QString& text) {
  TRecordedCall c;
  c.Kind = TRecordedCall::Text;
  c.Value = text;
  c.X1 = x;
  c.Y1 = y;
  Page().Calls.push_back(std::move(c));
}

void TPrintRecorder::Picture(const QRect& rect, const QPixmap& picture) {
  TRecordedCall c;
  c.Kind = TRecordedCall::Picture;
  c.Rect = rect;
  // Kept as an image so that tests can compare the pixels drawn.
  c.Image = picture.toImage();
  Page().Calls.push_back(std::move(c));
}

void TPrintRecorder::Line(int x1, int y1, int x2, int y2) {
  TRecordedCall c;
  c.Kind = TRecordedCall::Line;
  c.X1 = x1;
  c.Y1 = y1;
  c.X2 = x2;
  c.Y2 = y2;
  Page().Calls.push_back(std::move(c));
}

void TPrintRecorder::Frame(const QRect& rect) {
  TRecordedCall c;
  c.Kind = TRecordedCall::Frame;
  c.Rect = rect;
  Page().Calls.push_back(std::move(c));
}

void TPrintRecorder::FillRect(const QRect& rect, const QColor& colour) {
  TRecordedCall c;
  c.Kind = TRecordedCall::Fill;
  c.Rect = rect;
  c.Colour = colour;
  Page().Calls.push_back(std::move(c));
}

bool TPrintRecorder::NewPage() {
  // The counter is raised before the comparison, so FailNewPage 1 fails the first NewPage over all
  // jobs, and 0 never fails. A failed new page adds no page.
  if (++newPages_ == FailNewPage) return false;
  Jobs.back().Pages.emplace_back();
  return true;
}

bool TPrintRecorder::EndJob() {
  // With FailEnd set, the job stays marked as not ended.
  if (FailEnd) return false;
  Jobs.back().Ended = true;
  return true;
}

void TPrintRecorder::AbortJob() {
  // Marks the last recorded job; when no job was ever recorded, it does nothing.
  if (!Jobs.empty()) Jobs.back().Aborted = true;
}
