#pragma once
// Small pieces shared by the planner file reader, writer and save: the
// program-wide divider while one planner's file is read or written, the
// section comment texts, and strict number reading.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <vector>

#include "ModGlobal.h"

// Sets the program's field divider (and the comment marker built from it)
// for the lifetime of the object; the previous ones come back unless Keep()
// was called. The end marker is never touched.
class TDividerScope {
 public:
  // The program's divider is written only when it changes: a read whose file
  // declares the divider in force leaves the shared texts untouched, so it
  // may run beside the window's thread.
  explicit TDividerScope(const QString& divider) : previous_(FieldDivider) {
    if (divider != FieldDivider) SetFieldDivider(divider, false);
  }
  ~TDividerScope() {
    if (!keep_ && FieldDivider != previous_) SetFieldDivider(previous_, false);
  }
  TDividerScope(const TDividerScope&) = delete;
  TDividerScope& operator=(const TDividerScope&) = delete;
  void Keep() { keep_ = true; }

 private:
  QString previous_;
  bool keep_ = false;
};

namespace PlannerFile {

// The second line of every planner file after its three dividers, and the
// last line after them.
inline QString DoNotModifyText() { return QStringLiteral("DO NOT MODIFY THIS FILE"); }
inline QString EndOfFileText() { return QStringLiteral("End of file"); }

// Longest planner the reader accepts, in weeks: the editor's own limit is
// far below; a date range beyond it is a damaged file.
inline constexpr int conMaxWeeks = 1000;

// Section comments of a version 4.0 file (after the comment marker).
inline constexpr const char* conCommentWeek = "Days in week 5, 6 or 7; start day; working days";
inline constexpr const char* conCommentShifts = "Shifts per day 1 - 12 and descriptions";
inline constexpr const char* conCommentTitles = "Planner titles";
inline constexpr const char* conCommentTitleBar = "Planner title bar Y=year, 1=Name1, 2=Name2, F=File path";
inline constexpr const char* conCommentStyle = "Planner style 0=Standard, 1=Calendar or 2=Fixed date";
inline constexpr const char* conCommentStartDate = "Planner start date";
inline constexpr const char* conCommentEndDate = "Planner end date";
inline constexpr const char* conCommentQuickBackup = "Quick backup On/Off and backup path";
inline constexpr const char* conCommentCategories = "Categories and values";
inline constexpr const char* conCommentColumns = "Columns";
inline constexpr const char* conCommentReports = "Number of memorised reports";
inline constexpr const char* conCommentFlags = "Planner flags";
inline constexpr const char* conCommentResourceCount = "Number of names on file";
inline constexpr const char* conCommentResources = "List of names";
inline constexpr const char* conCommentIconSet = "Icon set : Default, TlbFile or Specified";
inline constexpr const char* conCommentIcons = "Icons : number then list of codes, masks and descriptions";
inline constexpr const char* conCommentTracks = "Icon tracking files";
inline constexpr const char* conCommentNotes = "Notes";
inline constexpr const char* conCommentReminders = "Reminders";
inline constexpr const char* conCommentGrid = "Grid data";

// A file line as a read's internal error entry quotes it. The entry is
// kept in the session's error log, so a line of many megabytes is cut to
// its first conLoggedLineChars characters (never inside a character pair),
// followed by "..." and the line's full length.
inline constexpr qsizetype conLoggedLineChars = 256;
inline QString LoggedLine(QStringView line) {
  if (line.size() <= conLoggedLineChars) return line.toString();
  qsizetype cut = conLoggedLineChars;
  if (line.at(cut - 1).isHighSurrogate()) --cut;
  return line.left(cut).toString() + QStringLiteral("... (") + QString::number(line.size()) +
         QStringLiteral(" characters)");
}

// The grid line of one row of cells: every day column's two-character code
// run together, an empty cell as two blanks and a code of fewer than two
// characters padded with blanks; columns the row lacks stay blank.
// The grid line of a row written into out, 2 * columns characters.
inline void GridLineInto(const TCellRow& cells, int columns, char16_t* out) {
  std::fill(out, out + 2 * static_cast<std::size_t>(columns), u' ');
  const int n = std::min<int>(columns, static_cast<int>(cells.size()));
  for (int c = 0; c < n; ++c) {
    const TSymbol& code = cells[c].Symbol;
    if (code.First() != 0) out[2 * c] = code.First();
    if (code.First() != 0 && code.Second() != 0) out[2 * c + 1] = code.Second();
  }
}

inline QString GridLine(const TCellRow& cells, int columns) {
  QString line(2 * static_cast<qsizetype>(columns), Qt::Uninitialized);
  GridLineInto(cells, columns, reinterpret_cast<char16_t*>(line.data()));
  return line;
}

// A whole decimal number, blanks around it allowed; false for anything else.
inline bool ToInt(QStringView text, int& value) {
  // Plain digits (nearly every number of a file) without the general parse.
  if (!text.isEmpty() && text.size() <= 9) {
    int v = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
      const char16_t c = text[i].unicode();
      if (c < u'0' || c > u'9') break;
      v = v * 10 + (c - u'0');
    }
    if (i == text.size()) {
      value = v;
      return true;
    }
  }
  bool ok = false;
  value = text.trimmed().toInt(&ok);
  return ok;
}

// The divider a file declares: the first character of its second line when
// that line is exactly three of it and "DO NOT MODIFY THIS FILE"; empty
// otherwise.
inline QString DeclaredDivider(const QStringList& lines) {
  if (lines.size() < 2) return QString();
  const QString& line = lines[1];
  const QString text = DoNotModifyText();
  if (line.size() != 3 + text.size() || line[0] != line[1] || line[0] != line[2]) return QString();
  if (QStringView(line).mid(3) != text) return QString();
  return QString(line[0]);
}

}  // namespace PlannerFile
