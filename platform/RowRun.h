#pragma once
// Rows of one size that many threads are about to take side by side (the
// rows of a planner being read), taken from the row pool (RowPool.h) at once
// and laid out as one thread would lay them out: the threads then take them
// without waiting for one another, and none of them leaves a chunk part
// filled. A thread takes its rows from the run while a TUse of it lives on
// that thread; a row of another size, or one beyond the count, comes from
// the pool as usual. The rows no thread took go back when the run goes.
#include <atomic>
#include <cstddef>
#include <vector>

namespace Allocator {

class TRowRun {
 public:
  // Throws std::bad_alloc when the system has no room for the rows.
  TRowRun(std::size_t rows, std::size_t bytes);
  ~TRowRun();
  TRowRun(const TRowRun&) = delete;
  TRowRun& operator=(const TRowRun&) = delete;

  // The calling thread takes its rows from the run while this lives.
  class TUse {
   public:
    explicit TUse(TRowRun& run);
    ~TUse();
    TUse(const TUse&) = delete;
    TUse& operator=(const TUse&) = delete;

   private:
    TRowRun* before_;
  };

  // A row of the run for a row of slot bytes; null when the size differs
  // or every row has been taken.
  void* Take(std::size_t slot) noexcept;

 private:
  std::size_t slot_ = 0;
  std::vector<void*> rows_;
  std::atomic<std::size_t> next_{0};
};

}  // namespace Allocator
