// Memory straight from the system, in whole pages: where large buffers live.
// platform_posix.cpp and platform_win32.cpp implement it, beside platform.h.
#pragma once

#include <cstddef>

namespace kestrum::platform {

/// From this size on, buffers come from AllocatePages rather than the heap.
inline constexpr std::size_t kLargeAllocation = std::size_t{1} << 20;

/// `size` bytes of fresh memory from the system, on the largest pages it
/// offers; `populate` asks for all of it to be made present at once. Throws
/// std::bad_alloc. Give it back with FreePages.
char* AllocatePages(std::size_t size, bool populate);
void FreePages(char* pages, std::size_t size);
/// Pages from AllocatePages grown from `size` to `newSize` bytes, their
/// content kept; they move, but where the system can, their bytes are not
/// copied. Throws std::bad_alloc, leaving the old pages as they were.
char* ResizePages(char* pages, std::size_t size, std::size_t newSize);

}  // namespace kestrum::platform
