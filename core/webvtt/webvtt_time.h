// WebVTT time lines.
#pragma once

#include <optional>
#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// The times of a WebVTT time line ("[hh:]mm:ss.ttt --> [hh:]mm:ss.ttt",
/// cue settings after it ignored), read as browsers read them; nothing when
/// the line is not one.
std::optional<CueTimes> ParseWebVttTimes(std::string_view line);

}  // namespace kestrum
