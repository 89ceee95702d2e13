// The row pool: rows keep what is written into them, rows of one size share
// chunks, and a chunk goes back to the system with its last row.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "RowPool.h"
#include "RowRun.h"

namespace {

constexpr std::size_t kChunk = std::size_t{4} << 20;

struct TRow {
  void* At;
  std::size_t Bytes;
};

// Fills each row with a byte of its own and checks that every row still
// holds it: rows that overlapped would show another's byte.
void Fill(const std::vector<TRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) std::memset(rows[i].At, static_cast<int>(i % 251), rows[i].Bytes);
}
bool Holds(const std::vector<TRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto* p = static_cast<const unsigned char*>(rows[i].At);
    if (std::any_of(p, p + rows[i].Bytes, [&](unsigned char c) { return c != i % 251; })) return false;
  }
  return true;
}

}  // namespace

// Rows of a few cells stay in the heap and rows beyond a chunk's share have
// pages of their own: neither takes a chunk. Rows in between share chunks,
// which all go back once their rows are freed, in whatever order, and the
// emptied chunks kept are released.
TEST(RowPool, ChunksHoldRowsOfOneSizeAndGoBackWithTheirLastRow) {
  Allocator::ReleaseFreeRowChunks();
  const struct {
    const char* Name;
    std::size_t Bytes;
    int Rows;
    bool Chunked;
  } cases[] = {{"a row of a few cells", 48, 1000, false},
               {"a row of a year", 365 * 16, 2000, true},
               {"a row of an odd size", 4099, 1500, true},
               {"a row larger than a chunk shares", 3 << 20, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::size_t before = Allocator::RowChunkBytes();
    std::vector<TRow> rows;
    for (int i = 0; i < c.Rows; ++i) rows.push_back({Allocator::AllocateRow(c.Bytes), c.Bytes});
    Fill(rows);
    EXPECT_TRUE(Holds(rows));
    const std::size_t held = Allocator::RowChunkBytes() - before;
    if (c.Chunked) {
      EXPECT_GE(held, c.Bytes * c.Rows);
      EXPECT_LE(held, c.Bytes * c.Rows * 11 / 10 + kChunk);
    } else {
      EXPECT_EQ(held, 0u);
    }
    // Every other row first: the chunks stay, half full, and the rows left
    // keep what they hold.
    for (std::size_t i = 0; i < rows.size(); i += 2) Allocator::FreeRow(rows[i].At, rows[i].Bytes);
    std::vector<TRow> left;
    for (std::size_t i = 1; i < rows.size(); i += 2) left.push_back(rows[i]);
    EXPECT_EQ(Allocator::RowChunkBytes() - before, held);
    for (std::size_t i = 0; i < left.size(); ++i)
      EXPECT_EQ(*static_cast<unsigned char*>(left[i].At), (2 * i + 1) % 251) << i;
    for (const TRow& r : left) Allocator::FreeRow(r.At, r.Bytes);
    Allocator::ReleaseFreeRowChunks();
    EXPECT_EQ(Allocator::RowChunkBytes(), before);
  }
}

// A freed row's room serves the next row of its size before a new chunk is
// taken, and chunks emptied are kept for the next rows, of any size, until
// they are released.
TEST(RowPool, AFreedRowsRoomIsUsedAgain) {
  Allocator::ReleaseFreeRowChunks();
  const std::size_t bytes = 700 * 16;
  const std::size_t before = Allocator::RowChunkBytes();
  std::vector<void*> rows;
  for (int i = 0; i < 100; ++i) rows.push_back(Allocator::AllocateRow(bytes));
  const std::size_t held = Allocator::RowChunkBytes();
  for (int round = 0; round < 1000; ++round) {
    Allocator::FreeRow(rows[round % 100], bytes);
    rows[round % 100] = Allocator::AllocateRow(bytes);
  }
  EXPECT_EQ(Allocator::RowChunkBytes(), held);
  for (void* r : rows) Allocator::FreeRow(r, bytes);
  EXPECT_EQ(Allocator::RowChunkBytes(), held);
  // Rows of another size take the kept chunk.
  for (void*& r : rows) r = Allocator::AllocateRow(bytes + 1000);
  EXPECT_EQ(Allocator::RowChunkBytes(), held);
  for (void* r : rows) Allocator::FreeRow(r, bytes + 1000);
  Allocator::ReleaseFreeRowChunks();
  EXPECT_EQ(Allocator::RowChunkBytes(), before);
}

// Threads that take and free rows side by side, as the planner's readers
// do, never get one row twice.
TEST(RowPool, ThreadsSideBySideGetRowsOfTheirOwn) {
  Allocator::ReleaseFreeRowChunks();
  const std::size_t before = Allocator::RowChunkBytes();
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &wrong] {
      const std::size_t bytes = 1050 * 16;
      std::vector<std::uint32_t*> rows;
      for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i) {
          auto* r = static_cast<std::uint32_t*>(Allocator::AllocateRow(bytes));
          std::fill(r, r + bytes / 4, static_cast<std::uint32_t>(t * 1000 + i));
          rows.push_back(r);
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const std::uint32_t* r = rows[i];
          if (std::any_of(r, r + bytes / 4, [&](std::uint32_t v) { return v != static_cast<std::uint32_t>(t * 1000 + i); }))
            ++wrong[static_cast<std::size_t>(t)];
          Allocator::FreeRow(rows[i], bytes);
        }
        rows.clear();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
  Allocator::ReleaseFreeRowChunks();
  EXPECT_EQ(Allocator::RowChunkBytes(), before);
}

