#pragma once
// One row of a planner: a resource with its details, its category values and
// its cells, one TShift per daily time period. A resource knows nothing of
// its planner; operations that need the planner's dimensions take them.
#include <QString>
#include <cstdint>

#include "ModGlobal.h"

class TResource {
 public:
  TResource() = default;

  // Every field cleared.
  void Clear();

  const QString& Name() const { return d_.Name; }
  void SetName(const QString& value);  // first 60 characters
  const QString& Inits() const { return d_.Inits; }
  void SetInits(const QString& value);  // first 30 characters
  const QString& Phone() const { return d_.Phone; }
  void SetPhone(const QString& value);  // first 60 characters
  const QString& Email() const { return d_.Email; }
  void SetEmail(const QString& value);  // first 60 characters
  const QString& Comments() const { return d_.Comments; }
  void SetComments(const QString& value) { d_.Comments = value; }
  const QString& IconCode() const { return d_.IconCode; }
  void SetIconCode(const QString& value) { d_.IconCode = value; }
  TDateTime Start() const { return d_.Start; }
  void SetStart(TDateTime value) { d_.Start = value; }
  TDateTime Finish() const { return d_.Finish; }
  void SetFinish(TDateTime value) { d_.Finish = value; }
  TDateTime Birthday() const { return d_.Birthday; }
  void SetBirthday(TDateTime value) { d_.Birthday = value; }
  bool IsInView() const { return d_.IsInView; }
  void SetIsInView(bool value) { d_.IsInView = value; }

  // The whole record. Setting it cuts the four limited texts and takes over
  // everything else, the category values and the shifts included.
  const TResourceData& ResourceData() const { return d_; }
  void SetResourceData(const TResourceData& data);
  void SetResourceData(TResourceData&& data);

  // Category values: Count entries of -1, or resized keeping the old ones.
  void CreateResourceCategoryValues(int count);
  void UpdateResourceCategoryValues(int count);
  int CategoryValueCount() const { return static_cast<int>(d_.CategoryValues.size()); }
  // -1 when index lies outside the category values.
  int GetCategoryValue(int index) const;
  // Ignored when index lies outside the category values.
  void SetCategoryValue(int index, int value);

  // shiftCount shifts of daysInWeek x weeks cells, every cell reset.
  void CreateShifts(std::uint16_t shiftCount, std::uint16_t daysInWeek, std::uint16_t weeks);
  int ShiftCount() const { return static_cast<int>(d_.Shifts.size()); }
  // The resource's own cells of one time period: writes land in the
  // resource. An index outside the shifts gives an empty scratch shift.
  TShift& GetShift(int index);
  const TShift& GetShift(int index) const;

  // Same details and category values (texts compared exactly); the shifts
  // are not compared.
  static bool ResourceDataIsIdentical(const TResourceData& a, const TResourceData& b);

 private:
  TResourceData d_;
};
