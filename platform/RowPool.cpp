#include "RowPool.h"
#include "RowRun.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Allocator.h"

#if defined(__SANITIZE_ADDRESS__)
#define CORV_ROWS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORV_ROWS_ASAN 1
#endif
#endif

#if defined(CORV_ROWS_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace Allocator {

namespace {

// Two large pages: a chunk is mapped on its own boundary, so each half can be
// one large page.
constexpr std::size_t kChunkBytes = std::size_t{4} << 20;
constexpr std::size_t kSlotAlign = 64;
// Below this a row stays in the heap; above the largest slot it has pages of
// its own.
constexpr std::size_t kSmallestPooled = 256;
constexpr std::size_t kLargestSlot = kChunkBytes / 8;
// Chunks emptied are kept for the next rows up to this many bytes, until
// ReleaseFreeRowChunks: a planner read again after the last one went finds
// its pages filled already (fresh pages cost a read of 1,000 resources 60%
// more time on the machines measured).
constexpr std::size_t kKeptEmpty = std::size_t{256} << 20;
#if defined(CORV_ROWS_ASAN)
// Under AddressSanitizer each slot ends in a poisoned zone, so that a write
// past a row's end is caught as it is in the heap.
constexpr std::size_t kRedZone = kSlotAlign;
#else
constexpr std::size_t kRedZone = 0;
#endif

void Poison(void* p, std::size_t bytes) {
#if defined(CORV_ROWS_ASAN)
  ASAN_POISON_MEMORY_REGION(p, bytes);
#else
  (void)p;
  (void)bytes;
#endif
}

void Unpoison(void* p, std::size_t bytes) {
#if defined(CORV_ROWS_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
  (void)p;
  (void)bytes;
#endif
}

// The head of a chunk, in its first bytes; the slots follow it.
struct Chunk {
  std::size_t Slot = 0;      // bytes of each slot
  std::size_t Capacity = 0;  // slots in the chunk
  std::size_t Live = 0;      // slots holding a row
  std::size_t Carved = 0;    // slots handed out at least once, from the first
  void* Free = nullptr;      // slots given back, each holding the next
  Chunk* Prev = nullptr;     // among the chunks of its size with a free slot
  Chunk* Next = nullptr;
  int StripeIndex = 0;       // the stripe whose lock guards the chunk while it holds rows
  bool Listed = false;
};

constexpr std::size_t kHeadBytes = (sizeof(Chunk) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;

char* SlotsOf(Chunk* c) { return reinterpret_cast<char*>(c) + kHeadBytes; }

Chunk* ChunkOf(void* row) {
  return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(row) & ~(kChunkBytes - 1));
}

void* NextFree(void* slot) {
  Unpoison(slot, sizeof(void*));
  void* next = *static_cast<void**>(slot);
  Poison(slot, sizeof(void*));
  return next;
}

void SetNextFree(void* slot, void* next) {
  Unpoison(slot, sizeof(void*));
  *static_cast<void**>(slot) = next;
  Poison(slot, sizeof(void*));
}

// The chunks of one stripe: each thread takes its rows from the stripe it
// was given, under that stripe's lock, and a row goes back under the lock
// of the stripe its chunk belongs to. The threads of a parallel read
// therefore carve chunks of their own side by side instead of queueing on
// one lock for every row, as they did when the whole pool had one lock.
// Aligned apart, so that two stripes' locks never share a cache line.
struct alignas(64) Stripe {
  std::mutex Mutex;
  // Per slot size, the chunks with a free slot.
  std::unordered_map<std::size_t, Chunk*> WithRoom;
};

class Pool {
 public:
  void* Allocate(std::size_t slot) {
    const int s = MyStripe();
    Stripe& stripe = stripes_[s];
    std::lock_guard<std::mutex> lock(stripe.Mutex);
    Chunk*& head = stripe.WithRoom[slot];
    if (!head) {
      Chunk* c = TakeChunk(slot);
      if (!c) throw std::bad_alloc();
      c->StripeIndex = s;
      Link(head, c);
    }
    Chunk* c = head;
    void* row;
    if (c->Free) {
      row = c->Free;
      c->Free = NextFree(row);
    } else {
      row = SlotsOf(c) + c->Carved * slot;
      ++c->Carved;
    }
    if (++c->Live == c->Capacity) Unlink(head, c);
    return row;
  }

