#include "Parallel.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Parallel {

namespace {

thread_local bool insideChunk = false;

// Set once the workers are gone at the end of the program: an object freed
// later (a static one) runs its loops on its own thread.
std::atomic<bool> workersGone{false};

// A fixed set of worker threads, kept between calls (starting threads costs
// more than a short loop gains); the calling thread works as one more.
// Chunk c of a call always goes to thread c modulo their number, so that a
// loop over the same items with the same grain, called from the same thread,
// meets each item on the thread that met it before: memory is then freed on
// the thread (and in the allocator's arena) that allocated it.
class TWorkers {
 public:
  explicit TWorkers(int count) {
    threads_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) threads_.emplace_back([this, i] { Run(i); });
  }
  ~TWorkers() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    workersGone = true;
  }

  int Count() const { return static_cast<int>(threads_.size()); }

  // Runs every chunk of body and returns once all are done; the exception
  // of the lowest chunk that threw is thrown here.
  void Call(int count, int grain, const std::function<void(int, int)>& body) {
    std::unique_lock<std::mutex> lock(lock_);
    body_ = &body;
    count_ = count;
    grain_ = grain;
    chunks_ = (count - 1) / grain + 1;
    busy_ = std::min(chunks_, Count());  // workers with chunks
    failedChunk_ = -1;
    failure_ = nullptr;
    generation_.fetch_add(1);
    wake_.notify_all();
    lock.unlock();
    // The caller takes its share, as the last of the threads.
    RunChunks(Count(), chunks_, grain_, count_, body);
    SpinUntil([this] { return busy_.load() == 0; });
    lock.lock();
    done_.wait(lock, [this] { return busy_.load() == 0; });
    body_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  // Waking a sleeping thread can take longer than a chunk's work (a
  // millisecond on some virtual machines), and the parts of a file read come
  // a few milliseconds apart: a thread that has finished watches for the
  // next call for a while before it sleeps. The loop neither yields nor
  // pauses: on the virtual machines measured, both made reads slower (a
  // yield is a system call, and a pause loop can hand the processor to the
  // host). There is one worker fewer than processors: the caller works too.
  template <typename Ready>
  static bool SpinUntil(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    for (int i = 0;; ++i) {
      if (ready()) return true;
      if ((i & 255) == 255 && std::chrono::steady_clock::now() > until) return false;
    }
  }

  void Run(int index) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(lock_);
    for (;;) {
      if (!stopping_ && generation_.load() == seen) {
        lock.unlock();
        SpinUntil([&] { return generation_.load() != seen || stopping_.load(); });
        lock.lock();
      }
      wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
      if (stopping_) return;
      seen = generation_.load();
      if (index >= chunks_) continue;
      const int chunks = chunks_, grain = grain_, count = count_;
      const std::function<void(int, int)>& body = *body_;
      lock.unlock();
      RunChunks(index, chunks, grain, count, body);
      lock.lock();
      if (--busy_ == 0) done_.notify_all();
    }
  }

  // The chunks of thread index (the workers, then the caller), each
  // exception kept when its chunk is the lowest that threw.
  void RunChunks(int index, int chunks, int grain, int count, const std::function<void(int, int)>& body) {
    const bool wasInside = insideChunk;
    insideChunk = true;
    for (int chunk = index; chunk < chunks; chunk += Count() + 1) {
      const int begin = chunk * grain;
      try {
        body(begin, std::min(count, begin + grain));
      } catch (...) {
        std::lock_guard<std::mutex> guard(lock_);
        if (failedChunk_ < 0 || chunk < failedChunk_) {
          failedChunk_ = chunk;
          failure_ = std::current_exception();
        }
      }
    }
    insideChunk = wasInside;
  }

  std::vector<std::thread> threads_;
  std::mutex lock_;
  std::condition_variable wake_, done_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::uint64_t> generation_{0};
  const std::function<void(int, int)>* body_ = nullptr;
  int count_ = 0, grain_ = 1, chunks_ = 0;
  std::atomic<int> busy_{0};
  int failedChunk_ = -1;
  std::exception_ptr failure_;
};

TWorkers& Workers() {
  static TWorkers workers(std::clamp(QThread::idealThreadCount() - 1, 0, 64));
  return workers;
}

// One call at a time uses the workers; a call that finds them busy runs on
// its own thread.
std::mutex callLock;

}  // namespace

int ThreadCount() { return workersGone ? 1 : Workers().Count() + 1; }

void For(int count, int grain, const std::function<void(int begin, int end)>& body) {
  if (count <= 0) return;
  grain = std::max(1, grain);
  const int chunks = (count - 1) / grain + 1;
  std::unique_lock<std::mutex> call(callLock, std::defer_lock);
  if (chunks == 1 || insideChunk || workersGone || Workers().Count() < 1 || !call.try_lock()) {
    for (int begin = 0; begin < count; begin += grain) body(begin, std::min(count, begin + grain));
    return;
  }
  Workers().Call(count, grain, body);
}

}  // namespace Parallel
