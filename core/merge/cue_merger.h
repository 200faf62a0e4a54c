// Gathering cues, in order, into blocks: a block closes with the first cue
// that ends after its boundary, a multiple of the threshold (MergeSettings
// says which).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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

  /// Whether the next cue is to be begun with its start: when it opens a
  /// block, or every cue when the blocks' cues or words are followed.
  bool NeedsStart() const { return !open_ || everyStart_; }

  /// Starts a cue; when it opens a block, its `start` time text is kept and
  /// the block's boundary is set from `startMs`, where that time lies.
  void BeginCue(std::string_view start, Milliseconds startMs);

  /// Adds a text of the cue begun: trimmed and not empty.
  void AddText(std::string_view text) { texts_.push_back(text); }

  /// Whether a cue ending at `endMs` closes the open block by the minutes.
  bool ClosesWith(Milliseconds endMs) const;

  /// Whether EndCue needs the text of an end at `endMs`: the end of a block
  /// closing by the minutes, or any end when blocks close by their words.
  bool NeedsEnd(Milliseconds endMs) const { return maxWords_ > 0 || ClosesWith(endMs); }

  /// Ends the cue begun, whose end time reads `end` and lies at `endMs`.
  /// Returns whether its block closed with it; when the cue would take its
  /// block past the words allowed, the block closes before it and the cue
  /// opens the next.
  bool EndCue(std::string_view end, Milliseconds endMs);

  /// Hands over what is left, when it holds any text, as the last block.
  /// Returns the counts of the whole merge.
  CondenseCounts Finish();

 private:
  void Close();
  /// Hands on the block without the cue being ended, which opens the next.
  void CloseBeforeCue();
  void Hand(std::string_view end, std::size_t texts);
  /// The boundary of a block whose first cue starts at `startMs`.
  std::int64_t BoundaryFrom(Milliseconds startMs) const;
  /// Drops the lines the cue being ended repeats from the cue before.
  void DropRepeats();
  /// The texts of the cue being read (after the block closed before it,
  /// the block's first).
  std::span<const std::string_view> CueTexts() const;
  /// Whether the cue being ended closes its block by the block's words.
  bool ClosesByWords();

  BlockSink& sink_;
  std::int64_t unit_;
  bool skipSilences_;
  CondenseCounts counts_;
  bool open_ = false;
  std::int64_t boundary_ = 0;  // of the open block, else of the last one closed
  std::string_view start_;
  std::string_view end_;
  std::vector<std::string_view, PageAllocator<std::string_view>> texts_;
  std::size_t cueFrom_ = 0;  // where the texts of the cue being read start

  // Following each cue: for sinks that lay blocks out by their cues, and for
  // blocks closed by their words, which may close before a cue and so need
  // its start, and the end before it, after the reader has moved on.
  bool wantsCues_;
  bool everyStart_;
  std::int64_t maxWords_;
  Milliseconds cueStartMs_ = 0;
  std::vector<CueMark> marks_;
  std::string blockStart_;
  std::string cueStart_;
  std::string lastEnd_;
  std::int64_t blockWords_ = 0;
  // Blocks closed by their words leave the minutes' boundary where it was.
  std::int64_t minuteCloses_ = 0;
  bool closedByWords_ = false;

  bool removeRepeats_;
  // The last lines of the cue before, copied: their views may not outlive
  // the block they closed. One buffer, so that copying costs no allocation.
  std::string lastCueBytes_;
  std::vector<std::size_t> lastCueEnds_;  // where each line ends in it
};

}  // namespace kestrum
