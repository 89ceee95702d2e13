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
#include "TextCodec.h"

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

// Hands the lines to a sink as they are made, in the file's order, so that
// a save writes each block of them as it goes and never holds the file.
class TPlannerFileWriter4 {
 public:
  TPlannerFileWriter4(const TPlanner& planner, bool comments, bool cells = true)
      : p_(planner), comments_(comments), cells_(cells), d_(FieldDivider) {}

  void Write(TextCodec::TLineSink& sink) {
    sink_ = &sink;
    const QString version =
        p_.versionOutput_.isEmpty() ? QString::fromLatin1(VersionHeaders[conCurrentVersion]) : p_.versionOutput_;
    sink.Line(version);
    sink.Line(CommentMarker + PlannerFile::DoNotModifyText());
    WriteSettings();
    WriteReports();
    Comment(PlannerFile::conCommentFlags);
    WriteFlags();
    WriteResources();
    WriteIcons();
    WriteTracks();
    WriteNotes();
    WriteReminders();
    WriteGrid();
    sink.Line(CommentMarker + PlannerFile::EndOfFileText());
  }

 private:
  void Comment(const char* text) {
    if (comments_) sink_->Line(CommentMarker + QLatin1String(text));
  }

  // A data line that begins with empty fields could begin with the comment
  // marker, and the reader would drop it: such a line gets a leading blank,
  // which the reader trims or ignores.
  void Data(QStringView line) {
    if (!line.startsWith(CommentMarker)) {
      sink_->Line(line);
      return;
    }
    QString marked(QLatin1Char(' '));
    marked.append(line);
    sink_->Line(marked);
  }
  void Data(const QStringList& lines) {
    for (const QString& line : lines) Data(line);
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
    Data(Join({QString::number(p_.DaysInWeek()), QString::number(p_.StartDay()), QString::number(working)}));

    Comment(PlannerFile::conCommentShifts);
    Data(QString::number(p_.Shifts()));
    QStringList names;
    for (int s = 0; s < p_.Shifts(); ++s) names.append(FieldText(p_.GetShiftName(s)));
    Data(Join(names));

    Comment(PlannerFile::conCommentTitles);
    Data(LineText(p_.Title1()));
    Data(LineText(p_.Title2()));
    Comment(PlannerFile::conCommentTitleBar);
    Data(p_.titleBarCode_);
    Comment(PlannerFile::conCommentStyle);
    Data(QString::number(static_cast<int>(p_.Style())));
    Comment(PlannerFile::conCommentStartDate);
    Data(DateField(p_.ActiveStartDate()));
    Comment(PlannerFile::conCommentEndDate);
    Data(DateField(p_.ActiveEndDate()));
    Comment(PlannerFile::conCommentQuickBackup);
    Data(Join({p_.QuickBackupOn() ? QStringLiteral("On") : QStringLiteral("Off"), FieldText(p_.QuickBackupFilePath())}));

    Comment(PlannerFile::conCommentCategories);
    QStringList categories;
    for (const QString& name : p_.CategoryNames()) categories.append(FieldText(name));
    Data(Join(categories));
    for (int k = 0; k < p_.CategoryCount(); ++k) {
      QStringList values;
      for (const QString& v : p_.categoryValueLists_[k].Values()) values.append(FieldText(v));
      Data(Join(values));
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
    Data(Join(headings));
  }

  void WriteReports() {
    Comment(PlannerFile::conCommentReports);
    QStringList lines;
    TPlannerFileParts::WriteReports(p_, lines);
    Data(lines);
  }

  void WriteFlags() {
    const bool flags[] = {p_.ShowBirthdayMessages(),   p_.ShowStartEndMessages(),      p_.ShowReminders(),
                          p_.AllowEmail(),             p_.AllowEmailOnlyWhenEditing(), p_.CategoryValueAutoMaintain(),
                          p_.AutoBackupOnCloseDown(),  p_.AutoBackupOnDateRange(),     p_.AutoBackupNumberDay(),
                          p_.AutoBackupNumberDateTime()};
    QStringList f;
    for (const bool flag : flags) f.append(flag ? QStringLiteral("T") : QStringLiteral("F"));
    Data(Join(f));
  }

  void WriteResources() {
    Comment(PlannerFile::conCommentResourceCount);
    Data(QString::number(p_.ResourceCount()));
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
      Data(Join(f));
    }
  }

