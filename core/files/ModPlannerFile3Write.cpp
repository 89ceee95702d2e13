// The version 3.2 planner file writer, used to keep a planner in that format
// or to export it. The format holds no reminders, icon tracking, resource
// icons or comments, and only the categories "Department" and "Employee
// type". The file is written through the codec as its lines are made; the edit lock and the
// planner's changed state are touched only when the target is the planner's
// own file.
#include <QFile>

#include "ModDates.h"
#include "ModFiles.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerFileSupport.h"
#include "ModScramble.h"
#include "ModReport.h"
#include "ModToolbar.h"
#include "TextCodec.h"

namespace {

QString FieldText(const QString& text) { return TKVToolbar::CleanFieldText(text); }

// A text on a line of its own: no line breaks, and no divider at its start
// (the reader would take the line for a comment).
QString LineText(const QString& text) {
  QString out = text;
  out.replace(QLatin1String("\r\n"), QLatin1String(" "));
  out.replace(QLatin1Char('\r'), QLatin1Char(' '));
  out.replace(QLatin1Char('\n'), QLatin1Char(' '));
  while (!FieldDivider.isEmpty() && out.startsWith(FieldDivider)) out.remove(0, FieldDivider.size());
  return out;
}

bool SamePath(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  return PathsAreCaseSensitive() ? a == b : a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

class TPlannerFileWriter3 {
 public:
  explicit TPlannerFileWriter3(const TPlanner& planner) : p_(planner), d_(FieldDivider) {}

  void Write(TextCodec::TLineSink& sink) {
    sink_ = &sink;
    Line(QString::fromLatin1(VersionHeaders[3]));
    Line(CommentMarker + PlannerFile::DoNotModifyText());
    Comment("Days in week 5 or 7");
    Line(QString::number(p_.DaysInWeek()));
    Comment("Shifts per day 2 - 12 and descriptions");
    Line(QString::number(p_.Shifts()));
    QStringList names;
    for (int s = 0; s < p_.Shifts(); ++s) names.append(FieldText(p_.GetShiftName(s)));
    Line(names.join(d_));
    Comment(PlannerFile::conCommentTitles);
    Line(LineText(p_.Title1()));
    Line(LineText(p_.Title2()));
    Comment(PlannerFile::conCommentTitleBar);
    Line(p_.titleBarCode_);
    Comment(PlannerFile::conCommentStyle);
    Line(QString::number(static_cast<int>(p_.Style())));
    Comment(PlannerFile::conCommentStartDate);
    Line(DateField(p_.ActiveStartDate()));
    Comment(PlannerFile::conCommentEndDate);
    Line(DateField(p_.ActiveEndDate()));
    Comment("Quick backup Off or backup path");
    Line(p_.QuickBackupOn() ? LineText(p_.QuickBackupFilePath()) : QStringLiteral("Off"));
    Comment("Show group and initials True/False");
    const TColumnSlot& first = p_.ColumnSlot(0);
    const TColumnSlot& second = p_.ColumnSlot(1);
    const bool groupAndInits = first.Visible && second.Visible && first.CategoryIndex >= 0 &&
                               p_.GetCategory(first.CategoryIndex).compare(QLatin1String("Department"),
                                                                            Qt::CaseInsensitive) == 0 &&
                               second.FieldIndex == 2;
    Line(groupAndInits ? QStringLiteral("True") : QStringLiteral("False"));
    WriteReports();
    Comment(PlannerFile::conCommentFlags);
    Line(Flag(p_.ShowBirthdayMessages()) + d_ + Flag(p_.ShowStartEndMessages()));
    WriteResources();
    WriteIcons();
    WriteNotes();
    WriteGrid();
    Line(CommentMarker + PlannerFile::EndOfFileText());
  }

 private:
  // Lines go to the sink as they are made.
  void Line(const QString& line) { sink_->Line(line); }
  void Comment(const char* text) { Line(CommentMarker + QLatin1String(text)); }
  static QString Flag(bool value) { return value ? QStringLiteral("T") : QStringLiteral("F"); }
  static QString DateField(TDateTime date) {
    const QString text = DateToFileText(false, date);
    return text.isEmpty() ? QString() : EncodeText(conDateFieldLength, conDateFieldPosition, text);
  }

  // Each memorised report as the four lines of the older format.
  void WriteReports() {
    Comment(PlannerFile::conCommentReports);
    Line(QString::number(p_.ReportCount()));
    for (int i = 0; i < p_.ReportCount(); ++i)
      for (int line = 0; line < 4; ++line) Line(p_.Report(i)->GetReportDataOldFormat(line));
  }

  void WriteResources() {
    Comment(PlannerFile::conCommentResourceCount);
    Line(QString::number(p_.ResourceCount()));
    Comment(PlannerFile::conCommentResources);
    const int department = p_.CategoryIndexByDesc(QStringLiteral("Department"));
    const int type = p_.CategoryIndexByDesc(QStringLiteral("Employee type"));
    const auto valueText = [&](const TResource& r, int k) {
      if (k < 0) return QString();
      const int v = r.GetCategoryValue(k);
      return v < 0 ? QString() : FieldText(p_.GetCategoryValue(k, v));
    };
    for (int i = 0; i < p_.ResourceCount(); ++i) {
      const TResource& r = *p_.Resource(i);
      Line(QStringList{valueText(r, department), FieldText(Trim(r.Name())), FieldText(Trim(r.Inits())),
                              valueText(r, type), DateToFileText(true, r.Start()), DateToFileText(true, r.Finish()),
                              DateToFileText(true, r.Birthday()), FieldText(Trim(r.Phone())),
                              FieldText(Trim(r.Email()))}
                      .join(d_));
    }
  }

  void WriteIcons() {
    const TKVToolbar& icons = p_.Toolbar();
    Comment(PlannerFile::conCommentIconSet);
    QString text = icons.GetIconSetForFile();
    if (icons.IconSetMode == TKVToolbar::conISTLBFILE && SamePath(icons.TlbFile, StandardToolbarFile()))
      text = QStringLiteral("TlbFile");
    Line(text);
    if (icons.IconSetMode != TKVToolbar::conISSPECIFIED) return;
    Comment(PlannerFile::conCommentIcons);
    Line(QString::number(icons.Count()));
    for (const TKVIcon& icon : icons.GetIcons()) Line(TKVToolbar::FileIconLine(icon));
  }

  // The notes' count, then their lines: the cells are gone through twice
  // rather than the lines kept.
  void WriteNotes() {
    Comment(PlannerFile::conCommentNotes);
    const int shifts = p_.Shifts();
    const auto forEachNote = [&](const auto& take) {
      for (int r = 0; r < p_.ResourceCount(); ++r) {
        for (int s = 0; s < shifts; ++s) {
          const TCellRow& cells = p_.Resource(r)->GetShift(s).Cells;
          for (std::size_t c = 0; c < cells.size(); ++c) {
            if (!TrimmedView(cells[c].Note.Text()).isEmpty()) take(r * shifts + s, c, cells[c].Note.Text());
          }
        }
      }
    };
    int count = 0;
    forEachNote([&count](int, std::size_t, const QString&) { ++count; });
    Line(QString::number(count));
    forEachNote([this](int row, std::size_t c, const QString& note) {
      Line(QString::number(row) + d_ + QString::number(c) + d_ + EscapeLineBreaks(Trim(note)));
    });
  }

  void WriteGrid() {
    Comment(PlannerFile::conCommentGrid);
    const int columns = p_.DayColumnCount();
    const int shifts = p_.Shifts();
    sink_->FixedLines(static_cast<qsizetype>(p_.ResourceCount()) * shifts, 2 * static_cast<qsizetype>(columns),
                      [&](qsizetype i, char16_t* out) {
                        PlannerFile::GridLineInto(
                            p_.Resource(static_cast<int>(i / shifts))->GetShift(static_cast<int>(i % shifts)).Cells,
                            columns, out);
                      });
  }

  const TPlanner& p_;
  QString d_;
  TextCodec::TLineSink* sink_ = nullptr;
};

void TPlanner::SavePlannerVersion3(const QString& path) {
  TPlannerEnvironment& env = PlannerEnvironment();
  errorFileSave_ = 0;
  const QString target = path.isEmpty() ? filePath_ : path;
  const bool ownFile = SamePath(target, filePath_);
  if (target.isEmpty()) {
    errorFileSave_ = 7;
    return;
  }
  const bool exists = QFile::exists(target);
  // A read-only file that is not this planner's own is someone else's (held
  // for editing, or a backup): it is not overwritten.
  if (exists && env.IsReadOnly(target) && !ownFile) {
    env.Error(22, QStringLiteral("SavePlannerVersion3"), target);
    errorFileSave_ = 7;
    return;
  }
  // The planner's own file keeps its edit lock: it is replaced by a file
  // that is read-only already, never made writable for the save. The lines
  // are written as they are made.
  SafeSave::TWriter file(target, ownFile ? SafeSave::Attribute::ReadOnly : SafeSave::Attribute::Keep);
  TextCodec::TFileLines out({&file});
  {
    TDividerScope divider(Divider());
    TPlannerFileWriter3(*this).Write(out);
  }
  const bool written = out.Finish() && file.Commit();
  if (!written) errorFileSave_ = 7;
  if (ownFile) {
    if (written && !env.IsReadOnly(target)) env.SetReadOnly(target, true);
    if (written) hasChanged_ = false;
  }
}
