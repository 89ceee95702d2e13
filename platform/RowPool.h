#pragma once
// Room for the rows of a planner's cells, kept apart from the heap so that a
// planner's rows go back to the system as soon as the planner is gone.
//
// A large planner is tens of thousands of rows of a few kilobytes each, all
// of one size. In the heap they lie among notes, texts and the buffers of
// every file read and written, and a planner replaced by another (File
// settings, a reopened file) left its rows' memory to the heap for good: on
// a planner of 8,000 resources, three rounds of File settings and Save left
// 910 MB free in the heap beside 323 MB in use, and trimming the heap took
// 520-660 ms a round. Other allocators measured in this program either gave
// the memory back only after a delay of seconds or, told to give it back at
// once, made File settings four to five times slower.
//
// Here rows of one size share chunks of whole pages straight from the system
// (Allocator::MapPages, large pages where offered). A chunk whose last row is
// freed is kept empty for the next rows, up to a bound, and unmapped beyond
// it or when ReleaseFreeRowChunks is called: the main window calls it once a
// planner it replaced is gone, so that planner's memory leaves with it, while
// a planner read after another finds its pages filled. Rows too small for a
// chunk to pay (a few cells) stay in the heap.
#include <cstddef>
#include <new>

namespace Allocator {

// Room for a row of bytes; throws std::bad_alloc when the system has none.
void* AllocateRow(std::size_t bytes);
// Room of AllocateRow given back; bytes as asked.
void FreeRow(void* row, std::size_t bytes) noexcept;
// Bytes of the chunks mapped now, the emptied ones kept included.
std::size_t RowChunkBytes() noexcept;
// The emptied chunks kept go back to the system.
void ReleaseFreeRowChunks() noexcept;

// The allocator of a vector of row values.
template <class T>
struct RowAllocator {
  using value_type = T;
  RowAllocator() noexcept = default;
  template <class U>
  RowAllocator(const RowAllocator<U>&) noexcept {}  // NOLINT: converts as the standard allocator does
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateRow(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeRow(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RowAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Allocator
