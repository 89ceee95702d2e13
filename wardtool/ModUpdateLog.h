#pragma once
// Merging update logs: every planner program that processes a published
// update appends a block to "corvbase.kvk.log" beside the update file; the
// administrator sees the blocks of any number of logs merged, newest first.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "TextCodec.h"

namespace Wardtool {

inline const QString UpdateLogExtension = QStringLiteral("kvk.log");

// The largest update log that is read whole. The log is never cut: every
// program that processes an update appends a block of about 110 bytes, so a
// busy folder's log passes the 8 MiB of other side files after some 75,000
// blocks. The review holds a log's text (two bytes a character) and a few
// bytes a line for its places, not a string a line. Measured with the review
// as the administrator sees it (read, merged and shown in the view) on a
// busy machine: 128 MiB in 3.7 s and 405 MB, 3.2 to 3.4 bytes a byte of log
// at 8, 32 and 128 MiB, and no slower than reading the file to 2x. So a log
// is read whole up to 512 MiB, some 4.8 million blocks (a thousand users
// taking an update every week for ninety years), in about 1.7 GB and some
// seconds with its progress shown; a larger one is no real log.
inline constexpr qint64 kUpdateLogLimit = qint64(512) << 20;

// The limit in force; tests set a smaller one (0 or less sets it back).
qint64 UpdateLogLimit();
void SetUpdateLogLimitForTests(qint64 bytes);

// The merged lines of the logs: each log's text as it was read and the places
// of its lines, and the runs of those lines in merged order. No line is held
// as a string of its own; Line makes one when it is asked for.
class TMergedLog {
 public:
  qsizetype Count() const { return FRows.empty() ? 0 : FRows.back(); }
  // A line as shown: a "User: " line shows the login name that the network
  // user file's escaped form stands for.
  QString Line(qsizetype row) const;
  // The row with the most characters as held (-1 when there is none): the
  // view's width.
  qsizetype LongestRow() const;
  QStringList Lines() const;

 private:
  friend class TMerge;
  struct TSource {
    QString Text;
    std::vector<TextCodec::TLineSpan> Lines;
  };
  struct TRun {
    quint32 Source;
    quint32 Begin, End;  // lines [Begin, End) of the source
    bool EmptyAfter;     // an empty line after them (the last block of a log)
  };
  std::vector<TSource> FSources;
  std::vector<TRun> FRuns;      // in merged order
  std::vector<qsizetype> FRows;  // by run: the row after its last line
};

// How far a merge has come, 0 to 1000; called now and then while it runs.
using TMergeProgress = std::function<void(int permille)>;

// The logs merged, in the order given. A log is cut into blocks at each line
// beginning "Date:" (the lines before its first such line are a block of
// their own; the last block gets one empty line after it); comment lines are
// dropped. Each block goes before the first merged block whose date is not
// after its own, or at the end: newest first, and a block as old as one
// already placed goes before it. A missing log, an empty log and one that
// cannot be read or holds a date that is not a date give one line each:
// "The file <p> cannot be found.", "No updates have been recorded for <p>."
// and "The file <p> could not be opened." (blocks of that log placed before
// the bad one stay; a path that is no regular file, a FIFO say, is refused
// at once with the last). A log larger than UpdateLogLimit is merged from the
// blocks that stand whole in its last UpdateLogLimit bytes, and the merged
// lines begin with "The file <p> is too large to be read whole (n bytes):
// only the updates recorded in its last m MiB are shown.".
TMergedLog MergeLogs(const QStringList& paths, const TMergeProgress& progress = {});

// The same as lines (every line made a string).
QStringList MergeUpdateLogs(const QStringList& paths);

}  // namespace Wardtool
