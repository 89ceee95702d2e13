#pragma once
// How the program's memory allocator treats large freed memory, set once at
// the start of the program.

namespace Allocator {

// Freed memory stays with the process for the next use. A planner read, an
// undo copy or a report's lines make and free buffers of tens of megabytes;
// left to itself the allocator gives each back to the system and has it
// filled with fresh pages on the next use, which made a second read of a
// 4,000-resource planner in one process cost ten times the processor time
// of one that finds its memory kept, and a start-up with a planner four
// times as large cost nine times as much. Call before any large allocation
// and before any thread is started.
void KeepFreedMemory();

}  // namespace Allocator
