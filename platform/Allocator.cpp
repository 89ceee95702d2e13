#include "Allocator.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define CORV_HAVE_MMAP 1
#endif

namespace Allocator {

void KeepFreedMemory() {
#if defined(__GLIBC__)
  constexpr int kHeaps = 4;
  // No block of its own from the system for a large buffer (such a block
  // goes back to the system when freed), and free memory at the top of a
  // heap handed back only beyond a gigabyte.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // A few heaps, not one for every thread. Each heap beside the first holds
  // 64 MB of address space however little it holds: left to the library,
  // every worker of a parallel read got one, and opening a planner of 4,000
  // resources took 0.8-0.9 GB of address space for 250 MB of memory, so that
  // a limit on the address space refused commands while memory was free
  // (with four heaps it takes 0.5-0.6 GB). The rows of a planner's cells are
  // not in the heaps (RowPool.h); the workers share the heaps for their
  // notes and texts, and a single heap made them queue on its lock.
  mallopt(M_ARENA_MAX, kHeaps);
#endif
}

#if defined(CORV_HAVE_MMAP)

namespace {

std::size_t PageSize() {
  static const std::size_t size = [] {
    const long s = sysconf(_SC_PAGESIZE);
    return s > 0 ? static_cast<std::size_t>(s) : std::size_t{4096};
  }();
  return size;
}

// The whole system pages inside [start, start + bytes): their first byte
// and the byte past them; empty when none lies wholly inside.
struct TWholePages {
  std::uintptr_t First = 0, End = 0;
  TWholePages(const void* start, std::size_t bytes) {
    const std::size_t page = PageSize();
    const auto from = reinterpret_cast<std::uintptr_t>(start);
    First = (from + page - 1) / page * page;
    End = std::max(First, (from + bytes) / page * page);
  }
  void* At() const { return reinterpret_cast<void*>(First); }
  std::size_t Bytes() const { return End - First; }
};

}  // namespace

void* MapPages(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  // A mapping of a large page or more starts on a large page's boundary, so
  // that all of it, not only the large pages that happen to fit inside, can
  // be filled a large page at a time: a save's few megabytes otherwise took
  // thousands of small-page faults.
  constexpr std::size_t kLargePage = kLargePageBytes;
  const std::size_t extra = bytes >= kLargePage ? kLargePage : 0;
  void* p = mmap(nullptr, bytes + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  if (extra > 0) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = (at + kLargePage - 1) & ~(kLargePage - 1);
    if (start > at) munmap(p, start - at);
    const std::uintptr_t end = start + MappedBytes(bytes);
    const std::uintptr_t mappedEnd = at + MappedBytes(bytes) + extra;
    if (mappedEnd > end) munmap(reinterpret_cast<void*>(end), mappedEnd - end);
    p = reinterpret_cast<void*>(start);
  }
  // Filling small pages one fault at a time cost about 14 µs a page on the
  // machines measured (370 ms for 100 MB), large pages 6 ms for the same.
  PreferLargePages(p, MappedBytes(bytes));
  return p;
}

void UnmapPages(void* start, std::size_t bytes) noexcept {
  if (start) munmap(start, bytes == 0 ? 1 : bytes);
}

void ReleasePages(void* start, std::size_t bytes) noexcept {
  const TWholePages pages(start, bytes);
  if (pages.Bytes() > 0) madvise(pages.At(), pages.Bytes(), MADV_DONTNEED);
}

void PreferLargePages(void* start, std::size_t bytes) noexcept {
#if defined(MADV_HUGEPAGE)
  const TWholePages pages(start, bytes);
  if (pages.Bytes() > 0) madvise(pages.At(), pages.Bytes(), MADV_HUGEPAGE);
#else
  (void)start;
  (void)bytes;
#endif
}

void FillPages(void* start, std::size_t bytes) noexcept {
  const TWholePages pages(start, bytes);
  if (pages.Bytes() == 0) return;
#if defined(MADV_POPULATE_WRITE)
  if (madvise(pages.At(), pages.Bytes(), MADV_POPULATE_WRITE) == 0 || errno != EINVAL) return;
#endif
  // A system that cannot be told to fill pages fills each on its first
  // write. (One that has no room for them is left to fail the first write.)
  for (std::uintptr_t at = pages.First; at < pages.End; at += PageSize()) *reinterpret_cast<volatile char*>(at) = 0;
}

std::size_t MappedBytes(std::size_t bytes) noexcept {
  const std::size_t page = PageSize();
  return (bytes + page - 1) / page * page;
}

std::size_t ShrinkPages(void* start, std::size_t bytes, std::size_t keep) noexcept {
  const std::size_t now = MappedBytes(bytes == 0 ? 1 : bytes);
  const std::size_t kept = MappedBytes(keep);
  if (!start || kept >= now) return now;
  // Unmapping the tail of a mapping leaves its head where it is.
  if (munmap(static_cast<char*>(start) + kept, now - kept) != 0) return now;
  return kept;
}

#else

// Without pages of its own the heap serves, and memory goes back as the
// heap gives it back.
void* MapPages(std::size_t bytes) { return std::calloc(bytes == 0 ? 1 : bytes, 1); }
void UnmapPages(void* start, std::size_t) noexcept { std::free(start); }
void ReleasePages(void*, std::size_t) noexcept {}
void PreferLargePages(void*, std::size_t) noexcept {}
void FillPages(void*, std::size_t) noexcept {}
std::size_t MappedBytes(std::size_t bytes) noexcept { return bytes; }
std::size_t ShrinkPages(void*, std::size_t bytes, std::size_t) noexcept { return bytes; }

#endif

}  // namespace Allocator
