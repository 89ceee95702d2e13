#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <time.h>

#include "Parallel.h"

namespace {

// Processor time of every thread of this process, in milliseconds.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The chunks of one call as each thread met them, in the order it met them.
struct TChunkLog {
  std::mutex lock;
  std::vector<std::pair<std::thread::id, int>> met;  // thread, first index
  void Add(int begin) {
    std::lock_guard<std::mutex> guard(lock);
    met.emplace_back(std::this_thread::get_id(), begin);
  }
  std::vector<std::thread::id> Threads() {
    std::vector<std::thread::id> distinct;
    for (const auto& m : met)
      if (std::find(distinct.begin(), distinct.end(), m.first) == distinct.end()) distinct.push_back(m.first);
    return distinct;
  }
};

}  // namespace

// Every index is handed out exactly once, in chunks of at most the grain,
// whatever the count and grain.
TEST(Parallel, EveryIndexOnceInChunksOfTheGrain) {
  struct Case {
    int count, grain;
  };
  const Case cases[] = {{0, 4}, {1, 1}, {5, 16}, {16, 16}, {17, 16}, {1000, 1}, {1000, 7}, {100000, 4096}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " grain " << c.grain);
    std::vector<std::atomic<int>> seen(static_cast<std::size_t>(c.count));
    std::atomic<bool> tooLong{false}, misaligned{false};
    const int grain = c.grain < 1 ? 1 : c.grain;
    Parallel::For(c.count, c.grain, [&](int begin, int end) {
      if (end - begin > grain || end <= begin) tooLong = true;
      if (begin % grain != 0) misaligned = true;
      for (int i = begin; i < end; ++i) ++seen[static_cast<std::size_t>(i)];
    });
    int wrong = 0;
    for (const auto& s : seen) wrong += s.load() != 1;
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(tooLong);
    EXPECT_FALSE(misaligned);
  }
}

// The work is spread: chunks that wait (as for the disk) are taken by more
// than one thread, and no more threads than the limit allows.
TEST(Parallel, ChunksSpreadOverThreadsWithinTheLimit) {
  if (Parallel::ThreadCount() < 2) GTEST_SKIP() << "one processor";
  const int limits[] = {0, 2};
  for (const int limit : limits) {
    SCOPED_TRACE(testing::Message() << "thread limit " << limit);
    Parallel::TThreadLimit threads(limit);
    TChunkLog log;
    Parallel::For(100, 1, [&](int begin, int) {
      log.Add(begin);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    ASSERT_EQ(log.met.size(), 100u);
    const std::size_t distinct = log.Threads().size();
    EXPECT_GT(distinct, 1u);
    EXPECT_LE(static_cast<int>(distinct), limit > 0 ? limit : Parallel::ThreadCount());
  }
}

// Every thread meets its chunks in increasing order (a chunk's items come
// after those of the chunks it met before), and on one thread the chunks
// come in order; the thread limit holds.
TEST(Parallel, ChunksComeInOrderOnEachThread) {
  const int limits[] = {0, 1, 2, 3};
  for (const int limit : limits) {
    SCOPED_TRACE(testing::Message() << "thread limit " << limit);
    Parallel::TThreadLimit threads(limit);
    for (int round = 0; round < 20; ++round) {
      TChunkLog log;
      Parallel::For(2000, 10, [&](int begin, int) {
        log.Add(begin);
        volatile double x = 0;  // a little work, so that the chunks spread
        for (int i = 0; i < 2000; ++i) x = x + i;
      });
      ASSERT_EQ(log.met.size(), 200u);
      for (const std::thread::id& thread : log.Threads()) {
        int last = -1;
        for (const auto& [id, begin] : log.met) {
          if (id != thread) continue;
          EXPECT_GT(begin, last);
          last = begin;
        }
      }
      const auto distinct = log.Threads();
      if (limit > 0) {
        EXPECT_LE(static_cast<int>(distinct.size()), limit);
      }
      if (limit == 1) {
        EXPECT_EQ(distinct.front(), std::this_thread::get_id());
      }
    }
  }
}

// The caller gets the exception of the lowest chunk that threw, whichever
// thread ran it and whenever; the workers are fine afterwards.
TEST(Parallel, LowestChunkExceptionReachesTheCaller) {
  struct Case {
    int limit;
    std::vector<int> throwing;  // chunks that throw, each with its own number
    int expected;
  };
  const Case cases[] = {{0, {40, 9}, 9}, {0, {63, 0}, 0}, {0, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 5},
                        {0, {63}, 63},   {1, {40, 9}, 9}, {2, {1, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "thread limit " << c.limit << " expected " << c.expected);
    Parallel::TThreadLimit threads(c.limit);
    std::atomic<int> done{0};
    try {
      Parallel::For(64, 1, [&](int begin, int) {
        if (std::find(c.throwing.begin(), c.throwing.end(), begin) != c.throwing.end()) {
          // Later chunks throw first as often as not.
          if (begin < 32) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          throw std::runtime_error("chunk " + std::to_string(begin));
        }
        ++done;
      });
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "chunk " + std::to_string(c.expected));
    }
    // On one thread the loop stops at the first throw; otherwise every
    // other chunk still runs.
    const bool oneThread = c.limit == 1 || Parallel::ThreadCount() < 2;
    EXPECT_EQ(done.load(), oneThread ? c.expected : 64 - static_cast<int>(c.throwing.size()));
  }
  // The workers are fine afterwards.
  std::atomic<int> sum{0};
  Parallel::For(100, 3, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) sum += i;
  });
  EXPECT_EQ(sum.load(), 4950);
}

