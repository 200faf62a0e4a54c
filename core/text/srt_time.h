// SRT time stamps, read and written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/base/errors.h"

namespace kestrum {

/// A signed count of milliseconds.
using Milliseconds = std::int64_t;

/// Milliseconds in a minute, the unit of the threshold.
inline constexpr Milliseconds kMsPerMinute = 60000;

/// The two times of a cue, as every reader hands them to the merge.
struct CueTimes {
  Milliseconds start = 0;
  Milliseconds end = 0;
};

/// The latest time an SRT time stamp can hold: hours have two digits.
inline constexpr Milliseconds kLastSrtTime = ((99 * 60 + 59) * 60 + 59) * 1000 + 999;

/// Length of an SRT time stamp, "hh:mm:ss,mmm".
inline constexpr std::size_t kSrtTimeLength = 12;

/// Writes `time` (0 to kLastSrtTime) as "hh:mm:ss,mmm" into `out`.
void FormatSrtTime(Milliseconds time, char* out);

/// Milliseconds of a time stamp read at fixed positions (hh at 1-2, mm at
/// 4-5, ss at 7-8, ms at 10-12, right-padded with zeros); separators and
/// anything after position 12 are not looked at. Throws ConvertError.
Milliseconds SrtTimeToMs(std::string_view time);

/// SrtTimeToMs without the error: nothing when a piece is not a number.
std::optional<Milliseconds> TrySrtTimeToMs(std::string_view time);

/// The error SrtTimeToMs raises for a `time` that TrySrtTimeToMs refuses:
/// it quotes the first piece that is not a number.
ConvertError SrtTimeError(std::string_view time);

}  // namespace kestrum
