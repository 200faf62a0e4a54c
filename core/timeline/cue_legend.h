// What the height of a cue bar means, said in words beside the picture.
#pragma once

#include <cstdint>
#include <string>

#include "core/timeline/time_scale.h"

namespace kestrum {

/// "Cue bars: cues per 7.7 s, tallest 12": each of the `columns` bars
/// across 0 .. `end` counts the cues that end in its stretch, and the
/// fullest holds `most`. Stretches under ten seconds are given to a tenth.
std::string CueLegend(Milliseconds end, int columns, std::int32_t most);

}  // namespace kestrum
