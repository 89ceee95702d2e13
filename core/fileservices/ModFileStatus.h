#pragma once
// The status window seen from the model: while a planner is read, the reader
// asks between its steps whether the user has cancelled. The window layer
// installs a factory that makes the real window; tests install their own.
#include <QString>
#include <functional>
#include <memory>

inline constexpr int conStatusSaving = 9;    // waiting for a network save to verify
inline constexpr int conStatusOpening = 10;  // opening a planner

class TStatusDisplay {
 public:
  virtual ~TStatusDisplay() = default;
  virtual void SetStatusKind(int kind) = 0;
  virtual void SetFilePath(const QString& path) = 0;
  // Shows the window without waiting for it.
  virtual void ShowStatus() = 0;
  // True once the user pressed Cancel.
  virtual bool Cancelled() const = 0;
};

using TStatusDisplayFactory = std::function<std::unique_ptr<TStatusDisplay>()>;
// Installs the factory; an empty one means no status window is ever shown.
void SetStatusDisplayFactory(TStatusDisplayFactory factory);
// A new status display from the factory (null without one).
std::unique_ptr<TStatusDisplay> CreateStatusDisplay();

// Creates the status window of the "opening" kind for the path, shows it and
// lets pending events run once. Replaces a status window already shown.
void ShowStatusForm(const QString& path);
// Releases the status window, if any.
void CloseStatusForm();
// True when there is no status window; otherwise lets pending events run
// and returns false once the window's Cancel was pressed.
bool StatusNotCancelled();
// The status window shown by ShowStatusForm, or null.
TStatusDisplay* StatusForm();
