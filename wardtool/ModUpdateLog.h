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

// The memory a merge takes for each byte of log it reads, in halves of a
// byte (3.5 bytes): the log's text (two bytes a character), the places of its
// lines and of its blocks, and the view over them. Measured with the review
// as the administrator sees it: 3.2 to 3.4 bytes a byte of log. A merge keeps
// within half of the room the system gives the process (MemoryRoom), read
// once as it begins, so that the window, a copy and a print of what it shows
// still find memory.
inline constexpr qint64 kMergeMemoryPerLogByte2 = 7;

// A log of which less than this fits in the memory left is not read.
inline constexpr qint64 kSmallestLogPart = qint64(1) << 20;

// A line shown in a row of the view is cut after this many characters, and
// the mark follows; a copy or a print takes the whole line.
inline constexpr qsizetype kShownLineChars = 4000;
inline constexpr char16_t kCutMark = u'\u2026';

// The merged lines of the logs: each log's text as it was read and the places
// of its lines, and the runs of those lines in merged order. No line is held
// as a string of its own; Line makes one when it is asked for.
class TMergedLog {
 public:
  qsizetype Count() const { return FRows.empty() ? 0 : FRows.back(); }
  // A line as shown: a "User: " line shows the login name that the network
  // user file's escaped form stands for.
  QString Line(qsizetype row) const;
  // The line as a row shows it: cut after kShownLineChars characters, with
  // kCutMark after the cut.
  QString ShownLine(qsizetype row) const;
  // The row with the most characters as held (-1 when there is none): the
  // view's width.
  qsizetype LongestRow() const;
  QStringList Lines() const;

 private:
  friend class TMerge;
  QStringView View(qsizetype row) const;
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
// False stops the merge, which then gives no lines.
using TMergeProgress = std::function<bool(int permille)>;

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
// only the updates recorded in its last m MiB are shown.". A line ends at CR
// LF, at LF and at a lone CR.
//
// The merge keeps within the memory the system gives (see
// kMergeMemoryPerLogByte2): a log that does not fit in what is left is read
// from its newest part that does, and the merged lines begin with "There is
// not enough memory to show the file <p> whole (n bytes): only the updates
// recorded in its last m MiB are shown."; one with less than
// kSmallestLogPart left for it, or one whose memory the system refuses while
// it is read, is not shown, and they begin with "There is not enough memory
// to show the file <p> (n bytes): none of its updates are shown.".
TMergedLog MergeLogs(const QStringList& paths, const TMergeProgress& progress = {});

// The same as lines (every line made a string).
QStringList MergeUpdateLogs(const QStringList& paths);

}  // namespace Wardtool
