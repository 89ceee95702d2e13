#pragma once
// The lines of a planner file as its readers take them: the file's text,
// decoded once, and the place of each line in it. Cleaning drops the
// comment lines and trims the lines above the grid by moving their places,
// so a line's text is made only when a reader takes it, and a large file
// costs one text rather than one for every line.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "TextCodec.h"

class TPlannerLines {
 public:
  TPlannerLines() = default;
  // The given lines (small texts and tests).
  explicit TPlannerLines(const QStringList& lines);

  // Reads a file's lines; on anything but Ok the list is empty.
  TextCodec::ReadResult Read(const QString& path);

  qsizetype size() const { return static_cast<qsizetype>(spans_.size()); }
  bool isEmpty() const { return spans_.empty(); }
  // Line i, which must exist: as it stands in the text, or as a text of its
  // own.
  QStringView View(qsizetype i) const {
    const TextCodec::TLineSpan& s = spans_[static_cast<std::size_t>(i)];
    return QStringView(text_.constData() + s.At, s.Size);
  }
  QString operator[](qsizetype i) const { return View(i).toString(); }
  QStringList ToList() const;

  // Removes the comment lines and trims the lines above the last grid data
  // comment. Refuses (false, nothing changed) an empty list; a list of any
  // length that memory holds is cleaned.
  bool Clean();

 private:
  QString text_;
  std::vector<TextCodec::TLineSpan> spans_;
};
