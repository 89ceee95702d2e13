// Icon track: symbols, resource entries, individual allowances,
// use counters and the amount texts. The parts that ask the planner live in
// ModTrackPlanner.cpp, the allowance arithmetic in ModTrackAllowance.cpp.
#include "ModTrack.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "ModDates.h"
#include "ModTrackInternal.h"

namespace {

// Marks the first item of each resource group in the individual-allowance list. Reads compare it
// without regard to case; the four-item check in SetNonDefaultData compares it exactly.
const QString conResPrefix = QStringLiteral("Res=");

}  // namespace

TTrack::~TTrack() = default;

// --- Enumerated properties ------------------------------------------------

void TTrack::SetApplyBy(int value) {
  // An out-of-range number is logged and stored as conTRACKBYTOTAL, so applyBy_ always holds a
  // value IsValidApplyBy accepts. The other three setters below follow the same pattern with their
  // own fallback.
  if (!IsValidApplyBy(value)) {
    corvtrack::InternalError(QStringLiteral("TTrack.SetApplyBy: ") + QString::number(value));
    value = conTRACKBYTOTAL;
  }
  applyBy_ = static_cast<EnumTrackApplyBy>(value);
}

void TTrack::SetApplyTo(int value) {
  if (!IsValidApplyTo(value)) {
    corvtrack::InternalError(QStringLiteral("TTrack.SetApplyTo: ") + QString::number(value));
    value = conTRACKTOALL;
  }
  applyTo_ = static_cast<EnumTrackApplyTo>(value);
}

void TTrack::SetActionIfExceeded(int value) {
  if (!IsValidActionIfExceeded(value)) {
    corvtrack::InternalError(QStringLiteral("TTrack.SetActionIfExceeded: ") + QString::number(value));
    value = conTRACKACCEPT;
  }
  actionIfExceeded_ = static_cast<EnumTrackWarning>(value);
}

void TTrack::SetShowResourceData(int value) {
  if (!IsValidShowResourceData(value)) {
    corvtrack::InternalError(QStringLiteral("TTrack.SetShowResourceData: ") + QString::number(value));
    value = conTRACKSHOWALWAYS;
  }
  showResourceData_ = static_cast<EnumTrackShow>(value);
}

// Takes a plain int so a stored number can be described directly; any value outside the switch
// gives an empty string.
QString TTrack::AllowanceDescFor(int applyBy) {
  switch (applyBy) {
    case conTRACKBYTOTAL: return QStringLiteral(" days overall");
    case conTRACKBYYEAR: return QStringLiteral(" days each calendar year");
    case conTRACKBYQUARTER: return QStringLiteral(" days each calendar year, applied quarterly");
    case conTRACKBYMONTH: return QStringLiteral(" days each calendar year, applied monthly");
    case conTRACKBYWEEK: return QStringLiteral(" days each calendar year, applied weekly");
    default: return QString();
  }
}

QString TTrack::AllowanceDesc() const { return AllowanceDescFor(applyBy_); }

// The kind is the first character of selection_: 'C' means by category. An empty selection reads
// as not by category.
bool TTrack::IsByCategory() const { return selection_.startsWith(u'C'); }

// An empty selection becomes the single kind letter; otherwise only the first character is
// replaced and the rest of the criteria are kept.
void TTrack::SetIsByCategory(bool value) {
  const QChar kind = value ? u'C' : u'N';
  if (selection_.isEmpty())
    selection_ = kind;
  else
    selection_[0] = kind;
}

int TTrack::ResourcesTrackedCount() const {
  int n = 0;
  for (const TTrackData& e : entries_)
    if (e.IsTracked) ++n;
  return n;
}

// --- Individual allowances ------------------------------------------------

QString TTrack::NonDefaultData() const {
  if (nonDefaultList_.isEmpty()) return QString();
  return nonDefaultList_.GetText();
}

// A list of exactly three items is one group, so it gets its fourth "0". A longer list whose item
// 3 starts with "Res=" is taken as three-item groups: "Res=A,8,1,Res=B,5,0" (six items) gains a
// "0" after items 2 and 5, giving eight. Any other list is kept as read.
void TTrack::SetNonDefaultData(const QString& value) {
  nonDefaultList_.SetText(value);
  if (nonDefaultList_.size() == 3) {
    nonDefaultList_.append(QStringLiteral("0"));
  } else if (nonDefaultList_.size() > 3 && nonDefaultList_.at(3).startsWith(conResPrefix)) {
    // Groups of three (as UpdateResource writes them): give every group
    // its fourth item.
    QStringList items;
    // Room for the original items plus one "0" per group of three.
    items.reserve(nonDefaultList_.size() + nonDefaultList_.size() / 3 + 1);
    for (qsizetype i = 0; i < nonDefaultList_.size(); ++i) {
      items.append(nonDefaultList_.at(i));
      if (i % 3 == 2) items.append(QStringLiteral("0"));
    }
    static_cast<QStringList&>(nonDefaultList_) = items;
  }
}

