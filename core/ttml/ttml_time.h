// TTML time expressions: clock times, with frames or a fraction, and offsets
// in hours, minutes, seconds, milliseconds, frames or ticks.
#pragma once

#include <optional>
#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// The document's timing parameters, from the root's ttp: attributes.
struct TtmlTiming {
  double frameRate = 30;  // frames per second, times the multiplier
  double subFrameRate = 1;
  double tickRate = 1;
};

/// The timing the root's attributes `frameRate`, `frameRateMultiplier`
/// ("1000 1001"), `subFrameRate` and `tickRate` (each empty when missing)
/// give. Without a tick rate, ticks are frames (times sub-frames) when a
/// frame rate is given, else seconds. Values that cannot be read keep their
/// defaults.
TtmlTiming ReadTtmlTiming(std::string_view frameRate, std::string_view multiplier,
                          std::string_view subFrameRate, std::string_view tickRate);

/// The milliseconds of `text`, rounded to the nearest: "hh:mm:ss",
/// "hh:mm:ss.fraction", "hh:mm:ss:frames[.subframes]" (hours of two digits
/// or more), or a number with a unit "h", "m", "s", "ms", "f" or "t".
/// Blanks around it are allowed. Nothing when it is none of these.
std::optional<Milliseconds> ParseTtmlTime(std::string_view text, const TtmlTiming& timing);

}  // namespace kestrum
