#include "NoteSlots.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace Allocator {

namespace {

constexpr std::size_t kSlabBytes = std::size_t{16} << 10;
constexpr std::size_t kSlots = kSlabBytes / kNoteSlotBytes;

// A slab starts with its count of holders (its slots taken and not given
// back, and the thread cutting from it); the slots follow it. A slab is
// aligned to its size, so that a slot's slab is found from its address.
struct alignas(kNoteSlotBytes) TSlab {
  std::atomic<std::size_t> Holders{1};
};
static_assert(sizeof(TSlab) == kNoteSlotBytes, "the count takes the first slot");

std::atomic<std::size_t> slabs{0};

TSlab* NewSlab() {
  void* room = ::operator new(kSlabBytes, std::align_val_t{kSlabBytes});
  slabs.fetch_add(1, std::memory_order_relaxed);
  return new (room) TSlab;
}

void Release(TSlab* slab) noexcept {
  if (slab->Holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  slab->~TSlab();
  ::operator delete(static_cast<void*>(slab), std::align_val_t{kSlabBytes});
  slabs.fetch_sub(1, std::memory_order_relaxed);
}

// The slab a thread cuts from, given up when the thread ends.
struct TCutting {
  TSlab* Slab = nullptr;
  std::size_t Next = kSlots;
  TCutting() = default;
  TCutting(const TCutting&) = delete;
  TCutting& operator=(const TCutting&) = delete;
  ~TCutting() {
    if (Slab) Release(Slab);
  }
};

thread_local TCutting cutting;

}  // namespace

void* TakeNoteSlot() {
  TCutting& c = cutting;
  if (c.Next == kSlots) {
    TSlab* fresh = NewSlab();
    if (c.Slab) Release(c.Slab);
    c.Slab = fresh;
    c.Next = 1;
  }
  c.Slab->Holders.fetch_add(1, std::memory_order_relaxed);
  return reinterpret_cast<unsigned char*>(c.Slab) + kNoteSlotBytes * c.Next++;
}

void GiveNoteSlot(void* slot) noexcept {
  if (!slot) return;
  const auto at = reinterpret_cast<std::uintptr_t>(slot) & ~(std::uintptr_t{kSlabBytes} - 1);
  Release(reinterpret_cast<TSlab*>(at));
}

std::size_t NoteSlabCount() noexcept { return slabs.load(std::memory_order_relaxed); }

}  // namespace Allocator
