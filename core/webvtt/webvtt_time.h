// WebVTT time lines, and the SRT time stamps they become.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// The two times of a WebVTT cue's time line.
struct CueTimes {
  Milliseconds start = 0;
  Milliseconds end = 0;
};

/// The times of a WebVTT time line ("[hh:]mm:ss.ttt --> [hh:]mm:ss.ttt",
/// cue settings after it ignored), read as browsers read them; nothing when
/// the line is not one.
std::optional<CueTimes> ParseWebVttTimes(std::string_view line);

/// The latest time an SRT time stamp can hold: hours have two digits.
inline constexpr Milliseconds kLastSrtTime = ((99 * 60 + 59) * 60 + 59) * 1000 + 999;

/// Length of an SRT time stamp, "hh:mm:ss,mmm".
inline constexpr std::size_t kSrtTimeLength = 12;

/// Writes `time` (0 to kLastSrtTime) as "hh:mm:ss,mmm" into `out`.
void FormatSrtTime(Milliseconds time, char* out);

}  // namespace kestrum
