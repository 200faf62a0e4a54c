/*
 * Storage lives on the heap or in system pages, depending on its capacity, and the deleter kept
 * beside the pointer records which. Growth goes through Allocate(), which carries over the first
 * `size_` bytes; callers raise `size_` only afterwards.
 */
#include "core/base/byte_buffer.h"

#include <algorithm>
#include <cstring>

#include "core/base/page_memory.h"

namespace kestrum {

void ByteBuffer::Deleter::operator()(char* data) const {
  if (pages) {
    platform::FreePages(data, size);
  } else {
    delete[] data;
  }
}

ByteBuffer ByteBuffer::Uninitialized(std::size_t size, bool prefault) {
  ByteBuffer buffer;
  buffer.Allocate(size, prefault);
  // Set after Allocate(), which would otherwise try to copy `size` bytes that do not exist yet.
  buffer.size_ = size;
  return buffer;
}

// Replaces the storage by `capacity` bytes, keeping the content.
void ByteBuffer::Allocate(std::size_t capacity, bool prefault) {
  bool pages = capacity >= platform::kLargeAllocation;
  if (pages && data_ && data_.get_deleter().pages) {
    // Large buffers grow without copying their bytes, so that growing one
    // never needs it twice over.
    char* grown = platform::ResizePages(data_.get(), capacity_, capacity);
    (void)data_.release();
    // ResizePages() has already given up the old pages, so the old pointer was released rather
    // than freed; had it thrown, the buffer would still own them.
    data_ = std::unique_ptr<char[], Deleter>(grown, Deleter{capacity, true});
    capacity_ = capacity;
    return;
  }
  char* grown = pages ? platform::AllocatePages(capacity, prefault) : new char[capacity];
  std::unique_ptr<char[], Deleter> storage(grown, Deleter{capacity, pages});
  if (size_ > 0) std::memcpy(storage.get(), data_.get(), size_);
  data_ = std::move(storage);
  capacity_ = capacity;
}

void ByteBuffer::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  if (size_ + bytes.size() > capacity_) {
    // Growing by half plus 64 keeps repeated appends cheap: a full 100-byte buffer given 10 more
    // goes to 214. `bytes` must not point into this buffer, whose storage moves here.
    Reserve(std::max(size_ + bytes.size(), capacity_ + capacity_ / 2 + 64));
  }
  std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void ByteBuffer::Truncate(std::size_t size) { size_ = std::min(size_, size); }

void ByteBuffer::Reserve(std::size_t capacity) {
  if (capacity > capacity_) Allocate(capacity, false);
}

void ByteBuffer::Grow(std::size_t size) {
  Reserve(size);
  size_ = std::max(size_, size);
}

void ByteBuffer::Release() {
  data_.reset();
  size_ = 0;
  capacity_ = 0;
}

}  // namespace kestrum
