#pragma once
// Merging update logs: every planner program that processes a published
// update appends a block to "corvbase.kvk.log" beside the update file; the
// administrator sees the blocks of any number of logs merged, newest first.
#include <QString>
#include <QStringList>

namespace Wardtool {

inline const QString UpdateLogExtension = QStringLiteral("kvk.log");

// The merged lines of the logs, in the order given. A log is cut into blocks
// at each line beginning "Date:" (the lines before its first such line are a
// block of their own; the last block gets one empty line after it); comment
// lines are dropped. Each block goes before the first merged block whose date
// is not after its own, or at the end: newest first, and a block as old as
// one already placed goes before it. A missing log, an empty log and one that
// cannot be read or holds a date that is not a date give one line each:
// "The file <p> cannot be found.", "No updates have been recorded for <p>."
// and "The file <p> could not be opened." (blocks of that log placed before
// the bad one stay). A log larger than a side file may be (the log is never
// cut, so a busy folder's log grows past it) is merged from the blocks that
// stand whole in its last 8 MiB, and the merged lines begin with "The file
// <p> is too large to be read whole (n bytes): only the updates recorded in
// its last 8 MiB are shown.".
QStringList MergeUpdateLogs(const QStringList& paths);

}  // namespace Wardtool
