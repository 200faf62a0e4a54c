#include "core/base/text_store.h"

#include <algorithm>
#include <cstring>

namespace kestrum {
namespace {

// Big enough that a chunk holds many lines, small enough that a store that
// holds a few stays small.
constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

}  // namespace

std::string_view TextStore::Keep(std::string_view text) {
  if (text.empty()) return {};
  // Moves on to the next chunk with room, making one when there is none.
  while (current_ < chunks_.size() && chunks_[current_].size - used_ < text.size()) {
    ++current_;
    used_ = 0;
  }
  if (current_ == chunks_.size()) {
    const std::size_t size = std::max(kChunkSize, text.size());
    chunks_.push_back({std::make_unique_for_overwrite<char[]>(size), size});
  }
  char* copy = chunks_[current_].bytes.get() + used_;
  std::memcpy(copy, text.data(), text.size());
  used_ += text.size();
  return {copy, text.size()};
}

void TextStore::Clear() {
  current_ = 0;
  used_ = 0;
}

}  // namespace kestrum
