#pragma once
// Work split over the processor's cores: a loop whose iterations touch
// nothing in common runs in chunks on a fixed set of worker threads kept for
// the purpose and on the calling thread.
#include <functional>

namespace Parallel {

// Calls body(begin, end) for consecutive chunks of [0, count), each at most
// grain long, on as many threads as there are cores; returns once every
// chunk is done. Chunks run in no particular order, but chunk c always runs
// on the same thread (given the same calling thread): memory made in a
// chunk and freed in the same chunk of a later call is freed on the thread
// that made it. When a chunk throws, the exception of the lowest chunk that
// threw is thrown here, after the others have finished. A count of at most
// one chunk runs on the calling thread alone, and so does a call made from
// inside a chunk or while another thread's call is running.
void For(int count, int grain, const std::function<void(int begin, int end)>& body);

// The threads For uses: the workers and the calling thread.
int ThreadCount();

}  // namespace Parallel