// Two threads that take rows at the same time take them from chunks of
// their own, so that neither waits for the other's lock, and each row goes
// back whichever thread frees it.
TEST(RowPool, ThreadsTakingRowsAtOnceFillChunksOfTheirOwn) {
  Allocator::ReleaseFreeRowChunks();
  const std::size_t before = Allocator::RowChunkBytes();
  const std::size_t bytes = 365 * 16;
  void* rows[2] = {nullptr, nullptr};
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([t, bytes, &rows, &ready] {
      ++ready;
      while (ready.load() < 2) std::this_thread::yield();
      rows[t] = Allocator::AllocateRow(bytes);
    });
  for (std::thread& t : threads) t.join();
  const auto chunkOf = [](void* row) { return reinterpret_cast<std::uintptr_t>(row) / kChunk; };
  EXPECT_NE(chunkOf(rows[0]), chunkOf(rows[1]));
  // Freed here, on a thread that took neither.
  for (void* r : rows) Allocator::FreeRow(r, bytes);
  Allocator::ReleaseFreeRowChunks();
  EXPECT_EQ(Allocator::RowChunkBytes(), before);
}

// A run's rows, taken by several threads side by side, each thread its own
// range of places, are rows of their own that lie as one thread would lay
// them: each thread's rows follow one another in its range's order, the run
// takes no more chunks than its rows fill, and the threads take no other. A
// row of another size, one beyond a thread's range or one at a place taken
// already comes from the pool, and the rows no thread took go back with the
// run.
TEST(RowPool, ARunsRowsAreTakenBySeveralThreadsAndLieTogether) {
  Allocator::ReleaseFreeRowChunks();
  const std::size_t before = Allocator::RowChunkBytes();
  const std::size_t bytes = 1050 * 16;
  constexpr int kThreads = 8;
  constexpr int kEach = 125;
  std::vector<TRow> all;
  {
    Allocator::TRowRun run(kThreads * kEach + 7, bytes);
    const std::size_t reserved = Allocator::RowChunkBytes() - before;
    EXPECT_GE(reserved, std::size_t{kThreads * kEach} * bytes);
    EXPECT_LE(reserved, std::size_t{kThreads * kEach} * bytes * 11 / 10 + kChunk);
    std::vector<std::vector<TRow>> taken(kThreads);
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([t, bytes, &run, &taken, &ready] {
        const Allocator::TRowRun::TUse use(run, static_cast<std::size_t>(t) * kEach, kEach);
        // The threads take their rows at the same time.
        ++ready;
        while (ready < kThreads) std::this_thread::yield();
        for (int i = 0; i < kEach; ++i) taken[static_cast<std::size_t>(t)].push_back({Allocator::AllocateRow(bytes), bytes});
      });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(Allocator::RowChunkBytes() - before, reserved);
    for (const auto& mine : taken) {
      // A thread's next row stands right after its last, but where a chunk
      // ends.
      int breaks = 0;
      for (std::size_t i = 1; i < mine.size(); ++i) {
        const auto gap = reinterpret_cast<std::uintptr_t>(mine[i].At) - reinterpret_cast<std::uintptr_t>(mine[i - 1].At);
        if (gap < bytes || gap >= 2 * bytes) ++breaks;
      }
      EXPECT_LE(breaks, static_cast<int>(kEach * bytes / kChunk) + 1);
      all.insert(all.end(), mine.begin(), mine.end());
    }
    {
      // A range reaching past the run, and one over places taken already.
      const Allocator::TRowRun::TUse past(run, kThreads * kEach, 100);
      for (int i = 0; i < 9; ++i) all.push_back({Allocator::AllocateRow(bytes), bytes});
      const Allocator::TRowRun::TUse again(run, 0, 3);
      for (int i = 0; i < 3; ++i) all.push_back({Allocator::AllocateRow(bytes), bytes});
      all.push_back({Allocator::AllocateRow(bytes / 2), bytes / 2});
    }
    Fill(all);
    EXPECT_TRUE(Holds(all));
  }
  {
    const Allocator::TRowRun untouched(10, bytes);
    Allocator::TRowRun partly(10, bytes);
    const Allocator::TRowRun::TUse use(partly, 4, 2);
    all.push_back({Allocator::AllocateRow(bytes), bytes});
  }
  Fill(all);
  EXPECT_TRUE(Holds(all));
  for (const TRow& r : all) Allocator::FreeRow(r.At, r.Bytes);
  Allocator::ReleaseFreeRowChunks();
  EXPECT_EQ(Allocator::RowChunkBytes(), before);
}
