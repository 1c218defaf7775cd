#pragma once
#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace kit {

// The engine's stacks: storage that only grows, with the size an int beside it, so that a size,
// a truncation or an index costs no division and no destructor loop. An index is pointer-wide:
// one that the reduce step computes that way needs no sign extension at each use. Names follow
// std::vector, which this replaces for the engine's few uses.
template <class T>
class Stack {
 public:
  // The elements are plain values, copied as their bytes when the storage moves.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  Stack() = default;
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;
  ~Stack() { if (data_) std::allocator<T>().deallocate(data_, static_cast<std::size_t>(capacity_)); }

  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::ptrdiff_t i) { return data_[i]; }
  T* data() { return data_; }
  const T& operator[](std::ptrdiff_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  void push_back(const T& value) {
    if (size_ == capacity_) [[unlikely]] {
      const T copy = value;  // the value may live in the storage that is about to move
      Grow(size_ + 1);
      data_[size_++] = copy;
      return;
    }
    data_[size_++] = value;
  }
  // A new element on top for the caller to assign: it holds whatever the storage held.
  T& push() {
    if (size_ == capacity_) [[unlikely]]
      Grow(size_ + 1);
    return data_[size_++];
  }
  // Whether push() would find room without growing; PushInRoom() is push() when it does.
  bool HasRoom() const { return size_ < capacity_; }
  T& PushInRoom() { return data_[size_++]; }
  void pop_back() { --size_; }
  // Drops the elements from n on; n is not above the size.
  void truncate(int n) { size_ = n; }
  void clear() { size_ = 0; }
  // Growing fills with default values, as std::vector does.
  void resize(int n) {
    if (n > capacity_) [[unlikely]]
      Grow(n);
    for (int i = size_; i < n; ++i) data_[i] = T();
    size_ = n;
  }
  void reserve(int n) {
    if (n > capacity_) Grow(n);
  }

 private:
  // Out of line, so that the callers' fast paths save no registers for it. The new room is not
  // filled: its pages are touched only as the stack reaches them (a long program's parse holds
  // a large stack, short of the last doubling). What the old room held is kept, also above the
  // size, as push() promises.
  [[gnu::noinline]] void Grow(int n) {
    const int capacity = std::max({n, 2 * capacity_, 16});
    T* fresh = std::allocator<T>().allocate(static_cast<std::size_t>(capacity));
    if (data_) {
      std::memcpy(static_cast<void*>(fresh), data_, static_cast<std::size_t>(capacity_) * sizeof(T));
      std::allocator<T>().deallocate(data_, static_cast<std::size_t>(capacity_));
    }
    data_ = fresh;
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  int size_ = 0;
  int capacity_ = 0;
};

}  // namespace kit
