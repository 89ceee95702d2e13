#include "HeapTrim.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__SANITIZE_ADDRESS__)
#define CORV_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORV_HEAP_ASAN 1
#endif
#endif

#if defined(CORV_HEAP_ASAN)
// The heap is the sanitizer's: its freed blocks wait in a quarantine, then in
// its own free lists.
extern "C" void __sanitizer_purge_allocator(void);
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstddef>

namespace Allocator {

namespace {

// Below this much free, or while no more than twice what is in use is free,
// the heap is left as it is: a planner replaced by one of its size leaves
// about as much free as the new one uses (30-40 MB at 1,000 resources), and
// the next read uses it again, while a trim then made opening such a planner
// cost a second more.
[[maybe_unused]] constexpr std::size_t kTrimFromFree = std::size_t{64} << 20;

}  // namespace

void TrimHeap() noexcept {
#if defined(CORV_HEAP_ASAN)
  __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
  // Free and used bytes of every arena: a count over its lists, no call to
  // the system.
  const struct mallinfo2 heap = mallinfo2();
  if (heap.fordblks < kTrimFromFree || heap.fordblks < 2 * heap.uordblks) return;
  // Every arena's free pages, inside its heaps as well as at their tops.
  malloc_trim(0);
#endif
}

}  // namespace Allocator
