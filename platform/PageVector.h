#pragma once
// A growing array of values whose large room comes straight from the system
// (Allocator::MapPages) and whose room can be cut to what it holds in place.
//
// A standard vector cannot give up room without moving its values into a
// new buffer: shrink_to_fit copies them, and until then the whole room stays
// reserved. An array that took room for a large worst case (an undo record
// sized for every cell of the planner) keeps, once cut here, only the pages
// its values fill, with no copy and no second buffer at any moment.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "Allocator.h"

namespace Allocator {

template <class T>
class PageVector {
  static_assert(std::is_nothrow_move_constructible_v<T>, "values move when the room grows");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "heap room has the default alignment");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<T*>;
  using const_reverse_iterator = std::reverse_iterator<const T*>;

  PageVector() = default;
  PageVector(const PageVector&) = delete;
  PageVector& operator=(const PageVector&) = delete;
  PageVector(PageVector&& o) noexcept { Take(o); }
  PageVector& operator=(PageVector&& o) noexcept {
    if (this != &o) {
      Free();
      Take(o);
    }
    return *this;
  }
  ~PageVector() { Free(); }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  std::size_t capacity() const noexcept { return capacity_; }
  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  T* begin() noexcept { return data_; }
  T* end() noexcept { return data_ + size_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + size_; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
  T& operator[](std::size_t i) noexcept { return data_[i]; }
  const T& operator[](std::size_t i) const noexcept { return data_[i]; }
  T& back() noexcept { return data_[size_ - 1]; }
  const T& back() const noexcept { return data_[size_ - 1]; }

  // The room comes from the system's pages (else from the heap).
  bool IsMapped() const noexcept { return mapped_; }
  // Bytes of memory or address space the room takes: whole pages where it
  // is mapped.
  std::size_t RoomBytes() const noexcept {
    return mapped_ ? MappedBytes(capacity_ * sizeof(T)) : capacity_ * sizeof(T);
  }

  // Room for n values in all (std::bad_alloc when there is none).
  void reserve(std::size_t n) {
    if (n > capacity_) Relocate(n);
  }
  void push_back(T value) {
    if (size_ == capacity_) reserve(std::max<std::size_t>(16, capacity_ * 2));
    ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
    ++size_;
  }
  T* erase(T* first, T* last) {
    if (first == last) return first;
    T* const tail = std::move(last, end(), first);
    std::destroy(tail, end());
    size_ -= static_cast<std::size_t>(last - first);
    return first;
  }
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }
  // The room cut to the values held: a mapped room in place, to the pages
  // they fill; a heap room by moving them into one of their size.
  void shrink_to_fit() {
    if (size_ == 0) {
      Free();
    } else if (mapped_) {
      const std::size_t now = capacity_ * sizeof(T);
      capacity_ = std::min(capacity_, ShrinkPages(data_, now, size_ * sizeof(T)) / sizeof(T));
    } else if (size_ < capacity_) {
      Relocate(size_);
    }
  }

 private:
  void Relocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const bool mapped = n * sizeof(T) >= kMapBytes;
    T* fresh = nullptr;
    if (mapped) {
      fresh = static_cast<T*>(MapPages(n * sizeof(T)));
      if (!fresh) throw std::bad_alloc();
    } else {
      fresh = static_cast<T*>(::operator new(n * sizeof(T)));
    }
    std::uninitialized_move(begin(), end(), fresh);
    const std::size_t size = size_;
    Free();
    data_ = fresh;
    size_ = size;
    capacity_ = n;
    mapped_ = mapped;
  }
  void Free() noexcept {
    clear();
    if (mapped_)
      UnmapPages(data_, capacity_ * sizeof(T));
    else
      ::operator delete(data_);
    data_ = nullptr;
    capacity_ = 0;
    mapped_ = false;
  }
  void Take(PageVector& o) noexcept {
    data_ = std::exchange(o.data_, nullptr);
    size_ = std::exchange(o.size_, 0);
    capacity_ = std::exchange(o.capacity_, 0);
    mapped_ = std::exchange(o.mapped_, false);
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool mapped_ = false;
};

}  // namespace Allocator
