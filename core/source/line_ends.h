// Finding where lines end, for lines read in order.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrum {

/// Finds the CR and LF bytes of a text 64 bytes at a time. It keeps a mask of
/// them for the 64 bytes around the last place asked for, so a short line
/// costs a bit search instead of a search through its bytes.
class LineEnds {
 public:
  /// Where the text of the line starting at `start` ends: the first CR or LF
  /// at or after it, or the end of `bytes`. `start` never goes back, and
  /// `bytes` stays the same between calls.
  std::size_t From(std::string_view bytes, std::size_t start) {
    std::size_t chunk = start & ~std::size_t{63};
    if (chunk != chunk_) Load(bytes, chunk);
    std::uint64_t ends = mask_ & (~std::uint64_t{0} << (start - chunk));
    while (ends == 0) {
      Load(bytes, chunk_ + 64);
      ends = mask_;
    }
    return chunk_ + static_cast<std::size_t>(std::countr_zero(ends));
  }

 private:
  void Load(std::string_view bytes, std::size_t chunk);

  std::size_t chunk_ = 1;  // where the masked bytes start; 1 is never a chunk
  std::uint64_t mask_ = 0;
};

}  // namespace kestrum
