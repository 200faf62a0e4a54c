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

/// The most hours of a time that the readers other than the default SRT
/// reading keep a cue with (nine digits, as the repairing reading reads),
/// and the latest such time. Past kLastSrtTime a time is written with as
/// many hour digits as it needs.
inline constexpr Milliseconds kMostLongHours = 999'999'999;
inline constexpr Milliseconds kLastLongTime = ((kMostLongHours * 60 + 59) * 60 + 59) * 1000 + 999;

/// Milliseconds in a hundred hours: the hours a stamp holds in two digits.
inline constexpr Milliseconds kMsPerHundredHours = Milliseconds{100} * 3'600'000;

/// Length of the longest stamp FormatLongSrtTime writes.
inline constexpr std::size_t kLongSrtTimeLength = 19;

/// The reason a reader gives for a cue it skips as timed past kLastLongTime.
inline constexpr std::string_view kPastLastLongTime =
    "skipped a cue timed past 999999999:59:59.999, the latest time a cue is written with";

/// Writes `time` (0 to kLastSrtTime) as "hh:mm:ss,mmm" into `out`.
void FormatSrtTime(Milliseconds time, char* out);

/// Writes `time` (0 to kLastLongTime) as "hh:mm:ss,mmm" into `out`, with
/// more hour digits when it lies past kLastSrtTime; returns its length.
std::size_t FormatLongSrtTime(Milliseconds time, char* out);

/// The length of the stamp FormatLongSrtTime writes for `time`.
constexpr std::size_t LongSrtTimeLength(Milliseconds time) {
  std::size_t length = kSrtTimeLength;
  if (time <= kLastSrtTime) return length;
  for (Milliseconds hundreds = time / kMsPerHundredHours; hundreds > 0; hundreds /= 10) ++length;
  return length;
}

/// Milliseconds of a time stamp read at fixed positions (hh at 1-2, mm at
/// 4-5, ss at 7-8, ms at 10-12, right-padded with zeros); separators and
/// anything after position 12 are not looked at. Throws ConvertError.
Milliseconds SrtTimeToMs(std::string_view time);

/// SrtTimeToMs without the error: nothing when a piece is not a number.
std::optional<Milliseconds> TrySrtTimeToMs(std::string_view time);

/// A time stamp of a merged block as the writers read it back: hours of
/// three digits or more (FormatLongSrtTime's) read whole, the rest at the
/// fixed positions after them; any other stamp as TrySrtTimeToMs reads it.
std::optional<Milliseconds> TryBlockTimeToMs(std::string_view time);

/// The error SrtTimeToMs raises for a `time` that TrySrtTimeToMs refuses:
/// it quotes the first piece that is not a number.
ConvertError SrtTimeError(std::string_view time);

}  // namespace kestrum
