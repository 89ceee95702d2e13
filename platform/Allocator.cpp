#include "Allocator.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Allocator {

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // No block of its own from the system for a large buffer (such a block
  // goes back to the system when freed), and free memory at the top of a
  // heap handed back only beyond a gigabyte. The number of heaps is left to
  // the library: the workers of a parallel read allocate all at once, and
  // with a single heap they queue on its lock (a read took up to twice as
  // long), while the memory kept after opening and editing was no lower.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

}  // namespace Allocator