  void Free(void* row, std::size_t slot) noexcept {
    Chunk* c = ChunkOf(row);
    // A chunk keeps its stripe for as long as it holds a row, and this one
    // holds the row being freed.
    Stripe& stripe = stripes_[c->StripeIndex];
    std::lock_guard<std::mutex> lock(stripe.Mutex);
    Chunk*& head = stripe.WithRoom[slot];
    Poison(row, slot);
    SetNextFree(row, c->Free);
    c->Free = row;
    if (--c->Live == 0) {
      // The chunk's last row: the chunk is kept empty for rows to come, of
      // any stripe, or its pages go back to the system now.
      if (c->Listed) Unlink(head, c);
      GiveBack(c);
      return;
    }
    if (!c->Listed) Link(head, c);
  }

  // Room for rows of slot bytes, count of them, taken at once and laid
  // side by side in as few chunks as hold them, each chunk given to the
  // next stripe in turn so that freeing them side by side later does not
  // queue on one lock either. On failure every row taken goes back and
  // std::bad_alloc is thrown.
  void Reserve(std::size_t slot, std::size_t count, std::vector<void*>& rows) {
    rows.reserve(rows.size() + count);
    const std::size_t from = rows.size();
    int s = MyStripe();
    try {
      while (rows.size() - from < count) {
        Chunk* c = TakeChunk(slot);
        if (!c) throw std::bad_alloc();
        s = (s + 1) % kStripes;
        Stripe& stripe = stripes_[s];
        std::lock_guard<std::mutex> lock(stripe.Mutex);
        c->StripeIndex = s;
        const std::size_t take = std::min(count - (rows.size() - from), c->Capacity);
        for (std::size_t i = 0; i < take; ++i) rows.push_back(SlotsOf(c) + i * slot);
        c->Carved = c->Live = take;
        if (take < c->Capacity) Link(stripe.WithRoom[slot], c);
      }
    } catch (...) {
      for (std::size_t i = from; i < rows.size(); ++i) Free(rows[i], slot);
      rows.resize(from);
      throw;
    }
  }

  std::size_t MappedBytes() const noexcept { return mapped_.load(std::memory_order_relaxed); }

  void ReleaseKept() noexcept {
    std::lock_guard<std::mutex> lock(keptMutex_);
    while (kept_) {
      Chunk* c = kept_;
      kept_ = c->Next;
      UnmapChunk(c);
    }
    keptBytes_ = 0;
  }

 private:
  static constexpr int kStripes = 16;

  // The stripe of the calling thread: threads are given stripes in turn as
  // they first take a row, so the few threads of a read each have one.
  static int MyStripe() {
    static std::atomic<unsigned> nextStripe{0};
    thread_local const int mine = static_cast<int>(nextStripe.fetch_add(1, std::memory_order_relaxed) % kStripes);
    return mine;
  }

  static void Link(Chunk*& head, Chunk* c) {
    c->Prev = nullptr;
    c->Next = head;
    if (head) head->Prev = c;
    head = c;
    c->Listed = true;
  }

  static void Unlink(Chunk*& head, Chunk* c) {
    if (c->Prev) c->Prev->Next = c->Next;
    if (c->Next) c->Next->Prev = c->Prev;
    if (head == c) head = c->Next;
    c->Prev = c->Next = nullptr;
    c->Listed = false;
  }

  // An emptied chunk, kept for rows to come up to the bound, or unmapped.
  void GiveBack(Chunk* c) noexcept {
    {
      std::lock_guard<std::mutex> lock(keptMutex_);
      if (keptBytes_ + kChunkBytes <= kKeptEmpty) {
        Unpoison(c, kHeadBytes);
        c->Next = kept_;
        kept_ = c;
        keptBytes_ += kChunkBytes;
        return;
      }
    }
    UnmapChunk(c);
  }

  // A chunk laid out for rows of slot bytes: a kept one, its pages filled
  // already, or a new one; null when the system has no room.
  Chunk* TakeChunk(std::size_t slot) {
    {
      std::lock_guard<std::mutex> lock(keptMutex_);
      if (kept_) {
        Chunk* c = kept_;
        kept_ = c->Next;
        keptBytes_ -= kChunkBytes;
        c->~Chunk();
        return LayOut(new (static_cast<void*>(c)) Chunk, slot);
      }
    }
    // Mapped twice as large and cut to the chunk's own boundary, which the
    // address of a row then gives back.
    char* raw = static_cast<char*>(MapPages(2 * kChunkBytes));
    if (!raw) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (at + kChunkBytes - 1) & ~(kChunkBytes - 1);
    if (start > at) UnmapPages(raw, start - at);
    if (const std::size_t tail = at + 2 * kChunkBytes - (start + kChunkBytes); tail > 0)
      UnmapPages(reinterpret_cast<char*>(start + kChunkBytes), tail);
    auto* c = LayOut(new (reinterpret_cast<void*>(start)) Chunk, slot);
#if defined(CORV_ROWS_ASAN)
    // Rows hold the only pointers to their notes: the leak checker is to
    // look through them as it looks through the heap.
    __lsan_register_root_region(c, kChunkBytes);
#endif
    mapped_.fetch_add(kChunkBytes, std::memory_order_relaxed);
    return c;
  }

