// What a merge hands on: each block as it closes, and what it counted.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kestrum {

struct CondenseCounts {
  std::int32_t cues = 0;
  std::int32_t blocks = 0;
};

/// Receives the merged blocks one by one as they close.
class BlockSink {
 public:
  virtual ~BlockSink() = default;
  /// Block `number` (from 1): its time line's start and end texts and the
  /// trimmed, non-empty texts of its cues.
  virtual void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                        std::span<const std::string_view> texts) = 0;
};

}  // namespace kestrum
