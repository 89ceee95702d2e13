#include "Parallel.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>

namespace Parallel {

namespace {

// Set while a thread runs chunks: a call made from inside a chunk runs on
// that chunk's thread.
thread_local bool insideChunk = false;

// Set once the workers are gone at the end of the program: an object freed
// later (a static one) runs its loops on its own thread.
std::atomic<bool> workersGone{false};

// The most threads a call may use (the caller included); 0 is no limit.
std::atomic<int> threadLimit{0};

// Set by a test: handing out a helper fails as it does without memory.
std::atomic<bool> failStartsForTests{false};

// One call of For, shared by the calling thread and the tasks it gives the
// workers. Every thread takes the next chunk not yet taken until none is
// left, so a worker that the system lets wait (the processors busy with
// other programs) holds up nothing: the threads that run do its share. The
// call ends when every chunk is done; a task that starts after that finds
// no chunk and touches only this object, which it keeps alive.
class TCall {
 public:
  TCall(const std::function<void(int, int)>& body, int count, int grain)
      : body_(body), count_(count), grain_(grain), chunks_((count - 1) / grain + 1) {}

  int Chunks() const { return chunks_; }

  // Runs chunks until every one has been taken.
  void Work() {
    const bool wasInside = insideChunk;
    insideChunk = true;
    for (int chunk = next_.fetch_add(1); chunk < chunks_; chunk = next_.fetch_add(1)) Run(chunk);
    insideChunk = wasInside;
  }

  // Waits (blocked, not spinning) until every chunk is done, then throws the
  // exception of the lowest chunk that threw.
  void Finish() {
    std::unique_lock<std::mutex> guard(lock_);
    finished_.wait(guard, [this] { return done_ == chunks_; });
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void Run(int chunk) {
    const int begin = chunk * grain_;
    std::exception_ptr failure;
    try {
      body_(begin, std::min(count_, begin + grain_));
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard<std::mutex> guard(lock_);
    if (failure && (failedChunk_ < 0 || chunk < failedChunk_)) {
      failedChunk_ = chunk;
      failure_ = failure;
    }
    if (++done_ == chunks_) finished_.notify_all();
  }

  const std::function<void(int, int)>& body_;
  const int count_, grain_, chunks_;
  std::atomic<int> next_{0};
  std::mutex lock_;
  std::condition_variable finished_;
  int done_ = 0;
  int failedChunk_ = -1;
  std::exception_ptr failure_;
};

// The workers: a thread pool of our own (not the application's shared one,
// whose threads other work may hold), one thread fewer than processors as
// the caller works too. Its threads stay, blocked, between calls: starting
// threads for every call costs more than a short loop gains.
class TWorkers {
 public:
  TWorkers() : pool_(new QThreadPool) {
    pool_->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 64));
    pool_->setExpiryTimeout(-1);
  }
  // A worker whose thread the system could not start (no room for its
  // stack under a memory limit) still counts as busy in the pool, which
  // would wait for it for ever: the program then never ended. The pool is
  // waited for a while and, if a worker never came, left as it is: the
  // process's end takes its threads.
  ~TWorkers() {
    workersGone = true;
    if (pool_->waitForDone(kExitWaitMs)) delete pool_;
  }
  TWorkers(const TWorkers&) = delete;
  TWorkers& operator=(const TWorkers&) = delete;

  int Count() const { return QThread::idealThreadCount() > 1 ? pool_->maxThreadCount() : 0; }

  // The caller hands out two tasks and starts on the chunks at once; each
  // task hands out two more before it works, until there are helpers of
  // them. Handing them all out from the caller in turn makes the caller and
  // the woken workers queue for the pool's lock, which on a busy machine
  // doubled the time of a read.
  void Call(const std::shared_ptr<TCall>& call, int helpers) {
    auto toStart = std::make_shared<std::atomic<int>>(helpers);
    Start(call, toStart);
    Start(call, toStart);
    call->Work();
    call->Finish();
  }

 private:
  // A helper that cannot be handed out (no memory for it) is not: the
  // threads that run take its chunks. Thrown on from the caller, the failure
  // left helpers already started running the loop's body after the call had
  // returned; thrown from a worker, it ended the program.
  void Start(const std::shared_ptr<TCall>& call, const std::shared_ptr<std::atomic<int>>& toStart) noexcept {
    if (toStart->fetch_sub(1) <= 0) return;
    try {
      if (failStartsForTests) throw std::bad_alloc();
      pool_->start([this, call, toStart] {
        Start(call, toStart);
        Start(call, toStart);
        call->Work();
      });
    } catch (...) {
    }
  }

  static constexpr int kExitWaitMs = 2000;
  QThreadPool* pool_;
};

TWorkers& Workers() {
  static TWorkers workers;
  return workers;
}

// One call at a time uses the workers; a call that finds them busy runs on
// its own thread.
std::mutex callLock;

}  // namespace

void SetThreadLimit(int threads) { threadLimit = threads; }

void FailHelperStartsForTests(bool fail) { failStartsForTests = fail; }

int ThreadCount() { return workersGone ? 1 : Workers().Count() + 1; }

void For(int count, int grain, const std::function<void(int begin, int end)>& body) {
  if (count <= 0) return;
  grain = std::max(1, grain);
  const int chunks = (count - 1) / grain + 1;
  const int limit = threadLimit;
  std::unique_lock<std::mutex> call(callLock, std::defer_lock);
  if (chunks == 1 || limit == 1 || insideChunk || workersGone || Workers().Count() < 1 || !call.try_lock()) {
    for (int begin = 0; begin < count; begin += grain) body(begin, std::min(count, begin + grain));
    return;
  }
  int helpers = std::min(chunks - 1, Workers().Count());
  if (limit > 1) helpers = std::min(helpers, limit - 1);
  Workers().Call(std::make_shared<TCall>(body, count, grain), helpers);
}

}  // namespace Parallel
