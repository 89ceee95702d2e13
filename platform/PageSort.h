#pragma once
// A stable sort whose working room comes from PageVector: a large range
// is merged through whole pages from the system, which go back to it when
// the sort ends. std::stable_sort takes a buffer of half the range from the
// heap, and with the program's allocator settings (KeepFreedMemory) the heap
// keeps that memory for good once freed: sorting a whole-grid command's
// record of cells left a block the size of the record in the process.
#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

#include "PageVector.h"

namespace Allocator {

namespace PageSortDetail {

// Ranges this short are sorted by insertion.
inline constexpr std::ptrdiff_t kInsertionRange = 24;

template <class It, class Less>
void InsertionSort(It first, It last, Less& less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i) {
    if (!less(*i, *std::prev(i))) continue;
    auto moving = std::move(*i);
    It j = i;
    do {
      *j = std::move(*std::prev(j));
      --j;
    } while (j != first && less(moving, *std::prev(j)));
    *j = std::move(moving);
  }
}

// Sorts [first, last) with buffer's room (at least half the range, taken
// beforehand, so that the buffer never grows).
template <class It, class Buffer, class Less>
void MergeSort(It first, It last, Buffer& buffer, Less& less) {
  const auto n = last - first;
  if (n <= kInsertionRange) {
    InsertionSort(first, last, less);
    return;
  }
  const It mid = first + n / 2;
  MergeSort(first, mid, buffer, less);
  MergeSort(mid, last, buffer, less);
  // Halves already in order (a record written in order) need no merge.
  if (!less(*mid, *std::prev(mid))) return;
  buffer.clear();
  for (It i = first; i != mid; ++i) buffer.push_back(std::move(*i));
  // The left half from the buffer and the right half in place: an equal
  // element of the left half goes first, so that the sort is stable.
  auto a = buffer.begin();
  It b = mid, out = first;
  while (a != buffer.end() && b != last) *out++ = less(*b, *a) ? std::move(*b++) : std::move(*a++);
  std::move(a, buffer.end(), out);
  buffer.clear();
}

}  // namespace PageSortDetail

// Sorts [first, last) as std::stable_sort does, the working room taken from
// PageVector. Without that room, std::stable_sort sorts instead (which
// then sorts in place, more slowly).
template <class It, class Less>
void StableSortOnPages(It first, It last, Less less) {
  using T = typename std::iterator_traits<It>::value_type;
  PageVector<T> buffer;
  try {
    buffer.reserve(static_cast<std::size_t>((last - first + 1) / 2));
  } catch (const std::bad_alloc&) {
    std::stable_sort(first, last, less);
    return;
  }
  PageSortDetail::MergeSort(first, last, buffer, less);
}

}  // namespace Allocator
