#pragma once
// Rows of one size that many threads are about to take side by side (the
// rows of a planner being read), taken from the row pool (RowPool.h) at once
// and laid out as one thread would lay them out, row after row. Each thread
// takes a range of them, given by their places in that order, while a TUse
// of the run lives on that thread: the rows a thread fills lie side by side,
// as they would had one thread taken them all, the threads never wait for
// one another, and none of them leaves a chunk part filled. A row of another
// size, or one beyond the thread's range, comes from the pool as usual. The
// rows no thread took go back when the run goes.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace Allocator {

class TRowRun {
 public:
  // Throws std::bad_alloc when the system has no room for the rows.
  TRowRun(std::size_t rows, std::size_t bytes);
  ~TRowRun();
  TRowRun(const TRowRun&) = delete;
  TRowRun& operator=(const TRowRun&) = delete;

  // Where the calling thread takes its next row: the run and the range of
  // places left to it.
  struct TCursor {
    TRowRun* Run = nullptr;
    std::size_t Next = 0;
    std::size_t End = 0;
  };

  // While this lives, the calling thread takes the rows at places first to
  // first + count - 1 of the run (as far as the run reaches), in order, one
  // for each row of the run's size it allocates.
  class TUse {
   public:
    TUse(TRowRun& run, std::size_t first, std::size_t count);
    ~TUse();
    TUse(const TUse&) = delete;
    TUse& operator=(const TUse&) = delete;

   private:
    TCursor before_;
  };

  // The row at the cursor's place for a row of slot bytes, the cursor moved
  // on; null when the size differs, the range is used up or that row was
  // taken already.
  void* Take(TCursor& at, std::size_t slot) noexcept;

 private:
  std::size_t slot_ = 0;
  std::vector<void*> rows_;
  // For each row, whether a thread has taken it.
  std::unique_ptr<std::atomic<bool>[]> taken_;
};

}  // namespace Allocator
