#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Parallel.h"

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

// A chunk's work runs on the same thread from call to call: what one call
// makes in a chunk, a later call over the same items frees on that thread.
TEST(Parallel, AChunkRunsOnTheSameThreadEveryCall) {
  if (Parallel::ThreadCount() < 2) GTEST_SKIP() << "one processor";
  const int chunks = 50;
  std::vector<std::thread::id> first(chunks), second(chunks);
  Parallel::For(chunks * 16, 16, [&](int begin, int) { first[static_cast<std::size_t>(begin / 16)] = std::this_thread::get_id(); });
  Parallel::For(chunks * 16, 16, [&](int begin, int) { second[static_cast<std::size_t>(begin / 16)] = std::this_thread::get_id(); });
  EXPECT_EQ(first, second);
  // And the work is spread: more than one thread took part.
  std::vector<std::thread::id> distinct;
  for (const auto& id : first)
    if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
  EXPECT_GT(distinct.size(), 1u);
}

// A throwing chunk does not stop the others; the caller gets the exception
// of the lowest chunk that threw.
TEST(Parallel, LowestChunkExceptionReachesTheCaller) {
  std::atomic<int> done{0};
  try {
    Parallel::For(64, 1, [&](int begin, int) {
      if (begin == 40) throw std::runtime_error("chunk 40");
      if (begin == 9) throw std::runtime_error("chunk 9");
      ++done;
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "chunk 9");
  }
  EXPECT_EQ(done.load(), 62);
  // The workers are fine afterwards.
  std::atomic<int> sum{0};
  Parallel::For(100, 3, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) sum += i;
  });
  EXPECT_EQ(sum.load(), 4950);
}

// A call from inside a chunk, and calls from several threads at once, run
// to the end (on the calling thread when the workers are taken).
TEST(Parallel, NestedAndConcurrentCallsFinish) {
  std::atomic<long long> total{0};
  Parallel::For(32, 1, [&](int, int) {
    Parallel::For(100, 10, [&](int begin, int end) { total += end - begin; });
  });
  EXPECT_EQ(total.load(), 3200);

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
