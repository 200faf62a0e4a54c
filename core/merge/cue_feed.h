// Whole cues handed to the merge by the readers that read times as numbers:
// their times written as SRT time stamps, their texts kept as long as the
// merge needs them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/base/text_store.h"
#include "core/merge/cue_merger.h"
#include "core/text/srt_time.h"

namespace kestrum {

/// Where a reader that reads whole cues hands them: each with its times and
/// its text lines, trimmed, at least one. The texts are valid only during
/// the call.
class CueOutput {
 public:
  virtual ~CueOutput() = default;
  virtual void Cue(const CueTimes& times, std::span<const std::string_view> texts) = 0;
};

class CueFeed {
 public:
  explicit CueFeed(CueMerger& merger) : merger_(merger) {}

  /// Hands on one cue (times 0 to kLastLongTime, written with more hour
  /// digits past kLastSrtTime) with its trimmed, non-empty
  /// `texts`; a cue without texts counts and may close a block, as an SRT
  /// cue without text does. Texts that are views into the source (`lasting`)
  /// are kept as views; others are copied until their block closes.
  void Cue(const CueTimes& times, std::span<const std::string_view> texts, bool lasting);

  /// Closes the last block; returns the counts of the whole merge.
  CondenseCounts Finish();

  std::int32_t Cues() const { return cues_; }

 private:
  CueMerger& merger_;
  TextStore store_;
  char start_[kLongSrtTimeLength] = {};
  char end_[kLongSrtTimeLength] = {};
  Milliseconds lastEnd_ = 0;
  std::int32_t cues_ = 0;
};

/// Hands the cues it is given on to a CueFeed, their texts copied.
class FeedingOutput : public CueOutput {
 public:
  explicit FeedingOutput(CueFeed& feed) : feed_(feed) {}
  void Cue(const CueTimes& times, std::span<const std::string_view> texts) override {
    feed_.Cue(times, texts, false);
  }

 private:
  CueFeed& feed_;
};

}  // namespace kestrum
