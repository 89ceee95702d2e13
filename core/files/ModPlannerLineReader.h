#pragma once
// The line cursor the planner file readers share: the cleaned lines of a
// file, the index of the line being read, and strict taking of lines,
// fields and numbers. Whatever cannot be interpreted throws
// TPlannerLineReader::TFailure, which the reader turns into its error code
// and log line naming LineIndex().
#include <QString>
#include <QStringList>
#include <QStringView>

#include "ModDates.h"
#include "ModFileStatus.h"
#include "ModPlannerFileSupport.h"
#include "ModPlannerLines.h"
#include "ModScramble.h"
#include "ModToolbar.h"

class TPlannerLineReader {
 public:
  struct TFailure {};

  // The index of the line being read, for the error log.
  int LineIndex() const { return n_; }

 protected:
  // errorFileRead is the planner's read error code, set to -1 on Cancel.
  TPlannerLineReader(const TPlannerLines& lines, int& errorFileRead)
      : lines_(lines), d_(FieldDivider), errorFileRead_(errorFileRead) {}

  [[noreturn]] static void Fail() { throw TFailure(); }

  int Remaining() const { return static_cast<int>(lines_.size()) - n_; }
  QString Line() const {
    if (n_ < 0 || n_ >= lines_.size()) Fail();
    return lines_[n_];
  }
  QString Take() {
    QString line = Line();
    ++n_;
    return line;
  }
  QStringList Fields(const QString& line) const { return line.split(d_, Qt::KeepEmptyParts); }
  QStringList TakeFields() { return Fields(Take()); }

  static int Int(QStringView text) {
    int v = 0;
    if (!PlannerFile::ToInt(text, v)) Fail();
    return v;
  }
  static int Field(const QStringList& fields, int i) {
    if (i >= fields.size()) Fail();
    return Int(fields[i]);
  }
  // Lines that are interpreted are taken only once they have been: a
  // failure names the line it met.
  int TakeInt() {
    const int v = Int(Line());
    ++n_;
    return v;
  }
  // A count line for items of perItem lines each: never more items than the
  // lines left can hold.
  int TakeCount(int perItem) {
    const int count = Int(Line());
    if (count < 0 || static_cast<long long>(count) * perItem > Remaining() - 1) Fail();
    ++n_;
    return count;
  }

  // A scrambled planner date; empty is 0, anything that does not unscramble
  // to a date is a failure.
  static TDateTime DateField(const QString& line) {
    if (Trim(line).isEmpty()) return 0;
    const TDateTime date = FileTextToDate(DecodeDateField(line), false);
    if (date == 0) Fail();
    return date;
  }

  // The icon set line and, for a set of its own, its count line and icon
  // lines. True when the set is one of the planner's own: the caller then
  // makes sure the eraser ends it.
  bool ReadIconLines(TKVToolbar& icons) {
    icons.SetUpIconSet(Take());
    if (icons.IconSetMode != TKVToolbar::conISSPECIFIED) return false;
    const int count = TakeCount(1);
    icons.SetCount(count);
    for (int i = 0; i < count; ++i) {
      if (!icons.AddIconFromFile(Line(), -1)) Fail();
      ++n_;
    }
    return true;
  }

  // Lets the status window be cancelled: Cancel ends the read with -1.
  void Poll() {
    if (!StatusNotCancelled()) {
      errorFileRead_ = -1;
      Fail();
    }
  }

  const TPlannerLines& lines_;
  QString d_;
  int n_ = 1;

 private:
  int& errorFileRead_;
};
