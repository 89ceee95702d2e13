// The stable sort through pages from the system: the order std::stable_sort
// gives, equal keys in the order they came, for ranges sorted by insertion
// alone, merged, already in order and the size of a whole-grid record.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <random>
#include <vector>

#include "PageSort.h"

namespace {

// A key and the place it came from; the text makes a move observable.
struct TItem {
  int Key = 0;
  int Place = 0;
  QString Text;
};

bool KeyBefore(const TItem& a, const TItem& b) { return a.Key < b.Key; }

std::vector<TItem> Items(int n, int keys, unsigned seed, bool ordered) {
  std::mt19937 random(seed);
  std::vector<TItem> items;
  for (int i = 0; i < n; ++i) {
    const int key = ordered ? i / 3 : static_cast<int>(random() % static_cast<unsigned>(keys));
    items.push_back({key, i, QString::number(i)});
  }
  return items;
}

TEST(PageSort, GivesTheOrderOfAStableSort) {
  struct TCase {
    int Size;
    int Keys;
    bool Ordered;
  };
  // Sizes below and above the insertion range, a merge of odd halves, an
  // ordered range, and one whose working room comes from the system.
  for (const TCase c : {TCase{0, 1, false}, TCase{1, 1, false}, TCase{24, 5, false}, TCase{25, 5, false},
                        TCase{1001, 7, false}, TCase{5000, 5000, true}, TCase{200000, 1000, false}}) {
    SCOPED_TRACE(c.Size);
    std::vector<TItem> sorted = Items(c.Size, c.Keys, static_cast<unsigned>(c.Size), c.Ordered);
    std::vector<TItem> expected = sorted;
    std::stable_sort(expected.begin(), expected.end(), KeyBefore);
    Allocator::StableSortOnPages(sorted.begin(), sorted.end(), KeyBefore);
    ASSERT_EQ(sorted.size(), expected.size());
    int wrong = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i)
      wrong += sorted[i].Key != expected[i].Key || sorted[i].Place != expected[i].Place ||
               sorted[i].Text != QString::number(sorted[i].Place);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
