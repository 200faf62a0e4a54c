// What a picture of one merge needs: when each cue ended, where each block
// lies with what it holds, and the minutes of the grid the merge used.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/page_allocator.h"
#include "core/text/srt_time.h"
#include "core/text/words.h"

namespace kestrum {

/// A merged block as the picture shows it: its times (none before zero), how
/// many cues it gathered, and the words and characters of its text.
struct TimelineBlock {
  std::int32_t number = 0;
  Milliseconds start = 0;
  Milliseconds end = 0;
  std::int32_t cues = 0;
  std::int64_t words = 0;
  /// In UTF-16 code units, the texts joined by single blanks as the block's
  /// text line holds them.
  std::int64_t characters = 0;
};

/// One merge, drawn: the end of every cue, in the order read, and every block.
struct Timeline {
  std::int64_t thresholdMinutes = 10;
  bool skipSilences = false;
  /// On big pages: a film of a million cues would otherwise spend more on
  /// first touches of fresh memory than on its merge.
  std::vector<Milliseconds, PageAllocator<Milliseconds>> cueEnds;
  std::vector<TimelineBlock> blocks;
};

/// Where the time axis ends: the latest end of a cue or a block, 0 when
/// there is none.
Milliseconds TimelineEnd(const Timeline& timeline);

/// UTF-16 code units of `texts` joined by single blanks.
std::int64_t CharacterCount(std::span<const std::string_view> texts);

/// "hh:mm:ss" of `ms` (from 0; hours grow past two digits when they must).
std::string ClockOf(Milliseconds ms);

/// What hovering a block tells: its number and times, then its counts.
std::string BlockSummary(const TimelineBlock& block);

}  // namespace kestrum
