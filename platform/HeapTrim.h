#pragma once
// The free memory of the heap given back to the system at a moment chosen by
// the caller.
//
// The program keeps freed heap memory for the next use (Allocator.h,
// KeepFreedMemory): a planner read, an undo copy or a report make and free
// buffers of tens of megabytes again and again. Once a large planner has
// been replaced by a small one, though, what the large one freed in the heap
// (its notes and texts, the read's buffers) will not be used again soon,
// and the process would go on holding it.

namespace Allocator {

// The heap's free pages go back to the system when it holds much more free
// than in use (more than 64 MB, and more than twice what is used); what is in
// use stays where it is. A trim calls the system for each run of free pages
// among the blocks in use, each call reaching every processor the program's
// threads ran on: on the machines measured it took 1.6 s of processor time
// for 150 MB free among a planner's small blocks, so the heap is trimmed only
// when enough is free to matter. Call it once after a large release, not per
// command.
void TrimHeap() noexcept;

}  // namespace Allocator
