#pragma once
// Room for the small objects a planner holds one of per note, cut from slabs
// that each thread takes for itself, so that threads reading a planner side
// by side never wait on one another for them.
//
// A large planner holds tens of thousands of notes, and a parallel read made
// each one's object in the heap. The program keeps a few heaps for all its
// threads (Allocator.h), and the read's workers queued on the heaps' locks:
// about 4,500 waits on a lock a read of the benchmarks' large planner, most
// of them for notes, each costing processor time for nothing.
//
// A thread cuts slots in turn from a slab of its own; a slot given back is
// not cut again, and a slab goes back to the heap with the last of its slots,
// on whichever thread that is given back. Slots of notes made together lie
// together, and the notes of a planner go with it.
#include <cstddef>

namespace Allocator {

// Bytes a note slot holds, aligned for any object of at most that many bytes.
inline constexpr std::size_t kNoteSlotBytes = 32;

// A slot of kNoteSlotBytes; throws std::bad_alloc when there is no room.
void* TakeNoteSlot();
// A slot of TakeNoteSlot given back, on any thread.
void GiveNoteSlot(void* slot) noexcept;
// Slabs in use now: those holding slots not given back, and those threads
// are cutting from.
std::size_t NoteSlabCount() noexcept;

}  // namespace Allocator
