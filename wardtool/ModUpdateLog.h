#pragma once
// Merging update logs: every planner program that processes a published
// update appends a block to "corvbase.kvk.log" beside the update file; the
// administrator sees the blocks of any number of logs merged, newest first.
#include <QString>
#include <QStringList>

namespace Wardtool {

inline const QString UpdateLogExtension = QStringLiteral("kvk.log");

// The largest update log that is read whole. The log is never cut: every
// program that processes an update appends a block of about 110 bytes, so a
// busy folder's log passes the 8 MiB of other side files after some 75,000
// blocks. Measured with the review as the administrator sees it (read,
// merged and shown in the view, which takes most of it): 8 MiB about 165 MB
// and several seconds, 32 MiB about 520 MB, 128 MiB over 2 GB and minutes.
// So a log is read whole up to 32 MiB, some 300,000 blocks, four times the
// log that other side files' limit would cut.
inline constexpr qint64 kUpdateLogLimit = qint64(32) << 20;

// The limit in force; tests set a smaller one (0 or less sets it back).
qint64 UpdateLogLimit();
void SetUpdateLogLimitForTests(qint64 bytes);

// The merged lines of the logs, in the order given. A log is cut into blocks
// at each line beginning "Date:" (the lines before its first such line are a
// block of their own; the last block gets one empty line after it); comment
// lines are dropped. Each block goes before the first merged block whose date
// is not after its own, or at the end: newest first, and a block as old as
// one already placed goes before it. A missing log, an empty log and one that
// cannot be read or holds a date that is not a date give one line each:
// "The file <p> cannot be found.", "No updates have been recorded for <p>."
// and "The file <p> could not be opened." (blocks of that log placed before
// the bad one stay; a path that is no regular file, a FIFO say, is refused
// at once with the last). A "User: " line shows the login name that the
// network user file's escaped form stands for. A log larger than
// UpdateLogLimit is merged from the blocks that stand whole in its last
// UpdateLogLimit bytes, and the merged lines begin with "The file <p> is too
// large to be read whole (n bytes): only the updates recorded in its last m
// MiB are shown.".
QStringList MergeUpdateLogs(const QStringList& paths);

}  // namespace Wardtool
