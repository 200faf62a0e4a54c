// Copies of texts kept in place, for views that must outlive the buffer the
// texts were made in.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace kestrum {

/// Keeps copies of texts; a copy never moves as more are kept, so its view
/// stays valid until Clear().
class TextStore {
 public:
  /// A copy of `text`, valid until Clear().
  std::string_view Keep(std::string_view text);

  /// Forgets every copy, keeping the room for the next ones.
  void Clear();

 private:
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

  std::vector<Chunk> chunks_;
  std::size_t current_ = 0;  // the chunk being filled
  std::size_t used_ = 0;     // bytes of it in use
};

}  // namespace kestrum
