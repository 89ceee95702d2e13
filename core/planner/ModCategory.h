#pragma once
// The value list of one category: sorted without regard to letter case, each
// text held once (letter case ignored). The planner keeps the empty value at
// index 0, where it means "no value".
#include <QString>
#include <QStringList>

class TCategoryValueList {
 public:
  TCategoryValueList() = default;

  int Count() const { return static_cast<int>(values_.size()); }
  // Value index; the empty text for an index out of range.
  QString Value(int index) const;
  const QStringList& Values() const { return values_; }

  // Index of the value equal to text ignoring case; -1 when none.
  int IndexOf(const QString& text) const;
  // Where text sorts (the index it has or would get).
  int Find(const QString& text, bool* found = nullptr) const;
  // Adds text in its sorted place unless an equal value (case ignored) is
  // held; gives the index of the value that equals text either way.
  int Add(const QString& text, bool* added = nullptr);
  // Adds every text of values.
  void AddAll(const QStringList& values);
  void RemoveAt(int index);
  void Clear() { values_.clear(); }

  // The order of the list: letter case ignored.
  static int Compare(const QString& a, const QString& b);

 private:
  QStringList values_;
};
