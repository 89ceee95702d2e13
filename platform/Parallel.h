#pragma once
// Work split over the processor's cores: a loop whose iterations touch
// nothing in common runs in chunks on a pool of worker threads kept for the
// purpose and on the calling thread.
#include <functional>

namespace Parallel {

// Calls body(begin, end) for consecutive chunks of [0, count), each at most
// grain long, on as many threads as there are processors; returns once every
// chunk is done. Every thread takes the chunks in increasing order, each the
// next one no thread has taken yet, so a thread that the system keeps waiting
// holds up no chunk it has not begun. When chunks throw, the exception of
// the lowest chunk that threw is thrown here: after the other chunks have
// finished on several threads, at once on one thread. A count of at most one chunk runs on the calling thread alone,
// in order, and so does a call made from inside a chunk, a call made while
// another thread's call is running and a call made after the workers are
// gone at the end of the program. Between calls the workers sleep: no
// thread uses processor time while the program is idle.
void For(int count, int grain, const std::function<void(int begin, int end)>& body);

// The threads For uses: the workers and the calling thread.
int ThreadCount();

// At most threads threads (the calling thread included) take part in each
// later call; 1 runs every loop on the calling thread, 0 or less lifts the
// limit. Used to compare a loop with the same loop on one thread.
void SetThreadLimit(int threads);

// Handing out a helper thread fails, as it does when the system has no
// memory for it, until called with false: for tests.
void FailHelperStartsForTests(bool fail);

// The thread limit, set while the object lives and lifted after.
class TThreadLimit {
 public:
  explicit TThreadLimit(int threads) { SetThreadLimit(threads); }
  ~TThreadLimit() { SetThreadLimit(0); }
  TThreadLimit(const TThreadLimit&) = delete;
  TThreadLimit& operator=(const TThreadLimit&) = delete;
};

}  // namespace Parallel
