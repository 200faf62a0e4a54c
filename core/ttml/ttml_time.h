// TTML time expressions: clock times, with frames or a fraction, and offsets
// in hours, minutes, seconds, milliseconds, frames or ticks; and the forms
// real files write that TTML does not allow.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// The document's timing parameters, from the root's ttp: attributes.
struct TtmlTiming {
  double frameRate = 30;        // frames per second, times the multiplier
  double framesPerSecond = 30;  // the frames a second is counted in: the rate as named
  double subFrameRate = 1;
  double tickRate = 1;
};

/// The timing the root's attributes `frameRate`, `frameRateMultiplier`
/// ("1000 1001"), `subFrameRate` and `tickRate` (each empty when missing)
/// give. Without a tick rate, ticks are sub-frames (the frame rate times the
/// sub-frame rate) when a frame rate is given, else seconds. Values that
/// cannot be read keep their defaults.
TtmlTiming ReadTtmlTiming(std::string_view frameRate, std::string_view multiplier,
                          std::string_view subFrameRate, std::string_view tickRate);

/// A form a time was read in that TTML does not allow, each a bit of
/// TtmlOddities.
enum class TtmlOddity : std::uint8_t {
  kBareSeconds = 1,      // "19.764": a number without its unit, read as seconds
  kNoHours = 2,          // "3:58.640": minutes and seconds
  kCommaFraction = 4,    // "00:00:01,000"
  kFrameOutOfRange = 8,  // "00:00:01:30" at 30 frames a second: read as the last frame
};
inline constexpr int kTtmlOddityKinds = 4;

/// The oddities met while reading times.
struct TtmlOddities {
  std::uint8_t bits = 0;
  void Add(TtmlOddity oddity) { bits |= static_cast<std::uint8_t>(oddity); }
  bool Has(TtmlOddity oddity) const { return (bits & static_cast<std::uint8_t>(oddity)) != 0; }
};

/// The milliseconds of `text`, rounded to the nearest: "hh:mm:ss",
/// "hh:mm:ss.fraction", "hh:mm:ss:frames[.subframes]" (hours of one digit or
/// more), or a number with a unit "h", "m", "s", "ms", "f" or "t"; also, each
/// added to `oddities`, a number without a unit (seconds), "m:ss.fraction"
/// without hours, a comma before the fraction, and a frame or sub-frame
/// count past its rate (its second's last one); the oddities of a text
/// that is no time are not added. Blanks around it are allowed. Nothing
/// when it is none of these or lies past kLastLongTime.
std::optional<Milliseconds> ParseTtmlTime(std::string_view text, const TtmlTiming& timing,
                                          TtmlOddities& oddities);

/// ParseTtmlTime, its oddities not asked for.
std::optional<Milliseconds> ParseTtmlTime(std::string_view text, const TtmlTiming& timing);

}  // namespace kestrum
