#pragma once
// The one codec of every text file the system reads or writes: Windows-1252
// bytes, lines written with CR LF, read with CR LF or LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

#include "SafeSave.h"

namespace TextCodec {

// Bytes of the Windows-1252 code page to text. Every byte maps to a character
// (the five unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the C1
// control of the same number, so they survive a round trip).
QString Decode(const QByteArray& bytes);

// Text to Windows-1252 bytes. A character the code page cannot hold becomes
// "?" and, when ok is given, *ok is set to false.
QByteArray Encode(const QString& text, bool* ok = nullptr);

// The characters of lines that the code page cannot hold, each once in the
// order they first come, joined by blanks; empty when every one fits. A
// character written with two UTF-16 units counts as one.
QString CharactersNotHeld(const QStringList& lines);

// Splits decoded file text into lines at CR LF or LF (a lone CR stays in its
// line). A final line break does not make an extra empty line.
QStringList SplitLines(const QString& text);

// Joins lines with CR LF after every line (the last line included).
QString JoinLines(const QStringList& lines);

enum class ReadResult { Ok, Missing, Failed };

// The largest side file (lock, network user, update, settings, toolbar, log
// and configuration files) that is read: 8 MiB. The largest real one of fixed
// size is a network user file with every entry number (1 to 99999) in use,
// 99999 lines of 82 bytes, just under it. The update log has no bound: every
// program that processes an update appends a block (about 110 bytes with
// short computer and user names) and nothing cuts it, so a busy folder's log
// passes 8 MiB after some 75,000 blocks; the utility's log review reads it
// with a larger limit of its own. Every other side file stays far smaller. A larger file is refused
// unread, so junk costs nothing.
inline constexpr qint64 kSideFileLimit = qint64(8) << 20;

// A line of a text read whole: where it begins in the text and how many
// characters it has, without its line break. Both are 32-bit, so a file of
// very short lines costs 8 bytes a line for its places, not 16; a text read
// this way therefore holds at most kLineTextLimit characters.
struct TLineSpan {
  quint32 At = 0;
  quint32 Size = 0;
};
inline constexpr qint64 kLineTextLimit = qint64(0xFFFFFFFF);

// Where lines end: at CR LF and at LF, or also at a lone CR (a CR that no
// LF follows), as the planner file's line list takes them.
enum class LineEnds { CrLfOrLf, AlsoLoneCr };

// Reads a whole text file as one decoded text and the place of each line in
// it, split as SplitLines splits (and at a lone CR when ends says so). A large file is decoded in pieces on
// several threads. Nothing is allocated per line; the read holds the file's
// bytes, their text and the places of the lines, never a second copy of any.
// Anything but a regular file (a FIFO, a device, a folder) is refused
// (Failed) without being read or waited on (RegularFile::Open), and so is a
// file of more than limit bytes when a limit (0 or more) is given, or of more
// than kLineTextLimit bytes.
// A text of kLargeTextChars characters or more starts on a large page's
// boundary (Allocator::kLargePageBytes) and its room ends on one: its pages
// can be given back and filled again whole large pages at a time.
ReadResult ReadText(const QString& path, QString& text, std::vector<TLineSpan>& lines, QString* error = nullptr,
                    qint64 limit = -1, LineEnds ends = LineEnds::CrLfOrLf);
inline constexpr qsizetype kLargeTextChars = qsizetype(1) << 19;

// Reads a whole side file as lines: as ReadText with kSideFileLimit.
ReadResult ReadLines(const QString& path, QStringList& lines, QString* error = nullptr);

// Where a writer of lines puts them: a file as it is written, a list, or a
// check of the characters.
class TLineSink {
 public:
  // Line i of count lines of the same length, made into out.
  using TFill = std::function<void(qsizetype i, char16_t* out)>;

  virtual ~TLineSink() = default;
  virtual void Line(QStringView line) = 0;
  // count lines of chars characters each, line i made by fill(i, out). A
  // sink may call fill on several threads at once, each with its own out.
  // This one takes them a line at a time through Line.
  virtual void FixedLines(qsizetype count, qsizetype chars, const TFill& fill);
};

// Lines encoded and written to files as they come, each followed by CR LF,
// through a buffer of a few megabytes that is written whenever it is full:
// the whole text or its bytes are never held. Every file given gets the same
// bytes (a save and its copy). A character the code page cannot hold stops
// the writing; so does a file that fails.
class TFileLines : public TLineSink {
 public:
  explicit TFileLines(std::vector<SafeSave::TWriter*> files);
  ~TFileLines() override;
  TFileLines(const TFileLines&) = delete;
  TFileLines& operator=(const TFileLines&) = delete;

  void Line(QStringView line) override;
  // Encoded a block of lines at a time, the block's lines side by side.
  void FixedLines(qsizetype count, qsizetype chars, const TFill& fill) override;
  // Writes what the buffer still holds; false when a file failed or a
  // character could not be encoded. The files are left to be committed.
  bool Finish();
  // Every character so far fitted the code page.
  bool Encoded() const { return encoded_; }

  // The size of the buffer, which is also the most that is written at once.
  static constexpr qsizetype kBufferBytes = qsizetype(1) << 20;

 private:
  // Room for at least bytes more in the buffer (at most kBufferBytes),
  // the buffer written first when it has less; null once anything failed.
  char* Room(qsizetype bytes);
  bool Flush();

  std::vector<SafeSave::TWriter*> files_;
  std::vector<char> buffer_;
  qsizetype used_ = 0;
  bool encoded_ = true;
  bool failed_ = false;
};

// The characters of the lines given that the code page cannot hold, as
// CharactersNotHeld gives them.
class TCharactersNotHeld : public TLineSink {
 public:
  void Line(QStringView line) override;
  QString Text() const { return found_.join(QLatin1Char(' ')); }

 private:
  QStringList found_;
};

// Writes lines through the one save routine (SafeSave::TWriter): a failed
// write leaves any old file whole. Returns false (with a reason in *error)
// when the file could not be written whole or a character could not be
// encoded. attribute gives the new file's permissions.
bool WriteLines(const QString& path, const QStringList& lines, QString* error = nullptr,
                SafeSave::Attribute attribute = SafeSave::Attribute::Keep);

// The largest block a file is read in, 16 MiB; 0 or less sets it back.
// Tests set small blocks to put the blocks' edges where they want them.
void SetReadBlockForTests(qint64 bytes);

}  // namespace TextCodec
