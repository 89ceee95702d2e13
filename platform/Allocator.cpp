#include "Allocator.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Allocator {

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // No block of its own from the system for a large buffer (such a block
  // goes back to the system when freed); free memory at the top of the heap
  // handed back only beyond a gigabyte; and one heap for every thread: the
  // start-up read's thread and the workers of a parallel read otherwise
  // each get a heap of their own, whose memory goes back to the system as
  // the planner they made is freed.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace Allocator
