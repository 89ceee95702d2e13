#pragma once
// The lines of a planner file as its readers take them: the file's text,
// decoded once, and the place of each line in it. Cleaning drops the
// comment lines and trims the lines above the grid as they are viewed, so a
// line's text is made only when a reader takes it, and a large file costs
// one text rather than one for every line. The file's own lines stay at
// hand, so that the grid is taken as the file holds it.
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

  // Removes the comment lines and trims the lines above the last grid data
  // comment. Refuses (false, nothing changed) an empty list; a list of any
  // length that memory holds is cleaned.
  bool Clean();

  // The grid of a cleaned list whose line from (of what is left) is the
  // grid's first: rows lines as the file holds them, neither trimmed nor
  // dropped, from the first line of the file after line from - 1 that is no
  // comment. Only comment lines may follow them. The index of the grid's
  // first row among the file's lines (FileLine); -1 when the file holds
  // fewer lines, a row starts with the comment marker, or a line that is no
  // comment follows the rows: the grid does not match the counts that put
  // it there.
  qsizetype FindGrid(qsizetype from, qsizetype rows) const;
  // The file's line i, as it stands.
  QStringView FileLine(qsizetype i) const { return Raw(i); }
  // Gives the text of the file's lines from line i on back to the system,
  // for a reader that has taken them: the grid of a large file is as large
  // as a good part of its cells, and is let go as it is read. The lines
  // keep their places; a line given back views as empty.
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

  QString text_;
  // The file's lines, as they stand.
  std::vector<TextCodec::TLineSpan> spans_;
  // Once cleaned: for each comment line, in order, how many lines that are
  // left stand before it (a planner has few comment lines, so a file of
  // many lines costs nothing for them); and the first of the file's lines
  // that is not trimmed.
  bool cleaned_ = false;
  std::vector<int> comments_;
  int trimBefore_ = 0;
};
