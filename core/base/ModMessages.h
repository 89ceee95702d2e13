#pragma once
// The numbered message catalogue of the planner program and the pieces the
// message routine (TProg::Error) is built from: the request record, the
// composed box and the presenter that shows it.
//
// Core never shows a window itself: the window layer installs a presenter
// (a QMessageBox in plain-text format), tests install a recorder.
#include <QString>
#include <vector>

// Results of a message box, as callers test them.
inline constexpr int mrNone = 0;
inline constexpr int mrOK = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// The kind of a message, shown with the platform's standard icon for it.
enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };

// The button sets a message may carry.
enum class TMsgDlgButtons { OK, YesNo, YesNoCancel, OKCancel };

// The last message request: kept in TProg::LastError.
struct TError {
  int Code = 0;      // below 1: an internal error
  QString Routine;   // the calling routine, as the caller spells it
  QString Info1;     // by custom a file path
  QString Info2;     // by custom a name, a number or a whole message text
  QString Info3;     // by custom a further name or a flag tested for non-empty
  int Result = mrNone;  // the button pressed; 0 for internal errors
};

// A composed message, ready to be shown.
struct TMessageBox {
  int Code = 0;
  QString Routine;
  QString Caption;  // "Corvalen (" + the entry's caption + ")"
  QString Text;     // prefix and text, inserts as given (plain text)
  TMsgDlgType Type = TMsgDlgType::Warning;
  TMsgDlgButtons Buttons = TMsgDlgButtons::OK;
  bool Beep = false;  // Error and Warning sound the default beep
};

// Shows a composed message modally and returns the button pressed
// (mrOK, mrCancel, mrYes or mrNo).
class TMessagePresenter {
 public:
  virtual ~TMessagePresenter() = default;
  virtual int Show(const TMessageBox& box) = 0;
};

namespace Messages {

// True when the catalogue holds an entry of its own for the code.
bool HasEntry(int code);
// Every code with an entry of its own, in ascending order.
std::vector<int> Codes();

// Builds the box for a request (code 1 or more). A code without an entry
// takes the default entry ("Unknown error"). In diagnostic mode every text
// starts with "Error <code> in [<routine>] - "; otherwise an Error starts with
// "Corvalen error number <code>:" and an empty line. Started tells whether
// the main window has finished starting (codes 9 and 10 differ before).
TMessageBox Compose(const TError& request, bool diagnosticMode, bool started);

// The internal error log entry of a request (code below 1), without the two
// line breaks that follow it in the log.
QString InternalErrorEntry(const TError& request);

// The answer given when no presenter is installed: the safe button of the
// set (Cancel, else No, else OK).
int SafeAnswer(TMsgDlgButtons buttons);

}  // namespace Messages