// Each item starting with "Res=" in any case needs two following items that parse as amounts. A
// group cut short by the end of the list fails. An empty list passes, and the parsed values are
// thrown away.
bool TTrack::NonDefaultDataIsValid() const {
  float amount = 0;
  for (qsizetype i = 0; i < nonDefaultList_.size(); ++i) {
    if (!nonDefaultList_.at(i).startsWith(conResPrefix, Qt::CaseInsensitive)) continue;
    if (i + 2 >= nonDefaultList_.size() || !TextToAmount(nonDefaultList_.at(i + 1), &amount) ||
        !TextToAmount(nonDefaultList_.at(i + 2), &amount))
      return false;
  }
  return true;
}

int TTrack::ReadIndividualAllowance(const QString& name, float* allowance, float* broughtForward) const {
  // The string list finds items without regard to letter case.
  const QString key = conResPrefix + name;
  qsizetype at = -1;
  // Only the first item that equals the full key counts, ignoring case.
  for (qsizetype i = 0; i < nonDefaultList_.size(); ++i) {
    if (nonDefaultList_.at(i).compare(key, Qt::CaseInsensitive) == 0) {
      at = i;
      break;
    }
  }
  // Neither output is written unless both amounts parse. So with 0 or -1 the caller's figures stay
  // as they were.
  if (at < 0) return 0;
  float a = 0, b = 0;
  if (at + 2 >= nonDefaultList_.size() || !TextToAmount(nonDefaultList_.at(at + 1), &a) ||
      !TextToAmount(nonDefaultList_.at(at + 2), &b))
    return -1;
  *allowance = a;
  *broughtForward = b;
  return 1;
}

// --- Symbols ----------------------------------------------------------------

void TTrack::AddSymbol(const QString& code) {
  // symbolUses_ gets a counter for every added symbol, so AddStatsUse can count a symbol by its
  // list index.
  symbols_.append(code);
  symbolUses_.push_back(0);
}

void TTrack::DeleteSymbol(const QString& code) {
  // indexOf compares exactly, unlike CodeIsTracked, and only the first match is removed.
  const qsizetype at = symbols_.indexOf(code);
  if (at < 0) return;
  symbols_.removeAt(at);
  symbolUses_.resize(static_cast<std::size_t>(symbols_.size()));
}

void TTrack::ClearSymbols() {
  symbols_.clear();
  symbolUses_.clear();
}

// Tracking ignores letter case, so "ab" is tracked when "AB" is in the list.
bool TTrack::CodeIsTracked(const QString& code) const { return symbols_.contains(code, Qt::CaseInsensitive); }

QString TTrack::Symbol(int index) const {
  if (index < 0 || index >= symbols_.size()) return QString();
  return symbols_.at(index);
}

// --- Resource entries -------------------------------------------------------

void TTrack::ClearResources() {
  // Entries and resource counters are cleared together; both are indexed by resource.
  entries_.clear();
  resourceUses_.clear();
}

bool TTrack::AddResource(const QString& name) {
  // A new entry starts from defaultEntry_ and always begins untracked with the track's own
  // figures.
  TTrackData e = defaultEntry_;
  e.ResourceName = name;
  e.IsTracked = false;
  e.Allowance = allowance_;
  e.BroughtForward = broughtForward_;
  bool ok = true;
  // Only individual allowances read a per-resource group. A name with no group (0) keeps the
  // track's figures and counts as success. A group that does not parse (-1) also keeps them,
  // because nothing is written, but returns false.
  if (applyTo_ == conTRACKTODEFAULT) ok = ReadIndividualAllowance(name, &e.Allowance, &e.BroughtForward) >= 0;
  entries_.push_back(e);
  resourceUses_.push_back(0);
  return ok;
}

TTrackData TTrack::GetResourceData(int index) const { return Entry(index); }

const TTrackData& TTrack::Entry(int index) const {
  // An out-of-range index yields defaultEntry_ rather than failing. A reference into entries_ is
  // invalidated by AddResource or ClearResources, since both change the vector.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return defaultEntry_;
  return entries_[static_cast<std::size_t>(index)];
}

void TTrack::SetResourceData(int index, const TTrackData& data) {
  // An out-of-range index is logged and the call does nothing.
  if (index < 0 || index >= static_cast<int>(entries_.size())) {
    corvtrack::InternalError(QStringLiteral("TTrack.SetResourceData"));
    return;
  }
  entries_[static_cast<std::size_t>(index)] = data;
}

void TTrack::SetResourceTracked(int index, bool value) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) {
    corvtrack::InternalError(QStringLiteral("TTrack.SetResourceTracked"));
    return;
  }
  entries_[static_cast<std::size_t>(index)].IsTracked = value;
}

