// What a merge hands on: each block as it closes, and what it counted.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/merge/merge_settings.h"
#include "core/text/srt_time.h"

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
  /// Told, before any cue, how this merge gathers blocks.
  virtual void Begin(const MergeSettings& /*settings*/) {}
  /// Told each cue's end time as it is read, before the block it closes is
  /// added. Only a picture of the merge needs it: every reader's cues pass
  /// here, and their ends are the one time the merge reads of every cue.
  virtual void CueEnded(Milliseconds /*end*/) {}
};

}  // namespace kestrum
