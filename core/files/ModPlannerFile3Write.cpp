// The version 3.2 planner file writer, used to keep a planner in that format
// or to export it. The format holds no reminders, icon tracking, resource
// icons or comments, and only the categories "Department" and "Employee
// type". The file is written whole through the codec; the edit lock and the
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

  QStringList Lines() {
    out_.append(QString::fromLatin1(VersionHeaders[3]));
    out_.append(CommentMarker + PlannerFile::DoNotModifyText());
    Comment("Days in week 5 or 7");
    out_.append(QString::number(p_.DaysInWeek()));
    Comment("Shifts per day 2 - 12 and descriptions");
    out_.append(QString::number(p_.Shifts()));
    QStringList names;
    for (int s = 0; s < p_.Shifts(); ++s) names.append(FieldText(p_.GetShiftName(s)));
    out_.append(names.join(d_));
    Comment(PlannerFile::conCommentTitles);
    out_.append(LineText(p_.Title1()));
    out_.append(LineText(p_.Title2()));
    Comment(PlannerFile::conCommentTitleBar);
    out_.append(p_.titleBarCode_);
    Comment(PlannerFile::conCommentStyle);
    out_.append(QString::number(static_cast<int>(p_.Style())));
    Comment(PlannerFile::conCommentStartDate);
    out_.append(DateField(p_.ActiveStartDate()));
    Comment(PlannerFile::conCommentEndDate);
    out_.append(DateField(p_.ActiveEndDate()));
    Comment("Quick backup Off or backup path");
    out_.append(p_.QuickBackupOn() ? LineText(p_.QuickBackupFilePath()) : QStringLiteral("Off"));
    Comment("Show group and initials True/False");
    const TColumnSlot& first = p_.ColumnSlot(0);
    const TColumnSlot& second = p_.ColumnSlot(1);
    const bool groupAndInits = first.Visible && second.Visible && first.CategoryIndex >= 0 &&
                               p_.GetCategory(first.CategoryIndex).compare(QLatin1String("Department"),
                                                                            Qt::CaseInsensitive) == 0 &&
                               second.FieldIndex == 2;
    out_.append(groupAndInits ? QStringLiteral("True") : QStringLiteral("False"));
    WriteReports();
    Comment(PlannerFile::conCommentFlags);
    out_.append(Flag(p_.ShowBirthdayMessages()) + d_ + Flag(p_.ShowStartEndMessages()));
    WriteResources();
    WriteIcons();
    WriteNotes();
    WriteGrid();
    out_.append(CommentMarker + PlannerFile::EndOfFileText());
    return std::move(out_);
  }

 private:
  void Comment(const char* text) { out_.append(CommentMarker + QLatin1String(text)); }
  static QString Flag(bool value) { return value ? QStringLiteral("T") : QStringLiteral("F"); }
  static QString DateField(TDateTime date) {
    const QString text = DateToFileText(false, date);
    return text.isEmpty() ? QString() : EncodeText(conDateFieldLength, conDateFieldPosition, text);
  }

  // Each memorised report as the four lines of the older format.
  void WriteReports() {
    Comment(PlannerFile::conCommentReports);
    out_.append(QString::number(p_.ReportCount()));
    for (int i = 0; i < p_.ReportCount(); ++i)
      for (int line = 0; line < 4; ++line) out_.append(p_.Report(i)->GetReportDataOldFormat(line));
  }

  void WriteResources() {
    Comment(PlannerFile::conCommentResourceCount);
    out_.append(QString::number(p_.ResourceCount()));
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
      out_.append(QStringList{valueText(r, department), FieldText(Trim(r.Name())), FieldText(Trim(r.Inits())),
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
    out_.append(text);
    if (icons.IconSetMode != TKVToolbar::conISSPECIFIED) return;
    Comment(PlannerFile::conCommentIcons);
    out_.append(QString::number(icons.Count()));
    for (const TKVIcon& icon : icons.GetIcons()) out_.append(TKVToolbar::FileIconLine(icon));
  }

  void WriteNotes() {
    Comment(PlannerFile::conCommentNotes);
    const qsizetype countAt = out_.size();
    out_.append(QString());
    int count = 0;
    const int shifts = p_.Shifts();
    for (int r = 0; r < p_.ResourceCount(); ++r) {
      for (int s = 0; s < shifts; ++s) {
        const TCellRow& cells = p_.Resource(r)->GetShift(s).Cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
          const QString text = Trim(cells[c].Note);
          if (text.isEmpty()) continue;
          out_.append(QString::number(r * shifts + s) + d_ + QString::number(c) + d_ + EscapeLineBreaks(text));
          ++count;
        }
      }
    }
    out_[countAt] = QString::number(count);
  }

  void WriteGrid() {
    Comment(PlannerFile::conCommentGrid);
    const int columns = p_.DayColumnCount();
    for (int r = 0; r < p_.ResourceCount(); ++r) {
      for (int s = 0; s < p_.Shifts(); ++s) {
        out_.append(PlannerFile::GridLine(p_.Resource(r)->GetShift(s).Cells, columns));
      }
    }
  }

  const TPlanner& p_;
  QString d_;
  QStringList out_;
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
  QStringList lines;
  {
    TDividerScope divider(Divider());
    lines = TPlannerFileWriter3(*this).Lines();
  }
  // The planner's own file keeps its edit lock: it is replaced by a file
  // that is read-only already, never made writable for the save.
  const bool written = TextCodec::WriteLines(target, lines, nullptr,
                                             ownFile ? SafeSave::Attribute::ReadOnly : SafeSave::Attribute::Keep);
  if (!written) errorFileSave_ = 7;
  if (ownFile) {
    if (written && !env.IsReadOnly(target)) env.SetReadOnly(target, true);
    if (written) hasChanged_ = false;
  }
}