// Only the first entry with an exactly equal name is updated. The list is rebuilt even if no entry
// matched.
void TTrack::UpdateResource(const QString& name, float allowance, float broughtForward) {
  for (TTrackData& e : entries_) {
    if (e.ResourceName == name) {
      e.Allowance = allowance;
      e.BroughtForward = broughtForward;
      break;
    }
  }
  // The list is rebuilt from scratch: it stays empty unless allowances are individual. Otherwise
  // it holds tracked entries whose figures differ from the track's, in three-item groups that
  // SetNonDefaultData expands when read back.
  nonDefaultList_.clear();
  if (applyTo_ != conTRACKTODEFAULT) return;
  for (const TTrackData& e : entries_) {
    if (!e.IsTracked) continue;
    if (e.Allowance == allowance_ && e.BroughtForward == broughtForward_) continue;
    nonDefaultList_.append(conResPrefix + e.ResourceName);
    nonDefaultList_.append(AmountToText(e.Allowance));
    nonDefaultList_.append(AmountToText(e.BroughtForward));
  }
}

// --- Use counters -----------------------------------------------------------

namespace {

// Adds 1 to counter index of a counter array; an index outside it is an
// internal error and is ignored.
void Count(TArray& counters, int index, const char* routine) {
  // Each counter array is checked on its own, so one bad index does not stop the other counts in
  // AddStatsUse.
  if (index < 0 || static_cast<std::size_t>(index) >= counters.size()) {
    corvtrack::InternalError(QString::fromLatin1(routine) + QStringLiteral(": index ") + QString::number(index));
    return;
  }
  ++counters[static_cast<std::size_t>(index)];
}

int Read(const TArray& counters, int index, const char* routine) {
  if (index < 0 || static_cast<std::size_t>(index) >= counters.size()) {
    corvtrack::InternalError(QString::fromLatin1(routine) + QStringLiteral(": index ") + QString::number(index));
    return 0;
  }
  return counters[static_cast<std::size_t>(index)];
}

}  // namespace

void TTrack::AddStatsUse(const QString& code, int resource, int categoryValue, int column) {
  // A code not in the list leaves at at -1, which Count logs as an internal error instead of
  // counting.
  int at = -1;
  for (qsizetype i = 0; i < symbols_.size(); ++i) {
    if (symbols_.at(i).compare(code, Qt::CaseInsensitive) == 0) {
      at = static_cast<int>(i);
      break;
    }
  }
  Count(symbolUses_, at, "TTrack.AddStatsUse (symbol)");
  Count(dateUses_, column, "TTrack.AddStatsUse (column)");
  Count(resourceUses_, resource, "TTrack.AddStatsUse (resource)");
  // A negative category value is counted under value 0.
  Count(categoryUses_, categoryValue < 0 ? 0 : categoryValue, "TTrack.AddStatsUse (category value)");
}

void TTrack::ClearUses() {
  // Totals and counters are zeroed but every counter array keeps its size.
  trackTotals_ = TTrackTotals();
  for (TTrackData& e : entries_) e.Totals = TTrackTotals();
  std::fill(symbolUses_.begin(), symbolUses_.end(), 0);
  std::fill(dateUses_.begin(), dateUses_.end(), 0);
  std::fill(resourceUses_.begin(), resourceUses_.end(), 0);
  std::fill(categoryUses_.begin(), categoryUses_.end(), 0);
}

int TTrack::SymbolUses(int index) const { return Read(symbolUses_, index, "TTrack.SymbolUses"); }
int TTrack::DateUses(int index) const { return Read(dateUses_, index, "TTrack.DateUses"); }
int TTrack::ResourceUses(int index) const { return Read(resourceUses_, index, "TTrack.ResourceUses"); }
int TTrack::CategoryUses(int index) const { return Read(categoryUses_, index, "TTrack.CategoryUses"); }

// --- Amount texts -----------------------------------------------------------

QString TTrack::AmountToText(float value) {
  // A non-finite value is written as 0. Fixed format with no precision gives the shortest digits
  // that read back exactly: 2.5f becomes "2.5", 10.0f becomes "10". The largest float needs 39
  // digits, which fits the buffer.
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc()) return QStringLiteral("0");
  return QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
}

bool TTrack::TextToAmount(const QString& text, float* value) {
  QString t = Trim(text);
  // from_chars accepts no leading '+', so one is dropped first. Commas become dots, so "1,5" reads
  // as 1.5, while "1,000.5" becomes "1.000.5" and fails.
  if (t.startsWith(u'+')) t.remove(0, 1);
  t.replace(u',', u'.');
  if (t.isEmpty()) return false;
  const QByteArray bytes = t.toLatin1();
  float v = 0;
  const auto res = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
  // The whole text must be consumed and the result finite: "1.5x" fails, and so does "inf". On
  // failure *value is left unchanged.
  if (res.ec != std::errc() || res.ptr != bytes.constData() + bytes.size() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}
