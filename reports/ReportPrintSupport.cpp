// The status window of a long print.
#include "ReportPrintSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

#include "ModFileStatus.h"

namespace corvprint {

// By default the status window waits two seconds.
int TPrintProgress::StatusDelayMs = 2000;

namespace {

struct TProgressState {
  QElapsedTimer clock;
  std::unique_ptr<TStatusDisplay> display;
  bool cancelled = false;
};

// The one shared state of the print under way, or null when none is. With null, PagePoll always
// lets printing go on.
TProgressState* current = nullptr;

}  // namespace

// Only the outermost TPrintProgress creates and deletes the state.
TPrintProgress::TPrintProgress() {
  if (current) return;  // a print inside a print (the key of a copy) shares it
  current = new TProgressState;
  current->clock.start();
  owner_ = true;
}

TPrintProgress::~TPrintProgress() {
  if (!owner_) return;
  delete current;
  current = nullptr;
}

// The window is created only once StatusDelayMs has passed. If it cannot be created, printing goes
// on without it. Processing events lets a Cancel click be seen. Once cancelled, every later call
// returns false.
bool PagePoll(const TReport& report) {
  TProgressState* s = current;
  if (!s) return true;
  if (s->cancelled) return false;
  if (!s->display) {
    if (s->clock.elapsed() < TPrintProgress::StatusDelayMs) return true;
    s->display = CreateStatusDisplay();
    if (!s->display) return true;
    s->display->SetStatusKind(conStatusPrinting);
    s->display->ShowStatus();
  }
  s->display->SetFilePath(QStringLiteral("Page ") + QString::number(report.CurrentPage) + QStringLiteral(" of ") +
                          QString::number(report.PageCount()));
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  s->cancelled = s->display->Cancelled();
  return !s->cancelled;
}

}  // namespace corvprint
