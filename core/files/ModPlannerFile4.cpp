// The version 4.0 planner file reader: interprets the cleaned lines of a
// file, section by section, into the planner. Every count, index, date and
// enumeration is checked against what the file and the planner can hold; a
// line that cannot be interpreted ends the read with code 5.
#include <QStringView>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "ModDates.h"
#include "ModFileAbort.h"
#include "ModFileStatus.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModPlannerFileSupport.h"
#include "ModPlannerLineReader.h"
#include "ModPlannerFileParts.h"
#include "ModPlannerTrackStatus.h"
#include "ModScramble.h"
#include "ModToolbar.h"
#include "ModTrack.h"
#include "Parallel.h"
#include "RowRun.h"

class TPlannerFileReader4 : public TPlannerLineReader {
 public:
  // The grid's lines are given back as they are read.
  TPlannerFileReader4(TPlanner& planner, TPlannerLines& lines)
      : TPlannerLineReader(lines, planner.errorFileRead_), p_(planner), grid_(lines) {}

  void Read() {
    ReadWeek();
    ReadShifts();
    ReadTitles();
    ReadDates();
    ReadQuickBackup();
    ReadCategories();
    ReadColumns();
    ReadReports();
    ReadFlags();
    Poll();
    ReadResources();
    ReadIconSet();
    ReadTracks();
    Poll();
    ReadNotes();
    ReadReminders();
    Poll();
    ReadGrid();
    TPlannerFileParts::CheckNames(p_);
  }

 private:
  // Where a note stands and where its text begins on its line.
  struct TNotePlace {
    int Row, Column, Line;
    qsizetype TextAt;
  };

