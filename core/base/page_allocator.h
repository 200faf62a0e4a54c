// An allocator for standard containers that may grow large.
//
// Small blocks come from the ordinary heap. Large ones come straight from
// the system on its largest pages, like ByteBuffer's: a container of
// millions of entries is then faulted in a few pages at a time instead of
// one 4 KiB page at a time, and room reserved but never used costs nothing.
#pragma once

#include <cstddef>
#include <memory>

#include "core/base/page_memory.h"

namespace kestrum {

template <typename T>
class PageAllocator {
 public:
  using value_type = T;

  PageAllocator() = default;
  template <typename U>
  explicit PageAllocator(const PageAllocator<U>&) {}

  T* allocate(std::size_t count) {
    if (IsLarge(count))
      return reinterpret_cast<T*>(platform::AllocatePages(count * sizeof(T), false));
    return std::allocator<T>().allocate(count);
  }

  void deallocate(T* items, std::size_t count) {
    if (IsLarge(count)) {
      platform::FreePages(reinterpret_cast<char*>(items), count * sizeof(T));
    } else {
      std::allocator<T>().deallocate(items, count);
    }
  }

  friend bool operator==(const PageAllocator&, const PageAllocator&) { return true; }

 private:
  static bool IsLarge(std::size_t count) { return count * sizeof(T) >= platform::kLargeAllocation; }
};

}  // namespace kestrum
