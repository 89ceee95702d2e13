// The program-wide status window used while a planner is read.
#include "ModFileStatus.h"

#include <QCoreApplication>

namespace {

TStatusDisplayFactory& Factory() {
  static TStatusDisplayFactory factory;
  return factory;
}

std::unique_ptr<TStatusDisplay>& Current() {
  static std::unique_ptr<TStatusDisplay> current;
  return current;
}

void RunPendingEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

void SetStatusDisplayFactory(TStatusDisplayFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<TStatusDisplay> CreateStatusDisplay() {
  if (!Factory()) return nullptr;
  return Factory()();
}

void ShowStatusForm(const QString& path) {
  static bool dropAtExit = false;
  if (!dropAtExit && QCoreApplication::instance()) {
    // A window must not outlive the application object.
    qAddPostRoutine(CloseStatusForm);
    dropAtExit = true;
  }
  Current().reset();
  Current() = CreateStatusDisplay();
  if (!Current()) return;
  Current()->SetStatusKind(conStatusOpening);
  Current()->SetFilePath(path);
  Current()->ShowStatus();
  RunPendingEvents();
}

void CloseStatusForm() { Current().reset(); }

bool StatusNotCancelled() {
  if (!Current()) return true;
  RunPendingEvents();
  // The window may have been released while events ran.
  return !Current() || !Current()->Cancelled();
}

TStatusDisplay* StatusForm() { return Current().get(); }
