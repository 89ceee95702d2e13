#pragma once
// How the program's memory allocator treats large freed memory, set once at
// the start of the program, and whole pages from the system for the large
// buffers that must go back to it as soon as they are freed.
#include <cstddef>
#include <new>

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

// Whole pages straight from the system, outside the allocator's heap: they
// cost nothing until first written, go back to the system when unmapped, and
// are filled a large page at a time where the system offers large pages (a
// page filled on first write costs about as much as writing a large page).
// Null when the system has no room.
void* MapPages(std::size_t bytes);
// Pages of MapPages given back; bytes as mapped.
void UnmapPages(void* start, std::size_t bytes) noexcept;
// The whole pages inside [start, start + bytes) of a mapping, or of a heap
// block of the caller's, given back to the system while the mapping or the
// block stays: what they held is gone (they read as zeros), and they are
// filled again when next written.
void ReleasePages(void* start, std::size_t bytes) noexcept;
// The whole pages inside [start, start + bytes) of a heap block of the
// caller's are filled a large page at a time where the system offers large
// pages, as MapPages's are: for a large buffer whose pages are given back
// with ReleasePages and filled again at its next use.
void PreferLargePages(void* start, std::size_t bytes) noexcept;
// The whole pages inside [start, start + bytes) of memory of the caller's
// filled now, on the calling thread, whatever they held gone (they read as
// zeros where they were not filled before): for a buffer that threads are
// about to write side by side, so that each large page is filled by one
// thread alone. Threads that write into one empty large page at once each
// fill a large page of their own, and all but one are thrown away.
void FillPages(void* start, std::size_t bytes) noexcept;
// Bytes of a large page where the system offers them.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;
// Bytes of memory a buffer of the given size holds once written: whole
// system pages where it is mapped.
std::size_t MappedBytes(std::size_t bytes) noexcept;

// Buffers of at least this many bytes take their room from MapPages.
inline constexpr std::size_t kMapBytes = std::size_t{1} << 20;

// The mapping of MapPages at start, of bytes, cut in place to the whole
// pages that hold its first keep bytes: the pages past them and their
// address space go back to the system, and what the kept pages hold stays.
// Returns the bytes the mapping now spans (bytes as mapped where the system
// cannot cut a mapping).
std::size_t ShrinkPages(void* start, std::size_t bytes, std::size_t keep) noexcept;

// Pages of MapPages held by one owner and given back when it goes.
class MappedRoom {
 public:
  MappedRoom() = default;
  MappedRoom(const MappedRoom&) = delete;
  MappedRoom& operator=(const MappedRoom&) = delete;
  ~MappedRoom() { UnmapPages(data_, bytes_); }
  // Room for bytes, whatever it held before given back; throws
  // std::bad_alloc when the system has none.
  void* Map(std::size_t bytes) {
    UnmapPages(data_, bytes_);
    data_ = nullptr;
    bytes_ = 0;
    data_ = MapPages(bytes);
    if (!data_) throw std::bad_alloc();
    bytes_ = bytes;
    return data_;
  }

 private:
  void* data_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace Allocator
