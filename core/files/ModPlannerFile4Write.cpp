// The version 4.0 planner file writer: the lines of the file, section by
// section, with or without the comment lines. Texts are written so that
// the reader gets them back: a text standing in a field of several loses the
// divider and its line breaks; the last field of a line and a text on a
// line of its own keep the divider, and free texts have their line breaks
// escaped.
#include <QLocale>
#include <vector>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModPlannerFileSupport.h"
#include "ModPlannerFileParts.h"
#include "ModScramble.h"
#include "ModToolbar.h"
#include "Parallel.h"

namespace {

// A text for a field among others: the divider and line breaks become
// blanks, so a text that was not empty stays so.
QString FieldText(const QString& text) {
  QString out = text;
  if (!FieldDivider.isEmpty()) out.replace(FieldDivider, QLatin1String(" "));
  out.replace(QLatin1String("\r\n"), QLatin1String(" "));
  out.replace(QLatin1Char('\r'), QLatin1Char(' '));
  out.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return out;
}

// A text for a line of its own: line breaks become blanks; a leading comment
// marker would make the reader drop the line, so dividers at its start go.
QString LineText(const QString& text) {
  QString out = text;
  out.replace(QLatin1String("\r\n"), QLatin1String(" "));
  out.replace(QLatin1Char('\r'), QLatin1Char(' '));
  out.replace(QLatin1Char('\n'), QLatin1Char(' '));
  qsizetype lead = 0;
  while (lead < out.size() && QStringView(out).mid(lead).startsWith(FieldDivider)) lead += FieldDivider.size();
  return lead > 0 ? out.mid(lead) : out;
}

}  // namespace

class TPlannerFileWriter4 {
 public:
  TPlannerFileWriter4(const TPlanner& planner, bool comments, bool cells = true,
                      Allocator::MappedRoom* gridRoom = nullptr)
      : p_(planner), comments_(comments), cells_(cells), gridRoom_(gridRoom), d_(FieldDivider) {}

  QStringList Lines() {
    const QString version =
        p_.versionOutput_.isEmpty() ? QString::fromLatin1(VersionHeaders[conCurrentVersion]) : p_.versionOutput_;
    out_.reserve(64 + p_.ResourceCount() * (1 + p_.Shifts()) + 11 * p_.TrackCount() + 2 * p_.ReportCount());
    out_.append(version);
    out_.append(CommentMarker + PlannerFile::DoNotModifyText());
    WriteSettings();
    WriteReports();
    Comment(PlannerFile::conCommentFlags);
    WriteFlags();
    WriteResources();
    WriteIcons();
    WriteTracks();
    if (cells_) ReadCells();
    WriteNotes();
    WriteReminders();
    ProtectDataLines();
    WriteGrid();
    out_.append(CommentMarker + PlannerFile::EndOfFileText());
    return std::move(out_);
  }

 private:
  void Comment(const char* text) {
    if (!comments_) return;
    comments_at_.push_back(out_.size());
    out_.append(CommentMarker + QLatin1String(text));
  }

  // A data line that begins with empty fields could begin with the comment
  // marker, and the reader would drop it: such a line gets a leading blank,
  // which the reader trims or ignores.
  void ProtectDataLines() {
    std::size_t next = 0;
    for (qsizetype i = 2; i < out_.size(); ++i) {
      if (next < comments_at_.size() && comments_at_[next] == i) {
        ++next;
        continue;
      }
      if (out_[i].startsWith(CommentMarker)) out_[i].prepend(QLatin1Char(' '));
    }
  }
  QString Join(const QStringList& fields) const { return fields.join(d_); }

  static QString DateField(TDateTime date) {
    const QString text = DateToFileText(false, date);
    return text.isEmpty() ? QString() : EncodeText(conDateFieldLength, conDateFieldPosition, text);
  }

  void WriteSettings() {
    Comment(PlannerFile::conCommentWeek);
    int working = 0;
    for (int d = 1; d <= 7; ++d) working += p_.WorkingDays().Contains(d);
    out_.append(Join({QString::number(p_.DaysInWeek()), QString::number(p_.StartDay()), QString::number(working)}));

    Comment(PlannerFile::conCommentShifts);
    out_.append(QString::number(p_.Shifts()));
    QStringList names;
    for (int s = 0; s < p_.Shifts(); ++s) names.append(FieldText(p_.GetShiftName(s)));
    out_.append(Join(names));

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
    Comment(PlannerFile::conCommentQuickBackup);
    out_.append(Join({p_.QuickBackupOn() ? QStringLiteral("On") : QStringLiteral("Off"),
                      FieldText(p_.QuickBackupFilePath())}));

    Comment(PlannerFile::conCommentCategories);
    QStringList categories;
    for (const QString& name : p_.CategoryNames()) categories.append(FieldText(name));
    out_.append(Join(categories));
    for (int k = 0; k < p_.CategoryCount(); ++k) {
      QStringList values;
      for (const QString& v : p_.categoryValueLists_[k].Values()) values.append(FieldText(v));
      out_.append(Join(values));
    }

    Comment(PlannerFile::conCommentColumns);
    QStringList headings;
    for (int slot = 0; slot <= p_.LastVisibleColumn(); ++slot) {
      const TColumnSlot& s = p_.ColumnSlot(slot);
      const bool shows = (s.CategoryIndex >= 0 && s.CategoryIndex < p_.CategoryCount()) ||
                         (s.FieldIndex >= 0 && s.FieldIndex < conResourceFieldCount);
      // A slot that shows neither keeps the heading that matches neither.
      headings.append(shows ? FieldText(p_.ColumnHeading(slot)) : QStringLiteral("?"));
    }
    out_.append(Join(headings));
  }

