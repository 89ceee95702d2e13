#pragma once
// The common vocabulary of the planner program: record types of the planner
// model, enumerations, constant tables and the field divider with its markers.
#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "NoteSlots.h"
#include "RowPool.h"

// Dates are day numbers with a fraction for the time of day; day 0 is
// 30 December 1899 and 0 means "no date".
using TDateTime = double;

// A day of the week: 1 Monday .. 7 Sunday.
using TDays = int;

// A set of days of the week stored in one byte: bit d set = day d works.
struct TWorkingDays {
  std::uint8_t Bits = 0;
  bool Contains(TDays d) const { return d >= 1 && d <= 7 && (Bits & (1u << d)) != 0; }
  void Include(TDays d) {
    if (d >= 1 && d <= 7) Bits = static_cast<std::uint8_t>(Bits | (1u << d));
  }
  void Exclude(TDays d) {
    if (d >= 1 && d <= 7) Bits = static_cast<std::uint8_t>(Bits & ~(1u << d));
  }
  bool operator==(const TWorkingDays&) const = default;
};

using TArray = std::vector<std::int32_t>;

// The two-character icon code of a cell, held inline: a large planner holds
// millions of cells. Reads as a QString, compares with texts.
class TSymbol {
 public:
  TSymbol() : c_{u' ', u' '} {}
  TSymbol(const QString& s) { Assign(s); }  // NOLINT: implicit by design
  TSymbol(const char* s) { Assign(QString::fromLatin1(s)); }  // NOLINT
  TSymbol(char16_t first, char16_t second) : c_{first, second} {}
  TSymbol& operator=(const QString& s) {
    Assign(s);
    return *this;
  }
  TSymbol& operator=(const char* s) {
    Assign(QString::fromLatin1(s));
    return *this;
  }
  QString ToString() const {
    if (c_[0] == 0) return QString();
    if (c_[1] == 0) return QString(QChar(c_[0]));
    return QString(reinterpret_cast<const QChar*>(c_), 2);
  }
  operator QString() const { return ToString(); }  // NOLINT
  // The text ToString gives, without a copy; valid while the symbol is.
  QStringView View() const { return QStringView(c_, c_[0] == 0 ? 0 : (c_[1] == 0 ? 1 : 2)); }
  bool operator==(const TSymbol& o) const { return c_[0] == o.c_[0] && c_[1] == o.c_[1]; }
  bool operator==(const QString& s) const { return TSymbol(s) == *this && s.size() <= 2; }
  // As the Latin-1 text compares, without making one: a whole-grid command
  // compares millions of cells with "--".
  bool operator==(const char* s) const {
    const std::size_t n = std::strlen(s);
    return n <= 2 && c_[0] == (n > 0 ? static_cast<unsigned char>(s[0]) : 0) &&
           c_[1] == (n > 1 ? static_cast<unsigned char>(s[1]) : 0);
  }
  bool IsEmpty() const { return c_[0] == u' ' && c_[1] == u' '; }
  char16_t First() const { return c_[0]; }
  char16_t Second() const { return c_[1]; }

 private:
  void Assign(const QString& s) {
    c_[0] = s.size() > 0 ? s[0].unicode() : 0;
    c_[1] = s.size() > 1 ? s[1].unicode() : 0;
  }
  char16_t c_[2];
};

