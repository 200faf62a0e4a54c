// The cues as a histogram per column: how many ended in each, so a picture
// of a million cues costs its width, not its cues.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/timeline/time_scale.h"

namespace kestrum {

/// How many of `cueEnds` fall in each of `columns` equal stretches of
/// 0 .. `end`; a time before 0 counts in the first, one at or past `end`
/// in the last.
std::vector<std::int32_t> CueDensity(std::span<const Milliseconds> cueEnds, Milliseconds end,
                                     int columns);

/// The height, from 0 to 1, that a column of `count` cues gets when the
/// fullest holds `most`: by the square root, so a lone cue still shows
/// beside a crowded stretch. 0 only for an empty column.
double DensityHeight(std::int32_t count, std::int32_t most);

}  // namespace kestrum
