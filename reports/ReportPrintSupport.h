#pragma once
// Pieces shared by the print runs: which report types print, drawing that
// honours a page left out of a sample print, and the status window of a
// long print with its Cancel.
#include <QString>
#include <cstdint>

#include "ModReport.h"
#include "PrintTarget.h"

namespace corvprint {

// Report types that are built and printed (4 to 6 are no report).
inline bool IsPrintableType(std::uint8_t type) { return type <= conRTSCHEDULE || type == conRTSTATISTICS || type == conRTSUMMARY; }

inline void DrawText(TReport& r, int x, int y, const QString& text) {
  if (r.PageDrawn && !text.isEmpty()) r.Canvas->Text(x, y, text);
}

inline void DrawLine(TReport& r, int x1, int y1, int x2, int y2) {
  if (r.PageDrawn) r.Canvas->Line(x1, y1, x2, y2);
}

// A two-character icon code as one number.
inline std::uint32_t CodeKey(char16_t first, char16_t second) { return (std::uint32_t{first} << 16) | second; }

// The status kind of the status window while a report prints.
inline constexpr int conStatusPrinting = 11;

// While one exists, a print run that has taken longer than StatusDelayMs
// shows the status window with the page being printed, and its Cancel
// stops the run.
class TPrintProgress {
 public:
  TPrintProgress();
  ~TPrintProgress();
  TPrintProgress(const TPrintProgress&) = delete;
  TPrintProgress& operator=(const TPrintProgress&) = delete;

  // Milliseconds before the status window is shown (tests make it 0).
  static int StatusDelayMs;

 private:
  bool owner_ = false;
};

// Called as each page begins: false once the user cancelled the print.
bool PagePoll(const TReport& report);

}  // namespace corvprint