// The note of a cell. Most cells have none, so a cell without a note holds
// one null pointer here instead of a whole text. Reads as a QString, takes
// one (an empty text is no note) and copies like one. The text object lies
// in a note slot (NoteSlots.h), not in the heap.
class TCellNote {
 public:
  TCellNote() = default;
  TCellNote(const QString& s) { Assign(s); }  // NOLINT: implicit by design
  TCellNote(QString&& s) { Assign(std::move(s)); }  // NOLINT
  TCellNote(const TCellNote& o) : p_(o.p_ ? Make(*o.p_) : nullptr) {}
  TCellNote(TCellNote&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~TCellNote() { Drop(); }
  TCellNote& operator=(const TCellNote& o) {
    if (this != &o) Assign(o.Text());
    return *this;
  }
  TCellNote& operator=(TCellNote&& o) noexcept {
    if (this != &o) {
      Drop();
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  TCellNote& operator=(const QString& s) {
    Assign(s);
    return *this;
  }
  TCellNote& operator=(QString&& s) {
    Assign(std::move(s));
    return *this;
  }

  bool isEmpty() const { return p_ == nullptr; }
  void clear() { Drop(); }
  const QString& Text() const { return p_ ? *p_ : NoText(); }
  operator const QString&() const { return Text(); }  // NOLINT: implicit by design

  friend bool operator==(const TCellNote& a, const TCellNote& b) { return a.Text() == b.Text(); }
  friend bool operator==(const TCellNote& a, const QString& b) { return a.Text() == b; }
  friend bool operator==(const TCellNote& a, const char* b) { return a.Text() == QString::fromUtf8(b); }

 private:
  static const QString& NoText() {
    static const QString none;
    return none;
  }
  static_assert(sizeof(QString) <= Allocator::kNoteSlotBytes && alignof(QString) <= Allocator::kNoteSlotBytes,
                "a note's text object fits a note slot");
  template <typename S>
  static QString* Make(S&& s) {
    void* slot = Allocator::TakeNoteSlot();
    return new (slot) QString(std::forward<S>(s));
  }
  void Drop() noexcept {
    if (!p_) return;
    p_->~QString();
    Allocator::GiveNoteSlot(p_);
    p_ = nullptr;
  }
  template <typename S>
  void Assign(S&& s) {
    if (s.isEmpty()) {
      clear();
    } else if (p_) {
      *p_ = std::forward<S>(s);
    } else {
      p_ = Make(std::forward<S>(s));
    }
  }
  QString* p_ = nullptr;
};

// One grid cell: 16 bytes.
struct TCell {
  TSymbol Symbol;             // two blanks: empty; "--": not available
  std::uint8_t Status = 255;  // icon tracking status; 255 not evaluated
  TCellNote Note;             // empty when the cell has no note
};
static_assert(sizeof(void*) != 8 || sizeof(TCell) == 16, "a planner holds millions of cells");

// A row of cells: its room comes from the row pool (RowPool.h), so that a
// planner's rows leave the process with it.
using TCellRow = std::vector<TCell, Allocator::RowAllocator<TCell>>;

// The cells of one daily time period of one resource, one per day column.
struct TShift {
  TCellRow Cells;
};

// Everything a resource (planner row) holds.
struct TResourceData {
  QString Name, Inits, Phone, Email, Comments, IconCode;
  TDateTime Start = 0, Finish = 0, Birthday = 0;
  std::vector<int> CategoryValues;  // value index per category, -1 none
  bool IsInView = false;
  std::vector<TShift> Shifts;  // one per daily time period
};

struct TReminder {
  TDateTime Date = 0;
  QString Text;
  bool BeforeStart = false;
  bool Spare = false;
};

struct TRecentFile {
  QString FilePath, Title1, Title2;
};

struct TOldNote {
  int Column = 0;
  int Row = 0;
  QString Text;
};

struct TNoteStructure {
  int Row = 0;
  int Column = 0;
  QString Note;
  QString Symbol;
};

enum EnumDatesAllowed { conDAANY, conDAPLANNER, conDAACTIVE };
enum EnumPlannerStyle { conPSSTANDARD, conPSCALENDAR, conPSFIXEDDATE };
enum EnumPrintDateRangeType {
  conDRBYWEEKS, conDRTODAY, conDRWEEK, conDRMONTH, conDRALLPAST,
  conDRALLFUTURE, conDRALL, conDRYEAR, conDRFIXED, conDRDAY
};
enum EnumPrintDatesToUse { conDUFIXEDDATE, conDUCURRENTDATE, conDUPLANNERPOSITION };
enum EnumPrintOrientation { conPONONE, conPOPORTRAIT, conPOLANDSCAPE };
enum EnumPrintSymbolsKey { conSKNONE, conSKONE, conSKPERCOPY };
enum EnumRunFrom { conRFNONE, conRFNORMAL, conRFMIN, conRFSYSTRAY, conRFMAX };
enum EnumSortOrder { conSONONE, conSORESOURCE, conSOFREQUENCY };
enum EnumTitleBar { conTBNONE, conTBYEAR, conTBNAME1, conTBNAME2, conTBFILE };
enum EnumTrackApplyBy { conTRACKBYTOTAL, conTRACKBYYEAR, conTRACKBYQUARTER, conTRACKBYMONTH, conTRACKBYWEEK };
enum EnumTrackApplyTo { conTRACKTOALL, conTRACKTOEACH, conTRACKTODEFAULT };
enum EnumTrackWarning { conTRACKACCEPT, conTRACKREFUSE };
enum EnumTrackShow { conTRACKSHOWALWAYS, conTRACKSHOWEDITING, conTRACKSHOWNEVER };
enum EnumUndoType { conUTNONE, conUTSYMBOLS, conUTRESOURCES, conUTTOOLBAR, conUTPLANNER };

// Version headers, the first line of a planner file; index 4 is current.
inline constexpr int conVersionCount = 5;
inline constexpr int conCurrentVersion = 4;
extern const char* const VersionHeaders[conVersionCount];

// Colours that older settings stored as a palette index.
extern const QColor ColourPalette[15];

// Resource fields 0..7: long names (column choices) and grid headings.
inline constexpr int conResourceFieldCount = 8;
extern const char* const ResourceFieldNames[conResourceFieldCount];
extern const char* const ResourceFieldHeadings[conResourceFieldCount];

// Report type names by report type (4..6 are no report).
inline constexpr int conReportTypeCount = 9;
extern const char* const ReportTypeNames[conReportTypeCount];

// "A" .. "Z".
extern const char* const Letters[26];

// The field divider (default character 254) and the two markers built from it.
extern QString FieldDivider;
extern QString CommentMarker;  // FieldDivider three times
extern QString EndMarker;      // CommentMarker + "End of file"

inline constexpr char16_t conDefaultDivider = 254;

// Sets FieldDivider and rebuilds CommentMarker; EndMarker only when
// rebuildEnd is set (the start-up routine does; a file read does not).
void SetFieldDivider(const QString& divider, bool rebuildEnd);

// A divider the files can be written with and read back: one printable
// character that no field, cell or line of the program's own holds. Refused
// are blanks and control characters (lines are trimmed of them), ASCII
// letters and digits, and the signs the program writes inside its fields:
// "-" (negative numbers, the not-available code), "*" (the eraser code), "."
// and "," (decimal numbers), "/" (dates), "=" ("Res=" of individual
// allowances), "?" and "[" "]" (headings and names it puts in for none).
bool IsUsableFieldDivider(const QString& divider);

// ---------------------------------------------------------------------------
// Shared helper routines.

// Process-wide values. Updating is True while the program itself changes
// controls; handlers that must not react to that return at once.
extern bool Updating;
// Saved values of Updating, the most recent at the back. No fixed depth.
extern std::vector<bool> UpdatingStack;
// 1440 div the screen's pixels per inch, computed once at start-up.
extern int TwipsPerPixelX;
extern int TwipsPerPixelY;
// Size of one day cell of the planner grid at the current scale, in pixels.
extern int GridCellHeight;
extern int GridCellWidth;

// Saves Updating and sets it; PopUpdating restores the saved value (False
// when nothing is saved). Nested pairs restore the state of the outer one.
void PushUpdating();
void PopUpdating();

// Pairs PushUpdating and PopUpdating over a scope.
class TUpdatingGuard {
 public:
  TUpdatingGuard() { PushUpdating(); }
  ~TUpdatingGuard() { PopUpdating(); }
  TUpdatingGuard(const TUpdatingGuard&) = delete;
  TUpdatingGuard& operator=(const TUpdatingGuard&) = delete;
};

// Integer arrays. Indexes outside the array change nothing.
void AddToArray(TArray& a, std::int32_t value);
void DeleteFromArray(TArray& a, int index);
void MoveArrayItemUp(TArray& a, int index);
void MoveArrayItemDown(TArray& a, int index);

void ClearRecentFile(TRecentFile& entry);

// First letter and every letter after a blank, an apostrophe or a hyphen in
// upper case, all others in lower case.
QString ProperCase(const QString& text);

// Fixed point with two decimals, rounded to seven significant digits.
QString FormatTwoDecimals(float value);

// The text with its letter case folded, as QString::toCaseFolded gives it;
// a text of ASCII characters (names nearly always) without Qt's full
// Unicode tables, which cost many times more.
QString CaseFolded(const QString& text);

// LF becomes character 11, then CR becomes character 14, and back.
QString EscapeLineBreaks(const QString& text);
QString UnescapeLineBreaks(const QString& text);

// "yyyymmdd", or "dd/mm/yyyy" with the user's date separator; "" for no date.
QString DateToFileText(bool withSlashes, TDateTime date);
// Reads the fields by position; anything malformed or impossible gives 0.
TDateTime FileTextToDate(const QString& text, bool withSlashes);

// Day counts of the statistics report.
QString FormatDayCount(int count, bool asDays, int shifts);
QString FormatDayValue(bool asDays, int shifts, float days);

// Number of report periods that the range from date1 to date2 touches.
int PeriodsInDateRange(EnumPrintDateRangeType rangeType, TDateTime date1, TDateTime date2);

// True where file paths differ by letter case (their case is then kept in
// settings keys and start-at-login entries).
bool PathsAreCaseSensitive();

// A planner path as a settings section name and back. Path separators become
// the field divider, so section names never hold "/" or "\".
QString PathToKey(const QString& path);
QString KeyToPath(const QString& key);

// Position 0..25 of a one-letter text in "A".."Z"; 0 for anything else.
int LetterIndex(const QString& text);
