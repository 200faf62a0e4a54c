// Gathering cues, in order, into blocks: a block closes with the first cue
// that ends after the next multiple of the threshold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/page_allocator.h"
#include "core/merge/block_sink.h"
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
  CueMerger(BlockSink& sink, std::int64_t threshold, std::size_t maxTexts);

  /// Whether the next cue opens a block, whose start is then that cue's.
  bool Opening() const { return !open_; }

  /// Starts a cue; its `start` time text is kept when the cue opens a block.
  void BeginCue(std::string_view start);

  /// Adds a text of the cue begun: trimmed and not empty.
  void AddText(std::string_view text) { texts_.push_back(text); }

  /// Whether a cue ending at `endMs` closes the block.
  bool ClosesWith(Milliseconds endMs) const;

  /// Ends the cue begun, whose end time reads `end` and lies at `endMs`.
  /// Returns whether its block closed with it.
  bool EndCue(std::string_view end, Milliseconds endMs);

  /// Hands over what is left, when it holds any text, as the last block.
  /// Returns the counts of the whole merge.
  CondenseCounts Finish();

 private:
  void Close();

  BlockSink& sink_;
  std::int64_t unit_;
  CondenseCounts counts_;
  bool open_ = false;
  std::string_view start_;
  std::string_view end_;
  std::vector<std::string_view, PageAllocator<std::string_view>> texts_;
};

}  // namespace kestrum
