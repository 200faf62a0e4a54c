// What a writer is told besides the blocks.
#pragma once

#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// The pause between cues that starts a paragraph by default: long enough
/// that a scene's talk stays together, short enough to mark a new turn.
inline constexpr Milliseconds kDefaultPause = 2000;

/// The longest pause a user can ask for: a pause as long as a block's
/// minutes would never start a paragraph.
inline constexpr Milliseconds kLongestPause = Milliseconds{3600} * 1000;

struct WriterSettings {
  /// The film's name (the source's name without extension), for the formats
  /// that show it; empty when there is none.
  std::string_view filmName;
  /// The source's file name, without its folder; empty for standard input.
  std::string_view sourceName;
  /// In the formats for reading, a pause of at least this long between cues
  /// starts a paragraph; 0: each block is one paragraph.
  Milliseconds pause = kDefaultPause;
};

/// The settings of a result for the film `filmName`, the defaults otherwise.
inline WriterSettings ForFilm(std::string_view filmName) {
  return {.filmName = filmName, .sourceName = {}, .pause = kDefaultPause};
}

}  // namespace kestrum