  void WriteReports() {
    Comment(PlannerFile::conCommentReports);
    TPlannerFileParts::WriteReports(p_, out_);
  }

  void WriteFlags() {
    const bool flags[] = {p_.ShowBirthdayMessages(),   p_.ShowStartEndMessages(),      p_.ShowReminders(),
                          p_.AllowEmail(),             p_.AllowEmailOnlyWhenEditing(), p_.CategoryValueAutoMaintain(),
                          p_.AutoBackupOnCloseDown(),  p_.AutoBackupOnDateRange(),     p_.AutoBackupNumberDay(),
                          p_.AutoBackupNumberDateTime()};
    QStringList f;
    for (const bool flag : flags) f.append(flag ? QStringLiteral("T") : QStringLiteral("F"));
    out_.append(Join(f));
  }

  void WriteResources() {
    Comment(PlannerFile::conCommentResourceCount);
    out_.append(QString::number(p_.ResourceCount()));
    Comment(PlannerFile::conCommentResources);
    for (const auto& r : p_.resources_) {
      const QString name = FieldText(Trim(r->Name()));
      QStringList f{name.isEmpty() ? QStringLiteral("[None]") : name,
                    FieldText(Trim(r->Inits())),
                    DateToFileText(true, r->Start()),
                    DateToFileText(true, r->Finish()),
                    DateToFileText(true, r->Birthday()),
                    FieldText(Trim(r->Phone())),
                    FieldText(Trim(r->Email())),
                    FieldText(r->IconCode())};
      for (int k = 0; k < p_.CategoryCount(); ++k) f.append(QString::number(r->GetCategoryValue(k)));
      f.append(EscapeLineBreaks(r->Comments()));
      out_.append(Join(f));
    }
  }

  void WriteIcons() {
    const TKVToolbar& icons = *p_.toolbar_;
    Comment(PlannerFile::conCommentIconSet);
    out_.append(icons.GetIconSetForFile());
    if (icons.IconSetMode != TKVToolbar::conISSPECIFIED) return;
    Comment(PlannerFile::conCommentIcons);
    // The last icon is the eraser, which the reader adds by itself.
    const int count = std::max(icons.Count() - 1, 0);
    out_.append(QString::number(count));
    const std::vector<TKVIcon>& all = icons.GetIcons();
    for (int i = 0; i < count; ++i) out_.append(TKVToolbar::FileIconLine(all[static_cast<std::size_t>(i)]));
  }

  void WriteTracks() {
    Comment(PlannerFile::conCommentTracks);
    TPlannerFileParts::WriteTracks(p_, out_);
  }

