// Gathering cues, in order, into blocks: a block closes with the first cue
// that ends after its boundary, a multiple of the threshold (MergeSettings
// says which).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/page_allocator.h"
#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/text/srt_time.h"

namespace kestrum {

/// Gathers cues into blocks and hands each block to a sink as it closes.
/// Times and texts are kept as views until their block closes, so what they
/// point into must last until then: a block of many cues costs no more than
/// its cues.
class CueMerger {
 public:
  /// `maxTexts` is the most texts a block can gather; room for them is
  /// reserved up front, and room never used is never touched.
  CueMerger(BlockSink& sink, const MergeSettings& settings, std::size_t maxTexts);

  /// Whether the next cue opens a block, whose start is then that cue's.
  bool Opening() const { return !open_; }

  /// Starts a cue; when it opens a block, its `start` time text is kept and
  /// the block's boundary is set from `startMs`, where that time lies.
  void BeginCue(std::string_view start, Milliseconds startMs);

  /// Adds a text of the cue begun: trimmed and not empty.
  void AddText(std::string_view text) { texts_.push_back(text); }

  /// Whether a cue ending at `endMs` closes the open block.
  bool ClosesWith(Milliseconds endMs) const;

  /// Ends the cue begun, whose end time reads `end` and lies at `endMs`.
  /// Returns whether its block closed with it.
  bool EndCue(std::string_view end, Milliseconds endMs);

  /// Hands over what is left, when it holds any text, as the last block.
  /// Returns the counts of the whole merge.
  CondenseCounts Finish();

 private:
  void Close();
  /// The boundary of a block whose first cue starts at `startMs`.
  std::int64_t BoundaryFrom(Milliseconds startMs) const;

  BlockSink& sink_;
  std::int64_t unit_;
  bool skipSilences_;
  CondenseCounts counts_;
  bool open_ = false;
  std::int64_t boundary_ = 0;  // of the open block, else of the last one closed
  std::string_view start_;
  std::string_view end_;
  std::vector<std::string_view, PageAllocator<std::string_view>> texts_;
};

}  // namespace kestrum
