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
  /// Lines dropped as repeats (MergeSettings::removeRepeats).
  std::int64_t repeatsRemoved = 0;
  /// The words of the largest block, counted when blocks are closed by
  /// their words (MergeSettings::maxWords).
  std::int64_t largestBlockWords = 0;
};

/// One cue of a block: its times and where its texts end among the block's.
struct CueMark {
  Milliseconds start = 0;
  Milliseconds end = 0;
  std::uint32_t textsEnd = 0;
};

/// Receives the merged blocks one by one as they close.
class BlockSink {
 public:
  virtual ~BlockSink() = default;
  /// Block `number` (from 1): its time line's start and end texts and the
  /// trimmed, non-empty texts of its cues.
  virtual void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                        std::span<const std::string_view> texts) = 0;
  /// Whether the sink lays blocks out by their cues, and so is told them.
  virtual bool WantsCues() const { return false; }
  /// Told, just before AddBlock, the cues of the block in the order read,
  /// when WantsCues().
  virtual void AddCues(std::span<const CueMark> /*cues*/) {}
  /// Told, before any cue, how this merge gathers blocks.
  virtual void Begin(const MergeSettings& /*settings*/) {}
  /// Told each cue's end time as it is read, before the block it closes is
  /// added. Only a picture of the merge needs it: every reader's cues pass
  /// here, and their ends are the one time the merge reads of every cue.
  virtual void CueEnded(Milliseconds /*end*/) {}
};

}  // namespace kestrum
