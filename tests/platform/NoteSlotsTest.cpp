// Note slots: each thread cuts slots of its own, a slot keeps what is written
// into it, and a slab goes back with its last slot, on whichever thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "NoteSlots.h"

using Allocator::kNoteSlotBytes;

// A thread that took slots and ended leaves its slabs to the slots alone:
// the slabs go back as their last slots are given back on another thread.
TEST(NoteSlotsTest, ASlabGoesBackWithItsLastSlotOnAnyThread) {
  const std::size_t before = Allocator::NoteSlabCount();
  std::vector<void*> slots;
  std::thread taker([&] {
    for (int i = 0; i < 2000; ++i) slots.push_back(Allocator::TakeNoteSlot());
  });
  taker.join();
  // 2,000 slots of 32 bytes fill at least four slabs of 16 KB.
  const std::size_t taken = Allocator::NoteSlabCount() - before;
  EXPECT_GE(taken, 4u);
  EXPECT_LE(taken, 5u);

  for (std::size_t i = 0; i + 1 < slots.size(); ++i) Allocator::GiveNoteSlot(slots[i]);
  EXPECT_EQ(Allocator::NoteSlabCount(), before + 1) << "only the last slot's slab is held";
  Allocator::GiveNoteSlot(slots.back());
  EXPECT_EQ(Allocator::NoteSlabCount(), before);
}

// Threads taking slots at once get slots apart from one another's, aligned
// for any small object; each keeps what its thread wrote, and all go back
// whatever the order.
TEST(NoteSlotsTest, ThreadsTakingSlotsAtOnceGetSlotsOfTheirOwn) {
  const std::size_t before = Allocator::NoteSlabCount();
  constexpr int kThreads = 8;
  constexpr int kEach = 5000;
  std::vector<std::vector<void*>> slots(kThreads);
  std::vector<std::thread> takers;
  for (int t = 0; t < kThreads; ++t)
    takers.emplace_back([&slots, t] {
      for (int i = 0; i < kEach; ++i) {
        void* slot = Allocator::TakeNoteSlot();
        std::memset(slot, t * 31 + i % 7, kNoteSlotBytes);
        slots[static_cast<std::size_t>(t)].push_back(slot);
      }
    });
  for (std::thread& t : takers) t.join();

  std::set<std::uintptr_t> seen;
  std::vector<void*> all;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEach; ++i) {
      void* slot = slots[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)];
      const auto at = reinterpret_cast<std::uintptr_t>(slot);
      EXPECT_EQ(at % kNoteSlotBytes, 0u);
      EXPECT_TRUE(seen.insert(at).second) << "a slot was given twice";
      const auto* bytes = static_cast<const unsigned char*>(slot);
      ASSERT_TRUE(std::all_of(bytes, bytes + kNoteSlotBytes, [&](unsigned char c) { return c == t * 31 + i % 7; }))
          << "thread " << t << " slot " << i << " was written by another";
      all.push_back(slot);
    }
  // Slots lie at least one slot apart.
  for (auto it = std::next(seen.begin()); it != seen.end(); ++it) ASSERT_GE(*it - *std::prev(it), kNoteSlotBytes);

  std::shuffle(all.begin(), all.end(), std::mt19937(64));
  for (void* slot : all) Allocator::GiveNoteSlot(slot);
  EXPECT_EQ(Allocator::NoteSlabCount(), before);
}
