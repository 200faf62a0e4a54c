/*
 * Keeps a growing run of bytes in memory that is not zeroed first; Reserve makes the room, and the
 * other methods move size_ within capacity_.
 */
#include "byte_buffer.h"

#include <algorithm>
#include <cstring>

namespace kestrum {

ByteBuffer ByteBuffer::Uninitialized(std::size_t size) {
  ByteBuffer buffer;
  buffer.Reserve(size);
  buffer.size_ = size;
  return buffer;
}

void ByteBuffer::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  if (size_ + bytes.size() > capacity_) {
    // Growing by half plus 64 keeps small appends cheap: 100 full bytes plus 1 give 214.
    Reserve(std::max(size_ + bytes.size(), capacity_ + capacity_ / 2 + 64));
  }
  std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

// Only ever shortens; the capacity stays.
void ByteBuffer::Truncate(std::size_t size) { size_ = std::min(size_, size); }

void ByteBuffer::Reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}

void ByteBuffer::Release() {
  data_.reset();
  size_ = 0;
  capacity_ = 0;
}

}  // namespace kestrum