  static Chunk* LayOut(Chunk* c, std::size_t slot) {
    c->Slot = slot;
    c->Capacity = (kChunkBytes - kHeadBytes) / slot;
    Poison(SlotsOf(c), kChunkBytes - kHeadBytes);
    return c;
  }

  void UnmapChunk(Chunk* c) noexcept {
#if defined(CORV_ROWS_ASAN)
    __lsan_unregister_root_region(c, kChunkBytes);
#endif
    Unpoison(c, kChunkBytes);
    c->~Chunk();
    UnmapPages(c, kChunkBytes);
    mapped_.fetch_sub(kChunkBytes, std::memory_order_relaxed);
  }

  Stripe stripes_[kStripes];
  std::mutex keptMutex_;   // guards the kept chunks; taken inside a stripe's lock, never around one
  Chunk* kept_ = nullptr;  // emptied chunks kept, linked through Next
  std::size_t keptBytes_ = 0;
  std::atomic<std::size_t> mapped_{0};
};

Pool& ThePool() {
  // Never destroyed: rows of objects that outlive it are freed at exit.
  static Pool* pool = new Pool;
  return *pool;
}

std::size_t SlotFor(std::size_t bytes) { return (bytes + kSlotAlign - 1) / kSlotAlign * kSlotAlign + kRedZone; }

// The run the calling thread takes its rows from, if any, and where.
thread_local TRowRun::TCursor usedRun;

}  // namespace

TRowRun::TRowRun(std::size_t rows, std::size_t bytes) {
  if (rows == 0 || bytes < kSmallestPooled || SlotFor(bytes) > kLargestSlot) return;
  slot_ = SlotFor(bytes);
  taken_ = std::make_unique<std::atomic<bool>[]>(rows);
  ThePool().Reserve(slot_, rows, rows_);
}

TRowRun::~TRowRun() {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!taken_[i].load(std::memory_order_relaxed)) ThePool().Free(rows_[i], slot_);
}

void* TRowRun::Take(TCursor& at, std::size_t slot) noexcept {
  if (slot != slot_ || at.Next >= at.End) return nullptr;
  const std::size_t i = at.Next++;
  // Ranges that overlap by mistake never hand out one row twice.
  return taken_[i].exchange(true, std::memory_order_relaxed) ? nullptr : rows_[i];
}

TRowRun::TUse::TUse(TRowRun& run, std::size_t first, std::size_t count) : before_(usedRun) {
  const std::size_t end = first + std::min(count, run.rows_.size() - std::min(first, run.rows_.size()));
  usedRun = {&run, first, end};
}

TRowRun::TUse::~TUse() { usedRun = before_; }

void* AllocateRow(std::size_t bytes) {
  if (bytes < kSmallestPooled) return ::operator new(bytes == 0 ? 1 : bytes);
  const std::size_t slot = SlotFor(bytes);
  if (slot > kLargestSlot) {
    void* p = MapPages(bytes);
    if (!p) throw std::bad_alloc();
    return p;
  }
  void* row = usedRun.Run ? usedRun.Run->Take(usedRun, slot) : nullptr;
  if (!row) row = ThePool().Allocate(slot);
  Unpoison(row, bytes);
  return row;
}

void FreeRow(void* row, std::size_t bytes) noexcept {
  if (!row) return;
  if (bytes < kSmallestPooled) {
    ::operator delete(row);
    return;
  }
  const std::size_t slot = SlotFor(bytes);
  if (slot > kLargestSlot) {
    UnmapPages(row, bytes);
    return;
  }
  ThePool().Free(row, slot);
}

std::size_t RowChunkBytes() noexcept { return ThePool().MappedBytes(); }

void ReleaseFreeRowChunks() noexcept { ThePool().ReleaseKept(); }

}  // namespace Allocator