  void WriteIcons() {
    const TKVToolbar& icons = *p_.toolbar_;
    Comment(PlannerFile::conCommentIconSet);
    Data(icons.GetIconSetForFile());
    if (icons.IconSetMode != TKVToolbar::conISSPECIFIED) return;
    Comment(PlannerFile::conCommentIcons);
    // The last icon is the eraser, which the reader adds by itself.
    const int count = std::max(icons.Count() - 1, 0);
    Data(QString::number(count));
    const std::vector<TKVIcon>& all = icons.GetIcons();
    for (int i = 0; i < count; ++i) Data(TKVToolbar::FileIconLine(all[static_cast<std::size_t>(i)]));
  }

  void WriteTracks() {
    Comment(PlannerFile::conCommentTracks);
    QStringList lines;
    TPlannerFileParts::WriteTracks(p_, lines);
    Data(lines);
  }

  const TCellRow& Row(qsizetype row) const {
    const int shifts = p_.Shifts();
    return p_.resources_[static_cast<std::size_t>(row / shifts)]->GetShift(static_cast<int>(row % shifts)).Cells;
  }
  qsizetype RowCount() const { return static_cast<qsizetype>(p_.ResourceCount()) * p_.Shifts(); }

  // Whether a cell's note is written: a note of blanks and control
  // characters alone is none.
  static bool HasNoteText(const TCellNote& note) {
    if (note.isEmpty()) return false;
    for (const QChar c : note.Text())
      if (c.unicode() > u' ') return true;
    return false;
  }

  static void AppendNumber(QString& text, qsizetype n) {
    char16_t digits[24];
    int at = 24;
    do {
      digits[--at] = static_cast<char16_t>(u'0' + n % 10);
      n /= 10;
    } while (n > 0);
    text.append(QStringView(digits + at, 24 - at));
  }

