#pragma once
// The lines of a text, one character at a time: a line feed ends a line (a
// CR just before it is not part of the line), so does a lone CR with loneCr,
// and a last line without either ends with the text. The plain form the
// whole-file read's lines are checked against.
#include <QString>
#include <QStringList>

inline QStringList PlainLines(const QString& text, bool loneCr) {
  QStringList out;
  QString line;
  bool open = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\n') {
      if (line.endsWith(u'\r')) line.chop(1);
      out << line;
      line.clear();
      open = false;
    } else if (loneCr && c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) {
      out << line;
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) out << line;
  return out;
}