  // The lines of the notes of one row of cells (resource r, time period s).
  void AppendNoteLines(const TCellRow& cells, int r, int s, QStringList& noteLines) const {
    const int shifts = p_.Shifts();
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (cells[c].Note.isEmpty()) continue;
      const QString text = Trim(cells[c].Note);
      if (text.isEmpty()) continue;
      noteLines.append(QString::number(r * shifts + s) + d_ + QString::number(c) + d_ + EscapeLineBreaks(text));
    }
  }

 public:
  // The grid line and the note lines that row (resource r, time period s)
  // gives in the file.
  QString RowLines(int r, int s, QStringList& noteLines) const {
    const TCellRow& cells = p_.resources_[static_cast<std::size_t>(r)]->GetShift(s).Cells;
    AppendNoteLines(cells, r, s, noteLines);
    return PlannerFile::GridLine(cells, p_.DayColumnCount());
  }

 private:
  // One pass over the cells: the grid lines, and on the way the lines of
  // the notes, which come before the grid in the file in the same order
  // (resource, time period, day column). Resources are gone through side
  // by side in chunks, whose lines are then put together in order.
  void ReadCells() {
    const int columns = p_.DayColumnCount();
    const int shifts = p_.Shifts();
    const int resources = p_.ResourceCount();
    constexpr int kGrain = TPlanner::conCellChunk;
    const int chunks = (resources + kGrain - 1) / kGrain;
    std::vector<QStringList> grids(static_cast<std::size_t>(chunks)), notes(static_cast<std::size_t>(chunks));
    // A large grid is written into pages of its own, each line a view of its
    // stretch: the file's largest part then never lies in the heap, which
    // would keep its memory once the save is over.
    const std::size_t lineChars = 2 * static_cast<std::size_t>(std::max(columns, 0));
    const std::size_t gridBytes = static_cast<std::size_t>(resources) * shifts * lineChars * sizeof(char16_t);
    char16_t* room = gridRoom_ && gridBytes >= Allocator::kMapBytes
                         ? static_cast<char16_t*>(gridRoom_->Map(gridBytes))
                         : nullptr;
    Parallel::For(resources, kGrain, [&](int begin, int end) {
      QStringList& grid = grids[static_cast<std::size_t>(begin / kGrain)];
      QStringList& noteLines = notes[static_cast<std::size_t>(begin / kGrain)];
      grid.reserve(static_cast<qsizetype>(end - begin) * shifts);
      for (int r = begin; r < end; ++r) {
        const TResource& resource = *p_.resources_[static_cast<std::size_t>(r)];
        for (int s = 0; s < shifts; ++s) {
          const TCellRow& cells = resource.GetShift(s).Cells;
          if (room) {
            char16_t* line = room + (static_cast<std::size_t>(r) * shifts + s) * lineChars;
            PlannerFile::GridLineInto(cells, columns, line);
            grid.append(QString::fromRawData(reinterpret_cast<const QChar*>(line), static_cast<qsizetype>(lineChars)));
          } else {
            grid.append(PlannerFile::GridLine(cells, columns));
          }
          AppendNoteLines(cells, r, s, noteLines);
        }
      }
    });
    qsizetype noteCount = 0;
    for (const QStringList& l : notes) noteCount += l.size();
    grid_.reserve(static_cast<qsizetype>(resources) * shifts);
    notes_.reserve(noteCount);
    for (QStringList& l : grids) grid_.append(std::move(l));
    for (QStringList& l : notes) notes_.append(std::move(l));
  }

  void WriteNotes() {
    Comment(PlannerFile::conCommentNotes);
    out_.append(QString::number(notes_.size()));
    out_.append(std::move(notes_));
  }

  void WriteReminders() {
    Comment(PlannerFile::conCommentReminders);
    const int today = DayOf(Today());
    const qsizetype countAt = out_.size();
    out_.append(QString());
    int count = 0;
    for (const TReminder& reminder : p_.Reminders()) {
      if (DayOf(reminder.Date) < today) continue;
      out_.append(DateToFileText(false, reminder.Date) + d_ + EscapeLineBreaks(Trim(reminder.Text)));
      ++count;
    }
    out_[countAt] = QString::number(count);
  }

  void WriteGrid() {
    Comment(PlannerFile::conCommentGrid);
    if (!cells_) {
      // Every row blank: the file still reads as a planner, its cells empty.
      for (qsizetype i = 0, rows = qsizetype(p_.ResourceCount()) * p_.Shifts(); i < rows; ++i) out_.append(QString());
      return;
    }
    out_.append(std::move(grid_));
  }

  const TPlanner& p_;
  bool comments_;
  bool cells_;
  Allocator::MappedRoom* gridRoom_;
  QString d_;
  QStringList out_;
  std::vector<qsizetype> comments_at_;
  QStringList notes_, grid_;  // gathered by ReadCells
};

QStringList TPlanner::PlannerLinesVersion4(bool withComments, bool withCells, Allocator::MappedRoom* gridRoom) const {
  TDividerScope divider(Divider());
  return TPlannerFileWriter4(*this, withComments, withCells, gridRoom).Lines();
}

bool TPlanner::SameCellLinesVersion4(const TPlanner& other) const {
  if (ResourceCount() != other.ResourceCount() || Shifts() != other.Shifts()) return false;
  // A row at a time, each planner's lines written with its own divider: the
  // two planners' whole grids are never held at once.
  const TPlanner* planners[2] = {this, &other};
  QString grid[2];
  QStringList notes[2];
  for (int r = 0; r < ResourceCount(); ++r) {
    for (int s = 0; s < Shifts(); ++s) {
      for (int k = 0; k < 2; ++k) {
        TDividerScope divider(planners[k]->Divider());
        notes[k].clear();
        grid[k] = TPlannerFileWriter4(*planners[k], false).RowLines(r, s, notes[k]);
      }
      if (grid[0] != grid[1] || notes[0] != notes[1]) return false;
    }
  }
  return true;
}
