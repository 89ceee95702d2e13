/*
 * Keeps one planner row's record in d_ and guards access to it. The four text setters cut their
 * input to a fixed length, and SetResourceData passes the texts through them while moving the rest
 * over. Category values and shifts are vectors the caller sizes through the Create and Update
 * calls. Reads and writes by index check the range first: a read gives -1, a write is ignored, and
 * a shift request gets a per-thread scratch shift.
 */
#include "ModResource.h"

namespace {

// Each call empties the same per-thread shift before returning it, so an out-of-range GetShift
// never hands back cells left by an earlier caller. A reference taken earlier sees that emptying,
// and writes to it never reach any resource.
TShift& ScratchShift() {
  static thread_local TShift scratch;
  scratch.Cells.clear();
  return scratch;
}

}  // namespace

void TResource::Clear() { d_ = TResourceData(); }

void TResource::SetName(const QString& value) { d_.Name = value.left(60); }
void TResource::SetInits(const QString& value) { d_.Inits = value.left(30); }
void TResource::SetPhone(const QString& value) { d_.Phone = value.left(60); }
void TResource::SetEmail(const QString& value) { d_.Email = value.left(60); }

// Copies the argument and hands the copy to the moving overload, so both overloads cut the texts
// the same way.
void TResource::SetResourceData(const TResourceData& data) { SetResourceData(TResourceData(data)); }

void TResource::SetResourceData(TResourceData&& data) {
  SetName(data.Name);
  SetInits(data.Inits);
  SetPhone(data.Phone);
  SetEmail(data.Email);
  d_.Start = data.Start;
  d_.Finish = data.Finish;
  d_.Birthday = data.Birthday;
  d_.Comments = std::move(data.Comments);
  d_.CategoryValues = std::move(data.CategoryValues);
  d_.IsInView = data.IsInView;
  d_.Shifts = std::move(data.Shifts);
  d_.IconCode = std::move(data.IconCode);
}

// A count of zero or below gives an empty list. For example, count 3 gives {-1,-1,-1}.
void TResource::CreateResourceCategoryValues(int count) { d_.CategoryValues.assign(count > 0 ? count : 0, -1); }

// Resizing keeps the old entries and fills only new ones with -1: going from 5 to 7 adds two -1
// entries, and going from 7 to 5 drops the last two.
void TResource::UpdateResourceCategoryValues(int count) { d_.CategoryValues.resize(count > 0 ? count : 0, -1); }

int TResource::GetCategoryValue(int index) const {
  if (index < 0 || index >= CategoryValueCount()) return -1;
  return d_.CategoryValues[index];
}

void TResource::SetCategoryValue(int index, int value) {
  if (index < 0 || index >= CategoryValueCount()) return;
  d_.CategoryValues[index] = value;
}

void TResource::CreateShifts(std::uint16_t shiftCount, std::uint16_t daysInWeek, std::uint16_t weeks) {
  // Widened before multiplying, so the product of two 16-bit values (up to 65535 × 65535) is not
  // computed in int; 7 days × 52 weeks gives 364 cells per shift.
  const std::size_t cells = static_cast<std::size_t>(daysInWeek) * weeks;
  d_.Shifts.resize(shiftCount);
  for (TShift& shift : d_.Shifts) {
    // Cleared first: every cell is built afresh, none copied.
    shift.Cells.clear();
    shift.Cells.resize(cells);
  }
}

TShift& TResource::GetShift(int index) {
  if (index < 0 || index >= ShiftCount()) return ScratchShift();
  return d_.Shifts[index];
}

const TShift& TResource::GetShift(int index) const {
  if (index < 0 || index >= ShiftCount()) return ScratchShift();
  return d_.Shifts[index];
}

bool TResource::ResourceDataIsIdentical(const TResourceData& a, const TResourceData& b) {
  return a.CategoryValues == b.CategoryValues && a.Birthday == b.Birthday && a.Comments == b.Comments &&
         a.Email == b.Email && a.Finish == b.Finish && a.IconCode == b.IconCode && a.Inits == b.Inits &&
         a.IsInView == b.IsInView && a.Name == b.Name && a.Phone == b.Phone && a.Start == b.Start;
}
