// A growable byte array that does not zero what it allocates.
//
// Whole files are read straight into it and long results are built in it;
// std::string and std::vector would first fill every fresh page with zeros,
// which on large files costs as much as the work itself.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kestrum {

class ByteBuffer {
 public:
  ByteBuffer() = default;

  /// A buffer of `size` bytes with unspecified content, to be overwritten.
  /// `prefault` asks for memory whose pages are all made present at once,
  /// far cheaper than one fault per page when a large file is read into it.
  static ByteBuffer Uninitialized(std::size_t size, bool prefault = false);

  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_.get(), size_}; }

  void Append(std::string_view bytes);
  /// Drops every byte from `size` on; never grows.
  void Truncate(std::size_t size);
  void Clear() { Truncate(0); }
  void Reserve(std::size_t capacity);
  /// Makes the buffer `size` bytes long, keeping its bytes; those after
  /// them are unspecified, to be overwritten. Never shrinks.
  void Grow(std::size_t size);
  /// Gives back the memory too.
  void Release();

 private:
  struct Deleter {
    std::size_t size;
    bool pages;
    void operator()(char* data) const;
  };
  void Allocate(std::size_t capacity, bool prefault);

  std::unique_ptr<char[], Deleter> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace kestrum
