#pragma once
// The view of the merged update logs: a list of lines of one height, which
// lays out and draws only the lines in sight, so a log of millions of lines
// is shown at once and takes a few bytes a line beyond its text. A row is one
// line high and shows a line cut after a few thousand characters; copy and
// print take whole lines.
#include <QListView>

#include "ModUpdateLog.h"

class TLogLinesModel;

class TLogView : public QListView {
 public:
  explicit TLogView(QWidget* parent = nullptr);

  // Shows the merged lines; Clear shows none.
  void SetLog(Wardtool::TMergedLog log);
  void Clear();

  qsizetype LineCount() const;
  // Every line whole, joined with line feeds (for printing).
  QString Text() const;

 protected:
  // Copy takes the selected lines whole, in their order.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TLogLinesModel* FModel;
};
