#pragma once
// What the administrator sees of a network user file: one row per entry
// ("name <editing; active; last updated ddd, d MMM yyyy hh:mm>"), or a single
// message row when the file is missing, unreadable, empty or corrupt.
#include <QString>
#include <QStringList>

namespace Wardtool {

inline const QString UserFileExtension = QStringLiteral("usr");

struct TUserFileView {
  QStringList Rows;
  bool Enabled = false;  // false when the one row is a message
};

// Reads the user file at path; activity is judged against the clock's now
// (an entry updated fewer than 10 whole minutes away, either way, is active).
// Entries are decoded by the planner program's own user-file code; the entry
// of the copy that holds the planner for editing is shown by the login name
// the planner's lock file holds.
TUserFileView ShowUserFile(const QString& path);

// The question asked before a user file is deleted: with the data-integrity
// warning first for a planner's user file, without it for the program's own.
QString DeleteUserFileQuestion(const QString& path);

// The planner file a user file belongs to (its path without ".usr"); empty
// for the program's own user file.
QString PlannerOfUserFile(const QString& path);

}  // namespace Wardtool