 public:
  // The note lines of one row of cells (row counts resources times time
  // periods, as the note lines do), one after another in text, the end of
  // each added to ends. Nothing is made for a cell without a note.
  void AppendNoteLines(const TCellRow& cells, qsizetype row, QString& text, std::vector<qsizetype>& ends) const {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (!HasNoteText(cells[c].Note)) continue;
      AppendNumber(text, row);
      text.append(d_);
      AppendNumber(text, static_cast<qsizetype>(c));
      text.append(d_);
      // The trimmed note, its line breaks escaped.
      const qsizetype from = text.size();
      text.append(TrimmedView(cells[c].Note.Text()));
      char16_t* at = reinterpret_cast<char16_t*>(text.data());
      for (qsizetype i = from; i < text.size(); ++i) {
        if (at[i] == u'\n') at[i] = u'\v';
        if (at[i] == u'\r') at[i] = u'\x0E';
      }
      ends.push_back(text.size());
    }
  }

  // The grid line and the note lines that row (resource r, time period s)
  // gives in the file.
  QString RowLines(int r, int s, QStringList& noteLines) const {
    const TCellRow& cells = p_.resources_[static_cast<std::size_t>(r)]->GetShift(s).Cells;
    QString text;
    std::vector<qsizetype> ends;
    AppendNoteLines(cells, static_cast<qsizetype>(r) * p_.Shifts() + s, text, ends);
    qsizetype from = 0;
    for (const qsizetype end : ends) {
      noteLines.append(text.mid(from, end - from));
      from = end;
    }
    return PlannerFile::GridLine(cells, p_.DayColumnCount());
  }

 private:
  // The notes come before the grid, in the order of their cells (resource,
  // time period, day column), after their count. The rows are gone through
  // twice, side by side in chunks: once for the count of each row's notes,
  // then, a group of rows with a bounded number of notes at a time, for
  // their lines, which go to the sink before the next group is made.
  void WriteNotes() {
    Comment(PlannerFile::conCommentNotes);
    const qsizetype rows = cells_ ? RowCount() : 0;
    std::vector<int> counts(static_cast<std::size_t>(rows), 0);
    constexpr int kGrain = 16;
    Parallel::For(static_cast<int>(rows), kGrain, [&](int begin, int end) {
      for (int row = begin; row < end; ++row) {
        int n = 0;
        for (const TCell& cell : Row(row)) n += HasNoteText(cell.Note);
        counts[static_cast<std::size_t>(row)] = n;
      }
    });
    qsizetype total = 0;
    for (const int n : counts) total += n;
    Data(QString::number(total));

    // Each piece of kGrain rows of a group makes its lines into a text of
    // its own, kept from group to group.
    constexpr qsizetype kNotesAtOnce = 4096;
    std::vector<QString> texts;
    std::vector<std::vector<qsizetype>> ends;
    qsizetype from = 0;
    while (from < rows) {
      qsizetype to = from, notes = 0;
      while (to < rows && (to == from || notes + counts[static_cast<std::size_t>(to)] <= kNotesAtOnce))
        notes += counts[static_cast<std::size_t>(to++)];
      if (notes > 0) {
        const auto pieces = static_cast<std::size_t>((to - from + kGrain - 1) / kGrain);
        if (texts.size() < pieces) {
          texts.resize(pieces);
          ends.resize(pieces);
        }
        Parallel::For(static_cast<int>(to - from), kGrain, [&](int begin, int end) {
          QString& text = texts[static_cast<std::size_t>(begin / kGrain)];
          std::vector<qsizetype>& lineEnds = ends[static_cast<std::size_t>(begin / kGrain)];
          text.resize(0);
          lineEnds.clear();
          for (int k = begin; k < end; ++k) {
            const qsizetype row = from + k;
            if (counts[static_cast<std::size_t>(row)] > 0) AppendNoteLines(Row(row), row, text, lineEnds);
          }
        });
        for (std::size_t piece = 0; piece < pieces; ++piece) {
          qsizetype at = 0;
          for (const qsizetype end : ends[piece]) {
            Data(QStringView(texts[piece]).mid(at, end - at));
            at = end;
          }
        }
      }
      from = to;
    }
  }

  void WriteReminders() {
    Comment(PlannerFile::conCommentReminders);
    const int today = DayOf(Today());
    QStringList lines;
    for (const TReminder& reminder : p_.Reminders()) {
      if (DayOf(reminder.Date) < today) continue;
      lines.append(DateToFileText(false, reminder.Date) + d_ + EscapeLineBreaks(Trim(reminder.Text)));
    }
    Data(QString::number(lines.size()));
    Data(lines);
  }

  // Whether the grid line of a row begins with the comment marker (its
  // first codes hold the divider), and so is written with a leading blank.
  bool GridLineIsMarked(const TCellRow& cells, int columns) const {
    const qsizetype marker = CommentMarker.size();
    if (marker == 0 || 2 * static_cast<qsizetype>(columns) < marker) return false;
    const char16_t first = cells.empty() || cells[0].Symbol.First() == 0 ? u' ' : cells[0].Symbol.First();
    if (first != CommentMarker[0].unicode()) return false;
    const int head = static_cast<int>(std::min<qsizetype>(columns, (marker + 1) / 2));
    std::vector<char16_t> start(2 * static_cast<std::size_t>(head));
    PlannerFile::GridLineInto(cells, head, start.data());
    return QStringView(start.data(), marker) == CommentMarker;
  }

  // The grid's rows, each as long as the day columns make it, handed to the
  // sink in runs of whole rows, which it may make side by side. A row whose
  // line must be marked goes on its own.
  void WriteGrid() {
    Comment(PlannerFile::conCommentGrid);
    const qsizetype rows = RowCount();
    if (!cells_) {
      // Every row blank: the file still reads as a planner, its cells empty.
      sink_->FixedLines(rows, 0, [](qsizetype, char16_t*) {});
      return;
    }
    const int columns = p_.DayColumnCount();
    const qsizetype chars = 2 * static_cast<qsizetype>(std::max(columns, 0));
    qsizetype run = 0;
    const auto flush = [&](qsizetype end) {
      const qsizetype first = run;
      sink_->FixedLines(end - first, chars, [&, first](qsizetype i, char16_t* out) {
        PlannerFile::GridLineInto(Row(first + i), columns, out);
      });
    };
    for (qsizetype row = 0; row < rows; ++row) {
      if (!GridLineIsMarked(Row(row), columns)) continue;
      flush(row);
      sink_->Line(QLatin1Char(' ') + PlannerFile::GridLine(Row(row), columns));
      run = row + 1;
    }
    flush(rows);
  }

  const TPlanner& p_;
  bool comments_;
  bool cells_;
  QString d_;
  TextCodec::TLineSink* sink_ = nullptr;
};

namespace {

// Lines gathered into a list.
class TListSink : public TextCodec::TLineSink {
 public:
  void Line(QStringView line) override { Lines.append(line.toString()); }
  QStringList Lines;
};

}  // namespace

QStringList TPlanner::PlannerLinesVersion4(bool withComments, bool withCells) const {
  TListSink lines;
  WritePlannerVersion4(lines, withComments, withCells);
  return std::move(lines.Lines);
}

void TPlanner::WritePlannerVersion4(TextCodec::TLineSink& sink, bool withComments, bool withCells) const {
  TDividerScope divider(Divider());
  TPlannerFileWriter4(*this, withComments, withCells).Write(sink);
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
