#pragma once
// The lines of a planner file as its readers take them: the file's text,
// decoded once, and the place of each line in it. Cleaning drops the
// comment lines and trims the lines above the grid as they are viewed, so a
// line's text is made only when a reader takes it, and a large file costs
// one text rather than one for every line. The file's own lines stay at
// hand, so that the grid is taken as the file holds it. A line ends at CR
// LF, at LF and at a lone CR, as the platform's line list ends it.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <vector>

#include "TextCodec.h"

class TPlannerLines {
 public:
  TPlannerLines() = default;
  // The given lines (small texts and tests).
  explicit TPlannerLines(const QStringList& lines);

  // Reads a file's lines; on anything but Ok the list is empty.
  TextCodec::ReadResult Read(const QString& path);

  qsizetype size() const { return static_cast<qsizetype>(spans_.size() - (cleaned_ ? comments_.size() : 0)); }
  bool isEmpty() const { return size() == 0; }
  // Line i, which must exist: as it stands in the text, or as a text of its
  // own. Once cleaned, line i of what is left, trimmed when it stands above
  // the grid data comment.
  QStringView View(qsizetype i) const {
    if (!cleaned_) return Raw(i);
    const qsizetype raw = Kept(i);
    return raw < trimBefore_ ? Trimmed(Raw(raw)) : Raw(raw);
  }
  QString operator[](qsizetype i) const { return View(i).toString(); }
  QStringList ToList() const;

  // Removes the comment lines, wherever they stand, and trims the lines
  // above the last grid data comment. Refuses (false, nothing changed) an
  // empty list; a list of any length that memory holds is cleaned.
  bool Clean();

  // Line i as the file holds it, never trimmed (the grid's rows, which
  // begin with blanks for empty cells). Once cleaned, i counts what is left.
  QStringView Untrimmed(qsizetype i) const { return Raw(FileIndex(i)); }
  // True when line i (counted as Untrimmed counts) was ended by a lone CR in
  // a file whose other lines end with LF: the CR stood inside a line. In a
  // file whose lines all end with CR it is the line's end, and false.
  bool EndsAtLoneCr(qsizetype i) const;
  // Gives the text of the lines from line i on (counted as Untrimmed counts)
  // back to the system, for a reader that has taken them: the grid of a
  // large file is as large as a good part of its cells, and is let go as it
  // is read. The lines keep their places; a line given back views as empty.
  void ReleaseFrom(qsizetype i);

 private:
  QStringView Raw(qsizetype i) const {
    const TextCodec::TLineSpan& s = spans_[static_cast<std::size_t>(i)];
    if (s.At + s.Size > text_.size()) return {};
    return QStringView(text_.constData() + s.At, s.Size);
  }
  static QStringView Trimmed(QStringView line);
  // The file's line that is line i of what is left once cleaned: i plus the
  // comment lines before it.
  qsizetype Kept(qsizetype i) const {
    return i + (std::upper_bound(comments_.begin(), comments_.end(), i) - comments_.begin());
  }
  qsizetype FileIndex(qsizetype i) const { return cleaned_ ? Kept(i) : i; }

  QString text_;
  // The file's lines, as they stand.
  std::vector<TextCodec::TLineSpan> spans_;
  // The file read has a line that ends with LF (given lines have none).
  bool lineFeeds_ = false;
  // Once cleaned: for each comment line, in order, how many lines that are
  // left stand before it (a planner has few comment lines, so a file of
  // many lines costs nothing for them); and the first of the file's lines
  // that is not trimmed.
  bool cleaned_ = false;
  std::vector<int> comments_;
  int trimBefore_ = 0;
};