  // ---- Lines and fields -------------------------------------------------
  // The first count fields of a line, and the rest of it, read whole (it may
  // hold the divider).
  QStringList SplitFirst(const QString& line, int count, QString& rest) const {
    QStringList fields;
    fields.reserve(count);
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
      const qsizetype at = line.indexOf(d_, from);
      if (at < 0) Fail();
      fields.append(line.mid(from, at - from));
      from = at + d_.size();
    }
    rest = line.mid(from);
    return fields;
  }

  // Reads the count lines from the current one, item i from the line i
  // after it, side by side in chunks of grain items. Only TFailure may leave
  // read; the read then fails on the first line that could not be read, as
  // reading the lines in turn would.
  template <typename Read>
  void ReadSideBySide(int count, int grain, Read read) {
    if (count <= 0) return;
    if (Remaining() < count) {
      n_ = static_cast<int>(lines_.size());
      Fail();
    }
    const int first = n_;
    std::atomic<int> failed{count};
    Parallel::For(count, grain, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        try {
          read(i, lines_.View(first + i));
        } catch (const TFailure&) {
          int seen = failed.load();
          while (i < seen && !failed.compare_exchange_weak(seen, i)) {
          }
          return;
        }
      }
    });
    n_ = first + failed.load();
    if (n_ < first + count) Fail();
  }

  // ---- Sections ----------------------------------------------------------
  void ReadWeek() {
    const QStringList f = Fields(Line());
    p_.SetDaysInWeek(Field(f, 0));
    p_.SetStartDay(Field(f, 1));
    // More than seven working days is every day.
    const int count = std::clamp(Field(f, 2), 0, 7);
    TWorkingDays days;
    for (int i = 0; i < count; ++i) days.Include(((p_.StartDay() + i - 1) % 7) + 1);
    p_.SetWorkingDays(days);
    ++n_;
  }

  void ReadShifts() {
    const int n = TakeInt();
    const int shifts = (n >= 1 && n <= 12) ? n : 2;
    const QStringList f = Fields(Line());
    if (f.size() < shifts) Fail();
    QStringList names;
    for (int s = 0; s < shifts; ++s) names.append(Trim(f[s]));
    p_.CreateDailyTimePeriods(names);
    ++n_;
  }

  void ReadTitles() {
    p_.title1_ = Trim(Take());
    p_.title2_ = Trim(Take());
    p_.titleBarCode_ = Trim(Take()).left(1);
    p_.SetStyle(TakeInt());
  }

  void ReadDates() {
    p_.activeStartDate_ = DateField(Line());
    ++n_;
    p_.activeEndDate_ = DateField(Line());
    if (p_.activeEndDate_ < p_.activeStartDate_) Fail();
    p_.SetUpPlannerDates();
    if (p_.Weeks() > PlannerFile::conMaxWeeks) Fail();
    ++n_;
  }

  void ReadQuickBackup() {
    const QString line = Take();
    const QStringList f = Fields(line);
    if (f.size() == 2) {
      p_.quickBackupOn_ = f[0] != QLatin1String("Off");
      p_.quickBackupFilePath_ = f[1];
    } else if (f.size() == 1) {
      p_.quickBackupOn_ = line != QLatin1String("Off");
      p_.quickBackupFilePath_ = p_.quickBackupOn_ ? line : QString();
    } else {
      p_.quickBackupOn_ = false;
      p_.quickBackupFilePath_.clear();
    }
  }

  void ReadCategories() {
    const QString line = Line();
    p_.categoryNames_.clear();
    p_.categoryValueLists_.clear();
    valueMaps_.clear();
    const QStringList names = line.isEmpty() ? QStringList() : Fields(line);
    if (names.size() > Remaining() - 1) Fail();
    ++n_;
    if (names.isEmpty()) return;
    p_.categoryNames_ = names;
    p_.categoryValueLists_.resize(names.size());
    valueMaps_.resize(names.size());
    for (qsizetype k = 0; k < names.size(); ++k) {
      // The file's value indexes count in the line as it stands; the list
      // is sorted here, so each index is mapped through its text.
      const QStringList values = TakeFields();
      TCategoryValueList& list = p_.categoryValueLists_[k];
      list.AddAll(values);
      list.Add(QString());
      std::vector<int>& map = valueMaps_[k];
      map.reserve(values.size());
      for (const QString& v : values) map.push_back(list.IndexOf(v));
    }
  }

  void ReadColumns() {
    TPlannerEnvironment& env = PlannerEnvironment();
    for (int i = 0; i < TPlanner::conColumnSlots; ++i) {
      TColumnSlot slot;
      slot.Visible = i == 0;
      slot.Width = env.GetColumnWidth(p_.filePath_, i);
      p_.columnSlots_[i] = slot;
    }
    const QStringList headings = Fields(Line());
    if (headings.size() > TPlanner::conColumnSlots) Fail();
    ++n_;
    for (qsizetype i = 0; i < headings.size(); ++i) {
      TColumnSlot& slot = p_.columnSlots_[i];
      slot.Visible = true;
      for (int f = 0; f < conResourceFieldCount && slot.FieldIndex < 0; ++f)
        if (headings[i] == QLatin1String(ResourceFieldHeadings[f])) slot.FieldIndex = static_cast<std::int8_t>(f);
      if (slot.FieldIndex < 0) slot.CategoryIndex = p_.CategoryIndexByDesc(headings[i]);
    }
  }

  void ReadReports() {
    const int count = TakeCount(2);
    int failed = n_;
    if (!TPlannerFileParts::ReadReports(p_, lines_, n_, count, failed)) {
      n_ = failed;
      Fail();
    }
    n_ += 2 * count;
  }

  void ReadFlags() {
    const QStringList f = TakeFields();
    bool* const flags[] = {&p_.showBirthdayMessages_,   &p_.showStartEndMessages_,      &p_.showReminders_,
                           &p_.allowEmail_,             &p_.allowEmailOnlyWhenEditing_, &p_.categoryValueAutoMaintain_,
                           &p_.autoBackupOnCloseDown_,  &p_.autoBackupOnDateRange_,     &p_.autoBackupNumberDay_,
                           &p_.autoBackupNumberDateTime_};
    for (int i = 0; i < 10; ++i) *flags[i] = i < f.size() && f[i] == QLatin1String("T");
  }

  void ReadResources() {
    const int count = Int(Line());
    const int shifts = p_.Shifts();
    // A resource needs its own line and one grid line per time period.
    if (count < 0 || static_cast<long long>(count) * (1 + shifts) > Remaining() - 1) Fail();
    ++n_;
    const int categories = p_.CategoryCount();
    p_.resources_.clear();
    p_.resources_.reserve(count);
    // The cells of each resource are made as its grid lines are read.
    for (int i = 0; i < count; ++i) {
      auto r = std::make_unique<TResource>();
      r->CreateResourceCategoryValues(categories);
      p_.resources_.push_back(std::move(r));
    }
    // Pieces of 256 resource lines: a resource line takes a few
    // microseconds, and smaller pieces woke more workers than the work
    // paid for (each woken worker costs processor time of its own).
    ReadSideBySide(count, 256, [&](int i, QStringView text) {
      const QString line = text.toString();
      TResource& r = *p_.resources_[static_cast<std::size_t>(i)];
      QString comments;
      const QStringList f = SplitFirst(line, 8 + categories, comments);
      r.SetName(f[0]);
      r.SetInits(f[1]);
      r.SetStart(FileTextToDate(f[2], true));
      r.SetFinish(FileTextToDate(f[3], true));
      r.SetBirthday(FileTextToDate(f[4], true));
      r.SetPhone(f[5]);
      r.SetEmail(f[6]);
      r.SetIconCode(f[7]);
      for (int k = 0; k < categories; ++k) {
        const int v = Int(f[8 + k]);
        const std::vector<int>& map = valueMaps_[static_cast<std::size_t>(k)];
        if (v == -1)
          r.SetCategoryValue(k, -1);
        else if (v >= 0 && v < static_cast<int>(map.size()))
          r.SetCategoryValue(k, map[static_cast<std::size_t>(v)]);
        else
          Fail();
      }
      r.SetComments(UnescapeLineBreaks(comments));
    });
  }

  void ReadIconSet() {
    TKVToolbar& icons = *p_.toolbar_;
    if (ReadIconLines(icons)) icons.AddIconFromFile(QStringLiteral("Clear"), -1);
  }

  void ReadTracks() {
    const int count = TakeCount(TPlannerFileParts::conTrackLines);
    int failed = n_;
    if (!TPlannerFileParts::ReadTracks(p_, lines_, n_, count, failed)) {
      n_ = failed;
      Fail();
    }
    n_ += TPlannerFileParts::conTrackLines * count;
  }

  // Each note's place is checked here; its text is taken when its
  // resource's cells are made, with the grid.
  void ReadNotes() {
    const int count = TakeCount(1);
    const int rows = p_.ResourceCount() * p_.Shifts();
    const int columns = p_.DayColumnCount();
    const qsizetype dividerSize = d_.size();
    notes_.assign(static_cast<std::size_t>(count), TNotePlace{});
    const int first = n_;
    ReadSideBySide(count, 2048, [&](int i, QStringView line) {
      // Row and column, then the text read whole: it may hold the divider.
      const qsizetype at = line.indexOf(d_);
      if (at < 0) Fail();
      const qsizetype second = line.indexOf(d_, at + dividerSize);
      if (second < 0) Fail();
      const int row = Int(line.left(at));
      const int column = Int(line.mid(at + dividerSize, second - at - dividerSize));
      if (row < 0 || row >= rows || column < 0 || column >= columns) Fail();
      notes_[static_cast<std::size_t>(i)] = {row, column, first + i, second + dividerSize};
    });
  }

  // A note's text on its line, as the file holds it.
  QStringView NoteView(const TNotePlace& place) const {
    return TrimmedView(lines_.View(place.Line).mid(place.TextAt));
  }

  // The texts of a run of notes as the cells hold them (line breaks
  // unescaped), laid end to end in one text that the notes share: one
  // allocation for the run, not one per note. The workers of a parallel read
  // share a few heaps (Allocator.h), and a note's text each made them queue
  // on the heaps' locks. A note whose text is changed later gets a text of
  // its own as any shared text does; the run's text goes with its last note.
  class TNoteTexts {
   public:
    // chars: the notes' characters in all, each note's counted once.
    explicit TNoteTexts(qsizetype chars) {
      if (chars <= 0) return;
      // Each text is followed by a null, as a text of its own is.
      whole_ = QString(chars, Qt::Uninitialized);
      at_ = whole_.data_ptr().data();
      end_ = at_ + chars;
    }
    TNoteTexts(const TNoteTexts&) = delete;
    TNoteTexts& operator=(const TNoteTexts&) = delete;

    // text's cell text, from the room counted for it.
    QString Add(QStringView text) {
      if (text.isEmpty() || end_ - at_ < text.size() + 1) return QString();
      char16_t* const start = at_;
      for (const QChar c : text) {
        const char16_t u = c.unicode();
        *at_++ = u == 11 ? char16_t(10) : u == 14 ? char16_t(13) : u;  // UnescapeLineBreaks
      }
      *at_++ = u'\0';
      QString::DataPointer part = whole_.data_ptr();  // shares the run's text
      part.ptr = start;
      part.size = text.size();
      return QString(std::move(part));
    }

   private:
    QString whole_;
    char16_t* at_ = nullptr;
    char16_t* end_ = nullptr;
  };

  void ReadReminders() {
    const int count = TakeCount(1);
    p_.reminders_.clear();
    p_.reminders_.reserve(count);
    for (int i = 0; i < count; ++i) {
      QString text;
      const QStringList f = SplitFirst(Line(), 1, text);
      TReminder reminder;
      reminder.Date = FileTextToDate(Trim(f[0]), false);
      if (reminder.Date == 0) Fail();
      reminder.Text = UnescapeLineBreaks(Trim(text));
      reminder.BeforeStart = reminder.Date < p_.ActiveStartDate();
      reminder.Spare = false;
      p_.reminders_.push_back(reminder);
      ++n_;
    }
  }

  // A character with its letter case folded, as QChar::toCaseFolded gives
  // it; ASCII without a call.
  static char16_t Folded(char16_t c) {
    if (c < 128) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
  }
  static std::uint32_t FoldedKey(char16_t a, char16_t b) { return (std::uint32_t(Folded(a)) << 16) | Folded(b); }

  // The grid: a line per resource and period. Each resource's cells are
  // made, filled from its lines, given their notes and their tracking
  // statuses in one go, while they are at hand; resources are read side by
  // side in chunks.
  void ReadGrid() {
    const int resources = p_.ResourceCount();
    const int columns = p_.DayColumnCount();
    const int shifts = p_.Shifts();
    // The grid stands where the counts read so far put it: its rows are the
    // lines that follow, the comment lines among them removed, each taken as
    // the file holds it; lines after the last row are ignored. A short row
    // leaves the cells past its end empty. A row that a lone CR ended was cut
    // in two by it: the rows after it would be read shifted, so the grid does
    // not match the counts and is refused.
    const qsizetype first = n_;
    if (static_cast<qsizetype>(resources) * shifts > Remaining()) Fail();
    std::atomic<bool> cutRow{false};
    // A cell never holds the divider: a grid row that does is no grid row.
    const char16_t divider = d_.isEmpty() ? u'\0' : d_[0].unicode();
    std::atomic<bool> holdsDivider{false};

    // Column icons as two-character keys (letter case ignored), so that a
    // cell's code is looked up without building a text.
    std::vector<std::uint32_t> columnIcons;
    for (const QString& code : p_.toolbar_->ColumnIcons)
      if (code.size() == 2) columnIcons.push_back(FoldedKey(code[0].unicode(), code[1].unicode()));
    const auto isColumnIcon = [&columnIcons](char16_t a, char16_t b) {
      return std::find(columnIcons.begin(), columnIcons.end(), FoldedKey(a, b)) != columnIcons.end();
    };
    // Codes of two ASCII characters (nearly all) answered from a table.
    std::vector<bool> asciiColumnIcon(columnIcons.empty() ? 0 : 128 * 128);
    if (!columnIcons.empty())
      for (char16_t a = 0; a < 128; ++a)
        for (char16_t b = 0; b < 128; ++b) asciiColumnIcon[std::size_t(a) * 128 + b] = isColumnIcon(a, b);

    // The notes of each resource, in file order (a later note of a cell
    // replaces an earlier one).
    std::vector<int> notesFrom(static_cast<std::size_t>(resources) + 1, 0);
    for (const TNotePlace& place : notes_) ++notesFrom[static_cast<std::size_t>(place.Row / shifts) + 1];
    for (int r = 0; r < resources; ++r) notesFrom[static_cast<std::size_t>(r) + 1] += notesFrom[static_cast<std::size_t>(r)];
    std::vector<int> byResource(notes_.size());
    {
      std::vector<int> next(notesFrom.begin(), notesFrom.end() - 1);
      for (std::size_t i = 0; i < notes_.size(); ++i)
        byResource[static_cast<std::size_t>(next[static_cast<std::size_t>(notes_[i].Row / shifts)]++)] = static_cast<int>(i);
    }

    // The tracking statuses of each resource's cells are worked out as soon
    // as its cells are filled: the same run as SetUpTracks after the read,
    // which a version 4.0 read therefore skips.
    std::vector<TTrack*> tracks;
    for (auto& t : p_.tracks_)
      if (t) tracks.push_back(t.get());
    TTrackStatusRun statuses(p_, std::move(tracks), true);

    // Chunks of resources; each has a lane of the status run and keeps the
    // last column icon it met in each column (the last row's stands).
    constexpr int kGrain = TPlanner::conCellChunk;
    const int chunks = resources == 0 ? 0 : (resources - 1) / kGrain + 1;
    statuses.SetLaneCount(std::max(1, chunks));
    struct TColumnIcon {
      int Row = -1;
      TSymbol Code;
    };
    std::vector<std::vector<TColumnIcon>> chunkIcons(columnIcons.empty() ? 0 : static_cast<std::size_t>(chunks));
    const auto daysInWeek = static_cast<std::uint16_t>(p_.DaysInWeek());
    const auto weeks = static_cast<std::uint16_t>(p_.Weeks());

    // The rows of every cell, taken from the row pool at once: each chunk of
    // resources takes its own rows, laid side by side as one thread would
    // lay them, without waiting for the other threads.
    const auto rowsOf = static_cast<std::size_t>(std::max(shifts, 0));
    Allocator::TRowRun rows(static_cast<std::size_t>(resources) * rowsOf,
                            static_cast<std::size_t>(daysInWeek) * weeks * sizeof(TCell));

    const auto readChunk = [&](int begin, int end) {
      const Allocator::TRowRun::TUse fromRun(rows, static_cast<std::size_t>(begin) * rowsOf,
                                             static_cast<std::size_t>(end - begin) * rowsOf);
      // The chunk's notes' texts, made in one run.
      const int notesBegin = notesFrom[static_cast<std::size_t>(begin)];
      const int notesEnd = notesFrom[static_cast<std::size_t>(end)];
      qsizetype noteChars = 0;
      for (int i = notesBegin; i < notesEnd; ++i) {
        const qsizetype size = NoteView(notes_[static_cast<std::size_t>(byResource[static_cast<std::size_t>(i)])]).size();
        if (size > 0) noteChars += size + 1;
      }
      TNoteTexts noteTexts(noteChars);
      const int chunk = begin / kGrain;
      std::vector<TColumnIcon>* icons = nullptr;
      if (!columnIcons.empty()) {
        icons = &chunkIcons[static_cast<std::size_t>(chunk)];
        icons->resize(static_cast<std::size_t>(columns));
      }
      for (int r = begin; r < end; ++r) {
        TResource& resource = *p_.resources_[static_cast<std::size_t>(r)];
        resource.CreateShifts(static_cast<std::uint16_t>(shifts), daysInWeek, weeks);
        for (int s = 0; s < shifts; ++s) {
          const qsizetype row = first + static_cast<qsizetype>(r) * shifts + s;
          const QStringView line = lines_.Untrimmed(row);
          if (lines_.EndsAtLoneCr(row)) {
            cutRow = true;
            continue;
          }
          TCell* cells = resource.GetShift(s).Cells.data();
          const char16_t* text = line.utf16();
          const int filled = static_cast<int>(std::min<qsizetype>(columns, line.size() / 2));
          for (int j = 0; j < filled; ++j) {
            const char16_t a = text[2 * j];
            const char16_t b = text[2 * j + 1];
            if (a == u' ' && b == u' ') continue;
            if (a == divider || b == divider) {
              holdsDivider = true;
              continue;
            }
            const TSymbol code(a, b);
            cells[j].Symbol = code;
            if (!icons) continue;
            if (a < 128 && b < 128 ? asciiColumnIcon[std::size_t(a) * 128 + b] : isColumnIcon(a, b))
              (*icons)[static_cast<std::size_t>(j)] = {r * shifts + s, code};
          }
        }
        for (int i = notesFrom[static_cast<std::size_t>(r)]; i < notesFrom[static_cast<std::size_t>(r) + 1]; ++i) {
          const TNotePlace& place = notes_[static_cast<std::size_t>(byResource[static_cast<std::size_t>(i)])];
          resource.GetShift(place.Row % shifts).Cells[static_cast<std::size_t>(place.Column)].Note = noteTexts.Add(NoteView(place));
        }
        statuses.Resource(r, chunk);
      }
    };
    // The rows are read in pieces of whole chunks from the last piece to the
    // first, and the text of each piece read is given back at once, so that
    // the grid's text and the cells made from it are never held whole side
    // by side. The first piece's text stays: a failed read names the grid's
    // first row. Each chunk is read as one part, whatever the order.
    constexpr int kPiece = 16 * kGrain;
    for (int from = resources == 0 ? 0 : (resources - 1) / kPiece * kPiece; from >= 0; from -= kPiece) {
      const int to = std::min(resources, from + kPiece);
      Parallel::For(to - from, kGrain, [&](int begin, int end) { readChunk(from + begin, from + end); });
      if (from > 0) grid_.ReleaseFrom(first + static_cast<qsizetype>(from) * shifts);
    }
    statuses.Finish();
    if (holdsDivider || cutRow) Fail();
    for (const std::vector<TColumnIcon>& icons : chunkIcons)
      for (int j = 0; j < static_cast<int>(icons.size()); ++j)
        if (icons[static_cast<std::size_t>(j)].Row >= 0) p_.columnSymbols_[j].Symbol = icons[static_cast<std::size_t>(j)].Code;
    n_ = static_cast<int>(lines_.size());
  }

  // Makes the cells of the resources a failed read left without them.
  void MakeMissingCells() {
    for (auto& r : p_.resources_)
      if (r->ShiftCount() != p_.Shifts())
        r->CreateShifts(static_cast<std::uint16_t>(p_.Shifts()), static_cast<std::uint16_t>(p_.DaysInWeek()),
                        static_cast<std::uint16_t>(p_.Weeks()));
  }
  friend class TPlanner;

  TPlanner& p_;
  TPlannerLines& grid_;
  std::vector<TNotePlace> notes_;
  // Per category: the file's value index -> the index in the sorted list.
  std::vector<std::vector<int>> valueMaps_;
};

void TPlanner::ReadPlannerVersion4(TPlannerLines& lines) {
  TPlannerFileReader4 reader(*this, lines);
  try {
    reader.Read();
  } catch (...) {
    reader.MakeMissingCells();
    const int n = reader.LineIndex();
    QString routine = QStringLiteral("Error reading v4 file on line [") + QString::number(n) +
                      QStringLiteral("] in [") + filePath_ + QStringLiteral("]");
    // The line's text, cut to its start when it is long: the entry stays
    // in the session's log.
    if (n >= 1 && n <= lines.size() - 1)
      routine += QStringLiteral("\r\n\r\n[") + PlannerFile::LoggedLine(lines.View(n)) + QStringLiteral("]");
    PlannerEnvironment().Error(0, routine);
    if (errorFileRead_ == 0) errorFileRead_ = 5;
    throw EAbort();
  }
}