// A helper that cannot be handed out (the system has no memory for it)
// leaves its chunks to the threads that run: the call still does every
// chunk once, on the calling thread when no helper started, and the loop's
// body is not run after the call has returned. The failure used to leave
// the caller, or to end the program when a worker met it.
TEST(Parallel, AHelperThatCannotStartLeavesItsChunksToTheOthers) {
  Parallel::FailHelperStartsForTests(true);
  const std::thread::id caller = std::this_thread::get_id();
  for (int round = 0; round < 20; ++round) {
    std::vector<std::atomic<int>> seen(200);
    std::atomic<int> elsewhere{0};
    Parallel::For(200, 1, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) ++seen[static_cast<std::size_t>(i)];
      if (std::this_thread::get_id() != caller) ++elsewhere;
    });
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::atomic<int>& n) { return n.load() == 1; }));
    EXPECT_EQ(elsewhere.load(), 0);
  }
  Parallel::FailHelperStartsForTests(false);
  std::atomic<int> sum{0};
  Parallel::For(100, 3, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) sum += i;
  });
  EXPECT_EQ(sum.load(), 4950);
}

// A call from inside a chunk runs on that chunk's thread; calls from
// several threads at once run to the end (on the calling thread when the
// workers are taken).
TEST(Parallel, NestedAndConcurrentCallsFinish) {
  std::atomic<long long> total{0};
  std::atomic<int> elsewhere{0};
  Parallel::For(32, 1, [&](int, int) {
    const std::thread::id outer = std::this_thread::get_id();
    Parallel::For(100, 10, [&](int begin, int end) {
      total += end - begin;
      if (std::this_thread::get_id() != outer) ++elsewhere;
    });
  });
  EXPECT_EQ(total.load(), 3200);
  EXPECT_EQ(elsewhere.load(), 0);

  std::atomic<long long> concurrent{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&] {
      for (int k = 0; k < 20; ++k)
        Parallel::For(1000, 16, [&](int begin, int end) { concurrent += end - begin; });
    });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(concurrent.load(), 4LL * 20 * 1000);
}

// A call made while another thread's call is running runs on the calling
// thread at once: it never waits for the other call's chunks.
TEST(Parallel, ACallDuringAnotherThreadsCallRunsInline) {
  if (Parallel::ThreadCount() < 2) GTEST_SKIP() << "one processor";
  std::atomic<bool> otherStarted{false}, mineDone{false};
  std::thread other([&] {
    Parallel::For(64, 1, [&](int, int) {
      otherStarted = true;
      // Held until this thread's call is over (at most ten seconds).
      for (int i = 0; i < 10000 && !mineDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  });
  while (!otherStarted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  TChunkLog log;
  Parallel::For(1000, 10, [&](int begin, int) { log.Add(begin); });
  mineDone = true;
  other.join();
  ASSERT_EQ(log.met.size(), 100u);
  EXPECT_EQ(log.Threads(), std::vector<std::thread::id>{std::this_thread::get_id()});
  for (std::size_t i = 0; i < log.met.size(); ++i) EXPECT_EQ(log.met[i].second, static_cast<int>(i) * 10);
}

// No thread of the program works while it waits: from the start of a call
// of little work until 200 ms after it returns, the process uses less than
// 20 ms of processor time besides the chunks' own work, and less than 20 ms
// in the 200 ms of idling alone. (A worker that spins while it waits for
// its next chunks or for the next call fails this.)
TEST(Parallel, IdleWorkersUseNoProcessorTime) {
  if (Parallel::ThreadCount() < 2) GTEST_SKIP() << "one processor";
  const auto threadCpuNs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  // Every worker starts and takes part (chunks that wait are spread over all
  // the threads), and has settled before the rounds measure.
  Parallel::For(Parallel::ThreadCount() * 4, 1,
                [](int, int) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    std::atomic<long long> sum{0}, workNs{0};
    const double start = ProcessCpuMs();
    Parallel::For(10000, 100, [&](int begin, int end) {
      const long long from = threadCpuNs();
      for (int i = begin; i < end; ++i) sum += i;
      workNs += threadCpuNs() - from;
    });
    const double returned = ProcessCpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double end = ProcessCpuMs();
    ASSERT_EQ(sum.load(), 49995000LL);
    EXPECT_LT(end - returned, 20.0);
    EXPECT_LT(end - start - static_cast<double>(workNs.load()) / 1e6, 20.0);
  }
}

// An object with static storage made before the workers is freed after
// them, when the program ends (a planner held by a static object): its loop
// must still run, on its own thread. Checked as this test's program ends.
namespace {
struct TLoopAtExit {
  bool Armed = false;
  ~TLoopAtExit() {
    if (!Armed) return;
    std::atomic<int> done{0};
    std::thread loop([&done] { Parallel::For(1000, 10, [&done](int begin, int end) { done += end - begin; }); });
    for (int i = 0; i < 1000 && done.load() < 1000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done.load() != 1000) std::abort();  // stuck: end the program here
    loop.join();
  }
} loopAtExit;
}  // namespace

TEST(Parallel, ALoopAfterTheWorkersAreGoneStillRuns) {
  std::atomic<int> done{0};
  Parallel::For(100, 1, [&](int begin, int end) { done += end - begin; });  // the workers exist from here
  EXPECT_EQ(done.load(), 100);
  loopAtExit.Armed = true;
}
